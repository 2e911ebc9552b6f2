// teselora-xprobe: looks at a real X screen for the end-to-end tests, and asks a window to close or
// to take a size.
//   teselora-xprobe size                 prints "WIDTHxHEIGHT" of the screen
//   teselora-xprobe pixel X Y            prints the colour at (X, Y) as RRGGBB
//   teselora-xprobe shot FILE.png        saves a screenshot
//   teselora-xprobe count RRGGBB         prints how many screen pixels have that colour
//   teselora-xprobe crop X Y W H FILE.png [SCALE]   saves part of the screen, enlarged SCALE times
//   teselora-xprobe compare FILE.png X Y [W H]
//                                        prints how many pixels of the screen at (X, Y) differ
//                                        from the picture (from its top-left W x H part)
//   teselora-xprobe close PID            asks the largest window of process PID to close, as a
//                                        window manager's close button does (WM_DELETE_WINDOW)
//   teselora-xprobe resize PID W H       gives the largest window of process PID that size, as
//                                        a window manager does (ConfigureWindow; with no manager
//                                        running the request goes straight through)
//   teselora-xprobe cursor               prints the pointer's picture as "WIDTHxHEIGHT HOTX,HOTY"
//   teselora-xprobe firstrow X Y0 Y1 RRGGBB
//                                        prints the first y from Y0 to Y1 whose pixel at X is not
//                                        that colour, or -1
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <xcb/xcb.h>
#include <xcb/xfixes.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
    xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::strlen(name), name), nullptr);
    const xcb_atom_t a = r ? r->atom : 0;
    std::free(r);
    return a;
}

// The largest mapped top-level window of the process: a child of the root with its
// _NET_WM_PID. 0 when there is none.
xcb_window_t LargestWindowOf(xcb_connection_t* c, unsigned pid) {
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_atom_t netPid = Atom(c, "_NET_WM_PID");
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, screen->root), nullptr);
    if (!tree) return 0;
    xcb_window_t best = 0;
    long bestArea = 0;
    const xcb_window_t* children = xcb_query_tree_children(tree);
    for (int i = 0; i < xcb_query_tree_children_length(tree); ++i) {
        const xcb_window_t w = children[i];
        xcb_get_window_attributes_reply_t* attrs = xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, w), nullptr);
        const bool mapped = attrs && attrs->map_state == XCB_MAP_STATE_VIEWABLE;
        std::free(attrs);
        xcb_get_property_reply_t* p =
            xcb_get_property_reply(c, xcb_get_property(c, 0, w, netPid, XCB_ATOM_CARDINAL, 0, 1), nullptr);
        const bool ours = p && xcb_get_property_value_length(p) == 4 &&
                          *static_cast<const uint32_t*>(xcb_get_property_value(p)) == pid;
        std::free(p);
        xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c, xcb_get_geometry(c, w), nullptr);
        const long area = g ? long(g->width) * g->height : 0;
        std::free(g);
        if (mapped && ours && area > bestArea) {
            best = w;
            bestArea = area;
        }
    }
    std::free(tree);
    return best;
}

// A round trip before leaving: the X server drops what a client sent just before it hung up,
// when it sees the hang-up first.
void Disconnect(xcb_connection_t* c) {
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    xcb_disconnect(c);
}

int CloseWindowOf(unsigned pid) {
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        xcb_disconnect(c);
        return 3;
    }
    const xcb_window_t best = LargestWindowOf(c, pid);
    if (best == 0) {
        xcb_disconnect(c);
        return 4;
    }
    const xcb_atom_t protocols = Atom(c, "WM_PROTOCOLS"), deleteWindow = Atom(c, "WM_DELETE_WINDOW");
    xcb_client_message_event_t ev = {};
    ev.response_type = XCB_CLIENT_MESSAGE;
    ev.format = 32;
    ev.window = best;
    ev.type = protocols;
    ev.data.data32[0] = deleteWindow;
    ev.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(c, 0, best, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&ev));
    Disconnect(c);
    return 0;
}

int ResizeWindowOf(unsigned pid, unsigned width, unsigned height) {
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        xcb_disconnect(c);
        return 3;
    }
    const xcb_window_t w = LargestWindowOf(c, pid);
    if (w == 0) {
        xcb_disconnect(c);
        return 4;
    }
    const uint32_t size[] = {width, height};
    xcb_configure_window(c, w, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, size);
    Disconnect(c);
    return 0;
}

int PrintCursor() {
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c)) {
        xcb_disconnect(c);
        return 3;
    }
    std::free(xcb_xfixes_query_version_reply(c, xcb_xfixes_query_version(c, 4, 0), nullptr));
    xcb_xfixes_get_cursor_image_reply_t* r = xcb_xfixes_get_cursor_image_reply(c, xcb_xfixes_get_cursor_image(c), nullptr);
    if (!r) {
        xcb_disconnect(c);
        return 3;
    }
    std::printf("%dx%d %d,%d\n", r->width, r->height, r->xhot, r->yhot);
    std::free(r);
    xcb_disconnect(c);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "xcb");
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");  // the screen's own pixels, whatever the desktop's scale
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: teselora-xprobe size|pixel X Y|shot FILE|count RRGGBB|crop X Y W H FILE [SCALE]|"
                             "compare FILE X Y [W H]|close PID|resize PID W H|cursor|firstrow X Y0 Y1 RRGGBB\n");
        return 2;
    }
    if (std::strcmp(argv[1], "cursor") == 0) return PrintCursor();
    if (std::strcmp(argv[1], "close") == 0 && argc == 3) return CloseWindowOf(static_cast<unsigned>(std::atol(argv[2])));
    if (std::strcmp(argv[1], "resize") == 0 && argc == 5)
        return ResizeWindowOf(static_cast<unsigned>(std::atol(argv[2])), static_cast<unsigned>(std::atol(argv[3])),
                              static_cast<unsigned>(std::atol(argv[4])));
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return 3;
    const std::string cmd = argv[1];
    if (cmd == "size") {
        std::printf("%dx%d\n", screen->geometry().width(), screen->geometry().height());
        return 0;
    }
    const QImage shot = screen->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
    if (cmd == "pixel" && argc == 4) {
        const int x = std::atoi(argv[2]), y = std::atoi(argv[3]);
        if (!shot.valid(x, y)) return 4;
        std::printf("%06X\n", shot.pixel(x, y) & 0xFFFFFFu);
        return 0;
    }
    if (cmd == "shot" && argc == 3) return shot.save(QString::fromLocal8Bit(argv[2])) ? 0 : 5;
    if (cmd == "crop" && (argc == 7 || argc == 8)) {
        const QImage part = shot.copy(std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5]));
        const int scale = argc == 8 ? std::max(1, std::atoi(argv[7])) : 1;
        return part.scaled(part.size() * scale).save(QString::fromLocal8Bit(argv[6])) ? 0 : 5;
    }
    if (cmd == "compare" && (argc == 5 || argc == 7)) {
        QImage want = QImage(QString::fromLocal8Bit(argv[2])).convertToFormat(QImage::Format_RGB32);
        if (want.isNull()) return 5;
        if (argc == 7) want = want.copy(0, 0, std::atoi(argv[5]), std::atoi(argv[6]));
        const int x0 = std::atoi(argv[3]), y0 = std::atoi(argv[4]);
        long differ = 0;
        for (int y = 0; y < want.height(); ++y)
            for (int x = 0; x < want.width(); ++x)
                differ += !shot.valid(x0 + x, y0 + y) || (shot.pixel(x0 + x, y0 + y) & 0xFFFFFFu) != (want.pixel(x, y) & 0xFFFFFFu);
        std::printf("%ld\n", differ);
        return 0;
    }
    if (cmd == "count" && argc == 3) {
        const unsigned want = static_cast<unsigned>(std::strtoul(argv[2], nullptr, 16));
        long n = 0;
        for (int y = 0; y < shot.height(); ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(shot.constScanLine(y));
            for (int x = 0; x < shot.width(); ++x) n += (row[x] & 0xFFFFFFu) == want;
        }
        std::printf("%ld\n", n);
        return 0;
    }
    if (cmd == "firstrow" && argc == 6) {
        const int x = std::atoi(argv[2]), y0 = std::atoi(argv[3]), y1 = std::atoi(argv[4]);
        const unsigned colour = static_cast<unsigned>(std::strtoul(argv[5], nullptr, 16));
        int found = -1;
        for (int y = y0; y <= y1 && found < 0; ++y)
            if (shot.valid(x, y) && (shot.pixel(x, y) & 0xFFFFFFu) != colour) found = y;
        std::printf("%d\n", found);
        return 0;
    }
    return 2;
}
