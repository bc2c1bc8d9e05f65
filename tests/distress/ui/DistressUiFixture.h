#pragma once
#include <QFile>
#include <QList>

#include "distress/DistressFixture.h"
#include "distress/ui/DistressUi.h"
#include "distress/ui/IAlarmViews.h"

namespace tidepost::test {

// The main window's views as the alarms open them: each opening counted, and the window the
// keyboard was to go back to recorded.
struct RecordedAlarmViews : IAlarmViews {
    void ShowInboxAfterAlarm(QWidget* keyboardTo) override {
        ++Inbox;
        KeyboardTo << keyboardTo;
    }
    void ShowEgcAfterAlarm(QWidget* keyboardTo) override {
        ++Egc;
        KeyboardTo << keyboardTo;
    }
    int Inbox = 0;
    int Egc = 0;
    QList<QWidget*> KeyboardTo;
};

// The distress area with its windows, made as the application makes them, and an "alarm.wav" in
// the program folder. `Base` is the core fixture the windows are added to.
template <typename Base = DistressFixture>
struct WithDistressUi : Base {
    WithDistressUi() {
        distressUi.Context.Views = &views;
        WriteAlarmWav();
    }
    // Each as a start finds "alarm.wav": the sound is read again when it is next asked for.
    void WriteAlarmWav() {
        QFile wav(AlarmWavPath());
        if (wav.open(QIODevice::WriteOnly)) wav.write(kAlarmWav);
        this->f.WaveFiles.clear();
    }
    void RemoveAlarmWav() {
        QFile::remove(AlarmWavPath());
        this->f.WaveFiles.clear();
    }
    // A file whose every read fails: this process's memory at address 0.
    void MakeAlarmWavUnreadable() {
        RemoveAlarmWav();
        QFile::link(QStringLiteral("/proc/self/mem"), AlarmWavPath());
    }
    QString AlarmWavPath() const { return this->platform.ProgramFolder() + "/alarm.wav"; }
    static constexpr const char* kAlarmWav = "RIFF";

    DistressUi distressUi{this->distress};
    RecordedAlarmViews views;
    int& inboxOpened = views.Inbox;
    int& egcOpened = views.Egc;
};

using DistressUiFixture = WithDistressUi<>;

}  // namespace tidepost::test
