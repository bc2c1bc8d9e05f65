/*
 * Sets or removes the X11 owner property of a mapped window through Qt's XCB connection; builds
 * without XCB ignore both arguments.
 */
#include "platform/ui/WindowSystemOwner.h"

#include <QGuiApplication>
#include <QWindow>

#ifdef TIDEPOST_HAVE_XCB
#include <xcb/xcb.h>
#endif

namespace tidepost {

void TellWindowSystemOwner(QWindow& window, const QWindow* owner) {
#ifdef TIDEPOST_HAVE_XCB
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    // A window without a handle, or one that is hidden, has no mapped X window to change.
    if (x11 == nullptr || x11->connection() == nullptr || window.handle() == nullptr || !window.isVisible()) return;
    xcb_connection_t* connection = x11->connection();
    const auto id = static_cast<xcb_window_t>(window.winId());
    if (owner != nullptr && owner->handle() != nullptr) {
        const auto ownerId = static_cast<xcb_window_t>(owner->winId());
        // One 32-bit window id replaces any earlier owner.
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, 1,
                            &ownerId);
    } else {
        xcb_delete_property(connection, id, XCB_ATOM_WM_TRANSIENT_FOR);
    }
    // Sends the request now instead of waiting for Qt's next flush.
    xcb_flush(connection);
#else
    (void)window;
    (void)owner;
#endif
}

}  // namespace tidepost
