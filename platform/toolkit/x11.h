// What the toolkit asks of X itself, where Qt does not tell. Off X these answer "none".
#pragma once

#include <cstdint>

struct xcb_connection_t;

namespace toolkit_detail {

xcb_connection_t* XConnection();   // Qt's own connection; null off X
uint32_t XAtom(const char* name);  // an atom that exists already, or 0 (None)

}  // namespace toolkit_detail
