/*
 * Runs the sound test: Start starts a one-second timer and each tick plays the alarm unless a
 * sound of this window is still playing. PlayAlarm sets m_playing and SoundEnded clears it. A tick
 * that comes while a sound plays only sets m_tickDue, and SoundEnded then starts the next sound.
 * ShowStopped stops the timer, drops any pending tick and resets the status and buttons; Stop uses
 * it, and so does a failed sound with its error text.
 */
#include "config/ui/TestSoundForm.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <memory>

#include "config/ui/ConfigUiContext.h"
#include "foundation/ui/DialogKeys.h"
#include "foundation/Foundation.h"
#include "foundation/GeneralRoutines.h"
#include "foundation/IMainForm.h"
#include "foundation/MlText.h"
#include "foundation/ui/WindowPlacement.h"

namespace tidepost {

TestSoundForm::TestSoundForm(ConfigUiContext& ctx, std::function<void()> unload)
    : CaptionedWindow(ctx.F, "TestSoundForm", kFixedDialog), m_unload(std::move(unload)) {
    setWindowTitle("Test sound");
    Label1 = new QLabel("Test the Tidepost alarm sound. ", this);
    Label1->setObjectName("Label1");
    StatusLabel = new QLabel(this);
    StatusLabel->setObjectName("StatusLabel");
    StartButton = new QPushButton("Start sound", this);
    StartButton->setObjectName("StartButton");
    StopButton = new QPushButton("Stop sound", this);
    StopButton->setObjectName("StopButton");
    Command1 = new QPushButton("Cancel", this);
    Command1->setObjectName("Command1");
    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    // One tick a second, so at most one new sound a second.
    Timer1->setInterval(1000);
    auto* grid = new QGridLayout(this);
    grid->addWidget(Label1, 0, 0, 1, 3);
    grid->addWidget(StatusLabel, 1, 0, 1, 3);
    grid->addWidget(StartButton, 2, 0);
    grid->addWidget(StopButton, 2, 1);
    grid->addWidget(Command1, 2, 2);
    setTabOrder(StartButton, StopButton);
    setTabOrder(StopButton, Command1);
    connect(StartButton, &QPushButton::clicked, this, [this] { StartButton_Click(); });
    connect(StopButton, &QPushButton::clicked, this, [this] { StopButton_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
    InstallDialogKeys(*this, [this] { Command1_Click(); });

    AddCaption(2510, [this](const QString& t) { setWindowTitle(t); });
    AddCaption(2514, [this](const QString& t) { Label1->setText(t); });
    AddCaption(2512, [this](const QString& t) { StartButton->setText(t); });
    AddCaption(2511, [this](const QString& t) { StopButton->setText(t); });
    AddCaption(9, [this](const QString& t) { Command1->setText(t); });
    FinishLoad();
    // Opens in the stopped state: Start enabled, Stop grey, timer idle.
    ShowStopped(2513, "Sound stopped");
    setMinimumWidth(Twips(4800));
    adjustSize();
    CentreOverMainWindow(*this, m_f.Windows.MainForm ? m_f.Windows.MainForm->Form() : nullptr);
}

void TestSoundForm::ShowForm() {
    show();
    raise();
    activateWindow();
}

void TestSoundForm::ShowStopped(int stringId, const char* english) {
    // With the timer stopped and no tick due, a sound still playing ends without starting another.
    Timer1->stop();
    m_tickDue = false;
    StatusLabel->setText(MlText(m_f, stringId, english));
    // The keyboard stays on the window when the button it was on goes grey.
    const bool onStop = StopButton->hasFocus();
    // Start is enabled before it takes the focus, since a disabled button cannot take it, and Stop
    // goes grey only after the focus has left it.
    StartButton->setEnabled(true);
    if (onStop) StartButton->setFocus();
    StopButton->setEnabled(false);
}

void TestSoundForm::StartButton_Click() {
    // The first sound comes with the first tick.
    Timer1->start();
    StatusLabel->setText(MlText(m_f, 2783, "Sound playing..."));
    StartButton->setEnabled(false);
    StopButton->setEnabled(true);
    // Stop was enabled on the line before, so it can take the focus.
    StopButton->setFocus();
}

void TestSoundForm::StopButton_Click() {
    // A sound that is playing plays to its end.
    ShowStopped(2513, "Sound stopped");
}

void TestSoundForm::Command1_Click() { m_unload(); }

void TestSoundForm::Timer1_Timer() {
    // Only a flag: three ticks during one long sound still give a single replay when it ends.
    if (m_playing) {
        m_tickDue = true;
        return;
    }
    PlayAlarm();
}

void TestSoundForm::PlayAlarm() {
    m_playing = true;
    // An end reported before PlayWaveFile returns is a player that could not start.
    auto inCall = std::make_shared<bool>(true);
    auto endedInCall = std::make_shared<bool>(false);
    // The callback may run after the window is gone; QPointer becomes null then and the end is
    // ignored.
    QPointer<TestSoundForm> self(this);
    const bool started = PlayWaveFile(m_f, QStringLiteral("alarm.wav"), [self, inCall, endedInCall](bool played) {
        // Inside the call only the early end is noted; PlayAlarm reports it once after the call
        // returns.
        if (*inCall) {
            *endedInCall = true;
            return;
        }
        if (self) self->SoundEnded(played);
    });
    *inCall = false;
    // A refused start or an end inside the call both count as not played, so the window shows the
    // error and stops.
    if (!started || *endedInCall) SoundEnded(false);
}

void TestSoundForm::SoundEnded(bool played) {
    m_playing = false;
    if (!played) {
        // Never "playing" while nothing can be heard.
        ShowStopped(3440, "The alarm sound could not be played.");
        return;
    }
    // Replays only while the test runs: a sound of 1.5 s started at 0 s sees the tick at 1 s set
    // the flag and at 1.5 s starts the next sound at once; after Stop the timer is inactive and
    // nothing replays.
    if (m_tickDue && Timer1->isActive()) {
        m_tickDue = false;
        PlayAlarm();
    }
}

void TestSoundForm::closeEvent(QCloseEvent* event) {
    event->accept();
    m_unload();
}

}  // namespace tidepost
