#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <functional>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>
#include <sys/resource.h>

#include "platform/AtomicFile.h"
#include "platform/DiskFlush.h"
#include "platform/FileBeneath.h"
#include "platform/FileLookup.h"

#include "support/EndedProcess.h"
#include "support/FailingStaging.h"
#include "support/FileBytes.h"

using namespace tidepost;

using tidepost::test::ReadBytes;
using tidepost::test::WriteBytes;

TEST(FindFileNoCase, UsesAnExistingFileWhateverItsCase) {
    QTemporaryDir dir;
    WriteBytes(dir.path() + "/OUT.IDX", "x");
    QDir(dir.path()).mkdir("Sent Items");
    WriteBytes(dir.path() + "/Sent Items/Msg.Out", "y");
    EXPECT_EQ(FindFileNoCase(dir.path(), "out.idx"), dir.path() + "/OUT.IDX");
    EXPECT_EQ(FindFileNoCase(dir.path(), "sent items\\msg.out"), dir.path() + "/Sent Items/Msg.Out");
    EXPECT_EQ(FindFileNoCase(dir.path() + "/", "New.txt"), dir.path() + "/New.txt");
}

// A name of few letters is looked for in each of its spellings: neither one found nor one that no
// entry takes costs a listing of the folder, however many files it holds.
TEST(FindFileNoCase, ShortNamesCostNoListing) {
    QTemporaryDir dir;
    for (const char* name : {"OUT.IDX", "in.idx", "Egc.Idx", "26010101.EGC", "26010102.egc"}) WriteBytes(dir.path() + "/" + name, "x");
    for (int i = 0; i < 2000; ++i) WriteBytes(dir.path() + QString("/2501%1.egc").arg(i, 4, 10, QLatin1Char('0')), "");
    const struct {
        QString name;
        QString found;
    } cases[] = {
        {"OUT.IDX", "OUT.IDX"},           // as it is spelt
        {"out.idx", "OUT.IDX"},           // in capitals
        {"IN.IDX", "in.idx"},             // in small letters
        {"egc.idx", "Egc.Idx"},           // mixed
        {"26010101.egc", "26010101.EGC"},  // a message file from another system
        {"26010102.egc", "26010102.egc"},
        {"26010103.egc", "26010103.egc"},  // no such file: the name as written
        {"in.bak", "in.bak"},
        {QString("in.idx") + QChar(0) + "x", QString("in.idx") + QChar(0) + "x"},  // never another file
    };
    const int listings = FolderListingsMade();
    for (const auto& c : cases) EXPECT_EQ(FindFileNoCase(dir.path(), c.name), dir.path() + "/" + c.found) << c.name.toStdString();
    EXPECT_EQ(FolderListingsMade(), listings);
}

// A longer name is found among the folder's names, listed once and listed again once the folder
// has changed.
TEST(FindFileNoCase, LongNamesFollowTheFolderAsItChanges) {
    QTemporaryDir dir;
    const QString folder = dir.path();
    WriteBytes(folder + "/Catch Report Form.HTM", "x");
    const int listings = FolderListingsMade();
    EXPECT_EQ(FindFileNoCase(folder, "catch report form.htm"), folder + "/Catch Report Form.HTM");
    EXPECT_EQ(FolderListingsMade(), listings + 1);
    EXPECT_EQ(FindFileNoCase(folder, "weather forecast.htm"), folder + "/weather forecast.htm");

    WriteBytes(folder + "/WEATHER FORECAST.HTM", "y");
    EXPECT_EQ(FindFileNoCase(folder, "weather forecast.htm"), folder + "/WEATHER FORECAST.HTM");
    ASSERT_TRUE(QFile::remove(folder + "/Catch Report Form.HTM"));
    EXPECT_EQ(FindFileNoCase(folder, "catch report form.htm"), folder + "/catch report form.htm");
    QDir(folder).mkdir("Daily Forms");
    WriteBytes(folder + "/Daily Forms/Noon Position Report.htm", "z");
    EXPECT_EQ(FindFileNoCase(folder, "daily forms/noon position report.HTM"),
              folder + "/Daily Forms/Noon Position Report.htm");
}

// A name with letters outside ASCII is found among the folder's names however short it is; when
// the folder holds two spellings of it, every look-up gives the same one.
TEST(FindFileNoCase, NamesOutsideAsciiAreFoundAndTwoSpellingsGiveOne) {
    const struct {
        const char* what;
        QStringList files;
        QString asked;
        QString found;
    } cases[] = {
        {"short, in capitals", {"Ä.TXT"}, "ä.txt", "Ä.TXT"},
        {"long, mixed", {"Überfahrt Nach Größe.htm"}, "ÜBERFAHRT NACH GRÖßE.HTM", "Überfahrt Nach Größe.htm"},
        {"two spellings", {"Ærø.txt", "ærø.TXT"}, "ÆRØ.txt", "Ærø.txt"},
        {"two spellings, made in the other order", {"ærø.TXT", "Ærø.txt"}, "æRø.txt", "Ærø.txt"},
        {"three spellings", {"ΣΗΜΑ.egc", "σημα.egc", "Σημα.EGC"}, "σΗμΑ.egc", "ΣΗΜΑ.egc"},
    };
    for (const auto& c : cases) {
        QTemporaryDir dir;
        for (const QString& file : c.files) WriteBytes(dir.path() + "/" + file, "x");
        for (int lookup = 0; lookup < 2; ++lookup)
            EXPECT_EQ(FindFileNoCase(dir.path(), c.asked), dir.path() + "/" + c.found) << c.what << ", look-up " << lookup;
    }
}

// A name the folder may never hold is found among its names: a missing one costs no look for each
// of its spellings.
TEST(FindSpellingAmongNames, FindsTheNameInAnyCaseFromTheFolderListing) {
    QTemporaryDir dir;
    WriteBytes(dir.path() + "/DeCode.JS", "x");
    EXPECT_EQ(FindSpellingAmongNames(dir.path(), "decode.js"), "DeCode.JS");
    EXPECT_EQ(FindSpellingAmongNames(dir.path() + "/", "DECODE.JS"), "DeCode.JS");
    EXPECT_EQ(FindSpellingAmongNames(dir.path(), "encode.js"), "");
    EXPECT_EQ(FindSpellingAmongNames(dir.path() + "/missing", "decode.js"), "");
    EXPECT_EQ(FindSpellingAmongNames(dir.path(), QString("decode.js") + QChar(0)), "");
}

// A reader that needs only the start of a file (a form's title) reads no more of it; the stamp
// still gives the whole size.
TEST(ReadFileBeneath, ReadsAtMostWhatIsAskedFor) {
    QTemporaryDir dir;
    WriteBytes(dir.path() + "/page.htm", "0123456789");
    const struct {
        qint64 most;
        QByteArray bytes;
    } cases[] = {{-1, "0123456789"}, {4, "0123"}, {10, "0123456789"}, {64, "0123456789"}, {0, ""}};
    for (const auto& c : cases) {
        const FileBeneath file = ReadFileBeneath(dir.path(), {"page.htm"}, c.most);
        ASSERT_EQ(file.Result, FileBeneath::Read) << c.most;
        EXPECT_EQ(file.Bytes, c.bytes) << c.most;
        EXPECT_EQ(file.Stamp.Size, 10) << c.most;
    }
}

TEST(ReadFileBytes, ReadsTheWholeFileWhateverItsSize) {
    QTemporaryDir dir;
    QByteArray large;
    for (int i = 0; large.size() < 300000; ++i) large += "IN." + QByteArray::number(i) + ":102:0:0\r\n";
    // The last one large enough to be read into large pages.
    for (const QByteArray& content : {QByteArray(), QByteArray("x"), QByteArray(65536, 'a'), large,
                                      large.repeated(20) + "end"}) {
        WriteBytes(dir.path() + "/index", content);
        QByteArray bytes("left over");
        EXPECT_FALSE(ReadFileBytes(dir.path() + "/index", bytes)) << content.size();
        EXPECT_EQ(bytes, content) << content.size();
    }
    // A file whose size the system does not tell beforehand is read to its end too.
    QByteArray status;
    EXPECT_FALSE(ReadFileBytes("/proc/self/status", status));
    EXPECT_TRUE(status.startsWith("Name:"));
    EXPECT_TRUE(status.contains("\nVmHWM:"));
}

TEST(ReadFileBytes, FailureLeavesNothing) {
    QTemporaryDir dir;
    QByteArray bytes("left over");
    EXPECT_EQ(ReadFileBytes(dir.path() + "/missing", bytes).number, kErrFileNotFound);
    EXPECT_TRUE(bytes.isEmpty());
    bytes = "left over";
    EXPECT_EQ(ReadFileBytes(dir.path(), bytes).number, kErrPermissionDenied) << "a folder in place of the file";
    EXPECT_TRUE(bytes.isEmpty());
}

TEST(SpliceFileAtomic, ChangesOnlyTheSplicedBytes) {
    QTemporaryDir dir;
    const QString path = dir.path() + "/OUT.IDX";
    QByteArray original;
    for (int i = 0; original.size() < 200000; ++i) original += "26" + QByteArray::number(i).rightJustified(6, '0') + ".out;a;b\r\n";
    const struct {
        const char* what;
        std::vector<FileSplice> splices;
        QByteArray expected;
    } cases[] = {
        {"none", {}, original},
        {"one line changed", {{20, 3, "a;b;c"}}, original.left(20) + "a;b;c" + original.mid(23)},
        {"the first line gone, one far on shortened, one added at the end",
         {{0, 18, {}}, {150000, 10, "x"}, {200000 + original.size() - 200000, 0, "new\r\n"}},
         original.mid(18, 150000 - 18) + "x" + original.mid(150010) + "new\r\n"},
    };
    for (const auto& c : cases) {
        WriteBytes(path, original);
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
        ASSERT_GE(fd, 0);
        EXPECT_FALSE(SpliceFileAtomic(fd, path, c.splices, dir.path() + "/OUT.BAK")) << c.what;
        ::close(fd);
        EXPECT_EQ(ReadBytes(path), c.expected) << c.what;
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"OUT.IDX"}) << c.what;
    }

    // Worked out for a longer file than there is: the file stays as it is.
    WriteBytes(path, "short\r\n");
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(SpliceFileAtomic(fd, path, {{100, 5, "x"}}).number, kErrPathFileAccess);
    ::close(fd);
    EXPECT_EQ(ReadBytes(path), "short\r\n");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"OUT.IDX"});
}

TEST(WriteFileAtomic, ReplacesTheWholeFileAndLeavesNoStagingFile) {
    QTemporaryDir dir;
    const QString path = dir.path() + "/in.idx";
    WriteBytes(path, "old content that is longer");
    EXPECT_FALSE(WriteFileAtomic(path, "new"));
    EXPECT_EQ(ReadBytes(path), "new");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"in.idx"});
}

TEST(WriteFileAtomic, NamedBackupIsTheStagingFile) {
    QTemporaryDir dir;
    const QString path = dir.path() + "/OUT.IDX";
    WriteBytes(path, "old");
    EXPECT_FALSE(WriteFileAtomic(path, "new", dir.path() + "/OUT.BAK"));
    EXPECT_EQ(ReadBytes(path), "new");
}

TEST(WriteFileAtomic, FailureKeepsTheOriginalAndGivesAClassicNumber) {
    QTemporaryDir dir;
    const FileError err = WriteFileAtomic(dir.path() + "/no/such/folder/f.txt", "x");
    EXPECT_EQ(err.number, kErrPathNotFound);
}

TEST(WriteFileAtomic, FailedRenameKeepsTheOriginalAndRemovesTheStagingFile) {
    QTemporaryDir dir;
    // The rename cannot replace a folder that holds a file.
    const QString path = dir.path() + "/OUT.IDX";
    ASSERT_TRUE(QDir().mkpath(path));
    WriteBytes(path + "/kept", "old");
    EXPECT_TRUE(WriteFileAtomic(path, "new", dir.path() + "/OUT.BAK"));
    EXPECT_EQ(ReadBytes(path + "/kept"), "old");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"OUT.IDX"});
}

namespace {
// Records the flushes asked for, by name, and lets each go to the disk.
class RecordedFlushes : public IDiskFlush {
public:
    int Flush(int fd, const QByteArray& name) override {
        Names.append(QFile::decodeName(name));
        return ::fsync(fd) == 0 ? 0 : errno;
    }
    QStringList Names;

private:
    ScopedDiskFlush m_scope{*this};
};
}  // namespace

// What counts as on the disk is decided by the flushes each routine asks for: a replaced file is
// there once its new content is flushed beside it and the folder that renamed it is flushed; a
// new file's content is flushed before it takes its name, unless left for later; the routines
// that leave the flushes to their caller ask for none.
TEST(AtomicFileFlushes, EachRoutineAsksForTheFlushesItsFileNeeds) {
    QTemporaryDir dir;
    const QString folder = dir.path();
    const QString log = folder + "/OUT.IDX";
    const QString staging = folder + "/OUT.BAK";
    const QString file = folder + "/26121001.in";
    const auto opened = [&] { return ::open(QFile::encodeName(log).constData(), O_RDONLY); };
    const struct {
        const char* routine;
        std::function<FileError()> call;
        QStringList flushes;  // "<staging>": the file the routine stages in, whatever its name
    } cases[] = {
        {"WriteFileAtomic", [&] { return WriteFileAtomic(log, "new\r\n", staging); }, {staging, folder}},
        {"WriteFileAtomic, its own staging file", [&] { return WriteFileAtomic(log, "newer\r\n"); },
         {"<staging>", folder}},
        {"SpliceFileAtomic",
         [&] {
             const int fd = opened();
             const FileError err = SpliceFileAtomic(fd, log, {{0, 3, "old"}}, staging);
             ::close(fd);
             return err;
         },
         {staging, folder}},
        {"WriteNewFile", [&] { return WriteNewFile(file, "text"); }, {"<staging>"}},
        {"WriteNewFile, flushed later", [&] { return WriteNewFile(file + "2", "text", Flush::Later); }, {}},
        {"WriteNewFileMarked", [&] { return WriteNewFileMarked(file + "3", "text"); }, {}},
        {"FlushToDisk", [&] { return FlushToDisk(file + "3"); }, {file + "3", folder}},
        {"AppendToFile", [&] { return AppendToFile(log, "more\r\n"); }, {}},
        {"AppendLineToFile", [&] { return AppendLineToFile(log, "line", "\r\n"); }, {}},
        {"RenameNoReplace", [&] { return RenameNoReplace(file + "2", file + "4"); }, {}},
        {"RemoveFile", [&] { return RemoveFile(file + "4"); }, {}},
    };
    WriteBytes(log, "old\r\n");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.routine);
        RecordedFlushes disk;
        ASSERT_FALSE(c.call());
        ASSERT_EQ(disk.Names.size(), c.flushes.size()) << disk.Names.join(", ").toStdString();
        for (qsizetype i = 0; i < c.flushes.size(); ++i) {
            if (c.flushes[i] != "<staging>") {
                EXPECT_EQ(disk.Names[i], c.flushes[i]) << i;
                continue;
            }
            // A file of the folder beside the one written, which is not left behind.
            EXPECT_EQ(QFileInfo(disk.Names[i]).absolutePath(), folder) << i;
            EXPECT_NE(disk.Names[i], log) << i;
            EXPECT_NE(disk.Names[i], file) << i;
            EXPECT_FALSE(QFileInfo::exists(disk.Names[i])) << i;
        }
    }
}

TEST(AppendToFile, CreatesThenAppends) {
    QTemporaryDir dir;
    const QString path = dir.path() + "/log.txt";
    EXPECT_FALSE(AppendToFile(path, "a\r\n"));
    EXPECT_FALSE(AppendToFile(path, "b\r\n"));
    EXPECT_EQ(ReadBytes(path), "a\r\nb\r\n");
}

// A line torn by a full disk or a crash is ended before the next line goes in, so the new line is
// never glued to the fragment; a line that already ends (in any of the three line ends) is not.
TEST(AppendLineToFile, EndsAnUnterminatedLastLineFirst) {
    QTemporaryDir dir;
    const QString path = dir.path() + "/in.idx";
    const QByteArray whole = "IN.001:102:0:0:06-12-31 23:59:812:345:Mem:No:06123101.in\r\n";
    const QByteArray fragment = "IN.002:102:0:0:06-12";  // 20 bytes of the next line
    WriteBytes(path, whole + fragment);
    EXPECT_FALSE(AppendLineToFile(path, "IN.003:102:1:0:06-12-31 23:59:5:346:Mem:No:06123103.in", "\r\n"));
    EXPECT_EQ(ReadBytes(path), whole + fragment + "\r\n" + "IN.003:102:1:0:06-12-31 23:59:5:346:Mem:No:06123103.in\r\n");

    for (const QByteArray& end : {QByteArray("\r\n"), QByteArray("\r"), QByteArray("\n")}) {
        WriteBytes(path, "a" + end);
        EXPECT_FALSE(AppendLineToFile(path, "b", "\r\n"));
        EXPECT_EQ(ReadBytes(path), "a" + end + "b\r\n") << end.toHex().constData();
    }
    QFile::remove(path);
    EXPECT_FALSE(AppendLineToFile(path, "first", "\r\n"));
    EXPECT_EQ(ReadBytes(path), "first\r\n");
}

namespace {
// A file size limit for this process: a write past it stops short and the next fails, as on a
// disk that fills in the middle of a line.
struct FileSizeLimit {
    rlimit old{};
    void (*oldHandler)(int) = nullptr;
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &old);
        oldHandler = ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &old);
        ::signal(SIGXFSZ, oldHandler);
    }
};
}  // namespace

// A write that fails part way leaves the file as it was before the append, so no fragment stays
// for the next line to follow.
TEST(AppendToFile, AFailedAppendLeavesTheFileAtItsOldLength) {
    QTemporaryDir dir;
    const QString path = dir.path() + "/OUT.IDX";
    WriteBytes(path, "kept\r\n");
    {
        const FileSizeLimit limit(20);
        EXPECT_TRUE(AppendToFile(path, "a line far longer than the room that is left\r\n"));
        EXPECT_TRUE(AppendLineToFile(path, "another line far longer than the room left", "\r\n"));
    }
    EXPECT_EQ(ReadBytes(path), "kept\r\n");
    EXPECT_FALSE(AppendLineToFile(path, "next", "\r\n"));
    EXPECT_EQ(ReadBytes(path), "kept\r\nnext\r\n");
}

// A device in a file's place takes no line: only a regular file is appended to.
TEST(AppendToFile, ADeviceInTheFilesPlaceIsRefused) {
    if (!QFile::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    EXPECT_EQ(AppendToFile("/dev/full", "line\r\n").number, kErrPathFileAccess);
    EXPECT_EQ(AppendLineToFile("/dev/full", "line", "\r\n").number, kErrPathFileAccess);
}

TEST(WriteNewFile, CreatesTheFileAndNeverReplacesOne) {
    QTemporaryDir dir;
    const QString path = dir.path() + "/24050601.in";
    EXPECT_FALSE(WriteNewFile(path, "body\r\n"));
    EXPECT_EQ(ReadBytes(path), "body\r\n");

    const FileError taken = WriteNewFile(path, "another");
    EXPECT_EQ(taken.number, kErrFileAlreadyExists);
    EXPECT_EQ(ReadBytes(path), "body\r\n");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"24050601.in"}) << "no staging file is left";

    EXPECT_EQ(WriteNewFile(dir.path() + "/no/such/folder/f.in", "x").number, kErrPathNotFound);
}

// A full disk under the file written beside the new one.
TEST(WriteNewFile, FullDiskLeavesNoFileOfEitherName) {
    QTemporaryDir dir;
    const QString path = dir.path() + "/24050601.in";
    test::FailingStaging full(path, ENOSPC);
    EXPECT_EQ(WriteNewFile(path, "body").number, kErrDiskFull);
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::System).isEmpty());
}

// Written now and flushed later: the file is whole for every reader at once, never replaces one, and
// its flush fails on a file that is gone.
TEST(WriteNewFile, LeftForALaterFlush) {
    QTemporaryDir dir;
    const QString path = dir.path() + "/24050601.egc";
    EXPECT_FALSE(WriteNewFile(path, "MAYDAY RELAY\r\n", Flush::Later));
    EXPECT_EQ(ReadBytes(path), "MAYDAY RELAY\r\n");
    EXPECT_EQ(WriteNewFile(path, "other", Flush::Later).number, kErrFileAlreadyExists);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"24050601.egc"});
    EXPECT_FALSE(FlushToDisk(path));
    ASSERT_TRUE(QFile::remove(path));
    EXPECT_TRUE(FlushToDisk(path));
}

// Each write stages its content under a name of its own, and leaves none behind.
TEST(StagingFiles, EachWriteHasAStagingFileOfItsOwn) {
    QTemporaryDir dir;
    const QString path = dir.path() + "/Hotlist.xml";
    const QString mine = path + "." + QString::number(::getpid()) + "-";
    EXPECT_TRUE(IsStagingFileOf(mine + "7.tmp~", path));
    EXPECT_TRUE(IsStagingFileOf(path + ".12-3.tmp~", path));
    for (const QString& other : {path + ".tmp~", path + ".new~", path + ".x-3.tmp~", path + ".12-.tmp~",
                                 dir.path() + "/Other.xml.12-3.tmp~", path + "1.12-3.tmp~"})
        EXPECT_FALSE(IsStagingFileOf(other, path)) << other.toStdString();
    // A file left under the name a write would have taken last time does not hold the next one up.
    for (const char* content : {"one", "two"}) EXPECT_FALSE(WriteFileAtomic(path, content));
    EXPECT_FALSE(WriteNewFile(path + ".new", "new"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::System), (QStringList{"Hotlist.xml", "Hotlist.xml.new"}));
    EXPECT_EQ(ReadBytes(path), "two");
}

// At the start the staging files earlier runs left go, those of the files the caller names; those
// of a process that still runs (this one, or another copy sharing the folder, as copies share the
// user's runtime folder), of another file, the formats' named backup files, names that merely end
// alike ("<file>.tmp~", "<file>.new~"), links and folders stay. With a file's name, only that
// file's go.
TEST(StagingFiles, LeftOverOnesAreRemovedAtTheStart) {
    QTemporaryDir dir;
    // A process that has ended, and one that runs.
    const pid_t ended = test::EndedProcessId();
    ASSERT_GT(ended, 0);
    const QString other = QString::number(ended) + "-";
    const QString running = QString::number(::getppid()) + "-";
    const QString mine = QString::number(::getpid()) + "-";
    const QStringList leftOver = {"Hotlist.xml." + other + "3.tmp~", "24050601.in." + other + "12.tmp~",
                                  "OUT.IDX." + other + "4.tmp~"};
    const QStringList kept = {"#Tidepost.tmp", "Hotlist.xml", "Hotlist.xml." + mine + "999999.tmp~", "InfoLog.tmp",
                              "OUT.BAK", "in.bak", "Tidepost.ini." + running + "7.tmp~", "Tidepost.ini.tmp~",
                              "24050601.in.new~", "report.tmp~", "log.new~", "notes.txt." + other + "5.tmp~",
                              "Hotlist.xml.x-3.tmp~", "." + other + "6.tmp~"};
    for (const QString& name : leftOver + kept) WriteBytes(dir.path() + "/" + name, "x");
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder." + other + "8.tmp~"));
    ASSERT_TRUE(QFile::link(dir.path() + "/Hotlist.xml", dir.path() + "/link." + other + "9.tmp~"));

    EXPECT_EQ(RemoveLeftOverStaging(dir.path(), "OUT.IDX"), QStringList{dir.path() + "/OUT.IDX." + other + "4.tmp~"});
    const QStringList program = {"Hotlist.xml", "24050601.in", "Tidepost.ini", "InfoLog.tmp", "folder", "link"};
    QStringList removed =
        RemoveLeftOverStaging(dir.path(), [&](const QString& file) { return program.contains(file); });
    removed.sort();
    QStringList expected;
    for (const QString& name : leftOver.mid(0, 2)) expected.append(dir.path() + "/" + name);
    expected.sort();
    EXPECT_EQ(removed, expected);
    QStringList after = kept + QStringList{"folder." + other + "8.tmp~", "link." + other + "9.tmp~"};
    after.sort();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System | QDir::Hidden,
                                          QDir::Name),
              after);
    EXPECT_TRUE(RemoveLeftOverStaging(dir.path() + "/missing", "OUT.IDX").isEmpty());
}
