// Text of the toolkit: which installed face draws each font the game names, and at which pixel
// size. Surfaces, text boxes, labels, lists and buttons all go through this mapping.
//
//     FontFor("MS Sans Serif", 8.25) == {"Teselora 13", 11};  FontPixelSize(8.25) == 11
#pragma once

#include <string>

struct InstalledFont {
    std::string family;
    int pixelSize = 0;  // the em, in pixels
    bool operator==(const InstalledFont&) const = default;
};

// "MS Sans Serif" (and no name) is our own pixel font, built into the program, whose faces
// have the widths of the classic bitmap face the windows were laid out for: 8.25 points is
// "Teselora 13" (a 13-pixel cell, em 11), 9.75 is "Teselora 16" (em 13), 12 is "Teselora 20"
// (em 16). Other sizes take the largest face, or whole multiple of one, that is not larger
// than asked (the smallest face below 8.25 points), since a pixel face is exact only there.
// "Arial" is Liberation Sans, metric-compatible, at FontPixelSize; any other name is used as
// it is.
InstalledFont FontFor(const std::string& name, double points);
// Points at 96 dots per inch, to the nearest whole pixel.
int FontPixelSize(double points);
