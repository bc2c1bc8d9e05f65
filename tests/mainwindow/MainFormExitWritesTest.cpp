#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <functional>
#include <optional>
#include <thread>

#include "StartUpFixture.h"
#include "foundation/IniFile.h"
#include "mainwindow/RunningMarker.h"
#include "messages/MessageHandlers.h"
#include "platform/AtomicFile.h"
#include "platform/TermSignals.h"
#include "support/EndsWithin.h"
#include "support/FileBytes.h"
#include "support/HeldFlushes.h"
#include "support/HungFolder.h"
#include "support/HungStaging.h"
#include "support/ParamNames.h"
#include "support/QueuedTexts.h"
#include "support/SettleWrites.h"
#include "support/WindowThreadDiskUse.h"

using namespace tidepost;
using namespace std::chrono_literals;

namespace {

using test::ReadBytes;

struct ExitWrites;

// One way the program is ended.
struct ExitKind {
    const char* name;
    std::function<void(ExitWrites&)> run;
};

// A program that has started in order, with a setting changed in memory that its end writes.
struct ExitWrites : StartUp, ::testing::WithParamInterface<ExitKind> {
    int eventLoopLeft = 0;
    QString ini;

    void Start() {
        LoadAccepted({{"[HOST Interface]", "COM"}});
        // The start's own writes and reads are its writer's, with those their outcomes hand over
        // (the address book's read once the working folders are checked): done before the test's.
        test::SettleWrites(f.Writes);
        form->LeaveEventLoop = [this] { ++eventLoopLeft; };
        form->show();
        SetIniValue(f, "[Preferred Ocean]", "East", false);
        ini = GetIniFilePath(f);
    }
    bool Ended() const { return form->ProgramEnded(); }
    QStringList Markers() const {
        return QDir(platform.DataFolder()).entryList({"*.tmp"}, QDir::Files | QDir::Hidden, QDir::Name);
    }
    QByteArray DataFile(const QString& name) const { return ReadBytes(platform.DataFolder() + "/" + name); }
};

const ExitKind kExits[] = {
    {"Chosen", [](ExitWrites& t) { EXPECT_TRUE(t.form->close()); }},
    // As the application wires a termination signal: the end without a question.
    {"TermSignal",
     [](ExitWrites& t) {
         TermSignals termSignals;
         QObject::connect(&termSignals, &TermSignals::Received, [&t](int) { t.form->CloseWithoutQuestion(); });
         ASSERT_EQ(::raise(SIGTERM), 0);
         QElapsedTimer waited;
         waited.start();
         while (!t.Ended() && waited.elapsed() < 10000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
     }},
};

// A write that does not come back (its staging file a FIFO nobody reads, as a network disk that
// stopped answering) holds the end no longer than its bound. The file keeps what it held, the
// error log and stderr name it, and the running marker stays, so the next start says that this
// run did not end in order.
TEST_P(ExitWrites, AHungWriteHoldsTheEndOnlyForItsBound) {
    Start();
    const QByteArray before = ReadBytes(ini);
    test::HungStaging hung(ini);
    f.ExitWritesBound = 300ms;

    testing::internal::CaptureStderr();
    QElapsedTimer took;
    took.start();
    EXPECT_TRUE(test::EndsWithin(8s, [&] { GetParam().run(*this); }, [&] { hung.GoOn(EIO); }));
    const qint64 ms = took.elapsed();
    const QString said = QString::fromStdString(testing::internal::GetCapturedStderr());

    EXPECT_TRUE(Ended());
    EXPECT_EQ(eventLoopLeft, 1);
    EXPECT_GE(ms, 300);
    EXPECT_EQ(ReadBytes(ini), before);
    const QString named = "Not written at the program's end: \"" + ini +
                          "\". Each file keeps what it held before; a write still under way when the wait of 0.3 s "
                          "ran out may yet be carried out, should its disk answer again.";
    EXPECT_TRUE(said.contains(named)) << said.toStdString();
    EXPECT_TRUE(QString::fromLatin1(DataFile("ErrorLog.txt")).contains(named)) << DataFile("ErrorLog.txt").toStdString();
    EXPECT_EQ(Markers(), QStringList{"#Tidepost.tmp"});
    EXPECT_NE(DataFile("Hotlist.xml"), "<missing>") << "the hot list, handed over before, was written";
}

// With every write coming back, however slowly, the end waits for them all and they land, the
// running marker's change last. They are the writer's: the window thread flushes nothing at the
// end, and looks at no file of the data folder.
TEST_P(ExitWrites, TheEndWaitsForThePendingWritesAndTheyLand) {
    Start();
    test::WindowThreadDiskUse used(platform.DataFolder());
    test::HeldFlushes flushes;
    f.ExitWritesBound = 60s;
    std::thread releaser([&flushes] {
        flushes.WaitForAsked(1);
        std::this_thread::sleep_for(100ms);
        flushes.Release();
    });

    testing::internal::CaptureStderr();
    GetParam().run(*this);
    const QString said = QString::fromStdString(testing::internal::GetCapturedStderr());
    releaser.join();

    EXPECT_TRUE(Ended());
    EXPECT_EQ(eventLoopLeft, 1);
    EXPECT_FALSE(f.Writes.Busy());
    EXPECT_TRUE(QString::fromLatin1(DataFile("Tidepost.ini")).contains("[Preferred Ocean]\r\nEast\r\n"));
    EXPECT_NE(DataFile("Hotlist.xml"), "<missing>");
    EXPECT_EQ(flushes.OnWindowThread(), QStringList());
    const QStringList done = flushes.Done();
    EXPECT_TRUE(std::any_of(done.cbegin(), done.cend(), [&](const QString& file) { return IsStagingFileOf(file, ini); }))
        << done.join("\n").toStdString();
    EXPECT_FALSE(said.contains("Not written")) << said.toStdString();
    EXPECT_FALSE(QString::fromLatin1(DataFile("ErrorLog.txt")).contains("Not written"));
    EXPECT_EQ(Markers(), QStringList{"Tidepost.tmp"});
    EXPECT_EQ(used.Uses().join("\n").toStdString(), "");
}

// The whole data folder stops answering (a network share, a disk gone to sleep): the close-down
// looks at no file of it on the window thread and ends within its bound. What it did not write is
// named on stderr, since the error log in that folder may be the very thing that hangs, and the
// running marker stays, so that the next start says the run did not end in order.
TEST_P(ExitWrites, AHungDataFolderHoldsTheEndOnlyForItsBound) {
    Start();
    const QByteArray before = ReadBytes(ini);
    f.ExitWritesBound = 500ms;
    std::optional<test::HungFolder> hung;
    hung.emplace(platform.DataFolder());

    testing::internal::CaptureStderr();
    EXPECT_TRUE(test::EndsWithin(5s, [&] { GetParam().run(*this); }, [&] { hung->Answer(); }));
    const QString said = QString::fromStdString(testing::internal::GetCapturedStderr());

    EXPECT_TRUE(Ended());
    EXPECT_EQ(eventLoopLeft, 1);
    EXPECT_EQ(hung->OnWindowThread().join("\n").toStdString(), "");
    EXPECT_TRUE(said.contains("Not written at the program's end: ")) << said.toStdString();
    EXPECT_TRUE(said.contains("\"" + ini + "\"")) << said.toStdString();
    // The disk answers again once the program has gone: what was let go of lands nothing.
    hung.reset();
    EXPECT_EQ(ReadBytes(ini), before);
    EXPECT_EQ(Markers(), QStringList{"#Tidepost.tmp"});
}

INSTANTIATE_TEST_SUITE_P(Exits, ExitWrites, ::testing::ValuesIn(kExits),
                         [](const ::testing::TestParamInfo<ExitKind>& info) { return std::string(info.param.name); });

// The end's one bound for the disk holds whatever the disk does: a download's stores that a hung
// write keeps from the disk hold the close-down only until the bound is over, and a disk that
// refuses the end's writes (full) ends the program at once. Either way what was not written is
// named on stderr and in the error log, the running marker stays, and the next start says that
// the run did not end in order.
struct DiskAtTheEnd {
    const char* name;
    bool hungWithStoresPending;  // else the disk is full
    const char* why;             // what the end's line says of the files
};
void PrintTo(const DiskAtTheEnd& c, std::ostream* os) { *os << c.name; }

struct BoundedEnd : StartUp, ::testing::WithParamInterface<DiskAtTheEnd> {
    int eventLoopLeft = 0;
    std::optional<test::HungStaging> hung;
    std::optional<test::HeldFlushes> disk;

    void Start() {
        LoadAccepted({{"[HOST Interface]", "COM"}});
        form->LeaveEventLoop = [this] { ++eventLoopLeft; };
        form->show();
        RegisterMessageHandlers(messages);
        test::DrainErrorQueue(f);
    }
    void Unblock() {
        if (hung) hung->GoOn(EIO);
        if (disk) disk->Release();
    }
    QStringList Markers() const {
        return QDir(platform.DataFolder()).entryList({"*.tmp"}, QDir::Files | QDir::Hidden, QDir::Name);
    }
};

TEST_P(BoundedEnd, TheEndNamesWhatItDidNotWriteAndTheNextStartSaysSo) {
    const DiskAtTheEnd& c = GetParam();
    Start();
    // The close-down's wait for the stores takes its share of the bound (4 s), the writers get the
    // rest (1 s of real time), and the end comes within the test's own deadline.
    f.ExitWritesBound = 5s;
    const QString ini = GetIniFilePath(f);
    const QString index = QDir(f.gInboxDir).filePath("in.idx");
    QStringList named = {ini, platform.DataFolder() + "/Hotlist.xml"};
    testing::internal::CaptureStderr();
    if (c.hungWithStoresPending) {
        hung.emplace(ini);
        SetIniValue(f, "[Preferred Ocean]", "East", false);
        WriteIniFileSoon(f);
        ASSERT_TRUE(hung->WaitUntilHeld());
        // A message stored during the download: its index line waits behind the hung write.
        messages.InboxStore.Flush({}, "IN.001", nullptr, {});
        named.append(index);
        f.gSession.SetProcessingMsgs(true);
        EXPECT_FALSE(form->close()) << "the end waits for the download";
        form->CloseDownTimer_Timer();
        platform.Clock.AdvanceMs(3'999);
        form->CloseDownTimer_Timer();
        EXPECT_FALSE(form->ProgramEnded()) << "its stores are waited for within the bound";
        platform.Clock.AdvanceMs(1);
        EXPECT_TRUE(test::EndsWithin(5s, [&] { form->CloseDownTimer_Timer(); }, [&] { Unblock(); }));
    } else {
        disk.emplace();
        disk->Release();
        disk->Fail(ENOSPC);
        EXPECT_TRUE(test::EndsWithin(5s, [&] { EXPECT_TRUE(form->close()); }, [&] { Unblock(); }));
    }
    const QString said = QString::fromStdString(testing::internal::GetCapturedStderr());
    const QString log = QString::fromLatin1(platform.ReadDataFile("ErrorLog.txt"));

    EXPECT_TRUE(form->ProgramEnded());
    EXPECT_EQ(eventLoopLeft, 1);
    for (const QString& file : named) {
        EXPECT_TRUE(said.contains("\"" + file + "\"")) << file.toStdString() << "\n" << said.toStdString();
        EXPECT_TRUE(log.contains("\"" + file + "\"")) << file.toStdString() << "\n" << log.toStdString();
    }
    EXPECT_TRUE(said.contains(c.why)) << said.toStdString();
    EXPECT_EQ(Markers(), QStringList{"#Tidepost.tmp"});
    if (disk) EXPECT_EQ(disk->OnWindowThread(), QStringList()) << "the window thread flushes nothing at the end";
    if (hung) EXPECT_EQ(hung->OnWindowThread(), QStringList());

    hung.reset();
    disk.reset();
    {
        // The next start marks the run.
        const auto start = platform.NotTheWindow();
        MarkProgramRunning(f);
    }
    EXPECT_TRUE(test::DrainErrorQueue(f).contains("Tidepost was not closed properly last time it was run."));
}

INSTANTIATE_TEST_SUITE_P(
    Disks, BoundedEnd,
    ::testing::Values(DiskAtTheEnd{"Hung write with stores pending", true,
                                   "may yet be carried out, should its disk answer again"},
                      DiskAtTheEnd{"Full disk", false, "(Error '61': Disk full)"}),
    test::ByName());

}  // namespace
