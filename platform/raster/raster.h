// Raster operations between surfaces: every operation clips to the destination, the
// source and the destination's clip region first. One place decides each operation.
#pragma once

#include <cstdint>

#include "platform/raster/surface.h"

constexpr uint32_t SRCCOPY = 0x00CC0020;
constexpr uint32_t SRCAND = 0x008800C6;
constexpr uint32_t SRCINVERT = 0x00660046;
constexpr uint32_t NOTSRCCOPY = 0x00330008;
constexpr uint32_t DSTANDNOTSRC = 0x00220B24;  // destination AND NOT source (ternary 0x22)
constexpr int COLORONCOLOR = 3;
constexpr int FLOODFILLBORDER = 0;
constexpr int FLOODFILLSURFACE = 1;

// Copies within one surface whose rectangles overlap behave as through a separate buffer.
// Only the part whose source lies inside the source surface is drawn; the rest of the
// destination rectangle is left alone. False for an unknown operation; an empty size draws
// nothing.
bool BitBlt(Surface& dest, int x, int y, int w, int h, const Surface& src, int sx, int sy, uint32_t rop);
// Lays a masked picture over a background: dest receives the same pixels as from the four steps
//   BitBlt(work, 0, 0, w, h, back, x, y, SRCCOPY); BitBlt(work, 0, 0, w, h, mask, 0, 0, SRCAND);
//   BitBlt(work, 0, 0, w, h, image, 0, 0, SRCINVERT); BitBlt(dest, x, y, w, h, work, 0, 0, SRCCOPY),
// in one pass that reads each source pixel once and writes each pixel of dest once, within
// dest's clip region. The work surface is then left alone: it takes those steps only where the
// one pass cannot stand for them (dest reaching where back does not, which the work surface's
// old pixels would fill; surfaces smaller than the rectangle; a surface in two roles). dest may
// be back: with back at (x, y) that is SRCAND with the mask and SRCINVERT with the image.
bool ComposeThroughMask(Surface& dest, int x, int y, int w, int h, const Surface& back, const Surface& mask,
                        const Surface& image, Surface& work);
int SetStretchBltMode(Surface& dest, int mode);  // answers the previous mode
// Nearest neighbour in every stretch mode: destination pixel (x + i, y + j) takes source
// pixel (sx + floor((i + 0.5) * sw / w), sy + floor((j + 0.5) * sh / h)), the one under its
// centre; pixels whose source lies outside the source surface are left alone. Sizes must be
// positive (no mirroring): otherwise nothing is drawn.
bool StretchBlt(Surface& dest, int x, int y, int w, int h, const Surface& src, int sx, int sy, int sw,
                int sh, uint32_t rop);
// The same from a picture that no surface holds (its pixels are opaque, as loaded).
bool StretchBlt(Surface& dest, int x, int y, int w, int h, const Picture& src, int sx, int sy, int sw, int sh,
                uint32_t rop);
// Fills with dest.FillColor the 4-connected area around (x, y) bounded by `border`; nothing
// (false) when the seed has that colour or lies outside the surface or the clip region.
// Pixels outside the clip region bound the area too. DrawMode does not apply.
bool FloodFill(Surface& dest, int x, int y, Color border);
// FLOODFILLSURFACE: fills the 4-connected area of colour `c` around (x, y), false when the seed
// is not of that colour; FLOODFILLBORDER: as FloodFill.
bool ExtFloodFill(Surface& dest, int x, int y, Color c, int type);
int SelectClipRgn(Surface& dest, HRGN r);  // nullptr removes the clip; answers the region's kind
