/*
 * Tests the inbox download cycle against a simulated transceiver shell. A listing reply ("ls
 * IN.*") starts a cycle only when none runs and the store folders have been looked through, and it
 * puts the log command ahead of whatever already waits in the queue. The log reply ("st -r") then
 * queues one "ty" fetch per listed IN entry, with options that depend on the product model. The
 * cycle ends, clearing the processing flag and stopping the MessageTimer, once nothing pending
 * holds it.
 */
#include <gtest/gtest.h>

#include "link/CommandQueue.h"
#include "messages/InboxFetch.h"
#include "messages/MessagesFixture.h"
#include "sim/SimShell.h"

using namespace tidepost;

namespace {

// Seeds three inbox messages received a minute apart (23:57, 23:58, 23:59 UTC), so every listing
// in these tests names IN.001 to IN.003.
struct InboxFetch : test::MessagesFixture {
    InboxFetch() {
        for (int i = 0; i < 3; ++i) {
            sim::SimMessage message;
            message.Received = QDateTime(QDate(2006, 12, 31), QTime(23, 57 + i), Qt::UTC);
            message.Body = QString("Message %1").arg(i + 1);
            shell.Inbox.Add(message);
        }
    }
    // The simulated transceiver's reply to a command.
    QString Answer(const QString& command) { return shell.ReplyTo(command); }
    // DownloadRunning and DownloadEnded are not opposites: a processing flag without the timer, or
    // the timer without the flag, fails both, so each check pins the two together.
    bool DownloadRunning() const { return f.gSession.ProcessingMsgs() && window.TimerOn("MessageTimer"); }
    bool DownloadEnded() const { return !f.gSession.ProcessingMsgs() && !window.TimerOn("MessageTimer"); }

    sim::SimShell shell;
};

// While the start still looks through the store folders a listing starts no download: a message
// stored meanwhile could be taken for one a crash left unindexed. The next poll's listing does.
TEST_F(InboxFetch, NoDownloadStartsBeforeTheStartHasLookedThroughTheStoreFolders) {
    f.gInboxDir = platform.DataFolder();
    m.StoreFoldersCheck.Start(f);
    // Leaving the writes unsettled keeps the store-folder look unfinished when the first listing
    // arrives.
    settleWrites = false;
    Dispatch(Answer("ls IN.*"));
    EXPECT_TRUE(DownloadEnded());
    EXPECT_TRUE(link.Dialogue.CommandQueue.isEmpty());

    // Once the writes settle the look is done, so the next listing may start the download.
    test::SettleWrites(f.Writes);
    Dispatch(Answer("ls IN.*"));
    EXPECT_TRUE(DownloadRunning());
    EXPECT_EQ(m.gInboxListing.size(), 3);
}

TEST_F(InboxFetch, ListingStartsTheCycleAndPutsTheLogFirst) {
    link.Dialogue.CommandQueue = "st -l\r\n";
    Dispatch(Answer("ls IN.*"));
    EXPECT_TRUE(DownloadRunning());
    ASSERT_EQ(m.gInboxListing.size(), 3);
    EXPECT_EQ(m.gInboxListing[2].Extension, "003");
    // The listing puts "\r\n" and "st -r\r\n" in front of the waiting "st -l\r\n", which gives
    // "\r\nst -r\r\nst -l\r\n".
    EXPECT_EQ(link.Dialogue.CommandQueue, "\r\nst -r\r\nst -l\r\n");

    // A listing that arrives while the cycle runs changes nothing.
    shell.Inbox.Remove(3);
    Dispatch(Answer("ls IN.*"));
    EXPECT_EQ(m.gInboxListing.size(), 3);
    EXPECT_EQ(link.Dialogue.CommandQueue, "\r\nst -r\r\nst -l\r\n");
}

TEST_F(InboxFetch, LogIsNotQueuedTwice) {
    // The log command already waits, second in the queue, so the listing adds nothing.
    link.Dialogue.CommandQueue = "se -p\r\nst -r\r\n";
    HandleInboxListing(m, Answer("ls IN.*"));
    EXPECT_EQ(link.Dialogue.CommandQueue, "se -p\r\nst -r\r\n");
}

TEST_F(InboxFetch, LogQueuesOneFetchPerListedMessageWithTheModelsOptions) {
    // Models 0, 13 and 18 fetch with " -b -k"; models 1 and 6 fetch with " -b" only.
    const std::pair<int, const char*> cases[] = {{0, " -b -k"}, {1, " -b"}, {6, " -b"}, {13, " -b -k"}, {18, " -b -k"}};
    for (const auto& [model, options] : cases) {
        f.gSession.SetProductModel(model);
        link.Dialogue.CommandQueue.clear();
        // Clearing the flag lets each round's listing start a fresh cycle, since a listing that
        // arrives while a cycle runs is ignored.
        f.gSession.SetProcessingMsgs(false);
        Dispatch(Answer("ls IN.*"));
        // The two lines the listing queued are taken off as the engine sends them, so the queue
        // holds only the fetches checked below.
        ASSERT_EQ(TakeFirstCommandLine(link), "\r\n");
        ASSERT_EQ(TakeFirstCommandLine(link), "st -r\r\n");
        Dispatch(Answer("st -r"));
        ASSERT_EQ(m.gInboxLog.size(), 3);
        EXPECT_EQ(m.gInboxLog[1].Name, "IN.002");
        const QString o = options;
        EXPECT_EQ(link.Dialogue.CommandQueue, "ty IN.001" + o + "\r\nty IN.002" + o + "\r\nty IN.003" + o + "\r\n") << model;
        EXPECT_TRUE(DownloadRunning());
    }
}

TEST_F(InboxFetch, ModelSixFetchesMessageFiveWithTheShortOptions) {
    f.gSession.SetProductModel(6);
    InboxListEntry e;
    e.Name = "IN";
    e.Extension = "005";
    QueueInboxFetch(link, "IN", {e});
    EXPECT_EQ(link.Dialogue.CommandQueue, "ty IN.005 -b\r\n");
}

TEST_F(InboxFetch, DuplicateEntriesAreFetchedTwiceAndOtherNamesNever) {
    // Names are matched exactly: "EGC" and lower-case "in" are skipped, while the repeated IN.004
    // entry is fetched twice.
    InboxListEntry a{"IN", "004", {}, 10};
    InboxListEntry other{"EGC", "004", {}, 10};
    InboxListEntry lower{"in", "007", {}, 10};
    QueueInboxFetch(link, "IN", {a, other, lower, a});
    EXPECT_EQ(link.Dialogue.CommandQueue, "ty IN.004 -b -k\r\nty IN.004 -b -k\r\n");
}

TEST_F(InboxFetch, EmptyListingEndsTheCycleAfterTheLog) {
    shell.Inbox.Messages.clear();
    Dispatch(Answer("ls IN.*"));
    // A listing with no messages still yields one entry whose name is empty, and the cycle runs
    // until the log reply ends it.
    ASSERT_EQ(m.gInboxListing.size(), 1);
    EXPECT_TRUE(m.gInboxListing[0].Name.isEmpty());
    EXPECT_TRUE(DownloadRunning());
    link.Dialogue.CommandQueue.clear();
    Dispatch(Answer("st -r"));
    EXPECT_TRUE(link.Dialogue.CommandQueue.isEmpty());
    EXPECT_TRUE(DownloadEnded());
}

// The three places that end a download: the log with nothing to fetch (deletes left over from an
// earlier cycle do not hold it), each stored message (fetches and deletes both hold it), and the
// answer to the last delete.
TEST_F(InboxFetch, EndOfDownloadRule) {
    // A queued "delete IN.001" does not hold a download that waits only for fetches, yet
    // upper-case "DELETE IN.001" holds one that waits for deletes. A lower-case "ty in.002" holds
    // both kinds.
    struct Case {
        const char* queue;
        InboxPending pending;
        bool ends;
    };
    const Case cases[] = {
        {"", InboxPending::Fetches, true},
        {"delete IN.001\r\n", InboxPending::Fetches, true},
        {"ty in.002 -b -k\r\n", InboxPending::Fetches, false},
        {"", InboxPending::FetchesAndDeletes, true},
        {"st -l\r\n", InboxPending::FetchesAndDeletes, true},
        {"DELETE IN.001\r\n", InboxPending::FetchesAndDeletes, false},
        {"ty IN.002 -b -k\r\n", InboxPending::FetchesAndDeletes, false},
    };
    for (const Case& c : cases) {
        f.gSession.SetProcessingMsgs(true);
        window.SetMessageTimerEnabled(true);
        link.Dialogue.CommandQueue = c.queue;
        EXPECT_EQ(EndInboxDownloadWhenDone(link, c.pending), c.ends) << c.queue;
        EXPECT_EQ(DownloadEnded(), c.ends) << c.queue;
        // The rule only reads the queue and never changes it.
        EXPECT_EQ(link.Dialogue.CommandQueue, c.queue);
    }

    f.gSession.SetProcessingMsgs(true);
    window.SetMessageTimerEnabled(true);
    link.Dialogue.CommandQueue = "delete IN.002\r\n";
    // The answer to the first delete keeps the download running while "delete IN.002" still waits;
    // only the answer to the last one ends it.
    Dispatch(Answer("delete IN.001"));
    EXPECT_TRUE(DownloadRunning());
    link.Dialogue.CommandQueue.clear();
    Dispatch(Answer("delete IN.002"));
    EXPECT_TRUE(DownloadEnded());
}

TEST_F(InboxFetch, FindListingEntryTakesTheLastExactMatch) {
    const QList<InboxListEntry> listing = {{"IN", "001", {}, 1}, {"IN", "002", {}, 2}, {"IN", "001", {}, 3}};
    // IN.001 sits at indices 0 and 2, and the later index wins. A different case, a missing name
    // or an empty list each give -1.
    EXPECT_EQ(FindListingEntry("IN", "001", listing), 2);
    EXPECT_EQ(FindListingEntry("IN", "002", listing), 1);
    EXPECT_EQ(FindListingEntry("in", "001", listing), -1);
    EXPECT_EQ(FindListingEntry("IN", "003", listing), -1);
    EXPECT_EQ(FindListingEntry("IN", "001", {}), -1);
}

TEST_F(InboxFetch, FindInLogEntryTakesTheLastExactMatch) {
    // Log entries are matched by the full "NAME.EXT" text, under the same last-exact-match rule.
    m.gInboxLog = {InLogEntry{}, InLogEntry{}, InLogEntry{}};
    m.gInboxLog[0].Name = "IN.001";
    m.gInboxLog[1].Name = "IN.002";
    m.gInboxLog[2].Name = "IN.001";
    EXPECT_EQ(FindInLogEntry(m, "IN.001"), 2);
    EXPECT_EQ(FindInLogEntry(m, "IN.002"), 1);
    EXPECT_EQ(FindInLogEntry(m, "in.002"), -1);
    EXPECT_EQ(FindInLogEntry(m, "IN.009"), -1);
}

}  // namespace
