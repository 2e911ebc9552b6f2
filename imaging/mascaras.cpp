// One piece cut out: its mask in Pic_PiezaMascara (black on the piece, white elsewhere) and
// its pixels in Pic_PiezaImagen (black outside the piece). Nothing is stored per piece: the
// buffers are rebuilt from the knob templates or from the cell's figure whenever a piece is drawn.
#include "core/comun.h"
#include "imaging/corte.h"
#include "imaging/piezas.h"
#include "platform/raster/raster.h"
#include "platform/system/numeric.h"
#include "shell/ventana.h"

namespace {

// The pixels come from the one-colour surface while the placed pieces are being shown.
const Surface& Fuente(const VentanaTeselora& v) {
    return G.MostrandoColocadas != FALSO ? v.Pic_PiezaColor : v.Pic_Bitmap;
}

// An edge on the puzzle's border: its line, and the three points filled from, in this order,
// which lie in the socket (middle) or in the shoulder dents beside a tab (outer two). A fill
// that starts on black changes nothing.
struct Recta {
    double x1, y1, x2, y2;
    double px[3], py[3];
};

void MascaraIrregular(Surface& m, const VentanaTeselora& v, const Pieza& p) {
    const int w = G.AnchoPieza, h = G.AltoPieza, mx = G.MargenX, my = G.MargenY;
    const int ac = G.AnchoCelda, hc = G.AltoCelda;
    const int c = w > 0 ? p.XOrigen / w : 0, r = h > 0 ? p.YOrigen / h : 0;
    const int e = (c + r) % 2 != 0 ? ac : 0;  // template B for c + r odd

    // Margins on the puzzle's outer sides are dropped, which cuts off any tab there.
    const int izq = p.XOrigen == 0 ? mx : 0;
    const int der = p.XOrigen + w == G.AnchoImagen ? mx : 0;
    const int arr = p.YOrigen == 0 ? my : 0;
    const int aba = p.YOrigen + h == G.AltoImagen ? my : 0;

    m.Cls();
    BitBlt(m, izq, arr, ac - izq - der, hc - arr - aba, v.Pic_Temporal, e + izq, arr, SRCCOPY);

    // The edge lines end on the piece's last pixel, so the border pieces fill exactly W x H.
    const double W = w, H = h;
    Recta rectas[4];
    int n = 0;
    if (izq != 0) {
        rectas[n++] = {double(mx), double(my), double(mx), my + H - 1,
                       {mx + 1.0, mx + 0.09 * H, mx + 1.0}, {my + 0.22 * H, my + 0.5 * H, my + 0.78 * H}};
    }
    if (der != 0) {
        const double x = mx + W - 1;
        rectas[n++] = {x, double(my), x, my + H - 1,
                       {mx + W - 2, mx + W - 0.09 * H, mx + W - 2}, {my + 0.22 * H, my + 0.5 * H, my + 0.78 * H}};
    }
    if (arr != 0) {
        rectas[n++] = {double(mx), double(my), mx + W - 1, double(my),
                       {mx + 0.22 * W, mx + 0.5 * W, mx + 0.78 * W}, {my + 1.0, my + 0.09 * W, my + 1.0}};
    }
    if (aba != 0) {
        const double y = my + H - 1;
        rectas[n++] = {double(mx), y, mx + W - 1, y,
                       {mx + 0.22 * W, mx + 0.5 * W, mx + 0.78 * W}, {my + H - 2, my + H - 0.09 * W, my + H - 2}};
    }
    // Every line before any fill: at a corner piece a shoulder dent of one edge can reach the
    // row or column of the other edge's line, and until that line is drawn the dent opens onto
    // the white margin beyond it, so its fill would blacken the whole cell.
    for (int i = 0; i < n; ++i) m.Line(rectas[i].x1, rectas[i].y1, rectas[i].x2, rectas[i].y2, NEGRO);
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < 3; ++j) FloodFill(m, RoundEven(rectas[i].px[j]), RoundEven(rectas[i].py[j]), NEGRO);
    }
}

void EnmascaraIrregular(VentanaTeselora& v, const Pieza& p) {
    const int ac = G.AnchoCelda, hc = G.AltoCelda;
    MascaraIrregular(v.Pic_PiezaMascara, v, p);
    // Outside the image nothing is copied; the mask blackens those pixels whatever they hold.
    BitBlt(v.Pic_PiezaImagen, 0, 0, ac, hc, Fuente(v), p.XOrigen - G.MargenX, p.YOrigen - G.MargenY, SRCCOPY);
    BitBlt(v.Pic_PiezaImagen, 0, 0, ac, hc, v.Pic_PiezaMascara, 0, 0, DSTANDNOTSRC);
}

// Frame pieces (numbers up to N²) take the inverse of the cell's figure in Pic_Mascara,
// figures take it as it is: the two masks of a cell are complementary.
void EnmascaraDoble(VentanaTeselora& v, const Pieza& p, int numero) {
    const int w = G.AnchoPieza, h = G.AltoPieza;
    const uint32_t rop = numero <= G.NroPiezas / 2.0 ? NOTSRCCOPY : SRCCOPY;
    BitBlt(v.Pic_PiezaMascara, 0, 0, w, h, v.Pic_Mascara, 0, 0, rop);
    BitBlt(v.Pic_PiezaImagen, 0, 0, w, h, Fuente(v), p.XOrigen, p.YOrigen, SRCCOPY);
    BitBlt(v.Pic_PiezaImagen, 0, 0, w, h, v.Pic_PiezaMascara, 0, 0, DSTANDNOTSRC);
}

}  // namespace

void DibujaMascaraIrregular(Surface& mascara, int16_t numero) {
    MascaraIrregular(mascara, Teselora(), G.Piezas(numero));
}

void EnmascaraPieza(int16_t Pieza) {
    VentanaTeselora& v = Teselora();
    const int numero = G.Orden(Pieza);
    const ::Pieza& p = G.Piezas(numero);
    if (G.TipoPieza < 2) {
        EnmascaraIrregular(v, p);
    } else {
        EnmascaraDoble(v, p, numero);
    }
}
