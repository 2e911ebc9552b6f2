/*
 * Answers whether a cell pixel belongs to a piece from packed one-bit masks held in one static
 * record. Each query compares the geometry in G with the stored one, drops every mask on a
 * mismatch, and draws and packs the requested mask if it is still empty.
 */
#include "board/siluetas.h"

#include <vector>

#include "core/comun.h"
#include "imaging/corte.h"
#include "imaging/piezas.h"

bool UsaSiluetas = true;

namespace {

struct Siluetas {
    // The puzzle they were made for.
    int ancho = 0, alto = 0, piezas = 0, lado = 0, imagenAncho = 0, imagenAlto = 0;
    int bytesFila = 0;
    std::vector<std::vector<uint8_t>> bits;  // by piece number, empty until made
};

Siluetas& Hechas() {
    static Siluetas s;
    return s;
}

// Where the masks are drawn: a surface as Pic_PiezaMascara is set up, never on screen.
Surface& Borrador() {
    static Surface m;
    // The fill style doubles as the mark that the colours are already set.
    if (m.FillStyle != FILLSTYLE_SOLID) {
        m.ForeColor = NEGRO;
        m.FillColor = NEGRO;
        m.FillStyle = FILLSTYLE_SOLID;
        m.SetBackColor(BLANCO);
    }
    return m;
}

const std::vector<uint8_t>& SiluetaDe(int16_t numero) {
    Siluetas& s = Hechas();
    const int ac = G.AnchoCelda, hc = G.AltoCelda;
    if (s.ancho != ac || s.alto != hc || s.piezas != G.NroPiezas || s.lado != G.PiezasLado ||
        s.imagenAncho != G.AnchoImagen || s.imagenAlto != G.AltoImagen) {
        // Must come first: it also zeroes the geometry fields and row width set below.
        OlvidaSiluetas();
        s.ancho = ac;
        s.alto = hc;
        s.piezas = G.NroPiezas;
        s.lado = G.PiezasLado;
        s.imagenAncho = G.AnchoImagen;
        s.imagenAlto = G.AltoImagen;
        // Rounded up to whole bytes: a 50-pixel row takes 7.
        s.bytesFila = (ac + 7) / 8;
        s.bits.resize(static_cast<std::size_t>(G.NroPiezas) + 1);
    }
    std::vector<uint8_t>& b = s.bits[static_cast<std::size_t>(numero)];
    if (b.empty()) {
        Surface& m = Borrador();
        m.Resize(ac, hc);
        DibujaMascaraIrregular(m, numero);
        b.assign(static_cast<std::size_t>(s.bytesFila) * hc, 0);
        const uint32_t* px = m.Bits();
        for (int y = 0; y < hc; ++y) {
            for (int x = 0; x < ac; ++x) {
                // The top byte is ignored; x = 10 sets bit 2 of byte 1 in its row.
                if ((px[y * m.Stride() + x] & 0xFFFFFF) == 0) b[y * s.bytesFila + x / 8] |= uint8_t(1u << (x % 8));
            }
        }
    }
    return b;
}

}  // namespace

bool EnLaSilueta(int16_t numero, int x, int y) {
    if (numero < 1 || numero > G.NroPiezas || x < 0 || y < 0 || x >= G.AnchoCelda || y >= G.AltoCelda) return false;
    // Runs before bytesFila is read, since it may reset it.
    const std::vector<uint8_t>& b = SiluetaDe(numero);
    return (b[y * Hechas().bytesFila + x / 8] >> (x % 8)) & 1;
}

void OlvidaSiluetas() {
    Siluetas& s = Hechas();
    s = Siluetas{};
}
