#pragma once
// The receive road of the inbox over a temporary data folder: the foundation, the link and the
// message area over the folder "Inbox", and a message fetched from the simulated transceiver ready
// to be stored; the benchmarks write the index and files they need.
#include <QDateTime>
#include <QDir>
#include <QTemporaryDir>

#include "foundation/Foundation.h"
#include "link/Link.h"
#include "messages/InboxFetch.h"
#include "messages/Messages.h"
#include "platform/QtSettingsStore.h"
#include "sim/SimShell.h"
#include "support/FakeTrayIcon.h"
#include "support/ManualClock.h"
#include "support/SettleWrites.h"

namespace tidepost::bench {

struct InboxStoreWorld {
    QTemporaryDir data;
    QString inbox = data.path() + "/Inbox";
    QtSettingsStore settings{data.path() + "/config"};
    test::ManualClock clock;
    test::FakeTrayIcon tray;
    Platform os;
    Foundation f{WithAdapters(os, clock, settings, tray)};
    Link link{f};
    Messages m{f, link};

    InboxStoreWorld() {
        QDir().mkpath(inbox);
        f.gConfiguration.DataPath = data.path();
        f.gInboxDir = inbox;
        link.Dialogue.EchoTerminator = "\r\n";
        link.Dialogue.EchoTerminatorLength = 2;
        link.Dialogue.CurrentPrompt = "can0:/$ ";
    }
    // The inbox as the benchmark laid it, read by its owner as at the start: the store keeps
    // nothing before its owner has read its folder.
    void ReadInbox() {
        m.InboxStore.Reload();
        test::SettleWrites(f.Writes);
    }
    // The transceiver's answer to the fetch of IN.001, a message of `bodyBytes`, once its listing
    // and log have been read: what Transfer_IN_To_PC stores.
    QString Fetched(int bodyBytes) {
        sim::SimShell shell;
        sim::SimMessage message;
        message.Number = 1;
        message.Received = QDateTime(QDate(2006, 12, 31), QTime(23, 59), Qt::UTC);
        message.Body = QString(bodyBytes, 'a');
        shell.Inbox.Add(message);
        HandleInboxListing(m, shell.ReplyTo("ls IN.*"));
        HandleInboxLog(m, shell.ReplyTo("st -r"));
        return shell.ReplyTo("ty IN.001 -b -k");
    }

private:
    static Platform& WithAdapters(Platform& os, test::ManualClock& clock, QtSettingsStore& settings,
                                  test::FakeTrayIcon& tray) {
        os.Clock = &clock;
        os.Settings = &settings;
        os.Tray = &tray;
        return os;
    }
};

}  // namespace tidepost::bench
