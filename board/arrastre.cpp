// Picking and dragging: the hit test on a piece's own pixels, the lift out of the back
// buffer, the flicker-free drag step, scrolling at the edges and the hover hands.
#include <algorithm>
#include <cmath>
#include <vector>

#include "board/celdas.h"
#include "board/reglas.h"
#include "board/siluetas.h"
#include "board/tablero.h"
#include "commands/botones.h"
#include "commands/comandos.h"
#include "commands/cronometro.h"
#include "core/comun.h"
#include "imaging/piezas.h"
#include "platform/raster/raster.h"
#include "platform/system/numeric.h"
#include "shell/sonidos.h"
#include "shell/ventana.h"

namespace {

constexpr Color BLANCO = RGB(255, 255, 255);
constexpr Color NEGRO = RGB(0, 0, 0);

// Whether the board point (x, y), inside the cell of the piece at position i, lies on the
// piece's own pixels: the irregular pieces ask their mask, the others the whole image's mask,
// where a frame piece owns the white and its inner figure the black.
bool EnSusPixeles(int16_t i, double x, double y) {
    VentanaTeselora& t = Teselora();
    const Pieza& p = G.PiezaActual;
    if (G.TipoPieza == 1) {
        const double enX = x - (p.X - G.MargenX), enY = y - (p.Y - G.MargenY);
        if (UsaSiluetas) {  // the pixel as Point finds it: to the nearest, halves up
            return EnLaSilueta(G.Orden(i), static_cast<int>(std::floor(enX + 0.5)), static_cast<int>(std::floor(enY + 0.5)));
        }
        EnmascaraPieza(i);
        return t.Pic_PiezaMascara.Point(enX, enY) == NEGRO;
    }
    const Color c = PuntoDeMascara(p.XOrigen + (x - p.X), p.YOrigen + (y - p.Y));
    const bool marco = G.Orden(i) <= G.PiezasLado * G.PiezasLado;
    return (c == BLANCO && marco) || (c == NEGRO && !marco);
}

// Scrolls the board by one large step when the pointer of a drag reaches an edge of the
// visible board: its top row or left column, or the scroll bar below or right of it.
void DesplazaEnElBorde(double X, double Y) {
    VentanaTeselora& t = Teselora();
    ScrollBar& hor = t.BarraHor;
    ScrollBar& ver = t.BarraVer;
    if (Y == ver.Value() && Y > 0) {
        ver.SetValue(ver.Value() - std::min(ver.LargeChange(), ver.Value()));
    } else if (Y > G.AltoPantalla - hor.Height() + ver.Value() && Y < t.Pic_Trabajo.Height()) {
        ver.SetValue(ver.Value() + std::min(ver.LargeChange(), ver.Max() - ver.Value()));
    } else if (X == hor.Value() && X > 0) {
        hor.SetValue(hor.Value() - std::min(hor.LargeChange(), hor.Value()));
    } else if (X > G.AnchoPantalla - ver.Width() + hor.Value() && X < t.Pic_Trabajo.Width()) {
        hor.SetValue(hor.Value() + std::min(hor.LargeChange(), hor.Max() - hor.Value()));
    }
}

}  // namespace

void PiezaPrioritaria(int16_t Pieza) {
    if (Pieza < 1 || Pieza > PiezasEnJuego()) return;
    const int16_t arriba = G.Orden(Pieza);
    for (int n = Pieza; n >= 2; --n) G.Orden(n) = G.Orden(n - 1);
    G.Orden(1) = arriba;
}

int16_t PiezaBajoPuntero(double X, double Y) {
    const int n = PiezasEnJuego();
    for (int i = 1; i <= n; ++i) {
        G.PiezaActual = G.Piezas(G.Orden(i));
        const Pieza& p = G.PiezaActual;
        const int izquierda = p.X - G.MargenX, arriba = p.Y - G.MargenY;
        if (X < izquierda || X > izquierda + G.AnchoCelda - 1 || Y < arriba || Y > arriba + G.AltoCelda - 1) continue;
        if (EnSusPixeles(static_cast<int16_t>(i), X, Y)) return static_cast<int16_t>(i);
    }
    return 0;
}

void LevantaPieza(int16_t X, int16_t Y) {
    if (PiezasEnJuego() < 1) return;
    AseguraRegiones();
    VentanaTeselora& t = Teselora();
    Surface& fondo = t.Pic_Imagen;
    G.PiezaActual = G.Piezas(G.Orden(1));
    const RectI celda = CeldaDe(1);
    const int a = celda.left, arriba = celda.top, ac = G.AnchoCelda, hc = G.AltoCelda;

    if (G.TipoPieza != 0) EnmascaraPieza(1);
    MuestraPieza(t.Pic_Trabajo, 1);  // on the screen, above everything

    // Out of the back buffer: the cell is cleared and rebuilt from what lies beneath.
    SetRectRgn(G.Region2, a, arriba, a + ac, arriba + hc);
    SelectClipRgn(fondo, G.Region2);
    fondo.Line(a, arriba, a + ac, arriba + hc, fondo.BackColor(), LineBox::BF);
    if (G.AnchoImagen >= a && a + ac >= G.AnchoImagen && G.AltoImagen >= arriba) {
        fondo.Line(G.AnchoImagen, arriba, G.AnchoImagen, std::min<int>(arriba + hc, G.AltoImagen), G.ColorLinea);
    }
    if (G.AltoImagen >= arriba && arriba + hc >= G.AltoImagen && G.AnchoImagen >= a) {
        fondo.Line(a, G.AltoImagen, std::min<int>(a + ac, G.AnchoImagen), G.AltoImagen, G.ColorLinea);
    }
    for (int k = PiezasEnJuego(); k >= 2; --k) {
        const RectI otra = CeldaDe(k);
        SetRectRgn(G.Region1, otra.left, otra.top, otra.right, otra.bottom);
        if (CombineRgn(G.Region3, G.Region2, G.Region1, RGN_AND) == NULLREGION) continue;
        PintaEnFondo(static_cast<int16_t>(k));
    }
    SelectClipRgn(fondo, nullptr);

    // The piece buffers hold the lifted piece for the whole drag.
    if (G.TipoPieza != 0) EnmascaraPieza(1);
    const RectI iman = RectanguloAtraccion(G.PiezaActual.XOrigen, G.PiezaActual.YOrigen, G.FactorPegado,
                                           G.AnchoPieza, G.AltoPieza);
    SetRectRgn(G.Region4, iman.left, iman.top, iman.right, iman.bottom);
    G.UltimoX = X;
    G.UltimoY = Y;
    G.Arrastrando = VERDADERO;
}

namespace {

// The drag steps the screen has not shown yet: the piece where the last one put it, and the
// cells it left since the screen last looked. Drawn together they give the very pixels of
// each step drawn in turn (the piece composed at its place, each old cell less the new one
// from the back buffer, which no step changes), so a mouse that reports more often than the
// screen shows frames costs one composite a frame.
struct PasosPorMostrar {
    Pieza pieza;
    std::vector<RectI> viejas;
} pasos;

void MuestraPasos() {
    VentanaTeselora& t = Teselora();
    MuestraPieza(t.Pic_Trabajo, pasos.pieza);
    const RectI nueva{pasos.pieza.X - G.MargenX, pasos.pieza.Y - G.MargenY, pasos.pieza.X - G.MargenX + G.AnchoCelda,
                      pasos.pieza.Y - G.MargenY + G.AltoCelda};
    Region vieja, fuera, sinNueva;
    fuera.setRect(nueva.left, nueva.top, nueva.right, nueva.bottom);
    for (const RectI& c : pasos.viejas) {
        vieja.setRect(c.left, c.top, c.right, c.bottom);
        CombineRgn(&sinNueva, &vieja, &fuera, RGN_DIFF);
        SelectClipRgn(t.Pic_Trabajo, &sinNueva);
        BitBlt(t.Pic_Trabajo, c.left, c.top, c.width(), c.height(), t.Pic_Imagen, c.left, c.top, SRCCOPY);
    }
    SelectClipRgn(t.Pic_Trabajo, nullptr);
    pasos.viejas.clear();
}

}  // namespace

void MuevePieza(float X, float Y) {
    if (PiezasEnJuego() < 1) return;
    AseguraRegiones();
    VentanaTeselora& t = Teselora();
    Pieza& p = G.Piezas(G.Orden(1));
    const int viejoX = p.X - G.MargenX, viejoY = p.Y - G.MargenY;
    Int16(p.X + (X - G.UltimoX), p.X);
    Int16(p.Y + (Y - G.UltimoY), p.Y);

    // The new place, composed over the back buffer, and the part of the old cell that the new
    // one leaves uncovered, from the back buffer: drawn when the screen next shows the board.
    const RectI nueva = CeldaDe(1);
    const RectI vieja{viejoX, viejoY, viejoX + G.AnchoCelda, viejoY + G.AltoCelda};
    SetRectRgn(G.Region1, vieja.left, vieja.top, vieja.right, vieja.bottom);
    SetRectRgn(G.Region2, nueva.left, nueva.top, nueva.right, nueva.bottom);
    CombineRgn(G.Region3, G.Region1, G.Region2, RGN_DIFF);
    constexpr std::size_t MUCHAS = 16;  // a screen that never looks: drawn now and then all the same
    if (pasos.viejas.size() >= MUCHAS) t.Pic_Trabajo.Settle();
    RectI cambia = nueva;
    for (const RectI& c : pasos.viejas) cambia = Union(cambia, c);
    if (std::find(pasos.viejas.begin(), pasos.viejas.end(), vieja) == pasos.viejas.end()) pasos.viejas.push_back(vieja);
    pasos.pieza = p;
    t.Pic_Trabajo.Defer(Union(cambia, vieja), MuestraPasos);

    Int16(X, G.UltimoX);
    Int16(Y, G.UltimoY);
}

void Pic_Trabajo_MouseDown(int Button, int, double X, double Y) {
    VentanaTeselora& t = Teselora();
    if (Button == BUTTON_RIGHT) {
        DibujaBotonesDerecho(static_cast<float>(X), static_cast<float>(Y));
        return;
    }
    if (Button != BUTTON_LEFT || G.Resolviendo != FALSO || G.Ordenando != FALSO || SoltandoPieza()) return;

    if (G.MostrandoColocadas != FALSO) PulsaBoton(6);  // command 6 leaves that view
    if (G.ImagenRestaurada != FALSO) {  // the outlines of the finished puzzle come back
        G.ImagenRestaurada = FALSO;
        BitBlt(t.Pic_Imagen, 0, 0, G.AnchoImagen, G.AltoImagen, t.Pic_Bitmap, 0, 0, SRCCOPY);
        Pic_Trabajo_Paint();
    }
    const int16_t i = PiezaBajoPuntero(X, Y);
    if (i != 0) {
        PiezaPrioritaria(i);
        int16_t x = 0, y = 0;
        Int16(X, x);
        Int16(Y, y);
        LevantaPieza(x, y);
        Suena(5);
        t.Pic_Trabajo.SetMousePointer(POINTER_SIZEALL);
        G.CursorTrabajo = 0;
        CronometroEnMarcha();
    }
    if (t.Pic_BotonesDerecho.Visible()) {
        t.Pic_BotonesDerecho.SetVisible(false);
        if (i != 0) Pic_Trabajo_Paint();  // the place the bar covered, at once
    }
}

void Pic_Trabajo_MouseMove(int, int, double X, double Y) {
    VentanaTeselora& t = Teselora();
    BorraPista();
    if (G.Arrastrando != FALSO && G.Resolviendo == FALSO && G.Ordenando == FALSO && !SoltandoPieza()) {
        MuevePieza(static_cast<float>(X), static_cast<float>(Y));
        DesplazaEnElBorde(X, Y);
    }
    if (G.Arrastrando != FALSO || G.Resolviendo != FALSO || G.Ordenando != FALSO || G.MostrandoColocadas != FALSO) {
        return;
    }

    G.CursorCronome = 9;
    int16_t estado = 0;
    if (const int16_t i = PiezaBajoPuntero(X, Y); i != 0) {
        const Pieza& p = G.Piezas(G.Orden(i));
        estado = p.X == p.XOrigen && p.Y == p.YOrigen ? 1 : 2;
    }
    if (estado == G.CursorTrabajo) return;
    if (estado == 0) {
        t.Pic_Trabajo.SetMousePointer(POINTER_DEFAULT);
    } else {
        PonCursor(t.Pic_Trabajo, estado == 1 ? "ManoVerde" : "ManoRoja");
    }
    G.CursorTrabajo = estado;
}
