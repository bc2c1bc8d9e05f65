#pragma once

#include "foundation/IFoundationDialogs.h"
#include "foundation/ui/DebugLogHolder.h"
#include "foundation/ui/LanguageSelectHolder.h"

namespace tidepost {

struct Foundation;

// The foundation's own windows, each created on first use. Made where the foundation is made and
// after it; while it lives the foundation reaches them (Foundation::Windows.Dialogs), and the
// debug log's lines go to the log window once that is loaded.
struct FoundationUi final : IFoundationDialogs {
    explicit FoundationUi(Foundation& f);
    ~FoundationUi() override;
    FoundationUi(const FoundationUi&) = delete;
    FoundationUi& operator=(const FoundationUi&) = delete;

    void ShowLanguageDialog(bool IsStartup) override { LanguageSelect.ShowDialog(IsStartup); }
    void UnloadLanguageDialog() override { LanguageSelect.unload(); }
    void ShowDebugLog() override;
    void BringProgramToFront() override;

    Foundation& F;
    DebugLogHolder DebugLog;
    LanguageSelectHolder LanguageSelect;
};

}  // namespace tidepost
