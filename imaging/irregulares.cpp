// Irregular pieces: the two knob templates, the probes that correct them to the pixels the
// arcs really produced, and the seams on Pic_Bitmap.
//
// Every edge of length L carries two flat shoulders (half ellipses at 22% and 78% of the
// edge, radius 0.22 L, bulging away from the head) and a round head 0.09 L off the edge,
// radius 0.115 L. Pieces alternate like a chessboard: template A (c + r even) has tabs top and
// bottom and sockets left and right, template B the reverse.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <vector>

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

namespace {

// One template's cell with a rim of HOLGURA pixels, a byte a pixel: room for the outline's
// two-pixel lines where a tab reaches its cell's edge.
constexpr int HOLGURA = 4;

struct Lienzo {
    int ancho, alto;
    std::vector<uint8_t> px;
    Lienzo(int a, int h) : ancho(a), alto(h), px(static_cast<size_t>(a) * h, 0) {}
    uint8_t& operator()(int x, int y) { return px[static_cast<size_t>(y) * ancho + x]; }
};

enum : uint8_t { AJENO = 0, LINEA = 1, DENTRO = 2, BURBUJA = 3 };

// Whether each pixel has one for which `es` holds within d steps to any of the eight
// neighbours: a pass along the rows, then one along the columns.
template <typename Es>
std::vector<uint8_t> Cerca(const Lienzo& l, int d, Es es) {
    const int a = l.ancho, h = l.alto;
    std::vector<uint8_t> fila(l.px.size(), 0), cerca(l.px.size(), 0);
    std::vector<int> suma(static_cast<size_t>(std::max(a, h)) + 1, 0);
    int* const s = suma.data();
    for (int y = 0; y < h; ++y) {
        const size_t f = static_cast<size_t>(y) * a;
        for (int x = 0; x < a; ++x) s[x + 1] = s[x] + (es(f + x) ? 1 : 0);
        for (int x = 0; x < a; ++x) fila[f + x] = s[std::min(a, x + d + 1)] > s[std::max(0, x - d)];
    }
    for (int x = 0; x < a; ++x) {
        for (int y = 0; y < h; ++y) s[y + 1] = s[y] + fila[static_cast<size_t>(y) * a + x];
        for (int y = 0; y < h; ++y) cerca[static_cast<size_t>(y) * a + x] = s[std::min(h, y + d + 1)] > s[std::max(0, y - d)];
    }
    return cerca;
}

// A line's pixel is on the piece's outline when the piece (DENTRO) lies within three pixels of
// it, or within one more than the nearest other part: where lines meet or run side by side
// they make blobs wider than the two-pixel line. Distances are steps to any of the eight
// neighbours (the larger of the two distances along the axes), up to 16; those up to three
// and two the caller has looked at already. For the pixels of such a blob.
bool EnElContorno(const Lienzo& zona, const Lienzo& linea, int x, int y) {
    auto hay = [&](int d, bool suya) {  // a pixel of the piece, or of another part, d away or less
        for (int v = std::max(0, y - d); v <= std::min(zona.alto - 1, y + d); ++v) {
            for (int u = std::max(0, x - d); u <= std::min(zona.ancho - 1, x + d); ++u) {
                const size_t i = static_cast<size_t>(v) * zona.ancho + u;
                if (suya ? zona.px[i] == DENTRO : !linea.px[i] && zona.px[i] != DENTRO) return true;
            }
        }
        return false;
    };
    for (int d = 4; d <= 16; ++d) {  // inside a blob of lines: which part comes first
        if (hay(d - 2, false)) return false;
        if (hay(d, true)) return true;
    }
    return false;
}

// Whether the pixels set in `l` (none on its rim) are one region, pixels touching at a corner
// joined.
bool UnaSola(const Lienzo& l) {
    const int a = l.ancho;
    std::vector<uint8_t> visto(l.px.size(), 0);
    std::vector<int> pendientes;
    int total = 0, primero = -1;
    for (int i = 0; i < static_cast<int>(l.px.size()); ++i) {
        if (!l.px[static_cast<size_t>(i)]) continue;
        ++total;
        if (primero < 0) primero = i;
    }
    if (primero < 0) return true;
    int alcanzados = 0;
    visto[static_cast<size_t>(primero)] = 1;
    pendientes.push_back(primero);
    while (!pendientes.empty()) {
        const int i = pendientes.back();
        pendientes.pop_back();
        ++alcanzados;
        for (const int d : {-1, 1, -a, a, -a - 1, -a + 1, a - 1, a + 1}) {
            const auto j = static_cast<size_t>(i + d);
            if (!l.px[j] || visto[j]) continue;
            visto[j] = 1;
            pendientes.push_back(i + d);
        }
    }
    return alcanzados == total;
}

// A piece's mask is one region, pixels touching at a corner joined: a part of it that the
// outline's lines cut off from the rest (a tab's head closed up, a template pixel past a line
// that was trimmed around it) is joined to the largest part by the shortest way over the
// outline's own pixels, shared with the neighbour there. `suyo` spans the cell with the rim.
void UneTrozos(Lienzo& suyo, Lienzo& zona, int ac, int hc) {
    const int ancho = suyo.ancho;
    const int vecinas[] = {-1, 1, -ancho, ancho, -ancho - 1, -ancho + 1, ancho - 1, ancho + 1};
    auto enCelda = [&](int i) {
        const int u = i % ancho, v = i / ancho;
        return u >= HOLGURA && v >= HOLGURA && u < HOLGURA + ac && v < HOLGURA + hc;
    };
    for (int vuelta = 0; vuelta < 64; ++vuelta) {
        if (vuelta == 0 && UnaSola(suyo)) return;
        // The parts, numbered from 1; the largest is kept as it is.
        std::vector<int> trozo(suyo.px.size(), 0), pendientes;
        int trozos = 0, mayor = 0;
        size_t tamanoMayor = 0;
        for (size_t i = 0; i < suyo.px.size(); ++i) {
            if (!suyo.px[i] || trozo[i]) continue;
            trozo[i] = ++trozos;
            pendientes.assign(1, static_cast<int>(i));
            size_t tamano = 0;
            while (!pendientes.empty()) {
                const int j = pendientes.back();
                pendientes.pop_back();
                ++tamano;
                for (const int d : vecinas) {  // suyo is empty on the rim: no bounds to test
                    const int q = j + d;
                    if (!suyo.px[static_cast<size_t>(q)] || trozo[static_cast<size_t>(q)]) continue;
                    trozo[static_cast<size_t>(q)] = trozos;
                    pendientes.push_back(q);
                }
            }
            if (tamano > tamanoMayor) tamanoMayor = tamano, mayor = trozos;
        }
        if (trozos <= 1) return;
        // From the largest part over the outline's pixels to the nearest other part.
        std::vector<int> desde(suyo.px.size(), -2);
        std::deque<int> cola;
        for (size_t i = 0; i < suyo.px.size(); ++i) {
            if (trozo[i] == mayor) desde[i] = -1, cola.push_back(static_cast<int>(i));
        }
        int llegada = -1;
        while (!cola.empty() && llegada < 0) {
            const int j = cola.front();
            cola.pop_front();
            for (const int d : vecinas) {
                const int q = j + d;
                if (!enCelda(q) || desde[static_cast<size_t>(q)] != -2) continue;
                const auto uq = static_cast<size_t>(q);
                if (trozo[uq] != 0) {  // another part
                    llegada = j;
                    break;
                }
                if (zona.px[uq] != LINEA && zona.px[uq] != BURBUJA) continue;
                desde[uq] = j;
                cola.push_back(q);
            }
        }
        if (llegada < 0) return;
        for (int j = llegada; desde[static_cast<size_t>(j)] >= -1 && trozo[static_cast<size_t>(j)] != mayor;
             j = desde[static_cast<size_t>(j)]) {
            suyo.px[static_cast<size_t>(j)] = 1;
        }
    }
}

// What the outline on the picture, closed, gives a piece of template k (0 A, 1 B) in its cell
// with the rim: DENTRO the pixels it encloses, LINEA its own pixels on the piece's outline,
// AJENO the rest. False when the outline does not close around the piece.
bool ZonaDelContorno(int k, Lienzo& zona) {
    const int w = G.AnchoPieza, h = G.AltoPieza, c = 2 + k, r = 2;  // c + r even for A
    // In the picture's line colour, whose figures the outlines on the picture already laid down.
    const Color tinta = G.ColorLinea & 0xFFFFFF;
    Surface lienzo(zona.ancho, zona.alto);
    lienzo.SetBackColor(tinta == NEGRO ? BLANCO : NEGRO);
    DibujaCosturas(lienzo, tinta, c - 1, c + 1, r - 1, r + 1, c * w - G.MargenX - HOLGURA,
                   r * h - G.MargenY - HOLGURA, true);
    Lienzo linea(zona.ancho, zona.alto);
    const uint32_t pixelTinta = PixelFromColor(tinta) & 0xFFFFFF;
    for (int y = 0; y < zona.alto; ++y) {
        const uint32_t* fila = lienzo.Bits() + static_cast<size_t>(y) * lienzo.Stride();
        for (int x = 0; x < zona.ancho; ++x) linea(x, y) = (fila[x] & 0xFFFFFF) == pixelTinta;
    }
    // The pixels reached from (x, y) without crossing a line, as a flood fill reaches them,
    // become `marca` (and go to `llenos` when asked); answers whether the fill reached the rim.
    // `visto` holds the lines too, so that one look tells whether a fill may go on.
    Lienzo visto = linea, orilla(zona.ancho, zona.alto);
    for (int y = 0; y < zona.alto; ++y) orilla(0, y) = orilla(zona.ancho - 1, y) = 1;
    for (int x = 0; x < zona.ancho; ++x) orilla(x, 0) = orilla(x, zona.alto - 1) = 1;
    std::vector<int> pendientes, llenos;
    pendientes.reserve(zona.px.size());
    const int a = zona.ancho;
    uint8_t* const vis = visto.px.data();
    uint8_t* const zon = zona.px.data();
    const uint8_t* const ori = orilla.px.data();
    auto llena = [&](int x, int y, uint8_t marca, bool apunta) {
        bool borde = false;
        llenos.clear();
        const int inicio = y * a + x;
        if (vis[inicio]) return borde;
        vis[inicio] = 1;
        pendientes.assign(1, inicio);
        while (!pendientes.empty()) {
            const int i = pendientes.back();
            pendientes.pop_back();
            zon[i] = marca;
            if (apunta) llenos.push_back(i);
            int vecinas[] = {i - 1, i + 1, i - a, i + a};
            if (ori[i]) {  // on the rim: only the neighbours within
                borde = true;
                const int px = i % a, py = i / a;
                if (px == 0) vecinas[0] = -1;
                if (px == a - 1) vecinas[1] = -1;
                if (py == 0) vecinas[2] = -1;
                if (py == zona.alto - 1) vecinas[3] = -1;
            }
            for (const int j : vecinas) {
                if (j < 0 || vis[j]) continue;
                vis[j] = 1;
                pendientes.push_back(j);
            }
        }
        return borde;
    };
    auto en = [](double v) { return static_cast<int>(std::floor(v + 0.5)); };
    // The piece is what its body and its tabs' heads reach (on small pieces the doubled line
    // can close a head's gap); the neighbours' heads in its sockets are theirs. Narrow pieces'
    // sockets can meet in the middle, so the body is also reached from halfway between them and
    // the edges between. Reaching the rim from the piece means its outline is open.
    const double lx = HOLGURA + G.MargenX, t = HOLGURA + G.MargenY;
    const double suyos[5][2] = {
        {lx + RoundEven(w / 2.0), t + RoundEven(h / 2.0)},
        {k == 0 ? lx + 0.5 * w : lx + 0.25 * w, k == 0 ? t + 0.25 * h : t + 0.5 * h},
        {k == 0 ? lx + 0.5 * w : lx + 0.75 * w, k == 0 ? t + 0.75 * h : t + 0.5 * h},
        {k == 0 ? lx + 0.5 * w : lx - 0.09 * h, k == 0 ? t - 0.09 * w : t + 0.5 * h},
        {k == 0 ? lx + 0.5 * w : lx + w + 0.09 * h, k == 0 ? t + h + 0.09 * w : t + 0.5 * h},
    };
    const double ajenos[2][2] = {
        {k == 0 ? lx + 0.09 * h : lx + 0.5 * w, k == 0 ? t + 0.5 * h : t + 0.09 * w},
        {k == 0 ? lx + w - 0.09 * h : lx + 0.5 * w, k == 0 ? t + 0.5 * h : t + h - 0.09 * w},
    };
    for (const auto& [x, y] : suyos) {
        if (llena(en(x), en(y), DENTRO, false)) return false;
    }
    for (const auto& [x, y] : ajenos) llena(en(x), en(y), AJENO, false);
    // What no fill reached and lines shut in is the inside of a knob closed up on the pixel
    // grid, too small to hold its centre: part of the line, and BURBUJA where it is not on the
    // piece's outline, for the piece to keep what its template has of it.
    Lienzo burbuja(zona.ancho, zona.alto);
    for (int i = 0; i < static_cast<int>(zona.px.size()); ++i) {
        if (vis[i] || llena(i % a, i / a, AJENO, true)) continue;
        for (const int j : llenos) linea.px[static_cast<size_t>(j)] = burbuja.px[static_cast<size_t>(j)] = 1;
    }
    const std::vector<uint8_t> suyoA3 = Cerca(zona, 3, [&](size_t i) { return zona.px[i] == DENTRO; });
    const std::vector<uint8_t> otroA2 = Cerca(zona, 2, [&](size_t i) { return !linea.px[i] && zona.px[i] != DENTRO; });
    for (int y = 0; y < zona.alto; ++y) {
        for (int x = 0; x < zona.ancho; ++x) {
            const size_t i = static_cast<size_t>(y) * zona.ancho + x;
            if (linea.px[i] && (suyoA3[i] || (!otroA2[i] && EnElContorno(zona, linea, x, y)))) zona.px[i] = LINEA;
        }
    }
    for (size_t i = 0; i < zona.px.size(); ++i) {
        if (burbuja.px[i] && zona.px[i] == AJENO) zona.px[i] = BURBUJA;
    }
    return true;
}

}  // namespace

// The templates come from arcs of their own and the outlines on the picture from the seams'
// arcs, and the two part by a pixel here and there: B's sockets are cut wider than the tabs that
// fill them, the probes move a tab a pixel away from its line, and where a knob meets its
// shoulders a template reaches past the line. So each template is made to agree with the
// outline drawn around a piece of its kind: it loses what lies beyond that outline and takes
// everything the outline encloses, and those of the outline's own pixels that no neighbour
// takes. The outlines repeat from cell to cell by whole pixels: what holds around one piece
// holds around all, and every pixel of the puzzle belongs to a piece.
void CasaPlantillas() {
    Surface& t = Teselora().Pic_Temporal;
    const int w = G.AnchoPieza, h = G.AltoPieza, ac = G.AnchoCelda, hc = G.AltoCelda;
    const int ancho = ac + 2 * HOLGURA, alto = hc + 2 * HOLGURA;
    std::vector<Lienzo> zona(2, Lienzo(ancho, alto)), propia(2, Lienzo(ancho, alto));
    for (int k = 0; k < 2; ++k) {
        if (!ZonaDelContorno(k, zona[k])) return;
        for (int y = 0; y < hc; ++y) {
            const uint32_t* fila = t.Bits() + static_cast<size_t>(y) * t.Stride() + k * ac;
            for (int x = 0; x < ac; ++x) {
                propia[k](x + HOLGURA, y + HOLGURA) =
                    (fila[x] & 0xFFFFFF) == 0 && zona[k](x + HOLGURA, y + HOLGURA) != AJENO;
            }
        }
    }
    for (int k = 0; k < 2; ++k) {
        // The piece: its template within its outline, everything the outline encloses, and the
        // outline's pixels that no neighbour takes (the other template beside it, above and
        // below, its own at the corners) and that join it, so that its mask has no loose
        // pixels, nor slivers shut in that its straightened edges could not fill.
        auto tomado = [&](int u, int v) {
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const int x = u - dx * w, y = v - dy * h;
                    if ((dx != 0 || dy != 0) && x >= 0 && y >= 0 && x < ancho && y < alto &&
                        propia[(k + dx + dy + 2) % 2](x, y)) {
                        return true;
                    }
                }
            }
            return false;
        };
        Lienzo suyo(ancho, alto), libre(ancho, alto);
        for (int v = HOLGURA; v < HOLGURA + hc; ++v) {
            for (int u = HOLGURA; u < HOLGURA + ac; ++u) {
                const uint8_t z = zona[k](u, v);
                suyo(u, v) = propia[k](u, v) || z == DENTRO;
                libre(u, v) = !suyo(u, v) && (z == LINEA || z == BURBUJA) && !tomado(u, v);
            }
        }
        std::vector<int> pendientes;
        for (int v = HOLGURA; v < HOLGURA + hc; ++v) {
            for (int u = HOLGURA; u < HOLGURA + ac; ++u) {
                if (suyo(u, v) && (libre(u - 1, v) || libre(u + 1, v) || libre(u, v - 1) || libre(u, v + 1))) {
                    pendientes.push_back(v * ancho + u);
                }
            }
        }
        while (!pendientes.empty()) {
            const int i = pendientes.back();
            pendientes.pop_back();
            for (const int j : {i - 1, i + 1, i - ancho, i + ancho}) {
                const auto q = static_cast<size_t>(j);
                if (!libre.px[q]) continue;
                libre.px[q] = 0;
                suyo.px[q] = 1;
                pendientes.push_back(j);
            }
        }
        // A neighbour's line pixel with the piece on both sides is the piece's too: the pieces
        // on the puzzle's border have no neighbour there, and their straightened edges' fills
        // would not reach it.
        for (bool otra = true; otra;) {
            otra = false;
            for (int v = HOLGURA; v < HOLGURA + hc; ++v) {
                for (int u = HOLGURA; u < HOLGURA + ac; ++u) {
                    if (suyo(u, v) || (zona[k](u, v) != LINEA && zona[k](u, v) != BURBUJA)) continue;
                    if (!(suyo(u - 1, v) && suyo(u + 1, v)) && !(suyo(u, v - 1) && suyo(u, v + 1))) continue;
                    suyo(u, v) = 1;
                    otra = true;
                }
            }
        }
        UneTrozos(suyo, zona[k], ac, hc);
        uint32_t* bits = t.Bits();
        for (int y = 0; y < hc; ++y) {
            uint32_t* fila = bits + static_cast<size_t>(y) * t.Stride() + k * ac;
            for (int x = 0; x < ac; ++x) fila[x] = PixelFromColor(suyo(x + HOLGURA, y + HOLGURA) ? NEGRO : BLANCO);
        }
    }
}

namespace {

// One arc of a seam on the board: centre, radius, aspect and angles in degrees.
struct ArcoCostura {
    double x, y, radio, aspecto, desde, hasta;
};

// Where the arc's end at `grados` lies: where the ray at that angle meets its ellipse.
void Extremo(const ArcoCostura& a, double grados, double& x, double& y) {
    const double rx = a.aspecto < 1 ? a.radio : a.radio / a.aspecto, ry = a.aspecto < 1 ? a.radio * a.aspecto : a.radio;
    const double cx = std::cos(grados * GRADO), cy = std::sin(grados * GRADO);
    const double t = 1 / std::sqrt(cx * cx / (rx * rx) + cy * cy / (ry * ry));
    x = a.x + t * cx;
    y = a.y - t * cy;
}

// A seam's two shoulders and its head, the seam running from `extremos[0]` to `extremos[1]`.
// On large pieces a shoulder can end a few pixels short of the head it is meant to meet, inside
// the head's gap, and where the probes moved a shoulder it can end a pixel off the corner where
// four pieces meet: `cerrar` joins each shoulder's end nearer the head to the head's nearer end,
// and its other end to the seam's end beside it, so that the outline encloses every piece.
void DibujaCostura(Surface& s, Color color, const ArcoCostura (&arcos)[3], const double (&extremos)[2][2],
                   bool cerrar) {
    for (const ArcoCostura& a : arcos) DibujaArco(s, a.x, a.y, a.radio, a.aspecto, a.desde, a.hasta, color);
    if (!cerrar) return;
    const ArcoCostura& cabeza = arcos[1];
    double cabeza1[2], cabeza2[2];
    Extremo(cabeza, cabeza.desde, cabeza1[0], cabeza1[1]);
    Extremo(cabeza, cabeza.hasta, cabeza2[0], cabeza2[1]);
    auto d2 = [](double x1, double y1, double x2, double y2) { return (x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2); };
    for (const int i : {0, 2}) {
        double e[2][2];
        Extremo(arcos[i], arcos[i].desde, e[0][0], e[0][1]);
        Extremo(arcos[i], arcos[i].hasta, e[1][0], e[1][1]);
        const bool primero = d2(e[0][0], e[0][1], cabeza.x, cabeza.y) < d2(e[1][0], e[1][1], cabeza.x, cabeza.y);
        const double* cerca = primero ? e[0] : e[1];
        const double* lejos = primero ? e[1] : e[0];
        const double* fin = d2(cerca[0], cerca[1], cabeza1[0], cabeza1[1]) < d2(cerca[0], cerca[1], cabeza2[0], cabeza2[1])
                                ? cabeza1
                                : cabeza2;
        s.Line(cerca[0], cerca[1], fin[0], fin[1], color);
        const double* esquina = extremos[i / 2];
        s.Line(lejos[0], lejos[1], esquina[0], esquina[1], color);
    }
}

}  // namespace

// Each seam is drawn twice, the second time a pixel further up or left: two-pixel lines.
// The piece right of or below a seam uses template A when c + r is even, so s = +1 there.
void DibujaCosturas(Surface& s, Color color, int c0, int c1, int r0, int r1, int ox, int oy, bool cerrar) {
    const double w = G.AnchoPieza, h = G.AltoPieza;
    for (int r = r0 + 1; r <= r1; ++r) {
        for (int c = c0; c <= c1; ++c) {
            const int z = (c + r) % 2 == 0 ? 1 : -1;
            const double x0 = c * w - ox, y = r * h - oy;
            for (const double d : {0.0, 1.0}) {
                const double hombro[] = {ASPECTO_HORIZONTAL, 89.0 * z + 90, 89.0 * z + 270};
                DibujaCostura(s, color,
                              {{x0 + 0.22 * w, y - d, 0.22 * w, hombro[0], hombro[1], hombro[2]},
                               {x0 + 0.5 * w, y - 0.09 * w * z - d, 0.115 * w, 1, 90.0 * z + 210, 95.0 * z + 150},
                               {x0 + 0.78 * w - G.AjusteX, y - d, 0.22 * w, hombro[0], hombro[1], hombro[2]}},
                              {{x0, y - d}, {x0 + w, y - d}}, cerrar);
            }
        }
    }
    for (int c = c0 + 1; c <= c1; ++c) {
        for (int r = r0; r <= r1; ++r) {
            const int z = (c + r) % 2 == 0 ? 1 : -1;
            const double x = c * w - ox, y0 = r * h - oy;
            for (const double d : {0.0, 1.0}) {
                const double hombro[] = {ASPECTO_VERTICAL, 180.0 - 90 * z, 180.0 + 90 * z};
                DibujaCostura(s, color,
                              {{x - d, y0 + 0.22 * h, 0.22 * h, hombro[0], hombro[1], hombro[2]},
                               {x + 0.09 * h * z - d, y0 + 0.5 * h, 0.115 * h, 1, 90.0 * z + 130, 240.0 - 90 * z},
                               {x - d, y0 + 0.78 * h - G.AjusteY, 0.22 * h, hombro[0], hombro[1], hombro[2]}},
                              {{x - d, y0}, {x - d, y0 + h}}, cerrar);
            }
        }
    }
}

void DibujaIrregulares() {
    Surface& bm = Teselora().Pic_Bitmap;
    bm.Line(0, 0, G.AnchoImagen - 1, G.AltoImagen - 1, G.ColorLinea, LineBox::B);
    DibujaCosturas(bm, G.ColorLinea, 0, G.PiezasLado - 1, 0, G.PiezasLado - 1, 0, 0, false);
}
