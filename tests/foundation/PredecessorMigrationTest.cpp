/*
 * Tests taking over the data of a removed predecessor installation. PredecessorMigrationTest
 * places the predecessor's and the product's roots under one temporary folder and calls
 * MigratePredecessorData. Migration happens only when both roots are set, the predecessor's
 * program is gone and the product has no settings of its own. It then moves the Config settings,
 * converts the settings file, and moves data files and folders, never replacing a product file or
 * a message folder that holds data, and removes the old folder once nothing is left.
 * MigrateIniFile's line-by-line conversion is tested on its own. MigrationAtStartUp runs the whole
 * path through LoadFoundation, with the product root as the program folder.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "foundation/Foundation.h"
#include "foundation/IniFile.h"
#include "foundation/PredecessorMigration.h"
#include "foundation/StartUp.h"
#include "support/FileBytes.h"
#include "support/TestPlatform.h"

using namespace tidepost;

namespace {

using Pairs = QList<QPair<QString, QString>>;

class PredecessorMigrationTest : public ::testing::Test {
protected:
    // Points both roots into the temporary folder and creates them, so each test starts with both
    // folders present. DataPath is the platform's data folder, which is where ErrorLogText reads
    // the error log.
    PredecessorMigrationTest() {
        platform.Os.PredecessorRoot = root.path() + "/Zarvik";
        platform.Os.ProductRoot = root.path() + "/Tidepost";
        QDir().mkpath(Old());
        QDir().mkpath(New());
        f.gConfiguration.DataPath = platform.DataFolder();
    }
    QString Old() const { return platform.Os.PredecessorRoot; }
    QString New() const { return platform.Os.ProductRoot; }
    // Creates any missing parent folders first, so paths such as inbox/IN.IDX can be written
    // directly.
    static void Write(const QString& path, const QByteArray& bytes) {
        QDir().mkpath(QFileInfo(path).path());
        test::WriteBytes(path, bytes);
    }
    static QByteArray Read(const QString& path) { return test::ReadBytes(path); }
    // Every file below a folder with its content, relative paths in sorted order.
    static QStringList Tree(const QString& folder) {
        // Lists hidden files as well and recurses into subfolders. Content is read as Latin-1 so
        // every byte maps to one character, and the final sort keeps comparisons independent of
        // iteration order.
        QStringList out;
        QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            out << QDir(folder).relativeFilePath(path) + "=" + QString::fromLatin1(Read(path));
        }
        out.sort();
        return out;
    }
    QByteArray ErrorLogText() const { return platform.ReadDataFile("ErrorLog.txt"); }

    // A predecessor installation that has been uninstalled: its data files and folders remain.
    void LeaveRemovedPredecessor() {
        // The predecessor's settings file: a version line after [Version], and an [inbox] path
        // naming the predecessor's folder. Conversion is expected to replace the version line and
        // rename that path.
        Write(Old() + "/Zarvik.ini", "[Version]\r\n1. 0. 2\r\n[inbox]\r\nC:\\Program Files\\Zarvik\\inbox\\\r\n");
        // Each data file holds "old " plus its own name, so an expected tree shows where each file
        // came from.
        for (const char* name : {"isp.dat", "les_aore.dat", "les_aorw.dat", "les_ior.dat", "les_por.dat"})
            Write(Old() + "/" + name, QByteArray("old ") + name);
        Write(Old() + "/inbox/IN.IDX", "old index");
        Write(Old() + "/inbox/MSG1.TXT", "old message");
        Write(Old() + "/egc/EGC.IDX", "old egc");
        Write(Old() + "/sent items/OUT.IDX", "old out");
        Write(Old() + "/addressbook/address.dat", "old book");
    }

    QTemporaryDir root;
    test::TestPlatform platform;
    Foundation f{platform.Os};
};

TEST_F(PredecessorMigrationTest, NothingHappensUnlessAllConditionsHold) {
    // Each case breaks exactly one condition. The predecessor's settings and files and the
    // product's settings file are written in every case, so any migration would show in the trees
    // or the settings store.
    const struct {
        const char* name;
        bool clearRoots;
        bool predecessorProgram;  // the predecessor is still installed
        bool productSettings;     // this product already has per-user settings
    } cases[] = {
        {"no folders configured (the default)", true, false, false},
        {"predecessor still installed", false, true, false},
        {"product already has settings", false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A separate platform for each case keeps one case's product settings out of the next. The
        // fixture's Old() and New() folders are shared and written again each time.
        test::TestPlatform p;
        p.Os.PredecessorRoot = c.clearRoots ? QString() : Old();
        p.Os.ProductRoot = c.clearRoots ? QString() : New();
        Foundation run(p.Os);
        run.gConfiguration.DataPath = p.DataFolder();
        LeaveRemovedPredecessor();
        // Removed first, so only the case that wants the predecessor still installed has its
        // program file.
        QFile::remove(Old() + "/ZARVIK.EXE");
        if (c.predecessorProgram) Write(Old() + "/ZARVIK.EXE", "program");
        p.Settings.Save("Zarvik", "Config", "Password", "secret");
        if (c.productSettings) p.Settings.Save("Tidepost", "Config", "Mode", "1");
        Write(New() + "/Tidepost.ini", "[Version]\r\n1. 0. 4\r\n");
        const QStringList oldBefore = Tree(Old());
        const QStringList newBefore = Tree(New());

        MigratePredecessorData(run);

        // Nothing may move in any case: both trees, the predecessor's password and the product's
        // empty Password must stay as they were.
        EXPECT_EQ(Tree(Old()), oldBefore);
        EXPECT_EQ(Tree(New()), newBefore);
        EXPECT_EQ(p.Settings.Get("Zarvik", "Config", "Password", ""), "secret");
        EXPECT_FALSE(p.Settings.Has("Tidepost", "Config", "Password"));
    }
}

TEST_F(PredecessorMigrationTest, NoEarlierInstallationTouchesNothing) {
    // The product folder has content, but the predecessor folder is removed, so there is nothing
    // to take over.
    Write(New() + "/Tidepost.ini", "[Version]\r\n1. 0. 4\r\n");
    Write(New() + "/inbox/IN.IDX", "");
    const QStringList newBefore = Tree(New());
    QDir(Old()).removeRecursively();

    MigratePredecessorData(f);

    EXPECT_EQ(Tree(New()), newBefore);
    EXPECT_TRUE(QFileInfo(New() + "/inbox").isDir());
    // No product settings are created when there was nothing to migrate.
    EXPECT_TRUE(platform.Settings.GetSection("Tidepost", "Config").isEmpty());
}

TEST_F(PredecessorMigrationTest, TakesOverSettingsFilesAndFoldersOfARemovedPredecessor) {
    LeaveRemovedPredecessor();
    // The predecessor has settings in two sections. Only Config reaches the product, yet both of
    // the predecessor's sections end up empty.
    platform.Settings.Save("Zarvik", "Config", "Password", "secret");
    platform.Settings.Save("Zarvik", "Config", "Port", "3");
    platform.Settings.Save("Zarvik", "Window", "Left", "10");
    // What the start-up data check made in the product's folder: empty indexes only.
    for (const char* index : {"inbox/IN.IDX", "egc/EGC.IDX", "sent items/OUT.IDX", "addressbook/address.dat"})
        Write(New() + "/" + index, "");

    MigratePredecessorData(f);

    EXPECT_EQ(platform.Settings.GetSection("Tidepost", "Config"), (Pairs{{"Password", "secret"}, {"Port", "3"}}));
    EXPECT_TRUE(platform.Settings.GetSection("Zarvik", "Config").isEmpty());
    EXPECT_TRUE(platform.Settings.GetSection("Zarvik", "Window").isEmpty());
    // In the converted settings file, the line after [Version] is the product's version, and the
    // predecessor's folder name in the inbox path is replaced.
    EXPECT_EQ(Read(New() + "/Tidepost.ini"),
              "[Version]\r\n1. 0. 4\r\n[inbox]\r\nC:\\Program Files\\Tidepost\\inbox\\\r\n");
    // Empty indexes made by the start-up check count as no data, so the predecessor's files and
    // folders replace them.
    EXPECT_EQ(Tree(New()), (QStringList{"Tidepost.ini=[Version]\r\n1. 0. 4\r\n[inbox]\r\nC:\\Program Files\\Tidepost\\inbox\\\r\n",
                                        "addressbook/address.dat=old book", "egc/EGC.IDX=old egc",
                                        "inbox/IN.IDX=old index", "inbox/MSG1.TXT=old message",
                                        "isp.dat=old isp.dat", "les_aore.dat=old les_aore.dat",
                                        "les_aorw.dat=old les_aorw.dat", "les_ior.dat=old les_ior.dat",
                                        "les_por.dat=old les_por.dat", "sent items/OUT.IDX=old out"}));
    // Everything was taken over, so the earlier folder is gone.
    EXPECT_FALSE(QFileInfo::exists(Old()));
}

TEST_F(PredecessorMigrationTest, SettingsTheStoreCannotKeepStayWithThePredecessor) {
    LeaveRemovedPredecessor();
    platform.Settings.Save("Zarvik", "Config", "Password", "secret");
    // Every save to the settings store fails. The predecessor's settings must then stay where they
    // are, and the reason must be logged.
    platform.Settings.FailSaves = true;
    MigratePredecessorData(f);
    EXPECT_EQ(platform.Settings.GetSection("Zarvik", "Config"), (Pairs{{"Password", "secret"}}));
    EXPECT_TRUE(ErrorLogText().contains("the predecessor's settings are left where they are")) << ErrorLogText().data();
}

TEST_F(PredecessorMigrationTest, AFileThisProductHasStaysInTheEarlierFolder) {
    LeaveRemovedPredecessor();
    // The product already has its own isp.dat, while the other data files are free to move.
    Write(New() + "/isp.dat", "new isp");

    MigratePredecessorData(f);

    // The product's own file wins and the predecessor's copy stays put. That leftover keeps the
    // old folder from being removed, while the settings file is still converted and removed.
    EXPECT_EQ(Read(New() + "/isp.dat"), "new isp");
    EXPECT_EQ(Read(Old() + "/isp.dat"), "old isp.dat");
    EXPECT_EQ(Read(New() + "/les_por.dat"), "old les_por.dat");
    EXPECT_FALSE(QFileInfo::exists(Old() + "/Zarvik.ini"));
    // Not empty, so not removed.
    EXPECT_EQ(Tree(Old()), QStringList{"isp.dat=old isp.dat"});
}

TEST_F(PredecessorMigrationTest, AMessageFolderHoldingDataIsNeverReplaced) {
    LeaveRemovedPredecessor();
    // A non-empty index plus a newer message make the product's inbox count as holding data.
    Write(New() + "/inbox/IN.IDX", "new index");
    Write(New() + "/inbox/MSG9.TXT", "received since");

    MigratePredecessorData(f);

    EXPECT_EQ(Tree(New() + "/inbox"), (QStringList{"IN.IDX=new index", "MSG9.TXT=received since"}));
    EXPECT_EQ(Tree(Old() + "/inbox"), (QStringList{"IN.IDX=old index", "MSG1.TXT=old message"}));
    // The other folders are taken over all the same.
    EXPECT_EQ(Tree(New() + "/egc"), QStringList{"EGC.IDX=old egc"});
    // Compared as local 8-bit bytes, because ErrorLogText returns the log file's raw bytes.
    EXPECT_TRUE(ErrorLogText().contains(("'" + New() + "/inbox' holds files").toLocal8Bit())) << ErrorLogText().data();
}

TEST_F(PredecessorMigrationTest, ARepeatedMigrationKeepsMessagesReceivedSince) {
    LeaveRemovedPredecessor();
    // A settings file that cannot be converted stays behind, so the next start migrates again.
    Write(Old() + "/Zarvik.ini", "[Zarvik]\r\n[Version]\r\n");
    // The product's settings file has other content, so the test can show that a failed conversion
    // leaves it untouched.
    Write(New() + "/Tidepost.ini", "[Version]\r\n1. 0. 4\r\n[COM port]\r\n2\r\n");
    MigratePredecessorData(f);
    EXPECT_EQ(Tree(New() + "/inbox"), (QStringList{"IN.IDX=old index", "MSG1.TXT=old message"}));
    // A failed conversion leaves this product's settings file as it was.
    EXPECT_EQ(Read(New() + "/Tidepost.ini"), "[Version]\r\n1. 0. 4\r\n[COM port]\r\n2\r\n");
    EXPECT_TRUE(QFileInfo::exists(Old() + "/Zarvik.ini"));

    // Between starts, a message arrives in the product's inbox and another is dropped into the old
    // inbox. On the second run the product's inbox holds data, so it is not replaced and MSG7.TXT
    // stays in the old folder.
    Write(New() + "/inbox/MSG2.TXT", "received since");
    Write(Old() + "/inbox/MSG7.TXT", "left in the old folder");
    // A fresh Foundation on the same platform and folders stands for the next start of the
    // program.
    Foundation nextStart(platform.Os);
    nextStart.gConfiguration.DataPath = platform.DataFolder();
    MigratePredecessorData(nextStart);

    EXPECT_EQ(Tree(New() + "/inbox"),
              (QStringList{"IN.IDX=old index", "MSG1.TXT=old message", "MSG2.TXT=received since"}));
    EXPECT_EQ(Tree(Old() + "/inbox"), QStringList{"MSG7.TXT=left in the old folder"});
}

TEST_F(PredecessorMigrationTest, MigrateIniFileConvertsLineByLine) {
    // Rules fixed by the cases: only the exact-case name is replaced, and the line after a
    // whole-line [Version] becomes "1. 0. 4" whatever it held. LF and CR line ends become CRLF, so
    // "a\nX\r\rb" yields four lines, one of them empty. Other bytes are copied as they are, and an
    // empty file gives an empty file.
    const struct {
        const char* name;
        QByteArray source;
        QByteArray converted;
    } cases[] = {
        {"every Zarvik, capitals untouched", "Zarvik and Zarvik\r\nZARVIK zarvik\r\n",
         "Tidepost and Tidepost\r\nZARVIK zarvik\r\n"},
        {"line after [Version]", "[Version]\r\n1. 0. 2\r\n[Zarvik]\r\n", "[Version]\r\n1. 0. 4\r\n[Tidepost]\r\n"},
        {"[Version] inside a line is kept as it is", "x[Version]Zarvik\r\nold\r\nZarvik\r\n",
         "x[Version]Zarvik\r\n1. 0. 4\r\nTidepost\r\n"},
        {"[Version] twice", "[Version]\r\n1\r\n[Version]\r\n2\r\n", "[Version]\r\n1. 0. 4\r\n[Version]\r\n1. 0. 4\r\n"},
        {"the value line is dropped even when it is a key", "[Version]\r\n[Zarvik]\r\n",
         "[Version]\r\n1. 0. 4\r\n"},
        {"lone LF and CR line ends, empty lines kept", "a\nZarvik\r\rb", "a\r\nTidepost\r\n\r\nb\r\n"},
        {"ANSI bytes stay as they are", "Stra\xDF" "e Zarvik \xE9\xFF\r\n", "Stra\xDF" "e Tidepost \xE9\xFF\r\n"},
        {"an empty file", "", ""},
    };
    // Each case overwrites the predecessor's settings file and converts it again into the
    // product's file.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Write(Old() + "/Zarvik.ini", c.source);
        EXPECT_TRUE(MigrateIniFile(f));
        EXPECT_EQ(Read(New() + "/Tidepost.ini"), c.converted);
    }
}

TEST_F(PredecessorMigrationTest, MigrateIniFileFailureLeavesTheTargetAsItWas) {
    const struct {
        const char* name;
        const char* source;  // nullptr: no earlier settings file
    } cases[] = {{"[Version] as the last line", "[Zarvik]\r\n[Version]\r\n"}, {"no earlier file", nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(Old() + "/Zarvik.ini");
        if (c.source) Write(Old() + "/Zarvik.ini", c.source);
        // Written again before each case, so the check shows that the failure did not touch it.
        Write(New() + "/Tidepost.ini", "[COM port]\r\n2\r\n");
        EXPECT_FALSE(MigrateIniFile(f));
        EXPECT_EQ(Read(New() + "/Tidepost.ini"), "[COM port]\r\n2\r\n");
    }
}

TEST_F(PredecessorMigrationTest, MigrateIniFileFindsNamesInAnyCase) {
    // These names differ from the expected ones only in case. The conversion must write into the
    // existing lower-case file rather than create a second one.
    Write(Old() + "/ZARVIK.INI", "Zarvik\r\n");
    Write(New() + "/tidepost.ini", "old\r\n");
    EXPECT_TRUE(MigrateIniFile(f));
    EXPECT_EQ(Read(New() + "/tidepost.ini"), "Tidepost\r\n");
    EXPECT_EQ(QDir(New()).entryList(QDir::Files), QStringList{"tidepost.ini"});
}

class MigrationAtStartUp : public ::testing::Test {
protected:
    // The data folder is this product's installation folder, as for a program installed there.
    MigrationAtStartUp() {
        // The predecessor lives in its own temporary folder, and the product root is the test
        // platform's program folder.
        platform.Os.PredecessorRoot = old.path();
        platform.Os.ProductRoot = platform.ProgramFolder();
    }
    // Prefix for reading files in the product's folder.
    QString P() const { return platform.ProgramFolder() + "/"; }
    static void Write(const QString& path, const QByteArray& bytes) {
        QDir().mkpath(QFileInfo(path).path());
        test::WriteBytes(path, bytes);
    }
    static QByteArray Read(const QString& path) { return test::ReadBytes(path); }
    void LeaveEarlierFiles() {
        // Holds a [COM port] of 3 and a [Product] entry naming the predecessor, so the conversion
        // shows in the values read back.
        Write(old.path() + "/Zarvik.ini",
              "[Version]\r\n1. 0. 2\r\n[COM port]\r\n3\r\n[Product]\r\nZarvik\r\n");
        Write(old.path() + "/inbox/IN.IDX", "old index");
        Write(old.path() + "/inbox/MSG1.TXT", "old message");
    }

    QTemporaryDir old;
    test::TestPlatform platform;
    Foundation f{platform.Os};
};

TEST_F(MigrationAtStartUp, FirstStartTakesOverAndTheSettingsInMemoryFollowTheConversion) {
    LeaveEarlierFiles();
    // The values read after LoadFoundation show that the settings in memory come from the
    // converted file: the port is the predecessor's 3, and [Product] holds the converted name.
    LoadFoundation(f);

    EXPECT_EQ(GetIniValue(f, "[COM port]"), "3");
    EXPECT_EQ(GetIniValue(f, "[Product]"), "Tidepost");
    // The inbox the data check had just made empty is replaced by the earlier one.
    EXPECT_EQ(Read(P() + "inbox/MSG1.TXT"), "old message");
    EXPECT_EQ(Read(P() + "inbox/IN.IDX"), "old index");
    // The closing write keeps the conversion.
    WriteIniFile(f);
    // A fresh Foundation reads what WriteIniFile left behind, standing for the next start.
    Foundation nextStart(platform.Os);
    nextStart.gConfiguration.DataPath = platform.ProgramFolder();
    ReadIniFile(nextStart);
    EXPECT_EQ(GetIniValue(nextStart, "[COM port]"), "3");
}

TEST_F(MigrationAtStartUp, AStillInstalledPredecessorNeverOverwritesTheSettingsFile) {
    LeaveEarlierFiles();
    // The predecessor's program is still present, so no start may migrate. The expected [COM port]
    // of "1" is not the predecessor's "3".
    Write(old.path() + "/Zarvik.exe", "program");
    QByteArray settingsAfterFirstStart;
    // Two starts: the settings file written by the first must come out of the second unchanged.
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start);
        Foundation run(platform.Os);
        LoadFoundation(run);
        EXPECT_EQ(GetIniValue(run, "[COM port]"), "1");
        // The settings file's writes are its writer's: the file is read once they are done.
        run.Writes.WaitForAll();
        const QByteArray settings = Read(P() + "Tidepost.ini");
        EXPECT_FALSE(settings.contains("[Product]"));
        if (start == 0) settingsAfterFirstStart = settings;
        EXPECT_EQ(settings, settingsAfterFirstStart);
    }
    // The predecessor's files stay in place after both starts.
    EXPECT_EQ(Read(old.path() + "/inbox/MSG1.TXT"), "old message");
    EXPECT_EQ(Read(old.path() + "/Zarvik.ini").left(9), "[Version]");
}

}  // namespace
