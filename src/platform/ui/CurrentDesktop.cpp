/*
 * Copies the root window's current-desktop number onto a window's own desktop property through
 * XCB. It acts only when built with XCB and running on X11; elsewhere it does nothing.
 */
#include "platform/ui/CurrentDesktop.h"

#include <QGuiApplication>
#include <QWidget>
#include <cstdlib>
#include <cstring>

#ifdef TIDEPOST_HAVE_XCB
#include <xcb/xcb.h>
#endif

namespace tidepost {

#ifdef TIDEPOST_HAVE_XCB
namespace {

// Made if missing, since only-if-exists is 0. No reply gives XCB_ATOM_NONE; the reply is freed
// either way.
xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

}  // namespace
#endif

void OpenOnCurrentDesktop(QWidget& window) {
#ifdef TIDEPOST_HAVE_XCB
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    // Only a top-level window has a native window whose desktop property the window manager reads.
    if (x11 == nullptr || x11->connection() == nullptr || !window.isWindow()) return;
    xcb_connection_t* connection = x11->connection();
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const xcb_atom_t current = Atom(connection, "_NET_CURRENT_DESKTOP");
    const xcb_atom_t desktop = Atom(connection, "_NET_WM_DESKTOP");
    if (screen == nullptr || current == XCB_ATOM_NONE || desktop == XCB_ATOM_NONE) return;
    const xcb_get_property_cookie_t cookie =
        xcb_get_property(connection, 0, screen->root, current, XCB_ATOM_CARDINAL, 0, 1);
    xcb_get_property_reply_t* reply = xcb_get_property_reply(connection, cookie, nullptr);
    // Only a single 32-bit value is taken as the desktop number; any other reply leaves the window
    // as it was.
    if (reply != nullptr && reply->format == 32 && xcb_get_property_value_length(reply) == 4) {
        const uint32_t number = *static_cast<const uint32_t*>(xcb_get_property_value(reply));
        // The window's own native window, made now: it is read when the window is mapped.
        const auto id = static_cast<xcb_window_t>(window.winId());
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, desktop, XCB_ATOM_CARDINAL, 32, 1, &number);
        // Flushed at once so the property reaches the server before the window is mapped.
        xcb_flush(connection);
    }
    std::free(reply);
#else
    (void)window;
#endif
}

}  // namespace tidepost
