#include "tests/support/inspeccion.h"

#include <vector>

#include "core/comun.h"
#include "imaging/piezas.h"
#include "platform/raster/raster.h"
#include "shell/ventana.h"

int ArmaPuzzle(Color fondo) {
    VentanaTeselora& v = Teselora();
    v.Pic_Imagen.SelectClipRgn(nullptr);
    v.Pic_Imagen.SetPicture(Picture{}, false);
    v.Pic_Imagen.Resize(G.AnchoImagen, G.AltoImagen);
    v.Pic_Imagen.SetBackColor(fondo);
    for (int i = 1; i <= G.NroPiezas; ++i) {
        Pieza& p = G.Piezas(i);
        p.X = p.XOrigen;
        p.Y = p.YOrigen;
    }
    for (int k = G.NroPiezas; k >= 1; --k) {
        if (G.TipoPieza != 0) EnmascaraPieza(static_cast<int16_t>(k));
        MuestraPieza(v.Pic_Imagen, static_cast<int16_t>(k));
    }
    const uint32_t hueco = PixelFromColor(fondo);
    int huecos = 0;
    const uint32_t* px = v.Pic_Imagen.Bits();
    for (size_t i = 0, n = static_cast<size_t>(v.Pic_Imagen.Width()) * v.Pic_Imagen.Height(); i < n; ++i) {
        if (px[i] == hueco) ++huecos;
    }
    return huecos;
}

Picture HojaDePiezas() {
    VentanaTeselora& v = Teselora();
    constexpr int SEPARA = 4;
    constexpr Color GRIS = RGB(0x80, 0x80, 0x80);
    const int n = G.PiezasLado, ac = G.AnchoCelda, hc = G.AltoCelda;
    const int bloques = G.PiezasDobles != 0 ? 2 : 1;
    const int anchoHueco = 2 * ac + 3 * SEPARA, altoHueco = hc + SEPARA;
    Surface hoja(n * anchoHueco + SEPARA, bloques * n * altoHueco + SEPARA + (bloques - 1) * SEPARA);
    hoja.SetBackColor(GRIS);

    // The stacking position of every piece number.
    std::vector<int> posicion(static_cast<size_t>(G.NroPiezas) + 1, 0);
    for (int k = 1; k <= G.NroPiezas; ++k) posicion[static_cast<size_t>(G.Orden(k))] = k;

    const int celdas = n * n;
    for (int numero = 1; numero <= G.NroPiezas; ++numero) {
        const int k = posicion[static_cast<size_t>(numero)];
        if (k == 0) continue;
        const Pieza& p = G.Piezas(numero);
        const int c = G.AnchoPieza > 0 ? p.XOrigen / G.AnchoPieza : 0;
        const int r = G.AltoPieza > 0 ? p.YOrigen / G.AltoPieza : 0;
        const int bloque = numero > celdas ? 1 : 0;
        const int x = SEPARA + c * anchoHueco, y = SEPARA + (bloque * n + r) * altoHueco + bloque * SEPARA;
        if (G.TipoPieza != 0) {
            EnmascaraPieza(static_cast<int16_t>(k));
            BitBlt(hoja, x, y, ac, hc, v.Pic_PiezaMascara, 0, 0, SRCCOPY);
            BitBlt(hoja, x + ac + SEPARA, y, ac, hc, v.Pic_PiezaImagen, 0, 0, SRCCOPY);
        } else {  // rectangles have no mask: a black one, and their own pixels
            hoja.Line(x, y, x + ac - 1, y + hc - 1, RGB(0, 0, 0), LineBox::BF);
            BitBlt(hoja, x + ac + SEPARA, y, ac, hc, v.Pic_Bitmap, p.XOrigen, p.YOrigen, SRCCOPY);
        }
    }
    return hoja.Image();
}
