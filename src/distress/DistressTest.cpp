#include "distress/DistressTest.h"

#include "link/Link.h"

namespace tidepost {

DistressTest::DistressTest(Link& link) : Machine(link), m_link(link) {}

void DistressTest::SetWindow(IDistressTestWindow* window) {
    m_window = window;
    Machine.Window = window;
}

bool DistressTest::IsVisible() const { return m_window && m_window->IsVisible(); }

void DistressTest::HandleEvent(int event) { Machine.HandleEvent(event); }

void DistressTest::ShowModal(QWidget* owner) {
    // A request that comes after the test has already ended (a late INFO 733 with its INFO 803)
    // would open a window with nothing to show and keep the main window locked behind it.
    if (Machine.GetState() == kTestIdle) return;
    if (m_window) m_window->ShowModal(Machine.GetState(), owner);
}

bool DistressTest::CloseRequested() {
    // While the program closes down it ends the test itself; the window may go.
    if (m_link.Dialogue.ClosingDown) return true;
    switch (Machine.GetState()) {
    case kTestIdle: return true;
    case kTestUnderTest: Machine.HandleEvent(kTestCancelPressed); break;
    case kTestInitiating: Machine.HandleEvent(kTestTimerExpired); break;
    default: break;
    }
    // A machine that has gone back to Idle has hidden the window already.
    return false;
}

}  // namespace tidepost
