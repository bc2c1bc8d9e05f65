#include <QDir>
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <cerrno>
#include <functional>
#include <optional>

#include "foundation/RuntimeError.h"
#include "foundation/TimerTick.h"
#include "link/PeriodicPolls.h"
#include "messages/OutboxFixture.h"
#include "platform/IMessageBoxes.h"
#include "support/FailingStaging.h"
#include "support/HeldFlushes.h"

using namespace tidepost;
using namespace tidepost::test;

namespace {

using OutboxLog = OutboxFixture;

const QByteArray kInitiated1 = SubmissionLine("12070301.out", "102", "<None>", "Initiated");
const QByteArray kInitiated2 = SubmissionLine("12070302.out", " 102", "<None>", "Initiated");
const QByteArray kSending = SubmissionLine("12070303.out", "001", "OUT.021", "Sending");
const QByteArray kAuto = SubmissionLine("12070304.out", "Auto", "OUT.022", "Sending");
const QByteArray kNineFields = "12070305.out;x;102;E-Mail 7 Bit;12-07-03;09:05; 12;<None>;Initiated";

struct UpdateCase {
    const char* name;
    QByteArray before;
    std::function<int(cOutBox&)> call;
    int count;
    QByteArray after;  // empty: the file is left as it was
};

QByteArray With(QByteArray line, const QByteArray& from, const QByteArray& to) { return line.replace(from, to); }

TEST_F(OutboxLog, UpdatesChangeTheMatchingLinesAndRewriteTheLog) {
    views.Shown = 2;  // the sent-items view is on screen: a rewrite rebuilds it
    const UpdateCase cases[] = {
        {"CountingCallRewritesUnchangedWithoutEmptyLines", kInitiated1 + "\r\n\r\n" + kInitiated2 + "\r\n",
         [](cOutBox& o) { return o.UpdateOutBox("", "<None>", "Initiated", "<None>", "Initiated", true); }, 2,
         Lines({kInitiated1, kInitiated2})},
        {"NoMatchLeavesTheFileUntouched", kSending + "\n\n",
         [](cOutBox& o) { return o.UpdateOutBox("", "<None>", "Initiated", "<None>", "Initiated", true); }, 0, {}},
        {"FirstOnly", Lines({kInitiated1, kInitiated2}),
         [](cOutBox& o) { return o.UpdateOutBox("", "<None>", "Initiated", "OUT.021", "Sending", false); }, 1,
         Lines({With(kInitiated1, "<None>;Initiated", "OUT.021;Sending"), kInitiated2})},
        {"LesWithLeadingBlankMatches", Lines({kInitiated1, kInitiated2}),
         [](cOutBox& o) { return o.UpdateOutBox("102", "<None>", "", "", "Failed", true); }, 2,
         Lines({With(kInitiated1, "Initiated", "Failed"), With(kInitiated2, "Initiated", "Failed")})},
        {"LesWithLeadingZerosMatches", Lines({kSending, kAuto}),
         [](cOutBox& o) { return o.UpdateOutBox("1", "OUT.021", "", "", "Delivered", true); }, 1,
         Lines({With(kSending, "Sending", "Delivered"), kAuto})},
        {"AutoIsLesZero", Lines({kSending, kAuto}),
         [](cOutBox& o) { return o.UpdateOutBox("0", "OUT.022", "Sending", "", "Failed", true); }, 1,
         Lines({kSending, With(kAuto, "Sending", "Failed")})},
        {"OtherLesDoesNotMatch", Lines({kSending}),
         [](cOutBox& o) { return o.UpdateOutBox("112", "OUT.021", "", "", "Failed", true); }, 0, {}},
        {"StatusIsComparedExactly",
         Lines({With(kSending, "Sending", "sending"), With(kSending, "Sending", "Sending ")}),
         [](cOutBox& o) { return o.UpdateOutBox("", "OUT.021", "Sending", "", "Failed", true); }, 0, {}},
        {"ReferenceIsComparedExactly", Lines({kSending}),
         [](cOutBox& o) { return o.UpdateOutBox("", "out.021", "", "", "Failed", true); }, 0, {}},
        {"NineFieldLineStaysInPlace", Lines({kNineFields, kInitiated1}),
         [](cOutBox& o) { return o.UpdateOutBox("", "<None>", "Initiated", "", "PC Cleared", true); }, 1,
         Lines({kNineFields, With(kInitiated1, "Initiated", "PC Cleared")})},
        {"MissingFinalLineEndGetsExactlyOne", kInitiated1 + "\r\n" + kSending,
         [](cOutBox& o) { return o.UpdateOutBox("", "OUT.021", "Sending", "", "Delivered", true); }, 1,
         Lines({kInitiated1, With(kSending, "Sending", "Delivered")})},
        {"LfLinesAreRewrittenWithCrLf", kInitiated1 + "\n" + kSending + "\n",
         [](cOutBox& o) { return o.UpdateOutBox("", "OUT.021", "Sending", "", "Delivered", true); }, 1,
         Lines({kInitiated1, With(kSending, "Sending", "Delivered")})},
        {"FileUpdateKeepsEmptyLines", kInitiated1 + "\r\n\r\n" + kSending,
         [](cOutBox& o) { return o.UpdateOutBoxFile("12070303.out", "", "ConfOk", false); }, 1,
         Lines({kInitiated1, "", With(kSending, "Sending", "ConfOk")})},
        {"FileUpdateMatchesTheNameExactly", Lines({kSending}),
         [](cOutBox& o) { return o.UpdateOutBoxFile("12070303.OUT", "", "ConfOk", false); }, 0, {}},
        {"FileUpdateAllWithNewReference", Lines({kSending, kSending}),
         [](cOutBox& o) { return o.UpdateOutBoxFile("12070303.out", "LES.9", "Failed", true); }, 2,
         Lines({With(kSending, "OUT.021;Sending", "LES.9;Failed"), With(kSending, "OUT.021;Sending", "LES.9;Failed")})},
        // A report's text may hold anything: the line keeps its fields where they were.
        {"NewReferenceAndStatusStayOneFieldEach", Lines({kSending}),
         [](cOutBox& o) {
             return o.UpdateOutBoxFile("12070303.out", "47;1\t1", "Failed. Error code: '1;2\r\n>'", true);
         },
         1, Lines({With(kSending, "OUT.021;Sending", "471<HT>1;Failed. Error code: '12<CR><LF>>'")})},
        {"ReferenceIsComparedAsItWasWritten", Lines({With(kSending, "OUT.021", "47<HT>11")}),
         [](cOutBox& o) { return o.UpdateOutBox("", "47\t11", "Sending", "", "Delivered", true); }, 1,
         Lines({With(kSending, "OUT.021;Sending", "47<HT>11;Delivered")})},
    };
    for (const UpdateCase& c : cases) {
        SCOPED_TRACE(c.name);
        Write("OUT.IDX", c.before);
        grid.SetRows(1);
        EXPECT_EQ(c.call(OutBox()), c.count);
        EXPECT_EQ(Read("OUT.IDX"), c.after.isEmpty() ? c.before : c.after);
        EXPECT_EQ(Entries(), QStringList{"OUT.IDX"}) << "no OUT.BAK is left";
        // The grid is reloaded only after a rewrite.
        EXPECT_EQ(grid.Rows() > 1, c.count > 0);
    }
    // Behind another view the grid is left alone: it is built afresh when the view opens.
    views.Shown = 1;
    Write("OUT.IDX", Lines({kSending}));
    grid.SetRows(1);
    EXPECT_EQ(OutBox().UpdateOutBoxFile("12070303.out", "", "Delivered", false), 1);
    EXPECT_EQ(grid.Rows(), 1);
    EXPECT_TRUE(platform.Boxes.Shown.isEmpty());
}

// A status is shown only once the log holding it and the log's name in its folder are flushed:
// until then the view keeps what the disk held, and the window thread waits for none of it.
TEST_F(OutboxLog, AChangeCountsOnceTheLogAndItsFolderAreFlushed) {
    views.Shown = 2;
    const struct {
        const char* name;
        QByteArray before;
        std::function<void(cOutBox&)> change;
        QStringList flushes;
        QByteArray after;
        bool shown;
    } cases[] = {
        {"a status rewritten", Lines({kInitiated1, kSending}),
         [](cOutBox& o) { EXPECT_EQ(o.UpdateOutBox("", "OUT.021", "Sending", "", "Delivered", true), 1); },
         {outbox + "/OUT.BAK", outbox}, Lines({kInitiated1, With(kSending, "Sending", "Delivered")}), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m.OutBoxInstance.reset();
        Write("OUT.IDX", c.before);
        grid.SetRows(1);
        HeldFlushes disk;
        c.change(OutBox());
        for (qsizetype step = 0; step < c.flushes.size(); ++step) {
            ASSERT_TRUE(disk.WaitForAsked(size_t(step) + 1)) << step;
            EXPECT_EQ(disk.Asked().last(), c.flushes[step]) << step;
            QCoreApplication::sendPostedEvents();
            EXPECT_EQ(grid.Rows(), 1) << step;
            disk.Let(1);
        }
        SettleWrites(f.Writes);
        EXPECT_EQ(disk.Done(), c.flushes);
        EXPECT_EQ(disk.OnWindowThread(), QStringList{});
        EXPECT_EQ(grid.Rows() > 1, c.shown);
        EXPECT_EQ(Read("OUT.IDX"), c.after);
        EXPECT_TRUE(QueuedTexts().isEmpty());
    }
}

// The lines to change are found by a search of the log's bytes for the field asked: the same text
// in another field of another line (the reference "03" as field 13 of every line, the file name as
// a recipient) is passed over, and the line asked is changed wherever it stands, with either line
// end; a search that finds nothing leaves the log byte for byte.
TEST_F(OutboxLog, AChangeFindsTheLineAskedWhereverItStands) {
    const QByteArray decoyLes = SubmissionLine("12070310.out", "03", "OUT.031", "Sending");
    const QByteArray decoyName = SubmissionLine("12070311.out", "102", "OUT.032", "Sending", "12070303.out");
    const QByteArray decoyLonger = SubmissionLine("12070312.out", "102", "103", "Sending");
    const QByteArray target = SubmissionLine("12070303.out", "102", "03", "Sending");
    const QByteArray changed = With(target, "Sending", "Delivered");
    const QList<QByteArray> others = {decoyLes, decoyName, decoyLonger, kInitiated1};
    struct Call {
        const char* name;
        std::function<int(cOutBox&)> call;
    };
    const Call calls[] = {
        {"ByReference", [](cOutBox& o) { return o.UpdateOutBox("", "03", "", "", "Delivered", false); }},
        {"ByFileName", [](cOutBox& o) { return o.UpdateOutBoxFile("12070303.out", "", "Delivered", false); }},
    };
    for (const Call& call : calls) {
        for (const QByteArray& end : {QByteArray("\r\n"), QByteArray("\n")}) {
            for (qsizetype at = 0; at <= others.size(); ++at) {
                SCOPED_TRACE(std::string(call.name) + (end == "\n" ? " LF" : " CR LF") + " at " + std::to_string(at));
                QList<QByteArray> before = others, after = others;
                before.insert(at, target);
                after.insert(at, changed);
                Write("OUT.IDX", before.join(end) + end);
                EXPECT_EQ(call.call(OutBox()), 1);
                EXPECT_EQ(Read("OUT.IDX"), Lines(after));
                // The copy the program keeps follows: the next change finds the line as it is now.
                EXPECT_EQ(OutBox().UpdateOutBox("", "03", "Delivered", "", "ConfOk", false), 1);
                EXPECT_EQ(Read("OUT.IDX"), Lines(after).replace(changed, With(target, "Sending", "ConfOk")));
            }
            SCOPED_TRACE(std::string(call.name) + " not found");
            const QByteArray log = others.join(end) + end;
            Write("OUT.IDX", log);
            EXPECT_EQ(call.call(OutBox()), 0);
            EXPECT_EQ(Read("OUT.IDX"), log);
        }
    }
}

TEST_F(OutboxLog, TheLogIsFoundWhateverTheCaseOfItsName) {
    Write("out.idx", Lines({kInitiated1}));
    Write("Out.bak", "stale");
    EXPECT_EQ(OutBox().UpdateOutBox("", "<None>", "Initiated", "", "PC Cleared", true), 1);
    EXPECT_EQ(Read("out.idx"), Lines({With(kInitiated1, "Initiated", "PC Cleared")}));
    // The rewrite is staged under the program's own name and leaves another program's file alone.
    EXPECT_EQ(Entries(), (QStringList{"Out.bak", "out.idx"}));
    EXPECT_EQ(Read("Out.bak"), "stale");
}

// A sent-items folder without a log gets an empty one from its owner; a log that cannot be read
// makes the folder unusable, and each routine's box says so, naming the log.
TEST_F(OutboxLog, AnUnreadableLogShowsTheBoxOfTheRoutineAndChangesNothing) {
    const QString path = outbox + "/OUT.IDX";
    EXPECT_EQ(OutBox().UpdateOutBox("", "<None>", "", "", "Failed", true), 0);
    EXPECT_TRUE(platform.Boxes.Shown.isEmpty());
    EXPECT_EQ(Entries(), QStringList{"OUT.IDX"}) << "the missing log is made, empty";
    EXPECT_EQ(Read("OUT.IDX"), "");

    // A folder in the log's place cannot be read; the text names the log.
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QDir().mkdir(path));
    LoadSentItems();
    struct Case {
        const char* name;
        std::function<int(cOutBox&)> call;
        QString text;
        QString title;
    } const cases[] = {
        {"UpdateOutBox", [](cOutBox& o) { return o.UpdateOutBox("", "<None>", "", "", "Failed", true); },
         "(UpdateOutBox) Error '70': Permission denied.", "Error 70"},
        {"UpdateOutBoxFile", [](cOutBox& o) { return o.UpdateOutBoxFile("x.out", "", "Failed", true); },
         "(UpdateOutBoxFile) Error '70': Permission denied.", "Error70"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform.Boxes.Shown.clear();
        EXPECT_EQ(c.call(GetOutBox(m)), 0);
        ASSERT_EQ(platform.Boxes.Shown.size(), 1);
        EXPECT_EQ(platform.Boxes.Shown[0].text,
                  c.text + "\r\nCould not open the file '" + path +
                      "'.\r\nPlease make sure you have write access to this directory and file, and that the file is "
                      "not opened by another process.");
        EXPECT_EQ(platform.Boxes.Shown[0].title, c.title);
        EXPECT_EQ(platform.Boxes.Shown[0].buttons, MsgButtons::Ok);
    }
}

TEST_F(OutboxLog, InsideATimerTickTheBoxIsQueued) {
    ASSERT_TRUE(QDir().mkdir(outbox + "/OUT.IDX"));
    LoadSentItems();
    bool ticking = false;
    RunTimerTick(f, ticking, [&] { EXPECT_EQ(GetOutBox(m).UpdateOutBox("", "<None>", "", "", "Failed", true), 0); });
    EXPECT_TRUE(platform.Boxes.Shown.isEmpty()) << "no modal box inside the dialogue's tick";
    const QStringList told = QueuedTexts();
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].startsWith("(UpdateOutBox) Error '70': Permission denied.\r\n")) << told[0].toStdString();
}

TEST_F(OutboxLog, AWriteFailureKeepsTheOldLogWholeAndReportsTheCount) {
    const QByteArray before = Lines({kInitiated1, kInitiated2});
    Write("OUT.IDX", before);
    // OUT.BAK cannot be written when a folder has its name.
    ASSERT_TRUE(QDir().mkdir(outbox + "/OUT.BAK"));
    EXPECT_EQ(OutBox().UpdateOutBox("", "<None>", "Initiated", "", "PC Cleared", true), 2);
    EXPECT_EQ(Read("OUT.IDX"), before);
    // Told by the write's outcome, through the queue.
    QStringList told = QueuedTexts();
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].startsWith("(UpdateOutBox) Error '75': Path/File access error.\r\n"));
    EXPECT_EQ(grid.Rows(), 1) << "the grid is not reloaded";

    // The same disk failing again in the same episode is not told again.
    EXPECT_EQ(OutBox().UpdateOutBoxFile("12070302.out", "", "Failed", false), 1);
    EXPECT_EQ(Read("OUT.IDX"), before);
    EXPECT_EQ(QueuedTexts(), QStringList{});
    // In an episode of its own, the file update tells its own routine.
    f.StoreFailures = StoreFailureEpisodes{};
    EXPECT_EQ(OutBox().UpdateOutBoxFile("12070302.out", "", "Failed", false), 1);
    EXPECT_EQ(Read("OUT.IDX"), before);
    told = QueuedTexts();
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].startsWith("(UpdateOutBoxFile) Error '75': Path/File access error.\r\n"))
        << told[0].toStdString();
    EXPECT_TRUE(platform.Boxes.Shown.isEmpty());
}

// A full disk is told once while it stays full: a line appended meanwhile may fit in a block the
// disk had, and a file of a writer the box did not tell of may fit too, so neither ends the
// episode. It ends when a status is rewritten again, or when the minute's look finds room after it
// found the disk low; a disk that then fills again is told again.
TEST_F(OutboxLog, AFullDiskIsToldOnceWhateverFitsMeanwhile) {
    Write("OUT.IDX", Lines({kSending}));
    f.gEgcDir = platform.DataFolder() + "/egc";
    ASSERT_TRUE(QDir().mkpath(f.gEgcDir));
    // The disk's line says "Sending" while the disk is full: each status written meanwhile is a
    // change that waits, and that a failure tells.
    const auto rewrite = [this](const char* status) {
        EXPECT_EQ(OutBox().UpdateOutBoxFile("12070303.out", "", status, false), 1);
        SettleWrites(f.Writes);
    };
    const auto minute = [this](qint64 freeKB) {
        platform.Disk.Bytes = freeKB * 1024;
        Timer_60S_Timer(link);
        return QueuedTexts();
    };
    const struct {
        const char* what;
        std::function<void(HeldFlushes&)> recover;
    } recoveries[] = {
        {"a status rewritten",
         [&](HeldFlushes& disk) {
             disk.Fail(0);
             rewrite("ConfReq");
         }},
        {"the minute's look finds room after it found the disk low",
         [&](HeldFlushes&) {
             const QStringList warned = minute(100);
             ASSERT_EQ(warned.size(), 1);
             EXPECT_TRUE(warned[0].startsWith("Warning, Low disk space (100 kBytes)")) << warned[0].toStdString();
             EXPECT_EQ(minute(1024 * 1024), QStringList{});
         }},
    };
    const QString full = "(UpdateOutBoxFile) Error '61': Disk full.";
    HeldFlushes disk;
    disk.Release();
    for (const auto& recovery : recoveries) {
        SCOPED_TRACE(recovery.what);
        disk.Fail(ENOSPC);
        rewrite("Failed");
        QStringList told = QueuedTexts();
        ASSERT_EQ(told.size(), 1);
        EXPECT_TRUE(told[0].startsWith(full)) << told[0].toStdString();

        // A distress alert's file and line fit meanwhile.
        disk.Fail(0);
        EXPECT_TRUE(Store().AddDistressAlert(1));
        SettleWrites(f.Writes);
        EXPECT_TRUE(Read("OUT.IDX").endsWith("SEARCH & RESCUE\r\n"));
        disk.Fail(ENOSPC);
        rewrite("Delivered");
        EXPECT_EQ(QueuedTexts(), QStringList{}) << "the same full disk is not told again";

        recovery.recover(disk);
        disk.Fail(ENOSPC);
        rewrite("Failed");
        told = QueuedTexts();
        ASSERT_EQ(told.size(), 1) << "a disk that recovered and fills again is told again";
        EXPECT_TRUE(told[0].startsWith(full)) << told[0].toStdString();

        disk.Fail(0);
        rewrite("Sending");
        EXPECT_EQ(QueuedTexts(), QStringList{});
    }
}

TEST_F(OutboxLog, AddDistressAlertWritesTheAlertFileAndOneLine) {
    struct Case {
        int code;
        qint16 les;
        const char* lesText;
        const char* status;
    } const cases[] = {
        {1, 0, "Auto", "Sending"}, {2, 0, "Auto", "Conf.Ok"}, {3, 112, "112", "Failed"},
        {0, 112, "112", "Unknown"}, {7, 3, "3", "Unknown"},
    };
    Write("Out.idx", Lines({kSending}));
    QByteArray expected = Lines({kSending});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        f.gConfiguration.SetLastOcean(kOceanIor);
        f.gConfiguration.SetDistressGenLes(kOceanIor, c.les);
        EXPECT_TRUE(Store().AddDistressAlert(c.code));
        expected += QByteArray("-;MRCC;") + c.lesText + ";Distress Alert;12-07-03;09:05;-;-;" + c.status +
                    ";0;0;0;0;0;0;0;0;SEARCH & RESCUE;;;SEARCH & RESCUE\r\n";
        EXPECT_EQ(Read("Out.idx"), expected);
        EXPECT_EQ(Read("-"), "Distress Alert");
    }
    EXPECT_EQ(Entries(), (QStringList{"-", "Out.idx"}));
    EXPECT_TRUE(views.Calls.isEmpty()) << "the sent-items view is not shown";

    views.Shown = 2;
    EXPECT_TRUE(Store().AddDistressAlert(2));
    SettleWrites(f.Writes);
    EXPECT_EQ(views.Calls, QStringList{"OutboxButton_Click"}) << "the sent-items view shown is rebuilt";
}

TEST_F(OutboxLog, AddDistressAlertFailsWithoutASentItemsFolder) {
    f.gOutboxDir = outbox + "/gone/";
    f.gIniEntries.Items = {{"[outbox]", f.gOutboxDir}};
    EXPECT_TRUE(m.SentItems.AddDistressAlert(1));
    EXPECT_EQ(QueuedTexts(),
              QStringList{"(Outbox.SaveMessage) Error '76': Path not found.\r\nCould not open the file "
                          "'<Unknown file name>'.\r\nPlease make sure you have write access to this directory and "
                          "file, and that the file is not opened by another process."});
    f.gIniEntries.Items = {{"[outbox]", ""}};
    EXPECT_FALSE(m.SentItems.AddDistressAlert(1));
    EXPECT_TRUE(Entries().isEmpty());
    EXPECT_TRUE(platform.Boxes.Shown.isEmpty()) << "queued, not shown at once";
}

TEST_F(OutboxLog, TheDistressGeneratorReplyAddsThePendingAlert) {
    Write("OUT.IDX", {});
    f.gSession.SetAddDistressAlertToOutbox(true);
    f.gSession.SetDistressAlertStatus(2);
    f.gConfiguration.SetDistressGenLes(f.gConfiguration.LastOcean(), 0);
    Dispatch("se -g\r\nLES: 0\r\ncan0:/$ ");
    EXPECT_EQ(Read("OUT.IDX"),
              "-;MRCC;Auto;Distress Alert;12-07-03;09:05;-;-;Conf.Ok;0;0;0;0;0;0;0;0;SEARCH & RESCUE;;;SEARCH & "
              "RESCUE\r\n");
    EXPECT_FALSE(f.gSession.AddDistressAlertToOutbox());
    EXPECT_EQ(views.Calls, QStringList{"OutboxButton_Click"}) << "the dispatch shows the sent-items view";
}

TEST_F(OutboxLog, GetIndexValueFindsAFieldByAnother) {
    Write("OUT.IDX", Lines({"short;line", "a;b;c;d;e;f;g;OUT.020",  // 8 fields, no field 9
                            With(kSending, "0;0;0;0;03", "1;0;0;0;03"),
                            SubmissionLine("12070306.out", "102", " OUT.030 ", "Sending")}));
    struct Case {
        int refIndex;
        const char* ref;
        int field;
        const char* answer;
    } const cases[] = {
        {7, "OUT.021", 9, "1"},
        {7, "OUT.030", 9, "0"},          // the key is compared without its blanks
        {7, "OUT.030", 6, "12"},         // so is the answer
        {0, "12070303.out", 8, "Sending"},
        {7, "OUT.099", 9, "not found"},
        {7, "OUT.020", 9, "not found"},  // the first line with the key lacks the field
        {1, "line", 0, "not found"},     // lines of fewer than 8 fields are skipped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ref);
        QString data = "before";
        EXPECT_EQ(OutBox().GetIndexValue(c.refIndex, c.ref, c.field, data), 0);
        EXPECT_EQ(data, c.answer);
    }
}

TEST_F(OutboxLog, GetIndexValueLeavesTheAnswerAloneBesideAnOutboxIdx) {
    Write("OUT.IDX", Lines({kSending}));
    Write("OUTBOX.IDX", {});
    QString data = "before";
    EXPECT_EQ(OutBox().GetIndexValue(7, "OUT.021", 9, data), 0);
    EXPECT_EQ(data, "before");

    f.gIniEntries.Items = {{"[outbox]", ""}};
    EXPECT_EQ(OutBox().GetIndexValue(7, "OUT.021", 9, data), 0);
    EXPECT_EQ(data, "before");
}

TEST_F(OutboxLog, GetIndexValueHandsAnUnreadableLogToItsCaller) {
    ASSERT_TRUE(QDir().mkdir(outbox + "/OUT.IDX"));
    QString data = "before";
    try {
        OutBox().GetIndexValue(7, "OUT.021", 9, data);
        ADD_FAILURE() << "no failure reported";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.Number, 70);
    }
    EXPECT_EQ(data, "before");
}

TEST_F(OutboxLog, LongLogsCountBeyondSixteenBits) {
    QByteArray log;
    for (int i = 0; i < 40000; ++i)
        log += SubmissionLine(QString("%1.out").arg(i, 8, 10, QChar('0')), "102", "<None>", "Initiated") + "\r\n";
    Write("OUT.IDX", log);
    m.OutboxMSGrid = nullptr;
    EXPECT_EQ(OutBox().UpdateOutBox("", "<None>", "Initiated", "<None>", "Initiated", true), 40000);
    EXPECT_EQ(Read("OUT.IDX"), log);
}

// A change that waits for the log is written to its own line, wherever that line stands when the
// log can be written again; a line another program changed meanwhile is not written over, and the
// operator is told which change was not written.
TEST_F(OutboxLog, AWaitingChangeFindsItsLineOrIsToldItWasNotWritten) {
    const QByteArray delivered = With(kSending, "Sending", "Delivered");
    const QString other = platform.DataFolder() + "/other items";
    QDir().mkpath(other);
    const struct {
        const char* name;
        std::function<void()> meanwhile;
        QByteArray after;
        QStringList told;
    } cases[] = {
        {"a line appended after it", [&] { Write("OUT.IDX", Lines({kSending, kInitiated1})); },
         Lines({delivered, kInitiated1}), {}},
        {"a line put before it", [&] { Write("OUT.IDX", Lines({kInitiated1, kSending})); },
         Lines({kInitiated1, delivered}), {}},
        {"its line changed by another program",
         [&] { Write("OUT.IDX", Lines({With(kSending, "Sending", "Failed")})); },
         Lines({With(kSending, "Sending", "Failed")}),
         {"These changes were not written to the log of sent items, because another program has changed their "
          "lines there: 12070303.out (alice@example.org): Delivered."}},
        // Its owner holds the new folder's log: the change waits for its own.
        {"the sent-items folder changed", [&] { f.gOutboxDir = other + "/"; }, Lines({kSending}), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m.OutBoxInstance.reset();
        // Each case on a disk that fails for the first time: an episode of its own.
        f.StoreFailures = StoreFailureEpisodes{};
        f.gOutboxDir = outbox + "/";
        Write("OUT.IDX", Lines({kSending}));
        ASSERT_TRUE(QDir().mkdir(outbox + "/OUT.BAK"));
        EXPECT_EQ(OutBox().UpdateOutBox("", "OUT.021", "Sending", "", "Delivered", true), 1);
        ASSERT_EQ(QueuedTexts().size(), 1);
        ASSERT_TRUE(QDir().rmdir(outbox + "/OUT.BAK"));

        c.meanwhile();
        OutBox().WriteWaitingChanges();
        EXPECT_EQ(Read("OUT.IDX"), c.after);
        EXPECT_EQ(QueuedTexts(), c.told);
        const bool otherFolder = f.gOutboxDir != outbox + "/";
        EXPECT_EQ(OutBox().WaitingLines().empty(), !otherFolder);
        if (otherFolder) {
            // Back in its folder, the change reaches its line.
            f.gOutboxDir = outbox + "/";
            OutBox().WriteWaitingChanges();
            EXPECT_EQ(Read("OUT.IDX"), Lines({delivered}));
            EXPECT_TRUE(OutBox().WaitingLines().empty());
        }
        EXPECT_TRUE(platform.Boxes.Shown.isEmpty());
    }
    f.gOutboxDir = outbox + "/";
}

// Changes of one line that wait keep their order: the last one is what the log gets, and a
// change back to what the file holds leaves nothing waiting.
TEST_F(OutboxLog, WaitingChangesOfALineKeepTheirOrder) {
    Write("OUT.IDX", Lines({kInitiated1, kInitiated2}));
    ASSERT_TRUE(QDir().mkdir(outbox + "/OUT.BAK"));
    // Each report's write fails before the next report comes.
    EXPECT_EQ(OutBox().UpdateOutBox("", "<None>", "Initiated", "OUT.021", "Sending", false), 1);
    SettleWrites(f.Writes);
    EXPECT_EQ(OutBox().UpdateOutBox("", "OUT.021", "Sending", "4711", "Delivered", true), 1);
    SettleWrites(f.Writes);
    // Only the line still "Initiated" is taken by a further report for a waiting line.
    EXPECT_EQ(OutBox().UpdateOutBox("", "<None>", "Initiated", "OUT.022", "Sending", false), 1);
    SettleWrites(f.Writes);
    EXPECT_EQ(OutBox().WaitingLines(),
              (std::vector<QByteArray>{With(kInitiated1, "<None>;Initiated", "4711;Delivered"),
                                       With(kInitiated2, "<None>;Initiated", "OUT.022;Sending")}));
    EXPECT_EQ(OutBox().UpdateOutBoxFile("12070302.out", "<None>", "Initiated", false), 1);
    SettleWrites(f.Writes);
    EXPECT_EQ(OutBox().WaitingLines(),
              std::vector<QByteArray>{With(kInitiated1, "<None>;Initiated", "4711;Delivered")});
    EXPECT_EQ(Read("OUT.IDX"), Lines({kInitiated1, kInitiated2}));
    // One box for the episode, each change joining it while it waits.
    EXPECT_EQ(QueuedTexts().size(), 1);

    ASSERT_TRUE(QDir().rmdir(outbox + "/OUT.BAK"));
    OutBox().WriteWaitingChanges();
    EXPECT_EQ(Read("OUT.IDX"), Lines({With(kInitiated1, "<None>;Initiated", "4711;Delivered"), kInitiated2}));
}

// A sent item the operator deletes: its line (the first whose file name is the item's, whatever
// the other fields hold) leaves the log, byte for byte the rest kept, and then its file goes.
TEST_F(OutboxLog, ASentItemDeletedLosesItsLineAndThenItsFile) {
    const struct {
        const char* name;
        QByteArray before;
        const char* file;
        QByteArray after;
    } cases[] = {
        {"a free-text field of another line names it",
         "120703-02.out;Telex;102;x;2012-07-03;09:05;10;<None>;Sent re 120703-01.out;0\r\n"
         "120703-01.out;Telex;102;x;2012-07-03;09:05;10;<None>;Initiated;0\r\n",
         "120703-01.out", "120703-02.out;Telex;102;x;2012-07-03;09:05;10;<None>;Sent re 120703-01.out;0\r\n"},
        {"LF alone and mixed line ends are kept as they are", "a.out;1\nb.out;2\r\nc.out;3\r", "b.out",
         "a.out;1\nc.out;3\r"},
        {"only the first of two lines", "a.out;1\r\n\r\na.out;2\r\n", "a.out", "\r\na.out;2\r\n"},
        {"the name must match whole and in case", "x-a.out;1\r\nA.OUT;2\r\na.out2;3\r\n", "a.out",
         "x-a.out;1\r\nA.OUT;2\r\na.out2;3\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m.OutBoxInstance.reset();
        Write("OUT.IDX", c.before);
        Write(c.file, "text");
        std::optional<StoreFolder::Removal> outcome;
        Store().Remove(c.file, nullptr, [&](const StoreFolder::Removal& o) { outcome = o; });
        EXPECT_EQ(Read("OUT.IDX"), c.after);
        ASSERT_TRUE(outcome);
        EXPECT_FALSE(outcome->Line);
        EXPECT_FALSE(outcome->File);
        EXPECT_EQ(Entries(), QStringList{"OUT.IDX"}) << "the file went, and no staging file stays";
        EXPECT_TRUE(QueuedTexts().isEmpty());
    }
}

// The log cannot lose the line (it cannot be rewritten, or not even read): the line and the file
// stay, and the outcome says why. Nothing is queued here: the view that asked tells it.
TEST_F(OutboxLog, ASentItemWhoseLineCannotGoKeepsItsFile) {
    const QByteArray before = Lines({kInitiated1, kInitiated2});
    Write("OUT.IDX", before);
    Write("12070302.out", "text");
    ASSERT_TRUE(QDir().mkdir(outbox + "/OUT.BAK"));
    std::optional<StoreFolder::Removal> outcome;
    Store().Remove("12070302.out", nullptr, [&](const StoreFolder::Removal& o) { outcome = o; });
    EXPECT_EQ(Read("OUT.IDX"), before);
    ASSERT_TRUE(outcome);
    EXPECT_EQ(outcome->Line.number, 75);
    EXPECT_TRUE(QFile::exists(outbox + "/12070302.out"));
    EXPECT_TRUE(QueuedTexts().isEmpty());
    // The log is read afresh after the failure, and the next delete takes the line.
    ASSERT_TRUE(QDir().rmdir(outbox + "/OUT.BAK"));
    outcome.reset();
    Store().Remove("12070302.out", nullptr, [&](const StoreFolder::Removal& o) { outcome = o; });
    EXPECT_EQ(Read("OUT.IDX"), Lines({kInitiated1}));
    ASSERT_TRUE(outcome);
    EXPECT_FALSE(outcome->Line);
    EXPECT_FALSE(QFile::exists(outbox + "/12070302.out"));

    m.OutBoxInstance.reset();
    QFile::remove(outbox + "/OUT.IDX");
    ASSERT_TRUE(QDir().mkdir(outbox + "/OUT.IDX"));
    Write("12070301.out", "text");
    outcome.reset();
    Store().Remove("12070301.out", nullptr, [&](const StoreFolder::Removal& o) { outcome = o; });
    SettleWrites(f.Writes);
    ASSERT_TRUE(outcome);
    EXPECT_TRUE(outcome->Line);
    EXPECT_TRUE(QFile::exists(outbox + "/12070301.out"));
}

// A sent item deleted while a status write of the log waits for the disk: the delete follows that
// write on the log's writer, from the copy, so no write is refused and nothing is told. Each flush
// is let go in turn: until the log without the line is on the disk (its staging file and the
// folder flushed), the file stays; the window thread flushes nothing.
TEST_F(OutboxLog, ASentItemDeletedWhileAStatusWriteWaitsKeepsLogAndFolderInStep) {
    views.Shown = 2;
    Write("OUT.IDX", Lines({kInitiated1, kInitiated2}));
    Write("12070301.out", "one");
    Write("12070302.out", "two");
    HeldFlushes disk;
    EXPECT_EQ(OutBox().UpdateOutBox("", "<None>", "Initiated", "OUT.021", "Sending", false), 1);
    ASSERT_TRUE(disk.WaitForAsked(1));
    std::optional<StoreFolder::Removal> outcome;
    Store().Remove("12070302.out", nullptr, [&](const StoreFolder::Removal& o) { outcome = o; });
    // The log's two writes, and the file's removal.
    const QStringList flushes{outbox + "/OUT.BAK", outbox, outbox + "/OUT.BAK", outbox, outbox};
    for (qsizetype step = 0; step < flushes.size(); ++step) {
        ASSERT_TRUE(disk.WaitForAsked(size_t(step) + 1)) << step;
        EXPECT_EQ(disk.Asked().last(), flushes[step]) << step;
        EXPECT_EQ(QFile::exists(outbox + "/12070302.out"), step < 4) << "the file stays until its line is gone, " << step;
        QCoreApplication::sendPostedEvents();
        EXPECT_FALSE(outcome) << step;
        disk.Let(1);
    }
    SettleWrites(f.Writes);
    EXPECT_EQ(disk.Done(), flushes);
    EXPECT_EQ(disk.OnWindowThread(), QStringList{});
    ASSERT_TRUE(outcome);
    EXPECT_FALSE(outcome->Line);
    EXPECT_FALSE(outcome->File);
    EXPECT_EQ(Read("OUT.IDX"), Lines({With(kInitiated1, "<None>;Initiated", "OUT.021;Sending")}));
    EXPECT_EQ(Entries(), (QStringList{"12070301.out", "OUT.IDX"}));
    EXPECT_TRUE(QueuedTexts().isEmpty());
    EXPECT_TRUE(platform.Boxes.Shown.isEmpty());
}

}  // namespace
