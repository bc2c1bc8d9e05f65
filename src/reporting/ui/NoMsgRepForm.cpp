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
#include "reporting/ui/ReportingUi.h"

namespace tidepost {

NoMsgRepForm::NoMsgRepForm(ReportingUi& ui) : QDialog(nullptr, kFixedDialog), m_f(ui.F), m_ui(ui) {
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
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(Label1);
    layout->addLayout(buttons);
    m_captions = {
        {2395, [this](const QString& t) { setWindowTitle(t); }},
        {2396, [this](const QString& t) { Label1->setText(t); }},
        {1906, [this](const QString& t) { OKButton->setText(t); }},
    };
    ApplyCaptionList(m_f, m_captions);
    ApplyLanguageCharset(m_f.Strings, this);
    connect(&m_f.Strings.Notifier, &LanguageNotifier::LanguageChanged, this,
            &NoMsgRepForm::ml_RuntimeSupport_LanguageChanged);
    adjustSize();
    CentreOverMainWindow(*this, MainWindowOf(m_f));
    OKButton->setFocus();
}

void NoMsgRepForm::ml_RuntimeSupport_LanguageChanged(int LanguageID, const QString& Language) {
    m_f.Strings.SetMlLanguage(LanguageID, Language);
    ApplyCaptionList(m_f, m_captions);
    ApplyLanguageCharset(m_f.Strings, this);
}

void NoMsgRepForm::OKButton_Click() { m_ui.NoMsgRepForms.unload(); }

void NoMsgRepForm::closeEvent(QCloseEvent* event) {
    event->accept();
    OKButton_Click();
}

void NoMsgRepForm::reject() { OKButton_Click(); }

}  // namespace tidepost
