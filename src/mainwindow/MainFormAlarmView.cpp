/*
 * Holds back bringing the main form forward to show the Inbox or EGC view after an alarm while
 * something is in the way, and shows it once that clears. Four things count as in the way: a modal
 * widget, the form being disabled, the form's own modal flag, or a tracked dialog over the form
 * that is still showing. ShowFolderAfterAlarm is the entry point. It records the dialog that will
 * get the keyboard back, and if it must wait, stores the view kind in m_alarmViewWaiting. A
 * DialogCloseWatch on that dialog, or the dialog's destruction, calls ShowWaitingAlarmView, which
 * rechecks on the next event-loop pass and replays the stored kind.
 */
#include "mainwindow/MainForm.h"
#include "mainwindow/ActivityLabel.h"
#include "mainwindow/InfoLogView.h"
#include "messages/IMessagesWindow.h"
#include "messages/Messages.h"
#include "config/ui/IConfigDialogs.h"

#include <algorithm>
#include <climits>
#include <utility>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QPointer>
#include <QProgressBar>
#include <QScreen>
#include <QShowEvent>
#include <QWindowStateChangeEvent>
#include <QStatusBar>
#include <QTimer>

#include "foundation/HotList.h"
#include "foundation/ui/Captions.h"
#include "foundation/Foundation.h"
#include "foundation/MessageBoxQueue.h"
#include "foundation/MlStrings.h"
#include "foundation/MlText.h"
#include "foundation/ui/QuestionWindows.h"
#include "foundation/ui/TypingWatch.h"
#include "foundation/TimerTick.h"
#include "foundation/ui/WindowOwner.h"
#include "foundation/cErrorQueue.h"
#include "link/CommandQueue.h"
#include "link/DialogueEngine.h"
#include "link/DownloadWatchdogs.h"
#include "link/Link.h"
#include "link/LinkLoss.h"
#include "link/PeriodicPolls.h"
#include "editor/FolderGridFamily.h"
#include "editor/FolderViews.h"
#include "mainwindow/BusyWindows.h"
#include "mainwindow/ActionsMenuCommands.h"
#include "mainwindow/DebugMenuCommands.h"
#include "mainwindow/DistressMenuCommands.h"
#include "mainwindow/SetupMenuCommands.h"
#include "mainwindow/MainFormControls.h"
#include "mainwindow/MainFormEditor.h"
#include "editor/MessageEditor.h"
#include "link/ui/LinkUi.h"
#include "mainwindow/ShellWindows.h"
#include "mainwindow/UserInputWatch.h"
#include "mainwindow/MainFormOwnTexts.h"
#include "mainwindow/cMainForm.h"
#include "messages/IAddressBookWindows.h"
#include "platform/IClock.h"
#include "platform/IMessageBoxes.h"

namespace tidepost {

namespace {

// Tells when a dialog is closed (hidden; minimising hides it from the screen only).
class DialogCloseWatch : public QObject {
public:
    // Object name used to find an already installed watch, so one dialog never gets a second
    // watch.
    static constexpr const char* kName = "AlarmViewCloseWatch";
    // Parented to the dialog, so the watch is deleted with it; the callback may outlive the main
    // form, which the caller guards against.
    DialogCloseWatch(QWidget& dialog, std::function<void()> closed) : QObject(&dialog), m_closed(std::move(closed)) {
        setObjectName(kName);
        dialog.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // Only a hide the program asks for counts as closing; a spontaneous hide, such as from
        // minimising, comes from the window system and is ignored. Returning false lets the dialog
        // still handle the event.
        if (event->type() == QEvent::Hide && !event->spontaneous()) m_closed();
        return false;
    }

private:
    std::function<void()> m_closed;
};

}  // namespace

bool MainForm::AlarmViewMustWait() const {
    const bool inDialog = m_alarmViewDialog && m_alarmViewDialog->isVisible();
    // Any one of these holds the view back: the form's own modal flag, the form disabled, any
    // application modal widget up, or the tracked dialog still visible.
    return m_blockedByModal || !isEnabled() || QApplication::activeModalWidget() != nullptr || inDialog;
}

void MainForm::WaitForAlarmViewDialog(QWidget* keyboardTo) {
    // Only a separate top-level window whose parent lies inside this form counts as a dialog over
    // it; null, the form itself or any other window clears the tracked dialog.
    const bool over = keyboardTo && keyboardTo != this && keyboardTo->isWindow() && keyboardTo->parentWidget() &&
                      keyboardTo->parentWidget()->window() == this;
    m_alarmViewDialog = over ? keyboardTo : nullptr;
    // The watch and the destroyed connection are made once per dialog; a later call for the same
    // dialog only records it again.
    if (!over || keyboardTo->findChild<QObject*>(DialogCloseWatch::kName, Qt::FindDirectChildrenOnly)) return;
    // The QPointer makes the callback do nothing if the form is gone before the dialog hides.
    QPointer<MainForm> self(this);
    new DialogCloseWatch(*keyboardTo, [self] {
        if (self) self->ShowWaitingAlarmView();
    });
    // Covers a dialog deleted without being hidden first; the form is the receiver, so the
    // connection ends with it.
    connect(keyboardTo, &QObject::destroyed, this, &MainForm::ShowWaitingAlarmView);
}

void MainForm::ShowWaitingAlarmView() {
    if (!m_alarmViewWaiting) return;
    // After the dialog's own closing is done, which gives the window back its keyboard.
    QTimer::singleShot(0, this, [this] {
        // Checked again when the timer fires: an earlier pass may already have shown the view, or
        // a new modal may have come up meanwhile.
        if (!m_alarmViewWaiting || AlarmViewMustWait()) return;
        // std::exchange takes the kind and empties the slot before showing, so
        // ShowFolderAfterAlarm starts with nothing waiting.
        ShowFolderAfterAlarm(*std::exchange(m_alarmViewWaiting, std::nullopt));
    });
}

void MainForm::ShowFolderAfterAlarm(FolderGridKind kind, QWidget* keyboardTo) {
    // Once the form has ended, nothing is shown or stored.
    if (m_ended) return;
    WaitForAlarmViewDialog(keyboardTo);
    if (AlarmViewMustWait()) {
        // A later alarm overwrites an earlier waiting kind; only the latest is kept.
        m_alarmViewWaiting = kind;
        return;
    }
    m_alarmViewWaiting.reset();
    // Read before restoring and showing, since both change what isMinimized and isVisible report.
    const bool away = isMinimized() || !isVisible();
    // Clears only the minimised bit, so a maximised or full-screen state survives the restore.
    if (windowState() & Qt::WindowMinimized) setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    // Back from the taskbar it comes to the front; otherwise the keyboard goes where the alarms'
    // end gives it back (the window the operator was in), and an alarm still up keeps it.
    const QWidget* active = QApplication::activeWindow();
    if (away && !(active && KeptWithoutOwner(*active))) {
        raise();
        activateWindow();
    }
    if (!m_folderViews) return;
    // The view is filled in the window as it now stands, so its columns fit its real width.
    if (kind == FolderGridKind::Egc) m_folderViews->EGCButtonClick();
    else m_folderViews->InboxButtonClick();
}

}  // namespace tidepost
