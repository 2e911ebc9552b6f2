// One piece cut out: the mask of corner, edge and inner irregular pieces point by point,
// straight outer edges, complementary masks of a double cell, and where the pixels come from.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/geometria.h"
#include "corte_fixture.h"

namespace corte_test {
namespace {

constexpr Color NEGRO_ = RGB(0, 0, 0);
constexpr Color BLANCO_ = RGB(0xFF, 0xFF, 0xFF);
constexpr bool DENTRO = true, FUERA = false;

struct Clic {
    int x, y;  // in the piece's cell
    bool dentro;
    const char* que;
};

struct CasoPieza {
    int c, r;
    std::vector<Clic> clics;
};

// 320 x 240 cut 8 x 8: W = 40, H = 30, MargenX = 6, MargenY = 8, the cell 52 x 46; the piece
// rectangle spans (6, 8) to (45, 37) in its cell.
const CasoPieza PIEZAS[] = {
    {0, 0,  // top-left corner, template A: straightened left socket and top tab
     {{26, 23, DENTRO, "body"},
      {4, 23, FUERA, "dropped left margin"},
      {6, 23, DENTRO, "left edge, over the socket"},
      {9, 23, DENTRO, "the left socket, filled"},
      {26, 5, FUERA, "the top tab, cut off"},
      {26, 8, DENTRO, "top edge"},
      {14, 9, DENTRO, "a top shoulder dent, filled"},
      {26, 42, DENTRO, "bottom tab"},
      {43, 23, FUERA, "right socket"},
      {50, 23, FUERA, "beyond the right edge"},
      {1, 1, FUERA, "cell corner"}}},
    {1, 0,  // top edge, template B: straightened top socket, tabs left and right
     {{26, 23, DENTRO, "body"},
      {26, 12, DENTRO, "the top socket, filled"},
      {26, 8, DENTRO, "top edge"},
      {26, 6, FUERA, "dropped top margin"},
      {3, 23, DENTRO, "left tab"},
      {49, 23, DENTRO, "right tab"},
      {26, 34, FUERA, "bottom socket"},
      {26, 42, FUERA, "below the bottom socket"}}},
    {3, 3,  // inner, template A: four knobs
     {{26, 23, DENTRO, "body"},
      {26, 4, DENTRO, "top tab"},
      {26, 42, DENTRO, "bottom tab"},
      {9, 23, FUERA, "left socket"},
      {43, 23, FUERA, "right socket"},
      {1, 1, FUERA, "cell corner"},
      {50, 44, FUERA, "cell corner"}}},
    {4, 3,  // inner, template B
     {{26, 23, DENTRO, "body"},
      {26, 12, FUERA, "top socket"},
      {26, 34, FUERA, "bottom socket"},
      {3, 23, DENTRO, "left tab"},
      {49, 23, DENTRO, "right tab"}}},
    {7, 7,  // bottom-right corner, template A: bottom tab cut off, right socket straightened
     {{26, 23, DENTRO, "body"},
      {26, 37, DENTRO, "bottom edge"},
      {26, 38, FUERA, "below the bottom edge"},
      {26, 42, FUERA, "the bottom tab, cut off"},
      {45, 23, DENTRO, "right edge, over the socket"},
      {43, 23, DENTRO, "the right socket, filled"},
      {46, 23, FUERA, "beyond the right edge"},
      {26, 4, DENTRO, "top tab"},
      {9, 23, FUERA, "left socket"}}},
};

TEST_F(Corte, IrregularMasksClickByClick) {
    Corta(320, 240, 8, 1);
    ASSERT_EQ(G.AnchoCelda, 52);
    ASSERT_EQ(G.MargenX, 6);
    for (const CasoPieza& caso : PIEZAS) {
        EnmascaraPieza(PosicionDe(NumeroDeCelda(caso.c, caso.r)));
        for (const Clic& k : caso.clics) {
            EXPECT_EQ(V().Pic_PiezaMascara.Point(k.x, k.y), k.dentro ? NEGRO_ : BLANCO_)
                << "piece " << caso.c << "," << caso.r << ": " << k.que << " (" << k.x << "," << k.y << ")";
        }
    }
}

// An inner piece is its template unchanged.
TEST_F(Corte, InnerPiecesAreTheirTemplate) {
    Corta(320, 240, 8, 1);
    for (const auto& [c, r] : {std::pair{3, 3}, {4, 3}, {2, 5}}) {
        EnmascaraPieza(PosicionDe(NumeroDeCelda(c, r)));
        const int e = (c + r) % 2 == 0 ? 0 : G.AnchoCelda;
        EXPECT_EQ(Diferencias(V().Pic_PiezaMascara, 0, 0, V().Pic_Temporal, e, 0, G.AnchoCelda, G.AltoCelda), "")
            << c << "," << r;
    }
}

// Every piece on the border ends in a straight line on the puzzle's border with nothing beyond
// it, so that the outer pieces fill exactly W x H there; behind the line the piece is solid
// (the edge's socket and shoulder dents filled) up to the reach of the neighbouring edges'
// shoulders, which dent the corners by 0.077 of their length.
TEST_F(Corte, OuterEdgesAreStraight) {
    for (const Tamano& t : {Tamano{320, 240, 3}, Tamano{320, 240, 8}, Tamano{1024, 768, 8}, Tamano{1024, 768, 20},
                            Tamano{330, 300, 3}}) {
        Corta(t.ancho, t.alto, t.lado, 1);
        const int n = G.PiezasLado, w = G.AnchoPieza, h = G.AltoPieza, mx = G.MargenX, my = G.MargenY;
        const Surface& m = V().Pic_PiezaMascara;
        const int rx = static_cast<int>(0.077 * w) + 2, ry = static_cast<int>(0.077 * h) + 2;
        auto columna = [&](int x, int y0, int y1) {  // how many of the column's pixels are black
            int k = 0;
            for (int y = y0; y < y1; ++y) k += m.Point(x, y) == NEGRO_;
            return k;
        };
        auto fila = [&](int y, int x0, int x1) {
            int k = 0;
            for (int x = x0; x < x1; ++x) k += m.Point(x, y) == NEGRO_;
            return k;
        };
        for (int r = 0; r < n; ++r) {
            for (int c = 0; c < n; ++c) {
                if (c != 0 && r != 0 && c != n - 1 && r != n - 1) continue;
                EnmascaraPieza(PosicionDe(NumeroDeCelda(c, r)));
                const std::string caso = std::to_string(t.ancho) + "/" + std::to_string(n) + " piece " +
                                         std::to_string(c) + "," + std::to_string(r);
                if (c == 0) {
                    EXPECT_EQ(columna(mx, my, my + h), h) << caso << " left";
                    EXPECT_EQ(columna(mx + 1, my + rx, my + h - rx), h - 2 * rx) << caso << " left";
                    for (int x = 0; x < mx; ++x) EXPECT_EQ(columna(x, 0, G.AltoCelda), 0) << caso << " left";
                }
                if (c == n - 1) {
                    EXPECT_EQ(columna(mx + w - 1, my, my + h), h) << caso << " right";
                    EXPECT_EQ(columna(mx + w - 2, my + rx, my + h - rx), h - 2 * rx) << caso << " right";
                    for (int x = mx + w; x < G.AnchoCelda; ++x) EXPECT_EQ(columna(x, 0, G.AltoCelda), 0) << caso << " right";
                }
                if (r == 0) {
                    EXPECT_EQ(fila(my, mx, mx + w), w) << caso << " top";
                    EXPECT_EQ(fila(my + 1, mx + ry, mx + w - ry), w - 2 * ry) << caso << " top";
                    for (int y = 0; y < my; ++y) EXPECT_EQ(fila(y, 0, G.AnchoCelda), 0) << caso << " top";
                }
                if (r == n - 1) {
                    EXPECT_EQ(fila(my + h - 1, mx, mx + w), w) << caso << " bottom";
                    EXPECT_EQ(fila(my + h - 2, mx + ry, mx + w - ry), w - 2 * ry) << caso << " bottom";
                    for (int y = my + h; y < G.AltoCelda; ++y) EXPECT_EQ(fila(y, 0, G.AnchoCelda), 0) << caso << " bottom";
                }
            }
        }
    }
}

// Every piece's mask is its own shape (ProblemaMascara), on the cuts that once broke one and on a
// sample of the sweep of teselora-cut: sizes spread over it, each with a shape it admits and a
// count its list offers, in turn.
TEST_F(Corte, EveryMaskIsItsPiecesShape) {
    struct Muestra {
        int ancho, alto, lado, tipo;
    };
    std::vector<Muestra> cortes = {
        // The bottom-left corner covered its whole cell: its shoulder dent was filled before
        // the bottom edge's line closed it.
        {576, 432, 8, 1}, {576, 432, 10, 1}, {800, 600, 14, 1},
        {640, 480, 4, 1}, {960, 720, 6, 1},  // counts only a session file gives
        {320, 240, 6, 1},  // template B's left tab reached a column into A's cell
        {320, 608, 5, 1},  // the start of a shoulder of B lay apart from the rest of its arc
        {576, 288, 5, 1}, {576, 704, 5, 1},  // a template pixel cut off from the rest by its outline
    };
    const std::vector<std::pair<int, int>> tamanos = TamanosDelBarrido();
    constexpr size_t PASO = 67;  // about two dozen sizes
    for (size_t i = 0; i < tamanos.size(); i += PASO) {
        const auto [ancho, alto] = tamanos[i];
        std::vector<int> tipos, lados;
        for (int tipo = 1; tipo <= 5; ++tipo)
            if (FormaAdmitida(tipo, ancho, alto)) tipos.push_back(tipo);
        for (int lado = 3; lado <= 20; ++lado)
            if (LadoAdmitido(lado, ancho, alto)) lados.push_back(lado);
        cortes.push_back({ancho, alto, lados[i / PASO % lados.size()], tipos[i / PASO % tipos.size()]});
    }
    for (const Muestra& m : cortes) {
        Corta(m.ancho, m.alto, m.lado, m.tipo);
        EXPECT_EQ(MascarasRotas(), std::vector<std::string>{})
            << m.ancho << " x " << m.alto << ", " << m.lado << " a side, shape " << m.tipo;
    }
}

// The frame and the figure of a cell read the same rectangle of the image's mask: the figure
// takes it as it is, the frame its inverse, so that together they cover the cell exactly once.
TEST_F(Corte, DoubleCellMasksAreComplementary) {
    for (int tipo = 2; tipo <= 5; ++tipo) {
        Corta(320, 240, 3, tipo);
        const int w = G.AnchoPieza, h = G.AltoPieza;
        Surface entera;
        entera.SetPicture(MascaraDeImagen(), true);
        for (const auto& [c, r] : {std::pair{0, 0}, {1, 2}}) {
            const int marco = NumeroDeCelda(c, r), figura = marco + 9;
            EnmascaraPieza(PosicionDe(figura));
            EXPECT_EQ(Diferencias(V().Pic_PiezaMascara, 0, 0, entera, c * w, r * h, w, h), "") << tipo;
            const auto mFigura = Copia(V().Pic_PiezaMascara);
            EnmascaraPieza(PosicionDe(marco));
            int negros = 0, ambos = 0;
            for (int y = 0; y < h; ++y) {
                for (int x = 0; x < w; ++x) {
                    const bool f = mFigura->Point(x, y) == NEGRO_, m = V().Pic_PiezaMascara.Point(x, y) == NEGRO_;
                    negros += f != m;
                    ambos += f == m;
                }
            }
            EXPECT_EQ(negros, w * h) << "shape " << tipo << ", cell " << c << "," << r;
            EXPECT_EQ(ambos, 0) << "shape " << tipo << ", cell " << c << "," << r;
        }
    }
    EXPECT_EQ(NumeroDeCelda(0, 0), 9);  // piece 9 frames the top-left cell, piece 18 is its figure
}

// The piece image is the source where the mask is black and black where it is white, also
// where the cell reaches beyond the image and the buffer held something else before. The
// mask does not depend on the source.
TEST_F(Corte, PieceImageTakesItsPixelsFromTheSource) {
    for (const int tipo : {1, 5}) {
        Corta(320, 240, 8, tipo);
        V().Pic_PiezaColor.Resize(320, 240);
        V().Pic_PiezaColor.SetBackColor(RGB(0, 0x80, 0));
        for (const bool colocadas : {false, true}) {
            G.MostrandoColocadas = colocadas ? VERDADERO : FALSO;
            const Surface& fuente = colocadas ? static_cast<const Surface&>(V().Pic_PiezaColor) : V().Pic_Bitmap;
            for (const int n : {NumeroDeCelda(0, 0), NumeroDeCelda(7, 7), NumeroDeCelda(3, 4)}) {
                V().Pic_PiezaImagen.SetBackColor(MAGENTA);  // whatever the last piece left
                const int16_t k = PosicionDe(n);
                EnmascaraPieza(k);
                const Pieza& p = G.Piezas(n);
                int mal = 0;
                for (int y = 0; y < G.AltoCelda; ++y) {
                    for (int x = 0; x < G.AnchoCelda; ++x) {
                        const bool dentro = V().Pic_PiezaMascara.Point(x, y) == NEGRO_;
                        const Color esperado =
                            dentro ? fuente.Point(p.XOrigen - G.MargenX + x, p.YOrigen - G.MargenY + y) : NEGRO_;
                        mal += V().Pic_PiezaImagen.Point(x, y) != esperado;
                    }
                }
                EXPECT_EQ(mal, 0) << "shape " << tipo << ", piece " << n << (colocadas ? ", placed shown" : "");
            }
        }
        // The same masks either way.
        G.MostrandoColocadas = FALSO;
        EnmascaraPieza(PosicionDe(NumeroDeCelda(3, 4)));
        const auto sinColor = Copia(V().Pic_PiezaMascara);
        G.MostrandoColocadas = VERDADERO;
        EnmascaraPieza(PosicionDe(NumeroDeCelda(3, 4)));
        EXPECT_EQ(Diferencias(V().Pic_PiezaMascara, *sinColor), "") << tipo;
        G.MostrandoColocadas = FALSO;
    }
}

}  // namespace
}  // namespace corte_test
