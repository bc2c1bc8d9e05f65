#pragma once
#include <QString>
#include <memory>

#include "editor/EditorControls.h"
#include "editor/IEditorHost.h"

class QWidget;

namespace tidepost {

class IWindowViews;
class MessageEditor;
class EditorWiring;
class MainFormSendCommand;
struct Messages;
struct MessageViewerSlot;
struct SendCommandWindow;
class WindowHotList;

// The message editor in the main window: its controls and menu items found by name, the window
// as the editor's host, the editor's handlers wired to them. Without the message area there is
// no editor and no Send command.
class MainFormEditor : public IEditorHost {
public:
    // `views` switches and lays out the window's views, `viewer` takes the editor's text size,
    // `hotList` counts the editor's commands; the Send command reaches `send`.
    MainFormEditor(QWidget& window, Messages* messages, IWindowViews& views, const MessageViewerSlot& viewer,
                   const WindowHotList& hotList, const SendCommandWindow& send);
    ~MainFormEditor() override;

    MessageEditor* Editor() { return m_editor.get(); }
    MainFormSendCommand* SendCommand() { return m_send.get(); }
    // Start-up: the stored text size for the editor.
    void ApplyStoredTextSize();
    // The items "Decrease text size" and "Increase text size" as chosen: nothing while the item is
    // disabled, missing, or there is no editor.
    void mnuMsgTextSizeDec_Click();
    void mnuMsgTextSizeInc_Click();

    // IEditorHost
    int MessageLogShown() const override;
    void SetMessageLogShown(int view) override;
    void MainFormSetUp() override;
    void Form_Resize() override;
    void ApplyIspCcBccAvailability() override;
    bool AddressRowShown(int list) const override;
    void HotListAdd(int id, int parentId) override;
    void SendButton_Click() override;
    void ApplyViewerTextSize(int size) override;
    QWidget* Owner() override;

private:
    QWidget& m_window;
    Messages* m_messages;
    IWindowViews& m_views;
    const MessageViewerSlot& m_viewer;
    const WindowHotList& m_hotList;
    EditorControls m_controls;
    std::unique_ptr<MessageEditor> m_editor;
    std::unique_ptr<EditorWiring> m_wiring;
    std::unique_ptr<MainFormSendCommand> m_send;
};

// The text of the window's editor control of that name: the body's plain text or a field's text;
// "" when the window has no such control.
QString EditorFieldText(const QWidget& window, const QString& name);

}  // namespace tidepost
