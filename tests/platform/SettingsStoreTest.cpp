#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <cerrno>
#include <functional>
#include <gtest/gtest.h>

#include <memory>
#include <vector>
#include <sys/stat.h>

#include "platform/FileError.h"
#include "platform/QtSettingsStore.h"
#include "support/EndsWithin.h"
#include "support/HeldFlushes.h"
#include "support/HungFolder.h"
#include "support/WindowThreadDiskUse.h"

using namespace tidepost;
using namespace std::chrono_literals;

namespace {

int ModeOf(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

QByteArray Bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
}

void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Lets the store's writes finish and runs what they told the window thread.
void Settle(QtSettingsStore& store) {
    store.WaitForWrites();
    QCoreApplication::sendPostedEvents();
}

// Which flushes named the folder `folder` itself.
int FolderFlushes(const QStringList& flushed, const QString& folder) {
    return int(flushed.count(QDir::cleanPath(folder)));
}

}  // namespace

TEST(QtSettingsStore, SavesReadsListsAndDeletesPerApplication) {
    QTemporaryDir dir;
    QtSettingsStore store(dir.path());
    EXPECT_EQ(store.Get("Tidepost", "Config", "COM1 Device", "dflt"), "dflt");
    store.Save("Tidepost", "Config", "COM1 Device", "/dev/ttyUSB0");
    store.Save("Tidepost", "Config", "TCU Port", "2323");
    store.Save("tidepost", "MultiLang", "LangId", "1049");
    EXPECT_EQ(store.Get("Tidepost", "Config", "COM1 Device", ""), "/dev/ttyUSB0");
    EXPECT_EQ(store.GetSection("Tidepost", "Config"),
              (QList<QPair<QString, QString>>{{"COM1 Device", "/dev/ttyUSB0"}, {"TCU Port", "2323"}}));
    EXPECT_EQ(store.Get("tidepost", "MultiLang", "LangId", ""), "1049");

    store.DeleteKey("Tidepost", "Config", "TCU Port");
    EXPECT_EQ(store.Get("Tidepost", "Config", "TCU Port", "23"), "23");
    store.DeleteApplication("Tidepost");
    EXPECT_EQ(store.Get("Tidepost", "Config", "COM1 Device", "gone"), "gone");
    EXPECT_EQ(store.Get("tidepost", "MultiLang", "LangId", ""), "1049");

    // Read again from the files by a store of their own.
    Settle(store);
    QtSettingsStore again(dir.path());
    EXPECT_EQ(again.Get("Tidepost", "Config", "COM1 Device", "gone"), "gone");
    EXPECT_EQ(again.Get("tidepost", "MultiLang", "LangId", ""), "1049");
    EXPECT_FALSE(QFileInfo::exists(store.FileOf("Tidepost")));
}

// What the store leaves in its file is what QSettings itself writes for the same changes made one
// by one (as this store did before it wrote in the background), byte for byte, and private.
TEST(QtSettingsStore, FilesAreWrittenAsQSettingsWritesThem) {
    enum Op { Set, Remove, RemoveAll };
    struct Step {
        Op op;
        QString section, key, value;
    };
    struct Case {
        const char* what;
        QByteArray before;  // empty: no file
        QList<Step> steps;
    } cases[] = {
        {"a value into no file", {}, {{Set, "Config", "TCU Port", "2323"}}},
        {"values QSettings escapes",
         {},
         {{Set, "Config", "Vessel, Name", "MV Example, Ltd = 1; ok"},
          {Set, "Config", "Leading", "  spaced \"quoted\""},
          {Set, "Config", "Empty", ""},
          {Set, "Config", "Unicode", "Привет ü"},
          {Set, "General", "Top", "1"},
          {Set, "", "NoSection", "x"},
          {Set, "A/B", "Deep", "y"}}},
        {"a value replaced among others",
         "[Config]\nA=1\nB=2\n\n[Other]\nX=y\n",
         {{Set, "Config", "A", "3"}, {Set, "Other", "Z", "w"}}},
        {"a key removed", "[Config]\nA=1\nB=2\n", {{Remove, "Config", "A", {}}}},
        {"a file edited by hand with a line QSettings cannot read",
         "[Config]\nA=1\nnot a setting\nB=2\n",
         {{Set, "Config", "C", "3"}}},
        {"a key removed with the keys below it",
         "[Config]\nA=1\nA\\B=2\nAB=3\n",
         {{Remove, "Config", "A", {}}}},
        {"every key removed one by one", "[Config]\nA=1\n", {{Remove, "Config", "A", {}}}},
        {"a missing key removed from no file", {}, {{Remove, "Config", "A", {}}}},
        {"the application removed", "[Config]\nA=1\n", {{RemoveAll, {}, {}, {}}}},
        {"the application removed, then a value",
         "[Config]\nA=1\n",
         {{Set, "Config", "B", "2"}, {RemoveAll, {}, {}, {}}, {Set, "Config", "C", "3"}}},
        {"a value set, removed and set again",
         {},
         {{Set, "Config", "A", "1"}, {Remove, "Config", "A", {}}, {Set, "Config", "A", "2"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir, reference;
        QtSettingsStore store(dir.path() + "/Tidepost");
        const QString file = store.FileOf("Tidepost");
        const QString expected = reference.path() + "/Tidepost.ini";
        if (!c.before.isEmpty()) {
            QDir().mkpath(QFileInfo(file).absolutePath());
            WriteBytes(file, c.before);
            WriteBytes(expected, c.before);
        }
        for (const Step& step : c.steps) {
            const QString key = step.section.isEmpty() ? step.key : step.section + "/" + step.key;
            switch (step.op) {
            case Set: {
                EXPECT_TRUE(store.Save("Tidepost", step.section, step.key, step.value));
                QSettings s(expected, QSettings::IniFormat);
                s.setValue(key, step.value);
                break;
            }
            case Remove: {
                store.DeleteKey("Tidepost", step.section, step.key);
                QSettings s(expected, QSettings::IniFormat);
                s.remove(key);
                break;
            }
            case RemoveAll:
                store.DeleteApplication("Tidepost");
                QFile::remove(expected);
                break;
            }
        }
        Settle(store);
        EXPECT_EQ(QString::fromUtf8(Bytes(file)), QString::fromUtf8(Bytes(expected)));
        if (QFileInfo::exists(file)) {
            EXPECT_EQ(ModeOf(file), 0600);
        }
        EXPECT_FALSE(QFileInfo::exists(file + ".tmp~"));
        // What the store answers is what the file holds.
        QtSettingsStore fresh(dir.path() + "/Tidepost");
        for (const QString section : {"Config", "Other", "General", "", "A/B"})
            EXPECT_EQ(store.GetSection("Tidepost", section), fresh.GetSection("Tidepost", section)) << section.toStdString();
    }
}

// The file holds encoded passwords: it is private from its first byte, whatever the umask, and a
// file an older version left readable to others is narrowed by the next write.
TEST(QtSettingsStore, FileIsPrivateFromItsCreation) {
    QTemporaryDir dir;
    QtSettingsStore store(dir.path() + "/Tidepost");
    const mode_t oldMask = ::umask(0);
    store.Save("Tidepost", "Config", "TCU Port", "2323");
    store.WaitForWrites();
    const int created = ModeOf(store.FileOf("Tidepost"));

    WriteBytes(store.FileOf("tidepost"), "[MultiLang]\nLangId=1049\n");
    EXPECT_EQ(ModeOf(store.FileOf("tidepost")), 0666);
    store.Save("tidepost", "Config", "Password", "x");
    store.WaitForWrites();
    ::umask(oldMask);

    EXPECT_EQ(created, 0600);
    EXPECT_EQ(ModeOf(store.FileOf("tidepost")), 0600);
    EXPECT_EQ(store.Get("tidepost", "MultiLang", "LangId", ""), "1049");
    EXPECT_EQ(store.Get("Tidepost", "Config", "TCU Port", ""), "2323");
}

// Saving holds the window thread for no flush: the value is answered at once, and the file
// changes only once the write may reach the disk.
TEST(QtSettingsStore, SaveReturnsAtOnceAndTheFileFollowsTheFlush) {
    QTemporaryDir dir;
    test::HeldFlushes held;
    QtSettingsStore store(dir.path());
    const QString file = store.FileOf("Tidepost");
    WriteBytes(file, "[Config]\nA=1\n");
    EXPECT_EQ(store.Get("Tidepost", "Config", "A", ""), "1");

    EXPECT_TRUE(store.Save("Tidepost", "Config", "A", "2"));
    store.DeleteKey("Tidepost", "Config", "Gone");
    ASSERT_TRUE(held.WaitForAsked(1));
    EXPECT_EQ(store.Get("Tidepost", "Config", "A", ""), "2");
    EXPECT_EQ(store.GetSection("Tidepost", "Config"), (QList<QPair<QString, QString>>{{"A", "2"}}));
    EXPECT_EQ(Bytes(file), "[Config]\nA=1\n");
    EXPECT_EQ(held.OnWindowThread(), QStringList());

    held.Release();
    Settle(store);
    EXPECT_EQ(Bytes(file), "[Config]\nA=2\n");
    EXPECT_EQ(store.Get("Tidepost", "Config", "A", ""), "2");
    EXPECT_EQ(held.OnWindowThread(), QStringList());
    // The new name is on the disk: the folder was flushed after the file.
    EXPECT_EQ(held.Done().last(), QDir::cleanPath(dir.path()));
}

// The changes made while a write is held go out together in the one write after it, whatever
// files they change and in the order they were made.
TEST(QtSettingsStore, ChangesMadeDuringAWriteGoOutInOneFurtherWrite) {
    QTemporaryDir dir;
    test::HeldFlushes held;
    QtSettingsStore store(dir.path());
    store.Save("Tidepost", "Config", "A", "1");
    ASSERT_TRUE(held.WaitForAsked(1));
    store.Save("Tidepost", "Config", "A", "2");
    store.Save("Tidepost", "Config", "B", "3");
    store.DeleteKey("Tidepost", "Config", "B");
    store.Save("Other", "Config", "C", "4");
    store.Save("Tidepost", "Config", "D", "5");
    EXPECT_EQ(FolderFlushes(held.Asked(), dir.path()), 0);

    held.Release();
    Settle(store);
    // One write of the first value, one of all the rest: a folder flush per file written.
    EXPECT_EQ(FolderFlushes(held.Done(), dir.path()), 3);
    EXPECT_EQ(Bytes(store.FileOf("Tidepost")), "[Config]\nA=2\nD=5\n");
    EXPECT_EQ(Bytes(store.FileOf("Other")), "[Config]\nC=4\n");
    EXPECT_EQ(held.OnWindowThread(), QStringList());
}

// A write that fails is told once to the owner; Save says so until a write succeeds, and the
// changes made meanwhile are kept and go out with the next write.
TEST(QtSettingsStore, AFailedWriteIsToldOnceAndItsChangesGoOutWithTheNext) {
    QTemporaryDir dir;
    test::HeldFlushes held;
    QtSettingsStore store(dir.path());
    QStringList told;
    store.SetWriteFailed(
        [&](const QString& file, const FileError& error) { told.append(file + ": " + error.description); });
    EXPECT_TRUE(store.Save("Tidepost", "Config", "A", "1"));
    held.Release();
    Settle(store);
    const QString file = store.FileOf("Tidepost");
    const QByteArray written = Bytes(file);

    held.Fail(ENOSPC);
    EXPECT_TRUE(store.Save("Tidepost", "Config", "A", "2"));  // not known yet
    Settle(store);
    EXPECT_EQ(told, QStringList{file + ": Disk full"});
    EXPECT_FALSE(store.Save("Tidepost", "Config", "B", "3"));
    Settle(store);
    EXPECT_FALSE(store.Save("Other", "Config", "C", "4"));
    Settle(store);
    EXPECT_EQ(told, QStringList{file + ": Disk full"});
    EXPECT_EQ(Bytes(file), written);
    EXPECT_FALSE(QFileInfo::exists(store.FileOf("Other")));
    EXPECT_FALSE(QFileInfo::exists(file + ".tmp~"));
    EXPECT_EQ(store.Get("Tidepost", "Config", "A", ""), "2");
    EXPECT_EQ(store.Get("Tidepost", "Config", "B", ""), "3");
    // The exit is told what was never written.
    QStringList notWritten = store.FinishWrites(1s);
    notWritten.sort();
    EXPECT_EQ(notWritten, (QStringList{store.FileOf("Other"), file}));
}

TEST(QtSettingsStore, AStoreThatFailedWritesAgainOnceTheDiskTakesIt) {
    QTemporaryDir dir;
    test::HeldFlushes held;
    QtSettingsStore store(dir.path());
    int told = 0;
    store.SetWriteFailed([&](const QString&, const FileError&) { ++told; });
    held.Fail(ENOSPC);
    held.Release();
    EXPECT_TRUE(store.Save("Tidepost", "Config", "A", "1"));
    Settle(store);
    EXPECT_FALSE(store.Save("Tidepost", "Config", "B", "2"));
    Settle(store);
    EXPECT_EQ(told, 1);

    held.Fail(0);
    EXPECT_FALSE(store.Save("Tidepost", "Config", "C", "3"));  // the last write failed
    Settle(store);
    EXPECT_EQ(Bytes(store.FileOf("Tidepost")), "[Config]\nA=1\nB=2\nC=3\n");
    EXPECT_TRUE(store.Save("Tidepost", "Config", "D", "4"));
    Settle(store);
    EXPECT_EQ(store.FinishWrites(1s), QStringList());

    // Failing again after a success is told again.
    held.Fail(EIO);
    store.Save("Tidepost", "Config", "E", "5");
    Settle(store);
    EXPECT_EQ(told, 2);
}

TEST(QtSettingsStore, SaveSaysWhenNothingCouldBeStored) {
    QTemporaryDir dir;
    QtSettingsStore good(dir.path());
    EXPECT_TRUE(good.Save("Tidepost", "Settings", "VesselName", "MV Example"));
    // The store's folder would lie below a file: nothing can be written there, even as root.
    QFile blocker(dir.path() + "/blocker");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QtSettingsStore bad(dir.path() + "/blocker/Tidepost");
    FileError error;
    bad.SetWriteFailed([&](const QString&, const FileError& e) { error = e; });
    bad.Save("Tidepost", "Settings", "VesselName", "MV Example");
    Settle(bad);
    EXPECT_EQ(error.number, 76);
    EXPECT_FALSE(bad.Save("Tidepost", "Settings", "VesselName", "MV Example"));
    Settle(good);
    EXPECT_TRUE(good.Save("Tidepost", "Settings", "VesselName", "MV Example"));
}

// At the exit, a write that does not come back is let go of and its file named.
// Who waits for the changes made so far hears once they are on the disk, made in a write of their
// own or in one that took later changes too; a write that fails answers "not written", and one
// that waits for nothing answers at once. Nothing waits on this thread meanwhile.
TEST(QtSettingsStore, WhenWrittenAnswersOnceTheChangesAreOnTheDisk) {
    QTemporaryDir dir;
    test::HeldFlushes held;
    QtSettingsStore store(dir.path());
    std::vector<std::pair<QString, bool>> heard;
    const auto waitFor = [&](const QString& who) { store.WhenWritten(nullptr, [&, who](bool written) { heard.push_back({who, written}); }); };

    store.Save("Tidepost", "Outbox", "LastSubmission", "12070301.out");
    waitFor("first");
    ASSERT_TRUE(held.WaitForAsked(1));
    store.Save("Other", "Config", "A", "1");
    waitFor("second");
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(heard.empty()) << "nothing is on the disk yet";
    EXPECT_EQ(held.OnWindowThread(), QStringList{});

    held.Release();
    Settle(store);
    EXPECT_EQ(heard, (std::vector<std::pair<QString, bool>>{{"first", true}, {"second", true}}));
    QSettings file(store.FileOf("Tidepost"), QSettings::IniFormat);
    EXPECT_EQ(file.value("Outbox/LastSubmission").toString(), "12070301.out");

    heard.clear();
    waitFor("nothing to write");
    EXPECT_EQ(heard, (std::vector<std::pair<QString, bool>>{{"nothing to write", true}}));

    heard.clear();
    held.Fail(ENOSPC);
    store.Save("Tidepost", "Outbox", "LastSubmission", "12070302.out");
    waitFor("refused");
    Settle(store);
    EXPECT_EQ(heard, (std::vector<std::pair<QString, bool>>{{"refused", false}}));

    // A receiver that is gone hears nothing.
    heard.clear();
    held.Fail(0);
    auto receiver = std::make_unique<QObject>();
    store.Save("Tidepost", "Outbox", "LastSubmission", "12070303.out");
    store.WhenWritten(receiver.get(), [&](bool written) { heard.push_back({"gone", written}); });
    receiver.reset();
    Settle(store);
    EXPECT_TRUE(heard.empty());
}

TEST(QtSettingsStore, TheExitNamesTheFilesAWriteStillHolds) {
    QTemporaryDir dir;
    test::HeldFlushes held;
    QtSettingsStore store(dir.path());
    store.Save("Tidepost", "Config", "A", "1");
    ASSERT_TRUE(held.WaitForAsked(1));
    store.Save("Other", "Config", "B", "2");
    QStringList notWritten = store.FinishWrites(20ms);
    notWritten.sort();
    EXPECT_EQ(notWritten, (QStringList{store.FileOf("Other"), store.FileOf("Tidepost")}));
    held.Release();
}

// Reads see the file as the writer last looked at it, each read having it look again: what this
// store saved at once, what another program wrote into the file once the writer has read it
// again, and nothing once the file is gone. The window thread never asks the disk for any of it.
TEST(QtSettingsStore, ReadsFollowTheFileOnDiskAsTheWriterReadsIt) {
    QTemporaryDir dir;
    QtSettingsStore store(dir.path());
    test::WindowThreadDiskUse windowUse(dir.path());
    struct Step {
        const char* what;
        std::function<void()> change;
        QString dir;
        int sectionSize;
    } steps[] = {
        {"nothing stored", [] {}, "html", 0},
        {"saved here", [&] { store.Save("Tidepost", "ElectronicForms", "Dir", "forms"); }, "forms", 1},
        {"written by another program",
         [&] {
             Settle(store);
             WriteBytes(store.FileOf("Tidepost"), "[ElectronicForms]\nDir=other forms\nLocalPort=8080\n");
         },
         "other forms", 2},
        {"saved here again", [&] { store.Save("Tidepost", "ElectronicForms", "Dir", "x"); }, "x", 2},
        {"written", [&] { Settle(store); }, "x", 2},
        {"changed by another program after this store's write",
         [&] { WriteBytes(store.FileOf("Tidepost"), "[ElectronicForms]\nDir=y\n"); }, "y", 1},
        {"the file removed", [&] { QFile::remove(store.FileOf("Tidepost")); }, "html", 0},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        // This read has the writer look; the next one shows what it found.
        store.Get("Tidepost", "ElectronicForms", "Dir", "html");
        Settle(store);
        EXPECT_EQ(store.Get("Tidepost", "ElectronicForms", "Dir", "html"), step.dir);
        EXPECT_EQ(store.GetSection("Tidepost", "ElectronicForms").size(), step.sectionSize);
    }
    EXPECT_EQ(windowUse.Uses(), QStringList());
}

// A file another program changes while this store's write is waiting is taken as it is then: the
// write changes only its own keys, and the store reads the result again.
TEST(QtSettingsStore, AWriteKeepsWhatAnotherProgramWroteBeforeIt) {
    QTemporaryDir dir;
    test::HeldFlushes held;
    QtSettingsStore store(dir.path());
    const QString file = store.FileOf("Tidepost");
    EXPECT_EQ(store.Get("Tidepost", "Config", "Theirs", "none"), "none");
    store.Save("Other", "Config", "A", "1");
    ASSERT_TRUE(held.WaitForAsked(1));
    store.Save("Tidepost", "Config", "Mine", "1");
    WriteBytes(file, "[Config]\nTheirs=2\n");
    held.Release();
    Settle(store);
    EXPECT_EQ(Bytes(file), "[Config]\nMine=1\nTheirs=2\n");
    EXPECT_EQ(store.Get("Tidepost", "Config", "Theirs", "none"), "2");
    EXPECT_EQ(store.Get("Tidepost", "Config", "Mine", "none"), "1");
}

// A home folder that stops answering (a roaming share, a USB disk) holds no read and no change on
// the window thread: both answer from memory at once, the change is written once the folder
// answers, and the writer's look at the file waits there instead.
TEST(QtSettingsStore, AHungFolderHoldsNoReadAndNoChange) {
    QTemporaryDir dir;
    QtSettingsStore store(dir.path());
    QDir().mkpath(dir.path());
    WriteBytes(store.FileOf("Tidepost"), "[Config]\nA=1\n");
    EXPECT_EQ(store.Get("Tidepost", "Config", "A", ""), "1");
    Settle(store);

    test::HungFolder hung(dir.path());
    const auto readAndChange = [&] {
        EXPECT_EQ(store.Get("Tidepost", "Config", "A", ""), "1");
        ASSERT_TRUE(hung.WaitUntilHolding());
        EXPECT_TRUE(store.Save("Tidepost", "Config", "B", "2"));
        EXPECT_EQ(store.Get("Tidepost", "Config", "B", ""), "2");
        EXPECT_EQ(store.GetSection("Tidepost", "Config"), (QList<QPair<QString, QString>>{{"A", "1"}, {"B", "2"}}));
    };
    EXPECT_TRUE(test::EndsWithin(5s, readAndChange, [&] { hung.Answer(); })) << "a read waited for the folder";
    EXPECT_EQ(hung.OnWindowThread(), QStringList());
    EXPECT_EQ(Bytes(store.FileOf("Tidepost")), "[Config]\nA=1\n");

    hung.Answer();
    Settle(store);
    EXPECT_EQ(Bytes(store.FileOf("Tidepost")), "[Config]\nA=1\nB=2\n");
    EXPECT_EQ(store.FinishWrites(1s), QStringList());
}

// The end waits for a hung folder no longer than its bound and names the file whose changes it
// could not write.
TEST(QtSettingsStore, TheExitLetsGoOfAHungFolderWithinItsBound) {
    QTemporaryDir dir;
    QtSettingsStore store(dir.path());
    EXPECT_EQ(store.Get("Tidepost", "Config", "A", "none"), "none");
    test::HungFolder hung(dir.path());
    store.Save("Tidepost", "Config", "A", "1");
    ASSERT_TRUE(hung.WaitUntilHolding());
    store.Get("Tidepost", "Config", "A", "none");
    QStringList notWritten;
    EXPECT_TRUE(test::EndsWithin(5s, [&] { notWritten = store.FinishWrites(50ms); }, [&] { hung.Answer(); }));
    EXPECT_EQ(notWritten, QStringList{store.FileOf("Tidepost")});
    // What the end reads is still answered from memory.
    EXPECT_EQ(store.Get("Tidepost", "Config", "A", "none"), "1");
    EXPECT_EQ(hung.OnWindowThread(), QStringList());
}

// Once the program runs, an application whose file was never read answers at once from the
// changes made to it, and its file's settings show once the writer has read it.
TEST(QtSettingsStore, AnApplicationFirstReadDuringTheRunWaitsForNothing) {
    QTemporaryDir dir;
    QtSettingsStore store(dir.path());
    QDir().mkpath(dir.path());
    WriteBytes(store.FileOf("Other"), "[Config]\nA=1\nB=2\n");
    store.AnswerFromMemoryOnly();
    test::HungFolder hung(dir.path());
    const auto read = [&] {
        EXPECT_EQ(store.Get("Other", "Config", "A", "none"), "none");
        store.Save("Other", "Config", "B", "3");
        EXPECT_EQ(store.Get("Other", "Config", "B", "none"), "3");
    };
    EXPECT_TRUE(test::EndsWithin(5s, read, [&] { hung.Answer(); })) << "a first read waited for the folder";
    hung.Answer();
    Settle(store);
    EXPECT_EQ(store.Get("Other", "Config", "A", "none"), "1");
    EXPECT_EQ(store.Get("Other", "Config", "B", "none"), "3");
    EXPECT_EQ(Bytes(store.FileOf("Other")), "[Config]\nA=1\nB=3\n");
    EXPECT_EQ(hung.OnWindowThread(), QStringList());
}
