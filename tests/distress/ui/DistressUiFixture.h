#pragma once
#include <QFile>

#include "distress/DistressFixture.h"
#include "distress/ui/DistressUi.h"

namespace tidepost::test {

// The distress area with its windows, made as the application makes them, and an "alarm.wav" in
// the program folder. `Base` is the core fixture the windows are added to.
template <typename Base = DistressFixture>
struct WithDistressUi : Base {
    WithDistressUi() {
        distressUi.InboxButtonClick = [this](QWidget*) { ++inboxOpened; };
        distressUi.EGCButtonClick = [this](QWidget*) { ++egcOpened; };
        WriteAlarmWav();
    }
    void WriteAlarmWav() {
        QFile wav(this->platform.ProgramFolder() + "/alarm.wav");
        if (wav.open(QIODevice::WriteOnly)) wav.write("RIFF");
    }
    void RemoveAlarmWav() { QFile::remove(this->platform.ProgramFolder() + "/alarm.wav"); }

    DistressUi distressUi{this->distress};
    int inboxOpened = 0;
    int egcOpened = 0;
};

using DistressUiFixture = WithDistressUi<>;

}  // namespace tidepost::test
