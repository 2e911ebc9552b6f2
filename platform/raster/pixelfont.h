// Our pixel faces read back from their TrueType files and drawn on surfaces without a font
// engine. The files hold, for every glyph, polygons that trace the edges of its design pixels
// (on-curve points only, simple glyphs), whole design pixels of advance, ascent and descent;
// a face drawn at its em or a whole multiple of it shows exactly those pixels, each a square
// of `scale` pixels, which is what a rasterizer makes of such outlines.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/raster/surface.h"

class PixelFont {
public:
    // The face in `bytes`, designed on a grid of `emPixels` pixels to the em. Null for a file
    // that is malformed or not of this kind (curves, composite glyphs, metrics off the grid).
    static std::unique_ptr<PixelFont> Load(const uint8_t* bytes, std::size_t size, int emPixels);

    // In design pixels; a line is Ascent() + Descent() high.
    int Ascent() const { return ascent_; }
    int Descent() const { return descent_; }
    int Width(const std::string& utf8) const;  // the sum of the advances
    // A line with its top-left corner at (x, y), every design pixel a square of `scale`
    // pixels, in colour c; through DrawAlphaMask, so the surface's clip region holds.
    void Draw(Surface& s, int x, int y, int scale, const std::string& utf8, Color c) const;

    // Whether a shaper would draw the text glyph by glyph as Draw does: no controls, marks,
    // invisible characters or special spaces, nothing outside Latin that the face lacks.
    // Text with any of those needs a shaper to come out as a font engine draws it.
    bool IsPlain(const std::string& utf8) const;

    // The glyph a character is drawn with: 0 (the face's box) for one it lacks.
    int GlyphFor(char32_t c) const;
    int GlyphCount() const { return static_cast<int>(glyphs_.size()); }

private:
    struct Point {
        int x, y;  // font units, y up
    };
    struct Glyph {
        int advance = 0;                          // design pixels
        std::vector<std::vector<Point>> contours;  // closed polygons
        // The design pixels, made on first use: ink of the box (left, top) from the pen
        // position and the line's top, `width` x `height`, 255 ink and 0 none.
        mutable bool rasterized = false;
        mutable int left = 0, top = 0, width = 0, height = 0;
        mutable std::vector<uint8_t> ink;
    };
    int unitsPerPixel_ = 0;
    int ascent_ = 0, descent_ = 0;
    std::map<char32_t, int> cmap_;
    std::vector<Glyph> glyphs_;

    const Glyph& Rasterized(int glyph) const;
    template <class F>
    void ForEachGlyph(const std::string& utf8, F f) const;
};
