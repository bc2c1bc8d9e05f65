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

#include <QPointer>
#include <algorithm>

namespace tidepost {

namespace {

constexpr int kMinUpdateFields = kOutboxMinUpdateFields;
constexpr int kMinLookupFields = 8;
constexpr int kRefField = kOutboxRefField;
constexpr int kStatusField = kOutboxStatusField;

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

cOutBox::cOutBox(Messages& m) : m_m(m), m_account(m.F) {
    MlStrings& strings = m.F.Strings;
    m_languageChanged = QObject::connect(&strings.Notifier, &LanguageNotifier::LanguageChanged,
                                         [&strings](int id, const QString& name) { strings.SetMlLanguage(id, name); });
    // A status change still waiting for a line that leaves the log goes with it.
    m.SentItems.LineLeaving = [this](int line, const QByteArray& text) {
        LogFolder& store = m_m.SentItems;
        const IndexLines* log = store.Log();
        if (!log || !PlaceWaitingChanges(store.LogPath(), *log).contains(line)) return;
        m_waiting.Keep(store.LogPath(), line, text, text);
        KeepWaiting();
    };
}

cOutBox::~cOutBox() {
    m_m.SentItems.LineLeaving = nullptr;
    QObject::disconnect(m_languageChanged);
}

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
    const IndexLines* log = m_m.SentItems.Log();
    if (!log) return 0;
    const BytesMayMatch named = FieldIs(m_m.F.Os.Codec, 0, fileName);
    int count = 0;
    for (int i = 0; i < log->Count(); ++i) {
        const QByteArrayView line = log->Text(i);
        if (line.count(';') < kMinUpdateFields - 1) continue;
        if (named ? named(line) : SplitOutboxLine(m_m.F.Os.Codec.Decode(line))[0] == fileName) ++count;
    }
    return count;
}

QString cOutBox::SentItemNames(const std::vector<QByteArray>& lines) const {
    return tidepost::SentItemNames(m_m.F, lines);
}

int cOutBox::Rewrite(Routine routine, const LineMatch& match, const QString& newRef, const QString& newStatus,
                     bool updateAll, const BytesMayMatch& mayMatch) {
    Foundation& f = m_m.F;
    LogFolder& store = m_m.SentItems;
    const IndexLines* log = store.Log();
    if (!log) {
        if (store.Unusable()) {
            const FileError& err = store.LastFailure();
            ShowUpdateError(routine, err.number, err.description, AddBackslash(f.gOutboxDir) + kOutboxIndexName);
        }
        return 0;
    }
    const QString path = store.LogPath();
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
    WriteLog(routine, path, lines, before, dropEmpty, true);
    return count;
}

void cOutBox::WriteLog(Routine routine, const QString& path, const std::map<int, QByteArray>& lines,
                       const std::map<int, QByteArray>& before, bool dropEmpty, bool waitingAlong, bool quiet) {
    auto id = std::make_shared<quint64>(0);
    *id = m_m.SentItems.RewriteLines(
        lines, before, dropEmpty,
        [this, routine, path, id, before, lines, quiet, receiver = QPointer<QObject>(&m_receiver)](
            const FileError& err, const FileError&) {
            if (receiver) LogWritten(routine, path, *id, before, lines, quiet, err);
        });
    // The waiting changes it takes along stay kept (the keeping file too) until it has written
    // them, without being placed again meanwhile.
    if (waitingAlong) m_waiting.SetOnTheirWay(path, *id);
}

void cOutBox::LogWritten(Routine routine, const QString& path, quint64 id, const std::map<int, QByteArray>& before,
                         const std::map<int, QByteArray>& after, bool quiet, const FileError& err) {
    if (!err) {
        m_waiting.WrittenOnTheirWay(path, id);
        KeepWaiting();
        if (!after.empty()) ShowWrittenLines(routine, path, before, after);
        return;
    }
    // Every change of the write waits, also on disk, to be written with the next change, on the
    // minute or at the exit.
    m_waiting.BackFromTheirWay(path, id);
    std::vector<QByteArray> waitingNow;
    for (const auto& [i, text] : after) {
        m_waiting.Keep(path, i, before.at(i), text);
        if (text != before.at(i)) waitingNow.push_back(text);
    }
    KeepWaiting();
    if (quiet || waitingNow.empty()) return;
    Foundation& f = m_m.F;
    const QString more = FormatMlString(
        MlText(f, 3943, "Waiting to be written to the log of sent items as soon as it can be written again: %0."),
        {SentItemNames(waitingNow)});
    // Told once an episode of the disk's failures; the sent items of a later failure join the box
    // while it waits.
    const bool file = routine == Routine::UpdateOutBoxFile;
    f.StoreFailures.Failed(f, path, path, err, path, more,
                           [file](const Foundation& f, const FileError& e, const QString& path, const QStringList& names) {
                               QString text = file ? FormatErrorText(f, 2576, "(UpdateOutBoxFile) Error '%0': %1.",
                                                                     e.number, e.description)
                                                   : FormatErrorText(f, 2578, "(UpdateOutBox) Error '%0': %1.",
                                                                     e.number, e.description);
                               text = WithFileErrorText(f, text, e.number, path);
                               for (const QString& more : names) text += kCrLf + more;
                               return text;
                           });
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

int cOutBox::GetIndexValue(int RefIndex, const QString& RefNo, int field, QString& strData) {
    Foundation& f = m_m.F;
    const QString folder = GetIniValue(f, "[outbox]");
    if (folder.isEmpty()) return 0;
    LogFolder& store = m_m.SentItems;
    const IndexLines* log = store.Log();
    if (!log) {
        if (store.Unusable())
            throw RuntimeError(store.LastFailure().number, QStringLiteral("cOutBox"), store.LastFailure().description);
        return 0;
    }
    if (store.HasFile(QStringLiteral("Outbox.idx"))) return 0;

    for (int i = 0; i < log->Count(); ++i) {
        const QString line = f.Os.Codec.Decode(log->Text(i));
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
