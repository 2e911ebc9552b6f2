// The dispatcher of the eleven commands: the preliminary steps that end a running aid, and the
// commands that are a call to another window or routine.
#include "commands/comandos.h"

#include "board/siluetas.h"
#include "board/tablero.h"
#include "commands/ayudas.h"
#include "commands/botones.h"
#include "commands/cronometro.h"
#include "commands/salida.h"
#include "core/comun.h"
#include "shell/ventana.h"
#include "history/historic.h"
#include "imaging/corte.h"
#include "imaging/piezas.h"
#include "settings/abrirfic.h"
#include "shell/ayuda.h"
#include "shell/tamano.h"

namespace {

int enCurso = 0;  // PulsaBoton calls not returned yet; a sort or a solve nests others in it

struct EnCurso {
    EnCurso() { ++enCurso; }
    ~EnCurso() {
        if (--enCurso != 0) return;
        AtiendeCierrePendiente();
        AtiendeTamanoPendiente();
    }
    EnCurso(const EnCurso&) = delete;
    EnCurso& operator=(const EnCurso&) = delete;
};

void Reloj() { Screen.SetMousePointer(POINTER_HOURGLASS); }
void Flecha() { Screen.SetMousePointer(POINTER_DEFAULT); }

void Ayuda() {
    PresionaBoton(1);
    CronometroParado();
    MuestraAyuda();  // the help window stays open by itself; the call returns at once
    CronometroEnMarcha();
    SueltaBoton(1);
}

// A new board colour keeps the game: the board takes the colour, the outlines the line colour
// that goes with it, and the board is drawn again as it showed, every piece where it lies.
void CambiaColorFondo() {
    VentanaTeselora& v = Teselora();
    if (ColorDeLinea(G.ColorFondo) != G.ColorLinea) {
        OlvidaSiluetas();
        DibujaContornos();
    }
    const Color fondo = G.ColoresFondo(G.ColorFondo);
    v.Pic_Trabajo.SetBackColor(fondo);
    v.Pic_Imagen.SetBackColor(fondo);
    RepintaTablero();
}

void Personalizar() {
    VentanaTeselora& v = Teselora();
    PresionaBoton(2);
    Reloj();
    CronometroParado();
    v.Pic_RotuloPistas.SetVisible(false);
    const int16_t colorAntes = G.ColorFondo;
    MuestraAbrirFic();
    v.Pic_RotuloPistas.SetVisible(false);
    if (G.CambioPuzzle != FALSO) {
        PreparaBitmap();  // the new puzzle, dealt
    } else if (G.ColorFondo != colorAntes) {
        CambiaColorFondo();
    }
    DibujaBotonesSiempre();  // the choice of buttons may have changed
    CronometroEnMarcha();
    SueltaBoton(2);
    Flecha();
}

void Modelo() {
    Reloj();
    PresionaBoton(3);
    Espera(160);
    G.ModeloVisible = G.ModeloVisible != FALSO ? FALSO : VERDADERO;
    MuestraModelo();
    G.BotonPulsado(3) = FALSO;
    Espera(160);
    DibuBot(3, Teselora().Pic_BotonSiempre(3));
    Flecha();
}

void Barajar4() {
    PresionaBoton(4);
    Reloj();
    Barajar();
    ActualizaBSInfo();
    Flecha();
    SueltaBoton(4);
}

// Commands 5, 6 and 8: the button pressed and the hourglass while the aid runs.
void AyudaDeUnaVez(int16_t Index, void (*ayuda)()) {
    PresionaBoton(Index);
    Reloj();
    ayuda();
    Flecha();
    SueltaBoton(Index);
}

// Commands 7 and 9 switch: a second press stops the running aid, which then finishes.
void Interruptor(int16_t Index, int16_t& enMarcha, void (*ayuda)()) {
    G.BotonPulsado(Index) = G.BotonPulsado(Index) != FALSO ? FALSO : VERDADERO;
    DibuBot(Index, Teselora().Pic_BotonSiempre(Index));
    enMarcha = enMarcha != FALSO ? FALSO : VERDADERO;
    if (enMarcha != FALSO) ayuda();
}

void Historico() {
    PresionaBoton(10);
    Reloj();  // the history window shows the arrow once it has loaded
    CronometroParado();
    MuestraHistoric();
    CronometroEnMarcha();
    SueltaBoton(10);
    Flecha();  // also when the window could not be shown
}

}  // namespace

void PresionaBoton(int16_t Index) {
    G.BotonPulsado(Index) = VERDADERO;
    DibuBot(Index, Teselora().Pic_BotonSiempre(Index));
}

void SueltaBoton(int16_t Index) {
    G.BotonPulsado(Index) = FALSO;
    DibuBot(Index, Teselora().Pic_BotonSiempre(Index));
}

bool EjecutandoComando() { return enCurso > 0; }

void PulsaBoton(int16_t Index) {
    const EnCurso enMarcha;

    // At most one aid is on: any other command ends the one running first.
    if (Index != 6 && G.MostrandoColocadas != FALSO) {
        Reloj();
        G.MostrandoColocadas = FALSO;
        MostrarPiezasBienoMal();
        Flecha();
    }
    if (Index != 9 && G.Resolviendo != FALSO) {
        G.Resolviendo = FALSO;  // the solve stops after its current piece
        SueltaBoton(9);
    }
    if (Index != 7 && G.Ordenando != FALSO) {
        G.Ordenando = FALSO;  // the sort likewise
        SueltaBoton(7);
    }

    // On a solved puzzle the aids have nothing to do: not even their pressed look shows.
    if (Index >= 5 && Index <= 9 && G.ImagenRestaurada != FALSO) return;

    switch (Index) {
        case 1: Ayuda(); break;
        case 2: Personalizar(); break;
        case 3: Modelo(); break;
        case 4: Barajar4(); break;
        case 5: AyudaDeUnaVez(5, MuestraPiezasOcultas); break;
        case 6:
            AyudaDeUnaVez(6, [] {
                G.MostrandoColocadas = G.MostrandoColocadas != FALSO ? FALSO : VERDADERO;
                MostrarPiezasBienoMal();
            });
            break;
        case 7: Interruptor(7, G.Ordenando, OrdenarPiezas); break;
        case 8: AyudaDeUnaVez(8, TutorDeJuego); break;
        case 9: Interruptor(9, G.Resolviendo, ResuelvePuzzle); break;
        case 10: Historico(); break;
        case 11: SalirDeTeselora(); break;
        default: break;
    }
}

void TeclaDeComando(int& keyCode, int Shift) {
    int16_t comando = 0;
    if (keyCode == KEY_F1 && Shift == 0) comando = 1;
    if (keyCode == 'Q' && Shift == SHIFT_CTRL) comando = 11;
    if (comando == 0) return;
    keyCode = 0;
    // A button cannot be pressed while the mouse holds a piece, the chronometer or the model.
    if (G.Arrastrando != FALSO || ArrastrandoCronometro() || ArrastrandoModelo()) return;
    Pic_BotonSiempre_MouseDown(comando, BUTTON_LEFT, 0, 0, 0);
}

void ConectaComandos(VentanaTeselora& v) {
    ConectaBotones(v);
    ConectaCronometro(v);
    ConectaModelo(v);
}
