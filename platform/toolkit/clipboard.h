// The system clipboard, as far as the game uses it: a bitmap held there, fetched or put.
#pragma once

#include "platform/raster/surface.h"

// True when the clipboard holds a picture in any format we can read (the bitmap format query).
bool ClipboardHasBitmap();
// Fetches the clipboard's picture as opaque pixels; false, with `out` empty, when there is none.
bool ClipboardGetBitmap(Picture& out);
// Puts a picture on the clipboard, replacing what was there.
void ClipboardSetBitmap(const Picture& p);
// Empties the clipboard.
void ClipboardClear();
