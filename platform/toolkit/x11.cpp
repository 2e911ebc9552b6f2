#include "platform/toolkit/x11.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace toolkit_detail {

xcb_connection_t* XConnection() {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

uint32_t XAtom(const char* name) {
    xcb_connection_t* x = XConnection();
    if (!x) return XCB_ATOM_NONE;
    xcb_intern_atom_reply_t* r =
        xcb_intern_atom_reply(x, xcb_intern_atom(x, 1, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    const uint32_t atom = r ? r->atom : uint32_t{XCB_ATOM_NONE};
    std::free(r);
    return atom;
}

}  // namespace toolkit_detail
