#include <QCoreApplication>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QDir>
#include <algorithm>
#include <optional>
#include <chrono>
#include <thread>
#include <cerrno>
#include <gtest/gtest.h>

#include "foundation/AppSettings.h"
#include "foundation/IniFile.h"
#include "foundation/IspFile.h"
#include "foundation/UsefullCodePages.h"
#include "messages/InboxStoreFixture.h"
#include "messages/RemoteSeen.h"
#include "platform/AtomicFile.h"
#include "remote/MD5Driver.h"
#include "remote/Remote.h"
#include "support/FileBytes.h"
#include "support/FailingStaging.h"
#include "support/HeldFlushes.h"
#include "support/SettleWrites.h"

using namespace tidepost;

namespace {

// Received messages through the fetch handler with the real decoder and executor: a ship whose
// remote password is "secret123", its transceiver's clock at 14:20 UTC on 10 December 2026.
struct RemoteReceive : test::InboxStoreFixture {
    Remote remote{f, link, m};

    RemoteReceive() {
        RegisterRemoteConfig(remote);
        SaveAppSetting(f, f.gProductName, "Config", "Remote Password", EncodeHexComplement(f, "secret123"));
        f.gSession.SetSystemTime(QDateTime(QDate(2026, 12, 10), QTime(14, 20), Qt::UTC));
        f.gSession.SetSystemTimeSet(true);
        platform.WriteDataFile("isp.dat", kOldIsp);
        // As the start reads them.
        EXPECT_FALSE(ReadIspFile(f));
        ReadIniFile(f);
        test::SettleWrites(f.Writes);
    }
    QString Token(const QString& hour) const { return GetMD5Hex(f.Os.Codec, hour + "secret123"); }
    QString Packet(const QString& hour, const QString& commands, const QString& payload) const {
        return "$XYWGHJIP$" + Token(hour) + "$" + commands + "$PIJHGWYX$\r\n" + payload;
    }
    QStringList LogLines() const {
        QStringList lines;
        for (const QString& line : QString::fromLatin1(platform.ReadDataFile("RemoteLog.txt")).split("\r\n", Qt::SkipEmptyParts))
            lines.append(line.mid(21));
        return lines;
    }
    QString Digest(const QString& packet) const {
        return QCryptographicHash::hash(packet.toLatin1(), QCryptographicHash::Sha256).toHex();
    }
    static inline const QByteArray kOldIsp = "VERSION 100\r\nOld Mail|101|||||||||E-Mail|1||||\r\n";
};

const QString kNewIsp = "VERSION 100\r\nNew Mail|101|102|||||||||E-Mail|5678||||\r\n";

TEST_F(RemoteReceive, OutcomesOfPacketsInReceivedMessages) {
    enum Fate { Deleted, Stored, Left };
    struct Case {
        const char* what;
        QString body;
        std::function<void(RemoteReceive&)> before;
        Fate fate;
        QByteArray isp;  // isp.dat afterwards
        QStringList boxes;
        QStringList log;  // the lines this message adds to RemoteLog.txt
    };
    const QString good = Packet("2026121014", "SAVEISP", kNewIsp);
    const QString seeLog = "\r\nPlease refer to 'RemoteLog.txt' for details.";
    const QStringList found{"Remote configuration packet found"};
    const Case cases[] = {
        {"carried out", good, nullptr, Deleted, kNewIsp.toLatin1(), {"Remote configuration completed successfully."},
         {"Remote configuration packet found", "Password check OK", "Remote Configuration packet successfully decoded",
          "Processing command SAVEISP...", "SAVEISP:File 'isp.dat' already exists. Overwriting...",
          "Command SAVEISP completed sucessfully", "Remote configuration completed successfully"}},
        {"sent again", good, [](RemoteReceive& t) { t.platform.WriteDataFile("isp.dat", kOldIsp); }, Stored, kOldIsp,
         {"New message received"},
         {"Remote configuration packet found", "Password check OK", "Remote Configuration packet successfully decoded",
          "Error: Packet already processed"}},
        {"token of hour 12", Packet("2026121012", "SAVEISP", kNewIsp), nullptr, Stored, kOldIsp,
         {"Error: Remote configuration failed. Password not valid." + seeLog, "New message received"},
         {"Remote configuration packet found", "Error: password check failed",
          "Error: Remote configuration failed. Password not valid "}},
        {"seven parameters", Packet("2026121013", "SAVEISP$SAVECONTACT#1&2&3&4&5&6&7", kNewIsp), nullptr, Stored,
         kOldIsp, {"Error: Remote configuration failed." + seeLog, "New message received"},
         {"Remote configuration packet found", "Error: Too many parameters", "Password check OK",
          "Error: Remote configuration failed"}},
        {"not allowed", Packet("2026121014", "SAVEISP", kNewIsp + "x"),
         [](RemoteReceive& t) { SaveAppSetting(t.f, t.f.gProductName, "Settings", "AllowRemoteConfig", "0"); }, Stored,
         kOldIsp, {"New message received"}, {"Error: Remote configuration not allowed"}},
        {"time unknown", Packet("1970010100", "SAVEISP", kNewIsp), [](RemoteReceive& t) { t.f.gSession.SetSystemTimeSet(false); },
         Left, kOldIsp, {}, {"Error: Transceiver time unknown"}},
        {"no end line", "$XYWGHJIP$" + GetMD5Hex(f.Os.Codec, "2026121014secret123") + "$SAVEISP$PIJHGWYX$", nullptr, Stored,
         kOldIsp, {"New message received"}, {}},
    };
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SaveAppSetting(f, f.gProductName, "Settings", "AllowRemoteConfig", "1");
        f.gSession.SetSystemTimeSet(true);
        if (c.before) c.before(*this);
        QFile::remove(platform.DataFolder() + "/RemoteLog.txt");
        link.Dialogue.CommandQueue.clear();
        AddMessage(++number, c.body);
        ReadListingAndLog();
        const QByteArray index = InboxFile("in.idx");
        Fetch(number);
        if (c.fate == Deleted) {
            // It ran once its note was on the disk, and waits on the transceiver for the next fetch,
            // which deletes it and runs nothing again.
            EXPECT_EQ(link.Dialogue.CommandQueue, "");
            Fetch(number);
        }

        EXPECT_EQ(link.Dialogue.CommandQueue, c.fate == Left ? "" : "delete " + Name(number) + "\r\n");
        if (c.fate == Stored) {
            ASSERT_FALSE(IndexLines().isEmpty());
            EXPECT_TRUE(IndexLines().last().startsWith(Name(number) + ":"));
            EXPECT_EQ(InboxFile(IndexLines().last().section(':', 10)), c.body.toLatin1());
        } else {
            EXPECT_EQ(InboxFile("in.idx"), index);
        }
        EXPECT_EQ(platform.ReadDataFile("isp.dat"), c.isp);
        EXPECT_EQ(TakeBoxes(), c.boxes);
        EXPECT_EQ(LogLines(), c.log);
    }
    const QString digest = QCryptographicHash::hash(good.toLatin1(), QCryptographicHash::Sha256).toHex();
    EXPECT_EQ(platform.ReadDataFile("RemoteSeen.txt"),
              ("2026121014;" + digest + "\r\n2026121014;token;" + Token("2026121014") + "\r\n").toLatin1());
}

// Anyone who saw a packet on its way (mail systems carry it in clear) knows its token: with it,
// other commands, or the same packet a little changed, are kept as a message and run nothing,
// for as long as the token holds. A token not used yet still opens its packet.
TEST_F(RemoteReceive, ATokenOpensOnePacketOnly) {
    const QString good = Packet("2026121014", "SAVEISP", kNewIsp);
    AddMessage(1, good);
    ReadListingAndLog();
    Fetch(1);
    ASSERT_EQ(platform.ReadDataFile("isp.dat"), kNewIsp.toLatin1());
    platform.WriteDataFile("isp.dat", kOldIsp);
    TakeBoxes();
    const QString lesWest = GetIniValue(f, "[Default LES West]");
    ASSERT_NE(lesWest, "33");

    struct Case {
        const char* what;
        QString body;
        QTime utc;
    };
    const Case cases[] = {
        {"other commands", Packet("2026121014", "SETDEFLES#33&&&", ""), QTime(14, 40)},
        {"a page of its own", Packet("2026121014", "SAVEHTML#forged.htm", "<html>forged</html>"), QTime(14, 40)},
        {"the same packet with a blank added", good + " ", QTime(14, 40)},
        {"the same packet with a blank inside its payload", Packet("2026121014", "SAVEISP", " " + kNewIsp), QTime(14, 59)},
        {"in the next hour, while the token still holds", Packet("2026121014", "SETDEFLES#33&&&", ""), QTime(15, 5)},
    };
    int number = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        f.gSession.SetSystemTime(QDateTime(QDate(2026, 12, 10), c.utc, Qt::UTC));
        QFile::remove(platform.DataFolder() + "/RemoteLog.txt");
        link.Dialogue.CommandQueue.clear();
        AddMessage(++number, c.body);
        ReadListingAndLog();
        Fetch(number);

        EXPECT_EQ(link.Dialogue.CommandQueue, "delete " + Name(number) + "\r\n");
        ASSERT_FALSE(IndexLines().isEmpty());
        EXPECT_TRUE(IndexLines().last().startsWith(Name(number) + ":"));
        EXPECT_EQ(InboxFile(IndexLines().last().section(':', 10)), c.body.toLatin1());
        EXPECT_EQ(platform.ReadDataFile("isp.dat"), kOldIsp);
        EXPECT_FALSE(QFile::exists(platform.DataFolder() + "/html/forged.htm"));
        EXPECT_EQ(GetIniValue(f, "[Default LES West]"), lesWest);
        EXPECT_EQ(TakeBoxes(), QStringList{"New message received"});
        EXPECT_EQ(LogLines(), (QStringList{"Remote configuration packet found", "Password check OK",
                                           "Remote Configuration packet successfully decoded",
                                           "Error: Token already used by an earlier packet"}));
    }
    EXPECT_EQ(IndexLines().size(), std::size(cases)) << "each kept once";

    // The shore's next packet, made in the new hour.
    AddMessage(++number, Packet("2026121015", "SETDEFLES#33&&&", ""));
    ReadListingAndLog();
    Fetch(number);
    EXPECT_EQ(GetIniValue(f, "[Default LES West]"), "33");
    EXPECT_EQ(TakeBoxes(), QStringList{"Remote configuration completed successfully."});
}

// The transceiver broke the reply off, or bytes were lost on the line, and its prompt followed,
// perhaps after other output of its own: the cut packet is not carried out, writes nothing, spends
// no token and is not deleted. The whole copy fetched next is carried out, once.
TEST_F(RemoteReceive, ACutPacketIsNotCarriedOutAndTheWholeOneIs) {
    QString isp = "VERSION 100\r\n";
    for (int i = 1; i <= 14; ++i) isp += QString("Provider %1|101|||||||||E-Mail|%1||||\r\n").arg(i);
    const QString page = "<html>" + QString(1014 - 13, 'p') + "</html>";
    ASSERT_EQ(page.size(), 1014);
    const QString pagePath = platform.DataFolder() + "/html/page.htm";
    struct Case {
        const char* what;
        QString body;
        qsizetype keep;  // characters of the payload that came
        QString file;
        QByteArray before, after;
    };
    const Case cases[] = {
        {"the provider list, 10 of 14", Packet("2026121014", "SAVEISP", isp), isp.indexOf("Provider 11"),
         platform.DataFolder() + "/isp.dat", kOldIsp, isp.toLatin1()},
        {"a page, 714 of 1,014 bytes", Packet("2026121013", "SAVEHTML#page.htm", page), 714, pagePath, {},
         page.toLatin1()},
    };
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(platform.DataFolder() + "/RemoteLog.txt");
        link.Dialogue.CommandQueue.clear();
        AddMessage(++number, c.body);
        ReadListingAndLog();
        const QString whole = shell.ReplyTo("ty " + Name(number) + " -b -k");
        const qsizetype payload = whole.indexOf("$PIJHGWYX$\r\n") + 12;
        const QString seen = QString::fromLatin1(platform.ReadDataFile("RemoteSeen.txt"));
        // In the payload, in the end marker, in the token; and near the payload's end, padded by
        // the unit's restart line or a notification to the packet's length or beyond.
        QStringList cuts;
        for (const qsizetype at : {payload + c.keep, payload - 7, whole.indexOf("$XYWGHJIP$") + 20})
            cuts.append(whole.left(at) + link.Dialogue.CurrentPrompt);
        const QString text = whole.chopped(link.Dialogue.CurrentPrompt.size());
        cuts.append(text.chopped(10) + "Starting application program.\r\n" + link.Dialogue.CurrentPrompt);
        cuts.append(text.chopped(30) + "\r\nINFO 81: Message delivered.\r\n" + link.Dialogue.CurrentPrompt);
        for (const QString& cut : cuts) {
            SCOPED_TRACE(cut.right(40).toStdString());
            link.Dialogue.CommandQueue.clear();
            Dispatch(cut);
            EXPECT_EQ(platform.ReadDataFile(c.file.mid(platform.DataFolder().size() + 1)), c.before);
            EXPECT_EQ(QString::fromLatin1(platform.ReadDataFile("RemoteSeen.txt")), seen) << "no token spent";
            EXPECT_TRUE(LogLines().isEmpty()) << "not even decoded";
            EXPECT_EQ(StoredFiles(), QStringList{}) << "nor stored";
            EXPECT_EQ(link.Dialogue.CommandQueue, "\r\nty " + Name(number) + " -b -k\r\n") << "nor deleted";
            EXPECT_TRUE(TakeBoxes().isEmpty());
        }
        link.Dialogue.CommandQueue.clear();
        Dispatch(whole);
        EXPECT_EQ(platform.ReadDataFile(c.file.mid(platform.DataFolder().size() + 1)), c.after);
        EXPECT_EQ(TakeBoxes(), QStringList{"Remote configuration completed successfully."});
        EXPECT_EQ(link.Dialogue.CommandQueue, "") << "deleted by the next fetch";
        Dispatch(whole);
        EXPECT_EQ(link.Dialogue.CommandQueue, "delete " + Name(number) + "\r\n");
        // A page's own lines follow when its write's outcome comes.
        EXPECT_TRUE(LogLines().contains("Remote configuration completed successfully"));
    }
    EXPECT_EQ(StoredFiles(), QStringList{});
}

// A packet runs only once its note is on the disk, and the window thread never waits for that
// flush: while the note is held the packet stays on the transceiver, neither stored nor run,
// however often it is fetched. Once the note is on the disk the packet runs, once, and the next
// fetch deletes it. A note the disk refuses lets nothing run and is told once; the next fetch,
// the disk writing again, keeps the packet as a message.
TEST_F(RemoteReceive, APacketRunsOnlyOnceItsNoteIsOnTheDisk) {
    enum Next { Deleted, Stored };
    struct Case {
        const char* what;
        QString hour;  // of the packet's token
        int error;     // the disk's answer to the note's flushes
        QString les;   // "[Default LES West]" once the note's outcome came
        QStringList boxes, log;  // what the outcome tells (besides the disk's failure) and logs
        Next next;
    };
    const QString seeLog = "\r\nPlease refer to 'RemoteLog.txt' for details.";
    const QString key = "[Default LES West]";
    const QString before = GetIniValue(f, key);
    ASSERT_NE(before, "33");
    const Case cases[] = {
        {"the note is written", "2026121014", 0, "33", {"Remote configuration completed successfully."},
         {"Processing command SETDEFLES...", "Command SETDEFLES completed sucessfully",
          "Remote configuration completed successfully"},
         Deleted},
        {"the disk is full", "2026121013", ENOSPC, before,
         {"Error: Remote configuration failed." + seeLog},
         {"Error: 'RemoteSeen.txt' could not be written: Disk full", "Error: Remote configuration failed"}, Stored},
    };
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetIniValue(f, key, before, true);
        test::SettleWrites(f.Writes);
        const QString body = Packet(c.hour, "SETDEFLES#33&&&", "");
        AddMessage(++number, body);
        ReadListingAndLog();
        const QString seenPath = platform.DataFolder() + "/RemoteSeen.txt";
        const QByteArray seen = test::ReadBytes(seenPath);
        const int stored = IndexLines().size();
        QFile::remove(platform.DataFolder() + "/RemoteLog.txt");
        TakeBoxes();
        {
            test::HeldFlushes disk;
            disk.Fail(c.error);
            settleWrites = false;
            for (int fetch = 1; fetch <= 2; ++fetch) {
                SCOPED_TRACE(fetch);
                link.Dialogue.CommandQueue.clear();
                Fetch(number);
                QCoreApplication::sendPostedEvents();
                EXPECT_EQ(link.Dialogue.CommandQueue, "") << "left on the transceiver";
                EXPECT_EQ(IndexLines().size(), stored) << "not stored";
                EXPECT_EQ(GetIniValue(f, key), before) << "not run";
                EXPECT_TRUE(TakeBoxes().isEmpty());
            }
            ASSERT_TRUE(disk.WaitForAsked(1));
            EXPECT_TRUE(IsStagingFileOf(disk.Asked().first(), seenPath)) << disk.Asked().first().toStdString();
            EXPECT_EQ(test::ReadBytes(seenPath), seen) << "the file as it was";
            disk.Release();
            test::SettleWrites(f.Writes);
            EXPECT_EQ(disk.OnWindowThread(), QStringList{});
            settleWrites = true;
        }
        EXPECT_EQ(GetIniValue(f, key), c.les);
        QStringList boxes = TakeBoxes();
        if (c.error) {
            // The disk's failure, in the box of its episode, and then the packet's.
            ASSERT_FALSE(boxes.isEmpty());
            EXPECT_TRUE(boxes.takeFirst().startsWith("(ReceiveRemoteConfig) Error '61': Disk full.\r\nCould not save the "
                                                     "file '" + seenPath + "'."));
        }
        EXPECT_EQ(boxes, c.boxes);
        EXPECT_EQ(LogLines(), QStringList({"Remote configuration packet found", "Password check OK",
                                           "Remote Configuration packet successfully decoded"}) +
                                  c.log)
            << "decoded once";
        EXPECT_EQ(platform.ReadDataFile("RemoteSeen.txt").contains(Digest(body).toLatin1()), c.error == 0);

        SetIniValue(f, key, before, true);
        link.Dialogue.CommandQueue.clear();
        Fetch(number);
        EXPECT_EQ(link.Dialogue.CommandQueue, "delete " + Name(number) + "\r\n");
        EXPECT_EQ(GetIniValue(f, key), before) << "not run again";
        EXPECT_EQ(IndexLines().size(), stored + (c.next == Stored ? 1 : 0));
        if (c.next == Stored) {
            EXPECT_EQ(InboxFile(IndexLines().last().section(':', 10)), body.toLatin1());
        }
        EXPECT_EQ(TakeBoxes(), c.next == Stored ? QStringList{"New message received"} : QStringList{})
            << "the failure told once";
    }
}

// A packet's lines in RemoteLog.txt, the record of what it changed, are flushed after what it
// wrote, on the same writer, and only then does it count as carried out: until that flush is
// back the packet stays on the transceiver, so that a power cut meanwhile cannot leave a change
// without its record.
TEST_F(RemoteReceive, APacketCountsAsCarriedOutOnceItsLogIsOnTheDisk) {
    const QString key = "[Default LES West]";
    const QString ini = GetIniFilePath(f);
    const QString remoteLog = platform.DataFolder() + "/RemoteLog.txt";
    ASSERT_NE(GetIniValue(f, key), "33");
    AddMessage(1, Packet("2026121014", "SETDEFLES#33&&&", ""));
    ReadListingAndLog();
    test::SettleWrites(f.Writes);
    {
        test::HeldFlushes disk;
        settleWrites = false;
        Fetch(1);
        // The flushes go on one at a time, with the outcomes they post, until the log's is asked
        // for: that one is held.
        qsizetype let = 0;
        QElapsedTimer waited;
        waited.start();
        for (;;) {
            QCoreApplication::sendPostedEvents();
            const QStringList asked = disk.Asked();
            if (asked.size() > let) {
                if (asked[let] == remoteLog) break;
                disk.Let(1);
                ++let;
                continue;
            }
            ASSERT_LT(waited.elapsed(), 10000) << asked.join(", ").toStdString();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        const QStringList before = disk.Done();
        EXPECT_TRUE(std::any_of(before.begin(), before.end(), [&](const QString& p) { return IsStagingFileOf(p, ini); }))
            << "the packet's change flushed first: " << before.join(", ").toStdString();
        EXPECT_EQ(GetIniValue(f, key), "33");
        EXPECT_TRUE(test::ReadBytes(remoteLog).endsWith("  Remote configuration completed successfully\r\n"));

        link.Dialogue.CommandQueue.clear();
        Fetch(1);
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(link.Dialogue.CommandQueue, "") << "left on the transceiver until its log is on the disk";

        disk.Release();
        test::SettleWrites(f.Writes);
        EXPECT_EQ(disk.Done().last(), platform.DataFolder()) << "the log's folder last";
        EXPECT_EQ(disk.OnWindowThread(), QStringList());
        settleWrites = true;
    }
    Fetch(1);
    EXPECT_EQ(link.Dialogue.CommandQueue, "delete " + Name(1) + "\r\n");
    EXPECT_EQ(TakeBoxes(), QStringList{"Remote configuration completed successfully."});
}

// A run of the program over the fixture's data folder: the message and remote areas, with what the
// start reads (the settings file, the address book, the store folders, the packets noted).
struct ProgramRun {
    Messages M;
    Remote R;
    ProgramRun(const test::TestPlatform& platform, Foundation& f, Link& link, IMessagesWindow* window)
        : M(f, link), R(f, link, M) {
        const auto start = platform.NotTheWindow();
        M.Window = window;
        RegisterMessageHandlers(M);
        RegisterRemoteConfig(R);
        ReadIniFile(f);
        LoadStoreFolders(M);
        M.AddressBook.Load();
        M.RemoteConfig.Seen.Load();
        test::SettleWrites(f.Writes);
    }
};

// Fetches the packet `body` in a run of the program that a power cut ends once `reached` holds: one
// outcome at a time, each after every write handed over has landed; no outcome still on its way
// at the cut reaches the program.
void FetchUntilCut(RemoteReceive& t, const QString& body, const std::function<bool(RemoteReceive&)>& reached) {
    // The packet comes as the transceiver's only message, at 14:20 on the day it was made for.
    test::SettleWrites(t.f.Writes);
    t.f.gSession.SetSystemTime(QDateTime(QDate(2026, 12, 10), QTime(14, 20), Qt::UTC));
    t.shell.Inbox.Messages.clear();
    t.AddMessage(1, body);
    t.link.Dialogue.CommandQueue.clear();
    t.TakeBoxes();
    bool there = false;
    {
        ProgramRun cutShort(t.platform, t.f, t.link, &t.messagesWindow);
        t.settleWrites = false;
        t.ReadListingAndLog();
        t.Fetch(1);
        for (int step = 0; step < 100 && !there; ++step) {
            t.f.Writes.WaitForAll();
            there = reached(t);
            if (!there) QCoreApplication::sendPostedEvents(&t.f.Writes, QEvent::MetaCall);
        }
        QCoreApplication::removePostedEvents(&t.f.Writes, QEvent::MetaCall);
    }
    t.settleWrites = true;
    ASSERT_TRUE(there);
}

// Where a power cut left a packet of three commands: the disk holds what the run wrote up to
// then (every write handed over has landed), and no outcome after it reached the program.
struct PacketCut {
    const char* what;
    std::function<bool(RemoteReceive&)> reached;  // on the disk at the cut
    int doneThen;  // commands recorded as carried out
    bool whole;    // the packet noted whole
};

// A packet carried out in part before a power cut is finished by the next start when it is fetched
// again, whatever the hour has come to: its changes are then whole, each made once, and the log
// says that it was finished and which commands ran now. One noted whole is refused as carried out.
TEST_F(RemoteReceive, APacketCutByAPowerCutIsFinishedByTheNextStart) {
    const QString page = "<p>order</p>";
    const QString body = Packet("2026121014", "SAVECONTACT#Tug&telex&5&4712345&$SETDEFLES#33&&&$SAVEHTML#order.htm", page);
    const QString digest = Digest(body);
    const QString book = platform.DataFolder() + "/addressbook/address.dat";
    const auto seenHas = [](const QString& text) {
        return [text](RemoteReceive& t) { return t.platform.ReadDataFile("RemoteSeen.txt").contains(text.toLatin1()); };
    };
    const PacketCut cuts[] = {
        {"its note landed, nothing changed yet", seenHas(";begun;" + digest), 0, false},
        {"the contact saved, not recorded", [](RemoteReceive& t) { return t.platform.ReadDataFile("addressbook/address.dat").contains("Tug:"); }, 0, false},
        {"the contact recorded", seenHas(digest + ";0;ok"), 1, false},
        {"the default LES saved, not recorded",
         [](RemoteReceive& t) { return t.platform.ReadDataFile("Tidepost.ini").contains("[Default LES West]\r\n33\r\n"); }, 1,
         false},
        {"the default LES recorded", seenHas(digest + ";1;ok"), 2, false},
        {"the page saved, not recorded", [](RemoteReceive& t) { return QFile::exists(t.platform.DataFolder() + "/html/order.htm"); }, 2, false},
        {"every command recorded", seenHas(digest + ";2;ok"), 3, false},
        {"noted whole", seenHas("2026121014;" + digest + "\r\n"), 3, true},
    };
    const QStringList decoded{"Remote configuration packet found", "Password check OK",
                              "Remote Configuration packet successfully decoded"};
    for (const PacketCut& cut : cuts) {
        SCOPED_TRACE(cut.what);
        // The data folder as before the packet came.
        QDir(platform.DataFolder() + "/html").removeRecursively();
        for (const char* name : {"RemoteSeen.txt", "RemoteLog.txt"}) QFile::remove(platform.DataFolder() + "/" + name);
        platform.WriteDataFile("addressbook/address.dat", "Ops:Email:7:ops@owner.example\r\n");
        SetIniValue(f, "[addressbook]", platform.DataFolder() + "/addressbook/", false);
        SetIniValue(f, "[Default LES West]", "12", true);
        ASSERT_NO_FATAL_FAILURE(FetchUntilCut(*this, body, cut.reached));
        EXPECT_EQ(link.Dialogue.CommandQueue, "") << "the packet is still on the transceiver";
        TakeBoxes();
        QFile::remove(platform.DataFolder() + "/RemoteLog.txt");

        // The next start, hours later: the packet's token no longer holds.
        f.gSession.SetSystemTime(QDateTime(QDate(2026, 12, 10), QTime(cut.whole ? 14 : 17, 40), Qt::UTC));
        ProgramRun next(platform, f, link, &messagesWindow);
        ReadListingAndLog();
        Fetch(1);
        QStringList log = decoded;
        if (cut.whole) {
            log << "Error: Packet already processed";
            EXPECT_EQ(InboxFile(IndexLines().last().section(':', 10)), body.toLatin1()) << "kept as a message";
            EXPECT_EQ(TakeBoxes(), QStringList{"New message received"});
        } else {
            log << QString("Finishing packet begun earlier (%1 of 3 commands carried out then)").arg(cut.doneThen);
            if (cut.doneThen < 1) {
                log << "Processing command SAVECONTACT...";
                if (QString(cut.what).startsWith("the contact saved")) log << "Address already exists and will not be overwritten";
                log << "SAVECONTACT:Address book successfully updated"
                    << "Command SAVECONTACT completed sucessfully";
            }
            if (cut.doneThen < 2) log << "Processing command SETDEFLES..." << "Command SETDEFLES completed sucessfully";
            if (cut.doneThen < 3) {
                log << "Processing command SAVEHTML...";
                log << (QString(cut.what).startsWith("the page saved") ? "SAVEHTML:File 'order.htm' already exists. Overwriting..."
                                                                      : "SAVEHTML:Creating file 'order.htm'");
                log << "SAVEHTML:Saved file order.htm"
                    << "Command SAVEHTML completed sucessfully";
            }
            log << "Remote configuration completed successfully";
            EXPECT_EQ(link.Dialogue.CommandQueue, "");
            EXPECT_EQ(TakeBoxes(), QStringList{"Remote configuration completed successfully."});
            Fetch(1);
            EXPECT_EQ(link.Dialogue.CommandQueue, "delete IN.001\r\n");
        }
        EXPECT_EQ(LogLines(), log);
        // Whole, each change once.
        EXPECT_EQ(platform.ReadDataFile("addressbook/address.dat"),
                  "Ops:Email:7:ops@owner.example\r\nTug:Telex:5:4712345");
        EXPECT_EQ(GetIniValue(f, "[Default LES West]"), "33");
        EXPECT_EQ(platform.ReadDataFile("html/order.htm"), page.toLatin1());
        EXPECT_EQ(platform.ReadDataFile("RemoteSeen.txt"),
                  ("2026121014;" + digest + "\r\n2026121014;token;" + Token("2026121014") + "\r\n").toLatin1());
        RegisterMessageHandlers(m);
    }
}

// A ship that can send: its sent-items folder, its provider "Old Mail" (LES 101) the default, a
// connected transceiver in the Atlantic West region, Ops in its address book and a debug log.
struct RemoteLogSent : RemoteReceive {
    const QString outbox = platform.DataFolder() + "/sent items";
    RemoteLogSent() {
        QDir().mkpath(outbox);
        f.gOutboxDir = outbox + "/";
        SetIniValue(f, "[outbox]", f.gOutboxDir, false);
        SetIniValue(f, "[Default ISP]", "Old Mail", false);
        SetIniValue(f, "[addressbook]", platform.DataFolder() + "/addressbook/", true);
        platform.WriteDataFile("addressbook/address.dat", "Ops:Email:7:ops@owner.example\r\n");
        platform.WriteDataFile("DebugLog.txt", "the debug log's end\r\n");
        f.gSession.SetMesConnected(true);
        f.gConfiguration.SetLastOcean(kOceanAorW);
        f.gConfiguration.SetDefaultISPLes(kOceanAorW, "101");
        test::SettleWrites(f.Writes);
    }
    // The messages made for the transceiver: their files in the sent items.
    QStringList SentFiles() const { return QDir(outbox).entryList({"*.out"}, QDir::Files, QDir::Name); }
    // The messages handed to the transceiver: their submissions queued.
    qsizetype Submitted() const { return link.Dialogue.CommandQueue.count("tx "); }
};

// A command that sends a message is recorded as sending before it sends, so that its message goes
// at most once, whatever a power cut left: a later start that finds it so recorded without a result
// sends nothing and says the log might not have gone (the shore can ask again). A command that
// writes a file is carried out again where its writes landed and its record did not, which writes
// the same again.
TEST_F(RemoteLogSent, ALogIsSentAtMostOnceAcrossAPowerCut) {
    const QString body = Packet("2026121014", "GETDEBUGLOG#Ops&100$SETDEFLES#33&&&", "");
    const QString digest = Digest(body);
    const auto seenHas = [](const QString& text) {
        return [text](RemoteReceive& t) { return t.platform.ReadDataFile("RemoteSeen.txt").contains(text.toLatin1()); };
    };
    const auto sent = [this](RemoteReceive&) { return SentFiles().size() == 1 && QFile(outbox + "/OUT.IDX").size() > 0; };
    struct Cut {
        const char* what;
        std::function<bool(RemoteReceive&)> reached;  // on the disk at the cut
        bool sentThen;     // the log's submission went to the transceiver before the cut
        bool resultThen;   // the send's result recorded before the cut
    };
    const Cut cuts[] = {
        {"recorded as sending, nothing sent yet", seenHas(digest + ";0;begun"), false, false},
        {"its file and line written, its result not recorded", sent, false, false},
        {"its result recorded", seenHas(digest + ";0;ok"), true, true},
        {"the default LES saved, not recorded",
         [](RemoteReceive& t) { return t.platform.ReadDataFile("Tidepost.ini").contains("[Default LES West]\r\n33\r\n"); },
         true, true},
    };
    const QStringList decoded{"Remote configuration packet found", "Password check OK",
                              "Remote Configuration packet successfully decoded"};
    for (const Cut& cut : cuts) {
        SCOPED_TRACE(cut.what);
        // The data folder as before the packet came.
        QDir(outbox).removeRecursively();
        QDir().mkpath(outbox);
        for (const char* name : {"RemoteSeen.txt", "RemoteLog.txt"}) QFile::remove(platform.DataFolder() + "/" + name);
        SetIniValue(f, "[Default LES West]", "12", true);
        ASSERT_NO_FATAL_FAILURE(FetchUntilCut(*this, body, cut.reached));
        EXPECT_EQ(Submitted(), cut.sentThen ? 1 : 0);
        EXPECT_FALSE(link.Dialogue.CommandQueue.contains("delete")) << "the packet is still on the transceiver";
        const QStringList filesThen = SentFiles();
        link.Dialogue.CommandQueue.clear();
        TakeBoxes();
        QFile::remove(platform.DataFolder() + "/RemoteLog.txt");

        // The next start, hours later.
        f.gSession.SetSystemTime(QDateTime(QDate(2026, 12, 10), QTime(17, 40), Qt::UTC));
        ProgramRun next(platform, f, link, &messagesWindow);
        ReadListingAndLog();
        Fetch(1);
        EXPECT_EQ(Submitted(), 0) << "not sent again";
        EXPECT_EQ(SentFiles(), filesThen);
        QStringList log = decoded;
        log << QString("Finishing packet begun earlier (%1 of 2 commands carried out then)").arg(cut.resultThen ? 1 : 0);
        if (!cut.resultThen) {
            log << "GETDEBUGLOG:Not sent again: an earlier run began to send it and was cut short"
                << "GETDEBUGLOG:Debug log might not have been sent"
                << "Command GETDEBUGLOG failed";
        }
        // Carried out again where its write landed unrecorded: the same key written again.
        log << "Processing command SETDEFLES..." << "Command SETDEFLES completed sucessfully";
        log << (cut.resultThen ? "Remote configuration completed successfully" : "Error: Remote configuration failed");
        EXPECT_EQ(LogLines(), log);
        EXPECT_EQ(TakeBoxes(), QStringList{cut.resultThen ? "Remote configuration completed successfully."
                                                          : "Error: Remote configuration failed.\r\nPlease refer to "
                                                            "'RemoteLog.txt' for details."});
        EXPECT_EQ(GetIniValue(f, "[Default LES West]"), "33");
        Fetch(1);
        EXPECT_EQ(link.Dialogue.CommandQueue, "delete IN.001\r\n");
        EXPECT_EQ(platform.ReadDataFile("RemoteSeen.txt"),
                  ("2026121014;" + digest + "\r\n2026121014;token;" + Token("2026121014") + "\r\n").toLatin1());
        RegisterMessageHandlers(m);
    }
}

// A record of sending that the disk refuses sends nothing: the command fails unsent, the run stops
// there, and the packet is told failed.
TEST_F(RemoteLogSent, ALogWhoseSendingCannotBeRecordedIsNotSent) {
    const QString body = Packet("2026121014", "GETDEBUGLOG#Ops&100$SETDEFLES#33&&&", "");
    SetIniValue(f, "[Default LES West]", "12", true);
    test::SettleWrites(f.Writes);
    AddMessage(1, body);
    ReadListingAndLog();
    settleWrites = false;
    Fetch(1);
    // The packet's note lands; what is recorded after it does not.
    ASSERT_TRUE(test::SettleOnlyTheWriter(
        f.Writes, [&] { return platform.ReadDataFile("RemoteSeen.txt").contains(";begun;" + Digest(body).toLatin1()); }));
    {
        test::FailingStaging full(platform.DataFolder() + "/RemoteSeen.txt", ENOSPC);
        test::SettleWrites(f.Writes);
    }
    settleWrites = true;
    EXPECT_EQ(Submitted(), 0);
    EXPECT_EQ(SentFiles(), QStringList());
    EXPECT_EQ(GetIniValue(f, "[Default LES West]"), "12") << "the run stopped";
    EXPECT_EQ(LogLines(), (QStringList{"Remote configuration packet found", "Password check OK",
                                       "Remote Configuration packet successfully decoded",
                                       "Processing command GETDEBUGLOG...",
                                       "Error: 'RemoteSeen.txt' could not be written: Disk full",
                                       "Command GETDEBUGLOG failed", "Error: Remote configuration failed"}));
    const QStringList boxes = TakeBoxes();
    ASSERT_FALSE(boxes.isEmpty());
    EXPECT_EQ(boxes.last(), "Error: Remote configuration failed.\r\nPlease refer to 'RemoteLog.txt' for details.");
    // Kept as a message: it was not carried out.
    link.Dialogue.CommandQueue.clear();
    Fetch(1);
    EXPECT_EQ(link.Dialogue.CommandQueue, "delete IN.001\r\n");
    EXPECT_EQ(InboxFile(IndexLines().last().section(':', 10)), body.toLatin1());
}

// A page the disk does not take fails its command, and the packet is told failed: every line of
// the command, its result and the packet's outcome follow the write's outcome, and the next
// command runs after it.
TEST_F(RemoteReceive, APageThatCannotBeWrittenFailsThePacket) {
    struct Case {
        const char* what;
        QString param;
        std::function<void(RemoteReceive&)> before;
        QStringList lines;  // of the page's command, after its "Processing" line
    };
    const Case cases[] = {
        {"a file where its folder would be", "forms\\\\order.htm",
         [](RemoteReceive& t) { t.platform.WriteDataFile("html/forms", "a file"); },
         {"SAVEHTML:Creating file 'order.htm'", "SAVEHTML:Error '76' Path not found",
          "SAVEHTML:File 'order.htm' might not have been saved"}},
        {"a full disk", "order.htm", nullptr,
         {"SAVEHTML:Creating file 'order.htm'", "SAVEHTML:Error '61' Disk full",
          "SAVEHTML:File 'order.htm' might not have been saved"}},
    };
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(platform.DataFolder() + "/html").removeRecursively();
        if (c.before) c.before(*this);
        SetIniValue(f, "[Default LES West]", "12", true);
        test::SettleWrites(f.Writes);
        QFile::remove(platform.DataFolder() + "/RemoteLog.txt");
        link.Dialogue.CommandQueue.clear();
        TakeBoxes();
        ++number;
        AddMessage(number, Packet(number == 1 ? "2026121014" : "2026121013", "SAVEHTML#" + c.param + "$SETDEFLES#33&&&",
                                  "<p>order</p>"));
        ReadListingAndLog();
        {
            std::optional<test::FailingStaging> full;
            if (!c.before) full.emplace(platform.DataFolder() + "/html/order.htm", ENOSPC);
            Fetch(number);
        }
        EXPECT_EQ(LogLines(), QStringList({"Remote configuration packet found", "Password check OK",
                                           "Remote Configuration packet successfully decoded",
                                           "Processing command SAVEHTML..."}) +
                                  c.lines +
                                  QStringList({"Command SAVEHTML failed", "Processing command SETDEFLES...",
                                               "Command SETDEFLES completed sucessfully",
                                               "Error: Remote configuration failed"}));
        EXPECT_EQ(GetIniValue(f, "[Default LES West]"), "33");
        const QStringList boxes = TakeBoxes();
        ASSERT_FALSE(boxes.isEmpty());
        EXPECT_EQ(boxes.last(), "Error: Remote configuration failed.\r\nPlease refer to 'RemoteLog.txt' for details.");
        EXPECT_FALSE(boxes.join("\n").contains("completed successfully"));
        // It ran: deleted unstored, and a copy is refused.
        EXPECT_EQ(link.Dialogue.CommandQueue, "");
        Fetch(number);
        EXPECT_EQ(link.Dialogue.CommandQueue, "delete " + Name(number) + "\r\n");
    }
}

// Once the exit has been confirmed nothing a packet runs may come after the end's bound for the
// disk: a packet fetched then is not noted and waits on the transceiver for the next start, a note
// whose outcome comes then runs nothing, and a run stops after the command it is on. The packet
// waits, begun, on the transceiver; should the exit be cancelled, the next fetch carries out what
// is left of it.
TEST_F(RemoteReceive, NoPacketRunsOnceTheExitIsConfirmed) {
    enum When { BeforeTheFetch, WhileTheNoteIsOnItsWay, WhileTheFirstCommandRuns };
    struct Case {
        const char* what;
        When when;
        QStringList log;  // until the exit is cancelled
        int doneThen;     // commands carried out before the exit
    };
    const QStringList decoded{"Remote configuration packet found", "Password check OK",
                              "Remote Configuration packet successfully decoded"};
    const Case cases[] = {
        {"before the fetch", BeforeTheFetch, decoded + QStringList{"Program closing: packet left on the transceiver"}, 0},
        {"while the note is on its way", WhileTheNoteIsOnItsWay, decoded, 0},
        {"while the first command runs", WhileTheFirstCommandRuns,
         decoded + QStringList{"Processing command SETDEFLES...", "Command SETDEFLES completed sucessfully",
                               "Program closing: packet left on the transceiver"},
         1},
    };
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetIniValue(f, "[Default LES West]", "12", true);
        SetIniValue(f, "[Default LES East]", "112", true);
        test::SettleWrites(f.Writes);
        // A token of its own for each packet.
        f.gSession.SetSystemTime(QDateTime(QDate(2026, 12, 10), QTime(14 + number, 20), Qt::UTC));
        const QString body = Packet(QString("20261210%1").arg(14 + number), "SETDEFLES#33&&&$SETDEFLES#&133&&", "");
        AddMessage(++number, body);
        ReadListingAndLog();
        QFile::remove(platform.DataFolder() + "/RemoteLog.txt");
        link.Dialogue.ClosingDown = c.when == BeforeTheFetch;
        settleWrites = false;
        Fetch(number);
        if (c.when == WhileTheFirstCommandRuns) {
            ASSERT_TRUE(test::SettleOnlyTheWriter(f.Writes, [&] { return GetIniValue(f, "[Default LES West]") == "33"; }));
        }
        link.Dialogue.ClosingDown = true;
        test::SettleWrites(f.Writes);
        settleWrites = true;
        EXPECT_EQ(link.Dialogue.CommandQueue, "");
        EXPECT_EQ(GetIniValue(f, "[Default LES West]"), c.doneThen ? "33" : "12");
        EXPECT_EQ(GetIniValue(f, "[Default LES East]"), "112") << "the second command did not run";
        EXPECT_TRUE(TakeBoxes().isEmpty());
        EXPECT_EQ(LogLines(), c.log);
        EXPECT_EQ(platform.ReadDataFile("RemoteSeen.txt").contains(Digest(body).toLatin1()), c.when != BeforeTheFetch);

        // The exit is cancelled: the next fetch carries out what is left.
        link.Dialogue.ClosingDown = false;
        QFile::remove(platform.DataFolder() + "/RemoteLog.txt");
        ReadListingAndLog();
        Fetch(number);
        EXPECT_EQ(GetIniValue(f, "[Default LES West]"), "33");
        EXPECT_EQ(GetIniValue(f, "[Default LES East]"), "133");
        QStringList log = decoded;
        if (c.when != BeforeTheFetch)
            log << QString("Finishing packet begun earlier (%1 of 2 commands carried out then)").arg(c.doneThen);
        if (c.doneThen < 1) log << "Processing command SETDEFLES..." << "Command SETDEFLES completed sucessfully";
        log << "Processing command SETDEFLES..." << "Command SETDEFLES completed sucessfully"
            << "Remote configuration completed successfully";
        EXPECT_EQ(LogLines(), log);
        EXPECT_EQ(link.Dialogue.CommandQueue, "") << "deleted by the next fetch";
        Fetch(number);
        EXPECT_EQ(link.Dialogue.CommandQueue, "delete " + Name(number) + "\r\n");
        link.Dialogue.CommandQueue.clear();
        TakeBoxes();
    }
}

// The seen-packets file of an earlier run holds digests only: they are still honoured, and kept
// beside the lines a new packet adds.
TEST_F(RemoteReceive, ASeenFileOfAnEarlierRunIsStillRead) {
    const QString good = Packet("2026121014", "SAVEISP", kNewIsp);
    const QByteArray digest = QCryptographicHash::hash(good.toLatin1(), QCryptographicHash::Sha256).toHex();
    const QByteArray earlier = "2026121013;" + QByteArray(64, 'a') + "\r\n2026121014;" + digest + "\r\n";
    platform.WriteDataFile("RemoteSeen.txt", earlier);
    // Read at the start, as a run after the one that wrote it reads it.
    m.RemoteConfig.Seen.Load();
    test::SettleWrites(f.Writes);
    AddMessage(1, good);
    ReadListingAndLog();
    Fetch(1);
    EXPECT_EQ(platform.ReadDataFile("isp.dat"), kOldIsp);
    EXPECT_EQ(LogLines().last(), "Error: Packet already processed");
    EXPECT_EQ(InboxFile(IndexLines().last().section(':', 10)), good.toLatin1());

    const QString next = Packet("2026121013", "SAVEISP", kNewIsp);
    AddMessage(2, next);
    ReadListingAndLog();
    Fetch(2);
    EXPECT_EQ(platform.ReadDataFile("isp.dat"), kNewIsp.toLatin1());
    const QByteArray nextDigest = QCryptographicHash::hash(next.toLatin1(), QCryptographicHash::Sha256).toHex();
    EXPECT_EQ(platform.ReadDataFile("RemoteSeen.txt"),
              earlier + "2026121014;" + nextDigest + "\r\n2026121014;token;" + Token("2026121013").toLatin1() + "\r\n");
}

// The transceiver's clock steps two hours on, a packet of that hour runs, and the clock steps
// back: the first packet's token holds again, yet neither a copy of it nor another packet with its
// token runs, within either hour of the token.
TEST_F(RemoteReceive, ASpentTokenStaysSpentWhateverTheTransceiversClockDid) {
    const auto at = [this](QTime utc) { f.gSession.SetSystemTime(QDateTime(QDate(2026, 12, 10), utc, Qt::UTC)); };
    const QString first = Packet("2026121014", "SAVEISP", kNewIsp);
    AddMessage(1, first);
    ReadListingAndLog();
    Fetch(1);
    ASSERT_EQ(platform.ReadDataFile("isp.dat"), kNewIsp.toLatin1());
    Fetch(1);  // the next download deletes it
    ASSERT_EQ(link.Dialogue.CommandQueue, "delete IN.001\r\n");

    at(QTime(16, 10));
    AddMessage(2, Packet("2026121016", "SETDEFLES#33&&&", ""));
    ReadListingAndLog();
    Fetch(2);
    ASSERT_EQ(GetIniValue(f, "[Default LES West]"), "33");
    Fetch(2);
    SetIniValue(f, "[Default LES West]", "", true);
    platform.WriteDataFile("isp.dat", kOldIsp);
    TakeBoxes();

    struct Case {
        const char* what;
        QTime utc;
        QString body;
        QString refusal;
    };
    const Case cases[] = {
        {"a copy, back in the token's hour", QTime(14, 40), first, "Error: Packet already processed"},
        {"its token, back in the token's hour", QTime(14, 40), Packet("2026121014", "SETDEFLES#33&&&", ""),
         "Error: Token already used by an earlier packet"},
        {"a copy, in the hour after", QTime(15, 30), first, "Error: Packet already processed"},
        {"its token, in the hour after", QTime(15, 30), Packet("2026121014", "SETDEFLES#33&&&", ""),
         "Error: Token already used by an earlier packet"},
    };
    int number = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        at(c.utc);
        QFile::remove(platform.DataFolder() + "/RemoteLog.txt");
        AddMessage(++number, c.body);
        ReadListingAndLog();
        Fetch(number);
        EXPECT_EQ(platform.ReadDataFile("isp.dat"), kOldIsp);
        EXPECT_EQ(GetIniValue(f, "[Default LES West]"), "");
        EXPECT_EQ(LogLines().last(), c.refusal);
        EXPECT_EQ(InboxFile(IndexLines().last().section(':', 10)), c.body.toLatin1()) << "kept as a message";
    }
}

// The file keeps its newest lines up to its bound, lines of earlier runs among them; the oldest go
// first, and damaged lines go.
// The start reads what was carried out before on the writer, so that no packet's check waits for
// the disk: a packet fetched before that read is back waits on the transceiver, and runs at a
// later fetch.
TEST_F(RemoteReceive, APacketFetchedBeforeTheStartsReadIsBackWaitsOnTheTransceiver) {
    const QString good = Packet("2026121014", "SAVEISP", kNewIsp);
    AddMessage(1, good);
    ReadListingAndLog();
    m.RemoteConfig.Seen.Load();
    Fetch(1);
    EXPECT_EQ(link.Dialogue.CommandQueue, "") << "not deleted";
    EXPECT_EQ(platform.ReadDataFile("isp.dat"), kOldIsp);
    EXPECT_EQ(LogLines(), QStringList{"Program starting: packet left on the transceiver"}) << "not decoded yet";
    EXPECT_FALSE(m.RemoteConfig.Seen.Loading());

    Fetch(1);
    EXPECT_EQ(platform.ReadDataFile("isp.dat"), kNewIsp.toLatin1());
    Fetch(1);
    EXPECT_EQ(link.Dialogue.CommandQueue, "delete " + Name(1) + "\r\n");
}

TEST_F(RemoteReceive, TheSeenFileKeepsItsNewestLinesUpToItsBound) {
    QByteArray earlier = "2026121013;damaged\r\n";
    QStringList lines;
    for (qsizetype i = 0; i < kRemoteSeenMaxLines; ++i) {
        const QString digest = QCryptographicHash::hash(QByteArray::number(i), QCryptographicHash::Sha256).toHex();
        // Made months ago and a moment ago, digests alone (as earlier runs wrote them) and tokens.
        const QString hour = i % 2 ? "2026081402" : "2026121013";
        lines << (i % 3 ? hour + ";" + digest : hour + ";token;" + digest.left(32));
    }
    earlier += lines.join("\r\n").toLatin1() + "\r\n";
    platform.WriteDataFile("RemoteSeen.txt", earlier);
    // Read at the start, as a run after the one that wrote it reads it.
    m.RemoteConfig.Seen.Load();
    test::SettleWrites(f.Writes);

    const QString good = Packet("2026121014", "SAVEISP", kNewIsp);
    AddMessage(1, good);
    ReadListingAndLog();
    Fetch(1);
    ASSERT_EQ(platform.ReadDataFile("isp.dat"), kNewIsp.toLatin1());
    const QString digest = QCryptographicHash::hash(good.toLatin1(), QCryptographicHash::Sha256).toHex();
    const QStringList expected =
        lines.mid(2) + QStringList{"2026121014;" + digest, "2026121014;token;" + Token("2026121014")};
    EXPECT_EQ(QString::fromLatin1(platform.ReadDataFile("RemoteSeen.txt")).split("\r\n", Qt::SkipEmptyParts), expected);
}

}  // namespace
