/*
 * Drives the address book's owner through the fixture's helpers. A Load or Save is handed over to
 * f.Writes and only lands once SettleWrites has run, so every check comes after ReadBook, SaveBook
 * or BookBytes. The file holds one "name:type word:format digit:address[:member]" line per entry,
 * each ended by CRLF. The tests pin how lines map to table entries both ways, and which failures
 * are queued as texts rather than shown as boxes. They also pin when the folder key in the
 * settings is rewritten, and that a table the file cannot hold, or a book not yet known, is
 * refused with a box at once.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <vector>
#include <cerrno>

#include "AddressBookFixture.h"
#include "foundation/IniFile.h"
#include "messages/AddressBookFile.h"
#include "messages/AddressBookTable.h"
#include "support/FailingStaging.h"
#include "support/FileBytes.h"

using namespace tidepost;
using tidepost::test::kCouldNotOpen;

namespace {

using AddressBookFileTest = test::AddressBookTest;
using Entries = QList<AddressEntry>;

// Builds an expected or stored entry from plain ints. Type and format are narrowed to the 16-bit
// fields of AddressEntry, so the small codes used here pass through unchanged.
AddressEntry Entry(const QString& name, int type, int format, const QString& address, const QString& member = {}) {
    return {name, static_cast<std::int16_t>(type), static_cast<std::int16_t>(format), address, member};
}

// A file and the table that goes with it.
struct FileCase {
    // Label for SCOPED_TRACE, so a failing case names itself.
    const char* name;
    // The bytes of address.dat: what is read in the read tests, and what the save must produce in
    // the write tests.
    QByteArray file;
    // The table the read must give, or the table handed to the save.
    Entries entries;
};

// Lines are trimmed and empty ones skipped, but blanks inside a line stay in their fields. An
// unknown type word or format text becomes 0, so "Agent : Telex : 5 : 123456" gives type 0, format
// 0, name "Agent " and address " 123456". Format digits 5, 7 and 8 map to 0, 1 and 2, and anything
// else, even "05" or 6, maps to 0. An empty book reads as a single default entry, not as an empty
// table.
TEST_F(AddressBookFileTest, ReadsOneEntryPerNonEmptyLine) {
    const std::vector<FileCase> cases = {
        {"an empty file gives one free slot", "", {AddressEntry{}}},
        {"only blank lines give one free slot", "  \r\n\r\n ", {AddressEntry{}}},
        {"blanks around lines and empty lines between them",
         "  Agent:Telex:5:123456  \r\n\r\n   \r\nOps:DNID:8:12345:7\r\n",
         {Entry("Agent", 1, 0, "123456"), Entry("Ops", 6, 2, "12345", "7")}},
        {"type words compare with letter case", "Agent:telex:5:123456", {Entry("Agent", 0, 0, "123456")}},
        {"blanks around ':' stay in the fields", "Agent : Telex : 5 : 123456",
         {Entry("Agent ", 0, 0, " 123456")}},
        {"one field", "Agent", {Entry("Agent", 0, 0, "")}},
        {"five fields", "Agent:Telex:5:123456:12", {Entry("Agent", 1, 0, "123456", "12")}},
        {"fields after the fifth are ignored, no words where words belong", "a:b:Email:5:x:y",
         {Entry("a", 0, 0, "5", "x")}},
        {"every type word and format digit",
         "a:Email:5:1\r\nb:Telex:7:2\r\nc:Fax:8:3\r\nd:InmC:5:4\r\ne:PSTN:5:5\r\nf:SAC:5:6\r\ng:DNID:5:7\r\n"
         "h:X25:5:8\r\ni:SMS:5:9\r\nj:X.25:6:10\r\nk:E-Mail:05:11",
         {Entry("a", 0, 0, "1"), Entry("b", 1, 1, "2"), Entry("c", 2, 2, "3"), Entry("d", 3, 0, "4"),
          Entry("e", 4, 0, "5"), Entry("f", 5, 0, "6"), Entry("g", 6, 0, "7"), Entry("h", 7, 0, "8"),
          Entry("i", 8, 0, "9"), Entry("j", 0, 0, "10"), Entry("k", 0, 0, "11")}},
        {"lines ended by LF alone, no CR left in a field", "A:Fax:7:1\nB:Fax:8:2\n",
         {Entry("A", 2, 1, "1"), Entry("B", 2, 2, "2")}},
        {"ANSI bytes, one character each", "M\xfcller:Telex:5:\xe9", {Entry(QString::fromUtf8("M\u00fcller"), 1, 0, QString::fromUtf8("\u00e9"))}},
    };
    for (const FileCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A stale entry before each read proves that the read replaces the table rather than
        // adding to it.
        m.AddressBookEntries = {Entry("stale", 1, 1, "1")};
        WriteBook(c.file);
        ReadBook();
        EXPECT_EQ(m.AddressBookEntries, c.entries);
    }
    // Reads that succeed never open a box.
    EXPECT_TRUE(platform.Boxes.Shown.isEmpty());
}

// 40000 entries is more than 32767, the largest signed 16-bit count, so an index of that width
// would wrap before the last line.
TEST_F(AddressBookFileTest, ReadsMoreEntriesThanASixteenBitIndexCounts) {
    QByteArray file;
    // Entry i is "N<i>:Telex:5:<i>". The last one, N39999, must read as type 1 (Telex), format 0
    // (digit 5), address "39999".
    for (int i = 0; i < 40000; ++i) file += "N" + QByteArray::number(i) + ":Telex:5:" + QByteArray::number(i) + "\r\n";
    WriteBook(file);
    ReadBook();
    ASSERT_EQ(m.AddressBookEntries.size(), 40000);
    EXPECT_EQ(m.AddressBookEntries.last(), Entry("N39999", 1, 0, "39999"));
    EXPECT_TRUE(platform.Boxes.Shown.isEmpty());

    // and writes them all back
    WriteBook("");
    // The file was emptied just before, so the bytes compared can only come from this save writing
    // all 40000 lines back.
    EXPECT_TRUE(SaveBook());
    EXPECT_EQ(BookBytes(), file);
}

// Writing is the reverse mapping: type code to word, format 0/1/2 to digit 5/7/8, and a fifth
// field only when the member is non-empty. Default entries and names made of blanks give no line.
// Other names keep their blanks, as " Agent :X25:5:2" shows.
TEST_F(AddressBookFileTest, WritesOneLinePerNamedEntry) {
    const std::vector<FileCase> cases = {
        {"one free slot gives an empty file", "", {AddressEntry{}}},
        {"four fields, or five with a member or prefix",
         "Agent:Telex:5:123456:12\r\nMail:Email:7:a@b.c\r\nOps:DNID:8:12345:7\r\n",
         {Entry("Agent", 1, 0, "123456", "12"), Entry("Mail", 0, 1, "a@b.c"), Entry("Ops", 6, 2, "12345", "7")}},
        {"free slots and blank names are left out, names are written as stored", " Agent :X25:5:2\r\nSms:SMS:5:3\r\n",
         {AddressEntry{}, Entry("   ", 1, 0, "1"), Entry(" Agent ", 7, 0, "2"), AddressEntry{}, Entry("Sms", 8, 0, "3")}},
        {"ANSI bytes", "M\xfcller:Fax:8:1\r\n", {Entry(QString::fromUtf8("M\u00fcller"), 2, 2, "1")}},
    };
    for (const FileCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Reading a file first makes the book known. A save of a book never read is refused, as
        // OtherReadFailures shows.
        WriteBook("old content\r\n");
        ReadBook();
        m.AddressBookEntries = c.entries;
        EXPECT_TRUE(SaveBook());
        EXPECT_EQ(BookBytes(), c.file);
        // A save that succeeds leaves no address.bck behind.
        EXPECT_FALSE(QFileInfo::exists(BackupPath()));
    }
    EXPECT_TRUE(platform.Boxes.Shown.isEmpty());
    // Successful saves queue no error text either.
    EXPECT_TRUE(Queued().isEmpty());
}

// A read handed over before a change brings what the file held before it: the book in memory,
// which has the change, stays as it is, and the file gets the change.
TEST_F(AddressBookFileTest, AReadOnItsWayDoesNotUndoALaterChange) {
    WriteBook("Agent:Telex:5:1\r\n");
    ReadBook();
    // A second Load is handed over and is still pending while the change below is made and saved.
    m.AddressBook.Load();
    m.AddressBookEntries.append(Entry("Ops", 2, 0, "2"));
    EXPECT_TRUE(m.AddressBook.Save());
    // Save does not wait for the pending read: the book still reports Loading right after it.
    EXPECT_TRUE(m.AddressBook.Loading());
    test::SettleWrites(f.Writes);
    EXPECT_FALSE(m.AddressBook.Loading());
    // Once both have landed, the read's older content has not replaced the appended entry. Lines()
    // and the file both hold the two lines, with type 2 written as "Fax".
    EXPECT_EQ(m.AddressBookEntries, (Entries{Entry("Agent", 1, 0, "1"), Entry("Ops", 2, 0, "2")}));
    EXPECT_EQ(m.AddressBook.Lines(), (QStringList{"Agent:Telex:5:1", "Ops:Fax:5:2"}));
    EXPECT_EQ(BookBytes(), "Agent:Telex:5:1\r\nOps:Fax:5:2\r\n");
}

TEST_F(AddressBookFileTest, WhatIsReadIsWrittenBackUnchanged) {
    const QByteArray file = "Agent:Telex:5:123456:12\r\nOps:DNID:8:12345:7\r\nMail:Email:7:a@b.c\r\n";
    WriteBook(file);
    ReadBook();
    // Blanking the file means equality with the original proves the round trip itself, not
    // leftover bytes.
    WriteBook("");
    EXPECT_TRUE(SaveBook());
    EXPECT_EQ(BookBytes(), file);
}

// The address fields separate names by ";": a name holding one could never be sent to. It gives
// no entry, and its line stays in the file.
TEST_F(AddressBookFileTest, ANameWithASemicolonIsNoEntryButItsLineIsKept) {
    // The middle line's name holds ';', so it is skipped when the table is built.
    WriteBook("Agent:Telex:5:1\r\nOps;Crew:Email:7:a@b.c\r\nMail:Email:7:x@y.z\r\n");
    ReadBook();
    QStringList names;
    for (const AddressEntry& e : m.AddressBookEntries) names << e.Name;
    EXPECT_EQ(names, (QStringList{"Agent", "Mail"}));
    // A negative index means the name is not found in the table.
    EXPECT_LT(FindAddressEntry(m, "Ops;Crew", false), 0);

    m.AddressBookEntries.append(Entry("New", 1, 0, "2"));
    EXPECT_TRUE(SaveBook());
    // The kept line is written after every table line, which is why it moves from second place to
    // last.
    EXPECT_EQ(BookBytes(), "Agent:Telex:5:1\r\nMail:Email:7:x@y.z\r\nNew:Telex:5:2\r\nOps;Crew:Email:7:a@b.c\r\n");
}

TEST_F(AddressBookFileTest, FolderAndFileAreFoundWhateverTheirLetterCase) {
    // The folder, the file and the settings key each use a different letter case. The book must
    // still be found.
    QDir(platform.DataFolder()).rename("addressbook", "AddressBook");
    platform.WriteDataFile("AddressBook/Address.DAT", "Agent:Telex:5:1\r\n");
    SetIniValue(f, "[addressbook]", platform.DataFolder() + "/ADDRESSBOOK", false);

    ReadBook();
    EXPECT_EQ(m.AddressBookEntries, Entries{Entry("Agent", 1, 0, "1")});

    m.AddressBookEntries.append(Entry("Ops", 2, 0, "2"));
    EXPECT_TRUE(SaveBook());
    EXPECT_EQ(platform.ReadDataFile("AddressBook/Address.DAT"), "Agent:Telex:5:1\r\nOps:Fax:5:2\r\n");
    // The save goes into the existing Address.DAT. No second file in another case is created
    // beside it.
    EXPECT_EQ(QDir(platform.DataFolder() + "/AddressBook").entryList(QDir::Files), QStringList{"Address.DAT"});
    EXPECT_TRUE(platform.Boxes.Shown.isEmpty());
}

// Runs the same check for a read and for a save against a folder that does not exist.
TEST_F(AddressBookFileTest, MissingFolderQueuesTheBoxAndPointsTheKeyAtTheDefaultFolder) {
    const QString missing = platform.DataFolder() + "/gone/";
    WriteBook("");
    ReadBook();
    for (const char* routine : {"ReadAddressBookFile", "WriteAddressBookFile"}) {
        SCOPED_TRACE(routine);
        SetIniValue(f, "[addressbook]", missing, false);
        // Set before each routine so the save has something to write and the read has something it
        // must not clear.
        m.AddressBookEntries = {Entry("Agent", 1, 0, "1")};
        // SaveBook still returns true here: the write was handed over, and its failure arrives
        // later as a queued text.
        if (QString(routine) == "ReadAddressBookFile") ReadBook();
        else EXPECT_TRUE(SaveBook());

        // The outcome comes where no modal box may open: the box is queued.
        EXPECT_TRUE(platform.Boxes.Shown.isEmpty());
        // Error 76 differs from the other read failures by its closing "Setting default path.".
        EXPECT_EQ(Queued(), QStringList{QString("(") + routine + ") Error '76': Path not found.\r\n" + kCouldNotOpen +
                                        "\r\nSetting default path."});
        // The data folder's own "addressbook", whose name differs only in case; saved at once.
        const QString fallback = platform.DataFolder() + "/addressbook/";
        EXPECT_EQ(GetIniValue(f, "[addressbook]"), fallback);
        // The new key is written to the settings file straight away, in local 8-bit bytes under
        // its section header.
        EXPECT_TRUE(platform.ReadDataFile("Tidepost.ini").contains("[addressbook]\r\n" + fallback.toLocal8Bit()));
        // The missing folder is never created by either routine.
        EXPECT_FALSE(QFileInfo::exists(missing));
    }
    // The book in memory keeps what it held: the failed read of another folder leaves it, and the
    // next write that the disk takes stores it.
    EXPECT_EQ(m.AddressBookEntries, Entries{Entry("Agent", 1, 0, "1")});
    // After the loop the key points at the real folder, so this save reaches the disk.
    EXPECT_TRUE(SaveBook());
    EXPECT_EQ(BookBytes(), "Agent:Telex:5:1\r\n");
}

TEST_F(AddressBookFileTest, DefaultFolderIsTheDataFoldersAddressBookFolderInAnyLetterCase) {
    const QString missing = platform.DataFolder() + "/gone/";
    // Points the key at a missing folder, reads, and drains the queued text. It returns the
    // default folder that the failure chose.
    auto fallbackAfterAFailedRead = [&] {
        SetIniValue(f, "[addressbook]", missing, false);
        ReadBook();
        Queued();
        return GetIniValue(f, "[addressbook]");
    };
    // With no book folder at all, the default is spelled "Addressbook".
    QDir(BookFolder()).removeRecursively();
    EXPECT_EQ(fallbackAfterAFailedRead(), platform.DataFolder() + "/Addressbook/");
    QDir().mkdir(BookFolder());
    // When a folder of that name exists, its own letter case is used, whatever that case is.
    EXPECT_EQ(fallbackAfterAFailedRead(), platform.DataFolder() + "/addressbook/");
    QDir(platform.DataFolder()).rename("addressbook", "ADDRESSBOOK");
    EXPECT_EQ(fallbackAfterAFailedRead(), platform.DataFolder() + "/ADDRESSBOOK/");
}

// A book that cannot be read stays unread: nothing is written over its file until a read
// succeeds. A missing file is an empty book.
TEST_F(AddressBookFileTest, OtherReadFailuresQueueTheBoxAndKeepTheFolderKey) {
    // Each case gives the queued text and whether the failed read still counts as loaded. A
    // missing file is an empty book, but a folder in its place is not.
    struct Case {
        const char* name;
        bool bookIsFolder;
        QString text;
        bool loaded;
    } cases[] = {
        {"address.dat is a folder", true, "(ReadAddressBookFile) Error '70': Permission denied.\r\n" + kCouldNotOpen,
         false},
        {"address.dat is missing", false, "(ReadAddressBookFile) Error '53': File not found.\r\n", true},
    };
    const QString key = GetIniValue(f, "[addressbook]");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new Messages has never loaded, so only this case's read decides Loaded().
        Messages fresh{f, link};
        QFile::remove(BookPath());
        // Clears whatever the last case left at the book's path, whether a file or a folder.
        QDir().rmdir(BookPath());
        if (c.bookIsFolder) {
            ASSERT_TRUE(QDir().mkdir(BookPath()));
        }
        fresh.AddressBook.Load();
        test::SettleWrites(f.Writes);
        // Either failure leaves the table as the single default entry.
        EXPECT_EQ(fresh.AddressBookEntries, Entries{AddressEntry{}});
        EXPECT_EQ(fresh.AddressBook.Loaded(), c.loaded);
        EXPECT_FALSE(fresh.AddressBook.Exists());
        EXPECT_TRUE(platform.Boxes.Shown.isEmpty());
        EXPECT_EQ(Queued(), QStringList{c.text});
        // Unlike error 76, these failures leave the folder key untouched.
        EXPECT_EQ(GetIniValue(f, "[addressbook]"), key);
        EXPECT_FALSE(QFileInfo(BookPath()).isFile()) << "a missing file is not created";

        fresh.AddressBookEntries = {Entry("Agent", 1, 0, "1")};
        // Save's result equals Loaded(): only a book that was read, even as empty, may be written.
        EXPECT_EQ(fresh.AddressBook.Save(), c.loaded);
        test::SettleWrites(f.Writes);
        Queued();
        EXPECT_EQ(QFileInfo(BookPath()).isFile(), c.loaded) << "only a known book is written";
        if (!c.loaded) {
            // A refused save shows its box directly instead of queuing a text.
            ASSERT_EQ(platform.Boxes.Shown.size(), 1);
            EXPECT_EQ(platform.Boxes.Shown[0].text,
                      "The address book is still being read from the disk: nothing was saved. Please try again in a "
                      "moment.");
            // Cleared so the next case counts its own boxes from zero.
            platform.Boxes.Shown.clear();
        }
    }
}

TEST_F(AddressBookFileTest, FailedWriteLeavesTheOldFileAndKeepsTheFolderKey) {
    const QByteArray old = "Agent:Telex:5:1\r\n";
    WriteBook(old);
    ReadBook();
    const QString key = GetIniValue(f, "[addressbook]");
    m.AddressBookEntries = {Entry("Ops", 2, 0, "2")};
    // A folder at the backup's path makes the write fail with error 75.
    ASSERT_TRUE(QDir().mkdir(BackupPath()));
    // The write is handed over and then fails. The old file stays and the key is kept.
    EXPECT_TRUE(SaveBook());
    EXPECT_EQ(BookBytes(), old);
    EXPECT_TRUE(platform.Boxes.Shown.isEmpty());
    EXPECT_EQ(Queued(), QStringList{"(WriteAddressBookFile) Error '75': Path/File access error.\r\n" + kCouldNotOpen});
    EXPECT_EQ(GetIniValue(f, "[addressbook]"), key);
}

TEST_F(AddressBookFileTest, FullDiskHalfWayQueuesTheDiskSpaceTextAndLeavesTheOldFile) {
    const QByteArray old = "Agent:Telex:5:1\r\n";
    WriteBook(old);
    ReadBook();
    m.AddressBookEntries = {Entry("Ops", 2, 0, "2"), Entry("Agent", 1, 0, "1")};
    // Makes the write of the book fail with ENOSPC part way through, while `full` is alive.
    const test::FailingStaging full(BookPath(), ENOSPC, BackupPath());
    EXPECT_TRUE(SaveBook());
    EXPECT_EQ(BookBytes(), old);
    // A full disk queues its own text, with no classic error number.
    EXPECT_EQ(Queued(), QStringList{"(AddressBook.WriteAddressBookFile) Error: Not enough disk space.\r\n"
                                    "Due to this error, the address book can not be saved."});
    EXPECT_TRUE(platform.Boxes.Shown.isEmpty());
    // No backup is left behind by the failed write.
    EXPECT_FALSE(QFileInfo::exists(BackupPath()));
}

// In a data folder another account may write, a link planted at the book's backup file, or at the
// book itself, to a file of the user's own elsewhere: the book is written as a new file of its
// folder, never through the link, and a book that is a link is not read (so its target's text is
// never written into the folder for every account to read); the outside file stays as it was.
TEST_F(AddressBookFileTest, ALinkPlantedInTheBooksFolderIsNeitherWrittenNorReadThrough) {
    QTemporaryDir home;
    const QString outside = home.path() + "/.profile";
    const QByteArray secret = "Secret:Telex:5:999\r\n";
    test::WriteBytes(outside, secret);

    const QByteArray old = "Agent:Telex:5:1\r\n";
    WriteBook(old);
    ReadBook();
    // The backup path is made a link to the outside file before a save.
    ASSERT_TRUE(QFile::link(outside, BackupPath()));
    m.AddressBookEntries = {Entry("Ops", 2, 0, "2")};
    EXPECT_TRUE(SaveBook());
    // The save replaces the book with a plain file holding the new table.
    EXPECT_EQ(BookBytes(), "Ops:Fax:5:2\r\n");
    EXPECT_FALSE(QFileInfo(BookPath()).isSymLink());
    // The link at the backup path is gone, and its target is untouched.
    EXPECT_FALSE(QFileInfo::exists(BackupPath()));
    EXPECT_TRUE(Queued().isEmpty());
    EXPECT_EQ(test::ReadBytes(outside), secret);

    QFile::remove(BookPath());
    // The book itself is now the link.
    ASSERT_TRUE(QFile::link(outside, BookPath()));
    Messages fresh{f, link};
    fresh.AddressBook.Load();
    test::SettleWrites(f.Writes);
    // A read of a linked book fails with error 75 and does not count as loaded. The target's text
    // never reaches the table.
    EXPECT_FALSE(fresh.AddressBook.Loaded());
    EXPECT_EQ(fresh.AddressBookEntries, Entries{AddressEntry{}});
    EXPECT_EQ(Queued(), QStringList{"(ReadAddressBookFile) Error '75': Path/File access error.\r\n" + kCouldNotOpen});
    fresh.AddressBookEntries = {Entry("Agent", 1, 0, "1")};
    // Because the book is not loaded, the save is refused, and the link stays in place.
    EXPECT_FALSE(fresh.AddressBook.Save());
    test::SettleWrites(f.Writes);
    platform.Boxes.Shown.clear();
    EXPECT_EQ(test::ReadBytes(outside), secret);
    EXPECT_TRUE(QFileInfo(BookPath()).isSymLink());
}

TEST_F(AddressBookFileTest, AnEntryTheFileCannotHoldIsNeverWritten) {
    const QByteArray old = "Agent:Telex:5:1\r\n";
    // Each table ends with the entry the file cannot store: ':' in a name, address or member, CR
    // or LF, or ';' in a name. The "Fine" case shows that one bad entry refuses the whole save.
    const Entries cases[] = {
        {Entry("A:B", 1, 0, "1")},
        {Entry("Ops", 1, 0, "1:2")},
        {Entry("Ops", 6, 0, "1", "7:8")},
        {Entry("Ops\r\nEvil", 1, 0, "1")},
        {Entry("Ops", 1, 0, "1\n2")},
        {Entry("Ops", 1, 0, "1", "7\r")},
        {Entry("Fine", 1, 0, "1"), Entry("Bad:Name", 1, 0, "2")},
        {Entry("Ops;Crew", 1, 0, "1")},
    };
    for (const Entries& entries : cases) {
        // The last entry is the offending one, so its name identifies the case.
        SCOPED_TRACE(entries.last().Name.toStdString());
        // Boxes from the previous case are cleared so exactly one is counted here.
        platform.Boxes.Shown.clear();
        WriteBook(old);
        ReadBook();
        m.AddressBookEntries = entries;
        // The refusal comes before anything is handed over: Save returns false, the old file and
        // its lack of a backup stay, and the box opens at once.
        EXPECT_FALSE(SaveBook());
        EXPECT_EQ(BookBytes(), old);
        EXPECT_FALSE(QFileInfo::exists(BackupPath()));
        ASSERT_EQ(platform.Boxes.Shown.size(), 1);
        EXPECT_EQ(platform.Boxes.Shown[0].title, "Error 5");
        EXPECT_EQ(platform.Boxes.Shown[0].text, "(WriteAddressBookFile) Error '5': The entry '" + entries.last().Name +
                                                    "' holds a ':', a ';' or a line break, which the file cannot "
                                                    "store.\r\n");
    }
}

}  // namespace
