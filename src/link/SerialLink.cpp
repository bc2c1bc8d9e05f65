/*
 * Opens and watches the serial link to the transceiver through the platform's serial control,
 * which every function reaches through Os.Serial and treats as absent when null. At start-up,
 * OpenComPortAtStartUp reads the port and settings text from the settings file, falls back to port
 * 1 and kDefaultComSettings, opens the port and writes the values it used back. AttachSerialLink
 * then routes the control's events. A receive event hands work to the dialogue engine.
 * CheckCommEvent, which the engine calls, turns carrier changes and line errors into a status
 * poll, a lost link or an error-log line.
 */
#include "link/SerialLink.h"

#include <cmath>

#include "foundation/Foundation.h"
#include "foundation/IniFile.h"
#include "link/AppendToLogFile.h"
#include "link/CommandQueue.h"
#include "link/Link.h"
#include "link/LinkIo.h"
#include "link/LinkLoss.h"
#include "link/PeriodicPolls.h"
#include "platform/ISerialControl.h"

namespace tidepost {

namespace {

// The accepted range of "[COM port]"; a value outside it, or one that is not a number, gives
// kFirstPort.
constexpr int kFirstPort = 1;
constexpr int kLastPort = 16;
// The lengths of a usable "[COM Settings]" text: "9600,n,8,1" has 10 characters and
// kDefaultComSettings has 12.
constexpr qsizetype kShortestSettings = 10;
constexpr qsizetype kLongestSettings = 12;

const QString kRebootAdvice = QStringLiteral(" If this error continues, you may need to reboot the computer.");

// The line-error texts of the serial control's error events; events not listed are not logged.
QString LineErrorText(int event) {
    switch (event) {
    case ISerialControl::ErCTSTO: return "CTS Timeout." + kRebootAdvice;
    case ISerialControl::ErDSRTO: return "DSR Timeout." + kRebootAdvice;
    case ISerialControl::ErFrame: return "Framing Error." + kRebootAdvice;
    case ISerialControl::ErOverrun: return "Data Lost." + kRebootAdvice;
    case ISerialControl::ErCDTO: return "CD (RLSD) Timeout." + kRebootAdvice;
    case ISerialControl::ErRxOver: return "Receive buffer overflow." + kRebootAdvice;
    case ISerialControl::ErRxParity: return "Parity Error." + kRebootAdvice;
    case ISerialControl::EvSend: return QStringLiteral("Transmit buffer Threshold event!.");
    case ISerialControl::EvDSR: return "Change in the DSR line." + kRebootAdvice;
    default: return {};
    }
}

}  // namespace

bool IsComPortAvailable(Foundation& f, int portNumber) {
    ISerialControl* serial = f.Os.Serial;
    if (serial == nullptr) return false;
    if (serial->PortOpen() && serial->CommPort() == portNumber) return true;
    return serial->ProbePort(portNumber) != ISerialControl::ErrBadPortNumber;
}

bool OpenComPort(Foundation& f, std::uint8_t port, const QString& settings) {
    ISerialControl* serial = f.Os.Serial;
    if (serial == nullptr) return false;
    if (serial->PortOpen()) serial->Close();
    serial->SetCommPort(port);
    serial->SetSettings(settings);
    return serial->Open() == ISerialControl::OpenOk;
}

std::uint8_t GetComPortSetting(Foundation& f) {
    bool ok = false;
    const double value = GetIniValue(f, "[COM port]").trimmed().toDouble(&ok);
    // The negated test also rejects NaN. For example, "0.6" is a number but lies below 1, so port
    // 1 is used rather than 0.6 rounded.
    if (!ok || !(value >= kFirstPort && value <= kLastPort)) return kFirstPort;
    // Halves go to the even neighbour; 16.4 stays in range as 16.
    return static_cast<std::uint8_t>(std::nearbyint(value));
}

QString GetComSettings(Foundation& f) {
    const QString settings = GetIniValue(f, "[COM Settings]");
    if (settings.size() < kShortestSettings || settings.size() > kLongestSettings) return kDefaultComSettings;
    return settings;
}

bool OpenComPortAtStartUp(Foundation& f) {
    if (GetIniValue(f, "[HOST Interface]") != QLatin1String("COM")) return false;
    const std::uint8_t port = GetComPortSetting(f);
    const QString settings = GetComSettings(f);
    const bool open = OpenComPort(f, port, settings);
    // The values used are saved with the settings file, so a bad entry is repaired for good.
    SetIniValue(f, "[COM port]", QString::number(port), false);
    SetIniValue(f, "[COM Settings]", settings, false);
    return open;
}

bool StartCommLog(Foundation& f, const QStringList& arguments) {
    // The log's owner removes it on the data disk's writer, before any line of this run.
    f.Logs.Remove(QStringLiteral("CommLog.txt"));
    // The arguments are joined and searched as one text, so "-log" also counts inside a longer
    // argument such as "-logfile". "[Logging]" must be exactly "Yes".
    return GetIniValue(f, "[Logging]") == QLatin1String("Yes") || arguments.join(' ').contains("-log");
}

void MSComm1_OnComm(Link& link) {
    ISerialControl* serial = link.F.Os.Serial;
    // Other events, such as carrier changes and line errors, are left for CheckCommEvent, which
    // reads CommEvent when the engine calls it.
    if (serial == nullptr || serial->CommEvent() != ISerialControl::EvReceive) return;
    link.Dialogue.DialogueState = 1;
    SetReceiveThreshold(link, 0);
    DialogueWorkArrived(link);
}

bool CheckCommEvent(Link& link) {
    CSession& session = link.F.gSession;
    ISerialControl* serial = link.F.Os.Serial;
    bool carrierLost = false;
    // When the session is not marked connected, or there is no serial control, no event is looked
    // at, yet the session is still marked connected below.
    if (session.MesConnected() && serial != nullptr) {
        const int event = serial->CommEvent();
        if (event == ISerialControl::EvCD) {
            if (serial->CDHolding()) {
                QueueStatusPoll(link);
            } else {
                ConnectionLost(link);
                carrierLost = true;
            }
        } else {
            const QString text = LineErrorText(event);
            if (!text.isEmpty()) AppendToLogFile(link.F, text, "ErrorLog.txt", true);
        }
    }
    // The callers have just heard from the transceiver, except when the carrier has gone: then
    // the link stays lost until a reply proves otherwise.
    if (!carrierLost) session.SetMesConnected(true);
    return session.MesConnected();
}

void AttachSerialLink(Link& link) {
    // Both lambdas hold a reference to link, so link must outlive the serial control's handler and
    // the dialogue's callback.
    if (link.F.Os.Serial) link.F.Os.Serial->OnComm = [&link] { MSComm1_OnComm(link); };
    link.Dialogue.CheckCommEvent = [&link] { CheckCommEvent(link); };
}

}  // namespace tidepost
