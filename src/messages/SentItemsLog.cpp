#include "messages/SentItemsLog.h"

#include <algorithm>

#include "foundation/UsefullFileRoutines.h"
#include "platform/AtomicFile.h"
#include "platform/DiskFlush.h"
#include "platform/FileFacts.h"

namespace tidepost {

namespace {
constexpr char kLineEnd[] = "\r\n";
}  // namespace

// On the writer's thread alone: whether a write of the chain failed, and the lines new sent items
// appended that a copy may not hold yet.
struct SentItemsLog::Chain {
    bool Broken = false;
    FileError Error;
    struct Item {
        quint64 Number = 0;
        QByteArray Line;  // with its CR LF
        bool LeadingEnd = false;
    };
    std::deque<Item> Tail;

    // What follows the bytes of a copy that holds the lines of the first `came` new sent items.
    OutboxLogTail TailAfter(quint64 came) {
        while (!Tail.empty() && Tail.front().Number <= came) Tail.pop_front();
        OutboxLogTail tail;
        for (const Item& item : Tail) tail.Lines += item.Line;
        tail.LeadingEnd = !Tail.empty() && Tail.front().LeadingEnd;
        return tail;
    }
    void Fail(const FileError& err) {
        Broken = true;
        Error = err;
    }
};

std::shared_ptr<SentItemsLog::Chain> SentItemsLog::CurrentChain() {
    if (!m_chain) m_chain = std::make_shared<Chain>();
    return m_chain;
}

SentItemsLog::Job SentItemsLog::Make(OutboxLogWrite write, OnItsWay onItsWay, std::function<FileError()> once,
                                     std::function<void()> ifFailed, std::function<FileError()> before) {
    Job job;
    job.Id = ++m_lastWrite;
    job.Outcome = std::make_shared<Result>();
    const std::shared_ptr<Chain> chain = CurrentChain();
    m_onTheirWay.push_back({job.Id, chain, std::move(onItsWay), 0, {}});
    job.Run = [write = std::move(write), chain, result = job.Outcome, once = std::move(once),
               ifFailed = std::move(ifFailed), before = std::move(before), came = m_itemsCame]() -> FileError {
        // A write made after one that failed was made from a copy that went ahead of the file.
        if (chain->Broken) {
            if (ifFailed) ifFailed();
            return chain->Error;
        }
        FileError err;
        if (before) err = before();
        OutboxLogTail tail = chain->TailAfter(came);
        if (!err) err = write.CarryOut(tail);
        if (err) {
            // What the disk holds now becomes the copy: the writes made after this one fail too.
            chain->Fail(err);
            result->ReadBack = true;
            result->ReadError = ReadFileBytes(write.Path, result->Bytes, OutboxLogCopy::kSpare);
            if (ifFailed) ifFailed();
            return err;
        }
        if (!tail.LeadingEnd && !chain->Tail.empty()) chain->Tail.front().LeadingEnd = false;
        if (once) result->Once = once();
        return {};
    };
    return job;
}

SentItemsLog::Job SentItemsLog::MakeNewItem(const QString& file, const QByteArray& content, const QByteArray& line,
                                            bool fileGoesWithLine) {
    Job job;
    job.Id = ++m_lastWrite;
    job.Outcome = std::make_shared<Result>();
    const std::shared_ptr<Chain> chain = CurrentChain();
    const quint64 number = ++m_lastItem;
    m_onTheirWay.push_back({job.Id, chain, {}, number, line});
    job.Run = [file, content, line, fileGoesWithLine, chain, number, result = job.Outcome, log = m_copy.Path(),
               sizeBefore = qint64(m_copy.Lines().Bytes().size()), torn = m_copy.Torn(),
               came = m_itemsCame]() -> FileError {
        if (chain->Broken) return chain->Error;
        // The line follows its file: the sent item it names is there to open.
        if (const FileError err = WriteFileAtomic(file, content)) {
            result->File = err;
            return err;
        }
        const OutboxLogTail tail = chain->TailAfter(came);
        const PathFacts facts = FactsOf(log);
        const bool exists = facts.Exists;
        const qint64 expected = sizeBefore + tail.Size();
        FileError err;
        // A log that is not the one the copy was made from takes no line: it would land elsewhere.
        if (exists ? facts.Size != expected : expected != 0)
            err = {kErrPathFileAccess, QStringLiteral("Path/File access error")};
        if (!err) err = AppendLineToFile(log, line, kLineEnd);
        if (!err) err = FlushPath(log);
        if (!err && !exists) err = FlushFolderOf(log);
        if (err) {
            // A sent item the log does not name would be nobody's: its file goes with it.
            if (fileGoesWithLine) RemoveFile(file);
            chain->Fail(err);
            result->ReadBack = true;
            result->ReadError = ReadFileBytes(log, result->Bytes, OutboxLogCopy::kSpare);
            return err;
        }
        chain->Tail.push_back({number, line + kLineEnd, tail.IsEmpty() && torn});
        return {};
    };
    return job;
}

SentItemsLog::Came SentItemsLog::Written(quint64 id, const FileError& err, const Result& result) {
    const auto it = std::find_if(m_onTheirWay.begin(), m_onTheirWay.end(), [id](const Pending& p) { return p.Id == id; });
    if (it == m_onTheirWay.end()) return {};
    const Pending pending = std::move(*it);
    m_onTheirWay.erase(it);
    Came came;
    came.Appended = pending.Way.Appended.has_value() || pending.Item != 0;
    if (pending.Item != 0) m_itemsCame = std::max(m_itemsCame, pending.Item);
    const bool current = pending.Chain && pending.Chain == m_chain;
    if (!err) {
        // A read handed over since brings the line with the log.
        if (pending.Item != 0 && current && m_copy.Held()) m_copy.Absorb(pending.Line);
        return came;
    }
    // A new sent item whose file could not be written left the log as it was.
    if (result.File || !current) return came;
    // The copy went ahead of the file: it becomes what the disk holds, and the writes made from it
    // meanwhile fail with this one (their outcomes say so).
    m_chain.reset();
    if (result.ReadBack && !result.ReadError) {
        m_copy.Take(m_copy.Path(), result.Bytes);
        came.Copy = CopyAfter::TookDisk;
    } else {
        came.Copy = CopyAfter::Lost;
    }
    return came;
}

void SentItemsLog::Reread() {
    m_copy.Drop();
    m_chain.reset();
}

bool SentItemsLog::ShownLog(QByteArray& bytes) const {
    if (!m_copy.Held()) return false;
    const IndexLines& log = m_copy.Lines();
    std::map<int, QByteArrayView> shown;
    std::vector<int> appended;
    // The earliest text of each line still on its way is what the disk holds.
    for (auto w = m_onTheirWay.rbegin(); w != m_onTheirWay.rend(); ++w) {
        if (w->Chain != m_chain) continue;
        if (w->Way.Renumbers) return false;
        for (const auto& [i, before] : w->Way.Before) shown[i] = before;
        if (w->Way.Appended) appended.push_back(*w->Way.Appended);
    }
    bytes.clear();
    bytes.reserve(log.Bytes().size());
    for (int i = 0; i < log.Count(); ++i) {
        if (std::find(appended.begin(), appended.end(), i) != appended.end()) continue;
        const auto undone = shown.find(i);
        bytes += undone == shown.end() ? log.Text(i) : undone->second;
        bytes += log.End(i);
    }
    return true;
}

std::vector<SentItemsLog::LinesOnTheirWay> SentItemsLog::RewritesOnTheirWay() const {
    std::vector<LinesOnTheirWay> lines;
    for (const Pending& w : m_onTheirWay)
        if (!w.Way.After.empty()) lines.push_back({w.Way.Before, w.Way.After});
    return lines;
}

}  // namespace tidepost
