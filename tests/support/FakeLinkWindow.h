/*
 * Test doubles for the windows the link code talks to. FakeLinkWindow keeps each timer's last
 * state, label, bar and menu value it is given, and logs order-sensitive calls to Calls and every
 * timer switch to TimerCalls. FakeTerminalWindow keeps its text and the calls made on it.
 * FakeDistressTest counts events, link losses and ended tests, and runs a test's hooks while its
 * window is shown modally and when a test ends.
 */
#pragma once
#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>

#include "link/ILinkWindow.h"
#include "link/ITerminalWindow.h"
#include "link/IDistressTest.h"

namespace tidepost::test {

// Stands in for the main window as the link sees it: remembers what was put on it. Calls that
// matter for ordering are also written to Calls ("UnloadWaitForm", "ShowPleaseWait", ...), where
// a test's own handlers can add theirs.
class FakeLinkWindow : public ILinkWindow {
public:
    void EnableTimers(bool on) override {
        // Five timers are switched in this fixed order, each logged to TimerCalls, so a test can
        // check the whole sequence of one call.
        for (const char* name : {"MessageTimer", "MBoxTimer", "Timer2", "Timer1", "Timer_60S"}) SetTimer(name, on);
    }
    void SetEventTimerEnabled(bool on) override { SetTimer("EventTimer", on); }
    void SetTimer1Enabled(bool on) override { SetTimer("Timer1", on); }
    void SetTimer2Enabled(bool on) override { SetTimer("Timer2", on); }
    void SetCloseDownTimerEnabled(bool on) override { SetTimer("CloseDownTimer", on); }
    void SetEGCTimerEnabled(bool on) override { SetTimer("EGCTimer", on); }
    void SetMessageTimerEnabled(bool on) override { SetTimer("MessageTimer", on); }
    void SetWinsockTimerEnabled(bool on) override { SetTimer("Winsock_timer", on); }
    // Only counted, so a test can see how often work was announced.
    void DialogueWorkArrived() override { ++WorkArrivals; }

    void SetLabel1Caption(const QString& caption) override { Label1 = caption; }
    void SetLabel4Caption(const QString& caption) override { Label4 = caption; }
    // The label reads back its last set value, starting from "T1: " before any set.
    QString Label10Caption() const override { return Label10; }
    void SetLabel10Caption(const QString& caption) override { Label10 = caption; }

    bool IsLogPCCommChecked() const override { return LogPCComm; }
    void SetLogPCCommChecked(bool checked) override { LogPCComm = checked; }
    void UpdateMenu(bool enable) override { MenuUpdates.append(enable); }
    void SetMobileStatus(int code) override { MobileStatus = code; }
    void SetAntenneBarValue(int value) override { AntenneBar = value; }
    void SetPCConnBarColor(int color) override { PCConnBarColor = color; }
    void SetTCUConnBarColor(int color) override { TCUConnBarColor = color; }

    void ShowWaitForm() override { Calls.append("ShowWaitForm"); }
    void UnloadWaitForm() override { Calls.append("UnloadWaitForm"); }
    bool IsPleaseWaitVisible() const override { return PleaseWaitVisible; }
    // Showing the wait box sets its caption and makes it visible. Hiding it clears only the
    // visibility and leaves the last caption readable.
    void ShowPleaseWait(const QString& caption) override {
        Calls.append("ShowPleaseWait");
        PleaseWaitCaption = caption;
        PleaseWaitVisible = true;
    }
    void HidePleaseWait() override {
        Calls.append("HidePleaseWait");
        PleaseWaitVisible = false;
    }
    void UnloadMainForm() override { Calls.append("UnloadMainForm"); }
    void InsertToEditor(const QString& text) override { Inserted.append(text); }

    // A timer never switched reads as off.
    bool TimerOn(const QString& name) const { return Timers.value(name, false); }

    QMap<QString, bool> Timers;
    QStringList Inserted;  // what the link put into the editor
    // Unlike Timers, which keeps only the last state, this keeps every switch, repeats included.
    QStringList TimerCalls;  // "Timer1 off", "Timer1 on", ...
    int WorkArrivals = 0;    // calls of DialogueWorkArrived
    QString Label1;
    QString Label4;
    QString Label10 = "T1: ";
    bool LogPCComm = false;
    QList<bool> MenuUpdates;
    // These start at -1 until the link sets them.
    int MobileStatus = -1;
    int AntenneBar = -1;
    int PCConnBarColor = -1;
    int TCUConnBarColor = -1;
    bool PleaseWaitVisible = false;
    QString PleaseWaitCaption;
    // Shared with a test's own handlers, so one list can show how window calls and test events
    // interleave.
    QStringList Calls;

private:
    // Timers and TimerCalls are both updated here, so they always agree on the last state.
    void SetTimer(const QString& name, bool on) {
        Timers[name] = on;
        TimerCalls.append(name + (on ? " on" : " off"));
    }
};

// The terminal window: shown or not, and what the engine asked of it.
class FakeTerminalWindow : public ITerminalWindow {
public:
    bool IsVisible() const override { return Visible; }
    void Show() override {
        Calls.append("Show");
        // Clearing ShowMakesVisible lets a test play a Show that leaves the window hidden, while
        // the call is still logged.
        if (ShowMakesVisible) Visible = true;
    }
    void InitPrompt() override { Calls.append("InitPrompt"); }
    void FocusTerminalWindow() override { Calls.append("Focus"); }
    void MoveCaretToEnd() override { Calls.append("MoveCaretToEnd"); }
    void AppendText(const QString& text) override { Text += text; }
    // QString::right keeps the last count characters; a count at or beyond the length keeps the
    // whole text.
    void KeepLastCharacters(int count) override { Text = Text.right(count); }

    bool Visible = false;
    QString Text;  // the text box `TerminalWindow`
    bool ShowMakesVisible = true;
    QStringList Calls;
};

class FakeDistressTest : public IDistressTest {
public:
    bool IsVisible() const override { return Visible; }
    // Event codes are stored in arrival order for the test to compare.
    void HandleEvent(int event) override { Events.append(event); }
    void LinkLost() override { ++LinkLosses; }
    // Records the owner; OnShowModal plays what happens while the window is open.
    void ShowModal(QWidget* owner) override {
        ModalOwners.append(owner);
        if (OnShowModal) OnShowModal();
    }
    int GetState() const override { return State; }
    // The count rises before the hook runs, so a hook sees its own call counted.
    void EndTest() override {
        ++EndTests;
        if (OnEndTest) OnEndTest();
    }
    bool Visible = false;
    int State = 0;
    int EndTests = 0;
    int LinkLosses = 0;
    QList<QWidget*> ModalOwners;
    std::function<void()> OnShowModal;
    std::function<void()> OnEndTest;
    QList<int> Events;
};

}  // namespace tidepost::test
