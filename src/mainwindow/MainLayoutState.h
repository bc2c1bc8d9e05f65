#pragma once
#include "mainwindow/MainLayout.h"

namespace tidepost {

// What the main window's layout keeps between its calls.
struct MainLayoutState {
    // The header rows and the "Views:" column wanted.
    struct Rows {
        bool To = false, Cc = false, Bcc = false, Subject = false, LogFrame = false;
        // What the provider rule allowed at the last MainFormSetUp, before compact mode.
        bool CcAllowed = false, BccAllowed = false;
        // What the provider rule allowed at the last MainFormSetUp in the editor view.
        bool EditorCcAllowed = false, EditorBccAllowed = false;
    };
    Rows Wanted;
    // The "Views:" frame's height as the view buttons left it, in twips.
    int LogFrameHeight = 5145;
    int LogFrameTop = 2460;
    // The layout as the last MainFormSetUp or Form_Resize left it.
    MainLayout Layout;
    // How deep Form_Resize is nested in itself.
    int ResizeDepth = 0;
};

}  // namespace tidepost
