#include "messages/StoreFolder.h"

#include "foundation/Foundation.h"
#include "foundation/IndexLines.h"
#include "foundation/StoreIndexNames.h"
#include "foundation/UsefullFileRoutines.h"
#include "platform/AtomicFile.h"
#include "platform/DiskFlush.h"
#include "platform/FileFacts.h"
#include "platform/PathNames.h"

namespace tidepost {

namespace {
constexpr char kCrLfBytes[] = "\r\n";
}  // namespace

const IndexLines* StoreFolder::Log() { return Loaded() ? &m_log.Copy().Lines() : nullptr; }

quint64 StoreFolder::HandLogWrite(SentItemsLog::Job job, const QString& path, LogWriteThen then, quint64 held) {
    const quint64 id = job.Id;
    // Every write of the log is waited for by someone (a send, a report shown): held, so that a
    // folder that stops answering is seen and told.
    if (held == 0) held = Hold({}, 0);
    // The window reads the copy; the sent-items view shows a status once its write's outcome says
    // it is on the disk.
    Hand(
        {path}, false, std::move(job.Run),
        [this, id, result = job.Outcome, then = std::move(then)](const FileError& err) {
            LogWritten(id, err, *result, then);
        },
        held);
    return id;
}

void StoreFolder::LogWritten(quint64 id, const FileError& err, const SentItemsLog::Result& result,
                             const LogWriteThen& then) {
    const SentItemsLog::Came came = m_log.Written(id, err, result);
    if (!err) {
        if (!came.Appended) m_f.StoreFailures.Succeeded(m_log.Copy().Path());
        if (then) then({}, result.Once);
        return;
    }
    m_lastFailure = err;
    // The copy went ahead of a log that could not be read back: the folder is read again.
    if (came.Copy == SentItemsLog::CopyAfter::Lost) Reload();
    if (then) then(err, {});
}

quint64 StoreFolder::RewriteLines(const std::map<int, QByteArray>& lines, const std::map<int, QByteArray>& before,
                                  bool dropEmpty, LogWriteThen then) {
    OutboxLogCopy& copy = m_log.Copy();
    // The new log is complete and flushed in OUT.BAK before it takes OUT.IDX's place, so a failure
    // at any step leaves the old log whole.
    const QString staging = PathIn(FolderOf(copy.Path()), QString::fromLatin1(kOutboxStagingName));
    SentItemsLog::OnItsWay onItsWay;
    onItsWay.Before = before;
    onItsWay.After = lines;
    const IndexLines& log = copy.Lines();
    // Where every line stands as the rewrite leaves it (ended by CR LF, and none empty where empty
    // ones are dropped), only the changed lines need writing.
    if (log.AllEndedByCrLf(dropEmpty)) {
        std::vector<IndexLines::Edit> edits;
        edits.reserve(lines.size());
        for (const auto& [i, text] : lines) edits.push_back({i, text});
        return HandLogWrite(m_log.Make(copy.EditLines(edits, staging), std::move(onItsWay)), copy.Path(),
                            std::move(then));
    }
    QByteArray text;
    text.reserve(log.Bytes().size() + log.Count() + 256);
    for (int i = 0; i < log.Count(); ++i) {
        const auto changed = lines.find(i);
        const QByteArrayView line = changed == lines.end() ? log.Text(i) : QByteArrayView(changed->second);
        if (line.isEmpty() && dropEmpty) {
            onItsWay.Renumbers = true;
            continue;
        }
        text += line;
        text += kCrLfBytes;
    }
    return HandLogWrite(m_log.Make(copy.Replace(std::move(text), staging), std::move(onItsWay)), copy.Path(),
                        std::move(then));
}

void StoreFolder::RemoveFromLog(const QString& fileName, QObject* receiver, std::function<void(const Removal&)> done) {
    const auto tell = [receiver = QPointer<QObject>(receiver), hasReceiver = receiver != nullptr,
                       done](const Removal& outcome) {
        if (done && (!hasReceiver || receiver)) done(outcome);
    };
    if (!Loaded()) {
        if (Unusable()) {
            tell({m_lastFailure, {}, false});
            return;
        }
        // The line is looked for in the copy once it is there.
        WhenLoaded(receiver, [this, fileName, receiver = QPointer<QObject>(receiver), done] {
            RemoveFromLog(fileName, receiver.data(), done);
        });
        return;
    }
    const QString folder = FolderPath();
    const bool plain = IsFolderFileName(fileName);
    // Looked up on the writer: the window never asks the folder how a name is spelt there.
    const auto removeFile = [folder, fileName, plain]() -> FileError {
        if (!plain) return {};
        const QString file = ResolvePath(folder + fileName);
        if (!PathExists(file)) return {};
        const FileError err = RemoveFile(file);
        if (err.number == kErrFileNotFound) return {};
        return err ? err : FlushFolderOf(file);
    };
    OutboxLogCopy& copy = m_log.Copy();
    const IndexLines& log = copy.Lines();
    int line = -1;
    const QByteArray name = m_f.Os.Codec.Encode(fileName);
    for (int i = 0; i < log.Count() && line < 0 && !fileName.isEmpty(); ++i)
        if (FirstField(log.Text(i), ';') == name) line = i;
    const auto freed = [this, fileName, plain](const Removal& outcome) {
        // The name is free once nothing of the old sent item can go with a new one.
        if (plain && !outcome.Line && !outcome.File) m_names.Free(fileName);
        m_held.EndCallOff(fileName);
    };
    // The take-back of a send called off is waited for by nobody: held under its name, not counted.
    const auto held = [this, fileName] { return m_held.CalledOff(fileName) ? Hold(fileName, 0) : quint64(0); };
    if (line < 0) {
        // Nothing of the log names it: the file alone goes, after the writes handed over before.
        Hand(
            {plain ? folder + fileName : copy.Path()}, true, removeFile,
            [tell, freed](const FileError& err) {
                freed({{}, err, false});
                tell({{}, err, false});
            },
            held());
        return;
    }
    if (LineLeaving) LineLeaving(line, log.Text(line).toByteArray());
    const QString staging = PathIn(FolderOf(copy.Path()), QString::fromLatin1(kOutboxStagingName));
    SentItemsLog::OnItsWay onItsWay;
    // The lines after it move up: the view shows the copy until the log is on the disk.
    onItsWay.Renumbers = true;
    HandLogWrite(m_log.Make(copy.EditLines({{line, std::nullopt}}, staging), std::move(onItsWay), removeFile),
                 copy.Path(),
                 [tell, freed](const FileError& err, const FileError& fileErr) {
                     freed({err, fileErr, true});
                     tell({err, fileErr, true});
                 },
                 held());
}

}  // namespace tidepost
