// The model: command 3 at its default place, wherever the board is scrolled, and the drag by its
// outline with the left button, inside the visible board and left of the command bar.
#include <gtest/gtest.h>

#include "ayudas_prueba.h"

namespace prueba {
namespace {

class Modelo : public AyudasTest {
protected:
    PictureBox& m = v.Pic_Muestra;

    // Whether the board shows the inverted outline's left side at board x, from y down the
    // model's height.
    bool ContornoEn(int x, int y) {
        for (int dy = 0; dy < m.Height(); ++dy) {
            if (v.Pic_Trabajo.Point(x, y + dy) != (~v.Pic_Imagen.Point(x, y + dy) & 0xFFFFFF)) return false;
        }
        return true;
    }

    // The board shows the back buffer and nothing else, under the model too.
    void SinContorno() {
        tktest::ProcessEvents();
        EXPECT_EQ(Diferencia(v.Pic_Trabajo.Image(), v.Pic_Imagen.Image()), "") << "no outline is left on the board";
        EXPECT_EQ(v.Pic_Trabajo.DrawMode, DRAWMODE_COPY);
    }
};

TEST_F(Modelo, ElComando3LoMuestraYLoOcultaEnSuSitioAunqueElTableroEsteDesplazado) {
    Arranca(Puzzle{640, 480});
    v.BarraHor.SetValue(120);
    v.BarraVer.SetValue(80);
    tktest::ProcessEvents();
    for (const bool visible : {true, false}) {
        Pulsa(3);
        EXPECT_EQ(G.ModeloVisible, visible ? VERDADERO : FALSO);
        EXPECT_EQ(m.Visible(), visible);
        // Centred on the screen, its bottom on the visible board's.
        EXPECT_EQ(m.Left(), (640 - 320) / 2 + 120);
        EXPECT_EQ(m.Top(), v.BarraHor.Top() - 240 + 80);
        EXPECT_EQ(G.BotonPulsado(3), FALSO);
        EXPECT_EQ(Aspecto(3).pixels, Esperado(3, false).pixels);
        EXPECT_EQ(Screen.MousePointer(), POINTER_DEFAULT);
    }
    // Shown, it shows the clean image at half size inside its sunken two-pixel frame, drawn
    // when first shown; it scrolls with the board and keeps its place on it.
    Pulsa(3);
    tktest::ProcessEvents();
    const Picture imagen = ImagenDeDetalle(640, 480), visto = tktest::GrabControl(m);
    ASSERT_EQ(visto.width, 320);
    ASSERT_EQ(visto.height, 240);
    for (const auto& [x, y] : {std::pair{0, 0}, {101, 57}, {315, 235}}) {
        const int sx = static_cast<int>((x + 0.5) * 640 / 316), sy = static_cast<int>((y + 0.5) * 480 / 236);
        EXPECT_EQ(tktest::PixelOf(visto, 2 + x, 2 + y), ColorFromPixel(imagen.pixels[static_cast<size_t>(sy) * 640 + sx]))
            << x << "," << y;
    }
    EXPECT_EQ(tktest::PixelOf(visto, 0, 0), RGB(0x80, 0x80, 0x80)) << "the frame's shaded top left";
    EXPECT_EQ(tktest::PixelOf(visto, 319, 239), RGB(0xFF, 0xFF, 0xFF)) << "its lit bottom right";
    EXPECT_EQ(tktest::ScreenRect(m).left - tktest::ScreenRect(v).left, 160);
    v.BarraHor.SetValue(0);
    tktest::ProcessEvents();
    EXPECT_EQ(m.Left(), 280);
    EXPECT_EQ(tktest::ScreenRect(m).left - tktest::ScreenRect(v).left, 280);
}

TEST_F(Modelo, ElContornoSigueAlRatonYEnUnBordeSeQuedaEnEseEje) {
    Arranca();
    Pulsa(3);
    const int x0 = m.Left(), y0 = m.Top();  // (240, 344): 160 x 120 bottom-centred
    tktest::MoveTo(m, 20, 20);
    tktest::Press(m, 20, 20);
    EXPECT_EQ(v.Pic_Trabajo.DrawMode, DRAWMODE_INVERT);
    EXPECT_EQ(tktest::ShownPointer(m), POINTER_SIZEALL);
    tktest::MoveTo(m, 20 - 100, 20 - 150);
    EXPECT_TRUE(ContornoEn(x0 - 100, y0 - 150));
    EXPECT_EQ(m.Left(), x0) << "the model itself stays until the release";
    // Past the left edge of the visible board: x stays, y follows.
    tktest::MoveTo(m, 20 - x0 - 10, 20 - 200);
    EXPECT_FALSE(ContornoEn(x0 - 100, y0 - 150));
    EXPECT_TRUE(ContornoEn(x0 - 100, y0 - 200));
    // Past its bottom edge: y stays, x follows.
    tktest::MoveTo(m, 20 - 40, 20 + 300);
    EXPECT_TRUE(ContornoEn(x0 - 40, y0 - 200));
    tktest::Release(m, 20 - 40, 20 + 300);
    EXPECT_EQ(m.Left(), x0 - 40);
    EXPECT_EQ(m.Top(), y0 - 200);
    EXPECT_EQ(m.MousePointer(), POINTER_DEFAULT);
    SinContorno();
}

TEST_F(Modelo, SoltadoBajoLaBarraSeVaASuIzquierda) {
    for (int i = 4; i <= NRO_COMANDOS; ++i) G.MostrarSiempre(i) = FALSO;  // a short bar of one column
    Arranca();
    Pulsa(3);
    const int x0 = m.Left(), y0 = m.Top();
    const int derecha = v.BarraVer.Left() - m.Width();  // the right edge on the visible board's
    ASSERT_LT(y0, v.Pic_BotonesSiempre.Height() + 200);
    // Its top above the bar's bottom and its right part under the bar.
    const int arriba = v.Pic_BotonesSiempre.Height() - 50;
    tktest::Press(m, 10, 10);
    tktest::MoveTo(m, 10 + derecha - x0, 10 + arriba - y0);
    tktest::Release(m, 10 + derecha - x0, 10 + arriba - y0);
    EXPECT_EQ(m.Left(), derecha - v.Pic_BotonesSiempre.Width());
    EXPECT_EQ(m.Top(), arriba);
    // Below the bar it may go as far as the scroll bar.
    const int abajo = v.Pic_BotonesSiempre.Height() + 10;
    tktest::Press(m, 10, 10);
    tktest::MoveTo(m, 10 + derecha - m.Left(), 10 + abajo - arriba);
    tktest::Release(m, 10 + derecha - m.Left(), 10 + abajo - arriba);
    EXPECT_EQ(m.Left(), derecha);
    EXPECT_EQ(m.Top(), abajo);
    SinContorno();
}

TEST_F(Modelo, ElBotonDerechoNiLoArrastraNiCambiaSuPuntero) {
    Arranca();
    Pulsa(3);
    const int x0 = m.Left(), y0 = m.Top();
    const Picture tablero = v.Pic_Trabajo.Image();
    tktest::MoveTo(m, 20, 20);
    EXPECT_EQ(tktest::ShownPointer(m), POINTER_CUSTOM);
    EXPECT_EQ(m.CursorResource(), "ManoBlanca") << "the open hand over the model";
    tktest::Press(m, 20, 20, BUTTON_RIGHT);
    EXPECT_EQ(m.CursorResource(), "ManoBlanca") << "no four-way arrow";
    tktest::MoveTo(m, -80, -100);
    EXPECT_EQ(tktest::ShownPointer(m), POINTER_CUSTOM);
    EXPECT_EQ(Diferencia(v.Pic_Trabajo.Image(), tablero), "") << "no outline";
    // Nor does a move with the right button held give the hand to a model without it.
    m.SetMousePointer(POINTER_DEFAULT);
    tktest::MoveTo(m, -60, -90);
    EXPECT_EQ(m.MousePointer(), POINTER_DEFAULT);
    tktest::Release(m, -60, -90, BUTTON_RIGHT);
    EXPECT_EQ(m.Left(), x0);
    EXPECT_EQ(m.Top(), y0);
    EXPECT_EQ(m.MousePointer(), POINTER_DEFAULT);
    SinContorno();
}

// On a solved puzzle too: command 3 runs, and a press and release without a move leave the model
// where it was, the board without any outline.
TEST_F(Modelo, UnClicSinMoverLoDejaDondeEstabaTambienConElPuzzleResuelto) {
    Arranca();
    RestauraBitmap();
    Pulsa(3);
    ASSERT_TRUE(m.Visible());
    const int x0 = m.Left(), y0 = m.Top();
    tktest::Click(m, 30, 30);
    EXPECT_EQ(m.Left(), x0);
    EXPECT_EQ(m.Top(), y0);
    SinContorno();
    tktest::Press(m, 30, 30);
    tktest::MoveTo(m, 30 - 100, 30 - 100);
    tktest::Release(m, 30 - 100, 30 - 100);
    EXPECT_EQ(m.Left(), x0 - 100);
    EXPECT_EQ(m.Top(), y0 - 100);
    EXPECT_EQ(G.ImagenRestaurada, VERDADERO);
    SinContorno();
}

}  // namespace
}  // namespace prueba
