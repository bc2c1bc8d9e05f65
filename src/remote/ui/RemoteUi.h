#pragma once
#include "foundation/ui/FormHolder.h"
#include "remote/ui/IRemoteDialogs.h"
#include "remote/ui/RemotePasswordForm.h"

namespace tidepost {

struct Foundation;
struct Remote;

// The remote area's window: the remote password dialog, created on first use. Made where the
// remote area is made and after it; the main menu opens it through IRemoteDialogs.
struct RemoteUi final : IRemoteDialogs {
    explicit RemoteUi(Remote& r);
    RemoteUi(const RemoteUi&) = delete;
    RemoteUi& operator=(const RemoteUi&) = delete;

    void ShowRemotePasswordForm() override { tidepost::ShowRemotePasswordForm(*this); }

    // The area's state; the foundation, which its window uses.
    Remote& R;
    Foundation& F;
    FormHolder<RemotePasswordForm> RemotePasswordForms{[this] { return new RemotePasswordForm(*this); }};
};

}  // namespace tidepost
