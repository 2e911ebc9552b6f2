// The game's pictures drawn in code: the four hand cursors (pixel art from character
// grids) and the program icon, nine jigsaw pieces in three rows.
#pragma once

#include <string>
#include <vector>

#include "tools/make-assets/formats.h"

namespace assetgen {

constexpr int kCursorSize = 32;
constexpr int kHotSpotX = 12;  // the tip of the index finger, in every hand
constexpr int kHotSpotY = 1;
// The scales each hand is drawn at; at scale N it is 32N × 32N with its hot spot at
// (12N, N), still on the fingertip's outline.
constexpr int kCursorScales[] = {1, 2, 3, 4};

// The cursor names, lower case as the resource files are named:
// "manoindice", "manoblanca", "manoverde", "manoroja".
const std::vector<std::string>& CursorNames();

// A 32 × 32 hand with a blue cuff and a black outline on a transparent background, or at
// `scale` the same hand with `scale` times as many pixels, its steps smoothed into
// diagonals. Throws std::invalid_argument for an unknown name or a scale not drawn.
Image MakeCursor(const std::string& name, int scale = 1);

// "cursors/manoindice.png" at scale 1, "cursors/manoindice@2.png" at 2, and so on.
std::string CursorFile(const std::string& name, int scale);

// The sizes the program icon is drawn at for the window manager, pictures/teselora-<size>.png.
const std::vector<int>& IconSizes();

// The icon at `size` × `size` pixels (32 for the splash screen, IconSizes() for the window
// manager): drawn afresh at each size, not scaled.
Image MakeIcon(int size);

}  // namespace assetgen
