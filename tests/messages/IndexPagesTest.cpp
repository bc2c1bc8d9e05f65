#include <gtest/gtest.h>

#include <array>

#include "messages/IndexPages.h"
#include "platform/AnsiCodec.h"

using namespace tidepost;

TEST(CutFields, TheFirstFieldsUpToTheNextSeparator) {
    const struct {
        const char* line;
        int count;
        QStringList fields;
    } cases[] = {
        {"", 3, {""}},
        {"a", 3, {"a"}},
        {"a;b;c", 3, {"a", "b", "c"}},
        {"a;;", 3, {"a", "", ""}},
        {";", 3, {"", ""}},
        {"a;b;c;d;e", 3, {"a", "b", "c"}},  // the last field ends at the next separator
        {"a;b;c;", 3, {"a", "b", "c"}},
        {"a:b;c", 3, {"a:b", "c"}},
        {"a;b", 1, {"a"}},
        {"a;b", 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        std::array<QStringView, 4> fields;
        const QString line = QString::fromLatin1(c.line);
        const int found = CutFields(line, u';', fields.data(), c.count);
        QStringList got;
        for (int i = 0; i < found; ++i) got.append(fields[size_t(i)].toString());
        EXPECT_EQ(got, c.fields);
    }
}

// The bytes of a line are cut where its text is, whatever the bytes around the separators: long
// lines, separators at every place, bytes beyond ASCII and bytes one bit away from the separator.
TEST(CutFields, BytesAreCutWhereTheirTextIs) {
    const QByteArray pieces[] = {"",     "a",     ";",     ";;",      "\x80",
                                 "\xBB", "\x3A", "\x3C", "\xFF;", "abcdefg", "0123456789ABCDEF"};
    std::array<QByteArrayView, 40> byteFields;
    std::array<QStringView, 40> textFields;
    int lines = 0;
    for (const QByteArray& a : pieces)
        for (const QByteArray& b : pieces)
            for (const QByteArray& c : pieces)
                for (int shift = 0; shift < 9; ++shift) {
                    const QByteArray line = QByteArray(shift, 'x') + a + ";" + b + c + ";" + c + a + b;
                    const QString text = QString::fromLatin1(line);
                    for (const int count : {1, 2, 3, 5, 40}) {
                        const int found = CutFields(line, ';', byteFields.data(), count);
                        ASSERT_EQ(found, CutFields(text, u';', textFields.data(), count)) << line.toHex().constData();
                        for (int i = 0; i < found; ++i)
                            ASSERT_EQ(QString::fromLatin1(byteFields[size_t(i)]), textFields[size_t(i)].toString())
                                << line.toHex().constData() << " field " << i;
                    }
                    ++lines;
                }
    EXPECT_EQ(lines, 11 * 11 * 11 * 9);
}

// The cell a sort looks at is the field its row shows: empty for every column of a row too short.
TEST(IndexPageTable, ACellIsItsRowsField) {
    IndexPageTable table;
    table.Separator = ';';
    table.Fields = 5;
    table.FieldOfColumn = {4, 0, 2};
    table.Lines = IndexLines(QByteArray("a;b;c;d;e\r\n"
                                        "a;b;c;d\r\n"
                                        "first field;second field;third field;fourth;fifth field\r\n"
                                        "first field;second field;third field;fourth\r\n"
                                        ";;;;;;;;;;;;;;;;;;;;;;;\r\n"
                                        "\r\n"
                                        "\xBB\x3A\x3C;\xFF;\x80\x3B\x3B;;;;1;2;3;4\r\n"));
    for (int line = 0; line < table.Lines.Count(); ++line) table.RowLines.push_back(line);
    for (int row = 0; row < table.Rows(); ++row)
        for (int column = 0; column < table.Columns(); ++column) {
            std::array<QByteArrayView, 5> fields;
            table.CutRow(row, fields.data());
            EXPECT_EQ(table.Cell(column, row), fields[size_t(table.FieldOfColumn[size_t(column)])])
                << "row " << row << " column " << column;
        }
    EXPECT_EQ(table.Cell(0, 2), "fifth field");
    EXPECT_EQ(table.Cell(0, 3), "");
    EXPECT_EQ(table.Cell(1, 3), "") << "a row too short shows no field";
    EXPECT_EQ(table.Cell(2, 6), "\x80");
}

TEST(PageWriter, FieldsAreEscapedAsQtEscapesThem) {
    const QString texts[] = {
        "",
        "plain",
        "&<>\"'",
        "a&b<c>d\"e",
        "&amp;",
        QString::fromUtf8("Jos\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x9A\xA2 <\xD0\x96>"),
        QString(40, u'&'),
        "tail>",
    };
    for (const QString& text : texts) {
        SCOPED_TRACE(text.toStdString());
        PageWriter page(1);  // far too little: the page grows as it goes
        page.Markup(QLatin1String("<td>"));
        page.Text(text);
        page.Markup(QStringView(u"</td>"));
        EXPECT_EQ(page.Take(), "<td>" + text.toHtmlEscaped() + "</td>");
    }
}

TEST(PageWriter, LinkIdsAreTheNamesAnsiBytes) {
    const AnsiCodec codec("windows-1252");
    const struct {
        QString name, id;
    } cases[] = {
        {"12070301.out", "12070301.out"},
        {"a-b_c.IN", "a-b_c.IN"},
        {"", ""},
        {"a b", "a%20b"},
        {"<&\">%", "%3C%26%22%3E%25"},
        {QString::fromUtf8("\xC3\xA9t\xC3\xA9\xE2\x82\xAC"), "%E9t%E9%80"},
        {QString::fromUtf8("\xD0\x96"), "%3F"},  // beyond the code page: "?"
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        PageWriter page(0);
        page.LinkId(codec, c.name);
        page.Markup(QLatin1String(">"));
        EXPECT_EQ(page.Take(), c.id + ">");
    }
}

TEST(PageWriter, TakeEmptiesTheWriter) {
    PageWriter page(100);
    page.Markup(QLatin1String("one"));
    EXPECT_EQ(page.Take(), "one");
    EXPECT_EQ(page.Take(), "");
    page.Text(u"two");
    EXPECT_EQ(page.Take(), "two");
}

// A message's page is made from its bytes as the text of the code page would be escaped and its
// line ends made "<br>", and holds no more than its bound: a text that does not fit is cut before
// the piece that would pass it (never inside an entity or a line end), and the cut is said.
TEST(MessagePageBytes, EscapedLineEndsAndTheBound) {
    const QByteArray cut = "<br><br>[The message is longer than one page holds: it is cut here.]";
    const struct {
        const char* label;
        QByteArray text;
        qsizetype most;
        bool more;
        QByteArray page;
    } cases[] = {
        {"plain", "Dear captain", 100, false, "Dear captain"},
        {"markup", "<b>\"x\" & y</b>", 100, false, "&lt;b&gt;&quot;x&quot; &amp; y&lt;/b&gt;"},
        {"every line end", "a\r\nb\nc\rd\n\re\r\n\r\nf", 100, false, "a<br>b<br>c<br>d<br>e<br><br>f"},
        {"bytes beyond ASCII stay", "caf\xE9 \x80", 100, false, "caf\xE9 \x80"},
        {"empty", "", 100, false, ""},
        {"fits exactly", "abc&", 8, false, "abc&amp;"},
        {"cut in a run", "abcdef", 4, false, "abcd" + cut},
        {"cut before an entity", "abc&def", 5, false, "abc" + cut},
        {"cut before a line end", "ab\r\ncd", 5, false, "ab" + cut},
        {"the file holds more", "abc", 100, true, "abc" + cut},
        {"no room at all", "abc", 0, false, cut},
    };
    const AnsiCodec codec;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const QByteArray page = MessagePageBytes(codec, c.text, c.most, c.more);
        EXPECT_EQ(page, c.page);
        // As the text of the page would be made.
        if (!c.more && c.page.size() <= c.most) {
            QString text = codec.Decode(c.text);
            text.replace("\r\n", "\n").replace("\n\r", "\n").replace('\r', '\n');
            EXPECT_EQ(codec.Decode(page), text.toHtmlEscaped().replace("\n", "<br>"));
        }
    }
}
