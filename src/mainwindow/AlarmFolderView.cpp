#include "mainwindow/AlarmFolderView.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <utility>

#include "editor/FolderGridFamily.h"
#include "editor/FolderViews.h"
#include "foundation/ui/WindowOwner.h"

namespace tidepost {

namespace {

// Tells when a dialog is closed (hidden; minimising hides it from the screen only).
class DialogCloseWatch : public QObject {
public:
    static constexpr const char* kName = "AlarmViewCloseWatch";
    DialogCloseWatch(QWidget& dialog, std::function<void()> closed) : QObject(&dialog), m_closed(std::move(closed)) {
        setObjectName(kName);
        dialog.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Hide && !event->spontaneous()) m_closed();
        return false;
    }

private:
    std::function<void()> m_closed;
};

}  // namespace

AlarmFolderView::AlarmFolderView(QWidget& window, const bool& ended, FolderViews* views)
    : QObject(&window), m_window(window), m_ended(ended), m_views(views) {}

void AlarmFolderView::ShowInboxAfterAlarm(QWidget* keyboardTo) { Show(FolderGridKind::Inbox, keyboardTo); }

void AlarmFolderView::ShowEgcAfterAlarm(QWidget* keyboardTo) { Show(FolderGridKind::Egc, keyboardTo); }

void AlarmFolderView::SetBlocked(bool blocked) {
    m_blockedByModal = blocked;
    if (!blocked) ShowWaiting();
}

bool AlarmFolderView::MustWait() const {
    const bool inDialog = m_dialog && m_dialog->isVisible();
    return m_blockedByModal || !m_window.isEnabled() || QApplication::activeModalWidget() != nullptr || inDialog;
}

void AlarmFolderView::WaitForDialog(QWidget* keyboardTo) {
    // The keyboard goes back to a dialog, or to a box over one (a "Validation error" the alarm
    // came over): the folder waits for that dialog, not only for the box, or the view would
    // change under the operator's dialog (and tell a screen reader of a focus there) as the box
    // gives the keyboard back to its field.
    QWidget* dialog = FirstPossibleOwner(keyboardTo);
    const bool over = dialog && dialog != &m_window && BelongsTo(*dialog, m_window);
    m_dialog = over ? dialog : nullptr;
    if (!over || dialog->findChild<QObject*>(DialogCloseWatch::kName, Qt::FindDirectChildrenOnly)) return;
    QPointer<AlarmFolderView> self(this);
    new DialogCloseWatch(*dialog, [self] {
        if (self) self->ShowWaiting();
    });
    connect(dialog, &QObject::destroyed, this, &AlarmFolderView::ShowWaiting);
}

void AlarmFolderView::ShowWaiting() {
    if (!m_waiting) return;
    // After the dialog's own closing is done, which gives the window back its keyboard.
    QTimer::singleShot(0, this, [this] {
        if (!m_waiting || MustWait()) return;
        Show(*std::exchange(m_waiting, std::nullopt), nullptr);
    });
}

void AlarmFolderView::Show(FolderGridKind kind, QWidget* keyboardTo) {
    if (m_ended) return;
    WaitForDialog(keyboardTo);
    if (MustWait()) {
        m_waiting = kind;
        return;
    }
    m_waiting.reset();
    QWidget& form = m_window;
    const bool away = form.isMinimized() || !form.isVisible();
    if (form.windowState() & Qt::WindowMinimized) form.setWindowState(form.windowState() & ~Qt::WindowMinimized);
    form.show();
    // Back from the taskbar it comes to the front; otherwise the keyboard goes where the alarms'
    // end gives it back (the window the operator was in), and an alarm still up keeps it.
    const QWidget* active = QApplication::activeWindow();
    if (away && !(active && KeptWithoutOwner(*active))) {
        form.raise();
        form.activateWindow();
    }
    if (!m_views) return;
    // The view is filled in the window as it now stands, so its columns fit its real width.
    if (kind == FolderGridKind::Egc) m_views->EGCButtonClick();
    else m_views->InboxButtonClick();
}

}  // namespace tidepost
