// What the toolkit asks of X itself, where Qt does not tell. Off X these answer "none".
#pragma once

#include <cstdint>
#include <optional>
#include <string>

struct xcb_connection_t;

namespace toolkit_detail {

xcb_connection_t* XConnection();   // Qt's own connection; null off X
uint32_t XAtom(const char* name);  // an atom that exists already, or 0 (None)

// The X screen the game will open on, seen through a connection of its own before Qt starts
// (Qt fixes its scale when the application object is made): its size in device pixels and the
// X resources the desktop set (RESOURCE_MANAGER). None when there is no X display.
struct XScreenLook {
    int width = 0, height = 0;
    std::string resources;
};
std::optional<XScreenLook> LookAtXScreen();

}  // namespace toolkit_detail
