#include <QCoreApplication>
#include <QDir>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

#include "foundation/FileDialogStart.h"
#include "foundation/Foundation.h"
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
    // The event loop runs what was posted to it, the dialogs' openings among them.
    static void RunPosted() { QCoreApplication::sendPostedEvents(); }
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
        test::SettleWrites(f.Writes);
        ASSERT_EQ(opened.size(), 1);
        EXPECT_EQ(opened[0].second.Folder, c.opensIn);
        EXPECT_EQ(opened[0].second.Note, c.note);
        EXPECT_FALSE(f.DialogStarts.Bound().isActive());
    }
    EXPECT_EQ(window.Uses().join("\n").toStdString(), "") << "the folders are looked at on the writer";
}

// The data folder stops answering: the dialogue opens in the home folder once the bound has passed,
// saying why, and nothing of the folder is used on the window thread. While the look is held no
// other is handed over; once the disk answers the late look opens nothing, and the next dialogue
// opens in its folder again.
TEST_F(FileDialogStartTest, AFolderThatDoesNotAnswerOpensTheHomeFolderOnceTheBoundHasPassed) {
    std::optional<test::HungFolder> hung(std::in_place, platform.DataFolder());
    Ask("save", Folder("Saved files"));
    ASSERT_TRUE(hung->WaitUntilHolding());
    timers.AdvanceMs(kDialogFolderLookBound.count() - 1);
    RunPosted();
    EXPECT_TRUE(opened.isEmpty()) << "the bound has not passed yet";
    PassTheBound();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].second.Folder, QDir::homePath());
    EXPECT_EQ(opened[0].second.Note, "The folder " + Folder("Saved files") +
                                         " did not answer in time, so the dialog starts in your home folder.");

    // A second dialogue while the first look is still held: no second look joins it.
    const quint64 handed = f.Writes.Handed();
    Ask("open", Folder("Saved files"));
    EXPECT_EQ(f.Writes.Handed(), handed);
    PassTheBound();
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[1].second.Folder, QDir::homePath());
    EXPECT_TRUE(hung->OnWindowThread().isEmpty()) << hung->OnWindowThread().join("\n").toStdString();
    EXPECT_EQ(hung->Held(), 1);

    hung->Answer();
    test::SettleWrites(f.Writes);
    EXPECT_EQ(opened.size(), 2) << "the late look opens nothing";
    Ask("save again", Folder("Saved files"));
    test::SettleWrites(f.Writes);
    ASSERT_EQ(opened.size(), 3);
    EXPECT_EQ(opened[2].second.Folder, Folder("Saved files"));
    EXPECT_EQ(opened[2].second.Note, "");
}

// A look held by the disk that comes back within the bound opens the dialogue in its folder; one
// asked for another folder meanwhile is looked at once the first look is back.
TEST_F(FileDialogStartTest, ALookBackWithinTheBoundServesTheDialogueWaitingNow) {
    QDir().mkpath(Folder("Drafts"));
    std::optional<test::HungFolder> hung(std::in_place, platform.DataFolder());
    Ask("save", Folder("Saved files"));
    ASSERT_TRUE(hung->WaitUntilHolding());
    timers.AdvanceMs(kDialogFolderLookBound.count() / 2);
    Ask("open", Folder("Drafts"));
    timers.AdvanceMs(kDialogFolderLookBound.count() / 2);
    hung->Answer();
    test::SettleWrites(f.Writes);
    ASSERT_EQ(opened.size(), 1) << "the later dialogue took the place of the first";
    EXPECT_EQ(opened[0].first, "open");
    EXPECT_EQ(opened[0].second.Folder, Folder("Drafts"));
    EXPECT_EQ(hung->Held(), 1) << "the second look went through at once";
}

// A dialogue whose window has gone, or that a later one replaced before it opened, does not open.
TEST_F(FileDialogStartTest, ADialogueOfAWindowGoneOrReplacedDoesNotOpen) {
    auto window = std::make_unique<QObject>();
    Ask("gone", Folder("Saved files"), window.get());
    window.reset();
    test::SettleWrites(f.Writes);
    EXPECT_TRUE(opened.isEmpty());

    // Both open without a look (no folder): only the later one does.
    Ask("first", "");
    Ask("second", "");
    RunPosted();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].first, "second");
}

// The reason is told in the language in use.
TEST_F(FileDialogStartTest, TheReasonIsInTheLanguageInUse) {
    f.Strings.SetMlLanguage(1049);
    Ask("save", Folder("gone"));
    test::SettleWrites(f.Writes);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].second.Note,
              "Папка " + Folder("gone") + " не найдена, поэтому диалог открывается в вашей домашней папке.");

    std::optional<test::HungFolder> hung(std::in_place, platform.DataFolder());
    Ask("open", Folder("Saved files"));
    ASSERT_TRUE(hung->WaitUntilHolding());
    PassTheBound();
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[1].second.Note, "Папка " + Folder("Saved files") +
                                         " не ответила вовремя, поэтому диалог открывается в вашей домашней папке.");
}

}  // namespace
