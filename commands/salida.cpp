// Every way out of the game saves it: command 11, the desktop's close request, and the end of
// the process asked from outside.
#include "commands/salida.h"

#include <string>

#include "commands/botones.h"
#include "commands/comandos.h"
#include "commands/cronometro.h"
#include "core/comun.h"
#include "shell/ventana.h"
#include "persistence/sesion.h"
#include "platform/toolkit/application.h"
#include "platform/toolkit/form.h"
#include "platform/toolkit/termination.h"
#include "settings/abrirfic.h"
#include "shell/mensajes.h"

std::function<void()> InterceptaFin;

namespace {

// A save to leave the game runs, or the player is being asked about its failure.
bool saliendo = false;
// The exit question is on screen: a close request then has its answer coming.
bool preguntando = false;
// A close request came while the game could not ask; it is asked when that ends.
bool cierrePendiente = false;

bool OcupadoParaPreguntar() {
    return EjecutandoComando() || G.Arrastrando != FALSO || ArrastrandoCronometro() || AnyModalWindow();
}

void Fin() {
    if (InterceptaFin) {
        InterceptaFin();
        return;
    }
    Teselora().Unload();
    EndProgram();
}

// Saves the game to leave. When that fails the old file stays, and the player decides whether
// to leave all the same. True: leave.
bool GuardaParaSalir() {
    saliendo = true;
    FileFault fallo;
    const int error = GuardaSesion(&fallo);
    bool salir = true;
    if (error != 0) {
        MuestraMensaje("Error guardando la partida",
                       ConCausa("No se ha podido guardar la partida (INI ERROR " + std::to_string(error) + ")." + CRLF +
                                    "La partida guardada la última vez se conserva." + CRLF + CRLF +
                                    "¿Desea abandonar el programa de todos modos?",
                                fallo),
                       static_cast<int16_t>(LineasConCausa(4, fallo)), 2);
        salir = G.RespuestaSi != FALSO;
    }
    saliendo = false;
    return salir;
}

// The process is asked to end from outside: the game is saved without a question, and the
// program ends at once. Unwinding the windows open now would run the rest of their commands.
void AlTerminar() {
    const bool yaSaliendo = saliendo;
    if (!yaSaliendo) {  // a save to leave already ran: never a second one
        saliendo = true;
        // With the settings dialog open, what cancel would put back (the picture's folder stays,
        // as cancel leaves it), so that the file saved matches the pieces on the board.
        if (const AbrirFic::Copia* alAbrir = AjustesAlAbrirAbrirFic()) alAbrir->Devuelve();
        GuardaSesion();
    }
    if (!InterceptaFin) EndProgramNow();
    InterceptaFin();
    saliendo = yaSaliendo;
}

}  // namespace

void SalirDeTeselora() {
    cierrePendiente = false;  // this question answers it
    Screen.SetMousePointer(POINTER_HOURGLASS);
    PresionaBoton(11);
    CronometroParado();
    Screen.SetMousePointer(POINTER_DEFAULT);
    preguntando = true;
    MuestraMensaje("SALIR DE TESELORA", "¿Desea abandonar el programa?", 1, 2);
    preguntando = false;
    if (G.RespuestaSi != FALSO && GuardaParaSalir()) {
        Fin();
        return;
    }
    CronometroEnMarcha();
    SueltaBoton(11);
}

void SalirSinPartida() {
    preguntando = true;
    MuestraMensaje("SALIR DE TESELORA", "¿Desea abandonar el programa?", 1, 2);
    preguntando = false;
    if (G.RespuestaSi == FALSO) return;
    if (InterceptaFin) {
        InterceptaFin();
        return;
    }
    EndProgramNow();  // the dialog and the start-up under it have nothing left to do
}

void PeticionDeCierre() {
    if (preguntando || saliendo) return;
    if (OcupadoParaPreguntar()) {
        cierrePendiente = true;
        return;
    }
    cierrePendiente = false;
    Pic_BotonSiempre_MouseDown(11, BUTTON_LEFT, 0, 0, 0);
}

void AtiendeCierrePendiente() {
    if (!cierrePendiente) return;
    // From the event loop, once the handler that ends the command or the drag has returned.
    RunSoon([] {
        if (cierrePendiente) PeticionDeCierre();
    });
}

void AtiendeTerminacion() { SetTerminationHandler(AlTerminar); }

