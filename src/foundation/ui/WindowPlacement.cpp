#include "foundation/ui/WindowPlacement.h"

#include <QApplication>
#include <QBoxLayout>
#include <QEvent>
#include <QLayout>
#include <QPointer>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QSpacerItem>
#include <QStyle>
#include <QWidget>
#include <QWindow>
#include <algorithm>

#include "platform/ui/NoticeWidth.h"

namespace tidepost {

namespace {

// The frame the window system has told for a window on the screen; none before.
QMargins ToldFrame(const QWidget& window) {
    const QWindow* handle = window.windowHandle();
    if (!window.isVisible() || handle == nullptr) return {};
    return handle->frameMargins();
}

}  // namespace

// frameGeometry() knows no frame before the window is shown.
QRect FrameGeometry(const QWidget& window) {
    if (!ToldFrame(window).isNull()) return window.frameGeometry();
    return {window.pos(), window.size().grownBy(WindowFrame(window))};
}

QMargins WindowFrame(const QWidget& window) {
    if (const QMargins own = ToldFrame(window); !own.isNull()) return own;
    // The window system draws the same frame around the program's windows.
    for (const QWidget* other : QApplication::topLevelWidgets()) {
        if (other->windowFlags().testFlag(Qt::FramelessWindowHint) || other->windowType() == Qt::Popup ||
            other->windowType() == Qt::ToolTip)
            continue;
        if (const QMargins told = ToldFrame(*other); !told.isNull()) return told;
    }
    const QStyle* style = window.style();
    const int title = style->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window);
    const int border = std::max(1, style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, &window));
    return {border, title + border, border, border};
}

QRect AvailableScreenArea(const QWidget& window) {
    const QScreen* screen = nullptr;
    if (!window.isVisible()) screen = QGuiApplication::screenAt(window.geometry().center());
    if (screen == nullptr) screen = window.screen();
    if (screen == nullptr) screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 800, 600);
}

QSize RoomForClientArea(const QWidget& window) {
    const QMargins frame = WindowFrame(window);
    return AvailableScreenArea(window).size().shrunkBy(frame).expandedTo(QSize(0, 0));
}

namespace {

// A window placed before it is on the screen is placed with a frame reckoned: on some window
// systems the client area, not the frame, lands where it was put, and the title bar above the
// screen. Once the window system tells the frame, the window is kept on the screen once more.
class OnScreenOnceFramed : public QObject {
public:
    static void Watch(QWidget& window) {
        if (window.findChild<QObject*>(kName, Qt::FindDirectChildrenOnly) == nullptr) new OnScreenOnceFramed(window);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        // The frame is told once the window system has put the window on the screen, often with no
        // move of the window: it is looked for as the window is painted or activated.
        if (type != QEvent::Paint && type != QEvent::WindowActivate) return false;
        auto* window = qobject_cast<QWidget*>(watched);
        if (window == nullptr || ToldFrame(*window).isNull()) return false;
        deleteLater();
        window->removeEventFilter(this);
        if (!window->isMinimized() && !window->isMaximized() && !window->isFullScreen()) KeepOnScreen(*window);
        return false;
    }

private:
    static constexpr const char* kName = "KeepOnScreenOnceFramed";
    explicit OnScreenOnceFramed(QWidget& window) : QObject(&window) {
        setObjectName(kName);
        window.installEventFilter(this);
    }
};

}  // namespace

void KeepOnScreen(QWidget& window) {
    if (ToldFrame(window).isNull()) OnScreenOnceFramed::Watch(window);
    const QRect area = AvailableScreenArea(window);
    const QRect frame = FrameGeometry(window);
    // Right and bottom edges in first, then the left and top ones: a window too large for the
    // screen keeps its title bar and its left edge on it.
    int left = std::min(frame.left(), area.right() + 1 - frame.width());
    int top = std::min(frame.top(), area.bottom() + 1 - frame.height());
    left = std::max(left, area.left());
    top = std::max(top, area.top());
    if (left != frame.left() || top != frame.top())
        window.move(window.pos() + QPoint(left - frame.left(), top - frame.top()));
}

namespace {

// Fits a window to the screen now and as it is shown.
class WithinScreen : public QObject {
public:
    WithinScreen(QWidget& window, QWidget* stretchy)
        : QObject(&window), m_window(&window), m_stretchy(stretchy) {
        if (stretchy != nullptr) m_least = stretchy->minimumSize();
        window.installEventFilter(this);
    }

    void Fit() {
        if (!m_window) return;
        QWidget& window = *m_window;
        const QSize room = RoomForClientArea(window);
        if (m_stretchy) {
            m_stretchy->setMinimumSize(m_least);
            if (QLayout* layout = window.layout()) layout->activate();
            const QSize lack = (window.minimumSizeHint().expandedTo(window.minimumSize()) - room)
                                   .expandedTo(QSize(0, 0));
            const int line = m_stretchy->fontMetrics().height();
            const QSize floor = QSize(8 * line, 3 * line).boundedTo(m_least);
            m_stretchy->setMinimumSize((m_least - lack).expandedTo(floor));
            if (QLayout* layout = window.layout()) layout->activate();
        }
        const QSize size = window.size().boundedTo(room);
        // A dialog of fixed size keeps the one it gets here.
        const bool fixed = window.minimumSize() == window.maximumSize();
        if (size != window.size() && fixed) window.setFixedSize(size);
        else if (size != window.size()) window.resize(size);
        KeepOnScreen(window);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_window && event->type() == QEvent::Show && !event->spontaneous()) Fit();
        return false;
    }

private:
    QPointer<QWidget> m_window;
    QPointer<QWidget> m_stretchy;
    QSize m_least;
};

}  // namespace

void KeepWithinScreen(QWidget& window, QWidget* stretchy) { (new WithinScreen(window, stretchy))->Fit(); }

void CentreOverMainWindow(QWidget& window, const QWidget* mainWindow) {
    const QSize size = window.frameGeometry().size();
    QRect over;
    if (mainWindow && !mainWindow->isMinimized()) {
        over = mainWindow->frameGeometry();
    } else if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        over = screen->availableGeometry();
    } else {
        return;
    }
    window.move(over.left() + (over.width() - size.width()) / 2, over.top() + (over.height() - size.height()) / 2);
    KeepOnScreen(window);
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
