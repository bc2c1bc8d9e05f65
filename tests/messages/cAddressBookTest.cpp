/*
 * Checks how cAddressBook::AddAddress, the remote-configuration way into the book, appends or
 * replaces lines in the book file, refuses entries it cannot store, and logs what it did to
 * RemoteLog.txt. Each test builds the file with Book, which writes it and then reads it as the
 * start does. It then calls Add, which waits for the queued writes to land, and compares the file
 * bytes, the table in memory and the logged lines. Failures are forced by a directory standing
 * where the backup goes, or by staging that fails with ENOSPC; in both the table keeps the entry
 * while the file stays as it was.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <memory>
#include <cerrno>

#include "AddressBookFixture.h"
#include "messages/AddressBookFile.h"
#include "messages/AddressBookTable.h"
#include "messages/cAddressBook.h"
#include "support/FailingStaging.h"

using namespace tidepost;

namespace {

// Fixture with one cAddressBook over the fixture's table m; the base fixture gives the file and
// queue helpers.
class cAddressBookTest : public test::AddressBookTest {
protected:
    // Without this call AddAddress writes no log at all, as NothingIsLoggedBeforeALogFileIsSet
    // shows.
    cAddressBookTest() { book.SetLogFile("RemoteLog.txt"); }

    // The logged texts, without their time stamps.
    QStringList Logged() const {
        QStringList out;
        const QString log = QString::fromLatin1(platform.ReadDataFile("RemoteLog.txt"));
        // SkipEmptyParts drops the empty piece after the final CRLF, so a log of two lines gives
        // two entries; a missing log gives an empty list.
        for (const QString& line : log.split("\r\n", Qt::SkipEmptyParts)) {
            // Each line must begin with the fixture's fixed time stamp and two blanks, 21
            // characters in all, which mid(21) then cuts off.
            EXPECT_TRUE(line.startsWith("2012-07-03 09:05:00  ")) << line.toStdString();
            out << line.mid(21);
        }
        return out;
    }
    // The add as remote configuration makes it, and its write landed.
    bool Add(const QString& name, int type, int format, const QString& address, const QString& member,
             bool overwrite) {
        const bool added = book.AddAddress(name, type, format, address, member, overwrite);
        // The file is written later than the add, so without settling the test would read the old
        // bytes.
        test::SettleWrites(f.Writes);
        return added;
    }
    // The file, and the book read from it as the start reads it.
    void Book(const QByteArray& bytes) {
        WriteBook(bytes);
        ReadBook();
    }

    // Bound to m, so an add shows in m.AddressBookEntries at once, before any write lands.
    cAddressBook book{m};
};

// An empty file gets the new line with no line end, no backup file is left behind, and nothing is
// logged.
TEST_F(cAddressBookTest, AddsToAnEmptyFileALineWithoutLineEnd) {
    Book("");
    EXPECT_TRUE(Add("Agent", 1, 5, "123456", "12", false));
    EXPECT_EQ(BookBytes(), "Agent:Telex:5:123456:12");
    EXPECT_FALSE(QFileInfo::exists(BackupPath()));
    EXPECT_TRUE(Logged().isEmpty());
}

TEST_F(cAddressBookTest, ExistingLinesOfTheNameAreKeptOrReplaced) {
    // A line matches only when it begins with the exact name followed by ':', letter case
    // counting. Every matching line is replaced and logs once, and the final line end is dropped.
    // With no match the new line is appended after a restored line end: "Agent :Fax:7:3\n" ends in
    // "\r\n" before the new line.
    struct Case {
        const char* name;
        QByteArray file;
        bool overwrite;
        QByteArray after;
        QStringList logged;
    } cases[] = {
        {"kept", "Agent:Fax:7:777", false, "Agent:Fax:7:777", {"Address already exists and will not be overwritten"}},
        {"replaced in place, the last line end dropped", "Agent:Fax:7:777\r\nOps:DNID:8:1:7\r\n", true,
         "Agent:Telex:7:123456\r\nOps:DNID:8:1:7", {"Address already exists and will be overwritten"}},
        {"every line of the name is replaced", "Agent:Fax:7:1\r\nOps:Fax:7:2\r\nAgent:Fax:7:3", true,
         "Agent:Telex:7:123456\r\nOps:Fax:7:2\r\nAgent:Telex:7:123456",
         {"Address already exists and will be overwritten", "Address already exists and will be overwritten"}},
        {"letter case counts", "agent:Fax:7:777", true, "agent:Fax:7:777\r\nAgent:Telex:7:123456", {}},
        {"the ':' after the name is part of the test", "Agent2:Fax:7:1", true,
         "Agent2:Fax:7:1\r\nAgent:Telex:7:123456", {}},
        {"other lines are kept unchanged, blanks and empty lines included",
         "  Ops:Fax:7:2  \r\n\r\nAgent :Fax:7:3\n", false,
         "  Ops:Fax:7:2  \r\n\r\nAgent :Fax:7:3\r\nAgent:Telex:7:123456", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with no log, so Logged holds only that case's lines.
        QFile::remove(platform.DataFolder() + "/RemoteLog.txt");
        Book(c.file);
        // Add returns true even when overwrite is false and the line is kept.
        EXPECT_TRUE(Add("Agent", 1, 7, "123456", "", c.overwrite));
        EXPECT_EQ(BookBytes(), c.after);
        EXPECT_EQ(Logged(), c.logged);
    }
}

TEST_F(cAddressBookTest, WithoutTheFileNothingIsCreated) {
    ReadBook();
    // Reading a missing book queues this error, and the later add is refused rather than creating
    // the file.
    EXPECT_EQ(Queued(), QStringList{"(ReadAddressBookFile) Error '53': File not found.\r\n"});
    EXPECT_FALSE(Add("Agent", 1, 5, "123456", "12", false));
    EXPECT_FALSE(QFileInfo::exists(BookPath()));
    EXPECT_EQ(Logged(), QStringList{"Error occurred adding address. File 'address.dat' not found"});
}

TEST_F(cAddressBookTest, RefusedEntriesLeaveTheFileByteForByte) {
    const QByteArray old = "Ops:Fax:7:2\r\n";
    // Each case is refused before the file is touched: ':' or a line break in any field, ';' in
    // the name, or a type with no type word. The log shows a line break as <CR><LF>.
    struct Case {
        const char* name;
        QString entryName;
        int type;
        QString address;
        QString member;
        QString logged;
    } cases[] = {
        {"':' in the name", "A:B", 1, "1", "", "Address 'A:B' not added: name, address and member may not hold ':' or a line break"},
        {"':' in the address", "A", 1, "1:2", "", "Address 'A' not added: name, address and member may not hold ':' or a line break"},
        {"':' in the member", "A", 6, "1", "7:8", "Address 'A' not added: name, address and member may not hold ':' or a line break"},
        {"a line break in the name", "A\r\nB", 1, "1", "", "Address 'A<CR><LF>B' not added: name, address and member may not hold ':' or a line break"},
        {"LF in the address", "A", 1, "1\n2", "", "Address 'A' not added: name, address and member may not hold ':' or a line break"},
        {"';' in the name", "A;B", 1, "1", "", "Address 'A;B' not added: a name may not hold ';'"},
        {"SMS has no type word here", "A", 8, "1", "", "Address 'A' not added: destination type 8 cannot be stored in the address book"},
        {"beyond the table", "A", 9, "1", "", "Address 'A' not added: destination type 9 cannot be stored in the address book"},
        {"negative", "A", -1, "1", "", "Address 'A' not added: destination type -1 cannot be stored in the address book"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Book(old);
        // The log is cleared after the book is read, so the raw log compared below must hold
        // exactly the one refusal line.
        QFile::remove(platform.DataFolder() + "/RemoteLog.txt");
        EXPECT_FALSE(Add(c.entryName, c.type, 5, c.address, c.member, true));
        EXPECT_EQ(BookBytes(), old);
        EXPECT_FALSE(QFileInfo::exists(BackupPath()));
        const QString log = QString::fromLatin1(platform.ReadDataFile("RemoteLog.txt"));
        EXPECT_EQ(log, "2012-07-03 09:05:00  " + c.logged + "\r\n");
    }
}

// The add is taken at once (the table has it); the write fails later, and that is logged and told.
TEST_F(cAddressBookTest, AFailureLeavesTheFileAndIsLoggedAndTold) {
    const QByteArray old = "Ops:Fax:7:2\r\n";
    Book(old);
    // A directory where the backup goes makes the write fail. Add still returns true because the
    // table has already taken the entry.
    ASSERT_TRUE(QDir().mkdir(BackupPath()));
    EXPECT_TRUE(Add("Agent", 1, 5, "123456", "", false));
    EXPECT_EQ(BookBytes(), old);
    EXPECT_EQ(Logged(), QStringList{"Unknown error occurred in AddAddress. Address Book might not have been updated"});
    EXPECT_EQ(Queued(), QStringList{"(WriteAddressBookFile) Error '75': Path/File access error.\r\n" + test::kCouldNotOpen});
    // Index 1 shows the entry stays in the table after the failed write.
    EXPECT_EQ(FindAddressEntry(m, "Agent", false), 1) << "the book keeps it for its next write";
}

TEST_F(cAddressBookTest, FullDiskLeavesTheFile) {
    const QByteArray old = "Ops:Fax:7:2\r\n";
    Book(old);
    // Staging of the book file fails with ENOSPC while this object lives, giving a queued message
    // that differs from the access error above.
    const test::FailingStaging full(BookPath(), ENOSPC, BackupPath());
    EXPECT_TRUE(Add("Agent", 1, 5, "123456", "", false));
    EXPECT_EQ(BookBytes(), old);
    EXPECT_EQ(Logged(), QStringList{"Unknown error occurred in AddAddress. Address Book might not have been updated"});
    EXPECT_EQ(Queued(), QStringList{"(AddressBook.WriteAddressBookFile) Error: Not enough disk space.\r\n"
                                    "Due to this error, the address book can not be saved."});
}

TEST_F(cAddressBookTest, AnAddedEntrySurvivesTheNextWriteOfTheTable) {
    Book("Ops:Fax:7:2\r\n");
    EXPECT_TRUE(book.AddAddress("Agent", 1, 5, "123456", "12", false));
    // The lookup in lower case still finds the entry at index 1 without waiting for any write.
    EXPECT_EQ(FindAddressEntry(m, "agent", false), 1) << "the table knows the entry at once";

    // The address card changes another entry and saves the table.
    m.AddressBookEntries[0].Address = "3";
    EXPECT_TRUE(SaveBook());
    // SaveBook writes the whole table with a CRLF after each line, unlike an add that appends to
    // the file.
    EXPECT_EQ(BookBytes(), "Ops:Fax:7:3\r\nAgent:Telex:5:123456:12\r\n");
}

TEST_F(cAddressBookTest, TheTableHoldsWhatTheFileHolds) {
    Book("M\xfcller:Fax:7:2\r\n");
    // The default code page has "\u00fc" but no "\u03a9".
    EXPECT_TRUE(Add(QString::fromUtf8("\u03a9mega"), 1, 5, "1", "", false));
    EXPECT_EQ(BookBytes(), "M\xfcller:Fax:7:2\r\n?mega:Telex:5:1");
    const QList<AddressEntry> loaded = m.AddressBookEntries;
    ReadBook();
    EXPECT_EQ(loaded, m.AddressBookEntries);
    ASSERT_EQ(loaded.size(), 2);
    EXPECT_EQ(loaded[0].Name, QString::fromUtf8("M\u00fcller"));
    EXPECT_EQ(loaded[1].Name, "?mega");
}

TEST_F(cAddressBookTest, NothingIsLoggedBeforeALogFileIsSet) {
    cAddressBook quiet{m};
    // No Book call here either, so the add is refused, and without a log file nothing is written.
    EXPECT_FALSE(quiet.AddAddress("Agent", 1, 5, "1", "", false));
    EXPECT_FALSE(QFileInfo::exists(platform.DataFolder() + "/RemoteLog.txt"));
}

TEST_F(cAddressBookTest, TheBareInterfaceAddsNothing) {
    WriteBook("");
    std::unique_ptr<IAddressBook> bare = std::make_unique<IAddressBook>();
    bare->SetLogFile("RemoteLog.txt");
    // The interface's own AddAddress returns false, leaves the file empty and writes no log even
    // after SetLogFile.
    EXPECT_FALSE(bare->AddAddress("Agent", 1, 5, "1", "", false));
    EXPECT_EQ(BookBytes(), "");
    EXPECT_FALSE(QFileInfo::exists(platform.DataFolder() + "/RemoteLog.txt"));
}

}  // namespace
