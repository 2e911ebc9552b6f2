// The aids that show the board another way without moving a piece's place: the hidden pieces
// brought up, the placed and loose pieces shown green and red, and the tutor's blinking.
#include "commands/ayudas.h"

#include "board/celdas.h"
#include "board/tablero.h"
#include "core/comun.h"
#include "imaging/piezas.h"
#include "platform/raster/raster.h"
#include "shell/ventana.h"

namespace {

constexpr Color VERDE = RGB(0, 0xFF, 0);
constexpr Color ROJO = RGB(0xFF, 0, 0);

bool EnSuSitio(const Pieza& p) { return p.X == p.XOrigen && p.Y == p.YOrigen; }

// The cell of the piece at stacking position k, from the back buffer onto the visible board.
void MuestraCelda(int k) {
    VentanaTeselora& v = Teselora();
    const RectI c = CeldaDe(k);
    BitBlt(v.Pic_Trabajo, c.left, c.top, G.AnchoCelda, G.AltoCelda, v.Pic_Imagen, c.left, c.top, SRCCOPY);
}

}  // namespace

void MuestraPiezasOcultas() {
    VentanaTeselora& v = Teselora();
    const int n = PiezasEnJuego();
    // From the bottom of the stack up, each piece once: a loose one goes to the top, so that the
    // next to look at comes down to the same position.
    int k = n;
    for (int vez = 1; vez <= n; ++vez) {
        if (EnSuSitio(G.Piezas(G.Orden(k)))) {
            --k;
        } else {
            PiezaPrioritaria(static_cast<int16_t>(k));
            if (G.TipoPieza != 0) EnmascaraPieza(1);
            MuestraPieza(v.Pic_Imagen, 1);
        }
        MuestraCelda(1);
        Espera(5);
    }
}

void MostrarPiezasBienoMal() {
    VentanaTeselora& v = Teselora();
    Surface& color = v.Pic_PiezaColor;
    color.Resize(v.Pic_Bitmap.Width(), v.Pic_Bitmap.Height());
    // Bottom first, each piece in the colour of its state (only shown while the view is on).
    for (int k = PiezasEnJuego(); k >= 1; --k) {
        const bool enSitio = EnSuSitio(G.Piezas(G.Orden(k)));
        if (enSitio && color.BackColor() == ROJO) color.SetBackColor(VERDE);
        if (!enSitio && color.BackColor() == VERDE) color.SetBackColor(ROJO);
        if (G.TipoPieza != 0) EnmascaraPieza(static_cast<int16_t>(k));
        MuestraPieza(v.Pic_Imagen, static_cast<int16_t>(k));
        MuestraCelda(k);
    }
}

void TutorDeJuego() {
    if (PiezasEnJuego() < 1) return;
    const Pieza& p = G.Piezas(G.Orden(1));
    if (EnSuSitio(p)) return;
    // Both rectangles inverted eight times, on the visible board only: they blink four times in
    // step, and where they overlap the pixels never change.
    PictureBox& tablero = Teselora().Pic_Trabajo;
    tablero.DrawMode = DRAWMODE_INVERT;
    for (int vez = 1; vez <= 8; ++vez) {
        tablero.Line(p.X, p.Y, p.X + G.AnchoPieza, p.Y + G.AltoPieza, LineBox::BF);
        tablero.Line(p.XOrigen, p.YOrigen, p.XOrigen + G.AnchoPieza, p.YOrigen + G.AltoPieza, LineBox::BF);
        Espera(150);
    }
    tablero.DrawMode = DRAWMODE_COPY;
}
