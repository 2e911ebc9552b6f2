#include "tests/support/inspeccion.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "core/comun.h"
#include "imaging/corte.h"
#include "imaging/piezas.h"
#include "platform/system/numeric.h"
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

namespace {

// Whether the outline's pixel (x, y) is on the outline of the part `suya`: that part lies
// within two pixels of it, or within one more than the nearest part (where lines meet or run
// along the picture's border they make blobs wider than two pixels).
bool EnSuContorno(const std::vector<int>& parte, int aw, int ah, int x, int y, int suya) {
    int cercana = -1;
    for (int d = 1; d <= 16; ++d) {
        bool otra = false;
        for (int dy = -d; dy <= d; ++dy) {
            for (int dx = -d; dx <= d; ++dx) {
                if (std::max(std::abs(dx), std::abs(dy)) != d) continue;
                const int xx = x + dx, yy = y + dy;
                if (xx < 0 || yy < 0 || xx >= aw || yy >= ah) continue;
                const int p = parte[static_cast<size_t>(yy) * aw + xx];
                if (p == suya) return d <= 3 || (cercana > 0 && d <= cercana + 1) || cercana < 0;
                otra = otra || p > 0;
            }
        }
        if (otra && cercana < 0) cercana = d;
        if (cercana > 0 && d > std::max(3, cercana + 1)) return false;
    }
    return false;
}

}  // namespace

Encaje RevisaEncaje() {
    VentanaTeselora& v = Teselora();
    const int n = G.PiezasLado, w = G.AnchoPieza, h = G.AltoPieza, aw = G.AnchoImagen, ah = G.AltoImagen;
    Surface lineas(aw, ah);
    lineas.SetBackColor(RGB(0xFF, 0xFF, 0xFF));
    lineas.Line(0, 0, aw - 1, ah - 1, RGB(0, 0, 0), LineBox::B);
    DibujaCosturas(lineas, RGB(0, 0, 0), 0, n - 1, 0, n - 1, 0, 0, true);

    // Each pixel's part: -1 the line, 0 none yet, else 1 + the cell's index r n + c.
    constexpr int LINEA = -1;
    std::vector<int> parte(static_cast<size_t>(aw) * ah, 0);
    for (size_t i = 0; i < parte.size(); ++i) {
        if ((lineas.Bits()[i] & 0xFFFFFF) == 0) parte[i] = LINEA;
    }
    std::vector<size_t> pendientes;
    auto llena = [&](int x, int y, int marca) {
        if (x < 0 || y < 0 || x >= aw || y >= ah || parte[static_cast<size_t>(y) * aw + x] != 0) return;
        pendientes.assign(1, static_cast<size_t>(y) * aw + x);
        parte[pendientes[0]] = marca;
        while (!pendientes.empty()) {
            const size_t i = pendientes.back();
            pendientes.pop_back();
            const int px = static_cast<int>(i % aw), py = static_cast<int>(i / aw);
            const size_t vecinos[] = {i - 1, i + 1, i - aw, i + aw};
            const bool dentro[] = {px > 0, px < aw - 1, py > 0, py < ah - 1};
            for (int k = 0; k < 4; ++k) {
                if (!dentro[k] || parte[vecinos[k]] != 0) continue;
                parte[vecinos[k]] = marca;
                pendientes.push_back(vecinos[k]);
            }
        }
    };
    auto en = [](double v) { return static_cast<int>(std::floor(v + 0.5)); };
    // Each body from its centre and, as narrow pieces' sockets can meet in the middle, from
    // halfway between the sockets and the edges between them.
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            const double x0 = c * double(w), y0 = r * double(h);
            const bool a = (c + r) % 2 == 0;  // sockets left and right
            llena(c * w + RoundEven(w / 2.0), r * h + RoundEven(h / 2.0), 1 + r * n + c);
            llena(en(x0 + (a ? 0.5 : 0.25) * w), en(y0 + (a ? 0.25 : 0.5) * h), 1 + r * n + c);
            llena(en(x0 + (a ? 0.5 : 0.75) * w), en(y0 + (a ? 0.75 : 0.5) * h), 1 + r * n + c);
        }
    }
    // A head's centre lies beyond the seam from the piece whose tab it is.
    for (int r = 1; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            const int z = (c + r) % 2 == 0 ? 1 : -1;
            llena(en(c * double(w) + 0.5 * w), en(r * double(h) - 0.09 * w * z), 1 + (z == 1 ? r : r - 1) * n + c);
        }
    }
    for (int c = 1; c < n; ++c) {
        for (int r = 0; r < n; ++r) {
            const int z = (c + r) % 2 == 0 ? 1 : -1;
            llena(en(c * double(w) + 0.09 * h * z), en(r * double(h) + 0.5 * h), 1 + r * n + (z == 1 ? c - 1 : c));
        }
    }
    // What no such point reaches is the inside of a knob closed up on the pixel grid: either
    // piece beside it may hold it.
    constexpr int BURBUJA = -2;
    for (int y = 0; y < ah; ++y) {
        for (int x = 0; x < aw; ++x) llena(x, y, BURBUJA);
    }

    Encaje e;
    auto ejemplo = [&e](const std::string& texto) {
        if (e.huecos + e.fuera <= 5) e.ejemplos += texto + "; ";
    };
    std::vector<uint8_t> cubierto(parte.size(), 0);
    const Surface& m = v.Pic_PiezaMascara;
    for (int k = 1; k <= G.NroPiezas; ++k) {
        EnmascaraPieza(static_cast<int16_t>(k));
        const Pieza& p = G.Piezas(G.Orden(k));
        const int c = p.XOrigen / w, r = p.YOrigen / h, suya = 1 + r * n + c;
        for (int v2 = 0; v2 < m.Height(); ++v2) {
            for (int u = 0; u < m.Width(); ++u) {
                if ((m.Bits()[static_cast<size_t>(v2) * m.Stride() + u] & 0xFFFFFF) != 0) continue;
                const int x = p.XOrigen - G.MargenX + u, y = p.YOrigen - G.MargenY + v2;
                bool bien = x >= 0 && y >= 0 && x < aw && y < ah;
                if (bien) {
                    const size_t i = static_cast<size_t>(y) * aw + x;
                    cubierto[i] = 1;
                    // The straightened edges run along the box within the piece's own span, up
                    // to the seams' two-pixel lines at its ends, over the shoulders that meet
                    // the box almost along it.
                    const bool caja = std::min({x, y, aw - 1 - x, ah - 1 - y}) <= 2 && x >= p.XOrigen - 3 &&
                                      x <= p.XOrigen + w + 2 && y >= p.YOrigen - 3 && y <= p.YOrigen + h + 2;
                    bien = parte[i] == suya || parte[i] == BURBUJA ||
                           (parte[i] == LINEA && (caja || EnSuContorno(parte, aw, ah, x, y, suya)));
                }
                if (bien) continue;
                ++e.fuera;
                ejemplo("piece at column " + std::to_string(c) + ", row " + std::to_string(r) + " holds (" +
                        std::to_string(x) + ", " + std::to_string(y) + ") beyond its outline");
            }
        }
    }
    for (size_t i = 0; i < cubierto.size(); ++i) {
        if (cubierto[i]) continue;
        ++e.huecos;
        ejemplo("hole at (" + std::to_string(i % aw) + ", " + std::to_string(i / aw) + ")");
    }
    return e;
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

std::vector<std::pair<int, int>> TamanosGrandes() {
    std::set<std::pair<int, int>> tamanos{{1288, 768}, {1202, 1008}, {1842, 1064}, {2482, 1424}, {3762, 2144}, {4096, 2160}};
    for (int ancho = 1280; ancho <= 4096; ancho += 256) {
        for (int alto = 1024; alto <= 2160; alto += 256) tamanos.emplace(ancho, alto);
    }
    return {tamanos.begin(), tamanos.end()};
}
