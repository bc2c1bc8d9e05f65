#pragma once
#include <QFile>
#include <gtest/gtest.h>

#include "distress/Distress.h"
#include "foundation/Foundation.h"
#include "foundation/MessageBoxQueue.h"
#include "foundation/cErrorQueue.h"
#include "link/Link.h"
#include "messages/Messages.h"
#include "support/FakeMainForm.h"
#include "support/FakeNotificationsWindow.h"
#include "support/SettleWrites.h"
#include "support/TestPlatform.h"

namespace tidepost::test {

// The distress area on fakes, registered as the application registers it.
struct DistressFixture : ::testing::Test {
    DistressFixture() {
        f.gConfiguration.DataPath = platform.DataFolder();
        f.Windows.MainForm = &mainForm;
        link.Windows.NotificationsWindow = &notifications;
        RegisterDistressHandlers(distress);
    }
    // Every fixture built on this one has done its start (the data folder laid out, the stores'
    // first reads handed to their owners): from here on the window thread never touches the data
    // folder. A fixture that has a SetUp of its own calls this one at its end.
    void SetUp() override { platform.ArmDiskGuard(); }

    // The queued message boxes, oldest first; the queue is emptied.
    QStringList Boxes() {
        QStringList out;
        cErrorQueue& queue = ErrorQueue(f);
        while (queue.Count() > 0) out.append(queue.Dequeue().toString());
        return out;
    }
    // The error log once the lines handed over have landed.
    QString ErrorLogText() {
        SettleWrites(f.Writes);
        return QString::fromLatin1(platform.ReadDataFile("ErrorLog.txt"));
    }

    TestPlatform platform;
    Foundation f{platform.Os};
    Link link{f};
    Messages messages{f, link};
    FakeMainForm mainForm;
    FakeNotificationsWindow notifications;
    Distress distress{f, link, messages};
};

}  // namespace tidepost::test
