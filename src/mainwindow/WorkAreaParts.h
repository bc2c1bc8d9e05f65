#pragma once
#include "mainwindow/IWorkAreaCommands.h"

namespace tidepost {

class MainForm;
struct DefaultMessageKeys;

// The window's own parts behind IWorkAreaCommands: the editor and the folder views the window
// owns, and the function keys handed to it (ConnectEditorWindows).
class WorkAreaParts : public IWorkAreaCommands {
public:
    explicit WorkAreaParts(MainForm& form) : m_form(form) {}

    // The function keys, living as long as the window; null: none.
    DefaultMessageKeys* Keys = nullptr;

    void EditorButton_Click() override;
    void DistressEditorButton_Click() override;
    void InboxButton_Click() override;
    void OutboxButton_Click() override;
    void EGCButton_Click() override;
    void mnuInfoLog_Click() override;
    void HandleEditorShortcutKeys(int& keyCode, int shift) override;
    void HandleFunctionKey(int& keyCode, int shift) override;
    bool SendButton_Click() override;
    void UpdateFMenu() override;

private:
    MainForm& m_form;
};

}  // namespace tidepost
