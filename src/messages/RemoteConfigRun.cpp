#include "messages/RemoteConfigRun.h"

#include <QDateTime>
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

const QString kRemoteLog = QString::fromLatin1(kRemoteLogFileName);
const QString kStartMarker = QStringLiteral("$XYWGHJIP$");

QString SeeLog(const Foundation& f) { return "\r\n" + MlText(f, 2537, "Please refer to 'RemoteLog.txt' for details."); }

void StartNextRun(Messages& m);

// The first run has ended: its packet's fate is known, and the next run starts.
void RunEnded(Messages& m, const QString& digest, RemotePacketRun::End end) {
    RemoteConfigState& state = m.RemoteConfig;
    switch (end) {
    case RemotePacketRun::End::CarriedOut: state.Fates[digest] = RemoteConfigState::Fate::CarriedOut; break;
    case RemotePacketRun::End::NotRecorded: state.Fates[digest] = RemoteConfigState::Fate::Refused; break;
    // Begun: it waits on the transceiver, and the fetch after the exit's cancel (or the next
    // start) finishes it.
    case RemotePacketRun::End::Stopped: state.Fates.erase(digest); break;
    }
    if (m.Window) m.Window->UpdateElectronicFormsMenu();
    // The run goes once its own call has returned.
    QMetaObject::invokeMethod(
        &state.Receiver,
        [&m] {
            if (!m.RemoteConfig.Runs.empty()) m.RemoteConfig.Runs.pop_front();
            StartNextRun(m);
        },
        Qt::QueuedConnection);
}

void StartNextRun(Messages& m) {
    if (m.RemoteConfig.Runs.empty()) return;
    RemotePacketRun& run = *m.RemoteConfig.Runs.front();
    run.Start([&m, digest = run.Digest()](RemotePacketRun::End end) { RunEnded(m, digest, end); });
}

// The packet's note as begun is on the disk, or the disk refused it: the packet runs (after the
// runs before it), or it is told that it did not.
void NoteDone(Messages& m, const RemoteConfigPacket& packet, const QString& digest, bool begunBefore,
              const FileError& noted) {
    Foundation& f = m.F;
    // The exit has been confirmed: what the packet would write could come after the end's bound
    // for the disk. It waits, begun, on the transceiver; should the exit be cancelled, the next
    // fetch carries it out.
    if (m.L.Dialogue.ClosingDown) {
        m.RemoteConfig.Fates.erase(digest);
        return;
    }
    if (noted) {
        // Not carried out: a packet that cannot be noted could be carried out twice, and its token
        // used again.
        m.RemoteConfig.Fates[digest] = RemoteConfigState::Fate::Refused;
        cLog log(f);
        log.SetLogFile(kRemoteLog);
        log.Log("Error: '" + QString::fromLatin1(kRemoteSeenFileName) + "' could not be written: " + noted.description);
        TellRemoteConfigFailed(f, log);
        if (m.Window) m.Window->UpdateElectronicFormsMenu();
        return;
    }
    const std::optional<RemoteBegunPacket> begun = m.RemoteConfig.Seen.Begun(digest);
    m.RemoteConfig.Runs.push_back(std::make_unique<RemotePacketRun>(
        m, packet, digest, begun ? begun->Done : std::map<int, bool>{}, begun ? begun->Sending : std::set<int>{},
        begunBefore));
    if (m.RemoteConfig.Runs.size() == 1) StartNextRun(m);
}

// The outcome of a decoded packet; the decoder's lines are in the log already. `begun`: the
// packet was begun before and is to be finished.
RemoteConfigOutcome Carry(Messages& m, ILog& log, const RemoteConfigPacket& packet, const QString& digest,
                          bool begun) {
    Foundation& f = m.F;
    if (!packet.PasswordOK) {
        log.Log(QStringLiteral("Error: Remote configuration failed. Password not valid "));
        QueueMessageBox(f, MlText(f, 2536, "Error: Remote configuration failed. Password not valid.") + SeeLog(f),
                        MlText(f, 12, "Info"));
        return RemoteConfigOutcome::Store;
    }
    if (packet.Malformed) {
        TellRemoteConfigFailed(f, log);
        return RemoteConfigOutcome::Store;
    }
    if (!begun) {
        RemoteSeenMatch seen;
        if (FileError e = m.RemoteConfig.Seen.Find(digest, packet.Token, seen)) {
            log.Log("Error: '" + QString::fromLatin1(kRemoteSeenFileName) + "' could not be read: " + e.description);
            TellRemoteConfigFailed(f, log);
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
    }
    // Once the exit has been confirmed no note's outcome runs its packet (NoteDone): the packet
    // stays on the transceiver, unnoted, for the next start.
    if (m.L.Dialogue.ClosingDown) {
        log.Log(QStringLiteral("Program closing: packet left on the transceiver"));
        return RemoteConfigOutcome::Leave;
    }
    // Noted before anything runs: the packet runs once the note is on the disk, and stays on the
    // transceiver meanwhile. A packet begun before is noted again (the file keeps one line of
    // it), so that it runs after the writes handed over before, as a new one does. The logs' ends
    // are looked at again first, so that a command that sends one sends it as it stands when the
    // note lands.
    m.RemoteConfig.Fates[digest] = RemoteConfigState::Fate::Running;
    f.Logs.Refresh();
    m.RemoteConfig.Seen.Note(f.gSession.SystemTime(), digest, packet.Token,
                             [&m, packet, digest, begun](const FileError& noted) {
                                 NoteDone(m, packet, digest, begun, noted);
                             });
    return RemoteConfigOutcome::Leave;
}

// What this run already knows of the packet whose note it handed over, if anything.
std::optional<RemoteConfigOutcome> KnownOutcome(RemoteConfigState& state, const QString& digest) {
    const auto known = state.Fates.find(digest);
    if (known == state.Fates.end()) return std::nullopt;
    switch (known->second) {
    case RemoteConfigState::Fate::Running:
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

// The UTC time a packet's token is checked against: the transceiver's, or for a packet begun
// before, the hour it was begun in (its token held then).
QDateTime TokenTime(const Foundation& f, const std::optional<RemoteBegunPacket>& begun) {
    if (begun) {
        const QDateTime hour = QDateTime::fromString(begun->Hour, QStringLiteral("yyyyMMddHH"));
        if (hour.isValid()) return QDateTime(hour.date(), hour.time(), Qt::UTC);
    }
    return f.gSession.SystemTime();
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
    // What was carried out before, and what was begun, is known once the start's read of it has
    // come back; until then the packet waits on the transceiver.
    if (!m.RemoteConfig.Seen.Ready()) {
        log.Log(QStringLiteral("Program starting: packet left on the transceiver"));
        return RemoteConfigOutcome::Leave;
    }
    const std::optional<RemoteBegunPacket> begun = m.RemoteConfig.Seen.Begun(digest);
    decoder->SetPassword(DecodeHexComplement(f, ReadSetting(f, kRemotePassword)));
    const QDateTime utc = TokenTime(f, begun);
    decoder->SetUTCTime(utc.time());
    decoder->SetUTCDate(utc.date());
    const RemoteConfigPacket packet = decoder->DecodeConfig(text);
    const RemoteConfigOutcome outcome = Carry(m, log, packet, digest, begun.has_value());
    // A packet whose note is on its way rebuilds it once it has run.
    if (outcome != RemoteConfigOutcome::Leave && m.Window) m.Window->UpdateElectronicFormsMenu();
    return outcome;
}

}  // namespace tidepost
