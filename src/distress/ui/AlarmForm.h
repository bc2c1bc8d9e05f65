#pragma once
#include <QWidget>

#include "distress/ui/AlarmKeyboard.h"

class QLabel;
class QPushButton;
class QRadioButton;
class QTimer;

namespace tidepost {

struct DistressUiContext;
struct Foundation;

// What sets one alarm window apart from the other.
struct AlarmKind {
    const char* Name;       // the window's object name
    const char* DummyName;  // the option button that holds the focus
    int CaptionId;
    const char* Caption;
    int ClientWidthTwips;
    int DummyLeftTwips;     // beyond the client area's right edge
};

// An alarm window for traffic of urgency or distress priority: once raised it shows itself on top
// of every window at the first tick of FlashTimer, blinks its headline, sounds "alarm.wav" one
// second after the end of each sound, and keeps doing so until the operator confirms with OK or
// closes it. Keys cannot confirm it by accident: whenever it takes the keyboard the focus goes to
// an option button placed out of sight, where Enter, Space and Esc do nothing; Tab leads to OK,
// which Space or Return then press. With two alarms up, the area's AlarmKeyboard decides which one
// has the keyboard and sounds. A screen reader hears it as an alert with its whole text.
class AlarmForm : public KeyboardAlarm {
    Q_OBJECT
public:
    // Once the operator confirms, after the window has been hidden, IDistressWindows::AlarmConfirmed
    // tells the area.
    AlarmForm(DistressUiContext& context, const AlarmKind& kind);

    // The headline by string id, in the current language now and after every change of language.
    void SetHeadline(int stringId, const char* english);
    // Switches the timers on; timers that already run, or a sound that plays, are left as they are.
    // The sound plays only while the alarm holds the keyboard.
    void Raise();
    // The alarm has come to hold the keyboard: its sound starts one beat from now.
    void StartSounding() override;
    // The option button out of sight.
    QWidget* FocusHolder() const override;

    void BeepTimer_Timer();
    void FlashTimer_Timer();
    void OKButton_Click();

    // A sound started by BeepTimer has not ended yet.
    bool SoundPlaying() const { return m_soundPlaying; }
    // The blinking headline is in view (it blinks by its colour, so a screen reader always has it).
    bool HeadlineShown() const { return m_headlineShown; }
    // A sound that has not ended after this long counts as failed, so the alarm does not fall silent.
    static constexpr qint64 kSoundTimeLimitMs = 10000;
    // A player that has not begun this long after the beat counts as failed for that beat: the
    // bell sounds instead, and the alarm keeps its beat.
    static constexpr int kSoundStartLimitMs = 1000;

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QPushButton* OKButton = nullptr;
    QRadioButton* DummyOption = nullptr;
    QTimer* BeepTimer = nullptr;
    QTimer* FlashTimer = nullptr;
    // Runs from a sound's beat until its player has begun (kSoundStartLimitMs).
    QTimer* SoundStartTimer = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void ApplyCaptions();
    void ShowHeadline(bool shown);
    // The window takes the width its title and headline need (never less than designed) and the
    // height of its texts wrapped at that width.
    void FitToTexts();
    void Confirm();
    void SoundBegan(int generation);
    void SoundEnded(int generation, bool played);
    void SoundFailed();
    void CheckSoundTimeLimit();
    void CheckSoundStarted();
    // The sound that plays is given up (its player ended, nothing it says later heard): the bell
    // sounds, and the next beat comes a second from now.
    void GiveUpSound();

    DistressUiContext& m_context;
    AlarmKind m_kind;
    AlarmKeyboard& m_keyboard;
    QWidget* m_body = nullptr;
    int m_headlineId = 0;
    QString m_headlineEnglish;
    bool m_headlineShown = true;
    bool m_done = false;
    bool m_soundPlaying = false;
    bool m_soundStarted = false;
    int m_soundGeneration = 0;
    int m_soundId = 0;
    qint64 m_soundStartedMs = 0;
};

}  // namespace tidepost
