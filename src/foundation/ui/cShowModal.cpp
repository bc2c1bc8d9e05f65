#include "foundation/ui/cShowModal.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QWidget>

#include "foundation/ui/KeyboardPlace.h"
#include "foundation/ui/WindowOwner.h"
#include "platform/ui/OpenBoxes.h"

namespace tidepost {

namespace {

// Ends the wait when the dialog is hidden. Minimising (the dialog or its owner) hides it from the
// screen only, a spontaneous event: the dialog stays open, and so does the wait.
class HideWatch : public QObject {
public:
    explicit HideWatch(QEventLoop& loop) : m_loop(loop) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Hide && !event->spontaneous()) m_loop.quit();
        return false;
    }

private:
    QEventLoop& m_loop;
};

}  // namespace

void cShowModal::ShowModal(QWidget* fToShow, QWidget* fOwner) {
    QPointer<QWidget> dialog(fToShow);
    QPointer<QWidget> owner(fOwner);
    if (!dialog) return;
    // Where the keyboard is, and the control each window under the owner has: the owner's
    // disabling takes the focus out of them.
    KeyboardPlace before = KeyboardPlace::Now();
    if (before.Window() == dialog) before = KeyboardPlace::Of(owner);
    const FocusKeptUnder kept(owner);
    // A dialog of no window is given the owner as its window, so it stays in front of it.
    if (owner && dialog->parentWidget() == nullptr) dialog->setParent(owner, dialog->windowFlags() | Qt::Dialog);
    // It belongs to the owner it blocks, whichever window the operator was in.
    if (owner && dialog->parentWidget() == owner) KeepWithParent(*dialog);
    dialog->show();
    // A dialog shown again keeps its old place in the stack of windows, which the owner's raise
    // at the end of the last wait put beneath the owner: without a window manager to lift it, it
    // would come up hidden behind the window it blocks.
    dialog->raise();
    dialog->activateWindow();
    // A wait begun inside another wait on the same owner (a timer opening a second dialog) gives
    // the owner back as it found it: disabled while the outer dialog is still open.
    const bool ownerWasEnabled = owner && owner->isEnabled();
    // The owner's disabling must not reach the dialog it owns, nor take the focus out of it: the
    // dialog opens on the control it chose, not on its first one.
    const FocusKeptUnder dialogFocus(dialog);
    if (owner) owner->setEnabled(false);
    dialog->setEnabled(true);
    dialogFocus.Restore();

    QEventLoop loop;
    HideWatch watch(loop);
    dialog->installEventFilter(&watch);
    QObject::connect(dialog, &QObject::destroyed, &loop, &QEventLoop::quit);
    if (owner) QObject::connect(owner, &QObject::destroyed, &loop, &QEventLoop::quit);
    if (dialog->isVisible()) {
        // The owner is not deleted under the dialog it waits for.
        const BoxOpenOn open(owner, dialog);
        loop.exec();
    }
    if (dialog) dialog->removeEventFilter(&watch);

    if (owner && ownerWasEnabled) {
        owner->setEnabled(true);
        kept.Restore();
    }
    // The keyboard goes back where it was when the dialog came (the control it came from), unless
    // it has gone on meanwhile to another window (an alarm that holds it).
    const QWidget* active = QApplication::activeWindow();
    if (active == nullptr || active == owner || active == dialog) {
        if (owner && ownerWasEnabled) owner->raise();
        before.GiveBack(owner);
    }
}

}  // namespace tidepost
