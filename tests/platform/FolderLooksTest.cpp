#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <chrono>
#include <map>
#include <memory>
#include <optional>

#include "platform/FolderLooks.h"
#include "support/EndsWithin.h"
#include "support/HungFolder.h"

using namespace tidepost;
using namespace std::chrono_literals;

namespace {

struct FolderLooksTest : ::testing::Test {
    QTemporaryDir root;
    std::optional<FolderLooks> looks{std::in_place};
    // Each folder's answers, in the order they came.
    std::map<QString, std::vector<bool>> answers;

    FolderLooksTest() {
        for (const char* name : {"there", "hung", "a", "b", "c", "d", "e"}) QDir(root.path()).mkpath(name);
        QFile file(Folder("a file"));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    }
    QString Folder(const QString& name) const { return root.path() + "/" + name; }
    void Look(const QString& folder, QObject* receiver = nullptr) {
        looks->Look(folder, receiver, [this, folder](bool found) { answers[folder].push_back(found); });
    }
    // Runs the answers posted so far, until `count` folders are looked at (a look counts as out
    // until its answer has run); false when that does not come within seconds.
    bool RunAnswersUntilOut(int count) {
        for (int i = 0; i < 5000; ++i) {
            QCoreApplication::sendPostedEvents();
            if (looks->LooksOut() == count) return true;
            QThread::msleep(1);
        }
        return false;
    }
};

// A folder is found there; a missing folder, a file and an empty name are not. Every answer comes
// from the event loop, never within the call.
TEST_F(FolderLooksTest, AFolderIsFoundThereAFileOrAMissingOneIsNot) {
    const struct {
        const char* name;
        QString folder;
        bool found;
    } cases[] = {
        {"a folder", Folder("there"), true},
        {"with its last slash", Folder("there") + "/", true},
        {"missing", Folder("gone"), false},
        {"a file", Folder("a file"), false},
        {"no name", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Look(c.folder);
        EXPECT_TRUE(answers[c.folder].empty()) << "answered from the event loop";
        ASSERT_TRUE(RunAnswersUntilOut(0));
        EXPECT_EQ(answers[c.folder], std::vector<bool>{c.found});
    }
}

// A folder that does not answer holds its own look only: a look at another folder answers
// meanwhile, a second asker of the held folder joins its look (no second one goes to the disk),
// and both are answered once it is back. An asker whose receiver went is not answered.
TEST_F(FolderLooksTest, AFolderThatDoesNotAnswerHoldsOnlyItsOwnLook) {
    std::optional<test::HungFolder> hung(std::in_place, Folder("hung"));
    Look(Folder("hung"));
    ASSERT_TRUE(hung->WaitUntilHolding());
    Look(Folder("there"));
    auto gone = std::make_unique<QObject>();
    Look(Folder("hung"), gone.get());
    EXPECT_EQ(looks->LooksOut(), 2);
    ASSERT_TRUE(RunAnswersUntilOut(1));
    EXPECT_EQ(answers[Folder("there")], std::vector<bool>{true});
    EXPECT_TRUE(answers[Folder("hung")].empty());

    gone.reset();
    hung->Answer();
    ASSERT_TRUE(RunAnswersUntilOut(0));
    EXPECT_EQ(answers[Folder("hung")], std::vector<bool>{true}) << "once: the asker whose window went is not answered";
    EXPECT_EQ(hung->Held(), 1) << "one look went to the disk";
    EXPECT_TRUE(hung->OnWindowThread().isEmpty());
}

// Past the bound of looks out a look asked gets no answer, and none goes to the disk; once one is
// back, its thread looks again.
TEST_F(FolderLooksTest, LooksPastTheBoundAreNotHandedOver) {
    std::vector<std::unique_ptr<test::HungFolder>> hung;
    const QStringList names{"a", "b", "c", "d"};
    ASSERT_EQ(names.size(), kMaxFolderLooksOut);
    for (const QString& name : names) {
        hung.push_back(std::make_unique<test::HungFolder>(Folder(name)));
        Look(Folder(name));
        ASSERT_TRUE(hung.back()->WaitUntilHolding());
    }
    test::HungFolder fifth(Folder("e"));
    Look(Folder("e"));
    EXPECT_EQ(looks->LooksOut(), kMaxFolderLooksOut);
    hung.front()->Answer();
    ASSERT_TRUE(RunAnswersUntilOut(kMaxFolderLooksOut - 1));
    EXPECT_EQ(fifth.Held(), 0) << "the look past the bound was never handed over";
    EXPECT_TRUE(answers[Folder("e")].empty());

    fifth.Answer();
    Look(Folder("e"));
    ASSERT_TRUE(RunAnswersUntilOut(kMaxFolderLooksOut - 1));
    EXPECT_EQ(answers[Folder("e")], std::vector<bool>{true});
    for (const auto& folder : hung) folder->Answer();
    ASSERT_TRUE(RunAnswersUntilOut(0));
}

// The end lets go of a look the disk holds: the program's exit never waits for a folder.
TEST_F(FolderLooksTest, TheEndDoesNotWaitForALookHeld) {
    test::HungFolder hung(Folder("hung"));
    Look(Folder("hung"));
    ASSERT_TRUE(hung.WaitUntilHolding());
    EXPECT_FALSE(looks->WaitForAll(10ms));
    EXPECT_TRUE(test::EndsWithin(5s, [&] { looks.reset(); }, [&] { hung.Answer(); }));
    hung.Answer();
    // The thread let go of comes back to nothing.
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(answers.empty());
}

}  // namespace
