// Piece count, piece and image sizes and the difficulty index.
#include <gtest/gtest.h>

#include "core/geometria.h"
#include "corte_fixture.h"

namespace corte_test {
namespace {

struct CasoGeometria {
    int ancho, alto, lado, tipo, factor;
    int nro, anchoPieza, altoPieza, anchoImagen, altoImagen;
    float dificultad;
};

class Geometria : public Corte, public ::testing::WithParamInterface<CasoGeometria> {};

TEST_P(Geometria, SizesAndDifficulty) {
    const CasoGeometria& k = GetParam();
    V().Pic_Origin.Resize(k.ancho, k.alto);
    G.PiezasLado = static_cast<int16_t>(k.lado);
    G.TipoPieza = static_cast<int16_t>(k.tipo);
    G.PiezasDobles = k.tipo > 1 ? 1 : 0;
    G.FactorPegado = static_cast<int16_t>(k.factor);
    CalculaGeometria();
    EXPECT_EQ(G.NroPiezas, k.nro);
    EXPECT_EQ(G.AnchoPieza, k.anchoPieza);
    EXPECT_EQ(G.AltoPieza, k.altoPieza);
    EXPECT_EQ(G.AnchoImagen, k.anchoImagen);
    EXPECT_EQ(G.AltoImagen, k.altoImagen);
    EXPECT_NEAR(G.Dificultad, k.dificultad, 5e-5);
}

INSTANTIATE_TEST_SUITE_P(
    Cortes, Geometria,
    ::testing::Values(
        CasoGeometria{320, 240, 8, 1, 50, 64, 40, 30, 320, 240, 48.7436f},
        // The two rightmost columns belong to no piece.
        CasoGeometria{320, 240, 3, 1, 50, 9, 106, 80, 318, 240, 33.8603f},
        // A 341 x 256 piece: an area beyond 16 bits, a negative index taken to 0.1.
        CasoGeometria{1024, 768, 3, 0, 50, 9, 341, 256, 1023, 768, 0.1f},
        // 800 star pieces with no attraction: 102.33 taken to 99.9.
        CasoGeometria{320, 240, 20, 5, 0, 800, 16, 12, 320, 240, 99.9f},
        // Double shapes count two pieces a cell and halve the area.
        CasoGeometria{320, 240, 8, 2, 50, 128, 40, 30, 320, 240, 54.4762f},
        CasoGeometria{640, 480, 4, 3, 100, 32, 160, 120, 640, 480, 19.2297f},
        CasoGeometria{1000, 700, 7, 4, 35, 98, 142, 100, 994, 700, 46.9927f}));

// Fields set directly: the clamps leave the values between 0 and 0.1, and exactly 100, alone.
TEST_F(Corte, DifficultyKeepsValuesTheClampsDoNotReach) {
    struct {
        int ancho, alto, nro, dobles, factor, tipo;
        float esperada;
    } casos[] = {
        {19571, 1, 9, 0, 100, 2, 0.0500552f},  // (100 - 19283 / 193.12) / 3
        {24, 24, 800, 1, 0, 2, 100.0f},        // (100 + 100 + 100) / 3
        {24, 24, 800, 1, 0, 5, 99.9f},         // the same with the stars' +2
        {19571, 1, 9, 0, 100, 1, 0.1f},        // the same with the irregular pieces' -2
    };
    for (const auto& k : casos) {
        G.AnchoPieza = static_cast<int16_t>(k.ancho);
        G.AltoPieza = static_cast<int16_t>(k.alto);
        G.NroPiezas = static_cast<int16_t>(k.nro);
        G.PiezasDobles = static_cast<int16_t>(k.dobles);
        G.FactorPegado = static_cast<int16_t>(k.factor);
        G.TipoPieza = static_cast<int16_t>(k.tipo);
        CalculaDificultad();
        EXPECT_NEAR(G.Dificultad, k.esperada, 1e-6) << k.ancho << " x " << k.alto << ", shape " << k.tipo;
    }
}

TEST_F(Corte, AttractionAloneChangesOnlyTheDifficulty) {
    V().Pic_Origin.Resize(320, 240);
    G.PiezasLado = 8;
    G.TipoPieza = 1;
    CalculaGeometria();
    const float antes = G.Dificultad;
    G.FactorPegado = 80;
    CalculaDificultad();
    EXPECT_NEAR(antes - G.Dificultad, 10.0f, 1e-4);  // 30 points of attraction, a third of them
    EXPECT_EQ(G.AnchoPieza, 40);
    EXPECT_EQ(G.AltoPieza, 30);
    EXPECT_EQ(G.NroPiezas, 64);
}

// The counts a side and the shapes the settings dialog offers for a picture.
TEST(Admitidos, CountsByPieceSizeAndShapesByRatio) {
    struct {
        int ancho, alto, menor, mayor;  // the counts offered, from menor to mayor
    } lados[] = {{640, 480, 5, 20}, {320, 240, 3, 10}, {1024, 768, 8, 20}, {1024, 240, 8, 10}};
    for (const auto& k : lados) {
        for (int lado = 1; lado <= 22; ++lado) {
            EXPECT_EQ(LadoAdmitido(lado, k.ancho, k.alto), lado >= k.menor && lado <= k.mayor)
                << k.ancho << " x " << k.alto << ", " << lado << " a side";
        }
    }
    struct {
        int ancho, alto;
        bool irregulares, estrellas;
    } formas[] = {{640, 480, true, true},    {840, 400, true, true},    // 2.1
                  {880, 400, false, true},   {1000, 400, false, false},  // 2.2, 2.5
                  {357, 750, true, true},    {360, 800, false, true},    // 0.476, 0.45
                  {320, 768, false, true},   {300, 768, false, false}};  // 0.417, 0.39
    for (const auto& f : formas) {
        EXPECT_EQ(FormaAdmitida(1, f.ancho, f.alto), f.irregulares) << f.ancho << " x " << f.alto;
        EXPECT_EQ(FormaAdmitida(5, f.ancho, f.alto), f.estrellas) << f.ancho << " x " << f.alto;
        for (const int tipo : {0, 2, 3, 4}) EXPECT_TRUE(FormaAdmitida(tipo, f.ancho, f.alto)) << tipo;
    }
}

}  // namespace
}  // namespace corte_test
