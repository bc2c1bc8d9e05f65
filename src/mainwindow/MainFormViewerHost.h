#pragma once
#include "editor/IMessageViewerHost.h"

class QAbstractButton;

namespace tidepost {

class FolderViews;
class IWorkAreaCommands;
class MainFormEditor;
struct Link;

// The main window as the message viewer sees it: the folder grids step, the editor's text and
// view, printing through the link's printer, the editor's text size and its menu items, the save
// dialog and the screen.
class MainFormViewerHost : public IMessageViewerHost {
public:
    // The editor's text is the window's control "Editor"; `views` is null without the message
    // area. The editor view comes as the view button `editorButton` brings it: through
    // `workArea`, and not while the button is disabled.
    MainFormViewerHost(Link& link, QWidget& window, FolderViews* views, IWorkAreaCommands& workArea,
                       const QAbstractButton& editorButton, MainFormEditor& editor);

    void GetNextMessage(int messageType) override;
    void GetPrevMessage(int messageType) override;
    QString EditorText() const override;
    void SetEditorText(const QString& text) override;
    void ShowEditorView() override;
    void PrintText(QWidget* owner, const QString& text, int flags) override;
    int FontSize() const override;
    void mnuMsgTextSizeDec_Click() override;
    void mnuMsgTextSizeInc_Click() override;
    ScreenMetrics Screen(const QWidget* window) const override;

private:
    Link& m_link;
    QWidget& m_window;
    FolderViews* m_views;
    IWorkAreaCommands& m_workArea;
    const QAbstractButton& m_editorButton;
    MainFormEditor& m_editor;
};

}  // namespace tidepost
