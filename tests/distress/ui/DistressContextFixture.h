#pragma once
#include <QStringList>

#include "distress/DistressFixture.h"
#include "distress/ui/AlarmForm.h"
#include "distress/ui/DistressUiContext.h"
#include "distress/ui/IDistressWindows.h"

namespace tidepost::test {

// Stands in for the rest of the area's windows: what the windows asked of it, in order.
struct RecordedDistressWindows : IDistressWindows {
    void AlarmConfirmed(const AlarmForm& form) override { Calls << "AlarmConfirmed " + form.objectName(); }
    void CloseLatestDistress() override { Calls << "CloseLatestDistress"; }
    void DistressInfoOk() override { Calls << "DistressInfoOk"; }
    void CloseDistressInfo() override { Calls << "CloseDistressInfo"; }
    void CloseGeneratorDialog() override { Calls << "CloseGeneratorDialog"; }
    void CloseLmAlertSettings() override { Calls << "CloseLmAlertSettings"; }
    QStringList Calls;
};

// The distress area with what its windows are built with and no DistressUi: the other windows
// are the recording stand-in. `Base` is the core fixture the context is added to.
template <typename Base = DistressFixture>
struct WithDistressContext : Base {
    RecordedDistressWindows windows;
    DistressUiContext context{this->distress, windows};
};

using DistressContextFixture = WithDistressContext<>;

}  // namespace tidepost::test
