/*
 * Builds the modeless about box, which shows two pictures, the product lines, the platform,
 * version, build and date values beside their captions, and the disclaimer text. The constructor
 * creates every widget, wires OK, lays them out, sets the tab order, fills m_captions and applies
 * it, and only then fixes the size and centres the box. A language change runs the caption list
 * again through ApplyCaptions. OK, Esc, the close box and cmdOK_KeyPress all end in cmdOK_Click,
 * which hides the box and calls the holder's unload.
 */
#include "mainwindow/AboutTidepost.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSysInfo>
#include <QVBoxLayout>

#include "foundation/Foundation.h"
#include "foundation/GeneralRoutines.h"
#include "foundation/MlText.h"
#include "foundation/ProgramVersion.h"
#include "foundation/ui/LanguageCharset.h"
#include "foundation/ui/ReadableValue.h"
#include "mainwindow/ProductPictures.h"
#include "foundation/ui/WindowPlacement.h"

namespace tidepost {

namespace {

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

// A value beside its caption: heard as the value, labelled by the caption.
QLabel* MakeValue(QWidget* parent, const char* name, const QString& text, QLabel* caption) {
    QLabel* value = MakeLabel(parent, name, text);
    MakeReadableValue(value, caption);
    return value;
}

}  // namespace

// On Linux the name is fixed; elsewhere it is Qt's kernel type. The architecture is the one the
// program was built for, not the running CPU, so an x86_64 Linux build gives "Linux (x86_64)".
QString AboutTidepost::SupportedPlatform() {
#if defined(Q_OS_LINUX)
    const QString system = QStringLiteral("Linux");
#else
    const QString system = QSysInfo::kernelType();
#endif
    return system + QStringLiteral(" (") + QSysInfo::buildCpuArchitecture() + QLatin1Char(')');
}

AboutTidepost::AboutTidepost(Foundation& f, const QWidget* mainWindow, std::function<void()> unload)
    : QDialog(nullptr, kFixedDialog), m_f(f), m_unload(std::move(unload)) {
    setObjectName("AboutTidepost");
    setWindowTitle("About Tidepost");
    // Modeless, so the main window stays usable while the box is open.
    setModal(false);

    Picture2 = MakeLabel(this, "Picture2", QString());
    Picture2->setPixmap(DrawProductScene(QSize(Twips(3600), Twips(2175))));
    Picture2->setAccessibleName("Tidepost");
    Picture3 = MakeLabel(this, "Picture3", QString());
    Picture3->setPixmap(DrawTransceiverBox(QSize(Twips(1800), Twips(1200))));
    Picture3->setAccessibleName("KV-570");

    Label2 = MakeLabel(this, "Label2", "Kalvenor & Kalvenor Tidepost");
    Label2->setTextFormat(Qt::PlainText);
    QFont big = Label2->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.4);
    Label2->setFont(big);
    Label3 = MakeLabel(this, "Label3", "A graphical terminal for Kalvenor & Kalvenor Inmarsat-C transceivers");
    Label3->setTextFormat(Qt::PlainText);
    Label3->setWordWrap(true);
    Label6 = MakeLabel(this, "Label6", "Other supported transceivers:");
    Label7 = MakeLabel(this, "Label7", "OEM brands of KV-570");

    OsLabel = MakeLabel(this, "OsLabel", "Supported OS:");
    OsValueLabel = MakeValue(this, "OsValueLabel", SupportedPlatform(), OsLabel);
    VersionLabel = MakeLabel(this, "VersionLabel", "Version:");
    VersionValueLabel = MakeValue(this, "VersionValueLabel", f.VersionText, VersionLabel);
    BuildLabel = MakeLabel(this, "BuildLabel", "Build:");
    BuildValueLabel = MakeValue(this, "BuildValueLabel", FormatRevision(GetProgramVersion()), BuildLabel);
    BuildDateLabel = MakeLabel(this, "BuildDateLabel", "Date:");
    BuildDateValueLabel = MakeValue(this, "BuildDateValueLabel", "7/3/2012", BuildDateLabel);

    lblDisclaimer = MakeLabel(this, "lblDisclaimer", QString());
    lblDisclaimer->setTextFormat(Qt::PlainText);
    lblDisclaimer->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    DisclaimerField = new QPlainTextEdit(this);
    DisclaimerField->setObjectName("DisclaimerField");
    DisclaimerField->setReadOnly(true);
    DisclaimerField->setTabChangesFocus(true);
    DisclaimerField->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    // The disclaimer is loaded once here; ApplyCaptions never touches it, so a language change
    // leaves this text as it was.
    DisclaimerField->setPlainText(GetDisclaimerText(f));
    DisclaimerField->setAccessibleName("Disclaimer");

    cmdOK = new QPushButton("&OK", this);
    cmdOK->setObjectName("cmdOK");
    // As default button OK takes Enter from anywhere in the box, including from the read-only
    // disclaimer field.
    cmdOK->setDefault(true);
    cmdOK->setAutoDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &AboutTidepost::cmdOK_Click);

    auto* facts = new QGridLayout;
    const std::pair<QLabel*, QLabel*> rows[] = {{OsLabel, OsValueLabel},
                                                {VersionLabel, VersionValueLabel},
                                                {BuildLabel, BuildValueLabel},
                                                {BuildDateLabel, BuildDateValueLabel}};
    int row = 0;
    // Captions go in column 0 and values in column 1, one pair per row, so the four pairs fill
    // rows 0 to 3.
    for (const auto& [caption, value] : rows) {
        facts->addWidget(caption, row, 0);
        facts->addWidget(value, row, 1);
        ++row;
    }
    // Only the value column stretches, so spare width goes to the values and the captions keep
    // their natural width.
    facts->setColumnStretch(1, 1);

    auto* text = new QVBoxLayout;
    text->addWidget(Label2);
    text->addWidget(Label3);
    text->addSpacing(6);
    text->addWidget(Label6);
    text->addWidget(Label7);
    text->addSpacing(6);
    text->addLayout(facts);
    text->addStretch();

    auto* pictures = new QVBoxLayout;
    pictures->addWidget(Picture2);
    pictures->addWidget(Picture3, 0, Qt::AlignHCenter);
    pictures->addStretch();

    auto* top = new QHBoxLayout;
    top->addLayout(pictures);
    top->addLayout(text, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(lblDisclaimer);
    layout->addWidget(DisclaimerField, 1);
    layout->addWidget(cmdOK, 0, Qt::AlignRight);
    // From OK through the values to the disclaimer.
    QWidget* const order[] = {cmdOK, OsValueLabel, VersionValueLabel, BuildValueLabel, BuildDateValueLabel,
                              DisclaimerField, lblDisclaimer};
    // Each widget is chained to the next: the seven entries give six setTabOrder calls, ending at
    // lblDisclaimer.
    for (std::size_t i = 0; i + 1 < std::size(order); ++i) setTabOrder(order[i], order[i + 1]);

    connect(&f.Strings.Notifier, &LanguageNotifier::LanguageChanged, this,
            &AboutTidepost::ml_RuntimeSupport_LanguageChanged);
    // The entry for Label3 turns doubled ampersands into single ones, because Label3 shows plain
    // text and would otherwise print both: "A && B" becomes "A & B".
    m_captions = {
        {2126, [this](const QString& t) { setWindowTitle(t); }},
        {2133, [this](const QString& t) { Label3->setText(QString(t).replace("&&", "&")); }},
        {2130, [this](const QString& t) { Label6->setText(t); }},
        {2129, [this](const QString& t) { Label7->setText(t); }},
        {3033, [this](const QString& t) { OsLabel->setText(t); }},
        {3034, [this](const QString& t) { VersionLabel->setText(t); }},
        {3031, [this](const QString& t) { BuildLabel->setText(t); }},
        {2445, [this](const QString& t) { BuildDateLabel->setText(t); }},
        {2136, [this](const QString& t) { lblDisclaimer->setText(t + QLatin1String(kMakerAddress)); }},
        {3, [this](const QString& t) { cmdOK->setText(t); }},
    };
    // A default text, which the list's disclaimer entry replaces when it applies; both forms end
    // in the maker's address.
    lblDisclaimer->setText(QStringLiteral("For further info please visit: ") + QLatin1String(kMakerAddress));
    ApplyCaptions();
    // Runs after ApplyCaptions, so this title, with the product name appended, replaces the one
    // the caption list set a line earlier.
    setWindowTitle(MlText(f, 2580, QStringLiteral("About Kalvenor & Kalvenor ")) + f.gProductName);

    // On a screen too small for it the disclaimer takes less room and scrolls; OK stays in sight.
    setFixedSize(QSize(Twips(9600), Twips(7800)).boundedTo(RoomForClientArea(*this)));
    CentreOverMainWindow(*this, mainWindow);
    // Focus starts on OK so Enter or Space closes the box at once.
    cmdOK->setFocus();
}

void AboutTidepost::ApplyCaptions() {
    ApplyCaptionList(m_f, m_captions);
    ApplyLanguageCharset(m_f.Strings, this);
}

void AboutTidepost::ml_RuntimeSupport_LanguageChanged(int LanguageID, const QString& Language) {
    m_f.Strings.SetMlLanguage(LanguageID, Language);
    ApplyCaptions();
}

void AboutTidepost::cmdOK_Click() {
    // Hidden first, then the holder is told; with an empty unload the hidden box simply stays in
    // memory.
    hide();
    if (m_unload) m_unload();
}

void AboutTidepost::cmdOK_KeyPress(int KeyAscii) {
    // 27 is Esc in ASCII; any other key is ignored here.
    if (KeyAscii == 27) cmdOK_Click();
}

// Replaces QDialog's own reject, so Esc and the close box hide and unload the box instead of
// calling done(), and no rejected or finished signal is sent.
void AboutTidepost::reject() { cmdOK_Click(); }

}  // namespace tidepost
