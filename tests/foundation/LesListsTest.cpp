/*
 * Checks the built-in station lists of oceans 0 to 3 and how their les_*.dat files are written and
 * read. f.LesLists.Load hands the reads to the data disk's writer, and the lists exist only once
 * those writes settle. Read errors for a valid ocean go to the error queue, while an ocean index
 * outside 0 to 3 shows its box at once. The cases also pin down the line-splitting rules, ANSI
 * decoding and file names matched ignoring case.
 */
#include <gtest/gtest.h>

#include <QDir>

#include "foundation/Foundation.h"
#include "foundation/LesLists.h"
#include "support/QueuedTexts.h"
#include "support/SettleWrites.h"
#include "support/TestPlatform.h"

namespace tidepost {
namespace {

class LesListsTest : public ::testing::Test {
protected:
    // The data path points at the test platform's folder, so the LES files are written and read
    // there.
    LesListsTest() : f(os.Os) { f.gConfiguration.DataPath = os.DataFolder(); }
    // The lists as their owner reads them at the start.
    void Read() {
        f.LesLists.Load();
        // Without settling, the reads have not run yet and ReadDefaultLesFile gives an empty list.
        test::SettleWrites(f.Writes);
    }
    test::TestPlatform os;
    Foundation f;
};

TEST(DefaultLesLists, EachOceanHasItsBuiltInList) {
    struct Case {
        int ocean;
        int count;
        KeyValuePair first;
        KeyValuePair last;
    };
    const Case cases[] = {
        {0, 6, {"001", "Southbury"}, {"021", "Aussaguel"}},
        {1, 9, {"101", "Southbury"}, {"121", "Aussaguel"}},
        {2, 9, {"201", "Southbury"}, {"221", "Aussaguel"}},
        {3, 13, {"301", "Southbury"}, {"335", "Fucino"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ocean);
        const QList<KeyValuePair> list = GetDefaultLesList(c.ocean);
        ASSERT_EQ(list.size(), c.count);
        EXPECT_EQ(list.first(), c.first);
        EXPECT_EQ(list.last(), c.last);
        // Comparing keys as strings and strictly ascending also rules out duplicate keys.
        for (int i = 1; i < list.size(); ++i) EXPECT_LT(list[i - 1].Key, list[i].Key);
        // The first digit of each key is its ocean, e.g. "121" gives 1 for ocean 1.
        for (const KeyValuePair& e : list) EXPECT_EQ(e.Key.left(1).toInt(), c.ocean);
    }
    // Any index outside 0 to 3 has no built-in list.
    for (const int other : {-1, 4, 255}) EXPECT_TRUE(GetDefaultLesList(other).isEmpty()) << other;
}

// Every station of every ocean, as the files of a new data folder hold them, and read back as
// written: a misspelt or misplaced station in the middle of a list would otherwise go unnoticed.
TEST_F(LesListsTest, BuiltInFilesHoldEveryStationExactly) {
    // Each file is one "key|name" line per station, each ended by CR LF, the last one included.
    const struct {
        int ocean;
        const char* fileName;
        QByteArray bytes;
    } cases[] = {
        {0, "les_aorw.dat",
         "001|Southbury\r\n002|Burum\r\n003|Yamaguchi\r\n004|Eik\r\n012|Burum\r\n021|Aussaguel\r\n"},
        {1, "les_aore.dat",
         "101|Southbury\r\n102|Burum\r\n103|Yamaguchi\r\n104|Eik\r\n105|Fucino\r\n112|Burum\r\n117|Nudol\r\n"
         "120|Thermopylae\r\n121|Aussaguel\r\n"},
        {2, "les_por.dat",
         "201|Southbury\r\n202|Burum\r\n203|Yamaguchi\r\n204|Eik\r\n210|Sentosa\r\n211|Beijing\r\n212|Burum\r\n"
         "217|Nudol\r\n221|Aussaguel\r\n"},
        {3, "les_ior.dat",
         "301|Southbury\r\n302|Burum\r\n303|Yamaguchi\r\n304|Eik\r\n305|Thermopylae\r\n306|Arvi\r\n"
         "311|Beijing\r\n312|Burum\r\n317|Nudol\r\n321|Aussaguel\r\n328|Sentosa\r\n330|Haiphong\r\n"
         "335|Fucino\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fileName);
        EXPECT_EQ(LesFileName(c.ocean), c.fileName);
        ASSERT_TRUE(WriteLesFile(f, os.DataFolder() + "/" + c.fileName, GetDefaultLesList(c.ocean)));
        EXPECT_EQ(os.ReadDataFile(c.fileName), c.bytes);
        // Each pass reloads all four lists, so oceans whose files are not written yet queue
        // missing-file errors. These are drained below so they do not carry into the next case.
        Read();
        EXPECT_EQ(ReadDefaultLesFile(f, c.ocean), GetDefaultLesList(c.ocean));
        test::DrainErrorQueue(f);
    }
    EXPECT_TRUE(os.Boxes.Shown.isEmpty());
}

TEST_F(LesListsTest, WriterKeepsTheGivenOrderAndReplacesTheFile) {
    const QString path = os.DataFolder() + "/les_por.dat";
    os.WriteDataFile("les_por.dat", "old content that is longer than the new one\r\n");
    // The shorter new text leaving no trace of the old content shows the file is replaced, not
    // overwritten in place. An empty list leaves an empty file.
    ASSERT_TRUE(WriteLesFile(f, path, {{"221", "Aussaguel"}, {"201", "Southbury"}}));
    EXPECT_EQ(os.ReadDataFile("les_por.dat"), "221|Aussaguel\r\n201|Southbury\r\n");
    ASSERT_TRUE(WriteLesFile(f, path, {}));
    EXPECT_EQ(os.ReadDataFile("les_por.dat"), "");
}

TEST_F(LesListsTest, WriteFailureGivesFalseWithoutABox) {
    // The folder "missing" does not exist, so the write fails. The failure is only returned as
    // false.
    EXPECT_FALSE(WriteLesFile(f, os.DataFolder() + "/missing/les_ior.dat", DefaultLesListIor()));
    EXPECT_TRUE(os.Boxes.Shown.isEmpty());
}

TEST_F(LesListsTest, LinesAreSplitAsTheReadersHaveAlwaysDone) {
    struct Case {
        const char* content;
        QList<KeyValuePair> expected;
    };
    // The key is the first three characters and the value runs from the first "|" to the next one.
    // An empty file or a blank line gives one empty pair, but a final line end adds none. A
    // trailing space in the value is kept.
    const Case cases[] = {
        {"102|Burum|extra\r\n", {{"102", "Burum"}}},
        {"7|X\r\n", {{"7|X", "X"}}},  // the key is always the first three characters
        {"335\r\n", {{"335", ""}}},
        {"", {{"", ""}}},
        {"\r\n", {{"", ""}}},
        {"101|Southbury\r\n\r\n102|Burum", {{"101", "Southbury"}, {"", ""}, {"102", "Burum"}}},
        {"101|Southbury\n102|Burum\n", {{"101", "Southbury"}, {"102", "Burum"}}},
        {"104|Eik \r\n", {{"104", "Eik "}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content);
        os.WriteDataFile("les_aore.dat", c.content);
        Read();
        EXPECT_EQ(ReadDefaultLesFile(f, 1), c.expected);
    }
    EXPECT_TRUE(os.Boxes.Shown.isEmpty());
}

TEST_F(LesListsTest, ReaderDecodesAnsi) {
    // The single byte 0xFC must be read as "ü", not as UTF-8.
    os.WriteDataFile("les_ior.dat", "399|M\xFCnchen\r\n");
    Read();
    const QList<KeyValuePair> list = ReadDefaultLesFile(f, 3);
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(list[0].Value, QString::fromUtf8("M\xC3\xBCnchen"));
}

TEST_F(LesListsTest, FileNameIsMatchedIgnoringCase) {
    os.WriteDataFile("LES_AORW.DAT", "001|Southbury\r\n");
    Read();
    EXPECT_EQ(ReadDefaultLesFile(f, 0), (QList<KeyValuePair>{{"001", "Southbury"}}));
}

// A list not read yet gives nothing and asks nothing of the disk; a file that cannot be read is
// told by a queued box when the read comes, and gives nothing; no such ocean shows its box at once.
TEST_F(LesListsTest, ReadFailureIsToldAndGivesNothing) {
    os.WriteDataFile("les_aorw.dat", "001|Southbury\r\n");
    EXPECT_TRUE(ReadDefaultLesFile(f, 0).isEmpty()) << "before the read";
    // Before the read, a display name is the id as given. After it, "1" is matched as "001" and
    // gets its station's name.
    EXPECT_EQ(GetLesDisplayName(f, "1"), "1");
    Read();
    EXPECT_EQ(GetLesDisplayName(f, "1"), "001, Southbury");
    EXPECT_TRUE(ReadDefaultLesFile(f, 2).isEmpty());
    EXPECT_TRUE(os.Boxes.Shown.isEmpty());
    // The three missing files' texts are the same: the queue holds it once.
    const QStringList told = test::DrainErrorQueue(f);
    ASSERT_EQ(told.size(), 1);
    for (const QString& text : told) EXPECT_TRUE(text.startsWith("(ReadDefaultLesFile) Error '53': ")) << text.toStdString();

    // Index 4 is no ocean, so its "Error '9'" box is shown at once rather than queued.
    EXPECT_TRUE(ReadDefaultLesFile(f, 4).isEmpty());
    ASSERT_EQ(os.Boxes.Shown.size(), 1);
    EXPECT_TRUE(os.Boxes.Shown[0].text.startsWith("(ReadDefaultLesFile) Error '9': ")) << os.Boxes.Shown[0].text.toStdString();
    EXPECT_TRUE(os.Boxes.Shown[0].title.startsWith("Error "));
}

}  // namespace
}  // namespace tidepost
