#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cerrno>
#include <chrono>
#include <future>
#include <memory>
#include <optional>

#include "foundation/ExitWrites.h"
#include "foundation/Foundation.h"
#include "foundation/LogWriter.h"
#include "foundation/cErrorLog.h"
#include "platform/AtomicFile.h"
#include "platform/BackgroundWriter.h"
#include "platform/QtSettingsStore.h"
#include "support/EndsWithin.h"
#include "support/FailingStaging.h"
#include "support/FileBytes.h"
#include "support/HungFolder.h"
#include "support/HungStaging.h"
#include "support/SettleWrites.h"
#include "support/TestPlatform.h"

using namespace tidepost;
using namespace std::chrono_literals;

namespace {

using test::ReadBytes;

// A settings store whose own writer has the files the case gives pending, on a disk that answers
// at once: it records the time it was given, and its writes land in any time at all; given none,
// they are not written.
struct PendingSettingsStore : test::FakeSettingsStore {
    QStringList Pending;
    std::optional<std::chrono::milliseconds> Given;
    QStringList FinishWrites(std::chrono::milliseconds bound) override {
        Given = bound;
        if (bound > std::chrono::milliseconds(0)) Pending.clear();
        return Pending;
    }
};

// A run at its end: a data folder with its settings file, and a settings store.
struct EndingRun {
    test::TestPlatform platform;
    PendingSettingsStore settings;
    Foundation f{platform.Os};
    QString ini;

    EndingRun() {
        platform.Os.Settings = &settings;
        f.gConfiguration.DataPath = platform.DataFolder();
        ini = platform.WriteDataFile("Tidepost.ini", "old");
    }
    void WriteIniSoon() {
        f.Writes.Write(ini, [path = ini] { return WriteFileAtomic(path, "new"); });
    }
    QByteArray ErrorLogText() const { return ReadBytes(platform.DataFolder() + "/ErrorLog.txt"); }
};

struct ExitWrites : ::testing::Test, EndingRun {};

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

// A write that does not come back ends the wait at the deadline, and its files are named, each
// once, on stderr and in the error log; the hung one keeps its content. The settings store, whose
// writes were handed over last, is waited for first within the same deadline, so a hung data disk
// does not take the time its sound disk needs: its files land. A wait for the disk that the end
// had before (for the stores of a download) counts against the same deadline: once that has taken
// it whole, the store's files are not written either, and are named too.
TEST_F(ExitWrites, AHungWriteIsLetGoAtTheDeadlineAndNamed) {
    for (const auto waited : {0ms, 100ms, 300ms, 5000ms}) {
        SCOPED_TRACE(waited.count());
        EndingRun t;
        Foundation& f = t.f;
        test::HungStaging hung(t.ini);
        const QString hotList = t.platform.DataFolder() + "/Hotlist.xml";
        t.WriteIniSoon();
        f.Writes.Write(hotList, [hotList] { return WriteFileAtomic(hotList, "<HotList/>"); });
        ASSERT_TRUE(hung.WaitUntilHeld());
        const QString store = t.platform.ProgramFolder() + "/config/Tidepost.ini";
        t.settings.Pending = {store, t.ini};

        testing::internal::CaptureStderr();
        QElapsedTimer took;
        took.start();
        QStringList notWritten;
        EXPECT_TRUE(test::EndsWithin(
            5s, [&] { notWritten = FinishWritesAtExit(f, 300ms, waited); }, [&] { hung.GoOn(EIO); }));
        const qint64 ms = took.elapsed();
        const std::string said = testing::internal::GetCapturedStderr();

        const bool timeLeft = waited < 300ms;
        const QStringList named = timeLeft ? QStringList{t.ini, hotList} : QStringList{store, t.ini, hotList};
        EXPECT_EQ(notWritten, named);
        if (waited == 0ms) EXPECT_GE(ms, 300);
        ASSERT_TRUE(t.settings.Given.has_value());
        EXPECT_EQ(*t.settings.Given > 0ms, timeLeft);
        QStringList quoted;
        for (const QString& file : named) quoted.append("\"" + file + "\"");
        const QString expected = "(EndProgram) Not written at the program's end: " + quoted.join(", ") +
                                 ". Each file keeps what it held before; a write still under way when the wait "
                                 "of 0.3 s ran out may yet be carried out, should its disk answer again.";
        EXPECT_NE(said.find(("Tidepost: " + expected + "\n").toStdString()), std::string::npos) << said;
        const QString log = QString::fromLatin1(t.ErrorLogText());
        EXPECT_TRUE(log.endsWith(expected + "\r\n")) << log.toStdString();
        EXPECT_EQ(log.count("\r\n"), 1);
        EXPECT_EQ(ReadBytes(t.ini), "old");
        EXPECT_EQ(ReadBytes(hotList), "<missing>");

        // Nothing waits for those files any more, and a second end neither waits nor names them again.
        EXPECT_TRUE(test::EndsWithin(
            5s,
            [&] {
                EXPECT_FALSE(WriteFileAtomic(hotList, "mine"));
                t.settings.Pending.clear();
                EXPECT_EQ(FinishWritesAtExit(f, 10s), QStringList());
            },
            [&] { hung.GoOn(EIO); }));
        EXPECT_EQ(ReadBytes(hotList), "mine");
    }
}

// A write the disk refused (a full disk) is named too, with its error, once: the end names what
// it did not write, not only what it did not wait for. A file written again since is not named.
TEST_F(ExitWrites, AWriteThatFailedIsNamedWithItsError) {
    const QString hotList = platform.DataFolder() + "/Hotlist.xml";
    const QString les = platform.DataFolder() + "/les_por.dat";
    {
        test::FailingStaging full(hotList, ENOSPC);
        test::FailingStaging broken(les, EIO);
        f.Writes.Write(hotList, [hotList] { return WriteFileAtomic(hotList, "<HotList/>"); });
        f.Writes.Write(les, [les] { return WriteFileAtomic(les, "first"); });
        WriteIniSoon();
        f.Writes.WaitForAll();
    }
    f.Writes.Write(les, [les] { return WriteFileAtomic(les, "second"); });

    testing::internal::CaptureStderr();
    EXPECT_EQ(FinishWritesAtExit(f, 5s), QStringList{hotList});
    const std::string said = testing::internal::GetCapturedStderr();
    const QString expected = "(EndProgram) Not written at the program's end: \"" + hotList +
                             "\" (Error '61': Disk full). Each file keeps what it held before.";
    EXPECT_NE(said.find(("Tidepost: " + expected + "\n").toStdString()), std::string::npos) << said;
    EXPECT_TRUE(QString::fromLatin1(ErrorLogText()).endsWith(expected + "\r\n"));
    EXPECT_EQ(ReadBytes(ini), "new");
    EXPECT_EQ(ReadBytes(les), "second");
    EXPECT_EQ(FinishWritesAtExit(f, 5s), QStringList()) << "named once";
}

// What is told after the wait goes to the error log through the end's writer, in the order it was
// told and before the end's own line; a write that the outcomes hand over then is waited for
// within the same deadline, and named where it fails.
TEST_F(ExitWrites, WhatIsToldAfterTheWaitGoesToTheLogWithTheReport) {
    const QString hotList = platform.DataFolder() + "/Hotlist.xml";
    test::FailingStaging full(hotList, ENOSPC);
    testing::internal::CaptureStderr();
    EXPECT_EQ(FinishWritesAtExit(f, 5s, 0ms,
                                 [&] {
                                     ErrorLog(f).AddLine("first told");
                                     ErrorLog(f).AddLine("then this");
                                     f.Writes.Write(hotList, [hotList] { return WriteFileAtomic(hotList, "<HotList/>"); });
                                 }),
              QStringList{hotList});
    testing::internal::GetCapturedStderr();
    const QList<QByteArray> lines = ErrorLogText().split('\n');
    ASSERT_EQ(lines.size(), 4);
    EXPECT_TRUE(lines[0].endsWith(" first told\r"));
    EXPECT_TRUE(lines[1].endsWith(" then this\r"));
    EXPECT_TRUE(lines[2].contains("Not written at the program's end: \"" + hotList.toLatin1() + "\" (Error '61'"))
        << lines[2].toStdString();
    // Afterwards a line is appended as ever.
    ErrorLog(f).AddLine("after the end");
    test::SettleWrites(f.Writes);
    EXPECT_TRUE(ErrorLogText().endsWith(" after the end\r\n"));
}

// The end's lines in the error log go through a writer of their own, never on the window thread:
// where the error log's disk does not answer (here a write of the file another writer holds), the
// end still comes back within its bounds, and stderr has said what was not written.
TEST_F(ExitWrites, TheEndsErrorLogLinesAreWrittenOffTheWindowThreadWithinTheirBound) {
    const QString log = platform.DataFolder() + "/ErrorLog.txt";
    const QString hotList = platform.DataFolder() + "/Hotlist.xml";
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    BackgroundWriter other;
    other.Write(log, [released] {
        released.wait();
        return FileError{};
    });
    f.ExitReportBound = 20ms;
    test::FailingStaging full(hotList, ENOSPC);
    f.Writes.Write(hotList, [hotList] { return WriteFileAtomic(hotList, "<HotList/>"); });
    testing::internal::CaptureStderr();
    bool returned = false;
    EXPECT_TRUE(test::EndsWithin(
        5s,
        [&] {
            FinishWritesAtExit(f, 5s, 0ms, [&] { ErrorLog(f).AddLine("told at the end"); });
            returned = true;
        },
        [&] { release.set_value(); }))
        << "a line of the end waited on the window thread for the error log's disk";
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(returned);
    EXPECT_NE(said.find("Not written at the program's end: \"" + hotList.toStdString()), std::string::npos) << said;
    if (released.wait_for(0s) != std::future_status::ready) release.set_value();
    other.WaitForAll();
}

// A data folder that does not answer holds the logs' lines, and the error log itself: the end
// comes within its bound all the same, and names on stderr the logs it did not write and how many
// of their lines were dropped meanwhile.
TEST_F(ExitWrites, AHungDataFolderLeavesTheLogsNamedOnStderr) {
    test::HungFolder hung(platform.DataFolder());
    ErrorLog(f).AddLine("before the end");
    ASSERT_TRUE(hung.WaitUntilHolding());
    const QString chunk(1000, u'x');
    int dropped = 0;
    for (int i = 0; i < kLogWaitBound / 1000 + 10; ++i)
        if (!f.Logs.Append("CommLog.txt", chunk)) ++dropped;
    ASSERT_GT(dropped, 0);

    testing::internal::CaptureStderr();
    QStringList notWritten;
    EXPECT_TRUE(test::EndsWithin(
        5s, [&] { notWritten = FinishWritesAtExit(f, 300ms); }, [&] { hung.Answer(); }));
    const std::string said = testing::internal::GetCapturedStderr();
    const QString errorLog = platform.DataFolder() + "/ErrorLog.txt";
    const QString commLog = platform.DataFolder() + "/CommLog.txt";
    EXPECT_EQ(notWritten, (QStringList{errorLog, commLog}));
    EXPECT_NE(said.find(("\"" + errorLog + "\", \"" + commLog + "\"").toStdString()), std::string::npos) << said;
    EXPECT_NE(said.find(("(LogWriter) " + QString::number(dropped) +
                         " log lines were dropped while the data folder did not take them: CommLog.txt " +
                         QString::number(dropped) + ".\n")
                            .toStdString()),
              std::string::npos)
        << said;
    EXPECT_EQ(hung.OnWindowThread(), QStringList());
}

// A home folder that stops answering holds the account's settings: the end comes within its bound
// all the same, the data folder's writes land, and the settings file is named on stderr and in the
// error log of the data folder, which answers. Reads at the end still answer from memory.
TEST_F(ExitWrites, AHungHomeFolderIsLetGoAtTheDeadlineAndItsSettingsNamed) {
    QTemporaryDir home;
    QtSettingsStore store(home.path() + "/Tidepost");
    platform.Os.Settings = &store;
    // The run's own store comes back before this one goes.
    const std::shared_ptr<void> restore(nullptr, [&](void*) { platform.Os.Settings = &settings; });
    EXPECT_EQ(store.Get("Tidepost", "MainForm", "Left", "0"), "0");
    test::HungFolder hung(home.path());
    store.Save("Tidepost", "MainForm", "Left", "120");
    ASSERT_TRUE(hung.WaitUntilHolding());
    WriteIniSoon();

    testing::internal::CaptureStderr();
    QStringList notWritten;
    EXPECT_TRUE(test::EndsWithin(5s, [&] { notWritten = FinishWritesAtExit(f, 300ms); }, [&] { hung.Answer(); }));
    const std::string said = testing::internal::GetCapturedStderr();
    const QString file = store.FileOf("Tidepost");
    EXPECT_EQ(notWritten, QStringList{file});
    EXPECT_NE(said.find("Not written at the program's end: \"" + file.toStdString() + "\""), std::string::npos) << said;
    EXPECT_TRUE(QString::fromUtf8(ErrorLogText()).contains(file));
    EXPECT_EQ(ReadBytes(ini), "new");
    EXPECT_EQ(store.Get("Tidepost", "MainForm", "Left", "0"), "120");
    EXPECT_EQ(hung.OnWindowThread(), QStringList());
}

}  // namespace
