/*
 * Builds the Default LES Selection dialog: four labelled read-only combos, one per ocean, in a
 * grid above OK and Cancel. The holder fills each combo with SetLesList, sets its shown text with
 * SetLesListText, then calls ShowForm. OK reads the four current texts and passes them to
 * StoreDefaultLes, then lets the window go through the holder's unload, as Cancel and the close
 * box do without storing anything. Captions registered with AddCaption replace the built-in title,
 * labels and button texts, and each label caption also renames its combo for assistive tools.
 */
#include "config/ui/DefaultLESForm.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "config/DefaultLes.h"
#include "config/ui/ConfigUiContext.h"
#include "foundation/ui/OkCancelButtons.h"
#include "foundation/ui/ReadOnlyCombo.h"
#include "foundation/Foundation.h"
#include "foundation/IMainForm.h"
#include "foundation/IniFile.h"
#include "foundation/ui/WindowPlacement.h"

namespace tidepost {

namespace {

// Caption ids per row, index-matched with kLabelTexts and LesList: row 0 (West Atlantic) takes
// 2201 and row 1 (East Atlantic) takes 2204, so the ids follow the rows, not numeric order.
constexpr int kLabelIds[4] = {2201, 2204, 2203, 2202};
// Built-in label texts shown until captions replace them; the & marks the access key and is
// stripped for the accessible name.
constexpr const char* kLabelTexts[4] = {"[584] &West Atlantic", "[581] &East Atlantic", "[582] &Pacific Ocean",
                                        "[583] &Indian Ocean"};

}  // namespace

DefaultLESForm::DefaultLESForm(ConfigUiContext& ctx, std::function<void()> unload)
    : CaptionedWindow(ctx.F, "DefaultLESForm", kFixedDialog), m_unload(std::move(unload)) {
    setWindowTitle("Default LES Selection");
    auto* grid = new QGridLayout(this);
    for (int i = 0; i < 4; ++i) {
        Label[i] = new QLabel(kLabelTexts[i], this);
        Label[i]->setObjectName(QStringLiteral("Label(%1)").arg(i));
        LesList[i] = NewReadOnlyCombo(this, QStringLiteral("LesList(%1)").arg(i));
        LesList[i]->setMinimumWidth(Twips(3300));
        LesList[i]->setAccessibleName(QString(kLabelTexts[i]).remove('&'));
        // The label's access key moves focus to its combo.
        Label[i]->setBuddy(LesList[i]);
        // Enter is OK, as in every dialog of one-line fields.
        grid->addWidget(Label[i], i, 0);
        grid->addWidget(LesList[i], i, 1);
    }
    const OkCancelButtons okCancel = AddOkCancelButtons(
        *this, [this] { OKButton_Click(); }, [this] { CancelButton_Click(); });
    OKButton = okCancel.OKButton;
    CancelButton = okCancel.CancelButton;
    // The OK/Cancel row goes in grid row 4, below the four ocean rows, spanning both columns.
    grid->addLayout(okCancel.Row, 4, 0, 1, 2);
    // Tab runs down the four combos in row order, then OK, then Cancel.
    for (int i = 0; i < 3; ++i) setTabOrder(LesList[i], LesList[i + 1]);
    setTabOrder(LesList[3], OKButton);
    setTabOrder(OKButton, CancelButton);

    AddCaption(2200, [this](const QString& t) { setWindowTitle(t); });
    for (int i = 0; i < 4; ++i)
        AddCaption(kLabelIds[i], [this, i](const QString& t) {
            Label[i]->setText(t);
            // A new caption renames the combo for assistive tools as well, without its & marker.
            LesList[i]->setAccessibleName(QString(t).remove('&'));
        });
    AddCaption(9, [this](const QString& t) { CancelButton->setText(t); });
    AddCaption(1906, [this](const QString& t) { OKButton->setText(t); });
    FinishLoad();
    adjustSize();
    CentreOverMainWindow(*this, m_f.Windows.MainForm ? m_f.Windows.MainForm->Form() : nullptr);
}

void DefaultLESForm::SetLesList(int ocean, const QStringList& items) {
    // An ocean outside 0 to 3 is ignored rather than indexing past the array.
    if (ocean < 0 || ocean > 3) return;
    // The shown text is kept before the refill and put back afterwards, even when the new list
    // lacks it; no item is made current by the refill itself.
    const QString text = LesList[ocean]->currentText();
    LesList[ocean]->clear();
    LesList[ocean]->addItems(items);
    LesList[ocean]->setCurrentIndex(-1);
    LesList[ocean]->setEditText(text);
}

void DefaultLESForm::SetLesListText(int ocean, const QString& text) {
    if (ocean < 0 || ocean > 3) return;
    // findText gives -1 when the text is absent, so the combo has no current item but still shows
    // the text.
    const int index = LesList[ocean]->findText(text, Qt::MatchExactly);
    LesList[ocean]->setCurrentIndex(index);
    LesList[ocean]->setEditText(text);
}

void DefaultLESForm::ShowForm() {
    show();
    raise();
    activateWindow();
}

void DefaultLESForm::OKButton_Click() {
    std::array<QString, 4> texts;
    // Each ocean's choice is its combo's current text, which may be one set by SetLesListText that
    // is not in its list.
    for (int i = 0; i < 4; ++i) texts[i] = LesList[i]->currentText();
    StoreDefaultLes(m_f, texts);
    // After storing, OK leaves the same way as Cancel, through the holder's unload.
    CancelButton_Click();
}

void DefaultLESForm::CancelButton_Click() { m_unload(); }

void DefaultLESForm::closeEvent(QCloseEvent* event) {
    // The close is always accepted; nothing is stored, and the holder's unload lets the instance
    // go.
    event->accept();
    m_unload();
}

}  // namespace tidepost
