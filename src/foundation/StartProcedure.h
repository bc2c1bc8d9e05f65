#pragma once
#include <functional>

namespace tidepost {

struct Foundation;

// The start of the program: English first, the string table, the stored language, the refusal of
// a second copy, the data folder and settings file, then the language dialog, which announces the
// stored language and asks for one until the user has confirmed one (a program without the
// desktop side, which provides the dialog, asks none). Only then is `showMainForm`
// called to create, load and show the main window, so everything its load builds from the string
// table is in the chosen language. False when this copy may not run: it has shown why (another
// copy runs for this user or on the data folder, or a lock could not be made) and must end at once. An end requested
// during the start (FoundationWindows::EndRequested) stops it before the language dialog and the
// main window.
bool Main(Foundation& f, const std::function<void()>& showMainForm);

// When another copy of the program runs for this user (the platform's instance lock is held), asks
// it to bring its window to the front, shows "Tidepost instance already running." titled "Info" and
// gives true; when a copy of any account runs on the data folder (the platform's data-folder lock
// is held), says so in a box titled "Info" and gives true; when either lock cannot be made (the
// user's in the runtime folder, or in the data folder where there is none; the data folder's in
// it), shows the file error box of "(Main)" and gives true as well. Otherwise this copy holds both
// locks for as long as it runs, listens beside the user's lock for the requests of later copies
// (each brings this copy to the front through the foundation's dialogs) and gives false. The start-up
// recovery of the stores, the clean-up of staging files and "PC Cleared" run only after it.
bool RefuseSecondCopy(Foundation& f);

}  // namespace tidepost
