// A TrueType file from a pixel font. Each glyph's outline traces the edges of its pixels on a
// grid of kUnitsPerPixel font units, and the em is the face's pixel size in such pixels, so at
// that pixel size (or a whole multiple of it) every design pixel falls exactly on screen pixels
// and a rasteriser without antialiasing draws the design as it is.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/make-assets/canvas.h"
#include "tools/make-assets/formats.h"

namespace assetgen {

constexpr int kUnitsPerPixel = 64;

struct PixelGlyph {
    uint32_t codepoint = 0;
    int advance = 0;  // pixels from this glyph's origin to the next one's
    Mask ink;         // advance wide (or wider), ascent + descent high; row 0 is the cell's top
};

struct PixelFace {
    std::string family;  // "Teselora 13"
    bool bold = false;
    int pixelSize = 0;   // the em in pixels
    int ascent = 0;      // pixels above the baseline
    int descent = 0;     // pixels below it
    int capHeight = 0;
    int xHeight = 0;
    PixelGlyph notdef;               // drawn for every character the face lacks
    std::vector<PixelGlyph> glyphs;  // ascending, distinct code points of the Basic Multilingual Plane
};

// The closed outlines of a set of pixels, corners only, in pixel coordinates (y down): outer
// boundaries run counter-clockwise on screen, holes clockwise, so that with y turned up, as
// fonts have it, outer contours are clockwise as TrueType wants them.
std::vector<std::vector<PointI>> TraceOutlines(const Mask& ink);

// The whole font file; always the same bytes for the same face.
Bytes EncodeTrueType(const PixelFace& face);

}  // namespace assetgen
