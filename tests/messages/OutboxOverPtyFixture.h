#pragma once
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include "messages/MessageHandlers.h"
#include "messages/Messages.h"
#include "support/FakeMessagesWindow.h"
#include "support/LinkOnPty.h"
#include "support/SettleWrites.h"

namespace tidepost::test {

// The messages area over a real serial port on a pseudo-terminal whose far end is the simulated
// transceiver, with the outbox folder and its settings in a temporary data folder.
class OutboxOverPty : public ::testing::Test, public LinkOnPtyWithFakeWindow {
protected:
    // Prepares the outbox and the handlers; the port is opened by the test's own set-up.
    void PrepareOutbox() {
        ReplyInPieces(16);
        outbox = platform.DataFolder() + "/sent items/";
        QDir().mkpath(outbox);
        f.gOutboxDir = outbox;
        f.gIniEntries.Loaded = f.gIniEntries.LoadTried = true;
        f.gIniEntries.Items = {{"[outbox]", outbox}};
        RegisterMessageHandlers(messages);
        messages.Window = &views;
    }
    // The log's writes are the background writer's: the folder is read once they are done and
    // their outcomes have run.
    QByteArray Read(const QString& name) {
        SettleWrites(f.Writes);
        QFile file(outbox + name);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    Messages messages{f, link};
    FakeMessagesWindow views;
    QString outbox;
};

}  // namespace tidepost::test
