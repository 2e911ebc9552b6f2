// Pieces onto the board and its back buffer, the board's repaint, the clean image over a
// finished puzzle and the count of placed pieces.
#include <algorithm>

#include "board/celdas.h"
#include "core/comun.h"
#include "imaging/piezas.h"
#include "platform/raster/raster.h"
#include "platform/system/format.h"
#include "platform/system/numeric.h"
#include "shell/ventana.h"

// A piece reaches its target in one rectangle copy whatever its shape: shaped pieces are laid
// over the back buffer's content in Pic_PiezaFinal first, so the screen never shows a half-
// drawn piece. The background always comes from Pic_Imagen, also when the target is the screen.
void MuestraPieza(Surface& destino, int16_t Pieza) { MuestraPieza(destino, G.Piezas(G.Orden(Pieza))); }

void MuestraPieza(Surface& destino, const Pieza& p) {
    VentanaTeselora& v = Teselora();
    const int x = p.X - G.MargenX, y = p.Y - G.MargenY;
    if (G.TipoPieza != 0) {
        // Pic_PiezaFinal takes the back buffer under the cell, the piece's pixels made black
        // (SRCAND with the mask), then given the piece's image (SRCINVERT), and goes to destino.
        ComposeThroughMask(destino, x, y, G.AnchoCelda, G.AltoCelda, v.Pic_Imagen, v.Pic_PiezaMascara,
                           v.Pic_PiezaImagen, v.Pic_PiezaFinal);
    } else {
        const Surface& fuente = G.MostrandoColocadas != FALSO ? v.Pic_PiezaColor : v.Pic_Bitmap;
        BitBlt(destino, x, y, G.AnchoPieza, G.AltoPieza, fuente, p.XOrigen, p.YOrigen, SRCCOPY);
    }
}

// The board keeps no image of its own: the whole of it comes from the back buffer, and the
// piece being dragged, which lives on the screen alone, is laid over it again. Otherwise a
// repaint in the middle of a drag (the board scrolled at the screen's edge, a hint label or
// the right-button bar gone) would hide the piece the player holds until the next mouse move.
void Pic_Trabajo_Paint() {
    VentanaTeselora& v = Teselora();
    BitBlt(v.Pic_Trabajo, 0, 0, v.Pic_Trabajo.ScaleWidth(), v.Pic_Trabajo.ScaleHeight(), v.Pic_Imagen, 0, 0, SRCCOPY);
    if (G.Arrastrando != FALSO && !SoltandoPieza() && PiezasEnJuego() >= 1) MuestraPieza(v.Pic_Trabajo, 1);
}

// The next left click on the board brings the outlines back.
void RestauraBitmap() {
    VentanaTeselora& v = Teselora();
    G.ImagenRestaurada = VERDADERO;
    BitBlt(v.Pic_Imagen, 0, 0, G.AnchoImagen, G.AltoImagen, v.Pic_Origin, 0, 0, SRCCOPY);
    Pic_Trabajo_Paint();
    v.Pic_BotonDerecho(9).SetMousePointer(POINTER_NODROP);  // "Resolver puzzle" has nothing left to do
}

void ActualizaBSInfo() {
    int colocadas = 0;
    const int piezas = std::min<int>(G.NroPiezas, G.Piezas.Superior());  // no table before the first puzzle
    for (int i = 1; i <= piezas; ++i) {
        const Pieza& p = G.Piezas(i);
        if (p.X == p.XOrigen && p.Y == p.YOrigen) ++colocadas;
    }
    G.PiezasColocadas = static_cast<int16_t>(colocadas);

    PictureBox& info = Teselora().Pic_BSInfo;
    info.Cls();
    const std::string texto = Format(G.PiezasColocadas, "##0") + " / " + Format(G.NroPiezas, "##0");
    // Centred in the box less its frame, two pixels on each side.
    info.CurrentX = Div(RoundEven(info.Width() - 4 - info.TextWidth(texto)), 2);
    info.CurrentY = 3;
    info.Print(texto);
}
