// The game's text font: our own pixel faces, drawn for the widths of the classic bitmap face
// the windows' layouts were made for ("MS Sans Serif" at 96 dots per inch), so that every text
// fits the box the layout gives it. Three sizes, each regular and bold:
//
//   cell  ascent  em  points   capitals  small letters  used by
//    13     11    11   8.25        8          6         the windows, labels, hints, switches
//    16     13    13   9.75       10          7         the message text, two dialog buttons
//    20     16    16   12         12          9         the message title, the help button
//
// A design's character grids list the printable ASCII characters, the marks and the Latin-1
// characters Spanish needs; the other accented letters are composed of a letter and a mark.
// Bold is the regular face with every pixel doubled to its right and one pixel more of advance,
// as the classic face is made bold.
#pragma once

#include <string>
#include <vector>

#include "tools/make-assets/truetype.h"

namespace assetgen {

// The grids of each design: a glyph starts with a line "@X T", X the character (or "notdef",
// "space", "dotless-i", or a mark: "acute", "grave", "circumflex", "tilde", "ring",
// "diaeresis" and "cedilla" over or under small letters, capitalised over capitals) and T the
// cell row of its first grid row; its rows follow, '#' ink and '.' none, as wide as its
// advance. A diaeresis grid is one dot, placed twice.
const char* TextFontGrids13();
const char* TextFontGrids16();
const char* TextFontGrids20();

// Regular then bold of each size, the 13-pixel cell first.
const std::vector<PixelFace>& TextFaces();
const PixelFace& TextFace(int cell, bool bold);  // throws std::invalid_argument for another
// Its file under assets/: "fonts/teselora-13.ttf", "fonts/teselora-13-bold.ttf".
std::string TextFontFile(const PixelFace& face);

// The width of a text in pixels, the sum of its characters' advances (the notdef glyph's for a
// character the face lacks).
int TextAdvance(const PixelFace& face, const std::string& utf8);
// The text with its cell's top-left corner at (x, y).
void DrawFaceText(Image& img, const PixelFace& face, int x, int y, const std::string& utf8, uint32_t colour);

}  // namespace assetgen
