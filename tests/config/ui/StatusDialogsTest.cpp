/*
 * Tests the status dialogs of the configuration area: system information, changing the mobile
 * number, the repeated alarm sound test, the one-line command entry, and their Tab order. The
 * StatusDialogs fixture adds a simulated transceiver whose answers Reply pushes through the link's
 * dispatch, so session values change as they would from real replies. Forms are reached through
 * holders whose get() loads a form on demand, and Settle destroys forms that have closed
 * themselves before the next get() or isLoaded check. Sound playback, message boxes and settings
 * go to fakes on platform.
 */
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "ConfigFixture.h"
#include "config/ui/CommandForm.h"
#include "config/ui/MobileNoChangeForm.h"
#include "config/ui/SystemInfoForm.h"
#include "config/ui/TestSoundForm.h"
#include "link/CommandQueue.h"
#include "link/PeriodicPolls.h"
#include "sim/SimShell.h"
#include "foundation/GeneralRoutines.h"
#include "support/SimReply.h"
#include "support/QueuedTexts.h"
#include "support/TabRound.h"

namespace tidepost::test {
namespace {

// The configuration area with the simulated transceiver's replies dispatched as the engine hands
// them over, the transceiver answering.
struct StatusDialogs : ConfigFixture {
    sim::SimShell sim;
    StatusDialogs() {
        // A fixed transceiver clock keeps any time the simulated replies carry the same on every
        // run.
        sim.Transceiver.Utc = QDateTime(QDate(2025, 3, 14), QTime(10, 22, 33), Qt::UTC);
        // Marked connected so OK in the mobile number dialog may queue its command;
        // MobileNumberPresetAndNoLink clears it to see the refusal.
        f.gSession.SetMesConnected(true);
    }
    void Reply(const QString& command) { DispatchSimReply(link, sim, command); }
    // Posted DeferredDelete events are what deleteLater leaves behind; sending them now destroys
    // the forms that closed, so the next get() builds a fresh one.
    void Settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    tidepost::StatusDialogs& d() { return cu.Status; }
};

// ---- System information ----

TEST_F(StatusDialogs, SystemInfoShowsWhatIsKnown) {
    // The trailing blank is expected back, so the version text is displayed exactly as given.
    f.VersionText = "3.07 ";
    // The cases run in order on one form and their arrangements accumulate: the first five see
    // nothing set yet, and COM closed relies on the COM key and port settings left by COM open.
    // Each case calls Update and then reads the label whose objectName is row.
    struct Case {
        const char* name;
        std::function<void()> arrange;
        const char* row;  // objectName of the value label
        QString expected;
    } cases[] = {
        {"version before replies", [] {}, "SwVersion", "3.07 "},
        {"firmware before replies", [] {}, "TransceiverSw", "<unknown>"},
        {"serial before replies", [] {}, "SerieNr", "<unknown>"},
        {"mobile number 0", [] {}, "MobileNumber", "<unknown>"},
        {"SOLAS 0", [] {}, "Solas", "<unknown>"},
        {"connection without a key", [this] { SetIniValue(f, "[HOST Interface]", "", false); }, "ComPort", "<unknown>"},
        {"SOLAS 1", [this] { f.gSession.SetSolasType(1); }, "Solas", "Non-SOLAS without Distress"},
        {"SOLAS 2", [this] { f.gSession.SetSolasType(2); }, "Solas", "Non-SOLAS with Distress"},
        {"SOLAS 3", [this] { f.gSession.SetSolasType(3); }, "Solas", "SOLAS"},
        {"COM open",
         [this] {
             SetIniValue(f, "[HOST Interface]", "COM", false);
             platform.Serial.SetCommPort(1);
             platform.Serial.SetSettings("115200,n,8,1");
             platform.Serial.Open();
         },
         "ComPort", "COM port 1 @ 115200,n,8,1"},
        {"COM closed",
         [this] {
             SetIniValue(f, "[HOST Interface]", "COM", false);
             platform.Serial.Close();
         },
         "ComPort", "<unknown>"},
        {"LAN", [this] { SetIniValue(f, "[HOST Interface]", "LAN", false); }, "ComPort", "Local Area Network"},
        {"mobile number", [this] { f.gSession.SetMobileNumber(423456789); }, "MobileNumber", "423456789"},
        {"serial number", [this] { link.Transceiver.TransceiverSerialNumber = "100234"; }, "SerieNr", "100234"},
        {"firmware version 0 keeps unknown", [this] { f.gSession.SetSwVersion("0"); }, "TransceiverSw", "<unknown>"},
        {"firmware version", [this] { f.gSession.SetSwVersion("5.12"); }, "TransceiverSw", "5.12"},
    };
    SystemInfoForm& form = d().SystemInfoForm.get();
    for (const Case& k : cases) {
        k.arrange();
        form.Update();
        EXPECT_EQ(form.findChild<QLabel*>(k.row)->text(), k.expected) << k.name;
    }
}

TEST_F(StatusDialogs, SystemInfoFollowsIdentityRepliesOnlyWhileLoaded) {
    // Replies that arrive while the form is not loaded leave their values in the session without
    // creating the form.
    Reply("st -v");
    Reply("st -w");
    Reply("st -i");
    EXPECT_FALSE(d().SystemInfoForm.isLoaded());
    // Loading reads what the replies left in the session.
    SystemInfoForm& form = d().SystemInfoForm.get();
    EXPECT_EQ(form.SerieNr->text(), "100234");
    // Once loaded, the form follows later identity replies by itself: no Update is called before
    // the new number and SOLAS type are checked.
    sim.Transceiver.MobileNumber = 412345678;
    Reply("st -w");
    Reply("st -i");
    EXPECT_EQ(form.MobileNumber->text(), "412345678");
    EXPECT_EQ(form.Solas->text(), "SOLAS");
    form.OKButton->click();
    Settle();
    EXPECT_FALSE(d().SystemInfoForm.isLoaded());
}

// ---- Mobile number ----

TEST_F(StatusDialogs, MobileNumberKeyFilter) {
    // MobileNumberKeyPasses judges one key press against the current text. Traced: an empty field
    // takes 4 but not 5, so a number must begin with 4; after 4 a digit passes and a letter does
    // not; Backspace passes; and a field holding 0 still takes a digit.
    struct Case {
        const char* current;
        int key;
        const char* text;
        bool passes;
    } cases[] = {
        {"", Qt::Key_5, "5", false},  {"", Qt::Key_4, "4", true},    {"4", Qt::Key_0, "0", true},
        {"4", Qt::Key_X, "x", false}, {"", Qt::Key_Backspace, "\b", true}, {"0", Qt::Key_7, "7", true},
    };
    for (const Case& k : cases)
        EXPECT_EQ(MobileNumberKeyPasses(k.current, k.key, k.text), k.passes) << k.current << "+" << k.text;

    MobileNoChangeForm& form = d().MobileNoChangeForm.get();
    form.Text1->clear();
    // Typed key by key: 5 is refused on the empty field, 4 accepted, x refused, 1 and 2 accepted,
    // leaving 412.
    QTest::keyClicks(form.Text1, "54x12");
    EXPECT_EQ(form.Text1->text(), "412");
}

TEST_F(StatusDialogs, MobileNumberIsCheckedSentAndPolled) {
    link.Dialogue.CommandQueue.clear();
    // QueueStatusPoll on an empty queue leaves exactly the poll text, which must follow the
    // command of an accepted number.
    QueueStatusPoll(link);
    const QString poll = link.Dialogue.CommandQueue;
    // Only nine digits starting with 4 are accepted, as 400000000 and 499999999 are; too short,
    // ten digits, a leading 0 or 5, a letter, a blank or nothing is refused.
    struct Case {
        const char* text;
        bool sent;
    } cases[] = {
        {"0", false},  {"0412345678", false}, {"400000000", true}, {"499999999", true},  {"41", false},
        {"4", false},  {"4123x5678", false},  {"512345678", false}, {"4123 5678", false}, {"", false},
    };
    for (const Case& k : cases) {
        link.Dialogue.CommandQueue.clear();
        platform.Boxes.Shown.clear();
        // The stored number is reset for each case so a refusal can be seen to leave it at
        // 423456789.
        f.gSession.SetMobileNumber(423456789);
        MobileNoChangeForm& form = d().MobileNoChangeForm.get();
        // Pasted text does not pass the key filter.
        form.Text1->setText(k.text);
        form.OKButton->click();
        Settle();
        if (k.sent) {
            // An accepted number queues its se -u command first and then the status poll, updates
            // the session, shows no box and closes the dialog.
            EXPECT_EQ(link.Dialogue.CommandQueue, QString("se -u ") + k.text + "\r\n" + poll) << k.text;
            EXPECT_EQ(f.gSession.MobileNumber(), QString(k.text).toInt()) << k.text;
            EXPECT_TRUE(platform.Boxes.Shown.isEmpty()) << k.text;
            EXPECT_FALSE(d().MobileNoChangeForm.isLoaded()) << k.text;
        } else {
            // A refused number queues nothing, keeps the old number, shows one box, keeps the
            // dialog open and empties the field for a new try.
            EXPECT_EQ(link.Dialogue.CommandQueue, "") << k.text;
            EXPECT_EQ(f.gSession.MobileNumber(), 423456789) << k.text;
            ASSERT_EQ(platform.Boxes.Shown.size(), 1) << k.text;
            EXPECT_EQ(platform.Boxes.Shown[0].text, "Invalid Mobile Number!");
            EXPECT_EQ(platform.Boxes.Shown[0].title, "Mobilenumber");
            ASSERT_TRUE(d().MobileNoChangeForm.isLoaded()) << k.text;
            EXPECT_EQ(form.Text1->text(), "") << k.text;
        }
    }
}

TEST_F(StatusDialogs, MobileNumberPresetAndNoLink) {
    MobileNoChangeForm& form = d().MobileNoChangeForm.get();
    EXPECT_EQ(form.Text1->text(), "0");
    // Digits typed after the preset 0 still make no valid number.
    form.Text1->end(false);
    // end(false) put the cursor after the preset 0 without selecting it, so the eight typed digits
    // are appended and the text, nine characters long, still starts with 0.
    QTest::keyClicks(form.Text1, "41234567");
    EXPECT_EQ(form.Text1->text(), "041234567");
    form.Text1->setText("412345678");
    // With the transceiver disconnected even a valid number is refused before anything is queued:
    // one box, and unlike an invalid number the field keeps its text.
    f.gSession.SetMesConnected(false);
    link.Dialogue.CommandQueue.clear();
    form.OKButton->click();
    Settle();
    ASSERT_EQ(platform.Boxes.Shown.size(), 1);
    EXPECT_EQ(platform.Boxes.Shown[0].text, "Error: No transceiver commnuication");
    EXPECT_EQ(platform.Boxes.Shown[0].title, "Tidepost");
    EXPECT_EQ(link.Dialogue.CommandQueue, "");
    ASSERT_TRUE(d().MobileNoChangeForm.isLoaded());
    EXPECT_EQ(form.Text1->text(), "412345678");
}

// ---- Sound test ----

struct SoundTest : StatusDialogs {
    // Each sound test starts with alarm.wav written and kept, so Start has sound data to play.
    SoundTest() { WriteWav(); }
    // "alarm.wav", read as the start reads it.
    void WriteWav() {
        QFile wav(Wav());
        EXPECT_TRUE(wav.open(QIODevice::WriteOnly));
        wav.write(kSound);
        wav.close();
        f.WaveFiles.clear();
        KeepWaveFile(f, "alarm.wav");
    }
    QString Wav() const { return platform.ProgramFolder() + "/alarm.wav"; }
    static constexpr const char* kSound = "RIFF";
};

// Start only arms a one-second timer and the sound is played by its tick, so stopping before the
// first tick plays nothing.
TEST_F(SoundTest, StartThenStopWithinASecondPlaysNothing) {
    TestSoundForm& form = d().TestSoundForm.get();
    EXPECT_EQ(form.StatusLabel->text(), "Sound stopped");
    EXPECT_FALSE(form.StopButton->isEnabled());
    EXPECT_FALSE(form.Timer1->isActive());
    form.StartButton->click();
    EXPECT_EQ(form.StatusLabel->text(), "Sound playing...");
    EXPECT_TRUE(form.Timer1->isActive());
    EXPECT_EQ(form.Timer1->interval(), 1000);
    EXPECT_FALSE(form.StartButton->isEnabled());
    form.StopButton->click();
    EXPECT_FALSE(form.Timer1->isActive());
    EXPECT_EQ(form.StatusLabel->text(), "Sound stopped");
    EXPECT_TRUE(platform.Sound.Played.isEmpty());
}

// Ticks are called directly instead of waiting on Timer1. A tick due while a sound plays is not
// lost: the sound starts again as soon as the current one finishes; with no tick missed, a finish
// leaves silence until the next tick.
TEST_F(SoundTest, ALongSoundRepeatsBackToBack) {
    TestSoundForm& form = d().TestSoundForm.get();
    form.StartButton->click();
    form.Timer1_Timer();  // 1 s: the first sound, 2.5 s long
    EXPECT_EQ(platform.Sound.Played, QList<QByteArray>{kSound});
    form.Timer1_Timer();  // 2 s and 3 s: due while it plays
    form.Timer1_Timer();
    EXPECT_EQ(platform.Sound.Played.size(), 1);
    platform.Sound.FinishAll();  // 3.5 s: the next one starts at once
    EXPECT_EQ(platform.Sound.Played.size(), 2);
    EXPECT_EQ(platform.Sound.PendingCount(), 1);
    platform.Sound.FinishAll();  // no tick fell due meanwhile: silence until the next tick
    EXPECT_EQ(platform.Sound.Played.size(), 2);
    form.Timer1_Timer();
    EXPECT_EQ(platform.Sound.Played.size(), 3);
    // Stop lets the sound end and starts no other.
    form.Timer1_Timer();
    form.StopButton->click();
    platform.Sound.FinishAll();
    EXPECT_EQ(platform.Sound.Played.size(), 3);
    EXPECT_EQ(form.StatusLabel->text(), "Sound stopped");
}

// A player that cannot start: it reports the end before Play returns.
TEST_F(SoundTest, ASoundThatCannotPlayIsSaidAndEndsTheRepetition) {
    struct Case {
        const char* name;
        std::function<void(TestSoundForm&)> tick;
    } cases[] = {
        // Not there when the start read the sound.
        {"missing file",
         [this](TestSoundForm& form) {
             QFile::remove(Wav());
             f.WaveFiles.clear();
             form.Timer1_Timer();
             EXPECT_TRUE(platform.Sound.Played.isEmpty());
         }},
        {"no player", [this](TestSoundForm& form) {
             // A null Os.Sound leaves the form no player to play through.
             platform.Os.Sound = nullptr;
             form.Timer1_Timer();
         }},
        {"player fails before Play returns",
         [this](TestSoundForm& form) {
             platform.Sound.FailAtOnce = true;
             form.Timer1_Timer();
             EXPECT_EQ(platform.Sound.Played.size(), 1);
         }},
        {"player fails while playing",
         [this](TestSoundForm& form) {
             // The second tick falls due while the first sound plays; FailAll then ends that sound
             // with a failure instead of a finish.
             form.Timer1_Timer();
             form.Timer1_Timer();
             platform.Sound.FailAll();
         }},
    };
    for (const Case& k : cases) {
        TestSoundForm& form = d().TestSoundForm.get();
        form.StartButton->click();
        k.tick(form);
        EXPECT_EQ(form.StatusLabel->text(), "The alarm sound could not be played.") << k.name;
        EXPECT_FALSE(form.Timer1->isActive()) << k.name;
        EXPECT_TRUE(form.StartButton->isEnabled()) << k.name;
        EXPECT_FALSE(form.StopButton->isEnabled()) << k.name;
        EXPECT_FALSE(form.IsPlaying()) << k.name;
        // Everything the case changed is put back before the next one: the form unloaded and
        // destroyed, the player restored and reset, and the file rewritten and kept again.
        d().TestSoundForm.unload();
        Settle();
        platform.Os.Sound = &platform.Sound;
        platform.Sound.FailAtOnce = false;
        platform.Sound.Played.clear();
        WriteWav();
    }
}

// The sound is played from what the start read: its file gone since changes nothing.
TEST_F(SoundTest, AFileGoneSinceTheStartStillPlays) {
    // The file goes before Start, yet WaveFiles still holds the bytes WriteWav kept when the
    // fixture was built, and those are what is played.
    ASSERT_TRUE(QFile::remove(Wav()));
    TestSoundForm& form = d().TestSoundForm.get();
    form.StartButton->click();
    form.Timer1_Timer();
    EXPECT_EQ(platform.Sound.Played, QList<QByteArray>{kSound});
    platform.Sound.FinishAll();
    // The finish ends one sound, not the repetition: the status still reads playing until Stop.
    EXPECT_EQ(form.StatusLabel->text(), "Sound playing...");
    form.StopButton->click();
}

TEST_F(SoundTest, ClosingWhilePlayingEndsTheRepetition) {
    TestSoundForm& form = d().TestSoundForm.get();
    form.StartButton->click();
    form.Timer1_Timer();
    form.Timer1_Timer();
    // Command1 closes the dialog while the first sound plays and the second tick waits; the finish
    // afterwards starts nothing, so closing ends the repetition as Stop does.
    form.Command1->click();
    Settle();
    EXPECT_FALSE(d().TestSoundForm.isLoaded());
    platform.Sound.FinishAll();
    EXPECT_EQ(platform.Sound.Played.size(), 1);
}

// ---- Command line ----

TEST_F(StatusDialogs, CommandLineQueuesOneLineAtTheFront) {
    // Each case starts with st -l waiting in the queue. An accepted line is trimmed and put in
    // front of what waits, preceded by an empty line: typing ver -a with blanks around it gives
    // \r\nver -a\r\n then st -l\r\n, and a second accepted line goes ahead of the first. An empty
    // line queues nothing, while blanks only queue two empty lines. A CR, LF or tab is refused
    // with one box.
    struct Case {
        const char* name;
        QStringList typed;
        QString queue;  // after "st -l" waited
        int boxes;
    } cases[] = {
        {"empty", {""}, "st -l\r\n", 0},
        {"blanks only", {"   "}, "\r\n\r\nst -l\r\n", 0},
        {"trimmed", {"  ver -a "}, "\r\nver -a\r\nst -l\r\n", 0},
        {"duplicate", {"st -l"}, "\r\nst -l\r\nst -l\r\n", 0},
        {"two in a row", {"ver", "ti -u"}, "\r\nti -u\r\n\r\nver\r\nst -l\r\n", 0},
        {"line break", {"ver\r\ndir"}, "st -l\r\n", 1},
        {"lone LF", {"ver\ndir"}, "st -l\r\n", 1},
        {"tab", {"ver\t-a"}, "st -l\r\n", 1},
    };
    for (const Case& k : cases) {
        link.Dialogue.CommandQueue = "st -l\r\n";
        platform.Boxes.Shown.clear();
        for (const QString& text : k.typed) {
            CommandForm& form = d().CommandForm.get();
            EXPECT_EQ(form.CommandLine->text(), "") << k.name;
            form.CommandLine->setText(text);
            form.Command1->click();
            // Only an accepted line closes the dialog; after a refusal it stays open, which the
            // check after the loop expects.
            if (k.boxes == 0) {
                Settle();
                EXPECT_FALSE(d().CommandForm.isLoaded()) << k.name;
            }
        }
        EXPECT_EQ(link.Dialogue.CommandQueue, k.queue) << k.name;
        EXPECT_EQ(platform.Boxes.Shown.size(), k.boxes) << k.name;
        if (k.boxes) {
            EXPECT_TRUE(d().CommandForm.isLoaded()) << k.name;
        }
        d().CommandForm.unload();
        Settle();
    }
}

// ---- Keyboard ----

TEST_F(StatusDialogs, TabReachesEveryControl) {
    // The system facts are read, not typed: Tab stops on each so that it is heard.
    EXPECT_EQ(TabRound(d().SystemInfoForm.get().OKButton),
              (QStringList{"OKButton", "SwVersion", "MobileType", "Product", "Solas", "TransceiverSw", "SerieNr",
                           "MobileNumber", "ComPort"}));
    MobileNoChangeForm& mobile = d().MobileNoChangeForm.get();
    EXPECT_EQ(TabRound(mobile.Text1), (QStringList{"Text1", "OKButton", "CancelButton"}));
    EXPECT_EQ(mobile.Text1->accessibleName(), "Type new Inmarsat Mobile Number:");
    TestSoundForm& sound = d().TestSoundForm.get();
    // Stop starts disabled, and a disabled button takes no focus; enabling it puts it into the
    // round.
    sound.StopButton->setEnabled(true);
    EXPECT_EQ(TabRound(sound.StartButton), (QStringList{"StartButton", "StopButton", "Command1"}));
    CommandForm& command = d().CommandForm.get();
    EXPECT_EQ(TabRound(command.CommandLine), (QStringList{"CommandLine", "Command1"}));
    EXPECT_EQ(command.CommandLine->accessibleName(), "Send command");
}

}  // namespace
}  // namespace tidepost::test
