/*
 * Builds a four-page tabbed settings dialog (printer, messages, electronic forms, misc) inside a
 * scroll area, with OK and Cancel below it. LoadValues fills every control from stored settings
 * and chooses the printer option. The printer page's two radio buttons enable or disable the three
 * number boxes through ApplyPrintOption. An event filter on those boxes, their labels and the
 * options shows context help, drops keys that are not digits and cleans up a box when it loses
 * focus. OK cleans up the boxes again, copies every control into a GeneralSettings and stores it;
 * on any failure the dialog stays open, otherwise it unloads. Cancel and the close box unload
 * without storing.
 */
#include "config/ui/SettingsForm.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QScrollArea>
#include <QVBoxLayout>
#include <utility>

#include "config/GeneralSettings.h"
#include "config/ui/ConfigUiContext.h"
#include "config/ui/IConfigFormOpener.h"
#include "config/IConfigMainWindow.h"
#include "foundation/AppSettings.h"
#include "foundation/FileErrorBox.h"
#include "foundation/Foundation.h"
#include "foundation/IMainForm.h"
#include "foundation/IniFile.h"
#include "foundation/MlText.h"
#include "foundation/SettingKeys.h"
#include "foundation/ui/OkCancelButtons.h"
#include "foundation/ui/OptionGroup.h"
#include "foundation/UsefullRoutines.h"
#include "foundation/ui/ScrollingRows.h"
#include "foundation/ui/WindowPlacement.h"
#include "platform/IMessageBoxes.h"

namespace tidepost {

namespace {

// The characters the number boxes accept; FilterKey gets this set for each printable key.
const QString kDigits = QStringLiteral("0123456789");

// For product types 4 and 5 the transceiver-printer option is disabled and the three message-print
// boxes are enabled; for any other type it is the reverse.
bool PrintsOnPcOnly(int productType) { return productType == 4 || productType == 5; }

// A stored number as the dialog reads a flag: not 0 ticks the box; text that is no number is 0.
bool NumberNotZero(const QString& text) { return LeadingNumber(text) != 0; }

// maxLength limits typing and is also the length CheckNumberBox cuts the digits to (2 for page
// lines and line width, 1 for wrap margin).
QLineEdit* NumberBox(QWidget* parent, const char* name, int maxLength) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setMaxLength(maxLength);
    box->setMaximumWidth(Twips(600));
    return box;
}

}  // namespace

SettingsForm::SettingsForm(ConfigUiContext& ctx, std::function<void()> unload)
    : CaptionedWindow(ctx.F, "SettingsForm", kFixedDialog), m_ctx(ctx), m_unload(std::move(unload)) {
    setWindowTitle("Tidepost settings");
    TabStrip1 = new QTabWidget(this);
    TabStrip1->setObjectName("TabStrip1");
    // These texts serve as both the tab label and the page frame title until captions replace
    // them.
    const char* tabTexts[4] = {"Printer", "Messages", "Electronic forms", "Misc"};
    std::array<QWidget*, 4> pages{};
    for (int i = 0; i < 4; ++i) {
        // Pages are created without a parent; addTab makes the tab widget their parent.
        pages[i] = new QWidget;
        auto* pageLayout = new QVBoxLayout(pages[i]);
        TabFrame[i] = new QGroupBox(tabTexts[i], pages[i]);
        // Object names count from 1 (TabFrame1 to TabFrame4) while the array counts from 0.
        TabFrame[i]->setObjectName(QString("TabFrame%1").arg(i + 1));
        pageLayout->addWidget(TabFrame[i]);
        TabStrip1->addTab(pages[i], tabTexts[i]);
    }

    // Printer page. The transceiver option and the three number boxes share a frame; the PC
    // option stands apart, so one group across the frames keeps the two options exclusive. The
    // rule follows the chosen option however it was chosen: a click, the arrows, or an assistive
    // tool's action, which clicks nothing.
    auto* mobileFrame = new QGroupBox(TabFrame[0]);
    PrintOption[0] = new QRadioButton("Use printer connected to mobile", TabFrame[0]);
    PrintOption[0]->setObjectName("PrintOption0");
    PrintOption[1] = new QRadioButton("Use printer connected to PC", TabFrame[0]);
    PrintOption[1]->setObjectName("PrintOption1");
    auto* printOptions = new QButtonGroup(this);
    printOptions->setExclusive(true);
    for (int i = 0; i < 2; ++i) {
        // The group ids 0 and 1 match the PrintOption index used everywhere else.
        printOptions->addButton(PrintOption[i], i);
        // toggled fires on both the button turning on and the one turning off; only the "on" edge
        // applies the rule, so each change applies it once.
        connect(PrintOption[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on) ApplyPrintOption(i);
        });
        // The filter shows the option's help when it takes focus (help 0 or 1).
        PrintOption[i]->installEventFilter(this);
    }
    PageLinesLabel = new QLabel("Lines on page:", mobileFrame);
    PageLinesLabel->setObjectName("PageLinesLabel");
    LineWidthLabel = new QLabel("Line width (chars):", mobileFrame);
    LineWidthLabel->setObjectName("LineWidthLabel");
    WrapMarginLabel = new QLabel("Line wrap margin:", mobileFrame);
    WrapMarginLabel->setObjectName("WrapMarginLabel");
    PageLines = NumberBox(mobileFrame, "PageLines", 2);
    LineWidth = NumberBox(mobileFrame, "LineWidth", 2);
    WrapMargin = NumberBox(mobileFrame, "WrapMargin", 1);
    const std::array<QLineEdit*, 3> boxes = {PageLines, LineWidth, WrapMargin};
    const std::array<QLabel*, 3> labels = {PageLinesLabel, LineWidthLabel, WrapMarginLabel};
    auto* mobileGrid = new QGridLayout(mobileFrame);
    mobileGrid->addWidget(PrintOption[0], 0, 0, 1, 2);
    for (int i = 0; i < 3; ++i) {
        labels[i]->setBuddy(boxes[i]);
        // The accessible name starts as the label text; the caption handler below keeps the two in
        // step.
        boxes[i]->setAccessibleName(labels[i]->text());
        mobileGrid->addWidget(labels[i], i + 1, 0);
        mobileGrid->addWidget(boxes[i], i + 1, 1);
        boxes[i]->installEventFilter(this);
        labels[i]->installEventFilter(this);
        // Typing refreshes the help with the box's new value: PageLines gives help 2, LineWidth 3
        // and WrapMargin the default case.
        connect(boxes[i], &QLineEdit::textChanged, this, [this, i] { ShowPrinterHelp(i + 2); });
    }
    HelpFrame = new QGroupBox("Help", TabFrame[0]);
    HelpFrame->setObjectName("HelpFrame");
    HelpLabel = new QLabel(HelpFrame);
    HelpLabel->setObjectName("HelpLabel");
    HelpLabel->setWordWrap(true);
    // With word wrap, the minimum width makes long help texts grow downward instead of squeezing
    // the frame.
    HelpLabel->setMinimumWidth(Twips(2250));
    HelpLabel->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    (new QVBoxLayout(HelpFrame))->addWidget(HelpLabel);
    DefaultButton = new QPushButton("Set to default", TabFrame[0]);
    DefaultButton->setObjectName("DefaultButton");
    connect(DefaultButton, &QPushButton::clicked, this, [this] { DefaultButton_Click(); });
    auto* printerGrid = new QGridLayout(TabFrame[0]);
    printerGrid->addWidget(mobileFrame, 0, 0);
    printerGrid->addWidget(PrintOption[1], 1, 0);
    // The help frame spans both option rows, beside the transceiver frame and the PC option.
    printerGrid->addWidget(HelpFrame, 0, 1, 2, 1);
    printerGrid->addWidget(DefaultButton, 2, 1, Qt::AlignRight);
    MakeOptionGroup({PrintOption[0], PrintOption[1]});

    // Messages page.
    auto* msgPrintLabel = new QLabel("Print the following message types automatically:", TabFrame[1]);
    msgPrintLabel->setObjectName("MsgPrintLabel");
    auto check = [](QWidget* parent, const char* name, const char* text) {
        auto* box = new QCheckBox(text, parent);
        box->setObjectName(name);
        return box;
    };
    CheckPrintIncomingMsg = check(TabFrame[1], "CheckPrintIncomingMsg", "Print incoming messages");
    CheckPrintEgcs = check(TabFrame[1], "CheckPrintEgcs", "Print EGC messages");
    CheckPrintMsgConf = check(TabFrame[1], "CheckPrintMsgConf", "Print confirmation on sent messages");
    CheckNewMessageInfoBox =
        check(TabFrame[1], "CheckNewMessageInfoBox", "Show info box when new message is received");
    CheckAllowRemoteConfig = check(TabFrame[1], "CheckAllowRemoteConfig", "Allow Tidepost Remote Configuration");
    auto* messages = new QVBoxLayout(TabFrame[1]);
    messages->addWidget(msgPrintLabel);
    for (QCheckBox* box : {CheckPrintIncomingMsg, CheckPrintEgcs, CheckPrintMsgConf}) {
        // The heading is not the boxes' own label, so it is given to each of them as a
        // description.
        box->setAccessibleDescription(msgPrintLabel->text());
        messages->addWidget(box);
    }
    messages->addSpacing(Twips(120));
    messages->addWidget(CheckNewMessageInfoBox);
    messages->addWidget(CheckAllowRemoteConfig);
    messages->addStretch();

    // Electronic forms page.
    auto* defaultsLabel = new QLabel("Default transmission settings:", TabFrame[2]);
    defaultsLabel->setObjectName("DefaultSettingsLabel");
    auto* typeLabel = new QLabel("Msg type:", TabFrame[2]);
    typeLabel->setObjectName("MsgTypeLabel");
    auto* formatLabel = new QLabel("Format:", TabFrame[2]);
    formatLabel->setObjectName("MsgFormatLabel");
    auto* addressLabel = new QLabel("Address:", TabFrame[2]);
    addressLabel->setObjectName("MsgAddressLabel");
    MsgTypeCombo = new QComboBox(TabFrame[2]);
    MsgTypeCombo->setObjectName("MsgTypeCombo");
    // The combos are editable so a stored value that is not in the list still shows through
    // setEditText, and OK stores whatever text is shown.
    MsgTypeCombo->setEditable(true);
    MsgTypeCombo->addItems({"e-mail"});
    MsgFormatCombo = new QComboBox(TabFrame[2]);
    MsgFormatCombo->setObjectName("MsgFormatCombo");
    MsgFormatCombo->setEditable(true);
    MsgFormatCombo->addItems({"5-bit", "7-bit", "8-bit"});
    MsgAddress = new QLineEdit(TabFrame[2]);
    MsgAddress->setObjectName("MsgAddress");
    // The address box takes at most 15 characters.
    MsgAddress->setMaxLength(15);
    auto* forms = new QGridLayout(TabFrame[2]);
    forms->addWidget(defaultsLabel, 0, 0, 1, 2);
    const std::array<std::pair<QLabel*, QWidget*>, 3> formRows = {
        std::pair<QLabel*, QWidget*>{typeLabel, MsgTypeCombo}, {formatLabel, MsgFormatCombo}, {addressLabel, MsgAddress}};
    for (int i = 0; i < 3; ++i) {
        formRows[i].first->setBuddy(formRows[i].second);
        formRows[i].second->setAccessibleName(formRows[i].first->text());
        forms->addWidget(formRows[i].first, i + 1, 0);
        forms->addWidget(formRows[i].second, i + 1, 1);
    }
    // The stretch on the row under the last field keeps the fields at the top of the page.
    forms->setRowStretch(4, 1);

    // Misc page.
    CheckShowInHarbourButton = check(TabFrame[3], "CheckShowInHarbourButton", "Show In Harbour Button");
    auto* resetLabel = new QLabel("Reset HotList", TabFrame[3]);
    resetLabel->setObjectName("LabelResetHotlist");
    ResetHotlistButton = new QPushButton("Reset", TabFrame[3]);
    ResetHotlistButton->setObjectName("ResetHotlistButton");
    ResetHotlistButton->setAccessibleDescription(resetLabel->text());
    connect(ResetHotlistButton, &QPushButton::clicked, this, [this] { ResetHotlistButton_Click(); });
    auto* misc = new QGridLayout(TabFrame[3]);
    misc->addWidget(CheckShowInHarbourButton, 0, 0, 1, 2);
    misc->addWidget(resetLabel, 1, 0);
    misc->addWidget(ResetHotlistButton, 1, 1, Qt::AlignLeft);
    misc->setRowStretch(2, 1);

    const OkCancelButtons okCancel = AddOkCancelButtons(
        *this, [this] { OKButton_Click(); }, [this] { CancelButton_Click(); });
    OKButton = okCancel.OKButton;
    CancelButton = okCancel.CancelButton;
    // The pages scroll on a screen too small for them (sideways too: the Russian printer page is
    // wide); OK and Cancel stay in sight.
    m_scroll = MakeScrollingRows(TabStrip1, this, "PagesScroll");
    auto* layout = new QVBoxLayout(this);
    // With a fixed-size constraint the window always takes its layout's size hint and cannot be
    // resized by the user.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(m_scroll);
    layout->addLayout(okCancel.Row);

    QWidget* previous = TabStrip1;
    // Each widget is placed after the previous one, starting from the tab bar, so Tab runs through
    // all pages in page order and then OK and Cancel.
    auto chain = [&previous](QWidget* w) {
        setTabOrder(previous, w);
        previous = w;
    };
    for (QWidget* w : std::initializer_list<QWidget*>{PrintOption[0], PageLines, LineWidth, WrapMargin,
                                                      PrintOption[1], DefaultButton, CheckPrintIncomingMsg,
                                                      CheckPrintEgcs, CheckPrintMsgConf, CheckNewMessageInfoBox,
                                                      CheckAllowRemoteConfig, MsgTypeCombo, MsgFormatCombo,
                                                      MsgAddress, CheckShowInHarbourButton, ResetHotlistButton,
                                                      OKButton, CancelButton})
        chain(w);
    // m_currentTab counts from 1, the same as LoadValues setting it to 1 for index 0.
    connect(TabStrip1, &QTabWidget::currentChanged, this, [this](int index) { m_currentTab = index + 1; });

    AddCaption(2457, [this](const QString& t) { setWindowTitle(t); });
    const int tabCaptions[4] = {2458, 2087, 2475, 2486};
    const int tabTips[4] = {2490, 2491, 2492, 2493};
    // Pages 2 to 4 use their tab caption for the frame title as well; the printer frame has a
    // caption of its own.
    const int pageCaptions[4] = {2949, 2087, 2475, 2486};
    for (int i = 0; i < 4; ++i) {
        AddCaption(tabCaptions[i], [this, i](const QString& t) { TabStrip1->setTabText(i, t); });
        AddCaption(tabTips[i], [this, i](const QString& t) { TabStrip1->setTabToolTip(i, t); });
        AddCaption(pageCaptions[i], [this, i](const QString& t) { TabFrame[i]->setTitle(t); });
    }
    AddCaption(2461, [this](const QString& t) { PrintOption[0]->setText(t); });
    AddCaption(2468, [this](const QString& t) { PrintOption[1]->setText(t); });
    const int labelCaptions[3] = {2465, 2466, 2467};
    for (int i = 0; i < 3; ++i)
        AddCaption(labelCaptions[i], [label = labels[i], box = boxes[i]](const QString& t) {
            label->setText(t);
            box->setAccessibleName(t);
        });
    AddCaption(2460, [this](const QString& t) { HelpFrame->setTitle(t); });
    AddCaption(2459, [this](const QString& t) { DefaultButton->setText(t); });
    AddCaption(2474, [this, msgPrintLabel](const QString& t) {
        msgPrintLabel->setText(t);
        for (QCheckBox* box : {CheckPrintIncomingMsg, CheckPrintEgcs, CheckPrintMsgConf})
            box->setAccessibleDescription(t);
    });
    AddCaption(2472, [this](const QString& t) { CheckPrintIncomingMsg->setText(t); });
    AddCaption(2470, [this](const QString& t) { CheckPrintEgcs->setText(t); });
    AddCaption(2471, [this](const QString& t) { CheckPrintMsgConf->setText(t); });
    AddCaption(2473, [this](const QString& t) { CheckNewMessageInfoBox->setText(t); });
    AddCaption(2469, [this](const QString& t) { CheckAllowRemoteConfig->setText(t); });
    AddCaption(2483, [defaultsLabel](const QString& t) { defaultsLabel->setText(t); });
    const int formCaptions[3] = {2482, 2481, 2313};
    for (int i = 0; i < 3; ++i)
        AddCaption(formCaptions[i], [row = formRows[i]](const QString& t) {
            row.first->setText(t);
            row.second->setAccessibleName(t);
        });
    AddCaption(2487, [this](const QString& t) { CheckShowInHarbourButton->setText(t); });
    AddCaption(2489, [this, resetLabel](const QString& t) {
        resetLabel->setText(t);
        ResetHotlistButton->setAccessibleDescription(t);
    });
    AddCaption(2488, [this](const QString& t) { ResetHotlistButton->setText(t); });
    AddCaption(1906, [this](const QString& t) { OKButton->setText(t); });
    AddCaption(9, [this](const QString& t) { CancelButton->setText(t); });
    FinishLoad();
    // Values are loaded last, once every control and caption is in place.
    LoadValues();
}

void SettingsForm::LoadValues() {
    // A value that is neither a word of truth nor a number leaves the PC printer in use.
    m_useMesPrinter = TruthValue(ReadSetting(m_f, kUseMesPrinter)).value_or(false);
    PageLines->setText(ReadSetting(m_f, kPageLines));
    LineWidth->setText(ReadSetting(m_f, kLineWidth));
    WrapMargin->setText(ReadSetting(m_f, kWrapMargin));
    // Any stored number other than 0 ticks the box; text that is not a number leaves it unticked.
    CheckNewMessageInfoBox->setChecked(NumberNotZero(ReadSetting(m_f, kNewMessageNotify)));
    CheckAllowRemoteConfig->setChecked(NumberNotZero(ReadSetting(m_f, kAllowRemoteConfig)));
    MsgAddress->setText(ReadSetting(m_f, kDefaultMsgAddress));
    MsgTypeCombo->setEditText(ReadSetting(m_f, kDefaultMsgType));
    MsgFormatCombo->setEditText(ReadSetting(m_f, kDefaultMsgFormat));
    const bool pcOnly = PrintsOnPcOnly(m_f.gSession.ProductType());
    const std::array<std::pair<QCheckBox*, const SettingKey*>, 3> prints = {
        std::pair<QCheckBox*, const SettingKey*>{CheckPrintIncomingMsg, &kPrintIncomingMsg},
        {CheckPrintEgcs, &kPrintEgcs},
        {CheckPrintMsgConf, &kPrintMsgConf}};
    for (const auto& [box, key] : prints) {
        // Outside product types 4 and 5 these boxes are unticked and disabled whatever is stored,
        // so OK then stores them as false.
        box->setChecked(pcOnly && NumberNotZero(ReadSetting(m_f, *key)));
        box->setEnabled(pcOnly);
    }
    // Only the exact text "1" ticks the box.
    CheckShowInHarbourButton->setChecked(GetIniValue(m_f, "[InHarbourButton]") == "1");
    // The dialog always opens on the first page; m_currentTab is set here too, because
    // currentChanged does not fire when the index is already 0.
    TabStrip1->setCurrentIndex(0);
    m_currentTab = 1;
    // This must run before the check below, which reads whether option 0 is enabled.
    UpdateMobilePrinterOption();
    // A stored transceiver printer that is still available is selected. If the product type has
    // disabled it, the PC printer is selected and kUseMesPrinter's default is handed to
    // SaveAppSettingOrTellOnce. Otherwise the PC printer is selected.
    if (m_useMesPrinter && PrintOption[0]->isEnabled()) {
        SelectPrintOption(0);
    } else if (m_useMesPrinter) {
        SelectPrintOption(1);
        SaveAppSettingOrTellOnce(m_f, "SettingsForm.Form_Load", m_f.gProductName, kUseMesPrinter.Section,
                                 kUseMesPrinter.Key, kUseMesPrinter.Default);
    } else {
        SelectPrintOption(1);
    }
    KeepBodyFitted(*m_scroll, *this);
}

void SettingsForm::ShowForm() {
    // Centred once shown, when its size with every page laid out is known; a second use leaves it
    // where the operator put it.
    show();
    // Only the first showing centres the window; later showings keep its position.
    if (!m_centred) {
        m_centred = true;
        adjustSize();
        CentreOverMainWindow(*this, m_f.Windows.MainForm ? m_f.Windows.MainForm->Form() : nullptr);
    }
    raise();
    activateWindow();
}

void SettingsForm::UpdateMobilePrinterOption() {
    // The product type is read again on every call, so each time an option is applied the
    // availability follows the current session.
    PrintOption[0]->setEnabled(!PrintsOnPcOnly(m_f.gSession.ProductType()));
}

void SettingsForm::EnablePrinterFields(bool enable) {
    for (QWidget* w : std::initializer_list<QWidget*>{PageLines, LineWidth, WrapMargin, PageLinesLabel,
                                                      LineWidthLabel, WrapMarginLabel})
        w->setEnabled(enable);
}

void SettingsForm::SelectPrintOption(int index) {
    // An option already chosen toggles nothing: the rule is applied all the same.
    PrintOption[index]->setChecked(true);
    ApplyPrintOption(index);
}

void SettingsForm::ApplyPrintOption(int index) {
    // The number boxes and their labels are enabled only for the transceiver option (index 0).
    EnablePrinterFields(index == 0);
    UpdateMobilePrinterOption();
}

// control 0 and 1 are the two options, 2 is PageLines, 3 is LineWidth, and any other value gives
// the wrap-margin help.
void SettingsForm::ShowPrinterHelp(int control) {
    QString text;
    switch (control) {
    case 0:
        text = MlText(m_f, 2775, "Choosing this option, Tidepost will print using the printer connected to the transceiver.");
        break;
    case 1:
        text = MlText(m_f, 2776, "Choosing this option, Tidepost will print using the printer connected to the PC.");
        break;
    case 2:
        text = MlText(m_f, 2777, "This value sets the number of lines printed on each page. Currently ") +
               PageLines->text() + MlText(m_f, 2778, " lines will be printed on each page.");
        break;
    case 3: {
        // LeadingNumber makes text that is not a number count as 0. For example, width "80" and
        // margin "5" give "between 75 and 85"; an empty width with margin "3" gives -3 and 3.
        const qint64 width = LeadingNumber(LineWidth->text());
        const qint64 margin = LeadingNumber(WrapMargin->text());
        text = MlText(m_f, 2779,
                      "This value sets the line width. The maximum line width is a sum of line width and the wrap "
                      "margin. Currently the linewidth varies between ") +
               QString::number(width - margin) + " " + MlText(m_f, 2781, "and") + " " +
               QString::number(width + margin) + MlText(m_f, 2780, " characters.");
        break;
    }
    default:
        text = MlText(m_f, 2782,
                      "This value sets the wrap margin. This affects how much the line width will vary. Currently "
                      "the maximum line width will vary +/- ") +
               WrapMargin->text() + MlText(m_f, 2780, " characters.");
        break;
    }
    HelpLabel->setText(text);
}

// Keeps only the digits, cuts them to the box's maxLength, and uses "0" when none are left. For
// example, "1a2b3" in a 2-character box becomes "123", then "12".
void SettingsForm::CheckNumberBox(QLineEdit* box) {
    QString digits;
    for (const QChar ch : box->text())
        if (ch >= QLatin1Char('0') && ch <= QLatin1Char('9')) digits += ch;
    digits = digits.left(box->maxLength());
    if (digits.isEmpty()) digits = "0";
    // The text is set only when it changed, so an unchanged box sends no textChanged and does not
    // rewrite the help.
    if (digits != box->text()) box->setText(digits);
}

bool SettingsForm::eventFilter(QObject* watched, QEvent* event) {
    const std::array<QObject*, 3> boxes = {PageLines, LineWidth, WrapMargin};
    const std::array<QObject*, 3> labels = {PageLinesLabel, LineWidthLabel, WrapMarginLabel};
    for (int i = 0; i < 3; ++i) {
        if (watched == boxes[i]) {
            if (event->type() == QEvent::FocusIn) ShowPrinterHelp(i + 2);
            if (event->type() == QEvent::FocusOut) CheckNumberBox(static_cast<QLineEdit*>(watched));
            if (event->type() == QEvent::KeyPress) {
                const QString text = static_cast<QKeyEvent*>(event)->text();
                // Printable characters go through the filter; editing and moving keys pass.
                if (text.size() == 1 && text.at(0).unicode() >= 0x20) {
                    int code = text.at(0).unicode();
                    // When FilterKey returns 0 the key is consumed, so the character never reaches
                    // the box.
                    if (FilterKey(code, kDigits) == 0) return true;
                }
            }
        }
        // Clicking a label shows the same help as focusing its box.
        if (watched == labels[i] && event->type() == QEvent::MouseButtonPress) ShowPrinterHelp(i + 2);
    }
    for (int i = 0; i < 2; ++i)
        if (watched == PrintOption[i] && event->type() == QEvent::FocusIn) ShowPrinterHelp(i);
    // Every event that was not consumed goes on to the base class filter.
    return CaptionedWindow::eventFilter(watched, event);
}

void SettingsForm::DefaultButton_Click() {
    // The defaults come from the setting keys. Selecting the PC option then disables the boxes
    // that were just filled.
    PageLines->setText(kPageLines.Default);
    LineWidth->setText(kLineWidth.Default);
    WrapMargin->setText(kWrapMargin.Default);
    SelectPrintOption(1);
    // Focus is moved only when the option is visible on screen.
    if (PrintOption[1]->isVisible()) PrintOption[1]->setFocus();
}

void SettingsForm::ResetHotlistButton_Click() {
    MessageBoxRequest box;
    box.text = MlText(m_f, 2773, "Are you sure you want to reset the hotlist ?");
    box.title = MlText(m_f, 2774, "Reset HotList ?");
    box.buttons = MsgButtons::YesNo;
    box.icon = MsgIcon::Question;
    // Without a message-box service, or for any answer but Yes, nothing is reset.
    if (!m_f.Os.Boxes || m_f.Os.Boxes->Show(box, this) != MsgAnswer::Yes) return;
    // With no main window open, the question is asked but nothing is reset.
    if (IConfigMainWindow* mainWindow = m_ctx.Forms.MainWindow()) mainWindow->ResetHotList();
}

void SettingsForm::OKButton_Click() {
    // Pasted text passes the key filter: the boxes are checked whole before they are stored.
    for (QLineEdit* box : {PageLines, LineWidth, WrapMargin}) CheckNumberBox(box);
    GeneralSettings settings;
    // UseMesPrinter is true only when the transceiver option is checked.
    settings.UseMesPrinter = PrintOption[0]->isChecked();
    settings.PageLines = PageLines->text();
    settings.LineWidth = LineWidth->text();
    settings.WrapMargin = WrapMargin->text();
    settings.NewMessageNotify = CheckNewMessageInfoBox->isChecked();
    settings.AllowRemoteConfig = CheckAllowRemoteConfig->isChecked();
    settings.PrintIncomingMsg = CheckPrintIncomingMsg->isChecked();
    settings.PrintEgcs = CheckPrintEgcs->isChecked();
    settings.PrintMsgConf = CheckPrintMsgConf->isChecked();
    settings.DefaultMsgAddress = MsgAddress->text();
    // For an editable combo, currentText is the text in the edit field, which may not be in the
    // list.
    settings.DefaultMsgType = MsgTypeCombo->currentText();
    settings.DefaultMsgFormat = MsgFormatCombo->currentText();
    settings.ShowInHarbourButton = CheckShowInHarbourButton->isChecked();
    // A value that was not stored is told, and the dialog stays with everything as the operator set
    // it: closing would let the operator believe the values were kept.
    const GeneralSettingsNotStored failed = StoreGeneralSettings(m_ctx.L, settings);
    const char* const routine = "SettingsForm.OKButton_Click";
    switch (failed.What) {
    case GeneralSettingsNotStored::Nothing: break;
    case GeneralSettingsNotStored::Setting: TellSettingNotStored(m_f, routine, m_f.gProductName, this); return;
    // This failure returns without a message from this dialog; the dialog stays open.
    case GeneralSettingsNotStored::InHarbourButton: return;
    case GeneralSettingsNotStored::SettingsFile:
        ShowFileErrorBox(m_f, routine, failed.Error, GetIniFilePath(m_f), this);
        return;
    }
    // Reached only when everything was stored.
    m_unload();
}

// Cancel stores nothing and leaves the decision on the instance to the holder.
void SettingsForm::CancelButton_Click() { m_unload(); }

void SettingsForm::closeEvent(QCloseEvent* event) {
    // The close box is handled like Cancel: accepted, nothing stored.
    event->accept();
    m_unload();
}

}  // namespace tidepost
