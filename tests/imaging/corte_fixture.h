// A main window and a game's settings for the tests of the cut: a picture made in code is cut
// the way PreparaBitmap cuts it, without the deal.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/comun.h"
#include "imaging/corte.h"
#include "imaging/piezas.h"
#include "imaging/sellos.h"
#include "platform/raster/raster.h"
#include "shell/ventana.h"
#include "tests/support/arranque.h"
#include "tests/support/imagenes.h"
#include "tests/support/inspeccion.h"
#include "tests/support/tablero.h"

namespace corte_test {

constexpr Color MAGENTA = RGB(0xFF, 0x00, 0xFF);

// A picture's size and the pieces a side it is cut into.
struct Tamano {
    int ancho, alto, lado;
};

// Settings of a game without a session file, on the 640 x 480 test screen.
class Corte : public ::testing::Test {
protected:
    void SetUp() override {
        EstadoDeArranque(640, 480);
        ventana = std::make_unique<VentanaTeselora>();
    }
    void TearDown() override {
        ventana.reset();
        UsaSellos = true;
        BorraEstado();
    }

    VentanaTeselora& V() { return *ventana; }

    // The test picture of ancho x alto in Pic_Origin, cut lado x lado as tipo.
    void Corta(int ancho, int alto, int lado, int tipo) {
        V().Pic_Origin.SetPicture(ImagenDePrueba(ancho, alto), true);
        G.PiezasLado = static_cast<int16_t>(lado);
        G.TipoPieza = static_cast<int16_t>(tipo);
        G.PiezasDobles = tipo > 1 ? 1 : 0;
        CortaPuzzle();
    }

    std::unique_ptr<VentanaTeselora> ventana;
};

inline Color Pixel(const Surface& s, int x, int y) { return s.Point(x, y); }

// Pixels of two surfaces over a w x h area that differ, at most `max` of them described.
inline std::string Diferencias(const Surface& a, int ax, int ay, const Surface& b, int bx, int by, int w, int h,
                               int max = 5) {
    std::string out;
    int n = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const Color pa = a.Point(ax + x, ay + y), pb = b.Point(bx + x, by + y);
            if (pa == pb) continue;
            if (n < max) {
                char buf[96];
                std::snprintf(buf, sizeof buf, "(%d,%d): %06X vs %06X; ", x, y, static_cast<unsigned>(pa),
                              static_cast<unsigned>(pb));
                out += buf;
            }
            ++n;
        }
    }
    if (n > max) out += std::to_string(n) + " in all";
    return out;
}

inline std::string Diferencias(const Surface& a, const Surface& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height()) return "sizes differ";
    return Diferencias(a, 0, 0, b, 0, 0, a.Width(), a.Height());
}

// A surface holding a copy of s.
inline std::unique_ptr<Surface> Copia(const Surface& s) {
    auto c = std::make_unique<Surface>(s.Width(), s.Height());
    BitBlt(*c, 0, 0, s.Width(), s.Height(), s, 0, 0, SRCCOPY);
    return c;
}

}  // namespace corte_test
