#pragma once

namespace tidepost::test {

// Lets every ScriptedMessageBoxes of the program keep a box's owner while OnShow runs and show
// modal dialogs (see ScriptedMessageBoxes); the widget programs' main calls it once.
void InstallScriptedDialogs();

}  // namespace tidepost::test
