/*
 * Lays out the set-up of a new position-reporting program: four ocean lists in a fixed-width font
 * under a matching column title, start and interval hour and minute boxes, an "Immediately" box,
 * and OK and Cancel. Captions come from a list of string ids with English fallbacks. They are
 * applied at load and again on each language change, and the screen-reader names are then rebuilt
 * from the new label texts. An event filter drops typed characters on the ocean lists and on OK.
 * OK hands over to SaveNewProgram, while Cancel, the close box and Escape all go through
 * CancelButton_Click, which asks the owner to unload the dialog.
 */
#include "reporting/ui/DNIDPUProgramForm.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "foundation/Foundation.h"
#include "foundation/MlText.h"
#include "foundation/ui/LanguageCharset.h"
#include "foundation/ui/OkCancelButtons.h"
#include "foundation/ui/WindowOwner.h"
#include "foundation/ui/WindowPlacement.h"
#include "reporting/DnidProgramSetup.h"
#include "reporting/ui/IReportingForms.h"
#include "reporting/ui/ReportingUiContext.h"

namespace tidepost {

namespace {

// Parallel tables indexed by ocean, 0 West to 3 Indian: the object name of each list, its fallback
// label text, and the string id that replaces that label when the captions are applied.
const char* const kOceanNames[4] = {"WestLESCombo", "EastLESCombo", "PacificLESCombo", "IndianLESCombo"};
const char* const kOceanCaptions[4] = {"WEST:", "EAST:", "PACIFIC:", "INDIAN:"};
constexpr int kOceanIds[4] = {2261, 2262, 2263, 2264};
// "PU Program 1" to "PU Program 4".
constexpr int kProgramIds[4] = {2969, 2968, 2967, 2966};

// Captions are shown as plain text, so a translated string that contains markup-like characters is
// never rendered as rich text.
QLabel* Label(const QString& text, QWidget* parent, const QString& name) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setObjectName(name);
    return label;
}

// An hour or minute box: its numbers to choose from, or two digits typed.
QComboBox* TimeBox(int last, QWidget* parent, const QString& name) {
    // Editable so that two digits can be typed, and NoInsert keeps a typed value from being added
    // to the items. With last set to 23 the items run from 00 to 23, and the validator holds typed
    // text to at most two digits, the empty text included.
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    for (int n = 0; n <= last; ++n) box->addItem(QString::number(n).rightJustified(2, '0'));
    box->lineEdit()->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]{0,2}"), box));
    return box;
}

// Only surrounding spaces are trimmed; the caption is otherwise used as it stands for accessible
// names.
QString Spoken(const QString& caption) { return caption.trimmed(); }

}  // namespace

// Built without a parent as a fixed dialog; it is centred over the main window only at the end,
// once its size is known.
DNIDPUProgramForm::DNIDPUProgramForm(ReportingUiContext& ctx) : QDialog(nullptr, kFixedDialog), m_ctx(ctx) {
    setObjectName("DNIDPUProgramForm");
    setWindowTitle("DNID PU Programming");
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    auto* grid = new QGridLayout;
    // The spaces in the title line it up over the list items, which is why the title and the lists
    // both use the system's fixed-width font.
    m_columns = Label("Provider                  , LES,  DNID, Mem.", this, "ColumnTitle");
    m_columns->setFont(fixed);
    grid->addWidget(m_columns, 0, 1, 1, 4);
    for (int ocean = 0; ocean < 4; ++ocean) {
        m_oceanLabels[ocean] = Label(kOceanCaptions[ocean], this, QString("OceanLabel(%1)").arg(ocean));
        auto* list = new QComboBox(this);
        list->setObjectName(kOceanNames[ocean]);
        list->setFont(fixed);
        list->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        // Room for 39 characters keeps each list wide enough to sit under the column title even
        // while it is empty.
        list->setMinimumContentsLength(39);
        // The dialog filters this list's key presses; see eventFilter.
        list->installEventFilter(this);
        m_oceans[ocean] = list;
        grid->addWidget(m_oceanLabels[ocean], ocean + 1, 0);
        grid->addWidget(list, ocean + 1, 1, 1, 4);
    }
    // The named members point at the same combo boxes as m_oceans, so code may use either.
    WestLESCombo = m_oceans[0];
    EastLESCombo = m_oceans[1];
    PacificLESCombo = m_oceans[2];
    IndianLESCombo = m_oceans[3];

    m_hour = Label("Hour:", this, "HourLabel");
    m_minute = Label("Minute:", this, "MinuteLabel");
    grid->addWidget(m_hour, 5, 1);
    grid->addWidget(m_minute, 5, 2);
    m_start = Label("START:", this, "StartLabel");
    StartHour = TimeBox(23, this, "StartHour");
    StartMinute = TimeBox(59, this, "StartMinute");
    StartCheck = new QCheckBox("Immediately", this);
    StartCheck->setObjectName("StartCheck");
    grid->addWidget(m_start, 6, 0);
    grid->addWidget(StartHour, 6, 1);
    grid->addWidget(StartMinute, 6, 2);
    grid->addWidget(StartCheck, 6, 3);
    m_interval = Label("INTERVAL:", this, "IntervalLabel");
    IntervalHour = TimeBox(23, this, "IntervalHour");
    IntervalMinute = TimeBox(59, this, "IntervalMinute");
    grid->addWidget(m_interval, 7, 0);
    grid->addWidget(IntervalHour, 7, 1);
    grid->addWidget(IntervalMinute, 7, 2);
    grid->setColumnStretch(4, 1);
    // Enter in a box is OK, as in every dialog of one-line fields: the dialog's default button.
    StartHour->setEditText("00");
    StartMinute->setEditText("00");
    // The defaults are a start of 00:00 and an interval of 01:00, the same values FillFromListing
    // resets to before each listing.
    IntervalHour->setEditText("01");
    IntervalMinute->setEditText("00");
    // Ticking or clearing Immediately enables or disables the start boxes through
    // StartCheck_Click. A setChecked call from code triggers it too, but only when the state
    // actually changes.
    connect(StartCheck, &QCheckBox::toggled, this, [this] { StartCheck_Click(); });

    const OkCancelButtons okCancel = AddOkCancelButtons(
        *this, [this] { OKButton_Click(); }, [this] { CancelButton_Click(); }, OkCancelLook{.DialogKeys = false});
    OKButton = okCancel.OKButton;
    CancelButton = okCancel.CancelButton;
    // With autoDefault, Cancel becomes the default button while it has focus, so Enter on it
    // cancels.
    CancelButton->setAutoDefault(true);
    // OK is filtered too, so a typed character cannot act on it; Space still presses it.
    OKButton->installEventFilter(this);
    auto* layout = new QVBoxLayout(this);
    // SetFixedSize makes the dialog take its layout's size and keeps it from being resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(grid);
    layout->addLayout(okCancel.Row);

    QWidget* order[] = {WestLESCombo, EastLESCombo, PacificLESCombo, IndianLESCombo, StartHour, StartMinute,
                        StartCheck,   IntervalHour, IntervalMinute,  OKButton,       CancelButton};
    // Chains each control to the next, which gives a tab order from the West list through to
    // Cancel.
    for (std::size_t i = 0; i + 1 < std::size(order); ++i) setTabOrder(order[i], order[i + 1]);

    // Each entry pairs a string id with the setter that shows its text; ApplyCaptions runs the
    // whole list in the current language.
    m_captions = {
        {2277, [this](const QString& t) { setWindowTitle(t); }},
        {2260, [this](const QString& t) { m_columns->setText(t); }},
        {2265, [this](const QString& t) { m_start->setText(t); }},
        {2268, [this](const QString& t) { m_interval->setText(t); }},
        {2266, [this](const QString& t) { m_hour->setText(t); }},
        {2267, [this](const QString& t) { m_minute->setText(t); }},
        {2259, [this](const QString& t) { StartCheck->setText(t); }},
        {1906, [this](const QString& t) { OKButton->setText(t); }},
        {9, [this](const QString& t) { CancelButton->setText(t); }},
    };
    // The ocean index is captured by value, so each setter writes to its own label.
    for (int ocean = 0; ocean < 4; ++ocean)
        m_captions.append({kOceanIds[ocean], [this, ocean](const QString& t) { m_oceanLabels[ocean]->setText(t); }});
    ApplyCaptions();
    // Language changes from the shared notifier re-run the captions for as long as the dialog
    // exists.
    connect(&m_ctx.F.Strings.Notifier, &LanguageNotifier::LanguageChanged, this,
            &DNIDPUProgramForm::ml_RuntimeSupport_LanguageChanged);

    // Fetched once here; the language handler does not refresh them, so the placeholders keep the
    // language the dialog was loaded in.
    ChooseText = MlText(m_ctx.F, 2979, "Choose DNID from list");
    NoDnidText = MlText(m_ctx.F, 2980, "No DNID for this ocean");
    // The lists are still empty at this point, so each one shows the no-DNID text until
    // FillFromListing adds items.
    SetData();
    adjustSize();
    // Centred only after adjustSize, so the final size is used.
    CentreOverMainWindow(*this, MainWindowOf(m_ctx.F));
    WestLESCombo->setFocus();
}

// Run after every fill. An ocean list with items asks for a choice and an empty one says it has
// none. No list keeps a chosen item, so ChosenEntry returns empty until the operator picks one.
void DNIDPUProgramForm::SetData() {
    for (QComboBox* list : m_oceans) {
        list->setPlaceholderText(list->count() > 0 ? ChooseText : NoDnidText);
        list->setCurrentIndex(-1);
    }
}

// Returns the item's data, which is the entry stored with it when the listing was read, not the
// text the list shows. The array's at() throws for an ocean outside 0 to 3.
QString DNIDPUProgramForm::ChosenEntry(int ocean) const {
    const QComboBox* list = m_oceans.at(ocean);
    return list->currentIndex() >= 0 ? list->currentData().toString() : QString();
}

void DNIDPUProgramForm::SetProgram(int index) {
    // Anything outside 0 to 3 becomes -1. SetProgram(2) looks up the third program id with the
    // fallback "PU Program 3"; SetProgram(7) gives -1 and the dialog's own title.
    ProgramIndex = index >= 0 && index <= 3 ? index : -1;
    QString caption;
    if (ProgramIndex >= 0) {
        caption = MlText(m_ctx.F, kProgramIds[ProgramIndex], QString("PU Program %1").arg(ProgramIndex + 1));
    } else {
        // No closed program: the dialog's own title, so the window still says what it is.
        caption = MlText(m_ctx.F, 2277, "DNID PU Programming");
    }
    setWindowTitle(caption);
}

void DNIDPUProgramForm::StartCheck_Click() {
    // Ticked means the program starts now, so the start boxes are disabled; once the box is
    // cleared they are editable again.
    const bool free = !StartCheck->isChecked();
    StartHour->setEnabled(free);
    StartMinute->setEnabled(free);
}

// SaveNewProgram sends the program and also closes the dialog.
void DNIDPUProgramForm::OKButton_Click() { SaveNewProgram(); }

// Unloading is left to the owner of the reporting windows, and the next use loads a fresh dialog.
void DNIDPUProgramForm::CancelButton_Click() { m_ctx.Forms.Unload(ReportingForm::NewProgram); }

void DNIDPUProgramForm::ml_RuntimeSupport_LanguageChanged(int LanguageID, const QString& Language) {
    // The new language is set before the captions are re-applied, so the lookups return its
    // strings.
    m_ctx.F.Strings.SetMlLanguage(LanguageID, Language);
    // ApplyCaptions puts the generic dialog title back on the window, so SetProgram has to run
    // after it.
    ApplyCaptions();
    // The program it sets up stays named in the new language.
    if (ProgramIndex >= 0) SetProgram(ProgramIndex);
}

void DNIDPUProgramForm::ApplyCaptions() {
    ApplyCaptionList(m_ctx.F, m_captions);
    ApplyLanguageCharset(m_ctx.F.Strings, this);
    // Accessible names are built from the label texts, so they are refreshed last, after the
    // captions have changed those texts.
    UpdateAccessibleNames();
}

void DNIDPUProgramForm::UpdateAccessibleNames() {
    // Each ocean list is named after its label. With the fallback captions the start hour box is
    // named "START: Hour:", which is the trimmed start and hour labels joined by a space.
    for (int ocean = 0; ocean < 4; ++ocean) m_oceans[ocean]->setAccessibleName(Spoken(m_oceanLabels[ocean]->text()));
    const QString start = Spoken(m_start->text());
    const QString interval = Spoken(m_interval->text());
    const QString hour = Spoken(m_hour->text());
    const QString minute = Spoken(m_minute->text());
    StartHour->setAccessibleName(start + ' ' + hour);
    StartMinute->setAccessibleName(start + ' ' + minute);
    IntervalHour->setAccessibleName(interval + ' ' + hour);
    IntervalMinute->setAccessibleName(interval + ' ' + minute);
}

bool DNIDPUProgramForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        // The ocean lists are chosen from, never typed into: a typed character is dropped (the
        // keys that move in a list or open it still work). OK takes no typed character either.
        const auto* key = static_cast<QKeyEvent*>(event);
        const QString text = key->text();
        // A space does not count as typed, so it still opens a list or presses OK, and keys with
        // no text, such as the arrows, pass as well. Pressing "a" on the West list gives printable
        // text aimed at an ocean list, so the key is dropped.
        const bool typed = !text.isEmpty() && text.at(0).isPrint() && text != QLatin1String(" ");
        const bool ocean = std::find(m_oceans.begin(), m_oceans.end(), watched) != m_oceans.end();
        // Returning true consumes the event before the widget sees it.
        if (typed && (ocean || watched == OKButton)) return true;
    }
    return QDialog::eventFilter(watched, event);
}

void DNIDPUProgramForm::closeEvent(QCloseEvent* event) {
    // The close is accepted, and the owner then unloads the dialog just as Cancel would.
    event->accept();
    CancelButton_Click();
}

// Escape comes through reject, and it unloads the dialog like Cancel instead of only hiding it.
void DNIDPUProgramForm::reject() { CancelButton_Click(); }

}  // namespace tidepost
