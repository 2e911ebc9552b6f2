// Enlarged views of the pictures, to judge them by eye: `teselora-make-assets --preview`.
#pragma once

#include <string>
#include <vector>

#include "tools/make-assets/assetgen.h"

namespace assetgen {

// The previews, and in *notes a line for every button picture whose shadow needed care.
std::vector<AssetFile> MakePreviews(std::string* notes);

}  // namespace assetgen
