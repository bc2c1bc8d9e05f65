/*
 * Presents the main window to the message viewer through its host interface. Each call is passed
 * on to the folder views, the editor control named Editor, the work area, the link's printer or
 * the screen metrics. The host keeps only the references and the pointer it was constructed with,
 * so the objects they refer to must outlive it.
 */
#include "mainwindow/MainFormViewerHost.h"

#include <QAbstractButton>

#include "editor/FolderViews.h"
#include "editor/MessageEditor.h"
#include "link/CommonDialogs.h"
#include "mainwindow/IWorkAreaCommands.h"
#include "mainwindow/MainFormEditor.h"

namespace tidepost {

MainFormViewerHost::MainFormViewerHost(Link& link, QWidget& window, FolderViews* views, IWorkAreaCommands& workArea,
                                       const QAbstractButton& editorButton, MainFormEditor& editor)
    : m_link(link), m_window(window), m_views(views), m_workArea(workArea), m_editorButton(editorButton),
      m_editor(editor) {}

// A messageType of 1 steps the inbox, 2 the outbox and 3 the EGC folder. Any other value, or a
// null views pointer, does nothing.
void MainFormViewerHost::GetNextMessage(int messageType) {
    FolderViews* views = m_views;
    if (!views) return;
    switch (messageType) {
    case 1: views->GetNextInboxMessage(); break;
    case 2: views->GetNextOutboxMessage(); break;
    case 3: views->GetNextEgcMessage(); break;
    default: break;
    }
}

// Uses the same type numbers as GetNextMessage, stepping backwards.
void MainFormViewerHost::GetPrevMessage(int messageType) {
    FolderViews* views = m_views;
    if (!views) return;
    switch (messageType) {
    case 1: views->GetPrevInboxMessage(); break;
    case 2: views->GetPrevOutboxMessage(); break;
    case 3: views->GetPrevEgcMessage(); break;
    default: break;
    }
}

QString MainFormViewerHost::EditorText() const { return EditorFieldText(m_window, QStringLiteral("Editor")); }

// Writes plainText when the control has that property and text otherwise. Without a child named
// Editor nothing happens.
void MainFormViewerHost::SetEditorText(const QString& text) {
    if (QWidget* editor = m_window.findChild<QWidget*>("Editor")) {
        if (editor->property("plainText").isValid()) editor->setProperty("plainText", text);
        else editor->setProperty("text", text);
    }
}

void MainFormViewerHost::ShowEditorView() {
    // As the button's click: a disabled button does nothing.
    if (m_editorButton.isEnabled()) m_workArea.EditorButton_Click();
}

void MainFormViewerHost::PrintText(QWidget* owner, const QString& text, int flags) {
    tidepost::PrintText(m_link, owner, text, flags);
}

// Returns 0 while no message editor exists.
int MainFormViewerHost::FontSize() const {
    const MessageEditor* editor = m_editor.Editor();
    return editor ? editor->cFont.Size() : 0;
}

void MainFormViewerHost::mnuMsgTextSizeDec_Click() { m_editor.mnuMsgTextSizeDec_Click(); }

void MainFormViewerHost::mnuMsgTextSizeInc_Click() { m_editor.mnuMsgTextSizeInc_Click(); }

ScreenMetrics MainFormViewerHost::Screen(const QWidget* window) const { return CurrentScreenMetrics(window); }

}  // namespace tidepost
