// teselora-make-assets: regenerates the game's sounds, hand cursors, pictures and text font.
//   teselora-make-assets <assets folder>            writes sounds/, cursors/, pictures/, fonts/
//   teselora-make-assets --preview <folder>         writes the pictures enlarged, the buttons
//                                                   raised and pressed, to judge them
#include <cstdio>
#include <string>

#include "tools/make-assets/assetgen.h"
#include "tools/make-assets/previews.h"

int main(int argc, char** argv) {
    using namespace assetgen;
    const std::string first = argc > 1 ? argv[1] : "";
    if (argc == 3 && first == "--preview") {
        std::string notes, error;
        const std::vector<AssetFile> previews = MakePreviews(&notes);
        std::fputs(notes.c_str(), stderr);
        if (!WriteAssets(previews, argv[2], &error)) {
            std::fprintf(stderr, "teselora-make-assets: %s\n", error.c_str());
            return 1;
        }
        return 0;
    }
    if (argc != 2 || first.empty() || first[0] == '-') {
        std::fprintf(stderr, "usage: teselora-make-assets <assets folder>\n"
                             "       teselora-make-assets --preview <folder>\n");
        return 2;
    }
    std::string error;
    if (!WriteAssets(MakeAssets(), first, &error)) {
        std::fprintf(stderr, "teselora-make-assets: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
