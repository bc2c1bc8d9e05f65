#include <QAction>

#include "foundation/IFoundationDialogs.h"
#include "foundation/Foundation.h"
#include "foundation/IniFile.h"
#include "link/Link.h"
#include "mainwindow/ActionsCommandTable.h"
#include "mainwindow/ConfigPasswordGuard.h"
#include "mainwindow/MainForm.h"

namespace tidepost {

void MainForm::LoginEastMenu_Click() {
    RunActionsCommand(m_foundation, m_link, "LoginEastMenu");
    CountActionsCommand(HotList, "LoginEastMenu");
}

void MainForm::LoginPacificMenu_Click() {
    RunActionsCommand(m_foundation, m_link, "LoginPacificMenu");
    CountActionsCommand(HotList, "LoginPacificMenu");
}

void MainForm::LoginIndianMenu_Click() {
    RunActionsCommand(m_foundation, m_link, "LoginIndianMenu");
    CountActionsCommand(HotList, "LoginIndianMenu");
}

void MainForm::LoginWestMenu_Click() {
    RunActionsCommand(m_foundation, m_link, "LoginWestMenu");
    CountActionsCommand(HotList, "LoginWestMenu");
}

void MainForm::LogoutMenu_Click() {
    RunActionsCommand(m_foundation, m_link, "LogoutMenu");
    CountActionsCommand(HotList, "LogoutMenu");
}

void MainForm::CheckPreferredOceanMenu(bool checked) {
    for (const char* name :
         {"PreferredNoneMenu", "PreferredEastMenu", "PreferredPacificMenu", "PreferredIndianMenu", "PreferredWestMenu"})
        if (QAction* item = MenuItem(name)) item->setChecked(checked);
}

void MainForm::SetPreferredOcean(const QString& item) {
    if (RunActionsCommand(m_foundation, m_link, item)) {
        CheckPreferredOceanMenu(false);
        if (QAction* own = MenuItem(item)) own->setChecked(true);
        SetIniValue(m_foundation, "[Preferred Ocean]", ActionsCommandRow(item).PreferredOcean, true);
    }
    CountActionsCommand(HotList, item);
}

void MainForm::PreferredEastMenu_Click() { SetPreferredOcean("PreferredEastMenu"); }
void MainForm::PreferredPacificMenu_Click() { SetPreferredOcean("PreferredPacificMenu"); }
void MainForm::PreferredIndianMenu_Click() { SetPreferredOcean("PreferredIndianMenu"); }
void MainForm::PreferredWestMenu_Click() { SetPreferredOcean("PreferredWestMenu"); }
void MainForm::PreferredNoneMenu_Click() { SetPreferredOcean("PreferredNoneMenu"); }

void MainForm::mnuAbortTransmission_Click() { RunActionsCommand(m_foundation, m_link, "mnuAbortTransmission"); }

void MainForm::TransceiverStatusMenu_Click() {
    auto& window = m_link.Windows.TransceiverStatusForm;
    if (m_foundation.gSession.MesConnected()) {
        m_link.Requests.TransceiverStatusRequested = true;
        ShowWaitForm();
        RunActionsCommand(m_foundation, m_link, "TransceiverStatusMenu");
        if (window.SetStatusOutput) window.SetStatusOutput(QString());
    } else if (window.Show) {
        window.Show();
    }
    CountActionsCommand(HotList, "TransceiverStatusMenu");
}

void MainForm::GPSStatusMenu_Click() {
    if (m_foundation.gSession.MesConnected()) {
        ShowWaitForm();
        RunActionsCommand(m_foundation, m_link, "GPSStatusMenu");
        m_link.Requests.GpsStatusRequested = true;
    } else if (m_link.Windows.GPSStatusForm.Show) {
        m_link.Windows.GPSStatusForm.Show();
    }
    CountActionsCommand(HotList, "GPSStatusMenu");
}

void MainForm::PositionInfoMenu_Click() {
    m_link.Requests.PositionFormRequested = true;
    ShowWaitForm();
    RunActionsCommand(m_foundation, m_link, "PositionInfoMenu");
    CountActionsCommand(HotList, "PositionInfoMenu");
}

void MainForm::mobileNoMenu_Click() {
    ConfigPasswordGuard(m_foundation, Dialogs, 5, Dialogs.ShowMobileNoChangeForm);
    CountActionsCommand(HotList, "mobileNoMenu");
}

void MainForm::mnuLogPCComm_Click() {
    const bool logging = !IsLogPCCommChecked();
    SetLogPCCommChecked(logging);
    SetIniValue(m_foundation, "[Logging]", logging ? "Yes" : "No", true);
}

void MainForm::mnuLogWindow_Click() {
    if (m_foundation.Windows.Dialogs) m_foundation.Windows.Dialogs->ShowDebugLog();
}

}  // namespace tidepost
