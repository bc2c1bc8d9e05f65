/*
 * Tests CapturedCommand: each case writes a shell script, starts it with two lines of input and a
 * timeout, spins the event loop until it ends, then checks that the end was told exactly once,
 * never during construction, along with success, timeout, launch failure and the captured text. A
 * second test starts a path where nothing exists.
 */
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "platform/CapturedCommand.h"

using namespace tidepost;

namespace {

// A program given input, whose end is told: how it ended and what it wrote.
TEST(CapturedCommand, TellsItsEndOnceWithHowTheProgramEnded) {
    QTemporaryDir folder;
    const QString script = folder.path() + "/program";
    const struct {
        const char* what;
        QByteArray body;
        bool succeeded;
        bool timedOut;
        QString written;
    } cases[] = {
        {"reads its input", "tr a-z A-Z", true, false, "PAGE ONE\nPAGE TWO"},
        {"fails", "cat > /dev/null; echo refused >&2; exit 1", false, false, "refused\n"},
        {"killed", "kill -9 $$", false, false, ""},
        {"never ends", "exec sleep 30", false, true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QFile file(script);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n" + c.body + "\n");
        file.close();
        // Without the owner's execute bit the start itself would fail, and every case would
        // wrongly report LaunchFailed.
        file.setPermissions(file.permissions() | QFileDevice::ExeOwner);

        int told = 0;
        // Only the never-ending case gets 300 ms, so its timeout comes quickly; the rest get 10 s,
        // far longer than they run.
        CapturedCommand command(script, {}, c.timedOut ? 300 : 10'000, "page one\npage two", [&told] { ++told; });
        // The end must not be told while the constructor runs, even for a program that ends at
        // once.
        EXPECT_EQ(told, 0);
        ASSERT_TRUE(QTest::qWaitFor([&] { return command.IsFinished(); }, 10'000));
        EXPECT_EQ(told, 1);
        EXPECT_EQ(command.Succeeded(), c.succeeded);
        EXPECT_EQ(command.TimedOut(), c.timedOut);
        EXPECT_FALSE(command.LaunchFailed());
        // The "fails" case expects "refused\n", written to standard error, so Written includes the
        // error output too.
        EXPECT_EQ(command.Written(), c.written);
    }
}

TEST(CapturedCommand, AProgramThatCannotStartIsTold) {
    QTemporaryDir folder;
    int told = 0;
    // The path is in a new empty temporary folder, so nothing can exist there to start.
    CapturedCommand command(folder.path() + "/missing", {}, 10'000, "input", [&told] { ++told; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return command.IsFinished(); }, 10'000));
    EXPECT_EQ(told, 1);
    EXPECT_TRUE(command.LaunchFailed());
    EXPECT_FALSE(command.Succeeded());
}

}  // namespace
