/*
 * Tests reading and writing of the provider file isp.dat and the provider list that Foundation
 * keeps in gIspList. Each test puts bytes in a fake data folder, then drives ReadIspFile,
 * WriteIspFile, SetISPData, GetISPElement and related calls. It then checks the list, the file's
 * exact bytes and the message boxes the fake platform recorded. Any answer a box needs must be
 * queued on os.Boxes before the call that shows it. The file is a "VERSION" line followed by one
 * CRLF-ended line per provider.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "foundation/Foundation.h"
#include "foundation/IniFile.h"
#include "foundation/IspFile.h"
#include "support/QueuedTexts.h"
#include "support/SettleWrites.h"
#include "support/TestPlatform.h"

namespace tidepost {
namespace {

// The thirteen providers the program loads by default, in list order. Each row is a name followed
// by fifteen fields, with every field ended by "|". GetISPElement numbers the name as element 1
// and the fields as elements 2 to 16.
const char* const kBuiltInRows[] = {
    "CTTC China|||211|311|TO:|CC:||SUBJECT:|STX:|SAC|EMAIL|;||||",
    "KDDI SatMail-C Japan|003|103|203|303|TO:|CC:||SUBJECT:|STX:|SAC|28|;||||",
    "Morsviazsputnik Russia||117||317|TO:|CC:||SUBJECT:|STX:|SAC|28|;||||",
    "OTE Greece||120||305|TO:|CC:||SUBJECT:|STX:|SAC|28|;||||",
    "SingTel Mail65 (SAC65)|002|102|210|328|to+|cc+||subject:||SAC|65|;|sms+||65|",
    "SingTel Mail65 (SAC6500)|002|102|210|328|to+|cc+||subject:||SAC|6500|;||||",
    "SingTel Mail65 (SAC6599)|002|102|210|328|to+|cc+||subject:||SAC|6599|;||||",
    "Stratos Global C-email 02|002|102|202|302|TO+|CC+||SU+|STX:|SAC|63|<CR><LF>CC+||||",
    "Stratos Global C-email 12|012|112|212|312|TO:|CC:||SU:|STX:|SAC|28|;|| |SMS|",
    "Telemar X25|004|104|204|304|To:|||Su:|Stx:|X.25|2502781234500|;||||",
    "Vizada SkyFile C 01|001|101|201|301|TO:|CC:||SUBJECT:<CR><LF>|STX:|SAC|28|;||#|66|",
    "Vizada SkyFile C 04|004|104|204|304|TO:|CC:||SUBJECT:<CR><LF>|STX:|SAC|28|;||#|66|",
    "Vizada SkyFile C 21|021|121|221|321|TO+|CC+|BCC+|SUBJ+||SAC|28|,|SMS+ ||28|",
};

// A provider line with only a name: sixteen fields, each ended by "|".
QByteArray Row(const QByteArray& name) { return name + QByteArray(16, '|'); }

// The exact bytes the program must write for the default list: the version header, then each row
// in table order, each ended by CRLF.
QByteArray BuiltInFile() {
    QByteArray bytes = "VERSION 100\r\n";
    for (const char* row : kBuiltInRows) bytes += QByteArray(row) + "\r\n";
    return bytes;
}

class IspFileTest : public ::testing::Test {
protected:
    // The data path is pointed at the test folder before any call, so every read and write of
    // isp.dat lands there.
    IspFileTest() : f(os.Os) { f.gConfiguration.DataPath = os.DataFolder(); }
    QByteArray IspBytes() const { return os.ReadDataFile("isp.dat"); }
    // Fills all sixteen fields with fixed values except the name, the delimiter (element 13) and
    // the text start (element 10). Returns SetISPData's result, which the tests show is the
    // record's index, or -1 on refusal.
    int SetProvider(const QString& name, const QString& delimiter = ";", const QString& textStart = "STX:") {
        return SetISPData(f, name, "001", "101", "201", "301", "TO:", "CC:", "", "SU:", textStart, "SAC", "28",
                          delimiter, "", "", "");
    }

    test::TestPlatform os;
    Foundation f;
};

TEST_F(IspFileTest, MissingOrEmptyFileIsCreatedFromTheBuiltInProviders) {
    // Both a missing file and a zero-length file must give the same result: the defaults are
    // loaded and written out, and no question is asked.
    for (const bool empty : {false, true}) {
        SCOPED_TRACE(empty ? "empty file" : "no file");
        if (empty) os.WriteDataFile("isp.dat", {});
        else QFile::remove(os.DataFolder() + "/isp.dat");
        // ReadIspFile returns false here, as it does on every ordinary read in these tests.
        EXPECT_FALSE(ReadIspFile(f));
        ASSERT_EQ(f.gIspList.size(), 13);
        EXPECT_EQ(IspBytes(), BuiltInFile());
        EXPECT_TRUE(os.Boxes.Shown.isEmpty());
    }
}

// The list read from the default bytes must equal the built-in list, and writing it must reproduce
// those bytes exactly.
TEST_F(IspFileTest, BuiltInFileReadsBackToTheBuiltInListAndWritesTheSameBytes) {
    os.WriteDataFile("isp.dat", BuiltInFile());
    ASSERT_FALSE(ReadIspFile(f));
    const QList<IspRecord> read = f.gIspList;
    ReadDefaultIspData(f);
    EXPECT_EQ(read, f.gIspList);

    // The file is overwritten with junk first, so the check proves that the write replaces the
    // contents rather than leaving the old bytes in place.
    os.WriteDataFile("isp.dat", "stale");
    ASSERT_TRUE(WriteIspFile(f));
    EXPECT_EQ(IspBytes(), BuiltInFile());
}

TEST_F(IspFileTest, BuiltInProvidersKeepTheirExactFields) {
    ReadDefaultIspData(f);
    ASSERT_EQ(f.gIspList.size(), 13);
    // section('|', 0, 0) takes the text before the first "|", which is the name, so list order
    // must match the table order.
    for (int i = 0; i < 13; ++i)
        EXPECT_EQ(f.gIspList[i].Name, QString(kBuiltInRows[i]).section('|', 0, 0)) << i;

    struct Case {
        const char* name;
        int element;
        const char* expected;
    };
    // Element 4 holds the POR code and element 5 the IOR code. For CTTC China, elements 2 and 3
    // are empty and elements 4 and 5 are "211" and "311". "<CR><LF>" is kept literally. The single
    // blank in element 15 survives the read.
    const Case cases[] = {
        {"CTTC China", 2, ""},
        {"CTTC China", 4, "211"},  // POR before IOR in the numbering
        {"CTTC China", 5, "311"},
        {"CTTC China", 12, "EMAIL"},
        {"Morsviazsputnik Russia", 3, "117"},
        {"SingTel Mail65 (SAC65)", 14, "sms+"},
        {"SingTel Mail65 (SAC65)", 16, "65"},
        {"Stratos Global C-email 02", 13, "<CR><LF>CC+"},  // only "<CRLF>" is an escape
        {"Stratos Global C-email 12", 15, " "},
        {"Telemar X25", 11, "X.25"},
        {"Telemar X25", 12, "2502781234500"},
        {"Telemar X25", 13, ";"},
        {"Vizada SkyFile C 01", 9, "SUBJECT:<CR><LF>"},
        {"Vizada SkyFile C 21", 8, "BCC+"},
        {"Vizada SkyFile C 21", 13, ","},
        {"Vizada SkyFile C 21", 14, "SMS+ "},
        {"Vizada SkyFile C 21", 10, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetISPElement(f, c.name, c.element), QString(c.expected)) << c.name << " " << c.element;
    // Index 4 is SingTel Mail65 (SAC65). Its LesPor and LesIor fields hold elements 4 and 5.
    EXPECT_EQ(f.gIspList[4].LesPor, "210");
    EXPECT_EQ(f.gIspList[4].LesIor, "328");
}

// The cases show which versions ask. "099", " 99" and "1.5" ask, and so do they after blanks
// around the line are trimmed. "100" and above do not ask. Endings that are not numbers, such as
// "ION" and "10a", also do not ask.
TEST_F(IspFileTest, VersionIsTakenFromTheLastThreeCharactersOfLineOne) {
    struct Case {
        const char* firstLine;
        bool asks;
    };
    const Case cases[] = {
        {"VERSION 100", false}, {"VERSION 101", false}, {"VERSION 250", false}, {"VERSION 099", true},
        {"VERSION 99", true},   {"99", true},           {"VERSION 1.5", true},  {"VERSION", false},
        {"  VERSION 099  ", true}, {"VERSION 10a", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.firstLine);
        os.Boxes.Shown.clear();
        // Cancel is queued only when a question is expected, so an unexpected box gets no answer.
        if (c.asks) os.Boxes.Answer(MsgAnswer::Cancel);
        os.WriteDataFile("isp.dat", QByteArray(c.firstLine) + "\r\n" + Row("Own") + "\r\n");
        ReadIspFile(f);
        if (c.asks) {
            ASSERT_EQ(os.Boxes.Shown.size(), 1);
            ASSERT_EQ(f.gIspList.size(), 1);
            // After a declined renewal, the list holds one empty record and not the file's "Own"
            // provider.
            EXPECT_EQ(f.gIspList[0], IspRecord{});
        } else {
            EXPECT_TRUE(os.Boxes.Shown.isEmpty());
            ASSERT_EQ(f.gIspList.size(), 1);
            EXPECT_EQ(f.gIspList[0].Name, "Own");
        }
    }
}

TEST_F(IspFileTest, OldVersionQuestionOkRenewsAndCancelKeepsTheFile) {
    // The version ending "099" is below 100, so reading this file asks whether to renew it.
    const QByteArray old = "VERSION 099\r\nMine|001||||TO:||||||||||\r\n";
    os.WriteDataFile("isp.dat", old);
    os.Boxes.Answer(MsgAnswer::Cancel);
    bool declined = false;
    ReadIspFile(f, &declined);
    EXPECT_TRUE(declined);
    ASSERT_EQ(os.Boxes.Shown.size(), 1);
    const MessageBoxRequest& box = os.Boxes.Shown[0];
    EXPECT_EQ(box.buttons, MsgButtons::OkCancel);
    EXPECT_EQ(box.title, "Update confirmation!");
    EXPECT_EQ(box.text,
              "The isp.dat file version is old and needs to be updated. The default e-mail service provider data "
              "will be loaded,\r\nbut all user defined service providers will be lost. This is recommended. Do you "
              "want to update ?");
    // Cancel must leave the operator's bytes untouched on disk.
    EXPECT_EQ(IspBytes(), old);
    ASSERT_EQ(f.gIspList.size(), 1);
    EXPECT_EQ(f.gIspList[0], IspRecord{});

    // The file is still the old one, so the second read asks again. This time Ok replaces it with
    // the thirteen defaults.
    os.Boxes.Answer(MsgAnswer::Ok);
    ReadIspFile(f, &declined);
    EXPECT_FALSE(declined);
    EXPECT_EQ(f.gIspList.size(), 13);
    EXPECT_EQ(IspBytes(), BuiltInFile());
}

// ApplyDefaultIsp looks up the provider named under "[Default ISP]" and copies its elements 2 to 5
// into the four ocean slots. For "||117||317", the slots become "", "117", "", "317".
TEST_F(IspFileTest, DefaultProviderGivesTheEmailLesOfEveryOcean) {
    ReadDefaultIspData(f);
    SetIniValue(f, "[Default ISP]", "Morsviazsputnik Russia", false);
    ApplyDefaultIsp(f);
    const char* const expected[4] = {"", "117", "", "317"};
    for (int ocean = 0; ocean < 4; ++ocean) EXPECT_EQ(f.gConfiguration.DefaultISPLes(OceanIndex(ocean)), expected[ocean]);
    // A name the list does not hold, in any letter case, clears all four.
    for (const char* name : {"morsviazsputnik russia", ""}) {
        // The lookup compares names exactly, so the lower-case name and the empty name both match
        // nothing.
        SetDefaultIspLesFromProvider(f, name);
        for (int ocean = 0; ocean < 4; ++ocean) EXPECT_EQ(f.gConfiguration.DefaultISPLes(OceanIndex(ocean)), "");
    }
}

// Declining the renewal (or the question ended without an answer) keeps the operator's file: the
// list in memory does not hold its providers, so no later write may replace the file with it.
TEST_F(IspFileTest, DeclinedRenewalKeepsTheOldFileThroughLaterWrites) {
    const QByteArray old = "VERSION 099\r\nMine|001||||TO:||||||||||\r\n";
    // Each pass checks one way of not renewing: Cancel, or the box closed with no button.
    for (const bool answered : {true, false}) {
        SCOPED_TRACE(answered);
        os.WriteDataFile("isp.dat", old);
        if (answered) os.Boxes.Answer(MsgAnswer::Cancel);
        else os.Boxes.AnswerNoButton();
        ReadIspFile(f);
        EXPECT_EQ(IspBytes(), old);
        // While the file is kept, WriteIspFile refuses and returns false.
        EXPECT_FALSE(WriteIspFile(f));
        // Index 1 is returned because the list already holds the one empty record. Edits still
        // work in memory, but the next write is also refused.
        EXPECT_EQ(SetProvider("Added"), 1);
        EXPECT_FALSE(WriteIspFile(f));
        EXPECT_EQ(IspBytes(), old);
    }
    // Renewing on the next read writes again.
    os.Boxes.Answer(MsgAnswer::Ok);
    ReadIspFile(f);
    EXPECT_EQ(IspBytes(), BuiltInFile());
    EXPECT_TRUE(WriteIspFile(f));
}

// The first line is always taken as the version line. Here it is a provider row that asks nothing,
// so that provider is consumed and only the second one is listed.
TEST_F(IspFileTest, FileWithoutVersionLineLosesItsFirstProvider) {
    os.WriteDataFile("isp.dat", QByteArray(kBuiltInRows[0]) + "\r\n" + kBuiltInRows[1] + "\r\n");
    ReadIspFile(f);
    EXPECT_TRUE(os.Boxes.Shown.isEmpty());
    ASSERT_EQ(f.gIspList.size(), 1);
    EXPECT_EQ(f.gIspList[0].Name, "KDDI SatMail-C Japan");
}

TEST_F(IspFileTest, LineSplittingRules) {
    struct Case {
        const char* line;
        int element;
        const char* expected;
    };
    const Case cases[] = {
        // Text after the last "|" is dropped: field 16 is lost.
        {"P|1|2|3|4|5|6|7|8|9|10|11|12|13|14|15", 15, "14"},
        {"P|1|2|3|4|5|6|7|8|9|10|11|12|13|14|15", 16, ""},
        // Fields after the sixteenth are dropped.
        {"P|1|2|3|4|5|6|7|8|9|10|11|12|13|14|15|16|17|", 16, "15"},
        // Blanks around the line go; blanks inside fields stay.
        {"   P| a |2|3|4|5|6|7|8|9|10|11|12|13|14|15|   ", 2, " a "},
        // Field 10 and 13 unescape "<CRLF>", other fields keep it.
        {"P|1|2|3|4|5|6|7|<CRLF>|a<CRLF>b|10|11|<CRLF>CC+|13|14|15|", 9, "<CRLF>"},
        {"P|1|2|3|4|5|6|7|<CRLF>|a<CRLF>b|10|11|<CRLF>CC+|13|14|15|", 10, "a\r\nb"},
        {"P|1|2|3|4|5|6|7|<CRLF>|a<CRLF>b|10|11|<CRLF>CC+|13|14|15|", 13, "\r\nCC+"},
        {"P|1|2|3|4|5|6|7|8|<crlf>|10|11|12|13|14|15|", 10, "<crlf>"},
        // A short line leaves the missing fields empty.
        {"P|x|", 2, "x"},
        {"P|x|", 3, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        os.WriteDataFile("isp.dat", QByteArray("VERSION 100\r\n") + c.line + "\r\n");
        ASSERT_FALSE(ReadIspFile(f));
        ASSERT_EQ(f.gIspList.size(), 1);
        EXPECT_EQ(GetISPElement(f, "P", c.element), QString(c.expected));
    }
}

// The blank line becomes an empty record at index 1. The write skips it, so A and B end up
// adjacent.
TEST_F(IspFileTest, BlankLineGivesAnEmptyProviderThatTheNextWriteDrops) {
    os.WriteDataFile("isp.dat", "VERSION 100\r\n" + Row("A") + "\r\n\r\n" + Row("B") + "\r\n");
    ReadIspFile(f);
    ASSERT_EQ(f.gIspList.size(), 3);
    EXPECT_EQ(f.gIspList[1], IspRecord{});
    ASSERT_TRUE(WriteIspFile(f));
    EXPECT_EQ(IspBytes(), "VERSION 100\r\n" + Row("A") + "\r\n" + Row("B") + "\r\n");
}

// The upper-case file name is both read and written back. The folder listing proves no second
// lower-case file was created.
TEST_F(IspFileTest, FileNameIsMatchedIgnoringCase) {
    os.WriteDataFile("ISP.DAT", "VERSION 100\r\n" + Row("Upper") + "\r\n");
    ReadIspFile(f);
    ASSERT_EQ(f.gIspList.size(), 1);
    EXPECT_EQ(f.gIspList[0].Name, "Upper");
    ASSERT_TRUE(WriteIspFile(f));
    EXPECT_EQ(QDir(os.DataFolder()).entryList(QDir::Files), QStringList{"ISP.DAT"});
}

TEST_F(IspFileTest, TextIsWrittenAndReadAsAnsi) {
    f.gIspList.clear();
    // The name is built from UTF-8. In the file, é must appear as its one-byte ANSI form, and
    // reading it back must find the same name at index 0.
    ASSERT_EQ(SetProvider(QString::fromUtf8("Caf\xC3\xA9")), 0);
    ASSERT_TRUE(WriteIspFile(f));
    EXPECT_TRUE(IspBytes().contains("Caf\xE9|"));
    ReadIspFile(f);
    EXPECT_EQ(GetISPData(f, QString::fromUtf8("Caf\xC3\xA9")), 0);
}

TEST_F(IspFileTest, GetISPElementNumbersTheFieldsInFileOrder) {
    ReadDefaultIspData(f);
    const QString name = "KDDI SatMail-C Japan";
    const char* expected[] = {"",    "KDDI SatMail-C Japan", "003", "103", "203", "303", "TO:", "CC:", "",
                              "SUBJECT:", "STX:", "SAC", "28", ";", "", "", "", ""};
    // Elements 0 and 17 lie outside the sixteen fields and give "".
    for (int element = 0; element <= 17; ++element)
        EXPECT_EQ(GetISPElement(f, name, element), QString(expected[element])) << element;
    EXPECT_EQ(GetISPElement(f, "kddi satmail-c japan", 1), "");  // names compare exactly
    // GetISPData returns -1 for a name that is not in the list.
    EXPECT_EQ(GetISPData(f, "Nobody"), -1);
}

TEST_F(IspFileTest, DelimiterWithEscapedLineBreakRoundTrips) {
    f.gIspList.clear();
    // SetISPData unescapes "<CRLF>" on store, so memory holds real CRLF pairs. The write escapes
    // them back, and the read unescapes them again.
    ASSERT_EQ(SetProvider("P", "<CRLF>CC+", "Line1<CRLF>Line2"), 0);
    EXPECT_EQ(f.gIspList[0].Delimiter, "\r\nCC+");
    EXPECT_EQ(GetISPElement(f, "P", 13), "\r\nCC+");
    EXPECT_EQ(GetISPElement(f, "P", 10), "Line1\r\nLine2");
    ASSERT_TRUE(WriteIspFile(f));
    EXPECT_EQ(IspBytes(), "VERSION 100\r\nP|001|101|201|301|TO:|CC:||SU:|Line1<CRLF>Line2|SAC|28|<CRLF>CC+||||\r\n");
    ReadIspFile(f);
    EXPECT_EQ(GetISPElement(f, "P", 13), "\r\nCC+");
    EXPECT_EQ(GetISPElement(f, "P", 10), "Line1\r\nLine2");
}

TEST_F(IspFileTest, SetISPDataChangesInPlaceOrAppends) {
    ReadDefaultIspData(f);
    // An existing name is changed in place at its index (3), so the list size stays 13. The POR
    // and IOR arguments land in elements 4 and 5 and in LesIor.
    EXPECT_EQ(SetProvider("OTE Greece", ","), 3);
    EXPECT_EQ(f.gIspList.size(), 13);
    EXPECT_EQ(GetISPElement(f, "OTE Greece", 13), ",");
    EXPECT_EQ(GetISPElement(f, "OTE Greece", 4), "201");  // POR argument
    EXPECT_EQ(GetISPElement(f, "OTE Greece", 5), "301");  // IOR argument
    EXPECT_EQ(f.gIspList[3].LesIor, "301");
    // A name not yet in the list is appended at the end.
    EXPECT_EQ(SetProvider("New one"), 13);
    EXPECT_EQ(f.gIspList.size(), 14);
}

TEST_F(IspFileTest, SetISPDataRefusesFieldsTheFileCannotHold) {
    ReadDefaultIspData(f);
    const QList<IspRecord> before = f.gIspList;
    // Each case would break the one-line, "|"-separated layout: an extra "|" in a name or field, a
    // lone CR or LF, or an unescaped line break in the name.
    const QString bad[][2] = {
        {"Pipe|Name", ";"},
        {"P", "a|b"},        // a "|" would shift every later field
        {"P", "a\rb"},       // a lone CR in a multi-line field
        {"P", "a\nb"},
        {"Line\r\nName", ";"},  // line breaks only where they are escaped
    };
    for (const auto& b : bad) {
        os.Boxes.Shown.clear();
        // Each refusal returns -1, shows one error-5 box and leaves the list exactly as it was.
        EXPECT_EQ(SetProvider(b[0], b[1]), -1) << b[0].toStdString() << " " << b[1].toStdString();
        ASSERT_EQ(os.Boxes.Shown.size(), 1);
        EXPECT_TRUE(os.Boxes.Shown[0].text.startsWith("(SetISPData) Error '5': "));
    }
    EXPECT_EQ(f.gIspList, before);
}

TEST_F(IspFileTest, DeleteIsp) {
    ReadDefaultIspData(f);
    // Deleting an absent name returns -1 and changes nothing. Deleting a present name returns its
    // former index, and later entries shift down by one.
    EXPECT_EQ(DeleteIsp(f, "Nobody"), -1);
    EXPECT_EQ(f.gIspList.size(), 13);
    EXPECT_EQ(DeleteIsp(f, "KDDI SatMail-C Japan"), 1);
    ASSERT_EQ(f.gIspList.size(), 12);
    EXPECT_EQ(f.gIspList[1].Name, "Morsviazsputnik Russia");
    EXPECT_EQ(GetISPData(f, "Vizada SkyFile C 21"), 11);
}

TEST_F(IspFileTest, DeletingTheOnlyProviderLeavesAnEmptyList) {
    f.gIspList.clear();
    SetProvider("Only");
    EXPECT_EQ(DeleteIsp(f, "Only"), 1);
    EXPECT_TRUE(f.gIspList.isEmpty());
    EXPECT_EQ(GetISPData(f, "Only"), -1);
    EXPECT_EQ(GetISPElement(f, "Only", 1), "");
    ASSERT_TRUE(WriteIspFile(f));
    // An empty list still writes the version header.
    EXPECT_EQ(IspBytes(), "VERSION 100\r\n");
    // After the list is emptied, a new provider starts again at index 0.
    EXPECT_EQ(SetProvider("Again"), 0);
}

// The write is handed to the data disk's writer; its failure comes with its outcome, queued.
TEST_F(IspFileTest, WriteFailureQueuesTheFileErrorBox) {
    ReadDefaultIspData(f);
    // A folder that does not exist makes the handed-off write fail.
    f.gConfiguration.DataPath = os.DataFolder() + "/missing";
    // WriteIspFile returns true because it only hands the write to the writer. The failure
    // surfaces only after the writes settle, as one queued error-76 message that names the file,
    // not as a box.
    EXPECT_TRUE(WriteIspFile(f));
    test::SettleWrites(f.Writes);
    EXPECT_TRUE(os.Boxes.Shown.isEmpty());
    const QStringList told = test::DrainErrorQueue(f);
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].startsWith("(WriteIspFile) Error '76': "));
    EXPECT_TRUE(told[0].contains("isp.dat"));
}

// Only CR immediately followed by LF is escaped. Lone or reversed CR and LF characters are kept,
// so "\r\r\n" becomes "\r<CRLF>". Each case must round-trip in both directions.
TEST(IspEscaping, OnlyCrLfPairsAndTheExactMarker) {
    const struct {
        const char* plain;
        const char* escaped;
    } cases[] = {
        {"", ""},
        {"abc", "abc"},
        {"a\r\nb", "a<CRLF>b"},
        {"\r\n\r\n", "<CRLF><CRLF>"},
        {"a\rb\nc", "a\rb\nc"},
        {"\n\r", "\n\r"},
        {"\r\r\n", "\r<CRLF>"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EscapeCrLf(c.plain), QString(c.escaped)) << c.escaped;
        EXPECT_EQ(UnescapeCrLf(c.escaped), QString(c.plain)) << c.escaped;
    }
    // A lower-case or unclosed marker is not an escape and is returned unchanged.
    EXPECT_EQ(UnescapeCrLf("<crlf><CRLF"), "<crlf><CRLF");
}

}  // namespace
}  // namespace tidepost
