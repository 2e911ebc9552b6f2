/*
 * Puts a repeatable game into the global record G without playing one. Monta writes a picture,
 * sets the game's values, then calls Corta and Dispersa in that order, because scattering needs
 * the piece count and sizes the cut leaves. Escribe also saves the session, and TableroActual
 * copies the pieces and their order out of G.
 */
#include "tests/support/partida.h"

#include <algorithm>
#include <numeric>
#include <random>

#include "imaging/corte.h"
#include "persistence/formato_sesion.h"
#include "tests/support/imagenes.h"

bool operator==(const Pieza& a, const Pieza& b) {
    return a.X == b.X && a.Y == b.Y && a.XOrigen == b.XOrigen && a.YOrigen == b.YOrigen;
}
void PrintTo(const Pieza& p, std::ostream* os) {
    *os << "{" << p.X << ", " << p.Y << " / " << p.XOrigen << ", " << p.YOrigen << "}";
}

namespace partida {

void Corta(int lado, int tipo, int anchoPieza, int altoPieza) {
    G.PiezasLado = static_cast<int16_t>(lado);
    G.TipoPieza = static_cast<int16_t>(tipo);
    // Types above 1 have two pieces per cell: lado 10 gives 200 instead of 100.
    G.PiezasDobles = tipo > 1 ? 1 : 0;
    G.NroPiezas = static_cast<int16_t>(lado * lado * (1 + G.PiezasDobles));
    G.AnchoPieza = static_cast<int16_t>(anchoPieza);
    G.AltoPieza = static_cast<int16_t>(altoPieza);
    G.AnchoImagen = static_cast<int16_t>(lado * anchoPieza);
    G.AltoImagen = static_cast<int16_t>(lado * altoPieza);
    G.Piezas.Redimensiona(G.NroPiezas);
    G.Orden.Redimensiona(G.NroPiezas);
    LlenaPiezas();
}

// Pieces 1 to colocadas keep the position they have. The board must be larger than a piece, or the
// ranges below are invalid or offer a single spot.
void Dispersa(int anchoTablero, int altoTablero, int colocadas, unsigned semilla) {
    std::mt19937 azar(semilla);
    for (int m = colocadas + 1; m <= G.NroPiezas; ++m) {
        Pieza& p = G.Piezas(m);
        // Drawn again when it lands on its own origin, so that no scattered piece starts in place.
        do {
            p.X = static_cast<int16_t>(std::uniform_int_distribution<int>(0, anchoTablero - G.AnchoPieza)(azar));
            p.Y = static_cast<int16_t>(std::uniform_int_distribution<int>(0, altoTablero - G.AltoPieza)(azar));
        } while (p.X == p.XOrigen && p.Y == p.YOrigen);
    }
    std::vector<int16_t> orden(static_cast<size_t>(G.NroPiezas));
    std::iota(orden.begin(), orden.end(), int16_t{1});
    std::shuffle(orden.begin(), orden.end(), azar);
    for (int k = 1; k <= G.NroPiezas; ++k) G.Orden(k) = orden[static_cast<size_t>(k - 1)];
}

bool Monta(const std::string& carpeta, const Pedido& pedido) {
    const std::string ruta = carpeta + "/foto.bmp";
    // Fails before G is touched.
    if (!EscribeBmp(ImagenDeDetalle(pedido.ancho, pedido.alto), ruta)) return false;
    G.CarpetaPrograma = carpeta;
    PonValoresIniciales();
    G.RutaImagen = ruta;
    G.NombreImagen = "foto.bmp";
    G.Velocidad = 100;
    G.ImagenRestaurada = FALSO;
    G.PartidaValida = VERDADERO;
    G.Segundos = 754;
    G.Zoom = static_cast<int16_t>(pedido.zoom);
    const int iw = pedido.ancho * pedido.zoom / 100, ih = pedido.alto * pedido.zoom / 100;
    // Division drops the remainder: 1000 pixels at zoom 50 with lado 8 make pieces 62 wide and an
    // image of 496, not 500.
    Corta(pedido.lado, pedido.tipo, iw / pedido.lado, ih / pedido.lado);
    // The board the cut makes: the visible area within the scroll bars, or the image and its rim.
    Dispersa(std::max(pedido.anchoPantalla - GROSOR_BARRA, iw + 200), std::max(pedido.altoPantalla - GROSOR_BARRA, ih + 200),
             pedido.colocadas, pedido.semilla);
    return true;
}

bool Escribe(const std::string& carpeta, const Pedido& pedido) {
    // No session is written when Monta fails; 0 from GuardaFicheroSesion counts as success.
    return Monta(carpeta, pedido) && GuardaFicheroSesion(carpeta + "/" + FICHERO_SESION) == 0;
}

Tablero TableroActual() {
    Tablero t;
    for (int i = 1; i <= G.Piezas.Superior(); ++i) t.piezas.push_back(G.Piezas(i));
    for (int i = 1; i <= G.Orden.Superior(); ++i) t.orden.push_back(G.Orden(i));
    return t;
}

}  // namespace partida
