#include "mainwindow/MainFormEditorWindows.h"

#include <QAbstractButton>
#include <QAction>
#include <QVariant>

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

void ConnectEditorWindows(MainForm& form, EditorWindows& windows) {
    DefaultMessageKeys& keys = windows.Keys;
    form.SetFunctionKeys(&keys);
    for (int i = 0; i < 8; ++i) {
        if (QAction* item = form.findChild<QAction*>(MenuItems::Indexed(MenuItems::mnuF, i))) {
            QObject::connect(item, &QAction::triggered, &form, [&form, i] {
                int keyCode = 112 + i;
                form.Form_KeyDown(keyCode, 0);
            });
        }
    }
    if (QAction* setup = form.findChild<QAction*>(MenuItems::mnuFunctionKeySetup))
        QObject::connect(setup, &QAction::triggered, &form, [&keys] { keys.mnuFunctionKeySetup_Click(); });
    windows.KeysHost = std::make_unique<MainFormFunctionKeys>(form, keys);
    keys.Host = windows.KeysHost.get();

    // The viewer reaches the window and its folder views, and they open messages in it.
    windows.Viewer.Host = &form;
    form.Viewer = &windows.Viewer;
}

// ---- The message viewer's host ----

void MainForm::GetNextMessage(int messageType) {
    if (!m_folderViews) return;
    switch (messageType) {
    case 1: m_folderViews->GetNextInboxMessage(); break;
    case 2: m_folderViews->GetNextOutboxMessage(); break;
    case 3: m_folderViews->GetNextEgcMessage(); break;
    default: break;
    }
}

void MainForm::GetPrevMessage(int messageType) {
    if (!m_folderViews) return;
    switch (messageType) {
    case 1: m_folderViews->GetPrevInboxMessage(); break;
    case 2: m_folderViews->GetPrevOutboxMessage(); break;
    case 3: m_folderViews->GetPrevEgcMessage(); break;
    default: break;
    }
}

QString MainForm::EditorFieldText(const QString& name) const {
    // The body's plain text or a field's text.
    const QWidget* control = findChild<QWidget*>(name);
    if (!control) return {};
    const QVariant plain = control->property("plainText");
    return plain.isValid() ? plain.toString() : control->property("text").toString();
}

QString MainForm::EditorText() const { return EditorFieldText(QStringLiteral("Editor")); }

void MainForm::SetEditorText(const QString& text) {
    if (QWidget* editor = findChild<QWidget*>("Editor")) {
        if (editor->property("plainText").isValid()) editor->setProperty("plainText", text);
        else editor->setProperty("text", text);
    }
}

void MainForm::ShowEditorView() {
    if (auto* button = findChild<QAbstractButton*>("EditorButton")) button->click();
}

void MainForm::PrintText(QWidget* owner, const QString& text, int flags) {
    tidepost::PrintText(m_link, owner, text, flags);
}

int MainForm::FontSize() const {
    const MessageEditor* editor = m_editorGlue ? m_editorGlue->Editor() : nullptr;
    return editor ? editor->cFont.Size() : 0;
}

void MainForm::mnuMsgTextSizeDec_Click() { TriggerItem(*this, MenuItems::mnuMsgTextSizeDec); }

void MainForm::mnuMsgTextSizeInc_Click() { TriggerItem(*this, MenuItems::mnuMsgTextSizeInc); }

QString MainForm::GetSaveFileName(QWidget* owner, const MessageSaveRequest& request) {
    return ShowMessageSaveDialog(owner, request);
}

ScreenMetrics MainForm::Screen(const QWidget* window) const { return CurrentScreenMetrics(window); }

bool MainForm::LoadText(const QString& folder, const QString& file, bool next, bool previous, int type) {
    if (!Viewer) return true;
    return Viewer->Form.get().LoadText(folder, file, next, previous, type);
}

void MainForm::ApplyViewerTextSize(int size) {
    if (Viewer && Viewer->Form.isLoaded()) Viewer->Form.loaded()->ApplyTextSize(size);
}

}  // namespace tidepost
