#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

#include "foundation/FileDialogStart.h"
#include "foundation/Foundation.h"
#include "foundation/MessageBoxQueue.h"
#include "platform/AtomicFile.h"
#include "support/ClockDrivenTimers.h"
#include "support/HungFolder.h"
#include "support/SettleWrites.h"
#include "support/TestPlatform.h"
#include "support/WindowThreadDiskUse.h"

using namespace tidepost;

namespace {

struct FileDialogStartTest : ::testing::Test {
    test::TestPlatform platform;
    Foundation f{platform.Os};
    test::ClockDrivenTimers timers{platform.Clock, {&f.DialogStarts.Bound()}};
    // Where each dialogue opened, in order, by its name.
    QList<std::pair<QString, DialogStart>> opened;

    FileDialogStartTest() { QDir().mkpath(Folder("Saved files")); }
    // A dialogue's folder is looked at on the writer: the window thread never touches the data folder.
    void SetUp() override { platform.ArmDiskGuard(); }
    QString Folder(const QString& name) const { return platform.DataFolder() + "/" + name; }
    void Ask(const QString& name, const QString& folder, QObject* receiver = nullptr) {
        f.DialogStarts.Ask(folder, receiver, [this, name](const DialogStart& start) { opened.append({name, start}); });
    }
    // The event loop runs what was posted to it, the looks' answers and the dialogs' openings.
    static void RunPosted() { QCoreApplication::sendPostedEvents(); }
    // The looks come back and their answers run.
    void SettleLooks() {
        ASSERT_TRUE(f.DialogStarts.Looks().WaitForAll(std::chrono::seconds(10)));
        RunPosted();
    }
    // Runs the answers as they come until only `count` looks are out (one held by its disk).
    void RunAnswersUntilOut(int count) {
        for (int i = 0; i < 5000 && f.DialogStarts.Looks().LooksOut() != count; ++i) {
            QThread::msleep(1);
            RunPosted();
        }
        ASSERT_EQ(f.DialogStarts.Looks().LooksOut(), count);
    }
    void PassTheBound() {
        const qsizetype before = opened.size();
        timers.AdvanceMs(kDialogFolderLookBound.count());
        EXPECT_EQ(opened.size(), before) << "never within the bound's tick";
        RunPosted();
    }
};

// Where a dialogue opens once its folder was looked at, and that it never opens within the call.
TEST_F(FileDialogStartTest, AFolderThereOpensInItselfOtherwiseTheHomeFolderSaysWhy) {
    platform.WriteDataFile("a file", "");
    const struct {
        const char* name;
        QString folder;
        QString opensIn;
        QString note;
    } cases[] = {
        {"a folder there", Folder("Saved files"), Folder("Saved files"), ""},
        {"with its last slash", Folder("Saved files") + "/", Folder("Saved files") + "/", ""},
        {"with backslashes", Folder("Saved files").replace('/', '\\'), Folder("Saved files"), ""},
        {"no folder there", Folder("gone"), QDir::homePath(),
         "The folder " + Folder("gone") + " was not found, so the dialog starts in your home folder."},
        {"a file, not a folder", Folder("a file"), QDir::homePath(),
         "The folder " + Folder("a file") + " was not found, so the dialog starts in your home folder."},
        {"none given", "", QDir::homePath(), ""},
    };
    test::WindowThreadDiskUse window(platform.DataFolder());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        opened.clear();
        Ask(c.name, c.folder);
        EXPECT_TRUE(opened.isEmpty()) << "the dialog opens from the event loop";
        SettleLooks();
        ASSERT_EQ(opened.size(), 1);
        EXPECT_EQ(opened[0].second.Folder, c.opensIn);
        EXPECT_EQ(opened[0].second.Note, c.note);
        EXPECT_FALSE(f.DialogStarts.Bound().isActive());
    }
    EXPECT_EQ(window.Uses().join("\n").toStdString(), "") << "the folders are looked at off the window thread";
    EXPECT_EQ(f.Writes.Handed(), 0u) << "never behind the data disk's writes";
}

// The data folder stops answering: the dialogue opens in the home folder once the bound has passed,
// saying why, and nothing of the folder is used on the window thread. While the look is held no
// other goes to the folder; once the disk answers the late look opens nothing, and the next
// dialogue opens in its folder again.
TEST_F(FileDialogStartTest, AFolderThatDoesNotAnswerOpensTheHomeFolderOnceTheBoundHasPassed) {
    std::optional<test::HungFolder> hung(std::in_place, platform.DataFolder());
    Ask("save", Folder("Saved files"));
    ASSERT_TRUE(hung->WaitUntilHolding());
    RunAnswersUntilOut(1);
    timers.AdvanceMs(kDialogFolderLookBound.count() - 1);
    RunPosted();
    EXPECT_TRUE(opened.isEmpty()) << "the bound has not passed yet";
    PassTheBound();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].second.Folder, QDir::homePath());
    EXPECT_EQ(opened[0].second.Note, "The folder " + Folder("Saved files") +
                                         " did not answer in time, so the dialog starts in your home folder.");

    // A second dialogue while the first look is still held: it joins that look.
    Ask("open", Folder("Saved files"));
    RunAnswersUntilOut(1);
    PassTheBound();
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[1].second.Folder, QDir::homePath());
    EXPECT_TRUE(hung->OnWindowThread().isEmpty()) << hung->OnWindowThread().join("\n").toStdString();
    EXPECT_EQ(hung->Held(), 1);

    hung->Answer();
    SettleLooks();
    EXPECT_EQ(opened.size(), 2) << "the late look opens nothing";
    Ask("save again", Folder("Saved files"));
    SettleLooks();
    ASSERT_EQ(opened.size(), 3);
    EXPECT_EQ(opened[2].second.Folder, Folder("Saved files"));
    EXPECT_EQ(opened[2].second.Note, "");
}

// A look held by the disk that comes back within the bound opens the dialogue in its folder. One
// asked for another folder meanwhile takes the place of the first and is looked at at once, on a
// thread of its own.
TEST_F(FileDialogStartTest, ALookBackWithinTheBoundOpensItsFolderALaterDialogueTakesItsPlace) {
    QDir().mkpath(Folder("Drafts"));
    std::optional<test::HungFolder> hung(std::in_place, Folder("Saved files"));
    Ask("save", Folder("Saved files"));
    ASSERT_TRUE(hung->WaitUntilHolding());
    timers.AdvanceMs(kDialogFolderLookBound.count() - 1);
    hung->Answer();
    SettleLooks();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].second.Folder, Folder("Saved files"));
    EXPECT_FALSE(f.DialogStarts.Bound().isActive());

    hung.emplace(Folder("Saved files"));
    Ask("save", Folder("Saved files"));
    ASSERT_TRUE(hung->WaitUntilHolding());
    timers.AdvanceMs(kDialogFolderLookBound.count() / 2);
    Ask("open", Folder("Drafts"));
    RunAnswersUntilOut(1);
    ASSERT_EQ(opened.size(), 2) << "the later dialogue took the place of the first";
    EXPECT_EQ(opened[1].first, "open");
    EXPECT_EQ(opened[1].second.Folder, Folder("Drafts"));
    hung->Answer();
    SettleLooks();
    EXPECT_EQ(opened.size(), 2);
}

// While the data disk's writes wait for it, a dialogue for a folder elsewhere (a USB stick, the
// home folder) opens in it at once: its look never queues behind them.
TEST_F(FileDialogStartTest, AFolderElsewhereOpensWhileTheDataDisksWritesWait) {
    QTemporaryDir stick;
    std::optional<test::HungFolder> hung(std::in_place, platform.DataFolder());
    const QString held = Folder("a file");
    f.Writes.Write(held, [held] { return WriteFileAtomic(held, "held"); });
    ASSERT_TRUE(hung->WaitUntilHolding());
    Ask("save", stick.path());
    SettleLooks();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].second.Folder, stick.path());
    EXPECT_EQ(opened[0].second.Note, "");
    Ask("home", "");
    SettleLooks();
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[1].second.Folder, QDir::homePath());
    EXPECT_TRUE(f.Writes.Busy()) << "the data disk's write still waits";
    hung->Answer();
    test::SettleWrites(f.Writes);
}

// The dialog looks at the home folder (its side bar) and at the program's working folder itself,
// wherever it starts: where either does not answer no dialogue opens, and the queued box names that
// folder, not the one asked for.
TEST_F(FileDialogStartTest, AHomeOrWorkingFolderThatDoesNotAnswerOpensNoDialogueAndIsNamed) {
    QTemporaryDir stick, working;
    const QString wasWorking = QDir::currentPath();
    for (const QString& silent : {QDir::homePath(), working.path()}) {
        SCOPED_TRACE(silent.toStdString());
        opened.clear();
        ASSERT_TRUE(QDir::setCurrent(silent == working.path() ? working.path() : wasWorking));
        std::optional<test::HungFolder> hung(std::in_place, silent);
        Ask("save", stick.path());
        ASSERT_TRUE(hung->WaitUntilHolding());
        RunAnswersUntilOut(1);
        PassTheBound();
        EXPECT_TRUE(opened.isEmpty());
        EXPECT_TRUE(MessageBoxWaits(f, "The folder " + silent + " did not answer in time, so the dialog does not open."));
        EXPECT_FALSE(MessageBoxWaits(
            f, "The folder " + stick.path() + " did not answer in time, so the dialog does not open."));
        hung->Answer();
        SettleLooks();
        EXPECT_TRUE(opened.isEmpty()) << "the late look opens nothing";
    }
    ASSERT_TRUE(QDir::setCurrent(wasWorking));
}

// A dialogue whose window has gone, or that a later one replaced before it opened, does not open.
TEST_F(FileDialogStartTest, ADialogueOfAWindowGoneOrReplacedDoesNotOpen) {
    auto window = std::make_unique<QObject>();
    Ask("gone", Folder("Saved files"), window.get());
    window.reset();
    SettleLooks();
    EXPECT_TRUE(opened.isEmpty());

    // Both want the home folder: only the later one opens.
    Ask("first", "");
    Ask("second", "");
    SettleLooks();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].first, "second");
}

// The reason is told in the language in use.
TEST_F(FileDialogStartTest, TheReasonIsInTheLanguageInUse) {
    f.Strings.SetMlLanguage(1049);
    Ask("save", Folder("gone"));
    SettleLooks();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].second.Note,
              "Папка " + Folder("gone") + " не найдена, поэтому диалог открывается в вашей домашней папке.");

    std::optional<test::HungFolder> hung(std::in_place, platform.DataFolder());
    Ask("open", Folder("Saved files"));
    ASSERT_TRUE(hung->WaitUntilHolding());
    RunAnswersUntilOut(1);
    PassTheBound();
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[1].second.Note, "Папка " + Folder("Saved files") +
                                         " не ответила вовремя, поэтому диалог открывается в вашей домашней папке.");
}

}  // namespace
