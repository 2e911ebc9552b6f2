// Text of the toolkit: which installed font stands for each font the game names, and at
// which pixel size. Surfaces, text boxes, labels and lists all go through this mapping.
//
//     FontFamilyFor("MS Sans Serif") == "DejaVu Sans";  FontPixelSize(8.25) == 11
#pragma once

#include <string>

// "MS Sans Serif" (and no name) is "DejaVu Sans", "Arial" is "Liberation Sans"; any other name
// is used as it is.
std::string FontFamilyFor(const std::string& name);
// Points at 96 dots per inch, to the nearest whole pixel.
int FontPixelSize(double points);
