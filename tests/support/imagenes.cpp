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
            int r = x * 255 / std::max(ancho - 1, 1);
            int g = 40 + y * 200 / std::max(alto - 1, 1);  // never below 13, so never magenta
            int b = 255 - r / 2;
            if (x % 16 < 3 && y % 16 < 3) r = g = b = 250;            // a grid of dots
            if ((x + 2 * y) % 53 < 2) b = 0;                           // diagonal stripes
            const double d = std::hypot(x - cx, y - cy);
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
