#include "imaging/sellos.h"

#include <cmath>
#include <memory>
#include <vector>

#include "platform/raster/raster.h"

bool UsaSellos = true;

namespace {

constexpr Color VACIO = RGB(0, 0, 0);
constexpr Color LLENO = RGB(0xFF, 0xFF, 0xFF);

// One figure's pixels around its grid centre: `mascara` white where the figure is, black
// elsewhere; `tinta` the figure's colour where it is, black elsewhere. Both cropped to what
// was drawn; (dx, dy) is the crop's corner relative to the grid centre.
struct Sello {
    bool arco;
    double radio, aspecto, desde, hasta;
    Color color;
    int pluma;
    bool relleno;
    int dx = 0, dy = 0;
    std::unique_ptr<Surface> mascara{}, tinta{};

    bool Es(bool a, double r, double asp, double d, double h, Color c, int p, bool f) const {
        return arco == a && radio == r && aspecto == asp && desde == d && hasta == h && color == c &&
               pluma == p && relleno == f;
    }
};

std::vector<Sello> guardados;

// Where the primitive puts a real coordinate: rounding to nearest, halves up.
bool Rejilla(double v, int& p) {
    if (!std::isfinite(v) || std::fabs(v) > 1e7) return false;
    p = static_cast<int>(std::floor(v + 0.5));
    return true;
}

const Sello& Busca(bool arco, double radio, Color c, double desde, double hasta, double aspecto, int pluma,
                   bool relleno) {
    for (const Sello& s : guardados) {
        if (s.Es(arco, radio, aspecto, desde, hasta, c, pluma, relleno)) return s;
    }
    // Room for the whole figure around an integer centre, with the pen and the arc ends.
    const double r = std::fabs(radio), a = std::fabs(aspecto);
    const double semi = a < 1 ? r : r / a;
    const double otro = a < 1 ? r * a : r;
    const int medio = static_cast<int>(std::ceil(std::max(semi, otro))) + 3 + pluma;
    Surface dibujo(2 * medio + 1, 2 * medio + 1);
    dibujo.SetBackColor(VACIO);
    dibujo.DrawWidth = pluma;
    dibujo.FillStyle = relleno ? FILLSTYLE_SOLID : FILLSTYLE_TRANSPARENT;
    dibujo.FillColor = LLENO;
    if (arco) {
        dibujo.Circle(medio, medio, radio, LLENO, desde, hasta, aspecto);
    } else {
        dibujo.Ellipse(medio, medio, radio, LLENO, aspecto);
    }
    RectI caja;
    for (int y = 0; y < dibujo.Height(); ++y) {
        for (int x = 0; x < dibujo.Width(); ++x) {
            if (dibujo.Bits()[y * dibujo.Stride() + x] & 0xFFFFFF) caja = Union(caja, RectI{x, y, x + 1, y + 1});
        }
    }
    Sello s{arco, radio, aspecto, desde, hasta, c, pluma, relleno};
    s.dx = caja.left - medio;
    s.dy = caja.top - medio;
    s.mascara = std::make_unique<Surface>(caja.width(), caja.height());
    BitBlt(*s.mascara, 0, 0, caja.width(), caja.height(), dibujo, caja.left, caja.top, SRCCOPY);
    s.tinta = std::make_unique<Surface>(caja.width(), caja.height());
    s.tinta->SetBackColor(c);
    BitBlt(*s.tinta, 0, 0, caja.width(), caja.height(), *s.mascara, 0, 0, SRCAND);
    guardados.push_back(std::move(s));
    return guardados.back();
}

// The figure's pixels take colour c, the rest of the surface is untouched: what the
// primitive does in copy mode.
void Estampa(Surface& s, const Sello& sello, int x, int y) {
    const Surface& m = *sello.mascara;
    if (m.Width() == 0) return;
    BitBlt(s, x + sello.dx, y + sello.dy, m.Width(), m.Height(), m, 0, 0, DSTANDNOTSRC);
    if (sello.color != VACIO) BitBlt(s, x + sello.dx, y + sello.dy, m.Width(), m.Height(), *sello.tinta, 0, 0, SRCINVERT);
}

// Only what a copy reproduces exactly (the copy draw mode; a fill, if any, in the outline's
// colour, checked by the caller) and what is worth keeping: figures of a reasonable size.
bool Sellable(const Surface& s, double x, double y, double radio, double aspecto, int& gx, int& gy) {
    const double r = std::fabs(radio), a = std::fabs(aspecto);
    return UsaSellos && s.DrawMode == DRAWMODE_COPY && r <= 2000 && a >= 1e-3 && a <= 1e3 && Rejilla(x, gx) &&
           Rejilla(y, gy);
}

}  // namespace

void Arco(Surface& s, double x, double y, double radio, Color c, double desde, double hasta, double aspecto) {
    int gx = 0, gy = 0;
    if (!Sellable(s, x, y, radio, aspecto, gx, gy)) {
        s.Circle(x, y, radio, c, desde, hasta, aspecto);
        return;
    }
    Estampa(s, Busca(true, radio, c & 0xFFFFFF, desde, hasta, aspecto, s.DrawWidth, false), gx, gy);
    s.CurrentX = x;
    s.CurrentY = y;
}

void Figura(Surface& s, double x, double y, double radio, Color c, double aspecto) {
    int gx = 0, gy = 0;
    const bool relleno = s.FillStyle == FILLSTYLE_SOLID;
    if (!Sellable(s, x, y, radio, aspecto, gx, gy) || (relleno && (s.FillColor & 0xFFFFFF) != (c & 0xFFFFFF))) {
        s.Ellipse(x, y, radio, c, aspecto);
        return;
    }
    Estampa(s, Busca(false, radio, c & 0xFFFFFF, 0, 0, aspecto, s.DrawWidth, relleno), gx, gy);
    s.CurrentX = x;
    s.CurrentY = y;
}

void OlvidaSellos() { guardados.clear(); }
