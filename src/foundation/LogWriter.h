#pragma once
#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "foundation/LogFiles.h"
#include "platform/FileError.h"

namespace tidepost {

struct Foundation;
class BackgroundWriter;

// How much one log may have waiting for the disk: its lines' bytes, each with kLogLineCost more
// for its write's own keeping. The busiest log, the communication log, takes the link's traffic:
// at the serial link's 9600 baud at most about 1 KB a second, and a few reads a second each
// counted at kLogLineCost, so a data folder that does not answer for some eight minutes of
// unbroken traffic, or half an hour of a ship's usual polls, loses none of it; the hangs of a
// network share or a disk gone to sleep (half a minute to a minute) are far within it. It is half
// a log's size limit: the newest half is all a log keeps when it is cut, so more waiting would be
// memory spent on lines the log soon throws away. A folder gone for longer loses the lines past it
// rather than the program's memory: the three bounded logs hold at most 6 MB waiting.
inline constexpr qint64 kLogWaitBound = kMaxLogBytes / 2;
inline constexpr qint64 kLogLineCost = 256;
// How much of the end of RemoteLog.txt and DebugLog.txt is known in memory: what a remote
// command may ask to be sent of them.
inline constexpr qsizetype kLogTailBytes = 10000;

// The owner of the data folder's append-only logs: ErrorLog.txt, DebugLog.txt, CommLog.txt,
// RemoteLog.txt (and any other log a part appends to). Its verbs are the only way these files
// change while the program runs.
//
// Who writes: the data disk's writer (Foundation::Writes), one write a line, in the order the
// lines were made, so a log's lines reach it in order, and in order with the other writes of the
// data disk; the trimming of a log past kMaxLogBytes (LogFiles.h) comes with the line that took it
// past. The window thread makes the line (its time stamp, its bytes) and touches no file. While
// the disk does not answer, a log's lines wait in memory up to kLogWaitBound; a line past it is
// dropped and counted, and once every line waiting is written the loss is told once, by a line in
// ErrorLog.txt. RemoteLog.txt, the record of what remote configuration changed, is never dropped:
// it takes a few lines a packet. What a reader sees meanwhile: the file as the disk has it; the
// end of RemoteLog.txt and DebugLog.txt, and whether DebugLog.txt exists, are known in memory (as
// the writer last found them, with the lines on their way). What counts as on the disk: a log's
// lines once a Flush of it has come back; an append is not flushed. A failed append is swallowed:
// nobody is told that a log cannot be written.
class LogWriter {
public:
    explicit LogWriter(Foundation& f);
    ~LogWriter();
    LogWriter(const LogWriter&) = delete;
    LogWriter& operator=(const LogWriter&) = delete;

    // Appends `line` and CR LF to the log `fileName` of the data folder; the line's own line breaks
    // and control characters are written out (VisibleControls), so one call makes one line. False
    // when the line was dropped: no data folder, or the bound reached.
    bool AppendLine(const QString& fileName, const QString& line);
    // Appends `text` as it stands (ANSI code page): the communication log keeps what the
    // transceiver sent, byte for byte.
    bool Append(const QString& fileName, const QString& text);
    // Appends `line` (as AppendLine) to DebugLog.txt only if it exists, looking for it first when
    // `look` (else as the last look found it).
    void AppendDebugLine(const QString& line, bool look);
    // Whether DebugLog.txt existed at the writer's last look; none before its first.
    std::optional<bool> DebugLogExists() const;
    // Debug lines and looks handed over whose outcome has not come yet.
    int DebugLooksOnTheirWay() const { return m_debugOnTheirWay; }

    // Removes the log `fileName` (its name in any letter case), after the lines handed over for it
    // so far and before those handed over later: the next line starts it afresh (DebugLog.txt,
    // which takes lines only while it exists, then takes none). A removal that fails is swallowed,
    // as a failed append is.
    void Remove(const QString& fileName);

    // `done` follows on the window thread while `receiver` lives, once every line handed over for
    // `fileName` so far has been flushed to the disk with its folder (an error where the flush
    // failed; none for a log that does not exist).
    void Flush(const QString& fileName, QObject* receiver, std::function<void(const FileError&)> done);
    // The last `count` bytes (at most kLogTailBytes) of RemoteLog.txt or DebugLog.txt as its lines
    // stand once those on their way have landed; none where the log does not exist or has not been
    // looked at yet.
    std::optional<QByteArray> Tail(const QString& fileName, qsizetype count) const;
    // Looks again, on the writer, at the end of RemoteLog.txt and DebugLog.txt and whether
    // DebugLog.txt exists. Once at the start, and before whatever will ask for a tail.
    void Refresh();

    // For the program's end, once the data disk's writer has been let go of: the lines go to
    // `writer` instead (null: the data disk's writer again).
    void WriteThrough(BackgroundWriter* writer);
    // The lines dropped and not told yet, as a sentence ("" when none); they count as told.
    QString TakeUntoldLoss();
    // The bytes a log has waiting (its lines' costs included).
    qint64 Waiting(const QString& fileName) const;

private:
    struct Shared;
    struct Kept;
    struct TailOutcome;
    enum class Kind { Line, Raw, Debug };
    bool Hand(const QString& fileName, const QByteArray& bytes, Kind kind, bool look = false);
    void Landed(const QString& key, const std::shared_ptr<TailOutcome>& outcome, bool appended, bool debug);
    void TellLossOnceWritten();
    BackgroundWriter& Writer();

    Foundation& m_f;
    BackgroundWriter* m_through = nullptr;
    std::shared_ptr<Shared> m_shared;
    // The logs whose end is known, by their names in small letters.
    QHash<QString, std::shared_ptr<Kept>> m_kept;
    // Lines dropped since last told, by the log's name in small letters.
    struct Drop {
        QString Name;
        qint64 Lines = 0;
    };
    QHash<QString, Drop> m_dropped;
    int m_debugOnTheirWay = 0;
    // Receives the writes' outcomes; it goes first.
    QObject m_receiver;
};

}  // namespace tidepost
