/*
 * Answers the toolkit's X questions over two connections: atom lookups borrow Qt's, which stays
 * open, while the screen look opens and closes its own and so needs no application object.
 */
#include "platform/toolkit/x11.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace toolkit_detail {

xcb_connection_t* XConnection() {
    // The cast also fails for a missing or non-GUI application, so qGuiApp is not touched then.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

uint32_t XAtom(const char* name) {
    xcb_connection_t* x = XConnection();
    if (!x) return XCB_ATOM_NONE;
    // The 1 means only-if-exists: an unknown name yields None instead of creating an atom.
    xcb_intern_atom_reply_t* r =
        xcb_intern_atom_reply(x, xcb_intern_atom(x, 1, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    const uint32_t atom = r ? r->atom : uint32_t{XCB_ATOM_NONE};
    std::free(r);
    return atom;
}

std::optional<XScreenLook> LookAtXScreen() {
    int screenNumber = 0;
    xcb_connection_t* c = xcb_connect(nullptr, &screenNumber);
    // A failed xcb_connect still returns an object, which has to be disconnected.
    if (xcb_connection_has_error(c)) {
        xcb_disconnect(c);
        return std::nullopt;
    }
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
    // Stops on the last screen: number 5 of two screens ends on the second.
    for (int i = 0; i < screenNumber && it.rem > 1; ++i) xcb_screen_next(&it);
    XScreenLook look;
    look.width = it.data->width_in_pixels;
    look.height = it.data->height_in_pixels;
    // The resources live on the first screen's root, whichever screen is used.
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    // The length counts 32-bit units, so up to 4 MiB is read.
    xcb_get_property_reply_t* p = xcb_get_property_reply(
        c, xcb_get_property(c, 0, root, XCB_ATOM_RESOURCE_MANAGER, XCB_ATOM_STRING, 0, 1 << 20), nullptr);
    if (p && p->type == XCB_ATOM_STRING)
        look.resources.assign(static_cast<const char*>(xcb_get_property_value(p)),
                              static_cast<size_t>(xcb_get_property_value_length(p)));
    std::free(p);
    xcb_disconnect(c);
    return look;
}

}  // namespace toolkit_detail
