#pragma once
#include <QString>

class QWidget;

namespace tidepost {

struct Foundation;
struct Link;

// What the Send command and the two link commands of the Actions menu ask of the main window.
// The main window's send command implements it; a test gives a fake.
class ISendCommandWindow {
public:
    virtual ~ISendCommandWindow() = default;
    virtual void ChangeToEditor() = 0;
    // The caption of the mobile status field and the code it holds (0 "Mobile not connected",
    // 1 "Sending Distress", 2 "Link Test...", 6 "Sending Distress test!").
    virtual QString MobileStatusCaption() const = 0;
    virtual int GetMobileStatus() const = 0;
    // "Please wait until the Modem has found a valid Ocean Region!", shown without waiting.
    virtual void ShowOceanRegionNotFound() = 0;
    // True when To, Cc and Bcc are all empty, after telling the operator so; asked before the
    // transmit password, which would otherwise be typed for nothing.
    virtual bool TellNoRecipient() = 0;
    // The transmit-password check: empties its box and shows it without waiting; it opens the
    // send dialogue itself once the right password is given. Without the check nothing opens.
    virtual void ShowVerifyTransmitPassword() = 0;
    virtual void ShowSendingForm() = 0;
    virtual void HotListAdd(int id, int parentId) = 0;
    // "st -m" is queued; the wait window shows until its reply comes in.
    virtual void ShowWaitForm() = 0;
    // The link-test window with whatever result it holds.
    virtual void ShowLinkTestForm() = 0;
    // The owner of the command's message boxes.
    virtual QWidget* Owner() = 0;
};

// Why the Send command did not open the send dialogue (or the password check).
enum class SendRefusal {
    None,
    NoOceanRegion,
    DistressInProgress,
    LinkTestInProgress,
    NoDefaultLesOrProvider,
    NoRecipient
};

// The settings-file key of the default LES of an ocean region 0-3.
QString DefaultLesKey(int ocean);

// The editor's Send command: the checks of the link and the settings in turn, each refusal told to
// the operator; then the password check or the send dialogue. Counted in the hot list every time.
SendRefusal SendMessage_Click(Foundation& f, ISendCommandWindow& window);

// "&Scan Preferred ocean": "nc -s" at the front of the queue, whatever the link state.
void ScanMenu_Click(Link& link, ISendCommandWindow& window);

// "L&ink test...": with a connection, "st -m" at the front of the queue and the wait window;
// without one, the link-test window at once.
void LinktestMenu_Click(Foundation& f, Link& link, ISendCommandWindow& window);

}  // namespace tidepost
