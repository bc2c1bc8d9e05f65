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
#include "mainwindow/BusyWindows.h"
#include "mainwindow/MainForm.h"
#include "messages/IAddressBookWindows.h"
#include "messages/Messages.h"
#include "messages/SendDialogue.h"
#include "messages/ui/SendDialogueWindow.h"

namespace tidepost {

MainFormSendCommand::MainFormSendCommand(MainForm& form, MessageEditor& editor) : m_form(form), m_editor(editor) {
    if (auto* button = form.findChild<QAbstractButton*>("SendButton"))
        connect(button, &QAbstractButton::clicked, this, [this] { SendButton_Click(); });
    const auto item = [&](const char* name, void (MainFormSendCommand::*handler)()) {
        if (auto* action = form.findChild<QAction*>(name))
            connect(action, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
    };
    item(MenuItems::SendMessage, &MainFormSendCommand::SendMessage_Click);
    item(MenuItems::ScanMenu, &MainFormSendCommand::ScanMenu_Click);
    item(MenuItems::LinktestMenu, &MainFormSendCommand::LinktestMenu_Click);
    form.HotListCommands.Set(2020, [this] { SendMessage_Click(); });
    form.HotListCommands.Set(2055, [this] { ScanMenu_Click(); });
    form.HotListCommands.Set(2058, [this] { LinktestMenu_Click(); });
}

MainFormSendCommand::~MainFormSendCommand() {
    for (int id : {2020, 2055, 2058}) m_form.HotListCommands.Set(id, nullptr);
}

void MainFormSendCommand::SendMessage_Click() {
    if (Messages* m = m_form.MessagesArea()) tidepost::SendMessage_Click(m->F, *this);
}

void MainFormSendCommand::ScanMenu_Click() {
    if (Messages* m = m_form.MessagesArea()) tidepost::ScanMenu_Click(m->L, *this);
}

void MainFormSendCommand::LinktestMenu_Click() {
    if (Messages* m = m_form.MessagesArea()) tidepost::LinktestMenu_Click(m->F, m->L, *this);
}

void MainFormSendCommand::ChangeToEditor() { m_editor.ChangeToEditor(); }

QString MainFormSendCommand::MobileStatusCaption() const {
    const auto* field = m_form.findChild<QLabel*>("MobileStatusField");
    return field ? field->text() : QString();
}

int MainFormSendCommand::GetMobileStatus() const { return m_form.GetMobileStatus(); }

void MainFormSendCommand::ShowOceanRegionNotFound() { m_form.Busy().OceanRegionNotFound.get().show(); }

bool MainFormSendCommand::TellNoRecipient() {
    Messages* m = m_form.MessagesArea();
    return m && tidepost::TellNoRecipient(*m);
}

void MainFormSendCommand::ShowVerifyTransmitPassword() {
    // Looked up at each use: the configuration area is plugged in after this window is built.
    if (IConfigDialogs* config = m_form.Dialogs.Config) config->ShowVerifyTransmitPasswordForm();
}

void MainFormSendCommand::ShowSendingForm() {
    Messages* m = m_form.MessagesArea();
    if (m && m->AddressBookWindows) m->AddressBookWindows->ShowSendingForm();
}

void MainFormSendCommand::HotListAdd(int id, int parentId) {
    if (cHotList* hotList = m_form.HotListObject()) hotList->add(id, parentId);
}

void MainFormSendCommand::ShowWaitForm() { m_form.ShowWaitForm(); }

void MainFormSendCommand::ShowLinkTestForm() {
    Messages* m = m_form.MessagesArea();
    if (m && m->L.Windows.StatusWindows) m->L.Windows.StatusWindows->ShowLinkTest();
}

QWidget* MainFormSendCommand::Owner() { return &m_form; }

}  // namespace tidepost
