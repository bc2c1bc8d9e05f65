#include "foundation/ui/WindowPlacement.h"

#include <QApplication>
#include <QBoxLayout>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QSpacerItem>
#include <QWidget>

#include "platform/ui/NoticeWidth.h"

namespace tidepost {

void CentreOverMainWindow(QWidget& window, const QWidget* mainWindow) {
    const QSize size = window.frameGeometry().size();
    QRect over;
    if (mainWindow && !mainWindow->isMinimized()) {
        over = mainWindow->frameGeometry();
    } else if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        over = screen->geometry();
    } else {
        return;
    }
    window.move(over.left() + (over.width() - size.width()) / 2, over.top() + (over.height() - size.height()) / 2);
}

void ShowOverMainWindow(QWidget& window, const QWidget* mainWindow) {
    if (!window.isVisible()) {
        // The texts it got since it loaded may have changed its size.
        window.adjustSize();
        CentreOverMainWindow(window, mainWindow);
        window.show();
    }
    // A question open over it stays in front: the window is brought forward once it is answered.
    const QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal != &window) return;
    window.raise();
    window.activateWindow();
}

int TitleBarWidth(const QString& title) {
    return tidepost::TitleBarWidth(QFontMetrics(QApplication::font("QMdiSubWindowTitleBar")), title);
}

void KeepTitleVisible(QWidget& window, QBoxLayout* layout) {
    QSpacerItem* room = nullptr;
    if (layout != nullptr) {
        // A row of no height across the layout, as wide as the title needs.
        room = new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
        layout->addSpacerItem(room);
    }
    const auto fit = [&window, layout, room] {
        const int width = TitleBarWidth(window.windowTitle());
        if (room == nullptr) {
            window.setMinimumWidth(width);
            return;
        }
        room->changeSize(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed);
        layout->invalidate();
    };
    fit();
    QObject::connect(&window, &QWidget::windowTitleChanged, &window, fit);
}

}  // namespace tidepost
