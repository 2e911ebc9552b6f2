// The deal: the stacking order shuffled, every piece dropped at a random place clear of the
// frame lines, the board drawn piece by piece; or a restored game redrawn as it was saved.
#include "board/celdas.h"
#include "board/reglas.h"
#include "board/tablero.h"
#include "commands/ayudas.h"
#include "commands/cronometro.h"
#include "core/comun.h"
#include "imaging/piezas.h"
#include "platform/raster/raster.h"
#include "platform/system/numeric.h"
#include "platform/system/random.h"
#include "shell/ventana.h"

namespace {

// The back buffer with no piece: its background and the target area's frame, whose left and
// top sides fall outside the board, so that two lines show.
void FondoDelTablero() {
    Surface& fondo = Teselora().Pic_Imagen;
    fondo.SetPicture(Picture{}, false);  // no picture: its background alone
    fondo.Line(-1, -1, G.AnchoImagen, G.AltoImagen, G.ColorLinea, LineBox::B);
}

}  // namespace

void RepintaTablero() {
    VentanaTeselora& t = Teselora();
    FondoDelTablero();
    if (G.MostrandoColocadas != FALSO) {
        MostrarPiezasBienoMal();  // each piece in the colour of its state
    } else {
        for (int k = PiezasEnJuego(); k >= 1; --k) PintaEnFondo(static_cast<int16_t>(k));
    }
    if (G.ImagenRestaurada != FALSO) BitBlt(t.Pic_Imagen, 0, 0, G.AnchoImagen, G.AltoImagen, t.Pic_Origin, 0, 0, SRCCOPY);
    Pic_Trabajo_Paint();
}

void Barajar() {
    VentanaTeselora& t = Teselora();
    const int n = PiezasEnJuego();
    const bool nuevo = G.Restaurando == FALSO;

    // A board not on screen yet (a game restored at start-up) is painted whole from the back
    // buffer when its window shows: drawing on it before would be thrown away.
    const bool enPantalla = t.Visible();
    t.Pic_Trabajo.Cls();
    FondoDelTablero();
    if (enPantalla) t.Pic_Trabajo.Line(-1, -1, G.AnchoImagen, G.AltoImagen, G.ColorLinea, LineBox::B);

    if (nuevo) {
        G.ImagenRestaurada = FALSO;
        Randomize();
        for (int paso = 0; paso < 4 * n; ++paso) {
            PiezaPrioritaria(static_cast<int16_t>(Int(n * static_cast<double>(Rnd())) + 1));
        }
    }

    const VistaTablero vista = nuevo ? VistaActual() : VistaTablero{};
    for (int k = n; k >= 1; --k) {
        if (nuevo) EligePosicion(G.Piezas(G.Orden(k)), vista);
        PintaEnFondo(static_cast<int16_t>(k));
        const RectI c = CeldaDe(k);
        if (enPantalla) {
            BitBlt(t.Pic_Trabajo, c.left, c.top, G.AnchoCelda, G.AltoCelda, t.Pic_Imagen, c.left, c.top, SRCCOPY);
        }
        Espera(4);
    }

    if (nuevo) {
        G.PartidaValida = VERDADERO;
        G.Segundos = 0;
        t.Pic_Cronome.Cls();  // the face stays, the time goes until the next tick
        CronometroEnMarcha();
    }
    ActualizaBSInfo();
}
