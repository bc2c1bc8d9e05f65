#pragma once
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <vector>

#include "platform/FileError.h"

namespace tidepost {

struct Foundation;

// What the operator is told of a disk that keeps failing its writers (a full or read-only disk):
// one message box an episode, shared by every writer of that disk. An episode opens at a failure
// and runs while any writer that failed in it has not since succeeded; a failure with another
// error opens a new one. Each writer (a key of its own: one data file's owner and what it does to
// it) is told at most once an episode: its section joins the episode's box while that still waits
// to be shown, else it queues a box of its own, which later writers join. A writer told already is
// not told again in the same episode, even where it succeeded in between while others still fail
// (a small rewrite that fits now and then must not have another's failure told at every poll). The
// names of what a writer did not store (messages, EGCs) join its section while the box waits; once
// it has been shown they are not told again, as its text says that what comes meanwhile is kept.
class StoreFailureEpisode {
public:
    // A writer's section of the box: its error, the file or folder it concerns, what it did not
    // store, in the order it failed.
    using Text = std::function<QString(const Foundation& f, const FileError& error, const QString& where,
                                       const QStringList& names)>;

    // The writer `writer` failed with `error` writing `where`; `name` is what it did not store (""
    // for a file of its own, such as the settings file).
    void Failed(Foundation& f, const QString& writer, const FileError& error, const QString& where,
                const QString& name, Text text);
    // The writer's write succeeded: the episode ends once no writer that failed in it still fails.
    void Succeeded(const QString& writer);
    bool Open() const { return bool(m_error); }
    // The error of the episode open now.
    const FileError& Error() const { return m_error; }
    // The writer has been told in the episode open now.
    bool Told(const QString& writer) const;

private:
    struct Section {
        QString Writer;
        Text Words;
        QString Where;
        QStringList Names;
    };
    QString BoxText(const Foundation& f) const;
    void End();

    FileError m_error;
    QStringList m_failing;
    // Every writer told in the episode, in the order told.
    std::vector<Section> m_sections;
    // The writers whose sections the waiting box holds, and its text as it was queued last: while
    // it waits, it is rebuilt in its place.
    QStringList m_inBox;
    QString m_queued;
};

// The episodes of the data disks, one a disk (the file system a path is on; the data folder's
// where that cannot be told), kept by the foundation. Every writer of a data file reports here.
class StoreFailureEpisodes {
public:
    // The episode of the disk that holds `path`.
    StoreFailureEpisode& Of(const Foundation& f, const QString& path);
    void Failed(Foundation& f, const QString& path, const QString& writer, const FileError& error, const QString& where,
                const QString& name, StoreFailureEpisode::Text text);
    // A writer's key names its file: its success ends its part in whichever episode it failed in,
    // without a look at the disk it is on.
    void Succeeded(const QString& writer);
    // Any episode is open.
    bool Open() const;

private:
    std::map<QString, StoreFailureEpisode> m_disks;
};

}  // namespace tidepost
