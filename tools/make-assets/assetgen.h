// Every file the generator makes, by its path under assets/, and writing them out.
#pragma once

#include <string>
#include <vector>

#include "tools/make-assets/formats.h"

namespace assetgen {

struct AssetFile {
    std::string path;  // relative to the assets folder, e.g. "sounds/8.wav"
    Bytes bytes;
};

// sounds/1.wav … sounds/12.wav, cursors/<name>.png and <name>@<scale>.png, pictures/icono.png,
// pictures/teselora-<size>.png, the windows' pictures (see artwork.h) and the text font's faces
// fonts/teselora-<cell>[-bold].ttf (see textfont.h), always the same bytes.
std::vector<AssetFile> MakeAssets();

// Writes every asset under `folder`, creating its subfolders. Answers false, with the
// reason in *error, when a file cannot be written.
bool WriteAssets(const std::vector<AssetFile>& assets, const std::string& folder, std::string* error);

}  // namespace assetgen
