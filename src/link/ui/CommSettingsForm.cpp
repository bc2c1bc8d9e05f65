/*
 * Builds the communication setup dialog and handles its serial side and OK. The constructor builds
 * the controls, wires the two timers and the language notifier, and fills the ports, the baud
 * rates and the stored TCU address. Each show made by the program runs Form_Activate, which starts
 * Timer1 and checks the option the "[HOST Interface]" setting names; each such hide stops Timer1.
 * Checking an option enables its group of controls and disables the other's. Cancel, the close box
 * and Esc all end in CancelButton_Click, which stops any wait and hides the dialog; the close box
 * and Esc do nothing while a wait runs.
 */
#include "link/ui/CommSettingsForm.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QTimer>
#include <QScrollArea>
#include <QVBoxLayout>

#include "foundation/ui/Captions.h"
#include "foundation/IniFile.h"
#include "foundation/MlText.h"
#include "foundation/ui/LanguageCharset.h"
#include "foundation/ui/OkCancelButtons.h"
#include "foundation/ui/OptionGroup.h"
#include "foundation/ui/ReadableValue.h"
#include "foundation/ui/ScrollingRows.h"
#include "foundation/UsefullRoutines.h"
#include "link/CommSettingsActions.h"
#include "link/LanDiscovery.h"
#include "link/LanLink.h"
#include "link/Link.h"
#include "link/ui/LinkUi.h"
#include "link/SerialLink.h"
#include "platform/IMessageBoxes.h"
#include "platform/ISocketControl.h"

namespace tidepost {

namespace {

// The highest COM port number probed: FillComPortList tries 1 through 16 and lists only those
// IsComPortAvailable accepts.
constexpr int kLastPort = 16;
constexpr int kTimer1Ms = 5000;
// How often a wait looks at the socket; short, so the answer is taken as soon as it is there.
constexpr int kWaitStepMs = 25;
// The choices of BaudRateList in this order; an unknown stored rate falls back to index 0, "2400".
const QStringList kBaudRates = {"2400", "4800", "7200", "9600", "14400", "19200", "38400", "57600", "115200"};

// Sets the objectName and hands back the same pointer with its own type, so a control is created,
// named and stored in one expression.
template <class Widget>
Widget* Named(Widget* widget, const char* name) {
    widget->setObjectName(name);
    return widget;
}

}  // namespace

CommSettingsForm::CommSettingsForm(LinkUi& ui, QWidget* owner) : QDialog(owner), m_link(ui.L), m_f(ui.F) {
    setObjectName("CommSettingsForm");
    setWindowTitle("Communication setup");
    setModal(false);
    BuildControls();

    Timer1 = Named(new QTimer(this), "Timer1");
    Timer1->setInterval(kTimer1Ms);
    connect(Timer1, &QTimer::timeout, this, &CommSettingsForm::Timer1_Timer);
    TimeOutTimer = Named(new QTimer(this), "TimeOutTimer");
    TimeOutTimer->setInterval(kWaitStepMs);
    connect(TimeOutTimer, &QTimer::timeout, this, &CommSettingsForm::TimeOutTimer_Timer);

    // The load.
    Foundation& f = m_f;
    // The handle is kept so the destructor can drop exactly this connection.
    ml_RuntimeSupport = connect(&f.Strings.Notifier, &LanguageNotifier::LanguageChanged, this,
                                &CommSettingsForm::ml_RuntimeSupport_LanguageChanged);
    ApplyCaptions();
    ApplyLanguageCharset(f.Strings, this);
    // FillComPortList runs before FillBaudRateList, which selects the stored port among the ports
    // just listed.
    FillComPortList();
    TcuIpAdrList->setEditText(GetIniValue(f, "[IP Settings]"));
    FillBaudRateList();
    KeepBodyFitted(*m_scroll, *this);
}

CommSettingsForm::~CommSettingsForm() { disconnect(ml_RuntimeSupport); }

void CommSettingsForm::BuildControls() {
    Option1 = Named(new QRadioButton(this), "Option1");
    Label4 = Named(new QLabel("Serial Communication", this), "Label4");
    Option2 = Named(new QRadioButton(this), "Option2");
    Label5 = Named(new QLabel("LAN Communication", this), "Label5");
    Label4->setBuddy(Option1);
    Label5->setBuddy(Option2);
    // The filter lets a click on a label check its option, as eventFilter shows.
    Label4->installEventFilter(this);
    Label5->installEventFilter(this);

    Frame1 = Named(new QGroupBox("Serial Port Settings", this), "Frame1");
    Label1 = Named(new QLabel("Com port:", Frame1), "Label1");
    ComPortList = Named(new QComboBox(Frame1), "ComPortList");
    Label2 = Named(new QLabel("Baud rate:", Frame1), "Label2");
    BaudRateList = Named(new QComboBox(Frame1), "BaudRateList");
    Label1->setBuddy(ComPortList);
    Label2->setBuddy(BaudRateList);
    auto* serialGrid = new QGridLayout(Frame1);
    serialGrid->addWidget(Label1, 0, 0);
    serialGrid->addWidget(ComPortList, 0, 1);
    serialGrid->addWidget(Label2, 1, 0);
    serialGrid->addWidget(BaudRateList, 1, 1);
    serialGrid->setColumnStretch(1, 1);

    Frame2 = Named(new QGroupBox("LAN Port Settings", this), "Frame2");
    Label7 = Named(new QLabel("TCU IP address:", Frame2), "Label7");
    TcuIpAdrList = Named(new QComboBox(Frame2), "TcuIpAdrList");
    TcuIpAdrList->setEditable(true);
    // Typed text is an address to use, not an entry to add to the list.
    TcuIpAdrList->setInsertPolicy(QComboBox::NoInsert);
    TcuIpAdrList->setEditText(SelectFromListText());
    TcuIpAdrList->setMinimumContentsLength(15);
    Label6 = Named(new QLabel("PC IP address:", Frame2), "Label6");
    PCIPAdr = Named(new QLabel("0.0.0.0", Frame2), "PCIPAdr");
    MakeReadableValue(PCIPAdr, Label6);
    Label7->setBuddy(TcuIpAdrList);
    auto* lanGrid = new QGridLayout(Frame2);
    lanGrid->addWidget(Label7, 0, 0);
    lanGrid->addWidget(TcuIpAdrList, 0, 1);
    lanGrid->addWidget(Label6, 1, 0);
    lanGrid->addWidget(PCIPAdr, 1, 1);
    lanGrid->setColumnStretch(1, 1);

    FixedTcuAddressFrame = Named(new QGroupBox("Set fixed TCU IP address", this), "FixedTcuAddressFrame");
    FFIP = Named(new QCheckBox("Use fixed address", FixedTcuAddressFrame), "FFIP");
    ForcedIP = Named(new QLineEdit(FixedTcuAddressFrame), "ForcedIP");
    ForcedIP->setAccessibleName("Fixed TCU IP address");
    ForcedIP->setMaxLength(64);
    SetFixedIpButton = Named(new QPushButton("Set", FixedTcuAddressFrame), "SetFixedIpButton");
    ClearFixedIpButton = Named(new QPushButton("Clear", FixedTcuAddressFrame), "ClearFixedIpButton");
    // The switch on a line of its own, the address and its buttons below it.
    auto* fixedGrid = new QGridLayout(FixedTcuAddressFrame);
    fixedGrid->addWidget(FFIP, 0, 0, 1, 3);
    fixedGrid->addWidget(ForcedIP, 1, 0);
    fixedGrid->addWidget(SetFixedIpButton, 1, 1);
    fixedGrid->addWidget(ClearFixedIpButton, 1, 2);
    fixedGrid->setColumnStretch(0, 1);

    const OkCancelButtons okCancel = AddOkCancelButtons(
        *this, [this] { OKButton_Click(); }, [this] { CancelButton_Click(); }, OkCancelLook{.DialogKeys = false});
    OKButton = okCancel.OKButton;
    CancelButton = okCancel.CancelButton;

    auto* serialChoice = new QHBoxLayout;
    serialChoice->addWidget(Option1);
    serialChoice->addWidget(Label4, 1);
    auto* lanChoice = new QHBoxLayout;
    lanChoice->addWidget(Option2);
    lanChoice->addWidget(Label5, 1);
    // The settings scroll as one body on a screen too small for them; OK and Cancel stay in sight.
    auto* body = new QWidget(this);
    body->setObjectName("SettingsBody");
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(serialChoice);
    column->addWidget(Frame1);
    column->addLayout(lanChoice);
    column->addWidget(Frame2);
    column->addWidget(FixedTcuAddressFrame);
    m_scroll = MakeScrollingRows(body, this, "SettingsScroll");
    auto* layout = new QVBoxLayout(this);
    // The dialog takes the size its layout asks for, and the operator cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(m_scroll);
    layout->addLayout(okCancel.Row);

    // The tab order follows the layout from top to bottom, then OK and Cancel; the loop chains
    // each neighbouring pair, so 12 controls take 11 calls.
    QWidget* order[] = {Option1,  ComPortList, BaudRateList,     Option2,            TcuIpAdrList, PCIPAdr,
                        FFIP,     ForcedIP,    SetFixedIpButton, ClearFixedIpButton, OKButton,     CancelButton};
    for (size_t i = 0; i + 1 < std::size(order); ++i) setTabOrder(order[i], order[i + 1]);

    // Selecting an option, by the operator or from code, runs its handling when the choice changes.
    connect(Option1, &QRadioButton::toggled, this, [this](bool on) {
        if (on) Option1_Click();
    });
    connect(Option2, &QRadioButton::toggled, this, [this](bool on) {
        if (on) Option2_Click();
    });
    MakeOptionGroup({Option1, Option2});
    connect(FFIP, &QCheckBox::toggled, this, &CommSettingsForm::FFIP_Click);
    connect(SetFixedIpButton, &QPushButton::clicked, this, &CommSettingsForm::SetFixedIpButton_Click);
    connect(ClearFixedIpButton, &QPushButton::clicked, this, &CommSettingsForm::ClearFixedIpButton_Click);
}

// Re-run on each language change, so every text set here must come from the strings by number.
void CommSettingsForm::ApplyCaptions() {
    const MlStrings& s = m_f.Strings;
    SetWindowCaption(s, this, 2188);
    SetCaption(s, Label4, 3140);
    SetCaption(s, Label5, 3025);
    SetCaption(s, Frame1, 3141);
    SetCaption(s, Label1, 2191);
    SetCaption(s, Label2, 2190);
    SetCaption(s, Frame2, 3142);
    SetCaption(s, Label7, 3143);
    SetCaption(s, Label6, 3023);
    SetCaption(s, PCIPAdr, 3055);
    SetCaption(s, FixedTcuAddressFrame, 3860);
    SetCaption(s, FFIP, 3862);
    SetCaption(s, SetFixedIpButton, 3861);
    SetCaption(s, ClearFixedIpButton, 2197);
    // The line edit has no caption, so its accessible name is the only text that has to follow the
    // language.
    ForcedIP->setAccessibleName(MlText(m_f, 3863, "Fixed TCU IP address"));
    SetCaption(s, OKButton, 1906);
    SetCaption(s, CancelButton, 9);
    // The option buttons have no text of their own: a screen reader names them by their labels.
    Option1->setAccessibleName(Label4->text());
    Option2->setAccessibleName(Label5->text());
}

void CommSettingsForm::ml_RuntimeSupport_LanguageChanged(int LanguageID, const QString& Language) {
    // The new language is stored first, so the ApplyCaptions that follows reads its strings.
    m_f.Strings.SetMlLanguage(LanguageID, Language);
    ApplyCaptions();
    ApplyLanguageCharset(m_f.Strings, this);
}

void CommSettingsForm::FillComPortList() {
    ComPortList->clear();
    // The baud list is emptied here too; FillBaudRateList, run after this, fills it again.
    BaudRateList->clear();
    // The probe leaves the port in use alone (IsComPortAvailable), so nothing is to be restored.
    for (int n = 1; n <= kLastPort; ++n)
        if (IsComPortAvailable(m_f, n)) ComPortList->addItem(QString::number(n));
}

void CommSettingsForm::FillBaudRateList() {
    Foundation& f = m_f;
    // The baud rate is a field of the comma-separated "[COM Settings]" value, taken by GetField.
    const QString port = GetIniValue(f, "[COM port]");
    const QString baud = GetField(1, ",", GetIniValue(f, "[COM Settings]"));
    BaudRateList->clear();
    BaudRateList->addItems(kBaudRates);
    // A stored port that is no longer listed gives way to the first port listed; with no ports
    // nothing is selected, and SerialOk then refuses the empty text.
    const int portIndex = ComPortList->findText(port);
    if (portIndex >= 0) ComPortList->setCurrentIndex(portIndex);
    else if (ComPortList->count() > 0) ComPortList->setCurrentIndex(0);
    const int baudIndex = BaudRateList->findText(baud);
    BaudRateList->setCurrentIndex(baudIndex >= 0 ? baudIndex : 0);
}

void CommSettingsForm::Form_Activate() {
    // Runs on every show made by the program, so Timer1 restarts from a full 5000 ms each time.
    Timer1->setInterval(kTimer1Ms);
    Timer1->start();
    // The address shown is the current one from the start, not only after the first 5 s.
    Timer1_Timer();
    if (GetIniValue(m_f, "[HOST Interface]") == QLatin1String("LAN")) {
        // toggled fires only on a change, so Option2_Click runs only if the option was not already
        // checked; FillTcuListWhenFound is called here so a reshow with LAN already checked still
        // refreshes the list.
        Option2->setChecked(true);
        FillTcuListWhenFound();
    } else {
        Option1->setChecked(true);
    }
    // Whether Set, Clear and the fixed address can be used follows the socket's state, not which
    // option is checked.
    EnableFixedIpControls(SocketConnected());
}

void CommSettingsForm::Form_Deactivate() { Timer1->stop(); }

void CommSettingsForm::Timer1_Timer() {
    // Nothing happens while the dialog is hidden or without a socket, so the last address shown
    // stays.
    if (isVisible() && m_f.Os.Socket) PCIPAdr->setText(m_f.Os.Socket->LocalIP());
}

void CommSettingsForm::Option1_Click() {
    for (QWidget* w : std::initializer_list<QWidget*>{ComPortList, Label2, BaudRateList, Frame1, Label1})
        w->setEnabled(true);
    for (QWidget* w : std::initializer_list<QWidget*>{Label7, TcuIpAdrList, FFIP, ForcedIP, Frame2, Label6, PCIPAdr})
        w->setEnabled(false);
    // The fixed-address group follows only the socket here as well, so it can stay enabled with
    // the serial option checked.
    EnableFixedIpControls(SocketConnected());
}

void CommSettingsForm::Option2_Click() {
    for (QWidget* w : std::initializer_list<QWidget*>{Frame2, FFIP, Label6, PCIPAdr}) w->setEnabled(true);
    // Runs after Frame2 and FFIP are enabled; the checkbox then decides between the address box
    // and the fixed-address field, and EnableFixedIpControls below may disable the field again
    // without a connected socket.
    SetForcedIpMode(FFIP->isChecked());
    EnableFixedIpControls(SocketConnected());
    for (QWidget* w : std::initializer_list<QWidget*>{Label1, ComPortList, Label2, BaudRateList, Frame1})
        w->setEnabled(false);
    if (m_f.Os.Socket) PCIPAdr->setText(m_f.Os.Socket->LocalIP());
    // The placeholder goes in before the search starts; FillTcuListWhenFound fills the list at
    // once if no search runs, else keeps the placeholder until the search ends.
    TcuIpAdrList->setEditText(GettingAddressesText());
    FindTcuAddresses(m_link);
    FillTcuListWhenFound();
}

void CommSettingsForm::Label4_Click() { Option1->setChecked(true); }
void CommSettingsForm::Label5_Click() { Option2->setChecked(true); }

void CommSettingsForm::FFIP_Click() { SetForcedIpMode(FFIP->isChecked()); }

void CommSettingsForm::EnableWaitButtons() {
    const bool idle = !IsWaiting();
    // A button that is disabled while it has the focus hands it on; it gets it back after the
    // wait, so a keyboard user stays where they were.
    if (!idle && !m_focusBeforeWait) m_focusBeforeWait = focusWidget();
    OKButton->setEnabled(idle);
    CancelButton->setEnabled(idle);
    if (idle) {
        EnableFixedIpControls(SocketConnected());
    } else {
        SetFixedIpButton->setEnabled(false);
        ClearFixedIpButton->setEnabled(false);
    }
    if (idle && m_focusBeforeWait) {
        // The focus goes back only to a control that is still enabled while the dialog is shown;
        // the QPointer is null if the control is gone, and the record is cleared either way.
        if (m_focusBeforeWait->isEnabled() && isVisible()) m_focusBeforeWait->setFocus(Qt::OtherFocusReason);
        m_focusBeforeWait = nullptr;
    }
}

void CommSettingsForm::RunTimeOutTimer() {
    // Calling start on a running QTimer would restart its interval, so when both the list and a
    // wait need the timer the next step is not pushed back.
    if (!TimeOutTimer->isActive()) TimeOutTimer->start();
}

bool CommSettingsForm::SocketConnected() const {
    return m_f.Os.Socket != nullptr && m_f.Os.Socket->SocketState() == ISocketControl::Connected;
}

void CommSettingsForm::ShowInfo(int stringId, const QString& english) {
    MessageBoxRequest box;
    box.text = MlText(m_f, stringId, english);
    box.title = MlText(m_f, 12, "Info");
    box.buttons = MsgButtons::Ok;
    // Without a message box service nothing is shown, and the caller goes on as after the box.
    if (m_f.Os.Boxes) m_f.Os.Boxes->Show(box, this);
}

void CommSettingsForm::OKButton_Click() {
    // The handlers can be called without a mouse, so a disabled OK is not enough; with neither
    // option checked, OK does nothing.
    if (IsWaiting()) return;
    if (Option1->isChecked()) SerialOk();
    else if (Option2->isChecked()) LanOk();
}

void CommSettingsForm::SerialOk() {
    // Checked before anything is changed: a refused OK leaves the links and the settings as they were.
    const QString port = ComPortList->currentText().trimmed();
    if (port.isEmpty()) {
        ShowInfo(2604, "Please select a COM port. If no COM port is available it must be installed in Windows.");
        return;
    }
    ChooseSerialLink(m_link, port, BaudRateList->currentText());
    // CancelButton_Click here only hides the dialog, since no wait runs on the serial path.
    CancelButton_Click();
}

void CommSettingsForm::CancelButton_Click() {
    // The wait is stopped, then EnableWaitButtons runs while the dialog is still shown, so the
    // buttons come back and the focus can be restored before hide.
    m_wait.Stop();
    EnableWaitButtons();
    hide();
}

void CommSettingsForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous events come from the window system, for example when a minimized window is
    // restored, so Form_Activate runs only for a show made by the program and typed text survives.
    if (!event->spontaneous()) Form_Activate();
}

void CommSettingsForm::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    if (!event->spontaneous()) Form_Deactivate();
}

void CommSettingsForm::closeEvent(QCloseEvent* event) {
    if (IsWaiting()) {
        event->ignore();
        return;
    }
    CancelButton_Click();
    event->accept();
}

void CommSettingsForm::reject() {
    // QDialog::reject is not called: Esc only hides the dialog through CancelButton_Click, and
    // does nothing while a wait runs.
    if (!IsWaiting()) CancelButton_Click();
}

bool CommSettingsForm::eventFilter(QObject* watched, QEvent* event) {
    // A release on a disabled label does nothing; the event is always passed on, so the label
    // still receives it.
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == Label4 && Label4->isEnabled()) Label4_Click();
        else if (watched == Label5 && Label5->isEnabled()) Label5_Click();
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace tidepost
