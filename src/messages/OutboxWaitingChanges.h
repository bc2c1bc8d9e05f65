#pragma once
#include <QByteArray>
#include <QMap>
#include <QString>
#include <map>
#include <vector>

#include "foundation/IndexLines.h"

namespace tidepost {

// Status changes of the outbox log that the log could not take (a full or read-only disk), kept
// until it can be written again. The transceiver reports a delivery only once, so a change lost
// here would leave the sent item "Sending" for good. Each waiting line holds the text the file
// still has and the text it is to have after every change made to it since: a later change of a
// line replaces an earlier one, so they reach the file in the order they came.
class OutboxWaitingChanges {
public:
    struct Line {
        int Index = 0;        // the line's number in the log as last read
        QByteArray Original;  // what the file holds there
        QByteArray Changed;   // what the line is to become
        // The write of the log that took it along and is on its way to the disk (0: none): the
        // line is kept (and in the keeping file) until that write is done, but not placed again.
        quint64 OnItsWay = 0;
    };

    bool IsEmpty() const { return m_logs.isEmpty(); }
    // The logs (paths) that have changes waiting.
    QStringList Logs() const { return m_logs.keys(); }
    const std::vector<Line>& Lines(const QString& path) const;

    // The waiting lines of the log at `path` not on their way, found in `log` as now read: each at
    // its own line while that still holds the text it was changed from, else at the first other
    // line that does. A line that already holds the text it is to have waits no more. A line no
    // longer found anywhere (another program changed the log) is taken out of the waiting ones and
    // handed back in `lost`. The texts the lines are to have, by line number.
    std::map<int, QByteArray> Place(const QString& path, const IndexLines& log, std::vector<Line>& lost);
    // Every line of the log at `path` not on its way is taken along by the write `write`.
    void SetOnTheirWay(const QString& path, quint64 write);
    // The write `write` has written its lines (they wait no more), or failed (they wait again).
    void WrittenOnTheirWay(const QString& path, quint64 write);
    void BackFromTheirWay(const QString& path, quint64 write);
    // Line `index` of the log at `path`, which the file holds as `original`, is to become `changed`.
    // A change back to what the file holds leaves nothing waiting for that line.
    void Keep(const QString& path, int index, const QByteArray& original, const QByteArray& changed);
    // The log at `path` has been written with every waiting line.
    void Written(const QString& path) { m_logs.remove(path); }

    // Every waiting change as the keeping file holds it (KeepingText below); "" when none waits.
    // `dataFolder`, where given, is named in it: the copy kept outside the data folder (in the
    // account's own folder) says which data folder's log it belongs to.
    QByteArray KeepingText(const QString& dataFolder = {}) const;
    // The changes of a keeping file, in place of those held; false, and nothing held, for a text
    // that is not a whole keeping file as KeepingText writes it, that names a log other than an
    // "OUT.IDX" by its full path, or that holds a line whose new text is no change of delivery of
    // its own sent item (IsOutboxStatusChange). `dataFolder`, where given, takes the data folder
    // the file names ("" for none).
    bool ReadKeepingText(QByteArrayView text, QString* dataFolder = nullptr);
    // The changes of `other` join these, each line of it in place of one of the same number here:
    // `other` was kept later.
    void TakeIn(const OutboxWaitingChanges& other);

private:
    QMap<QString, std::vector<Line>> m_logs;
};

}  // namespace tidepost
