#include "platform/RuntimeFolder.h"

#include <QStandardPaths>

namespace tidepost {

QString UserRuntimeFolder() {
    // Qt checks what the rule for the folder asks: owned by the user, mode 0700.
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
}

}  // namespace tidepost
