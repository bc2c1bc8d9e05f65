#include "distress/DistressTestMode.h"

#include <QTimer>

#include "distress/ITestModeWindow.h"
#include "foundation/Foundation.h"
#include "foundation/Screensaver.h"
#include "link/CommandQueue.h"
#include "link/Link.h"
#include "platform/IClock.h"

namespace tidepost {

namespace {
constexpr int kInitTimeoutMs = 10000;
constexpr int kTestModeTickMs = 60000;
constexpr int kOnTopMs = 5000;
constexpr quint8 kTestModeTicks = 20;
const QString kTestModeOn = QStringLiteral("se -q 1");
const QString kTestModeOff = QStringLiteral("se -q 0");
}  // namespace

void QueueTestModeCommand(Link& link, bool on) {
    const QString& opposite = on ? kTestModeOff : kTestModeOn;
    WithdrawCommands(link, [&](const QString& line) { return line == opposite; });
    QueueCommand(link, on ? kTestModeOn : kTestModeOff, true, true);
}

DistressTestMode::DistressTestMode(Link& link) : m_link(link) {
    const auto make = [this](const char* name) {
        auto* timer = new QTimer(this);
        timer->setObjectName(name);
        return timer;
    };
    InitTimer = make("InitTimer");
    TestModeTimer = make("TestModeTimer");
    OnTopTimer = make("OnTopTimer");
    OnTopTimer->setInterval(kOnTopMs);
    connect(InitTimer, &QTimer::timeout, this, &DistressTestMode::InitTimer_Timer);
    connect(TestModeTimer, &QTimer::timeout, this, &DistressTestMode::TestModeTimer_Timer);
    connect(OnTopTimer, &QTimer::timeout, this, &DistressTestMode::OnTopTimer_Timer);
}

void DistressTestMode::HandleEvent(int eEvent) {
    // The transceiver says no test runs: whatever it reports running later is a new test. So is
    // one the operator starts.
    if (eEvent == kTestModeLeft || (m_state == kTestIdle && eEvent == kTestStartRequested)) TestDeadlineMs.reset();
    const qint32 before = m_state;
    qint32 next = m_state;
    switch (m_state) {
    case kTestIdle:
        if (eEvent == kTestStartRequested) {
            SendTestModeOn();
            SetInitTimer(true);
            next = kTestInitiating;
        } else if (eEvent == kTestModeEntered) {
            SetTestModeTimer(true);
            next = kTestUnderTest;
        }
        break;
    case kTestInitiating:
        if (eEvent == kTestModeEntered) {
            SetInitTimer(false);
            SetTestModeTimer(true);
            next = kTestUnderTest;
        } else if (eEvent == kTestModeLeft) {
            SetInitTimer(false);
            Hide();
            next = kTestIdle;
        } else if (eEvent == kTestTimerExpired) {
            SendTestModeOff();
            SetInitTimer(true);
            next = kTestCancelling;
        }
        break;
    case kTestUnderTest:
        if (eEvent == kTestCancelPressed || eEvent == kTestTimerExpired) {
            SendTestModeOff();
            SetTestModeTimer(false);
            SetInitTimer(true);
            next = kTestCancelling;
        } else if (eEvent == kTestModeLeft) {
            SetTestModeTimer(false);
            Hide();
            next = kTestIdle;
        }
        break;
    case kTestCancelling:
        if (eEvent == kTestModeEntered) {
            SetInitTimer(false);
            SetTestModeTimer(true);
            next = kTestUnderTest;
        } else if (eEvent == kTestModeLeft || eEvent == kTestTimerExpired) {
            SetInitTimer(false);
            Hide();
            next = kTestIdle;
        }
        break;
    default: break;
    }
    if (next == m_state) return;
    m_state = next;
    // OnTopTimer runs from the entry into UnderTest to the return to Idle.
    if (m_state == kTestUnderTest) OnTopTimer->start();
    else if (m_state == kTestIdle) OnTopTimer->stop();
    if (Window) Window->ShowTestModeStatus(m_state);
    // A test found running again after its time (the link came back, or the end was never
    // confirmed) is ended at once, as its time-out would have ended it. One that the transceiver
    // kept on while being ended is ended again on the next tick instead, so that a unit that
    // answers every "se -q 0" with the test still on is not sent one after the other.
    if (m_state == kTestUnderTest && before != kTestCancelling && DeadlinePassed()) HandleEvent(kTestTimerExpired);
}

void DistressTestMode::EndTest() {
    if (m_state == kTestInitiating || m_state == kTestUnderTest) HandleEvent(kTestTimerExpired);
}

void DistressTestMode::LinkLost() {
    const std::optional<qint64> kept = TestDeadlineMs;
    HandleEvent(kTestModeLeft);
    TestDeadlineMs = kept;
}

qint64 DistressTestMode::NowMs() const {
    const IClock* clock = m_link.F.Os.Clock;
    return clock ? clock->MonotonicMs() : 0;
}

bool DistressTestMode::DeadlinePassed() const { return TestDeadlineMs && NowMs() >= *TestDeadlineMs; }

void DistressTestMode::SetInitTimer(bool on) {
    if (on) {
        InitTimer->setInterval(kInitTimeoutMs);
        InitTimer->start();
    } else {
        InitTimer->stop();
        InitTimer->setInterval(0);
    }
}

void DistressTestMode::SetTestModeTimer(bool on) {
    if (on) {
        constexpr qint64 whole = qint64(kTestModeTicks) * kTestModeTickMs;
        const qint64 now = NowMs();
        if (!TestDeadlineMs) TestDeadlineMs = now + whole;
        // A test seen again counts down what is left of its time: the first tick comes early by
        // the part of a minute that is left over, so the last one falls on the deadline. Past the
        // deadline it gets one more tick.
        const qint64 left = *TestDeadlineMs - now;
        if (left <= 0) {
            TestModeTicksLeft = 1;
            TestModeTimer->setInterval(kTestModeTickMs);
        } else {
            const qint64 counted = qMin(left, whole);
            TestModeTicksLeft = quint8((counted + kTestModeTickMs - 1) / kTestModeTickMs);
            TestModeTimer->setInterval(int(counted - qint64(TestModeTicksLeft - 1) * kTestModeTickMs));
        }
        TestModeTimer->start();
    } else {
        TestModeTimer->stop();
        TestModeTimer->setInterval(0);
    }
}

void DistressTestMode::SendTestModeOn() { QueueTestModeCommand(m_link, true); }
void DistressTestMode::SendTestModeOff() { QueueTestModeCommand(m_link, false); }

void DistressTestMode::Hide() {
    if (Window) Window->HideForGood();
}

void DistressTestMode::InitTimer_Timer() {
    SetInitTimer(false);
    HandleEvent(kTestTimerExpired);
}

void DistressTestMode::TestModeTimer_Timer() {
    // After a short first tick the rest come a minute apart.
    if (TestModeTimer->isActive() && TestModeTimer->interval() != kTestModeTickMs) TestModeTimer->setInterval(kTestModeTickMs);
    if (TestModeTicksLeft > 0) --TestModeTicksLeft;
    // The clock has the last word: ticks that came late (a busy or suspended machine) do not
    // stretch the test.
    if (TestModeTicksLeft > 0 && !DeadlinePassed()) return;
    TestModeTicksLeft = kTestModeTicks;
    SetTestModeTimer(false);
    HandleEvent(kTestTimerExpired);
}

void DistressTestMode::OnTopTimer_Timer() {
    if (Window && Window->IsVisible()) CloseRunningScreenSaver(m_link.F.Os);
}

}  // namespace tidepost
