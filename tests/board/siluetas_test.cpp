// The hit test's silhouettes of the classic pieces against the mask EnmascaraPieza rebuilds:
// the same for every piece and every pixel of its cell, the same hits on a heap, and the piece
// buffers left alone while a piece is dragged.
#include <gtest/gtest.h>

#include "board/siluetas.h"
#include "tablero_prueba.h"

namespace prueba {
namespace {

struct CasoSilueta {
    const char* nombre;
    int ancho, alto;
    int16_t lado;
};

class SiluetasTest : public TableroTest, public ::testing::WithParamInterface<CasoSilueta> {
protected:
    void SetUp() override {
        TableroTest::SetUp();
        const CasoSilueta& c = GetParam();
        Monta({.ancho = c.ancho, .alto = c.alto, .lado = c.lado, .tipo = 1});
    }
    void TearDown() override {
        UsaSiluetas = true;
        TableroTest::TearDown();
    }
    // The hit test's answer at every point of a band around a heap of all the pieces: the
    // number of the piece found, or 0.
    std::vector<int16_t> Aciertos() {
        std::vector<int16_t> piezas;
        const int paso = std::max(3, G.AnchoCelda / 40);  // the rebuilt masks are slow on large pieces
        for (int y = 150; y < 150 + 2 * G.AltoCelda; y += paso) {
            for (int x = 280; x < 280 + 2 * G.AnchoCelda; x += paso) {
                const int16_t i = PiezaBajoPuntero(x, y);  // 0: no piece there
                piezas.push_back(i == 0 ? 0 : G.Orden(i));
            }
        }
        return piezas;
    }
};

TEST_P(SiluetasTest, CadaPixelDeCadaPiezaComoSuMascara) {
    for (int16_t k = 1; k <= G.NroPiezas; ++k) {
        EnmascaraPieza(k);
        const int16_t n = G.Orden(k);
        for (int y = 0; y < G.AltoCelda; ++y) {
            for (int x = 0; x < G.AnchoCelda; ++x) {
                ASSERT_EQ(EnLaSilueta(n, x, y), v.Pic_PiezaMascara.Point(x, y) == 0)
                    << "piece " << n << " at (" << x << ", " << y << ")";
            }
        }
    }
    EXPECT_FALSE(EnLaSilueta(1, -1, 0));
    EXPECT_FALSE(EnLaSilueta(1, G.AnchoCelda, 0));
    EXPECT_FALSE(EnLaSilueta(0, 10, 10));
}

TEST_P(SiluetasTest, ElMontonDaLosMismosAciertos) {
    for (int16_t n = 1; n <= G.NroPiezas; ++n) Coloca(n, 280 + 7 * (n % 5), 150 + 5 * (n % 7));
    Redibuja();
    UsaSiluetas = false;
    const std::vector<int16_t> reconstruyendo = Aciertos();
    UsaSiluetas = true;
    EXPECT_EQ(Aciertos(), reconstruyendo);
}

TEST_P(SiluetasTest, ElArrastreConservaLaPiezaLevantada) {
    int x = 0, y = 0;
    const int16_t n = NumeroDeCelda(1, 1);
    ASSERT_TRUE(PuntoDe(n, x, y));
    tktest::Press(v.Pic_Trabajo, x, y);
    ASSERT_EQ(G.Orden(1), n);
    const Picture mascara = v.Pic_PiezaMascara.Image(), imagen = v.Pic_PiezaImagen.Image();
    OlvidaSiluetas();
    Aciertos();  // makes the silhouettes of the pieces around
    EXPECT_TRUE(v.Pic_PiezaMascara.Image().pixels == mascara.pixels);
    EXPECT_TRUE(v.Pic_PiezaImagen.Image().pixels == imagen.pixels);
    tktest::Release(v.Pic_Trabajo, x, y);
}

INSTANTIATE_TEST_SUITE_P(Cortes, SiluetasTest,
                         ::testing::Values(CasoSilueta{"3x3_en_320x240", 320, 240, 3},
                                           CasoSilueta{"5x5_en_400x300", 400, 300, 5},
                                           CasoSilueta{"8x8_en_640x480", 640, 480, 8},
                                           CasoSilueta{"3x3_en_1024x768", 1024, 768, 3}),
                         [](const auto& i) { return std::string(i.param.nombre); });

}  // namespace
}  // namespace prueba
