#pragma once

namespace tidepost {

// From the call on, Tab or Shift+Tab on the only control of its window that Tab stops at (a
// notice's only button) tells a screen reader of that control again. Qt moves the focus nowhere and
// tells nothing, so the operator heard nothing, and a reader whose place was elsewhere stayed
// there. A reader hears the window take the keyboard, then the control (told a moment later by the
// timer "TabOnTheOnlyStopTimer"). Calling it again changes nothing.
void TellTheOnlyTabStopOnTab();

}  // namespace tidepost
