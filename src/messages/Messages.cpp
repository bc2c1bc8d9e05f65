#include "messages/Messages.h"

#include "foundation/Foundation.h"

namespace tidepost {

Messages::Messages(Foundation& foundation, Link& link)
    : F(foundation),
      L(link),
      SentItems(foundation, Window),
      InboxStore(foundation, QStringLiteral("in"), [&foundation] { return foundation.gInboxDir; }),
      EgcStore(foundation, QStringLiteral("egc"), [&foundation] { return foundation.gEgcDir; }),
      RemoteConfig(foundation) {}

}  // namespace tidepost
