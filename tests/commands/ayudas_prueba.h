// What the tests of the play aids share: the command tests' window and game, scattered as a
// saved game scatters it, and the checks that the board is whole after an aid.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "commands/ayudas.h"
#include "comandos_prueba.h"
#include "tests/support/partida.h"

namespace prueba {

constexpr Color VERDE = RGB(0, 0xFF, 0);
constexpr Color ROJO = RGB(0xFF, 0, 0);

class AyudasTest : public ComandosTest {
protected:
    void TearDown() override {
        if (vigilando) v.Pic_Trabajo.onChanged = cambiosAntes;
        ComandosTest::TearDown();
    }

    // Every piece but pieces 1 to `colocadas` moved off its place over the board, the stacking
    // order shuffled, the board drawn from it as a restore draws it.
    void Dispersa(int colocadas = 0, unsigned semilla = 7) {
        partida::Dispersa(v.Pic_Trabajo.Width(), v.Pic_Trabajo.Height(), colocadas, semilla);
        Redibuja();
    }

    // The back buffer holds every piece where the table puts it, stacked as Orden says, and the
    // visible board shows the back buffer.
    void TableroEntero(const char* cuando) {
        tktest::ProcessEvents();
        EXPECT_EQ(Diferencia(v.Pic_Imagen.Image(), Composicion()), "") << "the back buffer " << cuando;
        EXPECT_EQ(Diferencia(v.Pic_Trabajo.Image(), v.Pic_Imagen.Image()), "") << "the board " << cuando;
    }

    // Where two pictures differ first and in how many pixels, or "" when they are the same.
    static std::string Diferencia(const Picture& a, const Picture& b) {
        if (a.width != b.width || a.height != b.height) return "sizes differ";
        int n = 0, primera = -1;
        for (size_t i = 0; i < a.pixels.size(); ++i) {
            if (a.pixels[i] == b.pixels[i]) continue;
            if (n++ == 0) primera = static_cast<int>(i);
        }
        if (n == 0) return "";
        return std::to_string(n) + " pixels, the first at (" + std::to_string(primera % a.width) + ", " +
               std::to_string(primera / a.width) + ")";
    }

    // Every piece the player can see shows green when it is in its place and red when it is not,
    // in the back buffer and on the board. Counts how many of each were seen.
    void PiezasEnVerdeYRojo(int& verdes, int& rojas) {
        tktest::ProcessEvents();
        verdes = rojas = 0;
        for (int16_t n = 1; n <= G.NroPiezas; ++n) {
            int x = 0, y = 0;
            if (!PuntoDe(n, x, y)) continue;  // wholly under others
            const Color esperado = EnSuSitio(G.Piezas(n)) ? VERDE : ROJO;
            (esperado == VERDE ? verdes : rojas) += 1;
            EXPECT_EQ(v.Pic_Imagen.Point(x, y), esperado) << "piece " << n << " at " << x << ", " << y;
            EXPECT_EQ(v.Pic_Trabajo.Point(x, y), esperado) << "piece " << n << " on the board";
        }
    }

    // Runs `f` at every drawing on the visible board, after the drawing, while it is set.
    void AlDibujarEnElTablero(std::function<void(const RectI&)> f) {
        if (!vigilando) cambiosAntes = v.Pic_Trabajo.onChanged;
        vigilando = true;
        v.Pic_Trabajo.onChanged = [this, f](const RectI& r) {
            if (cambiosAntes) cambiosAntes(r);
            f(r);
        };
    }

    // Runs `f` at the first sound n a routine plays (sounds on): where input is served.
    void AlSonar(int n, std::function<void()> f) {
        G.Sonido = 1;
        InterceptaSonidos = [this, n, f, hecho = false](int s) mutable {
            sonidos.push_back(s);
            if (s == n && !hecho) {
                hecho = true;
                f();
            }
        };
    }

    bool vigilando = false;
    std::function<void(const RectI&)> cambiosAntes;  // the toolkit's, put back at the end
};

}  // namespace prueba
