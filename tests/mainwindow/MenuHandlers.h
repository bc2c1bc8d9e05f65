#pragma once
#include <functional>

#include "mainwindow/ActionsMenuCommands.h"
#include "mainwindow/DebugMenuCommands.h"
#include "mainwindow/DistressMenuCommands.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/SetupMenuCommands.h"

namespace tidepost::test {

// A menu command as a test's table names it, run on the window it is given.
using MenuHandler = std::function<void(MainForm&)>;

// The handler `run` of the window's own instance of a menu's command class.
template <class Menu>
MenuHandler On(Menu& (MainForm::*menu)(), void (Menu::*run)()) {
    return [menu, run](MainForm& form) { ((form.*menu)().*run)(); };
}

// Each command class's handlers, on the window's instance of that class.
inline MenuHandler Menu(void (ActionsMenuCommands::*run)()) { return On(&MainForm::ActionsMenu, run); }
inline MenuHandler Menu(void (DebugMenuCommands::*run)()) { return On(&MainForm::DebugMenu, run); }
inline MenuHandler Menu(void (DistressMenuCommands::*run)()) { return On(&MainForm::DistressMenu, run); }
inline MenuHandler Menu(void (SetupMenuCommands::*run)()) { return On(&MainForm::SetupMenu, run); }

}  // namespace tidepost::test
