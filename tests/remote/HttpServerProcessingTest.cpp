#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <atomic>
#include <functional>
#include <sys/stat.h>

#include "FormsFixture.h"
#include "foundation/AppSettings.h"
#include "platform/DiskUse.h"
#include "platform/QtSettingsStore.h"
#include "support/QueuedTexts.h"

using namespace tidepost;

namespace {

using Requests = test::FormsFixture;

const QString kNotFoundEnd = QStringLiteral(" not found");

}  // namespace

TEST_F(Requests, PathAndQueryOfTheRequestLine) {
    struct Case {
        QString request, path, query;
    } cases[] = {
        {"GET /a/b.htm?x=1&y=2 HTTP/1.1\r\n\r\n", "/a/b.htm", "x=1&y=2"},
        {"GET / HTTP/1.1", "/", ""},
        {"GET /x?", "/x", ""},
        {"nothing", "nothing", ""},
        {"GET", "GET", ""},
        {"GET ?q HTTP/1.1", "", "q"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cHttpServerProcessing::GetRequestPath(c.request), c.path) << c.request.toStdString();
        EXPECT_EQ(cHttpServerProcessing::GetQueryString(c.request), c.query) << c.request.toStdString();
    }
}

TEST_F(Requests, ParametersOfQueryAndBody) {
    struct Case {
        QString query, body;
        QList<std::pair<QString, QString>> params;
    } cases[] = {
        {"", "", {}},
        {"a=1", "b=2", {{"a", "1"}, {"b", "2"}}},
        {"a=1&&b=2", "", {{"a", "1"}, {"", ""}, {"b", "2"}}},
        {"a%20b", "", {{"a%20b", ""}}},       // without "=" the name is kept as it came
        {"n%41me=v+w%41", "", {{"nAme", "v wA"}}},
        {"x=%zz", "", {{"x", ""}}},           // a bad escape empties the value
        {"a=b=c", "", {{"a", "b=c"}}},
    };
    for (const Case& c : cases) {
        QList<std::pair<QString, QString>> got;
        for (const RequestParameter& p : http.Parameters(c.query, c.body)) got.append({p.Name, p.Value});
        EXPECT_EQ(got, c.params) << c.query.toStdString() << " | " << c.body.toStdString();
    }
}

TEST_F(Requests, CommandsAreFoundAnywhereInThePathIgnoringCase) {
    EXPECT_EQ(Get("/x/txmessage"), "Error, missing parameter(s).");
    EXPECT_EQ(Get("/REQUESTTXMSG"), "Error, function parameter missing.");
    EXPECT_EQ(Get("/requestrxmsg?name=1"), "Error, function parameter missing.");
    EXPECT_EQ(Get("/REQUESTMSGSTATUS"), "Error, function parameter missing.");
    EXPECT_EQ(Get("/REQUESTMSGSTATUS?id=1"), "<HTML><BODY>Error, function parameter missing.</BODY></HTML>");
    // "/TXMESSAGE" does not occur in /sendTXMESSAGE: a file is served.
    EXPECT_TRUE(Get("/sendTXMESSAGE").startsWith("404: File "));
    EXPECT_TRUE(sends.isEmpty());
    EXPECT_EQ(http.ProcessData(QString()), "Error in request");
}

TEST_F(Requests, SendFieldsBecomeTheMessage) {
    SaveAppSetting(f, f.gProductName, "Settings", "DefaultMsgAddress", "default@example.org");
    SaveAppSetting(f, f.gProductName, "Settings", "DefaultMsgFormat", "8-bit");
    struct Case {
        const char* what;
        QString query, body;
        bool toBook;
        QString to, subject, text;
        quint8 format;
    } cases[] = {
        {"fields in form order, empty ones skipped", "", "name=Smith&age=&MSGSUBJECT=Catch&MSGTEXT=ok", false,
         "default@example.org", "Catch", "Smith,ok", 2},
        {"an empty MSGTEXT still adds its comma", "", "a=1&MSGTEXT=", false, "default@example.org", "", "1,", 2},
        {"the query comes first", "q=first", "b=second", false, "default@example.org", "", "first,second", 2},
        {"the last destination decides", "", "MSGADDRESS=ops%40ship.example&MSGADRBOOKENTRY=Office&MSGTYPE=9", true,
         "Office", "", "", 2},
        {"an address after the entries", "", "MSGADRBOOKENTRY=Office&MSGADDRESS=x%40y", false, "x@y", "", "", 2},
        {"5-bit", "", "MSGFORMAT=5-BIT&t=1", false, "default@example.org", "", "1", 0},
        {"an unknown format is 7-bit", "", "MSGFORMAT=6-bit&t=1", false, "default@example.org", "", "1", 1},
        {"the body's line ends and blanks go", "", "  MSGTEXT=a\r\nb  ", false, "default@example.org", "", "ab", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sends.clear();
        const QString answer = c.query.isEmpty() ? Post("/TXMESSAGE", c.body) : Post("/TXMESSAGE?" + c.query, c.body);
        ASSERT_EQ(sends.size(), 1) << answer.toStdString();
        EXPECT_EQ(sends[0].toBook, c.toBook);
        EXPECT_EQ(sends[0].to, c.to);
        EXPECT_EQ(sends[0].subject, c.subject);
        EXPECT_EQ(sends[0].text, c.text);
        if (!c.toBook) {
            EXPECT_EQ(sends[0].format, c.format);
        }
    }
}

TEST_F(Requests, ABodyOfOneCharacterIsDropped) {
    EXPECT_EQ(Post("/TXMESSAGE", "a"), "Error, missing parameter(s).");
    EXPECT_TRUE(sends.isEmpty());
}

TEST_F(Requests, SendResultPages) {
    struct Case {
        qint16 code;
        QString page;
    } cases[] = {
        {1000, "<HTML><BODY>Your request is being processed...<br>Ref:26011501.out</BODY></HTML>"},
        {1002, "<HTML><BODY>Error 1002: Land Earth Station does not exist in this ocean, please choose another LES or "
               "log into another ocean.</BODY></HTML>"},
        {1003, "<HTML><BODY>Unknown error occurred when sending message.</BODY></HTML>"},
        {0, "<HTML><BODY>Unknown error occurred when sending message.</BODY></HTML>"},
    };
    for (const Case& c : cases) {
        sendResult = c.code;
        EXPECT_EQ(Post("/TXMESSAGE", "MSGTEXT=ok"), c.page) << c.code;
    }
    http.Send = [](bool, const QString&, quint8, const QString&, QString&, QString&) -> qint16 {
        throw std::runtime_error("disk gone");
    };
    EXPECT_EQ(Post("/TXMESSAGE", "MSGTEXT=ok"), "<HTML><BODY>Unknown error occurred when sending message.</BODY></HTML>");
}

TEST_F(Requests, DeliveryStatusEscapesWhatTheRequestSent) {
    platform.WriteDataFile("sent items/OUT.IDX",
                           "26011501.out;a@b;102;E-Mail 7 Bit;12-07-03;09:05; 12;OUT.1;Delivered;0;0;0;0;03;07;09;05;A;;;S\r\n");
    LoadSentItems();
    EXPECT_EQ(Get("/REQUESTMSGSTATUS?REF=26011501.out"), "<HTML><BODY>Ref:26011501.out<br>Status:Delivered</BODY></HTML>");
    EXPECT_EQ(Get("/REQUESTMSGSTATUS?ref=nothing"), "<HTML><BODY>Ref:nothing<br>Status:not found</BODY></HTML>");
    EXPECT_EQ(Get("/REQUESTMSGSTATUS?REF=%3Cscript%3Ealert(1)%3C/script%3E"),
              "<HTML><BODY>Ref:&lt;script&gt;alert(1)&lt;/script&gt;<br>Status:not found</BODY></HTML>");
}

TEST_F(Requests, MessagePages) {
    platform.WriteDataFile("Inbox/26011501.in", "Hello\r\n<b>there</b>");
    platform.WriteDataFile("sent items/26011502.out", "Sent\r\ntext");
    ListMessages({"26011501.in"}, {"26011502.out"});
    EXPECT_EQ(Get("/REQUESTRXMSG?id=26011501.in"), "Hello<br>&lt;b&gt;there&lt;/b&gt;");
    // No decode.js: an empty script and one error line.
    EXPECT_EQ(Get("/REQUESTTXMSG?ID=26011502.out"),
              "<script type=\"text/javascript\"></script><html><body onload='MainDecode()'>Sent<br>text</body></html>");
    EXPECT_TRUE(platform.ReadDataFile("ErrorLog.txt").contains("LoadOutBoxHeader:Error, file 'decode.js' not found"));
    Form("decode.js", "function MainDecode(){}");
    EXPECT_TRUE(Get("/REQUESTTXMSG?ID=26011502.out").startsWith("<script type=\"text/javascript\">function MainDecode(){}</script>"));
    // Names reach only their own folder.
    EXPECT_FALSE(Get("/REQUESTRXMSG?ID=../sent%20items/26011502.out").contains("Sent"));
}

// The message pages serve message files only: a name the index or the log lists, never through a
// link planted in the folder, and no other file of the folder.
TEST_F(Requests, MessagePagesServeOnlyListedMessageFiles) {
    QTemporaryDir home;
    const QString secret = home.path() + "/id_ed25519";
    {
        QFile file(secret);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("SECRET KEY");
    }
    ASSERT_TRUE(QFile::link(secret, platform.DataFolder() + "/Inbox/26120101.in"));
    ASSERT_TRUE(QFile::link(secret, platform.DataFolder() + "/sent items/26120102.out"));
    Form("decode.js", "");
    QFile::remove(platform.DataFolder() + "/html/decode.js");
    ASSERT_TRUE(QFile::link(secret, platform.DataFolder() + "/html/decode.js"));
    ListMessages({"26120101.in"}, {"26120102.out"});
    for (const QString target : {"/REQUESTRXMSG?ID=26120101.in", "/REQUESTTXMSG?ID=26120102.out",
                                 "/REQUESTRXMSG?ID=in.idx", "/REQUESTTXMSG?ID=OUT.IDX",
                                 "/REQUESTRXMSG?ID=Tidepost-data.lock"}) {
        const QString page = Get(target);
        EXPECT_TRUE(page.contains("Does not exist!")) << target.toStdString() << ": " << page.toStdString();
        EXPECT_FALSE(page.contains("SECRET")) << target.toStdString();
    }
}

// Most installations have no decode.js: a sent-message page looks for it once, not once for each
// spelling of its name; one in another letter case is found and read.
TEST_F(Requests, AMissingDecodeScriptIsLookedForOnce) {
    struct Looks : IDiskUseWatch {
        std::atomic<int> Count{0};
        void Used(const char*, const QString& path) override {
            if (path.endsWith(QLatin1String("/decode.js"), Qt::CaseInsensitive)) ++Count;
        }
    } looks;
    platform.WriteDataFile("sent items/26011502.out", "Sent");
    ListMessages({}, {"26011502.out"});
    {
        const ScopedDiskUseWatch watching(looks);
        EXPECT_EQ(Get("/REQUESTTXMSG?ID=26011502.out"),
                  "<script type=\"text/javascript\"></script><html><body onload='MainDecode()'>Sent</body></html>");
    }
    EXPECT_EQ(looks.Count, 1);
    Form("DeCode.JS", "function MainDecode(){}");
    EXPECT_EQ(Get("/REQUESTTXMSG?ID=26011502.out"), "<script type=\"text/javascript\">function MainDecode(){}</script>"
                                                     "<html><body onload='MainDecode()'>Sent</body></html>");
}

TEST_F(Requests, FilesOfTheFormsFolder) {
    Form("index.htm", "index");
    Form("forms/order.htm", "order");
    Form("my form.htm", "spaced");
    struct Case {
        QString target, answer;
    } cases[] = {
        {"/", "index"},
        {"", "index"},
        {"noslash", "index"},
        {"/forms/order.htm?x=1", "order"},
        {"/FORMS/ORDER.HTM", "order"},
        {"/my%20form.htm", "spaced"},
    };
    for (const Case& c : cases) EXPECT_EQ(Get(c.target), c.answer) << c.target.toStdString();
    EXPECT_EQ(Get("/missing.htm"), "404: File " + platform.DataFolder() + "/html/missing.htm not found");
    EXPECT_EQ(Get("/%3Cb%3E.htm"), "404: File " + platform.DataFolder() + "/html/&lt;b&gt;.htm not found");
}

TEST_F(Requests, NamesLeadingOutOfTheFormsFolderAreMissing) {
    platform.WriteDataFile("Tidepost.ini", "[Secret]\r\nvalue\r\n");
    platform.WriteDataFile("html2/x.htm", "neighbour");
    QFile::link(platform.DataFolder() + "/Tidepost.ini", platform.DataFolder() + "/html/link.htm");
    Form("sub/ok.htm", "ok");
    const QString names[] = {"/../Tidepost.ini", "/%2e%2e/Tidepost.ini", "/%2E%2E%2FTidepost.ini",
                             "/..%5CTidepost.ini", "/sub/../../Tidepost.ini", "/./../Tidepost.ini",
                             "/../html2/x.htm", "/link.htm", "/sub%00.htm", "/sub%0A/ok.htm",
                             "/sub/", "/%2F%2Fetc/passwd", "/" + platform.DataFolder() + "/Tidepost.ini"};
    for (const QString& name : names) {
        const QString answer = Get(name);
        EXPECT_TRUE(answer.startsWith("404: File ")) << name.toStdString() << " gave " << answer.toStdString();
        EXPECT_FALSE(answer.contains("value") || answer.contains("neighbour")) << name.toStdString();
    }
    EXPECT_EQ(Get("/sub/ok.htm"), "ok");
}

TEST_F(Requests, TemplateTags) {
    f.gSession.SetMobileNumber(492012345);
    SaveAppSetting(f, f.gProductName, "Settings", "VesselName", "Sea <%=REQUESTSHIPNAME%> Star");
    f.gIniEntries.Items.append(KeyValuePair{"[Signature]", "Master of <%=REQUESTSHIPNAME%> at <%=REQUESTPOSITION%>"});
    http.ServerIP = "127.0.0.1";
    http.ServerPort = "18080";
    struct Case {
        QString page, filled;
    } cases[] = {
        {"<%=requestmobileno%> and <%=REQUESTMOBILENO%>", "492012345 and 492012345"},
        {"<%=REQUESTPOSITION%>", "No position available"},
        {"255,255.255N , 255,255.255E <%=REQUESTPOSITION%>", "No position available No position available"},
        {"255,255.255N , 255,255.255E", "255,255.255N , 255,255.255E"},  // without the tag it stays
        {"<%=REQUESTUTCTIME%>|<%=REQUESTLOCALTIME%>", "1970-01-01 00:00|2012-07-03 09:05"},
        // The ship's name holding its own tag ends after one round.
        {"<%=REQUESTSHIPNAME%>", "Sea <%=REQUESTSHIPNAME%> Star"},
        // The signature's ship tag is filled, its position tag (handled before) stays.
        {"<%=REQUESTSIGNATURE%>", "Master of Sea <%=REQUESTSHIPNAME%> Star at <%=REQUESTPOSITION%>"},
        {"http://<%=REQUESTSERVERIP%>:<%=REQUESTSERVERPORT%>/", "http://127.0.0.1:18080/"},
        {"a <%=REQUESTOUTBOX 0%> b", "a  b"},
        {"a <%=REQUESTINBOX 0 1%>", "a "},
        {"a <%=REQUESTOUTBOX 1 2 3", "a <%=REQUESTOUTBOX 1 2 3"},  // no "%>": stays as text
        {"<%=REQUESTOUTBOX -99999999999 9999999999 %>x", "x"},
    };
    for (const Case& c : cases) EXPECT_EQ(http.ReplaceTemplateTags(c.page), c.filled) << c.page.toStdString();
}

TEST_F(Requests, TableTags) {
    QByteArray in;
    for (int i = 1; i <= 30; ++i)
        in += "IN.00" + QByteArray::number(i) + ":102:0:0:12-07-03 12:00:200:1000:Mem:" + (i % 2 ? "Yes" : "No") +
              ":260101" + QByteArray::number(i).rightJustified(2, '0') + ".in\r\n";
    platform.WriteDataFile("Inbox/in.idx", in);
    ReadStoreFolders();
    platform.WriteDataFile("sent items/OUT.IDX",
                           "26011501.out;a@b;102;E-Mail 7 Bit;12-07-03;09:05; 12;OUT.1;Delivered;0;0;0;0;03;07;09;05;A;;;S\r\n");
    LoadSentItems();
    const auto rows = [](const QString& html) { return html.count("</tr>\r\n") - 1; };
    EXPECT_EQ(rows(http.ReplaceTemplateTags("<%=REQUESTINBOX%>")), 30);
    EXPECT_EQ(rows(http.ReplaceTemplateTags("<%=REQUESTINBOX   20    1 %>")), 15);
    EXPECT_EQ(rows(http.ReplaceTemplateTags("<%=REQUESTINBOX 20%>")), 20);
    // Each tag reads its own arguments: the second table lists read and unread rows.
    const QString two = http.ReplaceTemplateTags("<%=REQUESTINBOX 30 1%>|<%=REQUESTINBOX 30%>");
    EXPECT_EQ(rows(two.section('|', 0, 0)), 15);
    EXPECT_EQ(rows(two.section('|', 1)), 30);
    EXPECT_EQ(rows(http.ReplaceTemplateTags("<%=requestoutbox%>")), 1);
}

// Sent-items tags are filled first, then inbox tags over the page as it has become: a table
// never holds a tag or its end, while an empty table lets the text around it join.
TEST_F(Requests, BothTableTagsOnOnePage) {
    QByteArray in;
    for (int i = 1; i <= 3; ++i)
        in += "IN.00" + QByteArray::number(i) + ":102:0:0:12-07-03 12:00:200:1000:Mem:" + (i % 2 ? "Yes" : "No") +
              ":2601010" + QByteArray::number(i) + ".in\r\n";
    platform.WriteDataFile("Inbox/in.idx", in);
    ReadStoreFolders();
    platform.WriteDataFile("sent items/OUT.IDX",
                           "26011501.out;a@b;102;E-Mail 7 Bit;12-07-03;09:05; 12;OUT.1;Delivered;0;0;0;0;03;07;09;05;A;;;S\r\n");
    LoadSentItems();
    const QString out = GetOutBox(m).LoadIndexHTML(1024, 0, false);
    const QString in1 = GetInbox(m).LoadIndexHTML(1, 0, false, false);
    const QString in2 = GetInbox(m).LoadIndexHTML(2, 0, false, false);
    const QString unread = GetInbox(m).LoadIndexHTML(1024, 0, false, true);
    ASSERT_NE(in1, in2);
    ASSERT_NE(unread, GetInbox(m).LoadIndexHTML(1024, 0, false, false));
    struct Case {
        const char* what;
        QString page, filled;
    } cases[] = {
        {"one of each", "<%=REQUESTOUTBOX%><%=REQUESTINBOX 2%>", out + in2},
        {"inbox tags around a sent-items tag", "<%=REQUESTINBOX 2%>|<%=requestoutbox%>|<%=RequestInbox 9 1%>",
         in2 + "|" + out + "|" + unread},
        {"an inbox tag as a sent-items argument", "<%=REQUESTOUTBOX <%=REQUESTINBOX 2%>", QString()},
        {"an empty table joins a tag", "<%=REQUEST<%=REQUESTOUTBOX 0%>INBOX 1%>", in1},
        {"a tag joined in its own round stays", "<%=REQUEST<%=REQUESTOUTBOX 0%>OUTBOX 1%>", "<%=REQUESTOUTBOX 1%>"},
        {"a table among an inbox tag's arguments", "<%=REQUESTINBOX 1 <%=REQUESTOUTBOX%> 1%>", in1},
        {"no end after the table", "<%=REQUESTINBOX 2 <%=REQUESTOUTBOX%>", "<%=REQUESTINBOX 2 " + out},
        {"ends around a table", "%><%=REQUESTOUTBOX%>%>", "%>" + out + "%>"},
        {"text between", "a <%=REQUESTINBOX 1%> b <%=REQUESTOUTBOX 5%> c", "a " + in1 + " b " + out + " c"},
    };
    for (const Case& c : cases) EXPECT_EQ(http.ReplaceTemplateTags(c.page), c.filled) << c.what;
}

// A page reads each index once, however many of its tables it holds: an index that cannot be read
// tells the operator once per page, and every table of it is left without rows.
TEST_F(Requests, APageReadsEachIndexOnce) {
    platform.WriteDataFile("Inbox/in.idx", "IN.001:102:0:0:12-07-03 12:00:200:1000:Mem:No:26010101.in\r\n");
    ReadStoreFolders();
    ASSERT_TRUE(QDir().mkpath(platform.DataFolder() + "/sent items/OUT.IDX"));
    LoadSentItems();
    const QString empty = GetOutBox(m).LoadIndexHTML(1024, 0, false);
    ASSERT_EQ(test::DrainErrorQueue(f).size(), 1);
    const struct {
        const char* what;
        QString page;
        int sentItemsTables;
    } cases[] = {
        {"one table", "<%=REQUESTOUTBOX%>", 1},
        {"three tables", "<%=REQUESTOUTBOX%>|<%=REQUESTOUTBOX 5 8 1%>|<%=REQUESTINBOX%>|<%=REQUESTOUTBOX 1%>", 3},
    };
    for (const auto& c : cases) {
        const QString page = http.ReplaceTemplateTags(c.page);
        EXPECT_EQ(page.count(empty), c.sentItemsTables) << c.what;
        EXPECT_EQ(test::DrainErrorQueue(f).size(), 1) << c.what;
    }
    EXPECT_EQ(http.ReplaceTemplateTags("<%=REQUESTINBOX%>|<%=REQUESTINBOX 1 1%>|<%=REQUESTINBOX 9%>").count("</tr>\r\n"),
              6) << "the unread rows and all rows, each read once";
}

TEST_F(Requests, ServedFilesGetTheirTagsFilled) {
    f.gSession.SetMobileNumber(492012345);
    Form("index.htm", "<p><%=REQUESTMOBILENO%></p>");
    EXPECT_EQ(Get("/"), "<p>492012345</p>");
    EXPECT_EQ(http.ServedFile, QFileInfo(platform.DataFolder() + "/html/index.htm").canonicalFilePath());
    EXPECT_EQ(Get("/REQUESTMSGSTATUS"), "Error, function parameter missing.");
    EXPECT_TRUE(http.ServedFile.isEmpty());
}

// Inside the forms folder only regular files reached without a link are served: a link to a file
// of the folder, a linked subfolder, a folder and a pipe are missing files, and a pipe does not
// hold the server.
TEST_F(Requests, LinksAndOddFilesAreMissing) {
    Form("real.htm", "real");
    Form("sub/in.htm", "in sub");
    const QString html = platform.DataFolder() + "/html";
    ASSERT_TRUE(QFile::link(html + "/real.htm", html + "/alias.htm"));
    ASSERT_TRUE(QFile::link(html + "/sub", html + "/linked"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(html + "/pipe.htm").constData(), 0600), 0);
    for (const char* name : {"/alias.htm", "/linked/in.htm", "/sub", "/pipe.htm", "/real.htm/x"}) {
        const QString answer = Get(name);
        EXPECT_TRUE(answer.startsWith("404: File ") && answer.endsWith(kNotFoundEnd)) << name << " gave " << answer.toStdString();
    }
    EXPECT_EQ(Get("/real.htm"), "real");
    EXPECT_EQ(Get("/SUB/In.htm"), "in sub");
}

// The folder's real path is worked out once for each setting of "Dir", not for every request; a
// changed setting is taken at the next request, and a folder put in place of the old one at the
// same path is served.
TEST_F(Requests, TheFormsFolderIsWorkedOutOncePerSetting) {
    Form("a.htm", "first");
    platform.WriteDataFile("other/a.htm", "second");
    const QString html = platform.DataFolder() + "/html";
    struct Step {
        const char* what;
        std::function<void()> change;
        QString answer;
        int resolutions;
    } steps[] = {
        {"the first request", [] {}, "first", 1},
        {"the same folder again", [] {}, "first", 1},
        {"another Dir", [&] { SaveAppSetting(f, f.gProductName, "ElectronicForms", "Dir", "other"); }, "second", 2},
        {"Dir back", [&] { SaveAppSetting(f, f.gProductName, "ElectronicForms", "Dir", "html"); }, "first", 3},
        {"a new folder in the old one's place",
         [&] {
             QDir().rename(html, html + "-old");
             Form("a.htm", "third");
         },
         "third", 3},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        EXPECT_EQ(Get("/a.htm"), step.answer);
        EXPECT_EQ(http.FolderResolutions(), step.resolutions);
    }
}

// Where the settings live in a file, a change of the forms folder's setting made through the store
// is taken at the next request, as is a page rewritten between two requests; one written by
// another program once the store has read its file again, on its own writer.
TEST_F(Requests, AChangedSettingAndPageAreTakenAtTheNextRequest) {
    QTemporaryDir config;
    QtSettingsStore store(config.path());
    platform.Os.Settings = &store;
    Form("a.htm", "first");
    platform.WriteDataFile("other/a.htm", "second");
    platform.WriteDataFile("third/a.htm", "third");
    struct Step {
        const char* what;
        std::function<void()> change;
        QString answer;
    } steps[] = {
        {"the first request", [] {}, "first"},
        {"the same again", [] {}, "first"},
        {"Dir saved through the store",
         [&] {
             ASSERT_TRUE(store.Save(f.gProductName, "ElectronicForms", "Dir", "other"));
             // The folder changes once the store's write is done.
             store.WaitForWrites();
         },
         "second"},
        {"Dir written by another program",
         [&] {
             {
                 QSettings other(store.FileOf(f.gProductName), QSettings::IniFormat);
                 other.setValue("ElectronicForms/Dir", "third");
             }
             // The store's next read has its writer look at the file again.
             store.Get(f.gProductName, "ElectronicForms", "Dir", "");
             store.WaitForWrites();
         },
         "third"},
        {"the page rewritten", [&] { platform.WriteDataFile("third/a.htm", "third, again"); }, "third, again"},
        {"the same again", [] {}, "third, again"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        EXPECT_EQ(Get("/a.htm"), step.answer);
    }
}

// The server's requests of one round were all whole before its first answer: the pages' folders
// are asked once a round whether they changed. Outside the server's rounds each request asks.
TEST_F(Requests, TheFoldersAreAskedOnceARound) {
    Form("a.htm", "first");
    struct Step {
        quint64 round;
        int looks;
    } steps[] = {{0, 1}, {0, 2}, {7, 3}, {7, 3}, {7, 3}, {8, 4}, {0, 5}};
    for (const Step& step : steps) {
        http.ReadRound = step.round;
        EXPECT_EQ(Get("/a.htm"), "first");
        EXPECT_EQ(http.PageChangeLooks(), step.looks) << "round " << step.round;
    }
}

// A tag's value is made only when the tag is on the page, once however often it stands there; a
// served page without tags reads the settings store once, for the forms folder.
TEST_F(Requests, TagValuesAreMadeOnlyForTagsOnThePage) {
    SaveAppSetting(f, f.gProductName, "Settings", "VesselName", "Sea Star");
    struct Case {
        QString page, filled;
        int reads;
    } cases[] = {
        {"<p>no tags</p>", "<p>no tags</p>", 0},
        {"<%=REQUESTSERVERPORT%>", "80", 0},
        {"<%=REQUESTSHIPNAME%> and <%=requestshipname%>", "Sea Star and Sea Star", 1},
    };
    for (const Case& c : cases) {
        const int before = platform.Settings.GetCount;
        EXPECT_EQ(http.ReplaceTemplateTags(c.page), c.filled);
        EXPECT_EQ(platform.Settings.GetCount - before, c.reads) << c.page.toStdString();
    }
    Form("plain.htm", "plain");
    const int before = platform.Settings.GetCount;
    EXPECT_EQ(Get("/plain.htm"), "plain");
    EXPECT_EQ(platform.Settings.GetCount - before, 1);
}

TEST_F(Requests, AKeptPageIsServedAnewOnceItsFileChanges) {
    Form("plain.htm", "plain page");
    Form("tagged.htm", "port <%=REQUESTSERVERPORT%>");
    EXPECT_EQ(Get("/plain.htm"), "plain page");
    EXPECT_TRUE(http.ServedBytes.isEmpty());  // read from the file: to be encoded
    EXPECT_EQ(Get("/plain.htm"), "plain page");
    EXPECT_EQ(http.ServedBytes, "plain page");
    EXPECT_EQ(http.ServedFile, platform.DataFolder() + "/html/plain.htm");

    // A page with tags is kept too, and its tags are filled at each request.
    EXPECT_EQ(Get("/tagged.htm"), "port 80");
    http.ServerPort = "8080";
    EXPECT_EQ(Get("/tagged.htm"), "port 8080");
    EXPECT_TRUE(http.ServedBytes.isEmpty());

    Form("plain.htm", "the plain page rewritten");
    EXPECT_EQ(Get("/plain.htm"), "the plain page rewritten");
    // Rewritten at once to the same size: its stamp may not change, its bytes do.
    Form("plain.htm", "THE PLAIN PAGE REWRITTEN");
    EXPECT_EQ(Get("/plain.htm"), "THE PLAIN PAGE REWRITTEN");
    QFile::remove(platform.DataFolder() + "/html/plain.htm");
    EXPECT_TRUE(Get("/plain.htm").endsWith(kNotFoundEnd));
    EXPECT_TRUE(http.ServedBytes.isEmpty());
}
