/*
 * Shows the transceiver's message-reporting set-up: an enable box, five UTC schedule fields, print
 * and confirmation boxes, a password, and a destination address chosen from the address book. Fill
 * puts a reply's settings into the fields, SetDestinations loads the address choices, and Settings
 * reads the fields back. OK checks the schedule, the password and the address in turn and stops at
 * the first that fails, with a message and focus on that field. Otherwise it builds one command
 * batch, queues it under the please-wait window and unloads the dialog. Cancel, the close box and
 * Escape unload it without sending anything.
 */
#include "reporting/ui/MessageReportingForm.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QVBoxLayout>

#include "foundation/DataFileText.h"
#include "foundation/Foundation.h"
#include "foundation/MlText.h"
#include "foundation/ui/LanguageCharset.h"
#include "foundation/ui/OkCancelButtons.h"
#include "foundation/ui/ScrollingRows.h"
#include "foundation/UsefullFileRoutines.h"
#include "foundation/ui/WindowOwner.h"
#include "foundation/ui/WindowPlacement.h"
#include "link/CommandQueue.h"
#include "link/ILinkWindow.h"
#include "link/Link.h"
#include "messages/AddressBookFile.h"
#include "platform/IMessageBoxes.h"
#include "reporting/MessageReportingHandler.h"
#include "reporting/MessageReportingSetup.h"
#include "reporting/ui/IReportingForms.h"
#include "reporting/ui/ReportingUiContext.h"

namespace tidepost {

namespace {

QLabel* Label(const QString& text, QWidget* parent, const char* name) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setObjectName(name);
    return label;
}

// A caption as a screen reader says a field's name: without an access-key mark.
QString Spoken(const QString& caption) { return QString(caption).remove(u'&').trimmed(); }

// Each text box is tied to its label. The validator limits its characters, the buddy link lets the
// label's access key focus it, and its accessible name is the label text without the mark. The
// caption setters later replace that name with one in the current language.
QLineEdit* Box(QWidget* parent, const char* name, const QString& allowed, QLabel* label) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    // Typed and pasted text alike: a character outside the set never reaches the box.
    box->setValidator(new QRegularExpressionValidator(QRegularExpression(allowed), box));
    label->setBuddy(box);
    box->setAccessibleName(Spoken(label->text()));
    return box;
}

}  // namespace

MessageReportingForm::MessageReportingForm(ReportingUiContext& ctx) : QDialog(nullptr, kFixedDialog), m_ctx(ctx) {
    setObjectName("MessageReportingForm");
    setWindowTitle("Message Reporting Setup");

    rsFunctionCheck = new QCheckBox("Enable", this);
    rsFunctionCheck->setObjectName("rsFunctionCheck");

    ScheduleFrame = new QGroupBox("Repeat the reports at UTC time:", this);
    ScheduleFrame->setObjectName("ScheduleFrame");
    // Allows digits, commas, hyphens and asterisks in any number, the empty text included, so
    // "1-5,*" passes; OK refuses an empty box separately.
    const QString schedule = QStringLiteral("[0-9,*-]*");
    m_monthLabel = Label("Month", ScheduleFrame, "MonthLabel");
    m_dayOfMonthLabel = Label("Day of Month", ScheduleFrame, "DayOfMonthLabel");
    m_dayOfWeekLabel = Label("Day of Week", ScheduleFrame, "DayOfWeekLabel");
    m_hourLabel = Label("Hour", ScheduleFrame, "HourLabel");
    m_minuteLabel = Label("Minute", ScheduleFrame, "MinuteLabel");
    MonthText = Box(ScheduleFrame, "MonthText", schedule, m_monthLabel);
    DayOfMonthText = Box(ScheduleFrame, "DayOfMonthText", schedule, m_dayOfMonthLabel);
    DayOfWeekText = Box(ScheduleFrame, "DayOfWeekText", schedule, m_dayOfWeekLabel);
    HourOfDayText = Box(ScheduleFrame, "HourOfDayText", schedule, m_hourLabel);
    MinuteOfDayText = Box(ScheduleFrame, "MinuteOfDayText", schedule, m_minuteLabel);
    auto* scheduleGrid = new QGridLayout(ScheduleFrame);
    QLabel* labels[] = {m_monthLabel, m_dayOfMonthLabel, m_dayOfWeekLabel, m_hourLabel, m_minuteLabel};
    QLineEdit* boxes[] = {MonthText, DayOfMonthText, DayOfWeekText, HourOfDayText, MinuteOfDayText};
    for (int i = 0; i < 5; ++i) {
        scheduleGrid->addWidget(labels[i], 0, i);
        scheduleGrid->addWidget(boxes[i], 1, i);
    }

    NoPrintCopyCheck = new QCheckBox("Print upon send", this);
    NoPrintCopyCheck->setObjectName("NoPrintCopyCheck");
    ConfirmationCheck = new QCheckBox("Confirmation Request", this);
    ConfirmationCheck->setObjectName("ConfirmationCheck");
    m_pinLabel = Label("Password:", this, "PINCodeLabel");
    // Letters of either case and digits; the rule that a password begins with a digit is checked
    // by IsPinCodeText when OK is pressed.
    PINCodeText = Box(this, "PINCodeText", QStringLiteral("[0-9A-Za-z]*"), m_pinLabel);
    m_addressLabel = Label("Address", this, "AddressLabel");
    rsDestinationAddressText = new QComboBox(this);
    rsDestinationAddressText->setObjectName("rsDestinationAddressText");
    // Editable so an address can be typed, and NoInsert keeps typed text out of the item list.
    rsDestinationAddressText->setEditable(true);
    rsDestinationAddressText->setInsertPolicy(QComboBox::NoInsert);
    rsDestinationAddressText->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    rsDestinationAddressText->setMinimumContentsLength(20);
    m_addressLabel->setBuddy(rsDestinationAddressText);
    // Set from the raw label text for now; the caption setter replaces it with the spoken form
    // when ApplyCaptions runs.
    rsDestinationAddressText->setAccessibleName(m_addressLabel->text());

    const OkCancelButtons okCancel =
        AddOkCancelButtons(*this, [this] { OKButton_Click(); }, [this] { CancelButton_Click(); });
    OKButton = okCancel.OKButton;
    CancelButton = okCancel.CancelButton;

    auto* checks = new QHBoxLayout;
    checks->addWidget(NoPrintCopyCheck);
    checks->addWidget(ConfirmationCheck);
    checks->addStretch();
    auto* fields = new QGridLayout;
    fields->addWidget(m_pinLabel, 0, 0);
    fields->addWidget(PINCodeText, 0, 1);
    fields->addWidget(m_addressLabel, 1, 0);
    fields->addWidget(rsDestinationAddressText, 1, 1);
    fields->setColumnStretch(1, 1);
    // The settings scroll on a screen too small for them; OK and Cancel stay in sight below them.
    auto* body = new QWidget(this);
    auto* settings = new QVBoxLayout(body);
    settings->setContentsMargins(0, 0, 0, 0);
    settings->addWidget(rsFunctionCheck);
    settings->addWidget(ScheduleFrame);
    settings->addLayout(checks);
    settings->addLayout(fields);
    m_scroll = MakeScrollingRows(body, this, "SettingsScroll");
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(m_scroll);
    layout->addLayout(okCancel.Row);

    QWidget* order[] = {rsFunctionCheck,  MonthText,        DayOfMonthText,    DayOfWeekText,
                        HourOfDayText,    MinuteOfDayText,  NoPrintCopyCheck,  ConfirmationCheck,
                        PINCodeText,      rsDestinationAddressText, OKButton,  CancelButton};
    // Consecutive pairs give the tab order from the enable box through to Cancel.
    for (std::size_t i = 0; i + 1 < std::size(order); ++i) setTabOrder(order[i], order[i + 1]);

    // Registers a caption that changes a label and its field's accessible name together, so the
    // name a screen reader speaks follows the language.
    const auto caption = [this](int id, QLabel* label, QWidget* field) {
        m_captions.append({id, [label, field](const QString& t) {
                               label->setText(t);
                               field->setAccessibleName(Spoken(t));
                           }});
    };
    m_captions.append({2364, [this](const QString& t) { setWindowTitle(t); }});
    m_captions.append({2369, [this](const QString& t) { ScheduleFrame->setTitle(t); }});
    caption(2375, m_monthLabel, MonthText);
    caption(2376, m_dayOfMonthLabel, DayOfMonthText);
    caption(2377, m_dayOfWeekLabel, DayOfWeekText);
    caption(2229, m_hourLabel, HourOfDayText);
    caption(2378, m_minuteLabel, MinuteOfDayText);
    m_captions.append({2981, [this](const QString& t) { rsFunctionCheck->setText(t); }});
    m_captions.append({2368, [this](const QString& t) { NoPrintCopyCheck->setText(t); }});
    m_captions.append({2366, [this](const QString& t) { ConfirmationCheck->setText(t); }});
    caption(2381, m_pinLabel, PINCodeText);
    caption(2380, m_addressLabel, rsDestinationAddressText);
    m_captions.append({1906, [this](const QString& t) { OKButton->setText(t); }});
    m_captions.append({9, [this](const QString& t) { CancelButton->setText(t); }});
    // Tool tips are captions too. The five schedule ids and the password id are the same ones
    // OKButton_Click shows when it refuses a field.
    const std::pair<int, QWidget*> tips[] = {{2370, MonthText},      {2371, DayOfMonthText}, {2372, DayOfWeekText},
                                             {2373, HourOfDayText},  {2374, MinuteOfDayText}, {2367, PINCodeText},
                                             {2365, rsDestinationAddressText}};
    for (const auto& tip : tips) {
        QWidget* control = tip.second;
        m_captions.append({tip.first, [control](const QString& t) { control->setToolTip(t); }});
    }
    // Runs every setter once in the current language, replacing the English defaults set above.
    ApplyCaptions();
    connect(&m_ctx.F.Strings.Notifier, &LanguageNotifier::LanguageChanged, this,
            &MessageReportingForm::ml_RuntimeSupport_LanguageChanged);

    KeepBodyFitted(*m_scroll, *this);
    adjustSize();
    CentreOverMainWindow(*this, MainWindowOf(m_ctx.F));
    rsFunctionCheck->setFocus();
}

void MessageReportingForm::Fill(const MessageReportingReply& reply) {
    const MessageReportingSettings& s = reply.Settings;
    QLineEdit* schedule[] = {MonthText, DayOfMonthText, DayOfWeekText, HourOfDayText, MinuteOfDayText};
    const QString* values[] = {&s.Month, &s.DayOfMonth, &s.DayOfWeek, &s.Hour, &s.Minute};
    // reply.Read counts the fields read from the reply, in this order: the five schedule fields,
    // print, confirmation, password, address and enabled. A field past that count keeps its value.
    // row is compared before it is incremented, so with Read at 7 the schedule, print and
    // confirmation are set but the password and enable box are not; the enable box needs Read to
    // be 10.
    int row = 0;
    for (; row < 5 && row < reply.Read; ++row) schedule[row]->setText(*values[row]);
    if (row++ < reply.Read) NoPrintCopyCheck->setChecked(s.Print);
    if (row++ < reply.Read) ConfirmationCheck->setChecked(s.Confirmation);
    if (row++ < reply.Read) PINCodeText->setText(s.PinCode);
    ++row;  // the address chooses the destination, which the address book names
    if (row++ < reply.Read) rsFunctionCheck->setChecked(s.Enabled);
}

void MessageReportingForm::SetDestinations(const MessageReportingDestinations& destinations) {
    rsDestinationAddressText->clear();
    rsDestinationAddressText->addItems(destinations.Names);
    // The edit text is set after the index is cleared, so the current destination shows even when
    // it is not among the names.
    rsDestinationAddressText->setCurrentIndex(-1);
    rsDestinationAddressText->setEditText(destinations.Destination);
}

// Reads everything but the address, which OKButton_Click reads and passes on separately.
MessageReportingSettings MessageReportingForm::Settings() const {
    MessageReportingSettings s;
    s.Month = MonthText->text();
    s.DayOfMonth = DayOfMonthText->text();
    s.DayOfWeek = DayOfWeekText->text();
    s.Hour = HourOfDayText->text();
    s.Minute = MinuteOfDayText->text();
    s.Print = NoPrintCopyCheck->isChecked();
    s.Confirmation = ConfirmationCheck->isChecked();
    s.PinCode = PINCodeText->text();
    s.Enabled = rsFunctionCheck->isChecked();
    return s;
}

// Shows the text in an information box titled with the product name, then returns focus to the
// field at fault. The guard covers the dialog being deleted while the box is open, and focus moves
// only if the dialog still exists and the field is enabled. Without a message-box service nothing
// is shown, but focus still moves.
void MessageReportingForm::Refuse(const QString& text, QWidget* focus) {
    MessageBoxRequest box;
    box.text = text;
    box.title = m_ctx.F.gProductName;
    box.buttons = MsgButtons::Ok;
    box.icon = MsgIcon::Information;
    QPointer<MessageReportingForm> guard(this);
    if (m_ctx.F.Os.Boxes) m_ctx.F.Os.Boxes->Show(box, this);
    if (guard && focus && focus->isEnabled()) focus->setFocus();
}

void MessageReportingForm::OKButton_Click() {
    const QString destination = rsDestinationAddressText->currentText().trimmed();
    // An empty address or a transceiver that is not answering closes the dialog with no checks and
    // nothing sent.
    if (destination.isEmpty() || !m_ctx.F.gSession.MesConnected()) {
        CancelButton_Click();
        return;
    }
    // What reaches the transceiver came from its own reply or from the boxes; either way only the
    // characters the command allows go out, and no schedule option goes empty (the next option
    // would be taken for its value).
    const std::pair<int, QLineEdit*> schedule[] = {{2370, MonthText},     {2371, DayOfMonthText}, {2372, DayOfWeekText},
                                                   {2373, HourOfDayText}, {2374, MinuteOfDayText}};
    static const char* const kTips[] = {
        "Months to transmit position report, Use '0' to '9'  ','  '-' and '*'",
        "Days of month to transmit position report, Use '0' to '9'  ','  '-' and '*'",
        "Days to transmit position report, Use '0' to '9'  ','  '-' and '*'. (0=Sunday)",
        "Hours to transmit position report, Use '0' to '9'  ','  '-' and '*'",
        "Minutes to transmit position report, Use '0' to '9'  ','  '-' and '*'"};
    // The boxes are checked in screen order, and the first empty or invalid one stops OK. Its
    // message is the field's tip text, or the fallback text when the string is missing.
    for (int i = 0; i < 5; ++i) {
        QLineEdit* box = schedule[i].second;
        if (box->text().isEmpty() || !IsScheduleText(box->text())) {
            Refuse(MlText(m_ctx.F, schedule[i].first, kTips[i]), box);
            return;
        }
    }
    // A password that IsPinCodeText rejects stops OK, with focus on the password box.
    if (!IsPinCodeText(PINCodeText->text())) {
        Refuse(MlText(m_ctx.F, 2367,
                      "Use '0' to '9' and 'A' to 'Z'. Password must start with a digit. Password to remote poll for "
                      "position. Poll message must contain following text: Position request <Password>"),
               PINCodeText);
        return;
    }
    // The typed or chosen address must match an address-book line. Otherwise the refusal names it,
    // with %0 filled by the trimmed destination.
    const std::optional<MessageReportingEntry> entry =
        FindMessageReportingEntry(AddressBookLines(m_ctx.R), destination);
    if (!entry) {
        Refuse(FormatMlString(
                   MlText(m_ctx.F, 3560, "'%0' is not in the address book. Choose a destination from the list."),
                   {destination}),
               rsDestinationAddressText);
        return;
    }
    std::array<QString, 4> defaultLes;
    // The configured default LES of each of the four oceans goes into the batch.
    for (int ocean = 0; ocean < 4; ++ocean) defaultLes[ocean] = m_ctx.F.gConfiguration.DefaultLes(OceanIndex(ocean));
    const MessageReportingBatch batch =
        BuildMessageReportingBatch(m_ctx.F, Settings(), destination, *entry, defaultLes);
    // An empty batch means the builder refused: its own refusal text is shown and the dialog stays
    // open.
    if (batch.Batch.isEmpty()) {
        Refuse(batch.Refusal, rsDestinationAddressText);
        return;
    }
    ILinkWindow* window = m_ctx.L.Windows.Window;
    // The wait text here is a fixed English string, not one looked up in the string table.
    if (window) window->ShowPleaseWait(QStringLiteral("Saving Message Reporting Setup in Modem."));
    // All the settings go out as this single batch command.
    QueueCommand(m_ctx.L, batch.Batch, true, false);
    if (window && window->IsPleaseWaitVisible()) window->HidePleaseWait();
    // Closes the dialog once the batch is queued.
    CancelButton_Click();
}

void MessageReportingForm::CancelButton_Click() { m_ctx.Forms.Unload(ReportingForm::MessageReporting); }

void MessageReportingForm::ml_RuntimeSupport_LanguageChanged(int LanguageID, const QString& Language) {
    // The language is set first, so ApplyCaptions reads the new strings.
    m_ctx.F.Strings.SetMlLanguage(LanguageID, Language);
    ApplyCaptions();
}

void MessageReportingForm::ApplyCaptions() {
    ApplyCaptionList(m_ctx.F, m_captions);
    ApplyLanguageCharset(m_ctx.F.Strings, this);
}

void MessageReportingForm::closeEvent(QCloseEvent* event) {
    // The close is accepted, and the owner then unloads the dialog as Cancel does.
    event->accept();
    CancelButton_Click();
}

// Escape comes through reject, and it unloads the dialog like Cancel.
void MessageReportingForm::reject() { CancelButton_Click(); }

}  // namespace tidepost
