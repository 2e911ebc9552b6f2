// Sounds and hand cursors: Suena lets pending events run only when it plays; PonCursor gives a
// control its hand with the hot spot on the finger tip.
#include <gtest/gtest.h>

#include <string>

#include "core/comun.h"
#include "platform/toolkit/controls.h"
#include "platform/toolkit/form.h"
#include "platform/toolkit/testing.h"
#include "shell/sonidos.h"

namespace {

TEST(Suena, SoloConSonidoActivadoDejaPasarLosEventos) {
    ReiniciaEstado();
    bool corrido = false;
    tktest::After(0, [&] { corrido = true; });
    G.Sonido = 2;
    Suena(6);
    EXPECT_FALSE(corrido) << "a silent Suena let events run";
    G.Sonido = 1;
    Suena(6);
    EXPECT_TRUE(corrido);
    // Numbers without a sound play nothing and do not stop the game either.
    Suena(0);
    Suena(13);
}

class Cursores : public ::testing::TestWithParam<const char*> {};

TEST_P(Cursores, LaManoConSuPuntoActivo) {
    Form ventana;
    PictureBox caja{ventana};
    ventana.Move(0, 0, 200, 100);
    caja.Move(10, 10, 50, 50);
    ventana.Show();
    tktest::ProcessEvents();
    PonCursor(caja, GetParam());
    EXPECT_EQ(caja.MousePointer(), POINTER_CUSTOM);
    EXPECT_EQ(caja.CursorResource(), GetParam());
    EXPECT_EQ(tktest::ShownPointer(caja), POINTER_CUSTOM);
    int x = -1, y = -1;
    tktest::CursorHotSpot(caja, x, y);
    EXPECT_EQ(x, 12);
    EXPECT_EQ(y, 1);
    // Back to the default pointer when the hand no longer applies.
    caja.SetMousePointer(POINTER_DEFAULT);
    EXPECT_EQ(tktest::ShownPointer(caja), POINTER_DEFAULT);
    ventana.Unload();
}

INSTANTIATE_TEST_SUITE_P(Manos, Cursores, ::testing::Values("ManoIndice", "ManoBlanca", "ManoVerde", "ManoRoja"));

}  // namespace
