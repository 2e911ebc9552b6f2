// teselora-e2e-dueno-portapapeles: another program that owns the X clipboard and offers a PNG,
// for the end-to-end tests of the clipboard button. But in mode mute, it answers the question
// for the formats (TARGETS); what it does when the PNG itself is asked for depends on its mode:
//   serve W H [CW CH]  hands over a black PNG of W x H whose header claims CW x CH
//   stall              never answers, and goes on owning the clipboard
//   vanish             ends at once, without answering
//   mute               answers nothing at all, not even what it holds
// It prints "ready" once it owns the clipboard, and runs until it is ended.
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tests/support/png.h"

namespace {

xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
    xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::strlen(name), name), nullptr);
    const xcb_atom_t a = r ? r->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(r);
    return a;
}

// Tells the requestor that its property holds the answer, or, with `property` none, that there is none.
void Notify(xcb_connection_t* c, const xcb_selection_request_event_t& req, xcb_atom_t property) {
    xcb_selection_notify_event_t n{};
    n.response_type = XCB_SELECTION_NOTIFY;
    n.time = req.time;
    n.requestor = req.requestor;
    n.selection = req.selection;
    n.target = req.target;
    n.property = property;
    xcb_send_event(c, 0, req.requestor, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&n));
    xcb_flush(c);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    std::string png;
    if (mode == "serve" && argc >= 4) {
        const auto w = static_cast<uint32_t>(std::atoi(argv[2])), h = static_cast<uint32_t>(std::atoi(argv[3]));
        const auto cw = argc >= 6 ? static_cast<uint32_t>(std::atoi(argv[4])) : 0u;
        const auto ch = argc >= 6 ? static_cast<uint32_t>(std::atoi(argv[5])) : 0u;
        png = testpng::BlackPng(w, h, cw, ch);
    } else if (mode != "stall" && mode != "vanish" && mode != "mute") {
        std::fprintf(stderr, "usage: %s serve W H [CW CH] | stall | vanish | mute\n", argv[0]);
        return 2;
    }

    int screenNumber = 0;
    xcb_connection_t* c = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(c)) return 3;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_window_t window = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      XCB_COPY_FROM_PARENT, 0, nullptr);
    const xcb_atom_t clipboard = Atom(c, "CLIPBOARD"), targets = Atom(c, "TARGETS"), pngType = Atom(c, "image/png");
    xcb_set_selection_owner(c, window, clipboard, XCB_CURRENT_TIME);
    xcb_get_selection_owner_reply_t* owner =
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, clipboard), nullptr);
    const bool owns = owner && owner->owner == window;
    std::free(owner);
    if (!owns) return 4;
    std::printf("ready\n");
    std::fflush(stdout);

    while (xcb_generic_event_t* e = xcb_wait_for_event(c)) {
        if ((e->response_type & 0x7F) == XCB_SELECTION_REQUEST && mode != "mute") {
            const auto req = *reinterpret_cast<xcb_selection_request_event_t*>(e);
            const xcb_atom_t property = req.property != XCB_ATOM_NONE ? req.property : req.target;
            if (req.target == targets) {
                const xcb_atom_t offered[] = {targets, pngType};
                xcb_change_property(c, XCB_PROP_MODE_REPLACE, req.requestor, property, XCB_ATOM_ATOM, 32, 2, offered);
                Notify(c, req, property);
            } else if (req.target == pngType && mode == "serve") {
                xcb_change_property(c, XCB_PROP_MODE_REPLACE, req.requestor, property, pngType, 8,
                                    static_cast<uint32_t>(png.size()), png.data());
                Notify(c, req, property);
            } else if (req.target == pngType && mode == "vanish") {
                std::free(e);
                xcb_disconnect(c);
                return 0;
            } else if (req.target != pngType) {
                Notify(c, req, XCB_ATOM_NONE);
            }  // stall: the PNG is never handed over
        }
        std::free(e);
    }
    xcb_disconnect(c);
    return 0;
}
