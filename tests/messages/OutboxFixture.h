#pragma once
#include <QDir>
#include <QFile>
#include <QStringList>

#include "foundation/IniFile.h"
#include "foundation/MessageBoxQueue.h"
#include "foundation/cErrorQueue.h"
#include "messages/cOutBox.h"
#include "messages/LogFolder.h"
#include "support/SettleWrites.h"
#include "support/FakeFlexGrid.h"
#include "support/FakeMessagesWindow.h"
#include "messages/MessagesFixture.h"

namespace tidepost::test {

// The message area with a sent-items folder ("sent items/" of the data folder, also the
// settings-file key "[outbox]"), the fake main window's message views and a sent-items grid that
// holds only its caption row.
struct OutboxFixture : MessagesFixture {
    FakeFlexGrid grid;
    FakeMessagesWindow views;
    QString outbox;  // the folder, without a final separator

    OutboxFixture() {
        outbox = platform.DataFolder() + "/sent items";
        QDir().mkpath(outbox);
        f.gOutboxDir = outbox + "/";
        f.gIniEntries.Loaded = true;
        f.gIniEntries.LoadTried = true;
        f.gIniEntries.Items = {{"[outbox]", f.gOutboxDir}};
        m.Window = &views;
        m.OutboxMSGrid = &grid;
    }

    // The outbox log's keeper, once the folder's owner holds the log (it reads it on the writer).
    cOutBox& OutBox() {
        if (!m.SentItems.Loaded()) SettleWrites(f.Writes);
        return GetOutBox(m);
    }
    LogFolder& Store() {
        if (!m.SentItems.Loaded()) SettleWrites(f.Writes);
        return m.SentItems;
    }

    // A file of the folder written behind its owner's back: the owner reads the folder again, as
    // at a start.
    void Write(const QString& name, const QByteArray& bytes) {
        {
            QFile file(outbox + "/" + name);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        }
        LoadSentItems();
    }
    void LoadSentItems() {
        SettleWrites(f.Writes);
        m.SentItems.Reload();
        SettleWrites(f.Writes);
    }
    // The log's writes are the background writer's: what the folder holds is read once they are
    // done and their outcomes have run (a status is shown, or a failure told, by its outcome).
    QByteArray Read(const QString& name) {
        SettleWrites(f.Writes);
        QFile file(outbox + "/" + name);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    QStringList Entries() {
        SettleWrites(f.Writes);
        return QDir(outbox).entryList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name);
    }
    // The texts waiting in the message-box queue, oldest first.
    QStringList QueuedTexts() {
        SettleWrites(f.Writes);
        QStringList texts;
        cErrorQueue& queue = ErrorQueue(f);
        while (queue.Count() > 0) texts.append(queue.Dequeue().toString());
        return texts;
    }
};

// A submission line of 21 fields as the send road writes it.
inline QByteArray SubmissionLine(const QString& file, const QString& les, const QString& ref, const QString& status,
                                 const QString& to = "Alice", const QString& cc = "", const QString& bcc = "") {
    return (file + ";alice@example.org;" + les + ";E-Mail 7 Bit;12-07-03;09:05; 12;" + ref + ";" + status +
            ";0;0;0;0;03;07;09;05;" + to + ";" + cc + ";" + bcc + ";Hello")
        .toLatin1();
}

// The text of a log of these lines, each ending CR LF.
inline QByteArray Lines(const QList<QByteArray>& lines) {
    QByteArray text;
    for (const QByteArray& line : lines) text += line + "\r\n";
    return text;
}

// A distress-alert line with the given status.
inline QByteArray DistressLine(const QString& status) {
    return ("-;MRCC;Auto;Distress Alert;12-07-02;18:30;-;-;" + status +
            ";0;0;0;0;0;0;0;0;SEARCH & RESCUE;;;SEARCH & RESCUE")
        .toLatin1();
}

}  // namespace tidepost::test
