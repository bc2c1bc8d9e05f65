/*
 * Builds the maritime distress alert generator dialog: four land earth station lists, twelve
 * validated position boxes with a GPS checkbox, and eleven nature-of-distress options, above OK
 * and Cancel. Load fills the controls from LoadGeneratorDialog's result, and Input gathers them
 * back for OK. OK hands them to PlanGeneratorOk, whose step decides whether a refusal or info box
 * is shown or the plan is carried out and the window closed. Captions are kept as id and setter
 * pairs in m_captions and reapplied on each language change, along with the charset and the boxes'
 * accessible names. Closing goes through the windows service, and m_closing stops an OK whose box
 * was still open from acting afterwards.
 */
#include "distress/ui/DistressGeneratorForm.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "distress/Distress.h"
#include "distress/ui/DistressUiContext.h"
#include "distress/ui/GeneratorBoxValidator.h"
#include "distress/ui/IDistressWindows.h"
#include "foundation/Foundation.h"
#include "foundation/IMainForm.h"
#include "foundation/MlText.h"
#include "foundation/ui/LanguageCharset.h"
#include "foundation/ui/OkCancelButtons.h"
#include "foundation/ui/OptionGroup.h"
#include "foundation/ui/ScrollingRows.h"
#include "foundation/ui/ShownControls.h"
#include "foundation/ui/WindowPlacement.h"
#include "platform/IMessageBoxes.h"

namespace tidepost {

namespace {

// These are the characters allowed in the numeric position boxes.
const QString kDigits = QStringLiteral("0123456789");

QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

// For example, Indexed("LabelLES", 2) gives "LabelLES(2)".
QString Indexed(const char* name, int index) { return QString::fromLatin1(name) + "(" + QString::number(index) + ")"; }

// The row caption and the unit, read out together for a box: "Latitude: Deg.".
QString BoxName(const QLabel* row, const QLabel* unit) { return row->text() + " " + unit->text(); }

}  // namespace

// The three frames are built first because the tab order, the caption list and Load all use the
// widget pointers, and m_boxes, that the builders fill.
DistressGeneratorForm::DistressGeneratorForm(DistressUiContext& context)
    : QDialog(nullptr, kFixedDialog), m_context(context) {
    setObjectName("DistressGeneratorForm");
    setWindowTitle(QStringLiteral("Distress Alert Setup"));
    BuildLesFrame();
    BuildPositionFrame();
    BuildReasonFrame();

    const OkCancelButtons okCancel = AddOkCancelButtons(
        *this, [this] { OKButton_Click(); }, [this] { CancelButton_Click(); }, OkCancelLook{.DialogKeys = false});
    OKButton = okCancel.OKButton;
    CancelButton = okCancel.CancelButton;
    // The frames scroll on a screen too low for them; OK and Cancel stay in sight below them.
    auto* body = new QWidget(this);
    auto* frames = new QVBoxLayout(body);
    frames->setContentsMargins(0, 0, 0, 0);
    frames->addWidget(LESFrame);
    frames->addWidget(PositionFrame);
    frames->addWidget(ReasonFrame);
    // The body with the three frames becomes the scrolling part; the OK and Cancel row is added
    // outside it.
    m_scroll = MakeScrollingRows(body, this, "GeneratorScroll");
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(m_scroll);
    layout->addLayout(okCancel.Row);
    // By the box's state, so that an assistive tool's toggle (which clicks nothing) unlocks the
    // position too.
    connect(RadioUseGPS, &QCheckBox::toggled, this, [this] { RadioUseGPS_Click(); });

    // Top to bottom, left to right, as the frames lay them out.
    QList<QWidget*> order;
    // This list serves twice: for the tab chain and, at the end, for choosing the first widget to
    // take focus.
    for (QComboBox* list : DistressLesList) order.append(list);
    for (const Box& box : m_boxes) order.append(box.edit);
    order.append(RadioUseGPS);
    for (QRadioButton* option : ReasonOption) order.append(option);
    order.append({OKButton, CancelButton});
    // Each widget is chained to the one before it. For example, the fourth LES list leads to
    // LatDegText, and the last nature option leads to OK.
    for (qsizetype i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);

    // The setter picks by widget type: label text, frame title or button text. A widget of any
    // other type takes no caption.
    auto caption = [this](int id, QWidget* w) {
        m_captions.append({id, [w](const QString& t) {
                               if (auto* label = qobject_cast<QLabel*>(w)) label->setText(t);
                               else if (auto* frame = qobject_cast<QGroupBox*>(w)) frame->setTitle(t);
                               else if (auto* button = qobject_cast<QAbstractButton*>(w)) button->setText(t);
                           }});
    };
    m_captions.append({2209, [this](const QString& t) { setWindowTitle(t); }});
    caption(2210, LESFrame);
    // All four "selected by mobile" labels share one string id.
    for (int i = 0; i < 4; ++i) caption(2211, LabelAutoLes[i]);
    // Each ocean has its own id, 2212 to 2215.
    for (int i = 0; i < 4; ++i) caption(2212 + i, LabelLES[i]);
    caption(2216, PositionFrame);
    caption(2217, RadioUseGPS);
    caption(2218, LabelUTC);
    caption(2219, LabelSpeed);
    caption(2220, LabelCourse);
    caption(2221, LabelLon);
    caption(2222, LabelLat);
    // Units with the same word on different rows share one id.
    for (QLabel* label : {LabelLatDeg, LabelLonDeg, LabelCourseDeg}) caption(2223, label);
    for (QLabel* label : {LabelLatMin, LabelLonMin, LabelMin}) caption(2224, label);
    for (QLabel* label : {LabelLatHund, LabelLonHund}) caption(2225, label);
    caption(2226, LabelLatNS);
    caption(2227, LabelLonEW);
    caption(2228, LabelSpeedKnots);
    caption(2229, LabelHour);
    caption(2230, ReasonFrame);
    // Each nature's caption id comes from the same table entry as its English text and letter.
    for (int i = 0; i < 11; ++i) caption(kDistressNatures[i].maritimeId, ReasonOption[i]);
    caption(1906, OKButton);
    caption(9, CancelButton);
    ApplyCaptions();
    connect(&m_context.F.Strings.Notifier, &LanguageNotifier::LanguageChanged, this,
            &DistressGeneratorForm::ml_RuntimeSupport_LanguageChanged);

    // Load comes before sizing and placing because it shows or hides the LES lists, their labels
    // and the GPS box, which changes the dialog's size.
    Load();
    KeepBodyFitted(*m_scroll, *this);
    adjustSize();
    CentreOverMainWindow(*this, m_context.F.Windows.MainForm ? m_context.F.Windows.MainForm->Form() : nullptr);
    // Focus goes to the first widget in tab order that is enabled and not hidden. For example,
    // with every LES list disabled or hidden it lands on LatDegText.
    for (QWidget* w : order)
        if (w->isEnabled() && !w->isHidden()) {
            w->setFocus();
            break;
        }
}

// The ocean captions here are the English texts that ApplyCaptions replaces when the strings hold
// a translation.
void DistressGeneratorForm::BuildLesFrame() {
    LESFrame = new QGroupBox(QStringLiteral("Land Earth Stations:"), this);
    LESFrame->setObjectName("LESFrame");
    auto* grid = new QGridLayout(LESFrame);
    const char* oceans[] = {"Atlantic Ocean Region West:", "Atlantic Ocean Region East:", "Pacific Ocean Region:",
                            "Indian Ocean Region:"};
    for (int i = 0; i < 4; ++i) {
        LabelLES[i] = MakeLabel(LESFrame, Indexed("LabelLES", i), QString::fromLatin1(oceans[i]));
        DistressLesList[i] = new QComboBox(LESFrame);
        DistressLesList[i]->setObjectName(Indexed("DistressLesList", i));
        DistressLesList[i]->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        LabelAutoLes[i] = MakeLabel(LESFrame, Indexed("LabelAutoLes", i),
                                    QStringLiteral("LES automatically selected by mobile"));
        // The buddy passes the label's mnemonic focus on to its list.
        LabelLES[i]->setBuddy(DistressLesList[i]);
        grid->addWidget(LabelLES[i], i, 0);
        grid->addWidget(DistressLesList[i], i, 1);
        // The list and the "selected by mobile" label share one grid cell. Load shows exactly one
        // of them, by the list's visibility.
        grid->addWidget(LabelAutoLes[i], i, 1);
    }
    grid->setColumnStretch(1, 1);
}

// The box lambda fills m_boxes in call order, so the order of the calls below must match the order
// of the texts in Load and the order UpdateAccessibleNames expects.
void DistressGeneratorForm::BuildPositionFrame() {
    PositionFrame = new QGroupBox(QStringLiteral("Position:"), this);
    PositionFrame->setObjectName("PositionFrame");
    auto* grid = new QGridLayout(PositionFrame);
    int next = 0;
    auto box = [this, &next](const char* name, QLabel* row, QLabel* unit, const QString& allowed, int maxLength,
                             bool capitals) {
        auto* edit = new QLineEdit(PositionFrame);
        edit->setObjectName(name);
        // The validator is parented to its edit and goes with it. It is kept in m_boxes so that
        // Load can feed it the stored text.
        auto* validator = new GeneratorBoxValidator(edit, allowed, maxLength, capitals);
        edit->setValidator(validator);
        // The width fits one digit more than the limit. For example, a limit of 3 gives room for
        // "0000" plus 16 pixels. A negative limit, as for speed, gets room for five digits.
        const int chars = maxLength < 0 ? 5 : maxLength + 1;
        edit->setMaximumWidth(edit->fontMetrics().horizontalAdvance(QString(chars, '0')) + 16);
        m_boxes[next++] = {edit, validator, row, unit};
        return edit;
    };
    auto label = [this](const char* name, const char* text) {
        return MakeLabel(PositionFrame, QString::fromLatin1(name), QString::fromLatin1(text));
    };
    LabelLat = label("LabelLat", "Latitude:");
    LabelLatDeg = label("LabelLatDeg", "Deg.");
    LabelLatMin = label("LabelLatMin", "Min.");
    LabelLatHund = label("LabelLatHund", "Min/100");
    LabelLatNS = label("LabelLatNS", "N/S");
    LabelLon = label("LabelLon", "Longitude:");
    LabelLonDeg = label("LabelLonDeg", "Deg.");
    LabelLonMin = label("LabelLonMin", "Min.");
    LabelLonHund = label("LabelLonHund", "Min/100");
    LabelLonEW = label("LabelLonEW", "W/E");
    LabelCourse = label("LabelCourse", "Course:");
    LabelCourseDeg = label("LabelCourseDeg", "Deg.");
    LabelSpeed = label("LabelSpeed", "Speed:");
    LabelSpeedKnots = label("LabelSpeedKnots", "Knots");
    LabelUTC = label("LabelUTC", "Updated at UTC:");
    LabelHour = label("LabelHour", "Hour");
    LabelMin = label("LabelMin", "Min.");

    // Latitude, longitude, course, speed and then time: this order is the m_boxes index used at
    // Load (0 to 11).
    LatDegText = box("LatDegText", LabelLat, LabelLatDeg, kDigits, 3, false);
    LatMinText = box("LatMinText", LabelLat, LabelLatMin, kDigits, 2, false);
    LatHundText = box("LatHundText", LabelLat, LabelLatHund, kDigits, 3, false);
    NordSydText = box("NordSydText", LabelLat, LabelLatNS, QStringLiteral("NS"), 1, true);
    LonDegText = box("LonDegText", LabelLon, LabelLonDeg, kDigits, 3, false);
    LonMinText = box("LonMinText", LabelLon, LabelLonMin, kDigits, 2, false);
    LonHundText = box("LonHundText", LabelLon, LabelLonHund, kDigits, 3, false);
    OestVestText = box("OestVestText", LabelLon, LabelLonEW, QStringLiteral("EW"), 1, true);
    CourseText = box("CourseText", LabelCourse, LabelCourseDeg, kDigits, 3, false);
    // The speed box passes -1 as its length, which the width rule above turns into five digits.
    SpeedText = box("SpeedText", LabelSpeed, LabelSpeedKnots, kDigits, -1, false);
    TOPHourText = box("TOPHourText", LabelUTC, LabelHour, kDigits, 2, false);
    TOPMinText = box("TOPMinText", LabelUTC, LabelMin, kDigits, 2, false);
    // A box is named by its row and its unit together (UpdateAccessibleNames). No label is tied to
    // a box: a screen reader would read the label alone in place of that name ("Min." for every
    // minutes box).

    // Each row: its caption, then each box followed by its unit.
    const QList<QList<QWidget*>> rows = {
        {LabelLat, LatDegText, LabelLatDeg, LatMinText, LabelLatMin, LatHundText, LabelLatHund, NordSydText, LabelLatNS},
        {LabelLon, LonDegText, LabelLonDeg, LonMinText, LabelLonMin, LonHundText, LabelLonHund, OestVestText, LabelLonEW},
        {LabelCourse, CourseText, LabelCourseDeg},
        {LabelSpeed, SpeedText, LabelSpeedKnots},
        {LabelUTC, TOPHourText, LabelHour, TOPMinText, LabelMin},
    };
    // Each row's widgets take consecutive columns. The longest rows hold nine widgets, which is
    // why the GPS box below spans nine columns.
    for (int r = 0; r < int(rows.size()); ++r)
        for (int c = 0; c < int(rows[r].size()); ++c) grid->addWidget(rows[r][c], r, c);
    RadioUseGPS = new QCheckBox(QStringLiteral("Always use latest position from GPS"), PositionFrame);
    RadioUseGPS->setObjectName("RadioUseGPS");
    // The GPS box goes in row rows.size(), that is row 5, below the time row.
    grid->addWidget(RadioUseGPS, int(rows.size()), 0, 1, 9);
}

void DistressGeneratorForm::BuildReasonFrame() {
    ReasonFrame = new QGroupBox(QStringLiteral("Nature of Distress:"), this);
    ReasonFrame->setObjectName("ReasonFrame");
    auto* grid = new QGridLayout(ReasonFrame);
    auto* group = new QButtonGroup(ReasonFrame);
    // The eleven options are filled from kDistressNatures, entries 0 to 10.
    for (int i = 0; i < 11; ++i) {
        ReasonOption[i] = new QRadioButton(QString::fromLatin1(kDistressNatures[i].maritime), ReasonFrame);
        ReasonOption[i]->setObjectName(Indexed("ReasonOption", i));
        // The letter the transceiver takes for this nature.
        ReasonOption[i]->setProperty("Tag", QString(QLatin1Char(kDistressNatures[i].letter)));
        // The button id is the index into kDistressNatures, so idToggled's id can serve directly
        // as SelectedNature.
        group->addButton(ReasonOption[i], i);
        // The options fill two columns. For example, option 5 sits in row 2, column 1, and option
        // 10 sits alone in row 5.
        grid->addWidget(ReasonOption[i], i / 2, i % 2);
    }
    MakeOptionGroup(*group);
    connect(group, &QButtonGroup::idToggled, this, [this](int id, bool on) {
        // Only the option being switched on is acted on. The toggle-off of the option it replaces
        // would otherwise pass a stale index.
        if (on) ReasonOption_Click(id);
    });
}

void DistressGeneratorForm::Load() {
    const GeneratorDialogLoad load = LoadGeneratorDialog(m_context.F, m_context.D.GeneratorValues);
    m_natureEnabled = load.natureEnabled;
    // EnableNatureOptions must follow the assignment above, because it masks each option by
    // m_natureEnabled.
    EnableNatureOptions(true);
    SetControlShown(RadioUseGPS, load.gpsVisible);
    RadioUseGPS->setChecked(load.gpsChecked);
    // This is also set directly, since setChecked emits no toggle when the state does not change.
    EnablePositionFields(!load.gpsChecked);
    for (int i = 0; i < 4; ++i) {
        const GeneratorLesList& list = load.lists[i];
        QComboBox* combo = DistressLesList[i];
        // The list is cleared first so that the entries are never added twice.
        combo->clear();
        combo->addItems(list.entries);
        combo->setCurrentIndex(list.selected);
        SetControlAllowed(combo, list.enabled);
        SetControlShown(combo, list.visible);
        LabelAutoLes[i]->setVisible(!list.visible);
    }
    ReasonOption[load.nature]->setChecked(true);
    // This is called directly as well, because checking an option that is already on emits no
    // idToggled.
    ReasonOption_Click(load.nature);
    const DistressGeneratorValues& v = load.boxes;
    const QString* texts[] = {&v.LatDeg, &v.LatMin, &v.LatHund, &v.NordSyd, &v.LonDeg, &v.LonMin,
                              &v.LonHund, &v.OestVest, &v.Course, &v.Speed, &v.TOPHour, &v.TOPMin};
    // texts[i] pairs with m_boxes[i]; both follow the creation order in BuildPositionFrame.
    for (int i = 0; i < 12; ++i) m_boxes[i].validator->Load(*texts[i]);
    UpdateAccessibleNames();
}

GeneratorDialogInput DistressGeneratorForm::Input() const {
    GeneratorDialogInput input;
    for (int i = 0; i < 4; ++i) input.lesEntries[i] = DistressLesList[i]->currentText();
    input.nature = SelectedNature;
    input.useGps = RadioUseGPS->isChecked();
    DistressGeneratorValues& v = input.boxes;
    // The nature is sent as the letter from the table entry at SelectedNature.
    v.Nature = QString(QLatin1Char(kDistressNatures[SelectedNature].letter));
    v.LatDeg = LatDegText->text();
    v.LatMin = LatMinText->text();
    v.LatHund = LatHundText->text();
    v.NordSyd = NordSydText->text();
    v.LonDeg = LonDegText->text();
    v.LonMin = LonMinText->text();
    v.LonHund = LonHundText->text();
    v.OestVest = OestVestText->text();
    v.Course = CourseText->text();
    v.Speed = SpeedText->text();
    v.TOPHour = TOPHourText->text();
    v.TOPMin = TOPMinText->text();
    return input;
}

void DistressGeneratorForm::EnableNatureOptions(bool bEnable) {
    // An option is enabled only when both the request and the load's flag for that nature allow
    // it.
    for (int i = 0; i < 11; ++i) ReasonOption[i]->setEnabled(bEnable && m_natureEnabled[i]);
}

void DistressGeneratorForm::EnablePositionFields(bool bEnable) {
    // While the GPS position is used the boxes show it read only: Tab still reaches them and a
    // screen reader reads them, but nothing is typed into them.
    for (const Box& box : m_boxes) {
        box.edit->setReadOnly(!bEnable);
        // Only the unit and row labels are greyed out; the boxes stay enabled and are made
        // read-only.
        box.unit->setEnabled(bEnable);
    }
    for (QLabel* row : {LabelLat, LabelLon, LabelCourse, LabelSpeed, LabelUTC}) row->setEnabled(bEnable);
    // For mobile type 5, unlocking the position also reapplies the nature options that the load
    // allowed.
    if (bEnable && m_context.F.gSession.MobileType() == 5) EnableNatureOptions(true);
}

void DistressGeneratorForm::RadioUseGPS_Click() { EnablePositionFields(!RadioUseGPS->isChecked()); }

void DistressGeneratorForm::ReasonOption_Click(int Index) { SelectedNature = Index; }

// OK builds a plan from the current input and acts on its step. A refusal or a missing ocean
// region leaves the window open; a down link warns and then sends; Send goes straight on.
void DistressGeneratorForm::OKButton_Click() {
    using Step = GeneratorOkPlan::Step;
    const GeneratorOkPlan plan = PlanGeneratorOk(m_context.F, Input());
    switch (plan.step) {
    case Step::Refused: ShowRefusal(*plan.refusal); return;
    case Step::NoOcean:
        ShowInfoBox(2631, "Can not set distress generator. Please log in to an Ocean region and try again", 12, "Info",
                    false);
        return;
    case Step::LinkDown:
        // The settings cannot reach the unit: the operator must know before the window goes.
        ShowInfoBox(2695, "Error: No transceiver commnuication", 2697, "Information!", true);
        // If the window was closed while the warning was up, nothing is sent.
        if (m_closing) return;
        break;
    case Step::Send: break;
    }
    // The plan is carried out before Close, which can take the window away.
    CarryOutGeneratorPlan(m_context.D, plan);
    Close();
}

void DistressGeneratorForm::CancelButton_Click() { Close(); }

// Escape and the title bar's close go through the windows service like Cancel, so the holder lets
// the form go.
void DistressGeneratorForm::reject() { CancelButton_Click(); }

void DistressGeneratorForm::Close() {
    // This is set before asking the service to close, so that an OK or refusal box still waiting
    // sees it when it returns.
    m_closing = true;
    m_context.Windows.CloseGeneratorDialog();
}

void DistressGeneratorForm::ShowRefusal(const PositionRefusal& refusal) {
    MessageBoxRequest box;
    box.text = refusal.text;
    box.title = ValidationTitle(m_context.F);
    box.buttons = refusal.okCancel ? MsgButtons::OkCancel : MsgButtons::Ok;
    // Without a box service the answer counts as Ok.
    const MsgAnswer answer = m_context.F.Os.Boxes ? m_context.F.Os.Boxes->Show(box, this) : MsgAnswer::Ok;
    if (m_closing) return;
    // A refusal with OK and Cancel moves to the offending box only when OK was chosen.
    if (refusal.okCancel && answer != MsgAnswer::Ok) return;
    // refusal.box is matched against the object names given in BuildPositionFrame, such as
    // "LatDegText". An unknown name does nothing.
    auto* edit = findChild<QLineEdit*>(refusal.box);
    if (edit == nullptr) return;
    // Focus goes to the box only when it can take it; its text is selected either way.
    if (edit->isEnabled() && edit->isVisible()) edit->setFocus();
    edit->selectAll();
}

void DistressGeneratorForm::ShowInfoBox(int textId, const char* text, int titleId, const char* title, bool stop) {
    MessageBoxRequest box;
    // MlText falls back to the English text passed in when the string id has no translation.
    box.text = MlText(m_context.F, textId, QString::fromLatin1(text));
    box.title = MlText(m_context.F, titleId, QString::fromLatin1(title));
    box.buttons = MsgButtons::Ok;
    // stop gives the box the critical icon; otherwise it has no icon.
    box.icon = stop ? MsgIcon::Critical : MsgIcon::None;
    if (m_context.F.Os.Boxes) m_context.F.Os.Boxes->Show(box, this);
}

void DistressGeneratorForm::ml_RuntimeSupport_LanguageChanged(int LanguageID, const QString& Language) {
    // The language is switched in the strings first, so the captions read the new texts.
    m_context.F.Strings.SetMlLanguage(LanguageID, Language);
    ApplyCaptions();
}

void DistressGeneratorForm::ApplyCaptions() {
    ApplyCaptionList(m_context.F, m_captions);
    ApplyLanguageCharset(m_context.F.Strings, this);
    // The accessible names are rebuilt here because they are made from caption texts.
    UpdateAccessibleNames();
}

void DistressGeneratorForm::UpdateAccessibleNames() {
    for (const Box& box : m_boxes)
        if (box.edit) box.edit->setAccessibleName(BoxName(box.row, box.unit));
    for (int i = 0; i < 4; ++i)
        if (DistressLesList[i]) DistressLesList[i]->setAccessibleName(LabelLES[i]->text());
}

}  // namespace tidepost
