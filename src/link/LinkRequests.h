#pragma once
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <memory>

namespace tidepost {

// One uploaded message file: its transceiver name and the size its listing must show.
struct SentFileCheck {
    QString SentFileName;
    qint32 SentFileSize = 0;
    // The "ls" reply showed the whole file; only the answer to the submission is awaited.
    bool SizeChecked = false;
    // The file's windows-1251 bytes go out moved to code page 866: the choice made when this
    // upload was queued, which a later send's choice does not change.
    bool To866 = false;
    // Its submission ("tx") has gone out: from then on the transceiver may have taken the message,
    // whether or not its answer comes.
    bool Submitted = false;
    // The note of its submission on its way to the disk (beside the outbox log), and on it: the
    // "tx" goes out only then (SubmissionMayGo), or once the wait has passed its bound; and the
    // program clock's time the note was handed over.
    enum class Note { None, Noting, Noted } SubmissionNote = Note::None;
    qint64 NotingSinceMs = 0;
    // A message to the rescue services: its upload and submission never wait for a disk, nor
    // behind another submission's note.
    bool Distress = false;
    // The bytes the upload streams, as its file on the disk holds them: the upload never reads the
    // sent-items folder.
    QByteArray Text;
    // Its send was called off while its upload was under way: the upload still streams its text
    // whole (a transceiver left counting bytes would swallow the next commands, its delete among
    // them), and then it is no longer followed.
    bool CalledOff = false;
};

// What the menus and the start-up asked for and the reply dispatch answers when its reply comes.
struct LinkRequests {
    // The PC-settings advice is still to be shown in this run (set by the start-up).
    bool PcSettingsAdvicePending = false;
    // The transceiver-status menu asked for the status window; the next status reply opens it.
    bool TransceiverStatusRequested = false;
    bool LatestDistressRequested = false;
    bool GpsStatusRequested = false;
    bool PositionFormRequested = false;
    bool SetPcClockRequested = false;
    qint16 PUReplyMode = 0;
    // Every message upload on its way, oldest first, from its queuing until the transceiver has
    // answered its submission ("tx"); each has its own size check (UploadChecks.h).
    QList<SentFileCheck> SentFileChecks;
    // Receives the word that a submission's note is on the disk; it goes with the link, and no
    // word reaches a link that is gone.
    std::shared_ptr<QObject> NoteReceiver = std::make_shared<QObject>();
    // A note that did not reach the disk within its bound has been told; again only after a note
    // reached it.
    bool NoteWaitTold = false;
};

}  // namespace tidepost
