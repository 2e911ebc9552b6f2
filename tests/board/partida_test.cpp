// A whole game through the window's own mouse events: a saved game restored from its session
// file, or a puzzle built and dealt, is played to its end by dragging every piece home; the
// game ends with the clean picture and the message.
#include <gtest/gtest.h>

#include <string>

#include "persistence/historico.h"
#include "persistence/sesion.h"
#include "platform/system/folders.h"
#include "tests/support/tempfolder.h"
#include "tablero_prueba.h"

namespace prueba {
namespace {

struct CasoPartida {
    const char* nombre;
    Puzzle puzzle;
};

class PartidaTest : public TableroTest, public ::testing::WithParamInterface<CasoPartida> {};

// The target area on the screen shows the picture without outlines.
void ImagenLimpiaEnPantalla(Form& ventana, const Surface& origen) {
    tktest::ProcessEvents();
    const Picture pantalla = tktest::Grab(ventana);
    int distintos = 0;
    for (int y = 0; y < G.AltoImagen; ++y) {
        for (int x = 0; x < G.AnchoImagen; ++x) distintos += tktest::PixelOf(pantalla, x, y) != origen.Point(x, y);
    }
    EXPECT_EQ(distintos, 0);
}

class PartidaGuardadaTest : public TableroTest {
protected:
    void TearDown() override {
        ChDir(carpetaAntes);
        TableroTest::TearDown();
    }
    const std::string carpetaAntes = CurDir();
    TempFolder carpeta;
};

TEST_F(PartidaGuardadaTest, SeRestauraYSeTermina) {
    // A 3 x 3 irregular game saved with its pieces right of the target area, stacked in
    // reverse, 42 seconds played, and its picture beside the file.
    ASSERT_TRUE(EscribeBmp(ImagenDeDetalle(320, 240), carpeta / "foto.bmp"));
    std::string texto = "\"" + (carpeta / "foto.bmp") + "\",50,3,2,#FALSE#,\"Probador \",100,2,2\r\n";
    for (int i = 1; i <= NRO_COMANDOS; ++i) texto += "#TRUE#,#FALSE#\r\n";
    texto += "\"foto.bmp\",9,3,0,1,-1,42,100,\"/t\",\"" + carpeta.path() + "\"\r\n";
    for (int i = 1; i <= 9; ++i) {
        const int celda = 9 - i, c = celda % 3, r = celda / 3;
        const int x = 340 + (i % 2) * 130, y = 20 + (i / 2) * 85;
        texto += std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(c * 106) + "," +
                 std::to_string(r * 80) + "," + std::to_string(10 - i) + "\r\n";
    }
    carpeta.write("TESEL31.INI", texto);
    G.CarpetaPrograma = carpeta.path();

    CargaSesion();
    v.Show();
    tktest::ProcessEvents();
    ASSERT_EQ(mensajes, std::vector<std::string>{});
    ASSERT_EQ(G.NroPiezas, 9);
    ASSERT_EQ(G.TipoPieza, 1);
    EXPECT_EQ(G.Segundos, 42);
    EXPECT_EQ(G.Piezas(1).X, 470);
    EXPECT_EQ(G.Orden(1), 9);
    EXPECT_EQ(G.PiezasColocadas, 0);
    const Picture trabajo = v.Pic_Trabajo.Image();
    EXPECT_TRUE(v.Pic_Imagen.Image().pixels == Composicion().pixels) << "drawn as it was saved";
    EXPECT_TRUE(trabajo.pixels == v.Pic_Imagen.Image().pixels);

    EXPECT_EQ(Juega(), 9);
    EXPECT_EQ(G.PiezasColocadas, 9);
    EXPECT_EQ(mensajes, (std::vector<std::string>{"TESELORA|Ha conseguido resolver el puzzle|1|1"}));
    EXPECT_EQ(G.ImagenRestaurada, VERDADERO);
    ImagenLimpiaEnPantalla(v, v.Pic_Origin);

    // The game counted: its record is in the history file beside the session file.
    const float dificultad = G.Dificultad;
    CargaHistorico();
    ASSERT_EQ(G.NroRegistros, 1);
    const FichaHistorico& h = G.Historico(1);
    EXPECT_EQ(h.ArchivoImagen, "foto.bmp    ");
    EXPECT_EQ(h.AnchoImagen, 318);
    EXPECT_EQ(h.AltoImagen, 240);
    EXPECT_EQ(h.PiezasLado, 3);
    EXPECT_EQ(h.TipoPieza, 1);
    EXPECT_EQ(h.NroPiezas, 9);
    EXPECT_EQ(h.AnchoPieza, 106);
    EXPECT_EQ(h.AltoPieza, 80);
    EXPECT_EQ(h.Dificultad, dificultad);
    EXPECT_EQ(h.Segundos, 42);
    EXPECT_EQ(h.FactorPegado, 50);
    EXPECT_EQ(h.Nombre, "Probador ");
}

TEST_P(PartidaTest, SeJuegaHastaElFinal) {
    Prepara(GetParam().puzzle);
    PreparaBitmap();  // a new game: built and dealt
    tktest::ProcessEvents();
    ASSERT_EQ(G.PartidaValida, VERDADERO);
    ASSERT_LT(G.PiezasColocadas, G.NroPiezas);

    const int arrastres = Juega();
    EXPECT_EQ(G.PiezasColocadas, G.NroPiezas);
    EXPECT_LE(arrastres, 2 * G.NroPiezas);  // a piece dragged home stays home
    EXPECT_EQ(mensajes, (std::vector<std::string>{"TESELORA|Ha conseguido resolver el puzzle|1|1"}));
    EXPECT_EQ(G.ImagenRestaurada, VERDADERO);
    EXPECT_EQ(G.CronometroActivo, FALSO);

    ImagenLimpiaEnPantalla(v, v.Pic_Origin);
}

INSTANTIATE_TEST_SUITE_P(Formas, PartidaTest,
                         ::testing::Values(CasoPartida{"irregulares_3x3", {.lado = 3, .tipo = 1}},
                                           CasoPartida{"elipses_3x3", {.lado = 3, .tipo = 4}},
                                           CasoPartida{"rectangulos_4x4", {.lado = 4, .tipo = 0, .factor = 0}}),
                         [](const auto& info) { return std::string(info.param.nombre); });

}  // namespace
}  // namespace prueba
