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
#include <QMessageBox>
#include <QPointer>
#include <QProgressBar>
#include <QScreen>
#include <QShowEvent>
#include <QWindowStateChangeEvent>
#include <QStatusBar>
#include <QTimer>

#include "foundation/HotList.h"
#include "foundation/ui/AlarmsUp.h"
#include "foundation/ui/KeyboardPlace.h"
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

// The window a queued box belongs to: the one the operator is in (the address book, a message
// window, a dialog), so the box is modal to that window and its closing leaves the window system
// nothing else to activate; for a box left open (an alarm came over it), the window under it; the
// main window while the operator is in another program or in a window that owns no boxes (a busy
// strip).
QWidget* BoxOwner(const KeyboardPlace& place, QWidget* mainWindow) {
    QWidget* owner = FirstPossibleOwner(place.ReturnTarget(mainWindow));
    return owner ? owner : mainWindow;
}

// The modal window is a box of the queue that is still open, not a question or dialog.
bool IsQueuedBox(const QWidget& window, const OpenNotices& notices) {
    const auto* box = qobject_cast<const QMessageBox*>(&window);
    return box != nullptr && notices.IsOpen(box->text());
}

}  // namespace

bool MainForm::NextNoticeMayComeUp() const {
    // A notice never lands on a question or dialog the operator is answering: it waits until the
    // modal window, or the question that is not modal, has closed. Nor does it come up under an
    // alarm: it waits until the alarms are acknowledged. One notice at a time, until an alarm has
    // come up over the one open (OpenNotices).
    if (AnAlarmIsUp() || QuestionOpen()) return false;
    const QWidget* modal = QApplication::activeModalWidget();
    if (modal != nullptr && !IsQueuedBox(*modal, m_notices)) return false;
    return m_notices.NoneHoldsBack();
}

void MainForm::MBoxTimer_Timer() {
    // Off while it decides. Called while it is off (before the start, after the end), it stays off.
    bool on = m_timers.MBoxTimer->isActive();
    m_timers.MBoxTimer->stop();
    cErrorQueue& queue = ErrorQueue(m_foundation);
    // An alarm up now has come up over the notices open: the texts after them no longer wait for
    // the operator to come back to them and close them.
    if (AnAlarmIsUp()) m_notices.PassOver();
    // A text still on the screen, in a box the operator has left open, does not come a second time.
    while (queue.Count() >= 1 && NextNoticeMayComeUp() && m_notices.IsOpen(queue.Peek().toString())) queue.Dequeue();
    if (queue.Count() >= 1 && NextNoticeMayComeUp()) {
        const QString text = queue.Dequeue().toString();
        MessageBoxRequest box;
        box.text = text;
        box.title = FormatMlString(MlText(m_foundation, 3866, QStringLiteral("%0 Info")), {m_foundation.gProductName});
        box.buttons = MsgButtons::Ok;
        // The text stays visible past a screen saver while the box is open.
        m_timers.ScreensaverTimer->setInterval(2000);
        m_timers.ScreensaverTimer->start();
        // It does not take the keyboard from the operator typing, nor from a window kept without
        // an owner: it comes up aside.
        const KeyboardPlace before = KeyboardPlace::Now();
        const QWidget* active = before.Window();
        const bool aside = m_typing->Typing() || (active && KeptWithoutOwner(*active));
        const int notice = m_notices.Open(text);
        try {
            if (aside && m_foundation.Os.Boxes) {
                QPointer<MainForm> self(this);
                m_foundation.Os.Boxes->ShowNoticeAside(box, this, [self, notice](QWidget* cameFrom) {
                    if (self) self->NoticeAsideClosed(notice, cameFrom);
                });
            } else if (m_foundation.Os.Boxes) {
                // It goes on ticking while the box is open, to see an alarm come up over it.
                if (on) KeepMBoxTimerOn();
                QPointer<MainForm> self(this);
                m_foundation.Os.Boxes->Show(box, BoxOwner(before, this));
                if (!self) return;
                m_notices.Close(notice);
                // Where the operator was in another program (or on another desktop), the window
                // system decides: the main window would pull the operator away from there.
                if (active) GiveKeyboardBackAfterBox(before);
                // Unless it was switched off meanwhile.
                on = on && (m_timers.MBoxTimer->isActive() || m_timers.Resting.count(m_timers.MBoxTimer) > 0);
            } else {
                m_notices.Close(notice);
            }
        } catch (...) {
            // Not shown: it comes again after the texts already waiting.
            m_notices.Close(notice);
            queue.Enqueue(text);
        }
        if (!m_notices.Any()) m_timers.ScreensaverTimer->stop();
    }
    if (on) KeepMBoxTimerOn();
}

void MainForm::KeepMBoxTimerOn() {
    if (m_ended) return;
    QTimer* timer = m_timers.MBoxTimer;
    // Texts still waiting keep it ticking (also while a modal window, an alarm or an open notice
    // holds them back), and so does a notice open, over which an alarm may come up; otherwise it
    // rests until the next text is queued.
    if (ErrorQueue(m_foundation).Count() >= 1 || m_notices.Any()) {
        m_timers.Resting.erase(timer);
        timer->start();
    } else {
        timer->stop();
        m_timers.Resting.insert(timer);
    }
}

void MainForm::GiveKeyboardBackAfterBox(const KeyboardPlace& place) {
    // Only while the keyboard was in the box: no window of the program is active now that it has
    // gone. An alarm up keeps the keyboard, and gives it back itself when acknowledged.
    if (m_ended || QApplication::activeWindow() != nullptr || AnAlarmIsUp()) return;
    place.GiveBack(this);
}

void MainForm::NoticeAsideClosed(int id, QWidget* cameFrom) {
    m_notices.Close(id);
    // Closed later, it gives the keyboard back where the operator was just before going to it,
    // not where the operator was when it came: the operator may have opened the address book or
    // a message window since.
    if (cameFrom) GiveKeyboardBackAfterBox(KeyboardPlace::Of(cameFrom));
    if (!m_notices.Any()) m_timers.ScreensaverTimer->stop();
}

}  // namespace tidepost
