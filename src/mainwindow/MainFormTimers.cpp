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

// Sets a timer on or off. Switching on a running timer leaves its countdown alone, so that a
// period keeps its rhythm whoever switches it on again.
void Enable(QTimer* timer, bool on) {
    if (!on) timer->stop();
    else if (!timer->isActive()) timer->start();
}

}  // namespace

QTimer* MainForm::MakeTimer(const char* name, int intervalMs) {
    auto* timer = new QTimer(this);
    timer->setObjectName(name);
    timer->setInterval(intervalMs);
    return timer;
}

void MainForm::EnableTimers(bool enable) {
    for (QTimer* timer : {m_timers.MessageTimer, m_timers.MBoxTimer, m_timers.Timer2, m_timers.ProgressTimer, m_timers.Timer1, m_timers.Timer60S, m_timers.GUITimer})
        Switch(timer, enable);
}

void MainForm::RunTick(const QTimer* timer, void (*tick)(Link&)) {
    RunTimerTick(m_foundation, m_timers.Ticking[timer], [&] { tick(m_link); });
}

void MainForm::RunDutyTick(const QTimer* timer, void (*tick)(Link&)) {
    RunTick(timer, tick);
    WakeStatusStrip();
}

// Timer1 rests through the engine: the tick switches it on again at its end, which lets it run
// only while the dialogue has work.
void MainForm::Timer1_Timer() { RunTick(m_timers.Timer1, tidepost::Timer1_Timer); }
void MainForm::Timer2_Timer() { RunDutyTick(m_timers.Timer2, tidepost::Timer2_Timer); }
void MainForm::Timer_60S_Timer() {
    RunTimerTick(m_foundation, m_timers.Ticking[m_timers.Timer60S], [&] {
        tidepost::Timer_60S_Timer(m_link);
        // Status changes the sent items' log could not take are tried again once a minute.
        if (m_messages) WriteWaitingOutboxChanges(*m_messages);
    });
    WakeStatusStrip();
}
// EventTimer and Winsock_timer follow the dialogue: one tick after each reply it has dealt with
// or a change of the transceiver's answering, more while a change is not taken in or the LAN
// link is being set up. Wake-ups that come before the tick are served by that one tick.
void MainForm::EventTimer_Timer() {
    RunTick(m_timers.EventTimer, tidepost::EventTimer_Timer);
    if (!EventTimerHasWork(m_link)) Rest(m_timers.EventTimer);
}
void MainForm::Winsock_timer_Timer() {
    RunTick(m_timers.WinsockTimer, tidepost::Winsock_timer_Timer);
    if (!WinsockTimerHasWork(m_link)) Rest(m_timers.WinsockTimer);
}
void MainForm::CloseDownTimer_Timer() { RunDutyTick(m_timers.CloseDownTimer, tidepost::CloseDownTimer_Timer); }
void MainForm::EGCTimer_Timer() { RunDutyTick(m_timers.EGCTimer, tidepost::EGCTimer_Timer); }
void MainForm::MessageTimer_Timer() { RunDutyTick(m_timers.MessageTimer, tidepost::MessageTimer_Timer); }

void MainForm::Rest(QTimer* timer) {
    // A timer its own tick switched off stays off: resting is only for a timer that is on.
    if (!timer->isActive()) return;
    timer->stop();
    m_timers.Resting.insert(timer);
}

void MainForm::Wake(QTimer* timer) {
    if (m_ended || timer->isActive() || m_timers.Resting.erase(timer) == 0) return;
    if (timer == m_timers.Timer1) {
        // Woken by a line to send or a reply's first text: that step needs no tick's wait.
        const LinkDialogue& d = m_link.Dialogue;
        const bool announced = d.DialogueState == 1 && d.ReplyBuffer.isEmpty() && d.DebugMode == 0;
        m_timers.Timer1->setInterval(announced || DialogueStepDueNow(m_link) ? 0 : kTimer1IntervalMs);
        m_timers.ReplyTimeOutTimer->stop();
    }
    timer->start();
}

void MainForm::StartDebugDisplay() {
    // The debug display's tickers run on Timer1 and ProgressTimer.
    Wake(m_timers.ProgressTimer);
    DialogueWorkArrived();
}

// A hidden window's strip waits for the window to be shown, which wakes it.
void MainForm::WakeStatusStrip() {
    if (isVisible()) Wake(m_timers.GUITimer);
}

void MainForm::StatusStripTick() {
    GUITimer_Timer();
    // The strip now shows what there is; the wake-ups that came since the last tick are served.
    Rest(m_timers.GUITimer);
}

void MainForm::WakeDialogueFollowers() {
    Wake(m_timers.EventTimer);
    Wake(m_timers.WinsockTimer);
    WakeStatusStrip();
}

void MainForm::DialogueWorkArrived() {
    Wake(m_timers.Timer1);
    WakeDialogueFollowers();
}

void MainForm::Switch(QTimer* timer, bool on) {
    m_timers.Resting.erase(timer);
    if (timer == m_timers.Timer1) m_timers.ReplyTimeOutTimer->stop();
    // An ended program starts nothing again, whatever a tick that was under way does last.
    Enable(timer, on && !m_ended);
}

void MainForm::SetEventTimerEnabled(bool enabled) { Switch(m_timers.EventTimer, enabled); }
void MainForm::SetTimer1Enabled(bool enabled) {
    Switch(m_timers.Timer1, enabled);
    if (!enabled) return;
    // The engine switches Timer1 on at the end of every tick. What the followers show and react
    // to changes when a reply has been dealt with (the dialogue back at idle) and when the
    // transceiver starts or stops answering: those steps wake them, the others do not. Without
    // work left Timer1 rests.
    const WindowTimers::DialogueMark mark{m_link.Dialogue.DialogueState == 0, m_foundation.gSession.MesConnected()};
    if ((mark.Idle && !m_timers.LastDialogue.Idle) || mark.Answering != m_timers.LastDialogue.Answering)
        WakeDialogueFollowers();
    m_timers.LastDialogue = mark;
    // A step that waits for nothing from the transceiver runs at once; text still coming gets the
    // engine's 60 ms.
    m_timers.Timer1->setInterval(DialogueStepDueNow(m_link) ? 0 : kTimer1IntervalMs);
    if (!DialogueHasWork(m_link)) {
        Rest(m_timers.Timer1);
        return;
    }
    // A quiet wait for a reply rests until the reply's first text announces itself (which wakes
    // Timer1) or its time-out falls due, when one tick runs as Timer1's would.
    const qint64 deadline = QuietReplyDeadline(m_link);
    if (deadline < 0 || !m_timers.Timer1->isActive() || m_foundation.Os.Clock == nullptr) return;
    Rest(m_timers.Timer1);
    const qint64 now = m_foundation.Os.Clock->MonotonicMs();
    m_timers.ReplyTimeOutTimer->start(int(std::clamp<qint64>(deadline - now + 1, 0, INT_MAX)));
}
void MainForm::SetTimer2Enabled(bool enabled) { Switch(m_timers.Timer2, enabled); }
void MainForm::SetCloseDownTimerEnabled(bool enabled) { Switch(m_timers.CloseDownTimer, enabled); }
void MainForm::SetEGCTimerEnabled(bool enabled) { SwitchWatchdog(m_timers.EGCTimer, enabled); }
void MainForm::SetMessageTimerEnabled(bool enabled) { SwitchWatchdog(m_timers.MessageTimer, enabled); }

// A watchdog is switched on when its download begins and counts from then: one already running
// (MessageTimer runs from start-up) starts afresh.
void MainForm::SwitchWatchdog(QTimer* timer, bool on) {
    if (on && !m_ended) timer->stop();
    Switch(timer, on);
}
void MainForm::SetWinsockTimerEnabled(bool enabled) { Switch(m_timers.WinsockTimer, enabled); }

}  // namespace tidepost
