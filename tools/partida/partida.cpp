/*
 * Builds a picture from arithmetic on the pixel coordinates, writes it as a bitmap, then fills the
 * global record G with a game cut from it and hands that to the session writer. G is overwritten
 * only once the picture is on disk, so an early failure leaves the previous state intact.
 */
#include "tools/partida/partida.h"

#include <algorithm>
#include <fstream>
#include <random>
#include <vector>

#include "core/comun.h"
#include "persistence/formato_sesion.h"
#include "platform/bmp/bmp.h"

bool EscribePartida(const std::string& carpeta, int tipo, int lado, int ancho, int alto) {
    Picture p;
    p.width = ancho;
    p.height = alto;
    p.pixels.resize(static_cast<size_t>(ancho) * alto);
    for (int y = 0; y < alto; ++y)
        for (int x = 0; x < ancho; ++x)
            p.pixels[static_cast<size_t>(y) * ancho + x] =
                0xFF000000u | (x * 3 & 0xFF) << 16 | (y * 5 & 0xFF) << 8 | ((x ^ y) & 0xFF);
    const std::vector<uint8_t> bmp = EncodeBmp(p);
    std::ofstream foto(carpeta + "/foto.bmp", std::ios::binary);
    foto.write(reinterpret_cast<const char*>(bmp.data()), static_cast<std::streamsize>(bmp.size()));
    if (!foto.flush()) return false;

    ReiniciaEstado();
    G.CarpetaPrograma = carpeta;
    PonValoresIniciales();
    G.RutaImagen = carpeta + "/foto.bmp";
    G.NombreImagen = "foto.bmp";
    G.Velocidad = 100;
    G.TipoPieza = static_cast<int16_t>(tipo);
    // Shapes above 1 put two pieces in each cell: lado 4 gives 32 pieces instead of 16.
    G.PiezasDobles = tipo > 1 ? 1 : 0;
    G.PiezasLado = static_cast<int16_t>(lado);
    G.NroPiezas = static_cast<int16_t>(lado * lado * (1 + G.PiezasDobles));
    G.PartidaValida = VERDADERO;
    G.Segundos = 754;
    // Integer division: 1000 pixels over 3 cells gives w = 333, and the last column belongs to no
    // cell. lado must not be zero.
    const int w = ancho / lado, h = alto / lado, n2 = lado * lado;
    G.Piezas.Redimensiona(G.NroPiezas);
    G.Orden.Redimensiona(G.NroPiezas);
    // The fixed seed makes runs repeatable with the same standard library; positions and shuffle
    // draw from this one generator, so reordering them changes the game.
    std::mt19937 azar(11);
    for (int r = 0; r < lado; ++r)
        for (int c = 0; c < lado; ++c)
            for (int i = 0; i <= G.PiezasDobles; ++i) {
                // Numbers run backwards from 1-based n2: with lado 4, the top left cell is piece
                // 16, its double 32, and the bottom right cell 1 and 17.
                Pieza& pieza = G.Piezas(n2 - (r * lado + c) + i * n2);
                pieza.XOrigen = static_cast<int16_t>(c * w);
                pieza.YOrigen = static_cast<int16_t>(r * h);
                pieza.X = static_cast<int16_t>(std::uniform_int_distribution<int>(0, ancho + 200 - w)(azar));
                pieza.Y = static_cast<int16_t>(std::uniform_int_distribution<int>(0, alto + 200 - h)(azar));
            }
    std::vector<int16_t> orden(static_cast<size_t>(G.NroPiezas));
    for (size_t k = 0; k < orden.size(); ++k) orden[k] = static_cast<int16_t>(k + 1);
    std::shuffle(orden.begin(), orden.end(), azar);
    for (int k = 1; k <= G.NroPiezas; ++k) G.Orden(k) = orden[static_cast<size_t>(k - 1)];
    return GuardaFicheroSesion(carpeta + "/" + FICHERO_SESION) == 0;
}
