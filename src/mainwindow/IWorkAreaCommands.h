#pragma once

namespace tidepost {

// What the window's view buttons, keys and language change ask of the parts that own the work
// area: the message editor, the folder views and the function keys. The window reaches its own
// parts through it (WorkAreaParts); a part that is not there does nothing.
class IWorkAreaCommands {
public:
    virtual ~IWorkAreaCommands() = default;

    // The view buttons and their menu items.
    virtual void EditorButton_Click() = 0;
    virtual void DistressEditorButton_Click() = 0;
    virtual void InboxButton_Click() = 0;
    virtual void OutboxButton_Click() = 0;
    // The EGC and info-log views, loaded again.
    virtual void EGCButton_Click() = 0;
    virtual void mnuInfoLog_Click() = 0;

    // The key map's steps; a step that sets keyCode to 0 consumes the key.
    virtual void HandleEditorShortcutKeys(int& keyCode, int shift) = 0;
    virtual void HandleFunctionKey(int& keyCode, int shift) = 0;
    // Sends the editor's message; false when there is no send command (no message area).
    virtual bool SendButton_Click() = 0;

    // The captions of the function-key menu items from the stored default messages.
    virtual void UpdateFMenu() = 0;
};

}  // namespace tidepost
