#include <gtest/gtest.h>

#include <QLabel>

#include "editor/FolderViewsFixture.h"
#include "messages/LogFolder.h"
#include "support/HungFolder.h"

using namespace tidepost;
using namespace tidepost::test;

namespace {

// The sent-items view on screen, the message area's calls handed to it as the main window does.
struct SentItemsLoadingView : FolderViewsFixture {
    void SetUp() override {
        OutboxFixture::views.Shown = 2;
        OutboxFixture::views.OnOutboxButton = [this] { views.OutboxButton_Click(); };
        OutboxFixture::views.OnShowSentItemsLoading = [this](bool loading) { views.ShowSentItemsLoading(loading); };
        Write("OUT.IDX", Lines({SubmissionLine("26121001.out", "112", "1", "Delivered")}));
        FolderViewsFixture::SetUp();
    }
    QLabel* Note() const { return sent->findChild<QLabel*>("SentItemsLoading"); }
};

// A view opened while its folder does not answer never waits for it: it says that the sent items
// are being read, and shows them once its owner has read them; the word goes then.
TEST_F(SentItemsLoadingView, AViewOpenedBeforeItsFolderIsReadSaysSoAndFillsOnceItIs) {
    {
        HungFolder hung(outbox);
        m.SentItems.Reload();
        ASSERT_TRUE(hung.WaitUntilHolding());
        views.OutboxButton_Click();
        ASSERT_NE(Note(), nullptr);
        EXPECT_TRUE(Note()->isVisibleTo(sent.get()));
        EXPECT_EQ(Note()->text(), "The sent items are being read from the disk...");
        EXPECT_EQ(Note()->accessibleName(), Note()->text());
        EXPECT_EQ(sent->Rows(), 1);
        EXPECT_EQ(hung.OnWindowThread(), QStringList{});
        hung.Answer();
    }
    SettleWrites(f.Writes);
    EXPECT_FALSE(Note()->isVisibleTo(sent.get()));
    EXPECT_EQ(Column(*sent, 0), QStringList{"26121001.out"});
}

}  // namespace
