#pragma once
#include <QStringList>
#include <functional>
#include <memory>

#include "mainwindow/IWorkAreaCommands.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainFormEditor.h"
#include "mainwindow/WorkAreaParts.h"

namespace tidepost::test {

// Stands in for the parts of the main window's work area: records each command by name and hands
// it on to Real when given (the window's own parts), all but the send, which is only recorded
// (and is missing when NoSendCommand). ShortcutKeys, when given, is the editor's key step.
class FakeWorkArea : public IWorkAreaCommands {
public:
    void EditorButton_Click() override { Record("EditorButton_Click", &IWorkAreaCommands::EditorButton_Click); }
    void DistressEditorButton_Click() override {
        Record("DistressEditorButton_Click", &IWorkAreaCommands::DistressEditorButton_Click);
    }
    void InboxButton_Click() override { Record("InboxButton_Click", &IWorkAreaCommands::InboxButton_Click); }
    void OutboxButton_Click() override { Record("OutboxButton_Click", &IWorkAreaCommands::OutboxButton_Click); }
    void EGCButton_Click() override { Record("EGCButton_Click", &IWorkAreaCommands::EGCButton_Click); }
    void mnuInfoLog_Click() override { Record("mnuInfoLog_Click", &IWorkAreaCommands::mnuInfoLog_Click); }
    void HandleEditorShortcutKeys(int& keyCode, int shift) override {
        if (ShortcutKeys) ShortcutKeys(keyCode, shift);
        else if (Real) Real->HandleEditorShortcutKeys(keyCode, shift);
    }
    void HandleFunctionKey(int& keyCode, int shift) override {
        if (Real) Real->HandleFunctionKey(keyCode, shift);
    }
    bool SendButton_Click() override {
        if (NoSendCommand) return false;
        Calls << "SendButton_Click";
        return true;
    }
    void UpdateFMenu() override {
        Calls << "UpdateFMenu";
        if (OnUpdateFMenu) OnUpdateFMenu();
        else if (Real) Real->UpdateFMenu();
    }

    int Count(const char* command) const { return static_cast<int>(Calls.count(QString::fromLatin1(command))); }

    IWorkAreaCommands* Real = nullptr;
    QStringList Calls;
    bool NoSendCommand = false;
    std::function<void(int& keyCode, int shift)> ShortcutKeys;
    std::function<void()> OnUpdateFMenu;

private:
    void Record(const char* command, void (IWorkAreaCommands::*run)()) {
        Calls << QString::fromLatin1(command);
        if (Real) (Real->*run)();
    }
};

// The parts of `form`'s work area as the window builds its own (WorkAreaParts), for a fake built
// into the window in their place to hand on to.
inline std::unique_ptr<WorkAreaParts> OwnWorkAreaParts(MainForm& form) {
    MainFormEditor* glue = form.EditorGlue();
    return std::make_unique<WorkAreaParts>(glue->Editor(), glue->SendCommand(), form.Folders());
}

}  // namespace tidepost::test
