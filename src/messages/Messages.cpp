#include "messages/Messages.h"

#include "foundation/Foundation.h"

namespace tidepost {

Messages::Messages(Foundation& foundation, Link& link) : F(foundation), L(link), InboxStore(foundation.Writes) {}

}  // namespace tidepost
