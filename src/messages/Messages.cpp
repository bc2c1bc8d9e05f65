#include "messages/Messages.h"

#include "foundation/Foundation.h"
#include "foundation/WorkingFolders.h"
#include "messages/IMessagesWindow.h"

namespace tidepost {

namespace {
constexpr int kSentItemsView = 2;
}  // namespace

Messages::Messages(Foundation& foundation, Link& link)
    : F(foundation),
      L(link),
      SentItems(foundation, FileCounters, StoreFolderRules::SentItems([&foundation] { return foundation.gOutboxDir; })),
      InboxStore(foundation, FileCounters, StoreFolderRules::Inbox([&foundation] { return foundation.gInboxDir; })),
      EgcStore(foundation, FileCounters, StoreFolderRules::Egc([&foundation] { return foundation.gEgcDir; })),
      RemoteConfig(foundation) {
    InboxStore.WaitingStarted = [this] { FolderWatch.Waiting(); };
    EgcStore.WaitingStarted = [this] { FolderWatch.Waiting(); };
    SentItems.WaitingStarted = [this] { FolderWatch.Waiting(); };
    // The sent-items view shown is made anew once its folder is read, and once a distress alert's
    // line is on the disk.
    SentItems.ShowAnew = [this] {
        if (Window && Window->MessageLogShown() == kSentItemsView) Window->OutboxButton_Click();
    };
}

Messages::~Messages() { OutBoxInstance.reset(); }

void LoadStoreFolders(Messages& m) {
    m.InboxStore.Load();
    m.EgcStore.Load();
}

bool StoreFoldersReady(Messages& m) {
    // A folder the settings name anew, or one whose read failed, is read again now.
    LoadStoreFolders(m);
    const bool reading = m.F.WorkingFolders.Pending() || m.StoreFoldersCheck.Pending() || m.InboxStore.FirstLoading() ||
                         m.EgcStore.FirstLoading();
    // A folder that does not answer holds no download: what arrives is fetched and alarmed, and
    // stays on the transceiver until it can be stored.
    return !reading || m.FolderWatch.NotAnswering();
}

}  // namespace tidepost
