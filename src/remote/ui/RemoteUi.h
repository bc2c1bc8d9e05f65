#pragma once
#include "foundation/ui/FormHolder.h"
#include "remote/ui/IRemoteDialogs.h"
#include "remote/ui/IRemoteWindows.h"
#include "remote/ui/RemotePasswordForm.h"
#include "remote/ui/RemoteUiContext.h"

namespace tidepost {

struct Remote;

// The remote area's window: the remote password dialog, created on first use. Made where the
// remote area is made and after it; the main menu opens it through IRemoteDialogs. The window is
// built with the context, and closes through IRemoteWindows.
struct RemoteUi final : IRemoteDialogs, IRemoteWindows {
    explicit RemoteUi(Remote& r);
    RemoteUi(const RemoteUi&) = delete;
    RemoteUi& operator=(const RemoteUi&) = delete;

    // Shows the dialog, creating it on first use; one already open comes to the front.
    void ShowRemotePasswordForm() override { RemotePasswordForms.get().ShowForm(); }
    void UnloadRemotePasswordForm() override { RemotePasswordForms.unload(); }

    // The area's state.
    Remote& R;
    // What the window is built with; before the window's holder, so that it is there first.
    RemoteUiContext Context;
    FormHolder<RemotePasswordForm> RemotePasswordForms{[this] { return new RemotePasswordForm(Context); }};
};

}  // namespace tidepost
