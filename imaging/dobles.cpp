// Double shapes: every cell is a frame and an inner figure (circle, rectangle, ellipse or
// four-pointed star). The figures are filled black on Pic_Mascara, from which both masks of
// a cell are cut; Pic_Bitmap gets the cell box and the figure's outline drawn twice.
#include <algorithm>

#include "core/comun.h"
#include "imaging/corte.h"
#include "imaging/sellos.h"
#include "platform/system/numeric.h"
#include "shell/ventana.h"

namespace {

struct Celda {
    int c, r;
    double cx, cy;  // the cell's centre, real
};

void Circulos(const Celda& k, Surface& mascara, Surface& bm) {
    const int radio = Int(std::min(G.AnchoPieza, G.AltoPieza) * 0.35);
    Figura(mascara, k.cx, k.cy, radio, NEGRO, 1);
    DibujaCajaCelda(k.c, k.r);
    Figura(bm, k.cx, k.cy, radio, G.ColorLinea, 1);
    Figura(bm, k.cx, k.cy, radio + 1, G.ColorLinea, 1);
}

void Rectangulos(const Celda& k, Surface& mascara, Surface& bm) {
    const int w = G.AnchoPieza, h = G.AltoPieza;
    const int dx = RoundEven(w * 0.2), dy = RoundEven(h * 0.2);
    const int x1 = k.c * w + dx, y1 = k.r * h + dy, x2 = (k.c + 1) * w - dx - 1, y2 = (k.r + 1) * h - dy - 1;
    mascara.Line(x1, y1, x2, y2, NEGRO, LineBox::B);  // filled: the mask fills closed figures
    DibujaCajaCelda(k.c, k.r);
    bm.Line(x1, y1, x2, y2, G.ColorLinea, LineBox::B);
    bm.Line(x1 - 1, y1 - 1, x2 + 1, y2 + 1, G.ColorLinea, LineBox::B);
}

void Elipses(const Celda& k, Surface& mascara, Surface& bm) {
    const int w = G.AnchoPieza, h = G.AltoPieza;
    int radio;
    float aspecto;
    if (w < h) {  // the radius is the vertical semi-axis
        radio = RoundEven(h * 0.35);
        aspecto = static_cast<float>(radio / (w * 0.35));
    } else {
        radio = RoundEven(w * 0.35);
        aspecto = static_cast<float>(h * 0.35 / radio);
    }
    Figura(mascara, k.cx, k.cy, radio, NEGRO, aspecto);
    DibujaCajaCelda(k.c, k.r);
    Figura(bm, k.cx, k.cy, radio, G.ColorLinea, aspecto);
    Figura(bm, k.cx, k.cy, radio + 1, G.ColorLinea, aspecto);
}

// The star is the union of a tall and a wide ellipse; its outline follows their outer caps.
void Estrellas(const Celda& k, Surface& mascara, Surface& bm) {
    const int rh = RoundEven(G.AltoPieza * 0.35), rw = RoundEven(G.AnchoPieza * 0.35);
    const float alta = static_cast<float>(rh / (rw * 0.5));
    const float ancha = static_cast<float>(rh * 0.5 / rw);
    Figura(mascara, k.cx, k.cy, rh, NEGRO, alta);
    Figura(mascara, k.cx, k.cy, rw, NEGRO, ancha);
    DibujaCajaCelda(k.c, k.r);
    struct Tramo {
        int radio;
        float aspecto;
        double desde, hasta;
    };
    const Tramo tramos[] = {
        {rh, alta, 30, 150},  {rh, alta, 210, 330},  {rw, ancha, 120, 240},  {rw, ancha, 300, 60},
        {rh + 1, alta, 30, 150}, {rh + 1, alta, 210, 330}, {rw + 1, ancha, 120, 240}, {rw + 1, ancha, 300, 60},
    };
    for (const Tramo& t : tramos) Arco(bm, k.cx, k.cy, t.radio, G.ColorLinea, t.desde * GRADO, t.hasta * GRADO, t.aspecto);
}

}  // namespace

void DibujaDobles() {
    VentanaTeselora& v = Teselora();
    void (*figura)(const Celda&, Surface&, Surface&) = nullptr;
    switch (G.TipoPieza) {
        case 2: figura = Circulos; break;
        case 3: figura = Rectangulos; break;
        case 4: figura = Elipses; break;
        case 5: figura = Estrellas; break;
        default: return;
    }
    const int w = G.AnchoPieza, h = G.AltoPieza;
    for (int r = 0; r < G.PiezasLado; ++r) {
        for (int c = 0; c < G.PiezasLado; ++c) {
            figura({c, r, c * w + w / 2.0, r * h + h / 2.0}, v.Pic_Mascara, v.Pic_Bitmap);
        }
    }
}
