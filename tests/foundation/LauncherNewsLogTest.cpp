#include <QCoreApplication>
#include <gtest/gtest.h>

#include "foundation/Foundation.h"
#include "platform/ChildProgram.h"
#include "support/LaunchedChildren.h"
#include "support/TestPlatform.h"

using namespace tidepost;
using namespace tidepost::test;

namespace {
class LauncherNewsLogTest : public ::testing::Test {
protected:
    LauncherNewsLogTest() { f.gConfiguration.DataPath = platform.DataFolder(); }
    TestPlatform platform;
    Foundation f{platform.Os};
};
}  // namespace

// A launcher of the program's children killed is written to the error log once, however many
// starts follow, and none of them waits for it: the line is made later, on the window thread.
TEST_F(LauncherNewsLogTest, ALauncherFoundGoneIsLoggedOnce) {
    ASSERT_TRUE(KillAtOnce(AskedLauncher()));
    const Script script("exit 0");
    for (int start = 0; start < 3; ++start) {
        ChildProgram program;
        Told told(program);
        program.Start(script.Path(), {});
        if (start == 0) EXPECT_TRUE(platform.ReadDataFile("ErrorLog.txt").isEmpty()) << "written while Start ran";
        ASSERT_TRUE(told.WaitDone());
        EXPECT_EQ(told.Events, "started exited-0 ");
    }
    QCoreApplication::sendPostedEvents();
    const QByteArray log = platform.ReadDataFile("ErrorLog.txt");
    EXPECT_EQ(log.count("\r\n"), 1) << log.constData();
    EXPECT_TRUE(log.contains("The helper process that starts the program's children (the alarm's sound, the browser, "
                             "printing) had ended; another one has taken over."))
        << log.constData();
}
