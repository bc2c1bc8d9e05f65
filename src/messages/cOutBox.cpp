#include "messages/cOutBox.h"

#include "foundation/ControlCharacters.h"
#include "foundation/DataFileText.h"
#include "foundation/Definitions.h"
#include "foundation/ErrorHandling.h"
#include "foundation/MlStrings.h"
#include "foundation/cErrorLog.h"
#include "foundation/FileErrorBox.h"
#include "foundation/IndexLines.h"
#include "foundation/Foundation.h"
#include "foundation/IniFile.h"
#include "foundation/MessageBoxQueue.h"
#include "foundation/MlText.h"
#include "foundation/NamesAndMore.h"
#include "foundation/RuntimeError.h"
#include "foundation/SettingKeys.h"
#include "foundation/StoreIndexNames.h"
#include "foundation/UsefullRoutines.h"
#include "messages/DeliveryStatus.h"
#include "messages/IMessagesWindow.h"
#include "messages/MessageFileNames.h"
#include "messages/Messages.h"
#include "messages/SentItemsGrid.h"
#include "platform/AtomicFile.h"
#include "platform/IClock.h"
#include "platform/ISettingsStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <algorithm>

namespace tidepost {

namespace {

constexpr int kMinUpdateFields = kOutboxMinUpdateFields;
constexpr int kMinLookupFields = 8;
constexpr int kRefField = kOutboxRefField;
constexpr int kStatusField = kOutboxStatusField;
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

// A text the program puts into one field of a line: control characters written out, as every log
// shows them, and no ";", which would start a field of its own and move the ones after it.
QString OneField(const QString& text) { return VisibleControls(text).remove(u';'); }

// Field `n` of a line's bytes cut at ";"; null when the line has fewer fields.
QByteArrayView FieldOf(QByteArrayView line, int n) {
    qsizetype start = 0;
    for (int i = 0; i < n; ++i) {
        const qsizetype semicolon = line.indexOf(';', start);
        if (semicolon < 0) return {};
        start = semicolon + 1;
    }
    const qsizetype end = line.indexOf(';', start);
    return line.sliced(start, (end < 0 ? line.size() : end) - start);
}

// A quick test on a line's bytes that field `n` is `text`, so that only such lines are decoded
// and cut up. A text the code page cannot write as it is lets every line through.
cOutBox::BytesMayMatch FieldIs(const AnsiCodec& codec, int n, const QString& text) {
    QByteArray bytes = codec.Encode(text);
    if (codec.Decode(bytes) != text) return {};
    return {n, std::move(bytes)};
}

// The lines of `log` that may match, in ascending order: those `mayMatch` passes and every line
// a waiting change holds (its text is not in the log's bytes). A field before the last one a
// matching line must have is followed by ";" in every such line, so its lines are found by a search
// of the bytes for the field with its semicolons; no line can match without holding it.
std::vector<int> CandidateLines(const IndexLines& log, const std::map<int, QByteArray>& waiting,
                                const cOutBox::BytesMayMatch& mayMatch) {
    std::vector<int> lines;
    if (!mayMatch || mayMatch.Field >= kMinUpdateFields - 1) {
        lines.resize(static_cast<size_t>(log.Count()));
        for (int i = 0; i < log.Count(); ++i) lines[static_cast<size_t>(i)] = i;
        return lines;
    }
    const QByteArray needle = (mayMatch.Field == 0 ? QByteArray() : QByteArray(";")) + mayMatch.Bytes + ';';
    auto next = waiting.begin();
    for (qsizetype at = 0; (at = FindBytes(log.Bytes(), needle, at)) >= 0;) {
        const int line = log.LineAt(at);
        for (; next != waiting.end() && next->first < line; ++next) lines.push_back(next->first);
        if (next == waiting.end() || next->first != line) lines.push_back(line);
        at = log.Next(line);
    }
    for (; next != waiting.end(); ++next) lines.push_back(next->first);
    return lines;
}

}  // namespace

bool OutboxBytesMayMatch::operator()(QByteArrayView line) const {
    if (Field < 0) return true;
    const QByteArrayView field = FieldOf(line, Field);
    return !field.isNull() && field == Bytes;
}

cOutBox::cOutBox(Messages& m) : m_m(m) {
    MlStrings& strings = m.F.Strings;
    m_languageChanged = QObject::connect(&strings.Notifier, &LanguageNotifier::LanguageChanged,
                                         [&strings](int id, const QString& name) { strings.SetMlLanguage(id, name); });
}

cOutBox::~cOutBox() { QObject::disconnect(m_languageChanged); }

int cOutBox::UpdateOutBox(const QString& strLesNo, const QString& strRefNo, const QString& strStatus,
                          const QString& strNewRefNo, const QString& strNewStatus, bool bUpdateAll) {
    const bool anyLes = strLesNo.isEmpty();
    const qint64 les = LeadingNumber(strLesNo);
    // Compared as a change of the program writes it into the log.
    const QString refNo = OneField(strRefNo);
    const LineMatch match = [&](const OutboxFields& x) {
        if (x[kRefField] != refNo) return false;
        if (!anyLes && LeadingNumber(x[2]) != les) return false;
        return strStatus.isEmpty() || x[kStatusField] == strStatus;
    };
    return Rewrite(Routine::UpdateOutBox, match, strNewRefNo, strNewStatus, bUpdateAll,
                   FieldIs(m_m.F.Os.Codec, kRefField, refNo));
}

int cOutBox::UpdateOutBoxFile(const QString& strFileName, const QString& strNewRefNo, const QString& strNewStatus,
                              bool bUpdateAll) {
    const LineMatch match = [&](const OutboxFields& x) { return x[0] == strFileName; };
    return Rewrite(Routine::UpdateOutBoxFile, match, strNewRefNo, strNewStatus, bUpdateAll,
                   FieldIs(m_m.F.Os.Codec, 0, strFileName));
}

int cOutBox::UpdateOutBoxWhere(const LineMatch& match, const QString& strNewRefNo, const QString& strNewStatus,
                               bool bUpdateAll, const BytesMayMatch& mayMatch) {
    return Rewrite(Routine::UpdateOutBox, match, strNewRefNo, strNewStatus, bUpdateAll, mayMatch);
}

cOutBox::BytesMayMatch cOutBox::ReferenceMayBe(const QString& reference) const {
    return FieldIs(m_m.F.Os.Codec, kRefField, reference);
}

int cOutBox::LinesOfFile(const QString& fileName) {
    const QString path = ResolvePath(AddBackslash(m_m.F.gOutboxDir) + kOutboxIndexName);
    const IndexLines* log = nullptr;
    if (m_log.Current(path, log)) return 0;
    const BytesMayMatch named = FieldIs(m_m.F.Os.Codec, 0, fileName);
    int count = 0;
    for (int i = 0; i < log->Count(); ++i) {
        const QByteArrayView line = log->Text(i);
        if (line.count(';') < kMinUpdateFields - 1) continue;
        if (named ? named(line) : SplitOutboxLine(m_m.F.Os.Codec.Decode(line))[0] == fileName) ++count;
    }
    return count;
}

namespace {

// A sent item as the operator finds it in the sent-items view: its file name, its destination and
// the status it is to have.
QString SentItemName(const QString& line) {
    const OutboxFields fields = SplitOutboxLine(line);
    QString name = fields[0].toString();
    if (fields.size() > 1 && !fields[1].isEmpty()) name += " (" + fields[1].toString() + ")";
    if (fields.size() > kStatusField) name += ": " + fields[kStatusField].toString();
    return name;
}

}  // namespace

QString cOutBox::SentItemNames(const std::vector<QByteArray>& lines) const {
    QStringList names;
    for (const QByteArray& line : lines) {
        if (names.size() == kMostNamed) break;
        names.append(SentItemName(m_m.F.Os.Codec.Decode(line)));
    }
    return NamesAndMore(m_m.F, names, qsizetype(lines.size()), QStringLiteral("; "));
}

int cOutBox::Rewrite(Routine routine, const LineMatch& match, const QString& newRef, const QString& newStatus,
                     bool updateAll, const BytesMayMatch& mayMatch) {
    Foundation& f = m_m.F;
    const QString path = ResolvePath(AddBackslash(f.gOutboxDir) + kOutboxIndexName);
    const IndexLines* log = nullptr;
    if (const FileError err = m_log.Current(path, log)) {
        ShowUpdateError(routine, err.number, err.description, path);
        return 0;
    }
    // Changes the log could not take before count as made: a report that follows one of them
    // finds the line as that change left it, and the rewrite writes them too.
    std::map<int, QByteArray> lines = PlaceWaitingChanges(path, *log);
    const bool dropEmpty = routine == Routine::UpdateOutBox;

    // Only the changed lines are cut into fields; the others are copied as bytes (one character
    // per byte either way).
    const AnsiCodec& codec = f.Os.Codec;
    // Whatever a report brought, the line keeps its fields, and the next start can read the change
    // if it has to wait (IsOutboxStatusChange).
    const QString ref = OneField(newRef);
    const QString status = OneField(newStatus);
    int count = 0;
    for (const int i : CandidateLines(*log, lines, mayMatch)) {
        const auto waiting = lines.find(i);
        const QByteArrayView bytes = waiting == lines.end() ? log->Text(i) : QByteArrayView(waiting->second);
        if (bytes.isEmpty() && dropEmpty) continue;
        if ((count == 0 || updateAll) && mayMatch(bytes) && bytes.count(';') >= kMinUpdateFields - 1) {
            const QString line = codec.Decode(bytes);
            const OutboxFields fields = SplitOutboxLine(line);
            if (match(fields)) {
                QString changed;
                changed.reserve(line.size() + ref.size() + status.size());
                for (qsizetype k = 0; k < fields.size(); ++k) {
                    if (k > 0) changed += u';';
                    if (k == kRefField && !ref.isEmpty()) changed += ref;
                    else if (k == kStatusField) changed += status;
                    else changed += fields[k];
                }
                lines[i] = codec.Encode(changed);
                ++count;
            }
        }
    }
    // Waiting changes alone are written on the minute and at the exit, not by every look at the log.
    if (count == 0) {
        KeepWaiting();  // a waiting change may have been dropped above
        return 0;
    }

    std::map<int, QByteArray> before;
    for (const auto& [i, text] : lines) before[i] = log->Text(i).toByteArray();
    WriteLog(routine, path, *log, lines, before, dropEmpty, true);
    return count;
}

struct cOutBox::LogChain {
    // On the writer's thread alone: a write finds that a write made before it failed.
    bool Broken = false;
    FileError Error;
    // On the window thread: the failure has been handled and told.
    bool Told = false;
};

void cOutBox::WriteLog(Routine routine, const QString& path, const IndexLines& log,
                       const std::map<int, QByteArray>& lines, const std::map<int, QByteArray>& before, bool dropEmpty,
                       bool waitingAlong, bool quiet) {
    // The new log is complete and flushed in OUT.BAK before it takes OUT.IDX's place, so a failure
    // at any step leaves the old log whole.
    const QString staging = QFileInfo(path).dir().filePath(QString::fromLatin1(kOutboxStagingName));
    LogWriteOnItsWay onItsWay{0, nullptr, path, routine, before, lines, {}};
    onItsWay.Quiet = quiet;
    // Where every line stands as the rewrite leaves it (ended by CR LF, and none empty where empty
    // ones are dropped), only the changed lines need writing.
    if (log.AllEndedByCrLf(dropEmpty)) {
        std::vector<IndexLines::Edit> edits;
        edits.reserve(lines.size());
        for (const auto& [i, text] : lines) edits.push_back({i, text});
        HandLogWrite(m_log.EditLines(path, edits, staging), std::move(onItsWay), waitingAlong);
        return;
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
    HandLogWrite(m_log.Replace(path, std::move(text), staging), std::move(onItsWay), waitingAlong);
}

bool cOutBox::ShownLog(const QString& path, QByteArray& bytes) {
    const IndexLines* log = nullptr;
    if (!m_log.Held(path, log)) return false;
    std::map<int, QByteArrayView> shown;
    // The earliest text of each line still on its way is what the disk holds.
    for (auto w = m_onTheirWay.rbegin(); w != m_onTheirWay.rend(); ++w) {
        if (w->Path != path) continue;
        if (w->Renumbers) return false;
        for (const auto& [i, before] : w->Before) shown[i] = before;
    }
    bytes.clear();
    bytes.reserve(log->Bytes().size());
    for (int i = 0; i < log->Count(); ++i) {
        const auto undone = shown.find(i);
        bytes += undone == shown.end() ? log->Text(i) : undone->second;
        bytes += log->End(i);
    }
    return true;
}

void cOutBox::HandLogWrite(OutboxLogWrite write, LogWriteOnItsWay onItsWay, bool waitingAlong, LogWriteThen then,
                           std::function<FileError()> once) {
    if (!m_chain) m_chain = std::make_shared<LogChain>();
    onItsWay.Id = ++m_lastWrite;
    onItsWay.Chain = m_chain;
    const quint64 id = onItsWay.Id;
    // The waiting changes it takes along stay kept (the keeping file too) until it has written
    // them, without being placed again meanwhile.
    if (waitingAlong) m_waiting.SetOnTheirWay(onItsWay.Path, id);
    m_onTheirWay.push_back(std::move(onItsWay));
    struct Outcome {
        FileStamp Stamp;
        FileError Once;
    };
    auto outcome = std::make_shared<Outcome>();
    BackgroundWrite job;
    job.Paths = {write.Path};
    // Here the log is read from the copy, and the sent-items view reads the file: a status is shown
    // once it is on the disk.
    job.ReadersWait = false;
    job.Write = [write = std::move(write), chain = m_chain, outcome, once = std::move(once)] {
        // A write made after one that failed was made from a copy that went ahead of the file.
        if (chain->Broken) return chain->Error;
        const FileError err = write.CarryOut(outcome->Stamp);
        if (err) {
            chain->Error = err;
            chain->Broken = true;
        } else if (once) {
            outcome->Once = once();
        }
        return err;
    };
    job.Receiver = &m_receiver;
    job.Done = [this, id, outcome, then = std::move(then)](const FileError& err) {
        LogWritten(id, outcome->Stamp, err, outcome->Once, then);
    };
    m_m.F.Writes.Write(std::move(job));
}

void cOutBox::LogWritten(quint64 id, const FileStamp& after, const FileError& err, const FileError& onceErr,
                         const LogWriteThen& then) {
    const auto it =
        std::find_if(m_onTheirWay.begin(), m_onTheirWay.end(), [id](const LogWriteOnItsWay& w) { return w.Id == id; });
    if (it == m_onTheirWay.end()) return;
    const LogWriteOnItsWay done = *it;
    if (!err) {
        m_m.F.StoreFailures.Succeeded(done.Path);
        m_onTheirWay.erase(it);
        m_log.WriteDone(done.Path, after);
        m_waiting.WrittenOnTheirWay(done.Path, id);
        KeepWaiting();
        if (!done.After.empty()) ShowWrittenLines(done.Kind, done.Path, done.Before, done.After);
        if (then) then({}, onceErr);
        return;
    }
    if (!done.Chain->Told) {
        done.Chain->Told = true;
        // The copy went ahead of the file: it is read again, and every change made from the one
        // that failed on waits, also on disk, to be written with the next change, on the minute or
        // at the exit.
        m_log.Forget();
        m_chain.reset();
        std::vector<QByteArray> waitingNow, notAdded;
        bool tell = false;
        for (auto w = it; w != m_onTheirWay.end(); ++w) {
            if (w->Chain != done.Chain) continue;
            tell = tell || !w->Quiet;
            m_waiting.BackFromTheirWay(w->Path, w->Id);
            for (const auto& [i, text] : w->After) {
                m_waiting.Keep(w->Path, i, w->Before.at(i), text);
                if (text != w->Before.at(i)) waitingNow.push_back(text);
            }
            if (w->Appended) notAdded.push_back(*w->Appended);
        }
        KeepWaiting();
        if (tell) {
            Foundation& f = m_m.F;
            QStringList more;
            if (!waitingNow.empty())
                more << FormatMlString(MlText(f, 3943,
                                              "Waiting to be written to the log of "
                                              "sent items as soon as it can be written "
                                              "again: %0."),
                                       {SentItemNames(waitingNow)});
            if (!notAdded.empty())
                more << FormatMlString(MlText(f, 4300,
                                              "These sent items could not be added to "
                                              "the log of sent items: %0."),
                                       {SentItemNames(notAdded)});
            // Told once an episode of the disk's failures; the sent items of a later failure join
            // the box while it waits.
            const bool file = done.Kind == Routine::UpdateOutBoxFile;
            f.StoreFailures.Failed(
                f, done.Path, done.Path, err, done.Path, more.join(kCrLf),
                [file](const Foundation& f, const FileError& e, const QString& path, const QStringList& names) {
                    QString text = file ? FormatErrorText(f, 2576, "(UpdateOutBoxFile) Error '%0': %1.", e.number,
                                                          e.description)
                                        : FormatErrorText(f, 2578, "(UpdateOutBox) Error '%0': %1.", e.number,
                                                          e.description);
                    text = WithFileErrorText(f, text, e.number, path);
                    for (const QString& more : names) text += kCrLf + more;
                    return text;
                });
        }
    }
    m_lastFailure = err;
    m_onTheirWay.erase(it);
    m_log.WriteDone(done.Path, {});
    if (then) then(err, {});
}

void cOutBox::ShowWrittenLines(Routine routine, const QString& path, const std::map<int, QByteArray>& before,
                               const std::map<int, QByteArray>& after) {
    const AnsiCodec& codec = m_m.F.Os.Codec;
    std::vector<SentItemsLineChange> changes;
    changes.reserve(after.size());
    for (const auto& [i, text] : after) changes.push_back({codec.Decode(before.at(i)), codec.Decode(text)});
    try {
        ShowChangedSentItems(m_m, changes);
    } catch (const RuntimeError& e) {
        ShowUpdateError(routine, e.Number, e.Description, path);
    }
}

void cOutBox::ShowUpdateError(Routine routine, int number, const QString& description, const QString& path,
                              const QString& more, bool queued) {
    Foundation& f = m_m.F;
    MessageBoxRequest box;
    if (routine == Routine::UpdateOutBox) {
        box.text = FormatErrorText(f, 2578, "(UpdateOutBox) Error '%0': %1.", number, description);
        box.title = ErrorTitle(number);
    } else {
        box.text = FormatErrorText(f, 2576, "(UpdateOutBoxFile) Error '%0': %1.", number, description);
        box.title = MlErrorTitle(f, number);
    }
    box.text = WithFileErrorText(f, box.text, number, path);
    if (!more.isEmpty()) box.text += kCrLf + more;
    box.buttons = MsgButtons::Ok;
    if (queued)
        QueueMessageBox(f, box.text, box.title);
    else
        ShowFileErrorBox(f, box);
}

void cOutBox::SaveMessageSoon(const QString& strMsg, const QString& DiskFileName, std::function<void()> then) {
    Foundation& f = m_m.F;
    const QString folder = GetIniValue(f, "[outbox]");
    // The sent items' files are one writer of the disk's episode of failures.
    const QString writer = AddBackslash(folder) + QStringLiteral("*.out");
    const auto tell = [&f, writer, folder](const FileError& err) {
        f.StoreFailures.Failed(f, folder, writer, err, folder, {},
                               [](const Foundation& f, const FileError& e, const QString&, const QStringList&) {
                                   if (e.number == kErrDiskFull)
                                       return MlText(f, 2577, "(OutBox.SaveMessage) Error: Not enough disk space.") +
                                              kCrLf +
                                              MlText(f, 2563, "Due to this error, Tidepost can not save the message.");
                                   const QString text = FormatErrorText(f, 2579, "(Outbox.SaveMessage) Error '%0': %1.",
                                                                        e.number, e.description);
                                   return WithFileErrorText(f, text, e.number);
                               });
    };
    // Without a folder the name would land in the file system's root.
    if (folder.isEmpty()) {
        tell({kErrPathNotFound, QStringLiteral("Path not found")});
        return;
    }
    const QString path = ResolvePath(AddBackslash(folder) + DiskFileName);
    BackgroundWrite job;
    job.Paths = {path};
    job.Write = [path, content = f.Os.Codec.Encode(strMsg)] { return WriteFileAtomic(path, content); };
    job.Receiver = &m_receiver;
    job.Done = [&f, writer, tell, then = std::move(then)](const FileError& err) {
        if (err) return tell(err);
        f.StoreFailures.Succeeded(writer);
        if (then) then();
    };
    f.Writes.Write(std::move(job));
}

bool cOutBox::AddDistressAlert(int status) {
    Foundation& f = m_m.F;
    if (GetIniValue(f, "[outbox]").isEmpty()) return false;
    const qint16 les = f.gConfiguration.GetDistressGenLes(f.gConfiguration.LastOcean());
    const QString lesText = les == 0 ? QStringLiteral("Auto") : QString::number(les);
    const QString statusText = StatusOfAlert(status);
    // The line follows its file: the sent item it names is there to open.
    SaveMessageSoon(QStringLiteral("Distress Alert"), kDistressReference,
                    [this, lesText, statusText] { AppendDistressLine(lesText, statusText); });
    return true;
}

void cOutBox::AppendDistressLine(const QString& les, const QString& status) {
    Foundation& f = m_m.F;
    const QString folder = GetIniValue(f, "[outbox]");
    if (folder.isEmpty()) return;
    const QDateTime now = f.Os.Clock->Now();
    const QString line = "-;MRCC;" + les + ";Distress Alert;" + now.toString(QStringLiteral("yy-MM-dd")) + ";" +
                         now.toString(QStringLiteral("hh:mm")) + ";-;-;" + status + ";" + QString("0;").repeated(8) +
                         kSearchAndRescue + ";;;" + kSearchAndRescue;
    const QString path = ResolvePath(AddBackslash(folder) + kOutboxIndexName);
    const QByteArray bytes = f.Os.Codec.Encode(line);
    OutboxLogWrite write;
    if (const FileError err = m_log.AppendLine(path, bytes, write)) {
        ShowUpdateError(Routine::UpdateOutBox, err.number, err.description, path);
        return;
    }
    // The sent-items view shows the alert once it is on the disk.
    HandLogWrite(std::move(write), {0, nullptr, path, Routine::UpdateOutBox, {}, {}, bytes}, false,
                 [this](const FileError& err, const FileError&) {
                     if (!err && m_m.Window && m_m.Window->MessageLogShown() == kSentItemsView)
                         m_m.Window->OutboxButton_Click();
                 });
}

void cOutBox::RemoveSentItem(const QString& fileName, QObject* receiver,
                             std::function<void(const SentItemRemoval&)> done) {
    Foundation& f = m_m.F;
    const QString folder = AddBackslash(f.gOutboxDir);
    const QString path = ResolvePath(folder + kOutboxIndexName);
    // Only a plain name of the folder is removed: a name from the log must not reach outside it.
    const bool plain = !fileName.isEmpty() && !fileName.contains(u'/') && !fileName.contains(u'\\') &&
                       fileName != QLatin1String(".") && fileName != QLatin1String("..");
    const QString file = plain ? ResolvePath(folder + fileName) : QString();
    const auto removeFile = [file]() -> FileError {
        if (file.isEmpty() || !QFileInfo::exists(file)) return {};
        const FileError err = RemoveFile(file);
        return err.number == kErrFileNotFound ? FileError{} : err;
    };
    const auto tell = [receiver = QPointer<QObject>(receiver), hasReceiver = receiver != nullptr,
                       done = std::move(done)](const SentItemRemoval& outcome) {
        if (done && (!hasReceiver || receiver)) done(outcome);
    };
    const IndexLines* log = nullptr;
    if (const FileError err = m_log.Current(path, log); err && err.number != kErrFileNotFound) {
        tell({err, {}});
        return;
    }
    int line = -1;
    if (log) {
        const QByteArray name = f.Os.Codec.Encode(fileName);
        for (int i = 0; i < log->Count() && line < 0 && !fileName.isEmpty(); ++i)
            if (FirstField(log->Text(i), ';') == name) line = i;
    }
    if (line < 0) {
        // Nothing of the log names it: the file alone goes, after the writes handed over before.
        BackgroundWrite job;
        job.Paths = {file.isEmpty() ? path : file};
        job.Write = removeFile;
        job.Receiver = &m_receiver;
        job.Done = [tell](const FileError& err) { tell({{}, err}); };
        f.Writes.Write(std::move(job));
        return;
    }
    // A status change still waiting for its line goes with it.
    if (PlaceWaitingChanges(path, *log).contains(line)) {
        const QByteArray text = log->Text(line).toByteArray();
        m_waiting.Keep(path, line, text, text);
        KeepWaiting();
    }
    const QString staging = QFileInfo(path).dir().filePath(QString::fromLatin1(kOutboxStagingName));
    LogWriteOnItsWay onItsWay{0, nullptr, path, Routine::UpdateOutBox, {}, {}, {}};
    // The lines after it move up: the view reads the file until the log is on the disk.
    onItsWay.Renumbers = true;
    // Its failure is told by the view that asked for it.
    onItsWay.Quiet = true;
    HandLogWrite(m_log.EditLines(path, {{line, std::nullopt}}, staging), std::move(onItsWay), false,
                 [tell](const FileError& err, const FileError& fileErr) { tell({err, fileErr}); }, removeFile);
}

bool cOutBox::AppendLogLine(const QString& path, const QString& line) {
    const QString resolved = ResolvePath(path);
    const QByteArray bytes = m_m.F.Os.Codec.Encode(line);
    OutboxLogWrite write;
    if (m_log.AppendLine(resolved, bytes, write)) return false;
    HandLogWrite(std::move(write), {0, nullptr, resolved, Routine::UpdateOutBox, {}, {}, bytes}, false);
    return true;
}

int cOutBox::GetIndexValue(int RefIndex, const QString& RefNo, int field, QString& strData) {
    Foundation& f = m_m.F;
    const QString folder = GetIniValue(f, "[outbox]");
    if (folder.isEmpty()) return 0;
    const QString base = AddBackslash(folder);
    if (CheckFileExists(f, base + "Outbox.idx")) return 0;
    QByteArray bytes;
    if (const FileError err = ReadFileBytes(ResolvePath(base + kOutboxIndexName), bytes))
        throw RuntimeError(err.number, QStringLiteral("cOutBox"), err.description);

    for (const QString& line : SplitFileLines(f.Os.Codec.Decode(bytes))) {
        const OutboxFields fields = SplitOutboxLine(line);
        if (fields.size() < kMinLookupFields) continue;
        const QStringView key = RefIndex >= 0 && RefIndex < fields.size() ? fields[RefIndex] : QStringView();
        if (TrimBlanks(key) != RefNo) continue;
        if (field >= 0 && field < fields.size()) {
            strData = TrimBlanks(fields[field]).toString();
            return 0;
        }
        break;
    }
    strData = QStringLiteral("not found");
    return 0;
}

cOutBox& GetOutBox(Messages& m) {
    if (!m.OutBoxInstance) m.OutBoxInstance = std::make_unique<cOutBox>(m);
    return *m.OutBoxInstance;
}

void WriteWaitingOutboxChanges(Messages& m) {
    if (m.OutBoxInstance) m.OutBoxInstance->WriteWaitingChanges();
}

void WriteWaitingOutboxChangesAtExit(Messages& m) {
    if (m.OutBoxInstance) m.OutBoxInstance->WriteWaitingChangesAtExit();
}

void TellWaitingOutboxChangesAtExit(Messages& m) {
    if (m.OutBoxInstance) m.OutBoxInstance->TellWaitingChangesAtExit();
}

}  // namespace tidepost
