#pragma once
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStringList>
#include <memory>
#include <optional>

#include "foundation/Foundation.h"
#include "foundation/IniFile.h"
#include "foundation/MessageBoxQueue.h"
#include "foundation/cErrorQueue.h"
#include "link/Link.h"
#include "messages/Messages.h"
#include "remote/HttpServerProcessing.h"
#include "support/SettleWrites.h"
#include "support/TestPlatform.h"

namespace tidepost::test {

// The forms server's world: a data folder with its forms folder "html", an inbox and a sent-items
// folder, and one request handler whose sends are recorded instead of queued.
struct FormsFixture : ::testing::Test {
    TestPlatform platform;
    Foundation f{platform.Os};
    Link link{f};
    Messages m{f, link};
    cHttpServerProcessing http{f, m};

    struct SendCall {
        bool toBook = false;
        QString to, subject, text;
        quint8 format = 0;
    };
    QList<SendCall> sends;
    qint16 sendResult = 1000;

    FormsFixture() {
        f.gConfiguration.DataPath = platform.DataFolder();
        QDir().mkpath(platform.DataFolder() + "/html");
        QDir().mkpath(platform.DataFolder() + "/Inbox");
        QDir().mkpath(platform.DataFolder() + "/sent items");
        f.gInboxDir = platform.DataFolder() + "/Inbox/";
        f.gOutboxDir = platform.DataFolder() + "/sent items/";
        f.gIniEntries.Loaded = true;
        f.gIniEntries.LoadTried = true;
        f.gIniEntries.Path = platform.DataFolder() + "/" + f.gProductName + ".ini";
        f.gIniEntries.Items = {{"[outbox]", f.gOutboxDir}};
        http.Send = [this](bool toBook, const QString& to, quint8 format, const QString& subject, QString& text,
                           QString& ref) {
            sends.append({toBook, to, subject, text, format});
            ref = "26011501.out";
            return sendResult;
        };
    }
    // Every fixture built on this one has done its start (the data folder laid out, the stores'
    // first reads handed to their owners): from here on the window thread never touches the data
    // folder. A fixture that has a SetUp of its own calls this one at its end.
    void SetUp() override { platform.ArmDiskGuard(); }
    // The store folders laid by the test are read by their owners, as at the start.
    void ReadStoreFolders() {
        m.InboxStore.Reload();
        m.EgcStore.Reload();
        SettleWrites(f.Writes);
    }
    void Form(const QString& name, const QByteArray& text) const { platform.WriteDataFile("html/" + name, text); }
    QString Get(const QString& target) { return Answered("GET " + target + " HTTP/1.1\r\nHost: x\r\n\r\n"); }
    QString Post(const QString& target, const QString& body) {
        return Answered("POST " + target + " HTTP/1.1\r\nHost: x\r\n\r\n" + body);
    }
    // The answer to `request`, also one that comes once the writer has read what it needs.
    QString Answered(const QString& request) {
        const QString now = http.ProcessData(request);
        const std::shared_ptr<cHttpServerProcessing::LaterAnswer> later = http.Later;
        if (!later) return now;
        std::optional<QString> answer;
        // A message page comes made, in the code page's bytes.
        later->Take([&answer, codec = f.Os.Codec](const cHttpServerProcessing::Body& body) {
            answer = body.Text.isEmpty() && !body.ServedBytes.isEmpty() ? codec.Decode(body.ServedBytes) : body.Text;
        });
        SettleWrites(f.Writes);
        EXPECT_TRUE(answer.has_value()) << "no answer came";
        // The answer's place goes before the test's locals do.
        later->Take({});
        return answer.value_or(QString());
    }
    // The message files `inbox` and `sent` (names in their folders), listed in their folders'
    // index and log as the receive and send roads list them, and read so by their owners.
    void ListMessages(const QStringList& inbox, const QStringList& sent) {
        QByteArray index, log;
        for (const QString& name : inbox) index += "IN.001:102:0:0:06-12-31 23:59:812:345:Mem:No:" + name.toLatin1() + "\r\n";
        for (const QString& name : sent)
            log += name.toLatin1() + ";a@b;102;E-Mail 7 Bit;12-07-03;09:05; 12;OUT.1;Delivered;0;0;0;0;03;07;09;05;A;;;S\r\n";
        platform.WriteDataFile("Inbox/in.idx", index);
        platform.WriteDataFile("sent items/OUT.IDX", log);
        ReadStoreFolders();
        LoadSentItems();
    }
    // The sent-items folder's owner reads it (again), as at a start: files written behind its
    // back are its own.
    void LoadSentItems() {
        SettleWrites(f.Writes);
        m.SentItems.Reload();
        SettleWrites(f.Writes);
    }
    QStringList QueuedTexts() {
        QStringList texts;
        cErrorQueue& queue = ErrorQueue(f);
        while (queue.Count() > 0) texts.append(queue.Dequeue().toString());
        return texts;
    }
};

}  // namespace tidepost::test
