/*
 * Computes test pictures pixel by pixel, as opaque 0xAARRGGBB values stored row by row, and writes
 * pictures to disk. The writers build the whole file in memory and leave the disk to EscribeBytes,
 * whose result they return. BMP bytes come from the platform's encoder or the tests' builder,
 * while the GIF is assembled here byte by byte.
 */
#include "tests/support/imagenes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <random>
#include <vector>

#include "platform/bmp/bmp.h"
#include "tests/bmp/builder.h"

Picture ImagenDePrueba(int ancho, int alto) {
    Picture p;
    p.width = ancho;
    p.height = alto;
    p.pixels.resize(static_cast<size_t>(ancho) * alto);
    const double cx = ancho * 0.6, cy = alto * 0.4;
    for (int y = 0; y < alto; ++y) {
        for (int x = 0; x < ancho; ++x) {
            // The max keeps a picture one pixel wide from dividing by zero; in wider ones red runs
            // from 0 in the first column to 255 in the last.
            int r = x * 255 / std::max(ancho - 1, 1);
            int g = 40 + y * 200 / std::max(alto - 1, 1);  // never below 13, so never magenta
            int b = 255 - r / 2;
            if (x % 16 < 3 && y % 16 < 3) r = g = b = 250;            // a grid of dots
            if ((x + 2 * y) % 53 < 2) b = 0;                           // diagonal stripes
            const double d = std::hypot(x - cx, y - cy);
            // Applied last, so the rings darken dots and stripes too.
            if (std::fmod(d, 37.0) < 2.5) r /= 3, g /= 3, b /= 3;     // dark rings
            p.pixels[static_cast<size_t>(y) * ancho + x] = 0xFF000000u | (r << 16) | (g << 8) | b;
        }
    }
    return p;
}

Picture ImagenDeDetalle(int ancho, int alto) {
    Picture p{ancho, alto, std::vector<uint32_t>(static_cast<size_t>(ancho) * alto)};
    for (int y = 0; y < alto; ++y) {
        for (int x = 0; x < ancho; ++x) {
            // Red moves by 5 per column and 3 per row, modulo 256, so it alone differs from all
            // eight neighbours: by 5, 3, 8 or 2.
            const uint32_t r = (x * 5 + y * 3) & 0xFF, g = (x ^ y) & 0xFF, b = (x * 7 + y * 11 + 40) & 0xFF;
            p.pixels[static_cast<size_t>(y) * ancho + x] = 0xFF000000u | (r << 16) | (g << 8) | b;
        }
    }
    return p;
}

Picture ImagenAlAzar(int ancho, int alto, unsigned semilla) {
    std::mt19937 azar(semilla);
    Picture p{ancho, alto, {}};
    for (int i = 0; i < ancho * alto; ++i) p.pixels.push_back(0xFF000000u | (azar() & 0xFFFFFF));
    return p;
}

namespace {

bool EscribeBytes(const std::vector<uint8_t>& bytes, const std::string& ruta) {
    std::ofstream f(ruta, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // The flush pushes out buffered bytes, so that a full disk shows here. An empty vector also
    // counts as failure, though the file has been opened by then.
    return !bytes.empty() && static_cast<bool>(f.flush());
}

}  // namespace

bool EscribeBmp(const Picture& imagen, const std::string& ruta) { return EscribeBytes(EncodeBmp(imagen), ruta); }

bool EscribeBmpRle(const std::string& ruta, int ancho, int alto) {
    BmpBuilder b;
    b.width = ancho;
    b.height = alto;
    b.bitCount = 8;
    b.compression = 1;  // BI_RLE8
    for (uint32_t i = 0; i < 256; ++i) b.palette.push_back(0x203040u + i);
    b.data = {0, 1};  // end of the picture
    return EscribeBytes(b.bytes(), ruta);
}

bool EscribeGif(const Picture& imagen, const std::string& ruta) {
    if (imagen.empty() || imagen.width > 0xFFFF || imagen.height > 0xFFFF) return false;
    std::vector<uint8_t> g = {'G', 'I', 'F', '8', '9', 'a'};
    auto le16 = [&g](int v) {
        g.push_back(static_cast<uint8_t>(v & 0xFF));
        g.push_back(static_cast<uint8_t>(v >> 8));
    };
    le16(imagen.width);
    le16(imagen.height);
    g.insert(g.end(), {0xF7, 0, 0});  // a global table of 256 colours
    for (int i = 0; i < 256; ++i) {   // 6 x 6 x 6 levels; the last 40 entries black
        const bool usado = i < 216;
        g.insert(g.end(), {static_cast<uint8_t>(usado ? i / 36 * 51 : 0), static_cast<uint8_t>(usado ? i / 6 % 6 * 51 : 0),
                           static_cast<uint8_t>(usado ? i % 6 * 51 : 0)});
    }
    g.push_back(',');
    le16(0);
    le16(0);
    le16(imagen.width);
    le16(imagen.height);
    g.push_back(0);  // no local table, not interlaced

    // Uncompressed LZW: every pixel its own 9-bit code, a clear code before the table would
    // make the codes 10 bits wide.
    constexpr uint32_t LIMPIA = 256, FIN = 257;
    std::vector<uint8_t> datos;
    uint32_t acumulado = 0;
    int bits = 0;
    auto codigo = [&](uint32_t c) {
        acumulado |= c << bits;
        // Codes go in from the low bit up. Fewer than 8 bits wait between calls, so the
        // accumulator holds at most 16.
        for (bits += 9; bits >= 8; bits -= 8, acumulado >>= 8) datos.push_back(static_cast<uint8_t>(acumulado & 0xFF));
    };
    // The nearest of the levels 0, 51 ... 255: 128 gives 153 / 51 = 3, so 0xFF8000 becomes code 5
    // * 36 + 3 * 6 + 0 = 198, whose palette entry is (255, 153, 0).
    auto nivel = [](uint32_t canal) { return (canal + 25) / 51; };
    int enTabla = 0;
    codigo(LIMPIA);
    for (uint32_t p : imagen.pixels) {
        // A decoder adds an entry for each code after the first, from 258 on: 250 codes reach 506,
        // short of the 512 where codes widen.
        if (enTabla == 250) {
            codigo(LIMPIA);
            enTabla = 0;
        }
        codigo(nivel((p >> 16) & 0xFF) * 36 + nivel((p >> 8) & 0xFF) * 6 + nivel(p & 0xFF));
        ++enTabla;
    }
    codigo(FIN);
    if (bits > 0) datos.push_back(static_cast<uint8_t>(acumulado & 0xFF));
    g.push_back(8);  // the minimum code size
    // The data goes out in blocks of at most 255 bytes, each led by its length; the zero after the
    // loop ends them.
    for (size_t i = 0; i < datos.size(); i += 255) {
        const size_t n = std::min<size_t>(255, datos.size() - i);
        g.push_back(static_cast<uint8_t>(n));
        g.insert(g.end(), datos.begin() + static_cast<std::ptrdiff_t>(i), datos.begin() + static_cast<std::ptrdiff_t>(i + n));
    }
    g.push_back(0);
    g.push_back(';');
    return EscribeBytes(g, ruta);
}
