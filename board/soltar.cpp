// Dropping: the snap into the true place, the pull-back onto the visible board, the commit
// to the back buffer and the end of the game when the last piece is in place.
#include "board/celdas.h"
#include "board/reglas.h"
#include "board/tablero.h"
#include "commands/cronometro.h"
#include "commands/salida.h"
#include "core/comun.h"
#include "imaging/piezas.h"
#include "persistence/historico.h"
#include "platform/raster/raster.h"
#include "platform/system/errors.h"
#include "shell/mensajes.h"
#include "shell/sonidos.h"
#include "shell/tamano.h"
#include "shell/ventana.h"

namespace {

bool soltando = false;

void SueltaPieza() {
    VentanaTeselora& t = Teselora();
    Pieza& p = G.Piezas(G.Orden(1));

    // The rectangle around the current place, of the snap rectangle's size, meets the one
    // around the true place exactly when the piece is near enough to snap.
    const RectI aqui = RectanguloAtraccion(p.X, p.Y, G.FactorPegado, G.AnchoPieza, G.AltoPieza);
    SetRectRgn(G.Region5, aqui.left, aqui.top, aqui.right, aqui.bottom);
    if (CombineRgn(G.Region3, G.Region4, G.Region5, RGN_AND) > NULLREGION) {
        const RectI c = CeldaDe(1);  // off the screen where it was released
        BitBlt(t.Pic_Trabajo, c.left, c.top, G.AnchoCelda, G.AltoCelda, t.Pic_Imagen, c.left, c.top, SRCCOPY);
        p.X = p.XOrigen;
        p.Y = p.YOrigen;
    }
    if (p.X == p.XOrigen && p.Y == p.YOrigen) {
        Suena(6);
    } else {
        Suena(10);
        // A piece pulled back leaves the screen where it was released, as a snapped one does:
        // its knobs may reach below the command bar, where that place shows.
        const RectI c = CeldaDe(1);
        const int16_t x = p.X, y = p.Y;
        AcercaPieza(p, VistaActual());
        if (p.X != x || p.Y != y)
            BitBlt(t.Pic_Trabajo, c.left, c.top, G.AnchoCelda, G.AltoCelda, t.Pic_Imagen, c.left, c.top, SRCCOPY);
    }

    // The piece buffers still hold the lifted piece.
    MuestraPieza(t.Pic_Trabajo, 1);
    MuestraPieza(t.Pic_Imagen, 1);
    ActualizaBSInfo();

    if (G.PiezasColocadas == G.NroPiezas) {
        CronometroParado();
        RestauraBitmap();
        // The record is written before the message waits for the player, so that it holds the
        // moment of the solve and nothing can lose it meanwhile.
        FileFault fallo;
        const int errorHistorico = G.PartidaValida != FALSO ? AnotaPuzzleResuelto(&fallo) : ERR_NONE;
        MuestraMensaje("TESELORA", "Ha conseguido resolver el puzzle", 1, 1);
        if (errorHistorico != ERR_NONE) AvisaErrorHistorico(errorHistorico, fallo);
    }
}

}  // namespace

bool SoltandoPieza() { return soltando; }

void Pic_Trabajo_MouseUp(int, int, double X, double Y) {
    if (G.Arrastrando != FALSO && G.Resolviendo == FALSO && G.Ordenando == FALSO && !soltando &&
        PiezasEnJuego() >= 1) {
        AseguraRegiones();
        soltando = true;
        SueltaPieza();
        soltando = false;
    }
    G.Arrastrando = FALSO;
    Pic_Trabajo_MouseMove(0, 0, X, Y);  // the pointer shows what now lies under it
    AtiendeCierrePendiente();
    AtiendeTamanoPendiente();
}
