// The dispatcher: the steps before every command that end a running aid, the commands ignored on
// a solved puzzle, the chronometer around commands 1, 2 and 10, and commands 2, 4 and 11.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "comandos_prueba.h"
#include "history/historic.h"
#include "persistence/formato_sesion.h"
#include "platform/toolkit/help.h"
#include "tests/support/vigilante.h"

namespace prueba {
namespace {

// Every piece's place and the stacking order.
std::vector<int16_t> Partida() {
    std::vector<int16_t> p;
    for (int i = 1; i <= G.NroPiezas; ++i) {
        p.insert(p.end(), {G.Piezas(i).X, G.Piezas(i).Y, G.Orden(i)});
    }
    return p;
}

TEST_F(ComandosTest, UnComandoApagaAntesLaAyudaQueEsteEnMarcha) {
    Arranca();
    struct Caso {
        int16_t* bandera;
        int boton;  // its button, pressed while it runs (0: the view of command 6 has none)
    };
    for (const Caso c : {Caso{&G.MostrandoColocadas, 0}, Caso{&G.Resolviendo, 9}, Caso{&G.Ordenando, 7}}) {
        *c.bandera = VERDADERO;
        if (c.boton != 0) {
            G.BotonPulsado(c.boton) = VERDADERO;
            DibuBot(static_cast<int16_t>(c.boton), v.Pic_BotonSiempre(c.boton));
        }
        Pulsa(4);
        EXPECT_EQ(*c.bandera, FALSO) << "command " << c.boton << " still on";
        if (c.boton != 0) {
            EXPECT_EQ(G.BotonPulsado(c.boton), FALSO);
            EXPECT_EQ(Aspecto(c.boton).pixels, Esperado(c.boton, false).pixels);
        }
    }
    // A command given while a sort runs stops the sort and runs to its end inside it: the solve
    // pressed then is the one left on (here it ends at once).
    G.Ordenando = VERDADERO;
    G.BotonPulsado(7) = VERDADERO;
    Pulsa(9);
    EXPECT_EQ(G.Ordenando, FALSO);
    EXPECT_EQ(G.BotonPulsado(7), FALSO);
    EXPECT_EQ(G.Resolviendo, FALSO);
    EXPECT_EQ(G.BotonPulsado(9), FALSO);
}

TEST_F(ComandosTest, LasAyudasSeConmutanConSuBoton) {
    Arranca();
    Pulsa(6);
    EXPECT_EQ(G.MostrandoColocadas, VERDADERO);
    EXPECT_EQ(G.BotonPulsado(6), FALSO);
    Pulsa(6);
    EXPECT_EQ(G.MostrandoColocadas, FALSO);
    // A second press of a running switch stops it.
    G.Ordenando = VERDADERO;
    G.BotonPulsado(7) = VERDADERO;
    Pulsa(7);
    EXPECT_EQ(G.Ordenando, FALSO);
    EXPECT_EQ(G.BotonPulsado(7), FALSO);
    EXPECT_EQ(Aspecto(7).pixels, Esperado(7, false).pixels);
}

TEST_F(ComandosTest, ConElPuzzleResueltoLasAyudasNoHacenNada) {
    Arranca();
    RestauraBitmap();
    const std::vector<int16_t> antes = Partida();
    for (int i = 5; i <= 9; ++i) {
        Pulsa(i);
        EXPECT_EQ(G.BotonPulsado(i), FALSO) << i;
        EXPECT_EQ(Aspecto(i).pixels, Esperado(i, false).pixels) << i;
    }
    EXPECT_EQ(G.MostrandoColocadas, FALSO);
    EXPECT_EQ(G.Ordenando, FALSO);
    EXPECT_EQ(G.Resolviendo, FALSO);
    EXPECT_EQ(G.ImagenRestaurada, VERDADERO);
    EXPECT_EQ(Partida(), antes);
    // Command 4 still works: a new deal of the same puzzle.
    Pulsa(4);
    EXPECT_EQ(G.ImagenRestaurada, FALSO);
    EXPECT_EQ(G.PartidaValida, VERDADERO);
}

class RelojTrasComando : public ComandosTest, public ::testing::WithParamInterface<int> {};

TEST_P(RelojTrasComando, ElCronometroParadoVuelveAAndar) {
    const int i = GetParam();
    Arranca();
    CronometroParado();
    Vigilante vigilante;
    if (i == 10)  // the history window is modal: its exit symbol closes it
        vigilante.Espera([] { return tktest::IsOnScreen(VentanaHistoric()); },
                         [] { tktest::ClickAt(VentanaHistoric(), 15, 15); });
    Pulsa(i);
    EXPECT_EQ(G.CronometroActivo, VERDADERO);
    EXPECT_EQ(v.Pic_Cronome.Point(4, 9), RGB(0, 0, 0)) << "the green half drawn pressed";
    EXPECT_EQ(G.BotonPulsado(i), FALSO);
    EXPECT_EQ(Aspecto(i).pixels, Esperado(i, false).pixels);
    EXPECT_EQ(Screen.MousePointer(), POINTER_DEFAULT);
}

INSTANTIATE_TEST_SUITE_P(Comandos, RelojTrasComando, ::testing::Values(1, 2, 10));

TEST_F(ComandosTest, AyudaAbreSuVentanaYVuelveEnseguida) {
    Arranca();
    Pulsa(1);
    EXPECT_EQ(G.BotonPulsado(1), FALSO) << "the command has ended with the help still open";
    EXPECT_EQ(ShownHelpTitle(), "Bienvenido a Teselora");
    const std::vector<std::string> indice = ShownHelpContents();
    ASSERT_GE(indice.size(), 20u);
    EXPECT_EQ(indice.front(), "Bienvenido a Teselora");
    // Every command has its topic, under its caption.
    for (int i = 1; i <= NRO_COMANDOS; ++i) {
        const std::string titulo = Trim(G.TextoBoton(i));
        EXPECT_NE(std::find(indice.begin(), indice.end(), titulo), indice.end()) << titulo;
    }
    // The player picks a topic from the contents.
    const auto historico = std::find(indice.begin(), indice.end(), "El histórico");
    ASSERT_NE(historico, indice.end());
    tktest::ChooseHelpTopic(static_cast<int>(historico - indice.begin()));
    EXPECT_EQ(ShownHelpTitle(), "El histórico");
    EXPECT_NE(ShownHelpText().find("Puzzle Actual"), std::string::npos);
    // The game goes on meanwhile.
    Arrastra(G.Orden(1), 40, 30);
    EXPECT_EQ(ShownHelpTitle(), "El histórico");
}

TEST_F(ComandosTest, PersonalizarSinCambiosConservaLaPartidaYRedibujaLaBarra) {
    Arranca();
    G.Segundos = 77;
    const std::vector<int16_t> antes = Partida();
    // Choices the dialog made: command 5 out of the bar.
    G.MostrarSiempre(5) = FALSO;
    G.CambioPuzzle = FALSO;
    Pulsa(2);
    EXPECT_FALSE(v.Pic_BotonSiempre(5).Visible());
    EXPECT_EQ(v.Pic_BotonSiempre(6).Top(), v.Pic_BotonSiempre(4).Top() + 58);
    EXPECT_EQ(Partida(), antes);
    EXPECT_EQ(G.Segundos, 77);
    EXPECT_EQ(G.BotonPulsado(2), FALSO);
    // A changed puzzle is built again and dealt.
    G.CambioPuzzle = VERDADERO;
    Pulsa(2);
    EXPECT_EQ(G.Segundos, 0);
    EXPECT_EQ(G.PartidaValida, VERDADERO);
}

TEST_F(ComandosTest, BarajarRepartePiezasYPoneElTiempoACero) {
    Arranca();
    G.Segundos = 500;
    G.PartidaValida = FALSO;
    const std::vector<int16_t> antes = Partida();
    sonidos.clear();
    Pulsa(4);
    EXPECT_NE(Partida(), antes);
    EXPECT_EQ(G.Segundos, 0);
    EXPECT_EQ(G.PartidaValida, VERDADERO);
    EXPECT_EQ(sonidos.front(), 1) << "the button's click";
    EXPECT_EQ(Screen.MousePointer(), POINTER_DEFAULT);
}

// The command keys act as a press of their button would, which cannot come while the mouse
// holds a piece: then they do nothing.
TEST_F(ComandosTest, LasTeclasNoInterrumpenUnArrastre) {
    Arranca();
    const int16_t pieza = G.Orden(1);
    tktest::Press(v.Pic_Trabajo, G.Piezas(pieza).X + 5, G.Piezas(pieza).Y + 5);
    ASSERT_EQ(G.Arrastrando, VERDADERO);
    for (auto [tecla, shift] : {std::pair{KEY_F1, 0}, {'Q', SHIFT_CTRL}}) {
        int codigo = tecla;
        TeclaDeComando(codigo, shift);
        EXPECT_EQ(codigo, 0) << "the key is the command's, taken";
    }
    EXPECT_EQ(ShownHelpTitle(), "");
    EXPECT_TRUE(mensajes.empty());
    tktest::Release(v.Pic_Trabajo, G.Piezas(pieza).X + 5, G.Piezas(pieza).Y + 5);
    int codigo = KEY_F1;
    TeclaDeComando(codigo, 0);
    EXPECT_EQ(ShownHelpTitle(), "Bienvenido a Teselora");
}

// ---- Command 11

TEST_F(ComandosTest, SalirContestandoNoDejaElJuegoComoEstaba) {
    Arranca();
    G.Segundos = 40;
    const std::vector<int16_t> antes = Partida();
    alMensaje = [] {
        EXPECT_EQ(G.BotonPulsado(11), VERDADERO);
        EXPECT_EQ(G.CronometroActivo, FALSO);
        EXPECT_EQ(Screen.MousePointer(), POINTER_DEFAULT);
        G.RespuestaSi = FALSO;
    };
    Pulsa(11);
    EXPECT_EQ(mensajes, std::vector<std::string>{"SALIR DE TESELORA|¿Desea abandonar el programa?|1|2"});
    EXPECT_EQ(fines, 0);
    EXPECT_EQ(G.CronometroActivo, VERDADERO);
    EXPECT_EQ(G.BotonPulsado(11), FALSO);
    EXPECT_EQ(Aspecto(11).pixels, Esperado(11, false).pixels);
    EXPECT_EQ(Partida(), antes);
    EXPECT_EQ(carpeta.read(FICHERO_SESION), "") << "nothing saved";
}

TEST_F(ComandosTest, SalirContestandoSiGuardaLaPartidaYTermina) {
    Arranca();
    G.Segundos = 1234;
    alMensaje = [] { G.RespuestaSi = VERDADERO; };
    Pulsa(11);
    EXPECT_EQ(fines, 1);
    ASSERT_EQ(mensajes.size(), 1u);
    const std::string guardado = carpeta.read(FICHERO_SESION);
    EXPECT_NE(guardado.find("\",9,3,0,0,"), std::string::npos) << guardado;
    EXPECT_NE(guardado.find(",1234,"), std::string::npos);
}

TEST_F(ComandosTest, SiNoSePuedeGuardarPreguntaSiSalirDeTodosModos) {
    Arranca();
    G.CarpetaPrograma = carpeta / "no-existe";
    for (bool salir : {false, true}) {
        mensajes.clear();
        alMensaje = [&] { G.RespuestaSi = mensajes.size() == 1 || salir ? VERDADERO : FALSO; };
        Pulsa(11);
        ASSERT_EQ(mensajes.size(), 2u);
        EXPECT_EQ(mensajes[1].substr(0, mensajes[1].find('|')), "Error guardando la partida");
        // The number, then the cause and the file on a line of their own.
        EXPECT_NE(mensajes[1].find("(INI ERROR 76).\r\nTESEL31.INI: no existe la carpeta\r\n"), std::string::npos)
            << mensajes[1];
        EXPECT_NE(mensajes[1].find("¿Desea abandonar el programa de todos modos?|5|2"), std::string::npos);
        // Each of its lines fits the box's 365-pixel field, or a wrapped one would push the
        // question out of the five lines shown.
        Surface medida;
        medida.font = Font{"MS Sans Serif", 9.75, false};
        const std::string texto = mensajes[1].substr(mensajes[1].find('|') + 1);
        for (size_t inicio = 0, fin = 0; fin != std::string::npos; inicio = fin + 2) {
            fin = texto.find("\r\n", inicio);
            const std::string linea = texto.substr(inicio, fin == std::string::npos ? texto.find('|', inicio) - inicio : fin - inicio);
            EXPECT_LT(medida.TextWidth(linea), 355) << linea;
        }
        EXPECT_EQ(fines, salir ? 1 : 0);
        if (!salir) {
            EXPECT_EQ(G.CronometroActivo, VERDADERO);
            EXPECT_EQ(G.BotonPulsado(11), FALSO);
        }
    }
}

// ---- Leaving by the desktop's close request and by a termination signal

TEST_F(ComandosTest, CerrarDesdeElEscritorioEsSalirSiNadaEstaEnCurso) {
    Arranca();
    alMensaje = [&] {
        // A second request while the question is open is ignored: a command runs.
        PeticionDeCierre();
        G.RespuestaSi = FALSO;
    };
    PeticionDeCierre();
    EXPECT_EQ(mensajes, std::vector<std::string>{"SALIR DE TESELORA|¿Desea abandonar el programa?|1|2"});
    EXPECT_EQ(sonidos.front(), 1) << "as if its button were pressed";
}

// A close request that comes while the game cannot ask is kept, and asked once, when what was
// going on ends: a drag of a piece or of the chronometer, a command with its window open.
TEST_F(ComandosTest, UnaPeticionDeCierreEnCursoSePreguntaCuandoAcaba) {
    struct Caso {
        const char* durante;
        std::function<void()> hazlo;  // calls PeticionDeCierre() in the middle of it
    };
    const std::vector<Caso> casos = {
        {"a piece's drag", [&] {
             int x = 0, y = 0;
             ASSERT_TRUE(PuntoDe(G.Orden(1), x, y));
             tktest::Press(v.Pic_Trabajo, x, y);
             tktest::MoveTo(v.Pic_Trabajo, x + 20, y + 10);
             PeticionDeCierre();
             tktest::ProcessEvents();
             EXPECT_TRUE(mensajes.empty()) << "asked during the drag";
             tktest::Release(v.Pic_Trabajo, x + 20, y + 10);
         }},
        {"the chronometer's drag", [&] {
             tktest::Press(v.Pic_Cronome, 30, 9);  // the line between its halves
             tktest::MoveTo(v.Pic_Cronome, 20, 30);
             PeticionDeCierre();
             tktest::ProcessEvents();
             EXPECT_TRUE(mensajes.empty()) << "asked during the drag";
             tktest::Release(v.Pic_Cronome, 20, 30);
         }},
        {"the settings dialog", [&] {
             InterceptaAbrirFic = [&] {
                 PeticionDeCierre();
                 tktest::ProcessEvents();
                 EXPECT_TRUE(mensajes.empty()) << "asked over the dialog";
             };
             G.CambioPuzzle = FALSO;
             Pulsa(2);
             InterceptaAbrirFic = [] {};
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.durante);
        Arranca();
        mensajes.clear();
        alMensaje = [&] { G.RespuestaSi = FALSO; };
        const auto preguntas = [&] {
            return std::count(mensajes.begin(), mensajes.end(), "SALIR DE TESELORA|¿Desea abandonar el programa?|1|2");
        };
        c.hazlo();
        tktest::ProcessEvents();
        EXPECT_EQ(preguntas(), 1) << "messages: " << mensajes.size();
        // Answered no, the game goes on; the request is not asked again.
        tktest::Click(v.Pic_BotonSiempre(4), 28, 28);
        EXPECT_EQ(preguntas(), 1);
        EXPECT_EQ(G.BotonPulsado(11), FALSO);
        EXPECT_EQ(fines, 0);
    }
}

TEST_F(ComandosTest, UnaSenalDeTerminarGuardaSinPreguntar) {
    Arranca();
    G.Segundos = 99;
    AtiendeTerminacion();
    raise(SIGTERM);
    tktest::WaitUntil([&] { return fines != 0; });
    EXPECT_EQ(fines, 1);
    EXPECT_TRUE(mensajes.empty());
    EXPECT_NE(carpeta.read(FICHERO_SESION).find(",99,"), std::string::npos);
}

TEST_F(ComandosTest, ConLosAjustesAbiertosSeGuardanLosDeAntes) {
    Arranca();
    AtiendeTerminacion();
    AbrirFic& dialogo = DialogoAbrirFic();
    dialogo.Show();  // open while the test goes on
    // What the open dialog has changed so far.
    G.FactorPegado = 85;
    G.Velocidad = 5;
    G.PiezasLado = 7;
    G.NroPiezas = 49;
    G.MostrarSiempre(3) = FALSO;
    raise(SIGHUP);
    tktest::WaitUntil([&] { return fines != 0; });
    dialogo.Unload();
    DescartaAbrirFic();
    ASSERT_EQ(fines, 1);
    const std::string guardado = carpeta.read(FICHERO_SESION);
    EXPECT_NE(guardado.find(",50,3,1,"), std::string::npos) << guardado;  // attraction 50
    EXPECT_NE(guardado.find("\",9,3,0,0,"), std::string::npos) << "the pieces on the board";
    EXPECT_EQ(guardado.find("#FALSE#,#FALSE#"), std::string::npos) << "command 3 is still in the bar";
}

TEST_F(ComandosTest, NuncaDosGuardadosALaVez) {
    Arranca();
    AtiendeTerminacion();
    G.CarpetaPrograma = carpeta / "luego";
    alMensaje = [this] {
        if (mensajes.size() == 1) {
            G.RespuestaSi = VERDADERO;  // leave
            return;
        }
        // The save has failed and the player is asked. The folder appears now, and the session
        // ends: a second save would succeed, and must not run.
        std::filesystem::create_directory(carpeta / "luego");
        raise(SIGTERM);
        tktest::WaitUntil([&] { return fines != 0; });
        G.RespuestaSi = FALSO;
    };
    Pulsa(11);
    EXPECT_EQ(fines, 1) << "the termination ended the program";
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(carpeta / "luego") / FICHERO_SESION));
}

}  // namespace
}  // namespace prueba
