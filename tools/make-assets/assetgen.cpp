// The list of generated assets and their writing to disk.
#include "tools/make-assets/assetgen.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "tools/make-assets/artwork.h"
#include "tools/make-assets/muestras.h"
#include "tools/make-assets/pictures.h"
#include "tools/make-assets/sounds.h"
#include "tools/make-assets/textfont.h"
#include "tools/make-assets/truetype.h"

namespace assetgen {

// Builds the whole list of assets in memory, then writes such a list to disk as a separate step.
// MakeAssets pairs each relative path with bytes that are already encoded, and WriteAssets copies
// them out without drawing or encoding. The two share no state but the list, so the bytes can be
// examined without touching the disk.
std::vector<AssetFile> MakeAssets() {
    std::vector<AssetFile> files;
    for (int n = 1; n <= kSoundCount; ++n)
        files.push_back({"sounds/" + std::to_string(n) + ".wav", EncodeWave(MakeSound(n), uint32_t(SoundRate(n)))});
    for (const std::string& name : CursorNames())
        for (int scale : kCursorScales) files.push_back({CursorFile(name, scale), EncodePng(MakeCursor(name, scale))});
    files.push_back({"pictures/icono.png", EncodePng(MakeIcon(32))});
    for (int size : IconSizes())
        files.push_back({"pictures/teselora-" + std::to_string(size) + ".png", EncodePng(MakeIcon(size))});
    files.push_back({"pictures/botones.png", EncodePng(MakeButtonStrip())});
    files.push_back({"pictures/cronometro.png", EncodePng(MakeChronometerFace())});
    files.push_back({"pictures/varios.png", EncodePng(MakeSmallImageStrip())});
    files.push_back({"pictures/cuaderno.png", EncodePng(MakeNotebook())});
    files.push_back({"pictures/etiquetas.png", EncodePng(MakeRecordLabels())});
    files.push_back({"pictures/logotipo.png", EncodePng(MakeLogo())});
    files.push_back({"pictures/creditos.png", EncodePng(MakeBanner())});
    for (const SamplePicture& m : SamplePictures())
        files.push_back({"pictures/" + m.name + ".png", EncodePngCompressed(MakeSamplePicture(m.name))});
    for (const PixelFace& face : TextFaces()) files.push_back({TextFontFile(face), EncodeTrueType(face)});
    return files;
}

// Works in list order and stops at the first failure: files written earlier stay on disk, later
// ones are not tried. An empty list succeeds without creating `folder`.
bool WriteAssets(const std::vector<AssetFile>& assets, const std::string& folder, std::string* error) {
    namespace fs = std::filesystem;
    for (const AssetFile& file : assets) {
        const fs::path path = fs::path(folder) / file.path;
        std::error_code ec;
        // Passing `ec` keeps a filesystem error from throwing; a folder that could not be made
        // shows up when the stream fails to open.
        fs::create_directories(path.parent_path(), ec);
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(file.bytes.data()), std::streamsize(file.bytes.size()));
        // Closing flushes what is still buffered, so a late failure such as a full disk is caught
        // by the test below.
        out.close();
        if (!out) {
            if (error) *error = "cannot write " + path.string();
            return false;
        }
    }
    return true;
}

}  // namespace assetgen
