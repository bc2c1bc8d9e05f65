#pragma once
#include <functional>

#include "foundation/ui/CaptionedWindow.h"
#include "platform/FileError.h"

class QPlainTextEdit;
class QPushButton;

namespace tidepost {

struct ConfigUiContext;

// "Define Signature": the message signature, several lines. Modeless; the menu command puts the
// stored signature in before it shows. OK stores it; a failed write is told and the dialog stays
// with the text, Cancel stores nothing.
class DefineSignatureForm : public CaptionedWindow {
    Q_OBJECT
public:
    DefineSignatureForm(ConfigUiContext& ctx, std::function<void()> unload);
    void ShowForm();
    void OKButton_Click();
    void CancelButton_Click();
    // The text of `SignatureText`, lines separated by CR LF.
    void SetSignatureText(const QString& text);
    QString SignatureTextValue() const;

    QPlainTextEdit* SignatureText = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // Lets this window's one instance go (the holder's unload).
    std::function<void()> m_unload;
};

}  // namespace tidepost
