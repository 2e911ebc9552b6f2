// The deal: a permutation of the stacking order, places clear of the frame lines and of the
// command bar, the board drawn bottom piece first; and the restore that redraws a saved game.
#include <gtest/gtest.h>

#include <algorithm>

#include "board/reglas.h"
#include "board/tablero.h"
#include "tablero_prueba.h"
#include "tests/support/partida.h"

namespace prueba {
namespace {

struct CasoReparto {
    const char* nombre;
    Puzzle puzzle;
};

class BarajarTest : public TableroTest, public ::testing::WithParamInterface<CasoReparto> {};

TEST_P(BarajarTest, RepartePorTodoElTableroSinCruzarElMarco) {
    Monta(GetParam().puzzle);
    G.ImagenRestaurada = VERDADERO;  // a solved puzzle is dealt again
    G.PartidaValida = FALSO;
    G.Segundos = 4321;
    G.CronometroActivo = FALSO;
    Barajar();

    std::vector<int16_t> orden;
    for (int k = 1; k <= G.NroPiezas; ++k) orden.push_back(G.Orden(k));
    std::sort(orden.begin(), orden.end());
    for (int k = 1; k <= G.NroPiezas; ++k) ASSERT_EQ(orden[k - 1], k) << "the order is a permutation";

    const int ancho = v.Pic_Trabajo.Width(), alto = v.Pic_Trabajo.Height();
    int colocadas = 0;
    for (int n = 1; n <= G.NroPiezas; ++n) {
        const Pieza& p = G.Piezas(n);
        ASSERT_TRUE(LibreDelMarco(p.X, p.Y)) << "piece " << n << " at " << p.X << ", " << p.Y;
        ASSERT_GE(p.X, 1);
        ASSERT_LE(p.X, ancho - G.AnchoPieza);
        ASSERT_GE(p.Y, 1);
        ASSERT_LE(p.Y, alto - G.AltoPieza);
        colocadas += EnSuSitio(p);
    }
    EXPECT_EQ(G.PiezasColocadas, colocadas);

    // No piece covers a frame line, on the back buffer or on the screen.
    for (const Surface* s : {static_cast<const Surface*>(&v.Pic_Imagen), static_cast<const Surface*>(&v.Pic_Trabajo)}) {
        for (int y = 0; y <= G.AltoImagen; ++y) ASSERT_EQ(s->Point(G.AnchoImagen, y), G.ColorLinea) << "x line, y " << y;
        for (int x = 0; x <= G.AnchoImagen; ++x) ASSERT_EQ(s->Point(x, G.AltoImagen), G.ColorLinea) << "y line, x " << x;
    }
    const Picture trabajo = v.Pic_Trabajo.Image();
    EXPECT_TRUE(v.Pic_Imagen.Image().pixels == Composicion().pixels) << "drawn bottom first, in the new order";
    EXPECT_TRUE(trabajo.pixels == v.Pic_Imagen.Image().pixels) << "every piece shown as it was dealt";

    EXPECT_EQ(G.ImagenRestaurada, FALSO);
    EXPECT_EQ(G.PartidaValida, VERDADERO);
    EXPECT_EQ(G.Segundos, 0);
    EXPECT_EQ(G.CronometroActivo, VERDADERO);
}

INSTANTIATE_TEST_SUITE_P(
    Formas, BarajarTest,
    ::testing::Values(CasoReparto{"rectangulos_400", {.ancho = 640, .alto = 480, .lado = 20, .tipo = 0}},
                      CasoReparto{"irregulares_100", {.ancho = 640, .alto = 480, .lado = 10, .tipo = 1}},
                      CasoReparto{"irregulares_9", {.ancho = 320, .alto = 240, .lado = 3, .tipo = 1}},
                      CasoReparto{"estrellas_200", {.ancho = 400, .alto = 300, .lado = 10, .tipo = 5}}),
    [](const auto& info) { return std::string(info.param.nombre); });

using RepartoTest = TableroTest;

TEST_F(RepartoTest, CadaRepartoBarajaDeNuevo) {
    Monta({.ancho = 640, .alto = 480, .lado = 10});
    Barajar();
    std::vector<int16_t> primero;
    for (int k = 1; k <= G.NroPiezas; ++k) primero.push_back(G.Orden(k));
    Barajar();  // reseeded at every deal
    std::vector<int16_t> segundo;
    for (int k = 1; k <= G.NroPiezas; ++k) segundo.push_back(G.Orden(k));
    EXPECT_NE(primero, segundo);
}

// A deal draws only from the game's generator: the same board dealt from the same seed comes
// out the same, order, places and pixels, so a failing test's deals can be replayed.
TEST_F(RepartoTest, UnRepartoSeRepiteDesdeSuSemilla) {
    const Puzzle puzzle{.ancho = 400, .alto = 300, .lado = 6, .tipo = 1};
    Monta(puzzle);
    Barajar();
    const partida::Tablero primero = partida::TableroActual();
    const Picture pantalla = v.Pic_Trabajo.Image();

    Monta(puzzle);
    Barajar();
    ASSERT_FALSE(partida::TableroActual() == primero) << "the next deal takes the next seed";

    Monta(puzzle);
    semillas.Reinicia();
    Barajar();
    EXPECT_TRUE(partida::TableroActual() == primero);
    EXPECT_TRUE(v.Pic_Trabajo.Image().pixels == pantalla.pixels);
}

TEST_F(RepartoTest, NadaCaeBajoLaBarraDeComandos) {
    Monta({.ancho = 640, .alto = 480, .lado = 20});  // 32 x 24 pieces on an 840 x 680 board
    v.Pic_BotonesSiempre.Move(424, 0, 200, 80);
    const int ancho = v.Pic_Trabajo.Width();
    int movidas = 0;
    for (int reparto = 0; reparto < 3; ++reparto) {
        Barajar();
        for (int n = 1; n <= G.NroPiezas; ++n) {
            const Pieza& p = G.Piezas(n);
            // A centre right of the board's end less the bar's width, above the bar's bottom, was moved.
            ASSERT_FALSE(p.X > ancho - 200 - 16 && p.Y < 80 - 12) << "piece " << n << " at " << p.X << ", " << p.Y;
            movidas += p.X == 424 - 16;  // centre on the bar's left edge
        }
    }
    // About one candidate in 40 falls in the bar's strip: some of 1200 must have been moved.
    EXPECT_GT(movidas, 0);
}

TEST_F(RepartoTest, RestaurarDibujaLaPartidaGuardadaSinTocarla) {
    Monta({.tipo = 1});
    Coloca(1, 400, 300);
    Coloca(5, 420, 320);
    PiezaPrioritaria(9);
    G.Segundos = 1234;
    G.PartidaValida = FALSO;
    G.CronometroActivo = FALSO;
    G.ImagenRestaurada = FALSO;
    std::vector<int16_t> orden;
    for (int k = 1; k <= G.NroPiezas; ++k) orden.push_back(G.Orden(k));

    Redibuja();
    for (int k = 1; k <= G.NroPiezas; ++k) EXPECT_EQ(G.Orden(k), orden[k - 1]);
    EXPECT_EQ(G.Piezas(1).X, 400);
    EXPECT_EQ(G.Piezas(5).Y, 320);
    EXPECT_EQ(G.Segundos, 1234);
    EXPECT_EQ(G.PartidaValida, FALSO);
    EXPECT_EQ(G.CronometroActivo, FALSO);
    EXPECT_EQ(G.PiezasColocadas, 7);
    const Picture trabajo = v.Pic_Trabajo.Image();
    EXPECT_TRUE(v.Pic_Imagen.Image().pixels == Composicion().pixels);
    EXPECT_TRUE(trabajo.pixels == v.Pic_Imagen.Image().pixels);
}

}  // namespace
}  // namespace prueba
