#pragma once
#include <QString>
#include <QStringList>

#include "platform/FileError.h"

namespace tidepost {

struct Foundation;

// What the operator is told of a store that keeps failing (a full or read-only disk): one message
// box an episode, which runs from a failure until a store succeeds or the error changes. The
// stores retried meanwhile (the transceiver offers a text it keeps at every poll) and the failures
// of other texts add no box: their names join the box while it still waits to be shown; once it
// has been shown they are not told again, as its text says that what comes meanwhile is kept too.
class StoreFailureEpisode {
public:
    // The box's text for the episode's error, the file or folder it concerns and what was not
    // stored, in the order it failed.
    using Text = QString (*)(const Foundation& f, const FileError& error, const QString& where,
                             const QStringList& names);

    // A store into `where` failed with `error`; `name` is what it did not store ("" for a file of
    // its own, such as the settings file). Opens an episode, and queues its box, when none is
    // open or its error differs; else `name` joins the open one.
    void Failed(Foundation& f, const FileError& error, const QString& where, const QString& name, Text text);
    // A store succeeded: the episode, if one is open, is over.
    void Succeeded();
    bool Open() const { return bool(m_error); }

private:
    FileError m_error;
    QString m_where;
    QStringList m_names;
    // The box's text as it was queued last: while it waits, a new name updates it in its place.
    QString m_queued;
};

}  // namespace tidepost
