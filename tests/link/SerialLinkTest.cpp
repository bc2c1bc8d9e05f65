/*
 * Tests the serial side of the link against the fake serial port held in TestPlatform. It covers
 * how the stored port number and port settings are checked and defaulted, how ports are opened and
 * probed, and how the communication log is restarted at start-up. It also covers how line events
 * are logged and how they change the session. The later fixture attaches the serial link to the
 * dialogue engine, so that Timer1_Timer ticks drive sends, reads, the communication log and the
 * failure paths.
 */
#include <QFile>
#include <gtest/gtest.h>
#include <optional>

#include "foundation/IniFile.h"
#include "link/AppendToLogFile.h"
#include "link/CommandQueue.h"
#include "link/DialogueEngine.h"
#include "link/Link.h"
#include "link/SerialLink.h"
#include "PollTestWindows.h"
#include "support/FakeLinkWindow.h"
#include "support/HungFolder.h"
#include "support/SettleWrites.h"
#include "support/TestPlatform.h"
#include "support/WindowThreadDiskUse.h"

using namespace tidepost;

namespace {

// Each test gets a fresh platform, Foundation and Link. The members are built in declaration
// order, so `f` and `link` can take the platform's OS and the Foundation.
class SerialLinkTest : public ::testing::Test {
protected:
    SerialLinkTest() {
        // Logs and the settings file go to the test platform's own data folder, which DataFile()
        // reads back.
        f.gConfiguration.DataPath = platform.DataFolder();
        link.Windows.Window = &window;
        link.Windows.PollWindow = &pollWindow;
    }
    QByteArray DataFile(const QString& name) const { return platform.ReadDataFile(name); }

    test::TestPlatform platform;
    Foundation f{platform.Os};
    Link link{f};
    test::FakeLinkWindow window;
    test::FakePollWindow pollWindow;
};

// One stored "[COM port]" text and the port number GetComPortSetting is expected to return for it.
struct PortCase {
    const char* Stored;
    int Expected;
};

TEST_F(SerialLinkTest, PortNumberOutsideOneToSixteenFallsBackToOne) {
    // The range check applies to the stored number before it is rounded. "3.6" lies within 1 to 16
    // and rounds to 4, but "16.4" lies above 16 and falls back to 1, although it would round to
    // 16. Surrounding blanks are ignored (" 5 " gives 5), while trailing text rejects the value
    // ("3com" gives 1).
    const PortCase cases[] = {
        {"3", 3}, {"1", 1}, {"16", 16}, {" 5 ", 5}, {"3.6", 4}, {"16.4", 1}, {"17", 1},
        {"0", 1}, {"-3", 1}, {"abc", 1}, {"", 1}, {"3com", 1},
    };
    for (const PortCase& c : cases) {
        // Each case overwrites the same entry, so no case depends on an earlier one.
        SetIniValue(f, "[COM port]", c.Stored, false);
        EXPECT_EQ(GetComPortSetting(f), c.Expected) << "stored: '" << c.Stored << "'";
        // Reading repairs nothing: start-up writes the value it used back itself.
        EXPECT_EQ(GetIniValue(f, "[COM port]"), c.Stored);
    }
}

// Only the length is checked. "960,n,8,1" has 9 characters and a trailing blank makes 13, and both
// give the default "115200,n,8,1". The text is not trimmed before it is measured.
TEST_F(SerialLinkTest, SettingsTextOfTenToTwelveCharactersIsUsedUnchanged) {
    const struct {
        const char* Stored;
        const char* Expected;
    } cases[] = {
        {"9600,n,8,1", "9600,n,8,1"},          // 10
        {"19200,e,7,2", "19200,e,7,2"},        // 11
        {"115200,n,8,1", "115200,n,8,1"},      // 12
        {"38400,o,8,1", "38400,o,8,1"},        // 11
        {"960,n,8,1", "115200,n,8,1"},         // 9
        {"115200,n,8,1 ", "115200,n,8,1"},     // 13
        {"115200,n,8,1.5", "115200,n,8,1"},    // 14
        {"", "115200,n,8,1"},
    };
    for (const auto& c : cases) {
        SetIniValue(f, "[COM Settings]", c.Stored, false);
        EXPECT_EQ(GetComSettings(f), c.Expected) << "stored: '" << c.Stored << "'";
    }
}

TEST_F(SerialLinkTest, OpenComPortReopensWithTheGivenPortAndSettings) {
    ASSERT_TRUE(OpenComPort(f, 2, "9600,n,8,1"));
    ASSERT_TRUE(OpenComPort(f, 3, "19200,e,7,2"));
    // Reopening closes the open port first, so the two opens leave exactly one close.
    EXPECT_EQ(platform.Serial.CloseCount, 1);  // the open port was closed first
    EXPECT_TRUE(platform.Serial.PortOpen());
    EXPECT_EQ(platform.Serial.OpenedPorts, (QList<int>{2, 3}));
    EXPECT_EQ(platform.Serial.OpenedSettings, (QStringList{"9600,n,8,1", "19200,e,7,2"}));
}

// Port 4 is scripted to fail. The caller alone decides what to tell the user, so neither a message
// box nor the error log sees the failure.
TEST_F(SerialLinkTest, OpenComPortReportsAFailureOnlyByItsResult) {
    platform.Serial.OpenResults[4] = ISerialControl::ErrPortOpenFailed;
    EXPECT_FALSE(OpenComPort(f, 4, "9600,n,8,1"));
    EXPECT_FALSE(platform.Serial.PortOpen());
    EXPECT_TRUE(platform.Boxes.Shown.isEmpty());
    EXPECT_TRUE(DataFile("ErrorLog.txt").isEmpty());
}

// Only a bad port number makes a port unavailable. A busy port or rejected settings still count as
// a port that exists.
TEST_F(SerialLinkTest, APortIsAvailableUnlessItsNumberIsInvalid) {
    const struct {
        int OpenResult;
        bool Available;
    } cases[] = {
        {ISerialControl::OpenOk, true},
        {ISerialControl::ErrPortOpenFailed, true},  // exists but busy
        {ISerialControl::ErrInvalidSettings, true},
        {ISerialControl::ErrBadPortNumber, false},
    };
    for (const auto& c : cases) {
        // Port 7 is reused for every case, with only its scripted open result changed.
        platform.Serial.OpenResults[7] = c.OpenResult;
        EXPECT_EQ(IsComPortAvailable(f, 7), c.Available) << "open result " << c.OpenResult;
        EXPECT_FALSE(platform.Serial.PortOpen());  // the probe leaves the port closed
    }
}

TEST_F(SerialLinkTest, ProbingThePortsLeavesThePortInUseAlone) {
    ASSERT_EQ(OpenComPort(f, 3, "9600,n,8,1"), true);
    platform.Serial.OpenResults[5] = ISerialControl::ErrBadPortNumber;
    // All 16 ports are probed while port 3 is in use. Port 5 is the only one scripted as a bad
    // number.
    for (int port = 1; port <= 16; ++port) EXPECT_EQ(IsComPortAvailable(f, port), port != 5) << "port " << port;

    // The live link was neither closed nor reopened, and keeps its port and settings.
    EXPECT_TRUE(platform.Serial.PortOpen());
    EXPECT_EQ(platform.Serial.OpenCount, 1);
    EXPECT_EQ(platform.Serial.CloseCount, 0);
    EXPECT_EQ(platform.Serial.CommPort(), 3);
    EXPECT_EQ(platform.Serial.Settings(), "9600,n,8,1");
    // The port in use is skipped rather than probed, which leaves 15 probes out of 16 ports.
    EXPECT_FALSE(platform.Serial.ProbedPorts.contains(3));
    EXPECT_EQ(platform.Serial.ProbedPorts.size(), 15);
}

// Port 17 lies outside 1 to 16 and "9600" is too short, so start-up opens port 1 with the default
// settings. It then stores those values in place of the bad ones.
TEST_F(SerialLinkTest, StartUpOpensTheStoredPortAndPutsTheValuesUsedBack) {
    SetIniValue(f, "[HOST Interface]", "COM", false);
    SetIniValue(f, "[COM port]", "17", false);
    SetIniValue(f, "[COM Settings]", "9600", true);
    EXPECT_TRUE(OpenComPortAtStartUp(f));
    EXPECT_EQ(platform.Serial.OpenedPorts, QList<int>{1});
    EXPECT_EQ(platform.Serial.OpenedSettings, QStringList{"115200,n,8,1"});
    EXPECT_EQ(GetIniValue(f, "[COM port]"), "1");
    EXPECT_EQ(GetIniValue(f, "[COM Settings]"), "115200,n,8,1");
    // In memory only: the file keeps the old values until the settings file is written.
    EXPECT_TRUE(QString::fromLatin1(DataFile("Tidepost.ini")).contains("9600"));
}

// In LAN mode no port is opened, and the stored port is neither checked nor replaced.
TEST_F(SerialLinkTest, StartUpInLanModeOpensNoSerialPort) {
    SetIniValue(f, "[HOST Interface]", "LAN", false);
    SetIniValue(f, "[COM port]", "17", false);
    EXPECT_FALSE(OpenComPortAtStartUp(f));
    EXPECT_TRUE(platform.Serial.OpenedPorts.isEmpty());
    EXPECT_EQ(GetIniValue(f, "[COM port]"), "17");
}

// Logging turns on for the exact text "Yes" or for any argument beginning with "-log". The old log
// is deleted in every case, even when logging stays off. The stored name differs in letter case
// from "commlog.TXT".
TEST_F(SerialLinkTest, StartOfTheCommunicationLogDeletesTheOldLog) {
    const struct {
        const char* Logging;
        QStringList Arguments;
        bool Checked;
    } cases[] = {
        {"Yes", {}, true},
        {"No", {}, false},
        {"yes", {}, false},
        {"No", {"-log"}, true},
        {"", {"-x", "-logfile"}, true},
        {"", {"-x"}, false},
    };
    // As the start leaves it: the settings file has been read.
    f.gIniEntries.Loaded = f.gIniEntries.LoadTried = true;
    // Records any access to the data folder made from the window thread while the log restarts.
    // The check after the loop expects none.
    test::WindowThreadDiskUse window(platform.DataFolder());
    for (const auto& c : cases) {
        platform.WriteDataFile("commlog.TXT", "old");
        SetIniValue(f, "[Logging]", c.Logging, false);
        EXPECT_EQ(StartCommLog(f, c.Arguments), c.Checked) << c.Logging << " " << c.Arguments.join(' ').toStdString();
        // Waits until the queued writes, the removal among them, have reached the disk before
        // checking that the file is gone.
        test::SettleWrites(f.Writes);
        EXPECT_FALSE(QFile::exists(platform.DataFolder() + "/commlog.TXT"));
    }
    EXPECT_EQ(window.Uses().join("\n").toStdString(), "") << "the log's owner removes it on its writer";
}

// The removal goes in order with the log's lines: what the link logs right after the start is
// the new log's first line, while the disk still holds the old log.
TEST_F(SerialLinkTest, TheFirstLinesAfterTheStartBeginTheNewLog) {
    platform.WriteDataFile("CommLog.txt", "old run");
    f.gIniEntries.Loaded = f.gIniEntries.LoadTried = true;
    // The folder's writer is held while the start and the first append are queued. It sits in an
    // optional, so that resetting it lets the writes go before they are settled.
    std::optional<test::HungFolder> hung(std::in_place, platform.DataFolder());
    StartCommLog(f, {"-log"});
    AppendToLogFile(f, "ver\r\n", "CommLog.txt", false);
    ASSERT_TRUE(hung->WaitUntilHolding());
    // While the writer is held, the window thread has touched the folder neither for the removal
    // nor for the append.
    EXPECT_TRUE(hung->OnWindowThread().isEmpty()) << hung->OnWindowThread().join("\n").toStdString();
    hung.reset();
    test::SettleWrites(f.Writes);
    // Only the new line is left. The removal ran before the append, in the order in which the two
    // were queued.
    EXPECT_EQ(DataFile("CommLog.txt"), "ver\r\n");
}

TEST_F(SerialLinkTest, ArrivingCharactersMarkTheDialogueReceivingAndSilenceTheEvent) {
    AttachSerialLink(link);
    ASSERT_TRUE(OpenComPort(f, 1, "9600,n,8,1"));
    // A threshold of 1 asks the port to raise an event for each arriving character.
    platform.Serial.SetRThreshold(1);
    platform.Serial.PushIncoming("v");
    EXPECT_EQ(link.Dialogue.DialogueState, 1);
    // The threshold drops to 0, so further characters of the same reply raise no more events.
    EXPECT_EQ(platform.Serial.RThreshold, 0);
    // Nothing is read here: the engine reads the whole reply.
    EXPECT_EQ(platform.Serial.Input(), "v");

    // Other events leave the dialogue alone.
    link.Dialogue.DialogueState = 0;
    platform.Serial.SetRThreshold(1);
    // A carrier change, a framing error and a send event must neither start receiving nor reset
    // the threshold.
    for (int event : {int(ISerialControl::EvCD), int(ISerialControl::ErFrame), int(ISerialControl::EvSend)}) {
        platform.Serial.RaiseEvent(event);
        EXPECT_EQ(link.Dialogue.DialogueState, 0) << event;
        EXPECT_EQ(platform.Serial.RThreshold, 1) << event;
    }
}

TEST_F(SerialLinkTest, EachLineEventIsLoggedWithItsTextWhileConnected) {
    const QString advice = " If this error continues, you may need to reboot the computer.";
    const struct {
        int Event;
        QString Text;  // "" : nothing is logged
    } cases[] = {
        {1001, ""},
        {1002, "CTS Timeout." + advice},
        {1003, "DSR Timeout." + advice},
        {1004, "Framing Error." + advice},
        {1006, "Data Lost." + advice},
        {1007, "CD (RLSD) Timeout." + advice},
        {1008, "Receive buffer overflow." + advice},
        {1009, "Parity Error." + advice},
        {1010, ""},
        {1, "Transmit buffer Threshold event!."},
        {2, ""},
        {3, ""},
        {4, "Change in the DSR line." + advice},
        {6, ""},
        {1005, ""},
    };
    for (const auto& c : cases) {
        // The error log is deleted before each case, so the file holds only that case's line.
        QFile::remove(platform.DataFolder() + "/ErrorLog.txt");
        f.gSession.SetMesConnected(true);
        platform.Serial.RaiseEvent(c.Event);
        CheckCommEvent(link);
        // A logged event is written as its text followed by CR LF. An empty text means the file
        // must stay empty.
        const QByteArray expected = c.Text.isEmpty() ? QByteArray() : (c.Text + "\r\n").toLatin1();
        EXPECT_EQ(DataFile("ErrorLog.txt"), expected) << "event " << c.Event;
        EXPECT_TRUE(f.gSession.MesConnected()) << "event " << c.Event;
        // No line event in the table queues a command or drops the connection while connected.
        EXPECT_TRUE(link.Dialogue.CommandQueue.isEmpty()) << "event " << c.Event;
    }
}

TEST_F(SerialLinkTest, WhileNotConnectedNothingIsLoggedAndTheLinkCountsAsAnswering) {
    platform.Serial.RaiseEvent(ISerialControl::ErFrame);
    ASSERT_FALSE(f.gSession.MesConnected());
    // A framing error while not connected logs nothing. The check still returns true and marks the
    // session connected.
    EXPECT_TRUE(CheckCommEvent(link));
    EXPECT_TRUE(DataFile("ErrorLog.txt").isEmpty());
    EXPECT_TRUE(f.gSession.MesConnected());
}

TEST_F(SerialLinkTest, AReturningCarrierQueuesTheStatusPoll) {
    ASSERT_TRUE(OpenComPort(f, 1, "9600,n,8,1"));
    // The carrier is reported as present when the carrier-change event arrives.
    platform.Serial.SetCDHolding(true);
    f.gSession.SetMesConnected(true);
    platform.Serial.RaiseEvent(ISerialControl::EvCD);
    EXPECT_TRUE(CheckCommEvent(link));
    // A returning carrier queues both the status request and the listing.
    EXPECT_TRUE(link.Dialogue.CommandQueue.contains("st -v\r\n"));
    EXPECT_TRUE(link.Dialogue.CommandQueue.contains("ls IN.*\r\n"));
    EXPECT_TRUE(f.gSession.MesConnected());
}

TEST_F(SerialLinkTest, ALostCarrierDeclaresTheLinkLostAndItStaysLost) {
    ASSERT_TRUE(OpenComPort(f, 1, "9600,n,8,1"));
    f.gSession.SetMesConnected(true);
    f.gSession.SetProductModel(3);
    link.Dialogue.DialogueState = 1;
    // The carrier is reported as gone. The event then resets the session, empties the queue, sets
    // the dialogue back to state 0 and updates the main window.
    platform.Serial.SetCDHolding(false);
    platform.Serial.RaiseEvent(ISerialControl::EvCD);
    EXPECT_FALSE(CheckCommEvent(link));
    EXPECT_FALSE(f.gSession.MesConnected());
    EXPECT_EQ(f.gSession.ProductModel(), 0);  // the session was reset
    EXPECT_EQ(link.Dialogue.DialogueState, 0);
    EXPECT_EQ(window.MenuUpdates, QList<bool>{false});
    EXPECT_EQ(window.PCConnBarColor, 255);
    EXPECT_TRUE(link.Dialogue.CommandQueue.isEmpty());
}

TEST_F(SerialLinkTest, LogFilesAreAppendedInTheAnsiCodePage) {
    // The third argument set to true appends CR LF after the text. "é" is written as the single
    // byte E9 of the Latin-1 range, not as UTF-8.
    AppendToLogFile(f, "caf\u00e9", "ErrorLog.txt", false);
    AppendToLogFile(f, " au lait", "ErrorLog.txt", true);
    // An empty text with a line end still writes CR LF, which gives the second line end in the
    // expected bytes.
    AppendToLogFile(f, "", "ErrorLog.txt", true);
    EXPECT_EQ(DataFile("ErrorLog.txt"), QByteArray("caf\xe9 au lait\r\n\r\n"));

    // A file whose name differs only in letter case is the same log.
    platform.WriteDataFile("commlog.txt", "a");
    // The log is named "CommLog.txt" but the file on disk is "commlog.txt", so the text is
    // appended to that file's "a".
    AppendToLogFile(f, "b", "CommLog.txt", false);
    EXPECT_EQ(DataFile("commlog.txt"), "ab");
}

// A line that carries a reply (the DNID listing, a line error) is one line of the error log
// whatever it holds; the communication log keeps what came, byte for byte.
TEST_F(SerialLinkTest, ALineIsOneLineAndTheCommLogKeepsTheBytes) {
    const QString reply = "Name\r\n12345\x1b[2J\r\n";
    AppendToLogFile(f, reply, "ErrorLog.txt", true);
    AppendToLogFile(f, reply, "CommLog.txt", false);
    // On a line written with its line end, the CR, LF and ESC characters inside the text become
    // the visible tags <CR>, <LF> and <ESC>.
    EXPECT_EQ(DataFile("ErrorLog.txt"), QByteArray("Name<CR><LF>12345<ESC>[2J<CR><LF>\r\n"));
    EXPECT_EQ(DataFile("CommLog.txt"), reply.toLatin1());
}

TEST_F(SerialLinkTest, ALogThatCannotBeWrittenIsDroppedSilently) {
    // The data path names a folder that does not exist, and then the path is emptied. Neither
    // write may create a folder or show a box.
    f.gConfiguration.DataPath = platform.DataFolder() + "/missing/folder";
    AppendToLogFile(f, "lost", "ErrorLog.txt", true);
    f.gConfiguration.DataPath.clear();
    AppendToLogFile(f, "lost", "ErrorLog.txt", true);
    EXPECT_FALSE(QFile::exists(platform.DataFolder() + "/missing"));
    EXPECT_TRUE(platform.Boxes.Shown.isEmpty());
}

// The engine with the serial link attached: what it reads goes to the communication log as it
// came, and a failed write is checked and logged.
class SerialEngineTest : public SerialLinkTest {
protected:
    // Attaches the serial link before the dialogue starts, then opens port 1 so that the engine's
    // sends reach the fake port.
    SerialEngineTest() {
        AttachSerialLink(link);
        StartDialogue(link);
        EXPECT_TRUE(OpenComPort(f, 1, "115200,n,8,1"));
    }
};

TEST_F(SerialEngineTest, CommunicationLogJoinsTheChunksAsTheyCame) {
    // Turns on the communication log through the main window's flag, which the engine checks.
    window.LogPCComm = true;
    QueueCommand(link, "ver", true, false);
    // The first tick sends the queued command with CR LF added. The next two ticks each read one
    // chunk.
    Timer1_Timer(link);  // sends
    ASSERT_EQ(platform.Serial.Written(), "ver\r\n");
    platform.Serial.PushIncoming("ver\r\nSW ");
    Timer1_Timer(link);
    platform.Serial.PushIncoming("1.2\r\ncan0:/$ ");
    Timer1_Timer(link);
    // The two chunks are joined without any line end added, so a reply split mid-line comes out
    // whole.
    EXPECT_EQ(DataFile("CommLog.txt"), "ver\r\nSW 1.2\r\ncan0:/$ ");
}

TEST_F(SerialEngineTest, NothingIsLoggedWhileTheMenuItemIsUnchecked) {
    QueueCommand(link, "ver", true, false);
    Timer1_Timer(link);
    platform.Serial.PushIncoming("ver\r\n");
    Timer1_Timer(link);
    EXPECT_FALSE(QFile::exists(platform.DataFolder() + "/CommLog.txt"));
}

TEST_F(SerialEngineTest, AFailedWriteIsCheckedAndLoggedAsALine) {
    // Every write to the fake port now fails.
    platform.Serial.FailWrites = true;
    QueueCommand(link, "ver", true, false);
    Timer1_Timer(link);
    const QString log = QString::fromLatin1(DataFile("ErrorLog.txt"));
    // The logged line ends with error 8021 and CR LF.
    EXPECT_TRUE(log.endsWith(" Error 8021: Write failed\r\n")) << log.toStdString();
    // The check ran: the link counts as answering afterwards.
    EXPECT_TRUE(f.gSession.MesConnected());
}

TEST_F(SerialEngineTest, AFailedReadIsCheckedAndLoggedAsALineAndTheReplyEndsByTheTimeOut) {
    QueueCommand(link, "ver", true, false);
    Timer1_Timer(link);
    platform.Serial.PushIncoming("ver\r\nSW ");
    Timer1_Timer(link);
    // The first chunk was already read, and from here on every read fails.
    platform.Serial.FailReads = true;  // the device goes away mid-reply
    Timer1_Timer(link);
    const QString log = QString::fromLatin1(DataFile("ErrorLog.txt"));
    EXPECT_TRUE(log.endsWith(" Error 8020: Read failed\r\n")) << log.toStdString();
    // After a failed read the port is closed, so later ticks do not read it and log the error
    // again.
    EXPECT_EQ(log.count("Error 8020"), 1) << "the closed port is not read again";
    EXPECT_TRUE(f.gSession.MesConnected()) << "the check ran";

    // Moves the clock one millisecond past the command timeout, which is given in seconds.
    platform.Clock.AdvanceMs(qint64(link.Dialogue.CommandTimeOut) * 1000 + 1);
    Timer1_Timer(link);
    EXPECT_EQ(link.Dialogue.DialogueState, 2);
    // The timeout ends the dialogue with the part of the reply read before the failure. The error
    // is still logged only once.
    EXPECT_EQ(link.Dialogue.ReplyBuffer, "ver\r\nSW ");
    EXPECT_FALSE(f.gSession.MesConnected());
    EXPECT_EQ(QString::fromLatin1(DataFile("ErrorLog.txt")).count("Error 8020"), 1);
}

}  // namespace
