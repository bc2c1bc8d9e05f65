#pragma once
#include <QByteArray>
#include <QString>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "messages/OutboxLogCopy.h"
#include "platform/FileError.h"

namespace tidepost {

// The outbox log of the sent-items folder as its owner (LogFolder) holds it: the copy in memory
// (OutboxLogCopy), and the writes made from it on their way to the disk. The writes form a chain:
// each refuses a file that is not the one the copy was made from, and one that fails reads the log
// back, which the copy becomes, and refuses the writes made from the copy after it (their outcomes
// say so). A new sent item's line joins the copy only once its write's outcome says its file and
// line are on the disk; a write made from the copy meanwhile keeps such lines after the bytes it
// knows (OutboxLogTail), so copy and disk keep one order.
class SentItemsLog {
public:
    OutboxLogCopy& Copy() { return m_copy; }
    const OutboxLogCopy& Copy() const { return m_copy; }

    // What a write leaves for its outcome: what ran once it was on the disk; a new sent item's
    // file that could not be written (the log untouched); and, from the first write of a chain
    // that failed, the log as the disk still holds it.
    struct Result {
        FileError Once;
        FileError File;
        bool ReadBack = false;
        FileError ReadError;
        QByteArray Bytes;
    };
    // A write on its way as the sent-items view must undo it: each line's text before and after,
    // a line appended (its number in the copy), and whether lines moved.
    struct OnItsWay {
        std::map<int, QByteArray> Before, After;
        std::optional<int> Appended;
        bool Renumbers = false;
    };
    // A write made, for the writer: `Run` does its whole disk work there and fills `Outcome`.
    struct Job {
        quint64 Id = 0;
        std::function<FileError()> Run;
        std::shared_ptr<Result> Outcome;
    };
    // A write made from the copy (`write`, which changed the copy already). `once` runs on the
    // writer once the write is on the disk; `ifFailed` where it is not (it failed, or one before it
    // did). `before` runs on the writer first (a sent item's file); its failure is the write's.
    Job Make(OutboxLogWrite write, OnItsWay onItsWay, std::function<FileError()> once = {},
             std::function<void()> ifFailed = {}, std::function<FileError()> before = {});
    // A new sent item: `content` written as the file `file`, then `line` appended to the log, each
    // flushed, in one write. A line that cannot be added takes the file with it where
    // `fileGoesWithLine`. The line joins the copy when the outcome says both are on the disk.
    Job MakeNewItem(const QString& file, const QByteArray& content, const QByteArray& line, bool fileGoesWithLine);

    // What the outcome of a write did to the copy.
    enum class CopyAfter {
        Kept,      // as it was (a new sent item's line joined it where it landed)
        TookDisk,  // it became what the disk holds
        Lost,      // it went ahead of the disk, which could not be read back: read the folder again
    };
    struct Came {
        CopyAfter Copy = CopyAfter::Kept;
        // The write added a line, which may have fitted a block the disk had: no sign that a full
        // disk has room.
        bool Appended = false;
    };
    // The outcome of the write `id` on the window thread.
    Came Written(quint64 id, const FileError& err, const Result& result);

    // The log is to be read again (another folder, or a read after a failure): the writes on their
    // way end their chain, and the copy is dropped.
    void Reread();

    // The log as the sent-items view shows it: a status is shown once it is on the disk, so every
    // change still on its way is undone and a new line on its way left out. False where a write on
    // its way moves lines: then the copy is shown as it is.
    bool ShownLog(QByteArray& bytes) const;
    // The rewrites on their way to the disk, each line's text before and after.
    struct LinesOnTheirWay {
        std::map<int, QByteArray> Before, After;
    };
    std::vector<LinesOnTheirWay> RewritesOnTheirWay() const;

private:
    struct Chain;
    std::shared_ptr<Chain> CurrentChain();

    OutboxLogCopy m_copy;
    std::shared_ptr<Chain> m_chain;
    struct Pending {
        quint64 Id = 0;
        std::shared_ptr<Chain> Chain;
        OnItsWay Way;
        // A new sent item: its number among them and its line.
        quint64 Item = 0;
        QByteArray Line;
    };
    std::deque<Pending> m_onTheirWay;
    quint64 m_lastWrite = 0;
    // The new sent items handed over, and those whose outcome came.
    quint64 m_lastItem = 0;
    quint64 m_itemsCame = 0;
};

}  // namespace tidepost
