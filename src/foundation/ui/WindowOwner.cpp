#include "foundation/ui/WindowOwner.h"

#include <QApplication>
#include <QEvent>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <utility>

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
        if (event->type() == QEvent::Show && object->isWidgetType()) {
            auto& window = *static_cast<QWidget*>(object);
            if (&window == m_main) OwnWaiting();
            else Own(window);
            KeepFixed(window);
        }
        return false;
    }

private:
    static void KeepFixed(QWidget& window) {
        if (!window.isWindow() || !(window.windowFlags() & Qt::MSWindowsFixedSizeDialogHint)) return;
        if (window.minimumSize() != window.maximumSize()) window.setFixedSize(window.size());
    }

    void Own(QWidget& window) {
        if (!m_main || !window.isWindow() || window.parentWidget() != nullptr) return;
        if (!KindHasOwner(window.windowType()) || KeptWithoutOwner(window)) return;
        QWindow* handle = window.windowHandle();
        if (handle == nullptr || handle->transientParent() != nullptr) return;
        // Before the main window is first shown it has no window of its own yet (making one now
        // would lay it out before its placement): the owner is given when it appears.
        if (m_main->windowHandle() == nullptr) {
            m_waiting.append(&window);
            return;
        }
        handle->setTransientParent(m_main->windowHandle());
    }

    void OwnWaiting() {
        const QList<QPointer<QWidget>> waiting = std::exchange(m_waiting, {});
        for (const QPointer<QWidget>& window : waiting)
            if (window) Own(*window);
    }

    QPointer<QWidget> m_main;
    QList<QPointer<QWidget>> m_waiting;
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
