/*
 * Builds the holders of SystemInfoForm, MobileNoChangeForm, TestSoundForm and CommandForm, each
 * with a lambda that builds its form from the shared context and a callback that unloads that same
 * holder. UnloadAll releases all four.
 */
#include "config/ui/StatusDialogs.h"

#include "config/ui/CommandForm.h"
#include "config/ui/MobileNoChangeForm.h"
#include "config/ui/SystemInfoForm.h"
#include "config/ui/TestSoundForm.h"

namespace tidepost {

StatusDialogs::StatusDialogs(ConfigUiContext& ctx)
    : SystemInfoForm([this] { return new tidepost::SystemInfoForm(m_ctx, [this] { SystemInfoForm.unload(); }); }),
      MobileNoChangeForm(
          [this] { return new tidepost::MobileNoChangeForm(m_ctx, [this] { MobileNoChangeForm.unload(); }); }),
      TestSoundForm([this] { return new tidepost::TestSoundForm(m_ctx, [this] { TestSoundForm.unload(); }); }),
      CommandForm([this] { return new tidepost::CommandForm(m_ctx, [this] { CommandForm.unload(); }); }),
      m_ctx(ctx) {}

StatusDialogs::~StatusDialogs() = default;

void StatusDialogs::UnloadAll() {
    SystemInfoForm.unload();
    MobileNoChangeForm.unload();
    TestSoundForm.unload();
    CommandForm.unload();
}

}  // namespace tidepost
