#include <QDateTime>

#include "foundation/Definitions.h"
#include "foundation/ErrorHandling.h"
#include "foundation/Foundation.h"
#include "foundation/IniFile.h"
#include "foundation/MlStrings.h"
#include "foundation/MlText.h"
#include "foundation/StoreIndexNames.h"
#include "foundation/UsefullFileRoutines.h"
#include "messages/DeliveryStatus.h"
#include "messages/OutboxLine.h"
#include "messages/LogFolder.h"
#include "platform/AtomicFile.h"
#include "platform/DiskFlush.h"
#include "platform/IClock.h"

namespace tidepost {

namespace {

QString StatusOfAlert(int status) {
    switch (status) {
    case 1: return DeliveryStatus::Sending;
    case 2: return DeliveryStatus::ConfOkAlert;
    case 3: return DeliveryStatus::Failed;
    default: return DeliveryStatus::Unknown;
    }
}

// The note's text: the file name on a line of its own.
QByteArray NoteText(const QString& fileName) { return fileName.toLatin1() + "\r\n"; }

}  // namespace

void LogFolder::TellFileFailure(const FileError& err) {
    Foundation& f = m_f;
    const QString folder = Folder();
    f.StoreFailures.Failed(f, folder, FolderPath() + QStringLiteral("*.out"), err, folder, {},
                           [](const Foundation& f, const FileError& e, const QString&, const QStringList&) {
                               if (e.number == kErrDiskFull)
                                   return MlText(f, 2577, "(OutBox.SaveMessage) Error: Not enough disk space.") +
                                          kCrLf +
                                          MlText(f, 2563, "Due to this error, Tidepost can not save the message.");
                               const QString text = FormatErrorText(f, 2579, "(Outbox.SaveMessage) Error '%0': %1.",
                                                                    e.number, e.description);
                               return WithFileErrorText(f, text, e.number);
                           });
}

void LogFolder::TellLineNotAdded(const FileError& err, const QByteArray& line) {
    Foundation& f = m_f;
    const QString path = LogPath().isEmpty() ? FolderPath() + kOutboxIndexName : LogPath();
    const QString names =
        FormatMlString(MlText(f, 4300, "These sent items could not be added to the log of sent items: %0."),
                       {SentItemNames(f, {line})});
    // Told once an episode of the disk's failures; the sent items of a later failure join the box
    // while it waits.
    f.StoreFailures.Failed(f, path, path, err, path, names,
                           [](const Foundation& f, const FileError& e, const QString& path, const QStringList& names) {
                               QString text = FormatErrorText(f, 2578, "(UpdateOutBox) Error '%0': %1.", e.number,
                                                              e.description);
                               text = WithFileErrorText(f, text, e.number, path);
                               for (const QString& more : names) text += kCrLf + more;
                               return text;
                           });
}

void LogFolder::HandNewItem(const QString& name, const QByteArray& content, const QByteArray& line,
                              bool fileGoesWithLine, quint64 held,
                              std::function<void(const FileError& file, const FileError& line)> outcome) {
    const QString file = FolderPath() + name;
    SentItemsLog::Job job = m_log.MakeNewItem(file, content, line, fileGoesWithLine);
    const std::shared_ptr<SentItemsLog::Result> result = job.Outcome;
    HandLogWrite(
        std::move(job), LogPath(),
        [this, result, outcome = std::move(outcome)](const FileError& err, const FileError&) {
            // The sent items' files are one writer of the disk's episode of failures.
            if (!result->File && !err) m_f.StoreFailures.Succeeded(FolderPath() + QStringLiteral("*.out"));
            if (result->File) outcome(result->File, {});
            else outcome({}, err);
        },
        held);
}

void LogFolder::Submit(const QString& name, const QByteArray& content, const QByteArray& line, bool tell,
                         QObject* receiver, SubmitDone done) {
    const Answer<Submitted> answer(receiver, [done = std::move(done)](const Submitted& s) {
        if (done) done(s.File, s.Line);
    });
    m_names.Take(name);
    // Held from now on: a folder that does not answer names the sent item that waits for it.
    const quint64 held = Hold(name, content.size());
    const auto failed = [this, name, line, tell, answer](const FileError& file, const FileError& lineErr) {
        // Nothing of it stays: its name is free, and nothing of it is uploaded.
        m_names.Free(name);
        m_held.EndCallOff(name);
        UploadGone(name);
        if (tell) {
            if (file) TellFileFailure(file);
            else TellLineNotAdded(lineErr, line);
        }
        answer({file, lineErr});
    };
    WhenLoaded(
        nullptr,
        [this, name, content, line, held, answer, failed] {
            // Listed before its file and line: the list names it before its upload can be queued,
            // so that a start after a cut deletes it in the transceiver should it never be submitted.
            NoteUpload(name);
            HandNewItem(name, content, line, true, held, [answer, failed](const FileError& file, const FileError& line) {
                if (file || line) failed(file, line);
                else answer({});
            });
        },
        [this, held, failed] {
            // A folder that is not there takes no file; a log that cannot be read takes no line.
            Release(held);
            if (IndexUnreadable()) failed({}, m_lastFailure);
            else failed(m_lastFailure, {});
        });
}

void LogFolder::SubmitAtOnce(const QString& name, const QByteArray& content, const QByteArray& line,
                               std::function<void(const QByteArray& line)> written) {
    WhenLoaded(
        nullptr,
        [this, name, content, line, written = std::move(written)] {
            QString given = name;
            QByteArray text = line;
            if (const auto renamed = m_renamedUnread.find(name); renamed != m_renamedUnread.end()) {
                // Another file had the name: the sent item and its line take the free one.
                given = renamed->second;
                m_renamedUnread.erase(renamed);
                text = m_f.Os.Codec.Encode(given) + line.mid(line.indexOf(';'));
            }
            const QString file = FolderPath() + given;
            OutboxLogCopy& copy = m_log.Copy();
            SentItemsLog::OnItsWay onItsWay;
            int index = 0;
            OutboxLogWrite write = copy.AppendLine(text, index);
            onItsWay.Appended = index;
            HandLogWrite(
                m_log.Make(
                    std::move(write), std::move(onItsWay), {},
                    // A sent item the log does not name would be nobody's: its file goes with it.
                    [file] {
                        if (IsExistingFile(file)) RemoveFile(file);
                    },
                    [file, content] { return WriteFileAtomic(file, content); }),
                copy.Path(),
                [this, given, text, written](const FileError& err, const FileError&) {
                    if (!err) {
                        m_f.StoreFailures.Succeeded(FolderPath() + QStringLiteral("*.out"));
                        if (written) written(text);
                        return;
                    }
                    // Neither is on the disk; the message went all the same.
                    m_names.Free(given);
                    TellLineNotAdded(err, text);
                },
                Hold(given, content.size()));
        },
        [this, name, line] {
            m_names.Free(name);
            TellLineNotAdded(m_lastFailure, line);
        });
}

bool LogFolder::AddDistressAlert(int status) {
    Foundation& f = m_f;
    if (GetIniValue(f, "[outbox]").isEmpty()) return false;
    const qint16 les = f.gConfiguration.GetDistressGenLes(f.gConfiguration.LastOcean());
    const QString lesText = les == 0 ? QStringLiteral("Auto") : QString::number(les);
    const QDateTime now = f.Os.Clock->Now();
    const QString line = "-;MRCC;" + lesText + ";Distress Alert;" + now.toString(QStringLiteral("yy-MM-dd")) + ";" +
                         now.toString(QStringLiteral("hh:mm")) + ";-;-;" + StatusOfAlert(status) + ";" +
                         QString("0;").repeated(8) + kSearchAndRescue + ";;;" + kSearchAndRescue;
    const QByteArray bytes = f.Os.Codec.Encode(line);
    const QByteArray content = f.Os.Codec.Encode(QStringLiteral("Distress Alert"));
    const QString name = kDistressReference;
    m_names.Take(name);
    const quint64 held = Hold(name, content.size());
    // The file "-" names every alert's line: one whose line cannot go keeps it.
    WhenLoaded(
        nullptr,
        [this, name, content, bytes, held] {
            HandNewItem(name, content, bytes, false, held, [this, bytes](const FileError& file, const FileError& line) {
                if (file) return TellFileFailure(file);
                if (line) return TellLineNotAdded(line, bytes);
                // The sent-items view shows the alert once it is on the disk.
                if (ShowAnew) ShowAnew();
            });
        },
        [this, bytes, held] {
            Release(held);
            if (IndexUnreadable()) TellLineNotAdded(m_lastFailure, bytes);
            else TellFileFailure(m_lastFailure);
        });
    return true;
}

void LogFolder::WithdrawNote(const QString& fileName) {
    if (fileName.isEmpty() || m_lastSubmission != fileName) return;
    const QString before = m_noteBefore;
    NoteSubmission(before, {});
    m_noteBefore = before;
}

void LogFolder::TellBesideLogWritten(const QString& path, const FileError& err, Words error, Words after) {
    if (!err) {
        m_f.StoreFailures.Succeeded(path);
        return;
    }
    m_f.StoreFailures.Failed(
        m_f, path, path, err, path, {},
        [error, after](const Foundation& f, const FileError& e, const QString& path, const QStringList&) {
            const QString text =
                FormatErrorText(f, error.Number, QString::fromUtf8(error.English), e.number, e.description);
            return WithFileErrorText(f, text, e.number, path) + kCrLf +
                   MlText(f, after.Number, QString::fromUtf8(after.English));
        });
}

void LogFolder::NoteSubmission(const QString& fileName, std::function<void(bool written)> done) {
    if (fileName != m_lastSubmission) m_noteBefore = m_lastSubmission;
    m_lastSubmission = fileName;
    const QString path = FolderPath() + kSubmissionNoteName;
    // Staged, flushed and renamed, its folder flushed: the note is what a start after a cut reads.
    Hand(
        {path}, true, [path, text = NoteText(fileName)] { return WriteFileAtomic(path, text); },
        [this, path, done = std::move(done)](const FileError& err) {
            TellBesideLogWritten(path, err, {4400, "(Outbox.NoteSubmission) Error '%0': %1."},
                                 {4401,
                                  "The message is submitted all the same. Should the program end before the "
                                  "transceiver reports it, its line may be shown \"PC Cleared\" though the "
                                  "transceiver took it."});
            if (done) done(!err);
        },
        Hold({}, 0));
}

void LogFolder::SetKeptChangesAside() {
    const QString file = KeptChangesFile();
    m_keptRead.reset();
    Hand({file}, true, [file] {
        const QString aside = file + QStringLiteral(".damaged");
        if (IsExistingFile(aside)) RemoveFile(aside);
        if (const FileError err = RenameNoReplace(file, aside)) return err;
        return FlushFolderOf(file);
    }, {});
}

void LogFolder::KeepWaitingChanges(const QByteArray& text, std::function<void(const FileError&)> done) {
    const QString file = KeptChangesFile();
    // Written whole and flushed, its folder too: a change kept here outlives a power cut.
    Hand(
        {file}, true,
        [file, text]() -> FileError {
            if (text.isEmpty()) {
                if (!IsExistingFile(file)) return {};
                if (const FileError err = RemoveFile(file)) return err;
                return FlushFolderOf(file);
            }
            return WriteFileAtomic(file, text);
        },
        [done = std::move(done)](const FileError& err) {
            if (done) done(err);
        },
        Hold({}, 0));
}

}  // namespace tidepost
