#pragma once
#include <QString>

#include "editor/ScreenMetrics.h"

class QWidget;

namespace tidepost {

// What the message viewer reaches in the main window and the editor: the folder grids' stepping,
// the editor's text and view, printing, the text size and the screen. The main window implements
// it; without one the viewer steps nowhere, sees an empty editor and uses the default text size
// and the real screen.
class IMessageViewerHost {
public:
    virtual ~IMessageViewerHost() = default;
    // The folder grid of message type 1 (received), 2 (sent) or 3 (EGC) steps to the row above
    // (next) or below (previous) and shows its message.
    virtual void GetNextMessage(int messageType) = 0;
    virtual void GetPrevMessage(int messageType) = 0;
    // The editor's body text, setting it, and switching the main window to the editor view as its
    // Editor button does.
    virtual QString EditorText() const = 0;
    virtual void SetEditorText(const QString& text) = 0;
    virtual void ShowEditorView() = 0;
    // Prints a text on the PC printer, with print-dialog flags.
    virtual void PrintText(QWidget* owner, const QString& text, int flags) = 0;
    // The one text size of the editor and the viewer (0: none yet, the viewer's default), and its
    // steps.
    virtual int FontSize() const = 0;
    virtual void mnuMsgTextSizeDec_Click() = 0;
    virtual void mnuMsgTextSizeInc_Click() = 0;
    virtual ScreenMetrics Screen(const QWidget* window) const = 0;
};

}  // namespace tidepost
