// Start-up of the main window on a 640 x 480 screen: what the sequence leaves behind.
#include <gtest/gtest.h>

#include "core/comun.h"
#include "platform/system/folders.h"
#include "platform/toolkit/testing.h"
#include "shell/teselora.h"

namespace {

constexpr Color NARANJA = RGB(0xFF, 0x80, 0x00);

class Arranque : public ::testing::Test {
protected:
    void SetUp() override { ReiniciaEstado(); }
};

TEST_F(Arranque, LaVentanaCubreLaPantallaYQuedaLista) {
    teselora ventana;
    ventana.Load();
    tktest::ProcessEvents();

    EXPECT_EQ(G.AnchoPantalla, 640);
    EXPECT_EQ(G.AltoPantalla, 480);
    const RectI r = tktest::ScreenRect(ventana);
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.top, 0);
    EXPECT_EQ(r.width(), 640);
    EXPECT_EQ(r.height(), 480);
    EXPECT_TRUE(tktest::IsOnScreen(ventana));

    // Orange where nothing covers the window (the board is empty until a puzzle is built).
    const Picture shown = tktest::Grab(ventana);
    ASSERT_EQ(shown.width, 640);
    EXPECT_EQ(tktest::PixelOf(shown, 320, 240), NARANJA);

    EXPECT_EQ(G.FinLinea, "\r\n");
    EXPECT_EQ(G.CarpetaPrograma, CurDir());
    EXPECT_EQ(G.TextoBoton(1), FijaTexto("Ayuda de la aplicación", LARGO_TEXTO_BOTON));
    EXPECT_EQ(G.TextoPiezas(40), "20 x 20 x 2 -> 800");
    for (HRGN region : {G.Region1, G.Region2, G.Region3, G.Region4, G.Region5}) {
        ASSERT_NE(region, nullptr);
        EXPECT_TRUE(region->empty());
    }
    for (int i = 1; i <= NRO_COMANDOS; ++i) EXPECT_EQ(G.BotonPulsado(i), FALSO);
    EXPECT_EQ(G.CronometroActivo, VERDADERO);
    EXPECT_EQ(tktest::ShownScreenPointer(), POINTER_DEFAULT);
    // The chronometer stands at the top, its right edge on the always-visible bar's left edge.
    EXPECT_EQ(ventana.Pic_Cronome.Top(), 0);
    EXPECT_EQ(ventana.Pic_Cronome.Left() + ventana.Pic_Cronome.Width(), ventana.Pic_BotonesSiempre.Left());
    ventana.Unload();
}

}  // namespace
