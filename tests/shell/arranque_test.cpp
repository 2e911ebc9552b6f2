// Start-up of the main window on a 640 x 480 screen: what the sequence leaves behind, on a
// first start (no session file) and when a saved game is restored.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

#include "commands/cronometro.h"
#include "commands/salida.h"
#include "core/comun.h"
#include "persistence/formato_sesion.h"
#include "persistence/historico.h"
#include "platform/system/filelock.h"
#include "platform/system/folders.h"
#include "platform/toolkit/help.h"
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
    InterceptaAbrirFic = [this] { titulos.push_back("(el diálogo de ajustes)"); };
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

    // A first start: no message, but the settings dialog at once; a new game of 8 x 8
    // irregular pieces is then cut from a blank picture.
    EXPECT_EQ(titulos, std::vector<std::string>{"(el diálogo de ajustes)"});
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

// The board's keys, as on today's desktops: F1 the help and Ctrl+Q the exit question (answered
// no here); any other key, or these with another shift state, does nothing.
TEST_F(Arranque, LasTeclasDeLosComandos) {
    teselora ventana;
    ventana.Load();
    tktest::ProcessEvents();
    const struct {
        const char* caso;
        int tecla, shift;
        bool ayuda, pregunta;
    } casos[] = {
        {"F1", KEY_F1, 0, true, false},
        {"Ctrl+Q", 'Q', SHIFT_CTRL, false, true},
        {"Q", 'Q', 0, false, false},
        {"Ctrl+Mayusculas+Q", 'Q', SHIFT_CTRL | SHIFT_SHIFT, false, false},
        {"Alt+F1", KEY_F1, SHIFT_ALT, false, false},
        {"F2", KEY_F1 + 1, 0, false, false},
        {"Esc", KEY_ESCAPE, 0, false, false},
        {"Intro", KEY_RETURN, 0, false, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        titulos.clear();
        G.RespuestaSi = FALSO;
        tktest::PressKey(ventana, c.tecla, c.shift);
        EXPECT_EQ(ShownHelpTitle() != "", c.ayuda);
        EXPECT_EQ(titulos, c.pregunta ? std::vector<std::string>{"SALIR DE TESELORA"} : std::vector<std::string>{});
        EXPECT_EQ(G.CronometroActivo, VERDADERO);
        CloseHelp();
    }
    ventana.Unload();
}

// While the main window is minimised the chronometer stands still, running or stopped as the
// player left it, and goes on when the window is back.
TEST_F(Arranque, ElCronometroSeParaMinimizado) {
    teselora ventana;
    ventana.Timer1.SetEnabled(false);  // ticked here, one by one
    ventana.Load();
    tktest::ProcessEvents();
    G.Segundos = 100;
    Timer1_Timer();
    EXPECT_EQ(G.Segundos, 101);
    tktest::Minimize(ventana);
    for (int i = 0; i < 3; ++i) Timer1_Timer();
    EXPECT_EQ(G.Segundos, 101);
    EXPECT_EQ(G.CronometroActivo, VERDADERO) << "the player's switch is as it was";
    tktest::Unminimize(ventana);
    Timer1_Timer();
    EXPECT_EQ(G.Segundos, 102);
    // Stopped by the player, it stays stopped across a minimise.
    CronometroParado();
    tktest::Minimize(ventana);
    tktest::Unminimize(ventana);
    Timer1_Timer();
    EXPECT_EQ(G.Segundos, 102);
    EXPECT_EQ(G.CronometroActivo, FALSO);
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

// What saves cut short by a crash left in the player's folder goes at start-up: regular files
// of the temporary pattern only. The player's files, the lock, a link of that pattern and the
// file it leads to stay.
TEST_F(Arranque, QuitaLosTemporalesQueDejoUnaCaida) {
    ASSERT_TRUE(partida::Monta(carpeta.path(), {.tipo = 0, .lado = 3, .colocadas = 4}));
    ASSERT_EQ(GuardaFicheroSesion(carpeta / FICHERO_SESION), 0);
    carpeta.write(FICHERO_HISTORICO, "");
    const std::string sesion = carpeta.read(FICHERO_SESION);
    TempFolder otra;
    otra.write("suyo", "de otro");
    carpeta.write(".teselora-Ab3dE6gH.tmp", sesion.substr(0, 40));  // half a session
    carpeta.write(".teselora-00000000.tmp", "");
    for (const char* propio : {"TESEL31.INI.tmp", "teselora.lock", "notas.tmp"}) carpeta.write(propio, "del jugador");
    ASSERT_EQ(symlink((otra / "suyo").c_str(), (carpeta / ".teselora-enlace00.tmp").c_str()), 0);
    ReiniciaEstado();

    teselora ventana;
    ventana.Load();
    tktest::ProcessEvents();
    EXPECT_EQ(titulos, std::vector<std::string>{});
    EXPECT_FALSE(std::filesystem::exists(carpeta / ".teselora-Ab3dE6gH.tmp"));
    EXPECT_FALSE(std::filesystem::exists(carpeta / ".teselora-00000000.tmp"));
    for (const char* propio : {"TESEL31.INI.tmp", "teselora.lock", "notas.tmp"})
        EXPECT_EQ(carpeta.read(propio), "del jugador") << propio;
    EXPECT_TRUE(std::filesystem::is_symlink(carpeta / ".teselora-enlace00.tmp"));
    EXPECT_EQ(otra.read("suyo"), "de otro");
    EXPECT_EQ(carpeta.read(FICHERO_SESION), sesion);
    ventana.Unload();
}

// One copy plays in a folder at a time. A second one, started while the first holds the
// folder, says so and ends before it reads or writes anything there: no splash, no session or
// history read, not even the game's own pictures of a first start in the data folder. Once the
// first has gone, the same start is an ordinary first start, which holds the folder in turn.
class OtraCopia : public Arranque {
protected:
    void SetUp() override {
        Arranque::SetUp();
        if (const char* antes = std::getenv("XDG_DATA_HOME")) datosAntes = antes;
        setenv("XDG_DATA_HOME", carpeta.path().c_str(), 1);  // the data folder is carpeta/teselora
        std::filesystem::create_directory(datos);
        ASSERT_EQ(ChDir(datos), 0);
        InterceptaFin = [this] { ++fines; };
    }
    void TearDown() override {
        InterceptaFin = nullptr;
        if (datosAntes)
            setenv("XDG_DATA_HOME", datosAntes->c_str(), 1);
        else
            unsetenv("XDG_DATA_HOME");
        Arranque::TearDown();
    }

    std::set<std::string> Ficheros() const {
        std::set<std::string> nombres;
        for (const auto& f : std::filesystem::directory_iterator(datos)) nombres.insert(f.path().filename().string());
        return nombres;
    }

    const std::string datos = carpeta / "teselora";
    std::optional<std::string> datosAntes;
    int fines = 0;  // times the program would have ended
};

TEST_F(OtraCopia, NoTocaLaCarpetaDeLaPrimera) {
    const std::string sesion = "teselora/" + std::string(FICHERO_SESION);
    const std::string historico = "teselora/" + std::string(FICHERO_HISTORICO);
    carpeta.write(sesion, "\"la partida de la primera copia\"\r\n");
    carpeta.write(historico, "\"su histórico\"\r\n");
    FileLock primera;  // the first copy, playing in this folder
    ASSERT_EQ(primera.Lock(datos + "/" + FICHERO_CERROJO), FileLock::LOCKED);
    {
        teselora ventana;
        ventana.Load();
        tktest::ProcessEvents();
        EXPECT_EQ(titulos, std::vector<std::string>{"Teselora ya se está ejecutando"});
        EXPECT_EQ(fines, 1);
        EXPECT_FALSE(vioLaCareta);
        EXPECT_FALSE(tktest::IsOnScreen(ventana));
        EXPECT_EQ(G.CarpetaPrograma, "");
        EXPECT_EQ(G.NroPiezas, 0);
        EXPECT_EQ(Ficheros(), (std::set<std::string>{FICHERO_SESION, FICHERO_HISTORICO, FICHERO_CERROJO}));
        EXPECT_EQ(carpeta.read(sesion), "\"la partida de la primera copia\"\r\n");
        EXPECT_EQ(carpeta.read(historico), "\"su histórico\"\r\n");
    }
    EXPECT_TRUE(primera.Held());

    // The first copy gone, the same start plays, and keeps the next copy out.
    primera.Release();
    titulos.clear();
    teselora ventana;
    ventana.Load();
    tktest::ProcessEvents();
    EXPECT_EQ(fines, 1);
    EXPECT_TRUE(vioLaCareta);
    EXPECT_TRUE(tktest::IsOnScreen(ventana));
    EXPECT_EQ(G.CarpetaPrograma, datos);
    EXPECT_TRUE(Ficheros().count("mosaico.bmp"));
    FileLock tercera;
    EXPECT_EQ(tercera.Lock(datos + "/" + FICHERO_CERROJO), FileLock::HELD);
    ventana.Unload();
}

// Where the folder cannot be locked (here something that is not a file has the lock's name),
// the game plays on without the lock rather than refuse to start.
TEST_F(OtraCopia, SinCerrojoPosibleJuegaIgual) {
    std::filesystem::create_directory(datos + "/" + FICHERO_CERROJO);
    teselora ventana;
    ventana.Load();
    tktest::ProcessEvents();
    EXPECT_EQ(fines, 0);
    EXPECT_TRUE(vioLaCareta);
    EXPECT_TRUE(tktest::IsOnScreen(ventana));
    EXPECT_EQ(G.CarpetaPrograma, datos);
    EXPECT_EQ(std::count(titulos.begin(), titulos.end(), "Teselora ya se está ejecutando"), 0);
    ventana.Unload();
}

}  // namespace
