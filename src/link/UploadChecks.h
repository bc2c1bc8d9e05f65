#pragma once
#include <QByteArray>
#include <QString>

namespace tidepost {

struct Link;
struct SentFileCheck;

// The uploads of composed messages on their way to the transceiver. Each is followed from its
// queuing ("tr", "ls", then "tx") until the transceiver has answered its submission, so that a
// damaged upload or a lost link never leaves a submission of a cut file behind: its queued
// commands are withdrawn and its outbox-log lines marked "Failed" instead, as long as its
// submission has not gone out.

// An upload of `fileName` (the transceiver's name) with `fileSize` bytes has been queued; `text`
// is what it streams (the file's bytes). It keeps the code page chosen now (UploadTo866) for its
// streaming. A `distress` message's note is handed over at once: its submission never waits.
void BeginSentFileCheck(Link& link, const QString& fileName, qint32 fileSize, const QByteArray& text = {},
                        bool distress = false);
// Whether an upload queued now streams in code page 866: the Russian interface with the code
// page 866 chosen in the send dialogue (Link::Transfer.SendCodePage 1).
bool UploadTo866(const Link& link);
// The followed upload of that name, size-checked or not; null when none.
const SentFileCheck* FindSentFileCheck(const Link& link, const QString& fileName);
// Some upload is on its way.
bool SentFileCheckPending(const Link& link);
// The upload of that name still waiting for its size check; null when none.
SentFileCheck* PendingSizeCheck(Link& link, const QString& fileName);

// The upload is given up: its queued "tr", "ls" and "tx" lines are withdrawn, it is no longer
// followed, and its outbox-log lines are marked "Failed" (ReplyDispatch::MarkUploadFailed).
void FailUpload(Link& link, const QString& fileName);
// The upload of that file is called off before its submission went out: its queued "tr", "ls"
// and "tx" lines are withdrawn and it is no longer followed; its log lines are the caller's.
// `uploadWent`: its "tr" had gone out (the transceiver holds its file, or will once the upload
// under way is through: it still streams its text whole, and is followed until then). False, and
// nothing changes, where its submission is not queued (it went out, or was given up).
bool WithdrawUpload(Link& link, const QString& fileName, bool& uploadWent);
// The uploads called off while under way are through (the dialogue is idle): no longer followed.
void EndCalledOffUploads(Link& link);
// The transceiver has answered the submission of that file: it is no longer followed.
void EndSentFileCheck(Link& link, const QString& fileName);
// How long a submission waits for its note before it goes without it (the operator told once).
inline constexpr qint64 kNoteWaitBoundMs = 5000;
// Whether the submission `txLine` ("tx" and its file) may go out now. It is noted first, on the
// disk beside the outbox log (ReplyDispatch::NoteSubmission), so that a start after a crash still
// knows which outbox-log lines the transceiver may have taken (the submissions go out in the order
// of their lines), and it goes only once the note is on the disk: the first call hands the note
// over, and the word that it is written wakes the dialogue (DialogueWorkArrived). Nothing waits on
// the window thread meanwhile. A disk that refuses the note, or does not take it within
// kNoteWaitBoundMs, lets the submission go (told once); a distress message goes at once, its note
// on its way since its upload was queued.
bool SubmissionMayGo(Link& link, const QString& txLine);
// Hands the note of that upload's submission over, unless it is on its way or written.
void StartNote(Link& link, SentFileCheck& check);
// The submission `txLine` waits for its note: no line behind it goes (but a distress message's).
bool SubmissionWaitsForItsNote(const Link& link, const QString& txLine);
// Some submission waits for its note, within the bound: the dialogue keeps ticking to see the
// bound pass.
bool NoteAwaited(const Link& link);
// The submission `txLine` has its note on the disk and waits for nothing else: it goes before any
// other line, so that nothing passes a noted submission.
bool SubmissionNoted(const Link& link, const QString& txLine);
// `line` uploads, checks or submits a distress message's file: it passes every wait for a note.
bool IsDistressUploadLine(const Link& link, const QString& line);
// The submission of that file has gone out: from now on the transceiver may have taken it
// (ReplyDispatch::UploadSubmitted is told).
void SubmissionGoesOut(Link& link, const QString& fileName);

// A name of a folder's own file: letters, digits, ".", "_" and "-", not beginning with ".".
bool IsPlainFileName(const QString& name);

// The file an echoed "tr", "ls" or "tx" command names: the reply's second blank-separated word,
// up to the end of its line.
QString EchoedFileName(const QString& reply);

}  // namespace tidepost
