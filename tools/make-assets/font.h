// Our own proportional pixel font for the text inside the pictures: capitals 7 pixels
// high, small letters 5, descenders 2, an accent row above; Spanish letters included.
// Glyph rows: 0 the accent row, 1..7 the capitals (the baseline under row 7), 8..9 the
// descenders. Bold doubles every stroke one pixel to the right.
#pragma once

#include <string>

#include "tools/make-assets/canvas.h"

namespace assetgen {

constexpr int kFontBaseline = 7;  // the glyph row of a capital's foot

// Width in pixels of the text, without the spacing after its last glyph.
// Throws std::invalid_argument for a character the font lacks.
int TextWidth(const std::string& utf8, bool bold = false);

// The pixels of the text with its glyph row 0 at `top` and its left edge at `x`.
Mask TextMask(int width, int height, int x, int top, const std::string& utf8, bool bold = false);

void DrawText(Image& img, int x, int top, const std::string& utf8, uint32_t colour, bool bold = false);

// The mask turned a quarter: counter-clockwise (text reading upwards) or clockwise.
Mask RotatedCounterClockwise(const Mask& m);
Mask RotatedClockwise(const Mask& m);

}  // namespace assetgen
