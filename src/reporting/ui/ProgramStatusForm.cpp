/*
 * Builds the window for one program's status text: a plain, selectable label and one centred OK
 * button. ReportingUi sets the label's text and the title, then shows it. The captions of the
 * title and the button come from the string table and are applied again when the language changes.
 * OK, Escape and the close box all unload the window through CloseButton_Click.
 */
#include "reporting/ui/ProgramStatusForm.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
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

ProgramStatusForm::ProgramStatusForm(ReportingUiContext& ctx) : QDialog(nullptr, kFixedDialog), m_ctx(ctx) {
    setObjectName("ProgramStatusForm");
    setWindowTitle("Program Status");
    m_status = new QLabel("Program Status Info", this);
    m_status->setObjectName("Status");
    // The transceiver's own text: never read as markup; it can be selected and copied.
    m_status->setTextFormat(Qt::PlainText);
    m_status->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_status->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_status->setMinimumWidth(Twips(4000));
    // A very long text is cut at the window's edge rather than making the window larger than a screen.
    m_status->setMaximumSize(Twips(12000), Twips(9000));
    m_close = new QPushButton("OK", this);
    m_close->setObjectName("CloseButton");
    m_close->setAutoDefault(true);
    m_close->setDefault(true);
    connect(m_close, &QPushButton::clicked, this, &ProgramStatusForm::CloseButton_Click);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_close);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    // The window follows the size of its text, between the label's minimum and maximum.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(m_status);
    layout->addLayout(buttons);
    setTabOrder(m_status, m_close);

    m_captions = {
        {2415, [this](const QString& text) { setWindowTitle(text); }},
        {1906, [this](const QString& text) { m_close->setText(text); }},
    };
    // Caption 2415 replaces the title, so a program's own title set before this is lost on a
    // language change.
    ApplyCaptions();
    connect(&m_ctx.F.Strings.Notifier, &LanguageNotifier::LanguageChanged, this,
            &ProgramStatusForm::ml_RuntimeSupport_LanguageChanged);
    adjustSize();
    CentreOverMainWindow(*this, MainWindowOf(m_ctx.F));
    m_close->setFocus();
}

void ProgramStatusForm::ml_RuntimeSupport_LanguageChanged(int LanguageID, const QString& Language) {
    m_ctx.F.Strings.SetMlLanguage(LanguageID, Language);
    ApplyCaptions();
}

void ProgramStatusForm::ApplyCaptions() {
    ApplyCaptionList(m_ctx.F, m_captions);
    ApplyLanguageCharset(m_ctx.F.Strings, this);
}

void ProgramStatusForm::CloseButton_Click() { m_ctx.Forms.Unload(ReportingForm::ProgramStatus); }

// Escape unloads the window instead of letting QDialog only hide it.
void ProgramStatusForm::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        CloseButton_Click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void ProgramStatusForm::closeEvent(QCloseEvent* event) {
    // Accepted, then unloaded, so the next status reply gets a fresh window.
    event->accept();
    CloseButton_Click();
}

}  // namespace tidepost
