/*
 * Builds the Define Signature dialog: a plain-text editor with no line wrap and both scroll bars,
 * above OK and Cancel. The caller puts in the stored signature with SetSignatureText, which turns
 * CR LF into the editor's newlines, and then calls ShowForm. OK reads the text back with CR LF
 * separators, refuses text the settings file's code page cannot hold, and stores it with
 * StoreSignature. Only a successful store lets the window go; a failed write is reported and the
 * text stays for another try. Cancel and the close box unload without storing.
 */
#include "config/ui/DefineSignatureForm.h"

#include <QCloseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "config/Signature.h"
#include "config/ui/ConfigUiContext.h"
#include "foundation/ui/OkCancelButtons.h"
#include "foundation/CodePageText.h"
#include "foundation/Definitions.h"
#include "foundation/ErrorHandling.h"
#include "foundation/Foundation.h"
#include "foundation/IMainForm.h"
#include "foundation/IniFile.h"
#include "foundation/MlText.h"
#include "foundation/ui/WindowPlacement.h"
#include "platform/IMessageBoxes.h"

namespace tidepost {

DefineSignatureForm::DefineSignatureForm(ConfigUiContext& ctx, std::function<void()> unload)
    : CaptionedWindow(ctx.F, "DefineSignatureForm", kFixedDialog), m_unload(std::move(unload)) {
    setWindowTitle("Define Signature");
    SignatureText = new QPlainTextEdit(this);
    SignatureText->setObjectName("SignatureText");
    // Without wrapping, each line in the editor is one stored line of the signature.
    SignatureText->setLineWrapMode(QPlainTextEdit::NoWrap);
    SignatureText->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    SignatureText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves focus on to OK instead of typing a tab into the signature.
    SignatureText->setTabChangesFocus(true);
    // The editor's accessible name follows the window title, and caption 1904 updates both.
    SignatureText->setAccessibleName(windowTitle());
    SignatureText->setMinimumSize(Twips(5400), Twips(2400));
    // No default button: Enter in the text starts a new line.
    const OkCancelButtons buttons =
        AddOkCancelButtons(*this, [this] { OKButton_Click(); }, [this] { CancelButton_Click(); });
    OKButton = buttons.OKButton;
    CancelButton = buttons.CancelButton;
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(SignatureText);
    layout->addLayout(buttons.Row);
    setTabOrder(SignatureText, OKButton);
    setTabOrder(OKButton, CancelButton);

    AddCaption(1904, [this](const QString& t) {
        setWindowTitle(t);
        SignatureText->setAccessibleName(t);
    });
    AddCaption(1905, [this](const QString& t) { CancelButton->setText(t); });
    AddCaption(1906, [this](const QString& t) { OKButton->setText(t); });
    FinishLoad();
    adjustSize();
    CentreOverMainWindow(*this, m_f.Windows.MainForm ? m_f.Windows.MainForm->Form() : nullptr);
}

void DefineSignatureForm::ShowForm() {
    show();
    raise();
    activateWindow();
    SignatureText->setFocus();
}

void DefineSignatureForm::SetSignatureText(const QString& text) {
    QString shown = text;
    // A copy is changed because replace alters its string; for example "Regards\r\nCrew" is shown
    // as "Regards\nCrew".
    SignatureText->setPlainText(shown.replace(kCrLf, QStringLiteral("\n")));
}

QString DefineSignatureForm::SignatureTextValue() const {
    QString text = SignatureText->toPlainText();
    // The reverse of SetSignatureText: "Regards\nCrew" comes back as "Regards\r\nCrew".
    return text.replace(QLatin1Char('\n'), kCrLf);
}

void DefineSignatureForm::OKButton_Click() {
    const QString signature = SignatureTextValue();
    // Refused by name and not stored: the settings file would keep a "?" in its place.
    if (!FitsCodePage(m_f, signature, CodePageUse::Save, this)) return;
    const FileError error = StoreSignature(m_f, signature);
    // A FileError tests true when the store failed; its number and description feed the message.
    if (error) {
        const QString explanation = GetFileErrorText(m_f, error.number, QStringLiteral("<Unknown file name>"));
        MessageBoxRequest box;
        // The message holds the formatted error line, then the file error's explanation on its own
        // line when there is one, then the warning that the signature might not be saved.
        box.text = FormatErrorText(m_f, 2607, "(DefineSignatureForm) Error '%0': %1.", error.number,
                                   error.description) +
                   kCrLf + (explanation.isEmpty() ? QString() : explanation + kCrLf) +
                   MlText(m_f, 2608, "The signature might not have been saved.");
        box.title = MlErrorTitle(m_f, error.number);
        box.buttons = MsgButtons::Ok;
        box.icon = MsgIcon::Critical;
        if (m_f.Os.Boxes) m_f.Os.Boxes->Show(box, this);
        // The dialog stays open with the operator's text after a failed write.
        return;
    }
    // Reached only when the signature fits the code page and was stored.
    m_unload();
}

void DefineSignatureForm::CancelButton_Click() { m_unload(); }

void DefineSignatureForm::closeEvent(QCloseEvent* event) {
    event->accept();
    m_unload();
}

}  // namespace tidepost
