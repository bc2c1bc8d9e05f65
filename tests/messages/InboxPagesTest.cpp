#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cstdio>
#include <ctime>
#include <optional>
#include <ostream>
#include <sys/stat.h>

#include "InboxStoreFixture.h"
#include "support/WindowThreadDiskUse.h"
#include "foundation/Array2D.h"
#include "messages/CInbox.h"
#include "messages/IndexPages.h"
#include "support/FileBytes.h"
#include "support/SettleWrites.h"

using namespace tidepost;

inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace {

const QString kStart = QStringLiteral(
    "<style type=\"text/css\"><!--A:link { COLOR: black; TEXT-DECORATION: none; font-weight: normal }"
    "A:visited { COLOR: black; TEXT-DECORATION: none; font-weight: normal }A:active { COLOR: black; "
    "TEXT-DECORATION: none }A:hover { COLOR: blue; TEXT-DECORATION: none; font-weight: none }tr { "
    "foreground-color: #DDDDDD}.initial { foreground-color: #DDDDDD; color:#000000 }.normal { foreground-color: "
    "#CCCCCC }.highlight { foreground-color: #8888FF }--></style><table><tr><td><b>File name</b></td><td><b>Modem "
    "file name</b></td><td><b>LES</b></td><td><b>Language</b></td><td><b>Date</b></td><td><b>Size</b></td><td><b>"
    "Ref.no.</b></td><td><b>Routing</b></td></th></tr>\r\n");
const QString kEnd = QStringLiteral("</table>");

// One index line as the receive road writes it (without its line end).
QString Line(const QString& disk, const QString& modem = "IN.001", const QString& les = "102",
             const QString& date = "06-12-31 23:59", const QString& size = "812", const QString& ref = "345",
             const QString& routing = "Mem", const QString& read = "No", const QString& presentation = "0") {
    return modem + ":" + les + ":0:" + presentation + ":" + date + ":" + size + ":" + ref + ":" + routing + ":" + read +
           ":" + disk;
}

// The row the table shows at `position` for these cells: link id, file name, modem file name,
// LES, language, date, size, reference, routing (already in their HTML form).
QString Row(int position, const QStringList& c) {
    return QStringLiteral("<tr ") + (position % 2 == 0 ? "bgcolor=#EEEEEE" : "") +
           " onMouseOver=\"this.className='highlight'\" onMouseOut=\"this.className='normal'\">"
           "<td><a href=REQUESTRXMSG?ID=" + c[0] + ">" + c[1] + "</a></td><td>" + c[2] + "</td><td>" + c[3] +
           "</td><td>" + c[4] + "</td><td>" + c[5] + "</td><td>" + c[6] + "</td><td>" + c[7] + "</td><td>" + c[8] +
           "</td></tr>\r\n";
}

// The row of a line written by Line() with its defaults but for the names.
QString DefaultRow(int position, const QString& disk, const QString& modem = "IN.001") {
    return Row(position, {disk, disk, modem, "102", "0", "06-12-31 23:59", "812", "345", "Mem"});
}

QStringList LinkedIds(const QString& html) {
    QStringList ids;
    static const QRegularExpression link(QStringLiteral("ID=([^>]*)>"));
    for (auto it = link.globalMatch(html); it.hasNext();) ids << it.next().captured(1);
    return ids;
}

class InboxPages : public test::InboxStoreFixture {
protected:
    CInbox& Inbox() { return GetInbox(m); }
    void WriteIndex(const QStringList& lines, const QString& end = "\r\n", const QString& name = "in.idx") {
        QByteArray bytes;
        for (const QString& line : lines) bytes += line.toLatin1() + end.toLatin1();
        platform.WriteDataFile("Inbox/" + name, bytes);
        // Laid as a former run left it: the inbox's owner reads it, as at the start.
        ReadStoreFolders();
    }
    QString Table(int items = 1024, int sortBy = 0, bool ascending = false, bool unreadOnly = false) {
        return Inbox().LoadIndexHTML(items, sortBy, ascending, unreadOnly);
    }
    QString NotFound(const QString& path) const {
        return "'" + path.toHtmlEscaped() + "' Does not exist!\r\nThe file might have been manually deleted by operator.";
    }
    // The message page, once the writer has read its file; `name` comes back as the full path.
    QString Message(QString& name) {
        std::optional<StoredMessagePage> page;
        Inbox().GetInBoxMessage(name, nullptr, [&page](const StoredMessagePage& p) { page = p; });
        test::SettleWrites(f.Writes);
        EXPECT_TRUE(page.has_value()) << "no page came";
        if (!page) return {};
        name = page->Path;
        return f.Os.Codec.Decode(page->Page);
    }
};

TEST_F(InboxPages, AnEmptyIndexGivesTheStyleHeaderAndEnd) {
    WriteIndex({});
    EXPECT_EQ(Table(), kStart + kEnd);
}

TEST_F(InboxPages, AMissingIndexIsCreatedOnceUnderTheNameTheReceiveRoadWrites) {
    EXPECT_EQ(Table(), kStart + kEnd);
    EXPECT_EQ(InboxFiles(), QStringList{"in.idx"});
    EXPECT_EQ(InboxFile("in.idx"), "");

    // The start-up check's "IN.IDX" is the same file.
    QFile::remove(inbox + "/in.idx");
    WriteIndex({Line("26010101.in")}, "\r\n", "IN.IDX");
    EXPECT_EQ(Table(), kStart + DefaultRow(0, "26010101.in") + kEnd);
    EXPECT_EQ(InboxFiles(), QStringList{"IN.IDX"});
}

TEST_F(InboxPages, RowsAlternateAndTheNewestComeFirst) {
    WriteIndex({Line("26010101.in")});
    EXPECT_EQ(Table(), kStart + DefaultRow(0, "26010101.in") + kEnd);

    WriteIndex({Line("26010101.in", "IN.001"), Line("26010103.in", "IN.003"), Line("26010102.in", "IN.002")});
    EXPECT_EQ(Table(), kStart + DefaultRow(0, "26010103.in", "IN.003") + DefaultRow(1, "26010102.in", "IN.002") +
                           DefaultRow(2, "26010101.in", "IN.001") + kEnd);
}

TEST_F(InboxPages, EveryLineEndIsALineEnd) {
    for (const QString end : {"\r\n", "\n", "\r"}) {
        WriteIndex({Line("26010101.in", "IN.001"), Line("26010102.in", "IN.002")}, end);
        EXPECT_EQ(Table(), kStart + DefaultRow(0, "26010102.in", "IN.002") + DefaultRow(1, "26010101.in", "IN.001") + kEnd)
            << end.size();
    }
}

TEST_F(InboxPages, AShortLineIsARowOfEmptyCells) {
    const QString empty = Row(0, {"", "", "", "", "", ":", "", "", ""});
    const struct {
        const char* label;
        QString line;
    } cases[] = {
        {"ten pieces: no stored file name", "IN.001:102:0:0:06-12-31 23:59:812:345:Mem:No"},
        {"three pieces", "IN.001:102:0"},
        {"an empty line", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        WriteIndex({c.line});
        EXPECT_EQ(Table(), kStart + empty + kEnd);
    }
    // Pieces beyond the eleventh are left out; the row still shows.
    WriteIndex({Line("26010101.in") + ":extra"});
    EXPECT_EQ(Table(), kStart + DefaultRow(0, "26010101.in") + kEnd);
}

// A page shows the inbox owner's copy of the index: what its verbs change shows on the next page,
// without a look at the disk; a page of an unchanged copy cuts it into lines no more.
TEST_F(InboxPages, APageShowsTheOwnersCopyAsItsVerbsLeaveIt) {
    WriteIndex({Line("26010101.in", "IN.001")});
    EXPECT_EQ(Table(), kStart + DefaultRow(0, "26010101.in", "IN.001") + kEnd);

    test::WindowThreadDiskUse window(platform.DataFolder());
    IndexFolder::Text text;
    text.Content = "second";
    text.Label = "IN.002";
    text.LineOf = [](const QString& name) { return Line(name, "IN.002").toLatin1(); };
    const QString name = m.InboxStore.Keep(text, nullptr, {});
    m.InboxStore.Remove("26010101.in", nullptr, {});
    EXPECT_EQ(Table(), kStart + DefaultRow(0, name, "IN.002") + kEnd);
    EXPECT_EQ(Table(), kStart + DefaultRow(0, name, "IN.002") + kEnd) << "unchanged";
    EXPECT_EQ(window.Uses(), QStringList{});
    test::SettleWrites(f.Writes);
}

// A long index is listed whole: no 16-bit row limit.
TEST_F(InboxPages, AnIndexOfMoreThan32767LinesIsListed) {
    QStringList lines;
    for (int i = 0; i < 33000; ++i) lines << Line(QString("26%1.in").arg(i, 6, 10, QChar('0')));
    WriteIndex(lines);
    const QString html = Table(40000);
    const QStringList ids = LinkedIds(html);
    EXPECT_EQ(ids.size(), 33000);
    EXPECT_EQ(ids.first(), "26032999.in");
    EXPECT_TRUE(html.endsWith("</td></tr>\r\n</table>"));
}

class InboxSorting : public InboxPages {
protected:
    // Five messages whose every shown column differs, written out of order.
    void WriteFive() {
        WriteIndex({
            Line("26010103.in", "IN.004", "305", "26-01-02 08:00", "1200", "55", "Zed", "Yes", "7"),
            Line("26010101.in", "IN.005", "102", "26-01-01 10:00", "50", "7", "Mem", "No", "0"),
            Line("26010105.in", "IN.002", "103", "26-01-01 11:15", "41", "1000", "mem", "No", "1"),
            Line("26010102.in", "IN.003", "001", "26-01-01 09:30", "7", "100", "Alpha", "Yes", "6"),
            Line("26010104.in", "IN.001", "210", "25-12-31 23:59", "300", "9", "Beta", "No", "2"),
        });
    }
    static QStringList Names(const QList<int>& order) {
        QStringList names;
        for (int n : order) names << QString("2601010%1.in").arg(n);
        return names;
    }
};

TEST_F(InboxSorting, EachSortByPicksItsColumnBothWays) {
    WriteFive();
    const struct {
        int sortBy;
        QList<int> ascending;  // the messages by their last digit
    } cases[] = {
        {1, {4, 5, 2, 3, 1}},   // modem file name
        {2, {2, 1, 5, 4, 3}},   // LES
        {3, {1, 5, 4, 2, 3}},   // language
        {4, {4, 2, 1, 5, 3}},   // date and hour
        {5, {3, 4, 5, 1, 2}},   // size, as texts: "1200" < "300" < "41"
        {6, {2, 5, 3, 1, 4}},   // reference, as texts
        {7, {2, 4, 1, 3, 5}},   // routing, capitals first
        {0, {1, 2, 3, 4, 5}},   // file name
        {8, {1, 2, 3, 4, 5}},
        {-1, {1, 2, 3, 4, 5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sortBy);
        QList<int> descending(c.ascending.rbegin(), c.ascending.rend());
        EXPECT_EQ(LinkedIds(Table(1024, c.sortBy, true)), Names(c.ascending));
        EXPECT_EQ(LinkedIds(Table(1024, c.sortBy, false)), Names(descending));
    }
}

TEST_F(InboxSorting, ItemsKeepsTheNewestThenSorts) {
    WriteFive();
    // The two newest are 05 and 04; by reference ascending "1000" comes before "9".
    EXPECT_EQ(LinkedIds(Table(2, 6, true)), Names({5, 4}));
    EXPECT_EQ(LinkedIds(Table(1, 0, true)), Names({5}));
    EXPECT_EQ(Table(0), kStart + kEnd);
    EXPECT_EQ(Table(-5), kStart + kEnd);
}

TEST_F(InboxSorting, UnreadOnlySkipsReadLinesAndLinesWithoutAReadFlag) {
    WriteFive();
    EXPECT_EQ(LinkedIds(Table(1024, 0, false, true)), Names({5, 4, 1}));
    // The count of rows is taken after the read ones are left out.
    EXPECT_EQ(LinkedIds(Table(2, 0, false, true)), Names({5, 4}));

    WriteIndex({"IN.001:102:0", "IN.001:102:0:0:06-12-31 23:59:812:345:Mem:No", "IN.001:102:0:0:06-12-31 23:59:812:345:Mem:Yes",
                Line("26010101.in", "IN.001", "102", "06-12-31 23:59", "812", "345", "Mem", "no")});
    EXPECT_EQ(Table(1024, 0, false, true), kStart + Row(0, {"", "", "", "", "", ":", "", "", ""}) + kEnd)
        << "only the ten-piece line reads \"No\" exactly";
}

// Names beyond ASCII order as the texts the code page makes of them, not as their bytes: in
// windows-1252 the byte 0x80 is the euro sign, which comes after "é" (0xE9).
TEST_F(InboxSorting, NamesBeyondAsciiOrderAsTheirTexts) {
    platform.WriteDataFile("Inbox/in.idx", QByteArray("IN.001:102:0:0:06-12-31 23:59:812:345:Mem:No:\x80.in\r\n"
                                                      "IN.002:102:0:0:06-12-31 23:59:812:345:Mem:No:a.in\r\n"
                                                      "IN.003:102:0:0:06-12-31 23:59:812:345:Mem:No:\xe9.in\r\n"));
    ReadStoreFolders();
    EXPECT_EQ(LinkedIds(Table()), (QStringList{"%80.in", "%E9.in", "a.in"}));
    EXPECT_EQ(LinkedIds(Table(2)), (QStringList{"%80.in", "%E9.in"}));
    EXPECT_EQ(LinkedIds(Table(1024, 1, true)), (QStringList{"%80.in", "a.in", "%E9.in"})) << "by modem name, then";
}

// Equal texts end in the order the table sort gives them, and the page shows that order: the
// table sort itself, on the same rows, is the reference.
// An index whose names rise as bytes but not as texts, or as texts but not as bytes, is still
// listed in the order of the texts (windows-1252: "a" < "\xe9" < "\x80", the euro sign).
TEST_F(InboxSorting, NamesInFileOrderOrderAsTheirTextsNotTheirBytes) {
    const struct {
        const char* label;
        QByteArray names[3];
    } cases[] = {
        {"bytes rising, texts not", {"a.in", "\x80.in", "\xe9.in"}},
        {"texts rising, bytes not", {"a.in", "\xe9.in", "\x80.in"}},
        {"texts falling, bytes not", {"\x80.in", "\xe9.in", "a.in"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        QByteArray index;
        for (int i = 0; i < 3; ++i)
            index += "IN.00" + QByteArray::number(i) + ":102:0:0:06-12-31 23:59:812:345:Mem:No:" + c.names[i] + "\r\n";
        platform.WriteDataFile("Inbox/in.idx", index);
        ReadStoreFolders();
        EXPECT_EQ(LinkedIds(Table()), (QStringList{"%80.in", "%E9.in", "a.in"}));
        EXPECT_EQ(LinkedIds(Table(1024, 0, true)), (QStringList{"a.in", "%E9.in", "%80.in"}));
    }
}

TEST_F(InboxSorting, TiesEndWhereTheTableSortPutsThem) {
    QStringList lines;
    const char* routings[] = {"Mem", "Mem", "Ops", "Mem", "Ops", "Mem", "Ops"};
    for (int i = 0; i < 7; ++i)
        lines << Line(QString("2601010%1.in").arg(i % 4), QString("IN.00%1").arg(i), "102", "06-12-31 23:59", "812", "345",
                      routings[i]);
    WriteIndex(lines);
    for (bool ascending : {true, false}) {
        Array2D table(11, 7);
        for (int row = 0; row < 7; ++row) {
            const QStringList pieces = lines[row].split(':');
            for (int piece = 0; piece < 11; ++piece) table(piece, row) = pieces[piece];
        }
        SortArray2D(table, 10, false);
        table.ResizeRows(5);
        SortArray2D(table, 8, ascending);
        QStringList expected;
        for (int row = 0; row < 5; ++row) expected << table(0, row).toString();

        QStringList shown;
        static const QRegularExpression modem(QStringLiteral("</a></td><td>(IN\\.\\d+)</td>"));
        for (auto it = modem.globalMatch(Table(5, 7, ascending)); it.hasNext();) shown << it.next().captured(1);
        EXPECT_EQ(shown, expected);
    }
}

TEST_F(InboxPages, AMessageComesBackAsHtmlWithItsFullPath) {
    const struct {
        const char* label;
        QByteArray file;
        QString html;
    } cases[] = {
        {"CR LF lines", "Dear captain,\r\nall well.\r\n", "Dear captain,<br>all well.<br>"},
        {"LF lines", "Dear captain,\nall well.", "Dear captain,<br>all well."},
        {"an empty message", "", ""},
    };
    WriteIndex({Line("26010101.in")});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        platform.WriteDataFile("Inbox/26010101.in", c.file);
        QString name = "26010101.in", text;
        text = Message(name);
        EXPECT_EQ(text, c.html);
        EXPECT_EQ(name, inbox + "/26010101.in");
    }
}

TEST_F(InboxPages, ADeletedMessageGivesTheNotFoundTextWithTheFullPath) {
    QString name = "26010109.in", text;
    text = Message(name);
    EXPECT_EQ(name, inbox + "/26010109.in");
    EXPECT_EQ(text, NotFound(inbox + "/26010109.in"));
}

TEST_F(InboxPages, HostileIndexTextIsShownAsText) {
    WriteIndex({"IN.<b>:<script>x</script>:0:\"0\":06-12-31 23:59:&amp;:345:<img src=x onerror=alert(1)>:No:a b<c>.in"});
    EXPECT_EQ(Table(), kStart +
                           Row(0, {"a%20b%3Cc%3E.in", "a b&lt;c&gt;.in", "IN.&lt;b&gt;", "&lt;script&gt;x&lt;/script&gt;",
                                   "&quot;0&quot;", "06-12-31 23:59", "&amp;amp;", "345",
                                   "&lt;img src=x onerror=alert(1)&gt;"}) +
                           kEnd);
}

TEST_F(InboxPages, HostileIdsReadNothingOutsideTheFolder) {
    platform.WriteDataFile("Inbox/26010101.in", "stored text");
    platform.WriteDataFile("secret.txt", "secret text");
    platform.WriteDataFile("Inbox/.hidden", "hidden text");
    WriteIndex({Line("26010101.in")});
    const struct {
        const char* label;
        QString id;
        bool found;
    } cases[] = {
        {"up to the index's folder", "../in.idx", false},
        {"up to the data folder", "../secret.txt", false},
        {"a sub-folder", "a/b", false},
        {"a backslash", "a\\b", false},
        {"the parent", "..", false},
        {"the folder itself", ".", false},
        {"a hidden file", ".hidden", false},
        {"nothing", "", false},
        {"a control character", QString("26010101.in") + QChar(1), false},
        {"markup", "<b>x</b>", false},
        {"an absolute path", "/etc/passwd", false},
        {"a name too long for any file", QString(300, 'a'), false},
        {"the stored name", "26010101.in", true},
        {"the stored name in capitals", "26010101.IN", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        QString name = c.id, text;
        text = Message(name);
        EXPECT_EQ(name, inbox + "/" + c.id);
        EXPECT_EQ(text, c.found ? QString("stored text") : NotFound(inbox + "/" + c.id));
    }
    EXPECT_TRUE(test::DrainErrorQueue(f).isEmpty());
    EXPECT_TRUE(platform.Boxes.Shown.isEmpty());
}

// Only a message file is served: a name the index lists, read as a regular file of the folder.
// A link planted there (a folder another account may write) to a file of the user's private
// folder, a pipe, or any other file of the folder (the index, the folder's lock, a file no line
// names) is a missing message.
TEST_F(InboxPages, OnlyAListedRegularFileOfTheFolderIsServed) {
    QTemporaryDir home;
    const QString secret = home.path() + "/private/id_ed25519";
    QDir().mkpath(home.path() + "/private");
    ::chmod(QFile::encodeName(home.path() + "/private").constData(), 0700);
    test::WriteBytes(secret, "SECRET KEY");
    platform.WriteDataFile("Inbox/26010101.in", "stored text");
    platform.WriteDataFile("Inbox/26010102.in", "not indexed");
    platform.WriteDataFile("Inbox/Tidepost-data.lock", "");
    ASSERT_TRUE(QFile::link(secret, inbox + "/26120101.in"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(inbox + "/26120103.in").constData(), 0666), 0);
    WriteIndex({Line("26010101.in"), Line("26120101.in"), Line("26120103.in")});
    const struct {
        const char* label;
        QString id;
        bool found;
    } cases[] = {
        {"a listed link to a private file", "26120101.in", false},
        {"a listed pipe", "26120103.in", false},
        {"the index", "in.idx", false},
        {"the folder's lock", "Tidepost-data.lock", false},
        {"a message no line names", "26010102.in", false},
        {"a listed message", "26010101.in", true},
        {"a listed message in capitals", "26010101.IN", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        QString name = c.id;
        const QString text = Message(name);
        EXPECT_EQ(text, c.found ? QString("stored text") : NotFound(inbox + "/" + c.id));
        EXPECT_FALSE(text.contains("SECRET"));
    }
    EXPECT_TRUE(test::DrainErrorQueue(f).isEmpty());
    EXPECT_TRUE(platform.Boxes.Shown.isEmpty());
}

// A message of the largest size the program keeps (16 MiB) is made into its page where its file
// is read: the window thread does a small part of the work making the page would cost it. A page
// is bounded: a message whose page would pass the bound is cut there, and says so.
TEST_F(InboxPages, ALargeMessagesPageIsMadeOffTheWindowThreadAndBounded) {
    const auto windowCpu = [] {
        timespec t{};
        ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
    };
    QByteArray text;
    text.reserve(16 * 1024 * 1024);
    while (text.size() + 64 <= 16 * 1024 * 1024) text += "POSITION 12-34N 056-78E <AIS> & WEATHER \"FAIR\" OK\r\n";
    platform.WriteDataFile("Inbox/26010101.in", text);
    // Every byte markup: its page would be five times the text.
    platform.WriteDataFile("Inbox/26010102.in", QByteArray(8 * 1024 * 1024, '&'));
    WriteIndex({Line("26010101.in"), Line("26010102.in")});
    // What making the page costs the window thread where it makes it.
    qint64 before = windowCpu();
    const QByteArray expected = MessagePageBytes(f.Os.Codec, text, kMostMessagePageBytes);
    const qint64 making = windowCpu() - before;

    std::optional<StoredMessagePage> page;
    before = windowCpu();
    Inbox().GetInBoxMessage("26010101.in", nullptr, [&page](const StoredMessagePage& p) { page = p; });
    test::SettleWrites(f.Writes);
    const qint64 answering = windowCpu() - before;
    ASSERT_TRUE(page.has_value());
    EXPECT_EQ(page->Page.size(), expected.size());
    EXPECT_TRUE(page->Page == expected);
    EXPECT_LT(answering, making / 4) << "answering took " << answering << " ns of the window thread, making "
                                     << making;

    page.reset();
    Inbox().GetInBoxMessage("26010102.in", nullptr, [&page](const StoredMessagePage& p) { page = p; });
    test::SettleWrites(f.Writes);
    ASSERT_TRUE(page.has_value());
    const QByteArray cut = "<br><br>[The message is longer than one page holds: it is cut here.]";
    EXPECT_LE(page->Page.size(), kMostMessagePageBytes + cut.size());
    EXPECT_TRUE(page->Page.endsWith("&amp;" + cut));
    EXPECT_TRUE(page->Page.startsWith("&amp;&amp;"));
}

TEST_F(InboxPages, WithoutAnInboxFolderSettingNothingIsReadOrCreated) {
    f.gInboxDir.clear();
    EXPECT_EQ(Table(), kStart + kEnd);
    EXPECT_FALSE(QFile::exists("in.idx"));
    QString name = "in.idx", text;
    text = Message(name);
    EXPECT_EQ(name, "/in.idx");
    EXPECT_EQ(text, NotFound("/in.idx"));
}

TEST_F(InboxPages, AnIndexThatCannotBeReadGivesTheTableAndAQueuedError) {
    QFile::remove(inbox + "/in.idx");
    QDir().mkpath(inbox + "/in.idx");  // a folder where the index should be
    ReadStoreFolders();
    EXPECT_EQ(Table(), kStart + kEnd);
    const QStringList boxes = test::DrainErrorQueue(f);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].startsWith("(CInbox.ReadIndex) Error '")) << boxes[0].toStdString();
    EXPECT_TRUE(platform.Boxes.Shown.isEmpty()) << "nothing is shown at once while a request is answered";
}

// A page is made while a request is answered: a file error is queued, never shown in a box that
// would stop the program until someone clicks.
TEST_F(InboxPages, AFileErrorIsQueuedNotShownAtOnce) {
    f.gInboxDir = inbox + "/" + QString(5000, 'x');  // a path longer than any the system takes
    EXPECT_EQ(Table(), kStart + kEnd);
    QString name = "26010101.in", text;
    text = Message(name);
    EXPECT_EQ(text, NotFound(f.gInboxDir + "/26010101.in"));
    EXPECT_TRUE(platform.Boxes.Shown.isEmpty());
    EXPECT_FALSE(test::DrainErrorQueue(f).isEmpty());
}

// What the receive road stores is what the pages show, escaped.
TEST_F(InboxPages, MessagesStoredByTheReceiveRoadAreListedAndShownSafely) {
    AddMessage(1, "<script>alert(1)</script>\r\nSecond line");
    AddMessage(2, "Hello", 2);
    ReadListingAndLog();
    Fetch(1);
    Fetch(2);
    const QStringList lines = IndexLines();
    ASSERT_EQ(lines.size(), 2);

    QString rows;
    for (int i = 0; i < 2; ++i) {
        const QStringList p = lines[1 - i].split(':');  // the newest first
        ASSERT_EQ(p.size(), 11);
        rows += Row(i, {p[10], p[10], p[0], p[1], p[3], p[4] + ":" + p[5], p[6], p[7], p[8]});
    }
    EXPECT_EQ(Table(), kStart + rows + kEnd);
    EXPECT_EQ(LinkedIds(Table()), (QStringList{Today() + "02.in", Today() + "01.in"}));

    QString name = Today() + "01.in", text;
    text = Message(name);
    EXPECT_TRUE(text.startsWith("&lt;script&gt;alert(1)&lt;/script&gt;<br>Second line")) << text.toStdString();
    EXPECT_FALSE(text.contains("<script"));
}

}  // namespace
