#include "messages/Messages.h"

#include "foundation/Foundation.h"

namespace tidepost {

Messages::Messages(Foundation& foundation, Link& link)
    : F(foundation),
      L(link),
      SentItems(foundation, Window),
      InboxStore(foundation, FileCounters, QStringLiteral("in"), [&foundation] { return foundation.gInboxDir; }),
      EgcStore(foundation, FileCounters, QStringLiteral("egc"), [&foundation] { return foundation.gEgcDir; }),
      RemoteConfig(foundation) {
    InboxStore.WaitingStarted = [this] { FolderWatch.Waiting(); };
    EgcStore.WaitingStarted = [this] { FolderWatch.Waiting(); };
    SentItems.WaitingStarted = [this] { FolderWatch.Waiting(); };
}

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
