/*
 * Forwards the window's work-area commands to its editor, Send command, folder views and function
 * keys. Any of these may be null, and each call then does nothing.
 */
#include "mainwindow/WorkAreaParts.h"

#include "editor/DefaultMessageKeys.h"
#include "editor/FolderViews.h"
#include "editor/MessageEditor.h"
#include "mainwindow/MainFormSendCommand.h"

namespace tidepost {

void WorkAreaParts::EditorButton_Click() {
    if (m_editor) m_editor->EditorButton_Click();
}

void WorkAreaParts::DistressEditorButton_Click() {
    if (m_editor) m_editor->DistressEditorButton_Click();
}

void WorkAreaParts::InboxButton_Click() {
    if (m_views) m_views->InboxButton_Click();
}

void WorkAreaParts::OutboxButton_Click() {
    if (m_views) m_views->OutboxButton_Click();
}

void WorkAreaParts::EGCButton_Click() {
    if (m_views) m_views->EGCButton_Click();
}

void WorkAreaParts::mnuInfoLog_Click() {
    if (m_views) m_views->mnuInfoLog_Click();
}

void WorkAreaParts::HandleEditorShortcutKeys(int& keyCode, int shift) {
    if (m_editor) m_editor->HandleEditorShortcutKeys(keyCode, shift);
}

void WorkAreaParts::HandleFunctionKey(int& keyCode, int shift) {
    if (Keys) Keys->HandleFunctionKey(keyCode, shift);
}

bool WorkAreaParts::SendButton_Click() {
    // False tells the caller that no Send command exists, so nothing was sent.
    if (!m_send) return false;
    m_send->SendButton_Click();
    return true;
}

void WorkAreaParts::UpdateFMenu() {
    // Both the keys and their host are needed; without either the F menu is left as it is.
    if (Keys && Keys->Host) Keys->Host->UpdateFMenu();
}

}  // namespace tidepost
