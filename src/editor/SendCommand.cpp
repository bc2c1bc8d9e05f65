/*
 * Runs the editor's Send command and the Actions menu's scan and link-test commands through
 * ISendCommandWindow. Send checks in order: the ocean region and mobile status, a distress or link
 * test under way, the default LES and provider, the recipients, and then the transmit password.
 * The first check that fails decides the returned SendRefusal. The scan and link-test commands
 * only queue a transceiver command or show a window.
 */
#include "editor/SendCommand.h"

#include "foundation/Definitions.h"
#include "foundation/Foundation.h"
#include "foundation/IniFile.h"
#include "foundation/MlText.h"
#include "foundation/SettingKeys.h"
#include "link/CommandQueue.h"
#include "platform/IMessageBoxes.h"

namespace tidepost {

namespace {

// The ids each command adds to the hot list.
constexpr int kSendMessageId = 2020;
constexpr int kScanId = 2055;
constexpr int kLinkTestId = 2058;

void Info(Foundation& f, QWidget* owner, const QString& title, const QString& text) {
    MessageBoxRequest box;
    box.title = title;
    box.text = text;
    box.buttons = MsgButtons::Ok;
    // Without a message-box service the text is not shown, but the caller still returns its
    // refusal.
    if (f.Os.Boxes) f.Os.Boxes->Show(box, owner);
}

SendRefusal CheckAndHandOver(Foundation& f, ISendCommandWindow& w) {
    // Switches to the editor first, whether or not the send is refused.
    w.ChangeToEditor();

    const OceanIndex ocean = f.gConfiguration.LastOcean();
    const int status = w.GetMobileStatus();
    const QString caption = w.MobileStatusCaption();
    // Refused when the status caption is empty, the ocean index lies past the last region, or the
    // status is 0 (mobile not connected).
    if (caption.isEmpty() || ocean >= kOceanCount || status == 0) {
        w.ShowOceanRegionNotFound();
        return SendRefusal::NoOceanRegion;
    }
    // Status codes 1 and 6 mean a distress is being sent.
    if (status == 6 || status == 1) {
        Info(f, w.Owner(), "Info", "Sending Distress in progress!\r\n\r\nSending not allowed");
        return SendRefusal::DistressInProgress;
    }
    if (status == 2) {
        Info(f, w.Owner(), "Info", "Link Test in progress!\r\n\r\nSending not allowed");
        return SendRefusal::LinkTestInProgress;
    }

    const bool distress = f.gSession.MessagePriority() == kDistressPriority;
    const QString les = GetIniValue(f, DefaultLesKey(ocean));
    // "000" counts as no LES, like an empty value.
    const bool lesSet = !les.isEmpty() && les != QLatin1String("000");
    // A distress message goes to the rescue centre through the LES, never through an e-mail
    // provider, so a missing provider must not hold it up.
    const bool providerSet = distress || !f.gConfiguration.DefaultISPLes(ocean).isEmpty();
    if (!lesSet || !providerSet) {
        Info(f, w.Owner(), MlText(f, 2694, "Default LES & ISP FAILURE!"),
             MlText(f, 2692, "Please select Default LES and ISP provider!") + "\r\n\r\n" +
                 MlText(f, 2693, "Go to Menu: <Setup>, <Set Default LES> and <Set Default ISP>"));
        return SendRefusal::NoDefaultLesOrProvider;
    }

    if (w.TellNoRecipient()) return SendRefusal::NoRecipient;
    const QString password = ReadSetting(f, kTransmitPassword);
    // A distress message skips the password check.
    if (!password.isEmpty() && !distress) {
        // Never send past the password: without its check nothing opens.
        w.ShowVerifyTransmitPassword();
        // Returns None, although nothing is sent yet: the password check opens the send dialogue
        // once the password is right.
        return SendRefusal::None;
    }
    w.ShowSendingForm();
    return SendRefusal::None;
}

}  // namespace

QString DefaultLesKey(int ocean) {
    switch (ocean) {
        case kOceanAorW: return QStringLiteral("[Default LES West]");
        case kOceanAorE: return QStringLiteral("[Default LES East]");
        case kOceanPor: return QStringLiteral("[Default LES Pacific]");
        case kOceanIor: return QStringLiteral("[Default LES Indian]");
        // Any other index gives an empty key.
        default: return QString();
    }
}

SendRefusal SendMessage_Click(Foundation& f, ISendCommandWindow& window) {
    // The hot-list entry is added after the checks, whatever their result.
    const SendRefusal result = CheckAndHandOver(f, window);
    window.HotListAdd(kSendMessageId, 0);
    return result;
}

void ScanMenu_Click(Link& link, ISendCommandWindow& window) {
    QueueCommand(link, QStringLiteral("nc -s"), true, true);
    window.HotListAdd(kScanId, 0);
}

void LinktestMenu_Click(Foundation& f, Link& link, ISendCommandWindow& window) {
    // The status query is sent only while connected, otherwise the link-test window shows its last
    // result at once.
    if (f.gSession.MesConnected()) {
        QueueCommand(link, QStringLiteral("st -m"), true, true);
        window.ShowWaitForm();
    } else {
        window.ShowLinkTestForm();
    }
    window.HotListAdd(kLinkTestId, 0);
}

}  // namespace tidepost
