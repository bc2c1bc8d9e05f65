/*
 * Opens terminal mode from its menu item or hot-list entry. While a request already stands, a
 * click only raises the open window; otherwise the config password guard runs first, and its
 * callback shows the wait form and enters terminal mode.
 */
#include "foundation/Foundation.h"
#include "link/Link.h"
#include "link/LinkLoss.h"
#include "mainwindow/ConfigPasswordGuard.h"
#include "mainwindow/MainForm.h"

namespace tidepost {

void MainForm::OpenTerminalMode(bool showWaitForm) {
    if (showWaitForm) ShowWaitForm();
    m_terminalMode.get();
    EnterTerminalMode(m_link);
}

void MainForm::TerminalModeMenu_Click() {
    // A second request while one stands opens nothing new.
    if (m_link.Dialogue.TerminalModeRequested) {
        if (m_terminalMode.isShown()) {
            m_terminalMode.loaded()->raise();
            m_terminalMode.loaded()->activateWindow();
        }
        return;
    }
    // After a password the terminal mode opens without the wait window.
    ConfigPasswordGuard(m_foundation, Dialogs.Config, 3, [this] { OpenTerminalMode(true); });
    if (HotList.Add) HotList.Add(2010, 0);
}

}  // namespace tidepost
