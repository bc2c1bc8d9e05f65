#pragma once
#include "editor/IMessageViewerHost.h"

namespace tidepost {

class MainForm;
struct Link;

// The main window as the message viewer sees it: the folder grids step, the editor's text and
// view, printing through the link's printer, the editor's text size and its menu items, the save
// dialog and the screen.
class MainFormViewerHost : public IMessageViewerHost {
public:
    MainFormViewerHost(MainForm& form, Link& link);

    void GetNextMessage(int messageType) override;
    void GetPrevMessage(int messageType) override;
    QString EditorText() const override;
    void SetEditorText(const QString& text) override;
    void ShowEditorView() override;
    void PrintText(QWidget* owner, const QString& text, int flags) override;
    int FontSize() const override;
    void mnuMsgTextSizeDec_Click() override;
    void mnuMsgTextSizeInc_Click() override;
    QString GetSaveFileName(QWidget* owner, const MessageSaveRequest& request) override;
    ScreenMetrics Screen(const QWidget* window) const override;

private:
    MainForm& m_form;
    Link& m_link;
};

}  // namespace tidepost
