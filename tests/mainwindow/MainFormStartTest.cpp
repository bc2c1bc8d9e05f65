/*
 * Drives the main window's start-up through the StartUp fixture's Load and LoadAccepted, with a
 * scripted test platform that answers dialogs and message boxes and records the serial port,
 * settings and data folder. The disclaimer comes first, modal over a hidden window. The running
 * marker #Tidepost.tmp, the timers, the serial port and the first queued commands appear only
 * after it is accepted. Declining and confirming, or an end requested during a later box, stops
 * the start-up with nothing sent. Later tests cover the splash and its one-second timer, the
 * window's stored and requested state, the marker-failure report, and the files and settings the
 * start reads or converts, some of them on the data disk's writer, which test::SettleWrites waits
 * for.
 */
#include <QFile>
#include <gtest/gtest.h>

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "StartUpFixture.h"
#include "support/SettleWrites.h"
#include "foundation/MessageBoxQueue.h"
#include "foundation/StartProcedure.h"
#include "mainwindow/MainFormLinkHost.h"
#include "mainwindow/ElectronicFormsMenu.h"
#include "mainwindow/ShellWindows.h"
#include "support/FakeTransceiver.h"
#include "support/QueuedTexts.h"
#include "support/SettleWrites.h"
#include "support/WindowThreadDiskUse.h"

using namespace tidepost;

namespace {

struct Start : StartUp {
    // Null unless the shell holds a loaded disclaimer dialog.
    QDialog* Disclaimer() { return form->Shell().Disclaimer.loaded(); }
    // A failed assertion here leaves only Click, not the test, so the callback that called it goes
    // on afterwards.
    void Click(const char* button) {
        ASSERT_NE(Disclaimer(), nullptr);
        auto* b = Disclaimer()->findChild<QPushButton*>(button);
        ASSERT_NE(b, nullptr) << button;
        b->click();
    }
    // Read straight from disk, so the checks see only what was written there, not values held in
    // memory.
    QString IniOnDisk() { return QString::fromLatin1(platform.ReadDataFile("Tidepost.ini")); }
    bool Exists(const QString& name) { return QFile::exists(platform.DataFolder() + "/" + name); }
    bool TimerOn(const char* name) { return Find<QTimer>(name)->isActive(); }
};

// ---- the disclaimer ----

TEST_F(Start, DisclaimerComesFirstOverAHiddenWindowBeforeAnyTimerOrMarker) {
    // Every check runs inside OnDialog while the disclaimer is up, and looked proves that the
    // callback ran at all.
    bool looked = false;
    platform.Boxes.OnDialog = [&](QDialog& d) {
        looked = true;
        EXPECT_EQ(d.objectName(), "ASISForm");
        EXPECT_TRUE(d.isModal());
        EXPECT_TRUE(form->LinkHost().IsASISFormVisible());
        EXPECT_FALSE(form->isVisible());
        EXPECT_TRUE(d.findChild<QPlainTextEdit*>("DisclaimerTextBox")->toPlainText().startsWith("Disclaimer of Warranty!\n\n"));
        for (const char* timer : {"Timer1", "Timer2", "Timer_60S", "MessageTimer", "MBoxTimer", "EventTimer"})
            EXPECT_FALSE(TimerOn(timer)) << timer;
        EXPECT_FALSE(Exists("#Tidepost.tmp"));
        EXPECT_TRUE(platform.Serial.OpenedPorts.isEmpty());
    };
    // A COM host interface means a serial port would be opened if the start went on, which gives
    // the empty OpenedPorts check its meaning.
    Load({{"[HOST Interface]", "COM"}});
    EXPECT_TRUE(looked);
    EXPECT_FALSE(form->LinkHost().IsASISFormVisible());
}

TEST_F(Start, AcceptingWritesTheKeyAtOnceAndTheStartGoesOn) {
    platform.Boxes.OnDialog = [&](QDialog&) {
        Click("AcceptButton");
        EXPECT_TRUE(IniOnDisk().contains("[AS IS Accepted?]\r\nYES\r\n")) << "on disk before the start-up goes on";
        EXPECT_FALSE(form->LinkHost().IsASISFormVisible());
        EXPECT_TRUE(form->isVisible());
    };
    Load({{"[HOST Interface]", "COM"}});
    EXPECT_FALSE(form->Shell().Disclaimer.isLoaded());
    EXPECT_TRUE(Exists("#Tidepost.tmp"));
    // Two status list queries and one position query, in the order the start-up queued them.
    EXPECT_EQ(link.Dialogue.CommandQueue, "st -l\r\r\nst -l\r\nse -p\r\n");
    EXPECT_TRUE(TimerOn("Timer1"));
}

TEST_F(Start, DecliningAndAnsweringNoKeepsTheDisclaimerForAnotherAnswer) {
    // The exit question is answered No, so the disclaimer stays up and the same callback can still
    // accept it.
    platform.Boxes.Answer(MsgAnswer::No);
    platform.Boxes.OnDialog = [&](QDialog&) {
        Click("Command1");
        ASSERT_EQ(platform.Boxes.Shown.size(), 1);
        EXPECT_EQ(platform.Boxes.Shown[0].text, "Do you want to exit Tidepost ?");
        EXPECT_TRUE(form->LinkHost().IsASISFormVisible());
        EXPECT_FALSE(form->ProgramEnded());
        Click("AcceptButton");
    };
    Load({{"[HOST Interface]", "COM"}});
    EXPECT_FALSE(form->ProgramEnded());
    EXPECT_TRUE(IniOnDisk().contains("[AS IS Accepted?]\r\nYES\r\n"));
    EXPECT_EQ(link.Dialogue.CommandQueue, "st -l\r\r\nst -l\r\nse -p\r\n");
}

// Declined for good: nothing reaches the transceiver, no marker appears, and the start-up goes no
// further.
TEST_F(Start, DecliningAndConfirmingEndsTheProgramThere) {
    // LeaveEventLoop is replaced from inside the callback, once the form exists, and counts how
    // often the form asks its loop to end; exactly once is expected.
    int left = 0;
    platform.Serial.Open();  // whatever was open is closed
    platform.Boxes.OnDialog = [&](QDialog&) {
        form->LeaveEventLoop = [&] { ++left; };
        Click("Command1");
    };
    // A serial start with SETPCTIME Yes also sends a clock query, as the serial test below shows,
    // so the empty write log proves that this query did not go out either.
    Load({{"[HOST Interface]", "COM"}, {"[SETPCTIME]", "Yes"}});
    EXPECT_TRUE(form->ProgramEnded());
    EXPECT_EQ(left, 1);
    EXPECT_FALSE(form->Shell().Disclaimer.isLoaded());
    EXPECT_FALSE(platform.Serial.PortOpen());
    EXPECT_EQ(platform.Serial.Written(), QByteArray());
    EXPECT_TRUE(link.Dialogue.CommandQueue.isEmpty());
    EXPECT_FALSE(Exists("#Tidepost.tmp"));
    EXPECT_FALSE(Exists("Tidepost.tmp"));
    for (const char* timer : {"Timer1", "Timer2", "EventTimer", "Winsock_timer", "SplashTimer"}) EXPECT_FALSE(TimerOn(timer)) << timer;
    EXPECT_FALSE(form->Shell().Splash.isLoaded());
    // A declined disclaimer is stored as NO.
    EXPECT_TRUE(IniOnDisk().contains("[AS IS Accepted?]\r\nNO\r\n"));
}

// A termination signal while a later step's box waits ends the program, and the start-up goes no
// further: the port is never opened and nothing is queued.
TEST_F(Start, AnEndDuringALaterBoxStopsTheStartUpThere) {
    // Written before the start, so the step that reads this file shows its question after the
    // disclaimer is already past.
    platform.WriteDataFile("isp.dat", "VERSION 099\r\nOld|||||||||||||||\r\n");
    int boxes = 0;
    // The end is requested from inside the box, so every step after it has to notice the ended
    // program and stop.
    platform.Boxes.OnShow = [&](const MessageBoxRequest&) {
        ++boxes;
        form->CloseWithoutQuestion();
    };
    LoadAccepted({{"[HOST Interface]", "COM"}});
    EXPECT_EQ(boxes, 1) << "the question about isp.dat's old version";
    EXPECT_TRUE(form->ProgramEnded());
    EXPECT_TRUE(platform.Serial.OpenedPorts.isEmpty());
    EXPECT_TRUE(link.Dialogue.CommandQueue.isEmpty());
    EXPECT_FALSE(Exists("#Tidepost.tmp"));
    EXPECT_FALSE(Exists("Tidepost.tmp"));
    EXPECT_FALSE(TimerOn("SplashTimer"));
    EXPECT_FALSE(TimerOn("Timer1"));
}

TEST_F(Start, ClosingTheDisclaimerStoresNothingAndAsksAgainNextTime) {
    Load({});  // the scripted operator closes it by its close box
    // DialogsShown accumulates across loads, so the second Load below brings it to two.
    EXPECT_EQ(platform.Boxes.DialogsShown, QStringList{"ASISForm"});
    EXPECT_FALSE(form->Shell().Disclaimer.isLoaded());
    EXPECT_TRUE(Exists("#Tidepost.tmp"));
    // Closing the dialog stores NO under the same key that accepting sets to YES.
    EXPECT_EQ(GetIniValue(f, "[AS IS Accepted?]"), "NO");
    Load({});
    EXPECT_EQ(platform.Boxes.DialogsShown.size(), 2);
}

TEST_F(Start, AcceptanceIsReadAfterUpperCasing) {
    struct Case {
        const char* value;
        bool asked;
    } cases[] = {{"YES", false}, {"yes", false}, {"Yes", false}, {"YE", true}, {"YES!", true}, {"NO", true}, {"", true}};
    // Only values that upper-case to exactly YES count: yes and Yes skip the disclaimer, while YE,
    // YES!, NO and the empty value show it.
    for (const Case& c : cases) {
        // Cleared for each case, because the list accumulates across loads.
        platform.Boxes.DialogsShown.clear();
        Load({{"[AS IS Accepted?]", c.value}});
        EXPECT_EQ(!platform.Boxes.DialogsShown.isEmpty(), c.asked) << '"' << c.value << '"';
    }
}

// ---- the splash ----

// ---- the window's state at the start, and a later start ----

// Closed while minimised, the window comes back normal; it starts minimised only when the
// operator asks for it with this start's command line.
TEST_F(Start, TheWindowStartsMinimisedOnlyWhenThisStartAsks) {
    // A stored width of 9600 and height of 9000 come back as 640 by 600 pixels, fifteen stored
    // units to the pixel. WindowState 1 is the stored minimised state.
    for (const char* key : {"Left", "Top", "Height"}) platform.Settings.Save("Tidepost", "MainForm", key, "9000");
    platform.Settings.Save("Tidepost", "MainForm", "Width", "9600");
    platform.Settings.Save("Tidepost", "MainForm", "WindowState", "1");
    LoadAccepted({});
    EXPECT_FALSE(form->isMinimized());
    EXPECT_EQ(form->size(), QSize(640, 600)) << "placed as stored";
    // The same stored state, with -minimized on this start's command line, does start minimised.
    LoadAccepted({}, {"tidepost", "-minimized"});
    EXPECT_TRUE(form->isMinimized());
}

// A later start asks this copy to show itself: the minimised main window comes back and takes the
// keyboard.
TEST_F(Start, ALaterStartBringsTheRunningWindowToTheFront) {
    // The first copy is not refused and listens for wake requests; Request below plays the part of
    // a later start.
    ASSERT_FALSE(RefuseSecondCopy(f));
    ASSERT_TRUE(platform.Wake.Listening());
    LoadAccepted({});
    form->show();
    form->setWindowState(Qt::WindowMinimized);
    ASSERT_TRUE(form->isMinimized());
    platform.Wake.Request();
    EXPECT_FALSE(form->isMinimized());
    EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
}

TEST_F(Start, SplashShowsDuringTheStartAndGoesASecondLaterByItsTimer) {
    LoadAccepted({});
    ASSERT_TRUE(form->Shell().Splash.isLoaded());
    QWidget* splash = form->Shell().Splash.loaded();
    EXPECT_TRUE(splash->isVisible()) << "the start-up returns without waiting";
    EXPECT_EQ(splash->findChild<QLabel*>("Label3")->text(), "Please Wait....");
    QTimer* timer = Find<QTimer>("SplashTimer");
    ASSERT_TRUE(timer->isActive());
    EXPECT_TRUE(timer->isSingleShot());
    EXPECT_EQ(timer->interval(), 1000);
    // Emitting timeout runs the splash timer's slot at once, without the one-second wait.
    ASSERT_TRUE(QMetaObject::invokeMethod(timer, "timeout"));
    EXPECT_FALSE(splash->isVisible());
    EXPECT_TRUE(form->Shell().Splash.isLoaded()) << "hidden, not unloaded";
}

TEST_F(Start, AClickOrAnyKeyClosesTheSplash) {
    // The same start-up runs twice, once closed by the mouse and once by a key, each time on a
    // freshly loaded splash.
    for (bool byKey : {false, true}) {
        LoadAccepted({});
        QWidget* splash = form->Shell().Splash.loaded();
        ASSERT_NE(splash, nullptr);
        if (byKey) QTest::keyClick(splash, Qt::Key_Space);
        else QTest::mouseClick(splash, Qt::LeftButton);
        // A click or key unloads the splash, unlike the timer, which only hides it.
        EXPECT_FALSE(form->Shell().Splash.isLoaded()) << byKey;
        // Its timer finds nothing to hide.
        ASSERT_TRUE(QMetaObject::invokeMethod(Find<QTimer>("SplashTimer"), "timeout"));
    }
}

// A start-up that fails at the running marker reports it, leaves no splash and queues no command.
TEST_F(Start, AFailureEndsTheSequenceWithOneReportAndNoSplash) {
    // An empty directory is left under the marker's name, so the marker cannot be created as a
    // file and the start fails at that step.
    ASSERT_TRUE(QDir().mkpath(platform.DataFolder() + "/#Tidepost.tmp/x"));
    QDir(platform.DataFolder() + "/#Tidepost.tmp").rmdir("x");
    LoadAccepted({{"[HOST Interface]", "COM"}});
    const QStringList queued = test::DrainErrorQueue(f);
    ASSERT_EQ(queued.size(), 1);
    // The report names the failing procedure, and only its start is checked.
    EXPECT_TRUE(queued[0].startsWith("(MainForm.Load) Error '58': ")) << queued[0].toStdString();
    EXPECT_FALSE(form->Shell().Splash.loaded()->isVisible());
    EXPECT_FALSE(Find<QTimer>("SplashTimer")->isActive());
    EXPECT_TRUE(link.Dialogue.CommandQueue.isEmpty());
    EXPECT_TRUE(platform.Serial.OpenedPorts.isEmpty());
    // The failure stops the start sequence, not the program: Timer1 still runs and the program has
    // not ended.
    EXPECT_TRUE(TimerOn("Timer1")) << "the program runs on";
    EXPECT_FALSE(form->ProgramEnded());
}

// ---- what the start sets up ----

TEST_F(Start, TextsQueuedBeforeTheStartAreKeptInOrder) {
    // An existing marker at start means the last run did not end properly, and its notice is
    // queued after texts already waiting.
    platform.WriteDataFile("#Tidepost.tmp", {});
    QueueMessageBox(f, "queued by an earlier step");
    LoadAccepted({});
    EXPECT_EQ(test::DrainErrorQueue(f),
              (QStringList{"queued by an earlier step", "Tidepost was not closed properly last time it was run."}));
}

TEST_F(Start, CaptionVersionAndPcSettingsAdvice) {
    LoadAccepted({});
    EXPECT_EQ(form->windowTitle(), "Kalvenor & Kalvenor Tidepost ");
    // "201" goes with "2.01 ".
    const QString& number = f.VersionNumber;
    ASSERT_GE(number.size(), 3);
    // The last two digits become the decimals, so the number needs at least three characters for
    // chopped(2) to leave a digit in front.
    EXPECT_EQ(f.VersionText, number.chopped(2) + "." + number.right(2) + " ");
    EXPECT_TRUE(link.Requests.PcSettingsAdvicePending);
    EXPECT_FALSE(link.Dialogue.ClosingDown);
    EXPECT_FALSE(f.Windows.TrayIconShown);
}

TEST_F(Start, FormsMenuIsOfferedOnlyWithItsFolder) {
    struct Case {
        const char* folder;       // created in the data folder, or none
        const char* setting;      // "ElectronicForms"/"Dir", or none
        bool withForm;            // the folder holds a form
        // exists: the chosen folder is present; offered: the forms menu is both shown and enabled.
        bool exists, offered;
    } cases[] = {{nullptr, nullptr, false, false, false}, {"html", nullptr, true, true, true},
                 {"html", nullptr, false, true, false},   {"html", "forms", true, false, false},
                 {"forms", "forms", true, true, true}};
    // The server listens on a port the system chooses, never the privileged default.
    platform.Settings.Save("Tidepost", "ElectronicForms", "LocalPort", "0");
    // Without a Dir setting the folder is html, and with Dir set to forms an html folder is not
    // looked at. The menu is offered only when the chosen folder exists and holds a form, so an
    // empty html folder exists but offers nothing.
    for (const Case& c : cases) {
        // One data folder serves every case, so both folders and the Dir key left by the case
        // before are cleared first.
        QDir(platform.DataFolder() + "/html").removeRecursively();
        QDir(platform.DataFolder() + "/forms").removeRecursively();
        if (c.folder) QDir().mkpath(platform.DataFolder() + "/" + c.folder);
        if (c.folder && c.withForm) platform.WriteDataFile(QString(c.folder) + "/a.htm", "<title>A</title>");
        platform.Settings.DeleteKey("Tidepost", "ElectronicForms", "Dir");
        if (c.setting) platform.Settings.Save("Tidepost", "ElectronicForms", "Dir", c.setting);
        LoadAccepted({});
        // The forms folder is read on the data disk's writer.
        test::SettleWrites(f.Writes);
        QAction* forms = Find<QMenu>("mnuForms")->menuAction();
        EXPECT_EQ(form->ElectronicForms().FolderExists, c.exists) << c.folder << " " << c.setting;
        EXPECT_EQ(forms->isVisible(), c.offered) << c.folder << " " << c.setting << " " << c.withForm;
        EXPECT_EQ(forms->isEnabled(), c.offered) << c.folder << " " << c.setting << " " << c.withForm;
    }
}

TEST_F(Start, LegacyWidthsAreTakenOverDuringTheStart) {
    // A legacy file holding the inbox widths 10:20 and an empty EGC section.
    platform.WriteDataFile("Tidepost.dat", "[InboxGrid]\r\n10:20\r\n[EGCGrid]\r\n");
    LoadAccepted({});
    // The widths move to the settings with :1000 appended, and the old file is deleted.
    EXPECT_EQ(platform.Settings.Get("Tidepost", "Config", "INBOXGRID", ""), "10:20:1000");
    EXPECT_FALSE(Exists("Tidepost.dat"));
    EXPECT_EQ(link.Dialogue.CommandQueue, "st -l\r\r\nst -l\r\nse -p\r\n") << "the start-up went on";
}

// In serial mode with the PC clock to be set, the four first lines reach the transceiver in
// order: the outbox clean-up runs before the port opens, so it closes nothing.
// The start hands the reading of the data files the running program only reads to the writer:
// what a remote packet's check needs is read off the window thread.
TEST_F(Start, WhatAPacketsCheckNeedsIsReadByTheWriter) {
    LoadAccepted({});
    test::SettleWrites(f.Writes);
    // Once the writer has settled, the remote seen list has finished loading.
    EXPECT_FALSE(messages.RemoteConfig.Seen.Loading());
    // From here on, every disk use by the window thread under the data folder is recorded.
    test::WindowThreadDiskUse used(platform.DataFolder());
    RemoteSeenMatch match;
    // A lookup with a key of 64 a's finds nothing. The recorded uses must be empty, which shows
    // that the lookup read no file on the window thread.
    EXPECT_FALSE(messages.RemoteConfig.Seen.Find(QString(64, 'a'), {}, match));
    EXPECT_EQ(used.Uses().join("\n").toStdString(), "");
}

TEST_F(Start, SerialStartSendsAllFourFirstLinesWithTheOutboxSettled) {
    // One outbox index line in the Initiated state; the start's clean-up rewrites that state to PC
    // Cleared.
    const QByteArray line = "12070301.out;a@b.c;102;E-Mail 7 Bit;12-07-03;09:05; 12;<None>;Initiated;0;0;0;0;03;07;09;05;A;;;Hi\r\n";
    platform.WriteDataFile("sent items/OUT.IDX", line);
    test::FakeTransceiver mes(platform.Serial);
    // The fake answers the clock query once, the status list query every time it is asked, and the
    // position query once.
    mes.On("ti -u", "12:00:00 03-07-2012\r\n");
    mes.On("st -l").Repeat = true;
    mes.On("se -p", "Position: unknown\r\n");
    LoadAccepted({{"[HOST Interface]", "COM"}, {"[SETPCTIME]", "Yes"}});
    // At most 200 ticks of 60 ms, about 12 seconds of platform time. The loop stops as soon as the
    // queue is empty, the dialogue state is 0 and the fake reports idle.
    for (int i = 0; i < 200 && !(link.Dialogue.CommandQueue.isEmpty() && link.Dialogue.DialogueState == 0 && mes.Idle()); ++i) {
        platform.Clock.AdvanceMs(60);
        // Timer1's slot is called directly after each clock step and moves the dialogue along.
        form->Timer1_Timer();
    }
    QStringList lines = mes.Received;
    // Empty received lines are dropped before comparing.
    lines.removeAll(QString());
    EXPECT_EQ(lines, (QStringList{"ti -u", "st -l", "st -l", "se -p"}));
    // No close means the outbox clean-up ran before the port was opened.
    EXPECT_EQ(platform.Serial.CloseCount, 0);
    // The index is rewritten on the writer, so it is read only after SettleWrites.
    test::SettleWrites(f.Writes);
    EXPECT_EQ(platform.ReadDataFile("sent items/OUT.IDX"), QByteArray(line).replace(";Initiated;", ";PC Cleared;"));
}

}  // namespace
