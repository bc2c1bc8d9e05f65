#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <functional>
#include <optional>
#include <vector>

#include "foundation/AppSettings.h"
#include "foundation/Foundation.h"
#include "foundation/IniFile.h"
#include "foundation/TimerTick.h"
#include "foundation/cFile.h"
#include "platform/AnsiCodec.h"
#include "DefaultIniBytes.h"
#include "support/FailingStaging.h"
#include "support/HeldFlushes.h"
#include "support/TestPlatform.h"
#include "support/QueuedTexts.h"
#include "support/SettleWrites.h"
#include "support/WindowThreadDiskUse.h"

using namespace tidepost;

namespace {

// What a box about a failed save of the settings file says after its name.
const QString kKeptInMemory =
    " was not written. The settings changed since are kept while the program runs, and the next save the disk "
    "takes writes them all; they are lost only if the program ends before that.";

class IniFileTest : public ::testing::Test {
protected:
    void SetUp() override { f.gConfiguration.DataPath = platform.DataFolder(); }

    QString IniPath() const { return platform.DataFolder() + "/Tidepost.ini"; }
    // The file's writes are the writer's: the file is read once they are done and told.
    QByteArray IniBytes() {
        test::SettleWrites(f.Writes);
        return platform.ReadDataFile("Tidepost.ini");
    }
    void WriteIni(const QByteArray& bytes) const { platform.WriteDataFile("Tidepost.ini", bytes); }
    QStringList Queued() {
        test::SettleWrites(f.Writes);
        QStringList out;
        out << test::DrainErrorQueue(f);
        return out;
    }

    test::TestPlatform platform;
    Foundation f{platform.Os};
};

struct GrammarCase {
    const char* name;
    QByteArray file;
    std::vector<KeyValuePair> entries;
};

TEST_F(IniFileTest, ReadsTheGrammar) {
    const std::vector<GrammarCase> cases = {
        {"the line after a key is its value, even a key line", "[A]\r\n[B]\r\nx\r\n", {{"[A]", "[B]"}}},
        {"value and key lines are trimmed of blanks", "  [HOST Interface]  \r\n   COM   \r\n",
         {{"[HOST Interface]", "COM"}}},
        {"the end marker is consumed as a value like anything else", "[A]\r\n[End Of File]\r\n",
         {{"[A]", "[End Of File]"}}},
        {"the end marker, free text and blank lines are skipped",
         "note\r\n\r\n[End Of File]\r\n[A]\r\nv\r\n\r\nmore text\r\n", {{"[A]", "v"}}},
        {"a blank value line gives an empty value", "[A]\r\n\r\n[B]\r\nx", {{"[A]", ""}, {"[B]", "x"}}},
        {"a key on the last line gets an empty value", "[A]\r\n1\r\n[B]", {{"[A]", "1"}, {"[B]", ""}}},
        {"a key on the last line with a line end too", "[A]\r\n1\r\n[B]\r\n", {{"[A]", "1"}, {"[B]", ""}}},
        {"duplicate keys each give an entry", "[A]\r\n1\r\n[A]\r\n2\r\n", {{"[A]", "1"}, {"[A]", "2"}}},
        {"a line needs both brackets to be a key", "[A\r\nB]\r\n[C]\r\nc\r\n", {{"[C]", "c"}}},
        {"lines ended by LF alone", "[A]\nv\n[B]\nw\n", {{"[A]", "v"}, {"[B]", "w"}}},
        {"the signature keeps its lines raw, blanks included",
         "[Signature]\r\n  first\r\nsecond  \r\n[End Of Signature]\r\n", {{"[Signature]", "  first\r\nsecond  "}}},
        {"an empty signature", "[Signature]\r\n[End Of Signature]\r\n[K]\r\nv\r\n",
         {{"[Signature]", ""}, {"[K]", "v"}}},
        {"signature lines are not examined for keys, its end line is trimmed",
         "[Signature]\r\n[Not a key]\r\n\r\n   [End Of Signature]  \r\n[K]\r\nv\r\n",
         {{"[Signature]", "[Not a key]\r\n"}, {"[K]", "v"}}},
        {"one empty signature line", "[Signature]\r\n\r\n[End Of Signature]\r\n", {{"[Signature]", ""}}},
        {"ANSI bytes, one character each", "[Signature]\r\nM\xfcller \xe9t\xe9\r\n[End Of Signature]\r\n",
         {{"[Signature]", QString::fromUtf8("M\u00fcller \u00e9t\u00e9")}}},
    };
    for (const GrammarCase& c : cases) {
        SCOPED_TRACE(c.name);
        WriteIni(c.file);
        ReadIniFile(f);
        EXPECT_TRUE(f.gIniEntries.Loaded);
        EXPECT_EQ(f.gIniEntries.Items, QList<KeyValuePair>(c.entries.begin(), c.entries.end()));
    }
    EXPECT_TRUE(platform.Boxes.Shown.isEmpty());
}

TEST_F(IniFileTest, SignatureWritesBackItsRawLines) {
    WriteIni("[Signature]\r\n  first\r\nsecond  \r\n[End Of Signature]\r\n");
    ReadIniFile(f);
    WriteIniFile(f);
    EXPECT_EQ(IniBytes(), QByteArray("[Signature]\r\n  first\r\nsecond  \r\n[End Of Signature]\r\n\r\n"));
}

TEST_F(IniFileTest, DefaultFileIsWrittenWhenMissingAndRewrittenWithoutTheEndMarker) {
    const QString d = platform.DataFolder() + "/";
    ReadIniFile(f);
    EXPECT_EQ(IniBytes(), test::DefaultFileBytes(d));
    EXPECT_EQ(GetIniValue(f, "[Version]"), "1. 0. 4");
    EXPECT_EQ(GetIniValue(f, "[Default ISP]"), "");
    EXPECT_EQ(GetIniValue(f, "[AS IS Accepted?]"), "NO");
    EXPECT_EQ(GetIniValue(f, "[outbox]"), d + "sent items/");
    EXPECT_EQ(GetIniValue(f, "[Signature]"), "");
    EXPECT_EQ(f.gIniEntries.Items.size(), 17);

    WriteIniFile(f);
    EXPECT_EQ(IniBytes(), test::RewrittenDefaultBytes(d));
    EXPECT_TRUE(platform.Boxes.Shown.isEmpty());
}

TEST_F(IniFileTest, CreateReplacesAnExistingFile) {
    WriteIni("[COM port]\r\n7\r\n");
    CreateIniFile104(f);
    EXPECT_EQ(IniBytes(), test::DefaultFileBytes(platform.DataFolder() + "/"));
}

TEST_F(IniFileTest, SettingsFileNameIsMatchedIgnoringCase) {
    platform.WriteDataFile("TIDEPOST.INI", "[COM port]\r\n3\r\n");
    EXPECT_EQ(GetIniValue(f, "[COM port]"), "3");
    EXPECT_FALSE(QFileInfo::exists(IniPath()));
}

TEST_F(IniFileTest, KeysAreComparedExactly) {
    WriteIni("[COM port]\r\n1\r\n[A]\r\nfirst\r\n[A]\r\nsecond\r\n");
    const struct {
        const char* key;
        const char* value;
    } cases[] = {
        {"[COM port]", "1"}, {"[com port]", ""}, {"COM port", ""}, {" [COM port]", ""},
        {"[COM port] ", ""}, {"[A]", "first"},
    };
    for (const auto& c : cases) EXPECT_EQ(GetIniValue(f, c.key), c.value) << c.key;
}

TEST_F(IniFileTest, FirstAccessLoadsTheFile) {
    WriteIni("[COM port]\r\n4\r\n");
    EXPECT_FALSE(f.gIniEntries.Loaded);
    EXPECT_EQ(GetIniValue(f, "[COM port]"), "4");
    EXPECT_TRUE(f.gIniEntries.Loaded);

    Foundation other(platform.Os);
    other.gConfiguration.DataPath = platform.DataFolder();
    EXPECT_EQ(SetIniValue(other, "[COM port]", "5", false), 1);
    EXPECT_EQ(other.gIniEntries.Items, (QList<KeyValuePair>{{"[COM port]", "5"}}));
}

TEST_F(IniFileTest, SetChangesTheFirstEntryOrAppendsAtTheEnd) {
    WriteIni("[A]\r\n1\r\n[B]\r\n2\r\n[A]\r\n3\r\n");
    EXPECT_EQ(SetIniValue(f, "[A]", "changed", false), 1);
    EXPECT_EQ(SetIniValue(f, "[New]", "n1", false), 1);
    EXPECT_EQ(SetIniValue(f, "ConfReq", "OUT0001.TXT", false), 1);
    EXPECT_EQ(SetIniValue(f, "[Newer]", "n2", false), 1);
    // Nothing is written until asked.
    EXPECT_EQ(IniBytes(), QByteArray("[A]\r\n1\r\n[B]\r\n2\r\n[A]\r\n3\r\n"));

    WriteIniFile(f);
    EXPECT_EQ(IniBytes(), QByteArray("[A]\r\nchanged\r\n\r\n[B]\r\n2\r\n\r\n[A]\r\n3\r\n\r\n[New]\r\nn1\r\n\r\n"
                                     "ConfReq\r\nOUT0001.TXT\r\n\r\n[Newer]\r\nn2\r\n\r\n"));

    // A key without brackets does not come back at the next start.
    ReadIniFile(f);
    EXPECT_EQ(GetIniValue(f, "ConfReq"), "");
    EXPECT_EQ(GetIniValue(f, "[Newer]"), "n2");
}

TEST_F(IniFileTest, SetWithSaveWritesAtOnce) {
    WriteIni("[A]\r\n1\r\n");
    SetIniValue(f, "[A]", "2", true);
    EXPECT_EQ(IniBytes(), QByteArray("[A]\r\n2\r\n\r\n"));
}

TEST_F(IniFileTest, AValueTheCodePageLacksIsRefusedByNameAndChangesNothing) {
    platform.Os.Codec = AnsiCodec("windows-1251");
    WriteIni("[working dir]\r\n/data/\r\n");
    const char* const refused = "The character 'é' (U+00E9) cannot be saved in the code page windows-1251. Nothing "
                                "has been saved: remove or replace it, then try again.";
    // Said at once outside a timer tick, queued inside one; either way nothing is kept.
    EXPECT_EQ(SetIniValue(f, "[working dir]", "/home/josé/", true), 0);
    ASSERT_EQ(platform.Boxes.Shown.size(), 1);
    EXPECT_EQ(platform.Boxes.Shown[0].text, refused);
    bool running = false;
    RunTimerTick(f, running, [&] { EXPECT_EQ(SetIniValue(f, "[Signature]", "Amélie", false), 0); });
    EXPECT_EQ(Queued(), QStringList{refused});
    EXPECT_EQ(platform.Boxes.Shown.size(), 1);
    EXPECT_EQ(GetIniValue(f, "[working dir]"), "/data/");
    EXPECT_EQ(GetIniValue(f, "[Signature]"), "");
    EXPECT_EQ(IniBytes(), QByteArray("[working dir]\r\n/data/\r\n"));
    // What the code page holds is stored in its bytes.
    EXPECT_EQ(SetIniValue(f, "[working dir]", "/home/юля/", true), 1);
    EXPECT_EQ(IniBytes(), QByteArray("[working dir]\r\n/home/\xFE\xEB\xFF/\r\n\r\n"));
}

TEST_F(IniFileTest, WriteDoesNothingBeforeTheFirstLoad) {
    WriteIniFile(f);
    EXPECT_FALSE(QFileInfo::exists(IniPath()));
}

TEST_F(IniFileTest, LineBreaksInAOneLineValueBecomeBlanks) {
    WriteIni("[Signature]\r\n[End Of Signature]\r\n");
    SetIniValue(f, "[A]", "one\r\ntwo\nthree\rfour", false);
    SetIniValue(f, "[B]", "[C]\r\nx", false);
    SetIniValue(f, "[Signature]", "Best regards\r\nThe bridge", false);
    WriteIniFile(f);
    ReadIniFile(f);
    EXPECT_EQ(f.gIniEntries.Items, (QList<KeyValuePair>{{"[Signature]", "Best regards\r\nThe bridge"},
                                                        {"[A]", "one two three four"},
                                                        {"[B]", "[C] x"}}));
}

TEST_F(IniFileTest, FailedWriteLeavesTheOldFileWhole) {
    const QByteArray old = "[A]\r\n1\r\n";
    WriteIni(old);
    SetIniValue(f, "[A]", "2", false);
    // A disk error under the new content makes the write fail.
    std::optional<test::FailingStaging> failing;
    failing.emplace(IniPath(), EIO);
    WriteIniFile(f);
    EXPECT_EQ(IniBytes(), old);
    EXPECT_EQ(GetIniValue(f, "[A]"), "2");
    EXPECT_EQ(Queued(), QStringList{"(cFile.Save) Error '75': Path/File access error.\r\nThe settings file " +
                                    IniPath() + kKeptInMemory + "\r\nCould not open the file '" + IniPath() +
                                    "'.\r\nPlease make sure you have write access to this directory and file, and "
                                    "that the file is not opened by another process."});
    EXPECT_TRUE(platform.Boxes.Shown.isEmpty());

    // The next write tries again.
    failing.reset();
    WriteIniFile(f);
    EXPECT_EQ(IniBytes(), QByteArray("[A]\r\n2\r\n\r\n"));
}

// The write handed to the background writer: the file is replaced whole, a write meanwhile lands
// after it, and a failure keeps the old file and queues the same box, once the event loop runs.
TEST_F(IniFileTest, AWriteInTheBackgroundReplacesTheFileWholeOrReportsLikeOneAtOnce) {
    WriteIni("[A]\r\n1\r\n");
    SetIniValue(f, "[A]", "2", false);
    WriteIniFileSoon(f);
    SetIniValue(f, "[B]", "3", true);
    EXPECT_EQ(IniBytes(), QByteArray("[A]\r\n2\r\n\r\n[B]\r\n3\r\n\r\n"));

    const QByteArray old = IniBytes();
    SetIniValue(f, "[A]", "4", false);
    test::FailingStaging failing(IniPath(), EIO);
    WriteIniFileSoon(f);
    f.Writes.WaitForAll();
    EXPECT_EQ(platform.ReadDataFile("Tidepost.ini"), old);
    EXPECT_EQ(test::DrainErrorQueue(f), QStringList{}) << "told through the event loop";
    QCoreApplication::processEvents();
    const QStringList queued = Queued();
    ASSERT_EQ(queued.size(), 1);
    EXPECT_TRUE(queued[0].startsWith("(cFile.Save) Error '75': ")) << queued[0].toStdString();
}

TEST_F(IniFileTest, FullDiskQueuesTheDiskSpaceText) {
    const QByteArray old = "[A]\r\n1\r\n";
    WriteIni(old);
    ReadIniFile(f);
    test::FailingStaging full(IniPath(), ENOSPC);
    WriteIniFile(f);
    EXPECT_EQ(IniBytes(), old);
    EXPECT_EQ(Queued(), QStringList{"(cFile.Save) Error '61': Disk full.\r\nThe settings file " + IniPath() +
                                    kKeptInMemory +
                                    "\r\nPlease provide more space on the disk drive immediately by removing unused "
                                    "files."});
}

// A settings file saved again and again on a failing disk is told once, until a save succeeds or
// the error changes; the settings stay in memory and the first save the disk takes writes them.
TEST_F(IniFileTest, SavesFailingAgainAreToldOnceAnEpisode) {
    const QString full = "(cFile.Save) Error '61': Disk full.\r\nThe settings file " + IniPath() + kKeptInMemory +
                         "\r\nPlease provide more space on the disk drive immediately by removing unused files.";
    const QString readOnly = "(cFile.Save) Error '70': Read-only file system.\r\nThe settings file " + IniPath() +
                             kKeptInMemory + "\r\n'" + IniPath() +
                             "' is on a read-only file system: nothing can be written there until it is writable "
                             "again. A system may make a disk read-only after a disk error.";
    enum Disk { Works, Full, ReadOnly };
    struct Step {
        const char* what;
        Disk disk;
        int saves;
        QStringList boxes;
    };
    const Step steps[] = {
        {"full, saved five times", Full, 5, {full}},
        {"still full, in the background too", Full, 1, {}},
        {"room again", Works, 1, {}},
        {"full again: a new episode", Full, 2, {full}},
        {"read-only: another error", ReadOnly, 3, {readOnly}},
        {"full after read-only", Full, 1, {full}},
    };
    WriteIni("[A]\r\n0\r\n");
    ReadIniFile(f);
    int value = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        std::optional<test::HeldFlushes> disk;
        std::optional<test::FailingStaging> full;
        if (step.disk == Full) full.emplace(IniPath(), ENOSPC);
        if (step.disk == ReadOnly) {
            disk.emplace();
            disk->Release();
            disk->Fail(EROFS);
        }
        const QByteArray before = IniBytes();
        for (int save = 0; save < step.saves; ++save) {
            SetIniValue(f, "[A]", QString::number(++value), false);
            if (step.what == QByteArrayView("still full, in the background too")) {
                WriteIniFileSoon(f);
                f.Writes.WaitForAll();
                QCoreApplication::processEvents();
            } else {
                EXPECT_TRUE(WriteIniFile(f));
                // Each save on the disk as it is then, before the next one comes.
                test::SettleWrites(f.Writes);
            }
        }
        EXPECT_EQ(Queued(), step.boxes);
        if (step.disk == Works) EXPECT_EQ(IniBytes(), "[A]\r\n" + QByteArray::number(value) + "\r\n\r\n");
        else EXPECT_EQ(IniBytes(), before) << "the old file stays whole";
    }
}

// A signature whose end line was lost would swallow every setting after it. The program writes
// its own keys after the signature, so its first key line is where the signature ended.
TEST_F(IniFileTest, ASignatureWithoutItsEndLineEndsAtTheProgramsNextKey) {
    const GrammarCase cases[] = {
        {"nothing after it", "[A]\r\n1\r\n[Signature]\r\nline\r\n", {{"[A]", "1"}, {"[Signature]", "line"}}},
        {"the key as the last line", "[A]\r\n1\r\n[Signature]", {{"[A]", "1"}, {"[Signature]", ""}}},
        {"the writer's shape with its end line lost",
         "[Signature]\r\nBest regards\r\nThe bridge\r\n\r\n[SETPCTIME]\r\nYes\r\n\r\n[LastEgcNumber]\r\n1234\r\n\r\n"
         "[egc]\r\n/data/egc/\r\n\r\n",
         {{"[Signature]", "Best regards\r\nThe bridge"},
          {"[SETPCTIME]", "Yes"},
          {"[LastEgcNumber]", "1234"},
          {"[egc]", "/data/egc/"}}},
        {"a key line that is not the program's stays signature text",
         "[Signature]\r\nx\r\n[Not ours]\r\ny\r\n[LastEgcDate]\r\n2024-01-02\r\n",
         {{"[Signature]", "x\r\n[Not ours]\r\ny"}, {"[LastEgcDate]", "2024-01-02"}}},
        {"blanks around the key line", "[Signature]\r\nx\r\n  [SETPCTIME]  \r\nNo\r\n",
         {{"[Signature]", "x"}, {"[SETPCTIME]", "No"}}},
        {"a key named inside a line, or in another letter case, is text",
         "[Signature]\r\nsee [SETPCTIME] here\r\n[setpctime]\r\nNo\r\n",
         {{"[Signature]", "see [SETPCTIME] here\r\n[setpctime]\r\nNo"}}},
        {"an empty line the signature itself ends with stays when no key follows", "[Signature]\r\nx\r\n\r\n",
         {{"[Signature]", "x\r\n"}}},
    };
    for (const GrammarCase& c : cases) {
        SCOPED_TRACE(c.name);
        bool complete = true;
        EXPECT_EQ(ParseIniFileText(platform.Os.Codec.Decode(c.file), &complete),
                  QList<KeyValuePair>(c.entries.begin(), c.entries.end()));
        EXPECT_FALSE(complete);
    }
}

// A file read only in part must never be replaced by what the program made of it: the run goes on
// with what it read, the file stays as it is, and a copy of it is kept and named.
TEST_F(IniFileTest, AFileNotReadToItsEndIsKeptAndNeverWrittenOver) {
    const QByteArray damaged = "[COM port]\r\n3\r\n\r\n[Signature]\r\nBest regards\r\n\r\n[SETPCTIME]\r\nYes\r\n\r\n"
                               "[LastEgcNumber]\r\n1234\r\n\r\n";
    WriteIni(damaged);
    ReadIniFile(f);
    EXPECT_TRUE(f.gIniEntries.Loaded);
    EXPECT_FALSE(f.gIniEntries.ReadWhole);
    EXPECT_EQ(GetIniValue(f, "[SETPCTIME]"), "Yes");
    EXPECT_EQ(GetIniValue(f, "[LastEgcNumber]"), "1234");
    EXPECT_EQ(GetIniValue(f, "[Signature]"), "Best regards");

    const QString kept = IniPath() + ".kept";
    EXPECT_EQ(f.gIniEntries.KeptCopy, kept);
    EXPECT_EQ(platform.ReadDataFile("Tidepost.ini.kept"), damaged);
    ASSERT_EQ(platform.Boxes.Shown.size(), 1);
    EXPECT_EQ(platform.Boxes.Shown[0].title, "Error 62");
    EXPECT_EQ(platform.Boxes.Shown[0].text,
              "(ReadIniFile) Error '62': Input past end of file.\r\nThe settings file " + IniPath() +
                  " was not read to its end: the line \"[End Of Signature]\" is missing. The program does not write "
                  "over it, and a copy of it is kept as " +
                  kept +
                  ". Settings changed while the program runs are not saved. Add the missing line after the signature, "
                  "then start the program again.");

    // Settings changed during the run, a dialog's write and the exit's write leave the file alone.
    EXPECT_EQ(SetIniValue(f, "[COM port]", "4", true), 1);
    EXPECT_EQ(GetIniValue(f, "[COM port]"), "4");
    bool ticking = false;
    RunTimerTick(f, ticking, [&] { SetIniValue(f, "[LastEgcNumber]", "1240", true); });
    const FileError refused = WriteIniFileChecked(f);
    EXPECT_EQ(refused.number, 62);
    EXPECT_EQ(refused.description, "The settings file was not read to its end, so it is not written over");
    EXPECT_FALSE(WriteIniFile(f));
    EXPECT_EQ(IniBytes(), damaged);
    EXPECT_EQ(platform.ReadDataFile("Tidepost.ini.kept"), damaged);
    EXPECT_EQ(platform.Boxes.Shown.size(), 1);
    EXPECT_TRUE(Queued().isEmpty());

    // The next start finds the same file: the copy already kept serves again.
    Foundation next(platform.Os);
    next.gConfiguration.DataPath = platform.DataFolder();
    ReadIniFile(next);
    EXPECT_EQ(next.gIniEntries.KeptCopy, kept);
    EXPECT_EQ(QDir(platform.DataFolder()).entryList({"Tidepost.ini*"}, QDir::AllEntries, QDir::Name),
              (QStringList{"Tidepost.ini", "Tidepost.ini.kept"}));

    // Mended, the file is read whole and written as usual.
    WriteIni("[COM port]\r\n3\r\n\r\n[Signature]\r\nBest regards\r\n[End Of Signature]\r\n\r\n[SETPCTIME]\r\nYes\r\n");
    ReadIniFile(next);
    EXPECT_TRUE(next.gIniEntries.ReadWhole);
    EXPECT_TRUE(next.gIniEntries.KeptCopy.isEmpty());
    EXPECT_EQ(SetIniValue(next, "[COM port]", "4", true), 1);
    EXPECT_EQ(IniBytes(), QByteArray("[COM port]\r\n4\r\n\r\n[Signature]\r\nBest regards\r\n[End Of Signature]\r\n\r\n"
                                     "[SETPCTIME]\r\nYes\r\n\r\n"));
}

TEST_F(IniFileTest, TheCopyOfAFileNotReadWholeNeverReplacesAnotherFile) {
    const QByteArray damaged = "[A]\r\n1\r\n[Signature]\r\nline\r\n";
    std::optional<test::FailingStaging> failing;
    const struct {
        const char* name;
        std::function<void()> before;
        QString copy;  // "" when none can be made
        std::function<void()> after;
    } cases[] = {
        {"the name is free", [] {}, "Tidepost.ini.kept", [] {}},
        {"the same content is kept already", [&] { platform.WriteDataFile("Tidepost.ini.kept", damaged); },
         "Tidepost.ini.kept", [] {}},
        {"other content holds the first names",
         [&] {
             platform.WriteDataFile("Tidepost.ini.kept", "older");
             ASSERT_TRUE(QDir().mkdir(IniPath() + ".kept2"));
         },
         "Tidepost.ini.kept3", [&] { EXPECT_EQ(platform.ReadDataFile("Tidepost.ini.kept"), "older"); }},
        // A disk that refuses the copy makes every write of it fail.
        {"no copy can be made", [&] { failing.emplace(IniPath() + ".kept", EIO); }, "",
         [&] { EXPECT_FALSE(QFileInfo::exists(IniPath() + ".kept")); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QDir data(platform.DataFolder());
        for (const QString& name : data.entryList({"Tidepost.ini*"}, QDir::AllEntries | QDir::NoDotAndDotDot))
            if (!QFile::remove(data.filePath(name))) QDir(data.filePath(name)).removeRecursively();
        platform.Boxes.Shown.clear();
        WriteIni(damaged);
        c.before();
        Foundation run(platform.Os);
        run.gConfiguration.DataPath = platform.DataFolder();
        ReadIniFile(run);
        ASSERT_EQ(platform.Boxes.Shown.size(), 1);
        const QString& text = platform.Boxes.Shown[0].text;
        if (c.copy.isEmpty()) {
            EXPECT_TRUE(run.gIniEntries.KeptCopy.isEmpty());
            EXPECT_TRUE(text.contains("The program does not write over it, and no copy of it could be made."));
        } else {
            EXPECT_EQ(run.gIniEntries.KeptCopy, platform.DataFolder() + "/" + c.copy);
            EXPECT_EQ(platform.ReadDataFile(c.copy), damaged);
            EXPECT_TRUE(text.contains("a copy of it is kept as " + run.gIniEntries.KeptCopy + "."));
        }
        EXPECT_FALSE(WriteIniFile(run));
        EXPECT_EQ(IniBytes(), damaged);
        c.after();
    }
}

TEST_F(IniFileTest, UnusableSettingsFileIsReportedOnceAndNotReadAgain) {
    ASSERT_TRUE(QDir().mkdir(IniPath()));
    EXPECT_EQ(GetIniValue(f, "[A]"), "");
    EXPECT_FALSE(f.gIniEntries.Loaded);
    // Creating the default file fails first; the read that follows says nothing new.
    ASSERT_EQ(platform.Boxes.Shown.size(), 1);
    EXPECT_EQ(platform.Boxes.Shown[0].title, "Error 75");
    EXPECT_TRUE(platform.Boxes.Shown[0].text.startsWith("(CreateIniFile104) Error '75': "));

    // Reads answer from memory; nothing is stored or written, and nothing is reported again, not
    // even by a later explicit load or the start-up check's attempt to create the file.
    for (int i = 0; i < 50; ++i) EXPECT_EQ(GetIniValue(f, "[HOST Interface]"), "");
    EXPECT_EQ(SetIniValue(f, "[A]", "1", true), 1);
    EXPECT_EQ(GetIniValue(f, "[A]"), "");
    ReadIniFile(f);
    CreateIniFile104(f);
    EXPECT_FALSE(f.gIniEntries.Loaded);
    EXPECT_TRUE(QFileInfo(IniPath()).isDir());
    EXPECT_EQ(platform.Boxes.Shown.size(), 1);
    EXPECT_TRUE(Queued().isEmpty());

    // An explicit load still tries: once the file is usable again it is read.
    ASSERT_TRUE(QDir().rmdir(IniPath()));
    WriteIni("[A]\r\n2\r\n");
    ReadIniFile(f);
    EXPECT_EQ(GetIniValue(f, "[A]"), "2");
    EXPECT_EQ(platform.Boxes.Shown.size(), 1);
}

TEST_F(IniFileTest, UnusableSettingsFileInsideATimerTickIsQueuedOnce) {
    ASSERT_TRUE(QDir().mkdir(IniPath()));
    bool eventTimerRunning = false;
    bool lanTimerRunning = false;
    for (int tick = 0; tick < 30; ++tick) {
        RunTimerTick(f, eventTimerRunning, [&] { EXPECT_EQ(GetIniValue(f, "[SETPCTIME]"), ""); });
        RunTimerTick(f, lanTimerRunning, [&] { EXPECT_EQ(GetIniValue(f, "[HOST Interface]"), ""); });
        // The main window shows (and so takes out) what was queued before the next tick.
        const QStringList queued = Queued();
        if (tick == 0) {
            ASSERT_EQ(queued.size(), 1);
            EXPECT_TRUE(queued[0].startsWith("(CreateIniFile104) Error '75': Path/File access error.\r\n"));
        } else {
            EXPECT_TRUE(queued.isEmpty()) << "tick " << tick;
        }
    }
    EXPECT_TRUE(platform.Boxes.Shown.isEmpty()) << "no modal box inside a tick";
}

// A signature is free text; whatever it holds, it must come back as the same signature and set
// no other key. Each case gives the signature and what a new run reads back.
TEST_F(IniFileTest, HostileSignaturesRoundTripWithoutSettingKeys) {
    const struct {
        const char* name;
        QString signature;
        QString readBack;
    } cases[] = {
        {"its end line, then a key and a value", "Regards\r\n[End Of Signature]\r\n[IP Settings]\r\n10.6.6.6",
         "Regards\r\n(End Of Signature)\r\n[IP Settings]\r\n10.6.6.6"},
        {"its end line with blanks around it", "  [End Of Signature]  \r\n[IP Settings]\r\n10.6.6.6",
         "  (End Of Signature)  \r\n[IP Settings]\r\n10.6.6.6"},
        {"only its end line", "[End Of Signature]", "(End Of Signature)"},
        {"its end line last, with a line end", "x\r\n[End Of Signature]\r\n", "x\r\n(End Of Signature)\r\n"},
        {"lines ended by LF alone", "a\n[End Of Signature]\n[IP Settings]\n10.6.6.6",
         "a\r\n(End Of Signature)\r\n[IP Settings]\r\n10.6.6.6"},
        {"lines ended by CR alone", "a\r[End Of Signature]\r[IP Settings]\r10.6.6.6",
         "a\r\n(End Of Signature)\r\n[IP Settings]\r\n10.6.6.6"},
        // What the reader does not take for the end stays as it was typed.
        {"another letter case", "[end of signature]\r\n[IP Settings]", "[end of signature]\r\n[IP Settings]"},
        {"a tab before it", "\t[End Of Signature]", "\t[End Of Signature]"},
        {"text around it", "see [End Of Signature] here", "see [End Of Signature] here"},
        {"the file's end line", "[End Of File]\r\n[IP Settings]", "[End Of File]\r\n[IP Settings]"},
        {"a key line", "[IP Settings]\r\n10.6.6.6", "[IP Settings]\r\n10.6.6.6"},
        {"empty lines and blanks", "\r\n  \r\n\r\n", "\r\n  \r\n\r\n"},
        {"empty", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteIni("[Signature]\r\n[End Of Signature]\r\n[IP Settings]\r\n192.168.1.10\r\n[A]\r\n1\r\n");
        f.gIniEntries = {};
        SetIniValue(f, "[Signature]", c.signature, true);

        for (int run = 1; run <= 2; ++run) {
            SCOPED_TRACE(run);
            Foundation next(platform.Os);
            next.gConfiguration.DataPath = platform.DataFolder();
            EXPECT_EQ(GetIniValue(next, "[IP Settings]"), "192.168.1.10");
            EXPECT_EQ(next.gIniEntries.Items, (QList<KeyValuePair>{{"[Signature]", c.readBack},
                                                                   {"[IP Settings]", "192.168.1.10"},
                                                                   {"[A]", "1"}}));
            // The second run writes what it read: nothing changes any more.
            WriteIniFile(next);
        }
    }
    EXPECT_TRUE(platform.Boxes.Shown.isEmpty());
}

// After the start's read the settings file lives in memory: whatever a timer tick, a reply handler
// or a dialog reads or changes, the window thread looks at no file of the data folder, and every
// change reaches the disk through the writer.
TEST_F(IniFileTest, AfterTheStartsReadTheWindowThreadLeavesTheFileToTheWriter) {
    WriteIni("[COM port]\r\n1\r\n[LastEgcNumber]\r\n100\r\n");
    ReadIniFile(f);
    const struct {
        const char* what;
        bool inTick;
        std::function<void()> act;
        const char* fileHolds;  // a line the file holds afterwards; "" when it is not written
    } cases[] = {
        {"a tick reads a setting", true, [&] { EXPECT_EQ(GetIniValue(f, "[COM port]"), "1"); }, ""},
        {"a reply handler changes a setting in memory", false,
         [&] { EXPECT_EQ(SetIniValue(f, "[Preferred Ocean]", "East", false), 1); }, ""},
        {"a tick saves a setting at once", true, [&] { SetIniValue(f, "[SETPCTIME]", "No", true); },
         "[SETPCTIME]\r\nNo\r\n"},
        // As a stored EGC moves its mark on.
        {"an EGC's mark", false,
         [&] {
             SetIniValue(f, "[LastEgcNumber]", "101", false);
             SetIniValue(f, "[LastEgcDate]", "2026-12-10 14:05", false);
             WriteIniFileSoon(f);
         },
         "[LastEgcNumber]\r\n101\r\n"},
        {"a dialog's save", false, [&] { EXPECT_FALSE(WriteIniFileChecked(f)); }, "[Preferred Ocean]\r\nEast\r\n"},
        {"the file's name for a box", false, [&] { EXPECT_EQ(GetIniFilePath(f), IniPath()); }, ""},
        {"the settings store kept in the file", true,
         [&] {
             f.OsMajorVersion = 5;
             f.OsSuiteMask = 64;
             EXPECT_TRUE(SaveAppSetting(f, "Tidepost", "Settings", "PageLines", "60"));
             EXPECT_EQ(GetAppSetting(f, "Tidepost", "Settings", "PageLines", "0"), "60");
             f.OsMajorVersion = 0;
             f.OsSuiteMask = 0;
         },
         "[Settings_PageLines]\r\n60\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::WindowThreadDiskUse used(platform.DataFolder());
        bool ticking = false;
        if (c.inTick) RunTimerTick(f, ticking, c.act);
        else c.act();
        test::SettleWrites(f.Writes);
        EXPECT_EQ(used.Uses().join("\n").toStdString(), "");
        if (*c.fileHolds) EXPECT_TRUE(IniBytes().contains(c.fileHolds)) << IniBytes().toStdString();
    }
    EXPECT_TRUE(Queued().isEmpty());
    EXPECT_TRUE(platform.Boxes.Shown.isEmpty());
}

// Another program that changes the settings file while the program runs is not read: the run's
// settings are the program's. What it wrote is not lost either: the writer keeps it beside the
// file before the next save writes over it, and says where. Where no copy can be made, the file is
// not written over, and that is told as a failed save.
TEST_F(IniFileTest, AChangeByAnotherProgramIsKeptBesideTheFileBeforeTheNextSave) {
    WriteIni("[COM port]\r\n1\r\n");
    ReadIniFile(f);
    SetIniValue(f, "[COM port]", "2", true);
    EXPECT_EQ(IniBytes(), QByteArray("[COM port]\r\n2\r\n\r\n"));
    EXPECT_TRUE(Queued().isEmpty()) << "the program's own write is no other program's";

    const QByteArray theirs = "[COM port]\r\n7\r\n[IP Settings]\r\n10.0.0.9\r\n";
    WriteIni(theirs);
    EXPECT_EQ(GetIniValue(f, "[COM port]"), "2") << "not read";
    SetIniValue(f, "[HOST Interface]", "COM", true);
    EXPECT_EQ(IniBytes(), QByteArray("[COM port]\r\n2\r\n\r\n[HOST Interface]\r\nCOM\r\n\r\n"));
    EXPECT_EQ(platform.ReadDataFile("Tidepost.ini.kept"), theirs);
    EXPECT_EQ(Queued(), QStringList{"The settings file " + IniPath() +
                                    " was changed by another program while Tidepost ran. Tidepost has written its own "
                                    "settings over it; what the other program wrote is kept as " +
                                    IniPath() + ".kept."});
    // Saved again with nobody else's change: nothing more is kept or said.
    SetIniValue(f, "[HOST Interface]", "LAN", true);
    EXPECT_TRUE(IniBytes().contains("[HOST Interface]\r\nLAN\r\n"));
    EXPECT_TRUE(Queued().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(IniPath() + ".kept2"));

    // No copy can be made: their file stays, told once as a save that failed; the settings wait in
    // memory for a save that can keep it.
    const QByteArray again = "[COM port]\r\n8\r\n";
    WriteIni(again);
    platform.WriteDataFile("Tidepost.ini.kept", "older");
    std::optional<test::FailingStaging> noCopy;
    noCopy.emplace(IniPath() + ".kept2", EIO);
    SetIniValue(f, "[COM port]", "3", true);
    SetIniValue(f, "[COM port]", "4", true);
    EXPECT_EQ(IniBytes(), again);
    const QStringList told = Queued();
    ASSERT_EQ(told.size(), 1);
    EXPECT_TRUE(told[0].startsWith("(cFile.Save) Error '75': The settings file was changed by another program, and no "
                                   "copy of that could be kept, so it is not written over.\r\nThe settings file " +
                                   IniPath() + kKeptInMemory))
        << told[0].toStdString();
    noCopy.reset();
    WriteIniFile(f);
    EXPECT_EQ(IniBytes(), QByteArray("[COM port]\r\n4\r\n\r\n[HOST Interface]\r\nLAN\r\n\r\n"));
    EXPECT_EQ(platform.ReadDataFile("Tidepost.ini.kept2"), again);
}

TEST_F(IniFileTest, FileSaveAndLoad) {
    cFile file(f);
    const QString path = platform.DataFolder() + "/note.txt";
    QString all;
    for (int b = 0; b < 256; ++b) all += platform.Os.Codec.CharOf(static_cast<unsigned char>(b));

    EXPECT_TRUE(file.Save(path, all, false));
    EXPECT_EQ(QFileInfo(path).size(), 256);
    QString back = "unchanged";
    EXPECT_TRUE(file.Load(path, back));
    EXPECT_EQ(back, all);
    EXPECT_TRUE(file.FileExists(path));

    QString missing = "unchanged";
    EXPECT_FALSE(file.Load(path + ".missing", missing));
    EXPECT_EQ(missing, "unchanged");
    EXPECT_FALSE(file.FileExists(platform.DataFolder()));
    EXPECT_TRUE(Queued().isEmpty());
}

TEST_F(IniFileTest, FileSaveWithoutOverwriteKeepsAnExistingFile) {
    cFile file(f);
    const QString path = platform.WriteDataFile("note.txt", "old");
    EXPECT_FALSE(file.Save(path, "new", false));
    EXPECT_EQ(platform.ReadDataFile("note.txt"), QByteArray("old"));
    EXPECT_EQ(Queued(), QStringList{"(cFile.Save) Error '58': File already exists.\r\n"});

    EXPECT_TRUE(file.Save(path, "new", true));
    EXPECT_EQ(platform.ReadDataFile("note.txt"), QByteArray("new"));
}

}  // namespace
