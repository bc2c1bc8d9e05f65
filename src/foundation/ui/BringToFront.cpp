/*
 * Restores and raises the visible main window, keeping its maximised state, then puts any waiting
 * modal dialog above it.
 */
#include "foundation/ui/BringToFront.h"

#include <QApplication>
#include <QWidget>

namespace tidepost {

void BringProgramToFront(QWidget* mainWindow) {
    if (mainWindow != nullptr && mainWindow->isVisible()) {
        if (mainWindow->isMinimized()) mainWindow->setWindowState(mainWindow->windowState() & ~Qt::WindowMinimized);
        mainWindow->raise();
        mainWindow->activateWindow();
    }
    if (QWidget* waiting = QApplication::activeModalWidget()) {
        waiting->raise();
        waiting->activateWindow();
    }
}

}  // namespace tidepost
