// The switches, the command-bar page and the "?" button of the settings dialog.
#include <string>
#include <vector>

#include "persistence/formato_sesion.h"
#include "platform/system/numeric.h"
#include "platform/system/textfile.h"
#include "platform/toolkit/help.h"
#include "shell/ayuda.h"
#include "tests/settings/dialogo_prueba.h"

namespace {

// The value text of a switch, as its field shows it: black pixels in the field.
bool CampoVacio(const PictureBox& s) {
    for (int y = 21; y < 35; ++y)
        for (int x = 38; x < 170; ++x)
            if (s.Point(x, y) == RGB(0, 0, 0)) return false;
    return true;
}

struct Selector {
    const char* nombre;
    int16_t Comun::*ajuste;
    int orden;
    const char* uno;
    const char* dos;
};

void PrintTo(const Selector& s, std::ostream* os) { *os << s.nombre; }

class Interruptor : public DialogoPrueba, public ::testing::WithParamInterface<Selector> {
protected:
    PictureBox& Superficie(AbrirFic& d) {
        const std::string n = GetParam().nombre;
        return n == "cronometro" ? d.Pic_Cronometro : n == "sonido" ? d.Pic_Sonido : d.Pic_Pistas;
    }
};

// 1 -> 2 -> 1 by presses on the key; a press beside it does nothing.
TEST_P(Interruptor, CicloDeValores) {
    const Selector s = GetParam();
    int16_t& valor = G.*s.ajuste;
    valor = 2;
    AbrirFic& d = Abre();
    PictureBox& p = Superficie(d);
    tktest::Click(p, 100, 25);
    tktest::Click(p, 2, 2);
    EXPECT_EQ(valor, 2);
    tktest::Click(p, 18, 27);
    EXPECT_EQ(valor, 1);
    EXPECT_EQ(d.TextoSelector(1, s.orden), PadRight(s.uno, 12));
    EXPECT_FALSE(CampoVacio(p));
    tktest::Click(p, 18, 27);
    EXPECT_EQ(valor, 2);
    EXPECT_EQ(d.TextoSelector(2, s.orden), PadRight(s.dos, 12));
    EXPECT_EQ(d.TextoSelector(3, s.orden), std::string(12, ' '));
    // A value beyond the texts shows an empty field; one press makes it 1.
    valor = 0;
    d.Unload();
    Abre();
    EXPECT_TRUE(CampoVacio(Superficie(d)));
    tktest::Click(Superficie(d), 18, 27);
    EXPECT_EQ(valor, 1);
    // The hand over the key only.
    tktest::MoveTo(Superficie(d), 10, 25);
    EXPECT_EQ(Superficie(d).MousePointer(), POINTER_CUSTOM);
    tktest::MoveTo(Superficie(d), 100, 25);
    EXPECT_EQ(Superficie(d).MousePointer(), POINTER_DEFAULT);
}

INSTANTIATE_TEST_SUITE_P(Selectores, Interruptor,
                         ::testing::Values(Selector{"cronometro", &Comun::ModoCronometro, 1, "Visible", "Oculto"},
                                           Selector{"sonido", &Comun::Sonido, 2, "Activado", "Desactivado"},
                                           Selector{"pistas", &Comun::Pistas, 3, "Activada", "Desactivada"}));

TEST_F(DialogoPrueba, ElInterruptorDelSonidoNoSuena) {
    AbrirFic& d = Abre();
    tktest::Click(d.Pic_Pistas, 18, 27);
    EXPECT_EQ(sonidos, std::vector<int>{3});
    sonidos.clear();
    tktest::Click(d.Pic_Sonido, 18, 27);  // off
    EXPECT_EQ(G.Sonido, 2);
    tktest::Click(d.Pic_Sonido, 18, 27);  // on again: on the way the value is 3 for a moment
    EXPECT_EQ(G.Sonido, 1);
    EXPECT_TRUE(sonidos.empty());
}

// The switch's frame: etched, opened under the title, the value field sunken.
TEST_F(DialogoPrueba, DibujoDeUnInterruptor) {
    AbrirFic& d = Abre();
    const PictureBox& s = d.Pic_Cronometro;
    EXPECT_EQ(s.Left(), 449);
    EXPECT_EQ(s.Top(), 196);
    EXPECT_EQ(s.Point(0, 20), RGB(255, 255, 255));
    EXPECT_EQ(s.Point(176, 20), RGB(128, 128, 128));
    Surface regular;
    regular.font = Font{"MS Sans Serif", 8.25, false};
    const int x0 = RoundEven((175 - regular.TextWidth("Cronómetro")) / 2);
    EXPECT_EQ(s.Point(x0 - 2, 7), RGB(0xC0, 0xC0, 0xC0)) << "the frame opens under the title";
    EXPECT_EQ(s.Point(x0 - 3, 7), RGB(255, 255, 255));
    EXPECT_EQ(s.Point(3, 7), RGB(255, 255, 255));
    EXPECT_EQ(s.Point(35, 30), RGB(128, 128, 128));
    EXPECT_EQ(s.Point(173, 30), RGB(255, 255, 255));
    EXPECT_EQ(s.Point(4 + 5, 18 + 5), d.Pic_BmpVario.Point(258 + 5, 1 + 5)) << "the raised key";
}

// The page shows each command's choice and writes it back when it closes.
TEST_F(DialogoPrueba, PaginaDeBotonesIdaYVuelta) {
    for (int i = 1; i <= NRO_COMANDOS; ++i) G.MostrarDerecho(i) = FALSO;
    G.MostrarSiempre(3) = FALSO;  // 3 in neither bar
    G.MostrarDerecho(4) = VERDADERO;  // 4 in both
    G.MostrarSiempre(5) = FALSO;
    G.MostrarDerecho(5) = VERDADERO;  // 5 in the right-button bar
    AbrirFic& d = Abre();
    tktest::Click(d.Bot_Botones, 10, 10);
    ASSERT_TRUE(tktest::IsOnScreen(d.Pic_LugarBotones));
    EXPECT_EQ(d.Lab_Botones(2).Caption(), "Personalizar la aplicación");
    EXPECT_EQ(d.Pic_BotLugBot(7).Point(3 + 20, 3 + 20), ventana.Pic_BmpBoton.Point(49 * 7 - 48 + 20, 1 + 20));
    EXPECT_EQ(d.Pic_SalirPicBotones.Point(4 + 20, 4 + 20), ventana.Pic_BmpBoton.Point(491 + 20, 1 + 20));
    EXPECT_TRUE(d.Opt_Siempre(1).Value());
    EXPECT_FALSE(d.Opt_Siempre(3).Value());
    EXPECT_FALSE(d.Opt_Derecho(3).Value());
    EXPECT_TRUE(d.Opt_Derecho(4).Value());
    EXPECT_FALSE(d.Opt_Siempre(4).Value()) << "of both, the right-button bar wins";
    EXPECT_TRUE(d.Opt_Derecho(5).Value());
    sonidos.clear();
    tktest::Click(d.Pic_SalirPicBotones, 20, 20);
    EXPECT_FALSE(tktest::IsOnScreen(d.Pic_LugarBotones));
    EXPECT_EQ(sonidos, std::vector<int>{4});
    EXPECT_EQ(G.MostrarSiempre(3), FALSO);
    EXPECT_EQ(G.MostrarDerecho(3), FALSO) << "a command may stay in neither bar";
    EXPECT_EQ(G.MostrarSiempre(4), FALSO);
    EXPECT_EQ(G.MostrarDerecho(4), VERDADERO);
    EXPECT_EQ(G.MostrarSiempre(5), FALSO);
    EXPECT_EQ(G.MostrarDerecho(5), VERDADERO);
    for (int i : {1, 2, 6, 7, 8, 9, 10, 11}) {
        EXPECT_EQ(G.MostrarSiempre(i), VERDADERO) << i;
        EXPECT_EQ(G.MostrarDerecho(i), FALSO) << i;
    }

    // The player's choices: 9 to the right-button bar by a click on its option.
    tktest::Click(d.Bot_Botones, 10, 10);
    tktest::Click(d.Opt_Derecho(9), 8, 9);
    tktest::Click(d.Pic_SalirPicBotones, 20, 20);
    EXPECT_EQ(G.MostrarSiempre(9), FALSO);
    EXPECT_EQ(G.MostrarDerecho(9), VERDADERO);
}

// Settings and leaving the game never end up in neither bar: the page puts them in the
// right-button bar, as the session file's reader does.
TEST_F(DialogoPrueba, AjustesYSalidaSiempreEnAlgunaBarra) {
    for (int c : {2, 11}) {
        G.MostrarSiempre(c) = FALSO;
        G.MostrarDerecho(c) = FALSO;
    }
    AbrirFic& d = Abre();
    tktest::Click(d.Bot_Botones, 10, 10);
    EXPECT_FALSE(d.Opt_Siempre(2).Value());
    EXPECT_FALSE(d.Opt_Derecho(2).Value());
    tktest::Click(d.Pic_SalirPicBotones, 20, 20);
    for (int c : {2, 11}) {
        EXPECT_EQ(G.MostrarSiempre(c), FALSO) << c;
        EXPECT_EQ(G.MostrarDerecho(c), VERDADERO) << c;
    }
}

// "?": the next click on a control shows its topic instead of acting.
TEST_F(DialogoPrueba, AyudaDeCadaControl) {
    SetHelpTopic(AYUDA_SONIDO, "Sonido", "Activa o desactiva los sonidos del juego.");
    SetHelpTopic(AYUDA_FORMA_PIEZAS, "Forma de las piezas", "Elija la forma.");
    AbrirFic& d = Abre();
    tktest::Click(d.Bot_QueEs, 10, 10);
    EXPECT_TRUE(InContextHelp());
    const int16_t sonido = G.Sonido;
    tktest::Click(d.Pic_Sonido, 18, 27);
    EXPECT_FALSE(InContextHelp());
    EXPECT_EQ(G.Sonido, sonido) << "the click did not reach the switch";
    EXPECT_EQ(ShownHelpPopupTitle(), "Sonido");
    CloseHelp();
    // A box without a topic of its own shows its group's.
    tktest::Click(d.Bot_QueEs, 10, 10);
    tktest::Click(d.Pic_TipPuz(3), 10, 10);
    EXPECT_EQ(ShownHelpPopupTitle(), "Forma de las piezas");
    EXPECT_NE(G.TipoPieza, 3);
    CloseHelp();
    // Every control the player can click has a topic, its own or its group's.
    for (Control* c : std::vector<Control*>{&d.Drive1, &d.Dir1, &d.File1, &d.Bot_Portapapeles, &d.Pic_Modelo,
                                            &d.Pic_Zoom, &d.Pic_DatosBmp, &d.Lis_NroPiezas, &d.Pic_FactorPegado,
                                            &d.Bot_Prueba, &d.Pic_Velocidad, &d.Pic_Cronometro, &d.Pic_Pistas,
                                            &d.Bot_Botones, &d.Bot_QueEs, &d.Pic_Si, &d.Pic_No, &d.Opt_Siempre(4),
                                            &d.Pic_SalirPicBotones}) {
        int tema = 0;
        for (Control* k = c; k && tema == 0; k = k->Container()) tema = k->WhatsThisHelpID;
        EXPECT_GE(tema, AYUDA_IMAGEN_PUZZLE);
        EXPECT_LE(tema, AYUDA_CERRAR_BOTONES);
    }
    ClearHelpTopics();
}

}  // namespace

namespace {

// A session file that has the settings or the exit in neither bar puts them in the
// right-button bar when it is read; any other command may stay in neither.
TEST(ComandosImprescindibles, UnaSesionNoDejaSinAjustesNiSalida) {
    ReiniciaEstado();
    TempFolder carpeta;
    std::string lineas;
    for (int i = 1; i <= NRO_COMANDOS; ++i) lineas += i == 2 || i == 11 || i == 6 ? "#FALSE#,#FALSE#\r\n" : "#TRUE#,#FALSE#\r\n";
    carpeta.write("comandos.txt", lineas);
    TextFile f;
    ASSERT_EQ(f.Open(carpeta / "comandos.txt", FileMode::Input), 0);
    EXPECT_TRUE(LeeComandos(f));
    for (int c : {2, 11}) {
        EXPECT_EQ(G.MostrarSiempre(c), FALSO) << c;
        EXPECT_EQ(G.MostrarDerecho(c), VERDADERO) << c;
    }
    EXPECT_EQ(G.MostrarSiempre(6), FALSO);
    EXPECT_EQ(G.MostrarDerecho(6), FALSO);
    EXPECT_EQ(G.MostrarSiempre(1), VERDADERO);
    EXPECT_EQ(G.MostrarDerecho(1), FALSO);
}

}  // namespace
