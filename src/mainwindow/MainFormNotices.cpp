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
// nothing else to activate; the main window while the operator is in another program or in a
// window that owns no boxes (a busy strip).
QWidget* BoxOwner(const KeyboardPlace& place, QWidget* mainWindow) {
    QWidget* owner = place.ReturnTarget(mainWindow);
    return owner && MayOwnWindows(*owner) ? owner : mainWindow;
}

}  // namespace

void MainForm::MBoxTimer_Timer() {
    // Off while a box is open, so the next text waits until this one has been closed.
    const bool wasActive = m_timers.MBoxTimer->isActive();
    m_timers.MBoxTimer->stop();
    cErrorQueue& queue = ErrorQueue(m_foundation);
    // A notice never lands on a question or dialog the operator is answering: it waits until the
    // modal window, or the question that is not modal, has closed. Nor does it come up under an
    // alarm: it waits until the alarms are acknowledged. One notice at a time.
    if (queue.Count() >= 1 && QApplication::activeModalWidget() == nullptr && !QuestionOpen() && !m_noticeAsideOpen &&
        !AnAlarmIsUp()) {
        const QString text = queue.Dequeue().toString();
        MessageBoxRequest box;
        box.text = text;
        box.title = FormatMlString(MlText(m_foundation, 3866, QStringLiteral("%0 Info")), {m_foundation.gProductName});
        box.buttons = MsgButtons::Ok;
        // The text stays visible past a screen saver while the box is open.
        m_timers.ScreensaverTimer->setInterval(2000);
        m_timers.ScreensaverTimer->start();
        // It does not take the keyboard from the operator typing, nor from a window kept without
        // an owner: it comes up aside, and the next text waits until it has been closed.
        const KeyboardPlace before = KeyboardPlace::Now();
        const QWidget* active = before.Window();
        const bool aside = m_typing->Typing() || (active && KeptWithoutOwner(*active));
        try {
            if (aside && m_foundation.Os.Boxes) {
                m_noticeAsideOpen = true;
                m_mboxRanBeforeNotice = false;
                m_beforeNoticeAside = before;
                QPointer<MainForm> self(this);
                m_foundation.Os.Boxes->ShowNoticeAside(box, this, [self] {
                    if (self) self->NoticeAsideClosed();
                });
            } else if (m_foundation.Os.Boxes) {
                QPointer<MainForm> self(this);
                m_foundation.Os.Boxes->Show(box, BoxOwner(before, this));
                if (self) GiveKeyboardBackAfterBox(before);
            }
        } catch (...) {
            // Not shown: it comes again after the texts already waiting.
            m_noticeAsideOpen = false;
            queue.Enqueue(text);
        }
        if (!m_noticeAsideOpen) m_timers.ScreensaverTimer->stop();
    }
    // Texts still waiting keep it ticking (also while a modal window or an alarm holds them
    // back); with the queue empty it rests until the next text is queued. While a notice is open
    // aside it waits for its closing.
    if (wasActive && !m_ended) {
        if (m_noticeAsideOpen) m_mboxRanBeforeNotice = true;
        else if (queue.Count() >= 1) m_timers.MBoxTimer->start();
        else m_timers.Resting.insert(m_timers.MBoxTimer);
    }
}

void MainForm::GiveKeyboardBackAfterBox(const KeyboardPlace& place) {
    // Only while the keyboard was in the box: no window of the program is active now that it has
    // gone. An alarm up keeps the keyboard, and gives it back itself when acknowledged.
    if (m_ended || QApplication::activeWindow() != nullptr || AnAlarmIsUp()) return;
    place.GiveBack(this);
}

void MainForm::NoticeAsideClosed() {
    if (!m_noticeAsideOpen) return;
    m_noticeAsideOpen = false;
    GiveKeyboardBackAfterBox(std::exchange(m_beforeNoticeAside, KeyboardPlace()));
    m_timers.ScreensaverTimer->stop();
    if (!m_mboxRanBeforeNotice || m_ended) return;
    if (ErrorQueue(m_foundation).Count() >= 1) m_timers.MBoxTimer->start();
    else m_timers.Resting.insert(m_timers.MBoxTimer);
}

}  // namespace tidepost
