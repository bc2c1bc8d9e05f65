// A data folder another account may write (a share, a crew group's folder) may hold, at any name
// the program writes or reads, a link planted to a file of the user's own outside it, or a pipe
// that would hold the writer. No road of the platform's file routines goes through either: the
// outside file stays as it was, and the write is refused or made in a new regular file.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/AtomicFile.h"
#include "platform/DiskFlush.h"
#include "support/FileBytes.h"

using namespace tidepost;
using test::ReadBytes;
using test::WriteBytes;

namespace {

const QByteArray kOutside = "export PATH=/usr/bin\n";

enum class Planted {
    Link,      // to the user's own file outside the folder
    Dangling,  // to a name outside the folder where nothing is yet
    Pipe,
};

// A data folder every account may write, and the user's home beside it.
struct Folders {
    QTemporaryDir data, home;
    Folders() {
        ::chmod(QFile::encodeName(data.path()).constData(), 0777);
        WriteBytes(Outside(), kOutside);
    }
    QString In(const QString& name) const { return data.path() + "/" + name; }
    QString Outside() const { return home.path() + "/.profile"; }
    QString NotYet() const { return home.path() + "/.ssh_authorized_keys"; }
    void Plant(const QString& name, Planted what) const {
        const QByteArray at = QFile::encodeName(In(name));
        switch (what) {
        case Planted::Link: ASSERT_EQ(::symlink(QFile::encodeName(Outside()).constData(), at.constData()), 0); break;
        case Planted::Dangling: ASSERT_EQ(::symlink(QFile::encodeName(NotYet()).constData(), at.constData()), 0); break;
        case Planted::Pipe: ASSERT_EQ(::mkfifo(at.constData(), 0666), 0); break;
        }
    }
    // Nothing outside the folder changed or came to be.
    void ExpectOutsideUntouched() const {
        EXPECT_EQ(ReadBytes(Outside()), kOutside);
        EXPECT_FALSE(QFileInfo::exists(NotYet())) << "a link's missing target was made";
    }
};

bool IsRegularFile(const QString& path) {
    struct stat st {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
}

FileError Splice(const QString& path) {
    int fd = -1;
    FileError err = OpenFileToRead(path, fd);
    if (!err) err = SpliceFileAtomic(fd, path, {FileSplice{0, 0, "new first line\r\n"}});
    if (fd >= 0) ::close(fd);
    return err;
}

// Each road by which the program writes a file of the data folder, with something planted where
// it writes: written into a new regular file of the folder (error 0; the file then holds
// `content`), or refused with the classic error.
TEST(DataFolderLinks, NoWriteGoesThroughALinkOrAPipe) {
    const struct {
        const char* road;
        const char* plantedAt;
        Planted planted;
        std::function<FileError(const Folders&)> write;
        const char* target;  // the file the write leaves
        int error;
        QByteArray content;
    } cases[] = {
        {"named staging: the address book's backup file", "address.bck", Planted::Link,
         [](const Folders& d) { return WriteFileAtomic(d.In("address.dat"), "Ops:Fax:7:2\r\n", d.In("address.bck")); },
         "address.dat", 0, "Ops:Fax:7:2\r\n"},
        {"named staging: a backup file linked to a file not there yet", "in.bak", Planted::Dangling,
         [](const Folders& d) { return WriteFileAtomic(d.In("in.idx"), "line\r\n", d.In("in.bak")); }, "in.idx", 0,
         "line\r\n"},
        {"named staging: a pipe at the backup file", "OUT.BAK", Planted::Pipe,
         [](const Folders& d) { return WriteFileAtomic(d.In("OUT.IDX"), "log\r\n", d.In("OUT.BAK")); }, "OUT.IDX", 0,
         "log\r\n"},
        {"named staging: the mark of a text stored but not indexed", "26010101.in.unindexed~", Planted::Link,
         [](const Folders& d) { return WriteNewFileMarked(d.In("26010101.in"), "MAYDAY RELAY\r\n"); }, "26010101.in", 0,
         "MAYDAY RELAY\r\n"},
        {"rewrite: the file itself a link", "in.idx", Planted::Link,
         [](const Folders& d) { return WriteFileAtomic(d.In("in.idx"), "line\r\n"); }, "in.idx", 0, "line\r\n"},
        {"rewrite: a private file that is a link", "Tidepost.ini", Planted::Link,
         [](const Folders& d) { return WritePrivateFileAtomic(d.In("Tidepost.ini"), "[Settings]\r\n"); },
         "Tidepost.ini", 0, "[Settings]\r\n"},
        {"rewrite: a splice of a file that is a link", "OUT.IDX", Planted::Link,
         [](const Folders& d) { return Splice(d.In("OUT.IDX")); }, "OUT.IDX", kErrPathFileAccess, {}},
        {"new file: its name taken by a link", "26010102.in", Planted::Dangling,
         [](const Folders& d) { return WriteNewFile(d.In("26010102.in"), "text"); }, "26010102.in",
         kErrFileAlreadyExists, {}},
        {"append: a log line", "RemoteLog.txt", Planted::Link,
         [](const Folders& d) { return AppendLineToFile(d.In("RemoteLog.txt"), "2026-01-01 00:00:00  SAVECONTACT", "\r\n"); },
         "RemoteLog.txt", kErrPathFileAccess, {}},
        {"append: an index line", "in.idx", Planted::Link,
         [](const Folders& d) { return AppendLineToFile(d.In("in.idx"), "IN.001:102:0:0:26-01-01 00:00:5:1:Mem:No:x.in", "\r\n"); },
         "in.idx", kErrPathFileAccess, {}},
        {"append: a log linked to a file not there yet", "ErrorLog.txt", Planted::Dangling,
         [](const Folders& d) { return AppendToFile(d.In("ErrorLog.txt"), "ssh-ed25519 AAAA\n"); }, "ErrorLog.txt",
         kErrPathFileAccess, {}},
        {"append: a pipe", "ErrorLog.txt", Planted::Pipe,
         [](const Folders& d) { return AppendToFile(d.In("ErrorLog.txt"), "line\r\n"); }, "ErrorLog.txt",
         kErrPathFileAccess, {}},
        {"flush: a stored file that is a link", "26010103.in", Planted::Link,
         [](const Folders& d) { return FlushToDisk(d.In("26010103.in")); }, "26010103.in", kErrPathFileAccess, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.road);
        const Folders d;
        d.Plant(c.plantedAt, c.planted);
        EXPECT_EQ(c.write(d).number, c.error);
        d.ExpectOutsideUntouched();
        if (c.error == 0) {
            EXPECT_TRUE(IsRegularFile(d.In(c.target)));
            EXPECT_EQ(ReadBytes(d.In(c.target)), c.content);
            EXPECT_FALSE(QFileInfo(d.In(c.plantedAt)).isSymLink()) << "what was planted is gone";
        }
    }
}

// A write of a file without a backup stages under a name of its own; a link planted under the
// next names is passed over, never written through.
TEST(DataFolderLinks, AStagingNameTakenByALinkIsPassedOver) {
    struct Recording : IDiskFlush {
        std::optional<ScopedDiskFlush> scope;
        QStringList names;
        int Flush(int fd, const QByteArray& name) override {
            names.append(QFile::decodeName(name));
            return scope->Before().Flush(fd, name);
        }
    } flushes;
    flushes.scope.emplace(flushes);
    const Folders d;
    const QString path = d.In("Hotlist.xml");
    ASSERT_FALSE(WriteFileAtomic(path, "one"));
    ASSERT_FALSE(flushes.names.isEmpty());
    const QString first = flushes.names.first();
    ASSERT_TRUE(IsStagingFileOf(first, path)) << first.toStdString();
    // "<file>.<process>-<number>.tmp~": the names the next writes would take.
    const QString stem = first.left(first.lastIndexOf(u'-') + 1);
    const qulonglong number = first.mid(stem.size()).chopped(5).toULongLong();
    for (qulonglong next = number + 1; next <= number + 20; ++next)
        d.Plant(QFileInfo(stem + QString::number(next) + ".tmp~").fileName(), Planted::Link);

    EXPECT_FALSE(WriteFileAtomic(path, "two"));
    EXPECT_FALSE(WriteNewFile(d.In("26010101.in"), "text"));
    flushes.scope.reset();
    d.ExpectOutsideUntouched();
    EXPECT_EQ(ReadBytes(path), "two");
    EXPECT_TRUE(IsRegularFile(path));
    EXPECT_EQ(ReadBytes(d.In("26010101.in")), "text");
}

// What the program reads of the data folder before it writes it anew (an index, the address
// book, the settings file) or sends away (a log's tail) is never read through a link or from a
// pipe: the read is refused, so no content of the user's other files lands in the folder or
// leaves the ship. A file the operator chose is read through a link as before.
TEST(DataFolderLinks, NoReadOfTheFolderGoesThroughALinkOrWaitsOnAPipe) {
    const struct {
        const char* road;
        Planted planted;
        std::function<FileError(const QString& path, QByteArray& bytes)> read;
    } cases[] = {
        {"a whole file, a link", Planted::Link, [](const QString& p, QByteArray& b) { return ReadFileBytes(p, b); }},
        {"a whole file, a pipe", Planted::Pipe, [](const QString& p, QByteArray& b) { return ReadFileBytes(p, b); }},
        {"a log's tail, a link", Planted::Link,
         [](const QString& p, QByteArray& b) { return ReadFileTail(p, 8, b); }},
        {"a log's tail, a pipe", Planted::Pipe,
         [](const QString& p, QByteArray& b) { return ReadFileTail(p, 8, b); }},
        {"a file read a piece at a time, a link", Planted::Link,
         [](const QString& p, QByteArray&) {
             int fd = -1;
             const FileError err = OpenFileToRead(p, fd);
             if (fd >= 0) ::close(fd);
             return err;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.road);
        const Folders d;
        d.Plant("in.idx", c.planted);
        QByteArray bytes = "left";
        EXPECT_EQ(c.read(d.In("in.idx"), bytes).number, kErrPathFileAccess);
        EXPECT_TRUE(bytes.isEmpty() || bytes == "left");
        EXPECT_FALSE(bytes.contains("PATH"));
    }
    const Folders d;
    d.Plant("chosen.txt", Planted::Link);
    QByteArray bytes;
    EXPECT_FALSE(ReadFileBytesFollowingLinks(d.In("chosen.txt"), bytes));
    EXPECT_EQ(bytes, kOutside);
    // A folder in the file's place reads as a file that may not be read, as before.
    ASSERT_TRUE(QDir().mkdir(d.In("OUT.IDX")));
    EXPECT_EQ(ReadFileBytes(d.In("OUT.IDX"), bytes).number, kErrPermissionDenied);
}

}  // namespace
