#pragma once
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPointer>
#include <QWidget>
#include <functional>

#include "config/Config.h"
#include "config/ui/ConfigUi.h"
#include "config/ui/SetupDialogs.h"
#include "config/ui/StatusDialogs.h"
#include "distress/Distress.h"
#include "distress/ui/DistressUi.h"
#include "egc/Egc.h"
#include "egc/EgcSetup.h"
#include "egc/ui/EgcUi.h"
#include "foundation/Foundation.h"
#include "foundation/IniFile.h"
#include "foundation/ui/FoundationUi.h"
#include "foundation/ui/WindowRoles.h"
#include "link/Link.h"
#include "link/ui/LinkUi.h"
#include "messages/Messages.h"
#include "messages/ui/MessagesUi.h"
#include "remote/Remote.h"
#include "remote/ui/RemoteUi.h"
#include "reporting/Reporting.h"
#include "reporting/ui/ReportingUi.h"
#include "support/SettleWrites.h"
#include "support/TestPlatform.h"

namespace tidepost::test {

// Every area of the program over one data folder, for tests that go through the windows of all
// of them; the windows are loaded by their holders as the program loads them.
struct AllAreasFixture : ::testing::Test {
    TestPlatform platform;
    Foundation f{platform.Os};
    FoundationUi ui{f};
    Link link{f};
    LinkUi linkUi{link};
    Messages m{f, link};
    MessagesUi messagesUi{m};
    Config c{f, link, m};
    ConfigUi cu{c};
    Egc e{f, link, m};
    EgcUi egcUi{e};
    Reporting r{f, link, m};
    ReportingUi reportingUi{r};
    Remote remote{f, link, m};
    RemoteUi remoteUi{remote};
    Distress d{f, link, m};
    DistressUi distressUi{d};

    AllAreasFixture() {
        f.gConfiguration.DataPath = platform.DataFolder();
        ReadIniFile(f);
        InstallWindowRoles();
    }
    // Every fixture built on this one has done its start (the data folder laid out, the stores'
    // first reads handed to their owners): from here on the window thread never touches the data
    // folder. A fixture that has a SetUp of its own calls this one at its end.
    void SetUp() override { platform.ArmDiskGuard(); }
    ~AllAreasFixture() override {
        f.Strings.CurrentLanguageId = 1033;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The store folders the test names are read by their owners, as at the start.
    void ReadStoreFolders() {
        m.InboxStore.Reload();
        m.EgcStore.Reload();
        SettleWrites(f.Writes);
    }
    // The language as a window hears it when it changes.
    void Announce(int language) { f.Strings.Notifier.AnnounceLanguage(language, language == 1049 ? "Russian" : "English"); }
};

// One window of the table: how the program opens it.
struct OpenedWindow {
    const char* name;
    std::function<QWidget*(AllAreasFixture&)> open;
};

}  // namespace tidepost::test
