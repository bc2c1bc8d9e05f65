/*
 * Builds the main window's message editor and acts as its host, forwarding host calls to the
 * window's views, viewer and hot list. The constructor finds the editor controls by name and gives
 * the body a fixed-pitch font. Only when a message area exists does it create the editor, then its
 * wiring and Send command, and register the editor in the message area. The destructor removes
 * that registration. EditorFieldText reads a named control's text through Qt properties.
 */
#include "mainwindow/MainFormEditor.h"

#include <QAction>
#include <QPlainTextEdit>
#include <QVariant>

#include "editor/EditorWiring.h"
#include "foundation/HotList.h"
#include "foundation/ui/FixedPitchFont.h"
#include "editor/MessageEditor.h"
#include "mainwindow/IWindowViews.h"
#include "mainwindow/MainFormSendCommand.h"
#include "mainwindow/MessageViewerSlot.h"
#include "mainwindow/WindowHotList.h"
#include "link/Link.h"
#include "messages/Messages.h"

namespace tidepost {

MainFormEditor::MainFormEditor(QWidget& window, Messages* messages, IWindowViews& views,
                               const MessageViewerSlot& viewer, const WindowHotList& hotList,
                               const SendCommandWindow& send)
    : m_window(window), m_messages(messages), m_views(views), m_viewer(viewer), m_hotList(hotList),
      m_controls(EditorControls::FindIn(&window)) {
    // The fixed-pitch font keeps the control's point size, and it is applied even when there is no
    // message area.
    if (m_controls.Editor) m_controls.Editor->setFont(FixedPitchFont(m_controls.Editor->font().pointSize()));
    if (messages == nullptr) return;
    // Order matters: the wiring and the Send command take the editor by reference, so it is
    // created first.
    m_editor = std::make_unique<MessageEditor>(*messages, m_controls, *this);
    m_wiring = std::make_unique<EditorWiring>(*m_editor, m_controls);
    messages->Editor = m_editor.get();
    m_send = std::make_unique<MainFormSendCommand>(send, *messages, *m_editor);
}

MainFormEditor::~MainFormEditor() {
    m_send.reset();
    // The Send command is released before the registration is cleared. The message area is cleared
    // only if it still points to this editor, so another editor registered since is left in place.
    if (m_editor && m_messages && m_messages->Editor == m_editor.get()) m_messages->Editor = nullptr;
}

void MainFormEditor::ApplyStoredTextSize() {
    if (m_editor) m_editor->ApplyStoredTextSize();
}

// As the item's own trigger: a disabled item does nothing.
void MainFormEditor::mnuMsgTextSizeDec_Click() {
    // The enabled check mirrors the menu item's own trigger, which does nothing while the item is
    // disabled.
    if (m_editor && m_controls.mnuMsgTextSizeDec && m_controls.mnuMsgTextSizeDec->isEnabled())
        m_editor->mnuMsgTextSizeDec_Click();
}

void MainFormEditor::mnuMsgTextSizeInc_Click() {
    if (m_editor && m_controls.mnuMsgTextSizeInc && m_controls.mnuMsgTextSizeInc->isEnabled())
        m_editor->mnuMsgTextSizeInc_Click();
}

int MainFormEditor::MessageLogShown() const { return m_views.ViewShown(); }

void MainFormEditor::SetMessageLogShown(int view) { m_views.SetMessageLogShown(view); }

void MainFormEditor::MainFormSetUp() { m_views.MainFormSetUp(); }

void MainFormEditor::Form_Resize() { m_views.Form_Resize(); }

void MainFormEditor::ApplyIspCcBccAvailability() { m_views.ApplyIspCcBccAvailability(); }

void MainFormEditor::ApplyViewerTextSize(int size) { m_viewer.ApplyTextSize(size); }

void MainFormEditor::HotListAdd(int id, int parentId) {
    // A null hot list makes this a no-op.
    if (cHotList* hotList = m_hotList.List()) hotList->add(id, parentId);
}

void MainFormEditor::SendButton_Click() {
    if (m_send) m_send->SendButton_Click();
}

bool MainFormEditor::AddressRowShown(int list) const { return m_views.EditorAddressRowShown(list); }

QWidget* MainFormEditor::Owner() { return &m_window; }

QString EditorFieldText(const QWidget& window, const QString& name) {
    // The body's plain text or a field's text.
    const QWidget* control = window.findChild<QWidget*>(name);
    if (!control) return {};
    // A control with a "plainText" property, such as a QPlainTextEdit, gives its plain text.
    // Otherwise "text" is read, which is empty when the control has neither property.
    const QVariant plain = control->property("plainText");
    return plain.isValid() ? plain.toString() : control->property("text").toString();
}

}  // namespace tidepost
