#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "foundation/DataFileText.h"
#include "foundation/IndexLines.h"

namespace tidepost {
namespace {

// The same three lines written with each line end, mixed ends, and without an end at the close.
const QByteArray kFiles[] = {
    "a:1:No:x.txt\r\nb:2:Yes:y.txt\r\nc:3:No:z.txt\r\n",
    "a:1:No:x.txt\nb:2:Yes:y.txt\nc:3:No:z.txt\n",
    "a:1:No:x.txt\rb:2:Yes:y.txt\rc:3:No:z.txt\r",
    "a:1:No:x.txt\rb:2:Yes:y.txt\r\nc:3:No:z.txt",
    "a:1:No:x.txt\r\n\r\nb:2:Yes:y.txt\n\nc:3:No:z.txt\r\r",
    "a:1:No:x.txt\n\rb:2:Yes:y.txt\r\r\nc:3:No:z.txt\n",
};

TEST(IndexLines, CutsLinesAsEveryReaderOfDataFilesDoes) {
    for (const QByteArray& file : kFiles) {
        const IndexLines lines(file);
        const QList<QByteArray> expected = SplitKeepingEnds(file);
        ASSERT_EQ(lines.Count(), expected.size()) << file.toStdString();
        for (int i = 0; i < lines.Count(); ++i) {
            const QByteArray end = LineEndOf(expected[i]);
            EXPECT_EQ(lines.End(i), end);
            EXPECT_EQ(lines.Text(i), expected[i].left(expected[i].size() - end.size()));
        }
        EXPECT_EQ(lines.Edited({}), file) << "without edits the bytes stay as they are";
    }
    EXPECT_EQ(IndexLines(QByteArray()).Count(), 0);
    EXPECT_EQ(IndexLines(QByteArray("\r\n")).Count(), 1);
    EXPECT_EQ(IndexLines(QByteArray("\r\n")).Text(0), QByteArrayView());
    EXPECT_EQ(IndexLines(QByteArray("x")).End(0), QByteArrayView());
}

// Every byte of a line, its line end included, is found in that line; and only a file of lines
// each ended by CR LF (none empty, where that is asked) reads as one.
TEST(IndexLines, LinesAtBytesAndCrLfEnds) {
    for (const QByteArray& file : kFiles) {
        const IndexLines lines(file);
        for (int i = 0; i < lines.Count(); ++i)
            for (qsizetype at = lines.Start(i); at < lines.Next(i); ++at) EXPECT_EQ(lines.LineAt(at), i) << at;
        bool allCrLf = true, anyEmpty = false;
        for (int i = 0; i < lines.Count(); ++i) {
            allCrLf = allCrLf && lines.End(i) == QByteArrayView("\r\n");
            anyEmpty = anyEmpty || lines.Text(i).isEmpty();
        }
        EXPECT_EQ(lines.AllEndedByCrLf(false), allCrLf) << file.toStdString();
        EXPECT_EQ(lines.AllEndedByCrLf(true), allCrLf && !anyEmpty) << file.toStdString();
    }
    EXPECT_TRUE(IndexLines(QByteArray("\r\n")).AllEndedByCrLf(false));
    EXPECT_FALSE(IndexLines(QByteArray("\r\n")).AllEndedByCrLf(true));
    EXPECT_FALSE(IndexLines(QByteArray("a\r\nb")).AllEndedByCrLf(false));
    EXPECT_FALSE(IndexLines(QByteArray("a\r\n\r\nb\r\n")).AllEndedByCrLf(true));
    EXPECT_TRUE(IndexLines(QByteArray("a\r\n\r\nb\r\n")).AllEndedByCrLf(false));
}

// The search finds what a plain search finds, from every place, for needles short and long, at
// the text's start and end and across the blocks it looks at together.
TEST(IndexLines, FindBytesFindsWhatAPlainSearchFinds) {
    std::mt19937 random(79);
    for (int round = 0; round < 200; ++round) {
        QByteArray text;
        const int size = int(random() % 80);
        for (int i = 0; i < size; ++i) text += ";0123"[random() % 5];
        for (int length = 0; length <= 9; ++length) {
            QByteArray needle;
            if (length <= size && random() % 2) {
                needle = text.mid(int(random() % (size - length + 1)), length);
            } else {
                for (int i = 0; i < length; ++i) needle += ";0123"[random() % 5];
            }
            for (qsizetype from = 0; from <= size + 1; ++from) {
                const auto plain = std::search(text.begin() + std::min<qsizetype>(from, size), text.end(), needle.begin(), needle.end());
                const qsizetype expected =
                    from > size ? -1 : (plain == text.end() && !needle.isEmpty() ? -1 : plain - text.begin());
                ASSERT_EQ(FindBytes(text, needle, from), expected) << text.toStdString() << " / " << needle.toStdString() << " from " << from;
            }
        }
    }
}

// A replaced line keeps its own line end; a removed one goes with it; the rest stays byte for byte.
TEST(IndexLines, EditsSpliceTheChangedLinesOnly) {
    for (const QByteArray& file : kFiles) {
        const IndexLines lines(file);
        QList<QByteArray> expected = SplitKeepingEnds(file);
        const int last = lines.Count() - 1;
        expected[0] = "A" + LineEndOf(expected[0]);
        expected[last] = "C:longer than before" + LineEndOf(expected[last]);
        expected.removeAt(1);
        const QByteArray edited = lines.Edited({{0, QByteArray("A")}, {1, std::nullopt}, {last, QByteArray("C:longer than before")}});
        EXPECT_EQ(edited, expected.join()) << file.toStdString();
    }
}

// The same edits made in place leave the bytes an edited copy has, and lines that read as the lines
// of those bytes, for a next edit to find.
TEST(IndexLines, EditsInPlaceGiveTheBytesOfTheEditedCopy) {
    for (const QByteArray& file : kFiles) {
        const int last = IndexLines(file).Count() - 1;
        const std::vector<std::vector<IndexLines::Edit>> rounds = {
            {{0, QByteArray("A")}, {1, std::nullopt}, {last, QByteArray("C:longer than before")}},
            {{0, QByteArray("the first line, now longer")}},
            {{last - 1, std::nullopt}},
        };
        QByteArray bytes = file;
        bytes.reserve(file.size() + 64);
        IndexLines inPlace(bytes);
        bytes.clear();
        for (const auto& edits : rounds) {
            const QByteArray expected = IndexLines(inPlace.Bytes()).Edited(edits);
            inPlace.EditInPlace(edits);
            EXPECT_EQ(inPlace.Bytes(), expected) << file.toStdString();
            const IndexLines fresh(expected);
            ASSERT_EQ(inPlace.Count(), fresh.Count()) << file.toStdString();
            for (int i = 0; i < fresh.Count(); ++i) {
                EXPECT_EQ(inPlace.Text(i), fresh.Text(i));
                EXPECT_EQ(inPlace.End(i), fresh.End(i));
            }
        }
    }
}

// Lines added at the end read as the lines of the whole file would; a last line left without its
// end is ended first.
TEST(IndexLines, AppendedLinesFollowTheLastOne) {
    for (const QByteArray& file : kFiles) {
        IndexLines lines(file);
        lines.AppendLines("d:4\r\n", "\r\n");
        lines.AppendLines("e:5\r\nf:6\r\n", "\r\n");
        const bool torn = !file.endsWith('\r') && !file.endsWith('\n');
        const QByteArray expected = file + (torn ? "\r\n" : "") + "d:4\r\ne:5\r\nf:6\r\n";
        EXPECT_EQ(lines.Bytes(), expected) << file.toStdString();
        const IndexLines fresh(expected);
        ASSERT_EQ(lines.Count(), fresh.Count()) << file.toStdString();
        for (int i = 0; i < fresh.Count(); ++i) {
            EXPECT_EQ(lines.Text(i), fresh.Text(i));
            EXPECT_EQ(lines.End(i), fresh.End(i));
        }
    }
    IndexLines empty{QByteArray()};
    empty.AppendLines("a\r\n", "\r\n");
    EXPECT_EQ(empty.Bytes(), "a\r\n");
    EXPECT_EQ(empty.Count(), 1);
}

TEST(IndexLines, FieldsAndTails) {
    EXPECT_EQ(FirstField("26001.out;a;b", ';'), "26001.out");
    EXPECT_EQ(LastField("a:b:26001.txt", ':'), "26001.txt");
    EXPECT_EQ(LastField("nofield", ':'), "nofield");
    EXPECT_EQ(LastField("ends:", ':'), "");
    EXPECT_TRUE(EndsWithAsciiNoCase("a:b:26001.TXT", "26001.txt"));
    EXPECT_FALSE(EndsWithAsciiNoCase("txt", "a.txt"));
    EXPECT_FALSE(EndsWithAsciiNoCase("a:b:26001.tx\xe4", "26001.txt"));
}

}  // namespace
}  // namespace tidepost
