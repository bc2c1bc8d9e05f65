/*
 * Builds the "Set PC time" dialog: two exclusive radio buttons for the start-up choice, two
 * selectable labels with the current UTC and local time, and OK/Cancel. The constructor lays out
 * the widgets, registers the captions, fills both times once, selects a radio button from the
 * stored [SETPCTIME] value and starts a one-second refresh timer. OK writes "Yes" or "No" back
 * under [SETPCTIME] and, for "Yes", also requests the PC clock. OK, Cancel and the close box all
 * end in Close, which stops the timer before handing the window to the holder's unload.
 */
#include "config/ui/SetLocalTimeForm.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

#include "config/ui/ConfigUiContext.h"
#include "foundation/ui/OkCancelButtons.h"
#include "foundation/ui/OptionGroup.h"
#include "config/PcClock.h"
#include "foundation/Foundation.h"
#include "foundation/IMainForm.h"
#include "foundation/IniFile.h"
#include "foundation/ui/WindowPlacement.h"

namespace tidepost {

namespace {

// Wraps one widget in a titled group box with its own vertical layout; adding the content to that
// layout makes the frame its parent, so the caller only keeps the returned frame.
QGroupBox* Frame(QWidget* owner, const char* name, const QString& title, QWidget* content) {
    auto* frame = new QGroupBox(title, owner);
    frame->setObjectName(name);
    auto* layout = new QVBoxLayout(frame);
    layout->addWidget(content);
    return frame;
}

}  // namespace

SetLocalTimeForm::SetLocalTimeForm(ConfigUiContext& ctx, std::function<void()> unload)
    : CaptionedWindow(ctx.F, "SetLocalTimeForm", kFixedDialog), m_ctx(ctx), m_unload(std::move(unload)) {
    setWindowTitle("Set PC time");
    SetPcTimeAlways = new QRadioButton("Yes (Updates PC time now)", this);
    SetPcTimeAlways->setObjectName("SetPcTimeAlways");
    SetPcTimeNever = new QRadioButton("No", this);
    SetPcTimeNever->setObjectName("SetPcTimeNever");
    ChoiceFrame = new QGroupBox("Set PC time to GPS time on startup:", this);
    ChoiceFrame->setObjectName("ChoiceFrame");
    auto* choices = new QVBoxLayout(ChoiceFrame);
    choices->addWidget(SetPcTimeAlways);
    choices->addWidget(SetPcTimeNever);
    MakeOptionGroup({SetPcTimeAlways, SetPcTimeNever});
    UtcTimeEx = new QLabel(this);
    UtcTimeEx->setObjectName("UtcTimeEx");
    // The time labels can be selected and are reached by Tab, so a keyboard user can land on them
    // and read or copy the time.
    UtcTimeEx->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    UtcTimeEx->setFocusPolicy(Qt::TabFocus);
    UtcFrame = Frame(this, "UtcFrame", "Current UTC time", UtcTimeEx);
    LocalTimeEx = new QLabel(this);
    LocalTimeEx->setObjectName("LocalTimeEx");
    LocalTimeEx->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    LocalTimeEx->setFocusPolicy(Qt::TabFocus);
    LocalFrame = Frame(this, "LocalFrame", "New local time", LocalTimeEx);
    Label1 = new QLabel("The PC time will be set to local time according to Windows time zone settings", this);
    Label1->setObjectName("Label1");
    Label1->setWordWrap(true);
    UpdateUTCAndLocalDateTimer = new QTimer(this);
    UpdateUTCAndLocalDateTimer->setObjectName("UpdateUTCAndLocalDateTimer");
    UpdateUTCAndLocalDateTimer->setInterval(1000);
    // Each tick runs the same refresh the constructor runs once below, so the labels follow the
    // clock for as long as the timer runs.
    connect(UpdateUTCAndLocalDateTimer, &QTimer::timeout, this, [this] { UpdateUTCAndLocalDateTimer_Timer(); });
    const OkCancelButtons buttons =
        AddOkCancelButtons(*this, [this] { OKButton_Click(); }, [this] { CancelButton_Click(); });
    OKButton = buttons.OKButton;
    CancelButton = buttons.CancelButton;

    auto* grid = new QGridLayout(this);
    grid->addWidget(ChoiceFrame, 0, 0, 1, 2);
    grid->addWidget(UtcFrame, 1, 0);
    grid->addWidget(LocalFrame, 1, 1);
    grid->addWidget(Label1, 2, 0, 1, 2);
    grid->addLayout(buttons.Row, 3, 0, 1, 2);
    // Tab goes through the choice, both times, then OK and Cancel, matching the grid from top to
    // bottom.
    setTabOrder(SetPcTimeAlways, SetPcTimeNever);
    setTabOrder(SetPcTimeNever, UtcTimeEx);
    setTabOrder(UtcTimeEx, LocalTimeEx);
    setTabOrder(LocalTimeEx, OKButton);
    setTabOrder(OKButton, CancelButton);

    AddCaption(2446, [this](const QString& t) { setWindowTitle(t); });
    AddCaption(2453, [this](const QString& t) { ChoiceFrame->setTitle(t); });
    AddCaption(2449, [this](const QString& t) { SetPcTimeAlways->setText(t); });
    AddCaption(2206, [this](const QString& t) { SetPcTimeNever->setText(t); });
    // The times are heard as the times they show; their frames say what they are.
    AddCaption(3052, [this](const QString& t) {
        UtcFrame->setTitle(t);
        UtcTimeEx->setAccessibleDescription(t);
    });
    AddCaption(3051, [this](const QString& t) {
        LocalFrame->setTitle(t);
        LocalTimeEx->setAccessibleDescription(t);
    });
    AddCaption(2456, [this](const QString& t) { Label1->setText(t); });
    AddCaption(1906, [this](const QString& t) { OKButton->setText(t); });
    AddCaption(9, [this](const QString& t) { CancelButton->setText(t); });
    // The descriptions are first taken from the frame titles, so the labels carry one even when no
    // caption replaces those titles.
    UtcTimeEx->setAccessibleDescription(UtcFrame->title());
    LocalTimeEx->setAccessibleDescription(LocalFrame->title());
    FinishLoad();
    // The times are filled before the dialog is shown, so the labels are not empty for the first
    // second.
    UpdateUTCAndLocalDateTimer_Timer();
    // Only the exact text "Yes" selects the first option; a missing or any other value selects
    // "No".
    if (GetIniValue(m_f, "[SETPCTIME]") == QLatin1String("Yes"))
        SetPcTimeAlways->setChecked(true);
    else
        SetPcTimeNever->setChecked(true);
    // The timer starts only after the first fill and the selection, with the 1000 ms interval set
    // above.
    UpdateUTCAndLocalDateTimer->start();
    // The size is settled before centring, so centring uses the final size; with no main form,
    // null is passed in its place.
    adjustSize();
    CentreOverMainWindow(*this, m_f.Windows.MainForm ? m_f.Windows.MainForm->Form() : nullptr);
}

void SetLocalTimeForm::ShowForm() {
    show();
    raise();
    activateWindow();
    (SetPcTimeAlways->isChecked() ? SetPcTimeAlways : SetPcTimeNever)->setFocus();
}

void SetLocalTimeForm::UpdateUTCAndLocalDateTimer_Timer() {
    // Both texts come from one call, so the UTC and local labels always show the same reading.
    const PcClockTexts texts = CurrentPcClockTexts(m_ctx.C);
    UtcTimeEx->setText(texts.Utc);
    LocalTimeEx->setText(texts.Local);
}

void SetLocalTimeForm::OKButton_Click() {
    if (SetPcTimeAlways->isChecked()) {
        // The choice is written before the clock request, so "Yes" is stored even if the request
        // does not change the clock.
        SetIniValue(m_f, "[SETPCTIME]", "Yes", true);
        RequestPcClock(m_ctx.C, false);
    } else {
        SetIniValue(m_f, "[SETPCTIME]", "No", true);
    }
    // The buttons do not close the widget themselves; Close stops the timer and leaves the rest to
    // the holder's unload.
    Close();
}

void SetLocalTimeForm::CancelButton_Click() { Close(); }

void SetLocalTimeForm::Close() {
    // The timer is stopped before unload so no tick reaches the form after the holder has let it
    // go.
    UpdateUTCAndLocalDateTimer->stop();
    m_unload();
}

void SetLocalTimeForm::closeEvent(QCloseEvent* event) {
    // The close box takes the same path as Cancel, so nothing is written to the settings.
    event->accept();
    Close();
}

}  // namespace tidepost
