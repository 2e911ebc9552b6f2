// Start-up of the main window on a 640 x 480 screen: what the sequence leaves behind, on a
// first start (no session file) and when a saved game is restored.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/comun.h"
#include "persistence/formato_sesion.h"
#include "persistence/historico.h"
#include "platform/system/folders.h"
#include "platform/toolkit/resources.h"
#include "platform/toolkit/testing.h"
#include "shell/careta.h"
#include "settings/abrirfic.h"
#include "shell/mensajes.h"
#include "shell/teselora.h"
#include "tests/support/arranque.h"
#include "tests/support/partida.h"
#include "tests/support/tempfolder.h"
#include "tests/support/vigilante.h"

namespace {

constexpr Color NARANJA = RGB(0xFF, 0x80, 0x00);

// Start-up runs in the player's folder, here an empty one; the messages it shows are collected
// instead of waiting for an answer.
class Arranque : public ::testing::Test {
protected:
    void SetUp() override {
        BorraEstado();
        ASSERT_EQ(ChDir(carpeta.path()), 0);
        InterceptaMensajes = [this](const std::string& titulo, const std::string&, int16_t, int16_t) {
            titulos.push_back(titulo);
        };
        // Start-up shows the splash first; a key ends it once its credits move.
        vigilante.Espera([] { return Careta().Loaded() && Careta().Fotogramas >= 2; },
                         [this] {
                             vioLaCareta = true;
                             tktest::PressKey(Careta(), KEY_SPACE);
                         });
        InterceptaAbrirFic = [] {};  // the settings dialog of a first start closes at once
    }
    void TearDown() override {
        InterceptaMensajes = nullptr;
        InterceptaAbrirFic = nullptr;
        ChDir(carpetaAntes);
        BorraEstado();  // the regions live for the run of the program; each start-up here makes its own
    }

    // What the screen shows of the board is the back buffer, wherever the pieces fell.
    static void ElTableroMuestraSuFondo(teselora& ventana) {
        const Picture visto = tktest::Grab(ventana);
        ASSERT_EQ(visto.width, 640);
        for (auto [x, y] : {std::pair{5, 5}, {300, 200}, {600, 440}, {100, 400}})
            EXPECT_EQ(tktest::PixelOf(visto, x, y), ventana.Pic_Imagen.Point(x, y)) << x << ", " << y;
    }

    std::string carpetaAntes = CurDir();
    TempFolder carpeta;
    std::vector<std::string> titulos;
    Vigilante vigilante;
    bool vioLaCareta = false;  // the splash was seen
};

TEST_F(Arranque, LaVentanaCubreLaPantallaYQuedaLista) {
    teselora ventana;
    ventana.Load();
    tktest::ProcessEvents();

    EXPECT_TRUE(vioLaCareta);
    EXPECT_FALSE(Careta().Loaded());
    EXPECT_EQ(G.AnchoPantalla, 640);
    EXPECT_EQ(G.AltoPantalla, 480);
    const RectI r = tktest::ScreenRect(ventana);
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.top, 0);
    EXPECT_EQ(r.width(), 640);
    EXPECT_EQ(r.height(), 480);
    EXPECT_TRUE(tktest::IsOnScreen(ventana));
    EXPECT_EQ(ventana.BackColor(), NARANJA);

    EXPECT_EQ(G.FinLinea, "\r\n");
    EXPECT_EQ(G.CarpetaPrograma, carpeta.path());
    EXPECT_EQ(G.TextoBoton(1), FijaTexto("Ayuda de la aplicación", LARGO_TEXTO_BOTON));
    EXPECT_EQ(G.TextoPiezas(40), "20 x 20 x 2 -> 800");
    for (HRGN region : {G.Region1, G.Region2, G.Region3, G.Region4, G.Region5}) {
        ASSERT_NE(region, nullptr);
        EXPECT_TRUE(region->empty());
    }
    for (int i = 1; i <= NRO_COMANDOS; ++i) EXPECT_EQ(G.BotonPulsado(i), FALSO);
    EXPECT_EQ(G.CronometroActivo, VERDADERO);
    EXPECT_EQ(tktest::ShownScreenPointer(), POINTER_DEFAULT);
    // The chronometer stands at the top, its right edge on the always-visible bar's left edge.
    EXPECT_EQ(ventana.Pic_Cronome.Top(), 0);
    EXPECT_EQ(ventana.Pic_Cronome.Left() + ventana.Pic_Cronome.Width(), ventana.Pic_BotonesSiempre.Left());

    // A first start: the missing history and session files are reported, and a new game of
    // 8 x 8 irregular pieces is cut from a blank picture.
    EXPECT_EQ(titulos, (std::vector<std::string>{"Error leyendo el fichero histórico",
                                                 "Error leyendo fichero de datos iniciales"}));
    EXPECT_EQ(G.NroRegistros, 0);
    EXPECT_EQ(G.NumeroError, 53);
    EXPECT_EQ(G.NroPiezas, 64);
    EXPECT_EQ(ventana.Pic_Trabajo.Width(), 624);
    EXPECT_EQ(ventana.Pic_Trabajo.Height(), 464);
    ElTableroMuestraSuFondo(ventana);

    // The strip of button pictures that the program carries.
    EXPECT_EQ(ventana.Pic_BmpBoton.Width(), 638);
    EXPECT_EQ(ventana.Pic_BmpBoton.Height(), 50);
    Picture tira;
    ASSERT_TRUE(LoadResPicture("botones", tira));
    EXPECT_EQ(ventana.Pic_BmpBoton.Image().pixels, tira.pixels);
    ventana.Unload();
}

// The saved game comes back at start-up, with the saved sound setting once the start-up
// sound has played, and the chronometer hidden but running.
TEST_F(Arranque, RestauraLaUltimaPartida) {
    ASSERT_TRUE(partida::Monta(carpeta.path(), {.tipo = 0, .lado = 3, .colocadas = 4}));  // a board of 624 x 500
    G.Sonido = 2;
    G.Segundos = 321;
    ASSERT_EQ(GuardaFicheroSesion(carpeta / FICHERO_SESION), 0);
    carpeta.write(FICHERO_HISTORICO, LineaHistorico(FichaHistorico{}));
    const partida::Tablero guardado = partida::TableroActual();
    ReiniciaEstado();  // no region exists yet

    teselora ventana;
    // Its chronometer would count a second that start-up happened to last, and a second is
    // soon over on a busy machine: the time here is the one saved.
    ventana.Timer1.SetEnabled(false);
    ventana.Load();
    tktest::ProcessEvents();
    EXPECT_EQ(titulos, std::vector<std::string>{});
    EXPECT_EQ(G.NroRegistros, 1);
    EXPECT_EQ(G.Sonido, 2);
    EXPECT_EQ(G.Segundos, 321);
    EXPECT_EQ(G.NroPiezas, 9);
    EXPECT_TRUE(partida::TableroActual() == guardado);
    EXPECT_EQ(ventana.Pic_Trabajo.Width(), 624);
    EXPECT_EQ(ventana.Pic_Trabajo.Height(), 500);
    EXPECT_FALSE(ventana.Pic_Cronome.Visible());
    EXPECT_EQ(G.CronometroActivo, VERDADERO);
    ElTableroMuestraSuFondo(ventana);
    ventana.Unload();
}

}  // namespace
