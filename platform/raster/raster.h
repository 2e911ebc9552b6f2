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
bool BitBlt(Surface& dest, int x, int y, int w, int h, const Surface& src, int sx, int sy, uint32_t rop);
int SetStretchBltMode(Surface& dest, int mode);
bool StretchBlt(Surface& dest, int x, int y, int w, int h, const Surface& src, int sx, int sy, int sw,
                int sh, uint32_t rop);
// Fills with dest.FillColor the area around (x, y) bounded by `border`; nothing when the seed has it.
bool FloodFill(Surface& dest, int x, int y, Color border);
// FLOODFILLSURFACE: fills the area of colour `c` around (x, y); FLOODFILLBORDER: as FloodFill.
bool ExtFloodFill(Surface& dest, int x, int y, Color c, int type);
int SelectClipRgn(Surface& dest, HRGN r);  // nullptr removes the clip
