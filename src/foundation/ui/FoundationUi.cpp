/*
 * Registers itself as the foundation's dialogs for its lifetime and passes requests on to the
 * debug log and language windows.
 */
#include "foundation/ui/FoundationUi.h"

#include "foundation/Foundation.h"
#include "foundation/ui/BringToFront.h"
#include "foundation/ui/DebugLogWindow.h"
#include "foundation/ui/WindowOwner.h"

namespace tidepost {

FoundationUi::FoundationUi(Foundation& f) : F(f), DebugLog(f.Windows.DebugLog), LanguageSelect(f) {
    F.Windows.Dialogs = this;
}

FoundationUi::~FoundationUi() {
    // Clears the registration only if it still points here, so a replacement registered since
    // stays in place.
    if (F.Windows.Dialogs == this) F.Windows.Dialogs = nullptr;
}

void FoundationUi::ShowDebugLog() {
    DebugLogWindow& window = DebugLog.get();
    window.show();
    window.raise();
}

void FoundationUi::BringProgramToFront() { tidepost::BringProgramToFront(MainWindowOf(F)); }

}  // namespace tidepost
