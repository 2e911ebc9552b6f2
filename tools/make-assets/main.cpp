// teselora-make-assets: regenerates the game's sounds, hand cursors and icons.
//   teselora-make-assets <assets folder>            writes sounds/, cursors/, pictures/
//   teselora-make-assets --preview <folder>         writes the pictures enlarged 12 times
//                                                   over a checkerboard, to judge them
#include <cstdio>
#include <string>

#include "tools/make-assets/assetgen.h"
#include "tools/make-assets/pictures.h"

int main(int argc, char** argv) {
    using namespace assetgen;
    const std::string first = argc > 1 ? argv[1] : "";
    if (argc == 3 && first == "--preview") {
        std::vector<AssetFile> previews;
        for (const std::string& name : CursorNames())
            previews.push_back({name + "-preview.png", EncodePng(Enlarge(MakeCursor(name), 12))});
        previews.push_back({"icono-preview.png", EncodePng(Enlarge(MakeIcon(32), 12))});
        previews.push_back({"teselora-64-preview.png", EncodePng(Enlarge(MakeIcon(64), 6))});
        std::string error;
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
