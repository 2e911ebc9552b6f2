// The board's rules as numbers: snap insets and rectangles, the frame-line test of the deal,
// the move away from the command bar and the pull-back of a dropped piece.
#include <gtest/gtest.h>

#include <algorithm>

#include "board/reglas.h"
#include "core/comun.h"
#include "platform/system/random.h"

namespace {

// ---- The snap test

struct CasoMargen {
    int16_t factor, lado;
    int margen;
};

class MargenAtraccionTest : public ::testing::TestWithParam<CasoMargen> {};

TEST_P(MargenAtraccionTest, EsElDeLaPrecisionSimple) {
    const CasoMargen c = GetParam();
    EXPECT_EQ(MargenAtraccion(c.factor, c.lado), c.margen) << "F " << c.factor << ", side " << c.lado;
}

INSTANTIATE_TEST_SUITE_P(Casos, MargenAtraccionTest,
                         ::testing::Values(CasoMargen{50, 40, 10}, CasoMargen{100, 40, 0}, CasoMargen{0, 40, 20},
                                           CasoMargen{0, 41, 20}, CasoMargen{50, 41, 10}, CasoMargen{50, 30, 7},
                                           CasoMargen{0, 31, 15}, CasoMargen{5, 40, 19}, CasoMargen{95, 140, 3},
                                           CasoMargen{0, 24, 12},
                                           // In single precision 50 * 0.106f falls just below 53.
                                           CasoMargen{0, 106, 52}, CasoMargen{0, 118, 58}, CasoMargen{0, 58, 29}));

// Whether a piece released (dx, dy) away from its place snaps into it: the rectangle around
// the true place meets the one of the same size around the current place.
bool Atrae(int dx, int dy, int16_t factor, int16_t ancho, int16_t alto) {
    const RectI sitio = RectanguloAtraccion(200, 100, factor, ancho, alto);
    const RectI aqui = RectanguloAtraccion(200 + dx, 100 + dy, factor, ancho, alto);
    return !Intersection(sitio, aqui).empty();
}

struct CasoAtraccion {
    int16_t factor, ancho, alto;
    int dx, dy;
    bool atrae;
};

class AtraccionTest : public ::testing::TestWithParam<CasoAtraccion> {};

TEST_P(AtraccionTest, LosRectangulosSeTocanSoloCercaDelSitio) {
    const CasoAtraccion c = GetParam();
    EXPECT_EQ(Atrae(c.dx, c.dy, c.factor, c.ancho, c.alto), c.atrae)
        << "F " << c.factor << ", " << c.ancho << " x " << c.alto << ", off by (" << c.dx << ", " << c.dy << ")";
}

INSTANTIATE_TEST_SUITE_P(
    Casos, AtraccionTest,
    ::testing::Values(
        // F 50, 40 x 30: insets 10 and 7, so within 19 across and 15 down.
        CasoAtraccion{50, 40, 30, 19, 0, true}, CasoAtraccion{50, 40, 30, 20, 0, false},
        CasoAtraccion{50, 40, 30, -19, 0, true}, CasoAtraccion{50, 40, 30, -20, 0, false},
        CasoAtraccion{50, 40, 30, 0, 15, true}, CasoAtraccion{50, 40, 30, 0, -16, false},
        CasoAtraccion{50, 40, 30, 19, 15, true},
        // F 100: anywhere less than one piece away.
        CasoAtraccion{100, 40, 30, 39, 29, true}, CasoAtraccion{100, 40, 30, -39, -29, true},
        CasoAtraccion{100, 40, 30, 40, 0, false}, CasoAtraccion{100, 40, 30, 0, 30, false},
        // F 0: the rectangles are empty; even a release in place does not "snap".
        CasoAtraccion{0, 40, 30, 0, 0, false}, CasoAtraccion{0, 40, 30, 1, 0, false},
        // F 0 with odd sides: one-pixel rectangles, so only a zero distance passes.
        CasoAtraccion{0, 41, 31, 0, 0, true}, CasoAtraccion{0, 41, 31, 1, 0, false},
        CasoAtraccion{0, 41, 31, 0, -1, false},
        // F 0, 106 wide: the single-precision inset 52 leaves two pixels, so one pixel off snaps.
        CasoAtraccion{0, 106, 81, 1, 0, true}, CasoAtraccion{0, 106, 81, 2, 0, false}));

TEST(RectanguloAtraccion, EstaCentradoEnLaPieza) {
    EXPECT_EQ(RectanguloAtraccion(80, 60, 50, 40, 30), (RectI{90, 67, 110, 83}));
    EXPECT_EQ(RectanguloAtraccion(0, 0, 100, 40, 30), (RectI{0, 0, 40, 30}));
}

// ---- Where a dealt piece may fall

class Geometria : public ::testing::Test {
protected:
    void SetUp() override {
        ReiniciaEstado();
        G.AnchoPieza = 40;
        G.AltoPieza = 30;
        G.AnchoImagen = 320;
        G.AltoImagen = 240;
    }
    void TearDown() override { ReiniciaEstado(); }
};

struct CasoMarco {
    int16_t margenX, margenY;
    int X, Y;
    bool libre;
};

class MarcoTest : public Geometria, public ::testing::WithParamInterface<CasoMarco> {};

TEST_P(MarcoTest, NingunaPiezaCruzaUnaLineaDelMarco) {
    const CasoMarco c = GetParam();
    G.MargenX = c.margenX;
    G.MargenY = c.margenY;
    EXPECT_EQ(LibreDelMarco(c.X, c.Y), c.libre) << "(" << c.X << ", " << c.Y << ")";
}

INSTANTIATE_TEST_SUITE_P(
    Casos, MarcoTest,
    ::testing::Values(
        // Rectangles: the piece spans X..X+40 and may not touch the line x = 320 with that span.
        CasoMarco{0, 0, 100, 100, true}, CasoMarco{0, 0, 279, 100, true}, CasoMarco{0, 0, 280, 100, false},
        CasoMarco{0, 0, 320, 100, false}, CasoMarco{0, 0, 321, 100, true},
        CasoMarco{0, 0, 100, 209, true}, CasoMarco{0, 0, 100, 210, false}, CasoMarco{0, 0, 100, 241, true},
        CasoMarco{0, 0, 400, 300, true},
        // Far down the board the vertical line still counts, and far right the horizontal one.
        CasoMarco{0, 0, 300, 600, false}, CasoMarco{0, 0, 600, 230, false},
        // Irregular 40 x 30 pieces: margins 6 across and 8 down widen the span.
        CasoMarco{6, 8, 273, 100, true}, CasoMarco{6, 8, 274, 100, false}, CasoMarco{6, 8, 326, 100, false},
        CasoMarco{6, 8, 327, 100, true}, CasoMarco{6, 8, 100, 201, true}, CasoMarco{6, 8, 100, 202, false},
        CasoMarco{6, 8, 100, 248, false}, CasoMarco{6, 8, 100, 249, true}));

// The board of an 800 x 600 picture on a 640 x 480 screen, with a 200 x 80 bar at its top right.
VistaTablero VistaConBarra(int valorHor, int valorVer) {
    VistaTablero v;
    v.AnchoTablero = 1000;
    v.AltoTablero = 800;
    v.ValorHor = valorHor;
    v.ValorVer = valorVer;
    v.BarraIzquierda = 624 - 200;
    v.BarraAncho = 200;
    v.BarraAlto = 80;
    v.HorArriba = 464;
    v.VerIzquierda = 624;
    return v;
}

TEST_F(Geometria, UnCandidatoBajoLaBarraPasaASuBordeIzquierdo) {
    const VistaTablero v = VistaConBarra(0, 0);
    // Right of 1000 - 200 - 20 = 780 and above 80 - 15 = 65: its centre goes to x = 424.
    EXPECT_EQ(ApartaDeLaBarra(781, 64, v), 404);
    EXPECT_EQ(ApartaDeLaBarra(780, 64, v), 780);
    EXPECT_EQ(ApartaDeLaBarra(781, 65, v), 781);
    // The vertical part follows the bar down the scrolled board, the new place across it.
    EXPECT_EQ(ApartaDeLaBarra(900, 100, VistaConBarra(376, 40)), 424 + 376 - 20);
    EXPECT_EQ(ApartaDeLaBarra(900, 106, VistaConBarra(376, 40)), 900);
}

TEST_F(Geometria, LaMitadDeUnaPiezaImparSeRedondeaAlPar) {
    G.AnchoPieza = 41;  // half is 20.5
    VistaTablero v = VistaConBarra(0, 0);
    v.BarraIzquierda = 425;  // 425 - 20.5 = 404.5 goes to 404
    EXPECT_EQ(ApartaDeLaBarra(990, 10, v), 404);
    v.BarraIzquierda = 426;  // 405.5 goes to 406
    EXPECT_EQ(ApartaDeLaBarra(990, 10, v), 406);
}

TEST_F(Geometria, LasPosicionesRepartidasRespetanMarcoYBarra) {
    G.MargenX = 6;
    G.MargenY = 8;
    const VistaTablero v = VistaConBarra(0, 0);
    SeedRandom(12345);
    for (int i = 0; i < 5000; ++i) {
        Pieza p;
        EligePosicion(p, v);
        ASSERT_TRUE(LibreDelMarco(p.X, p.Y)) << p.X << ", " << p.Y;
        ASSERT_GE(p.X, 1);
        ASSERT_LE(p.X, v.AnchoTablero - G.AnchoPieza);
        ASSERT_GE(p.Y, 1);
        ASSERT_LE(p.Y, v.AltoTablero - G.AltoPieza);
        ASSERT_FALSE(p.X > v.AnchoTablero - v.BarraAncho - 20 && p.Y < v.BarraAlto - 15) << p.X << ", " << p.Y;
    }
}

TEST_F(Geometria, LasPosicionesLleganATodoElTablero) {
    // Both ends of the range are drawn: X = Int(r * (width - piece) + 1) with r in [0, 1).
    VistaTablero v;
    v.AnchoTablero = 400;
    v.AltoTablero = 300;
    int menorX = 1000, mayorX = 0, menorY = 1000, mayorY = 0;
    SeedRandom(7);
    for (int i = 0; i < 20000; ++i) {
        Pieza p;
        EligePosicion(p, v);
        menorX = std::min<int>(menorX, p.X);
        mayorX = std::max<int>(mayorX, p.X);
        menorY = std::min<int>(menorY, p.Y);
        mayorY = std::max<int>(mayorY, p.Y);
    }
    EXPECT_EQ(menorX, 1);
    EXPECT_EQ(mayorX, 360);
    EXPECT_EQ(menorY, 1);
    EXPECT_EQ(mayorY, 270);
}

// ---- Pull-back of a dropped piece

struct CasoAcerca {
    const char* que;
    int valorHor, valorVer;
    int X, Y;
    int esperadoX, esperadoY;
};

class AcercaTest : public Geometria, public ::testing::WithParamInterface<CasoAcerca> {};

TEST_P(AcercaTest, LaPiezaQuedaAlAlcance) {
    const CasoAcerca c = GetParam();
    Pieza p;
    p.X = static_cast<int16_t>(c.X);
    p.Y = static_cast<int16_t>(c.Y);
    AcercaPieza(p, VistaConBarra(c.valorHor, c.valorVer));
    EXPECT_EQ(p.X, c.esperadoX) << c.que;
    EXPECT_EQ(p.Y, c.esperadoY) << c.que;
}

INSTANTIATE_TEST_SUITE_P(
    Casos, AcercaTest,
    ::testing::Values(
        // 40 x 30 pieces; bar left 424, bottom 80; visible board 624 x 464.
        CasoAcerca{"in view", 0, 0, 200, 200, 200, 200},
        CasoAcerca{"under the bar: its middle to the bar's left edge", 0, 0, 500, 10, 404, 10},
        CasoAcerca{"reaching below the bar's bottom: left alone", 0, 0, 500, 51, 500, 51},
        CasoAcerca{"just above the bar's bottom", 0, 0, 500, 49, 404, 49},
        CasoAcerca{"above the view", 0, 100, 200, 60, 200, 85},
        CasoAcerca{"half above the view stays", 0, 100, 200, 85, 200, 85},
        CasoAcerca{"below the view", 0, 0, 200, 460, 200, 449},
        CasoAcerca{"left of the view", 300, 0, 250, 200, 280, 200},
        CasoAcerca{"right of the view", 0, 0, 620, 300, 604, 300},
        CasoAcerca{"above and left at once", 300, 100, 0, 0, 280, 85},
        // Scrolled: the bar and the view move across the board with the scroll values.
        CasoAcerca{"under the scrolled bar", 376, 336, 820, 350, 780, 350},
        CasoAcerca{"below the scrolled view", 376, 336, 600, 790, 600, 785}));

TEST_F(Geometria, LasMitadesImparesSeRedondeanAlPar) {
    G.AnchoPieza = 41;
    G.AltoPieza = 31;
    Pieza p;
    p.X = 0;
    p.Y = 0;
    AcercaPieza(p, VistaConBarra(101, 101));  // 101 - 20.5 = 80.5 and 101 - 15.5 = 85.5
    EXPECT_EQ(p.X, 80);
    EXPECT_EQ(p.Y, 86);
}

}  // namespace
