/*
 * Puts the global record G into a known state without the start-up sequence. EstadoConImagen
 * builds on EstadoDeArranque, which itself begins with BorraEstado, so each call starts from a
 * cleared record whatever ran before.
 */
#include "tests/support/arranque.h"

#include "core/comun.h"
#include "imaging/carga.h"
#include "persistence/formato_sesion.h"
#include "platform/raster/region.h"
#include "platform/system/folders.h"
#include "platform/toolkit/filelists.h"
#include "shell/mensajes.h"
#include "shell/sonidos.h"

void EstadoDeArranque(int anchoPantalla, int altoPantalla) {
    BorraEstado();
    G.FinLinea = CRLF;
    G.AnchoPantalla = static_cast<int16_t>(anchoPantalla);
    G.AltoPantalla = static_cast<int16_t>(altoPantalla);
    FijaLimitesImagen(anchoPantalla, altoPantalla);
    for (HRGN* region : {&G.Region1, &G.Region2, &G.Region3, &G.Region4, &G.Region5}) *region = CreateRectRgn(0, 0, 0, 0);
    LlenaTablas();
    PonValoresIniciales();
    G.Velocidad = 100;
}

void EstadoConImagen(const std::string& carpeta, const std::string& nombre) {
    // This has to come first: it clears the whole record, so a folder or name set before it would
    // be lost.
    EstadoDeArranque(1024, 768);
    G.CarpetaPrograma = carpeta;
    G.CarpetaImagen = carpeta;
    G.UnidadImagen = DriveOf(carpeta);
    G.NombreImagen = nombre;
    G.RutaImagen = carpeta + "/" + nombre;
    ChDir(carpeta);
    InterceptaMensajes = [](const std::string&, const std::string&, int16_t, int16_t) {};
    InterceptaSonidos = [](int) {};
}

void BorraEstado() {
    // The handles go before the reset, while the record still holds them.
    for (HRGN region : {G.Region1, G.Region2, G.Region3, G.Region4, G.Region5}) DeleteObject(region);
    ReiniciaEstado();
}
