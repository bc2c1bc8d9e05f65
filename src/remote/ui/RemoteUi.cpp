#include "remote/ui/RemoteUi.h"

#include "remote/Remote.h"

namespace tidepost {

RemoteUi::RemoteUi(Remote& r) : R(r), F(r.F) {}

}  // namespace tidepost
