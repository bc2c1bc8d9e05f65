/*
 * A fixed dialog that chooses the default internet service provider. The constructor builds the
 * widgets and attaches the text-numbered captions. It then fills the combo from
 * LoadDefaultIspChoices and selects the current default. OK reads the chosen name and the check
 * box, closes the dialog, and passes both to StoreDefaultIsp. Cancel and the window's close only
 * close it.
 */
#include "config/ui/DefaultISPForm.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "config/ui/ConfigUiContext.h"
#include "config/DefaultIsp.h"
#include "foundation/ui/OkCancelButtons.h"
#include "foundation/ui/ReadOnlyCombo.h"
#include "foundation/Foundation.h"
#include "foundation/IMainForm.h"
#include "foundation/ui/WindowPlacement.h"

namespace tidepost {

DefaultISPForm::DefaultISPForm(ConfigUiContext& ctx, std::function<void()> unload)
    : CaptionedWindow(ctx.F, "DefaultISPForm", kFixedDialog), m_ctx(ctx), m_unload(std::move(unload)) {
    setWindowTitle("Set Default ISP");
    ISPLabel = new QLabel("Default &ISP:", this);
    ISPLabel->setObjectName("ISPLabel");
    ISPComboBox = NewReadOnlyCombo(this, "ISPComboBox");
    ISPComboBox->setAccessibleName("Default ISP:");
    // The combo gets a minimum width of 3600 twips.
    ISPComboBox->setMinimumWidth(Twips(3600));
    ISPLabel->setBuddy(ISPComboBox);
    // Enter is OK, as in every dialog of one-line fields.
    CheckSetDefaultLES = new QCheckBox("&Set Default LES's to ISP settings.", this);
    CheckSetDefaultLES->setObjectName("CheckSetDefaultLES");
    // The check box starts checked, so OK also sets the default LESs unless the operator unticks
    // it.
    CheckSetDefaultLES->setChecked(true);
    const OkCancelButtons okCancel = AddOkCancelButtons(
        *this, [this] { OKButton_Click(); }, [this] { CancelButton_Click(); });
    OKButton = okCancel.OKButton;
    CancelButton = okCancel.CancelButton;
    auto* grid = new QGridLayout(this);
    grid->addWidget(ISPLabel, 0, 0);
    grid->addWidget(ISPComboBox, 0, 1);
    grid->addWidget(CheckSetDefaultLES, 1, 0, 1, 2);
    grid->addLayout(okCancel.Row, 2, 0, 1, 2);
    setTabOrder(ISPComboBox, CheckSetDefaultLES);
    setTabOrder(CheckSetDefaultLES, OKButton);
    setTabOrder(OKButton, CancelButton);

    // Each caption replaces the English default text by its text number. FinishLoad comes after
    // every caption has been added.
    AddCaption(2198, [this](const QString& t) { setWindowTitle(t); });
    AddCaption(2945, [this](const QString& t) { CheckSetDefaultLES->setText(t); });
    AddCaption(2199, [this](const QString& t) {
        ISPLabel->setText(t);
        ISPComboBox->setAccessibleName(t);
    });
    AddCaption(1906, [this](const QString& t) { OKButton->setText(t); });
    AddCaption(9, [this](const QString& t) { CancelButton->setText(t); });
    FinishLoad();

    const DefaultIspChoices choices = LoadDefaultIspChoices(m_f);
    ISPComboBox->addItems(choices.Names);
    // findText gives -1 when the current default is not among the names, which leaves no item
    // chosen.
    ISPComboBox->setCurrentIndex(ISPComboBox->findText(choices.Current, Qt::MatchExactly));
    ISPComboBox->setEditText(choices.Current);
    adjustSize();
    // The dialog is centred over the main window's form, or passed no parent widget when there is
    // no main form.
    CentreOverMainWindow(*this, m_f.Windows.MainForm ? m_f.Windows.MainForm->Form() : nullptr);
}

void DefaultISPForm::ShowForm() {
    show();
    raise();
    activateWindow();
}

void DefaultISPForm::OKButton_Click() {
    // Both values are read before the unload, since the unload lets the dialog's widgets go.
    const QString name = ISPComboBox->currentText();
    const bool setLes = CheckSetDefaultLES->isChecked();
    // Closed first, as Cancel closes it; the layout that follows sees the new default.
    m_unload();
    StoreDefaultIsp(m_ctx.C, name, setLes);
}

// Cancel closes the dialog and stores nothing.
void DefaultISPForm::CancelButton_Click() { m_unload(); }

void DefaultISPForm::closeEvent(QCloseEvent* event) {
    event->accept();
    m_unload();
}

}  // namespace tidepost
