/*
 * Builds the link's three status windows on a shared captioned-window base. StatusTextWindow keeps
 * the transceiver's text in m_text and copies it into a read-only box only when the window is or
 * becomes visible, converting line ends for display, while Save and Print use m_text as written.
 * The transceiver and GPS windows differ only in their design texts, caption ids, save title and
 * which LinkUi holder unloads them. LinkTestForm shows one result label, asks for confirmation
 * before queueing the test command, and lets itself go through its holder on Cancel, close or a
 * sent request.
 */
#include "link/ui/StatusWindows.h"

#include <QCloseEvent>
#include <QShowEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "foundation/AccessKeys.h"
#include "foundation/ui/ControlAccessKeys.h"
#include "foundation/ui/DialogKeys.h"
#include "foundation/ui/FixedPitchFont.h"
#include "foundation/Foundation.h"
#include "foundation/IMainForm.h"
#include "foundation/MessageBoxQueue.h"
#include "foundation/MlText.h"
#include "foundation/ui/OkCancelButtons.h"
#include "foundation/ui/WindowPlacement.h"
#include "link/CommandQueue.h"
#include "link/CommonDialogs.h"
#include "link/Link.h"
#include "link/ui/LinkUi.h"
#include "platform/IMessageBoxes.h"

namespace tidepost {

namespace {

QPushButton* NewButton(QWidget* parent, const char* name, const char* text) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    return button;
}

// The box shows plain line breaks; the text keeps the transceiver's own.
QString ForDisplay(QString text) { return text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n')); }

// Sizes the window to its layout before centring, so the centring uses its real size; with no main
// form registered a null anchor is passed.
void Centre(Foundation& f, QWidget& window) {
    window.adjustSize();
    CentreOverMainWindow(window, f.Windows.MainForm ? f.Windows.MainForm->Form() : nullptr);
}

// Show, raise and activate together, so a window already open behind others comes forward again.
void Raise(QWidget& window) {
    window.show();
    window.raise();
    window.activateWindow();
}

}  // namespace

// ---- StatusTextWindow ----

StatusTextWindow::StatusTextWindow(LinkUi& ui, const Design& design)
    : CaptionedWindow(ui.F, design.name, kFixedDialog), m_ui(ui), m_link(ui.L), m_saveFileName(design.saveFileName) {
    setWindowTitle(design.title);
    statusoutput = new QPlainTextEdit(this);
    statusoutput->setObjectName("statusoutput");
    statusoutput->setReadOnly(true);
    statusoutput->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    statusoutput->setFocusPolicy(Qt::StrongFocus);
    statusoutput->setTabChangesFocus(true);
    statusoutput->setLineWrapMode(QPlainTextEdit::NoWrap);
    statusoutput->setFont(FixedPitchFont(10));
    statusoutput->setAccessibleName(design.title);
    statusoutput->setMinimumSize(Twips(8400), Twips(4800));
    // The status text is read only: Return is OK there too, and Esc is Cancel.
    const OkCancelButtons okCancel = AddOkCancelButtons(
        *this, [this] { OKButton_Click(); }, [this] { CancelButton_Click(); },
        OkCancelLook{.OkText = design.okText, .CancelText = design.cancelText, .MakeRow = false});
    OKButton = okCancel.OKButton;
    CancelButton = okCancel.CancelButton;
    SaveButton = NewButton(this, "SaveButton", design.saveText);
    PrintButton = NewButton(this, "PrintButton", design.printText);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(statusoutput);
    auto* buttons = new QHBoxLayout;
    // Save and Print follow OK and Cancel; the stretch keeps the row to the left.
    for (QPushButton* b : {OKButton, CancelButton, SaveButton, PrintButton}) buttons->addWidget(b);
    buttons->addStretch();
    layout->addLayout(buttons);
    setTabOrder(statusoutput, OKButton);
    setTabOrder(OKButton, CancelButton);
    setTabOrder(CancelButton, SaveButton);
    setTabOrder(SaveButton, PrintButton);
    KeepWithinScreen(*this, statusoutput);
    connect(SaveButton, &QPushButton::clicked, this, [this] { SaveButton_Click(); });
    connect(PrintButton, &QPushButton::clicked, this, [this] { PrintButton_Click(); });
}

void StatusTextWindow::ShowForm() { Raise(*this); }

void StatusTextWindow::SetStatusOutput(const QString& text) {
    m_text = text;
    // The polls write here every few seconds while the window is usually hidden: laying the text
    // out then is wasted, so a hidden window fills its box when it is shown.
    m_boxStale = true;
    if (isVisible()) FillBox();
}

void StatusTextWindow::FillBox() {
    // Repeated shows without new text skip the relayout; only a SetStatusOutput since the last
    // fill sets the flag.
    if (!m_boxStale) return;
    m_boxStale = false;
    // CR LF becomes one LF first, then any lone CR becomes LF, so "a\r\nb\rc" shows as three
    // lines; m_text keeps the original line ends for Save and Print.
    statusoutput->setPlainText(ForDisplay(m_text));
    // The caret at the end keeps the newest reply in view.
    statusoutput->moveCursor(QTextCursor::End);
}

void StatusTextWindow::showEvent(QShowEvent* event) {
    // Filled before the base class handles the show, so the window appears with its current text.
    FillBox();
    CaptionedWindow::showEvent(event);
}

// Unload goes through the LinkUi holder, so the next get() builds a fresh window with empty text.
void StatusTextWindow::CancelButton_Click() { Unload(); }

void StatusTextWindow::SaveButton_Click() {
    // Empty: the save dialog starts in the saved-files folder.
    QString folder;
    // Saves m_text with the transceiver's line ends, not the display copy in the box.
    SaveToFile(m_link, this, this, m_text, m_saveFileName, SaveTitle(), folder);
}

void StatusTextWindow::PrintButton_Click() { PrintText(m_link, this, m_text, 0); }

void StatusTextWindow::closeEvent(QCloseEvent* event) {
    // The close is accepted and the window is then handed to its holder, the same path as Cancel
    // and OK.
    event->accept();
    Unload();
}

// ---- TransceiverStatusForm ----

TransceiverStatusForm::TransceiverStatusForm(LinkUi& ui)
    : StatusTextWindow(ui, {"TransceiverStatusForm", "Transceiver Status", "&Ok", "&Cancel", "&Save...", "&Print...",
                           "Status.txt"}) {
    // Each caption id is paired with the setter that applies its text; the title setter also
    // renames the box for screen readers, so both follow the caption.
    AddCaption(2515, [this](const QString& t) {
        setWindowTitle(t);
        statusoutput->setAccessibleName(t);
    });
    AddCaption(4, [this](const QString& t) { CancelButton->setText(t); });
    AddCaption(2166, [this](const QString& t) { OKButton->setText(t); });
    AddCaption(2362, [this](const QString& t) { PrintButton->setText(t); });
    AddCaption(1980, [this](const QString& t) { SaveButton->setText(t); });
    FinishLoad();
    // Centre runs after FinishLoad, so its adjustSize measures whatever texts the captions set.
    Centre(m_f, *this);
    // Marks the box stale with empty text, so the first show fills it; the GPS window does not
    // call this and starts with the flag clear.
    SetStatusOutput(QString());
}

QString TransceiverStatusForm::SaveTitle() const { return MlText(m_f, 4125, "Save Transceiver status"); }
// Called from OK, Cancel and close alike.
void TransceiverStatusForm::Unload() { m_ui.TransceiverStatusForm.unload(); }

// ---- GPSStatusForm ----

GPSStatusForm::GPSStatusForm(LinkUi& ui)
    : StatusTextWindow(ui, {"GPSStatusForm", "GPS Status", "OK", "Cancel", "&Save...", "&Print...", "GPSStatus.txt"}) {
    AddCaption(2328, [this](const QString& t) {
        setWindowTitle(t);
        statusoutput->setAccessibleName(t);
    });
    AddCaption(9, [this](const QString& t) { CancelButton->setText(t); });
    AddCaption(1906, [this](const QString& t) { OKButton->setText(t); });
    AddCaption(2329, [this](const QString& t) { PrintButton->setText(t); });
    AddCaption(2330, [this](const QString& t) { SaveButton->setText(t); });
    FinishLoad();
    // Centred after FinishLoad for the same reason as the transceiver window.
    Centre(m_f, *this);
}

QString GPSStatusForm::SaveTitle() const { return MlText(m_f, 2648, "Save GPS status"); }
void GPSStatusForm::Unload() { m_ui.GPSStatusForm.unload(); }

// ---- LinkTestForm ----

LinkTestForm::LinkTestForm(LinkUi& ui) : CaptionedWindow(ui.F, "LinkTestForm", kFixedDialog), m_ui(ui), m_link(ui.L) {
    setWindowTitle("Linktest");
    Frame1 = new QGroupBox("Link test results", this);
    Frame1->setObjectName("Frame1");
    LinkTestResult = new QLabel(Frame1);
    LinkTestResult->setObjectName("LinkTestResult");
    LinkTestResult->setTextFormat(Qt::PlainText);
    LinkTestResult->setFont(FixedPitchFont(10));
    LinkTestResult->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    LinkTestResult->setMinimumSize(Twips(6000), Twips(1800));
    auto* frame = new QVBoxLayout(Frame1);
    frame->addWidget(LinkTestResult);
    ExecuteButton = NewButton(this, "ExecuteButton", "&Execute");
    CancelButton = NewButton(this, "CancelButton", "Cancel");
    PrintButton = NewButton(this, "PrintButton", "&Print...");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Frame1);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {ExecuteButton, CancelButton, PrintButton}) buttons->addWidget(b);
    buttons->addStretch();
    layout->addLayout(buttons);
    setTabOrder(ExecuteButton, CancelButton);
    setTabOrder(CancelButton, PrintButton);
    connect(ExecuteButton, &QPushButton::clicked, this, [this] { ExecuteButton_Click(); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { CancelButton_Click(); });
    connect(PrintButton, &QPushButton::clicked, this, [this] { PrintButton_Click(); });
    InstallDialogKeys(*this, [this] { CancelButton_Click(); });

    // Set before the captions are registered; the caption given to SetLinkTestResult may replace
    // this default.
    SetLinkTestResult("No test results");
    AddCaption(2349, [this](const QString& t) { setWindowTitle(t); });
    AddCaption(9, [this](const QString& t) { CancelButton->setText(t); });
    AddCaption(2350, [this](const QString& t) { ExecuteButton->setText(t); });
    AddCaption(2351, [this](const QString& t) { Frame1->setTitle(t); });
    AddCaption(2352, [this](const QString& t) { SetLinkTestResult(t); });
    AddCaption(2329, [this](const QString& t) { PrintButton->setText(t); });
    FinishLoad();
    Centre(m_f, *this);
}

void LinkTestForm::ShowForm() { Raise(*this); }

void LinkTestForm::CaptionsApplied() {
    // Access keys for Execute and Print are assigned each time captions are applied, so they match
    // the texts and script of the current language.
    AssignAccessKeys(this, QList<QAbstractButton*>{ExecuteButton, PrintButton},
                     AccessKeyScript(m_f.Strings.CurrentLanguageId));
}

void LinkTestForm::SetLinkTestResult(const QString& text) {
    m_result = text;
    // m_result keeps the text as given for printing; the label shows it with plain line breaks.
    LinkTestResult->setText(ForDisplay(text));
}

void LinkTestForm::ExecuteButton_Click() {
    const Foundation& f = m_f;
    MessageBoxRequest box;
    box.title = MlText(f, 2657, "Link test warning");
    box.text = MlText(f, 2654, "ATTENTION!") + "\r\n\r\n" +
               MlText(f, 2655, "A Link test can take up to about 30 minutes.") + "\r\n\r\n" +
               MlText(f, 2656, "Do you want to proceed with the Link test?");
    box.buttons = MsgButtons::OkCancel;
    box.icon = MsgIcon::Warning;
    // Nothing is queued unless a message-box service exists and its answer is OK.
    if (!m_f.Os.Boxes || m_f.Os.Boxes->Show(box, this) != MsgAnswer::Ok) return;
    QueueCommand(m_link, QStringLiteral("test"), true, false);
    // The notice that the request went is queued, not shown at once, and the window is let go
    // afterwards.
    QueueMessageBox(m_f, MlText(f, 2658, "The Link test Request has been sent."),
                    MlText(f, 2659, "Link test"), 0);
    // Unloading is the last step, so nothing of the window is used after it.
    CancelButton_Click();
}

void LinkTestForm::CancelButton_Click() { m_ui.LinkTestForm.unload(); }

void LinkTestForm::PrintButton_Click() { PrintText(m_link, this, m_result, 0); }

void LinkTestForm::closeEvent(QCloseEvent* event) {
    event->accept();
    // Same as Cancel: once the close is accepted the holder lets the window go.
    m_ui.LinkTestForm.unload();
}

}  // namespace tidepost
