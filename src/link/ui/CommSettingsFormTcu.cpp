/*
 * Handles the LAN side of the dialog. The TCU address list is filled from the configuration's SLP
 * addresses, or, while a search runs, shows a placeholder and is filled by TimeOutTimer_Timer once
 * the search ends. LAN OK chooses the LAN link, then, with an address not yet connected, runs a
 * connection wait followed by a bridge wait; TimeOutTimer_Timer steps both and hands the outcome
 * to ConnectionWaitEnded or BridgeWaitEnded. Set and Clear send commands to the unit and run a
 * bridge wait that reports nothing. m_bridgeFor tells BridgeWaitEnded which of OK, Set or Clear
 * started the wait.
 */
#include "link/ui/CommSettingsForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "foundation/ControlCharacters.h"
#include "foundation/Foundation.h"
#include "foundation/IniFile.h"
#include "foundation/MlText.h"
#include "link/CommSettingsActions.h"
#include "link/LanDiscovery.h"
#include "link/LanLink.h"
#include "link/Link.h"
#include "link/TcuAddressText.h"
#include "platform/ISocketControl.h"

namespace tidepost {

// The dialog's LAN part: the TCU address list and its search, the waits for the unit after OK,
// and the fixed IP address.

// The placeholders of the address box: bracketed, so they are never taken for an address.
QString CommSettingsForm::GettingAddressesText() const {
    return "<" + MlText(m_f, 3864, "Getting IP addresses...") + ">";
}
QString CommSettingsForm::SelectFromListText() const { return "<" + MlText(m_f, 3056, "Select From List") + ">"; }

void CommSettingsForm::FillTcuList() {
    Foundation& f = m_f;
    // Empty addresses are skipped; the edit text is the stored address, or the placeholder when
    // none is stored.
    TcuIpAdrList->clear();
    for (const QString& address : f.gConfiguration.SlpTcuAddresses())
        if (!address.isEmpty()) TcuIpAdrList->addItem(address);
    const QString stored = GetIniValue(f, "[IP Settings]");
    TcuIpAdrList->setEditText(stored.isEmpty() ? SelectFromListText() : stored);
}

void CommSettingsForm::FillTcuListWhenFound() {
    if (!IsFindingTcuAddresses(m_link)) {
        FillTcuList();
        return;
    }
    TcuIpAdrList->setEditText(GettingAddressesText());
    m_tcuListPending = true;
    RunTimeOutTimer();
}

void CommSettingsForm::SetForcedIpMode(bool on) {
    Label7->setEnabled(!on);
    TcuIpAdrList->setEnabled(!on);
    ForcedIP->setEnabled(on);
    // The focus moves only while the dialog is shown.
    if (isVisible()) (on ? static_cast<QWidget*>(ForcedIP) : TcuIpAdrList)->setFocus();
}

void CommSettingsForm::EnableFixedIpControls(bool enabled) {
    FixedTcuAddressFrame->setEnabled(enabled);
    ForcedIP->setEnabled(enabled);
    // Set and Clear stay disabled during a wait even with the socket connected.
    SetFixedIpButton->setEnabled(enabled && !IsWaiting());
    ClearFixedIpButton->setEnabled(enabled && !IsWaiting());
}

void CommSettingsForm::LanOk() {
    const QString text = TcuIpAdrList->currentText();
    // Checked before the link is chosen, so a refused address changes nothing.
    if (HasControlCharacter(text)) {
        ShowInfo(3145, "The TCU IP address must not contain control characters.");
        return;
    }
    const QString address = TcuAddressToSave(text);
    ChooseLanLink(m_link, address);
    // No address (a placeholder was left in the box): the LAN link finds the unit itself.
    if (address.isEmpty() || IsConnectedToTcu(m_link, address)) {
        CancelButton_Click();
        return;
    }
    ConnectToTcu(address);
}

void CommSettingsForm::ConnectToTcu(const QString& address) {
    StartTcuConnection(m_link, address);
    // The buttons are disabled and the timer runs before returning, so the dialog stays open until
    // this wait ends.
    m_wait.Start(m_link, TcuWait::Kind::Connection);
    EnableWaitButtons();
    RunTimeOutTimer();
}

void CommSettingsForm::ConnectionWaitEnded(bool connected) {
    if (connected) {
        // On success the bridge wait starts at once; the buttons stay disabled across both waits.
        StartTcuBridge(m_link);
        StartBridgeWait(BridgeFor::Ok);
        return;
    }
    // A failed connection closes the socket and leaves the dialog shown so the operator can try
    // again.
    if (m_f.Os.Socket) m_f.Os.Socket->Close();
    EnableWaitButtons();
    ShowInfo(3049, "TCP/IP Timemout, please check IP address or try again");
}

void CommSettingsForm::StartBridgeWait(BridgeFor purpose) {
    m_bridgeFor = purpose;
    m_wait.Start(m_link, TcuWait::Kind::Bridge);
    EnableWaitButtons();
    RunTimeOutTimer();
}

void CommSettingsForm::BridgeWaitEnded(bool answered) {
    if (m_bridgeFor != BridgeFor::Ok) {
        // Set and Clear report nothing; a bridge that answered gives the engine its socket back.
        if (answered) BridgeAnsweredForDialog(m_link);
        EnableWaitButtons();
        return;
    }
    if (answered) {
        TcuBridgeReady(m_link);
        EnableWaitButtons();
        CancelButton_Click();
        return;
    }
    // A bridge that did not answer OK reboots the unit and leaves the dialog shown.
    RebootSilentTcu(m_link);
    EnableWaitButtons();
    ShowInfo(3048, "Mini-C Terminal not responding, please try again");
}

void CommSettingsForm::TimeOutTimer_Timer() {
    // A message box shown from a step runs an event loop of its own; the timer waits for it.
    if (m_inWaitStep) return;
    m_inWaitStep = true;
    if (m_tcuListPending) {
        TakeTcuDiscoveryAnswers(m_link);
        if (!IsFindingTcuAddresses(m_link)) {
            m_tcuListPending = false;
            // Read before FillTcuList replaces the edit text.
            const QString shown = TcuIpAdrList->currentText();
            FillTcuList();
            // What the operator typed while the search ran stays.
            if (shown != GettingAddressesText()) TcuIpAdrList->setEditText(shown);
        }
    }
    // The kind is read before Step, since a finished wait no longer reports it;
    // ConnectionWaitEnded may start a bridge wait, which keeps the timer running past the check
    // below.
    const TcuWait::Kind kind = m_wait.Running();
    if (kind != TcuWait::Kind::None) {
        const TcuWait::Outcome outcome = m_wait.Step(m_link);
        if (outcome != TcuWait::Outcome::Waiting) {
            const bool succeeded = outcome == TcuWait::Outcome::Succeeded;
            if (kind == TcuWait::Kind::Connection) ConnectionWaitEnded(succeeded);
            else BridgeWaitEnded(succeeded);
        }
    }
    if (!IsWaiting() && !m_tcuListPending) TimeOutTimer->stop();
    m_inWaitStep = false;
}

void CommSettingsForm::SetFixedIpButton_Click() {
    // Repeats the button's disabled state, since the handlers are also called without a mouse.
    if (IsWaiting() || !SocketConnected()) return;
    const std::optional<QString> address = CheckFixedIpAddress(ForcedIP->text());
    // A rejected address sends nothing and starts no wait.
    if (!address) {
        ShowInfo(3144,
                 "Please enter the fixed IP address as four numbers from 0 to 255 separated by dots. "
                 "0.0.0.0, 255.255.255.255, 127.x.x.x and addresses from 224.0.0.0 up cannot be given to the TCU.");
        return;
    }
    SendFixedIpCommands(m_link, *address);
    StartBridgeWait(BridgeFor::SetFixedIp);
}

void CommSettingsForm::ClearFixedIpButton_Click() {
    if (IsWaiting() || !SocketConnected()) return;
    SendAutomaticIpCommands(m_link);
    StartBridgeWait(BridgeFor::ClearFixedIp);
}

}  // namespace tidepost
