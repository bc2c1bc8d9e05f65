/*
 * Builds the run's foundation: it binds the platform, creates the four pointer-held helpers, each
 * but the folders check handed the foundation itself, and ties the background writer to the
 * platform's clock.
 */
#include "foundation/Foundation.h"

#include "foundation/FileDialogStart.h"
#include "foundation/LauncherNewsLog.h"
#include "foundation/WorkingFolderClaims.h"
#include "foundation/WorkingFolders.h"

namespace tidepost {

Foundation::Foundation(Platform& platform)
    : Os(platform),
      LauncherLog(std::make_unique<LauncherNewsLog>(*this)),
      HeldDialogStarts(std::make_unique<FileDialogStart>(*this)),
      HeldWorkingFolders(std::make_unique<WorkingFoldersCheck>()),
      HeldFolderClaims(std::make_unique<WorkingFolderClaims>(*this)) {
    Writes.StampCallsWith(platform.Clock);
}

// Defined here, where the helpers' headers are included, so each unique_ptr's deleter sees a
// complete type.
Foundation::~Foundation() = default;

}  // namespace tidepost
