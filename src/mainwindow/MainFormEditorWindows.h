#pragma once
#include <memory>

#include "editor/DefaultMessageKeys.h"
#include "editor/MessageViewer.h"
#include "mainwindow/MainFormFunctionKeys.h"

namespace tidepost {

struct Foundation;

// The message viewer and the default-message keys, with what they reach in the main window
// (joined by MainForm::ConnectEditorWindows).
struct EditorWindows {
    explicit EditorWindows(Foundation& f) : Viewer(f), Keys(f) {}
    MessageViewer Viewer;
    DefaultMessageKeys Keys;
    // The main window as the keys see it, from ConnectEditorWindows on.
    std::unique_ptr<MainFormFunctionKeys> KeysHost;
};

}  // namespace tidepost
