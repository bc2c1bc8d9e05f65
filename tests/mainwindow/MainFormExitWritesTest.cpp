#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <chrono>
#include <csignal>
#include <functional>
#include <thread>

#include "StartUpFixture.h"
#include "foundation/IniFile.h"
#include "platform/TermSignals.h"
#include "support/FileBytes.h"
#include "support/HeldFlushes.h"
#include "support/HungStaging.h"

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
        // The start's own writes of the settings file are its writer's: done before the test's.
        f.Writes.WaitForAll();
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
    ASSERT_TRUE(hung.Made());
    form->ExitWritesBound = 300ms;

    testing::internal::CaptureStderr();
    QElapsedTimer took;
    took.start();
    GetParam().run(*this);
    const qint64 ms = took.elapsed();
    const QString said = QString::fromStdString(testing::internal::GetCapturedStderr());

    EXPECT_TRUE(Ended());
    EXPECT_EQ(eventLoopLeft, 1);
    EXPECT_GE(ms, 300);
    EXPECT_LT(ms, 3000);
    EXPECT_EQ(ReadBytes(ini), before);
    const QString named = "Not written within 0.3 s at the program's end; each file keeps what it held before: \"" +
                          ini + "\"";
    EXPECT_TRUE(said.contains(named)) << said.toStdString();
    EXPECT_TRUE(QString::fromLatin1(DataFile("ErrorLog.txt")).contains(named)) << DataFile("ErrorLog.txt").toStdString();
    EXPECT_EQ(Markers(), QStringList{"#Tidepost.tmp"});
    EXPECT_NE(DataFile("Hotlist.xml"), "<missing>") << "the hot list, handed over before, was written";
}

// With every write coming back, however slowly, the end waits for them all and they land. Their
// flushes are the writer's: the window thread flushes nothing at the end.
TEST_P(ExitWrites, TheEndWaitsForThePendingWritesAndTheyLand) {
    Start();
    test::HeldFlushes flushes;
    form->ExitWritesBound = 60s;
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
    EXPECT_TRUE(flushes.Done().contains(ini + ".tmp~")) << flushes.Done().join("\n").toStdString();
    EXPECT_FALSE(said.contains("Not written")) << said.toStdString();
    EXPECT_FALSE(QString::fromLatin1(DataFile("ErrorLog.txt")).contains("Not written"));
    EXPECT_EQ(Markers(), QStringList{"Tidepost.tmp"});
}

INSTANTIATE_TEST_SUITE_P(Exits, ExitWrites, ::testing::ValuesIn(kExits),
                         [](const ::testing::TestParamInfo<ExitKind>& info) { return std::string(info.param.name); });

}  // namespace
