/*
 * Tests for the two alarm windows, the distress message alarm and the distress EGC alarm, driven
 * through DistressUiFixture with a fake clock, a fake sound player, a fake screen saver and
 * counters for the views opened. Raising an alarm makes its form hidden, with a 333 ms flash timer
 * and a 1000 ms beat timer. The first flash tick shows the form, and each later tick blinks the
 * headline. Each beat plays one sound, and the beat restarts when the sound ends, or falls back to
 * a bell when the player fails or stalls. Acknowledging with OK or the close box stops both
 * timers, opens the matching view once and leaves the alarm without a form, so the next raise
 * builds a new one.
 */
#include <QFile>
#include <QKeySequence>
#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "distress/ui/DistressUiFixture.h"
#include "foundation/ui/WindowRoles.h"
#include "support/ClockDrivenTimers.h"
#include "support/Spoken.h"

using namespace tidepost;
using namespace tidepost::test;

namespace {

// Each accessor returns the form its alarm holds now, or null once the alarm has been acknowledged
// or was never raised.
struct AlarmWindows : DistressUiFixture {
    AlarmForm* Message() const { return distressUi.DistressMessageForm.Form(); }
    AlarmForm* Egc() const { return distressUi.EGC_DistressMsgForm.Form(); }
};

// Raise only builds the form and starts its timers. Showing it and blinking the headline are left
// to the flash ticks, which each test fires by hand.
TEST_F(AlarmWindows, ShownAtTheFirstFlashTickWithTheHeadlineBlinking) {
    distressUi.DistressMessageForm.Raise(3);
    AlarmForm* form = Message();
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(form->isVisible()) << "the first flash tick shows it";
    EXPECT_TRUE(form->FlashTimer->isActive());
    EXPECT_EQ(form->FlashTimer->interval(), 333);
    EXPECT_TRUE(form->BeepTimer->isActive());
    EXPECT_EQ(form->BeepTimer->interval(), 1000);
    EXPECT_EQ(form->windowTitle(), "Message with distress priority received");
    EXPECT_EQ(form->Label1->text(), "DISTRESS PRIORITY MESSAGE");
    EXPECT_TRUE(form->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(form->parentWidget(), nullptr) << "no owner, so no box of the main window blocks it";
    EXPECT_TRUE(Boxes().isEmpty()) << "an alarm never waits in the box queue";

    QList<bool> headline;
    for (int tick = 0; tick < 4; ++tick) {
        form->FlashTimer_Timer();
        EXPECT_TRUE(form->isVisible());
        EXPECT_TRUE(form->FlashTimer->isActive());
        headline.append(form->HeadlineShown());
        // Out of sight by its colour, the headline is still there for a screen reader.
        EXPECT_EQ(form->Label1->styleSheet().contains("transparent"), !form->HeadlineShown());
        EXPECT_TRUE(form->Label1->isVisible());
        EXPECT_TRUE(form->Label2->isVisible());
    }
    // The first tick shows the form with the headline blinked out, and each later tick flips it:
    // four ticks give off, on, off, on.
    EXPECT_EQ(headline, (QList<bool>{false, true, false, true}));
    // Every flash tick counts as user activity to the screen saver, so four ticks give a count of
    // four.
    EXPECT_EQ(platform.ScreenSaver.ActivityCount, 4);
}

// A beat plays the sound and stops the beat timer. Only the end of that sound restarts the timer
// at 1000 ms. Over three cycles Played grows to 1, 2 and 3, with no bell and nothing logged.
TEST_F(AlarmWindows, OneSoundACycleTheNextASecondAfterTheLastEnded) {
    distressUi.DistressMessageForm.Raise(2);
    AlarmForm* form = Message();
    for (int cycle = 1; cycle <= 3; ++cycle) {
        // The sound is played from what was read of it: its file gone meanwhile changes nothing.
        if (cycle == 2) ASSERT_TRUE(QFile::remove(AlarmWavPath()));
        form->BeepTimer_Timer();
        EXPECT_FALSE(form->BeepTimer->isActive()) << "no tick while the sound plays";
        EXPECT_EQ(platform.Sound.Played.size(), cycle);
        EXPECT_EQ(platform.Sound.Played.last(), kAlarmWav);
        platform.Sound.FinishAll();
        EXPECT_TRUE(form->BeepTimer->isActive());
        EXPECT_EQ(form->BeepTimer->interval(), 1000);
    }
    EXPECT_EQ(platform.Sound.Beeps, 0);
    EXPECT_TRUE(ErrorLogText().isEmpty());
}

// Four ways the file can fail to sound: the player reports failure later, the player fails at
// once, there is no file, or the file cannot be read. In each, every beat gives one bell and the
// beat goes on, while the failure is logged only once per case.
TEST_F(AlarmWindows, BellSoundsWhenTheFileCannotBePlayedAndTheFailureIsLoggedOnce) {
    struct Case {
        const char* what;
        std::function<void(AlarmWindows&)> setUp;
        std::function<void(AlarmWindows&)> end;  // how the sound ends
    };
    const Case cases[] = {
        {"player fails", [](AlarmWindows&) {}, [](AlarmWindows& t) { t.platform.Sound.FailAll(); }},
        {"no player", [](AlarmWindows& t) { t.platform.Sound.FailAtOnce = true; }, [](AlarmWindows&) {}},
        {"no file", [](AlarmWindows& t) { t.RemoveAlarmWav(); }, [](AlarmWindows&) {}},
        {"file unreadable", [](AlarmWindows& t) { t.MakeAlarmWavUnreadable(); }, [](AlarmWindows&) {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case starts from the same state: no log file, the logged-once flag cleared, a
        // fresh fake player and the wav file written again. Without clearing the flag, the cases
        // after the first would find no log line.
        QFile::remove(platform.DataFolder() + "/ErrorLog.txt");
        distressUi.Context.SoundFailureLogged = false;
        platform.Sound = {};
        WriteAlarmWav();
        c.setUp(*this);
        distressUi.DistressMessageForm.Raise(3);
        AlarmForm* form = Message();
        for (int cycle = 1; cycle <= 2; ++cycle) {
            form->BeepTimer_Timer();
            c.end(*this);
            EXPECT_EQ(platform.Sound.Beeps, cycle);
            EXPECT_TRUE(form->BeepTimer->isActive()) << "the alarm goes on";
        }
        EXPECT_EQ(ErrorLogText().count("alarm.wav could not be played"), 1);
        // Acknowledges the alarm so the next case's Raise builds a new form with fresh timers.
        form->OKButton_Click();
    }
}

// The stall limit is checked on flash ticks. At 9990 ms after the beat nothing happens yet. At
// 10000 ms the tick gives up on the sound: one bell, the beat restarted, SoundPlaying false and
// one log line.
TEST_F(AlarmWindows, SoundStillRunningAfterTenSecondsGivesWayToTheBell) {
    distressUi.DistressMessageForm.Raise(3);
    AlarmForm* form = Message();
    form->BeepTimer_Timer();
    platform.Clock.AdvanceMs(9990);
    form->FlashTimer_Timer();
    EXPECT_EQ(platform.Sound.Beeps, 0);
    EXPECT_FALSE(form->BeepTimer->isActive());
    platform.Clock.AdvanceMs(10);
    form->FlashTimer_Timer();
    EXPECT_EQ(platform.Sound.Beeps, 1);
    EXPECT_TRUE(form->BeepTimer->isActive());
    EXPECT_FALSE(form->SoundPlaying());
    // The hanging player's late word changes nothing.
    platform.Sound.FinishAll();
    EXPECT_EQ(platform.Sound.Beeps, 1);
    EXPECT_EQ(ErrorLogText().count("alarm.wav could not be played"), 1);
}

// A player held up on its way (its start waits on a disk, the machine is busy) does not keep the
// alarm silent: a second after the beat, within two seconds of the window showing, the bell sounds
// instead, the held player is ended and the next beat comes a second later as ever. A player that
// begins in time plays on, however long it then takes.
TEST_F(AlarmWindows, BellSoundsWhenThePlayerHasNotBegunWithinASecond) {
    // The fake player holds every start until StartAll, so a sound is requested but never begins.
    platform.Sound.HoldStarts = true;
    distressUi.DistressMessageForm.Raise(3);
    AlarmForm* form = Message();
    // Fires the three timers from the fake clock, so each AdvanceMs runs the ticks that fall due
    // within it.
    ClockDrivenTimers timers(platform.Clock, {form->BeepTimer, form->FlashTimer, form->SoundStartTimer});
    // First flash at 333 ms shows the window. The beat falls 667 ms later, at 1000 ms, and
    // requests sound 1.
    timers.AdvanceMs(333);
    ASSERT_TRUE(form->isVisible());
    const qint64 shownAt = platform.Clock.MonotonicMs();

    timers.AdvanceMs(667);
    ASSERT_EQ(platform.Sound.Played.size(), 1);
    EXPECT_TRUE(form->SoundPlaying());
    // The start timer waits one second from the beat. At 999 ms there is still no bell, and 1 ms
    // more brings it. Shown at 333 ms, the bell comes at 2000 ms, 1667 ms after showing.
    timers.AdvanceMs(999);
    EXPECT_EQ(platform.Sound.Beeps, 0);
    timers.AdvanceMs(1);
    EXPECT_EQ(platform.Sound.Beeps, 1);
    EXPECT_LE(platform.Clock.MonotonicMs() - shownAt, 2000);
    EXPECT_EQ(platform.Sound.Stopped, QList<ISoundPlayer::SoundId>{1}) << "the held player is ended";
    EXPECT_FALSE(form->SoundPlaying());
    // The beat comes a second after the bell and requests sound 2, also held. That sound gives way
    // to the second bell a second later.
    timers.AdvanceMs(1000);
    EXPECT_EQ(platform.Sound.Played.size(), 2);
    timers.AdvanceMs(1000);
    EXPECT_EQ(platform.Sound.Beeps, 2);

    // Sound 3 is let start 500 ms after its beat, inside the one-second limit, so it plays on past
    // 2000 ms with no bell.
    timers.AdvanceMs(1000);
    ASSERT_EQ(platform.Sound.Played.size(), 3);
    timers.AdvanceMs(500);
    platform.Sound.StartAll();
    timers.AdvanceMs(2000);
    EXPECT_EQ(platform.Sound.Beeps, 2);
    EXPECT_TRUE(form->SoundPlaying());
    platform.Sound.FinishAll();
    EXPECT_TRUE(form->BeepTimer->isActive());
    // Two stalls and their bells left a single line in the log.
    EXPECT_EQ(ErrorLogText().count("alarm.wav could not be played"), 1);

    // Acknowledged while a player is held, the alarm ends it and sounds nothing more.
    timers.AdvanceMs(1000);
    ASSERT_EQ(platform.Sound.Played.size(), 4);
    form->OKButton_Click();
    // OK stops the start timer and stops the held sound, id 4, so no bell follows.
    EXPECT_FALSE(form->SoundStartTimer->isActive());
    EXPECT_TRUE(platform.Sound.Stopped.contains(4));
    timers.AdvanceMs(2000);
    EXPECT_EQ(platform.Sound.Beeps, 2);
}

// The hidden option button stands past the right edge and starts with the focus. The keys that
// would confirm or cancel a dialog are sent to the option button and to the form, and none
// acknowledges the alarm.
TEST_F(AlarmWindows, EnterSpaceAndEscDoNotConfirm) {
    distressUi.DistressMessageForm.Raise(3);
    AlarmForm* form = Message();
    form->FlashTimer_Timer();
    ASSERT_TRUE(form->isVisible());
    EXPECT_EQ(form->DummyOption->objectName(), "OptionDummy");
    EXPECT_GT(form->DummyOption->x(), form->width() - 1) << "the option button stands beyond the right edge";
    EXPECT_EQ(form->focusWidget(), form->DummyOption) << "the focus starts on the option button";
    QWidget* next = form->DummyOption->nextInFocusChain();
    while (next->focusPolicy() == Qt::NoFocus) next = next->nextInFocusChain();
    EXPECT_EQ(next, form->OKButton) << "Tab goes from the option button to OK";
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space, Qt::Key_Escape}) {
        QTest::keyClick(form->DummyOption, key);
        QTest::keyClick(form, key);
    }
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(form->FlashTimer->isActive());
    EXPECT_EQ(inboxOpened, 0);
}

// After the first key, which the hidden option button takes, Tab leads to OK, and Return or Enter
// there acknowledges the alarm as Space does.
TEST_F(AlarmWindows, ReturnOnTheFocusedOkConfirms) {
    // For each key, a fresh alarm is raised. The key first lands on the option button and does
    // nothing, then Tab moves to OK, where the same key acknowledges.
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}) {
        SCOPED_TRACE(QKeySequence(key).toString().toStdString());
        inboxOpened = 0;
        distressUi.DistressMessageForm.Raise(3);
        AlarmForm* form = Message();
        form->FlashTimer_Timer();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
        QTest::keyClick(form->DummyOption, key);
        EXPECT_EQ(inboxOpened, 0);
        QTest::keyClick(form->DummyOption, Qt::Key_Tab);
        ASSERT_EQ(form->focusWidget(), form->OKButton);
        QTest::keyClick(form->OKButton, key);
        EXPECT_EQ(inboxOpened, 1);
        EXPECT_FALSE(form->isVisible());
        EXPECT_EQ(Message(), nullptr);
        // Destroys the closed form before the next raise.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The texts a screen reader reads out of a window: those of the labels in it that are shown.
QStringList ShownTexts(QAccessibleInterface* node) {
    QStringList texts;
    // Depth-first over the accessible tree, collecting the names of static texts in tree order.
    for (int i = 0; i < node->childCount(); ++i) {
        QAccessibleInterface* child = node->child(i);
        // Skipping an invisible child also drops every text below it.
        if (child == nullptr || child->state().invisible) continue;
        if (child->role() == QAccessible::StaticText) texts.append(child->text(QAccessible::Name));
        texts.append(ShownTexts(child));
    }
    return texts;
}

// A screen reader hears the alarm as an alert with its whole text: the headline (also while it
// is blinked out of sight), "RECEIVED" and how to reset the alarm, in the current language. Where
// the keyboard lands it hears how to acknowledge the alarm, not an option to choose.
TEST_F(AlarmWindows, AnnouncedAsAnAlertWithItsWholeText) {
    InstallWindowRoles();
    // The two codes are announced below as English and Russian.
    for (int language : {1033, 1049}) {
        SCOPED_TRACE(language);
        distressUi.DistressMessageForm.Raise(3);
        distressUi.EGC_DistressMsgForm.RaiseEgcAlarm();
        // The language changes after both forms exist, so their labels must follow a change made
        // while they are up.
        f.Strings.Notifier.AnnounceLanguage(language, language == 1049 ? "Russian" : "English");
        for (AlarmForm* form : {Message(), Egc()}) {
            SCOPED_TRACE(form->objectName().toStdString());
            // One tick leaves the headline blinked out, so this checks that its text is still read
            // while out of sight.
            form->FlashTimer_Timer();
            ASSERT_FALSE(form->HeadlineShown()) << "blinked out of sight";
            QAccessibleInterface* window = QAccessible::queryAccessibleInterface(form);
            ASSERT_NE(window, nullptr);
            EXPECT_EQ(window->role(), QAccessible::AlertMessage);
            EXPECT_EQ(window->text(QAccessible::Name), form->windowTitle());
            const QStringList texts = ShownTexts(window);
            for (const QLabel* label : {form->Label1, form->Label2, form->Label3}) {
                EXPECT_FALSE(label->text().isEmpty());
                EXPECT_TRUE(texts.contains(label->text())) << texts.join(" | ").toStdString();
            }
            EXPECT_EQ(form->Label2->text(), f.Strings.GetString(2255, language));
            EXPECT_EQ(form->Label3->text(), f.Strings.GetString(2253, language));
            QAccessibleInterface* holder = QAccessible::queryAccessibleInterface(form->DummyOption);
            EXPECT_NE(holder->role(), QAccessible::RadioButton);
            EXPECT_NE(holder->role(), QAccessible::StaticText) << "not read out again with the alarm's text";
            EXPECT_FALSE(holder->state().checkable);
            // The option button is read as the acknowledgement hint, in the current language. In
            // Russian, EnglishWordIn finds no English word in it.
            EXPECT_EQ(holder->text(QAccessible::Name), f.Strings.GetString(4000, language));
            if (language == 1049) {
                EXPECT_EQ(EnglishWordIn(holder->text(QAccessible::Name)), "");
            }
            // Space would check a radio button, but this one stays unchecked.
            QTest::keyClick(form->DummyOption, Qt::Key_Space);
            EXPECT_FALSE(form->DummyOption->isChecked()) << "nothing is chosen with it";
        }
        // Closes both forms and destroys them, so the next language pass raises new ones.
        Message()->close();
        Egc()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Puts the language back to English after the Russian pass.
    f.Strings.Notifier.AnnounceLanguage(1033, "English");
}

// OK and the close box each stop both timers, hide the form, open the inbox view once and detach
// the form from its alarm. A sound ending afterwards and a second close change nothing.
TEST_F(AlarmWindows, OkAndTheCloseBoxStopBothTimersAndOpenTheViewOnce) {
    using Confirm = std::function<void(AlarmForm&)>;
    const std::pair<const char*, Confirm> ways[] = {
        {"OK", [](AlarmForm& form) { QTest::mouseClick(form.OKButton, Qt::LeftButton); }},
        {"close box", [](AlarmForm& form) { form.close(); }},
    };
    for (const auto& [what, confirm] : ways) {
        SCOPED_TRACE(what);
        inboxOpened = 0;
        distressUi.DistressMessageForm.Raise(2);
        // A QPointer shows when the form is destroyed by the deferred delete below.
        QPointer<AlarmForm> form = Message();
        form->FlashTimer_Timer();
        form->BeepTimer_Timer();
        confirm(*form);
        EXPECT_FALSE(form->isVisible());
        EXPECT_FALSE(form->BeepTimer->isActive());
        EXPECT_FALSE(form->FlashTimer->isActive());
        EXPECT_EQ(inboxOpened, 1);
        EXPECT_EQ(Message(), nullptr) << "the next alarm makes a new window";
        platform.Sound.FinishAll();
        // The form may already be gone here, so it is checked before its timer is read.
        EXPECT_FALSE(form && form->BeepTimer->isActive()) << "a sound that ends after the OK starts nothing";
        form->close();
        EXPECT_EQ(inboxOpened, 1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(form.isNull());
    }
    EXPECT_EQ(egcOpened, 0);
}

// The headline keeps the highest priority raised: 2 gives urgency, 3 gives distress, and a later 2
// leaves distress in the same window. A language change relabels the headline and title from the
// string table, and a new window starts again from the priority that raises it.
TEST_F(AlarmWindows, HeadlineNamesTheHighestPriorityRaisedInTheCurrentLanguage) {
    distressUi.DistressMessageForm.Raise(2);
    AlarmForm* form = Message();
    EXPECT_EQ(form->Label1->text(), "URGENCY PRIORITY MESSAGE");
    distressUi.DistressMessageForm.Raise(3);
    EXPECT_EQ(form->Label1->text(), "DISTRESS PRIORITY MESSAGE");
    distressUi.DistressMessageForm.Raise(2);
    EXPECT_EQ(form->Label1->text(), "DISTRESS PRIORITY MESSAGE") << "an urgency message does not play it down";
    EXPECT_EQ(Message(), form) << "one window";

    f.Strings.Notifier.AnnounceLanguage(1049, "Russian");
    EXPECT_EQ(form->Label1->text(), f.Strings.GetString(2254, 1049));
    EXPECT_EQ(form->windowTitle(), f.Strings.GetString(2251, 1049));
    form->OKButton_Click();

    distressUi.DistressMessageForm.Raise(2);
    EXPECT_EQ(Message()->Label1->text(), f.Strings.GetString(2952, 1049)) << "a new window starts afresh";
    f.Strings.Notifier.AnnounceLanguage(1033, "English");
    EXPECT_EQ(Message()->Label1->text(), "URGENCY PRIORITY MESSAGE") << "a language change keeps the urgency headline";
}

TEST_F(AlarmWindows, FurtherAlarmsDoNotRestartASoundOrOpenASecondWindow) {
    // Deletes any form closed earlier but not yet destroyed, so the window count below sees only
    // this test's form.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    distressUi.DistressMessageForm.Raise(3);
    AlarmForm* form = Message();
    form->BeepTimer_Timer();
    // A second raise while the sound plays neither restarts it nor restarts the beat. Priorities 1
    // and 0 do not change the distress headline.
    distressUi.DistressMessageForm.Raise(3);
    EXPECT_FALSE(form->BeepTimer->isActive()) << "the sound that plays goes on";
    EXPECT_EQ(platform.Sound.PendingCount(), 1);
    distressUi.DistressMessageForm.Raise(1);
    distressUi.DistressMessageForm.Raise(0);
    EXPECT_EQ(form->Label1->text(), "DISTRESS PRIORITY MESSAGE");
    int windows = 0;
    // Counts top-level widgets by object name to show that only one alarm window exists.
    for (QWidget* w : QApplication::topLevelWidgets()) windows += w->objectName() == "DistressMessageForm";
    EXPECT_EQ(windows, 1);
}

// Raised through its IEgcAlarm interface, the EGC alarm builds only its own form, with its own
// texts and an option button named the other way round. A raise during its sound plays nothing
// more, and OK opens the EGC view, not the inbox.
TEST_F(AlarmWindows, EgcAlarmOpensTheEgcView) {
    IEgcAlarm& alarm = distressUi.EGC_DistressMsgForm;
    alarm.RaiseEgcAlarm();
    AlarmForm* form = Egc();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(Message(), nullptr);
    form->FlashTimer_Timer();
    EXPECT_EQ(form->objectName(), "EGC_DistressMsgForm");
    EXPECT_EQ(form->windowTitle(), "EGC Distress/Urgent Message received!");
    EXPECT_EQ(form->Label1->text(), "DISTRESS / URGENT EGC MESSAGE");
    EXPECT_EQ(form->Label2->text(), "RECEIVED");
    EXPECT_EQ(form->DummyOption->objectName(), "DummyOption");
    form->BeepTimer_Timer();
    alarm.RaiseEgcAlarm();
    EXPECT_EQ(platform.Sound.Played.size(), 1);
    // TIDEPOST_SCREENSHOTS names a folder for pictures of the window, with and without its headline.
    const QString shots = qEnvironmentVariable("TIDEPOST_SCREENSHOTS");
    // Pictures are taken only when the variable names a folder.
    if (!shots.isEmpty()) {
        form->grab().save(QDir(shots).filePath("EGC_DistressMsgForm-1.png"));
        // One more tick flips the headline, so the two pictures differ.
        form->FlashTimer_Timer();
        form->grab().save(QDir(shots).filePath("EGC_DistressMsgForm-2.png"));
    }
    form->OKButton_Click();
    EXPECT_EQ(egcOpened, 1);
    EXPECT_EQ(inboxOpened, 0);
    EXPECT_EQ(Egc(), nullptr);
}

// With no views set, acknowledging opens nothing, yet the alarm still lets go of its form.
TEST_F(AlarmWindows, NoViewOpensWhenTheMainWindowIsGone) {
    distressUi.Context.Views = nullptr;
    distressUi.DistressMessageForm.Raise(3);
    Message()->close();
    EXPECT_EQ(inboxOpened, 0);
    EXPECT_EQ(Message(), nullptr);
}

}  // namespace
