/*
 * Builds the Position dialog: a grid of digit-only boxes for latitude and longitude (degrees,
 * minutes, hundredths, hemisphere), course and speed, with the fix time and its validity read-only
 * below. UpdatePosition takes the record from the session and fills the boxes, the title and the
 * validity line. OK checks the typed position with CheckTypedPosition over Texts() and, while the
 * transceiver answers, queues the set command and then "se -p". Captions come from the string
 * table through m_captions and are applied again, with the accessible names, on each language
 * change. Cancel, the close box and reject all end in CancelButton_Click.
 */
#include "reporting/ui/PositionForm.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "foundation/Foundation.h"
#include "foundation/MlText.h"
#include "foundation/ui/LanguageCharset.h"
#include "foundation/ui/OkCancelButtons.h"
#include "foundation/ui/ReadableValue.h"
#include "foundation/ui/WindowOwner.h"
#include "foundation/ui/WindowPlacement.h"
#include "link/CommandQueue.h"
#include "link/Link.h"
#include "platform/IClock.h"
#include "platform/IMessageBoxes.h"
#include "reporting/ui/IReportingForms.h"
#include "reporting/ui/ReportingUiContext.h"

namespace tidepost {

namespace {

// Plain text, so a caption from the string table is never read as markup.
QLabel* Label(const QString& text, QWidget* parent, const QString& name) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setObjectName(name);
    return label;
}

// The object name matters: ValidatePosition finds the refused box by it with findChild.
QLineEdit* NumberBox(QWidget* parent, const char* name, int digits) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setMaxLength(digits);
    // Digits only, typed or pasted.
    box->setValidator(new QRegularExpressionValidator(QRegularExpression(QString("[0-9]{0,%1}").arg(digits)), box));
    box->setAlignment(Qt::AlignRight);
    // The box is as wide as one digit more than it takes, plus two average characters and 8 pixels
    // of frame. For 3 digits that is the width of "0000" plus that margin.
    const int width = box->fontMetrics().horizontalAdvance(QString(digits + 1, u'0'));
    box->setFixedWidth(width + 2 * box->fontMetrics().averageCharWidth() + 8);
    return box;
}

// Item 0 is blank and stands for no hemisphere. UpdatePosition picks 0 without a position, 1 for N
// or E, and 2 for S or W.
QComboBox* HemisphereList(QWidget* parent, const char* name, const char* first, const char* second) {
    auto* list = new QComboBox(parent);
    list->setObjectName(name);
    list->addItems({QString(), QString::fromLatin1(first), QString::fromLatin1(second)});
    return list;
}

// Drops every '&' and the outer spaces. For example, "&Speed: " becomes "Speed:".
QString Spoken(const QString& caption) { return QString(caption).remove(u'&').trimmed(); }

}  // namespace

PositionForm::PositionForm(ReportingUiContext& ctx) : QDialog(nullptr, kFixedDialog), m_ctx(ctx) {
    setObjectName("PositionForm");
    setWindowTitle("Position");
    m_latitude = Label("Latitude:", this, "LatitudeLabel");
    m_longitude = Label("Longitude:", this, "LongitudeLabel");
    m_course = Label("Course:", this, "CourseLabel");
    m_speed = Label("Speed:", this, "SpeedLabel");
    m_status = Label("Status:", this, "StatusLabel");
    m_updated = Label("Updated:", this, "UpdatedLabel");
    LatDegText = NumberBox(this, "LatDegText", 3);
    LatMinText = NumberBox(this, "LatMinText", 2);
    LatHundText = NumberBox(this, "LatHundText", 2);
    NSHem = HemisphereList(this, "NSHem", "N", "S");
    LonDegText = NumberBox(this, "LonDegText", 3);
    LonMinText = NumberBox(this, "LonMinText", 2);
    LonHundText = NumberBox(this, "LonHundText", 2);
    EWHem = HemisphereList(this, "EWHem", "E", "W");
    CourseText = NumberBox(this, "CourseText", 3);
    SpeedText = NumberBox(this, "SpeedText", 3);
    m_degrees = Label("degrees", this, "Label15");
    m_knots = Label("knots", this, "Label14");
    // These placeholder texts never last: UpdatePosition, at the end of the constructor, sets or
    // clears the date, the time and the zone.
    DateLabel = Label("2005-01-01", this, "DateLabel");
    TimeLabel = Label("12:00", this, "TimeLabel");
    TimeZone = Label("UTC", this, "TimeZone");
    StatusText = Label(QString(), this, "StatusText");
    // A caption's mnemonic takes the focus to the first box of its row.
    m_latitude->setBuddy(LatDegText);
    m_longitude->setBuddy(LonDegText);
    m_course->setBuddy(CourseText);
    m_speed->setBuddy(SpeedText);
    // When the fix was taken and whether it is valid are read, never typed: heard under their captions.
    MakeReadableValue(TimeLabel, m_updated);
    MakeReadableValue(StatusText, m_status);

    // Columns: 0 caption, 1 degrees, 2 degree sign, 3 minutes, 4 comma, 5 hundredths, 6
    // apostrophe, 7 hemisphere. The units of course and speed, the fix time and the status span
    // columns 1 or 2 to 7.
    auto* grid = new QGridLayout;
    const auto coordinate = [this, grid](int row, QLabel* caption, QLineEdit* deg, QLineEdit* min, QLineEdit* hund,
                                         QComboBox* hemisphere, const char* prefix) {
        grid->addWidget(caption, row, 0);
        grid->addWidget(deg, row, 1);
        grid->addWidget(Label(QString::fromUtf8("\u00b0"), this, QString(prefix) + "DegSign"), row, 2);
        grid->addWidget(min, row, 3);
        grid->addWidget(Label(",", this, QString(prefix) + "MinSign"), row, 4);
        grid->addWidget(hund, row, 5);
        grid->addWidget(Label("'", this, QString(prefix) + "HundSign"), row, 6);
        grid->addWidget(hemisphere, row, 7);
    };
    coordinate(0, m_latitude, LatDegText, LatMinText, LatHundText, NSHem, "Lat");
    coordinate(1, m_longitude, LonDegText, LonMinText, LonHundText, EWHem, "Lon");
    grid->addWidget(m_course, 2, 0);
    grid->addWidget(CourseText, 2, 1);
    grid->addWidget(m_degrees, 2, 2, 1, 6);
    grid->addWidget(m_speed, 3, 0);
    grid->addWidget(SpeedText, 3, 1);
    grid->addWidget(m_knots, 3, 2, 1, 6);
    auto* updated = new QHBoxLayout;
    updated->addWidget(DateLabel);
    updated->addWidget(TimeLabel);
    updated->addWidget(TimeZone);
    updated->addStretch();
    grid->addWidget(m_updated, 4, 0);
    grid->addLayout(updated, 4, 1, 1, 7);
    grid->addWidget(m_status, 5, 0);
    grid->addWidget(StatusText, 5, 1, 1, 7);
    grid->setColumnStretch(8, 1);

    const OkCancelButtons okCancel =
        AddOkCancelButtons(*this, [this] { OKButton_Click(); }, [this] { CancelButton_Click(); });
    OKButton = okCancel.OKButton;
    CancelButton = okCancel.CancelButton;
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(grid);
    layout->addLayout(okCancel.Row);
    // "Position updated at" and the time, whole in every language.
    KeepTitleVisible(*this, layout);

    // Row by row, then the two read values, then OK and Cancel. The loop links each widget to the
    // next: 14 widgets, 13 calls.
    QWidget* order[] = {LatDegText, LatMinText, LatHundText, NSHem,    LonDegText, LonMinText, LonHundText,
                        EWHem,      CourseText, SpeedText,   TimeLabel, StatusText, OKButton,   CancelButton};
    for (std::size_t i = 0; i + 1 < std::size(order); ++i) setTabOrder(order[i], order[i + 1]);

    // The last three entries set no widget. They give the words that UpdateAccessibleNames joins
    // to the row captions.
    m_captions = {
        {2405, [this](const QString& t) { setWindowTitle(t); }},
        {9, [this](const QString& t) { CancelButton->setText(t); }},
        {2220, [this](const QString& t) { m_course->setText(t); }},
        {2413, [this](const QString& t) { m_knots->setText(t); }},
        {2412, [this](const QString& t) { m_degrees->setText(t); }},
        {2222, [this](const QString& t) { m_latitude->setText(t); }},
        {2221, [this](const QString& t) { m_longitude->setText(t); }},
        {1906, [this](const QString& t) { OKButton->setText(t); }},
        {2219, [this](const QString& t) { m_speed->setText(t); }},
        {2174, [this](const QString& t) { m_status->setText(t); }},
        {2411, [this](const QString& t) { TimeZone->setText(t); }},
        {2414, [this](const QString& t) { m_updated->setText(t); }},
        {3564, [this](const QString& t) { m_minutes = t; }},
        {3565, [this](const QString& t) { m_hundredths = t; }},
        {3566, [this](const QString& t) { m_hemisphere = t; }},
    };
    // Applied before UpdatePosition, so a dialog without a position keeps the translated title.
    // With a position, the title becomes the update time.
    ApplyCaptions();
    connect(&m_ctx.F.Strings.Notifier, &LanguageNotifier::LanguageChanged, this,
            &PositionForm::ml_RuntimeSupport_LanguageChanged);

    adjustSize();
    CentreOverMainWindow(*this, MainWindowOf(m_ctx.F));
    // So that the first fill happens even while the GPS is not OK.
    PositionShown = false;
    UpdatePosition();
    LatDegText->setFocus();
}

void PositionForm::UpdatePosition() {
    // Taken before the early return, so Position follows the session even while the boxes keep
    // what they show.
    Position = m_ctx.F.gSession.GetPos();
    const bool gpsOk = m_ctx.F.gSession.GpsStatus();
    if (!gpsOk && PositionShown) return;
    const PositionRecord& p = Position;
    // A LatDeg of 255 empties every box and the fix time and sets both hemispheres back to the
    // blank item; the title is left as it was.
    if (p.LatDeg == 255) {
        for (QLineEdit* box : {LatDegText, LatMinText, LatHundText, LonDegText, LonMinText, LonHundText, CourseText,
                               SpeedText})
            box->clear();
        NSHem->setCurrentIndex(0);
        EWHem->setCurrentIndex(0);
        DateLabel->clear();
        TimeLabel->clear();
        TimeZone->setText(QStringLiteral("UTC"));
    } else {
        setWindowTitle(MlText(m_ctx.F, 2902, "Position updating..."));
        // The hundredths follow the minutes' decimal point (the "," between the boxes): two digits.
        const auto hundredths = [](int value) { return QString::number(value).rightJustified(2, u'0'); };
        LatDegText->setText(QString::number(p.LatDeg));
        LatMinText->setText(QString::number(p.LatMin));
        LatHundText->setText(hundredths(p.LatHund));
        NSHem->setCurrentIndex(p.South ? 2 : 1);
        LonDegText->setText(QString::number(p.LonDeg));
        LonMinText->setText(QString::number(p.LonMin));
        LonHundText->setText(hundredths(p.LonHund));
        EWHem->setCurrentIndex(p.West ? 2 : 1);
        CourseText->setText(QString::number(p.Course));
        SpeedText->setText(QString::number(p.Speed));
        // The date is the session's system time, not part of the fix; an invalid time leaves it
        // empty. The time and zone come from the record's Updated, split by SplitFixTime.
        const QDateTime systemTime = m_ctx.F.gSession.SystemTime();
        DateLabel->setText(systemTime.isValid() ? systemTime.toString(QStringLiteral("yyyy-MM-dd")) : QString());
        const FixTimeText fix = SplitFixTime(p.Updated);
        TimeZone->setText(fix.Zone);
        TimeLabel->setText(fix.Time);
        // Without a clock in Os, the local time of the machine is used.
        const QTime now = m_ctx.F.Os.Clock ? m_ctx.F.Os.Clock->Now().time() : QTime::currentTime();
        setWindowTitle(MlText(m_ctx.F, 2904, "Position updated at ") + now.toString(QStringLiteral("hh:mm:ss")));
        PositionShown = true;
    }
    // Both branches end here, so an emptied dialog is also heard as "none" and shows the record's
    // Valid.
    NameFixTime();
    ShowValidity(p.Valid);
}

void PositionForm::NameFixTime() {
    // Without a fix there is no time: heard as "none", not as the zone alone or as its caption.
    QStringList parts;
    // The parts are joined only when there is a time. With date empty, time "12:00" and zone
    // "UTC", the name is "12:00 UTC". With no time, the name is "none" even though the zone still
    // reads "UTC".
    if (!TimeLabel->text().isEmpty())
        for (const QLabel* part : {DateLabel, TimeLabel, TimeZone})
            if (!part->text().isEmpty()) parts << part->text();
    TimeLabel->setAccessibleName(parts.isEmpty() ? MlText(m_ctx.F, 2332, "none") : parts.join(u' '));
}

void PositionForm::ShowValidity(bool valid) {
    // Kept so that a language change can write the text again in the new language.
    m_valid = valid;
    StatusText->setText(valid ? MlText(m_ctx.F, 2905, "valid") : MlText(m_ctx.F, 2906, "not valid"));
    QPalette palette = StatusText->palette();
    // Valid takes the button text colour; not valid is red.
    palette.setColor(QPalette::WindowText, valid ? palette.color(QPalette::ButtonText) : QColor(255, 0, 0));
    StatusText->setPalette(palette);
}

// The order must match the fields of PositionTexts. A hemisphere at its blank item gives "".
PositionTexts PositionForm::Texts() const {
    return {LatDegText->text(), LatMinText->text(), LatHundText->text(), NSHem->currentText(),
            LonDegText->text(), LonMinText->text(), LonHundText->text(), EWHem->currentText(),
            CourseText->text(), SpeedText->text()};
}

// Returns true only when CheckTypedPosition finds nothing. Every refusal returns false, even when
// the operator answers OK on an OK/Cancel box.
bool PositionForm::ValidatePosition() {
    const std::optional<PositionRefusal> refusal = CheckTypedPosition(m_ctx.F, Texts());
    if (!refusal) return true;
    MessageBoxRequest box;
    box.text = refusal->text;
    box.title = ValidationTitle(m_ctx.F);
    box.buttons = refusal->okCancel ? MsgButtons::OkCancel : MsgButtons::Ok;
    box.icon = MsgIcon::Warning;
    QPointer<PositionForm> guard(this);
    // Without a box service, the answer counts as Cancel.
    const MsgAnswer answer = m_ctx.F.Os.Boxes ? m_ctx.F.Os.Boxes->Show(box, this) : MsgAnswer::Cancel;
    // The dialog can be unloaded while the box is open; then nothing of it is touched.
    if (!guard) return false;
    if (refusal->okCancel && answer != MsgAnswer::Ok) return false;
    QWidget* field = findChild<QWidget*>(refusal->box);
    // After an OK on an OK/Cancel box, the field takes the focus only if it is visible. A plain
    // refusal needs it enabled only.
    if (field && field->isEnabled() && (!refusal->okCancel || field->isVisible())) {
        field->setFocus();
        if (auto* edit = qobject_cast<QLineEdit*>(field)) edit->selectAll();
    }
    return false;
}

// Without a connection nothing is sent, but the dialog still closes. The set command is queued
// before "se -p", so the read-back sees the new values.
void PositionForm::OKButton_Click() {
    const bool valid = ValidatePosition();
    if (!valid) return;
    if (m_ctx.F.gSession.MesConnected()) {
        QueueCommand(m_ctx.L, PositionSetCommand(Texts()), true, false);
        QueueCommand(m_ctx.L, QStringLiteral("se -p"), true, false);
    }
    CancelButton_Click();
}

void PositionForm::CancelButton_Click() {
    // Cleared before the unload, which is the last step; nothing of the dialog is used after it.
    m_ctx.L.Requests.PositionFormRequested = false;
    m_ctx.Forms.Unload(ReportingForm::Position);
}

void PositionForm::ml_RuntimeSupport_LanguageChanged(int LanguageID, const QString& Language) {
    m_ctx.F.Strings.SetMlLanguage(LanguageID, Language);
    ApplyCaptions();
    // The validity text comes from MlText, not from the caption list, so it is written again here.
    ShowValidity(m_valid);
}

// The accessible names are built from the captions just set. NameFixTime runs last so that "none"
// follows the language too.
void PositionForm::ApplyCaptions() {
    ApplyCaptionList(m_ctx.F, m_captions);
    ApplyLanguageCharset(m_ctx.F.Strings, this);
    UpdateAccessibleNames();
    NameFixTime();
}

void PositionForm::UpdateAccessibleNames() {
    // A box without a caption of its own is named by its row and its place in the row.
    const QString latitude = Spoken(m_latitude->text());
    const QString longitude = Spoken(m_longitude->text());
    const QString degrees = Spoken(m_degrees->text());
    LatDegText->setAccessibleName(latitude + ' ' + degrees);
    LatMinText->setAccessibleName(latitude + ' ' + m_minutes);
    LatHundText->setAccessibleName(latitude + ' ' + m_hundredths);
    NSHem->setAccessibleName(latitude + ' ' + m_hemisphere);
    LonDegText->setAccessibleName(longitude + ' ' + degrees);
    LonMinText->setAccessibleName(longitude + ' ' + m_minutes);
    LonHundText->setAccessibleName(longitude + ' ' + m_hundredths);
    EWHem->setAccessibleName(longitude + ' ' + m_hemisphere);
    CourseText->setAccessibleName(Spoken(m_course->text()) + ' ' + degrees);
    SpeedText->setAccessibleName(Spoken(m_speed->text()) + ' ' + Spoken(m_knots->text()));
}

void PositionForm::closeEvent(QCloseEvent* event) {
    event->accept();
    // Closed from its frame, the window is done with as by Cancel: the next position reply must
    // not bring it back.
    CancelButton_Click();
}

// Escape and any other rejection unload the dialog through Cancel rather than only hiding it.
void PositionForm::reject() { CancelButton_Click(); }

}  // namespace tidepost
