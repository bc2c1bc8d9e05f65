/*
 * Restores the main window from the tray icon: it shows the inbox, brings the window to the front
 * and removes the icon.
 */
#include "foundation/Foundation.h"
#include "mainwindow/MainForm.h"
#include "platform/ITrayIcon.h"

namespace tidepost {

void MainForm::TrayIcon_Click() {
    Foundation& f = m_foundation;
    if (!f.Windows.TrayIconShown) return;
    WorkArea().InboxButton_Click();
    // A minimized window comes back maximized.
    if (isMinimized())
        showMaximized();
    else
        show();
    raise();
    activateWindow();
    if (f.Os.Tray) f.Os.Tray->RemoveIcon();
    f.Windows.TrayIconShown = false;
}

}  // namespace tidepost
