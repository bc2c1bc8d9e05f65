#include "messages/RemotePacketRun.h"

#include <QPointer>

#include "foundation/Foundation.h"
#include "foundation/ILog.h"
#include "foundation/MessageBoxQueue.h"
#include "foundation/MlText.h"
#include "link/Link.h"
#include "messages/Messages.h"
#include "messages/RemoteSeen.h"

namespace tidepost {

namespace {

const QString kRemoteLog = QString::fromLatin1(kRemoteLogFileName);

void QueueOutcome(Foundation& f, const QString& text) { QueueMessageBox(f, text, MlText(f, 12, "Info")); }

}  // namespace

void TellRemoteConfigFailed(Foundation& f, ILog& log) {
    log.Log(QStringLiteral("Error: Remote configuration failed"));
    QueueOutcome(f, MlText(f, 2535, "Error: Remote configuration failed.") + "\r\n" +
                        MlText(f, 2537, "Please refer to 'RemoteLog.txt' for details."));
}

RemotePacketRun::RemotePacketRun(Messages& m, RemoteConfigPacket packet, QString digest,
                                 std::map<int, bool> doneBefore, std::set<int> sendingBefore, bool begunBefore)
    : m_m(m),
      m_packet(std::move(packet)),
      m_digest(std::move(digest)),
      m_doneBefore(std::move(doneBefore)),
      m_sendingBefore(std::move(sendingBefore)),
      m_begunBefore(begunBefore) {}

void RemotePacketRun::Start(std::function<void(End)> ended) {
    m_ended = std::move(ended);
    // What the packet would write could come after the end's bound for the disk: it waits on the
    // transceiver, begun, for a later fetch.
    if (m_m.L.Dialogue.ClosingDown) {
        m_stopped = true;
        Finished(false);
        return;
    }
    if (m_begunBefore) {
        cLog log(m_m.F);
        log.SetLogFile(kRemoteLog);
        log.Log("Finishing packet begun earlier (" + QString::number(m_doneBefore.size()) + " of " +
                QString::number(m_packet.Commands.size()) + " commands carried out then)");
    }
    m_process = m_m.NewRemoteConfigProcess ? m_m.NewRemoteConfigProcess() : nullptr;
    if (!m_process) {
        Finished(false);
        return;
    }
    m_process->SetLogFile(kRemoteLog);
    m_process->ProcessConfig(m_packet, this, [alive = QPointer<QObject>(&m_receiver), this](bool ok) {
        if (alive) Finished(ok);
    });
}

std::optional<bool> RemotePacketRun::CarriedOutBefore(int index) const {
    const auto done = m_doneBefore.find(index);
    if (done == m_doneBefore.end()) return std::nullopt;
    return done->second;
}

void RemotePacketRun::CarriedOut(int index, bool ok, std::function<void(bool goOn)> next) {
    m_m.RemoteConfig.Seen.NoteCommand(
        m_digest, index, ok,
        [alive = QPointer<QObject>(&m_receiver), this, next = std::move(next)](const FileError& err) {
            if (!alive) return;
            if (err) {
                // A command carried out but not recorded would be carried out again by a later
                // run; the ones after it wait for a disk that takes the record.
                NotRecorded(err);
                next(false);
                return;
            }
            if (m_m.L.Dialogue.ClosingDown) {
                m_stopped = true;
                next(false);
                return;
            }
            next(true);
        });
}

bool RemotePacketRun::SendingBefore(int index) const { return m_sendingBefore.contains(index); }

void RemotePacketRun::Sending(int index, std::function<void(bool goOn)> next) {
    // Nothing recorded, nothing sent: a later fetch sends it.
    if (m_m.L.Dialogue.ClosingDown) {
        m_stopped = true;
        next(false);
        return;
    }
    // Recorded first: a message that may have gone is not sent again by a later run.
    m_m.RemoteConfig.Seen.NoteSending(
        m_digest, index, [alive = QPointer<QObject>(&m_receiver), this, next = std::move(next)](const FileError& err) {
            if (!alive) return;
            if (err) NotRecorded(err);
            next(!err);
        });
}

void RemotePacketRun::NotRecorded(const FileError& err) {
    cLog log(m_m.F);
    log.SetLogFile(kRemoteLog);
    log.Log("Error: '" + QString::fromLatin1(kRemoteSeenFileName) + "' could not be written: " + err.description);
    m_notRecorded = true;
}

void RemotePacketRun::Finished(bool ok) {
    Foundation& f = m_m.F;
    cLog log(f);
    log.SetLogFile(kRemoteLog);
    if (m_stopped) {
        log.Log(QStringLiteral("Program closing: packet left on the transceiver"));
        Ended(End::Stopped);
        return;
    }
    if (m_notRecorded) {
        TellRemoteConfigFailed(f, log);
        Ended(End::NotRecorded);
        return;
    }
    if (ok) {
        log.Log(QStringLiteral("Remote configuration completed successfully"));
        QueueOutcome(f, MlText(f, 2534, "Remote configuration completed successfully."));
    } else {
        TellRemoteConfigFailed(f, log);
    }
    // Every command is recorded: a copy fetched later is refused as carried out. The record of
    // what the packet changed reaches the disk after what it wrote, on the same writer; until it
    // has, the packet stays on the transceiver (a power cut meanwhile would leave changes nobody
    // could trace). Neither a note nor a log that cannot be written holds anything back: the packet
    // has run.
    m_m.RemoteConfig.Seen.NoteWhole(m_digest, nullptr);
    f.Logs.Flush(kRemoteLog, &m_receiver, [this](const FileError&) { Ended(End::CarriedOut); });
}

void RemotePacketRun::Ended(End end) {
    if (!m_ended) return;
    // Last: whoever hears of the end may let the run go.
    const std::function<void(End)> ended = std::move(m_ended);
    m_ended = nullptr;
    ended(end);
}

}  // namespace tidepost
