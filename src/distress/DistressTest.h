#pragma once
#include <QtGlobal>

#include "distress/DistressTestMode.h"
#include "distress/ITestModeWindow.h"
#include "link/IDistressTest.h"

class QWidget;

namespace tidepost {

struct Link;

// The window of the distress buttons test as DistressTest reaches it: what its state machine
// reaches, and the modal showing the rest of the program asks for. The desktop side provides it
// and plugs it into DistressTest when it is made; without it the machine runs the same and
// nothing is shown.
class IDistressTestWindow : public ITestModeWindow {
public:
    // Loads the window when it is not loaded, shows `state` in it and runs it modally over
    // `owner`; returns once it has been closed.
    virtual void ShowModal(qint32 state, QWidget* owner) = 0;
};

// The distress buttons test as the rest of the program reaches it (`Link::DistressTest`): its
// state machine and, when there is one, its window. The machine lives for the run; the window is
// the desktop side's.
class DistressTest : public IDistressTest {
public:
    explicit DistressTest(Link& link);

    bool IsVisible() const override;
    void HandleEvent(int event) override;
    void ShowModal(QWidget* owner) override;
    int GetState() const override { return Machine.GetState(); }
    void EndTest() override { Machine.EndTest(); }
    void LinkLost() override { Machine.LinkLost(); }

    // `DistressModeForm.CancelButton_Click`.
    void CancelButton_Click() { Machine.HandleEvent(kTestCancelPressed); }
    // The close box, Esc or Alt+F4: a running test is not hidden but ended, as Cancel does while
    // it runs and as the time-out does while it starts. The window goes only on the return to Idle,
    // or when the program is closing down. Returns whether the window may close now.
    bool CloseRequested();

    DistressTestMode Machine;
    // The window, registered by the desktop side, for this and for the machine; null without it.
    void SetWindow(IDistressTestWindow* window);
    IDistressTestWindow* Window() const { return m_window; }

private:
    Link& m_link;
    IDistressTestWindow* m_window = nullptr;
};

}  // namespace tidepost
