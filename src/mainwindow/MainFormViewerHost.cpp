#include "mainwindow/MainFormViewerHost.h"

#include <QAbstractButton>
#include <QAction>

#include "editor/FolderViews.h"
#include "editor/MessageEditor.h"
#include "foundation/MenuItemNames.h"
#include "link/CommonDialogs.h"
#include "mainwindow/MainForm.h"
#include "mainwindow/MainFormEditor.h"

namespace tidepost {

namespace {

void TriggerItem(const MainForm& form, const char* name) {
    if (QAction* item = form.findChild<QAction*>(name)) item->trigger();
}

}  // namespace

MainFormViewerHost::MainFormViewerHost(MainForm& form, Link& link) : m_form(form), m_link(link) {}

void MainFormViewerHost::GetNextMessage(int messageType) {
    FolderViews* views = m_form.Folders();
    if (!views) return;
    switch (messageType) {
    case 1: views->GetNextInboxMessage(); break;
    case 2: views->GetNextOutboxMessage(); break;
    case 3: views->GetNextEgcMessage(); break;
    default: break;
    }
}

void MainFormViewerHost::GetPrevMessage(int messageType) {
    FolderViews* views = m_form.Folders();
    if (!views) return;
    switch (messageType) {
    case 1: views->GetPrevInboxMessage(); break;
    case 2: views->GetPrevOutboxMessage(); break;
    case 3: views->GetPrevEgcMessage(); break;
    default: break;
    }
}

QString MainFormViewerHost::EditorText() const { return m_form.EditorFieldText(QStringLiteral("Editor")); }

void MainFormViewerHost::SetEditorText(const QString& text) {
    if (QWidget* editor = m_form.findChild<QWidget*>("Editor")) {
        if (editor->property("plainText").isValid()) editor->setProperty("plainText", text);
        else editor->setProperty("text", text);
    }
}

void MainFormViewerHost::ShowEditorView() {
    if (auto* button = m_form.findChild<QAbstractButton*>("EditorButton")) button->click();
}

void MainFormViewerHost::PrintText(QWidget* owner, const QString& text, int flags) {
    tidepost::PrintText(m_link, owner, text, flags);
}

int MainFormViewerHost::FontSize() const {
    MainFormEditor* glue = m_form.EditorGlue();
    const MessageEditor* editor = glue ? glue->Editor() : nullptr;
    return editor ? editor->cFont.Size() : 0;
}

void MainFormViewerHost::mnuMsgTextSizeDec_Click() { TriggerItem(m_form, MenuItems::mnuMsgTextSizeDec); }

void MainFormViewerHost::mnuMsgTextSizeInc_Click() { TriggerItem(m_form, MenuItems::mnuMsgTextSizeInc); }

QString MainFormViewerHost::GetSaveFileName(QWidget* owner, const MessageSaveRequest& request) {
    return ShowMessageSaveDialog(owner, request);
}

ScreenMetrics MainFormViewerHost::Screen(const QWidget* window) const { return CurrentScreenMetrics(window); }

}  // namespace tidepost
