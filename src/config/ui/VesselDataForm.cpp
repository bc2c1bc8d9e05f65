/*
 * Edits the vessel data: five one-line fields and a comment box, built in the constructor and
 * filled from ReadVesselData. OK gathers the fields, refuses text the code page cannot carry,
 * writes with StoreVesselData, lets the main window refresh its insert vessel name menu and closes
 * only when the write succeeded. Cancel and the close box unload the window through the holder's
 * callback without storing. The comment's line breaks are changed to LF for the box and back to CR
 * LF for the store.
 */
#include "config/ui/VesselDataForm.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "config/VesselData.h"
#include "config/ui/ConfigUiContext.h"
#include "config/ui/IConfigFormOpener.h"
#include "config/IConfigMainWindow.h"
#include "foundation/ui/OkCancelButtons.h"
#include "foundation/CodePageText.h"
#include "foundation/AppSettings.h"
#include "foundation/Definitions.h"
#include "foundation/Foundation.h"
#include "foundation/IMainForm.h"
#include "foundation/MlText.h"
#include "foundation/ui/WindowPlacement.h"
#include "platform/IMessageBoxes.h"

namespace tidepost {

namespace {

// The comment box shows line breaks as LF; the store keeps the CR LF the rest of the program uses.
QString ToBox(const QString& stored) {
    // The copy is needed because replace works in place; "A\r\nB" becomes "A\nB".
    QString text = stored;
    return text.replace(kCrLf, QStringLiteral("\n"));
}
// "A\nB" becomes "A\r\nB".
QString FromBox(const QString& box) {
    QString text = box;
    return text.replace(QLatin1Char('\n'), kCrLf);
}

}  // namespace

VesselDataForm::VesselDataForm(ConfigUiContext& ctx, std::function<void()> unload)
    : CaptionedWindow(ctx.F, "VesselDataForm", kFixedDialog), m_ctx(ctx), m_unload(std::move(unload)) {
    setWindowTitle("Vessel data");
    LabelDescription = new QLabel(
        "Here you can enter a description of the vessel. The vessel name can be easily inserted in messages and the "
        "description will also be automatically inserted in distress priority messages.",
        this);
    LabelDescription->setObjectName("LabelDescription");
    LabelDescription->setWordWrap(true);
    // Ties each member pointer to its object name, caption id and English label, so the loop
    // builds the five rows alike.
    struct Row {
        QLineEdit** field;
        const char* name;
        int id;
        const char* label;
    };
    const Row rows[] = {{&VesselName, "VesselName", 2528, "Name of vessel:"},
                        {&VesselType, "VesselType", 2525, "Vessel type:"},
                        {&Flag, "Flag", 2522, "Flag:"},
                        {&Destination, "Destination", 2524, "Destination"},
                        {&Cargo, "Cargo", 2523, "Cargo:"}};
    auto* grid = new QGridLayout(this);
    grid->addWidget(LabelDescription, 0, 0, 1, 2);
    int line = 1;
    QWidget* previous = nullptr;
    for (const Row& row : rows) {
        auto* label = new QLabel(row.label, this);
        auto* field = new QLineEdit(this);
        field->setObjectName(row.name);
        field->setAccessibleName(row.label);
        // The label is the field's buddy, so its mnemonic moves focus there and assistive tools
        // can pair the two.
        label->setBuddy(field);
        *row.field = field;
        grid->addWidget(label, line, 0);
        grid->addWidget(field, line, 1);
        // Label and accessible name change together, so a screen reader hears the translated
        // label.
        AddCaption(row.id, [label, field](const QString& t) {
            label->setText(t);
            field->setAccessibleName(t);
        });
        // Tab goes down the rows from VesselName to Cargo; the comment, OK and Cancel follow
        // below.
        if (previous) setTabOrder(previous, field);
        previous = field;
        ++line;
    }
    auto* commentLabel = new QLabel("Comment:", this);
    Comment = new QPlainTextEdit(this);
    Comment->setObjectName("Comment");
    Comment->setAccessibleName(commentLabel->text());
    // Tab leaves the comment instead of typing a tab character into it.
    Comment->setTabChangesFocus(true);
    commentLabel->setBuddy(Comment);
    grid->addWidget(commentLabel, line, 0, Qt::AlignTop);
    grid->addWidget(Comment, line, 1);
    AddCaption(2526, [this, commentLabel](const QString& t) {
        commentLabel->setText(t);
        Comment->setAccessibleName(t);
    });
    // No default button: Enter in the comment starts a new line.
    const OkCancelButtons buttons =
        AddOkCancelButtons(*this, [this] { OKButton_Click(); }, [this] { CancelButton_Click(); });
    OKButton = buttons.OKButton;
    CancelButton = buttons.CancelButton;
    grid->addLayout(buttons.Row, line + 1, 0, 1, 2);
    grid->setColumnMinimumWidth(1, Twips(4200));
    setTabOrder(previous, Comment);
    setTabOrder(Comment, OKButton);
    setTabOrder(OKButton, CancelButton);

    AddCaption(2521, [this](const QString& t) { setWindowTitle(t); });
    AddCaption(2527, [this](const QString& t) { LabelDescription->setText(t); });
    AddCaption(1906, [this](const QString& t) { OKButton->setText(t); });
    AddCaption(9, [this](const QString& t) { CancelButton->setText(t); });
    FinishLoad();

    // Filled after FinishLoad, so the fields hold the stored values when the window first shows.
    const VesselData data = ReadVesselData(m_f);
    VesselName->setText(data.Name);
    VesselType->setText(data.Type);
    Flag->setText(data.Flag);
    Destination->setText(data.Destination);
    Cargo->setText(data.Cargo);
    Comment->setPlainText(ToBox(data.Comment));
    adjustSize();
    CentreOverMainWindow(*this, m_f.Windows.MainForm ? m_f.Windows.MainForm->Form() : nullptr);
}

void VesselDataForm::ShowForm() {
    show();
    raise();
    activateWindow();
    // The first field gets the keyboard on every showing.
    VesselName->setFocus();
}

void VesselDataForm::OKButton_Click() {
    // The comment is turned back to CR LF before both the code page check and the store.
    const VesselData data{VesselName->text(), VesselType->text(),   Flag->text(),
                          Destination->text(), Cargo->text(), FromBox(Comment->toPlainText())};
    // The vessel data go into messages, a distress message among them: a character the code page
    // lacks could not be sent. Refused by name, nothing stored, the dialog stays.
    if (!FitsCodePage(m_f, data.Name + data.Type + data.Flag + data.Destination + data.Cargo + data.Comment,
                      CodePageUse::Save, this))
        return;
    const bool stored = StoreVesselData(m_f, data);
    // Refreshed before the result is checked, so the menu follows the store also when the write
    // failed.
    if (IConfigMainWindow* mainWindow = m_ctx.Forms.MainWindow()) mainWindow->UpdateMnuInsertVesselName();
    if (!stored) {
        // Closing would let the operator believe the data were kept.
        MessageBoxRequest box;
        box.text = MlText(m_f, 3541, "(VesselDataForm) Error: the settings store could not be written.") + kCrLf +
                   MlText(m_f, 3542, "The vessel data might not have been saved.");
        box.title = MlText(m_f, 2546, "Error");
        box.buttons = MsgButtons::Ok;
        box.icon = MsgIcon::Critical;
        // Without a message box service nothing is said, but the dialog still stays open.
        if (m_f.Os.Boxes) m_f.Os.Boxes->Show(box, this);
        return;
    }
    // Reached only after a successful write.
    m_unload();
}

void VesselDataForm::CancelButton_Click() { m_unload(); }

// Accepts the close and stores nothing, as Cancel does.
void VesselDataForm::closeEvent(QCloseEvent* event) {
    event->accept();
    m_unload();
}

}  // namespace tidepost
