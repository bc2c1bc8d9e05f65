#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "foundation/Foundation.h"
#include "messages/MessageFileNames.h"
#include "messages/StoredNames.h"
#include "support/StoreFilesByHand.h"
#include "support/TestPlatform.h"

using namespace tidepost;

namespace {

// The manual clock stands at 3 July 2012, so today's names begin "120703".
struct MessageFileNames : ::testing::Test {
    test::TestPlatform platform;
    Foundation f{platform.Os};
    MessageFileCounters given;
    QString folder = platform.DataFolder() + "/inbox";

    MessageFileNames() { QDir().mkpath(folder); }
    // Today's free name with the disk's answer, as a writer asks for it.
    QString NewName(const QString& in, const QString& ext) {
        return NewMessageFileName(given, in, ext, platform.Clock.Now().date(), TakenOnDisk(in));
    }
    void Touch(const QString& name) const {
        QFile file(folder + "/" + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    void TouchCounters(int from, int to, const QString& prefix = "120703") const {
        for (int n = from; n <= to; ++n) Touch(prefix + (n < 10 ? "0" : "") + QString::number(n) + ".in");
    }
};

TEST_F(MessageFileNames, CountersOfTheDay) {
    struct Case {
        const char* what;
        std::function<void(MessageFileNames&)> files;
        const char* expected;
    };
    const Case cases[] = {
        {"empty folder", [](MessageFileNames&) {}, "12070301.in"},
        {"01 to 09 taken", [](MessageFileNames& t) { t.TouchCounters(1, 9); }, "12070310.in"},
        {"01 to 99 taken", [](MessageFileNames& t) { t.TouchCounters(1, 99); }, "120703100.in"},
        {"a gap", [](MessageFileNames& t) { t.TouchCounters(1, 1); t.TouchCounters(3, 3); }, "12070302.in"},
        {"other days only", [](MessageFileNames& t) { t.TouchCounters(1, 5, "120702"); t.TouchCounters(1, 5, "110703"); },
         "12070301.in"},
        {"a name in capitals from another system", [](MessageFileNames& t) { t.Touch("12070301.IN"); }, "12070302.in"},
        {"another extension", [](MessageFileNames& t) { t.Touch("12070301.out"); }, "12070301.in"},
    };
    for (const Case& c : cases) {
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        c.files(*this);
        EXPECT_EQ(NewName(folder, "in"), c.expected) << c.what;
        EXPECT_EQ(NewName(folder + "/", "in"), c.expected) << c.what;
        EXPECT_EQ(NewName(folder + "\\", "in"), c.expected) << c.what;
    }
    EXPECT_TRUE(platform.Boxes.Shown.isEmpty());
}

TEST_F(MessageFileNames, OutboxNamesStayTwelveCharactersLong) {
    // Counters past 99 are a capital letter and a digit, so every outbox name has the twelve
    // characters the transceiver and the upload check take, and still sorts after "99".
    auto touchOut = [this](const QString& counter) { Touch("120703" + counter + ".out"); };
    for (int n = 1; n <= 99; ++n) touchOut((n < 10 ? "0" : "") + QString::number(n));
    EXPECT_EQ(NewName(folder, "out"), "120703A0.out");
    EXPECT_EQ(NewName(folder, "in"), "12070301.in") << "the inbox keeps its own counters";
    EXPECT_LT(QString("12070399.out"), QString("120703A0.out"));

    for (char letter = 'A'; letter <= 'Z'; ++letter)
        for (char digit = '0'; digit <= '9'; ++digit)
            if (letter != 'Q' || digit != '7') touchOut(QString(letter) + digit);
    EXPECT_EQ(NewName(folder, "out"), "120703Q7.out") << "a gap is filled first";
    touchOut("Q7");
    EXPECT_EQ(NewName(folder, "out"), "") << "no counter is left today";
    platform.Clock.Set(QDateTime(QDate(2012, 7, 4), QTime(0, 0)));
    EXPECT_EQ(NewName(folder, "out"), "12070401.out");
    EXPECT_TRUE(platform.Boxes.Shown.isEmpty());
}

TEST_F(MessageFileNames, WhichNamesTheProgramGives) {
    struct Case {
        const char* name;
        const char* ext;
        bool given;
    };
    const Case cases[] = {
        {"26010101.in", "in", true},     {"2601019.in", "in", false},     {"26010132767.in", "in", true},
        {"260101327670.in", "in", false}, {"26010101.IN", "in", true},     {"26010101.in", "egc", false},
        {"26010101.egc", "egc", true},    {"2601a101.in", "in", false},    {"26010101.in~", "in", false},
        {"26010101in", "in", false},      {"\u0666" "6010101.in", "in", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsMessageFileName(QString::fromUtf8(c.name), c.ext), c.given) << c.name;
}

TEST_F(MessageFileNames, NamesFollowTheLocalDateAndCreateNothing) {
    platform.Clock.Set(QDateTime(QDate(2025, 1, 9), QTime(23, 59)));
    EXPECT_EQ(NewName(folder, "egc"), "25010901.egc");
    EXPECT_EQ(NewName(folder, "egc"), "25010901.egc");
    EXPECT_TRUE(QDir(folder).isEmpty());
}

// Names are given in the order of the day: one freed below the last name given is not given again
// while later ones stand, so a day's names still sort in the order their messages came.
TEST_F(MessageFileNames, NamesFollowTheLastOneGiven) {
    auto takeNext = [this] {
        const QString name = NewName(folder, "in");
        Touch(name);
        return name;
    };
    EXPECT_EQ(takeNext(), "12070301.in");
    EXPECT_EQ(takeNext(), "12070302.in");
    EXPECT_EQ(takeNext(), "12070303.in");
    ASSERT_TRUE(QFile::remove(folder + "/12070302.in"));
    EXPECT_EQ(NewName(folder, "in"), "12070304.in") << "a freed name in the middle";
    EXPECT_EQ(NewName(folder, "in"), "12070304.in") << "a name not yet written is given again";
    Touch("12070304.in");
    Touch("12070305.IN");
    EXPECT_EQ(takeNext(), "12070306.in") << "a name taken in capitals behind the program's back";

    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    EXPECT_EQ(takeNext(), "12070301.in") << "the folder made anew";
    platform.Clock.Set(QDateTime(QDate(2012, 7, 4), QTime(0, 0)));
    EXPECT_EQ(takeNext(), "12070401.in") << "a new day";
}

// Once the day's last counter is given, the search goes on from the first: a freed name is found
// before the day is told full.
TEST_F(MessageFileNames, AFreedNameIsFoundWhenTheDaysLastIsTaken) {
    auto touchOut = [this](const QString& counter) { Touch("120703" + counter + ".out"); };
    for (int n = 1; n <= 99; ++n) touchOut((n < 10 ? "0" : "") + QString::number(n));
    for (char letter = 'A'; letter <= 'Z'; ++letter)
        for (char digit = '0'; digit <= '9'; ++digit)
            if (letter != 'Z' || digit != '9') touchOut(QString(letter) + digit);
    EXPECT_EQ(NewName(folder, "out"), "120703Z9.out");
    touchOut("Z9");
    ASSERT_TRUE(QFile::remove(folder + "/12070307.out"));
    EXPECT_EQ(NewName(folder, "out"), "12070307.out");
    EXPECT_EQ(FreeMessageFileNames(folder, "out", platform.Clock.Now().date(), 5, TakenOnDisk(folder)), 1);
}

// The name is chosen first and the file written after: a file that took the name meanwhile, which
// no index line names, is left as it is and the message goes under the next free name.
TEST_F(MessageFileNames, NewMessageFileNeverReplacesAFile) {
    const struct {
        const char* what;
        const char* given;
        QStringList before;  // the files there when the write comes
        const char* written;
    } cases[] = {
        {"the chosen name is still free", "12070305.in", {}, "12070305.in"},
        {"a file took the chosen name", "12070301.in", {"12070301.in"}, "12070302.in"},
        {"files took it and the next ones", "12070301.in", {"12070301.in", "12070302.in", "12070303.IN"}, "12070304.in"},
        {"no name chosen yet", "", {"12070301.in"}, "12070302.in"},
    };
    for (const auto& c : cases) {
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        for (const QString& name : c.before) {
            QFile file(folder + "/" + name);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("other");
        }
        QString name = c.given;
        EXPECT_FALSE(test::WriteNewMessageFile(f, given, folder, "in", "message", name)) << c.what;
        EXPECT_EQ(name, c.written) << c.what;
        EXPECT_EQ(platform.ReadDataFile("inbox/" + name), "message") << c.what;
        for (const QString& other : c.before) EXPECT_EQ(platform.ReadDataFile("inbox/" + other), "other") << c.what;
        // The file keeps its mark of a file not yet indexed, a second name of the same file.
        EXPECT_EQ(platform.ReadDataFile("inbox/" + name + ".unindexed~"), "message") << c.what;
        EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), c.before.size() + 2) << c.what << ": nothing else is left";
    }

    // Every name of the day taken: nothing is written.
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    for (char letter = 'A'; letter <= 'Z'; ++letter)
        for (char digit = '0'; digit <= '9'; ++digit) Touch(QString("120703") + letter + digit + ".out");
    for (int n = 1; n <= 99; ++n) Touch("120703" + QString::number(n).rightJustified(2, '0') + ".out");
    QString name;
    EXPECT_EQ(test::WriteNewMessageFile(f, given, folder, "out", "message", name).number, 6);
    EXPECT_EQ(name, "");
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 359);
}

TEST_F(MessageFileNames, AppendToIndex) {
    const QString index = folder + "/in.idx";
    EXPECT_FALSE(test::AppendToIndex(f.Os.Codec, index, "first"));
    EXPECT_EQ(platform.ReadDataFile("inbox/in.idx"), "first\r\n");
    EXPECT_FALSE(test::AppendToIndex(f.Os.Codec, index, QString("second line ") + QChar(0xE9)));
    EXPECT_EQ(platform.ReadDataFile("inbox/in.idx"), QByteArray("first\r\nsecond line \xE9\r\n")) << "ANSI, one byte";

    // The index the start-up check created in capitals is the same file.
    platform.WriteDataFile("inbox/OUT.IDX", "kept\r\n");
    EXPECT_FALSE(test::AppendToIndex(f.Os.Codec, folder + "\\out.idx", "added"));
    EXPECT_EQ(platform.ReadDataFile("inbox/OUT.IDX"), "kept\r\nadded\r\n");
    EXPECT_FALSE(QFileInfo::exists(folder + "/out.idx"));
}

// A full disk left the first 20 bytes of a line: the next line stands on its own and names its
// own file, and the views read the fragment as a line of its own.
TEST_F(MessageFileNames, AppendToIndexAfterATornLine) {
    const QByteArray whole = "IN.001:102:0:0:06-12-31 23:59:812:345:Mem:No:06123101.in\r\n";
    for (const char* index : {"inbox/in.idx", "inbox/OUT.IDX"}) {
        platform.WriteDataFile(index, whole + "IN.002:102:0:0:06-12");
        EXPECT_FALSE(test::AppendToIndex(f.Os.Codec, platform.DataFolder() + "/" + index,
                                   "IN.003:102:0:0:06-12-31 23:59:5:1:Mem:No:5"));
        const QList<QByteArray> lines = platform.ReadDataFile(index).split('\n');
        ASSERT_EQ(lines.size(), 4) << index;
        EXPECT_EQ(lines[1], "IN.002:102:0:0:06-12\r");
        EXPECT_EQ(lines[2], "IN.003:102:0:0:06-12-31 23:59:5:1:Mem:No:5\r");
        EXPECT_EQ(lines[3], "");
    }
}

TEST_F(MessageFileNames, AppendToIndexWithoutItsFolderFails) {
    const QString missing = platform.DataFolder() + "/missing";
    EXPECT_TRUE(test::AppendToIndex(f.Os.Codec, missing + "/in.idx", "line"));
    EXPECT_FALSE(QFileInfo::exists(missing));
    EXPECT_TRUE(test::AppendToIndex(f.Os.Codec, folder, "line")) << "a folder is no index file";
    EXPECT_TRUE(platform.Boxes.Shown.isEmpty());
}

}  // namespace

// The owner's names in memory answer "which name is free?" as the disk would, and a name whose
// removal is still on its way is not given to a new text.
TEST_F(MessageFileNames, StoredNamesGiveNamesFromMemory) {
    TouchCounters(1, 2);
    Touch("12070304.IN");
    QStringList listed;
    ASSERT_FALSE(ListStoredNames(folder, listed));
    StoredNames names;
    EXPECT_EQ(names.TakeNewName(given, folder, "in", QDate(2012, 7, 3)), "") << "nothing before the listing";
    names.Load(listed);
    const QDate day(2012, 7, 3);
    EXPECT_EQ(names.FreeNames(folder, "in", day, 3), 3);
    EXPECT_EQ(names.TakeNewName(given, folder, "in", day), "12070303.in");
    EXPECT_EQ(names.TakeNewName(given, folder, "in", day), "12070305.in") << "a name in capitals is taken";
    EXPECT_TRUE(names.Taken("12070303.IN"));
    names.Free("12070303.in");
    EXPECT_FALSE(names.Taken("12070303.in"));
    EXPECT_TRUE(QDir(folder).exists("12070301.in")) << "memory only: the disk is not touched";
    EXPECT_FALSE(QFile::exists(folder + "/12070303.in"));

    QStringList none;
    EXPECT_FALSE(ListStoredNames(folder + "/missing", none));
    EXPECT_TRUE(none.isEmpty());
}
