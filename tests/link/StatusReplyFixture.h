#pragma once
#include <gtest/gtest.h>

#include <QMap>
#include <QStringList>

#include "link/ILinkMenus.h"
#include "link/IMobileStatusField.h"
#include "link/Link.h"
#include "support/FakeLinkWindow.h"
#include "support/TestPlatform.h"
#include "support/FakeMobileStatusField.h"
#include "support/QueuedTexts.h"
#include "support/RecordingLinkWindows.h"

namespace tidepost::test {

// The main window's menus as the status replies leave them.
class FakeLinkMenus : public ILinkMenus {
public:
    void SetMenuVisible(LinkMenu menu, bool visible) override { Visible[menu] = visible; }
    void SetMenuChecked(LinkMenu menu, bool checked) override { Checked[menu] = checked; }
    QList<LinkMenu> CheckedItems() const {
        QList<LinkMenu> items;
        for (auto it = Checked.cbegin(); it != Checked.cend(); ++it)
            if (it.value()) items.append(it.key());
        return items;
    }
    QMap<LinkMenu, bool> Visible;
    QMap<LinkMenu, bool> Checked;
};

// A link with a fake main window (ILinkWindow, menus, status field) and recording status windows.
struct StatusReplyFixture : ::testing::Test {
    TestPlatform platform;
    Foundation f{platform.Os};
    Link link{f};
    FakeLinkWindow window;
    FakeLinkMenus menus;
    FakeMobileStatusField field;
    // The status windows, whose shows go to the main window's calls.
    RecordingLinkWindows views{link, &window.Calls};

    StatusReplyFixture() {
        link.Windows.Window = &window;
        link.Windows.Menus = &menus;
        link.Windows.StatusField = &field;
    }
    // Every fixture built on this one has done its start (the data folder laid out, the stores'
    // first reads handed to their owners): from here on the window thread never touches the data
    // folder. A fixture that has a SetUp of its own calls this one at its end.
    void SetUp() override { platform.ArmDiskGuard(); }

    // Every message-box text queued so far, oldest first.
    QStringList QueuedBoxes() {
        QStringList texts;
        texts << test::DrainErrorQueue(f);
        return texts;
    }
};

}  // namespace tidepost::test
