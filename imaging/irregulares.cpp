// Irregular pieces: the two knob templates, the probes that correct them to the pixels the
// arcs really produced, and the seams on Pic_Bitmap.
//
// Every edge of length L carries two flat shoulders (half ellipses at 22% and 78% of the
// edge, radius 0.22 L, bulging away from the head) and a round head 0.09 L off the edge,
// radius 0.115 L. Pieces alternate like a chessboard: template A (c + r even) has tabs top and
// bottom and sockets left and right, template B the reverse.
#include "core/comun.h"
#include "imaging/corte.h"
#include "imaging/sellos.h"
#include "platform/raster/raster.h"
#include "platform/system/numeric.h"
#include "shell/ventana.h"

namespace {

constexpr double ASPECTO_HORIZONTAL = 0.35;  // shoulders of the top and bottom edges
constexpr double ASPECTO_VERTICAL = 2.85;    // shoulders of the left and right edges

// One arc of a template: its centre relative to the piece rectangle, in fractions of the
// edge length (W for top and bottom, H for left and right), and its angles in degrees.
struct Tramo {
    enum Borde { ARRIBA, IZQUIERDA, DERECHA, ABAJO } borde;
    double a;      // along the edge: fraction of L from the edge's start
    double b;      // across: fraction of L away from the edge line, towards the piece's inside
    double radio;  // fraction of L
    double aspecto;
    double desde, hasta;  // degrees
    // B's socket heads: their gap follows N, from (desde - N) to (N + 65) on top and to
    // (N + 245) below.
    bool huecoSegunN = false;
};

// Template A: tabs on top and bottom, sockets left and right.
constexpr Tramo PLANTILLA_A[] = {
    {Tramo::ARRIBA, 0.22, 0, 0.22, ASPECTO_HORIZONTAL, 180, 15},
    {Tramo::ARRIBA, 0.5, -0.09, 0.115, 1, 290, 250},
    {Tramo::ARRIBA, 0.78, 0, 0.22, ASPECTO_HORIZONTAL, 165, 0},
    {Tramo::IZQUIERDA, 0.22, 0, 0.22, ASPECTO_VERTICAL, 90, 350},
    {Tramo::IZQUIERDA, 0.5, 0.09, 0.115, 1, 230, 130},
    {Tramo::IZQUIERDA, 0.78, 0, 0.22, ASPECTO_VERTICAL, 10, 270},
    {Tramo::DERECHA, 0.22, 0, 0.22, ASPECTO_VERTICAL, 190, 90},
    {Tramo::DERECHA, 0.5, 0.09, 0.115, 1, 50, 310},
    {Tramo::DERECHA, 0.78, 0, 0.22, ASPECTO_VERTICAL, 270, 170},
    {Tramo::ABAJO, 0.22, 0, 0.22, ASPECTO_HORIZONTAL, 345, 180},
    {Tramo::ABAJO, 0.5, -0.09, 0.115, 1, 110, 70},
    {Tramo::ABAJO, 0.78, 0, 0.22, ASPECTO_HORIZONTAL, 0, 195},
};

// Template B: sockets top and bottom (a little wider, radius 0.12 W), tabs left and right.
constexpr Tramo PLANTILLA_B[] = {
    {Tramo::ARRIBA, 0.22, 0, 0.22, ASPECTO_HORIZONTAL, 0, 180},
    {Tramo::ARRIBA, 0.5, 0.09, 0.12, 1, 120, 65, true},
    {Tramo::ARRIBA, 0.78, 0, 0.22, ASPECTO_HORIZONTAL, 0, 180},
    {Tramo::IZQUIERDA, 0.22, 0, 0.22, ASPECTO_VERTICAL, 250, 90},
    {Tramo::IZQUIERDA, 0.5, -0.09, 0.115, 1, 10, 350},
    {Tramo::IZQUIERDA, 0.78, 0, 0.22, ASPECTO_VERTICAL, 270, 110},
    {Tramo::DERECHA, 0.22, 0, 0.22, ASPECTO_VERTICAL, 90, 290},
    {Tramo::DERECHA, 0.5, -0.09, 0.115, 1, 190, 170},
    {Tramo::DERECHA, 0.78, 0, 0.22, ASPECTO_VERTICAL, 70, 270},
    {Tramo::ABAJO, 0.22, 0, 0.22, ASPECTO_HORIZONTAL, 180, 0},
    {Tramo::ABAJO, 0.5, 0.09, 0.12, 1, 300, 245, true},
    {Tramo::ABAJO, 0.78, 0, 0.22, ASPECTO_HORIZONTAL, 180, 0},
};

void DibujaArco(Surface& s, double x, double y, double radio, double aspecto, double desde, double hasta, Color c) {
    Arco(s, x, y, radio, c, desde * GRADO, hasta * GRADO, aspecto);
}

// One filled template whose piece rectangle starts at (lx, t).
template <size_t n>
void DibujaPlantilla(Surface& s, const Tramo (&arcos)[n], double lx) {
    const double w = G.AnchoPieza, h = G.AltoPieza, t = G.MargenY;
    const double rx = lx + w, b = t + h;
    for (const double x : {lx, rx}) {
        for (const double y : {t, b}) s.PSet(x, y, NEGRO);
    }
    for (const Tramo& a : arcos) {
        double x = 0, y = 0, l = 0;
        switch (a.borde) {
            case Tramo::ARRIBA: l = w, x = lx + a.a * w, y = t + a.b * w; break;
            case Tramo::ABAJO: l = w, x = lx + a.a * w, y = b - a.b * w; break;
            case Tramo::IZQUIERDA: l = h, x = lx + a.b * h, y = t + a.a * h; break;
            case Tramo::DERECHA: l = h, x = rx - a.b * h, y = t + a.a * h; break;
        }
        double desde = a.desde, hasta = a.hasta;
        if (a.huecoSegunN) {  // the gap narrows as the puzzle grows
            desde -= G.PiezasLado;
            hasta += G.PiezasLado;
        }
        DibujaArco(s, x, y, a.radio * l, a.aspecto, desde, hasta, NEGRO);
    }
    FloodFill(s, RoundEven(lx + w / 2), RoundEven(t + h / 2), NEGRO);
}

}  // namespace

void DibujaPlantillas() {
    Surface& t = Teselora().Pic_Temporal;
    t.Resize(RoundEven(2.1 * G.AnchoCelda), RoundEven(1.1 * G.AltoCelda));
    t.SetBackColor(BLANCO);
    DibujaPlantilla(t, PLANTILLA_A, G.MargenX);
    // B's left tab can reach a column into A's cell, where A's mask would take it as a stray
    // pair of pixels beside its right socket: B is drawn from its own cell rightwards only.
    Region celdaB;
    celdaB.setRect(G.AnchoCelda, 0, t.Width(), t.Height());
    t.SelectClipRgn(&celdaB);
    DibujaPlantilla(t, PLANTILLA_B, G.AnchoCelda + G.MargenX);
    t.SelectClipRgn(nullptr);
}

void SondeaPlantillas() {
    Surface& t = Teselora().Pic_Temporal;
    const int ac = G.AnchoCelda, hc = G.AltoCelda;
    G.AjusteX = 0;
    G.AjusteY = 0;
    // Template A's bottom tab reaching a row below its cell: both lower halves move up.
    if (t.Point(ac / 2, hc) == NEGRO) {
        BitBlt(t, 0, hc / 2, t.Width(), hc / 2 + 2, t, 0, hc / 2 + 1, SRCCOPY);
        G.AjusteY = 1;
    }
    // Template B's right tab reaching a column beyond its cell: both right halves move left.
    if (t.Point(2 * ac, hc / 2) == NEGRO) {
        const int b = Int(1.5 * ac), a = Int(0.5 * ac);
        BitBlt(t, b, 0, ac / 2 + 2, t.Height(), t, b + 1, 0, SRCCOPY);
        BitBlt(t, a, 0, ac / 2 - 1, t.Height(), t, a + 1, 0, SRCCOPY);
        G.AjusteX = 1;
    }
}

// Each seam is drawn twice, the second time a pixel further up or left: two-pixel lines.
// The piece right of or below a seam uses template A when c + r is even, so s = +1 there.
void DibujaIrregulares() {
    Surface& bm = Teselora().Pic_Bitmap;
    const Color c0 = G.ColorLinea;
    const int n = G.PiezasLado;
    const double w = G.AnchoPieza, h = G.AltoPieza;
    bm.Line(0, 0, G.AnchoImagen - 1, G.AltoImagen - 1, c0, LineBox::B);

    for (int r = 1; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            const int s = (c + r) % 2 == 0 ? 1 : -1;
            const double x0 = c * w, y = r * h;
            for (const double d : {0.0, 1.0}) {
                DibujaArco(bm, x0 + 0.22 * w, y - d, 0.22 * w, ASPECTO_HORIZONTAL, 89 * s + 90, 89 * s + 270, c0);
                DibujaArco(bm, x0 + 0.5 * w, y - 0.09 * w * s - d, 0.115 * w, 1, 90 * s + 210, 95 * s + 150, c0);
                DibujaArco(bm, x0 + 0.78 * w - G.AjusteX, y - d, 0.22 * w, ASPECTO_HORIZONTAL, 89 * s + 90,
                           89 * s + 270, c0);
            }
        }
    }
    for (int c = 1; c < n; ++c) {
        for (int r = 0; r < n; ++r) {
            const int s = (c + r) % 2 == 0 ? 1 : -1;
            const double x = c * w, y0 = r * h;
            for (const double d : {0.0, 1.0}) {
                DibujaArco(bm, x - d, y0 + 0.22 * h, 0.22 * h, ASPECTO_VERTICAL, 180 - 90 * s, 180 + 90 * s, c0);
                DibujaArco(bm, x + 0.09 * h * s - d, y0 + 0.5 * h, 0.115 * h, 1, 90 * s + 130, 240 - 90 * s, c0);
                DibujaArco(bm, x - d, y0 + 0.78 * h - G.AjusteY, 0.22 * h, ASPECTO_VERTICAL, 180 - 90 * s,
                           180 + 90 * s, c0);
            }
        }
    }
}
