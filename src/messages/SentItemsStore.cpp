#include "messages/SentItemsStore.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <algorithm>

#include "foundation/Definitions.h"
#include "foundation/ErrorHandling.h"
#include "foundation/Foundation.h"
#include "foundation/IniFile.h"
#include "foundation/MlStrings.h"
#include "foundation/MlText.h"
#include "foundation/StoreIndexNames.h"
#include "foundation/UsefullFileRoutines.h"
#include "foundation/UsefullRoutines.h"
#include "messages/DeliveryStatus.h"
#include "messages/IMessagesWindow.h"
#include "messages/OutboxLine.h"
#include "platform/AtomicFile.h"
#include "platform/BackgroundWriter.h"
#include "platform/DiskFlush.h"
#include "platform/FileLookup.h"
#include "platform/IClock.h"

namespace tidepost {

namespace {

constexpr int kSentItemsView = 2;
constexpr char kCrLfBytes[] = "\r\n";

QString StatusOfAlert(int status) {
    switch (status) {
    case 1: return DeliveryStatus::Sending;
    case 2: return DeliveryStatus::ConfOkAlert;
    case 3: return DeliveryStatus::Failed;
    default: return DeliveryStatus::Unknown;
    }
}

// A plain name of the folder: a name from the log or a view must not reach outside it.
bool IsPlainName(const QString& name) {
    return !name.isEmpty() && !name.contains(u'/') && !name.contains(u'\\') && name != QLatin1String(".") &&
           name != QLatin1String("..");
}

}  // namespace

struct SentItemsStore::LogChain {
    // On the writer's thread alone: a write finds that a write made before it failed.
    bool Broken = false;
    FileError Error;
};

// What a write of the log leaves for its outcome: what ran once it was on the disk, and, from the
// first write of a chain that failed, the log as the disk still holds it.
struct SentItemsStore::LogOutcome {
    FileError Once;
    // The step before the log's write failed (the sent item's file): the log was not touched.
    bool BeforeFailed = false;
    bool ReadBack = false;
    FileError ReadError;
    QByteArray Bytes;
};

SentItemsStore::SentItemsStore(Foundation& f, IMessagesWindow* const& window) : m_f(f), m_window(window) {}

quint64 SentItemsStore::StartWaiting(const QString& label) {
    const quint64 id = ++m_lastWaiting;
    m_waiting[id] = {label, m_f.Os.Clock ? m_f.Os.Clock->MonotonicMs() : 0};
    if (WaitingStarted) WaitingStarted();
    return id;
}

void SentItemsStore::StopWaiting(quint64 id) { m_waiting.erase(id); }

qint64 SentItemsStore::WaitingSinceMs() const { return m_waiting.empty() ? -1 : m_waiting.begin()->second.SinceMs; }

QStringList SentItemsStore::WaitingLabels() const {
    QStringList labels;
    for (const auto& [id, write] : m_waiting)
        if (!write.Label.isEmpty() && !labels.contains(write.Label)) labels.append(write.Label);
    return labels;
}

SentItemsStore::~SentItemsStore() = default;

QString SentItemsStore::FolderPath() const { return AddBackslash(NormalizeSeparators(m_folder)); }

// What the read of the folder on the writer found.
struct SentItemsStore::FolderRead {
    QString Path;
    QByteArray Bytes;
    QStringList Names;
    FileError Error;
    bool LogThere = false;
    // The submission note and the kept status changes beside the log, where there are such files.
    std::optional<QString> Note;
    std::optional<QByteArray> Kept;
    FileError KeptError;
};

namespace {

// The note's text: the file name on a line of its own.
QByteArray NoteText(const QString& fileName) { return fileName.toLatin1() + "\r\n"; }

QString NoteFrom(const QByteArray& bytes) {
    const qsizetype end = bytes.indexOf('\n');
    return QString::fromLatin1(end < 0 ? bytes : bytes.left(end)).trimmed();
}

}  // namespace

void SentItemsStore::Load() {
    m_started = true;
    m_folder = m_f.gOutboxDir;
    const int generation = ++m_loadGeneration;
    m_log.Drop();
    // The listing comes after every write handed over before it, so it holds every name given
    // out until now; a name taken meanwhile stays taken.
    m_names = StoredNames();
    m_chain.reset();
    m_unusable = false;
    auto read = std::make_shared<FolderRead>();
    const QString folder = m_folder;
    BackgroundWrite job;
    job.Paths = {FolderPath() + kOutboxIndexName};
    job.Write = [folder, read]() -> FileError {
        // An empty setting would put the log in the file system's root.
        if (folder.isEmpty()) {
            read->Error = {kErrPathNotFound, QStringLiteral("Path not found")};
            return {};
        }
        const QString base = AddBackslash(NormalizeSeparators(folder));
        read->Path = ResolvePath(base + kOutboxIndexName);
        if (!QFileInfo::exists(read->Path)) {
            // The log of a folder without one starts empty, under the name it is looked for by.
            if (!QFileInfo(NormalizeSeparators(folder)).isDir()) {
                read->Error = {kErrPathNotFound, QStringLiteral("Path not found")};
                return {};
            }
            if (const FileError err = AppendToFile(read->Path, {})) {
                read->Error = err;
                return {};
            }
        }
        read->LogThere = true;
        if (const FileError err = ReadFileBytes(read->Path, read->Bytes, OutboxLogCopy::kSpare)) {
            read->Error = err;
            return {};
        }
        read->Error = ListStoredNames(NormalizeSeparators(folder), read->Names);
        // A note that cannot be read counts as none: every waiting line then counts as not sent.
        const QString note = base + kSubmissionNoteName;
        if (QByteArray bytes; IsExistingFile(note) && !ReadFileBytes(note, bytes)) read->Note = NoteFrom(bytes);
        const QString kept = base + kOutboxWaitingName;
        if (IsExistingFile(kept)) {
            QByteArray bytes;
            read->KeptError = ReadFileBytes(kept, bytes);
            read->Kept = bytes;
        }
        return {};
    };
    job.Receiver = &m_receiver;
    const quint64 waiting = StartWaiting({});
    job.Done = [this, generation, folder, read, waiting](const FileError&) {
        StopWaiting(waiting);
        LoadDone(generation, folder, *read);
    };
    m_f.Writes.Write(std::move(job));
}

void SentItemsStore::LoadDone(int generation, const QString& folder, FolderRead& read) {
    if (generation != m_loadGeneration || folder != m_folder) return;
    const FileError& err = read.Error;
    m_logUnreadable = read.LogThere;
    std::vector<LoadWaiter> waiting;
    waiting.swap(m_whenLoaded);
    if (err) {
        m_unusable = true;
        m_lastFailure = err;
        for (LoadWaiter& w : waiting) {
            if (w.IfUnusable) w.IfUnusable();
            else m_whenLoaded.push_back(std::move(w));
        }
        return;
    }
    m_log.Take(read.Path, std::move(read.Bytes));
    // A name handed out before the listing came that the folder holds already is another file's:
    // what was to be written under it goes under a free name instead.
    QStringList clashes;
    for (const QString& name : std::as_const(m_givenUnread))
        if (read.Names.contains(name, Qt::CaseInsensitive)) clashes << name;
    m_givenUnread.clear();
    m_names.Load(read.Names);
    for (const QString& name : clashes)
        if (m_givenCounters) m_renamedUnread[name] = m_names.TakeNewName(*m_givenCounters, m_folder, QStringLiteral("out"), m_renamedDay);
    m_noteFound = read.Note.has_value();
    m_lastSubmission = read.Note.value_or(QString());
    m_keptRead = std::move(read.Kept);
    m_keptReadFailure = read.KeptError;
    // What waited for the copy runs in the order it came; what it starts may wait again.
    for (LoadWaiter& w : waiting) {
        if (!m_log.Held()) {
            m_whenLoaded.push_back(std::move(w));
            continue;
        }
        w.Work();
    }
    // A view that showed the folder loading shows its sent items now.
    if (m_window && m_window->MessageLogShown() == kSentItemsView) m_window->OutboxButton_Click();
}

void SentItemsStore::NoteSubmission(const QString& fileName, std::function<void(bool written)> done) {
    m_lastSubmission = fileName;
    const QString path = FolderPath() + kSubmissionNoteName;
    BackgroundWrite job;
    job.Paths = {path};
    // Staged, flushed and renamed, its folder flushed: the note is what a start after a cut reads.
    job.Write = [path, text = NoteText(fileName)] { return WriteFileAtomic(path, text); };
    job.Receiver = &m_receiver;
    const quint64 waiting = StartWaiting({});
    job.Done = [this, path, waiting, done = std::move(done)](const FileError& err) {
        StopWaiting(waiting);
        Foundation& f = m_f;
        if (err) {
            f.StoreFailures.Failed(f, path, path, err, path, {},
                                   [](const Foundation& f, const FileError& e, const QString& path, const QStringList&) {
                                       const QString text = FormatErrorText(
                                           f, 4400, "(Outbox.NoteSubmission) Error '%0': %1.", e.number, e.description);
                                       return WithFileErrorText(f, text, e.number, path) + kCrLf +
                                              MlText(f, 4401,
                                                     "The message is submitted all the same. Should the program end "
                                                     "before the transceiver reports it, its line may be shown "
                                                     "\"PC Cleared\" though the transceiver took it.");
                                   });
        } else {
            f.StoreFailures.Succeeded(path);
        }
        if (done) done(!err);
    };
    m_f.Writes.Write(std::move(job));
}

void SentItemsStore::SetKeptChangesAside() {
    const QString file = KeptChangesFile();
    m_keptRead.reset();
    m_f.Writes.Write(file, [file] {
        const QString aside = file + QStringLiteral(".damaged");
        if (IsExistingFile(aside)) RemoveFile(aside);
        if (const FileError err = RenameNoReplace(file, aside)) return err;
        return FlushFolderOf(file);
    });
}

void SentItemsStore::KeepWaitingChanges(const QByteArray& text, std::function<void(const FileError&)> done) {
    const QString file = KeptChangesFile();
    BackgroundWrite job;
    job.Paths = {file};
    // Written whole and flushed, its folder too: a change kept here outlives a power cut.
    job.Write = [file, text]() -> FileError {
        if (text.isEmpty()) {
            if (!IsExistingFile(file)) return {};
            if (const FileError err = RemoveFile(file)) return err;
            return FlushFolderOf(file);
        }
        return WriteFileAtomic(file, text);
    };
    job.Receiver = &m_receiver;
    const quint64 waiting = StartWaiting({});
    job.Done = [this, waiting, done = std::move(done)](const FileError& err) {
        StopWaiting(waiting);
        if (done) done(err);
    };
    m_f.Writes.Write(std::move(job));
}

bool SentItemsStore::Loaded() {
    if (!m_started || m_folder != m_f.gOutboxDir) Load();
    return m_log.Held();
}

void SentItemsStore::WhenLoaded(std::function<void()> work, std::function<void()> ifUnusable) {
    if (Loaded()) {
        work();
        return;
    }
    if (m_unusable && ifUnusable) {
        ifUnusable();
        return;
    }
    m_whenLoaded.push_back({std::move(work), std::move(ifUnusable)});
}

const IndexLines* SentItemsStore::Log() { return Loaded() ? &m_log.Lines() : nullptr; }

bool SentItemsStore::ShownLog(QByteArray& bytes) const {
    if (!m_log.Held()) return false;
    const IndexLines& log = m_log.Lines();
    std::map<int, QByteArrayView> shown;
    std::vector<int> appended;
    // The earliest text of each line still on its way is what the disk holds.
    for (auto w = m_onTheirWay.rbegin(); w != m_onTheirWay.rend(); ++w) {
        if (w->Chain != m_chain) continue;
        if (w->Renumbers) return false;
        for (const auto& [i, before] : w->Before) shown[i] = before;
        if (w->Appended) appended.push_back(*w->Appended);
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

QString SentItemsStore::TakeNewName(MessageFileCounters& given, QDate day) {
    if (!Loaded()) return {};
    return m_names.TakeNewName(given, m_folder, QStringLiteral("out"), day);
}

QString SentItemsStore::TakeNameAtOnce(MessageFileCounters& given, QDate day) {
    if (Loaded()) return TakeNewName(given, day);
    // Before the listing: the day's next name as this run counts them, checked against the
    // listing when it comes.
    const QString name =
        NewMessageFileName(given, m_folder, QStringLiteral("out"), day, [this](const QString& n) { return m_names.Taken(n); });
    if (name.isEmpty()) return {};
    m_names.Take(name);
    m_givenUnread << name;
    m_givenCounters = &given;
    m_renamedDay = day;
    return name;
}

int SentItemsStore::FreeNames(QDate day, int atMost) {
    if (!Loaded()) return 0;
    return m_names.FreeNames(m_folder, QStringLiteral("out"), day, atMost);
}

void SentItemsStore::GiveBack(const QString& name) {
    if (!name.isEmpty()) m_names.Free(name);
}

void SentItemsStore::WriteFile(const QString& name, const QByteArray& content, Done then) {
    const QString path = FolderPath() + name;
    m_names.Take(name);
    BackgroundWrite job;
    job.Paths = {path};
    job.Write = [path, content] { return WriteFileAtomic(path, content); };
    job.Receiver = &m_receiver;
    const quint64 waiting = StartWaiting(name);
    job.Done = [this, waiting, then = std::move(then)](const FileError& err) {
        StopWaiting(waiting);
        // The sent items' files are one writer of the disk's episode of failures.
        if (!err) m_f.StoreFailures.Succeeded(FolderPath() + QStringLiteral("*.out"));
        then(err);
    };
    m_f.Writes.Write(std::move(job));
}

void SentItemsStore::TellFileFailure(const FileError& err) {
    Foundation& f = m_f;
    const QString folder = m_folder;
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

void SentItemsStore::TellLineNotAdded(const FileError& err, const QByteArray& line) {
    Foundation& f = m_f;
    const QString path = m_log.Path().isEmpty() ? FolderPath() + kOutboxIndexName : m_log.Path();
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

void SentItemsStore::Submit(const QString& name, const QByteArray& content, const QByteArray& line, bool tell,
                            QObject* receiver, SubmitDone done) {
    const auto answer = [receiver = QPointer<QObject>(receiver), hasReceiver = receiver != nullptr,
                         done = std::move(done)](const FileError& file, const FileError& line) {
        if (done && (!hasReceiver || receiver)) done(file, line);
    };
    // The folder the setting names now.
    Loaded();
    const QString file = FolderPath() + name;
    // The line follows its file: the sent item it names is there to open.
    WriteFile(name, content, [this, name, file, line, tell, answer](const FileError& err) {
        if (err) {
            // A file that could not be written leaves nothing: its name is free.
            m_names.Free(name);
            if (tell) TellFileFailure(err);
            answer(err, {});
            return;
        }
        WhenLoaded([this, name, file, line, tell, answer] {
            OnItsWay onItsWay;
            int index = 0;
            OutboxLogWrite write = m_log.AppendLine(line, index);
            onItsWay.Appended = index;
            HandLogWrite(
                std::move(write), std::move(onItsWay),
                [this, name, line, tell, answer](const FileError& err, const FileError&) {
                    if (err) {
                        m_names.Free(name);
                        if (tell) TellLineNotAdded(err, line);
                    }
                    answer({}, err);
                },
                {},
                // A sent item the log does not name would be nobody's: its file goes with it.
                [file] { RemoveFile(file); }, {}, name);
        }, [this, name, file, line, tell, answer] {
            // A log that cannot be read takes no line: the file goes again, after its write.
            m_f.Writes.Write(file, [file] { return RemoveFile(file); });
            m_names.Free(name);
            if (tell) TellLineNotAdded(m_lastFailure, line);
            answer({}, m_lastFailure);
        });
    });
}

void SentItemsStore::SubmitAtOnce(const QString& name, const QByteArray& content, const QByteArray& line) {
    WhenLoaded([this, name, content, line] {
        QString given = name;
        QByteArray text = line;
        if (const auto renamed = m_renamedUnread.find(name); renamed != m_renamedUnread.end()) {
            // Another file had the name: the sent item and its line take the free one.
            given = renamed->second;
            m_renamedUnread.erase(renamed);
            text = m_f.Os.Codec.Encode(given) + line.mid(line.indexOf(';'));
        }
        const QString file = FolderPath() + given;
        OnItsWay onItsWay;
        int index = 0;
        OutboxLogWrite write = m_log.AppendLine(text, index);
        onItsWay.Appended = index;
        HandLogWrite(
            std::move(write), std::move(onItsWay),
            [this, given, text, file](const FileError& err, const FileError&) {
                if (!err) {
                    m_f.StoreFailures.Succeeded(FolderPath() + QStringLiteral("*.out"));
                    return;
                }
                // Neither is on the disk; the message went all the same.
                m_names.Free(given);
                TellLineNotAdded(err, text);
            },
            {},
            // A sent item the log does not name would be nobody's: its file goes with it.
            [file] {
                if (IsExistingFile(file)) RemoveFile(file);
            },
            [file, content] { return WriteFileAtomic(file, content); }, given);
    }, [this, name, line] {
        m_names.Free(name);
        TellLineNotAdded(m_lastFailure, line);
    });
}

bool SentItemsStore::AddDistressAlert(int status) {
    Foundation& f = m_f;
    if (GetIniValue(f, "[outbox]").isEmpty()) return false;
    const qint16 les = f.gConfiguration.GetDistressGenLes(f.gConfiguration.LastOcean());
    const QString lesText = les == 0 ? QStringLiteral("Auto") : QString::number(les);
    const QDateTime now = f.Os.Clock->Now();
    const QString line = "-;MRCC;" + lesText + ";Distress Alert;" + now.toString(QStringLiteral("yy-MM-dd")) + ";" +
                         now.toString(QStringLiteral("hh:mm")) + ";-;-;" + StatusOfAlert(status) + ";" +
                         QString("0;").repeated(8) + kSearchAndRescue + ";;;" + kSearchAndRescue;
    const QByteArray bytes = f.Os.Codec.Encode(line);
    // The folder the setting names now.
    Loaded();
    // The line follows its file: the sent item it names is there to open.
    WriteFile(kDistressReference, f.Os.Codec.Encode(QStringLiteral("Distress Alert")),
              [this, bytes](const FileError& err) {
                  if (err) {
                      TellFileFailure(err);
                      return;
                  }
                  WhenLoaded([this, bytes] { AppendDistressLine(bytes); });
              });
    return true;
}

void SentItemsStore::AppendDistressLine(const QByteArray& line) {
    OnItsWay onItsWay;
    int index = 0;
    OutboxLogWrite write = m_log.AppendLine(line, index);
    onItsWay.Appended = index;
    // The sent-items view shows the alert once it is on the disk.
    HandLogWrite(std::move(write), std::move(onItsWay), [this, line](const FileError& err, const FileError&) {
        if (err) {
            TellLineNotAdded(err, line);
            return;
        }
        if (m_window && m_window->MessageLogShown() == kSentItemsView) m_window->OutboxButton_Click();
    });
}

quint64 SentItemsStore::RewriteLines(const std::map<int, QByteArray>& lines, const std::map<int, QByteArray>& before,
                                     bool dropEmpty, LogWriteThen then) {
    // The new log is complete and flushed in OUT.BAK before it takes OUT.IDX's place, so a failure
    // at any step leaves the old log whole.
    const QString staging = QFileInfo(m_log.Path()).dir().filePath(QString::fromLatin1(kOutboxStagingName));
    OnItsWay onItsWay;
    onItsWay.Before = before;
    onItsWay.After = lines;
    const IndexLines& log = m_log.Lines();
    // Where every line stands as the rewrite leaves it (ended by CR LF, and none empty where empty
    // ones are dropped), only the changed lines need writing.
    if (log.AllEndedByCrLf(dropEmpty)) {
        std::vector<IndexLines::Edit> edits;
        edits.reserve(lines.size());
        for (const auto& [i, text] : lines) edits.push_back({i, text});
        return HandLogWrite(m_log.EditLines(edits, staging), std::move(onItsWay), std::move(then));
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
    return HandLogWrite(m_log.Replace(std::move(text), staging), std::move(onItsWay), std::move(then));
}

void SentItemsStore::RemoveSentItem(const QString& fileName, QObject* receiver,
                                    std::function<void(const SentItemRemoval&)> done) {
    const auto tell = [receiver = QPointer<QObject>(receiver), hasReceiver = receiver != nullptr,
                       done](const SentItemRemoval& outcome) {
        if (done && (!hasReceiver || receiver)) done(outcome);
    };
    if (!Loaded()) {
        if (m_unusable) {
            tell({m_lastFailure, {}});
            return;
        }
        // The line is looked for in the copy once it is there.
        WhenLoaded([this, fileName, receiver = QPointer<QObject>(receiver), hasReceiver = receiver != nullptr, done] {
            if (!hasReceiver || receiver) RemoveSentItem(fileName, receiver.data(), done);
        });
        return;
    }
    const QString folder = FolderPath();
    const bool plain = IsPlainName(fileName);
    // Looked up on the writer: the window never asks the folder how a name is spelt there.
    const auto removeFile = [folder, fileName, plain]() -> FileError {
        if (!plain) return {};
        const QString file = ResolvePath(folder + fileName);
        if (!QFileInfo::exists(file)) return {};
        const FileError err = RemoveFile(file);
        if (err.number == kErrFileNotFound) return {};
        return err ? err : FlushFolderOf(file);
    };
    const IndexLines& log = m_log.Lines();
    int line = -1;
    const QByteArray name = m_f.Os.Codec.Encode(fileName);
    for (int i = 0; i < log.Count() && line < 0 && !fileName.isEmpty(); ++i)
        if (FirstField(log.Text(i), ';') == name) line = i;
    const auto freed = [this, fileName, plain](const SentItemRemoval& outcome) {
        // The name is free once nothing of the old sent item can go with a new one.
        if (plain && !outcome.Line && !outcome.File) m_names.Free(fileName);
    };
    if (line < 0) {
        // Nothing of the log names it: the file alone goes, after the writes handed over before.
        BackgroundWrite job;
        job.Paths = {plain ? folder + fileName : m_log.Path()};
        job.Write = removeFile;
        job.Receiver = &m_receiver;
        job.Done = [tell, freed](const FileError& err) {
            freed({{}, err});
            tell({{}, err});
        };
        m_f.Writes.Write(std::move(job));
        return;
    }
    if (LineLeaving) LineLeaving(line, log.Text(line).toByteArray());
    const QString staging = QFileInfo(m_log.Path()).dir().filePath(QString::fromLatin1(kOutboxStagingName));
    OnItsWay onItsWay;
    // The lines after it move up: the view shows the copy until the log is on the disk.
    onItsWay.Renumbers = true;
    HandLogWrite(m_log.EditLines({{line, std::nullopt}}, staging), std::move(onItsWay),
                 [tell, freed](const FileError& err, const FileError& fileErr) {
                     freed({err, fileErr});
                     tell({err, fileErr});
                 },
                 removeFile);
}

quint64 SentItemsStore::HandLogWrite(OutboxLogWrite write, OnItsWay onItsWay, LogWriteThen then,
                                     std::function<FileError()> once, std::function<void()> ifFailed,
                                     std::function<FileError()> before, const QString& label) {
    if (!m_chain) m_chain = std::make_shared<LogChain>();
    onItsWay.Id = ++m_lastWrite;
    onItsWay.Chain = m_chain;
    const quint64 id = onItsWay.Id;
    m_onTheirWay.push_back(std::move(onItsWay));
    auto outcome = std::make_shared<LogOutcome>();
    BackgroundWrite job;
    job.Paths = {write.Path};
    // The window reads the copy; the sent-items view shows a status once its write's outcome says
    // it is on the disk.
    job.ReadersWait = false;
    job.Write = [write = std::move(write), chain = m_chain, outcome, once = std::move(once),
                 ifFailed = std::move(ifFailed), before = std::move(before)]() -> FileError {
        // A write made after one that failed was made from a copy that went ahead of the file.
        if (chain->Broken) {
            if (ifFailed) ifFailed();
            return chain->Error;
        }
        FileError err;
        if (before) outcome->BeforeFailed = bool(err = before());
        if (!err) err = write.CarryOut();
        if (err) {
            chain->Error = err;
            chain->Broken = true;
            // What the disk holds now becomes the copy: the writes made after this one fail too.
            outcome->ReadBack = true;
            outcome->ReadError = ReadFileBytes(write.Path, outcome->Bytes, OutboxLogCopy::kSpare);
            if (ifFailed) ifFailed();
            return err;
        }
        if (once) outcome->Once = once();
        return {};
    };
    job.Receiver = &m_receiver;
    const quint64 waiting = StartWaiting(label);
    job.Done = [this, id, outcome, waiting, then = std::move(then)](const FileError& err) {
        StopWaiting(waiting);
        LogWritten(id, err, *outcome, then);
    };
    m_f.Writes.Write(std::move(job));
    return id;
}

void SentItemsStore::LogWritten(quint64 id, const FileError& err, const LogOutcome& outcome,
                                const LogWriteThen& then) {
    const auto it =
        std::find_if(m_onTheirWay.begin(), m_onTheirWay.end(), [id](const OnItsWay& w) { return w.Id == id; });
    std::shared_ptr<LogChain> chain;
    // A line appended may have fit in a block the disk had: no sign that a full disk has room.
    const bool appended = it != m_onTheirWay.end() && it->Appended;
    if (it != m_onTheirWay.end()) {
        chain = it->Chain;
        m_onTheirWay.erase(it);
    }
    if (!err) {
        if (!appended) m_f.StoreFailures.Succeeded(m_log.Path());
        if (then) then({}, outcome.Once);
        return;
    }
    m_lastFailure = err;
    if (chain && chain == m_chain) {
        // The copy went ahead of the file: it becomes what the disk holds, and the writes made
        // from it meanwhile fail with this one (their outcomes say so).
        m_chain.reset();
        if (outcome.ReadBack && !outcome.ReadError) m_log.Take(m_log.Path(), outcome.Bytes);
        else Load();
    }
    if (then) then(err, {});
}

std::vector<SentItemsStore::LinesOnTheirWay> SentItemsStore::RewritesOnTheirWay() const {
    std::vector<LinesOnTheirWay> lines;
    for (const OnItsWay& w : m_onTheirWay)
        if (!w.After.empty()) lines.push_back({w.Before, w.After});
    return lines;
}

}  // namespace tidepost
