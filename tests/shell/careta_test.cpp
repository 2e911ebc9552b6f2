// The splash screen on a 640 x 480 screen: its black window and framed viewport, the credits
// rising a pixel a frame for two passes without the viewport being cleared, a key that ends
// it after the frame in progress and a click that does not.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "core/comun.h"
#include "platform/raster/raster.h"
#include "platform/toolkit/testing.h"
#include "shell/careta.h"
#include "tests/support/vigilante.h"

namespace {

constexpr Color NEGRO = RGB(0, 0, 0);
constexpr Color MARCA = RGB(0x12, 0x34, 0x56);

// The splash shown modally, looked at from inside its loop. A watchdog ends a splash that runs
// past its two passes.
class Presentacion : public ::testing::Test {
protected:
    void SetUp() override {
        ReiniciaEstado();
        G.Velocidad = 0;  // the slowest pacing: the splash must not follow it
    }
    // Runs `cuando` once `listo` holds, looked at at every frame's pause for events.
    void Espera(std::function<bool()> listo, std::function<void()> cuando) {
        vigilante.Espera([listo = std::move(listo)] { return Careta().Loaded() && listo(); }, std::move(cuando));
    }
    void Muestra() {
        Espera([] { return Careta().Fotogramas > 702; },  // two passes are all there is
               [] {
                   ADD_FAILURE() << "the splash was left running";
                   Careta().Parar = true;
               });
        MuestraCareta();
        EXPECT_FALSE(c.Loaded());
    }

    // The credits block drawn once, with its top at y, on a black viewport.
    static Picture Bloque(int y) {
        careta& c = Careta();
        Surface s(287, 150);
        s.SetBackColor(NEGRO);
        BitBlt(s, 27, y, 97, 44, c.Pic_Logo, 0, 0, SRCCOPY);
        BitBlt(s, 210, y + 5, 34, 34, c.Pic_Icono, 0, 0, SRCCOPY);
        BitBlt(s, 27, y + 80, 236, 49, c.Pic_Bmp, 0, 0, SRCCOPY);
        BitBlt(s, 29, y + 145, 235, 23, c.Pic_Bmp, 0, 49, SRCCOPY);
        BitBlt(s, 29, y + 186, 233, 15, c.Pic_Bmp, 0, 72, SRCCOPY);
        return s.Image();
    }

    careta& c = Careta();
    Vigilante vigilante;
};

TEST_F(Presentacion, PantallaNegraConElVisorEnmarcadoEnMedio) {
    Picture visto;
    RectI ventana, marco, visor;
    int y = 0;
    auto rectangulo = [](const Control& k) { return RectI{k.Left(), k.Top(), k.Left() + k.Width(), k.Top() + k.Height()}; };
    Espera([&] { return c.Fotogramas >= 5; },
           [&] {
               tktest::ProcessEvents();
               visto = tktest::Grab(c);
               ventana = tktest::ScreenRect(c);
               marco = rectangulo(c.Pic_Todos);
               visor = rectangulo(c.Pic_Careta);
               y = c.YCreditos;  // the frame just drawn: the loop lets events in before it moves on
               c.Parar = true;
           });
    Muestra();
    ASSERT_EQ(visto.width, 640);
    ASSERT_EQ(visto.height, 480);
    EXPECT_EQ(ventana, (RectI{0, 0, 640, 480}));
    const int fx = (640 - 323) / 2, fy = (480 - 209) / 2;
    EXPECT_EQ(marco, (RectI{fx, fy, fx + 323, fy + 209}));
    EXPECT_EQ(visor, (RectI{15, 29, 15 + 287, 29 + 150}));
    for (auto [x, yy] : {std::pair{5, 5}, {635, 475}, {fx - 1, fy + 100}, {fx + 5, fy + 5}})
        EXPECT_EQ(tktest::PixelOf(visto, x, yy), NEGRO) << x << ", " << yy;
    // The sunken frame: dark above and left, light below and right.
    EXPECT_EQ(tktest::PixelOf(visto, fx + 100, fy + 27), RGB(0x80, 0x80, 0x80));
    EXPECT_EQ(tktest::PixelOf(visto, fx + 13, fy + 100), RGB(0x80, 0x80, 0x80));
    EXPECT_EQ(tktest::PixelOf(visto, fx + 100, fy + 180), RGB(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(tktest::PixelOf(visto, fx + 304, fy + 100), RGB(0xC0, 0xC0, 0xC0));
    // The viewport shows the block where the last frame drew it.
    const Picture bloque = Bloque(y);
    int distintos = 0;
    for (int j = 0; j < 150; ++j)
        for (int i = 0; i < 287; ++i)
            distintos += tktest::PixelOf(visto, fx + 15 + i, fy + 29 + j) !=
                         ColorFromPixel(bloque.pixels[static_cast<size_t>(j) * 287 + i]);
    EXPECT_EQ(distintos, 0);
}

// Every frame draws over the last one: a mark where the block never passes stays, and where
// it passed the viewport holds exactly the block at its latest place, with no trail.
TEST_F(Presentacion, ElVisorNoSeBorraEntreFotogramas) {
    int fotogramasConMarca = 0;
    Picture visor;
    int y = 0;
    Espera([&] { return c.Fotogramas >= 10; },
           [&] {
               c.Pic_Careta.PSet(3, 140, MARCA);
               c.Pic_Careta.PSet(280, 2, MARCA);
               const int desde = c.Fotogramas;
               Espera([&, desde] { return c.Fotogramas >= desde + 120; },
                      [&, desde] {
                          fotogramasConMarca = c.Fotogramas - desde;
                          visor = c.Pic_Careta.Image();
                          y = c.YCreditos;
                          c.Parar = true;
                      });
           });
    Muestra();
    ASSERT_GE(fotogramasConMarca, 120);
    Picture esperado = Bloque(y);
    esperado.pixels[140 * 287 + 3] = PixelFromColor(MARCA);
    esperado.pixels[2 * 287 + 280] = PixelFromColor(MARCA);
    EXPECT_TRUE(visor.pixels == esperado.pixels);
}

// Without a key the credits rise one pixel a frame from 150 to -200, twice: 702 frames, and
// the window closes by itself.
TEST_F(Presentacion, DosPasadasYSeCierraSola) {
    std::vector<int> alturas;  // the heights seen from inside the loop, each once
    Espera(
        [&] {
            if (c.Fotogramas > 0 && (alturas.empty() || alturas.back() != c.YCreditos)) alturas.push_back(c.YCreditos);
            return false;
        },
        [] {});
    Muestra();
    EXPECT_EQ(c.Fotogramas, 702);
    EXPECT_EQ(c.Pasada, 3);
    EXPECT_EQ(c.YCreditos, 150);
    // They only ever go down, but once, when the second pass starts again at the bottom.
    ASSERT_FALSE(alturas.empty());
    int vueltas = 0;
    for (size_t i = 1; i < alturas.size(); ++i) {
        if (alturas[i] > alturas[i - 1])
            ++vueltas;
        else
            EXPECT_LT(alturas[i], alturas[i - 1]);
    }
    EXPECT_EQ(vueltas, 1);
    EXPECT_LE(alturas.front(), 150);
    EXPECT_GE(alturas.back(), -200);
}

// A key ends the splash after the frame in progress, whatever the key, one that types nothing
// too; no frame follows.
class TeclaEnCareta : public Presentacion, public ::testing::WithParamInterface<int> {};

TEST_P(TeclaEnCareta, TerminaTrasElFotogramaEnCurso) {
    int fotogramas = 0, altura = 0;
    Espera([&] { return c.Fotogramas >= 3; },
           [&] {
               fotogramas = c.Fotogramas;
               altura = c.YCreditos;
               tktest::PressKey(c, GetParam());
           });
    Muestra();
    EXPECT_EQ(c.Fotogramas, fotogramas);
    EXPECT_EQ(c.YCreditos, altura - 1);  // the frame in progress ended
    EXPECT_EQ(c.Pasada, 1);
}

INSTANTIATE_TEST_SUITE_P(Teclas, TeclaEnCareta,
                         ::testing::Values(KEY_SPACE, KEY_ESCAPE, KEY_RETURN, 'A', '9', KEY_SHIFT, KEY_CONTROL, KEY_LEFT,
                                           KEY_F1 + 4));

// Clicks of any button, on the viewport or beside it, leave the credits running.
TEST_F(Presentacion, UnClicNoLaDetiene) {
    int antes = 0, despues = 0;
    bool seguia = false;
    Espera([&] { return c.Fotogramas >= 3; },
           [&] {
               antes = c.Fotogramas;
               tktest::ClickAt(c, 320, 240);
               tktest::ClickAt(c, 10, 10, BUTTON_RIGHT);
               tktest::Click(c.Pic_Careta, 100, 100);
               tktest::DoubleClickAt(c, 300, 200);
               Espera([&] { return c.Fotogramas >= antes + 30; },
                      [&] {
                          seguia = c.Loaded() && c.Pasada == 1;
                          despues = c.Fotogramas;
                          tktest::PressKey(c, KEY_SPACE);  // a key still ends it
                      });
           });
    Muestra();
    EXPECT_TRUE(seguia);
    EXPECT_GE(despues, antes + 30);
    EXPECT_EQ(c.Fotogramas, despues);
}

}  // namespace
