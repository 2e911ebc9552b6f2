// The two knob templates of the irregular pieces and the probes that correct them to the
// pixels the arcs really produced.
#include <gtest/gtest.h>

#include "corte_fixture.h"
#include "platform/system/numeric.h"

namespace corte_test {
namespace {

constexpr Tamano TAMANOS[] = {{320, 240, 3}, {320, 240, 5}, {320, 240, 8}, {640, 480, 6},
                              {1024, 768, 5}, {1024, 768, 8}, {1024, 768, 16}, {1024, 768, 20}};

constexpr Color NEGRO_ = RGB(0, 0, 0);
constexpr Color BLANCO_ = RGB(0xFF, 0xFF, 0xFF);

// Template A tabs up and down with sockets left and right, B the reverse; the body is solid
// and the fill stayed inside the outline.
TEST_F(Corte, TemplatesHaveTheirKnobsWhereTheyBelong) {
    for (const Tamano& t : TAMANOS) {
        if (t.alto / t.lado < 30) continue;  // smaller heads close up on the pixel grid
        Corta(t.ancho, t.alto, t.lado, 1);
        DibujaPlantillas();  // again, without the probes' corrections
        const Surface& s = V().Pic_Temporal;
        const double w = G.AnchoPieza, h = G.AltoPieza, mx = G.MargenX, my = G.MargenY;
        const double ac = G.AnchoCelda;
        struct Punto {
            const char* que;
            double x, y;
            Color esperado;
        } puntos[] = {
            {"A body", mx + w / 2, my + h / 2, NEGRO_},
            {"A top tab", mx + 0.5 * w, my - 0.09 * w, NEGRO_},
            {"A bottom tab", mx + 0.5 * w, my + h + 0.09 * w, NEGRO_},
            {"A left socket", mx + 0.09 * h, my + 0.5 * h, BLANCO_},
            {"A right socket", mx + w - 0.09 * h, my + 0.5 * h, BLANCO_},
            {"A corner of the cell", 1, 1, BLANCO_},
            {"B body", ac + mx + w / 2, my + h / 2, NEGRO_},
            {"B top socket", ac + mx + 0.5 * w, my + 0.09 * w, BLANCO_},
            {"B bottom socket", ac + mx + 0.5 * w, my + h - 0.09 * w, BLANCO_},
            {"B left tab", ac + mx - 0.09 * h, my + 0.5 * h, NEGRO_},
            {"B right tab", ac + mx + w + 0.09 * h, my + 0.5 * h, NEGRO_},
            {"B corner of the cell", ac + 1, 1, BLANCO_},
            {"right of B", 2 * ac + 2, my + 0.5 * h, BLANCO_},
        };
        for (const Punto& p : puntos) {
            EXPECT_EQ(s.Point(RoundEven(p.x), RoundEven(p.y)), p.esperado)
                << p.que << " at " << t.ancho << "x" << t.alto << " / " << t.lado;
        }
    }
}

// The probes look at the pixels the arcs produced: a tab one pixel beyond its cell moves half
// of both templates back by one pixel, and the correction is recorded for the outlines.
TEST_F(Corte, ProbesCorrectTheTemplatesByAPixel) {
    bool vistoX[2] = {false, false}, vistoY[2] = {false, false};
    for (const Tamano& t : TAMANOS) {
        Corta(t.ancho, t.alto, t.lado, 1);
        DibujaPlantillas();
        const Surface& s = V().Pic_Temporal;
        const int ac = G.AnchoCelda, hc = G.AltoCelda;
        const auto antes = Copia(s);
        SondeaPlantillas();
        const std::string caso = std::to_string(t.ancho) + "x" + std::to_string(t.alto) + " / " + std::to_string(t.lado);
        // The second probe looks at the templates as the first one left them.
        const bool abajo = antes->Point(ac / 2, hc) == NEGRO_;
        const bool derecha = antes->Point(2 * ac, hc / 2 + (abajo ? 1 : 0)) == NEGRO_;
        EXPECT_EQ(G.AjusteY, abajo ? 1 : 0) << caso;
        EXPECT_EQ(G.AjusteX, derecha ? 1 : 0) << caso;
        vistoX[G.AjusteX] = vistoY[G.AjusteY] = true;

        // The first probe moves the lower half up a row; the second moves two strips of the
        // whole height left a column: the right halves of B and of A. Nothing else moves.
        const int mitadA = ac / 2, mitadB = 3 * ac / 2;
        const int arriba = hc / 2;
        if (abajo) {
            EXPECT_EQ(Diferencias(s, 0, arriba, *antes, 0, arriba + 1, mitadA, hc / 2 + 1), "") << caso;
        } else {
            EXPECT_EQ(Diferencias(s, 0, arriba, *antes, 0, arriba, mitadA, s.Height() - arriba), "") << caso;
        }
        EXPECT_EQ(Diferencias(s, 0, 0, *antes, 0, 0, mitadA, arriba), "") << caso;
        if (derecha) {
            EXPECT_EQ(Diferencias(s, mitadB, 0, *antes, mitadB + 1, 0, ac / 2 + 1, arriba), "") << caso;
            EXPECT_EQ(Diferencias(s, mitadA, 0, *antes, mitadA + 1, 0, ac / 2 - 1, arriba), "") << caso;
            const int entre = mitadA + ac / 2 - 1;
            EXPECT_EQ(Diferencias(s, entre, 0, *antes, entre, 0, mitadB - entre, arriba), "") << caso;
        } else {
            EXPECT_EQ(Diferencias(s, 0, 0, *antes, 0, 0, s.Width(), arriba), "") << caso;
        }
    }
    // The sizes above see both outcomes of both probes.
    EXPECT_TRUE(vistoX[0] && vistoX[1] && vistoY[0] && vistoY[1]);
}

}  // namespace
}  // namespace corte_test
