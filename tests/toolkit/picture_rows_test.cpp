// Pictures read row by row into stretched copies: pixel for pixel what decoding the whole
// picture and stretching it onto a surface gives, for every format and kind of file, at the
// sizes of the zooms and of the preview; EXIF orientations; files that end early.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/bmp/bmp.h"
#include "platform/raster/raster.h"
#include "platform/toolkit/jpeg_backing.h"
#include "platform/toolkit/pictures.h"
#include "tests/support/imagenes.h"
#include "tests/support/tempfolder.h"

namespace {

struct Kind {
    std::string name;
    std::function<bool(const Picture&, const std::string&)> write;
};

// GIFs of every kind: table sizes and code sizes, interlacing, transparency, tables of the
// picture's own, animation, a first picture smaller than its screen, clear codes and full tables.
std::vector<std::pair<std::string, OpcionesGif>> GifKinds() {
    using O = OpcionesGif;
    return {
        {"gif-lzw", O{}},
        {"gif87", O{.gif87 = true}},
        {"gif-interlaced", O{.entrelazado = true}},
        {"gif-transparent", O{.transparente = 3}},
        {"gif-transparent-interlaced", O{.entrelazado = true, .transparente = 200}},
        {"gif-local", O{.tablaLocal = true}},
        {"gif-local-only", O{.colores = 32, .bitsMinimos = 5, .tablaLocal = true, .sinGlobal = true}},
        {"gif-local-transparent", O{.transparente = 9, .tablaLocal = true}},
        {"gif-animated", O{.animado = true}},
        {"gif-animated-transparent", O{.entrelazado = true, .transparente = 0, .animado = true}},
        {"gif-offset", O{.izquierda = 3, .arriba = 2, .derecha = 4, .abajo = 1}},
        {"gif-offset-transparent", O{.transparente = 1, .izquierda = 1, .arriba = 0, .derecha = 0, .abajo = 3}},
        {"gif-offset-interlaced", O{.entrelazado = true, .izquierda = 0, .arriba = 5, .derecha = 2, .abajo = 0}},
        {"gif-offset-no-table", O{.sinGlobal = true, .izquierda = 2, .arriba = 2, .derecha = 2, .abajo = 2}},
        {"gif-offset-local", O{.tablaLocal = true, .sinGlobal = true, .izquierda = 2, .arriba = 1, .derecha = 0, .abajo = 2}},
        {"gif-2-colours-code-2", O{.colores = 2, .bitsMinimos = 2}},
        {"gif-2-colours-code-8", O{.colores = 2, .bitsMinimos = 8}},
        {"gif-4-colours-code-2", O{.colores = 4, .bitsMinimos = 2}},
        {"gif-8-colours-code-3", O{.colores = 8, .bitsMinimos = 3, .entrelazado = true}},
        {"gif-16-colours-code-4", O{.colores = 16, .bitsMinimos = 4, .transparente = 15}},
        {"gif-64-colours-code-7", O{.colores = 64, .bitsMinimos = 7}},
        {"gif-128-colours-code-8", O{.colores = 128, .bitsMinimos = 8, .entrelazado = true}},
        {"gif-clear-codes", O{.limpiaCada = 97}},
        {"gif-clear-after-full-table", O{.colores = 4, .bitsMinimos = 2, .limpiaCada = 5000}},
        {"gif-short-blocks", O{.bloque = 7}},
        {"gif-beyond-table", O{.colores = 16, .bitsMinimos = 8, .fueraDeTabla = true}},
        {"gif-beyond-table-transparent", O{.colores = 4, .bitsMinimos = 4, .transparente = 7, .fueraDeTabla = true}},
        {"gif-beyond-table-offset", O{.colores = 2, .bitsMinimos = 3, .transparente = 6, .izquierda = 1, .arriba = 1, .derecha = 1, .abajo = 1, .fueraDeTabla = true}},
    };
}

const std::vector<Kind>& Kinds() {
    static const std::vector<Kind> kinds = [] {
        std::vector<Kind> k = {
            {"bmp24", [](const Picture& p, const std::string& f) { return EscribeBmp(p, f); }},
            {"bmp1", [](const Picture& p, const std::string& f) { return EscribeBmpBits(p, f, 1, false); }},
            {"bmp4", [](const Picture& p, const std::string& f) { return EscribeBmpBits(p, f, 4, false); }},
            {"bmp8-topdown", [](const Picture& p, const std::string& f) { return EscribeBmpBits(p, f, 8, true); }},
            {"bmp16", [](const Picture& p, const std::string& f) { return EscribeBmpBits(p, f, 16, false); }},
            {"bmp32", [](const Picture& p, const std::string& f) { return EscribeBmpBits(p, f, 32, false); }},
            {"bmp-rle8", [](const Picture& p, const std::string& f) { return EscribeBmpRleDe(p, f, false); }},
            {"bmp-rle4", [](const Picture& p, const std::string& f) { return EscribeBmpRleDe(p, f, true); }},
            {"gif", [](const Picture& p, const std::string& f) { return EscribeGif(p, f); }},
        };
        for (const auto& [name, o] : GifKinds())
            k.push_back({name, [o = o](const Picture& p, const std::string& f) { return EscribeGifCon(p, f, o); }});
        struct J {
            const char* name;
            OpcionesJpeg o;
        };
        for (const J& j : std::vector<J>{{"jpeg-420", {}},
                                         {"jpeg-444", {.submuestreo = false}},
                                         {"jpeg-progressive", {.progresivo = true}},
                                         {"jpeg-grey", {.gris = true}},
                                         {"jpeg-grey-progressive", {.progresivo = true, .gris = true}},
                                         {"jpeg-cmyk", {.cmyk = true}}})
            k.push_back({j.name, [o = j.o](const Picture& p, const std::string& f) { return EscribeJpeg(p, f, o); }});
        struct P {
            const char* name;
            OpcionesPng o;
        };
        using C = OpcionesPng;
        for (bool interlaced : {false, true}) {
            for (const P& q : std::vector<P>{{"rgb8", {C::Rgb, 8}},
                                             {"rgb16", {C::Rgb, 16}},
                                             {"rgba8", {C::RgbAlfa, 8}},
                                             {"rgba16", {C::RgbAlfa, 16}},
                                             {"grey1", {C::Gris, 1}},
                                             {"grey2", {C::Gris, 2}},
                                             {"grey4", {C::Gris, 4}},
                                             {"grey8", {C::Gris, 8}},
                                             {"grey16", {C::Gris, 16}},
                                             {"greyalpha8", {C::GrisAlfa, 8}},
                                             {"greyalpha16", {C::GrisAlfa, 16}},
                                             {"palette1", {C::Paleta, 1}},
                                             {"palette4", {C::Paleta, 4}},
                                             {"palette8", {C::Paleta, 8}}}) {
                OpcionesPng o = q.o;
                o.entrelazado = interlaced;
                k.push_back({std::string("png-") + q.name + (interlaced ? "-interlaced" : ""), [o](const Picture& p, const std::string& f) { return EscribePng(p, f, o); }});
            }
        }
        // A file gamma is a colour space the readers note, never a change of the pixels.
        k.push_back({"png-gamma", [](const Picture& p, const std::string& f) {
                         return EscribePng(p, f, {.color = OpcionesPng::Rgb, .bits = 8, .gamma = 0.8});
                     }});
        return k;
    }();
    return kinds;
}

// What the game did before rows: the whole picture decoded, then stretched onto a surface.
Picture WholeAndStretched(const Picture& whole, int w, int h) {
    Surface s(w, h);
    SetStretchBltMode(s, COLORONCOLOR);
    StretchBlt(s, 0, 0, w, h, whole, 0, 0, whole.width, whole.height, SRCCOPY);
    return s.Image();
}

int Zoomed(int side, int zoom) { return side * zoom / 100; }

// The sizes a picture is stretched to: its own, the zooms at both ends and between, a preview
// box and a few odd ones.
std::vector<std::pair<int, int>> TargetsFor(int w, int h) {
    std::vector<std::pair<int, int>> t = {{w, h}, {3, 2}, {w * 3 / 7 + 1, h * 5 / 9 + 1}};
    for (int zoom : {5, 33, 100, 165, 995}) {
        if (zoom == 995 && w * h > 5000) continue;
        if (Zoomed(w, zoom) > 0 && Zoomed(h, zoom) > 0) t.push_back({Zoomed(w, zoom), Zoomed(h, zoom)});
    }
    t.push_back({std::min(240, w * 2 + 1), std::min(180, h + 3)});
    return t;
}

int FirstDifference(const Picture& a, const Picture& b) {
    if (a.width != b.width || a.height != b.height || a.pixels.size() != b.pixels.size()) return -2;
    for (size_t i = 0; i < a.pixels.size(); ++i)
        if (a.pixels[i] != b.pixels[i]) return static_cast<int>(i);
    return -1;
}

TEST(StretchedLoad, SamePixelsAsTheWholeDecodeStretchedForEveryFormatSizeAndZoom) {
    TempFolder dir;
    for (auto [w, h] : std::vector<std::pair<int, int>>{{1, 1}, {2, 3}, {7, 5}, {63, 37}, {330, 250}}) {
        const Picture source = ImagenDeDetalle(w, h);
        for (const Kind& kind : Kinds()) {
            const std::string path = dir / (kind.name + ".pic");
            ASSERT_TRUE(kind.write(source, path)) << kind.name;
            Picture whole;
            ASSERT_EQ(LoadPictureWhole(path, whole), 0) << kind.name << " " << w << "x" << h;
            const std::vector<std::pair<int, int>> targets = TargetsFor(w, h);
            // All the copies of one load at once, as the settings dialog asks for its preview
            // and its working image.
            std::vector<StretchedCopy> copies;
            for (auto [tw, th] : targets) copies.push_back({tw, th, {}});
            std::vector<StretchedCopy*> asked;
            for (StretchedCopy& c : copies) asked.push_back(&c);
            int gotW = 0, gotH = 0;
            ASSERT_EQ(LoadPictureStretched(path, true, asked, gotW, gotH), 0) << kind.name;
            EXPECT_EQ(gotW, whole.width) << kind.name;  // a GIF's screen may be larger than its picture
            EXPECT_EQ(gotH, whole.height) << kind.name;
            for (const StretchedCopy& c : copies) {
                EXPECT_EQ(FirstDifference(*c.picture, WholeAndStretched(whole, c.width, c.height)), -1)
                    << kind.name << " " << w << "x" << h << " to " << c.width << "x" << c.height;
            }
        }
    }
}

// LoadPicture is the copy at the picture's own size.
TEST(StretchedLoad, LoadPictureIsTheWholeDecode) {
    TempFolder dir;
    const Picture source = ImagenDePrueba(97, 61);
    for (const Kind& kind : Kinds()) {
        const std::string path = dir / (kind.name + ".pic");
        ASSERT_TRUE(kind.write(source, path));
        Picture rows, whole;
        ASSERT_EQ(LoadPicture(path, rows), 0) << kind.name;
        ASSERT_EQ(LoadPictureWhole(path, whole), 0) << kind.name;
        EXPECT_EQ(FirstDifference(rows, whole), -1) << kind.name;
    }
}

// Where the stored picture's top-left and top-right corners end up once turned, for each
// EXIF orientation, as the EXIF standard draws them; and the turned size.
TEST(StretchedLoad, ExifOrientationTurnsTheNewlyChosenPicture) {
    struct Case {
        int tag;
        bool swaps;
        char topLeftGoesTo, topRightGoesTo;  // corners of the turned picture: 'a' top-left, 'b' top-right,
                                             // 'c' bottom-left, 'd' bottom-right
    };
    const Case cases[] = {{1, false, 'a', 'b'}, {2, false, 'b', 'a'}, {3, false, 'd', 'c'}, {4, false, 'c', 'd'},
                          {5, true, 'a', 'c'},  {6, true, 'b', 'd'},  {7, true, 'd', 'b'},  {8, true, 'c', 'a'}};
    TempFolder dir;
    constexpr int W = 96, H = 64;
    // Four flat quadrants: red top-left, green top-right, blue bottom-left, white bottom-right.
    Picture p{W, H, std::vector<uint32_t>(W * H)};
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            p.pixels[static_cast<size_t>(y) * W + x] =
                y < H / 2 ? (x < W / 2 ? 0xFFFF0000u : 0xFF00FF00u) : (x < W / 2 ? 0xFF0000FFu : 0xFFFFFFFFu);
    auto near = [](uint32_t a, uint32_t b) {
        for (int k = 0; k < 24; k += 8)
            if (std::abs(static_cast<int>((a >> k) & 0xFF) - static_cast<int>((b >> k) & 0xFF)) > 24) return false;
        return true;
    };
    for (const Case& c : cases) {
        for (bool motorola : {false, true}) {
            const std::string path = dir / ("turned" + std::to_string(c.tag) + ".jpg");
            ASSERT_TRUE(EscribeJpeg(p, path, {.calidad = 100, .submuestreo = false, .orientacion = c.tag,
                                              .exifMotorola = motorola}));
            int w = 0, h = 0;
            ASSERT_EQ(PictureFileSize(path, w, h, true), 0);
            EXPECT_EQ(std::pair(w, h), c.swaps ? std::pair(H, W) : std::pair(W, H)) << c.tag;
            ASSERT_EQ(PictureFileSize(path, w, h, false), 0);
            EXPECT_EQ(std::pair(w, h), std::pair(W, H)) << "unturned " << c.tag;

            StretchedCopy turned{c.swaps ? H : W, c.swaps ? W : H, {}};
            ASSERT_EQ(LoadPictureStretched(path, true, {&turned}, w, h), 0);
            EXPECT_EQ(std::pair(w, h), std::pair(turned.width, turned.height));
            const Picture& t = *turned.picture;
            auto corner = [&](char k) {
                const int x = k == 'a' || k == 'c' ? 2 : t.width - 3, y = k == 'a' || k == 'b' ? 2 : t.height - 3;
                return t.pixels[static_cast<size_t>(y) * t.width + x];
            };
            EXPECT_TRUE(near(corner(c.topLeftGoesTo), 0xFFFF0000u)) << c.tag << " motorola " << motorola;
            EXPECT_TRUE(near(corner(c.topRightGoesTo), 0xFF00FF00u)) << c.tag << " motorola " << motorola;

            // Not turned, the file reads as stored.
            StretchedCopy stored{W, H, {}};
            ASSERT_EQ(LoadPictureStretched(path, false, {&stored}, w, h), 0);
            EXPECT_TRUE(near(stored.picture->pixels[2 * W + 2], 0xFFFF0000u)) << c.tag;
            Picture whole;
            ASSERT_EQ(LoadPictureWhole(path, whole), 0);
            EXPECT_EQ(FirstDifference(*stored.picture, whole), -1) << c.tag;
        }
    }
}

// A turned picture stretched: the copy of the turned picture is that of the whole turned one.
TEST(StretchedLoad, TurnedAndStretchedIsTheTurnedPictureStretched) {
    TempFolder dir;
    const Picture p = ImagenDeDetalle(45, 31);
    for (int tag = 1; tag <= 8; ++tag) {
        const std::string path = dir / "t.jpg";
        ASSERT_TRUE(EscribeJpeg(p, path, {.orientacion = tag}));
        int w = 0, h = 0;
        ASSERT_EQ(PictureFileSize(path, w, h, true), 0);
        StretchedCopy full{w, h, {}};
        ASSERT_EQ(LoadPictureStretched(path, true, {&full}, w, h), 0);
        for (auto [tw, th] : TargetsFor(w, h)) {
            StretchedCopy c{tw, th, {}};
            ASSERT_EQ(LoadPictureStretched(path, true, {&c}, w, h), 0);
            EXPECT_EQ(FirstDifference(*c.picture, WholeAndStretched(*full.picture, tw, th)), -1)
                << tag << " to " << tw << "x" << th;
        }
    }
}

std::string ReadAll(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// A GIF wider than the whole decode takes is read row by row, of every kind but those whose
// pixels only the toolkit's reader can tell: those it reads whole, as before, and refuses so.
TEST(StretchedLoad, GifKindsAreReadRowByRowBeyondWhatTheWholeDecodeTakes) {
    TempFolder dir;
    constexpr int W = 16400, H = 6;
    const Picture source = ImagenDeDetalle(W, H);
    for (const auto& [name, o] : GifKinds()) {
        const std::string path = dir / (name + ".gif");
        ASSERT_TRUE(EscribeGifCon(source, path, o)) << name;
        StretchedCopy small{41, 3, {}};
        int w = 0, h = 0;
        EXPECT_EQ(LoadPictureStretched(path, false, {&small}, w, h), 0) << name;
        EXPECT_EQ(w, W + o.izquierda + o.derecha) << name;
        Picture p;
        EXPECT_EQ(LoadPictureWhole(path, p), ERR_OUT_OF_MEMORY) << name;
    }
    // What the row reader leaves to the whole decode: interlaced pictures of fewer than 5
    // rows (the toolkit's passes skip and repeat rows there), a code size outside 2 to 8, a
    // stream that leaves rows unreached, a smaller first picture filled from its own table.
    OpcionesGif shortInterlaced{.entrelazado = true};
    const std::string path = dir / "short.gif";
    ASSERT_TRUE(EscribeGifCon(ImagenDeDetalle(W, 4), path, shortInterlaced));
    StretchedCopy small{41, 3, {}};
    int w = 0, h = 0;
    EXPECT_EQ(LoadPictureStretched(path, false, {&small}, w, h), ERR_OUT_OF_MEMORY);
    ASSERT_TRUE(EscribeGifCon(ImagenDeDetalle(W, 6), path, {.transparente = 2, .tablaLocal = true, .izquierda = 0, .arriba = 1}));
    EXPECT_EQ(LoadPictureStretched(path, false, {&small}, w, h), ERR_OUT_OF_MEMORY);
    // Data that ends early leaves its last rows black, by rows unless interlaced.
    for (bool interlaced : {false, true}) {
        ASSERT_TRUE(EscribeGifCon(ImagenDeDetalle(W, 6), path, {.entrelazado = interlaced}));
        const std::string bytes = ReadAll(path);
        ASSERT_EQ(bytes[791], '\x08');
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes.substr(0, 792 + 256) << std::string("\x00;", 2);
        StretchedCopy bottom{W, 6, {}};
        EXPECT_EQ(LoadPictureStretched(path, false, {&bottom}, w, h), interlaced ? ERR_OUT_OF_MEMORY : 0) << interlaced;
        if (!interlaced) {
            EXPECT_EQ(bottom.picture->pixels.back(), 0xFF000000u);
        }
    }
}

// A large GIF of long runs: strings of thousands of pixels from a table that fills and stays.
TEST(StretchedLoad, LargeGifWithAFullTableReadRowByRow) {
    TempFolder dir;
    const std::string path = dir / "bands.gif";
    ASSERT_TRUE(EscribeGifGrande(path, 18000, 200));
    int w = 0, h = 0;
    ASSERT_EQ(PictureFileSize(path, w, h), 0);
    EXPECT_EQ(std::pair(w, h), std::pair(18000, 200));
    StretchedCopy band{100, 200, {}}, lastColumns{18000, 4, {}};
    ASSERT_EQ(LoadPictureStretched(path, false, {&band, &lastColumns}, w, h), 0);
    for (int y = 0; y < 200; ++y)
        EXPECT_EQ(band.picture->pixels[static_cast<size_t>(y) * 100 + 7], y / 64 % 2 ? 0xFFE0D0C0u : 0xFF203040u) << y;
    EXPECT_EQ(lastColumns.picture->pixels[18000 - 1], 0xFFE0D0C0u);  // each row's last pixel
    EXPECT_EQ(lastColumns.picture->pixels[18000 - 2], 0xFF203040u);
}

void WriteAll(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A transparent pixel takes its own table colour, made opaque, and so does the screen around a
// smaller first picture; a pixel whose index lies past the table is white.
TEST(StretchedLoad, GifTransparentEntryIsItsOwnColourOpaque) {
    TempFolder dir;
    auto file = [](int screenW, int screenH, int left, int top) {
        // Four colours, the transparent entry 1, and a 3 x 1 picture of indices 0, 1 and 6
        // (LZW code size 3: clear 8, end 9, codes 4 bits wide).
        std::string g = "GIF89a";
        g += {char(screenW), 0, char(screenH), 0, char(0x81), 0, 0};
        g += std::string("\x10\x20\x30\x40\x50\x60\x70\x80\x90\xA0\xB0\xC0", 12);
        g += std::string("\x21\xF9\x04\x01\x00\x00\x01\x00", 8);
        g += {',', char(left), 0, char(top), 0, 3, 0, 1, 0, 0, 3};
        const uint32_t codes = 8u | 0u << 4 | 1u << 8 | 6u << 12 | 9u << 16;
        g += {3, char(codes & 0xFF), char((codes >> 8) & 0xFF), char(codes >> 16), 0, ';'};
        return g;
    };
    constexpr uint32_t first = 0xFF102030u, transparent = 0xFF405060u, white = 0xFFFFFFFFu;
    const std::string path = dir / "t.gif";
    WriteAll(path, file(3, 1, 0, 0));
    Picture whole, rows;
    ASSERT_EQ(LoadPictureWhole(path, whole), 0);
    ASSERT_EQ(LoadPicture(path, rows), 0);
    EXPECT_EQ(whole.pixels, (std::vector<uint32_t>{first, transparent, white}));
    EXPECT_EQ(FirstDifference(rows, whole), -1);

    WriteAll(path, file(5, 3, 1, 1));
    ASSERT_EQ(LoadPictureWhole(path, whole), 0);
    ASSERT_EQ(LoadPicture(path, rows), 0);
    std::vector<uint32_t> around(15, transparent);
    around[6] = first;
    around[8] = white;
    EXPECT_EQ(whole.pixels, around);
    EXPECT_EQ(FirstDifference(rows, whole), -1);
}

// GIFs damaged or odd where the toolkit's reader has ways of its own: the stretched load gives
// what its whole decode gives, refusal or pixels, whether it reads them by rows or not.
TEST(StretchedLoad, OddGifsGiveWhatTheWholeDecodeGives) {
    TempFolder dir;
    const Picture p = ImagenDeDetalle(40, 29);
    const std::string gif = dir / "base.gif";
    ASSERT_TRUE(EscribeGifCon(p, gif, {}));
    const std::string plain = ReadAll(gif);
    // Global table of 256, no extension: the descriptor at 781, the code size at 791, the data after.
    ASSERT_EQ(plain[781], ',');
    auto patched = [&](size_t at, std::string with) { return plain.substr(0, at) + with + plain.substr(at + with.size()); };
    auto le16 = [](int v) { return std::string{char(v & 0xFF), char(v >> 8)}; };
    struct Case {
        std::string name, bytes;
    };
    std::vector<Case> cases = {
        {"code size 1", patched(791, "\x01")},
        {"code size 9", patched(791, "\x09")},
        {"code size 12", patched(791, "\x0C")},
        {"code size 13", patched(791, "\x0D")},
        {"zero width", patched(786, le16(0))},
        {"zero height", patched(788, le16(0))},
        {"picture wider than the screen", patched(6, le16(30))},
        {"picture taller than the screen", patched(8, le16(20))},
        {"screen far wider than the picture", patched(6, le16(3000))},
        {"screen far taller than the picture", patched(8, le16(2500))},
        {"screen far larger than the reader takes", patched(6, le16(65535) + le16(65535))},
        {"zero screen", patched(6, le16(0) + le16(0))},
        {"trailer before the picture", plain.substr(0, 781) + ";"},
        {"garbage before the picture", plain.substr(0, 781) + "x" + plain.substr(781)},
        {"not a GIF version", patched(3, "88a")},
        {"graphic control of 3 bytes", plain.substr(0, 781) + std::string("\x21\xF9\x03\x01\x00\x00\x00", 7) + plain.substr(781)},
        {"graphic control of 5 bytes", plain.substr(0, 781) + std::string("\x21\xF9\x05\x01\x00\x00\x07\x00\x00", 9) + plain.substr(781)},
        {"comment and unknown extension", plain.substr(0, 781) + std::string("\x21\xFE\x02hi\x00\x21\x01\x00", 9) + plain.substr(781)},
        {"stream ending early", plain.substr(0, 792) + "\x05" + plain.substr(793, 5) + std::string("\x00;", 2)},
        {"no data", plain.substr(0, 792) + std::string("\x00;", 2)},
        {"no data past the clear code", plain.substr(0, 792) + std::string("\x01\x00\x00;", 4)},
    };
    // Data that ends before the last row, around a smaller picture or interlaced.
    for (bool interlaced : {false, true}) {
        for (int transparent : {-1, 4}) {
            ASSERT_TRUE(EscribeGifCon(p, gif, {.entrelazado = interlaced, .transparente = transparent, .izquierda = 1, .arriba = 2, .abajo = 3}));
            const std::string bytes = ReadAll(gif);
            const size_t data = transparent >= 0 ? 800 : 792;  // the first data sub-block
            ASSERT_EQ(bytes[data - 1], '\x08');
            cases.push_back({std::string("ending early") + (interlaced ? " interlaced" : "") + (transparent >= 0 ? " transparent" : ""),
                             bytes.substr(0, data + 256) + std::string("\x00;", 2)});
        }
    }
    // Data for more rows than the picture has: they run on into the screen below it.
    for (bool interlaced : {false, true}) {
        const Picture tall = ImagenDeDetalle(40, 33);
        ASSERT_TRUE(EscribeGifCon(tall, gif, {.entrelazado = interlaced, .izquierda = 2, .abajo = 9}));
        std::string bytes = ReadAll(gif);
        bytes.replace(788, 2, le16(29));
        cases.push_back({interlaced ? "extra rows interlaced" : "extra rows", bytes});
        ASSERT_TRUE(EscribeGifCon(tall, gif, {.entrelazado = interlaced, .izquierda = 2, .abajo = 2}));
        bytes = ReadAll(gif);
        bytes.replace(788, 2, le16(29));
        cases.push_back({interlaced ? "extra rows past the screen interlaced" : "extra rows past the screen", bytes});
    }
    // Damaged data: bytes of the LZW stream changed.
    for (size_t at : {795, 800, 900, 1200}) {
        for (char x : {'\x01', '\x40', '\xFF'}) {
            std::string bytes = plain;
            bytes[at] = static_cast<char>(bytes[at] ^ x);
            cases.push_back({"damaged at " + std::to_string(at) + " by " + std::to_string(static_cast<unsigned char>(x)), bytes});
        }
    }
    int damagedRead = 0;
    for (const Case& c : cases) {
        const std::string path = dir / "odd.gif";
        WriteAll(path, c.bytes);
        Picture whole, again;
        const int e = LoadPictureWhole(path, whole);
        if (e == 0 && (LoadPictureWhole(path, again) != 0 || again.pixels != whole.pixels)) continue;  // memory the reader never set
        int w = 0, h = 0;
        StretchedCopy same{std::max(whole.width, 1), std::max(whole.height, 1), {}}, zoomed{13, 9, {}};
        const int r = LoadPictureStretched(path, false, {&same, &zoomed}, w, h);
        EXPECT_EQ(r, e) << c.name;
        if (r != 0 || e != 0) continue;
        if (c.name.rfind("damaged", 0) == 0) ++damagedRead;
        int sizeW = 0, sizeH = 0;  // the size the reader reports, which a screen far wider than its picture is not
        ASSERT_EQ(PictureFileSize(path, sizeW, sizeH), 0) << c.name;
        EXPECT_EQ(std::pair(w, h), std::pair(sizeW, sizeH)) << c.name;
        EXPECT_EQ(FirstDifference(*same.picture, whole), -1) << c.name;
        EXPECT_EQ(FirstDifference(*zoomed.picture, WholeAndStretched(whole, 13, 9)), -1) << c.name;
    }
    EXPECT_GT(damagedRead, 0);  // some damage leaves a picture to compare
}

// A file cut anywhere in its pixel data is refused as no picture, where the format can tell.
// An RLE stream cannot: one without its end marker is how some writers end it, and the pixels
// it never reaches keep palette index 0.
TEST(StretchedLoad, PictureCutShortIsInvalid) {
    TempFolder dir;
    const Picture p = ImagenDePrueba(200, 150);
    for (const Kind& kind : Kinds()) {
        if (kind.name.rfind("bmp-rle", 0) == 0) continue;
        if (kind.name.rfind("gif-animated", 0) == 0) continue;  // a cut in the second picture leaves the first whole
        const std::string whole = dir / "whole.pic";
        ASSERT_TRUE(kind.write(p, whole));
        const std::string bytes = ReadAll(whole);
        for (double at : {0.25, 0.5, 0.9, 0.99}) {
            const std::string cut = dir / "cut.pic";
            const std::string part = bytes.substr(0, static_cast<size_t>(bytes.size() * at));
            std::ofstream(cut, std::ios::binary | std::ios::trunc).write(part.data(), static_cast<std::streamsize>(part.size()));
            StretchedCopy c{100, 75, {}};
            int w = 0, h = 0;
            EXPECT_EQ(LoadPictureStretched(cut, true, {&c}, w, h), ERR_INVALID_PICTURE) << kind.name << " cut at " << at;
            EXPECT_TRUE(c.picture->empty());
            Picture q;
            EXPECT_EQ(LoadPicture(cut, q), ERR_INVALID_PICTURE) << kind.name << " cut at " << at;
        }
    }
    // A JPEG that lacks only its end marker has every pixel: it is taken, as it always was.
    for (bool progressive : {false, true}) {
        const std::string whole = dir / "whole.jpg";
        ASSERT_TRUE(EscribeJpeg(p, whole, {.progresivo = progressive}));
        const std::string bytes = ReadAll(whole);
        ASSERT_EQ(bytes.substr(bytes.size() - 2), "\xFF\xD9");
        const std::string cut = dir / "sin-fin.jpg";
        std::ofstream(cut, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size() - 2));
        Picture rows, reference;
        ASSERT_EQ(LoadPicture(cut, rows), 0) << progressive;
        ASSERT_EQ(LoadPictureWhole(whole, reference), 0);
        EXPECT_EQ(FirstDifference(rows, reference), -1) << progressive;
    }
}

// A progressive JPEG keeps its coefficients for the whole picture while it decodes. Past the
// budget they go to a temporary file, and the pixels are the same; a baseline JPEG needs none.
TEST(StretchedLoad, AProgressiveJpegPastItsBudgetDecodesTheSameThroughATemporaryFile) {
    TempFolder dir;
    const Picture p = ImagenDeDetalle(330, 250);
    for (bool progressive : {false, true}) {
        const std::string path = dir / "foto.jpg";
        ASSERT_TRUE(EscribeJpeg(p, path, {.progresivo = progressive}));
        Picture reference;
        ASSERT_EQ(LoadPictureWhole(path, reference), 0);
        toolkit_detail::SetJpegMemoryBudgetForTesting(64 << 10);
        StretchedCopy whole{330, 250, {}}, small{101, 77, {}};
        int w = 0, h = 0;
        const int error = LoadPictureStretched(path, false, {&whole, &small}, w, h);
        const int stores = toolkit_detail::JpegBackingStoresOpened();
        toolkit_detail::SetJpegMemoryBudgetForTesting(0);
        ASSERT_EQ(error, 0) << progressive;
        EXPECT_EQ(stores > 0, progressive);
        EXPECT_EQ(FirstDifference(*whole.picture, reference), -1) << progressive;
        EXPECT_EQ(FirstDifference(*small.picture, WholeAndStretched(reference, 101, 77)), -1) << progressive;
    }
}

}  // namespace
