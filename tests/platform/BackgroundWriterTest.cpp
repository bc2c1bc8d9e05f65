#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <cerrno>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <thread>

#include "platform/AtomicFile.h"
#include "platform/BackgroundWriter.h"

#include "support/EndsWithin.h"
#include "support/HeldFlushes.h"
#include "support/ManualClock.h"
#include "support/FileBytes.h"
#include "support/HungStaging.h"

using namespace tidepost;

namespace {

using tidepost::test::ReadBytes;
using tidepost::test::WriteBytes;

// A write handed to the writer that goes on only once the test lets it: what the file routines do
// meanwhile on the test's thread shows whether they waited for it.
struct HeldWrite {
    BackgroundWriter& Writer;
    std::promise<void> Release;
    std::thread Releaser;

    HeldWrite(BackgroundWriter& writer, const QString& path, const QByteArray& content) : Writer(writer) {
        std::shared_future<void> released = Release.get_future().share();
        writer.Write(path, [path, content, released] {
            released.wait();
            return WriteFileAtomic(path, content);
        });
    }
    // Lets the write go on a little later from another thread, so that a routine on this thread
    // that does not wait for it runs first.
    void ReleaseSoon() {
        Releaser = std::thread([this] {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            Release.set_value();
        });
    }
    ~HeldWrite() {
        if (Releaser.joinable()) Releaser.join();
        Writer.WaitForAll();
    }
};

}  // namespace

// Every routine that uses a file while a write of it is pending sees the file as written, and a
// change it makes is kept on top of the write, never replaced by it.
TEST(BackgroundWriter, TheFileRoutinesWaitForAPendingWriteOfTheirFile) {
    const QByteArray written = "one\r\ntwo\r\n";
    const struct {
        const char* what;
        std::function<QByteArray(const QString& path)> use;  // what the routine read, or the file it left
        QByteArray expected;
    } cases[] = {
        {"append",
         [](const QString& path) {
             EXPECT_FALSE(AppendLineToFile(path, "three", "\r\n"));
             return ReadBytes(path);
         },
         "one\r\ntwo\r\nthree\r\n"},
        {"read whole",
         [](const QString& path) {
             QByteArray bytes;
             EXPECT_FALSE(ReadFileBytes(path, bytes));
             return bytes;
         },
         written},
        {"replace whole",
         [](const QString& path) {
             QByteArray bytes;
             EXPECT_FALSE(ReadFileBytes(path, bytes));
             EXPECT_FALSE(WriteFileAtomic(path, bytes + "three\r\n"));
             return ReadBytes(path);
         },
         "one\r\ntwo\r\nthree\r\n"},
        {"the name spelt in capitals",
         [](const QString& path) {
             QByteArray bytes;
             EXPECT_FALSE(ReadFileBytes(path.left(path.size() - 6) + "IN.IDX", bytes));
             EXPECT_EQ(bytes, "<capitals>");
             // Had the read not waited, the write would still be held.
             return ReadBytes(path);
         },
         written},
    };
    for (const auto& c : cases) {
        QTemporaryDir dir;
        const QString path = dir.path() + "/in.idx";
        WriteBytes(path, "one\r\n");
        WriteBytes(dir.path() + "/IN.IDX", "<capitals>");
        BackgroundWriter writer;
        QByteArray seen;
        {
            HeldWrite write(writer, path, written);
            write.ReleaseSoon();
            seen = c.use(path);
        }
        EXPECT_EQ(seen, c.expected) << c.what;
    }
}

// Another file of the folder, the message beside the index, is used at once.
TEST(BackgroundWriter, OtherFilesDoNotWait) {
    QTemporaryDir dir;
    const QString index = dir.path() + "/in.idx";
    const QString message = dir.path() + "/26121001.txt";
    WriteBytes(index, "one\r\n");
    WriteBytes(message, "text");
    BackgroundWriter writer;
    HeldWrite write(writer, index, "one\r\ntwo\r\n");
    QByteArray bytes;
    EXPECT_FALSE(ReadFileBytes(message, bytes));
    EXPECT_EQ(bytes, "text");
    EXPECT_EQ(ReadBytes(index), "one\r\n") << "the write is still held";
    write.Release.set_value();
}

// The outcome reaches the writer's own thread; writes run in the order handed over.
TEST(BackgroundWriter, TheOutcomeComesBackOnTheWindowThreadInOrder) {
    QTemporaryDir dir;
    const QString path = dir.path() + "/egc.idx";
    std::vector<int> outcomes;
    bool onOwnThread = true;
    BackgroundWriter writer;
    for (int n = 1; n <= 3; ++n)
        writer.Write(
            path, [path, n] { return n == 2 ? FileError{61, "Disk full"} : AppendToFile(path, QByteArray::number(n)); },
            [&, n](const FileError& err) {
                onOwnThread = onOwnThread && QThread::currentThread() == writer.thread();
                outcomes.push_back(err ? -err.number : n);
            });
    writer.WaitForAll();
    EXPECT_EQ(ReadBytes(path), "13");
    EXPECT_TRUE(outcomes.empty()) << "only through the event loop";
    QCoreApplication::processEvents();
    EXPECT_EQ(outcomes, (std::vector<int>{1, -61, 3}));
    EXPECT_TRUE(onOwnThread);
}

// A writer that goes with writes pending writes them first and drops their outcomes: what the
// outcome would reach goes with the writer, so nothing runs after it.
TEST(BackgroundWriter, ItsEndWaitsForThePendingWritesAndDropsTheirOutcomes) {
    QTemporaryDir dir;
    const QString path = dir.path() + "/Tidepost.ini";
    auto told = std::make_shared<int>(0);
    {
        BackgroundWriter writer;
        for (int n = 1; n <= 20; ++n)
            writer.Write(path, [path, n] { return WriteFileAtomic(path, QByteArray::number(n)); },
                         [told](const FileError&) { ++*told; });
    }
    EXPECT_EQ(ReadBytes(path), "20");
    QCoreApplication::processEvents();
    EXPECT_EQ(*told, 0);
}

// The program's end with a write that does not come back (its staging file's flush hangs, as on a
// network disk that has gone): the wait ends at its bound and gives back the files not written,
// the hung one first. Their outcomes never come, the files stay as they were, no routine waits for
// them any more, a second end names nothing, and the writer goes without waiting for its thread.
TEST(BackgroundWriter, AnEndWithinABoundLetsGoOfAHungWrite) {
    QTemporaryDir dir;
    const QString ini = dir.path() + "/Tidepost.ini";
    const QString hotList = dir.path() + "/Hotlist.xml";
    WriteBytes(ini, "old");
    WriteBytes(hotList, "old");
    test::HungStaging hung(ini);
    int told = 0;
    auto writer = std::make_unique<BackgroundWriter>();
    for (const QString& path : {ini, hotList, ini})
        writer->Write(path, [path] { return WriteFileAtomic(path, "new"); }, [&told](const FileError&) { ++told; });
    ASSERT_TRUE(hung.WaitUntilHeld());

    QStringList notWritten;
    QElapsedTimer took;
    took.start();
    EXPECT_TRUE(test::EndsWithin(
        std::chrono::seconds(5), [&] { notWritten = writer->FinishWithin(std::chrono::milliseconds(200)); },
        [&] { hung.GoOn(EIO); }));
    EXPECT_EQ(notWritten, (QStringList{ini, hotList}));
    EXPECT_GE(took.elapsed(), 200);

    QByteArray bytes;
    EXPECT_TRUE(test::EndsWithin(
        std::chrono::seconds(5),
        [&] {
            EXPECT_FALSE(ReadFileBytes(ini, bytes));
            EXPECT_FALSE(WriteFileAtomic(hotList, "mine"));
            EXPECT_EQ(writer->FinishWithin(std::chrono::seconds(10)), QStringList());
            writer.reset();
        },
        [&] { hung.GoOn(EIO); }));
    EXPECT_EQ(bytes, "old");
    EXPECT_EQ(ReadBytes(hotList), "mine");
    QCoreApplication::processEvents();
    EXPECT_EQ(told, 0);
}

// The writer stamps the start of each call it makes on the disk by the program's clock: a call
// that does not come back keeps its stamp however long it takes, each of a slow disk's calls
// brings a new one, and between writes, or once the writer let go of its thread, none is under way.
TEST(BackgroundWriter, StampsTheStartOfEachCallItMakesOnTheDisk) {
    QTemporaryDir dir;
    test::ManualClock clock;
    std::optional<test::HeldFlushes> flushes;
    flushes.emplace();
    BackgroundWriter writer;
    writer.StampCallsWith(&clock);
    EXPECT_EQ(writer.CallSinceMs(), -1);
    const QString path = dir.path() + "/a.txt";
    writer.Write(path, [path] { return WriteFileAtomic(path, "a"); });
    ASSERT_TRUE(flushes->WaitForAsked(1));  // the staged file's flush
    const qint64 began = clock.MonotonicMs();
    EXPECT_EQ(writer.CallSinceMs(), began);
    clock.AdvanceMs(1500);
    EXPECT_EQ(writer.CallSinceMs(), began) << "a call not back keeps its stamp";
    flushes->Let(1);
    ASSERT_TRUE(flushes->WaitForAsked(2));  // the folder's flush, a call of its own
    EXPECT_EQ(writer.CallSinceMs(), began + 1500);
    flushes->Release();
    writer.WaitForAll();
    EXPECT_EQ(writer.CallSinceMs(), -1) << "no write under way";

    flushes.emplace();
    writer.Write(path, [path] { return WriteFileAtomic(path, "b"); });
    ASSERT_TRUE(flushes->WaitForAsked(1));
    EXPECT_EQ(writer.CallSinceMs(), clock.MonotonicMs());
    EXPECT_EQ(writer.FinishWithin(std::chrono::milliseconds(10)), QStringList{path});
    EXPECT_EQ(writer.CallSinceMs(), -1) << "let go of";
    flushes.reset();
}

// A write let go of at the end may come back later, its disk answering again: it then lands
// nothing, an append included. A later write of the file, which never writes into the staging file the hung one still
// holds, keeps its content, and no staging file is left of either.
TEST(BackgroundWriter, AWriteLetGoOfNeverLandsOverALaterOne) {
    const struct {
        const char* name;
        const char* backup;  // the format's named backup file; none: a staging file of its own
        std::function<FileError(const QString& path, const QString& backup)> hungWrite;
    } cases[] = {
        {"a whole-file rewrite", "",
         [](const QString& path, const QString&) { return WriteFileAtomic(path, "let go"); }},
        {"a rewrite through the format's backup file", "Tidepost.bak",
         [](const QString& path, const QString& backup) { return WriteFileAtomic(path, "let go", backup); }},
        {"a splice",  "",
         [](const QString& path, const QString&) {
             QFile source(path);
             if (!source.open(QIODevice::ReadOnly)) return FileError{kErrFileNotFound, "File not found"};
             return SpliceFileAtomic(source.handle(), path, {{0, 3, "let go"}});
         }},
        {"a removal after the hung rewrite", "",
         [](const QString& path, const QString&) {
             (void)WriteFileAtomic(path, "let go");
             return RemoveFile(path);
         }},
        // A store: the text's file hangs, then its index line is appended; let go of, the line
        // must not land after the end has named the index as not written.
        {"an append after the hung rewrite", "",
         [](const QString& path, const QString&) {
             (void)WriteFileAtomic(path, "let go");
             return AppendToFile(path, "let go");
         }},
        {"a line appended after the hung rewrite", "",
         [](const QString& path, const QString&) {
             (void)WriteFileAtomic(path, "let go");
             return AppendLineToFile(path, "let go", "\r\n");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString ini = dir.path() + "/Tidepost.ini";
        const QString backup = *c.backup ? dir.path() + "/" + c.backup : QString();
        WriteBytes(ini, "old");
        test::HungStaging hung(ini, backup);
        int told = 0;
        auto returned = std::make_shared<std::promise<void>>();
        std::future<void> back = returned->get_future();
        auto writer = std::make_unique<BackgroundWriter>();
        writer->Write(
            ini,
            [&c, ini, backup, returned] {
                const FileError err = c.hungWrite(ini, backup);
                returned->set_value();
                return err;
            },
            [&told](const FileError&) { ++told; });
        ASSERT_TRUE(hung.WaitUntilHeld());
        struct stat hungFile {};
        ASSERT_EQ(::stat(QFile::encodeName(hung.Held().first()).constData(), &hungFile), 0);
        EXPECT_TRUE(test::EndsWithin(
            std::chrono::seconds(5),
            [&] { EXPECT_EQ(writer->FinishWithin(std::chrono::milliseconds(20)), QStringList{ini}); },
            [&] { hung.GoOn(EIO); }));

        EXPECT_FALSE(WriteFileAtomic(ini, "later", backup));
        struct stat later {};
        ASSERT_EQ(::stat(QFile::encodeName(ini).constData(), &later), 0);
        EXPECT_NE(later.st_ino, hungFile.st_ino) << "the later write has a file of its own";
        hung.GoOn();
        ASSERT_EQ(back.wait_for(std::chrono::seconds(5)), std::future_status::ready);
        EXPECT_EQ(ReadBytes(ini), "later");
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::System), QStringList{"Tidepost.ini"});
        QCoreApplication::processEvents();
        EXPECT_EQ(told, 0);
    }
}

// Without a hung write the end waits for every write, which lands.
TEST(BackgroundWriter, AnEndWithinABoundWaitsForWritesThatComeBack) {
    QTemporaryDir dir;
    const QString path = dir.path() + "/Tidepost.ini";
    BackgroundWriter writer;
    HeldWrite write(writer, path, "new");
    write.ReleaseSoon();
    EXPECT_EQ(writer.FinishWithin(std::chrono::seconds(10)), QStringList());
    EXPECT_EQ(ReadBytes(path), "new");
    EXPECT_FALSE(writer.Busy());
}
