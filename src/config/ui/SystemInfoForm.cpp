/*
 * Shows the program version and what is known of the transceiver in a grid of eight rows, each a
 * caption, a colon and a value label. The constructor builds the rows, registers the caption
 * callbacks, runs FinishLoad, then fills the values once through Update, which can run again later
 * to refresh them. Values are read fresh from the session, the identity replies, the host
 * interface setting and the serial port on each Update. OK, the handler given to InstallDialogKeys
 * and the close box all end in the holder's unload callback, so nothing outlives the window.
 */
#include "config/ui/SystemInfoForm.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "config/ui/ConfigUiContext.h"
#include "foundation/ui/DialogKeys.h"
#include "foundation/ui/ReadableValue.h"
#include "foundation/Foundation.h"
#include "foundation/IMainForm.h"
#include "foundation/IniFile.h"
#include "foundation/MlStrings.h"
#include "foundation/MlText.h"
#include "foundation/ui/WindowPlacement.h"
#include "link/Link.h"
#include "platform/ISerialControl.h"

namespace tidepost {

namespace {

// Parented to the frame, so Qt deletes the label with it.
QLabel* NewLabel(QWidget* parent, const char* name, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    // Values come from the transceiver: never read as markup.
    label->setTextFormat(Qt::PlainText);
    return label;
}

// Bounds-checked lookup: an index of -1 or one past the end gives an empty string instead of
// reading outside the list.
QString Entry(const QStringList& names, int index) { return index >= 0 && index < names.size() ? names[index] : QString(); }

// The mobile type in the language of the window; the names kept for files and pages stay English.
QString MobileTypeText(const Foundation& f, int type) {
    // Types 0 to 5 each have their own text id; for example type 2 uses id 3872 with the English
    // name as fallback, while type 9 returns the English entry as is, empty when the list is
    // shorter.
    constexpr int kIds[] = {316, 3871, 3872, 3873, 3874, 3875};
    const QString english = Entry(f.MobileTypeNames, type);
    if (type < 0 || type >= int(std::size(kIds))) return english;
    return MlText(f, kIds[type], english);
}

}  // namespace

SystemInfoForm::SystemInfoForm(ConfigUiContext& ctx, std::function<void()> unload)
    : CaptionedWindow(ctx.F, "SystemInfoForm", kFixedDialog), m_ctx(ctx), m_unload(std::move(unload)) {
    setWindowTitle("System Information");
    Frame1 = new QGroupBox("Info", this);
    Frame1->setObjectName("Frame1");
    // Shown until Update puts in the real values.
    const QString unknown = "<unknown>";
    SoftwareVersionLabel = NewLabel(Frame1, "SoftwareVersionLabel", "Tidepost version");
    MobileTypeLabel = NewLabel(Frame1, "MobileTypeLabel", "Mobile type");
    ProductLabel = NewLabel(Frame1, "ProductLabel", "Product");
    SolasLabel = NewLabel(Frame1, "SolasLabel", "SOLAS type");
    TransceiverSWLabel = NewLabel(Frame1, "TransceiverSWLabel", "Transceiver firmware");
    SerieNrLabel = NewLabel(Frame1, "SerieNrLabel", "Transceiver S/N");
    MobileNumberLabel = NewLabel(Frame1, "MobileNumberLabel", "Mobile number");
    ComPortLabel = NewLabel(Frame1, "ComPortLabel", "Connection");
    SwVersion = NewLabel(Frame1, "SwVersion", unknown);
    MobileType = NewLabel(Frame1, "MobileType", unknown);
    Product = NewLabel(Frame1, "Product", unknown);
    Solas = NewLabel(Frame1, "Solas", unknown);
    TransceiverSw = NewLabel(Frame1, "TransceiverSw", unknown);
    SerieNr = NewLabel(Frame1, "SerieNr", unknown);
    MobileNumber = NewLabel(Frame1, "MobileNumber", unknown);
    ComPort = NewLabel(Frame1, "ComPort", unknown);
    const std::array<QLabel*, 8> captions{SoftwareVersionLabel, MobileTypeLabel, ProductLabel, SolasLabel,
                                          TransceiverSWLabel,   SerieNrLabel,    MobileNumberLabel, ComPortLabel};
    const std::array<QLabel*, 8> values{SwVersion, MobileType, Product, Solas, TransceiverSw, SerieNr, MobileNumber, ComPort};
    auto* grid = new QGridLayout(Frame1);
    // Column 0 holds the caption, column 1 the colon, column 2 the value; the colon labels are
    // named "Label1(0)" to "Label1(7)".
    for (int row = 0; row < 8; ++row) {
        Label1[row] = NewLabel(Frame1, "", ":");
        Label1[row]->setObjectName(QString("Label1(%1)").arg(row));
        grid->addWidget(captions[row], row, 0);
        grid->addWidget(Label1[row], row, 1);
        grid->addWidget(values[row], row, 2);
        values[row]->setMinimumWidth(Twips(3000));
        // A screen reader hears each value with its caption as its label, and Tab reaches it.
        MakeReadableValue(values[row], captions[row]);
    }
    OKButton = new QPushButton("&OK", this);
    OKButton->setObjectName("OKButton");
    OKButton->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Frame1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKButton);
    layout->addLayout(buttons);
    connect(OKButton, &QPushButton::clicked, this, [this] { OKButton_Click(); });
    InstallDialogKeys(*this, [this] { OKButton_Click(); });

    AddCaption(2495, [this](const QString& t) { setWindowTitle(t); });
    // A change of language shows "<unknown>" until the next update.
    for (QLabel* value : values) AddCaption(316, [value](const QString& t) { value->setText(t); });
    AddCaption(3012, [this](const QString& t) { ComPortLabel->setText(t); });
    AddCaption(12, [this](const QString& t) { Frame1->setTitle(t); });
    // Every colon row shares the one text.
    for (QLabel* colon : Label1) AddCaption(2566, [colon](const QString& t) { colon->setText(t); });
    AddCaption(2499, [this](const QString& t) { MobileNumberLabel->setText(t); });
    AddCaption(2500, [this](const QString& t) { MobileTypeLabel->setText(t); });
    AddCaption(3, [this](const QString& t) { OKButton->setText(t); });
    AddCaption(2501, [this](const QString& t) { ProductLabel->setText(t); });
    AddCaption(2498, [this](const QString& t) { SerieNrLabel->setText(t); });
    AddCaption(2497, [this](const QString& t) { SoftwareVersionLabel->setText(t); });
    AddCaption(2502, [this](const QString& t) { SolasLabel->setText(t); });
    AddCaption(2496, [this](const QString& t) { TransceiverSWLabel->setText(t); });
    FinishLoad();
    // Runs after the captions are in place, so the window opens with the session's values instead
    // of the placeholder the value captions set.
    Update();
    // Sized before centring, so the centring uses the final size.
    adjustSize();
    CentreOverMainWindow(*this, m_f.Windows.MainForm ? m_f.Windows.MainForm->Form() : nullptr);
}

void SystemInfoForm::ShowForm() {
    show();
    raise();
    activateWindow();
}

void SystemInfoForm::Update() {
    const CSession& s = m_f.gSession;
    // The one placeholder, in the window's language, for every value that is not known.
    const QString unknown = MlText(m_f, 316, "<unknown>");
    SwVersion->setText(m_f.VersionText);
    MobileType->setText(MobileTypeText(m_f, s.MobileType()));
    Product->setText(Entry(m_f.ProductModelNames, s.ProductModel()));
    // Only 1, 2 and 3 have names; 0 or any other number shows the placeholder.
    switch (s.SolasType()) {
    case 1: Solas->setText(MlText(m_f, 3867, "Non-SOLAS without Distress")); break;
    case 2: Solas->setText(MlText(m_f, 3868, "Non-SOLAS with Distress")); break;
    case 3: Solas->setText(MlText(m_f, 3869, "SOLAS")); break;
    default: Solas->setText(unknown); break;
    }
    // A firmware number below 1, such as 0, counts as not known and the version string is not
    // shown.
    TransceiverSw->setText(s.SwVerInt() < 1 ? unknown : s.SwVerStr());
    const QString serial = m_ctx.L.Transceiver.TransceiverSerialNumber;
    SerieNr->setText(serial.isEmpty() ? unknown : serial);
    // Same rule as the firmware: a number below 1 shows the placeholder.
    MobileNumber->setText(s.MobileNumber() < 1 ? unknown : QString::number(s.MobileNumber()));
    // "COM" shows the port only when a serial control exists and its port is open, with the port
    // and its settings passed in that order for %0 and %1; "LAN" shows the network text; any other
    // value, or COM with a closed or missing port, shows the placeholder.
    const QString host = GetIniValue(m_f, "[HOST Interface]");
    const ISerialControl* port = m_f.Os.Serial;
    if (host == QLatin1String("COM") && port && port->PortOpen())
        ComPort->setText(FormatMlString(MlText(m_f, 3870, "COM port %0 @ %1"), {port->CommPort(), port->Settings()}));
    else if (host == QLatin1String("LAN"))
        ComPort->setText(MlText(m_f, 3043, "Local Area Network"));
    else
        ComPort->setText(unknown);
}

void SystemInfoForm::OKButton_Click() { m_unload(); }

void SystemInfoForm::closeEvent(QCloseEvent* event) {
    event->accept();
    m_unload();
}

}  // namespace tidepost
