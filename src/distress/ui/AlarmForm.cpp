#include "distress/ui/AlarmForm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <algorithm>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

#include "distress/ui/AlarmKeyboard.h"
#include "distress/ui/DistressUiContext.h"
#include "distress/ui/IDistressWindows.h"
#include "foundation/ui/AlarmsUp.h"
#include "foundation/ui/Captions.h"
#include "foundation/ui/DialogKeys.h"
#include "platform/ui/AccessibleRole.h"
#include "foundation/Foundation.h"
#include "foundation/GeneralRoutines.h"
#include "foundation/IMainForm.h"
#include "foundation/MlText.h"
#include "foundation/Screensaver.h"
#include "foundation/ui/LanguageCharset.h"
#include "foundation/ui/WindowOwner.h"
#include "foundation/ui/WindowPlacement.h"
#include "foundation/cErrorLog.h"
#include "platform/IClock.h"
#include "platform/ISoundPlayer.h"

namespace tidepost {

namespace {

constexpr int kBeepIntervalMs = 1000;
constexpr int kFlashIntervalMs = 333;
constexpr const char* kAlarmColour = "color: #c00000;";

QLabel* MakeLabel(QWidget* parent, const char* name, const char* text, double points) {
    auto* label = new QLabel(QString::fromLatin1(text), parent);
    label->setObjectName(name);
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(points);
    font.setBold(true);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setStyleSheet(QString::fromLatin1(kAlarmColour));
    return label;
}

}  // namespace

AlarmForm::AlarmForm(DistressUiContext& context, const AlarmKind& kind)
    : KeyboardAlarm(nullptr, Qt::Window | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint),
      m_context(context),
      m_kind(kind),
      m_keyboard(context.Alarms) {
    setObjectName(kind.Name);
    setWindowTitle(QString::fromLatin1(kind.Caption));
    setAttribute(Qt::WA_DeleteOnClose, false);
    // Answerable over any box or dialog the rest of the program has open.
    KeepWithoutOwner(*this);
    // Announced as an alert, with its whole text.
    SetAccessibleRole(*this, QAccessible::AlertMessage);

    // The option button stands beyond the right edge, so it holds the focus unseen. Nothing can
    // be chosen with it, and a screen reader does not offer it as a choice: it only says, once the
    // alarm's text has been read, how to acknowledge the alarm (as a plain part of the window, not
    // a text of it read out with the others).
    DummyOption = new QRadioButton(this);
    DummyOption->setObjectName(kind.DummyName);
    DummyOption->setCheckable(false);
    SetAccessibleRole(*DummyOption, QAccessible::Client);

    auto* body = new QWidget(this);
    m_body = body;
    auto* layout = new QVBoxLayout(body);
    Label1 = MakeLabel(body, "Label1", "DISTRESS PRIORITY MESSAGE", 24);
    Label2 = MakeLabel(body, "Label2", "RECEIVED", 13.5);
    Label3 = MakeLabel(body, "Label3",
                       "Reset alarm using Reset/Test button on remote Alarm/Distress box or Distress --> Reset Alarm "
                       "menu.",
                       9.75);
    Label3->setStyleSheet(QString());
    OKButton = new QPushButton(QStringLiteral("OK"), body);
    OKButton->setObjectName("OKButton");
    OKButton->setAutoDefault(false);
    // Return presses OK once the focus is on it, as Space does; on the option button it does nothing.
    InstallDialogKeys(*this);
    layout->addWidget(Label1);
    layout->addWidget(Label2);
    layout->addWidget(Label3);
    layout->addWidget(OKButton, 0, Qt::AlignHCenter);
    setTabOrder(DummyOption, OKButton);
    connect(OKButton, &QPushButton::clicked, this, &AlarmForm::OKButton_Click);

    BeepTimer = new QTimer(this);
    BeepTimer->setObjectName("BeepTimer");
    BeepTimer->setInterval(kBeepIntervalMs);
    FlashTimer = new QTimer(this);
    FlashTimer->setObjectName("FlashTimer");
    FlashTimer->setInterval(kFlashIntervalMs);
    SoundStartTimer = new QTimer(this);
    SoundStartTimer->setObjectName("SoundStartTimer");
    SoundStartTimer->setSingleShot(true);
    SoundStartTimer->setInterval(kSoundStartLimitMs);
    connect(BeepTimer, &QTimer::timeout, this, &AlarmForm::BeepTimer_Timer);
    connect(SoundStartTimer, &QTimer::timeout, this, &AlarmForm::CheckSoundStarted);
    connect(FlashTimer, &QTimer::timeout, this, &AlarmForm::FlashTimer_Timer);

    connect(&m_context.F.Strings.Notifier, &LanguageNotifier::LanguageChanged, this,
            [this](int id, const QString& language) {
                m_context.F.Strings.SetMlLanguage(id, language);
                ApplyCaptions();
                ApplyLanguageCharset(m_context.F.Strings, this);
            });
    ApplyCaptions();
    ApplyLanguageCharset(m_context.F.Strings, this);
    CentreOverMainWindow(*this, MainWindowOf(m_context.F));
}

void AlarmForm::ApplyCaptions() {
    const MlStrings& s = m_context.F.Strings;
    SetWindowCaption(s, this, m_kind.CaptionId);
    if (m_headlineId != 0) Label1->setText(MlText(m_context.F, m_headlineId, m_headlineEnglish));
    SetCaption(s, Label2, 2255);
    SetCaption(s, Label3, 2253);
    SetCaption(s, OKButton, 1906);
    DummyOption->setAccessibleName(
        MlText(m_context.F, 4000, "Press Tab, then Enter or Space, to acknowledge the alarm."));
    FitToTexts();
}

void AlarmForm::ShowHeadline(bool shown) {
    m_headlineShown = shown;
    // Drawn transparent the headline is out of sight, yet still there to be read out.
    Label1->setStyleSheet(QString::fromLatin1(shown ? kAlarmColour : "color: transparent;"));
}

void AlarmForm::FitToTexts() {
    int width = std::max(Twips(m_kind.ClientWidthTwips), TitleBarWidth(windowTitle()));
    // No word of the headline is broken: the longest fits on a line of its own.
    const QFontMetrics headline(Label1->font());
    int margins = 0;
    if (const QLayout* layout = m_body->layout()) margins = layout->contentsMargins().left() + layout->contentsMargins().right();
    for (const QString& word : Label1->text().split(u' ', Qt::SkipEmptyParts))
        width = std::max(width, headline.horizontalAdvance(word) + margins + 8);
    m_body->setFixedWidth(width);
    const int height = m_body->layout()->hasHeightForWidth() ? m_body->layout()->totalHeightForWidth(width)
                                                             : m_body->sizeHint().height();
    m_body->setFixedHeight(height);
    setFixedSize(width, height);
    DummyOption->move(width + Twips(m_kind.DummyLeftTwips - m_kind.ClientWidthTwips), 8);
}

void AlarmForm::SetHeadline(int stringId, const char* english) {
    m_headlineId = stringId;
    m_headlineEnglish = QString::fromLatin1(english);
    ApplyCaptions();
}

void AlarmForm::Raise() {
    if (m_done) return;
    MarkAlarmUp(*this, true);
    m_keyboard.Join(*this);
    StartSounding();
    if (!FlashTimer->isActive()) FlashTimer->start();
}

void AlarmForm::StartSounding() {
    if (m_done) return;
    if (!BeepTimer->isActive() && !m_soundPlaying) BeepTimer->start();
}

QWidget* AlarmForm::FocusHolder() const { return DummyOption; }

void AlarmForm::BeepTimer_Timer() {
    BeepTimer->stop();
    if (m_done) return;
    // Only the alarm that holds the keyboard sounds. The others keep their beat, so whichever way
    // one comes to hold the keyboard (an alarm before it acknowledged or gone) it sounds.
    if (!m_keyboard.Holds(*this)) {
        BeepTimer->start();
        return;
    }
    const int generation = ++m_soundGeneration;
    m_soundPlaying = true;
    m_soundStarted = false;
    m_soundStartedMs = m_context.F.Os.Clock ? m_context.F.Os.Clock->MonotonicMs() : 0;
    QPointer<AlarmForm> self(this);
    // The player may answer before PlayWaveFile returns (no file, no player, begun at once).
    int soundId = 0;
    PlayWaveFile(
        m_context.F, QStringLiteral("alarm.wav"),
        [self, generation](bool played) {
            if (self) self->SoundEnded(generation, played);
        },
        &soundId,
        [self, generation] {
            if (self) self->SoundBegan(generation);
        });
    // A sound that ended within the call has nothing left to stop.
    if (generation != m_soundGeneration || !m_soundPlaying) return;
    m_soundId = soundId;
    // A player held up on its way (a process start that waits on a disk, a busy machine) must not
    // keep the alarm silent.
    if (!m_soundStarted) SoundStartTimer->start();
}

void AlarmForm::SoundBegan(int generation) {
    if (generation != m_soundGeneration || !m_soundPlaying) return;
    m_soundStarted = true;
    SoundStartTimer->stop();
}

void AlarmForm::CheckSoundStarted() {
    if (m_done || !m_soundPlaying || m_soundStarted) return;
    GiveUpSound();
}

void AlarmForm::SoundEnded(int generation, bool played) {
    if (generation != m_soundGeneration || !m_soundPlaying) return;
    SoundStartTimer->stop();
    m_soundPlaying = false;
    m_soundId = 0;
    if (m_done) return;
    if (!played) SoundFailed();
    BeepTimer->start();
}

void AlarmForm::SoundFailed() {
    if (m_context.F.Os.Sound) m_context.F.Os.Sound->Beep();
    if (m_context.SoundFailureLogged) return;
    m_context.SoundFailureLogged = true;
    ErrorLog(m_context.F)
        .AddLine(QStringLiteral("(%1.BeepTimer_Timer) alarm.wav could not be played; the bell sounds instead.")
                     .arg(objectName()));
}

void AlarmForm::CheckSoundTimeLimit() {
    if (!m_soundPlaying || !m_context.F.Os.Clock) return;
    if (m_context.F.Os.Clock->MonotonicMs() - m_soundStartedMs < kSoundTimeLimitMs) return;
    GiveUpSound();
}

void AlarmForm::GiveUpSound() {
    SoundStartTimer->stop();
    // Whatever the player says later about this sound is no longer heard, and a player that has
    // not begun does not begin over the next beat.
    const int soundId = m_soundId;
    ++m_soundGeneration;
    m_soundPlaying = false;
    m_soundId = 0;
    if (soundId != 0 && m_context.F.Os.Sound) m_context.F.Os.Sound->Stop(soundId);
    SoundFailed();
    BeepTimer->start();
}

void AlarmForm::FlashTimer_Timer() {
    FlashTimer->stop();
    if (m_done) return;
    // Each step on its own: one that fails must not keep the others, or the next tick, from running.
    if (!isVisible()) {
        m_keyboard.PlaceApart(*this);
        // Only the alarm holding the keyboard takes it (below); another one comes up beside it.
        setAttribute(Qt::WA_ShowWithoutActivating, !m_keyboard.Holds(*this));
        show();
        AnnounceAlert(*this);
    }
    CloseRunningScreenSaver(m_context.F.Os);
    m_keyboard.KeepInFront(*this);
    ShowHeadline(!m_headlineShown);
    CheckSoundTimeLimit();
    FlashTimer->start();
}

void AlarmForm::OKButton_Click() { Confirm(); }

void AlarmForm::Confirm() {
    if (m_done) return;
    m_done = true;
    MarkAlarmUp(*this, false);
    BeepTimer->stop();
    FlashTimer->stop();
    SoundStartTimer->stop();
    // The sound of an acknowledged alarm ends with it.
    if (m_soundPlaying && m_soundId != 0 && m_context.F.Os.Sound) m_context.F.Os.Sound->Stop(m_soundId);
    ++m_soundGeneration;
    m_soundPlaying = false;
    m_soundId = 0;
    // The next alarm takes the keyboard before this window goes, so it passes straight on.
    const KeyboardAlarm* next = m_keyboard.Leave(*this);
    hide();
    m_context.Windows.AlarmConfirmed(*this);
    if (next == nullptr) m_keyboard.ReturnKeyboard();
}

void AlarmForm::closeEvent(QCloseEvent* event) {
    // The close box and Alt+F4 confirm as OK does; closing is never refused.
    Confirm();
    event->accept();
}

void AlarmForm::keyPressEvent(QKeyEvent* event) {
    // Esc would take the focus off the option button and so open the way for Enter to confirm.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void AlarmForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    DummyOption->setFocus(Qt::OtherFocusReason);
}

}  // namespace tidepost
