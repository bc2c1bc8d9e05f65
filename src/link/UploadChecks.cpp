#include "link/UploadChecks.h"

#include "foundation/MessageBoxQueue.h"
#include "foundation/MlText.h"
#include "link/CommandQueue.h"
#include "link/Link.h"
#include "platform/IClock.h"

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

// The followed upload of that name.
SentFileCheck* Followed(Link& link, const QString& fileName) {
    for (SentFileCheck& check : link.Requests.SentFileChecks)
        if (check.SentFileName == fileName) return &check;
    return nullptr;
}

qsizetype IndexOf(const Link& link, const QString& fileName) {
    const QList<SentFileCheck>& checks = link.Requests.SentFileChecks;
    for (qsizetype i = 0; i < checks.size(); ++i)
        if (checks.at(i).SentFileName == fileName) return i;
    return -1;
}

}  // namespace

void BeginSentFileCheck(Link& link, const QString& fileName, qint32 fileSize, const QByteArray& text, bool distress) {
    EndSentFileCheck(link, fileName);
    SentFileCheck check;
    check.SentFileName = fileName;
    check.SentFileSize = fileSize;
    check.To866 = UploadTo866(link);
    check.Text = text;
    check.Distress = distress;
    link.Requests.SentFileChecks.append(check);
    // A distress message's note is made before its upload goes, so that it is on the disk long
    // before the submission, which never waits for it.
    if (distress) StartNote(link, link.Requests.SentFileChecks.last());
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
        if (!check.SizeChecked && !check.CalledOff && check.SentFileName == fileName) return &check;
    return nullptr;
}

void FailUpload(Link& link, const QString& fileName) {
    WithdrawCommands(link, [&](const QString& line) { return NamesUpload(line, fileName); });
    EndSentFileCheck(link, fileName);
    if (link.Dispatch.MarkUploadFailed) link.Dispatch.MarkUploadFailed(fileName);
}

bool WithdrawUpload(Link& link, const QString& fileName, bool& uploadWent) {
    uploadWent = false;
    const QString tx = QStringLiteral("tx ") + fileName;
    bool queued = false;
    bool uploadQueued = false;
    for (const QString& line : link.Dialogue.CommandQueue.split(u'\n')) {
        const QString command = line.trimmed();
        if (command == tx || command.startsWith(tx + u' ')) queued = true;
        if (command.startsWith(QStringLiteral("tr ") + fileName + u' ')) uploadQueued = true;
    }
    if (!queued) return false;
    uploadWent = !uploadQueued;
    WithdrawCommands(link, [&](const QString& line) { return NamesUpload(line, fileName); });
    const LinkDialogue& d = link.Dialogue;
    const bool underWay = d.DialogueState != 0 && d.LastCommandSent.startsWith(QStringLiteral("tr ") + fileName + u' ');
    if (SentFileCheck* check = Followed(link, fileName); check && underWay) check->CalledOff = true;
    else EndSentFileCheck(link, fileName);
    return true;
}

void EndCalledOffUploads(Link& link) {
    link.Requests.SentFileChecks.removeIf([](const SentFileCheck& check) { return check.CalledOff; });
}

void EndSentFileCheck(Link& link, const QString& fileName) {
    const qsizetype at = IndexOf(link, fileName);
    if (at >= 0) link.Requests.SentFileChecks.removeAt(at);
}

namespace {

qint64 Now(const Link& link) { return link.F.Os.Clock ? link.F.Os.Clock->MonotonicMs() : 0; }

bool IsDistressSubmission(const QString& txLine) {
    return txLine.split(u' ', Qt::SkipEmptyParts).contains(QLatin1String("-a"));
}

// The note's wait has passed its bound: the submission goes without it. Where the data disk does
// not answer (a call of its writer not back within the bound), the operator is told, once until a
// note reaches the disk again; a slow disk, whose calls come back behind a queue of them, lands
// the note in a moment, and nothing is said.
void NoteWaitPassedItsBound(Link& link, SentFileCheck& check) {
    check.SubmissionNote = SentFileCheck::Note::Noted;
    if (link.Requests.NoteWaitTold || !link.F.Writes.CallHangs(Now(link), kNoteWaitBoundMs)) return;
    link.Requests.NoteWaitTold = true;
    Foundation& f = link.F;
    QueueMessageBox(f,
                    FormatMlString(MlText(f, 4403,
                                          "The disk of the sent items does not answer: the note that the message %0 "
                                          "is submitted could not be written within %1 seconds. The message is "
                                          "submitted now. Should the program end before the transceiver reports "
                                          "it, its line may be shown \"PC Cleared\" though the transceiver took it. "
                                          "Check the disk or the network share of the data folder."),
                                   {check.SentFileName, kNoteWaitBoundMs / 1000}),
                    MlText(f, 12, "Info"));
}

}  // namespace

void StartNote(Link& link, SentFileCheck& check) {
    if (check.SubmissionNote != SentFileCheck::Note::None) return;
    const auto& note = link.Dispatch.NoteSubmission;
    if (!note) {
        check.SubmissionNote = SentFileCheck::Note::Noted;
        return;
    }
    check.SubmissionNote = SentFileCheck::Note::Noting;
    check.NotingSinceMs = Now(link);
    const QString fileName = check.SentFileName;
    note(fileName, [&link, fileName, alive = std::weak_ptr<QObject>(link.Requests.NoteReceiver)](bool written) {
        if (alive.expired()) return;
        // Refused or written, the wait is over (a refusal is told by the note's writer).
        if (written) link.Requests.NoteWaitTold = false;
        if (SentFileCheck* noted = Followed(link, fileName)) noted->SubmissionNote = SentFileCheck::Note::Noted;
        DialogueWorkArrived(link);
    });
}

bool SubmissionMayGo(Link& link, const QString& txLine) {
    const QString fileName = EchoedFileName(txLine);
    SentFileCheck* check = Followed(link, fileName);
    // A submission the program does not follow (typed by the operator) is noted as it goes.
    if (!check) {
        if (const auto& note = link.Dispatch.NoteSubmission) note(fileName, {});
        return true;
    }
    using Note = SentFileCheck::Note;
    StartNote(link, *check);
    // A distress message never waits for the note.
    if (check->Distress || IsDistressSubmission(txLine)) return true;
    if (check->SubmissionNote == Note::Noting && Now(link) - check->NotingSinceMs >= kNoteWaitBoundMs)
        NoteWaitPassedItsBound(link, *check);
    return check->SubmissionNote == Note::Noted;
}

bool SubmissionWaitsForItsNote(const Link& link, const QString& txLine) {
    const SentFileCheck* check = FindSentFileCheck(link, EchoedFileName(txLine));
    return check && check->SubmissionNote == SentFileCheck::Note::Noting && !check->Distress &&
           !IsDistressSubmission(txLine);
}

bool NoteAwaited(const Link& link) {
    for (const SentFileCheck& check : link.Requests.SentFileChecks)
        if (check.SubmissionNote == SentFileCheck::Note::Noting && !check.Distress && !check.Submitted) return true;
    return false;
}

bool SubmissionNoted(const Link& link, const QString& txLine) {
    const SentFileCheck* check = FindSentFileCheck(link, EchoedFileName(txLine));
    return check && check->SizeChecked && !check->Submitted && check->SubmissionNote == SentFileCheck::Note::Noted;
}

bool IsDistressUploadLine(const Link& link, const QString& line) {
    if (!line.startsWith(QLatin1String("tr ")) && !line.startsWith(QLatin1String("ls ")) &&
        !line.startsWith(QLatin1String("tx ")))
        return false;
    const SentFileCheck* check = FindSentFileCheck(link, EchoedFileName(line));
    return check && check->Distress;
}

void SubmissionGoesOut(Link& link, const QString& fileName) {
    if (SentFileCheck* check = Followed(link, fileName)) check->Submitted = true;
    if (const auto& submitted = link.Dispatch.UploadSubmitted) submitted(fileName);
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
