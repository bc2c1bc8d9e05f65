#include <QCoreApplication>
#include <QObject>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

#include "foundation/BoundedAsk.h"
#include "support/ClockDrivenTimers.h"
#include "support/ManualClock.h"

using namespace tidepost;

namespace {

constexpr std::chrono::milliseconds kBound{1000};

struct BoundedAskTest : ::testing::Test {
    test::ManualClock clock;
    // What was given up, in order.
    QStringList gaveUp;
    BoundedAsk<QString> ask{kBound, [this](QString question) { gaveUp.append(question); }};
    test::ClockDrivenTimers timers{clock, {&ask.Bound()}};

    static void RunPosted() { QCoreApplication::sendPostedEvents(); }
    // An answer, as one comes back from another thread: the question it ended, if any.
    QString Answer(quint64 generation) { return ask.End(generation).value_or(QStringLiteral("(none)")); }
};

// The answers that end a question, and those that are dropped.
TEST_F(BoundedAskTest, AnAnswerEndsItsQuestionOnlyWhileItWaits) {
    const quint64 first = ask.Ask("first", nullptr);
    ASSERT_NE(ask.Waits(first), nullptr);
    EXPECT_TRUE(ask.Bound().isActive());
    EXPECT_EQ(Answer(first), "first");
    EXPECT_FALSE(ask.Bound().isActive());
    EXPECT_EQ(Answer(first), "(none)") << "answered once";

    // A later question takes the place of the one waiting: the earlier's answer is dropped.
    const quint64 second = ask.Ask("second", nullptr);
    const quint64 third = ask.Ask("third", nullptr);
    EXPECT_EQ(ask.Waits(second), nullptr);
    EXPECT_EQ(Answer(second), "(none)");
    EXPECT_TRUE(ask.Bound().isActive()) << "the later question still waits";
    EXPECT_EQ(Answer(third), "third");

    // The receiver has gone: its question ends with nothing handed back, within the bound or after.
    auto window = std::make_unique<QObject>();
    const quint64 gone = ask.Ask("gone", window.get());
    window.reset();
    EXPECT_EQ(Answer(gone), "(none)");
    window = std::make_unique<QObject>();
    ask.Ask("gone late", window.get());
    window.reset();
    timers.AdvanceMs(kBound.count());
    RunPosted();
    EXPECT_TRUE(gaveUp.isEmpty());
    EXPECT_FALSE(ask.Bound().isActive());
}

// Once the bound has passed the question is given up from the event loop, never within the
// timer's tick, and its answer coming later is dropped. An answer that comes before the giving up
// runs still ends it; a later question asked meanwhile is not given up with it.
TEST_F(BoundedAskTest, ABoundPassedGivesUpFromTheEventLoop) {
    const quint64 slow = ask.Ask("slow", nullptr);
    timers.AdvanceMs(kBound.count() - 1);
    RunPosted();
    EXPECT_TRUE(gaveUp.isEmpty()) << "the bound has not passed yet";
    timers.AdvanceMs(1);
    EXPECT_TRUE(gaveUp.isEmpty()) << "never within the timer's tick";
    RunPosted();
    EXPECT_EQ(gaveUp, QStringList{"slow"});
    EXPECT_EQ(Answer(slow), "(none)") << "a late answer is dropped";

    const quint64 raced = ask.Ask("raced", nullptr);
    timers.AdvanceMs(kBound.count());
    EXPECT_EQ(Answer(raced), "raced") << "answered before the giving up ran";
    RunPosted();
    EXPECT_EQ(gaveUp, QStringList{"slow"});

    ask.Ask("replaced", nullptr);
    timers.AdvanceMs(kBound.count());
    const quint64 later = ask.Ask("later", nullptr);
    RunPosted();
    EXPECT_EQ(gaveUp, QStringList{"slow"}) << "the later question took the place of the one given up";
    ASSERT_NE(ask.Waits(later), nullptr);
    timers.AdvanceMs(kBound.count());
    RunPosted();
    EXPECT_EQ(gaveUp, (QStringList{"slow", "later"}));
}

}  // namespace
