#include "mainwindow/WorkAreaParts.h"

#include "editor/DefaultMessageKeys.h"
#include "editor/FolderViews.h"
#include "editor/MessageEditor.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainFormEditor.h"
#include "mainwindow/MainFormSendCommand.h"

namespace tidepost {

namespace {

MessageEditor* EditorOf(const MainForm& form) {
    MainFormEditor* glue = form.EditorGlue();
    return glue ? glue->Editor() : nullptr;
}

}  // namespace

void WorkAreaParts::EditorButton_Click() {
    if (MessageEditor* editor = EditorOf(m_form)) editor->EditorButton_Click();
}

void WorkAreaParts::DistressEditorButton_Click() {
    if (MessageEditor* editor = EditorOf(m_form)) editor->DistressEditorButton_Click();
}

void WorkAreaParts::InboxButton_Click() {
    if (FolderViews* views = m_form.Folders()) views->InboxButton_Click();
}

void WorkAreaParts::OutboxButton_Click() {
    if (FolderViews* views = m_form.Folders()) views->OutboxButton_Click();
}

void WorkAreaParts::EGCButton_Click() {
    if (FolderViews* views = m_form.Folders()) views->EGCButton_Click();
}

void WorkAreaParts::mnuInfoLog_Click() {
    if (FolderViews* views = m_form.Folders()) views->mnuInfoLog_Click();
}

void WorkAreaParts::HandleEditorShortcutKeys(int& keyCode, int shift) {
    if (MessageEditor* editor = EditorOf(m_form)) editor->HandleEditorShortcutKeys(keyCode, shift);
}

void WorkAreaParts::HandleFunctionKey(int& keyCode, int shift) {
    if (Keys) Keys->HandleFunctionKey(keyCode, shift);
}

bool WorkAreaParts::SendButton_Click() {
    MainFormEditor* glue = m_form.EditorGlue();
    MainFormSendCommand* send = glue ? glue->SendCommand() : nullptr;
    if (!send) return false;
    send->SendButton_Click();
    return true;
}

void WorkAreaParts::UpdateFMenu() {
    if (Keys && Keys->Host) Keys->Host->UpdateFMenu();
}

}  // namespace tidepost
