// The main window following the size the window system gives it.
#include "shell/tamano.h"

#include <algorithm>
#include <cstdint>

#include "board/celdas.h"
#include "commands/ayudas.h"
#include "commands/botones.h"
#include "commands/comandos.h"
#include "commands/cronometro.h"
#include "core/comun.h"
#include "history/historic.h"
#include "imaging/piezas.h"
#include "platform/toolkit/application.h"
#include "settings/abrirfic.h"
#include "shell/mensajes.h"
#include "shell/ventana.h"

namespace {

// A change of size came while the window could not be laid out; it is laid out when that ends.
bool pendiente = false;

// Laying out moves the board, repaints its back buffer and rereads the bars: not under a piece
// or a panel in the player's hand, nor under a command or a window of the game, whose routines
// read the layout as it was when they began.
bool Ocupado() {
    return EjecutandoComando() || G.Arrastrando != FALSO || SoltandoPieza() || ArrastrandoCronometro() ||
           ArrastrandoModelo() || AnyModalWindow();
}

int16_t Lado(int pixeles) { return static_cast<int16_t>(std::clamp(pixeles, 0, 32767)); }

// The modal windows of the game stand over the main window: they move with it at once.
void RecolocaVentanas() {
    if (!AnyModalWindow()) return;
    if (AbrirFic* d = AbrirFicAbierto()) d->Coloca();
    if (mensajes& m = Mensajes(); m.Loaded()) m.Coloca();
    if (Historic& h = VentanaHistoric(); h.Loaded()) h.Coloca();
}

}  // namespace

void RedistribuyeTeselora() {
    VentanaTeselora& v = Teselora();
    BorraPista();
    AjustaTablero();
    DibujaBotonesSiempre();  // a chronometer against the bar keeps to its edge
    // One the player put elsewhere stays while it is wholly on the visible board; else it goes
    // back to its place at start-up.
    PictureBox& crono = v.Pic_Cronome;
    if (crono.Left() < 0 || crono.Top() < 0 || crono.Left() + crono.Width() > v.BarraVer.Left() ||
        crono.Top() + crono.Height() > v.BarraHor.Top())
        CronometroEnSuSitio();
    MantieneBarraDerecha();
    MantieneModeloALaVista();
}

void CambiaTamano() {
    VentanaTeselora& v = Teselora();
    G.AnchoPantalla = Lado(v.Width());
    G.AltoPantalla = Lado(v.Height());
    RecolocaVentanas();
    pendiente = Ocupado();
    if (!pendiente) RedistribuyeTeselora();
}

void AtiendeTamanoPendiente() {
    if (!pendiente) return;
    // From the event loop, once the handler that ends the command or the drag has returned.
    RunSoon([] {
        if (!pendiente || Ocupado()) return;
        pendiente = false;
        RedistribuyeTeselora();
    });
}
