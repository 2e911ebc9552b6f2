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

// The cursor names, lower case as the resource files are named:
// "manoindice", "manoblanca", "manoverde", "manoroja".
const std::vector<std::string>& CursorNames();

// A 32 × 32 hand with a blue cuff and a black outline on a transparent background.
// Throws std::invalid_argument for an unknown name.
Image MakeCursor(const std::string& name);

// The icon at `size` × `size` pixels (32 for the splash screen, 64 for the window
// manager): drawn afresh at each size, not scaled.
Image MakeIcon(int size);

}  // namespace assetgen
