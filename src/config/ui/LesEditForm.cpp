/*
 * Builds the modal "Change LES Name" dialog that LESConfigForm loads, shows and then unloads for
 * one station at a time. LoadLes shows the number and name, saves the name for Cancel, and enables
 * Info only when the transceiver is connected in that station's ocean. OK and Cancel hide the
 * dialog with m_answered set, and a close through the frame clears it, so ChosenName tells the
 * caller whether to rename. Info either queues a transceiver status request for the station or,
 * when the number is not a valid LES id, drops the station from the lists through the opener and
 * cancels.
 */
#include "config/ui/LesEditForm.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "config/ui/ConfigUiContext.h"
#include "config/ui/FileFieldValidator.h"
#include "config/ui/IConfigFormOpener.h"
#include "foundation/CodePageText.h"
#include "foundation/Foundation.h"
#include "foundation/IMainForm.h"
#include "foundation/MlText.h"
#include "foundation/ui/OkCancelButtons.h"
#include "foundation/UsefullRoutines.h"
#include "foundation/ui/WindowPlacement.h"
#include "link/CommandQueue.h"
#include "link/ILinkWindow.h"
#include "link/Link.h"
#include "platform/IMessageBoxes.h"

namespace tidepost {

namespace {

// The station number of the caption, when it is one: digits only and a valid LES id.
int ValidLesNumber(const QString& caption) {
    // Anything longer than five digits gives 0 before toInt, so "123456" is refused. Zero means
    // the number is not a valid station.
    const QString text = TrimBlanks(caption).toString();
    if (!IsAllDigits(text) || text.size() > 5) return 0;
    const int number = text.toInt();
    return IsValidLesId(number) ? number : 0;
}

}  // namespace

LesEditForm::LesEditForm(ConfigUiContext& ctx) : CaptionedWindow(ctx.F, "LesEditForm", kFixedDialog), m_ctx(ctx) {
    setWindowTitle("Change LES Name");
    LesNoLabel = new QLabel("LES Number:", this);
    LesNoLabel->setObjectName("LesNoLabel");
    LesNo = new QLabel(this);
    LesNo->setObjectName("LesNo");
    // Plain text format, so the station number is never read as rich text.
    LesNo->setTextFormat(Qt::PlainText);
    // Heard as the number it shows, labelled by its caption.
    LesNoLabel->setBuddy(LesNo);
    LESNameLabel = new QLabel("LES &Name:", this);
    LESNameLabel->setObjectName("LESNameLabel");
    LESName = new QLineEdit(this);
    LESName->setObjectName("LESName");
    LESName->setAccessibleName("LES Name:");
    // The validator refuses text that IsFileFieldText refuses, because the name ends up in the
    // station's LES file.
    LESName->setValidator(new FileFieldValidator(LESName));
    LESNameLabel->setBuddy(LESName);
    const OkCancelButtons okCancel = AddOkCancelButtons(
        *this, [this] { OKButton_Click(); }, [this] { CancelButton_Click(); }, OkCancelLook{.MakeRow = false});
    OKButton = okCancel.OKButton;
    CancelButton = okCancel.CancelButton;
    InfoButton = new QPushButton("Info", this);
    InfoButton->setObjectName("InfoButton");

    auto* grid = new QGridLayout(this);
    grid->addWidget(LesNoLabel, 0, 0);
    grid->addWidget(LesNo, 0, 1);
    grid->addWidget(LESNameLabel, 1, 0);
    grid->addWidget(LESName, 1, 1);
    LESName->setMinimumWidth(Twips(3000));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);
    buttons->addWidget(InfoButton);
    grid->addLayout(buttons, 2, 0, 1, 2);
    setTabOrder(LESName, OKButton);
    setTabOrder(OKButton, CancelButton);
    setTabOrder(CancelButton, InfoButton);

    connect(InfoButton, &QPushButton::clicked, this, [this] { InfoButton_Click(); });

    AddCaption(2343, [this](const QString& t) { setWindowTitle(t); });
    AddCaption(9, [this](const QString& t) { CancelButton->setText(t); });
    AddCaption(12, [this](const QString& t) { InfoButton->setText(t); });
    AddCaption(2346, [this](const QString& t) { LesNoLabel->setText(t); });
    AddCaption(2345, [this](const QString& t) {
        LESNameLabel->setText(t);
        LESName->setAccessibleName(t);
    });
    AddCaption(1906, [this](const QString& t) { OKButton->setText(t); });
    FinishLoad();
    adjustSize();
    CentreOverMainWindow(*this, m_f.Windows.MainForm ? m_f.Windows.MainForm->Form() : nullptr);
}

void LesEditForm::LoadLes(const QString& strLesNo, const QString& strLesName) {
    LesNo->setText(strLesNo);
    LESName->setText(strLesName);
    // The stored copy is what the field actually holds, so Cancel restores exactly that.
    m_tag = LESName->text();
    // Cleared on each load so that an earlier OK never counts for the new station.
    m_answered = false;
    const qint64 number = LeadingNumber(strLesNo);
    // The range check comes before the int cast. Info is enabled only when the transceiver is
    // connected and its current ocean is the ocean of this station.
    const bool here = number >= 0 && number <= 32767 && m_f.gSession.MesConnected() &&
                      m_f.gSession.CurrentOcean() == GetOceanOfLes(int(number));
    InfoButton->setEnabled(here);
}

// A name that is blank after trimming reads the same as no answer, so the caller leaves the row
// unchanged.
QString LesEditForm::ChosenName() const { return m_answered ? LESName->text().trimmed() : QString(); }

void LesEditForm::OKButton_Click() {
    // Refused by name and kept open: the LES file would keep a "?" in its place.
    if (!FitsCodePage(m_f, LESName->text(), CodePageUse::Save, this)) return;
    m_answered = true;
    // The dialog hides instead of closing, so closeEvent does not clear m_answered.
    hide();
}

void LesEditForm::CancelButton_Click() {
    // Cancel restores the loaded name and then answers like OK, so the caller writes back the name
    // the row already had.
    LESName->setText(m_tag);
    OKButton_Click();
}

void LesEditForm::InfoButton_Click() {
    const int number = ValidLesNumber(LesNo->text());
    if (number == 0) {
        MessageBoxRequest box;
        box.text = MlText(m_f, 2653, "Error, invalid LES ID");
        box.title = MlText(m_f, 2544, "Error");
        box.icon = MsgIcon::Critical;
        if (m_f.Os.Boxes) m_f.Os.Boxes->Show(box, this);
        // EditOcean names which list loses its selected station.
        m_ctx.Forms.DeleteMarkedLes(EditOcean);
        CancelButton_Click();
        return;
    }
    // The connection is checked again because it may have dropped since LoadLes enabled the
    // button.
    if (!m_f.gSession.MesConnected() || m_f.gSession.CurrentOcean() != GetOceanOfLes(number)) return;
    // The status request for the station is queued, and a wait window is shown while the
    // transceiver answers.
    QueueCommand(m_ctx.L, "status -n", true, false);
    if (m_ctx.L.Windows.Window) m_ctx.L.Windows.Window->ShowWaitForm();
}

void LesEditForm::closeEvent(QCloseEvent* event) {
    // Closed through its frame: the modal wait ends, and the name stays as it was.
    m_answered = false;
    event->accept();
}

}  // namespace tidepost
