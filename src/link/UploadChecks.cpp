#include "link/UploadChecks.h"

#include "foundation/AppSettings.h"
#include "foundation/SettingKeys.h"
#include "link/CommandQueue.h"
#include "link/Link.h"
#include "platform/ISettingsStore.h"

namespace tidepost {

namespace {

// Whether a queued command line is one of the upload, the size check or the submission of
// `fileName`: "tr" name " -b" n, "ls" name, "tx" name and its options.
bool NamesUpload(const QString& line, const QString& fileName) {
    for (const char* command : {"tr ", "ls ", "tx "}) {
        const QString head = QLatin1String(command) + fileName;
        if (line == head || line.startsWith(head + u' ')) return true;
    }
    return false;
}

qsizetype IndexOf(const Link& link, const QString& fileName) {
    const QList<SentFileCheck>& checks = link.Requests.SentFileChecks;
    for (qsizetype i = 0; i < checks.size(); ++i)
        if (checks.at(i).SentFileName == fileName) return i;
    return -1;
}

}  // namespace

void BeginSentFileCheck(Link& link, const QString& fileName, qint32 fileSize, const QByteArray& text) {
    EndSentFileCheck(link, fileName);
    SentFileCheck check;
    check.SentFileName = fileName;
    check.SentFileSize = fileSize;
    check.To866 = UploadTo866(link);
    check.Text = text;
    link.Requests.SentFileChecks.append(check);
}

bool UploadTo866(const Link& link) {
    constexpr int kRussian = 1049;
    constexpr quint8 kCyrillicCodePage = 1;
    return link.F.Strings.CurrentLanguageId == kRussian && link.Transfer.SendCodePage == kCyrillicCodePage;
}

const SentFileCheck* FindSentFileCheck(const Link& link, const QString& fileName) {
    const qsizetype at = IndexOf(link, fileName);
    return at < 0 ? nullptr : &link.Requests.SentFileChecks.at(at);
}

bool SentFileCheckPending(const Link& link) { return !link.Requests.SentFileChecks.isEmpty(); }

SentFileCheck* PendingSizeCheck(Link& link, const QString& fileName) {
    for (SentFileCheck& check : link.Requests.SentFileChecks)
        if (!check.SizeChecked && check.SentFileName == fileName) return &check;
    return nullptr;
}

void FailUpload(Link& link, const QString& fileName) {
    WithdrawCommands(link, [&](const QString& line) { return NamesUpload(line, fileName); });
    EndSentFileCheck(link, fileName);
    if (link.Dispatch.MarkUploadFailed) link.Dispatch.MarkUploadFailed(fileName);
}

void EndSentFileCheck(Link& link, const QString& fileName) {
    const qsizetype at = IndexOf(link, fileName);
    if (at >= 0) link.Requests.SentFileChecks.removeAt(at);
}

namespace {

// The followed upload of that name.
SentFileCheck* Followed(Link& link, const QString& fileName) {
    for (SentFileCheck& check : link.Requests.SentFileChecks)
        if (check.SentFileName == fileName) return &check;
    return nullptr;
}

// Hands the note of the submission to the settings store; false where the store refuses it (its
// failure told once).
bool NoteSubmission(Link& link, const QString& fileName) {
    Foundation& f = link.F;
    if (StoreSetting(f, kLastSubmission, fileName)) return true;
    TellSettingNotStoredOnce(f, QStringLiteral("SubmissionGoesOut"), f.gProductName);
    return false;
}

bool IsDistressSubmission(const QString& txLine) {
    return txLine.split(u' ', Qt::SkipEmptyParts).contains(QLatin1String("-a"));
}

}  // namespace

bool SubmissionMayGo(Link& link, const QString& txLine) {
    const QString fileName = EchoedFileName(txLine);
    SentFileCheck* check = Followed(link, fileName);
    // A submission the program does not follow (typed by the operator) is noted as it goes.
    if (!check) {
        NoteSubmission(link, fileName);
        return true;
    }
    using Note = SentFileCheck::Note;
    if (check->SubmissionNote == Note::None) {
        check->SubmissionNote = Note::Noting;
        if (!NoteSubmission(link, fileName)) {
            // A store that refuses the note must not keep the message from going: the operator has
            // been told, and a start after a crash may then take it for one that never went.
            check->SubmissionNote = Note::Noted;
        } else if (ISettingsStore* store = link.F.Os.Settings) {
            store->WhenWritten(link.Requests.NoteReceiver.get(), [&link, fileName](bool) {
                // Refused or written, the wait is over (a refusal is told by the store).
                if (SentFileCheck* noted = Followed(link, fileName)) noted->SubmissionNote = Note::Noted;
                DialogueWorkArrived(link);
            });
        } else {
            check->SubmissionNote = Note::Noted;
        }
    }
    // A distress message never waits for the note.
    return check->SubmissionNote == Note::Noted || IsDistressSubmission(txLine);
}

bool SubmissionWaitsForItsNote(const Link& link, const QString& txLine) {
    const SentFileCheck* check = FindSentFileCheck(link, EchoedFileName(txLine));
    return check && check->SubmissionNote == SentFileCheck::Note::Noting && !IsDistressSubmission(txLine);
}

void SubmissionGoesOut(Link& link, const QString& fileName) {
    if (SentFileCheck* check = Followed(link, fileName)) check->Submitted = true;
}

bool IsPlainFileName(const QString& name) {
    if (name.isEmpty() || name.startsWith(u'.')) return false;
    for (QChar c : name) {
        const bool ok = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
                        c == u'.' || c == u'_' || c == u'-';
        if (!ok) return false;
    }
    return true;
}

QString EchoedFileName(const QString& reply) {
    const QString word = reply.section(u' ', 1, 1);
    qsizetype end = 0;
    while (end < word.size() && word.at(end) != u'\r' && word.at(end) != u'\n') ++end;
    return word.left(end);
}

}  // namespace tidepost
