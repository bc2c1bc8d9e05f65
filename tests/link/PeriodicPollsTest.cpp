/*
 * Exercises the link's periodic polling by calling its timer handlers directly and reading back
 * what they leave behind: the command queue's CRLF-joined text, the error queue of message boxes,
 * settings and INI values, the fake windows' recorded state, and the fake platform's serial and
 * disk records. PollsTest wires fake main, poll and terminal windows into a Link built over a
 * Foundation on the test platform. LowDiskTest adds an EGC folder and a disk root for the minute's
 * free-space look. Table tests reset the queue and session fields on each pass because one fixture
 * serves all rows. A disk result arrives only after SettleWrites drains the writer, so warning
 * checks go through Minute rather than the bare tick.
 */
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <atomic>
#include <gtest/gtest.h>
#include <semaphore>
#include <thread>

#include "foundation/AppSettings.h"
#include "foundation/IniFile.h"
#include "foundation/MessageBoxQueue.h"
#include "foundation/cErrorQueue.h"
#include "link/CommandQueue.h"
#include "link/DialogueEngine.h"
#include "link/DownloadWatchdogs.h"
#include "link/Link.h"
#include "link/PeriodicPolls.h"
#include "platform/QtDiskSpace.h"
#include "PollTestWindows.h"
#include "support/FakeLinkWindow.h"
#include "support/SettleWrites.h"
#include "support/TestPlatform.h"
#include "support/WindowThreadDiskUse.h"

using namespace tidepost;

namespace {

// The command queue's text for these commands, each queued at the end.
QString Queued(const QStringList& commands) {
    QString text;
    // Each command gets CRLF, so a command already ending in LF, such as "st -n\n", yields LF then
    // CRLF; an empty list gives the empty string an idle queue compares equal to.
    for (const QString& c : commands) text += c + "\r\n";
    return text;
}

// Members initialise in declaration order, so f must precede link, which is constructed from it,
// and platform must precede f, which takes platform.Os.
class PollsTest : public ::testing::Test {
protected:
    PollsTest() {
        // Points the data path at the test platform's folder, so INI and settings files written
        // during a test land there.
        f.gConfiguration.DataPath = platform.DataFolder();
        // The Link reaches the windows only through these pointers; the fakes record calls such as
        // MenuUpdates and Label11 for the tests to read.
        link.Windows.Window = &window;
        link.Windows.PollWindow = &pollWindow;
        link.Windows.TerminalModeForm = &terminal;
    }
    // A transceiver that answers, of a model that gets every unconditional query and no more.
    void Connect(int productModel = 1) {
        f.gSession.SetMesConnected(true);
        // The default model 1 gets the seven queries of kAlwaysPolled plus both listings, with no
        // se -q, se -r 1 or st -n.
        f.gSession.SetProductModel(productModel);
    }
    // Drains the error queue, so a second call returns only boxes queued since the first; tests
    // rely on this to show a warning comes once.
    QStringList QueuedBoxes() {
        QStringList texts;
        cErrorQueue& queue = ErrorQueue(f);
        while (queue.Count() > 0) texts.append(queue.Dequeue().toString());
        return texts;
    }

    test::TestPlatform platform;
    Foundation f{platform.Os};
    Link link{f};
    test::FakeLinkWindow window;
    test::FakePollWindow pollWindow;
    test::FakeTerminalWindow terminal;
};

// Every status poll queues these in this order, after the optional se -q and before se -r 1.
const QStringList kAlwaysPolled = {"ti -u", "st -v", "st -i", "st -s", "st -w", "ru -g", "ver"};

// Each row sets the session and names the optional queries; the expected text is rebuilt in the
// poll's fixed order, so ordering is checked too. Per the rows, SOLAS type 2 on model 0 adds se -q
// while type 1 drops it; a running download drops its own store's listing; only exact "Free" or
// "NCS" adds st -n.
TEST_F(PollsTest, StatusPollSetFollowsTheSession) {
    const struct {
        const char* Name;
        int SolasType;
        int ProductModel;
        bool ProcessingMsgs;
        bool ProcessingEgcs;
        const char* Protocol;
        const char* Channel;
        bool SeQ, SeR, LsIn, LsEgc, StN;
    } cases[] = {
        {"model 6", 2, 6, false, false, "", "", false, false, true, true, false},
        {"model 1", 2, 1, false, false, "", "", false, false, true, true, false},
        {"model 0", 2, 0, false, false, "", "", true, false, true, true, false},
        {"model 0 non-SOLAS without distress", 1, 0, false, false, "", "", false, false, true, true, false},
        {"model 2", 3, 2, false, false, "", "", true, true, true, true, false},
        {"model 2 non-SOLAS without distress", 1, 2, false, false, "", "", false, true, true, true, false},
        {"messages downloading", 0, 2, true, false, "", "", true, true, false, true, false},
        {"EGCs downloading", 0, 2, false, true, "", "", true, true, true, false, false},
        {"both downloading", 0, 2, true, true, "", "", true, true, false, false, false},
        {"free protocol", 0, 6, false, false, "Free", "", false, false, true, true, true},
        {"NCS channel", 0, 6, false, false, "", "NCS", false, false, true, true, true},
        {"protocol in other case", 0, 6, false, false, "free", "ncs", false, false, true, true, false},
    };
    for (const auto& c : cases) {
        // Cleared on each row because the poll skips queries already waiting, which would hide the
        // next row's set.
        link.Dialogue.CommandQueue.clear();
        f.gSession.SetSolasType(c.SolasType);
        f.gSession.SetProductModel(c.ProductModel);
        f.gSession.SetProcessingMsgs(c.ProcessingMsgs);
        f.gSession.SetProcessingEgcs(c.ProcessingEgcs);
        f.gSession.SetCurrentProtocol(c.Protocol);
        f.gSession.SetCurrentChannel(c.Channel);
        QueueStatusPoll(link);

        QStringList expected;
        if (c.SeQ) expected << "se -q";
        expected << kAlwaysPolled;
        if (c.SeR) expected << "se -r 1";
        if (c.LsIn) expected << "ls IN.*";
        if (c.LsEgc) expected << "ls EGC.*";
        // Queued with its own LF: it goes out followed by an empty line.
        if (c.StN) expected << "st -n\n";
        EXPECT_EQ(link.Dialogue.CommandQueue, Queued(expected)) << c.Name;
    }
}

// No reply comes between the two polls, so the queue holds both: st -v and ls IN.* are skipped
// when already waiting, while ti -u and ver are queued again.
TEST_F(PollsTest, TwoPollsWithoutAReplyRepeatOnlyTheQueriesThatAllowDuplicates) {
    f.gSession.SetProductModel(1);
    f.gSession.SetCurrentProtocol("Free");
    QueueStatusPoll(link);
    QueueStatusPoll(link);
    const QString q = link.Dialogue.CommandQueue;
    EXPECT_EQ(q.count("st -v\r\n"), 1);
    EXPECT_EQ(q.count("ls IN.*\r\n"), 1);
    EXPECT_EQ(q.count("ti -u\r\n"), 2);
    EXPECT_EQ(q.count("ver\r\n"), 2);
    // Allowed twice by its own call, yet not queued while a line holding it waits.
    EXPECT_EQ(q.count("st -n"), 1);
}

// The waiting line is upper case and carries an argument, yet the poll's st -n is still held back,
// so the total case-insensitive count stays at one.
TEST_F(PollsTest, NetworkQueryIsNotQueuedWhileAnyLineHoldsItInAnyCase) {
    f.gSession.SetCurrentChannel("NCS");
    QueueCommand(link, "ST -N 2", true, false);
    QueueStatusPoll(link);
    EXPECT_EQ(link.Dialogue.CommandQueue.count("st -n", Qt::CaseInsensitive), 1);
}

// ClosingDown stops both the ten-second tick and a direct status poll from queuing anything, even
// with the transceiver answering.
TEST_F(PollsTest, ClosingDownAdmitsNoPoll) {
    Connect();
    link.Dialogue.ClosingDown = true;
    Timer2_Timer(link);
    QueueStatusPoll(link);
    EXPECT_TRUE(link.Dialogue.CommandQueue.isEmpty());
}

TEST_F(PollsTest, TenSecondTickPollsTheAnsweringTransceiver) {
    SetIniValue(f, "[HOST Interface]", "COM", false);
    Connect();
    Timer2_Timer(link);
    // st -l comes first, ahead of the status poll; no port is opened because the transceiver
    // answers.
    EXPECT_EQ(link.Dialogue.CommandQueue, Queued(QStringList{"st -l"} + kAlwaysPolled + QStringList{"ls IN.*", "ls EGC.*"}));
    EXPECT_TRUE(platform.Serial.OpenedPorts.isEmpty());
    Timer2_Timer(link);
    // A second tick without a reply does not queue st -l again.
    EXPECT_EQ(link.Dialogue.CommandQueue.count("st -l"), 1);
}

// Per the rows, every tick queues st -l; only a COM interface reopens the port, and only while the
// transceiver is silent or the terminal form is shown; the status poll follows only when it
// answers with the terminal hidden.
TEST_F(PollsTest, TenSecondTickReopensTheSerialPortWhileTheTransceiverIsSilent) {
    const struct {
        const char* Name;
        const char* HostInterface;
        bool Connected;
        bool TerminalVisible;
        bool Reopens;
        bool Polls;
    } cases[] = {
        {"serial, silent", "COM", false, false, true, false},
        {"serial, terminal shown", "COM", true, true, true, false},
        {"serial, terminal shown and silent", "COM", false, true, true, false},
        {"LAN, silent", "LAN", false, false, false, false},
        {"LAN, terminal shown", "LAN", true, true, false, false},
        {"serial, answering", "COM", true, false, false, true},
    };
    for (const auto& c : cases) {
        link.Dialogue.CommandQueue.clear();
        platform.Serial.OpenedPorts.clear();
        platform.Serial.OpenedSettings.clear();
        // Each row rewrites the INI keys, so the port number 2 and the settings string the reopen
        // rows check come from this row.
        SetIniValue(f, "[HOST Interface]", c.HostInterface, false);
        SetIniValue(f, "[COM port]", "2", false);
        SetIniValue(f, "[COM Settings]", "9600,n,8,1", false);
        f.gSession.SetMesConnected(c.Connected);
        f.gSession.SetProductModel(1);
        terminal.Visible = c.TerminalVisible;
        Timer2_Timer(link);

        EXPECT_TRUE(link.Dialogue.CommandQueue.startsWith("st -l\r\n")) << c.Name;
        EXPECT_EQ(link.Dialogue.CommandQueue.contains("st -v"), c.Polls) << c.Name;
        // Emptiness is asked, not compared: Qt's == on two empty lists, one of which still holds
        // its storage after clear(), hands memcmp a null pointer.
        if (c.Reopens) {
            EXPECT_EQ(platform.Serial.OpenedPorts, QList<int>{2}) << c.Name;
            EXPECT_EQ(platform.Serial.OpenedSettings, QStringList{"9600,n,8,1"}) << c.Name;
            EXPECT_TRUE(platform.Serial.PortOpen()) << c.Name;
        } else {
            EXPECT_TRUE(platform.Serial.OpenedPorts.isEmpty()) << c.Name;
        }
    }
}

// Label11 always shows "T2: "; in debug mode a star count grows by one per tick and drops to none
// after five, a cycle of six ticks.
TEST_F(PollsTest, TenSecondTickerRunsOnlyOnTheDebugDisplay) {
    Timer2_Timer(link);
    EXPECT_EQ(pollWindow.Label11, "T2: ");
    link.Dialogue.DebugMode = 1;
    QStringList seen;
    for (int i = 0; i < 7; ++i) {
        Timer2_Timer(link);
        seen << pollWindow.Label11;
    }
    EXPECT_EQ(seen, (QStringList{"T2: *", "T2: **", "T2: ***", "T2: ****", "T2: *****", "T2: ", "T2: *"}));
}

// Only with the transceiver answering and the terminal hidden does the minute queue se -p and tag
// the terminal form CheckGPS.
TEST_F(PollsTest, MinuteTickAsksForThePositionAndMarksTheTerminal) {
    Connect();
    Timer_60S_Timer(link);
    EXPECT_EQ(link.Dialogue.CommandQueue, Queued({"se -p"}));
    EXPECT_EQ(link.Polls.TerminalModeFormTag, "CheckGPS");
    // Not again while it waits, in any letter case.
    link.Dialogue.CommandQueue = "SE -P\r\n";
    Timer_60S_Timer(link);
    EXPECT_EQ(link.Dialogue.CommandQueue, "SE -P\r\n");
}

// The first tick runs silent and the second answers with the terminal form shown; neither queues
// se -p nor sets the tag.
TEST_F(PollsTest, MinuteTickSkipsThePositionWhileSilentOrInTerminalMode) {
    Timer_60S_Timer(link);
    Connect();
    terminal.Visible = true;
    Timer_60S_Timer(link);
    EXPECT_TRUE(link.Dialogue.CommandQueue.isEmpty());
    EXPECT_TRUE(link.Polls.TerminalModeFormTag.isEmpty());
}

class LowDiskTest : public PollsTest {
protected:
    LowDiskTest() {
        // The fake disk reports /srv as the root of this folder, and that root is the drive the
        // warning names.
        f.gEgcDir = platform.DataFolder() + "/egc";
        platform.Disk.Root = "/srv";
    }
    // The fake disk reports bytes, while the limit and warning use kB: 900 kB is set as 921600
    // bytes.
    void SetFreeKB(qint64 kb) { platform.Disk.Bytes = kb * 1024; }
    // Yields "none" when nothing is stored, so tests can tell whether the tick wrote a limit back.
    QString Limit() { return GetAppSetting(f, f.gProductName, "Settings", "LowDiskSpaceLimit", "none"); }
    // A minute's tick, and the look at the disk it hands to the data disk's writer.
    void Minute() {
        Timer_60S_Timer(link);
        test::SettleWrites(f.Writes);
    }
};

// Expected text for 900 kB free under /srv, with CRLF line ends and the root named twice.
const QString kLowDiskWarning =
    "Warning, Low disk space (900 kBytes) on drive '/srv'.\r\n"
    "In case more disk space is not retrieved, \r\n"
    "attempts to receive new messages could fail and Tidepost\r\n"
    "could start behaving abnormally.\r\n"
    "\r\n"
    "Please do one or more of the following things.\r\n"
    "* Use another drive or partition to save EGC's and messages\r\n"
    "* Use Windows Disk Clean Up (Windows 98, 2000, XP)\r\n"
    "* Empty the Windows Recycle Bin.\r\n"
    "* Manually delete unused files on drive '/srv'.\r\n"
    "* Manually delete Commlog.txt, Errorlog.txt and Remotelog.txt from drive '/srv'.\r\n"
    "* Manually delete unused EGC's or messages from Tidepost.";

// A stored 100 is below the lowest allowed, so the tick saves 1024 instead and compares against
// it: 900 < 1024, so it warns.
TEST_F(LowDiskTest, LimitBelowTheLowestIsStoredBackAndTheWarningComesOnce) {
    SaveAppSetting(f, f.gProductName, "Settings", "LowDiskSpaceLimit", "100");
    SetFreeKB(900);
    Minute();
    EXPECT_EQ(Limit(), "1024");
    EXPECT_EQ(QueuedBoxes(), QStringList{kLowDiskWarning});
    // The flag holds off later warnings until it is cleared.
    EXPECT_TRUE(link.Polls.LowDiskWarningShown);

    Minute();
    EXPECT_TRUE(QueuedBoxes().isEmpty());

    // Choosing another EGC folder allows one more warning.
    link.Polls.LowDiskWarningShown = false;
    Minute();
    EXPECT_EQ(QueuedBoxes().size(), 1);
}

// The rows trace the limit rules: with nothing stored the default 1024 applies but is not saved; a
// stored value is rounded, kept when the result is at least 512, and replaced by 1024 when lower
// or not a number. The warning comes only when free space is strictly below the limit, so 1024
// free against 1024 stays silent.
TEST_F(LowDiskTest, WarningOnlyBelowTheLimit) {
    const struct {
        const char* Stored;  // nullptr: nothing stored
        qint64 FreeKB;
        bool Warns;
        const char* LimitAfter;
    } cases[] = {
        {nullptr, 1024, false, "none"},   // equal to the default limit
        {nullptr, 1023, true, "none"},
        {"2000", 2000, false, "2000"},
        {"2000", 1999, true, "2000"},
        {"511.6", 600, false, "511.6"},   // rounds to 512
        {"511.4", 600, true, "1024"},
        {"512", 511, true, "512"},
        {"lots", 1000, true, "1024"},
    };
    for (const auto& c : cases) {
        // Removes any limit saved by the previous row, so nullptr rows see the default.
        platform.Settings.DeleteApplication(f.gProductName);
        if (c.Stored) SaveAppSetting(f, f.gProductName, "Settings", "LowDiskSpaceLimit", c.Stored);
        // Cleared on each row so the once-only flag from an earlier warning cannot hide this
        // row's.
        link.Polls.LowDiskWarningShown = false;
        SetFreeKB(c.FreeKB);
        Minute();
        EXPECT_EQ(QueuedBoxes().size(), c.Warns ? 1 : 0) << (c.Stored ? c.Stored : "default") << " " << c.FreeKB;
        EXPECT_EQ(Limit(), c.LimitAfter) << (c.Stored ? c.Stored : "default");
    }
}

// With no root reported, the warning names the EGC folder itself.
TEST_F(LowDiskTest, WithoutAMountPointTheFolderIsNamed) {
    platform.Disk.Root.clear();
    SetFreeKB(10);
    Minute();
    const QStringList boxes = QueuedBoxes();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].startsWith("Warning, Low disk space (10 kBytes) on drive '" + f.gEgcDir + "'."));
}

// Two minutes before draining leave one box, so a box already waiting is not queued again; after
// draining, the next minute queues it anew, and the low-disk flag stays unset throughout.
TEST_F(LowDiskTest, AnInvalidEgcFolderIsReportedEveryMinuteButQueuedOnce) {
    f.gEgcDir = "egc";  // names no place
    Minute();
    Minute();
    EXPECT_EQ(QueuedBoxes(), QStringList{"EGC Directory invalid. Please set EGC Directory in 'Options->Routing'"});
    Minute();
    EXPECT_EQ(QueuedBoxes().size(), 1);
    EXPECT_FALSE(link.Polls.LowDiskWarningShown);
}

// The disk is looked at off the window thread: a disk that does not answer holds the look, not
// the tick, so the position query still goes out; while the look waits, the next minutes hand over
// no other, and the warning comes once the disk answers.
TEST_F(LowDiskTest, ADiskThatDoesNotAnswerHoldsOnlyItsLook) {
    Connect();
    SetFreeKB(900);
    // The test thread stands for the window thread: the hook counts any look made on it and blocks
    // any look made elsewhere until answer is released.
    const std::thread::id window = std::this_thread::get_id();
    std::binary_semaphore answer{0};
    std::atomic<int> askedOnTheWindowThread{0};
    platform.Disk.OnAsked = [&] {
        if (std::this_thread::get_id() == window) ++askedOnTheWindowThread;
        else answer.acquire();
    };
    // The first tick hands the look to another thread, which blocks in the hook; the tick still
    // returns and queues se -p.
    Timer_60S_Timer(link);
    EXPECT_EQ(link.Dialogue.CommandQueue, Queued({"se -p"}));
    link.Dialogue.CommandQueue.clear();
    // The look is still pending, so this tick starts no other, as Asked holding one entry shows
    // below.
    Timer_60S_Timer(link);
    EXPECT_EQ(link.Dialogue.CommandQueue, Queued({"se -p"}));
    // Posted events are delivered so that any result already handed back would show; none should
    // be queued yet.
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(QueuedBoxes().isEmpty());

    // Releasing lets the single look finish; SettleWrites waits for it, after which the 900 kB
    // warning stands in the queue.
    answer.release();
    test::SettleWrites(f.Writes);
    EXPECT_EQ(askedOnTheWindowThread, 0);
    EXPECT_EQ(platform.Disk.Asked.size(), 1);
    EXPECT_EQ(QueuedBoxes(), QStringList{kLowDiskWarning});
    // Once it has come back, the next minute looks again.
    platform.Disk.OnAsked = nullptr;
    Minute();
    EXPECT_EQ(platform.Disk.Asked.size(), 2);
}

// With the platform's own look at the disk, a minute uses no file of the data folder on the window
// thread.
TEST_F(LowDiskTest, TheMinuteLooksAtNoDataFolderOnTheWindowThread) {
    // Created so the real QtDiskSpace has an existing folder to look at.
    ASSERT_TRUE(QDir().mkpath(f.gEgcDir));
    QtDiskSpace disk;
    // Replaces the fake disk with the real one, while WindowThreadDiskUse records any use of files
    // under the data folder from this thread.
    platform.Os.Disk = &disk;
    test::WindowThreadDiskUse uses(platform.DataFolder());
    // A limit of 9e15 kB exceeds any real free space, so a warning proves the real look ran and
    // returned.
    SaveAppSetting(f, f.gProductName, "Settings", "LowDiskSpaceLimit", "9e15");
    Minute();
    EXPECT_EQ(uses.Uses(), QStringList{});
    const QStringList boxes = QueuedBoxes();
    ASSERT_EQ(boxes.size(), 1);
    // Only the start is checked, since the amount and drive depend on the machine.
    EXPECT_TRUE(boxes[0].startsWith("Warning, Low disk space (")) << boxes[0].toStdString();
}

// The minute's look also finds the disks of the EGC and data folders: a failed write is then told
// with the others of its disk, found on the window thread without a look at the disk.
TEST_F(LowDiskTest, TheMinuteFindsTheDisksAFailedWriteBelongsTo) {
    // The EGC folder gets a mount of its own while the data folder keeps the platform's default.
    f.gEgcDir = "/mnt/usb/egc";
    platform.Disk.Roots["/mnt/usb/egc"] = "/mnt/usb";
    const QString inboxIndex = platform.DataFolder() + "/inbox/in.idx";
    // Before any look both paths resolve to one StoreFailures entry; after the minute the EGC path
    // has its own, while files under the data folder still share one.
    EXPECT_EQ(&f.StoreFailures.Of(inboxIndex), &f.StoreFailures.Of("/mnt/usb/egc/egc.idx"));
    Minute();
    EXPECT_NE(&f.StoreFailures.Of(inboxIndex), &f.StoreFailures.Of("/mnt/usb/egc/egc.idx"));
    EXPECT_EQ(&f.StoreFailures.Of(inboxIndex), &f.StoreFailures.Of(platform.DataFolder() + "/Hotlist.xml"));
}

// When the session differs from the snapshot, the event tick refreshes menus, clears the last EGC
// number and date, takes a new snapshot and queues what the rows list: se -g for SOLAS type 2 or 3
// on model 2, se -m ALL_OCEANS for type 2 with product type 4 or 5, and neither for model 1 or
// SOLAS types 0 and 1.
TEST_F(PollsTest, AnotherTransceiverRefreshesMenusAndAsksForTheDistressSettings) {
    const struct {
        const char* Name;
        int SolasType;
        int ProductModel;
        int ProductType;
        QStringList Queued;
    } cases[] = {
        {"SOLAS, model 2", 3, 2, 1, {"se -g"}},
        {"with distress, model 2, type 4", 2, 2, 4, {"se -g", "se -m ALL_OCEANS"}},
        {"with distress, model 6, type 5", 2, 6, 5, {"se -m ALL_OCEANS"}},
        {"SOLAS, model 1", 3, 1, 3, {}},
        {"without distress", 1, 2, 4, {}},
        {"unknown SOLAS type", 0, 2, 4, {}},
    };
    for (const auto& c : cases) {
        // Resetting makes each row count as a new transceiver, whatever the previous row left.
        ResetSessionSnapshot(link);
        link.Dialogue.CommandQueue.clear();
        window.MenuUpdates.clear();
        SetIniValue(f, "[LastEgcNumber]", "77", false);
        SetIniValue(f, "[LastEgcDate]", "03-07-2012", false);
        f.gSession.SetMesConnected(true);
        f.gSession.SetSolasType(c.SolasType);
        f.gSession.SetProductType(c.ProductType);
        f.gSession.SetProductModel(c.ProductModel);
        EventTimer_Timer(link);

        EXPECT_EQ(link.Dialogue.CommandQueue, Queued(c.Queued)) << c.Name;
        // MenuUpdates records the argument of each refresh; here exactly one refresh with true.
        EXPECT_EQ(window.MenuUpdates, QList<bool>{true}) << c.Name;
        EXPECT_EQ(GetIniValue(f, "[LastEgcNumber]"), "") << c.Name;
        EXPECT_EQ(GetIniValue(f, "[LastEgcDate]"), "") << c.Name;
        EXPECT_EQ(link.Polls.SessionSnapshot.ProductModel, c.ProductModel) << c.Name;
        EXPECT_EQ(link.Polls.SessionSnapshot.ProductType, c.ProductType) << c.Name;
    }
}

// The second tick finds the same fields and does nothing, so se -g is queued once and one refresh
// is recorded; the snapshot keeps the mobile number, software version and PCB number.
TEST_F(PollsTest, TheSameTransceiverIsSeenOnlyOnce) {
    f.gSession.SetSolasType(2);
    f.gSession.SetProductModel(2);
    f.gSession.SetMobileNumber(423456789);
    f.gSession.SetSwVersion("1.2");
    f.gSession.SetPCBNumber("PCB7");
    EventTimer_Timer(link);
    EventTimer_Timer(link);
    EXPECT_EQ(link.Dialogue.CommandQueue, Queued({"se -g"}));
    EXPECT_EQ(window.MenuUpdates, QList<bool>{false});
    EXPECT_EQ(link.Polls.SessionSnapshot.MobileNumber, 423456789);
    EXPECT_EQ(link.Polls.SessionSnapshot.SwVerStr, "1.2");
    EXPECT_EQ(link.Polls.SessionSnapshot.PCBNumber, "PCB7");

    // Another software version is another transceiver.
    f.gSession.SetSwVersion("1.3");
    EventTimer_Timer(link);
    // The changed version counts as new and queues se -g again beside the first, which still
    // waits.
    EXPECT_EQ(link.Dialogue.CommandQueue.count("se -g"), 2);
}

// After the tick the in-memory value is empty while the file read from disk still holds 77, so the
// clearing is not written out.
TEST_F(PollsTest, IdentityChangeInMemoryOnlyLeavesTheSettingsFileAlone) {
    SetIniValue(f, "[LastEgcNumber]", "77", true);
    f.gSession.SetProductModel(2);
    EventTimer_Timer(link);
    EXPECT_EQ(GetIniValue(f, "[LastEgcNumber]"), "");
    EXPECT_TRUE(QString::fromLatin1(platform.ReadDataFile("Tidepost.ini")).contains("77"));
}

// With MenuUpdateBusy set no refresh is called and the flag stays set, yet the snapshot is still
// taken.
TEST_F(PollsTest, MenusAreNotUpdatedWhileAnUpdateRuns) {
    link.Transceiver.MenuUpdateBusy = true;
    f.gSession.SetProductModel(2);
    EventTimer_Timer(link);
    EXPECT_TRUE(window.MenuUpdates.isEmpty());
    EXPECT_EQ(link.Polls.SessionSnapshot.ProductModel, 2);
    EXPECT_TRUE(link.Transceiver.MenuUpdateBusy);
}

// The reset zeroes the snapshot's numbers and empties its strings, so the unchanged session is
// seen as new and the menus refresh again.
TEST_F(PollsTest, ResetSnapshotMakesTheSessionCountAsNew) {
    f.gSession.SetProductModel(2);
    EventTimer_Timer(link);
    ASSERT_EQ(link.Polls.SessionSnapshot.ProductModel, 2);
    ResetSessionSnapshot(link);
    EXPECT_EQ(link.Polls.SessionSnapshot.ProductModel, 0);
    EXPECT_EQ(link.Polls.SessionSnapshot.MobileNumber, 0);
    EXPECT_TRUE(link.Polls.SessionSnapshot.SwVerStr.isEmpty());
    window.MenuUpdates.clear();
    EventTimer_Timer(link);
    EXPECT_EQ(window.MenuUpdates.size(), 1);
}

// Per the rows, the clock form is shown on every tick while SETPCTIME holds neither exactly "Yes"
// nor "No", and never while ASISFormVisible is set; two ticks give two showings.
TEST_F(PollsTest, ClockQuestionIsAskedOnEveryTickUntilAnswered) {
    const struct {
        const char* Answer;
        bool DisclaimerVisible;
        bool Asks;
    } cases[] = {
        {"", false, true},     {"Yes", false, false}, {"No", false, false},
        {"yes", false, true},  {"NO", false, true},   {"", true, false},
    };
    for (const auto& c : cases) {
        pollWindow.SetTimeFormShown = 0;
        SetIniValue(f, "[SETPCTIME]", c.Answer, false);
        pollWindow.ASISFormVisible = c.DisclaimerVisible;
        EventTimer_Timer(link);
        EventTimer_Timer(link);
        EXPECT_EQ(pollWindow.SetTimeFormShown, c.Asks ? 2 : 0) << "'" << c.Answer << "' " << c.DisclaimerVisible;
    }
}

// A download that begins late in a count already running (MessageTimer runs from start-up) has
// its whole minute: the tick of the earlier count leaves it alone, the next one ends it.
TEST_F(PollsTest, AWatchdogCountsFromTheStartOfItsDownload) {
    // Stubbed to report success for any text.
    link.Dispatch.CEGC.DecodeEGCs = [](const QString&) { return true; };
    const struct {
        const char* Name;
        const char* Listing;
        const char* Timer;
        void (*Tick)(Link&);
        bool (CSession::*Running)() const;
    } cases[] = {
        {"messages", "ls IN.*\r\nIN.001\r\ncan0:/$ ", "MessageTimer", MessageTimer_Timer, &CSession::ProcessingMsgs},
        {"EGCs", "ls EGC.*\r\nEGC.001\r\ncan0:/$ ", "EGCTimer", EGCTimer_Timer, &CSession::ProcessingEgcs},
    };
    for (const auto& c : cases) {
        // The timers start at the fake clock's present time, 59 s before the listing arrives.
        window.EnableTimers(true);  // the program's start
        window.SetEGCTimerEnabled(true);
        window.TimerCalls.clear();
        platform.Clock.AdvanceMs(59'000);
        // A listing with one entry and the prompt, in DialogueState 2, lets Timer1 handle it as a
        // complete reply and start that store's download and timer.
        link.Dialogue.ReplyBuffer = c.Listing;
        link.Dialogue.DialogueState = 2;
        Timer1_Timer(link);
        ASSERT_TRUE((f.gSession.*c.Running)()) << c.Name;
        EXPECT_TRUE(window.TimerCalls.contains(QString(c.Timer) + " on")) << c.Name << ": started afresh";

        // At 60 s the earlier count's minute is over, but the download began 1 s ago, so the tick
        // keeps it.
        platform.Clock.AdvanceMs(1'000);  // the minute since the start is over
        c.Tick(link);
        EXPECT_TRUE((f.gSession.*c.Running)()) << c.Name;
        EXPECT_TRUE(window.TimerOn(c.Timer)) << c.Name;

        // 59 s later the download's own minute is up, so the tick ends it and stops its timer.
        platform.Clock.AdvanceMs(59'000);
        c.Tick(link);
        EXPECT_FALSE((f.gSession.*c.Running)()) << c.Name;
        EXPECT_FALSE(window.TimerOn(c.Timer)) << c.Name;
        // Clears anything the download queued so it cannot carry into the next row.
        link.Dialogue.CommandQueue.clear();
    }
}

// While the exit waits for a download, its watchdog leaves it as long as its commands wait in the
// queue or the reply to one is still to come: it ends with its last delete's reply. With nothing of
// it left, or with no exit waiting, the watchdog ends it after its minute as ever.
TEST_F(PollsTest, WhileTheExitWaitsAWatchdogLeavesADownloadWithCommandsLeft) {
    const struct {
        const char* Name;
        bool Closing;
        const char* Queue;
        int State;  // of the dialogue; not 0: the reply to `Sent` is still coming
        const char* Sent;
        bool MessagesRun, EgcsRun;
    } cases[] = {
        {"a delete queued behind other lines", true, "se -p\r\ndelete IN.003\r\n", 0, "", true, false},
        {"a fetch queued", true, "ty IN.002 -b -k\r\n", 0, "", true, false},
        {"the last delete's reply to come", true, "", 1, "delete IN.003", true, false},
        {"the log's reply complete, not yet handled", true, "", 2, "st -r", true, false},
        {"an EGC delete queued", true, "delete EGC.001\r\n", 0, "", false, true},
        {"the EGC fetch's reply to come", true, "", 1, "ty EGC.001 -b", false, true},
        {"its last reply handled", true, "se -p\r\n", 0, "delete IN.003", false, false},
        {"no exit waiting", false, "delete IN.003\r\ndelete EGC.001\r\n", 1, "ty IN.002 -b -k", false, false},
    };
    for (const auto& c : cases) {
        link.Dialogue.ClosingDown = false;
        link.Dialogue.CommandQueue.clear();
        link.Dialogue.DialogueState = 0;
        // Both downloads and watchdogs start now and the clock passes the full minute, so each row
        // only decides what the watchdog sees at expiry: IN lines keep the message download, EGC
        // lines keep the EGC one, and without an exit waiting both end.
        f.gSession.SetProcessingEgcs(true);
        f.gSession.SetProcessingMsgs(true);
        StartEgcWatchdog(link);
        StartMessageWatchdog(link);
        platform.Clock.AdvanceMs(60'000);
        // Set after the minute so they describe the moment of the tick.
        link.Dialogue.ClosingDown = c.Closing;
        link.Dialogue.CommandQueue = c.Queue;
        link.Dialogue.DialogueState = c.State;
        link.Dialogue.LastCommandSent = c.Sent;

        MessageTimer_Timer(link);
        EGCTimer_Timer(link);
        EXPECT_EQ(f.gSession.ProcessingMsgs(), c.MessagesRun) << c.Name;
        EXPECT_EQ(window.TimerOn("MessageTimer"), c.MessagesRun) << c.Name;
        EXPECT_EQ(f.gSession.ProcessingEgcs(), c.EgcsRun) << c.Name;
        EXPECT_EQ(window.TimerOn("EGCTimer"), c.EgcsRun) << c.Name;
    }
    // Restores the flags the last row changed.
    link.Dialogue.ClosingDown = false;
    link.Dialogue.DialogueState = 0;
}

// With no watchdog started, one tick of each ends only its own download and turns off its own
// timer.
TEST_F(PollsTest, WatchdogsEndTheirDownload) {
    f.gSession.SetProcessingEgcs(true);
    f.gSession.SetProcessingMsgs(true);
    window.SetEGCTimerEnabled(true);
    window.SetMessageTimerEnabled(true);

    EGCTimer_Timer(link);
    EXPECT_FALSE(f.gSession.ProcessingEgcs());
    EXPECT_FALSE(window.TimerOn("EGCTimer"));
    EXPECT_TRUE(f.gSession.ProcessingMsgs());
    EXPECT_TRUE(window.TimerOn("MessageTimer"));

    MessageTimer_Timer(link);
    EXPECT_FALSE(f.gSession.ProcessingMsgs());
    EXPECT_FALSE(window.TimerOn("MessageTimer"));

    // The next poll lists both stores again.
    Connect();
    QueueStatusPoll(link);
    EXPECT_TRUE(link.Dialogue.CommandQueue.contains("ls IN.*\r\n"));
    EXPECT_TRUE(link.Dialogue.CommandQueue.contains("ls EGC.*\r\n"));
}

}  // namespace
