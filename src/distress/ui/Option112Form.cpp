/*
 * Builds the land mobile alert settings dialog: one pick-only LES list for each of four ocean
 * regions and a list of distress natures, above OK and Cancel. SetLists fills the lists from
 * LmAlertLists. OK turns the picked texts into commands through PlanLmAlertOk and queues them on
 * the link, or shows an error box and stays open when the plan is refused. Cancel, Esc and the
 * close box all end in Close, which asks IDistressWindows to let the window go. Captions live in a
 * table so a language change can reapply them, along with the lists' accessible names.
 */
#include "distress/ui/Option112Form.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "distress/Distress.h"
#include "distress/ui/DistressUiContext.h"
#include "distress/ui/IDistressWindows.h"
#include "foundation/Foundation.h"
#include "foundation/IMainForm.h"
#include "foundation/MlText.h"
#include "foundation/ui/LanguageCharset.h"
#include "foundation/ui/OkCancelButtons.h"
#include "foundation/ui/ReadOnlyCombo.h"
#include "foundation/ui/WindowPlacement.h"
#include "link/CommandQueue.h"
#include "platform/IMessageBoxes.h"

namespace tidepost {

namespace {

// Fits its width to the longest entry, so the dialog is refitted after the lists are filled.
QComboBox* NewPickOnlyCombo(QWidget* parent, const char* name) {
    QComboBox* combo = NewReadOnlyCombo(parent, QString::fromLatin1(name));
    combo->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    return combo;
}

}  // namespace

Option112Form::Option112Form(DistressUiContext& context) : QDialog(nullptr, kFixedDialog), m_context(context) {
    setObjectName("Option112Form");
    setWindowTitle(QStringLiteral("Landmobile Alert Settings"));
    const char* texts[] = {"Atlantic Ocean Region West LES", "Atlantic Ocean Region East LES", "Pacific Ocean Region LES",
                           "Indian Ocean Region LES"};
    const char* comboNames[] = {"AORWCombo", "AORECombo", "PORCombo", "IORCombo"};
    auto* grid = new QGridLayout;
    std::array<QComboBox*, 4> combos{};
    // Index i ties a label, a list, and later LesCombo(i) and lesLists[i], to the same region, in
    // the order AORW, AORE, POR, IOR.
    for (int i = 0; i < 4; ++i) {
        Labels[i] = new QLabel(QString::fromLatin1(texts[i]), this);
        Labels[i]->setObjectName("Label" + QString::number(i + 1));
        combos[i] = NewPickOnlyCombo(this, comboNames[i]);
        // The buddy lets a label shortcut move the focus to its list.
        Labels[i]->setBuddy(combos[i]);
        grid->addWidget(Labels[i], i, 0);
        grid->addWidget(combos[i], i, 1);
    }
    AORWCombo = combos[0];
    AORECombo = combos[1];
    PORCombo = combos[2];
    IORCombo = combos[3];
    NatureOfDistressLbl = new QLabel(QStringLiteral("Distress nature :"), this);
    NatureOfDistressLbl->setObjectName("NatureOfDistressLbl");
    DistressNatureCombo = NewPickOnlyCombo(this, "DistressNatureCombo");
    NatureOfDistressLbl->setBuddy(DistressNatureCombo);
    grid->addWidget(NatureOfDistressLbl, 4, 0);
    grid->addWidget(DistressNatureCombo, 4, 1);
    grid->setColumnStretch(1, 1);

    const OkCancelButtons okCancel = AddOkCancelButtons(
        *this, [this] { OKButton_Click(); }, [this] { CancelButton_Click(); }, OkCancelLook{.DialogKeys = false});
    OKButton = okCancel.OKButton;
    CancelButton = okCancel.CancelButton;
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(grid);
    layout->addLayout(okCancel.Row);
    setTabOrder(AORWCombo, AORECombo);
    setTabOrder(AORECombo, PORCombo);
    setTabOrder(PORCombo, IORCombo);
    setTabOrder(IORCombo, DistressNatureCombo);
    setTabOrder(DistressNatureCombo, OKButton);
    setTabOrder(OKButton, CancelButton);

    m_captions = {
        {2397, [this](const QString& t) { setWindowTitle(t); }},
        {9, [this](const QString& t) { CancelButton->setText(t); }},
        {2402, [this](const QString& t) { Labels[0]->setText(t); }},
        {2401, [this](const QString& t) { Labels[1]->setText(t); }},
        {2400, [this](const QString& t) { Labels[2]->setText(t); }},
        {2399, [this](const QString& t) { Labels[3]->setText(t); }},
        {2398, [this](const QString& t) { NatureOfDistressLbl->setText(t); }},
        {1906, [this](const QString& t) { OKButton->setText(t); }},
    };
    ApplyCaptions();
    connect(&m_context.F.Strings.Notifier, &LanguageNotifier::LanguageChanged, this,
            &Option112Form::ml_RuntimeSupport_LanguageChanged);
    adjustSize();
    CentreOverMainWindow(*this, m_context.F.Windows.MainForm ? m_context.F.Windows.MainForm->Form() : nullptr);
    AORWCombo->setFocus();
}

QComboBox* Option112Form::LesCombo(int ocean) const {
    const std::array<QComboBox*, 4> combos = {AORWCombo, AORECombo, PORCombo, IORCombo};
    // Any ocean outside 0 to 3 gives null; the loops here only ever pass 0 to 3.
    return ocean >= 0 && ocean < 4 ? combos[ocean] : nullptr;
}

void Option112Form::SetLists(const LmAlertLists& lists) {
    // Each list is cleared before filling, so a repeated call replaces its entries rather than
    // adding to them.
    DistressNatureCombo->clear();
    DistressNatureCombo->addItems(lists.natures);
    for (int i = 0; i < 4; ++i) {
        LesCombo(i)->clear();
        LesCombo(i)->addItems(lists.lesLists[i]);
    }
    // The lists may have grown wider, so the fixed-size dialog is refitted.
    adjustSize();
}

void Option112Form::OKButton_Click() {
    std::array<QString, 4> les;
    for (int i = 0; i < 4; ++i) les[i] = LesCombo(i)->currentText();
    const LmAlertOkPlan plan = PlanLmAlertOk(m_context.F, les, DistressNatureCombo->currentText());
    // A refused plan leaves the dialog open with its picks so the operator can change them; no
    // command is queued.
    if (plan.refused) {
        MessageBoxRequest box;
        box.text = MlText(m_context.F, 2653, QStringLiteral("Error, invalid LES ID"));
        box.title = MlText(m_context.F, 2652, QStringLiteral("Invalid LES ID"));
        box.icon = MsgIcon::Critical;
        // The box is only shown when the platform supplies message boxes.
        if (m_context.F.Os.Boxes) m_context.F.Os.Boxes->Show(box, this);
        return;
    }
    // Commands are queued in the plan's order, all before the dialog closes.
    for (const QString& command : plan.commands) QueueCommand(m_context.D.L, command, true, false);
    Close();
}

void Option112Form::CancelButton_Click() { Close(); }

// Esc and the close box are treated as Cancel.
void Option112Form::reject() { CancelButton_Click(); }

void Option112Form::Close() {
    // The dialog does not hide itself; the window owner decides how it goes.
    m_context.Windows.CloseLmAlertSettings();
}

void Option112Form::ml_RuntimeSupport_LanguageChanged(int LanguageID, const QString& Language) {
    m_context.F.Strings.SetMlLanguage(LanguageID, Language);
    ApplyCaptions();
}

void Option112Form::ApplyCaptions() {
    ApplyCaptionList(m_context.F, m_captions);
    ApplyLanguageCharset(m_context.F.Strings, this);
    // Accessible names copy the label texts, so they follow each caption change.
    for (int i = 0; i < 4; ++i) LesCombo(i)->setAccessibleName(Labels[i]->text());
    DistressNatureCombo->setAccessibleName(NatureOfDistressLbl->text());
}

}  // namespace tidepost
