// Double shapes: every cell is a frame and an inner figure (circle, rectangle, ellipse or
// four-pointed star). Every cell's figure is the same figure moved by whole pixels, so it is
// filled black once, on the cell-sized Pic_Mascara, from which both masks of any cell are cut;
// Pic_Bitmap gets each cell's box and the figure's outline drawn twice.
#include <algorithm>
#include <cmath>

#include "core/comun.h"
#include "imaging/corte.h"
#include "imaging/piezas.h"
#include "imaging/sellos.h"
#include "platform/system/numeric.h"
#include "shell/ventana.h"

namespace {

// A figure's centre, real: (c w + w / 2, r h + h / 2) in cell (c, r).
struct Centro {
    double x, y;
};

int RadioCirculo() { return Int(std::min(G.AnchoPieza, G.AltoPieza) * 0.35); }

struct Elipse {
    int radio;
    float aspecto;
};
Elipse ElipseDeCelda() {
    const int w = G.AnchoPieza, h = G.AltoPieza;
    if (w < h) {  // the radius is the vertical semi-axis
        const int radio = RoundEven(h * 0.35);
        return {radio, static_cast<float>(radio / (w * 0.35))};
    }
    const int radio = RoundEven(w * 0.35);
    return {radio, static_cast<float>(h * 0.35 / radio)};
}

// The star is the union of a tall and a wide ellipse; its outline follows their outer caps.
struct Estrella {
    int rh, rw;
    float alta, ancha;
};
Estrella EstrellaDeCelda() {
    const int rh = RoundEven(G.AltoPieza * 0.35), rw = RoundEven(G.AnchoPieza * 0.35);
    return {rh, rw, static_cast<float>(rh / (rw * 0.5)), static_cast<float>(rh * 0.5 / rw)};
}

// The inner rectangle's corners, inside the cell whose top-left corner is (x, y).
struct Caja {
    int x1, y1, x2, y2;
};
Caja RectanguloDeCelda(int x, int y) {
    const int w = G.AnchoPieza, h = G.AltoPieza;
    const int dx = RoundEven(w * 0.2), dy = RoundEven(h * 0.2);
    return {x + dx, y + dy, x + w - dx - 1, y + h - dy - 1};
}

// The figure's outline, drawn twice, one pixel apart.
void Contorno(Surface& bm, int c, int r, Centro k) {
    const Color linea = G.ColorLinea;
    switch (G.TipoPieza) {
        case 2:
            Figura(bm, k.x, k.y, RadioCirculo(), linea, 1);
            Figura(bm, k.x, k.y, RadioCirculo() + 1, linea, 1);
            break;
        case 3: {
            const Caja b = RectanguloDeCelda(c * G.AnchoPieza, r * G.AltoPieza);
            bm.Line(b.x1, b.y1, b.x2, b.y2, linea, LineBox::B);
            bm.Line(b.x1 - 1, b.y1 - 1, b.x2 + 1, b.y2 + 1, linea, LineBox::B);
            break;
        }
        case 4: {
            const Elipse e = ElipseDeCelda();
            Figura(bm, k.x, k.y, e.radio, linea, e.aspecto);
            Figura(bm, k.x, k.y, e.radio + 1, linea, e.aspecto);
            break;
        }
        case 5: {
            const Estrella e = EstrellaDeCelda();
            struct Tramo {
                int radio;
                float aspecto;
                double desde, hasta;
            };
            const Tramo tramos[] = {
                {e.rh, e.alta, 30, 150},       {e.rh, e.alta, 210, 330},     {e.rw, e.ancha, 120, 240},
                {e.rw, e.ancha, 300, 60},      {e.rh + 1, e.alta, 30, 150},  {e.rh + 1, e.alta, 210, 330},
                {e.rw + 1, e.ancha, 120, 240}, {e.rw + 1, e.ancha, 300, 60},
            };
            for (const Tramo& t : tramos) Arco(bm, k.x, k.y, t.radio, linea, t.desde * GRADO, t.hasta * GRADO, t.aspecto);
            break;
        }
        default: break;
    }
}

}  // namespace

void FiguraDeCelda(Surface& mascara, int x, int y) {
    const double cx = x + G.AnchoPieza / 2.0, cy = y + G.AltoPieza / 2.0;
    switch (G.TipoPieza) {
        case 2: Figura(mascara, cx, cy, RadioCirculo(), NEGRO, 1); break;
        case 3: {
            const Caja b = RectanguloDeCelda(x, y);
            mascara.Line(b.x1, b.y1, b.x2, b.y2, NEGRO, LineBox::B);  // filled: the mask fills closed figures
            break;
        }
        case 4: {
            const Elipse e = ElipseDeCelda();
            Figura(mascara, cx, cy, e.radio, NEGRO, e.aspecto);
            break;
        }
        case 5: {
            const Estrella e = EstrellaDeCelda();
            Figura(mascara, cx, cy, e.rh, NEGRO, e.alta);
            Figura(mascara, cx, cy, e.rw, NEGRO, e.ancha);
            break;
        }
        default: break;
    }
}

void DibujaDobles() {
    if (G.TipoPieza < 2 || G.TipoPieza > 5) return;
    VentanaTeselora& v = Teselora();
    FiguraDeCelda(v.Pic_Mascara, 0, 0);
    const int w = G.AnchoPieza, h = G.AltoPieza;
    for (int r = 0; r < G.PiezasLado; ++r) {
        for (int c = 0; c < G.PiezasLado; ++c) {
            DibujaCajaCelda(c, r);
            Contorno(v.Pic_Bitmap, c, r, {c * w + w / 2.0, r * h + h / 2.0});
        }
    }
}

Color PuntoDeMascara(double x, double y) {
    const int px = static_cast<int>(std::floor(x + 0.5)), py = static_cast<int>(std::floor(y + 0.5));
    if (px < 0 || py < 0 || px >= G.AnchoImagen || py >= G.AltoImagen) return -1;
    if (G.AnchoPieza <= 0 || G.AltoPieza <= 0) return BLANCO;
    return Teselora().Pic_Mascara.Point(px % G.AnchoPieza, py % G.AltoPieza);  // the image is whole cells
}
