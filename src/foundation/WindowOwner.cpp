#include "foundation/WindowOwner.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include "foundation/Foundation.h"
#include "foundation/IMainForm.h"

namespace tidepost {

namespace {

constexpr const char* kWithoutOwner = "tidepostWithoutOwner";

// The kinds of window the window system keeps in front of an owner. A plain top-level window
// (Qt::Window) is tied to none, whatever it is given.
bool KindHasOwner(Qt::WindowType type) {
    switch (type) {
    case Qt::Dialog:
    case Qt::Sheet:
    case Qt::Tool:
    case Qt::SplashScreen:
    case Qt::Drawer: return true;
    default: return false;
    }
}

// Gives each window shown without a parent the main window as its owner, just before the window
// system maps it (Qt sends the show event first).
class OwnershipRule : public QObject {
public:
    explicit OwnershipRule(QWidget& mainWindow) : QObject(&mainWindow), m_main(&mainWindow) {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() == QEvent::Show && object->isWidgetType()) Own(*static_cast<QWidget*>(object));
        return false;
    }

private:
    void Own(QWidget& window) {
        if (!m_main || &window == m_main || !window.isWindow() || window.parentWidget() != nullptr) return;
        if (!KindHasOwner(window.windowType()) || KeptWithoutOwner(window)) return;
        QWindow* handle = window.windowHandle();
        if (handle == nullptr || handle->transientParent() != nullptr) return;
        // The main window may not be shown yet (the start-up's own windows): its window is made
        // now, so the owner is known when it appears.
        if (m_main->windowHandle() == nullptr) m_main->winId();
        handle->setTransientParent(m_main->windowHandle());
    }

    QPointer<QWidget> m_main;
};

}  // namespace

QWidget* MainWindowOf(const Foundation& f) { return f.Windows.MainForm ? f.Windows.MainForm->Form() : nullptr; }

void OwnWindowsBy(QWidget& mainWindow) { new OwnershipRule(mainWindow); }

void KeepWithoutOwner(QWidget& window) { window.setProperty(kWithoutOwner, true); }

bool KeptWithoutOwner(const QWidget& window) { return window.property(kWithoutOwner).toBool(); }

QWidget* OwnerOf(const QWidget& window) {
    if (!window.isWindow() || !KindHasOwner(window.windowType())) return nullptr;
    if (const QWindow* handle = window.windowHandle(); handle && handle->transientParent()) {
        const QWindow* owner = handle->transientParent();
        for (QWidget* candidate : QApplication::topLevelWidgets())
            if (candidate->windowHandle() == owner) return candidate;
        return nullptr;
    }
    return window.parentWidget() ? window.parentWidget()->window() : nullptr;
}

}  // namespace tidepost
