#include <QFile>
#include <memory>
#include <vector>

#include "FormsServerFixture.h"
#include "remote/FormsFolderCopy.h"
#include "support/HttpClient.h"
#include "support/HungFolder.h"

using namespace tidepost;
using test::HttpClient;

namespace {

// The forms server answering the forms folder's pages from the folder's copy in memory, as the
// Forms menu hands it over.
struct FormsHeldPages : test::FormsServerFixture {
    FormsFolderCopy copy{f, 64};

    FormsHeldPages() {
        Form("style.css", "p{}");
        Form("plain.htm", "<html>plain</html>");
        platform.WriteDataFile("html/forms/order.htm", "order form");
        platform.WriteDataFile("Inbox/26011501.in", "Hello");
        // A text file as large as the copy holds, and one larger.
        Form("large.txt", QByteArray(FormsFolderRead::kLargestHeldPage, 'l'));
        Form("larger.txt", QByteArray(FormsFolderRead::kLargestHeldPage + 1, 'L'));
    }
    // The server listens and the copy has read the folder.
    void StartWithCopy() {
        // Listed, so that its page is read on the writer: only a listed message is served.
        ListMessages({"26011501.in"}, {});
        Start();
        server.Folder = &copy;
        copy.ReadAgain(http.FormsFolder());
        test::SettleWrites(f.Writes);
        ASSERT_NE(copy.Of(http.FormsFolder()), nullptr);
    }
    QByteArray PageRequest(const QByteArray& target) { return Request(target, "Host: " + host + "\r\n" + cookie); }
    // The whole answer to a request over the loopback.
    QByteArray Fetch(const QByteArray& target, int timeoutMs = 5000) {
        HttpClient client(server.BoundPort());
        client.Send(PageRequest(target));
        return client.ReadToEnd(timeoutMs);
    }
    QByteArray IndexPage() const { return "492012345|" + QByteArray::number(server.BoundPort()); }
    // A message page waits on the silent folder and holds the data disk's writer with it.
    std::unique_ptr<HttpClient> HoldWriter(test::HungFolder& hung) {
        auto client = std::make_unique<HttpClient>(server.BoundPort());
        client->Send(PageRequest("/REQUESTRXMSG?ID=26011501.in"));
        EXPECT_TRUE(HttpClient::Until([&] { return hung.Held() > 0; }));
        return client;
    }
};

bool Serves(const QByteArray& answer, const QByteArray& body) {
    return answer.startsWith("HTTP/1.1 200 OK\r\n") && answer.endsWith("\r\n\r\n" + body);
}

}  // namespace

// While the data folder does not answer (its writer held by a message page), the pages the copy
// holds are served at once, template tags filled; those it does not hold (a subfolder's, one
// larger than it keeps, a message page) wait for the disk, and 32 of them waiting cannot close
// the server to the held ones: the oldest gives its place. Past their deadline the waiting ones
// are answered 503 and give their places back; an answer that comes after that is dropped.
TEST_F(FormsHeldPages, HeldPagesAreServedWhileTheDataFolderIsSilent) {
    StartWithCopy();
    LoopbackHttpServer& loopback = *server.Server();
    std::vector<std::unique_ptr<HttpClient>> waiting;
    {
        test::HungFolder hung(platform.DataFolder());
        const auto wait = [&](const QByteArray& target) {
            waiting.push_back(std::make_unique<HttpClient>(server.BoundPort()));
            waiting.back()->Send(PageRequest(target));
            const int open = static_cast<int>(waiting.size());
            return HttpClient::Until([&] { return loopback.OpenConnections() == open; }) &&
                   HttpClient::Until([&] { return hung.Held() > 0; });
        };
        ASSERT_TRUE(wait("/REQUESTRXMSG?ID=26011501.in"));
        const struct {
            QByteArray target, body;
        } held[] = {
            {"/", IndexPage()},
            {"/index.htm", IndexPage()},
            {"/style.css", "p{}"},
            {"/plain.htm", "<html>plain</html>"},
            {"/large.txt", QByteArray(FormsFolderRead::kLargestHeldPage, 'l')},
        };
        for (const auto& c : held) EXPECT_TRUE(Serves(Fetch(c.target), c.body)) << c.target.constData();
        for (const QByteArray target : {"/forms/order.htm", "/larger.txt", "/INDEX.HTM"}) {
            ASSERT_TRUE(wait(target)) << target.constData();
            platform.Clock.AdvanceMs(1);
        }
        while (static_cast<int>(waiting.size()) < loopback.MaxConnections) {
            ASSERT_TRUE(wait("/REQUESTRXMSG?ID=26011501.in"));
            platform.Clock.AdvanceMs(1);
        }
        EXPECT_TRUE(Serves(Fetch("/index.htm"), IndexPage())) << "every place waits on the disk";
        const QByteArray gaveWay = waiting[0]->ReadToEnd();
        EXPECT_TRUE(gaveWay.startsWith("HTTP/1.1 503 Service Unavailable\r\n")) << gaveWay.constData();
        EXPECT_TRUE(gaveWay.contains("the data disk did not answer in time")) << gaveWay.constData();
        EXPECT_EQ(loopback.OpenConnections(), loopback.MaxConnections - 1);

        platform.Clock.AdvanceMs(loopback.LaterDeadlineMs);
        loopback.CheckDeadlines();
        EXPECT_EQ(loopback.OpenConnections(), 0);
        for (size_t i = 1; i < waiting.size(); ++i)
            EXPECT_TRUE(waiting[i]->ReadToEnd().startsWith("HTTP/1.1 503 ")) << i;
        EXPECT_EQ(hung.OnWindowThread(), QStringList());
    }
    // The folder answers again: the answers that come now find their connections gone.
    test::SettleWrites(f.Writes);
    EXPECT_EQ(loopback.OpenConnections(), 0);
    EXPECT_TRUE(Serves(Fetch("/forms/order.htm"), "order form"));
    EXPECT_TRUE(Serves(Fetch("/INDEX.HTM"), IndexPage())) << "another spelling is looked for on the disk";
}

// A held page is served only while its folder's watch vouches for it: after a change the page is
// read from the disk (the copy reads the folder again meanwhile), so a page rewritten, removed or
// swapped for a link is never served as it was, and a new page is served at once.
TEST_F(FormsHeldPages, AHeldPageFollowsItsFile) {
    QTemporaryDir outside;
    QFile secret(outside.path() + "/secret.htm");
    ASSERT_TRUE(secret.open(QIODevice::WriteOnly));
    secret.write("SECRET");
    secret.close();
    StartWithCopy();
    const struct {
        const char* change;
        std::function<void()> apply;
        QByteArray target;
        QByteArray body;  // empty: not found
    } cases[] = {
        {"rewritten", [&] { Form("plain.htm", "<html>new</html>"); }, "/plain.htm", "<html>new</html>"},
        {"given template tags", [&] { Form("plain.htm", "<%=REQUESTMOBILENO%>"); }, "/plain.htm", "492012345"},
        {"a new page", [&] { Form("new.htm", "new form"); }, "/new.htm", "new form"},
        {"removed",
         [&] {
             const auto own = platform.OwnFiles();
             ASSERT_TRUE(QFile::remove(platform.DataFolder() + "/html/new.htm"));
         },
         "/new.htm", ""},
        {"swapped for a link out of the folder",
         [&] {
             const auto own = platform.OwnFiles();
             ASSERT_TRUE(QFile::remove(platform.DataFolder() + "/html/style.css"));
             ASSERT_TRUE(QFile::link(secret.fileName(), platform.DataFolder() + "/html/style.css"));
         },
         "/style.css", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        c.apply();
        for (int twice = 0; twice < 2; ++twice) {
            const QByteArray answer = Fetch(c.target);
            if (c.body.isEmpty()) {
                EXPECT_TRUE(answer.contains("404: File ")) << answer.constData();
                EXPECT_FALSE(answer.contains("SECRET"));
            } else {
                EXPECT_TRUE(Serves(answer, c.body)) << answer.constData();
            }
            test::SettleWrites(f.Writes);
        }
        // Read again, the page is held once more: served while the data disk's writer is held.
        test::HungFolder hung(platform.DataFolder());
        const std::unique_ptr<HttpClient> holding = HoldWriter(hung);
        if (!c.body.isEmpty()) {
            EXPECT_TRUE(Serves(Fetch(c.target, 1000), c.body));
        }
        hung.Answer();
        EXPECT_TRUE(Serves(holding->ReadToEnd(), "Hello"));
    }
}

// The copy holds the folder's own regular files, each up to its largest and all up to its bound,
// in name order; a link, a subfolder and a larger file are left to the disk.
TEST_F(FormsHeldPages, TheCopyHoldsTheFolderWithinItsBounds) {
    {
        const auto own = platform.OwnFiles();
        ASSERT_TRUE(QFile::link(platform.DataFolder() + "/html/plain.htm", platform.DataFolder() + "/html/linked.htm"));
    }
    const int fill = int(FormsFolderRead::kMostHeldBytes / FormsFolderRead::kLargestHeldPage);
    for (int i = 0; i < fill; ++i) Form(QString("z%1.txt").arg(i, 2, 10, QChar('0')), QByteArray(FormsFolderRead::kLargestHeldPage, 'z'));
    StartWithCopy();
    const FormsFolderRead& read = *copy.Of(http.FormsFolder());
    for (const char* name : {"index.htm", "plain.htm", "style.css", "large.txt"})
        EXPECT_TRUE(read.Pages.contains(name)) << name;
    for (const char* name : {"linked.htm", "larger.txt", "forms", "order.htm"}) EXPECT_FALSE(read.Pages.contains(name)) << name;
    qint64 bytes = 0;
    for (const FormsFolderPage& page : read.Pages) bytes += page.Text.size();
    EXPECT_LE(bytes, FormsFolderRead::kMostHeldBytes);
    EXPECT_FALSE(read.Pages.contains(QString("z%1.txt").arg(fill - 1, 2, 10, QChar('0'))));
    // A page without tags goes out as its bytes stand; one with tags is filled each time.
    EXPECT_EQ(read.Pages.value("plain.htm").Encoded, "<html>plain</html>");
    EXPECT_TRUE(read.Pages.value("index.htm").Encoded.isEmpty());
    // The forms are listed as before.
    QStringList forms;
    for (const FormsFolderForm& form : read.Forms) forms.append(form.FileName);
    EXPECT_EQ(forms, QStringList({"index.htm", "plain.htm"}));
}
