#pragma once

class QString;
class QWidget;

namespace tidepost {

// The distress area's question and notice on the way into the distress message editor. The
// distress area implements them and registers them in Messages::DistressEditorDialogs.
class IDistressEditorDialogs {
public:
    virtual ~IDistressEditorDialogs() = default;
    // Asks over `owner`, window-modal, and returns true only for Yes; closing the window counts
    // as No.
    virtual bool AskDistressEditorQuestion(QWidget* owner, const QString& caption, const QString& text) = 0;
    // Tells over `owner`, window-modal, until OK.
    virtual void ShowDistressEditorNotice(QWidget* owner, const QString& caption, const QString& text) = 0;
};

}  // namespace tidepost
