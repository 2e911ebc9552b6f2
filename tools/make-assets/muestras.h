// The game's own pictures to play with: what a first start writes into the game's folder, so
// that a new player has something to puzzle. Colourful and detailed in every part, so that each
// piece shows something of its own; drawn with flat colours, so that their files stay small.
#pragma once

#include <string>
#include <vector>

#include "tools/make-assets/formats.h"

namespace assetgen {

struct SamplePicture {
    std::string name;  // the resource is pictures/<name>.png, written out as <name>.bmp
    int width, height;
};

// A mosaic of tiles (320 x 240), a stained-glass window (640 x 480), a landscape (1024 x 768).
const std::vector<SamplePicture>& SamplePictures();

// Throws std::invalid_argument for a name not in the list.
Image MakeSamplePicture(const std::string& name);

}  // namespace assetgen
