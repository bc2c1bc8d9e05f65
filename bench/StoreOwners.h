#pragma once
#include "BenchApplication.h"
#include "foundation/Foundation.h"
#include "messages/Messages.h"
#include "support/SettleWrites.h"

namespace tidepost::bench {

// The store folders as a benchmark laid them, read by their owners as at the start: a store keeps
// and shows nothing before its owner has read its folder. The reads come back through the event
// loop, so the application is there first.
inline void ReadStoreFolders(Messages& m) {
    Application();
    m.InboxStore.Reload();
    m.EgcStore.Reload();
    m.SentItems.Reload();
    test::SettleWrites(m.F.Writes);
}

}  // namespace tidepost::bench
