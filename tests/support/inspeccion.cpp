#include "tests/support/inspeccion.h"

#include <algorithm>
#include <set>
#include <vector>

#include "core/comun.h"
#include "imaging/piezas.h"
#include "platform/raster/raster.h"
#include "shell/ventana.h"

Picture MascaraDeImagen() {
    Picture m{G.AnchoImagen, G.AltoImagen, {}};
    m.pixels.resize(static_cast<size_t>(m.width) * m.height);
    for (int y = 0; y < m.height; ++y) {
        for (int x = 0; x < m.width; ++x) m.pixels[static_cast<size_t>(y) * m.width + x] = PixelFromColor(PuntoDeMascara(x, y));
    }
    return m;
}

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

std::string ProblemaMascara(int16_t k) {
    EnmascaraPieza(k);
    const Surface& m = Teselora().Pic_PiezaMascara;
    const int ac = m.Width(), hc = m.Height(), ancho = ac + 2;
    // The black pixels as 1 in a grid a pixel larger on every side, so that the walk below needs
    // no bounds; a pixel reached becomes 2. Kept between calls: the sweep makes millions.
    static std::vector<uint8_t> celda;
    static std::vector<int> pendientes;
    celda.assign(static_cast<size_t>(ancho) * (hc + 2), 0);
    int negros = 0;
    for (int y = 0; y < hc; ++y) {
        const uint32_t* fila = m.Bits() + static_cast<size_t>(y) * m.Stride();
        uint8_t* destino = celda.data() + static_cast<size_t>(y + 1) * ancho + 1;
        for (int x = 0; x < ac; ++x) negros += destino[x] = (fila[x] & 0xFFFFFF) == 0;
    }
    if (negros == 0) return "empty";

    // A point in the piece and one outside it: the centre of the piece's rectangle and the
    // corner of its cell, the other way round for a frame, whose figure holds the centre. A
    // fill that escapes from the piece blackens the corner with the rest of its outside.
    const bool marco = G.PiezasDobles != 0 && G.Orden(k) <= G.NroPiezas / 2;
    const int xc = G.MargenX + G.AnchoPieza / 2, yc = G.MargenY + G.AltoPieza / 2;
    const int x0 = marco ? 0 : xc, y0 = marco ? 0 : yc, xf = marco ? xc : 0, yf = marco ? yc : 0;
    auto punto = [](int x, int y) { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; };
    auto indice = [ancho](int x, int y) { return (y + 1) * ancho + x + 1; };
    if (celda[static_cast<size_t>(indice(x0, y0))] != 1) return punto(x0, y0) + " is not in the piece";
    if (celda[static_cast<size_t>(indice(xf, yf))] != 0) return "covers its cell: " + punto(xf, yf) + " is in the piece";

    // The region connected to that point must be all the black there is. Pixels touching at a
    // corner count as connected: the outlines are lines of such pixels.
    const int vecinos[] = {1, -1, ancho, -ancho, ancho + 1, ancho - 1, 1 - ancho, -1 - ancho};
    const int inicio = indice(x0, y0);
    pendientes.assign(1, inicio);
    celda[static_cast<size_t>(inicio)] = 2;
    int alcanzados = 0;
    while (!pendientes.empty()) {
        const int i = pendientes.back();
        pendientes.pop_back();
        ++alcanzados;
        for (const int d : vecinos) {
            uint8_t& v = celda[static_cast<size_t>(i + d)];
            if (v != 1) continue;
            v = 2;
            pendientes.push_back(i + d);
        }
    }
    if (alcanzados == negros) return "";
    const auto aparte = static_cast<int>(std::find(celda.begin(), celda.end(), 1) - celda.begin());
    return std::to_string(negros - alcanzados) + " of its " + std::to_string(negros) + " pixels apart from " +
           punto(x0, y0) + ", the first at " + punto(aparte % ancho - 1, aparte / ancho - 1);
}

std::vector<std::string> MascarasRotas() {
    std::vector<std::string> rotas;
    if (G.TipoPieza == 0) return rotas;
    for (int k = 1; k <= G.NroPiezas; ++k) {
        const std::string problema = ProblemaMascara(static_cast<int16_t>(k));
        if (problema.empty()) continue;
        const Pieza& p = G.Piezas(G.Orden(k));
        rotas.push_back("piece " + std::to_string(G.Orden(k)) + " (column " + std::to_string(p.XOrigen / G.AnchoPieza) +
                        ", row " + std::to_string(p.YOrigen / G.AltoPieza) + "): " + problema);
    }
    return rotas;
}

std::vector<std::pair<int, int>> TamanosDelBarrido() {
    std::set<std::pair<int, int>> tamanos;
    for (int ancho = 320; ancho <= 1024; ancho += 16) {
        for (int alto = 240; alto <= 768; alto += 16) tamanos.emplace(ancho, alto);
        tamanos.emplace(ancho, ancho * 3 / 4);
    }
    return {tamanos.begin(), tamanos.end()};
}
