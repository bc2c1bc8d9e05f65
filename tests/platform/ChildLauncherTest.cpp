#include <QCoreApplication>
#include <QTest>
#include <cstdio>
#include <gtest/gtest.h>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>
#include <unistd.h>

#include "platform/ChildLauncher.h"
#include "platform/ChildProgram.h"
#include "support/HeldDataFolder.h"
#include "support/LaunchedChildren.h"

using namespace tidepost;
using namespace tidepost::test;

namespace {

// What the launchers told while it lives.
class NewsHeard {
public:
    NewsHeard() {
        TellLauncherNews(this, [this](LauncherNews news) {
            const std::lock_guard lock(m_lock);
            m_heard.push_back(news);
        });
    }
    ~NewsHeard() { ForgetLauncherNews(this); }
    std::vector<LauncherNews> Heard() const {
        const std::lock_guard lock(m_lock);
        return m_heard;
    }

private:
    mutable std::mutex m_lock;
    std::vector<LauncherNews> m_heard;
};

// Runs one of the DISABLED_ helpers below in a process of its own (a fresh test program, with
// launchers of its own), whatever shard or report this run was given; what it wrote.
QByteArray RunHelper(const QString& name) {
    const char* gtestVariables[] = {"GTEST_SHARD_INDEX", "GTEST_TOTAL_SHARDS", "GTEST_FILTER", "GTEST_OUTPUT",
                                    "GTEST_SHARD_STATUS_FILE"};
    std::vector<std::pair<const char*, QByteArray>> saved;
    for (const char* variable : gtestVariables) {
        saved.emplace_back(variable, qgetenv(variable));
        qunsetenv(variable);
    }
    ChildProgram helper;
    Told told(helper);
    helper.Start(QCoreApplication::applicationFilePath(),
                 {"--gtest_filter=ChildLauncher.DISABLED_" + name, "--gtest_also_run_disabled_tests"},
                 ChildProgram::Input::None, ChildProgram::Output::Captured);
    for (const auto& [variable, value] : saved)
        if (!value.isNull()) qputenv(variable, value);
    // A whole test program of its own, under the sanitizers beside other test programs: its own
    // waits are bounded, this one only catches a helper that never ends.
    EXPECT_TRUE(told.WaitDone(120'000));
    return told.Output;
}

// Starts a child that lists its descriptors and names its launcher.
struct ListingChild {
    explicit ListingChild(const Script& script) : told(program) {
        program.Start(script.Path(), {}, ChildProgram::Input::None, ChildProgram::Output::Captured);
    }
    ChildProgram program;
    Told told;
};
const QByteArray kListing = "ls -l /proc/$$/fd; echo \"launcher $PPID\"";

}  // namespace

// The program makes its launchers first thing in main(), and so does every test program.
TEST(ChildLauncher, RunsInTheTestProgramAsInTheProgram) { EXPECT_TRUE(ChildLauncherRunning()); }

// A launcher killed (the out-of-memory killer, a crash, an operator) is found gone at the next
// start and replaced: the child still starts through a launcher and holds nothing of a data folder
// that does not answer, and the loss is told once, however many starts follow. The launcher forked
// by the program itself is collected, not left a zombie of ours.
TEST(ChildLauncher, AChildStartedAfterItsLauncherWasKilledHoldsNothingOfTheDataFolder) {
    HeldDataFolder folder;
    NewsHeard news;
    const Script script(kListing);
    for (int kills = 1; kills <= 3; ++kills) {
        SCOPED_TRACE(kills);
        const pid_t killed = AskedLauncher();
        ASSERT_GT(killed, 0);
        ASSERT_TRUE(KillAtOnce(killed));
        for (int start = 0; start < 2; ++start) {
            ListingChild child(script);
            ASSERT_TRUE(child.told.WaitDone());
            EXPECT_EQ(child.told.Events, "started exited-0 ");
            EXPECT_TRUE(child.program.ThroughLauncher());
            EXPECT_TRUE(child.told.Output.contains("-> "));
            EXPECT_FALSE(folder.NamedIn(child.told.Output)) << child.told.Output.constData();
            EXPECT_FALSE(child.told.Output.contains("launcher " + QByteArray::number(killed) + "\n"));
        }
        EXPECT_EQ(news.Heard(), std::vector<LauncherNews>(std::size_t(kills), LauncherNews::Replaced));
        EXPECT_NE(FactsOf(killed).Parent, ::getpid()) << "left a zombie";
        EXPECT_TRUE(ChildLauncherRunning());
    }
}

// A launcher that does not take a start at once (here stopped, its queue full) is passed by, never
// waited for and never replaced by a start from the program: the other takes the starts, and what
// the stopped one took starts once it goes on. Nothing is told: nothing was lost.
TEST(ChildLauncher, ALauncherThatDoesNotTakeAStartIsPassedBy) {
    NewsHeard news;
    const pid_t stopped = AskedLauncher();
    ASSERT_GT(stopped, 0);
    ASSERT_EQ(::kill(stopped, SIGSTOP), 0);
    struct GoesOn {
        pid_t pid;
        ~GoesOn() { ::kill(pid, SIGCONT); }
    } goesOn{stopped};
    ASSERT_TRUE(QTest::qWaitFor([&] { return FactsOf(stopped).State == "T"; }, 5000));
    // Large enough that a few fill the stopped one's queue, small enough to go with the request.
    const QString bulk(16 * 1024, u'x');
    const Script script("echo \"launcher $PPID\"");
    std::vector<std::unique_ptr<ChildProgram>> programs;
    std::vector<std::unique_ptr<Told>> told;
    for (int i = 0; i < 40; ++i) {
        programs.push_back(std::make_unique<ChildProgram>());
        told.push_back(std::make_unique<Told>(*programs.back()));
        programs.back()->Start(script.Path(), {bulk}, ChildProgram::Input::None, ChildProgram::Output::Captured);
        EXPECT_TRUE(programs.back()->ThroughLauncher()) << i;
    }
    const auto done = [&] {
        int count = 0;
        for (const auto& t : told) count += t->Done() ? 1 : 0;
        return count;
    };
    EXPECT_TRUE(QTest::qWaitFor([&] { return done() > 0; }, 10'000)) << "none started while one launcher stopped";
    ::kill(stopped, SIGCONT);
    ASSERT_TRUE(QTest::qWaitFor([&] { return done() == int(told.size()); }, 20'000));
    int byStopped = 0;
    for (const auto& t : told) {
        EXPECT_EQ(t->Events, "started exited-0 ");
        if (t->Output.contains("launcher " + QByteArray::number(stopped) + "\n")) ++byStopped;
    }
    EXPECT_GT(byStopped, 0);
    EXPECT_LT(byStopped, int(told.size()));
    EXPECT_TRUE(news.Heard().empty());
}

// Run by the test below in a process of its own: with both launchers stopped, starts wait for them
// (never started from the program), one waiting is called off, and the rest start once the
// launchers go on.
TEST(ChildLauncher, DISABLED_HelperStopsBothLaunchers) {
    std::vector<pid_t> launchers;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (launchers = LaunchersBelow(::getpid())).size() == 2; }, 10'000));
    struct GoOn {
        std::vector<pid_t> pids;
        ~GoOn() {
            for (const pid_t pid : pids) ::kill(pid, SIGCONT);
        }
    } goOn{launchers};
    for (const pid_t pid : launchers) ASSERT_EQ(::kill(pid, SIGSTOP), 0);
    const QString bulk(16 * 1024, u'x');
    const Script script("cat");
    std::vector<std::unique_ptr<ChildProgram>> programs;
    std::vector<std::unique_ptr<Told>> told;
    // More than both launchers' queues take.
    for (int i = 0; i < 40; ++i) {
        programs.push_back(std::make_unique<ChildProgram>());
        told.push_back(std::make_unique<Told>(*programs.back()));
        programs.back()->Start(script.Path(), {bulk}, ChildProgram::Input::Written, ChildProgram::Output::Captured);
        programs.back()->Write("input");
        programs.back()->CloseInput();
        EXPECT_TRUE(programs.back()->ThroughLauncher()) << i;
    }
    // Time for a few more tries while both stay stopped.
    QTest::qWait(200);
    programs.back()->Kill();
    EXPECT_TRUE(QTest::qWaitFor([&] { return told.back()->Done(); }, 5000));
    EXPECT_EQ(told.back()->Events, "could-not-start ");
    for (std::size_t i = 0; i + 1 < told.size(); ++i) EXPECT_EQ(told[i]->Events, "") << i;
    for (const pid_t pid : launchers) ::kill(pid, SIGCONT);
    for (std::size_t i = 0; i + 1 < told.size(); ++i) {
        EXPECT_TRUE(told[i]->WaitDone()) << i;
        EXPECT_EQ(told[i]->Events, "started exited-0 ") << i;
        // What was written while its start waited.
        EXPECT_EQ(told[i]->Output, "input") << i;
    }
}

TEST(ChildLauncher, StartsBothLaunchersAreTooBusyToTakeWaitForThem) {
    const QByteArray output = RunHelper("HelperStopsBothLaunchers");
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.constData();
}

// A start of any size goes to the launcher: one larger than a socket's message whole, one larger
// than an exec takes told as a start that could not be made, never made from the program.
TEST(ChildLauncher, AStartOfAnySizeGoesToTheLauncher) {
    const Script script("printf '%s' \"$@\" | wc -c");
    const struct {
        const char* what;
        int count;
        int size;
        QString events;
    } cases[] = {
        {"larger than a message", 3, 100'000, "started exited-0 "},
        {"larger than an exec takes", 60, 120'000, "could-not-start "},
        {"larger than the launcher is sent", 80, 120'000, "could-not-start "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QStringList arguments(c.count, QString(c.size, u'x'));
        ChildProgram program;
        Told told(program);
        program.Start(script.Path(), arguments, ChildProgram::Input::None, ChildProgram::Output::Captured);
        EXPECT_TRUE(told.Events.isEmpty()) << "told while Start ran";
        ASSERT_TRUE(told.WaitDone());
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(told.Events, c.events);
        EXPECT_TRUE(program.ThroughLauncher());
        if (c.events.startsWith("started")) EXPECT_EQ(told.Output.trimmed().toLongLong(), qint64(c.count) * c.size);
    }
}

// Run by the test below in a process of its own: both launchers are killed at once; children are
// then started from the program itself, and that is told once.
TEST(ChildLauncher, DISABLED_HelperLosesBothLaunchers) {
    NewsHeard news;
    // The second is made by the first as soon as that one runs.
    std::vector<pid_t> launchers;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (launchers = LaunchersBelow(::getpid())).size() == 2; }, 10'000));
    for (const pid_t pid : launchers) ::kill(pid, SIGKILL);
    for (const pid_t pid : launchers) ASSERT_TRUE(QTest::qWaitFor([pid] { return ProcessGone(pid); }, 10'000));
    const Script script(kListing);
    for (int start = 0; start < 2; ++start) {
        ListingChild child(script);
        ASSERT_TRUE(child.told.WaitDone());
        EXPECT_EQ(child.told.Events, "started exited-0 ");
        EXPECT_FALSE(child.program.ThroughLauncher());
    }
    EXPECT_EQ(news.Heard(), std::vector<LauncherNews>{LauncherNews::NoneLeft});
    EXPECT_FALSE(ChildLauncherRunning());
}

TEST(ChildLauncher, WithBothLaunchersGoneChildrenStartFromTheProgramAndThatIsToldOnce) {
    const QByteArray output = RunHelper("HelperLosesBothLaunchers");
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.constData();
}

// Run by the test below in a process of its own: starts a child through the launcher (the first,
// or after it was killed the one made by it, which the program did not fork), tells its number and
// ends at once, without letting the child go.
void EndWhileAChildRuns(bool killFirst) {
    if (killFirst) ASSERT_TRUE(KillAtOnce(AskedLauncher()));
    Script script("echo $$; exec sleep 30");
    auto* program = new ChildProgram;
    Told told(*program);
    program->Start(script.Path(), {}, ChildProgram::Input::None, ChildProgram::Output::Captured);
    ASSERT_TRUE(QTest::qWaitFor([&] { return told.Output.endsWith('\n'); }, 10'000));
    ASSERT_TRUE(program->ThroughLauncher());
    std::printf("child %s", told.Output.constData());
    std::fflush(stdout);
    ::_exit(0);
}
TEST(ChildLauncher, DISABLED_HelperEndsWhileItsChildRuns) { EndWhileAChildRuns(false); }
TEST(ChildLauncher, DISABLED_HelperEndsWhileALaterLaunchersChildRuns) { EndWhileAChildRuns(true); }

// The launchers end with the program, and the children they started and that still run end with
// them: the first launcher's and a later one's alike.
TEST(ChildLauncher, ChildrenStillRunningEndWithTheProgram) {
    for (const char* helper : {"HelperEndsWhileItsChildRuns", "HelperEndsWhileALaterLaunchersChildRuns"}) {
        SCOPED_TRACE(helper);
        const QByteArray output = RunHelper(QString::fromLatin1(helper));
        const qsizetype at = output.indexOf("child ");
        ASSERT_GE(at, 0) << output.constData();
        const pid_t pid = output.mid(at + 6).split('\n').value(0).toInt();
        ASSERT_GT(pid, 0);
        EXPECT_TRUE(QTest::qWaitFor([&] { return ProcessGone(pid); }, 10'000));
    }
}
