// Pieces onto the board and its back buffer, the repaint, the clean image over a finished
// puzzle, the count of placed pieces, and the pieces of an assembled puzzle against its picture.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "corte_fixture.h"
#include "platform/system/numeric.h"

namespace corte_test {
namespace {

constexpr Color NEGRO_ = RGB(0, 0, 0);

// The back buffer as a deal leaves it: the frame lines at x = AnchoImagen and y = AltoImagen
// and every piece at its place, drawn bottom first through its mask.
void ArmaEnTablero() {
    VentanaTeselora& v = Teselora();
    v.Pic_Imagen.Cls();
    v.Pic_Imagen.Line(-1, -1, G.AnchoImagen, G.AltoImagen, G.ColorLinea, LineBox::B);
    for (int k = G.NroPiezas; k >= 1; --k) {
        if (G.TipoPieza != 0) EnmascaraPieza(static_cast<int16_t>(k));
        MuestraPieza(v.Pic_Imagen, static_cast<int16_t>(k));
    }
}

// Drawn where the back buffer already shows it, a piece changes nothing, and no piece at its
// place touches the frame lines beside the target area.
TEST_F(Corte, APieceOverItselfLeavesTheBufferUnchanged) {
    for (int tipo = 0; tipo <= 5; ++tipo) {
        for (const Tamano& t : {Tamano{320, 240, 3}, Tamano{320, 240, 8}, Tamano{1024, 768, 20}}) {
            Corta(t.ancho, t.alto, t.lado, tipo);
            ArmaEnTablero();
            const std::string caso = "shape " + std::to_string(tipo) + ", " + std::to_string(t.ancho) + " / " +
                                     std::to_string(t.lado);
            for (int y = 0; y <= G.AltoImagen; ++y) {
                ASSERT_EQ(V().Pic_Imagen.Point(G.AnchoImagen, y), G.ColorLinea) << caso << " at y " << y;
            }
            for (int x = 0; x <= G.AnchoImagen; ++x) {
                ASSERT_EQ(V().Pic_Imagen.Point(x, G.AltoImagen), G.ColorLinea) << caso << " at x " << x;
            }
            const auto antes = Copia(V().Pic_Imagen);
            const int n = G.PiezasLado;
            for (const int numero : {NumeroDeCelda(0, 0), NumeroDeCelda(n - 1, n - 1), NumeroDeCelda(n - 1, 0), NumeroDeCelda(0, n - 1),
                                     NumeroDeCelda(n / 2, 0), NumeroDeCelda(n / 2, n / 2), int{G.NroPiezas}}) {
                const int16_t k = PosicionDe(numero);
                if (tipo != 0) EnmascaraPieza(k);
                MuestraPieza(V().Pic_Imagen, k);
            }
            EXPECT_EQ(Diferencias(V().Pic_Imagen, *antes), "") << caso;
        }
    }
}

// The frame and the figure of one cell, composed at their place, cover the cell exactly with
// the image's pixels and touch nothing around it.
TEST_F(Corte, TheTwoPiecesOfADoubleCellCoverItExactly) {
    for (int tipo = 2; tipo <= 5; ++tipo) {
        Corta(320, 240, 8, tipo);
        V().Pic_Imagen.SetBackColor(MAGENTA);
        const int w = G.AnchoPieza, h = G.AltoPieza;
        for (const int numero : {NumeroDeCelda(3, 2), NumeroDeCelda(3, 2) + 64}) {
            const int16_t k = PosicionDe(numero);
            EnmascaraPieza(k);
            MuestraPieza(V().Pic_Imagen, k);
        }
        EXPECT_EQ(Diferencias(V().Pic_Imagen, 3 * w, 2 * h, V().Pic_Bitmap, 3 * w, 2 * h, w, h), "") << tipo;
        int fuera = 0;
        for (int y = 0; y < V().Pic_Imagen.Height(); ++y) {
            for (int x = 0; x < V().Pic_Imagen.Width(); ++x) {
                const bool celda = x >= 3 * w && x < 4 * w && y >= 2 * h && y < 3 * h;
                fuera += !celda && V().Pic_Imagen.Point(x, y) != MAGENTA;
            }
        }
        EXPECT_EQ(fuera, 0) << tipo;
    }
}

// Every shape covers the target area exactly.
TEST_F(Corte, AssembledPuzzlesLeaveNoHoles) {
    for (int tipo = 0; tipo <= 5; ++tipo) {
        for (const Tamano& t : {Tamano{320, 240, 3}, Tamano{640, 480, 12}}) {
            Corta(t.ancho, t.alto, t.lado, tipo);
            EXPECT_EQ(ArmaPuzzle(MAGENTA), 0) << "shape " << tipo << ", " << t.lado;
        }
    }
}

// Assembled, the irregular pieces give back the picture with its outlines, pixel for pixel, at
// every count and at picture sizes up to the largest working image a saved game may hold; no
// piece holds a pixel beyond its outline. These sizes once left a crescent in every socket, a
// pixel or two beyond the line where a knob meets its shoulders, a tab's tip outside its
// template's cell, sockets meeting in a narrow piece's middle, or, on large pieces, the arcs
// apart where a shoulder meets its head or the corner of four pieces.
TEST_F(Corte, IrregularPuzzlesAssembleIntoTheirPicture) {
    std::vector<Tamano> tamanos = {{320, 240, 3}, {320, 240, 8}, {320, 240, 20}, {1024, 768, 3}, {1024, 768, 8},
                                   {1024, 768, 20}, {1842, 1064, 7}, {1842, 1064, 13}, {4096, 2160, 3},
                                   {4096, 2160, 20}, {330, 300, 3}, {357, 750, 4}, {840, 400, 6}, {1288, 768, 17},
                                   {320, 672, 13}, {576, 288, 5}, {2560, 1280, 3}, {3584, 1792, 5}};
    for (int lado = 3; lado <= 20; ++lado) tamanos.push_back({640, 480, lado});
    for (const Tamano& t : tamanos) {
        Corta(t.ancho, t.alto, t.lado, 1);
        const std::string caso = std::to_string(t.ancho) + " x " + std::to_string(t.alto) + " / " + std::to_string(t.lado);
        const Encaje e = RevisaEncaje();
        EXPECT_EQ(e.huecos, 0) << caso << ": " << e.ejemplos;
        EXPECT_EQ(e.fuera, 0) << caso << ": " << e.ejemplos;
        EXPECT_EQ(ArmaPuzzle(MAGENTA), 0) << caso;
        EXPECT_EQ(Diferencias(V().Pic_Imagen, 0, 0, V().Pic_Bitmap, 0, 0, G.AnchoImagen, G.AltoImagen), "") << caso;
    }
}

// A shaped piece away from its place reaches the target in one rectangle: the back buffer
// under its cell with the piece laid over it, whatever the target showed before.
TEST_F(Corte, ShapedPiecesComposeOverTheBackBuffer) {
    for (const int tipo : {1, 4}) {
        Corta(320, 240, 8, tipo);
        V().Pic_Imagen.SetBackColor(RGB(0x10, 0x20, 0x30));
        V().Pic_Trabajo.SetBackColor(MAGENTA);
        const int16_t k = PosicionDe(NumeroDeCelda(2, 3));
        Pieza& p = G.Piezas(G.Orden(k));
        p.X = 400;
        p.Y = 300;
        EnmascaraPieza(k);
        MuestraPieza(V().Pic_Trabajo, k);
        const int x0 = p.X - G.MargenX, y0 = p.Y - G.MargenY;
        int mal = 0;
        for (int y = 0; y < V().Pic_Trabajo.ScaleHeight(); ++y) {
            for (int x = 0; x < V().Pic_Trabajo.ScaleWidth(); ++x) {
                const int cx = x - x0, cy = y - y0;
                Color esperado = MAGENTA;
                if (cx >= 0 && cy >= 0 && cx < G.AnchoCelda && cy < G.AltoCelda) {
                    esperado = V().Pic_PiezaMascara.Point(cx, cy) == NEGRO_ ? V().Pic_PiezaImagen.Point(cx, cy)
                                                                            : V().Pic_Imagen.Point(x, y);
                }
                mal += V().Pic_Trabajo.Point(x, y) != esperado;
            }
        }
        EXPECT_EQ(mal, 0) << tipo;
    }
}

// Rectangles need no mask: the piece's rectangle of the bitmap, or of the one-colour surface
// while the placed pieces are shown.
TEST_F(Corte, RectanglesAreCopiedFromTheirSource) {
    Corta(320, 240, 8, 0);
    V().Pic_PiezaColor.Resize(320, 240);
    V().Pic_PiezaColor.SetBackColor(RGB(0xFF, 0, 0));
    const int16_t k = PosicionDe(NumeroDeCelda(5, 1));
    Pieza& p = G.Piezas(G.Orden(k));
    p.X = 350;
    p.Y = 260;
    MuestraPieza(V().Pic_Imagen, k);
    EXPECT_EQ(Diferencias(V().Pic_Imagen, 350, 260, V().Pic_Bitmap, p.XOrigen, p.YOrigen, 40, 30), "");
    EXPECT_EQ(V().Pic_Imagen.Point(349, 260), G.ColoresFondo(G.ColorFondo));
    EXPECT_EQ(V().Pic_Imagen.Point(390, 260), G.ColoresFondo(G.ColorFondo));
    G.MostrandoColocadas = VERDADERO;
    MuestraPieza(V().Pic_Imagen, k);
    EXPECT_EQ(Diferencias(V().Pic_Imagen, 350, 260, V().Pic_PiezaColor, p.XOrigen, p.YOrigen, 40, 30), "");
    G.MostrandoColocadas = FALSO;
}

TEST_F(Corte, RepaintCopiesTheWholeBackBuffer) {
    Corta(800, 600, 8, 1);
    ArmaEnTablero();
    V().Pic_Trabajo.Cls();
    Pic_Trabajo_Paint();
    EXPECT_EQ(Diferencias(V().Pic_Trabajo, V().Pic_Imagen), "");
}

// The finished puzzle shows the clean image; the pieces keep their places; the solve button
// of the right-button bar shows that there is nothing left to solve.
TEST_F(Corte, RestoringTheBitmapShowsTheCleanImage) {
    Corta(320, 240, 8, 1);
    ArmaEnTablero();
    const auto antes = Copia(V().Pic_Imagen);
    RestauraBitmap();
    EXPECT_EQ(G.ImagenRestaurada, VERDADERO);
    EXPECT_EQ(Diferencias(V().Pic_Imagen, 0, 0, V().Pic_Origin, 0, 0, 320, 240), "");
    EXPECT_EQ(Diferencias(V().Pic_Imagen, 320, 0, *antes, 320, 0, V().Pic_Imagen.Width() - 320, V().Pic_Imagen.Height()), "");
    EXPECT_EQ(Diferencias(V().Pic_Trabajo, V().Pic_Imagen), "");
    EXPECT_EQ(V().Pic_BotonDerecho(9).MousePointer(), POINTER_NODROP);
    for (int i = 1; i <= G.NroPiezas; ++i) {
        EXPECT_EQ(G.Piezas(i).X, G.Piezas(i).XOrigen);
        EXPECT_EQ(G.Piezas(i).Y, G.Piezas(i).YOrigen);
    }
}

// The count over the total, centred in the counter less its two-pixel frame, three pixels
// down, in the counter's own font and colours.
TEST_F(Corte, CounterShowsPlacedPiecesOverTheTotal) {
    struct {
        int lado, tipo, fuera;
        const char* texto;
    } casos[] = {{8, 1, 62, "2 / 64"}, {20, 5, 0, "800 / 800"}, {3, 0, 9, "0 / 9"}};
    for (const auto& k : casos) {
        Corta(320, 240, k.lado, k.tipo);
        for (int i = 1; i <= k.fuera; ++i) G.Piezas(G.Orden(i)).X += 7;
        ActualizaBSInfo();
        EXPECT_EQ(G.PiezasColocadas, G.NroPiezas - k.fuera);

        PictureBox& info = V().Pic_BSInfo;
        Surface esperada(info.ScaleWidth(), info.ScaleHeight());
        esperada.SetBackColor(info.BackColor());
        esperada.ForeColor = info.ForeColor;
        esperada.font = info.font;
        esperada.CurrentX = Div(RoundEven(info.Width() - 4 - esperada.TextWidth(k.texto)), 2);
        esperada.CurrentY = 3;
        esperada.Print(k.texto);
        EXPECT_EQ(Diferencias(info, esperada), "") << k.texto;
    }
}

}  // namespace
}  // namespace corte_test
