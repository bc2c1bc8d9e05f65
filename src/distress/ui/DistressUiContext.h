#pragma once
#include "distress/ui/AlarmKeyboard.h"

namespace tidepost {

struct Distress;
struct Foundation;
class IAlarmViews;
class IDistressWindows;

// What the distress area's windows are built with: the area's state, the foundation, the state
// the alarms share and the way to the other windows of the area. DistressUi owns one and builds
// its windows with it; a window can be built with one alone.
struct DistressUiContext {
    DistressUiContext(Distress& d, IDistressWindows& windows);
    DistressUiContext(const DistressUiContext&) = delete;
    DistressUiContext& operator=(const DistressUiContext&) = delete;

    // The area's state, whose procedures the windows call (its link among them); the foundation
    // the windows use.
    Distress& D;
    Foundation& F;
    // The other windows of the area, as a window opens them or lets itself go.
    IDistressWindows& Windows;
    // The main window's views, which a confirmed alarm opens; set by the application while the
    // main window exists, null before and after.
    IAlarmViews* Views = nullptr;
    // A failed alarm sound has been written to the error log in this run.
    bool SoundFailureLogged = false;
    // Which of the alarms up holds the keyboard.
    AlarmKeyboard Alarms;
};

}  // namespace tidepost
