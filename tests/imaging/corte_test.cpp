// What PreparaBitmap leaves behind: cell geometry and buffer sizes, scroll bars and board on
// a 640 x 480 screen, the model, the board colours, and the piece table of single and double
// puzzles.
#include <gtest/gtest.h>

#include "corte_fixture.h"

namespace corte_test {
namespace {

struct CasoCelda {
    int ancho, alto, lado, tipo;
    int margenX, margenY, anchoCelda, altoCelda;
    int anchoTemporal, altoTemporal;  // irregular pieces only
};

class Celdas : public Corte, public ::testing::WithParamInterface<CasoCelda> {};

TEST_P(Celdas, MarginsCellsAndBuffers) {
    const CasoCelda& k = GetParam();
    Corta(k.ancho, k.alto, k.lado, k.tipo);
    EXPECT_EQ(G.MargenX, k.margenX);
    EXPECT_EQ(G.MargenY, k.margenY);
    EXPECT_EQ(G.AnchoCelda, k.anchoCelda);
    EXPECT_EQ(G.AltoCelda, k.altoCelda);
    for (const Surface* s : {&V().Pic_PiezaImagen, &V().Pic_PiezaMascara, &V().Pic_PiezaFinal}) {
        EXPECT_EQ(s->Width(), k.anchoCelda);
        EXPECT_EQ(s->Height(), k.altoCelda);
    }
    if (k.tipo == 1) {
        EXPECT_EQ(V().Pic_Temporal.Width(), k.anchoTemporal);
        EXPECT_EQ(V().Pic_Temporal.Height(), k.altoTemporal);
    }
    EXPECT_EQ(V().Pic_Bitmap.Width(), k.ancho);
    EXPECT_EQ(V().Pic_Bitmap.Height(), k.alto);
    EXPECT_EQ(V().Pic_Mascara.Width(), G.AnchoPieza);
    EXPECT_EQ(V().Pic_Mascara.Height(), G.AltoPieza);
}

INSTANTIATE_TEST_SUITE_P(
    Cortes, Celdas,
    ::testing::Values(
        // 30 x 0.205 = 6.15, 40 x 0.205 = 8.2; the templates 109.2 x 50.6 pixels.
        CasoCelda{320, 240, 8, 1, 6, 8, 52, 46, 109, 51},
        // H = 100: 20.5 goes to the even 20; W = 110: 22.55 to 23.
        CasoCelda{330, 300, 3, 1, 20, 23, 150, 146, 315, 161},
        CasoCelda{1024, 768, 20, 1, 8, 10, 67, 58, 141, 64},
        CasoCelda{320, 240, 8, 0, 0, 0, 40, 30, 0, 0},
        CasoCelda{320, 240, 8, 4, 0, 0, 40, 30, 0, 0},
        CasoCelda{1024, 768, 3, 5, 0, 0, 341, 256, 0, 0}));

struct CasoTablero {
    int ancho, alto;
    int anchoTablero, altoTablero;
    int maxHor, pasoHor, maxVer, pasoVer;
};

class Tablero : public Corte, public ::testing::WithParamInterface<CasoTablero> {};

// The visible board is 624 x 464 beside the 16-pixel bars.
TEST_P(Tablero, BarsRangesAndBoard) {
    const CasoTablero& k = GetParam();
    V().BarraHor.SetValue(5);  // left over from the last puzzle
    V().BarraVer.SetValue(5);
    Corta(k.ancho, k.alto, 8, 0);

    const ScrollBar& hor = V().BarraHor;
    const ScrollBar& ver = V().BarraVer;
    EXPECT_EQ((RectI{hor.Left(), hor.Top(), hor.Left() + hor.Width(), hor.Top() + hor.Height()}),
              (RectI{0, 464, 624, 480}));
    EXPECT_EQ((RectI{ver.Left(), ver.Top(), ver.Left() + ver.Width(), ver.Top() + ver.Height()}),
              (RectI{624, 0, 640, 464}));
    EXPECT_EQ(V().Pic_Cuadrito.Left(), 624);
    EXPECT_EQ(V().Pic_Cuadrito.Top(), 464);

    EXPECT_EQ(hor.Value(), 0);
    EXPECT_EQ(ver.Value(), 0);
    EXPECT_EQ(hor.Min(), 0);
    EXPECT_EQ(hor.Max(), k.maxHor);
    EXPECT_EQ(ver.Max(), k.maxVer);
    if (k.maxHor > 0) {
        EXPECT_EQ(hor.LargeChange(), k.pasoHor);
    }
    if (k.maxVer > 0) {
        EXPECT_EQ(ver.LargeChange(), k.pasoVer);
    }
    EXPECT_EQ(hor.SmallChange(), 1);

    EXPECT_EQ(V().Pic_Trabajo.Left(), 0);
    EXPECT_EQ(V().Pic_Trabajo.Top(), 0);
    EXPECT_EQ(V().Pic_Trabajo.ScaleWidth(), k.anchoTablero);
    EXPECT_EQ(V().Pic_Trabajo.ScaleHeight(), k.altoTablero);
    EXPECT_EQ(V().Pic_Imagen.Width(), k.anchoTablero);
    EXPECT_EQ(V().Pic_Imagen.Height(), k.altoTablero);
}

INSTANTIATE_TEST_SUITE_P(Imagenes, Tablero,
                         ::testing::Values(CasoTablero{320, 240, 624, 464, 0, 0, 0, 0},
                                           CasoTablero{800, 600, 1000, 800, 376, 37, 336, 33},
                                           // 6 pixels too wide: the range is at least 10.
                                           CasoTablero{430, 240, 630, 464, 10, 1, 0, 0},
                                           CasoTablero{1024, 768, 1224, 968, 600, 60, 504, 50}));

TEST_F(Corte, BoardColoursAndOutlineColour) {
    for (int fondo = 0; fondo <= 5; ++fondo) {
        G.ColorFondo = static_cast<int16_t>(fondo);
        Corta(320, 240, 3, 0);
        const Color linea = fondo <= 2 ? RGB(0, 0, 0) : RGB(0xFF, 0xFF, 0xFF);
        EXPECT_EQ(G.ColorLinea, linea) << fondo;
        EXPECT_EQ(V().Pic_Bitmap.ForeColor, linea) << fondo;
        EXPECT_EQ(V().Pic_Bitmap.Point(0, 0), linea) << fondo;
        const Surface* tableros[] = {&V().Pic_Trabajo, &V().Pic_Imagen};
        for (const Surface* s : tableros) {
            EXPECT_EQ(s->BackColor(), G.ColoresFondo(fondo)) << fondo;
            EXPECT_EQ(s->Point(400, 300), G.ColoresFondo(fondo)) << fondo;
        }
    }
}

// Half size, bottom-centred on the visible board, from the image before any outline, inside its
// two-pixel frame.
TEST_F(Corte, ModelIsTheImageAtHalfSize) {
    const Picture imagen = ImagenDePrueba(320, 240);
    Corta(320, 240, 8, 1);
    const PictureBox& m = V().Pic_Muestra;
    EXPECT_FALSE(m.Visible());
    EXPECT_EQ(m.Width(), 160);
    EXPECT_EQ(m.Height(), 120);
    EXPECT_EQ(m.Left(), 240);
    EXPECT_EQ(m.Top(), 464 - 120);
    ASSERT_EQ(m.ScaleWidth(), 156);
    ASSERT_EQ(m.ScaleHeight(), 116);
    DibujaModelo();  // what showing it first does
    for (const auto& [x, y] : {std::pair{0, 0}, {10, 10}, {79, 33}, {155, 115}}) {
        const int sx = static_cast<int>((x + 0.5) * 320 / 156), sy = static_cast<int>((y + 0.5) * 240 / 116);
        EXPECT_EQ(m.Point(x, y), ColorFromPixel(imagen.pixels[static_cast<size_t>(sy) * 320 + sx])) << x << "," << y;
    }
    G.ModeloVisible = VERDADERO;
    Corta(331, 241, 8, 0);
    EXPECT_TRUE(m.Visible());
    EXPECT_EQ(m.Width(), 166);   // 165.5 to the even neighbour
    EXPECT_EQ(m.Height(), 120);  // 120.5 likewise
    EXPECT_EQ(m.Left(), 237);    // (640 - 166) / 2
}

// Cell (c, r) holds piece N² - (r N + c), at its place, at stacking position equal to its
// number; a double cell also holds that number + N², its figure.
TEST_F(Corte, PieceTableNumbersCellsFromTheBottomRight) {
    for (const int tipo : {1, 3}) {
        Corta(320, 240, 4, tipo);
        const int celdas = 16;
        ASSERT_EQ(G.NroPiezas, tipo > 1 ? 32 : 16);
        ASSERT_EQ(G.Piezas.Superior(), G.NroPiezas);
        ASSERT_EQ(G.Orden.Superior(), G.NroPiezas);
        for (int r = 0; r < 4; ++r) {
            for (int c = 0; c < 4; ++c) {
                for (int i = 0; i < (tipo > 1 ? 2 : 1); ++i) {
                    const int n = NumeroDeCelda(c, r) + i * celdas;
                    const Pieza& p = G.Piezas(n);
                    EXPECT_EQ(p.XOrigen, c * 80) << n;
                    EXPECT_EQ(p.YOrigen, r * 60) << n;
                    EXPECT_EQ(p.X, p.XOrigen) << n;
                    EXPECT_EQ(p.Y, p.YOrigen) << n;
                    EXPECT_EQ(G.Orden(n), n);
                }
            }
        }
        EXPECT_EQ(NumeroDeCelda(0, 0), 16);
        EXPECT_EQ(G.Piezas(1).XOrigen, 240);  // bottom-right
        EXPECT_EQ(G.Piezas(1).YOrigen, 180);
    }
    EXPECT_EQ(G.Piezas(32).XOrigen, 0);  // the figure of the top-left cell
    EXPECT_EQ(G.Piezas(32).YOrigen, 0);
}

// A restored game gets its surfaces and outlines, and empty tables for the loader to fill;
// nothing is dealt.
TEST_F(Corte, RestoringLeavesThePieceTableEmpty) {
    G.Restaurando = VERDADERO;
    V().Pic_Origin.SetPicture(ImagenDePrueba(320, 240), true);
    G.PiezasLado = 3;
    G.TipoPieza = 2;
    G.PiezasDobles = 1;
    PreparaBitmap();
    ASSERT_EQ(G.Piezas.Superior(), 18);
    ASSERT_EQ(G.Orden.Superior(), 18);
    for (int i = 1; i <= 18; ++i) {
        EXPECT_EQ(G.Orden(i), 0);
        EXPECT_EQ(G.Piezas(i).XOrigen, 0);
        EXPECT_EQ(G.Piezas(i).X, 0);
    }
    EXPECT_EQ(V().Pic_Bitmap.Point(106, 40), G.ColorLinea);  // a cell box
    EXPECT_EQ(PuntoDeMascara(53, 40), RGB(0, 0, 0));  // a figure
}

}  // namespace
}  // namespace corte_test
