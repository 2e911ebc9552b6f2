// The system clipboard, as far as the game uses it: a bitmap held there, fetched or put.
#pragma once

#include <memory>

#include "platform/raster/surface.h"

// True when the clipboard holds a picture in any format we can read (the bitmap format query),
// and when another program holds it without saying what it holds.
bool ClipboardHasBitmap();
// Fetches the clipboard's picture as opaque pixels, whatever its size (the game measures it
// first, with ReadClipboardPicture); false, with `out` empty, when there is none.
bool ClipboardGetBitmap(Picture& out);
// Puts a picture on the clipboard, replacing what was there.
void ClipboardSetBitmap(const Picture& p);
// Empties the clipboard.
void ClipboardClear();

enum class ClipboardRead {
    Nothing,     // the clipboard holds no picture
    Unreadable,  // it offers one, but its owner did not hand it over, or not as a picture we
                 // read; or another program holds it and does not say what it holds
    Measured,    // `out` holds it, with its size
};

// The clipboard's picture as its owner handed it over, measured but not decoded, so that a
// picture too large for the game is refused before it takes any memory of its own.
class ClipboardPicture {
public:
    ClipboardPicture();
    ~ClipboardPicture();
    ClipboardPicture(ClipboardPicture&&) noexcept;
    ClipboardPicture& operator=(ClipboardPicture&&) noexcept;

    int width() const { return width_; }
    int height() const { return height_; }
    // Decodes it as opaque pixels of the size measured: 0, 7 for a picture larger than we
    // decode, 481 for one we cannot (damaged, or not of the size its header claims).
    int Decode(Picture& out) const;

private:
    friend ClipboardRead ReadClipboardPicture(ClipboardPicture& out);
    struct Held;
    std::unique_ptr<Held> held_;
    int width_ = 0, height_ = 0;
};

// One fetch of the clipboard's picture, in the most compact format offered; a clipboard whose
// owner does not answer costs the toolkit's own wait (5 s on X) and gives Unreadable.
ClipboardRead ReadClipboardPicture(ClipboardPicture& out);
