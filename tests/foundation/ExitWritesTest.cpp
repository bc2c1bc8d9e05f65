#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <chrono>
#include <optional>

#include "foundation/ExitWrites.h"
#include "foundation/Foundation.h"
#include "platform/AtomicFile.h"
#include "support/FileBytes.h"
#include "support/HungStaging.h"
#include "support/TestPlatform.h"

using namespace tidepost;
using namespace std::chrono_literals;

namespace {

using test::ReadBytes;

// A settings store whose own writer has the files the case gives pending: it records the time it
// was given and gives them back as not written.
struct PendingSettingsStore : test::FakeSettingsStore {
    QStringList Pending;
    std::optional<std::chrono::milliseconds> Given;
    QStringList FinishWrites(std::chrono::milliseconds bound) override {
        Given = bound;
        return Pending;
    }
};

struct ExitWrites : ::testing::Test {
    test::TestPlatform platform;
    PendingSettingsStore settings;
    Foundation f{platform.Os};
    QString ini;

    ExitWrites() {
        platform.Os.Settings = &settings;
        f.gConfiguration.DataPath = platform.DataFolder();
        ini = platform.WriteDataFile("Tidepost.ini", "old");
    }
    void WriteIniSoon() {
        f.Writes.Write(ini, [path = ini] { return WriteFileAtomic(path, "new"); });
    }
    QByteArray ErrorLogText() const { return ReadBytes(platform.DataFolder() + "/ErrorLog.txt"); }
};

// Every pending write is waited for and lands; nothing is said, and the settings store gets the
// part of the one deadline that is left.
TEST_F(ExitWrites, PendingWritesLandWithinTheBound) {
    WriteIniSoon();
    testing::internal::CaptureStderr();
    EXPECT_EQ(FinishWritesAtExit(f, 5s), QStringList());
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(ReadBytes(ini), "new");
    EXPECT_FALSE(f.Writes.Busy());
    EXPECT_EQ(ErrorLogText(), "<missing>");
    EXPECT_EQ(said.find("Not written"), std::string::npos) << said;
    ASSERT_TRUE(settings.Given.has_value());
    EXPECT_GT(*settings.Given, 0ms);
    EXPECT_LE(*settings.Given, 5000ms);
}

// A write that does not come back ends the wait at the deadline, which the settings store's wait
// shares (nothing is left of it); the files of both writers are named, each once, on stderr and
// in the error log, and the hung one keeps its content.
TEST_F(ExitWrites, AHungWriteIsLetGoAtTheDeadlineAndNamed) {
    test::HungStaging hung(ini);
    ASSERT_TRUE(hung.Made());
    const QString hotList = platform.DataFolder() + "/Hotlist.xml";
    WriteIniSoon();
    f.Writes.Write(hotList, [hotList] { return WriteFileAtomic(hotList, "<HotList/>"); });
    const QString store = platform.ProgramFolder() + "/config/Tidepost.ini";
    settings.Pending = {store, ini};

    testing::internal::CaptureStderr();
    QElapsedTimer took;
    took.start();
    const QStringList notWritten = FinishWritesAtExit(f, 300ms);
    const qint64 ms = took.elapsed();
    const std::string said = testing::internal::GetCapturedStderr();

    EXPECT_EQ(notWritten, (QStringList{ini, hotList, store}));
    EXPECT_GE(ms, 300);
    EXPECT_LT(ms, 3000) << "the exit returns at the bound";
    EXPECT_EQ(settings.Given, 0ms);
    const QString expected = "(EndProgram) Not written within 0.3 s at the program's end; each file keeps what it "
                             "held before: \"" + ini + "\", \"" + hotList + "\", \"" + store + "\"";
    EXPECT_NE(said.find(("Tidepost: " + expected + "\n").toStdString()), std::string::npos) << said;
    const QString log = QString::fromLatin1(ErrorLogText());
    EXPECT_TRUE(log.endsWith(expected + "\r\n")) << log.toStdString();
    EXPECT_EQ(log.count("\r\n"), 1);
    EXPECT_EQ(ReadBytes(ini), "old");
    EXPECT_EQ(ReadBytes(hotList), "<missing>");

    // Nothing waits for those files any more, and a second end neither waits nor names them again.
    took.restart();
    EXPECT_FALSE(WriteFileAtomic(hotList, "mine"));
    EXPECT_EQ(f.Writes.FinishWithin(10s), QStringList());
    EXPECT_LT(took.elapsed(), 1000);
    EXPECT_EQ(ReadBytes(hotList), "mine");
}

}  // namespace
