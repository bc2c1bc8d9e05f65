#include "messages/RemoteConfigRun.h"

#include <memory>
#include <optional>

#include "foundation/Foundation.h"
#include "foundation/ILog.h"
#include "foundation/MessageBoxQueue.h"
#include "foundation/MlText.h"
#include "foundation/SettingKeys.h"
#include "foundation/UsefullCodePages.h"
#include "foundation/UsefullRoutines.h"
#include "link/Link.h"
#include "messages/IMessagesWindow.h"
#include "messages/IRemoteConfig.h"
#include "messages/Messages.h"
#include "messages/RemoteSeen.h"

namespace tidepost {

namespace {

const QString kRemoteLog = QStringLiteral("RemoteLog.txt");
const QString kStartMarker = QStringLiteral("$XYWGHJIP$");

QString SeeLog(const Foundation& f) { return "\r\n" + MlText(f, 2537, "Please refer to 'RemoteLog.txt' for details."); }

void QueueOutcome(Foundation& f, const QString& text) { QueueMessageBox(f, text, MlText(f, 12, "Info")); }

void Failed(Foundation& f, ILog& log) {
    log.Log(QStringLiteral("Error: Remote configuration failed"));
    QueueOutcome(f, MlText(f, 2535, "Error: Remote configuration failed.") + SeeLog(f));
}

// The packet's note is on the disk, or the disk refused it: the packet runs, or it is told that
// it did not.
void NoteDone(Messages& m, const RemoteConfigPacket& packet, const QString& digest, const FileError& noted) {
    Foundation& f = m.F;
    // The exit has been confirmed: what the packet would write could come after the end's bound
    // for the disk. It never runs now; should the exit be cancelled, it is kept as a message.
    if (m.L.Dialogue.ClosingDown) {
        m.RemoteConfig.Fates[digest] = RemoteConfigState::Fate::Refused;
        return;
    }
    cLog log(f);
    log.SetLogFile(kRemoteLog);
    if (noted) {
        // Not carried out: a packet that cannot be noted could be carried out twice, and its token
        // used again.
        m.RemoteConfig.Fates[digest] = RemoteConfigState::Fate::Refused;
        log.Log("Error: '" + QString::fromLatin1(kRemoteSeenFileName) + "' could not be written: " + noted.description);
        Failed(f, log);
    } else {
        std::unique_ptr<IRemoteConfigProcess> process =
            m.NewRemoteConfigProcess ? m.NewRemoteConfigProcess() : nullptr;
        if (process) process->SetLogFile(kRemoteLog);
        if (process && process->ProcessConfig(packet)) {
            log.Log(QStringLiteral("Remote configuration completed successfully"));
            QueueOutcome(f, MlText(f, 2534, "Remote configuration completed successfully."));
        } else {
            Failed(f, log);
        }
        // The record of what the packet changed reaches the disk after what it wrote, on the same
        // writer; until it has, the packet stays on the transceiver (a power cut meanwhile would
        // leave changes nobody could trace). A log that cannot be flushed holds nothing back: the
        // packet has run.
        f.Logs.Flush(kRemoteLog, &m.RemoteConfig.LogFlushes, [&m, digest](const FileError&) {
            m.RemoteConfig.Fates[digest] = RemoteConfigState::Fate::CarriedOut;
        });
    }
    if (m.Window) m.Window->UpdateElectronicFormsMenu();
}

// The outcome of a decoded packet; the decoder's lines are in the log already.
RemoteConfigOutcome Carry(Messages& m, ILog& log, const RemoteConfigPacket& packet, const QString& digest) {
    Foundation& f = m.F;
    if (!packet.PasswordOK) {
        log.Log(QStringLiteral("Error: Remote configuration failed. Password not valid "));
        QueueOutcome(f, MlText(f, 2536, "Error: Remote configuration failed. Password not valid.") + SeeLog(f));
        return RemoteConfigOutcome::Store;
    }
    if (packet.Malformed) {
        Failed(f, log);
        return RemoteConfigOutcome::Store;
    }
    // What was carried out before is known once the start's read of it has come back; until
    // then the packet waits on the transceiver.
    if (!m.RemoteConfig.Seen.Ready()) {
        log.Log(QStringLiteral("Program starting: packet left on the transceiver"));
        return RemoteConfigOutcome::Leave;
    }
    RemoteSeenMatch seen;
    if (FileError e = m.RemoteConfig.Seen.Find(digest, packet.Token, seen)) {
        log.Log("Error: '" + QString::fromLatin1(kRemoteSeenFileName) + "' could not be read: " + e.description);
        Failed(f, log);
        return RemoteConfigOutcome::Store;
    }
    if (seen.Packet) {
        log.Log(QStringLiteral("Error: Packet already processed"));
        return RemoteConfigOutcome::Store;
    }
    // Whoever saw the first packet on its way (mail systems, an EGC area) knows its token: a
    // second packet with it may carry commands the shore never sent.
    if (seen.Token) {
        log.Log(QStringLiteral("Error: Token already used by an earlier packet"));
        return RemoteConfigOutcome::Store;
    }
    // Once the exit has been confirmed no note's outcome runs its packet (NoteDone): the packet
    // stays on the transceiver, unnoted, for the next start.
    if (m.L.Dialogue.ClosingDown) {
        log.Log(QStringLiteral("Program closing: packet left on the transceiver"));
        return RemoteConfigOutcome::Leave;
    }
    // Noted before anything runs: the packet runs once the note is on the disk, and stays on the
    // transceiver meanwhile. The logs' ends are looked at again first, so that a command that
    // sends one sends it as it stands when the note lands.
    m.RemoteConfig.Fates[digest] = RemoteConfigState::Fate::Noting;
    f.Logs.Refresh();
    m.RemoteConfig.Seen.Note(f.gSession.SystemTime(), digest, packet.Token,
                             [&m, packet, digest](const FileError& noted) { NoteDone(m, packet, digest, noted); });
    return RemoteConfigOutcome::Leave;
}

// What this run already knows of the packet whose note it handed over, if anything.
std::optional<RemoteConfigOutcome> KnownOutcome(RemoteConfigState& state, const QString& digest) {
    const auto known = state.Fates.find(digest);
    if (known == state.Fates.end()) return std::nullopt;
    switch (known->second) {
    case RemoteConfigState::Fate::Noting:
        return RemoteConfigOutcome::Leave;
    case RemoteConfigState::Fate::CarriedOut:
        // Answered once: its delete is queued now, and a copy fetched later is a copy (the file
        // names it), kept as a message.
        state.Fates.erase(known);
        return RemoteConfigOutcome::CarriedOut;
    case RemoteConfigState::Fate::Refused:
        return RemoteConfigOutcome::Store;
    }
    return std::nullopt;
}

}  // namespace

RemoteConfigOutcome ReceiveRemoteConfig(Messages& m, const QString& text) {
    Foundation& f = m.F;
    cLog log(f);
    log.SetLogFile(kRemoteLog);
    std::unique_ptr<IRemoteConfig> decoder = m.NewRemoteConfig ? m.NewRemoteConfig() : nullptr;
    if (!decoder) return RemoteConfigOutcome::NotAPacket;
    decoder->SetLogging(&log);
    if (!decoder->ExistConfig(text)) return RemoteConfigOutcome::NotAPacket;
    const qsizetype start = text.indexOf(kStartMarker);
    const QString digest = RemotePacketDigest(f, start < 0 ? text : text.mid(start));
    // Before the setting, the clock and the token: a packet that ran is deleted, whatever the
    // hour has come to since.
    if (const std::optional<RemoteConfigOutcome> known = KnownOutcome(m.RemoteConfig, digest)) return *known;

    if (SettingValue(f, kAllowRemoteConfig) == 0) {
        log.Log(QStringLiteral("Error: Remote configuration not allowed"));
        return RemoteConfigOutcome::Store;
    }
    // Before the first time reply the clock reads 1970: every token would be refused and the
    // packet lost among the messages. It waits on the transceiver for the next cycle instead.
    if (!f.gSession.SystemTimeSet()) {
        log.Log(QStringLiteral("Error: Transceiver time unknown"));
        return RemoteConfigOutcome::Leave;
    }
    decoder->SetPassword(DecodeHexComplement(f, ReadSetting(f, kRemotePassword)));
    const QDateTime utc = f.gSession.SystemTime();
    decoder->SetUTCTime(utc.time());
    decoder->SetUTCDate(utc.date());
    const RemoteConfigPacket packet = decoder->DecodeConfig(text);
    const RemoteConfigOutcome outcome = Carry(m, log, packet, digest);
    // A packet whose note is on its way rebuilds it once it has run.
    if (outcome != RemoteConfigOutcome::Leave && m.Window) m.Window->UpdateElectronicFormsMenu();
    return outcome;
}

}  // namespace tidepost
