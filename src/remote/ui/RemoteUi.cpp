/*
 * The context is made from the area's foundation, with this object as closer.
 */
#include "remote/ui/RemoteUi.h"

#include "remote/Remote.h"

namespace tidepost {

RemoteUi::RemoteUi(Remote& r) : R(r), Context{r.F, *this} {}

}  // namespace tidepost
