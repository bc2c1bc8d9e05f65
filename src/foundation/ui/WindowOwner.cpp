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
#include "platform/ui/AsideNotices.h"
#include "platform/ui/WindowSystemOwner.h"

namespace tidepost {

namespace {

constexpr const char* kWithoutOwner = "tidepostWithoutOwner";
constexpr const char* kWithParent = "tidepostWithParent";
// Owner chains are a few windows long; the bound only keeps a broken one from hanging the program.
constexpr int kLongestChain = 64;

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

// Gives each window the window it was opened from as its owner, just before the window system
// maps it (Qt sends the show event first): the dialog the operator works in, or else the main
// window. When an owner closes, the windows it still owns pass to its own owner.
class OwnershipRule : public QObject {
public:
    explicit OwnershipRule(QWidget& mainWindow) : QObject(&mainWindow), m_main(&mainWindow) {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type == QEvent::Expose && !m_openedOverNotices.isEmpty()) NoticesInFrontOf(object);
        if (type != QEvent::Show && type != QEvent::Hide && type != QEvent::WindowActivate) return false;
        if (!object->isWidgetType()) return false;
        auto& window = *static_cast<QWidget*>(object);
        if (!window.isWindow()) return false;
        if (type == QEvent::WindowActivate) {
            m_lastActive = &window;
        } else if (type == QEvent::Show) {
            // A window the operator brings back from the task bar keeps its owner.
            if (event->spontaneous()) return false;
            if (&window == m_main) OwnWaiting();
            else Own(window);
            KeepFixed(window);
            if (&window != m_main && !window.isModal() && Governs(window) && AsideNoticeOpen())
                m_openedOverNotices.append(&window);
        } else if (!event->spontaneous() && &window != m_main) {
            // Minimising hides a window from the screen only (a spontaneous event): it stays open.
            m_openedOverNotices.removeAll(&window);
            PassOn(window);
        }
        return false;
    }

private:
    static void KeepFixed(QWidget& window) {
        if (!(window.windowFlags() & Qt::MSWindowsFixedSizeDialogHint)) return;
        if (window.minimumSize() != window.maximumSize()) window.setFixedSize(window.size());
    }

    // Whether the rule gives the window its owner: a window of a kind with an owner that no other
    // window holds as its own child. A box or dialog shown over a given window, and a window shown
    // over its owner with the owner waiting for it, belong to that window.
    bool Governs(const QWidget& window) const {
        if (!KindHasOwner(window.windowType()) || KeptWithoutOwner(window)) return false;
        const QWidget* parent = window.parentWidget();
        if (parent == nullptr) return true;
        return parent == m_main && !window.isModal() && !window.property(kWithParent).toBool();
    }

    // The window `window` is opened from: the one the operator works in (the window last active,
    // kept while another program has the keyboard), or the first in its owner chain that may own
    // windows; never `window` itself or a window that belongs to it. The main window when none.
    QWidget* OpenerOf(const QWidget& window) const {
        QWidget* candidate = m_lastActive ? m_lastActive.data() : QApplication::activeWindow();
        return FirstOwnerFrom(candidate, window);
    }

    QWidget* FirstOwnerFrom(QWidget* candidate, const QWidget& window) const {
        for (int steps = 0; candidate != nullptr && steps < kLongestChain; candidate = OwnerOf(*candidate), ++steps)
            if (candidate != &window && MayOwnWindows(*candidate) && !BelongsTo(*candidate, window)) return candidate;
        return m_main;
    }

    void Own(QWidget& window) {
        if (!m_main || !Governs(window)) return;
        QWindow* handle = window.windowHandle();
        if (handle == nullptr) return;
        // Before the main window is first shown it has no window of its own yet (making one now
        // would lay it out before its placement): the owner is given when it appears.
        if (m_main->windowHandle() == nullptr) {
            if (window.parentWidget() == nullptr) m_waiting.append(&window);
            return;
        }
        // A box or dialog that waits for its answer goes with the window it was given, if any.
        if (window.isModal()) {
            if (handle->transientParent() == nullptr) handle->setTransientParent(m_main->windowHandle());
            return;
        }
        handle->setTransientParent(OpenerOf(window)->windowHandle());
    }

    // What the start-up showed before the main window was there belongs to the main window.
    void OwnWaiting() {
        const QList<QPointer<QWidget>> waiting = std::exchange(m_waiting, {});
        for (const QPointer<QWidget>& window : waiting) {
            if (!window || !Governs(*window)) continue;
            if (QWindow* handle = window->windowHandle(); handle && handle->transientParent() == nullptr)
                handle->setTransientParent(m_main->windowHandle());
        }
    }

    // `closed` has closed: the windows still on the screen that belong to it pass to the first
    // window of its own owner chain that may own them, so none is left to fall behind the others.
    void PassOn(const QWidget& closed) {
        const QWindow* closedHandle = closed.windowHandle();
        if (!m_main || closedHandle == nullptr) return;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            QWindow* handle = window->windowHandle();
            if (window == &closed || !window->isVisible() || handle == nullptr) continue;
            if (handle->transientParent() != closedHandle || !Governs(*window)) continue;
            QWidget* next = FirstOwnerFrom(OwnerOf(closed), *window);
            handle->setTransientParent(next->windowHandle());
            TellWindowSystemOwner(*handle, next->windowHandle());
        }
    }

    static bool AsideNoticeOpen() {
        for (const QWidget* window : QApplication::topLevelWidgets())
            if (IsAsideNotice(*window) && window->isVisible()) return true;
        return false;
    }

    // `object` is shown on the screen: when it is the window system's window of a window opened
    // while a notice aside was open, the notices pass to that window, so they stay in front of it
    // (raised, not activated: the keyboard stays in the window opened). Not before: the window
    // manager takes an owner it does not manage yet for none.
    void NoticesInFrontOf(QObject* object) {
        const auto* handle = qobject_cast<QWindow*>(object);
        if (handle == nullptr || !handle->isExposed()) return;
        m_openedOverNotices.removeAll(QPointer<QWidget>());
        QPointer<QWidget> opened;
        for (const QPointer<QWidget>& window : std::as_const(m_openedOverNotices))
            if (window->windowHandle() == handle) opened = window;
        if (!opened) return;
        m_openedOverNotices.removeAll(opened);
        for (QWidget* notice : QApplication::topLevelWidgets()) {
            QWindow* noticeHandle = notice->windowHandle();
            if (notice == opened || !IsAsideNotice(*notice) || !notice->isVisible() || noticeHandle == nullptr ||
                BelongsTo(*opened, *notice))
                continue;
            noticeHandle->setTransientParent(opened->windowHandle());
            TellWindowSystemOwner(*noticeHandle, opened->windowHandle());
            notice->raise();
        }
    }

    QPointer<QWidget> m_main;
    QList<QPointer<QWidget>> m_waiting;
    QPointer<QWidget> m_lastActive;
    // Windows opened while a notice aside was open, until they are on the screen.
    QList<QPointer<QWidget>> m_openedOverNotices;
};

}  // namespace

QWidget* MainWindowOf(const Foundation& f) { return f.Windows.MainForm ? f.Windows.MainForm->Form() : nullptr; }

void OwnWindowsBy(QWidget& mainWindow) { new OwnershipRule(mainWindow); }

bool MayOwnWindows(const QWidget& window) {
    if (!window.isWindow() || !window.isVisible() || window.isModal() || KeptWithoutOwner(window) ||
        IsAsideNotice(window))
        return false;
    const Qt::WindowType type = window.windowType();
    return type == Qt::Window || type == Qt::Dialog;
}

bool BelongsTo(const QWidget& window, const QWidget& owner) {
    int steps = 0;
    for (const QWidget* w = OwnerOf(window); w != nullptr && steps < kLongestChain; w = OwnerOf(*w), ++steps)
        if (w == &owner) return true;
    return false;
}

QWidget* FirstPossibleOwner(QWidget* window) {
    for (int steps = 0; window != nullptr && steps < kLongestChain; window = OwnerOf(*window), ++steps)
        if (MayOwnWindows(*window)) return window;
    return nullptr;
}

void KeepWithoutOwner(QWidget& window) { window.setProperty(kWithoutOwner, true); }

bool KeptWithoutOwner(const QWidget& window) { return window.property(kWithoutOwner).toBool(); }

void KeepWithParent(QWidget& window) { window.setProperty(kWithParent, true); }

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
