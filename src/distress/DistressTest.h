#pragma once
#include <QtGlobal>

#include "distress/DistressTestMode.h"
#include "link/IDistressTest.h"

class QWidget;

namespace tidepost {

struct Link;

// The window of the distress buttons test as the state machine reaches it. The desktop side
// provides it and plugs it into DistressTest when it is made; without it the machine runs
// the same and nothing is shown.
class IDistressTestWindow {
public:
    virtual ~IDistressTestWindow() = default;
    virtual bool IsVisible() const = 0;
    // The state's text on a window that is loaded; nothing happens to one that is not.
    virtual void ShowTestModeStatus(qint32 state) = 0;
    // Hides a loaded window for good (the return to Idle, the end of the program).
    virtual void HideForGood() = 0;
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
    // The window, registered by the desktop side; null without it.
    IDistressTestWindow* Window = nullptr;

private:
    Link& m_link;
};

}  // namespace tidepost
