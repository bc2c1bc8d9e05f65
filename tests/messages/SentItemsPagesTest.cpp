/*
 * Tests the HTML pages built from the sent-items log. OutBox().LoadIndexHTML(items, sortBy,
 * ascending) renders the log as a styled table, and GetOutBoxMessage hands back one stored message
 * as HTML together with its full path once the writer has read the file. Expected pages are built
 * from kStart, Row and kEnd, so each case states only its cells, and LinkedIds reads the row order
 * back from the link ids. The cases cover line ends, short lines, escaping, sort columns and item
 * limits, ids that must not reach past the folder, unreadable logs, and a submission written by
 * the send road.
 */
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <optional>

#include "messages/IndexPages.h"
#include "support/FileBytes.h"
#include "support/SettleWrites.h"

#include "messages/OneCallSend.h"
#include "OutboxFixture.h"
#include "SendFixture.h"
#include "messages/CTransmission.h"
#include "messages/SendResult.h"
#include "support/QueuedTexts.h"

using namespace tidepost;

namespace {

// Every table page begins with these bytes, even when the log has no line: the link styles, the
// table's opening and the caption row.
const QString kStart = QStringLiteral(
    "<style type=\"text/css\"><!--A:link { COLOR: black; TEXT-DECORATION: none; font-weight: normal }"
    "A:visited { COLOR: black; TEXT-DECORATION: none; font-weight: normal }A:active { COLOR: black; "
    "TEXT-DECORATION: none }A:hover { COLOR: blue; TEXT-DECORATION: none; font-weight: none }--></style><table>"
    "<tr><td><b>File name</b></td><td><b>Address</b></td><td><b>Destination</b></td><td><b>LES</b></td><td><b>"
    "Language</b></td><td><b>Date</b></td><td><b>Size</b></td><td><b>Ref.no.</b></td><td><b>Status</b></td></th>"
    "</tr>\r\n");
const QString kEnd = QStringLiteral("</table>");

// The row at `position` for these cells, already in their HTML form: link id, file name,
// address, destination, LES, type and bits, date and time, size, reference, status.
QString Row(int position, const QStringList& c) {
    // Even positions get the grey background, so positions 0, 2 and 4 are shaded, while an odd
    // position opens with "<tr >". Cell 0 is the link id in its percent-encoded form, and cell 1
    // is the file name as escaped text.
    return QStringLiteral("<tr ") + (position % 2 == 0 ? "bgcolor=#EEEEEE" : "") + "><td><a href=REQUESTTXMSG?ID=" +
           c[0] + ">" + c[1] + "</a></td><td>" + c[2] + "</td><td>" + c[3] + "</td><td>" + c[4] + "</td><td>" + c[5] +
           "</td><td>" + c[6] + "</td><td>" + c[7] + "</td><td>" + c[8] + "</td><td>" + c[9] + "</td></tr>\r\n";
}

// The row of test::SubmissionLine(file, "101", ref, status).
QString SubmissionRow(int position, const QString& file, const QString& ref = "OUT.1",
                      const QString& status = "Delivered") {
    // The size cell keeps its leading space. The reference is escaped because a reference such as
    // "<None>" shows as "&lt;None&gt;".
    return Row(position, {file, file, "Alice", "alice@example.org", "101", "E-Mail 7 Bit", "12-07-03 09:05", " 12",
                          ref.toHtmlEscaped(), status});
}

QStringList LinkedIds(const QString& html) {
    QStringList ids;
    // The pattern captures whatever follows "ID=" up to the next ">", in page order, so the list
    // it returns gives the order of the rows.
    static const QRegularExpression link(QStringLiteral("ID=([^>]*)>"));
    for (auto it = link.globalMatch(html); it.hasNext();) ids << it.next().captured(1);
    return ids;
}

QString NotFound(const QString& path) {
    // The text a page shows for a missing message; the path in it is HTML-escaped.
    return "'" + path.toHtmlEscaped() + "' Does not exist!\r\nThe file might have been manually deleted by operator.";
}

class SentItemsPages : public test::OutboxFixture {
protected:
    QString Table(int items = 1024, int sortBy = 0, bool ascending = false) {
        // By default the table takes up to 1024 items, sorted on column 0 in descending order.
        return OutBox().LoadIndexHTML(items, sortBy, ascending);
    }
    // The message page, once the writer has read its file; `name` comes back as the full path.
    QString Message(QString& name) {
        std::optional<StoredMessagePage> page;
        OutBox().GetOutBoxMessage(name, nullptr, [&page](const StoredMessagePage& p) { page = p; });
        // The page only comes once the writer has read the file, so without settling the writes
        // the callback would not yet have run.
        test::SettleWrites(f.Writes);
        EXPECT_TRUE(page.has_value()) << "no page came";
        if (!page) return {};
        name = page->Path;
        return f.Os.Codec.Decode(page->Page);
    }
};

TEST_F(SentItemsPages, AnEmptyLogGivesTheStyleHeaderAndEnd) {
    Write("OUT.IDX", "");
    EXPECT_EQ(Table(), kStart + kEnd);
}

TEST_F(SentItemsPages, AMissingLogIsCreatedOnce) {
    // The first load creates OUT.IDX. When the log is later named "Out.idx", it is read under that
    // name and no second log is created, so the log's name is matched without regard to case.
    EXPECT_EQ(Table(), kStart + kEnd);
    EXPECT_EQ(Entries(), QStringList{"OUT.IDX"});
    QFile::remove(outbox + "/OUT.IDX");
    Write("Out.idx", test::Lines({test::SubmissionLine("12070301.out", "101", "OUT.1", "Delivered")}));
    EXPECT_EQ(Table(), kStart + SubmissionRow(0, "12070301.out") + kEnd);
    EXPECT_EQ(Entries(), QStringList{"Out.idx"});
}

TEST_F(SentItemsPages, RowsAlternateAndTheNewestComeFirst) {
    Write("OUT.IDX", test::Lines({test::SubmissionLine("12070301.out", "101", "OUT.1", "Delivered")}));
    EXPECT_EQ(Table(), kStart + SubmissionRow(0, "12070301.out") + kEnd);

    Write("OUT.IDX", test::Lines({test::SubmissionLine("12070301.out", "101", "OUT.1", "Delivered"),
                                  test::SubmissionLine("12070303.out", "101", "OUT.3", "Delivered"),
                                  test::SubmissionLine("12070302.out", "101", "OUT.2", "Delivered")}));
    EXPECT_EQ(Table(), kStart + SubmissionRow(0, "12070303.out", "OUT.3") + SubmissionRow(1, "12070302.out", "OUT.2") +
                           SubmissionRow(2, "12070301.out", "OUT.1") + kEnd);

    // LF-only lines are lines too.
    Write("OUT.IDX", test::SubmissionLine("12070301.out", "101", "OUT.1", "Delivered") + "\n" +
                         test::SubmissionLine("12070302.out", "101", "OUT.2", "Delivered") + "\n");
    // Two lines ended by LF alone still give two rows, the newer one first.
    EXPECT_EQ(LinkedIds(Table()), (QStringList{"12070302.out", "12070301.out"}));
}

TEST_F(SentItemsPages, ALineOfFewerThan21FieldsIsARowOfEmptyCells) {
    // A line with too few fields gives a row whose cells are all empty except the date cell. That
    // cell joins date and time with a space, so it is " ".
    const QString empty = Row(0, {"", "", "", "", "", "", " ", "", "", ""});
    const QByteArray full = test::SubmissionLine("12070301.out", "101", "OUT.1", "Delivered");
    // The full line without its last field (20 fields), a line of two fields, and an empty line.
    for (const QByteArray& line : {full.left(full.lastIndexOf(';')), QByteArray("12070301.out;x"), QByteArray()}) {
        SCOPED_TRACE(line.constData());
        Write("OUT.IDX", line + "\r\n");
        EXPECT_EQ(Table(), kStart + empty + kEnd);
    }
}

// A line of 21 fields with the given ones set: the rest as the send road leaves them.
QByteArray FieldsLine(const QList<std::pair<int, QByteArray>>& set) {
    // Field positions: 0 file name, 1 destination, 2 LES, 3 type, 4 date, 5 time, 6 size, 7
    // reference, 8 status, 17 To aliases and 20 subject. The row shows them as id and name from 0,
    // address from 17, then 1, 2, 3, "4 5", 6, 7 and 8.
    QList<QByteArray> fields{"12070301.out", "x@y.org", "102", "E-Mail 7 Bit", "12-07-03", "09:05", " 12", "OUT.1",
                             "Delivered", "0", "0", "0", "0", "03", "07", "09", "05", "Al", "", "", "S"};
    // Each pair replaces the field at its position, so a test changes only the fields it names.
    for (const auto& [field, text] : set) fields[field] = text;
    return fields.join(';');
}

TEST_F(SentItemsPages, CellsAreTheirFieldsAsText) {
    // The row the unchanged FieldsLine gives, before a case replaces cells through `with`.
    const QStringList plain{"12070301.out", "12070301.out", "Al", "x@y.org", "102", "E-Mail 7 Bit", "12-07-03 09:05",
                            " 12", "OUT.1", "Delivered"};
    const auto with = [&](const QList<std::pair<int, QString>>& cells) {
        QStringList c = plain;
        for (const auto& [cell, text] : cells) c[cell] = text;
        return c;
    };
    // Each case's raw log and its rows in page order. In the case of letters past ASCII, the link
    // id percent-encodes the raw bytes (0xE9 becomes %E9, 0x80 becomes %80), while the shown cells
    // read them as é and €. A lone CR also ends a line. An empty line gives a row of empty cells
    // that sorts last, and "\r\n\n" gives two such rows.
    const struct {
        const char* what;
        QByteArray index;
        QList<QStringList> rows;
    } cases[] = {
        {"markup characters", FieldsLine({{0, "a\"b&c.out"}, {1, "<x@y>"}, {17, "\"Al\" & 'Bo'"}, {8, ">"}}) + "\r\n",
         {with({{0, "a%22b%26c.out"}, {1, "a&quot;b&amp;c.out"}, {2, "&quot;Al&quot; &amp; 'Bo'"}, {3, "&lt;x@y&gt;"},
                {9, "&gt;"}})}},
        {"entities stay text", FieldsLine({{1, "&amp &lt"}}) + "\r\n", {with({{3, "&amp;amp &amp;lt"}})}},
        {"letters beyond ASCII", FieldsLine({{0, "\xE9t\xE9 \x80.out"}, {1, "Jos\xE9"}}) + "\r\n",
         {with({{0, "%E9t%E9%20%80.out"}, {1, QString::fromUtf8("été €.out")}, {3, QString::fromUtf8("José")}})}},
        {"fields after the 21st", FieldsLine({}) + ";more;<b>\r\n", {plain}},
        {"20 fields", FieldsLine({}).left(FieldsLine({}).lastIndexOf(';')) + "\r\n",
         {{"", "", "", "", "", "", " ", "", "", ""}}},
        {"CR, LF and CR LF ends, the last line without one",
         FieldsLine({{0, "1.out"}}) + "\r" + FieldsLine({{0, "2.out"}}) + "\n" + FieldsLine({{0, "3.out"}}) + "\r\n" +
             FieldsLine({{0, "4.out"}}),
         {with({{0, "4.out"}, {1, "4.out"}}), with({{0, "3.out"}, {1, "3.out"}}), with({{0, "2.out"}, {1, "2.out"}}),
          with({{0, "1.out"}, {1, "1.out"}})}},
        {"an empty line between", FieldsLine({}) + "\r\n\r\n" + FieldsLine({{0, "2.out"}}) + "\r\n",
         {with({{0, "2.out"}, {1, "2.out"}}), plain, {"", "", "", "", "", "", " ", "", "", ""}}},
        {"only line ends", "\r\n\n", {{"", "", "", "", "", "", " ", "", "", ""}, {"", "", "", "", "", "", " ", "", "", ""}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Write("OUT.IDX", c.index);
        QString rows;
        // Row positions start again at 0 for each case, so the shading follows the order on the
        // page.
        for (qsizetype i = 0; i < c.rows.size(); ++i) rows += Row(int(i), c.rows[i]);
        EXPECT_EQ(Table().toStdString(), (kStart + rows + kEnd).toStdString());
    }
}

TEST_F(SentItemsPages, ADistressAlertLineLinksToItsFile) {
    Write("OUT.IDX", test::Lines({test::DistressLine("Conf.Ok")}));
    // The distress line's file name is "-", so a file of that name is written for the message page
    // to read. Its "&" is escaped in the table.
    Write("-", "Distress Alert");
    EXPECT_EQ(Table(), kStart +
                           Row(0, {"-", "-", "SEARCH &amp; RESCUE", "MRCC", "Auto", "Distress Alert", "12-07-02 18:30",
                                   "-", "-", "Conf.Ok"}) +
                           kEnd);
    QString name = "-";
    EXPECT_EQ(Message(name), "Distress Alert");
    EXPECT_EQ(name, outbox + "/-");
}

class SentItemsSorting : public SentItemsPages {
protected:
    // Five submissions whose every shown column differs, written out of order.
    void WriteFive() {
        // n is the last digit of the file name; the other arguments fill destination, LES, type,
        // date, size, reference, status and To aliases.
        auto line = [](int n, const char* dest, const char* les, const char* type, const char* date, const char* size,
                       const char* ref, const char* status, const char* to) {
            return QString("1207030%1.out;%2;%3;%4;%5;09:05;%6;%7;%8;0;0;0;0;03;07;09;05;%9;;;Subject")
                .arg(n)
                .arg(dest, les, type, date, size, ref, status, to)
                .toLatin1();
        };
        Write("OUT.IDX", test::Lines({
                             line(3, "c@x.org", "305", "Telex 5 Bit", "12-07-05", " 1200", "OUT.55", "Sending", "Zed"),
                             line(1, "e@x.org", "102", "E-Mail 7 Bit", "12-07-01", " 50", "OUT.7", "Delivered", "Mem"),
                             line(5, "d@x.org", "103", "SMS 7 Bit", "12-07-02", " 41", "OUT.1000", "Initiated", "mem"),
                             line(2, "a@x.org", "001", "Fax 8 Bit", "12-07-04", " 7", "OUT.100", "Conf.OK", "Alpha"),
                             line(4, "b@x.org", "210", "InmC 7 Bit", "12-06-30", " 300", "OUT.9", "Failed", "Beta"),
                         }));
    }
    static QStringList Names(const QList<int>& order) {
        QStringList names;
        // Turns last digits back into the ids that LinkedIds reads from a page.
        for (int n : order) names << QString("1207030%1.out").arg(n);
        return names;
    }
};

TEST_F(SentItemsSorting, EachSortByPicksItsColumnBothWays) {
    WriteFive();
    const struct {
        int sortBy;
        // Sorting is by text. For address, the order Alpha, Beta, Mem, Zed, mem puts capitals
        // first. For size, " 1200" sorts before " 300" and " 7" sorts last. For reference, OUT.100
        // comes before OUT.1000, then OUT.55, OUT.7 and OUT.9. Columns 9 and -1 fall back to the
        // file name.
        QList<int> ascending;  // the submissions by their last digit
    } cases[] = {
        {1, {2, 4, 1, 3, 5}},  // address (the To aliases), capitals first
        {2, {2, 4, 3, 5, 1}},  // destination
        {3, {2, 1, 5, 4, 3}},  // LES
        {4, {1, 2, 4, 5, 3}},  // type and bits
        {5, {4, 1, 5, 2, 3}},  // date
        {6, {3, 4, 5, 1, 2}},  // size, as texts
        {7, {2, 5, 3, 1, 4}},  // reference, as texts
        {8, {2, 1, 4, 5, 3}},  // status
        {0, {1, 2, 3, 4, 5}},  // file name
        {9, {1, 2, 3, 4, 5}},
        {-1, {1, 2, 3, 4, 5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sortBy);
        // Every column in the five lines differs, so a descending table is the exact reverse of
        // the ascending one.
        QList<int> descending(c.ascending.rbegin(), c.ascending.rend());
        EXPECT_EQ(LinkedIds(Table(1024, c.sortBy, true)), Names(c.ascending));
        EXPECT_EQ(LinkedIds(Table(1024, c.sortBy, false)), Names(descending));
    }
}

TEST_F(SentItemsSorting, ItemsKeepsTheNewestThenSorts) {
    WriteFive();
    // The two newest are 05 ("Initiated") and 04 ("Failed").
    EXPECT_EQ(LinkedIds(Table(2, 8, true)), Names({4, 5}));
    EXPECT_EQ(LinkedIds(Table(2, 8, false)), Names({5, 4}));
    // A limit of zero or less gives an empty table.
    EXPECT_EQ(Table(0), kStart + kEnd);
    EXPECT_EQ(Table(-1, 8, true), kStart + kEnd);
}

TEST_F(SentItemsPages, OutboxMessagesComeBackAsHtml) {
    const struct {
        const char* label;
        QByteArray file;
        QString html;
    } cases[] = {
        {"CR LF lines", "To: ops@owner.example\r\nSubject: Log\r\nA & B <ok>\r\n",
         "To: ops@owner.example<br>Subject: Log<br>A &amp; B &lt;ok&gt;<br>"},
        {"LF lines", "one\ntwo", "one<br>two"},
    };
    Write("OUT.IDX", test::Lines({test::SubmissionLine("12070301.out", "112", "<None>", "Initiated"),
                                  test::SubmissionLine("12070309.out", "112", "<None>", "Initiated")}));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        Write("12070301.out", c.file);
        QString name = "12070301.out";
        EXPECT_EQ(Message(name), c.html);
        EXPECT_EQ(name, outbox + "/12070301.out");
    }
    QString gone = "12070309.out";
    // 12070309.out is listed but has no file, so its page is the missing-message text with the
    // full path.
    EXPECT_EQ(Message(gone), NotFound(outbox + "/12070309.out"));
    EXPECT_EQ(gone, outbox + "/12070309.out");
}

TEST_F(SentItemsPages, HostileTextIsShownAsText) {
    // Markup in the fields of the log is shown as escaped text in every cell, and the link id
    // percent-encodes "&", "<" and ">".
    Write("OUT.IDX", test::Lines({"x&y<z>.out;<script>a()</script>;1\"0\"1;E-Mail 7 Bit;12-07-03;09:05; 12;<None>;"
                                  "Initiated;0;0;0;0;03;07;09;05;<img src=x onerror=alert(1)>;;;Hi"}));
    EXPECT_EQ(Table(), kStart +
                           Row(0, {"x%26y%3Cz%3E.out", "x&amp;y&lt;z&gt;.out", "&lt;img src=x onerror=alert(1)&gt;",
                                   "&lt;script&gt;a()&lt;/script&gt;", "1&quot;0&quot;1", "E-Mail 7 Bit",
                                   "12-07-03 09:05", " 12", "&lt;None&gt;", "Initiated"}) +
                           kEnd);
}

TEST_F(SentItemsPages, HostileIdsReadNothingOutsideTheFolder) {
    Write("12070301.out", "stored text");
    Write("OUT.IDX", test::Lines({test::SubmissionLine("12070301.out", "112", "<None>", "Initiated")}));
    platform.WriteDataFile("secret.txt", "secret text");
    const struct {
        const char* label;
        QString id;
        bool found;
    } cases[] = {
        {"the log", "../sent items/OUT.IDX", false},
        {"up to the data folder", "../secret.txt", false},
        {"a sub-folder", "a/b", false},
        {"a backslash", "a\\b", false},
        {"the parent", "..", false},
        {"nothing", "", false},
        {"a control character", QString("12070301.out") + QChar(10), false},
        {"markup", "<script>", false},
        {"the stored name in capitals", "12070301.OUT", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        QString name = c.id;
        EXPECT_EQ(Message(name), c.found ? QString("stored text") : NotFound(outbox + "/" + c.id));
        EXPECT_EQ(name, outbox + "/" + c.id);
    }
    // With the folder name cleared, the path is just "/" plus the id, and the table is empty.
    // Neither a queued error nor a box comes of it.
    f.gOutboxDir.clear();
    QString name = "12070301.out";
    EXPECT_EQ(Message(name), NotFound("/12070301.out"));
    EXPECT_EQ(Table(), kStart + kEnd);
    EXPECT_TRUE(QueuedTexts().isEmpty());
    EXPECT_TRUE(platform.Boxes.Shown.isEmpty());
}

// Only a sent item is served: a name the log lists, read as a regular file of the folder. A link
// planted there to a file of the user's private folder, or any other file of the folder (the log,
// a file no line names), is a missing message.
TEST_F(SentItemsPages, OnlyAListedRegularFileOfTheFolderIsServed) {
    QTemporaryDir home;
    const QString secret = home.path() + "/private/id_ed25519";
    QDir().mkpath(home.path() + "/private");
    test::WriteBytes(secret, "SECRET KEY");
    Write("12070301.out", "stored text");
    Write("12070302.out", "no line names it");
    // A link in the folder that points to a file outside it is listed in the log, while
    // 12070302.out has a file but no line. Only 12070301.out is both listed and a regular file.
    ASSERT_TRUE(QFile::link(secret, outbox + "/26120102.out"));
    Write("OUT.IDX", test::Lines({test::SubmissionLine("12070301.out", "112", "<None>", "Initiated"),
                                  test::SubmissionLine("26120102.out", "112", "<None>", "Initiated")}));
    const struct {
        const char* label;
        QString id;
        bool found;
    } cases[] = {
        {"a listed link to a private file", "26120102.out", false},
        {"the log", "OUT.IDX", false},
        {"a sent item no line names", "12070302.out", false},
        {"a listed sent item", "12070301.out", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        QString name = c.id;
        const QString text = Message(name);
        EXPECT_EQ(text, c.found ? QString("stored text") : NotFound(outbox + "/" + c.id));
        EXPECT_FALSE(text.contains("SECRET"));
    }
    EXPECT_TRUE(QueuedTexts().isEmpty());
}

TEST_F(SentItemsPages, ALogThatCannotBeReadGivesTheTableAndAQueuedError) {
    // A folder named OUT.IDX cannot be read as the log. The table still comes back empty, and the
    // error is queued rather than shown in a box.
    QDir().mkpath(outbox + "/OUT.IDX");
    LoadSentItems();
    EXPECT_EQ(Table(), kStart + kEnd);
    const QStringList boxes = QueuedTexts();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].startsWith("(cOutBox.ReadIndex) Error '")) << boxes[0].toStdString();
    EXPECT_TRUE(platform.Boxes.Shown.isEmpty());
}

// What the send road writes is what the page lists; the reference "<None>" shows as text.
class SentItemsFromTheSendRoad : public test::SendTest {};

TEST_F(SentItemsFromTheSendRoad, ASubmissionIsListedAndItsMessageShown) {
    CTransmission tx(m);
    const QString body = "Log <attached> & signed";
    QString text = body, ref;
    // The size cell is the body's length, so " 23" for this 23-character body. The stored file
    // also holds the To and Subject lines that the message page shows first.
    ASSERT_EQ(test::SendToAddressNow(f, tx, "ops@owner.example", 0, 1, "Log", text, ref), SendResult::Submitted);
    EXPECT_EQ(GetOutBox(m).LoadIndexHTML(1024, 0, false).toStdString(),
              (kStart +
               Row(0, {"12070301.out", "12070301.out", "ops@owner.example", "-", "101", "E-Mail 7 Bit", "12-07-03 09:05",
                       " " + QString::number(body.size()), "&lt;None&gt;", "Initiated"}) +
               kEnd)
                  .toStdString());
    std::optional<StoredMessagePage> page;
    GetOutBox(m).GetOutBoxMessage(ref, nullptr, [&page](const StoredMessagePage& p) { page = p; });
    test::SettleWrites(f.Writes);
    ASSERT_TRUE(page.has_value());
    EXPECT_EQ(f.Os.Codec.Decode(page->Page), "To: ops@owner.example<br>Subject: Log<br>Log &lt;attached&gt; &amp; signed<br>");
    EXPECT_EQ(page->Path, outbox + "/12070301.out");
}

}  // namespace
