/*
 * Connects the main window's Send button, its Send, Scan and Link test menu items, and three
 * hot-list command ids to one set of handlers. Each handler forwards to the free function of the
 * same name. It passes the messages area or the link, plus this object as the ISendCommandWindow
 * those functions call back. The callbacks reach the window through the references in
 * SendCommandWindow. Optional areas (configuration dialogs, address-book windows, status windows,
 * hot list) are checked at each call and skipped when absent.
 */
#include "mainwindow/MainFormSendCommand.h"

#include <QAbstractButton>
#include <QAction>
#include <QLabel>

#include "config/ui/IConfigDialogs.h"
#include "editor/MessageEditor.h"
#include "foundation/HotList.h"
#include "foundation/MenuItemNames.h"
#include "link/ILinkStatusWindows.h"
#include "link/Link.h"
#include "mainwindow/AreaDialogs.h"
#include "mainwindow/BusyWindows.h"
#include "mainwindow/HotListCommands.h"
#include "mainwindow/MainFormControls.h"
#include "mainwindow/WindowHotList.h"
#include "messages/IAddressBookWindows.h"
#include "messages/Messages.h"
#include "messages/SendDialogue.h"
#include "messages/ui/SendDialogueWindow.h"

namespace tidepost {

MainFormSendCommand::MainFormSendCommand(const SendCommandWindow& window, Messages& messages, MessageEditor& editor)
    : m_window(window), m_messages(messages), m_editor(editor) {
    QWidget& form = window.Window;
    // The button and each menu item are connected only when a child of that name exists.
    if (auto* button = form.findChild<QAbstractButton*>("SendButton"))
        connect(button, &QAbstractButton::clicked, this, [this] { SendButton_Click(); });
    // Connects a named action to a member handler through a pointer to member. It captures form by
    // reference, so it is valid only while the constructor runs.
    const auto item = [&](const char* name, void (MainFormSendCommand::*handler)()) {
        if (auto* action = form.findChild<QAction*>(name))
            connect(action, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
    };
    item(MenuItems::SendMessage, &MainFormSendCommand::SendMessage_Click);
    item(MenuItems::ScanMenu, &MainFormSendCommand::ScanMenu_Click);
    item(MenuItems::LinktestMenu, &MainFormSendCommand::LinktestMenu_Click);
    // The hot-list ids run the same handlers as the menu items.
    window.Commands.Set(2020, [this] { SendMessage_Click(); });
    window.Commands.Set(2055, [this] { ScanMenu_Click(); });
    window.Commands.Set(2058, [this] { LinktestMenu_Click(); });
}

MainFormSendCommand::~MainFormSendCommand() {
    // Clears the three ids so that the table keeps no callbacks capturing this object after it is
    // destroyed.
    for (int id : {2020, 2055, 2058}) m_window.Commands.Set(id, nullptr);
}

// This object is passed as the window that the free function calls back for editor, status and
// dialog access.
void MainFormSendCommand::SendMessage_Click() { tidepost::SendMessage_Click(m_messages.F, *this); }

void MainFormSendCommand::ScanMenu_Click() { tidepost::ScanMenu_Click(m_messages.L, *this); }

void MainFormSendCommand::LinktestMenu_Click() { tidepost::LinktestMenu_Click(m_messages.F, m_messages.L, *this); }

void MainFormSendCommand::ChangeToEditor() { m_editor.ChangeToEditor(); }

QString MainFormSendCommand::MobileStatusCaption() const { return m_window.MobileStatusField.text(); }

int MainFormSendCommand::GetMobileStatus() const { return MobileStatusCode(m_window.MobileStatusField); }

void MainFormSendCommand::ShowOceanRegionNotFound() { m_window.Busy.OceanRegionNotFound.get().show(); }

bool MainFormSendCommand::TellNoRecipient() { return tidepost::TellNoRecipient(m_messages); }

void MainFormSendCommand::ShowVerifyTransmitPassword() {
    // Looked up at each use: the configuration area is plugged in after this window is built.
    if (IConfigDialogs* config = m_window.Dialogs.Config) config->ShowVerifyTransmitPasswordForm();
}

// Does nothing while no address-book windows are plugged in.
void MainFormSendCommand::ShowSendingForm() {
    if (m_messages.AddressBookWindows) m_messages.AddressBookWindows->ShowSendingForm();
}

// Skipped while the window has no hot list.
void MainFormSendCommand::HotListAdd(int id, int parentId) {
    if (cHotList* hotList = m_window.HotList.List()) hotList->add(id, parentId);
}

void MainFormSendCommand::ShowWaitForm() { m_window.Busy.Wait.get().show(); }

// Does nothing while the link has no status windows.
void MainFormSendCommand::ShowLinkTestForm() {
    if (m_messages.L.Windows.StatusWindows) m_messages.L.Windows.StatusWindows->ShowLinkTest();
}

QWidget* MainFormSendCommand::Owner() { return &m_window.Window; }

}  // namespace tidepost
