#include <QCoreApplication>
#include <QFile>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

#include "platform/ChildProgram.h"
#include "support/HeldDataFolder.h"
#include "support/LaunchedChildren.h"

using namespace tidepost;
using namespace tidepost::test;

namespace {

// The two roads a child can take: the launcher's, which the program takes, and the program's own,
// taken when there is no launcher.
struct Road {
    const char* name;
    bool launcher;
};
constexpr Road kRoads[] = {{"through the launcher", true}, {"from the program itself", false}};

}  // namespace

// A program runs, reads the input it is given and writes output and errors together; its end is
// told once, after its start and its last output, and nothing is told while Start runs.
TEST(ChildProgram, RunsAProgramAndTellsHowItEnded) {
    const struct {
        const char* what;
        QByteArray body;
        QByteArray input;
        QString events;
        QByteArray output;
    } cases[] = {
        {"reads its input", "tr a-z A-Z", "page one\npage two", "started exited-0 ", "PAGE ONE\nPAGE TWO"},
        {"fails, its error captured", "cat > /dev/null; echo refused >&2; exit 3", "x", "started exited-3 ",
         "refused\n"},
        {"has arguments and an environment", "printf '%s|%s|%s' \"$1\" \"$2\" \"$CHILD_TEST_WORD\"", {},
         "started exited-0 ", "a b|c|word"},
        {"does not read its input", "exec 0<&-; exit 0", QByteArray(256 * 1024, 'x'), "started exited-0 ", ""},
        {"killed itself", "kill -9 $$", {}, "started crashed ", ""},
    };
    qputenv("CHILD_TEST_WORD", "word");
    for (const Road& road : kRoads)
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(road.name) + ": " + c.what);
            Script script(c.body);
            ChildProgram program;
            program.UseLauncher = road.launcher;
            Told told(program);
            program.Start(script.Path(), {"a b", "c"},
                          c.input.isNull() ? ChildProgram::Input::None : ChildProgram::Input::Written,
                          ChildProgram::Output::Captured);
            if (!c.input.isNull()) {
                program.Write(c.input);
                program.CloseInput();
            }
            EXPECT_TRUE(told.Events.isEmpty()) << "told while Start ran";
            EXPECT_TRUE(program.Running());
            ASSERT_TRUE(told.WaitDone());
            QCoreApplication::sendPostedEvents();
            EXPECT_EQ(told.Events, c.events);
            EXPECT_EQ(told.Output, c.output);
            EXPECT_FALSE(program.Running());
            EXPECT_EQ(program.ThroughLauncher(), road.launcher);
        }
    qunsetenv("CHILD_TEST_WORD");
}

// A program that cannot start is told, once, and never as started.
TEST(ChildProgram, AProgramThatCannotStartIsTold) {
    Script badInterpreter("exit 0", "#!/nowhere/sh\n");
    Script notExecutable("exit 0");
    QFile::setPermissions(notExecutable.Path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const struct {
        const char* what;
        QString program;
    } cases[] = {
        {"no such file", badInterpreter.Folder() + "/missing"},
        {"its interpreter is missing", badInterpreter.Path()},
        {"not executable", notExecutable.Path()},
        {"a folder", badInterpreter.Folder()},
        {"a name not on the path", "tidepost-no-such-program"},
    };
    for (const Road& road : kRoads)
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(road.name) + ": " + c.what);
            ChildProgram program;
            program.UseLauncher = road.launcher;
            Told told(program);
            program.Start(c.program, {});
            EXPECT_TRUE(told.Events.isEmpty()) << "told while Start ran";
            ASSERT_TRUE(told.WaitDone());
            QCoreApplication::sendPostedEvents();
            EXPECT_EQ(told.Events, "could-not-start ");
            EXPECT_FALSE(program.Running());
            // A path is the launcher's to try; a name found nowhere is told before either road.
            EXPECT_EQ(program.ThroughLauncher(), road.launcher && c.program.contains('/'));
        }
}

// Killed on request, the program goes at once and its end is told; a program still running when
// its ChildProgram goes is killed too, and nothing waits for it.
TEST(ChildProgram, AChildIsEndedOnRequest) {
    for (const Road& road : kRoads)
        for (const bool byDestruction : {false, true}) {
            SCOPED_TRACE(std::string(road.name) + (byDestruction ? ": dropped" : ": killed"));
            Script script("echo $$; exec sleep 30");
            auto program = std::make_unique<ChildProgram>();
            program->UseLauncher = road.launcher;
            Told told(*program);
            program->Start(script.Path(), {}, ChildProgram::Input::None, ChildProgram::Output::Captured);
            ASSERT_TRUE(QTest::qWaitFor([&] { return told.Output.endsWith('\n'); }, 10'000));
            const pid_t pid = told.Output.trimmed().toInt();
            ASSERT_GT(pid, 0);
            EXPECT_FALSE(ProcessGone(pid));
            if (byDestruction) {
                program.reset();
            } else {
                program->Kill();
                ASSERT_TRUE(told.WaitDone());
                EXPECT_EQ(told.Events, "started crashed ");
            }
            EXPECT_TRUE(QTest::qWaitFor([&] { return ProcessGone(pid); }, 10'000));
        }
}

// A child started while this process holds files of a data folder whose disk does not answer
// starts, and holds no descriptor of the folder: closing one at its exec would have waited on the
// disk. Started from the program itself it inherits the open file, which is what the launcher is for.
TEST(ChildProgram, AChildHoldsNothingOfTheDataFolder) {
    HeldDataFolder folder;
    Script script("ls -l /proc/$$/fd");
    for (const Road& road : kRoads) {
        SCOPED_TRACE(road.name);
        ChildProgram program;
        program.UseLauncher = road.launcher;
        Told told(program);
        program.Start(script.Path(), {}, ChildProgram::Input::None, ChildProgram::Output::Captured);
        ASSERT_TRUE(told.WaitDone());
        EXPECT_EQ(told.Events, "started exited-0 ");
        EXPECT_TRUE(told.Output.contains("-> "));
        EXPECT_EQ(folder.NamedIn(told.Output), !road.launcher) << told.Output.constData();
    }
}
