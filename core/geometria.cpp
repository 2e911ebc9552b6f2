#include "core/geometria.h"

#include <cstdint>

#include "core/comun.h"
#include "platform/raster/surface.h"

void CalculaGeometria() {
    G.NroPiezas = static_cast<int16_t>(G.PiezasLado * G.PiezasLado);
    if (G.PiezasDobles != 0) G.NroPiezas = static_cast<int16_t>(2 * G.NroPiezas);
    if (G.PiezasLado > 0) {  // no side, no pieces: the sizes keep their values
        const Surface& origen = ImagenOrigen();
        G.AnchoPieza = static_cast<int16_t>(origen.Width() / G.PiezasLado);
        G.AltoPieza = static_cast<int16_t>(origen.Height() / G.PiezasLado);
        G.AnchoImagen = static_cast<int16_t>(G.AnchoPieza * G.PiezasLado);
        G.AltoImagen = static_cast<int16_t>(G.AltoPieza * G.PiezasLado);
    }
    CalculaDificultad();
}

void CalculaDificultad() {
    // The area is 32-bit: a 341 x 256 piece exceeds 16 bits. Each term is kept in single
    // precision, as the index has always been computed; the quotients themselves are real.
    int32_t area = static_cast<int32_t>(G.AnchoPieza) * G.AltoPieza;
    if (G.PiezasDobles != 0) area /= 2;  // two pieces share every cell
    const float tamano = static_cast<float>(100.0 - (area - 288) / 193.12);
    const float cantidad = static_cast<float>((G.NroPiezas - 9) / 7.91);
    const float atraccion = static_cast<float>(100 - G.FactorPegado);
    float d = (tamano + cantidad + atraccion) / 3.0f;
    switch (G.TipoPieza) {
        case 0: d -= 1; break;  // rectangles
        case 1: d -= 2; break;  // irregular
        case 3: d += 1; break;  // rectangles inside rectangles
        case 5: d += 2; break;  // stars
        default: break;         // circles and ellipses
    }
    if (d < 0) d = 0.1f;
    if (d > 100) d = 99.9f;
    G.Dificultad = d;
}

bool FormaAdmitida(int tipo, int ancho, int alto) {
    if (ancho <= 0 || alto <= 0) return false;  // no picture
    const float r = static_cast<float>(ancho) / static_cast<float>(alto);  // single precision, as the dialog
    if (tipo == 1) return !(r < 0.476 || r > 2.1);
    if (tipo == 5) return !(r < 0.416 || r > 2.4);
    return true;
}

bool LadoAdmitido(int lado, int ancho, int alto) {
    if (lado < 3 || lado > 20) return false;
    const int w = ancho / lado, h = alto / lado;
    return w >= PIEZA_MINIMA && w <= PIEZA_MAXIMA && h >= PIEZA_MINIMA && h <= PIEZA_MAXIMA;
}

bool IrregularesCaben(int ancho, int alto, int anchoPieza, int altoPieza) {
    return FormaAdmitida(1, ancho, alto) && anchoPieza >= PIEZA_MINIMA && altoPieza >= PIEZA_MINIMA;
}
