#include "shell/teselora.h"

#include <cstdio>

#include "board/tablero.h"
#include "commands/botones.h"
#include "commands/comandos.h"
#include "commands/cronometro.h"
#include "commands/salida.h"
#include "core/comun.h"
#include "imaging/carga.h"
#include "persistence/historico.h"
#include "persistence/sesion.h"
#include "platform/raster/raster.h"
#include "platform/raster/surface.h"
#include "platform/system/folders.h"
#include "platform/system/numeric.h"
#include "platform/toolkit/application.h"
#include "platform/toolkit/resources.h"
#include "settings/imagenes_propias.h"
#include "shell/ayuda.h"
#include "shell/carpeta.h"
#include "shell/careta.h"
#include "shell/mensajes.h"
#include "shell/sonidos.h"
#include "shell/tamano.h"

teselora::teselora() {
    ConectaTablero(*this);
    ConectaComandos(*this);
    KeyPreview = true;  // the command keys, whatever has the focus
}

void teselora::Form_CloseRequest() { PeticionDeCierre(); }
void teselora::Form_KeyDown(int& keyCode, int shift) { TeclaDeComando(keyCode, shift); }
void teselora::Form_Minimized(bool minimized) { VentanaFueraDePantalla(minimized); }

// The player's folder made and entered; where it cannot be, the line on stderr is for a terminal
// and the message box for a player who started the game from the desktop's menu. False: the
// game must not run.
bool teselora::EntraEnLaCarpeta() {
    if (!EntrarEnCarpeta) return true;
    const std::optional<FalloCarpeta> fallo = EntraEnCarpeta(CarpetaPedida);
    if (!fallo) return true;
    std::fprintf(stderr, "%s\n", LineaFallo(*fallo).c_str());
    // The message field is 365 pixels wide: a long folder's name wraps onto the next line.
    Surface medida;
    medida.font = Font{"MS Sans Serif", 9.75, false};
    std::string texto;
    int lineas = 0;
    for (const std::string& linea : LineasFallo(*fallo)) {
        texto += (texto.empty() ? "" : CRLF) + linea;
        lineas += 1 + static_cast<int>(medida.TextWidth(linea) / 355);
    }
    MuestraMensaje("Carpeta de datos", texto, static_cast<int16_t>(lineas), 1);
    EndProgram(1);
    return false;
}

void teselora::Form_Resize() { CambiaTamano(); }

// The game keeps the player's files in the folder it starts in, and one copy at a time plays
// there: a second one would write its game over the first's when it left. So before anything
// of the player's is read or written, the folder's lock is taken; a copy that finds it held
// says so and ends, touching nothing. The kernel drops the lock when its holder ends, however
// it ends. Where no lock can be had (a read-only folder that lacks the file, a link at its name)
// the game plays on without one rather than refuse to start. False: this copy must not run.
bool teselora::TomaLaCarpeta() {
    if (CerrojoCarpeta.Lock(FICHERO_CERROJO) != FileLock::HELD) return true;
    MuestraMensaje("Teselora ya se está ejecutando",
                   Lineas({"Otra copia del programa tiene abierta esta partida.",
                           "Siga jugando en ella; esta se cerrará ahora sin tocar",
                           "la partida guardada ni el histórico."}),
                   3, 1);
    if (InterceptaFin)
        InterceptaFin();
    else
        EndProgram(1);
    return false;
}

void teselora::Form_Load() {
    if (Picture tira; LoadResPicture("botones", tira)) Pic_BmpBoton.SetPicture(tira, false);  // else blank buttons
    if (Picture cara; LoadResPicture("cronometro", cara)) Pic_Cronome.SetPicture(cara, false);
    if (!EntraEnLaCarpeta()) return;
    if (!TomaLaCarpeta()) return;  // its message takes its button from the strip just loaded
    CargaAyuda();
    G.Sonido = 1;  // the start-up sound plays whatever the saved setting is
    Screen.SetMousePointer(POINTER_HOURGLASS);
    G.FinLinea = CRLF;
    Suena(8);
    MuestraCareta();  // modal: start-up goes on when the splash has closed itself

    // From here on a step that fails is skipped and the sequence goes on.
    G.CarpetaPrograma = CurDir();
    RemoveLeftoverTemporaryFiles(G.CarpetaPrograma);  // of saves a crash cut short: the files they replace are whole
    EscribeImagenesPropias();  // a first start in the game's own folder finds pictures to play with
    G.Resolviendo = FALSO;
    G.BotonPistaMostrada = 0;
    G.BotonPista = 0;
    G.AnchoPantalla = static_cast<int16_t>(
        RoundEven(static_cast<double>(Screen.Width()) / Screen.TwipsPerPixelX()));
    G.AltoPantalla = static_cast<int16_t>(
        RoundEven(static_cast<double>(Screen.Height()) / Screen.TwipsPerPixelY()));
    FijaLimitesImagen(G.AnchoPantalla, G.AltoPantalla);  // for the whole run, whatever the window becomes
    CargaHistorico();
    for (HRGN* region : {&G.Region1, &G.Region2, &G.Region3, &G.Region4, &G.Region5}) {
        if (*region == nullptr) *region = CreateRectRgn(0, 0, 0, 0);
    }
    LlenaTablas();
    for (int i = 1; i <= NRO_COMANDOS; ++i) G.BotonPulsado(i) = FALSO;
    CargaSesion();
    AtiendeTerminacion();  // from here a termination saves the game restored or begun
    DibujaBotonesSiempre();
    Show();
    CronometroEnSuSitio();
    Pic_Cronome.SetVisible(G.ModoCronometro != 2);
    CronometroEnMarcha();
    CierraCareta();
    Screen.SetMousePointer(POINTER_DEFAULT);
    AtiendeCierrePendiente();  // a close request during start-up's messages and dialog
    AtiendeTamanoPendiente();
}
