// The outlines on Pic_Bitmap and the figures on Pic_Mascara: rectangles, the four double
// shapes against figures drawn with the sizes worked out by hand, the irregular seams along
// the pieces' own edges, and the repeated figures laid down exactly as drawn.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "corte_fixture.h"

namespace corte_test {
namespace {

constexpr Color NEGRO_ = RGB(0, 0, 0);
constexpr Color BLANCO_ = RGB(0xFF, 0xFF, 0xFF);

// Every cell carries a one-pixel frame on its own border; no other pixel changes, the
// columns beyond the target area included.
TEST_F(Corte, RectanglesFrameEveryCellAndNothingElse) {
    for (const int fondo : {0, 3}) {
        G.ColorFondo = static_cast<int16_t>(fondo);
        Corta(320, 240, 3, 0);  // pieces of 106 x 80, two columns left over
        const Picture origen = ImagenDePrueba(320, 240);
        const int w = G.AnchoPieza, h = G.AltoPieza;
        int marcos = 0;
        for (int y = 0; y < 240; ++y) {
            for (int x = 0; x < 320; ++x) {
                const bool borde = x < G.AnchoImagen && (x % w == 0 || x % w == w - 1 || y % h == 0 || y % h == h - 1);
                const Color esperado = borde ? G.ColorLinea : ColorFromPixel(origen.pixels[static_cast<size_t>(y) * 320 + x]);
                if (V().Pic_Bitmap.Point(x, y) != esperado) {
                    ADD_FAILURE() << "(" << x << "," << y << ") on a board of colour " << fondo;
                    return;
                }
                marcos += borde;
            }
        }
        EXPECT_GT(marcos, 0);
    }
}

// One cell of a double puzzle drawn with the primitives and the sizes worked out by hand:
// the figure filled black on white for the mask, the cell box and the outline drawn twice
// over the image for the bitmap.
struct Figura {
    int tipo;
    int ancho, alto;  // the picture, cut 8 x 8
    void (*mascara)(Surface&, double cx, double cy, int w, int h);
    void (*contorno)(Surface&, double cx, double cy, int w, int h, Color c);
};

void Caja(Surface& s, int x1, int y1, int x2, int y2, Color c) { s.Line(x1, y1, x2, y2, c, LineBox::B); }

const Figura FIGURAS[] = {
    // 40 x 40 cells: R = 14, rings of 14 and 15.
    {2, 320, 320, [](Surface& s, double cx, double cy, int, int) { s.Circle(cx, cy, 14, NEGRO_); },
     [](Surface& s, double cx, double cy, int, int, Color c) {
         s.Circle(cx, cy, 14, c);
         s.Circle(cx, cy, 15, c);
     }},
    // 40 x 30 cells: insets 8 and 6, the inner piece 24 x 18 from (8, 6) to (31, 23).
    {3, 320, 240, [](Surface& s, double, double, int, int) { Caja(s, 8, 6, 31, 23, NEGRO_); },
     [](Surface& s, double, double, int, int, Color c) {
         Caja(s, 8, 6, 31, 23, c);
         Caja(s, 7, 5, 32, 24, c);
     }},
    // 40 x 30 cells: R = 14, aspect 10.5 / 14 = 0.75.
    {4, 320, 240, [](Surface& s, double cx, double cy, int, int) { s.Ellipse(cx, cy, 14, NEGRO_, 0.75); },
     [](Surface& s, double cx, double cy, int, int, Color c) {
         s.Ellipse(cx, cy, 14, c, 0.75);
         s.Ellipse(cx, cy, 15, c, 0.75);
     }},
    // 40 x 30 cells: Rh = 10 (10.5 to the even neighbour), Rw = 14, At = 10 / 7, Aw = 5 / 14.
    {5, 320, 240,
     [](Surface& s, double cx, double cy, int, int) {
         s.Ellipse(cx, cy, 10, NEGRO_, static_cast<float>(10.0 / 7));
         s.Ellipse(cx, cy, 14, NEGRO_, static_cast<float>(5.0 / 14));
     },
     [](Surface& s, double cx, double cy, int, int, Color c) {
         const double g = 0.0174532944;
         const float at = static_cast<float>(10.0 / 7), aw = static_cast<float>(5.0 / 14);
         for (const int d : {0, 1}) {
             s.Circle(cx, cy, 10 + d, c, 30 * g, 150 * g, at);
             s.Circle(cx, cy, 10 + d, c, 210 * g, 330 * g, at);
             s.Circle(cx, cy, 14 + d, c, 120 * g, 240 * g, aw);
             s.Circle(cx, cy, 14 + d, c, 300 * g, 60 * g, aw);
         }
     }},
};

TEST_F(Corte, DoubleShapesDrawTheirFiguresAtTheirSizes) {
    for (const Figura& f : FIGURAS) {
        Corta(f.ancho, f.alto, 8, f.tipo);
        const int w = G.AnchoPieza, h = G.AltoPieza;
        Surface mascara(w, h);
        mascara.SetBackColor(BLANCO_);
        mascara.FillStyle = FILLSTYLE_SOLID;
        mascara.FillColor = NEGRO_;
        f.mascara(mascara, w / 2.0, h / 2.0, w, h);
        const Picture origen = ImagenDePrueba(f.ancho, f.alto);
        Surface entera;
        entera.SetPicture(MascaraDeImagen(), true);
        for (const auto& [c, r] : {std::pair{0, 0}, {3, 5}, {7, 7}}) {
            EXPECT_EQ(Diferencias(entera, c * w, r * h, mascara, 0, 0, w, h), "")
                << "mask of shape " << f.tipo << ", cell " << c << "," << r;
            Surface contorno(w, h);
            for (int y = 0; y < h; ++y) {
                for (int x = 0; x < w; ++x) {
                    contorno.Bits()[y * w + x] = origen.pixels[static_cast<size_t>(r * h + y) * f.ancho + c * w + x];
                }
            }
            Caja(contorno, 0, 0, w - 1, h - 1, G.ColorLinea);
            f.contorno(contorno, w / 2.0, h / 2.0, w, h, G.ColorLinea);
            EXPECT_EQ(Diferencias(V().Pic_Bitmap, c * w, r * h, contorno, 0, 0, w, h), "")
                << "outline of shape " << f.tipo << ", cell " << c << "," << r;
        }
    }
}

// Pic_Mascara holds one cell's figure; the mask the game reads from it for the whole image is
// pixel for pixel the one the primitives draw figure by figure at every cell's own centre, at
// sizes whose centres fall on every kind of fraction and pieces smaller and larger than the
// settings offer.
TEST_F(Corte, OneCellsFigureIsEveryCellsFigure) {
    const Tamano tamanos[] = {{320, 240, 3}, {333, 247, 7}, {320, 240, 20}, {1024, 768, 3}, {1000, 700, 13}, {1901, 237, 9}};
    for (int tipo = 2; tipo <= 5; ++tipo) {
        for (const Tamano& t : tamanos) {
            Corta(t.ancho, t.alto, t.lado, tipo);
            EXPECT_EQ(V().Pic_Mascara.Width(), G.AnchoPieza);
            EXPECT_EQ(V().Pic_Mascara.Height(), G.AltoPieza);
            Surface dibujada(G.AnchoImagen, G.AltoImagen);
            dibujada.SetBackColor(BLANCO_);
            dibujada.FillStyle = FILLSTYLE_SOLID;
            dibujada.FillColor = NEGRO_;
            UsaSellos = false;
            for (int r = 0; r < G.PiezasLado; ++r) {
                for (int c = 0; c < G.PiezasLado; ++c) FiguraDeCelda(dibujada, c * G.AnchoPieza, r * G.AltoPieza);
            }
            UsaSellos = true;
            Surface leida;
            leida.SetPicture(MascaraDeImagen(), true);
            EXPECT_EQ(Diferencias(leida, dibujada), "")
                << "shape " << tipo << ", " << t.ancho << " x " << t.alto << " / " << t.lado;
            EXPECT_EQ(PuntoDeMascara(-1, 0), -1);
            EXPECT_EQ(PuntoDeMascara(G.AnchoImagen - 0.5, 0), -1);  // rounds to the first column beyond
        }
    }
}

// Where two irregular pieces meet, the seam drawn on the bitmap runs along the edges of their
// masks: every outline pixel lies within two pixels of a piece's edge, and nearly every edge
// within two pixels of an outline (the socket arcs of template B run a few degrees further
// into the mouth than the heads drawn on the seams). A head on the wrong side of a seam, or
// an arc at the wrong place, would leave one far from the other.
TEST_F(Corte, IrregularSeamsRunAlongThePiecesEdges) {
    for (const Tamano t : {Tamano{320, 240, 8}, Tamano{1024, 768, 8}, Tamano{640, 480, 5}}) {
        G.ColorFondo = 0;  // black outlines: the test picture has no black
        Corta(t.ancho, t.alto, t.lado, 1);
        const int aw = G.AnchoImagen, ah = G.AltoImagen;
        std::vector<uint8_t> borde(static_cast<size_t>(aw) * ah, 0);
        for (int k = 1; k <= G.NroPiezas; ++k) {
            EnmascaraPieza(static_cast<int16_t>(k));
            const Pieza& p = G.Piezas(G.Orden(k));
            const Surface& m = V().Pic_PiezaMascara;
            auto dentro = [&](int x, int y) { return m.Point(x, y) == NEGRO_; };
            for (int y = 0; y < m.Height(); ++y) {
                for (int x = 0; x < m.Width(); ++x) {
                    if (!dentro(x, y) || (dentro(x - 1, y) && dentro(x + 1, y) && dentro(x, y - 1) && dentro(x, y + 1))) {
                        continue;
                    }
                    const int bx = p.XOrigen - G.MargenX + x, by = p.YOrigen - G.MargenY + y;
                    if (bx >= 0 && by >= 0 && bx < aw && by < ah) borde[static_cast<size_t>(by) * aw + bx] = 1;
                }
            }
        }
        auto linea = [&](int x, int y) { return V().Pic_Bitmap.Point(x, y) == NEGRO_; };
        auto cerca = [&](int x, int y, auto&& hay) {
            for (int dy = -2; dy <= 2; ++dy) {
                for (int dx = -2; dx <= 2; ++dx) {
                    const int px = x + dx, py = y + dy;
                    if (px >= 0 && py >= 0 && px < aw && py < ah && hay(px, py)) return true;
                }
            }
            return false;
        };
        auto esBorde = [&](int x, int y) { return borde[static_cast<size_t>(y) * aw + x] != 0; };
        int lineasLejos = 0, bordesLejos = 0, lineas = 0, bordes = 0;
        for (int y = 0; y < ah; ++y) {
            for (int x = 0; x < aw; ++x) {
                if (linea(x, y)) {
                    ++lineas;
                    lineasLejos += !cerca(x, y, esBorde);
                }
                if (esBorde(x, y)) {
                    ++bordes;
                    bordesLejos += !cerca(x, y, linea);
                }
            }
        }
        const std::string caso = std::to_string(t.ancho) + " / " + std::to_string(t.lado);
        EXPECT_GT(lineas, 2 * (G.PiezasLado - 1) * aw / 2) << caso;  // two-pixel seams
        EXPECT_EQ(lineasLejos, 0) << caso;
        EXPECT_LT(bordesLejos * 100, bordes) << caso;
        // The frame around the target area.
        for (int x = 0; x < aw; ++x) {
            ASSERT_EQ(V().Pic_Bitmap.Point(x, 0), NEGRO_);
            ASSERT_EQ(V().Pic_Bitmap.Point(x, ah - 1), NEGRO_);
        }
        for (int y = 0; y < ah; ++y) {
            ASSERT_EQ(V().Pic_Bitmap.Point(0, y), NEGRO_);
            ASSERT_EQ(V().Pic_Bitmap.Point(aw - 1, y), NEGRO_);
        }
    }
}

// Laying down the pixels of a figure drawn once gives exactly what drawing it at every place
// gives: the outlines, the mask and the templates of every shape, in both line colours, at
// sizes whose centres fall on every kind of fraction.
TEST_F(Corte, RepeatedFiguresAreLaidDownExactlyAsDrawn) {
    const Tamano tamanos[] = {{320, 240, 3}, {320, 240, 8}, {333, 247, 7}, {1024, 768, 20}, {1000, 700, 13}};
    for (const int fondo : {0, 4}) {
        G.ColorFondo = static_cast<int16_t>(fondo);
        for (int tipo = 0; tipo <= 5; ++tipo) {
            for (const Tamano& t : tamanos) {
                UsaSellos = false;
                Corta(t.ancho, t.alto, t.lado, tipo);
                const auto bitmap = Copia(V().Pic_Bitmap), mascara = Copia(V().Pic_Mascara);
                const auto temporal = Copia(V().Pic_Temporal);
                const int ajusteX = G.AjusteX, ajusteY = G.AjusteY;
                UsaSellos = true;
                Corta(t.ancho, t.alto, t.lado, tipo);
                const std::string caso = "shape " + std::to_string(tipo) + ", " + std::to_string(t.ancho) + " / " +
                                         std::to_string(t.lado) + ", board " + std::to_string(fondo);
                EXPECT_EQ(Diferencias(V().Pic_Bitmap, *bitmap), "") << caso;
                EXPECT_EQ(Diferencias(V().Pic_Mascara, *mascara), "") << caso;
                if (tipo == 1) {
                    EXPECT_EQ(Diferencias(V().Pic_Temporal, *temporal), "") << caso;
                    EXPECT_EQ(G.AjusteX, ajusteX) << caso;
                    EXPECT_EQ(G.AjusteY, ajusteY) << caso;
                }
            }
        }
    }
}

}  // namespace
}  // namespace corte_test
