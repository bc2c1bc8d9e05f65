/*
 * Builds the EGC setup dialog and moves values between EgcSetupValues and its controls. A grey
 * (partially checked) box stands for a setting not read from the transceiver. SetValues fills the
 * controls and Values reads them back. UpdateEGCForm and UpdateMessageTypesLock decide which
 * controls may be used. A key filter limits what can be typed into the coastal areas, the degree
 * fields and the NAVAREA lists. OK checks the degrees, hands Values() to SendEGCSettings and
 * unloads the dialog, unless the positions could not be stored. Captions arrive through
 * AddCaption, and CaptionsApplied then rebuilds the accessible names and access keys from the new
 * texts.
 */
#include "egc/ui/EGCForm.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QVBoxLayout>

#include "egc/EgcSetup.h"
#include "egc/ui/EgcUiContext.h"
#include "egc/ui/IEgcWindows.h"
#include "foundation/AccessKeys.h"
#include "foundation/AppSettings.h"
#include "foundation/Foundation.h"
#include "foundation/MlText.h"
#include "foundation/ui/ControlAccessKeys.h"
#include "foundation/ui/ShownControls.h"
#include "foundation/ui/OkCancelButtons.h"
#include "foundation/ui/ScrollingRows.h"
#include "foundation/ui/WindowPlacement.h"
#include "platform/IMessageBoxes.h"

namespace tidepost {

namespace {

// One message-type box: its object name, the string number of its caption and the caption used
// before captions are applied.
struct TypeBox {
    const char* name;
    int stringId;
    const char* caption;
};
// In the order of the message-type letters.
constexpr std::array<TypeBox, 10> kTypeBoxes = {{
    {"NavWarningCheck", 2291, "Navigational Warnings"},
    {"MetWarningCheck", 2290, "Meteological Warnings"},
    {"IceReportsCheck", 2289, "Ice Reports"},
    {"SARCheck", 2288, "Search And Rescue"},
    {"MetForecastCheck", 2287, "Meteological Forecasts"},
    {"PilotServiceCheck", 2286, "Pilot Service"},
    {"LORANCheck", 2285, "LORAN"},
    {"SATNAVCheck", 2284, "SATNAV"},
    {"OtherNavaidCheck", 2283, "Other Navaid"},
    {"AddNavWarningCheck", 2282, "Additional Navigational Warnings"},
}};

// A sunken horizontal rule that separates the groups.
QFrame* Line(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

// For example, Indexed("FixLatDegText", 2) gives "FixLatDegText(2)".
QString Indexed(const char* name, int i) { return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i); }

}  // namespace

EGCForm::EGCForm(EgcUiContext& context)
    : CaptionedWindow(context.F, "EGCForm", kFixedDialog), m_context(context) {
    setWindowTitle("EGC Setup");
    auto check = [this](const char* name, const QString& text) {
        auto* box = new QCheckBox(text, this);
        box->setObjectName(name);
        return box;
    };
    EGCOnlyCheck = check("EGCOnlyCheck", "EGC Receiver Only");
    AddNavareaCheck = check("AddNavareaCheck", "Additional NAVAREA(s) / METAREA(s)");
    // Item 0 is "None" and item n is the number n, so the current index is the NAVAREA number
    // itself. The lists start with no selection (-1), which Values() reads as 0.
    for (int i = 0; i < 4; ++i) {
        auto* combo = new QComboBox(this);
        combo->setObjectName(Indexed("AdditionalNAVAREACombo", i));
        // The filter drops every printable key typed into these lists.
        combo->installEventFilter(this);
        AdditionalNAVAREACombo[i] = combo;
        combo->addItem(MlText(m_f, 2947, "None"));
        for (int n = 1; n <= 99; ++n) combo->addItem(QString::number(n));
        combo->setCurrentIndex(-1);
    }
    SystemMessageCheck = check("SystemMessageCheck", "System Messages");
    SafetyNETCheck = check("SafetyNETCheck", "SafetyNET");
    Label10 = new QLabel("[Coastal Warning Areas settings]", this);
    Label10->setObjectName("Label10");
    Label4 = new QLabel("Coastal Warning Areas [A..Z]:", this);
    Label4->setObjectName("Label4");
    // This starting text stands only until SetValues replaces it.
    CoastalWarningAreasText = new QLineEdit(kAllCoastalAreas, this);
    CoastalWarningAreasText->setObjectName("CoastalWarningAreasText");
    CoastalWarningAreasText->installEventFilter(this);
    CoastalWarningAreasText->setMinimumWidth(Twips(3600));
    Label4->setBuddy(CoastalWarningAreasText);
    // textEdited comes only from the operator's editing, not from setText, so SetValues does not
    // mark the areas known this way; it sets m_coastalKnown itself.
    connect(CoastalWarningAreasText, &QLineEdit::textEdited, this, [this] { m_coastalKnown = true; });
    for (std::size_t i = 0; i < kTypeBoxes.size(); ++i) TypeChecks[i] = check(kTypeBoxes[i].name, kTypeBoxes[i].caption);
    // Shown only while a message type is grey; see UpdateMessageTypesLock.
    MessageTypesUnreadLabel = new QLabel(
        "The message types could not be read from the transceiver, so they cannot be changed here. "
        "Open the EGC setup again to read them.",
        this);
    MessageTypesUnreadLabel->setObjectName("MessageTypesUnreadLabel");
    MessageTypesUnreadLabel->setWordWrap(true);
    MessageTypesUnreadLabel->setMaximumWidth(Twips(7200));
    MessageTypesUnreadLabel->hide();
    Label3 = new QLabel("[Fixed  Positions]", this);
    Label3->setObjectName("Label3");
    Label1 = new QLabel("Latitude:", this);
    Label1->setObjectName("Label1");
    Label2 = new QLabel("Longitude:", this);
    Label2->setObjectName("Label2");
    Label11 = new QLabel("Deg.   North/South  Deg.   East/West", this);
    Label11->setObjectName("Label11");
    // The five rows take the object names Label5 to Label9 for their titles.
    for (int n = 0; n < 5; ++n) {
        RowLabels[n] = new QLabel(QStringLiteral("Fixed Pos. %1:").arg(n + 1), this);
        RowLabels[n]->setObjectName(QStringLiteral("Label%1").arg(5 + n));
        auto degree = [this](const char* name, int row) {
            auto* text = new QLineEdit(this);
            text->setObjectName(Indexed(name, row));
            text->setMaximumWidth(Twips(600));
            text->installEventFilter(this);
            return text;
        };
        // The hemisphere lists hold a blank item and two letters. Index -1 means nothing is
        // chosen, and SetValues uses it for an empty hemisphere.
        auto hemisphere = [this](const char* name, int row, const char* a, const char* b) {
            auto* combo = new QComboBox(this);
            combo->setObjectName(Indexed(name, row));
            combo->addItems({QString(), QString::fromLatin1(a), QString::fromLatin1(b)});
            combo->setCurrentIndex(-1);
            combo->setFixedWidth(Twips(1200));
            return combo;
        };
        FixLatDegText[n] = degree("FixLatDegText", n);
        FixLatCombo[n] = hemisphere("FixLatCombo", n, "N", "S");
        FixLonDegText[n] = degree("FixLonDegText", n);
        FixLonCombo[n] = hemisphere("FixLonCombo", n, "E", "W");
        RowLabels[n]->setBuddy(FixLatDegText[n]);
    }
    // The group title's access key leads to the first latitude field.
    Label3->setBuddy(FixLatDegText[0]);
    const OkCancelButtons buttons =
        AddOkCancelButtons(*this, [this] { OKButton_Click(); }, [this] { CancelButton_Click(); });
    OKButton = buttons.OKButton;
    CancelButton = buttons.CancelButton;

    auto* top = new QGridLayout;
    top->addWidget(EGCOnlyCheck, 0, 0);
    top->addWidget(AddNavareaCheck, 0, 1);
    auto* lists = new QHBoxLayout;
    for (QComboBox* c : AdditionalNAVAREACombo) lists->addWidget(c);
    top->addLayout(lists, 0, 2);
    top->addWidget(SystemMessageCheck, 1, 0);
    top->addWidget(SafetyNETCheck, 2, 0);
    auto* coastal = new QHBoxLayout;
    coastal->addWidget(Label4);
    coastal->addWidget(CoastalWarningAreasText, 1);
    auto* types = new QGridLayout;
    // Two types per row: for example, i = 5 goes to row 2, column 1.
    for (int i = 0; i < 10; ++i) types->addWidget(TypeChecks[i], i / 2, i % 2);
    auto* fixed = new QGridLayout;
    fixed->addWidget(Label1, 0, 1, 1, 2);
    fixed->addWidget(Label2, 0, 3, 1, 2);
    fixed->addWidget(Label11, 1, 1, 1, 4);
    for (int n = 0; n < 5; ++n) {
        fixed->addWidget(RowLabels[n], n + 2, 0);
        fixed->addWidget(FixLatDegText[n], n + 2, 1);
        fixed->addWidget(FixLatCombo[n], n + 2, 2);
        fixed->addWidget(FixLonDegText[n], n + 2, 3);
        fixed->addWidget(FixLonCombo[n], n + 2, 4);
    }
    // The rows stay beside their titles; the room left over goes to the right.
    fixed->setColumnStretch(5, 1);
    // The settings scroll on a screen too low for them; OK and Cancel stay in sight below them.
    auto* body = new QWidget(this);
    auto* settings = new QVBoxLayout(body);
    settings->setContentsMargins(0, 0, 0, 0);
    settings->addLayout(top);
    settings->addWidget(Line(body));
    settings->addWidget(Label10);
    settings->addLayout(coastal);
    settings->addWidget(Line(body));
    settings->addWidget(MessageTypesUnreadLabel);
    settings->addLayout(types);
    settings->addWidget(Line(body));
    settings->addWidget(Label3);
    settings->addLayout(fixed);
    m_scroll = MakeScrollingRows(body, this, "SetupScroll");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_scroll);
    layout->addWidget(Line(this));
    layout->addLayout(buttons.Row);
    // The dialog is held at the size its layout asks for.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Tab moves through the controls in the order they are laid out, ending on OK and Cancel.
    QList<QWidget*> order{EGCOnlyCheck, AddNavareaCheck};
    for (QComboBox* c : AdditionalNAVAREACombo) order << c;
    order << SystemMessageCheck << SafetyNETCheck << CoastalWarningAreasText;
    for (QCheckBox* c : TypeChecks) order << c;
    for (int n = 0; n < 5; ++n) order << FixLatDegText[n] << FixLatCombo[n] << FixLonDegText[n] << FixLonCombo[n];
    order << OKButton << CancelButton;
    for (qsizetype i = 0; i + 1 < order.size(); ++i) setTabOrder(order[i], order[i + 1]);

    // A grey box the operator changes takes a value of its own and never goes back to grey, also
    // when an assistive tool toggles it (which clicks nothing).
    QList<QCheckBox*> boxes{EGCOnlyCheck, AddNavareaCheck, SystemMessageCheck, SafetyNETCheck};
    for (QCheckBox* c : TypeChecks) boxes << c;
    for (QCheckBox* box : boxes)
        connect(box, &QCheckBox::stateChanged, this, [box](int state) {
            // For example, a grey box clicked once becomes checked and loses its third state, so
            // later clicks only switch between checked and clear.
            if (box->isTristate() && state != Qt::PartiallyChecked) box->setTristate(false);
        });
    // Ticking or clearing the box allows or disallows the NAVAREA lists.
    connect(AddNavareaCheck, &QCheckBox::stateChanged, this, [this] { UpdateEGCForm(); });

    AddCaption(2281, [this](const QString& t) { setWindowTitle(t); });
    AddCaption(2294, [this](const QString& t) { AddNavareaCheck->setText(t); });
    for (std::size_t i = 0; i < kTypeBoxes.size(); ++i)
        AddCaption(kTypeBoxes[i].stringId, [this, i](const QString& t) { TypeChecks[i]->setText(t); });
    AddCaption(9, [this](const QString& t) { CancelButton->setText(t); });
    AddCaption(2295, [this](const QString& t) { EGCOnlyCheck->setText(t); });
    AddCaption(2222, [this](const QString& t) { Label1->setText(t); });
    AddCaption(2297, [this](const QString& t) { Label10->setText(t); });
    AddCaption(2296, [this](const QString& t) { Label11->setText(t); });
    AddCaption(2221, [this](const QString& t) { Label2->setText(t); });
    AddCaption(2304, [this](const QString& t) { Label3->setText(t); });
    AddCaption(2303, [this](const QString& t) { Label4->setText(t); });
    // Row n takes string 2302 - n: row 0 gets 2302 and row 4 gets 2298.
    for (int n = 0; n < 5; ++n) AddCaption(2302 - n, [this, n](const QString& t) { RowLabels[n]->setText(t); });
    AddCaption(1906, [this](const QString& t) { OKButton->setText(t); });
    AddCaption(2293, [this](const QString& t) { SystemMessageCheck->setText(t); });
    AddCaption(3680, [this](const QString& t) {
        MessageTypesUnreadLabel->setText(t);
        // The tooltips copy the label's text, so they are set again when the caption changes it.
        UpdateMessageTypesLock();
    });
    AddCaption(2292, [this](const QString& t) { SafetyNETCheck->setText(t); });
    FinishLoad();

    const auto& session = m_f.gSession;
    // Hidden for product types 4 and 5.
    SetControlShown(EGCOnlyCheck, session.ProductType() != 4 && session.ProductType() != 5);
    SetValues(m_context.Setup.Values);
    // An unqueried dialog keeps the fields open. After a query they stay disabled until an "fx"
    // reply has set FixedPositionsSupported.
    SetFixedPositionsEnabled(m_context.Setup.Queried ? m_context.Setup.FixedPositionsSupported : true);
    UpdateEGCForm();
    KeepBodyFitted(*m_scroll, *this);
}

void EGCForm::CaptionsApplied() {
    // The accessible names are built from captions, so they are rebuilt after every caption
    // change.
    NameRowControls();
    // Each group is reached with its key: the settings on top, the coastal areas, the fixed
    // positions, then each message type.
    QList<QWidget*> keyed{EGCOnlyCheck, AddNavareaCheck, SystemMessageCheck, SafetyNETCheck, Label4, Label3};
    for (QCheckBox* box : TypeChecks) keyed << box;
    AssignControlAccessKeys(this, keyed, AccessKeyScript(m_f.Strings.CurrentLanguageId));
}

void EGCForm::NameRowControls() {
    CoastalWarningAreasText->setAccessibleName(WithoutAccessKey(Label4->text()));
    for (int i = 0; i < 4; ++i)
        AdditionalNAVAREACombo[i]->setAccessibleName(WithoutAccessKey(AddNavareaCheck->text()) +
                                                     QStringLiteral(" %1").arg(i + 1));
    // "Deg.   North/South  Deg.   East/West": the words of the four columns.
    QStringList columns = Label11->text().split(QRegularExpression(QStringLiteral("\\s{2,}")), Qt::SkipEmptyParts);
    if (columns.size() != 4) columns = {"Deg.", "North/South", "Deg.", "East/West"};
    for (int n = 0; n < 5; ++n) {
        // For example, "Fixed Pos. 1: Latitude: Deg." names the first latitude degrees field.
        const QString row = RowLabels[n]->text() + ' ';
        FixLatDegText[n]->setAccessibleName(row + Label1->text() + ' ' + columns[0]);
        FixLatCombo[n]->setAccessibleName(row + Label1->text() + ' ' + columns[1]);
        FixLonDegText[n]->setAccessibleName(row + Label2->text() + ' ' + columns[2]);
        FixLonCombo[n]->setAccessibleName(row + Label2->text() + ' ' + columns[3]);
    }
}

int EGCForm::CoastalTypingLimit() const {
    const auto& s = m_f.gSession;
    // Up to 26 characters on product type 5, or on type 4 with software version above 214; 11
    // otherwise.
    return (s.ProductType() == 5 || (s.ProductType() == 4 && s.SwVerInt() > 214)) ? 26 : 11;
}

void EGCForm::SetBox(QCheckBox* box, qint8 value) {
    // Only kBoxGrey makes the box tristate; any value other than grey or ticked shows as clear.
    box->setTristate(value == kBoxGrey);
    box->setCheckState(value == kBoxGrey ? Qt::PartiallyChecked : value == kBoxTicked ? Qt::Checked : Qt::Unchecked);
}

qint8 EGCForm::BoxValue(const QCheckBox* box) {
    switch (box->checkState()) {
    case Qt::Checked: return kBoxTicked;
    case Qt::PartiallyChecked: return kBoxGrey;
    default: return kBoxClear;
    }
}

EgcSetupValues EGCForm::Values() const {
    EgcSetupValues v;
    v.EGCOnly = BoxValue(EGCOnlyCheck);
    v.SystemMessage = BoxValue(SystemMessageCheck);
    v.SafetyNET = BoxValue(SafetyNETCheck);
    v.AddNavarea = BoxValue(AddNavareaCheck);
    // An unselected list (-1) is read as 0, the same as "None".
    for (int i = 0; i < 4; ++i) v.Navarea[i] = qMax(0, AdditionalNAVAREACombo[i]->currentIndex());
    v.CoastalAreas = CoastalWarningAreasText->text();
    v.CoastalKnown = m_coastalKnown;
    for (int i = 0; i < 10; ++i) v.Types[i] = BoxValue(TypeChecks[i]);
    for (int n = 0; n < 5; ++n) {
        // An unselected hemisphere list gives empty text, as does its blank item.
        v.Fixed[n] = {FixLatDegText[n]->text(), FixLatCombo[n]->currentText(), FixLonDegText[n]->text(),
                      FixLonCombo[n]->currentText()};
    }
    return v;
}

void EGCForm::SetValues(const EgcSetupValues& v) {
    SetBox(EGCOnlyCheck, v.EGCOnly);
    SetBox(SystemMessageCheck, v.SystemMessage);
    SetBox(SafetyNETCheck, v.SafetyNET);
    SetBox(AddNavareaCheck, v.AddNavarea);
    for (int i = 0; i < 4; ++i) AdditionalNAVAREACombo[i]->setCurrentIndex(v.Navarea[i]);
    CoastalWarningAreasText->setText(v.CoastalAreas);
    m_coastalKnown = v.CoastalKnown;
    for (int i = 0; i < 10; ++i) SetBox(TypeChecks[i], v.Types[i]);
    UpdateMessageTypesLock();
    for (int n = 0; n < 5; ++n) {
        FixLatDegText[n]->setText(v.Fixed[n].LatDeg);
        // A hemisphere that is not in the list also leaves nothing selected, because findText
        // returns -1.
        FixLatCombo[n]->setCurrentIndex(v.Fixed[n].LatHem.isEmpty() ? -1 : FixLatCombo[n]->findText(v.Fixed[n].LatHem));
        FixLonDegText[n]->setText(v.Fixed[n].LonDeg);
        FixLonCombo[n]->setCurrentIndex(v.Fixed[n].LonHem.isEmpty() ? -1 : FixLonCombo[n]->findText(v.Fixed[n].LonHem));
    }
    // The lists' state is refreshed to match the NAVAREA box just set.
    UpdateEGCForm();
}

void EGCForm::UpdateMessageTypesLock() {
    // The types go to the transceiver in one command that names every type to receive; with one
    // of them unknown no such command can be written, so a box ticked here would be dropped at OK.
    bool unknown = false;
    // A single grey type locks all ten.
    for (const QCheckBox* box : TypeChecks) unknown = unknown || box->checkState() == Qt::PartiallyChecked;
    MessageTypesUnreadLabel->setVisible(unknown);
    for (QCheckBox* box : TypeChecks) {
        box->setEnabled(!unknown);
        // The tooltip gives the label's reason on each disabled box.
        box->setToolTip(unknown ? MessageTypesUnreadLabel->text() : QString());
    }
}

// The lock covers all twenty fields of the five rows.
void EGCForm::SetFixedPositionsEnabled(bool enabled) {
    for (int n = 0; n < 5; ++n) {
        FixLatCombo[n]->setEnabled(enabled);
        FixLatDegText[n]->setEnabled(enabled);
        FixLonCombo[n]->setEnabled(enabled);
        FixLonDegText[n]->setEnabled(enabled);
    }
}

void EGCForm::UpdateEGCForm() {
    // Only a fully ticked box allows the lists; grey or clear disallows them.
    const bool ticked = AddNavareaCheck->checkState() == Qt::Checked;
    const bool four = m_f.gConfiguration.Support4ExtraNavAreas;
    for (int i = 0; i < 4; ++i) {
        SetControlAllowed(AdditionalNAVAREACombo[i], ticked);
        // The first list is always shown; the other three only where four extra NAVAREAs are
        // supported.
        SetControlShown(AdditionalNAVAREACombo[i], i == 0 || four);
    }
}

bool EGCForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return CaptionedWindow::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const QString text = key->text();
    // Keys without a character (Tab, the cursor keys, Backspace, Delete) do what they always do,
    // and so do Esc and Return, which carry one but are the dialog's: Cancel and OK.
    const bool dialogKey =
        key->key() == Qt::Key_Escape || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    // Keys with Control or Alt also pass, so shortcuts and access keys keep working.
    if (dialogKey || text.size() != 1 || text[0] == '\b' || text[0] == '\t' ||
        key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return CaptionedWindow::eventFilter(watched, event);
    // Printable keys never reach the lists; keys without a character, such as the arrows, still
    // do.
    for (QComboBox* c : AdditionalNAVAREACombo)
        if (watched == c) return true;
    if (watched == CoastalWarningAreasText) {
        // A null result drops the key; otherwise the character FilterCoastalKey returns is
        // inserted in place of the typed one.
        const QChar c = FilterCoastalKey(text[0]);
        if (c.isNull()) return true;
        QLineEdit* box = CoastalWarningAreasText;
        // At the limit a key is dropped unless a selection would be replaced. For example, with a
        // limit of 11 and 11 letters present, nothing more can be typed.
        if (!box->hasSelectedText() && box->text().size() >= CoastalTypingLimit()) return true;
        box->insert(QString(c));
        m_coastalKnown = true;
        return true;
    }
    for (int n = 0; n < 5; ++n)
        if (watched == FixLatDegText[n] || watched == FixLonDegText[n])
            return FilterDegreeKey(text[0]).isNull();
    return CaptionedWindow::eventFilter(watched, event);
}

bool EGCForm::ValidateFixedPositions() {
    // Only the first fault is reported, and the dialog stays open.
    const auto fault = FirstDegreeFault(Values().Fixed);
    if (!fault) return true;
    MessageBoxRequest request;
    request.title = MlText(m_f, 2612, "Validation error");
    request.text = fault->Latitude
                       ? MlText(m_f, 2615, "Error: Latitude degrees field must contain a value between ") + "0" +
                             MlText(m_f, 2610, " and ") + "90"
                       : MlText(m_f, 2618, "Error: Longitude degrees field must contain a value between ") + "0" +
                             MlText(m_f, 2610, " and ") + "180";
    request.buttons = MsgButtons::OkCancel;
    request.icon = MsgIcon::Warning;
    // OK in the message moves to the faulty field with its text selected; Cancel leaves the focus
    // where it was.
    if (m_f.Os.Boxes->Show(request, this) == MsgAnswer::Ok) {
        QLineEdit* box = fault->Latitude ? FixLatDegText[fault->Row] : FixLonDegText[fault->Row];
        box->setFocus();
        box->selectAll();
    }
    return false;
}

void EGCForm::OKButton_Click() {
    if (!ValidateFixedPositions()) return;
    const EgcSettingsSent sent = SendEGCSettings(m_context.E, Values());
    // Returns before CancelButton_Click, so the dialog is not unloaded.
    if (sent == EgcSettingsSent::NotStored) {
        // Nothing was sent; the dialog stays with the operator's values.
        TellSettingNotStored(m_f, "EGCForm.OKButton_Click", m_f.gProductName, this);
        return;
    }
    // Without the link the operator is told, and the dialog then closes with nothing sent.
    if (sent == EgcSettingsSent::NoLink) {
        MessageBoxRequest request;
        request.text = MlText(m_f, 2695, "Error: No transceiver commnuication");
        request.title = MlText(m_f, 2697, "Information!");
        request.icon = MsgIcon::Critical;
        m_f.Os.Boxes->Show(request, this);
    }
    CancelButton_Click();
}

// Cancel, a finished OK and closing the window all unload through the same window controller.
void EGCForm::CancelButton_Click() { m_context.Windows.UnloadSetupDialog(); }

void EGCForm::closeEvent(QCloseEvent* event) {
    // Closing is always allowed; the unload that follows discards the dialog's values.
    event->accept();
    m_context.Windows.UnloadSetupDialog();
}

}  // namespace tidepost
