#pragma once
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <optional>

#include "messages/CTransmission.h"
#include "messages/MessageHandlers.h"
#include "messages/Messages.h"
#include "messages/SendDialogue.h"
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
        f.gIniEntries.Path = platform.DataFolder() + "/" + f.gProductName + ".ini";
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

    // The sent-items folder's owner reads it (again), as at a start: files written behind its
    // back are its own.
    void LoadSentItems() {
        SettleWrites(f.Writes);
        messages.SentItems.Reload();
        SettleWrites(f.Writes);
    }
    // The send dialogue's OK, its end waited for: the sent items read first where they are not
    // yet, then the end once the writer is done and its outcomes have run.
    SendEnd SendNow(const SendingChoices& choices) {
        if (!messages.SentItems.Loaded()) SettleWrites(f.Writes);
        std::optional<SendEnd> ended;
        const SendEnd end = SendEditorMessage(messages, choices, nullptr, [&ended](SendEnd e) { ended = e; });
        if (end != SendEnd::Submitting) return end;
        SettleWrites(f.Writes);
        return ended ? *ended : SendEnd::Submitting;
    }
    // A transmission whose steps are done, handed to the sent items' owner and queued once its file
    // and line are on the disk.
    void SubmitNow(CTransmission& tx) {
        tx.Submit(true, nullptr, {});
        SettleWrites(f.Writes);
    }

    Messages messages{f, link};
    FakeMessagesWindow views;
    QString outbox;
};

}  // namespace tidepost::test
