// The board's shared pieces and its scrolling: the scroll bars move the board under the window.
#include "board/tablero.h"

#include <algorithm>

#include "board/celdas.h"
#include "core/comun.h"
#include "imaging/piezas.h"
#include "platform/raster/raster.h"
#include "shell/ventana.h"

int PiezasEnJuego() { return std::clamp<int>(G.NroPiezas, 0, std::min(G.Piezas.Superior(), G.Orden.Superior())); }

RectI CeldaDe(int k) {
    const Pieza& p = G.Piezas(G.Orden(k));
    const int x = p.X - G.MargenX, y = p.Y - G.MargenY;
    return {x, y, x + G.AnchoCelda, y + G.AltoCelda};
}

void PintaEnFondo(int16_t k) {
    VentanaTeselora& t = Teselora();
    if (G.TipoPieza == 0) {
        MuestraPieza(t.Pic_Imagen, k);
        return;
    }
    EnmascaraPieza(k);
    // SRCAND with the mask, then SRCINVERT with the piece's image, in one pass.
    const RectI c = CeldaDe(k);
    ComposeThroughMask(t.Pic_Imagen, c.left, c.top, G.AnchoCelda, G.AltoCelda, t.Pic_Imagen, t.Pic_PiezaMascara,
                       t.Pic_PiezaImagen, t.Pic_PiezaFinal);
}

void AseguraRegiones() {
    for (HRGN* r : {&G.Region1, &G.Region2, &G.Region3, &G.Region4, &G.Region5}) {
        if (*r == nullptr) *r = CreateRectRgn(0, 0, 0, 0);
    }
}

// The board is persistent while it moves, so that the move itself asks for no repaint; once
// it stands again, uncovering it repaints it from the back buffer.
void BarraHor_Change() {
    PictureBox& tablero = Teselora().Pic_Trabajo;
    tablero.AutoRedraw = true;
    tablero.SetLeft(-Teselora().BarraHor.Value());
    tablero.AutoRedraw = false;
}

void BarraVer_Change() {
    PictureBox& tablero = Teselora().Pic_Trabajo;
    tablero.AutoRedraw = true;
    tablero.SetTop(-Teselora().BarraVer.Value());
    tablero.AutoRedraw = false;
}

void ConectaTablero(VentanaTeselora& v) {
    v.Pic_Trabajo.Paint = [] { Pic_Trabajo_Paint(); };
    v.Pic_Trabajo.MouseDown = [](int b, int s, double x, double y) { Pic_Trabajo_MouseDown(b, s, x, y); };
    v.Pic_Trabajo.MouseMove = [](int b, int s, double x, double y) { Pic_Trabajo_MouseMove(b, s, x, y); };
    v.Pic_Trabajo.MouseUp = [](int b, int s, double x, double y) { Pic_Trabajo_MouseUp(b, s, x, y); };
    v.BarraHor.Change = [] { BarraHor_Change(); };
    v.BarraVer.Change = [] { BarraVer_Change(); };
}
