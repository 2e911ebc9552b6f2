// The game's own pictures: a Roman mosaic, a stained-glass window and a landscape, each drawn
// pixel by pixel from its own description.
#include "tools/make-assets/muestras.h"

#include <cmath>
#include <stdexcept>

#include "tools/make-assets/canvas.h"
#include "tools/make-assets/maths.h"

namespace assetgen {
namespace {

// A scrambled number for a pair of integers: the same on every machine.
uint32_t Mezcla(uint32_t a, uint32_t b = 0) {
    uint32_t x = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u) * 0x85EBCA77u;
    x ^= x >> 16;
    x *= 0x7FEB352Du;
    x ^= x >> 15;
    x *= 0x846CA68Bu;
    x ^= x >> 16;
    return x;
}

// Each channel times `f`, kept within 0..255.
uint32_t Tono(uint32_t c, double f) {
    auto canal = [f](uint32_t v) {
        const double r = std::floor(double(v) * f + 0.5);
        return uint32_t(r < 0 ? 0 : r > 255 ? 255 : r);
    };
    return 0xFF000000u | (canal((c >> 16) & 0xFF) << 16) | (canal((c >> 8) & 0xFF) << 8) | canal(c & 0xFF);
}

// cos(8 t) from cos t and sin t, by three doublings: the petals of a rosette without an arc tangent.
double Coseno8(double c, double s) {
    for (int i = 0; i < 3; ++i) {
        const double c2 = 2 * c * c - 1, s2 = 2 * s * c;
        c = c2;
        s = s2;
    }
    return c;
}

// ---- The mosaic: tesserae of 8 pixels with their joints, a border of waves, a rosette of
// eight petals in the middle, circles in the corners and a lattice between them.

uint32_t Tesela(int i, int j) {
    constexpr uint32_t kMarfil = Rgb(0xEFE6D2), kArena = Rgb(0xD8C49A), kGranate = Rgb(0x8B1E1E);
    constexpr uint32_t kOcre = Rgb(0xD9A441), kNoche = Rgb(0x1F2A44), kTerracota = Rgb(0xC8553D);
    if (i < 2 || j < 2 || i >= 38 || j >= 28) return (i + j) % 4 < 2 ? kGranate : kOcre;
    if (i == 2 || j == 2 || i == 37 || j == 27) return kNoche;
    const double dx = i - 19.5, dy = j - 14.5, r = std::sqrt(dx * dx + dy * dy);
    if (r < 11.5) {
        if (r < 1.5) return Rgb(0xE8B830);
        if (r < 2.8) return Rgb(0xB3262E);
        const double petalo = 0.5 + 0.5 * Coseno8(dx / r, dy / r);
        if (r >= 10.5) return kNoche;
        if (r < 3.2 + 6.8 * petalo) return petalo > 0.75 ? Rgb(0x2A9D8F) : petalo > 0.4 ? Rgb(0x264E86) : Rgb(0x7AB8D9);
        return r > 9.2 ? Rgb(0xE8B830) : kMarfil;
    }
    for (auto [ci, cj] : {std::pair{6.0, 6.0}, {33.0, 6.0}, {6.0, 23.0}, {33.0, 23.0}}) {
        const double d = std::sqrt((i - ci) * (i - ci) + (j - cj) * (j - cj));
        if (d < 1.2) return Rgb(0xE8B830);
        if (d < 2.4) return kTerracota;
        if (d < 3.5) return kNoche;
    }
    if ((i + j) % 5 == 0 || (i - j + 40) % 5 == 0) return kArena;
    return kMarfil;
}

Image Mosaico() {
    constexpr int kAncho = 320, kAlto = 240, kPaso = 8;
    Image img(kAncho, kAlto, Rgb(0x9C927F));  // the joints
    for (int j = 0; j * kPaso < kAlto; ++j) {
        for (int i = 0; i * kPaso < kAncho; ++i) {
            // Every tessera a little lighter or darker than the next, lit from the top left.
            const uint32_t base = Tono(Tesela(i, j), 0.9 + 0.2 * double(Mezcla(uint32_t(i), uint32_t(j)) % 100) / 100);
            for (int v = 1; v < kPaso; ++v)
                for (int u = 1; u < kPaso; ++u)
                    img.At(i * kPaso + u, j * kPaso + v) = u == 1 || v == 1 ? Tono(base, 1.12) : base;
        }
    }
    return img;
}

// ---- The stained-glass window: cells of coloured glass around scattered centres, joined by
// lead; a rose of two rings in the middle; a stone frame.

constexpr uint32_t kVidrios[] = {Rgb(0xB0182D), Rgb(0x1F4FB5), Rgb(0x1E8A4C), Rgb(0xE09B1A), Rgb(0x7A3DA8),
                                 Rgb(0x1FA7B8), Rgb(0xF1C40F), Rgb(0xD9457F), Rgb(0xCFE3EC)};
constexpr int kVidriosN = int(sizeof kVidrios / sizeof kVidrios[0]);

Image Vidriera() {
    constexpr int kAncho = 640, kAlto = 480, kCelda = 40;
    constexpr int kColumnas = kAncho / kCelda, kFilas = kAlto / kCelda;
    constexpr uint32_t kPlomo = Rgb(0x2B2B2B), kPiedra = Rgb(0x6B6257);
    auto centro = [](int i, int j, double& x, double& y) {
        x = i * kCelda + 8 + double(Mezcla(uint32_t(i), uint32_t(j)) % 24);
        y = j * kCelda + 8 + double(Mezcla(uint32_t(j) + 101, uint32_t(i)) % 24);
    };
    Image img(kAncho, kAlto);
    for (int y = 0; y < kAlto; ++y) {
        for (int x = 0; x < kAncho; ++x) {
            if (x < 10 || y < 10 || x >= kAncho - 10 || y >= kAlto - 10) {
                img.At(x, y) = x == 9 || y == 9 || x == kAncho - 10 || y == kAlto - 10 ? kPlomo
                               : (x + y) % 7 == 0                                    ? Tono(kPiedra, 1.15)
                                                                                     : kPiedra;
                continue;
            }
            // The nearest two centres: a pixel close to both lies on the lead between them.
            const int ci = x / kCelda, cj = y / kCelda;
            double d1 = 1e9, d2 = 1e9;
            int cerca = 0;
            for (int j = cj - 1; j <= cj + 1; ++j) {
                for (int i = ci - 1; i <= ci + 1; ++i) {
                    if (i < 0 || j < 0 || i >= kColumnas || j >= kFilas) continue;
                    double sx, sy;
                    centro(i, j, sx, sy);
                    const double d = std::sqrt((x - sx) * (x - sx) + (y - sy) * (y - sy));
                    if (d < d1) {
                        d2 = d1;
                        d1 = d;
                        cerca = j * kColumnas + i;
                    } else if (d < d2) {
                        d2 = d;
                    }
                }
            }
            const double r = std::sqrt((x - 320.0) * (x - 320.0) + (y - 240.0) * (y - 240.0));
            // Twelve spokes of lead join the rose's rings.
            bool radio = false;
            for (int k = 0; k < 12 && r > 78 && r < 160; ++k) {
                const double cx = Cosine(k * kPi / 6), sy = Sine(k * kPi / 6);
                radio = radio || ((x - 320.0) * cx + (y - 240.0) * sy > 0 &&
                                  std::fabs((x - 320.0) * sy - (y - 240.0) * cx) < 2.5);
            }
            if (d2 - d1 < 3 || radio || std::fabs(r - 78) < 2.5 || std::fabs(r - 160) < 2.5) {
                img.At(x, y) = kPlomo;
                continue;
            }
            // Inside the rose the glass takes other colours, so that its rings read.
            const int anillo = r < 78 ? 3 : r < 160 ? 5 : 0;
            uint32_t c = kVidrios[(Mezcla(uint32_t(cerca)) + uint32_t(anillo)) % kVidriosN];
            if (d2 - d1 < 7) c = Tono(c, 0.8);  // darker towards the lead
            img.At(x, y) = c;
        }
    }
    return img;
}

// ---- The landscape: sky with sun, clouds and birds, three ranges of mountains, a lake that
// mirrors them, a village house, a road and a patchwork of fields with hedges and trees.

constexpr int kHorizonte = 400;

double Cresta(int capa, double x) {
    switch (capa) {
        case 0: return 300 + 40 * Sine(x / 97 + 1) + 25 * Sine(x / 41 + 2) + 12 * Sine(x / 17);
        case 1: return 345 + 30 * Sine(x / 73 + 3) + 18 * Sine(x / 29 + 1) + 6 * Sine(x / 11);
        default: return 385 + 14 * Sine(x / 130) + 8 * Sine(x / 37 + 2);
    }
}

struct Nube {
    double x, y, escala;
};
constexpr Nube kNubes[] = {{180, 110, 1.0}, {470, 70, 0.8}, {640, 190, 0.6}, {930, 90, 0.7}};

bool EnNube(double x, double y, bool& sombra) {
    for (const Nube& n : kNubes) {
        const double bolas[][3] = {{0, 0, 34}, {-38, 10, 24}, {40, 8, 26}, {-70, 18, 16}, {72, 18, 15}};
        for (const auto& b : bolas) {
            const double bx = n.x + b[0] * n.escala, by = n.y + b[1] * n.escala, br = b[2] * n.escala;
            if ((x - bx) * (x - bx) + (y - by) * (y - by) < br * br) {
                sombra = y > n.y + 10 * n.escala;
                return true;
            }
        }
    }
    return false;
}

// What lies above the horizon at (x, y): sky, sun, clouds, birds and mountains.
uint32_t Alto(double x, double y) {
    for (int capa = 2; capa >= 0; --capa) {
        const double c = Cresta(capa, x);
        if (y < c) continue;
        if (capa == 0) return y < 272 + 6 * Sine(x / 23) ? Rgb(0xF2F4F8) : int(x + 2 * y) % 90 < 40 ? Rgb(0x7C82A8) : Rgb(0x8C93B8);
        if (capa == 1) return int(x + y) % 61 < 4 ? Rgb(0x4F5F8E) : Rgb(0x5D6E9E);
        return int(x / 9 + y / 5) % 2 == 0 ? Rgb(0x3F7A3A) : Rgb(0x46853F);
    }
    const double ds = std::sqrt((x - 790) * (x - 790) + (y - 150) * (y - 150));
    if (ds < 46) return Rgb(0xFFF4C2);
    bool sombra = false;
    if (EnNube(x, y, sombra)) return sombra ? Rgb(0xD5DDE8) : Rgb(0xFAFAFA);
    for (auto [bx, by] : {std::pair{300.0, 200.0}, {330.0, 185.0}, {352.0, 210.0}, {560.0, 150.0}, {585.0, 162.0}}) {
        const double u = x - bx, v = y - by;
        if (u > -9 && u < 9 && std::fabs(v + 4 - std::fabs(u) * 0.45) < 1.2) return Rgb(0x2A2A3A);
    }
    const double t = y / kHorizonte;
    const uint32_t cielo = t < 0.6 ? MixColour(Rgb(0x1E3F8F), Rgb(0x6A9BE0), t / 0.6)
                                   : MixColour(Rgb(0x6A9BE0), Rgb(0xF6C98B), (t - 0.6) / 0.4);
    return ds < 62 ? MixColour(cielo, Rgb(0xFFD27A), 0.7) : cielo;
}

constexpr uint32_t kCampos[] = {Rgb(0xE3C15A), Rgb(0x4E9A3A), Rgb(0x9CC94B), Rgb(0xC98B3A),
                                Rgb(0x9C7CC4), Rgb(0xD6402F), Rgb(0xF2D43A), Rgb(0x2F6B2E)};
constexpr int kLimitesFilas[] = {470, 505, 550, 610, 690, 769};

uint32_t Campo(double x, double y) {
    int k = 0;
    while (y >= kLimitesFilas[k + 1]) ++k;
    const double ancho = 130 + 45 * k;
    const double u = x + 0.35 * (y - 470) + 25 * Sine(y / 45);
    const int columna = int(std::floor(u / ancho));
    const double dentro = u - columna * ancho;
    if (dentro < 2 + k || y - kLimitesFilas[k] < 2 + k * 0.7) return Rgb(0x2E5A26);  // hedges
    const uint32_t h = Mezcla(uint32_t(k), uint32_t(columna + 50));
    const uint32_t c = kCampos[h % 8];
    const int paso = 7 + k * 2;  // furrows, closer far away
    const int surco = (h >> 8) % 2 == 0 ? int(x + y) : int(x - y + 4000);
    return surco % paso < 2 ? Tono(c, 0.82) : c;
}

// Trees along the hedges between the rows of fields, with their shadows.
bool Arbol(double x, double y, uint32_t& c) {
    for (int k = 1; k <= 3; ++k) {
        const double base = kLimitesFilas[k];
        const double radio = 9 + 4 * k;
        for (int n = 0; n < 7; ++n) {
            const double ax = 60 + n * 150 + double(Mezcla(uint32_t(n), uint32_t(k)) % 60);
            if (ax > 480 && ax < 760 && k < 3) continue;  // the road
            const double cy = base - radio * 1.3;
            if (std::fabs(x - ax) < 2 + k * 0.7 && y > cy && y < base + 2) {
                c = Rgb(0x6B4423);
                return true;
            }
            const double d = std::sqrt((x - ax) * (x - ax) + (y - cy) * (y - cy));
            if (d < radio) {
                const double l = std::sqrt((x - ax + radio / 3) * (x - ax + radio / 3) + (y - cy + radio / 3) * (y - cy + radio / 3));
                c = l < radio / 2 ? Rgb(0x4C9A3F) : Rgb(0x2F6E2A);
                return true;
            }
        }
    }
    return false;
}

bool Casa(double x, double y, uint32_t& c) {
    constexpr double kX = 830, kY = 440, kAnchoCasa = 70, kAltoCasa = 42;
    if (y >= kY - 34 && y < kY && std::fabs(x - (kX + kAnchoCasa / 2)) < (y - (kY - 34)) * 1.25 + 2) {
        c = int(y) % 6 == 0 ? Rgb(0x8E2A20) : Rgb(0xB5382B);  // the roof, in rows of tiles
        return true;
    }
    if (x < kX || x >= kX + kAnchoCasa || y < kY || y >= kY + kAltoCasa) return false;
    const double u = x - kX, v = y - kY;
    if (u >= 30 && u < 42 && v >= 18) c = Rgb(0x6B4423);  // the door
    else if (((u >= 8 && u < 22) || (u >= 50 && u < 64)) && v >= 10 && v < 24)
        c = u == 15 || u == 57 || v == 17 ? Rgb(0xFFFFFF) : Rgb(0x8FC3E8);  // windows
    else c = Rgb(0xF3EBDD);
    return true;
}

Image Paisaje() {
    constexpr int kAncho = 1024, kAlto = 768;
    Image img(kAncho, kAlto);
    for (int y = 0; y < kAlto; ++y) {
        for (int x = 0; x < kAncho; ++x) {
            uint32_t c = 0;
            if (Casa(x, y, c) || Arbol(x, y, c)) {
                img.At(x, y) = c;
                continue;
            }
            // The road winds up from the bottom to the house.
            if (y >= 440) {
                const double centro = 520 + (kAlto - y) * 0.95 + 30 * Sine(y / 40.0);
                const double medio = 4 + (y - 440) / 9.0;
                const double d = std::fabs(x - centro);
                if (d < medio) {
                    img.At(x, y) = d > medio - 2 ? Rgb(0xA8936B) : Rgb(0xC9B48A);
                    continue;
                }
            }
            if (y < kHorizonte) {
                img.At(x, y) = Alto(x, y);
            } else if (y < 470 && x < 600 + 50 * Sine(y / 20.0)) {
                // The lake: the sky and the mountains upside down, darker, with ripples.
                const uint32_t reflejo = Tono(Alto(x, 2 * kHorizonte - y), 0.72);
                img.At(x, y) = (y - kHorizonte) % 6 == 0 && (x / 23 + y) % 3 != 0 ? Tono(reflejo, 1.25) : reflejo;
            } else if (y < 470) {
                img.At(x, y) = int(x / 7 + y / 3) % 3 == 0 ? Rgb(0x5E9A34) : Rgb(0x6DAA3C);
            } else {
                img.At(x, y) = Campo(x, y);
            }
        }
    }
    return img;
}

}  // namespace

const std::vector<SamplePicture>& SamplePictures() {
    static const std::vector<SamplePicture> pictures = {
        {"mosaico", 320, 240}, {"vidriera", 640, 480}, {"paisaje", 1024, 768}};
    return pictures;
}

Image MakeSamplePicture(const std::string& name) {
    if (name == "mosaico") return Mosaico();
    if (name == "vidriera") return Vidriera();
    if (name == "paisaje") return Paisaje();
    throw std::invalid_argument("no sample picture " + name);
}

}  // namespace assetgen
