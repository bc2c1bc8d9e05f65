/*
 * A fixed-size notice that the transceiver has no message reporting. Its three captions come from
 * language strings, are applied once in the constructor and again on every language change. OK,
 * the close box and Esc all end in OKButton_Click, which asks the forms registry to unload the
 * dialog.
 */
#include "reporting/ui/NoMsgRepForm.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "foundation/Foundation.h"
#include "foundation/ui/LanguageCharset.h"
#include "foundation/ui/WindowOwner.h"
#include "foundation/ui/WindowPlacement.h"
#include "reporting/ui/IReportingForms.h"
#include "reporting/ui/ReportingUiContext.h"

namespace tidepost {

NoMsgRepForm::NoMsgRepForm(ReportingUiContext& ctx) : QDialog(nullptr, kFixedDialog), m_ctx(ctx) {
    setObjectName("NoMsgRepForm");
    setWindowTitle("Message Reporting");
    Label1 = new QLabel("Message Reporting Not Supported!", this);
    Label1->setTextFormat(Qt::PlainText);
    Label1->setObjectName("Label1");
    OKButton = new QPushButton("OK", this);
    OKButton->setObjectName("OKButton");
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, [this] { OKButton_Click(); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKButton);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    // The dialog takes its layout's size hint and cannot be resized, so it refits whenever a
    // caption changes the label's length.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(Label1);
    layout->addLayout(buttons);
    // Each id is paired with the setter that ApplyCaptionList calls, both here and after a
    // language change.
    m_captions = {
        {2395, [this](const QString& t) { setWindowTitle(t); }},
        {2396, [this](const QString& t) { Label1->setText(t); }},
        {1906, [this](const QString& t) { OKButton->setText(t); }},
    };
    ApplyCaptionList(m_ctx.F, m_captions);
    ApplyLanguageCharset(m_ctx.F.Strings, this);
    connect(&m_ctx.F.Strings.Notifier, &LanguageNotifier::LanguageChanged, this,
            &NoMsgRepForm::ml_RuntimeSupport_LanguageChanged);
    adjustSize();
    CentreOverMainWindow(*this, MainWindowOf(m_ctx.F));
    OKButton->setFocus();
}

void NoMsgRepForm::ml_RuntimeSupport_LanguageChanged(int LanguageID, const QString& Language) {
    // The language is stored before the captions are reapplied, so they are fetched in the new
    // language.
    m_ctx.F.Strings.SetMlLanguage(LanguageID, Language);
    ApplyCaptionList(m_ctx.F, m_captions);
    ApplyLanguageCharset(m_ctx.F.Strings, this);
}

void NoMsgRepForm::OKButton_Click() { m_ctx.Forms.Unload(ReportingForm::NoMessageReporting); }

void NoMsgRepForm::closeEvent(QCloseEvent* event) {
    // Accepting the close is not enough: the dialog is also unloaded through the registry, the
    // same way as OK.
    event->accept();
    OKButton_Click();
}

// Esc would otherwise only hide the dialog through QDialog's own reject; here it unloads it like
// OK.
void NoMsgRepForm::reject() { OKButton_Click(); }

}  // namespace tidepost
