#pragma once
#include <QString>

namespace tidepost {

// The user's runtime folder, where what only this user may see or take goes (the single-copy lock,
// the forms key file): $XDG_RUNTIME_DIR when it is the user's own and no one else may enter it,
// otherwise the one Qt makes for the user under the temporary folder; "" when neither is. A folder
// others can write is never given: anyone could take a file's name there first.
QString UserRuntimeFolder();

}  // namespace tidepost
