// Saving a picture as PNG, for tools that write what they made for people to look at.
// The game itself keeps its pictures as BMP (pictures.h).
#pragma once

#include <string>

#include "platform/raster/surface.h"

// Writes `p` as a PNG file, replacing one of that name. 0, or 481 for an empty picture, or 75
// when the file cannot be written.
int SavePicturePng(const Picture& p, const std::string& path);
