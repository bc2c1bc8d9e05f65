#include <QFile>
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <optional>
#include <unistd.h>

#include "foundation/DataFileText.h"
#include "foundation/DataFiles.h"
#include "foundation/DefaultMessageFiles.h"
#include "foundation/Foundation.h"
#include "foundation/IniFile.h"
#include "foundation/LesLists.h"
#include "foundation/StartUp.h"
#include "DefaultIniBytes.h"
#include "foundation/WorkingFolders.h"
#include "support/EndedProcess.h"
#include "support/EndsWithin.h"
#include "support/HungFolder.h"
#include "support/TestPlatform.h"
#include "support/QueuedTexts.h"
#include "support/SettleWrites.h"

using namespace tidepost;
using namespace std::chrono_literals;

namespace {

class DataFilesTest : public ::testing::Test {
protected:
    QString Data() const { return platform.DataFolder(); }
    QString D() const { return platform.DataFolder() + "/"; }
    QString Program() const { return platform.ProgramFolder(); }
    // Points the program folder's "DataPath.txt" at the temporary data folder.
    void UseDataFolder() const { WriteProgramFile("DataPath.txt", Data().toLocal8Bit()); }
    void WriteProgramFile(const QString& name, const QByteArray& bytes) const {
        QFile file(Program() + "/" + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // The default settings file of the data folder with one key's value replaced.
    void WriteSettingsWith(const QString& key, const QString& value) const {
        QStringList lines = DefaultIniFileText(Data()).split("\r\n");
        lines[lines.indexOf(key) + 1] = value;
        platform.WriteDataFile("Tidepost.ini", lines.join("\r\n").toLocal8Bit());
    }
    QStringList Queued() {
        QStringList out;
        out << test::DrainErrorQueue(f);
        return out;
    }

    test::TestPlatform platform;
    Foundation f{platform.Os};
};

QByteArray LesFileBytes(const QList<KeyValuePair>& list) {
    QByteArray out;
    for (const KeyValuePair& e : list) out += (e.Key + "|" + e.Value + "\r\n").toLatin1();
    return out;
}

TEST(SplitFileLines, EachLineEndEndsOneLine) {
    const struct {
        const char* text;
        QStringList lines;
    } cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"\r\n", {""}},
        {"a\r\nb\n\nc\rd\r\n", {"a", "b", "", "c", "d"}},
        {"a\n\rb", {"a", "", "b"}},  // LF CR is two line ends
        {"a;b\r\n\r\n", {"a;b", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const QString text = QString::fromLatin1(c.text);
        EXPECT_EQ(SplitFileLines(text), c.lines);
        QStringList views;
        for (const QStringView line : FileLineViews(text)) views.append(line.toString());
        EXPECT_EQ(views, c.lines);
        QStringList fromBytes;
        ForEachFileLine(QByteArrayView(c.text), [&](QByteArrayView line) { fromBytes.append(QString::fromLatin1(line)); });
        EXPECT_EQ(fromBytes, c.lines) << "the same lines read straight from the bytes";
    }
}

// The start of the first line at or after a place, found from that place alone, is where the
// lines split by the one rule put it.
// Whether a text holds more line feeds than a count, as counting them all tells.
TEST(MoreLineFeedsThan, AgreesWithCountingEveryLineFeed) {
    const QByteArray texts[] = {"", "a", "\n", "a\n", "a\nb", "a\r\nb\r\n", "\n\n\n", "a\rb\rc", "x\n\ny\n"};
    for (const QByteArray& text : texts)
        for (qsizetype count : {0, 1, 2, 3, 4})
            EXPECT_EQ(MoreLineFeedsThan(text, count), text.count('\n') > count)
                << text.toStdString() << " against " << count;
}

TEST(FirstLineStartFrom, AgreesWithTheLinesOfTheFile) {
    for (const QByteArray& text : {QByteArray(""), QByteArray("a"), QByteArray("\r\n"), QByteArray("a\r\nb\n\nc\rd\r\n"),
                                  QByteArray("a\n\rb"), QByteArray("ab\r\r\n\n"), QByteArray("line without end")}) {
        for (qsizetype from = -1; from <= text.size() + 1; ++from) {
            qsizetype expected = 0;
            for (const QByteArray& line : SplitKeepingEnds(text)) {
                if (expected >= from) break;
                expected += line.size();
            }
            EXPECT_EQ(FirstLineStartFrom(text, from), std::min(expected, text.size()))
                << text.toStdString() << " from " << from;
        }
    }
}

// The lines found by searching for their beginning are the lines of the one rule that begin so.
TEST(AnyLineStartingWith, FindsTheLinesTheLineRuleGives) {
    const QByteArray texts[] = {"",
                                "EGC.007:a",
                                "x\r\nEGC.007:a\r\nEGC.008:b\nEGC.007:c",
                                "xEGC.007:no\rEGC.007:cr\n\nEGC.007:",
                                "EGC.007EGC.007:\r\n EGC.007:blank first\r\nEGC.007:last\r\n"};
    for (const QByteArray& text : texts) {
        for (const QByteArray& lead : {QByteArray("EGC.007:"), QByteArray("E"), QByteArray(":"), QByteArray("")}) {
            QList<QByteArray> expected;
            ForEachFileLine(text, [&](QByteArrayView line) {
                if (line.startsWith(lead)) expected.append(line.toByteArray());
            });
            QList<QByteArray> found;
            EXPECT_FALSE(AnyLineStartingWith(text, lead, [&](QByteArrayView line) {
                found.append(line.toByteArray());
                return false;
            }));
            EXPECT_EQ(found, expected) << text.toStdString() << " / " << lead.toStdString();
            // The search ends at the first line taken.
            int asked = 0;
            EXPECT_EQ(AnyLineStartingWith(text, lead, [&](QByteArrayView) { return ++asked == 1; }), !expected.isEmpty());
            EXPECT_EQ(asked, expected.isEmpty() ? 0 : 1);
        }
    }
}

// One search for several first fields finds the lines the rule gives whose first field is one of
// them, in file order: fields with a beginning in common or none, a field that holds the delimiter
// or is the beginning of another, and a line with no delimiter after its field.
TEST(AnyLineLeadingWith, FindsTheLinesWhoseFirstFieldIsAsked) {
    const QByteArray texts[] = {"",
                                "EGC.007:a",
                                "x\r\nEGC.007:a\r\nEGC.008:b\nEGC.007:c\rEGC.009:d",
                                "xEGC.007:no\rEGC.007:cr\n\nEGC.007\r\nEGC.0071:long\r\nEGC.007:",
                                "EGC.008EGC.007:\r\n EGC.007:blank first\r\nIN.1:in\r\nEGC.008:last\r\n"};
    const QList<QSet<QByteArray>> asked = {{"EGC.007"},
                                           {"EGC.007", "EGC.008"},
                                           {"EGC.007", "EGC.0071"},
                                           {"EGC.008", "IN.1"},
                                           {"EGC.007:a", "EGC.008"},
                                           {"EGC.009", "none"}};
    for (const QByteArray& text : texts)
        for (const QSet<QByteArray>& fields : asked) {
            QList<QByteArray> expected;
            ForEachFileLine(text, [&](QByteArrayView line) {
                for (const QByteArray& field : fields)
                    if (line.startsWith(field + ':')) {
                        expected.append(line.toByteArray());
                        return;
                    }
            });
            const std::string what =
                text.toStdString() + " / " + QList<QByteArray>(fields.begin(), fields.end()).join(',').toStdString();
            QList<QByteArray> found;
            EXPECT_FALSE(AnyLineLeadingWith(text, fields, ':', [&](QByteArrayView line) {
                found.append(line.toByteArray());
                return false;
            }));
            EXPECT_EQ(found, expected) << what;
            // The search ends at the first line taken.
            int taken = 0;
            EXPECT_EQ(AnyLineLeadingWith(text, fields, ':', [&](QByteArrayView) { return ++taken == 1; }),
                      !expected.isEmpty())
                << what;
            EXPECT_EQ(taken, expected.isEmpty() ? 0 : 1) << what;
        }
    EXPECT_FALSE(AnyLineLeadingWith("a:b", {}, ':', [](QByteArrayView) { return true; }));
}

// Read through its small buffer, a file gives the lines the rule gives, each where it stands in
// the file, also across the buffer's edges and for a line longer than the buffer.
TEST(FileLineReader, GivesTheLinesOfTheRuleWhereTheyStand) {
    QTemporaryDir dir;
    QByteArray mixed;
    for (int i = 0; mixed.size() < 300000; ++i) mixed += "IN." + QByteArray::number(i) + (i % 3 ? "\r\n" : i % 2 ? "\n" : "\r");
    QByteArray edge(65535, 'a');  // a CR LF across the buffer's edge
    edge += "\r\nnext\r\n";
    const QByteArray texts[] = {"", "a", "a\r\nb\n\nc\rd\r\n", "a\n\rb", mixed, edge, QByteArray(150000, 'x') + "\r\ny", "\r"};
    for (const QByteArray& text : texts) {
        const QString path = dir.path() + "/index";
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        file.close();
        struct Line {
            QByteArray text;
            qint64 start, next;
            bool operator==(const Line&) const = default;
        };
        QList<Line> expected;
        qint64 at = 0;
        for (const QByteArray& line : SplitKeepingEnds(text)) {
            expected.append({line.left(line.size() - LineEndOf(line).size()), at, at + line.size()});
            at += line.size();
        }
        FileLineReader reader(path);
        ASSERT_FALSE(reader.Open());
        QList<Line> lines;
        EXPECT_FALSE(reader.ForEachLine([&](QByteArrayView line, qint64 start, qint64 next) {
            lines.append({line.toByteArray(), start, next});
            return false;
        }));
        EXPECT_TRUE(lines == expected) << text.left(40).toStdString() << " (" << text.size() << " bytes)";
        // Ended by the second line.
        int taken = 0;
        EXPECT_FALSE(reader.ForEachLine([&](QByteArrayView, qint64, qint64) { return ++taken == 2; }));
        EXPECT_EQ(taken, std::min<int>(2, expected.size()));
        for (const QByteArray& lead : {QByteArray("IN.7"), QByteArray("a"), QByteArray("next")}) {
            QList<QByteArray> inFile, inBytes;
            AnyFileLineStartingWith(path, lead, [&](QByteArrayView line) {
                inFile.append(line.toByteArray());
                return false;
            });
            AnyLineStartingWith(text, lead, [&](QByteArrayView line) {
                inBytes.append(line.toByteArray());
                return false;
            });
            EXPECT_EQ(inFile, inBytes) << lead.toStdString();
        }
    }
    FileLineReader missing(dir.path() + "/missing");
    EXPECT_EQ(missing.Open().number, kErrFileNotFound);
    EXPECT_FALSE(AnyFileLineStartingWith(dir.path() + "/missing", "a", [](QByteArrayView) { return true; }));
}

TEST_F(DataFilesTest, DataFolderRule) {
    QTemporaryDir other;
    const QString existing = other.path() + "/existing";
    ASSERT_TRUE(QDir().mkdir(existing));
    const struct {
        const char* name;
        const char* markerName;  // nullptr: no marker file
        QByteArray content;
        QString expected;      // "" = the program folder
        QString created;       // a folder the rule must have made
    } cases[] = {
        {"no DataPath.txt", nullptr, {}, {}, {}},
        {"an existing folder", "DataPath.txt", existing.toLocal8Bit(), existing, {}},
        {"the marker's name in another case", "datapath.TXT", existing.toLocal8Bit(), existing, {}},
        {"backslashes as separators", "DataPath.txt", QString(existing).replace('/', '\\').toLocal8Bit(),
         existing, {}},
        {"a folder created one level deep", "DataPath.txt", (other.path() + "/made").toLocal8Bit(),
         other.path() + "/made", other.path() + "/made"},
        {"two missing levels are not created", "DataPath.txt", (other.path() + "/a/b").toLocal8Bit(), {}, {}},
        {"content ending in CR LF", "DataPath.txt", existing.toLocal8Bit() + "\r\n", {}, {}},
        {"content ending in LF", "DataPath.txt", (other.path() + "/lf").toLocal8Bit() + "\n", {}, {}},
        {"an empty file", "DataPath.txt", {}, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const QString& n : QDir(Program()).entryList(QDir::Files)) QFile::remove(Program() + "/" + n);
        if (c.markerName) WriteProgramFile(c.markerName, c.content);
        EXPECT_EQ(GetDataPath(f), c.expected.isEmpty() ? Program() : c.expected);
        if (!c.created.isEmpty()) {
            EXPECT_TRUE(QFileInfo(c.created).isDir());
        }
    }
    EXPECT_FALSE(QFileInfo::exists(other.path() + "/a"));
    EXPECT_FALSE(QFileInfo::exists(other.path() + "/lf\n"));
    EXPECT_TRUE(platform.Boxes.Shown.isEmpty());
}

TEST_F(DataFilesTest, InstalledProgramKeepsItsDataInTheUsersDataFolder) {
    QTemporaryDir userData;
    platform.OsFacts.UserData = userData.path();
    platform.Os.ProgramFolder = Program() + "/not-there";
    const QString path = GetDataPath(f);
    EXPECT_EQ(path, userData.path() + "/Tidepost");
    EXPECT_TRUE(QFileInfo(path).isDir());

    // A system that names no user data folder leaves the data beside the program.
    platform.OsFacts.UserData.clear();
    EXPECT_EQ(GetDataPath(f), Program() + "/not-there");
}

TEST_F(DataFilesTest, FirstStartOnAnEmptyDataFolder) {
    UseDataFolder();
    LoadFoundation(f);
    test::SettleWrites(f.Writes);

    EXPECT_EQ(f.gConfiguration.DataPath, Data());
    const QByteArray dd = D().toLocal8Bit();
    const QByteArray expectedIni = test::RewrittenDefaultBytes(D()) + "[Drafts]\r\n" + dd + "Drafts\r\n\r\n" +
                                   "[Saved files]\r\n" + dd + "Saved files\r\n\r\n";
    EXPECT_EQ(platform.ReadDataFile("Tidepost.ini"), expectedIni);

    EXPECT_EQ(platform.ReadDataFile("les_aorw.dat"), LesFileBytes(DefaultLesListAorW()));
    EXPECT_EQ(platform.ReadDataFile("les_aore.dat"), LesFileBytes(DefaultLesListAorE()));
    EXPECT_EQ(platform.ReadDataFile("les_por.dat"), LesFileBytes(DefaultLesListPor()));
    EXPECT_EQ(platform.ReadDataFile("les_ior.dat"), LesFileBytes(DefaultLesListIor()));
    const QByteArray isp = platform.ReadDataFile("isp.dat");
    EXPECT_TRUE(isp.startsWith("VERSION 100\r\n"));
    EXPECT_EQ(isp.count("\r\n"), 14);
    EXPECT_EQ(f.gIspList.size(), 13);

    for (const char* folder : {"addressbook", "Drafts", "egc", "inbox", "sent items", "Saved files"})
        EXPECT_TRUE(QFileInfo(D() + folder).isDir()) << folder;
    // Named as the stores name them, so that no store has to look for them in another spelling.
    for (const char* index : {"egc/egc.idx", "inbox/in.idx", "sent items/OUT.IDX", "addressbook/address.dat"}) {
        const QFileInfo file(D() + index);
        EXPECT_TRUE(file.isFile()) << index;
        EXPECT_EQ(file.size(), 0) << index;
    }
    EXPECT_EQ(f.gAddressBookDir, D() + "addressbook/");
    EXPECT_EQ(f.gDraftsDir, D() + "Drafts");
    EXPECT_EQ(f.gEgcDir, D() + "egc/");
    EXPECT_EQ(f.gInboxDir, D() + "inbox/");
    EXPECT_EQ(f.gOutboxDir, D() + "sent items/");
    EXPECT_EQ(f.gSavedFilesDir, D() + "Saved files");
    EXPECT_EQ(f.gWorkingDir, D());
    EXPECT_TRUE(Queued().isEmpty());
    EXPECT_TRUE(platform.Boxes.Shown.isEmpty());

    // The next start finds everything in place and changes nothing.
    Foundation next(platform.Os);
    LoadFoundation(next);
    test::SettleWrites(next.Writes);
    EXPECT_EQ(platform.ReadDataFile("Tidepost.ini"), expectedIni);
    EXPECT_EQ(next.gDraftsDir, D() + "Drafts");
    EXPECT_TRUE(platform.Boxes.Shown.isEmpty());
}

TEST_F(DataFilesTest, StartUpAppliesTheDefaultProvidersStations) {
    UseDataFolder();
    WriteSettingsWith("[Default ISP]", "Stratos Global C-email 12");
    LoadFoundation(f);
    EXPECT_EQ(f.gConfiguration.DefaultISPLes(0), "012");
    EXPECT_EQ(f.gConfiguration.DefaultISPLes(1), "112");
    EXPECT_EQ(f.gConfiguration.DefaultISPLes(2), "212");
    EXPECT_EQ(f.gConfiguration.DefaultISPLes(3), "312");
}

TEST_F(DataFilesTest, UnusableWorkingFolderMovesUnderTheDataFolder) {
    const struct {
        const char* key;
        QString Foundation::*dir;
        const char* fallback;
        const char* notice;  // nullptr: moved silently
    } cases[] = {
        {"[addressbook]", &Foundation::gAddressBookDir, "Addressbook",
         "The directory of contacts file has been changed to '"},
        {"[Drafts]", &Foundation::gDraftsDir, "Drafts", nullptr},
        {"[egc]", &Foundation::gEgcDir, "Egc", "The directory of saved EGCs has been changed to '"},
        {"[inbox]", &Foundation::gInboxDir, "Inbox", "The directory of inbox has been changed to '"},
        {"[outbox]", &Foundation::gOutboxDir, "Sent items", "The directory of outbox has been changed to '"},
        {"[Saved files]", &Foundation::gSavedFilesDir, "Saved files", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        test::TestPlatform p;
        Foundation fc(p.Os);
        fc.gConfiguration.DataPath = p.DataFolder();
        const QString missingDrive = p.DataFolder() + "/no-such-drive/folder/";
        for (const auto& other : cases) {
            const QString dir = other.key == c.key ? missingDrive : p.DataFolder() + "/" + other.fallback;
            if (other.key != c.key) QDir().mkdir(dir);
            SetIniValue(fc, other.key, dir, false);
            fc.*(other.dir) = dir;
        }
        WriteIniFile(fc);
        fc.WorkingFolders.Start(fc);
        test::SettleWrites(fc.Writes);

        const QString moved = p.DataFolder() + "/" + c.fallback;
        EXPECT_EQ(fc.*(c.dir), moved);
        EXPECT_TRUE(QFileInfo(moved).isDir());
        EXPECT_FALSE(QFileInfo::exists(p.DataFolder() + "/no-such-drive"));
        fc.gIniEntries = {};
        EXPECT_EQ(GetIniValue(fc, c.key), moved);
        QStringList queued;
        queued << test::DrainErrorQueue(fc);
        EXPECT_EQ(queued, c.notice ? QStringList{c.notice + moved + "'."} : QStringList{});
        EXPECT_TRUE(p.Boxes.Shown.isEmpty());
    }
}

TEST_F(DataFilesTest, InboxOnAMissingDriveGetsItsIndexInTheNewFolder) {
    UseDataFolder();
    WriteSettingsWith("[inbox]", "Q:\\Messages\\inbox\\");
    LoadFoundation(f);
    test::SettleWrites(f.Writes);
    EXPECT_EQ(f.gInboxDir, D() + "Inbox");
    EXPECT_TRUE(QFileInfo(D() + "Inbox/in.idx").isFile());
    EXPECT_EQ(Queued(), QStringList{"The directory of inbox has been changed to '" + D() + "Inbox'."});
    EXPECT_TRUE(platform.ReadDataFile("Tidepost.ini").contains(("[inbox]\r\n" + D() + "Inbox\r\n").toLocal8Bit()));
}

TEST_F(DataFilesTest, FolderOfAnotherCaseIsReusedWhenMovingBack) {
    UseDataFolder();
    ASSERT_TRUE(QDir().mkdir(D() + "inbox"));
    WriteSettingsWith("[inbox]", Data() + "/gone/inbox/");
    LoadFoundation(f);
    test::SettleWrites(f.Writes);
    EXPECT_EQ(f.gInboxDir, D() + "inbox");
    EXPECT_FALSE(QFileInfo::exists(D() + "Inbox"));
    EXPECT_EQ(Queued(), QStringList{"The directory of inbox has been changed to '" + D() + "inbox'."});
}

TEST_F(DataFilesTest, ExistingFilesAreLeftAsTheyAre) {
    UseDataFolder();
    const QString inbox = D() + "mail";
    ASSERT_TRUE(QDir().mkdir(inbox));
    platform.WriteDataFile("les_por.dat", {});
    platform.WriteDataFile("mail/in.idx", "MSG1:001\r\n");
    platform.WriteDataFile("ISP.DAT", "VERSION 100\r\nMine|001|101|201|301||||||||||||\r\n");
    // A "\" read from the settings file is a separator.
    WriteSettingsWith("[inbox]", QString(inbox).replace('/', '\\') + "\\");
    LoadFoundation(f);
    test::SettleWrites(f.Writes);

    EXPECT_EQ(platform.ReadDataFile("les_por.dat"), QByteArray());
    EXPECT_EQ(platform.ReadDataFile("mail/in.idx"), QByteArray("MSG1:001\r\n"));
    EXPECT_EQ(QDir(inbox).entryList(QDir::Files), QStringList{"in.idx"}) << "no second index";
    EXPECT_FALSE(QFileInfo::exists(D() + "isp.dat"));
    EXPECT_EQ(f.gIspList.size(), 1);
    EXPECT_EQ(f.gInboxDir, QString(inbox).replace('/', '\\') + "\\");
    EXPECT_TRUE(Queued().isEmpty());
}

// What writes of an earlier run left in the program's folders when they did not finish (a crash,
// a write let go of at the end) goes at the start, on the writer; a copy of a file is never
// taken for a file. Only the program's own staging files go: in the data folder those of the files
// the program writes there, in the store folders and the drafts folder those of any of their files
// (texts, the index, a message the editor saved). Whatever else ends in ".tmp~" or ".new~" is the
// operator's (saved through "All Files") and stays, as do the staging files of a copy that runs.
TEST_F(DataFilesTest, OnlyTheProgramsOwnStagingFilesAnEarlierRunLeftAreRemovedAtTheStart) {
    UseDataFolder();
    const pid_t ended = test::EndedProcessId();
    ASSERT_GT(ended, 0);
    const QString earlier = "." + QString::number(ended) + "-7.tmp~";
    const QString running = "." + QString::number(::getppid()) + "-7.tmp~";
    for (const char* folder : {"inbox", "egc", "sent items", "Drafts", "Saved files"})
        ASSERT_TRUE(QDir().mkpath(D() + folder));
    const struct {
        QString name;
        bool removed;
    } cases[] = {
        // The data folder: its own files' staging, whatever their letter case.
        {"Hotlist.xml" + earlier, true},
        {"Tidepost.ini" + earlier, true},
        {"tidepost.INI" + earlier, true},
        {"Tidepost.ini.kept2" + earlier, true},
        {"les_por.dat" + earlier, true},
        {"isp.dat" + earlier, true},
        {"InfoLog.txt" + earlier, true},
        {"ErrorLog.txt" + earlier, true},
        {"RemoteSeen.txt" + earlier, true},
        {"#Tidepost.tmp" + earlier, true},
        {"Hotlist.xml" + running, false},
        {"notes.txt" + earlier, false},
        {"Tidepost.ini.tmp~", false},
        {"report.tmp~", false},
        {"log.new~", false},
        {"Hotlist.xml.7.tmp~", false},
        // The drafts folder: a message saved there, under any name.
        {"Drafts/1.msg" + earlier, true},
        {"Drafts/report.txt" + earlier, true},
        {"Drafts/report.txt" + running, false},
        {"Drafts/report.tmp~", false},
        {"Drafts/log.new~", false},
        {"Drafts/a.tmp~", false},
        // The store folders.
        {"inbox/in.idx" + earlier, true},
        {"inbox/24050601.in" + earlier, true},
        {"inbox/24050601.in.new~", false},
        {"inbox/report.tmp~", false},
        {"egc/egc.idx" + earlier, true},
        {"egc/egc.idx" + running, false},
        {"sent items/OUT.IDX" + earlier, true},
        {"sent items/AB000001.TXT" + earlier, true},
        {"sent items/OUT.BAK", false},
        {"sent items/log.new~", false},
        // A folder the program does not clean.
        {"Saved files/mine.txt" + earlier, false},
        {"Hotlist.xml", false},
    };
    for (const auto& c : cases) platform.WriteDataFile(c.name, "x");
    LoadFoundation(f);
    f.Writes.WaitForAll();
    for (const auto& c : cases) EXPECT_EQ(QFileInfo::exists(D() + c.name), !c.removed) << c.name.toStdString();
}

TEST_F(DataFilesTest, IndexesInAnotherSpellingAreUsedAsTheyAre) {
    UseDataFolder();
    const struct {
        const char* folder;
        const char* index;
    } stores[] = {{"egc", "EGC.IDX"}, {"inbox", "IN.IDX"}, {"sent items", "out.idx"}, {"addressbook", "ADDRESS.DAT"}};
    for (const auto& store : stores) {
        ASSERT_TRUE(QDir().mkpath(D() + store.folder));
        platform.WriteDataFile(QString(store.folder) + "/" + store.index, "kept\r\n");
    }
    LoadFoundation(f);
    test::SettleWrites(f.Writes);
    for (const auto& store : stores) {
        EXPECT_EQ(QDir(D() + store.folder).entryList(QDir::Files), QStringList{store.index}) << store.folder;
        EXPECT_EQ(platform.ReadDataFile(QString(store.folder) + "/" + store.index), "kept\r\n") << store.folder;
    }
}

// A working folder on a disk that stops answering (a network share, a USB disk gone to sleep)
// holds the data disk's writer alone: the foundation's start comes back at once, having touched
// no working folder on the window thread, and the check ends, its index made, once the folder
// answers.
TEST_F(DataFilesTest, AWorkingFolderThatDoesNotAnswerHoldsOnlyTheWriter) {
    for (const char* folder : {"addressbook", "Drafts", "egc", "inbox", "sent items", "Saved files"}) {
        SCOPED_TRACE(folder);
        test::TestPlatform p;
        Foundation start(p.Os);
        QFile marker(p.ProgramFolder() + "/DataPath.txt");
        ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
        marker.write(p.DataFolder().toLocal8Bit());
        marker.close();
        const QString silent = p.DataFolder() + "/" + folder;
        ASSERT_TRUE(QDir().mkpath(silent));
        std::optional<test::HungFolder> hung(std::in_place, silent);

        EXPECT_TRUE(test::EndsWithin(5s, [&] { LoadFoundation(start); }, [&] { hung->Answer(); }));
        ASSERT_TRUE(hung->WaitUntilHolding());
        EXPECT_TRUE(start.WorkingFolders.Pending());
        EXPECT_EQ(start.WorkingFolders.InUse()->Folder(), silent);
        EXPECT_EQ(hung->OnWindowThread().join("\n").toStdString(), "");

        hung->Answer();
        test::SettleWrites(start.Writes);
        hung.reset();
        EXPECT_FALSE(start.WorkingFolders.Pending());
        EXPECT_EQ(start.WorkingFolders.InUse()->Folder(), "");
        for (const char* index : {"egc/egc.idx", "inbox/in.idx", "sent items/OUT.IDX", "addressbook/address.dat"})
            EXPECT_TRUE(QFileInfo(p.DataFolder() + "/" + index).isFile()) << index;
        EXPECT_TRUE(test::DrainErrorQueue(start).isEmpty());
    }
}

// Older default messages the drafts folder still holds move into their own folder at the start,
// on the writer, never over one there, and the owner reads them there. A drafts folder that is not
// there holds none; one that cannot be moved is told as a failure of the start and stays.
TEST_F(DataFilesTest, OlderDefaultMessagesMoveIntoTheirFolderAtTheStart) {
    UseDataFolder();
    platform.WriteDataFile("Drafts/DefaultMsg2.txt", "[Old two]\r\nbody two");
    platform.WriteDataFile("Drafts/DefaultMsg5.txt", "[Old five]\r\nold");
    platform.WriteDataFile("DefaultMessages/DefaultMsg5.txt", "[New five]\r\nnew");
    LoadFoundation(f);
    test::SettleWrites(f.Writes);
    EXPECT_EQ(platform.ReadDataFile("DefaultMessages/DefaultMsg2.txt"), "[Old two]\r\nbody two");
    EXPECT_FALSE(QFileInfo::exists(D() + "Drafts/DefaultMsg2.txt"));
    EXPECT_EQ(platform.ReadDataFile("Drafts/DefaultMsg5.txt"), "[Old five]\r\nold");
    EXPECT_EQ(platform.ReadDataFile("DefaultMessages/DefaultMsg5.txt"), "[New five]\r\nnew");
    EXPECT_EQ(f.DefaultMessages.Text(2), "[Old two]\r\nbody two");
    EXPECT_EQ(f.DefaultMessages.Text(5), "[New five]\r\nnew");
    EXPECT_TRUE(Queued().isEmpty());

    EXPECT_FALSE(MoveOlderDefaultMessages(D() + "no-drafts", D() + "elsewhere"));
    EXPECT_FALSE(QFileInfo::exists(D() + "elsewhere"));

    test::TestPlatform p;
    Foundation next(p.Os);
    QFile marker(p.ProgramFolder() + "/DataPath.txt");
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    marker.write(p.DataFolder().toLocal8Bit());
    marker.close();
    p.WriteDataFile("Drafts/DefaultMsg1.txt", "[a]\r\nb");
    p.WriteDataFile("DefaultMessages", "a file where the folder belongs");
    LoadFoundation(next);
    test::SettleWrites(next.Writes);
    const QStringList told = test::DrainErrorQueue(next);
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].startsWith("(MainForm.Load) Error '76': ")) << told[0].toStdString();
    EXPECT_EQ(p.ReadDataFile("Drafts/DefaultMsg1.txt"), "[a]\r\nb");
}

TEST_F(DataFilesTest, FolderTestThatFailsShowsTheFileErrorBox) {
    const QString tooLong = Data() + "/" + QString(300, 'x');
    EXPECT_FALSE(CheckDirExists(f, tooLong));
    ASSERT_EQ(platform.Boxes.Shown.size(), 1);
    EXPECT_EQ(platform.Boxes.Shown[0].title, "Error 75");
    EXPECT_TRUE(platform.Boxes.Shown[0].text.startsWith("(CheckDirExists) Error '75': Path/File access error.\r\n"
                                                        "Could not open the file '" + tooLong + "'."));

    EXPECT_TRUE(CheckDirExists(f, Data()));
    EXPECT_TRUE(CheckDirExists(f, QString(Data()).replace('/', '\\') + "\\"));
    EXPECT_FALSE(CheckDirExists(f, Data() + "/missing"));
    EXPECT_FALSE(CheckDirExists(f, platform.WriteDataFile("plain.txt", "x")));
    EXPECT_FALSE(CheckDirExists(f, ""));
    EXPECT_EQ(platform.Boxes.Shown.size(), 1);
}

}  // namespace
