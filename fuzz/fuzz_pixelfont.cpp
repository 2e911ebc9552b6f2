// Fuzzes the pixel font reader: any input is read or refused, never read out of bounds, and a
// face it reads draws any text within the surface.
#include <cstdlib>

#include "platform/raster/pixelfont.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto font = PixelFont::Load(data, size, 11);
    if (!font) return 0;
    const std::string text = "Aj\xC3\xB1\xE2\x82\xAC\xFF 0";
    Surface s(48, 24);
    font->Draw(s, -3, 2, 2, text, RGB(0, 0, 0));
    if (font->Width(text) < 0 || font->Ascent() < 0 || font->Descent() < 0) abort();
    return 0;
}
