// Dropping: the snap into the true place by the attraction factor, the pull-back onto the
// visible board, the commit to the back buffer and the end of the game.
#include <gtest/gtest.h>

#include <regex>

#include "board/tablero.h"
#include "persistence/historico.h"
#include "platform/system/folders.h"
#include "platform/system/textfile.h"
#include "tablero_prueba.h"

namespace prueba {
namespace {

struct CasoSoltar {
    int16_t factor;
    int dx, dy;  // where the piece is released, from its true place
    bool enSuSitio;
};

class SoltarTest : public TableroTest, public ::testing::WithParamInterface<CasoSoltar> {};

TEST_P(SoltarTest, SeAjustaSoloCercaDeSuSitio) {
    const CasoSoltar c = GetParam();
    Monta({.lado = 8, .factor = c.factor});  // 40 x 30 pieces
    const int16_t n = NumeroDeCelda(2, 2);
    Coloca(n, 400, 300);
    Coloca(NumeroDeCelda(5, 5), 500, 380);  // so that the drop never finishes the puzzle
    Redibuja();
    const Pieza& p = G.Piezas(n);
    Arrastra(n, p.XOrigen + c.dx - 400, p.YOrigen + c.dy - 300);

    EXPECT_EQ(G.Arrastrando, FALSO);
    EXPECT_EQ(G.Orden(1), n);
    if (c.enSuSitio) {
        EXPECT_TRUE(EnSuSitio(p)) << p.X << ", " << p.Y;
        EXPECT_EQ(G.CursorTrabajo, 1);
        EXPECT_EQ(v.Pic_Trabajo.CursorResource(), "ManoVerde");
    } else {
        EXPECT_EQ(p.X, p.XOrigen + c.dx);
        EXPECT_EQ(p.Y, p.YOrigen + c.dy);
        EXPECT_EQ(G.CursorTrabajo, 2);
        EXPECT_EQ(v.Pic_Trabajo.CursorResource(), "ManoRoja");
    }
    EXPECT_EQ(G.PiezasColocadas, 63 - !c.enSuSitio);
    const Picture trabajo = v.Pic_Trabajo.Image();
    EXPECT_TRUE(v.Pic_Imagen.Image().pixels == Composicion().pixels) << "committed to the back buffer";
    EXPECT_TRUE(trabajo.pixels == v.Pic_Imagen.Image().pixels) << "nothing left on the screen where it was released";
}

INSTANTIATE_TEST_SUITE_P(Casos, SoltarTest,
                         ::testing::Values(CasoSoltar{50, 19, 0, true}, CasoSoltar{50, 20, 0, false},
                                           CasoSoltar{50, -19, 15, true}, CasoSoltar{50, 0, 16, false},
                                           CasoSoltar{100, 39, 29, true}, CasoSoltar{100, 40, 29, false},
                                           CasoSoltar{0, 0, 0, true}, CasoSoltar{0, 1, 0, false},
                                           CasoSoltar{0, 0, -1, false}));

class RecuperarTest : public TableroTest, public ::testing::WithParamInterface<int16_t> {};

TEST_P(RecuperarTest, LaPiezaSoltadaFueraDeLaVistaVuelveAMedias) {
    Monta({.ancho = 800, .alto = 600, .lado = 8, .tipo = GetParam()});  // 100 x 75 pieces on a 1000 x 800 board
    v.Pic_BotonesSiempre.Move(424, 0, 200, 80);
    const int16_t n = NumeroDeCelda(1, 1);
    Coloca(n, 300, 300);
    PiezaPrioritaria(PosicionDe(n));
    Redibuja();
    v.BarraVer.SetValue(100);
    v.BarraHor.SetValue(50);

    struct Caso {
        const char* que;
        int X, Y;                    // released there
        int esperadoX, esperadoY;    // and left there
    };
    for (const Caso c : {Caso{"above the view", 300, 20, 300, 62},  // 100 - 37.5 to even
                         Caso{"left of the view", -40, 300, 0, 300},
                         Caso{"right of the view", 640, 300, 624, 300},
                         Caso{"below the view", 300, 540, 300, 526},  // 464 + 100 - 37.5 = 526.5
                         Caso{"under the bar", 560, 102, 424, 102},
                         Caso{"reaching below the bar", 560, 106, 560, 106}}) {
        const Pieza& p = G.Piezas(n);
        // Board coordinates, the handlers called directly; the pointer keeps off the edges
        // that would scroll the board.
        const int x = p.X + 10, y = p.Y + 10;
        Pic_Trabajo_MouseDown(BUTTON_LEFT, 0, x, y);
        ASSERT_EQ(G.Orden(1), n) << c.que;
        Pic_Trabajo_MouseMove(BUTTON_LEFT, 0, x + c.X - p.X, y + c.Y - p.Y);
        Pic_Trabajo_MouseUp(BUTTON_LEFT, 0, c.X + 10, c.Y + 10);
        EXPECT_EQ(p.X, c.esperadoX) << c.que;
        EXPECT_EQ(p.Y, c.esperadoY) << c.que;
    }
    const Picture trabajo = v.Pic_Trabajo.Image();
    EXPECT_TRUE(v.Pic_Imagen.Image().pixels == Composicion().pixels);
    // A piece pulled back leaves nothing on the screen where it was released: the knobs of one
    // pulled from under the bar reached below it, where the player sees.
    const Picture imagen = v.Pic_Imagen.Image();
    int distintos = 0;
    for (size_t i = 0; i < imagen.pixels.size(); ++i) distintos += trabajo.pixels[i] != imagen.pixels[i];
    EXPECT_EQ(distintos, 0);
}

INSTANTIATE_TEST_SUITE_P(Formas, RecuperarTest, ::testing::Values(int16_t{0}, int16_t{1}),
                         [](const ::testing::TestParamInfo<int16_t>& i) { return i.param == 0 ? "Rectangulos" : "Irregulares"; });

using CompletarTest = TableroTest;

TEST_F(CompletarTest, LaUltimaPiezaTerminaElPuzzle) {
    Monta({.tipo = 1});
    const int16_t n = NumeroDeCelda(1, 1);
    Coloca(n, 450, 300);
    PiezaPrioritaria(PosicionDe(n));
    Redibuja();
    G.PartidaValida = VERDADERO;
    G.CronometroActivo = VERDADERO;
    ASSERT_EQ(G.PiezasColocadas, 8);

    // When the message shows, the chronometer has stopped and the clean image is on the board.
    bool limpia = false;
    alMensaje = [&] {
        EXPECT_EQ(G.PiezasColocadas, 9);
        EXPECT_EQ(G.CronometroActivo, FALSO);
        EXPECT_EQ(G.ImagenRestaurada, VERDADERO);
        limpia = true;
        for (int y = 0; y < G.AltoImagen && limpia; ++y) {
            for (int x = 0; x < G.AnchoImagen; ++x) {
                if (v.Pic_Trabajo.Point(x, y) != v.Pic_Origin.Point(x, y)) {
                    limpia = false;
                    break;
                }
            }
        }
    };
    Arrastra(n, G.Piezas(n).XOrigen - 450 + 3, G.Piezas(n).YOrigen - 300 - 2);
    EXPECT_TRUE(EnSuSitio(G.Piezas(n)));
    EXPECT_EQ(mensajes, (std::vector<std::string>{"TESELORA|Ha conseguido resolver el puzzle|1|1"}));
    EXPECT_TRUE(limpia) << "the board shows the picture without outlines";
    EXPECT_EQ(G.Arrastrando, FALSO);

    // A click anywhere on the board brings the outlines back, even where no piece is.
    tktest::Click(v.Pic_Trabajo, 500, 400);
    EXPECT_EQ(G.ImagenRestaurada, FALSO);
    EXPECT_EQ(G.Arrastrando, FALSO);
    Surface bitmap(G.AnchoImagen, G.AltoImagen);
    BitBlt(bitmap, 0, 0, G.AnchoImagen, G.AltoImagen, v.Pic_Bitmap, 0, 0, SRCCOPY);
    Surface imagen(G.AnchoImagen, G.AltoImagen);
    BitBlt(imagen, 0, 0, G.AnchoImagen, G.AltoImagen, v.Pic_Imagen, 0, 0, SRCCOPY);
    EXPECT_TRUE(imagen.Image().pixels == bitmap.Image().pixels);
    EXPECT_EQ(mensajes.size(), 1u);
}

// The last piece of a game that counts writes its record before the message waits for the
// player; a game that no longer counts writes nothing.
class CompletarHistoricoTest : public TableroTest, public ::testing::WithParamInterface<bool> {};

TEST_P(CompletarHistoricoTest, ElPuzzleResueltoVaAlHistoricoSiCuenta) {
    const bool cuenta = GetParam();
    Monta({.tipo = 0, .factor = 35});
    const int16_t n = NumeroDeCelda(2, 0);
    Coloca(n, 450, 300);
    PiezaPrioritaria(PosicionDe(n));
    Redibuja();
    G.PartidaValida = cuenta ? VERDADERO : FALSO;
    G.Segundos = 77;
    G.NombreImagen = "prueba.bmp";
    G.NombreJugador = FijaTexto("Ana", LARGO_NOMBRE);
    bool escritoAntes = false;
    alMensaje = [&] { escritoAntes = FileExists(programa / FICHERO_HISTORICO); };
    Arrastra(n, G.Piezas(n).XOrigen - 450, G.Piezas(n).YOrigen - 300);
    ASSERT_EQ(G.PiezasColocadas, 9);
    EXPECT_EQ(mensajes, (std::vector<std::string>{"TESELORA|Ha conseguido resolver el puzzle|1|1"}));
    if (!cuenta) {
        EXPECT_FALSE(FileExists(programa / FICHERO_HISTORICO));
        EXPECT_EQ(G.NroRegistros, 0);
        return;
    }
    EXPECT_TRUE(escritoAntes);
    ASSERT_EQ(G.NroRegistros, 1);  // shown by the history window without a restart
    const std::string linea = programa.read(FICHERO_HISTORICO);
    ASSERT_GT(linea.size(), 24u);
    EXPECT_TRUE(std::regex_match(linea.substr(0, 24), std::regex(R"("\d\d/\d\d/\d{4}","\d\d:\d\d:\d\d",)"))) << linea;
    EXPECT_EQ(linea.substr(24), "\"prueba.bmp  \",318,240,3,0,9,106,80," + Field(G.Dificultad).text() +
                                    ",77,35,\"Ana      \"\r\n");
    EXPECT_EQ(G.Historico(1).Segundos, 77);
}

INSTANTIATE_TEST_SUITE_P(Validez, CompletarHistoricoTest, ::testing::Bool());

}  // namespace
}  // namespace prueba
