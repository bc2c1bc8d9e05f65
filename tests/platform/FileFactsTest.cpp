/*
 * Tests the platform's routines for path facts, folders, listings, links, renames and path names
 * against a real temporary folder. The Folder fixture gives each test a fresh folder, and In joins
 * a name onto it. Each test lays out files, folders, symbolic links and hard links with Qt and
 * POSIX calls, then checks each routine's answers case by case. One test wraps every routine that
 * touches the disk in a WindowThreadDiskUse watch and expects a note that begins with the
 * routine's name. The last test checks that the path-name helpers leave no note at all.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/AtomicFile.h"
#include "platform/DiskFlush.h"
#include "platform/FileError.h"
#include "platform/FileFacts.h"
#include "platform/FileLookup.h"
#include "platform/FileStamp.h"
#include "platform/FolderEntries.h"
#include "platform/PathNames.h"
#include "support/FileBytes.h"
#include "support/WindowThreadDiskUse.h"

using namespace tidepost;
using tidepost::test::WriteBytes;

namespace {

// Each test gets its own temporary folder, which QTemporaryDir removes when the fixture ends, so
// no test sees another test's files.
struct Folder : ::testing::Test {
    QTemporaryDir dir;
    // In only joins with "/" and does no cleaning, so In("a/b") names a nested path.
    QString In(const QString& name) const { return dir.path() + "/" + name; }
};

TEST_F(Folder, WhatStandsAtAPath) {
    WriteBytes(In("file.txt"), "12345");
    ASSERT_TRUE(QDir(dir.path()).mkdir("sub"));
    // "link" points at the real file, while "dangling" points at a name that is never written, so
    // that entry is nothing but a link.
    ASSERT_EQ(::symlink(QFile::encodeName(In("file.txt")).constData(), QFile::encodeName(In("link")).constData()), 0);
    ASSERT_EQ(::symlink(QFile::encodeName(In("gone")).constData(), QFile::encodeName(In("dangling")).constData()), 0);
    struct Case {
        const char* name;
        bool exists, isFile, isFolder, isLink;
        // A negative size skips the size check in the loop; the folder uses it because its size is
        // not pinned here.
        qint64 size;
    } cases[] = {
        {"file.txt", true, true, false, false, 5},
        {"sub", true, false, true, false, -1},
        {"link", true, true, false, true, 5},
        {"dangling", false, false, false, true, 0},
        {"missing", false, false, false, false, 0},
    };
    // The "link" row expects the target's facts (a file of 5 bytes) and IsLink at once, so the
    // facts follow the link while IsLink reports on the link itself; "dangling" is a link that
    // does not exist.
    for (const Case& c : cases) {
        const PathFacts facts = FactsOf(In(c.name));
        EXPECT_EQ(facts.Exists, c.exists) << c.name;
        EXPECT_EQ(facts.IsFile, c.isFile) << c.name;
        EXPECT_EQ(facts.IsFolder, c.isFolder) << c.name;
        EXPECT_EQ(facts.IsLink, c.isLink) << c.name;
        if (c.size >= 0) EXPECT_EQ(facts.Size, c.size) << c.name;
        EXPECT_EQ(PathExists(In(c.name)), c.exists) << c.name;
        EXPECT_EQ(IsFileThere(In(c.name)), c.isFile) << c.name;
        EXPECT_EQ(IsLinkThere(In(c.name)), c.isLink) << c.name;
        EXPECT_EQ(IsFolderThere(In(c.name)), c.isFolder) << c.name;
    }
    EXPECT_EQ(FileSizeOf(In("file.txt")), 5);
    // The canonical path resolves the link to its target, and a missing path gives an empty string
    // rather than a guess.
    EXPECT_EQ(CanonicalPathOf(In("link")), CanonicalPathOf(In("file.txt")));
    EXPECT_EQ(CanonicalPathOf(In("missing")), "");
}

// A failure other than "not there" is told, and a NUL never cuts the name short to answer for
// another folder.
TEST_F(Folder, ExistingFolderAndItsFailures) {
    ASSERT_TRUE(QDir(dir.path()).mkdir("Inbox"));
    WriteBytes(In("plain.txt"), "x");
    // Not being there, or being a file, gives false with no error, and the backslash form with a
    // trailing separator still names the folder; a name cut by a NUL or 5000 letters long gives
    // false with kErrPathFileAccess.
    struct Case {
        QString path;
        bool there;
        int error;
    } cases[] = {
        {In("Inbox"), true, 0},
        {QString(In("Inbox")).replace('/', '\\') + "\\", true, 0},
        {In("missing"), false, 0},
        {In("plain.txt"), false, 0},
        {In("plain.txt/below"), false, 0},
        {"", false, 0},
        {In("Inbox") + QChar(0) + "x", false, kErrPathFileAccess},
        {In(QString(5000, 'a')), false, kErrPathFileAccess},
    };
    for (const Case& c : cases) {
        FileError err;
        EXPECT_EQ(IsExistingFolder(c.path, err), c.there) << c.path.left(80).toStdString();
        // Only whether an error was set is compared, not which number it carries.
        EXPECT_EQ(err.number != 0, c.error != 0) << c.path.left(80).toStdString() << " " << err.number;
    }
}

TEST_F(Folder, FoldersAreMadeOneLevelDeepOrAllTheWay) {
    EXPECT_TRUE(MakeFolder(QString(In("made")).replace('/', '\\'))) << "a \"\\\" is a separator";
    EXPECT_TRUE(QFileInfo(In("made")).isDir());
    // MakeFolder fails on a folder that is already there, while MakeFolderPath keeps returning
    // true for one.
    EXPECT_FALSE(MakeFolder(In("made"))) << "one is there already";
    EXPECT_FALSE(MakeFolder(In("a/b"))) << "its parent is missing";
    EXPECT_FALSE(MakeFolder(""));
    EXPECT_TRUE(MakeFolderPath(In("a/b/c")));
    EXPECT_TRUE(MakeFolderPath(In("a/b/c"))) << "true while it is there";
    EXPECT_TRUE(RemoveFolder(In("a/b/c")));
    // Removing only c leaves a/b in place, so a is not empty.
    EXPECT_FALSE(RemoveFolder(In("a"))) << "not empty";
    EXPECT_TRUE(IsWritableFolder(In("made")));
    WriteBytes(In("plain.txt"), "x");
    EXPECT_FALSE(IsWritableFolder(In("plain.txt")));
    EXPECT_FALSE(IsWritableFolder(In("missing")));
}

// The listing of a store: names only, the folders among them told apart, hidden names included.
TEST_F(Folder, NamesOfAFolder) {
    WriteBytes(In("12070301.in"), "x");
    WriteBytes(In(".hidden"), "x");
    WriteBytes(In("IN.IDX"), "x");
    ASSERT_TRUE(QDir(dir.path()).mkdir("12070302.in"));
    ASSERT_EQ(::symlink(QFile::encodeName(In("12070301.in")).constData(), QFile::encodeName(In("alias")).constData()), 0);
    QStringList names;
    QSet<QString> folders;
    // ListFolderNames returns a FileError, which tests as false on success; RenameFile and
    // MakeFolder below return true on success instead.
    ASSERT_FALSE(ListFolderNames(dir.path(), names, &folders));
    names.sort();
    EXPECT_EQ(names, QStringList({".hidden", "12070301.in", "12070302.in", "IN.IDX", "alias"}));
    // The alias is a symbolic link to a file, so it is listed by name but never counted among the
    // folders.
    EXPECT_EQ(folders, QSet<QString>({"12070302.in"})) << "a link is no folder of the store";

    // The list starts with a stale entry to show that the listing replaces its contents: five
    // names, with "stale" gone.
    QStringList without{"stale"};
    ASSERT_FALSE(ListFolderNames(dir.path(), without));
    EXPECT_EQ(without.size(), 5);

    names = {"stale"};
    folders = {"stale"};
    // A missing folder clears both outputs before it fails, so no stale name survives a failed
    // listing.
    const FileError missing = ListFolderNames(In("missing"), names, &folders);
    EXPECT_EQ(missing.number, kErrFileNotFound);
    EXPECT_TRUE(names.isEmpty());
    EXPECT_TRUE(folders.isEmpty());
    EXPECT_TRUE(ListFolderNames(In("12070301.in"), names)) << "a file is no folder";
}

TEST_F(Folder, OneFileUnderTwoNames) {
    WriteBytes(In("a.in"), "x");
    WriteBytes(In("b.in"), "x");
    // A hard link gives a second name to the same file, whereas b.in only shares its bytes.
    ASSERT_EQ(::link(QFile::encodeName(In("a.in")).constData(), QFile::encodeName(In("mark")).constData()), 0);
    EXPECT_TRUE(AreOneFile(In("a.in"), In("mark")));
    EXPECT_FALSE(AreOneFile(In("a.in"), In("b.in"))) << "the same bytes are not the same file";
    EXPECT_FALSE(AreOneFile(In("a.in"), In("missing")));
    EXPECT_FALSE(AreOneFile(In("missing"), In("missing")));
}

TEST_F(Folder, RenamesNeverReplaceAFile) {
    WriteBytes(In("from.txt"), "new");
    WriteBytes(In("to.txt"), "old");
    // The rename is refused because the target exists, and the old content stays.
    EXPECT_FALSE(RenameFile(In("from.txt"), In("to.txt")));
    EXPECT_EQ(test::ReadBytes(In("to.txt")), "old");
    EXPECT_TRUE(RenameFile(In("from.txt"), In("free.txt")));
    EXPECT_EQ(test::ReadBytes(In("free.txt")), "new");
    ASSERT_TRUE(QDir(dir.path()).mkdir("old"));
    EXPECT_TRUE(RenameFolder(In("old"), In("new")));
    EXPECT_TRUE(QFileInfo(In("new")).isDir());
}

// Each routine that asks the disk tells the watches first: the strict mode of the tests and the
// folders that stop answering see every one.
TEST_F(Folder, EveryRoutineThatAsksTheDiskIsNoted) {
    WriteBytes(In("file.txt"), "x");
    ASSERT_TRUE(QDir(dir.path()).mkdir("sub"));
    const QString file = In("file.txt");
    const QString sub = In("sub");
    // The order of the entries matters: MakeFolderPath makes sub/x/y for RemoveFolder to remove,
    // which leaves sub/x for RenameFolder. WriteFileAtomic makes sub/w.txt for RemoveFile, and
    // RenameFile renames the file and back so that later entries still find it. The label "Flush"
    // is the name expected in the note, not the function's name.
    const std::vector<std::pair<const char*, std::function<void()>>> uses = {
        {"FactsOf", [&] { (void)FactsOf(file); }},
        {"PathExists", [&] { (void)PathExists(file); }},
        {"IsFileThere", [&] { (void)IsFileThere(file); }},
        {"IsLinkThere", [&] { (void)IsLinkThere(file); }},
        {"IsWritableFolder", [&] { (void)IsWritableFolder(sub); }},
        {"FileSizeOf", [&] { (void)FileSizeOf(file); }},
        {"CanonicalPathOf", [&] { (void)CanonicalPathOf(file); }},
        {"AreOneFile", [&] { (void)AreOneFile(file, file); }},
        {"OpensToRead", [&] { (void)OpensToRead(file); }},
        {"IsExistingFile", [&] { (void)IsExistingFile(file); }},
        {"IsExistingFolder", [&] { FileError err; (void)IsExistingFolder(sub, err); }},
        {"IsFolderThere", [&] { (void)IsFolderThere(sub); }},
        {"FolderEntries", [&] { (void)FolderEntries(sub); }},
        {"ListFolderNames", [&] { QStringList names; (void)ListFolderNames(sub, names); }},
        {"MakeFolder", [&] { (void)MakeFolder(In("sub/made")); }},
        {"MakeFolderPath", [&] { (void)MakeFolderPath(In("sub/x/y")); }},
        {"RemoveFolder", [&] { (void)RemoveFolder(In("sub/x/y")); }},
        {"RenameFile", [&] { (void)RenameFile(file, In("renamed.txt")); (void)RenameFile(In("renamed.txt"), file); }},
        {"RenameFolder", [&] { (void)RenameFolder(In("sub/x"), In("sub/z")); }},
        {"FindFileNoCase", [&] { (void)FindFileNoCase(dir.path(), "FILE.TXT"); }},
        {"StampOfFile", [&] { (void)StampOfFile(file); }},
        {"ReadFileBytes", [&] { QByteArray bytes; (void)ReadFileBytes(file, bytes); }},
        {"WriteFileAtomic", [&] { (void)WriteFileAtomic(In("sub/w.txt"), "w"); }},
        {"RemoveFile", [&] { (void)RemoveFile(In("sub/w.txt")); }},
        {"Flush", [&] { (void)FlushToDisk(file); }},
        {"WriteFailureAt", [&] { (void)WriteFailureAt(file); }},
    };
    for (const auto& [routine, use] : uses) {
        // A fresh watch for each routine means each routine's notes are judged alone.
        test::WindowThreadDiskUse noted(dir.path());
        use();
        bool seen = false;
        // The trailing space keeps a routine's name from matching a longer name that begins with
        // it.
        for (const QString& one : noted.Uses()) seen = seen || one.startsWith(QString::fromLatin1(routine) + ' ');
        EXPECT_TRUE(seen) << routine << ": " << noted.Uses().join("; ").toStdString();
    }
}

// Paths put together and taken apart ask nothing of the disk, so they may run on the window thread.
TEST(PathNames, AskNothingOfTheDisk) {
    QTemporaryDir dir;
    // The watch is armed before any path is built, so even one note from these helpers fails the
    // test.
    test::WindowThreadDiskUse noted(dir.path());
    const QString path = dir.path() + "/inbox/../Inbox/12070301.in";
    EXPECT_EQ(FileNameOf(path), "12070301.in");
    // FolderOf keeps the ".." as written; only CleanPath resolves it, giving
    // dir/Inbox/12070301.in.
    EXPECT_EQ(FolderOf(path), dir.path() + "/inbox/../Inbox");
    EXPECT_EQ(SuffixOf(path), "in");
    EXPECT_EQ(CleanPath(path), dir.path() + "/Inbox/12070301.in");
    EXPECT_EQ(PathIn(dir.path(), "a.txt"), dir.path() + "/a.txt");
    // An absolute name is returned as it is, not joined onto the folder.
    EXPECT_EQ(PathIn(dir.path(), "/abs/a.txt"), "/abs/a.txt");
    EXPECT_FALSE(IsRelativePath(path));
    EXPECT_TRUE(IsRelativePath("inbox/a.in"));
    EXPECT_EQ(PathFromBytes(PathBytes(path)), path);
    EXPECT_TRUE(noted.Uses().isEmpty()) << noted.Uses().join("\n").toStdString();
}

}  // namespace
