#pragma once
#include <QObject>
#include <optional>

class QTimer;

namespace tidepost {

class ITestModeWindow;
struct Link;

// `DistressTestModeState`.
enum DistressTestModeState : qint32 { kTestIdle = 0, kTestInitiating = 1, kTestUnderTest = 2, kTestCancelling = 3 };
// `DistressTestModeEvent`.
enum DistressTestModeEvent : qint32 {
    kTestStartRequested = 0,
    kTestModeEntered = 1,
    kTestCancelPressed = 2,
    kTestModeLeft = 3,
    kTestTimerExpired = 4,
};

// Queues "se -q 1" (on) or "se -q 0" (off) at the front of the command queue. A waiting line of the
// opposite meaning is withdrawn first: whichever was asked last is what the transceiver ends up in.
void QueueTestModeCommand(Link& link, bool on);

// The distress buttons test mode: one state machine fed by the menu, the test window, the "se -q"
// replies, INFO 733 and 803, the loss of the link and its own timers. It lives for the whole run;
// its window only shows what it says (ShowTestModeStatus) and is hidden on every return to Idle.
class DistressTestMode : public QObject {
    Q_OBJECT
public:
    explicit DistressTestMode(Link& link);

    // One transition; a pair of state and event that has no row changes nothing.
    void HandleEvent(int eEvent);
    qint32 GetState() const { return m_state; }
    // Ends a running test as the time-out does: from Initiating or UnderTest "se -q 0" goes out
    // and the machine waits in Cancelling; any other state is left alone.
    void EndTest();
    // The link to the transceiver was lost: the window goes and the machine returns to Idle as on
    // TestModeLeft, but the test's deadline is kept. Nothing says the test ended at the
    // transceiver, and a link that drops again and again must not give it a fresh 20 minutes each
    // time it comes back.
    void LinkLost();

    void InitTimer_Timer();
    void TestModeTimer_Timer();
    void OnTopTimer_Timer();

    quint8 TestModeTicksLeft = 20;
    // When the test seen running at the transceiver must end, on the monotonic clock: set when
    // the test is first seen, forgotten when the transceiver reports it over (TestModeLeft) or the
    // operator starts a new one. None while no test is known.
    std::optional<qint64> TestDeadlineMs;
    QTimer* InitTimer = nullptr;
    QTimer* TestModeTimer = nullptr;
    QTimer* OnTopTimer = nullptr;

    // The window: it shows the state's text, is hidden on every return to Idle and, while it is
    // shown, keeps the screen saver off (OnTopTimer). Null without one: nothing is shown. Plugged
    // in with DistressTest::SetWindow.
    ITestModeWindow* Window = nullptr;

private:
    void SetInitTimer(bool on);
    void SetTestModeTimer(bool on);
    void SendTestModeOn();
    void SendTestModeOff();
    void Hide();
    qint64 NowMs() const;
    bool DeadlinePassed() const;

    Link& m_link;
    qint32 m_state = kTestIdle;
};

}  // namespace tidepost
