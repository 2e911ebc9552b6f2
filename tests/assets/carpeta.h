// Where the committed assets are: the source tree the test was built from, unless the
// environment names another (TESELORA_SOURCE_DIR, for a run by hand against another checkout).
#pragma once

#include <cstdlib>
#include <filesystem>

inline std::filesystem::path AssetsFolder() {
    const char* source = std::getenv("TESELORA_SOURCE_DIR");
    return std::filesystem::path(source && *source ? source : TESELORA_SOURCE_DIR) / "assets";
}
