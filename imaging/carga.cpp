/*
 * Decides which picture sizes are accepted and turns a picture file at a zoom percentage into the
 * pixels of Pic_Origin. The limits in force are kept in G, so FijaLimitesImagen has to run before
 * TamanoPermitido gives a meaningful answer, while TamanoRestaurable rests on constants alone.
 * CargaImagenZoom tests none of these limits itself: a caller that needs them must ask separately.
 */
#include "imaging/carga.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "core/comun.h"
#include "platform/raster/raster.h"
#include "platform/system/errors.h"
#include "platform/system/numeric.h"
#include "platform/toolkit/pictures.h"
#include "shell/ventana.h"

// Beside the board: a one-column command bar (62) and the vertical scroll bar (16); above the
// horizontal scroll bar (16).
constexpr int RESERVA_ANCHO = 78, RESERVA_ALTO = 16;

void FijaLimitesImagen(int anchoPantalla, int altoPantalla) {
    // A screen 1920 wide gives 1842, one 800 wide gives 722 and is raised to 1024. The upper
    // bound, 4096, keeps the cast to int16_t from overflowing.
    G.AnchoMaximoImagen = static_cast<int16_t>(std::clamp(anchoPantalla - RESERVA_ANCHO, 1024, ANCHO_RESTAURABLE));
    G.AltoMaximoImagen = static_cast<int16_t>(std::clamp(altoPantalla - RESERVA_ALTO, 768, ALTO_RESTAURABLE));
}

namespace {
bool Dentro(int ancho, int alto, int anchoMaximo, int altoMaximo) {
    return ancho >= ANCHO_MINIMO && ancho <= anchoMaximo && alto >= ALTO_MINIMO && alto <= altoMaximo;
}

// 1024 as "1.024": the messages write their numbers with a full stop between thousands.
std::string ConMiles(int n) {
    const std::string cifras = std::to_string(n);
    std::string texto;
    for (size_t i = 0; i < cifras.size(); ++i) {
        // A stop goes in wherever a multiple of three digits remains; i > 0 keeps "320" from
        // becoming ".320".
        if (i > 0 && (cifras.size() - i) % 3 == 0) texto += '.';
        texto += cifras[i];
    }
    return texto;
}
}  // namespace

bool TamanoPermitido(int ancho, int alto) { return Dentro(ancho, alto, G.AnchoMaximoImagen, G.AltoMaximoImagen); }
bool TamanoRestaurable(int ancho, int alto) { return Dentro(ancho, alto, ANCHO_RESTAURABLE, ALTO_RESTAURABLE); }

std::string LineaLimiteAnchura(int maximo) {
    return "               Entre " + ConMiles(ANCHO_MINIMO) + " y " + ConMiles(maximo) + " pixels de anchura";
}
std::string LineaLimiteAltura(int maximo) {
    return "               Entre " + ConMiles(ALTO_MINIMO) + " y " + ConMiles(maximo) + " pixels de altura";
}

// The product is taken in double, so it cannot overflow an int; 333 at 50 % is 166.5 and gives
// 166.
int LadoConZoom(int lado, int zoom) { return Int(static_cast<double>(lado) * zoom / 100); }

void VaciaPicW() {
    Surface& w = Teselora().Pic_W;
    w.SetPicture(Picture{}, false);
    w.Resize(0, 0);
}

int CargaImagenZoom(const std::string& ruta, int zoom, bool orientada, int& ancho, int& alto) {
    VentanaTeselora& v = Teselora();
    // Emptied before the first step that can fail and filled only after the last check, so each
    // error return leaves no old picture behind.
    v.Pic_Origin.SetPicture(Picture{}, false);
    v.Pic_Origin.Resize(0, 0);
    VaciaPicW();
    int W = 0, H = 0;
    if (const int error = PictureFileSize(ruta, W, H, orientada)) return error;
    std::shared_ptr<const Picture> p;
    // Compares the resulting sides, not the zoom with 100: 50 x 40 at 101 % is still 50 x 40 and
    // takes the shared load too.
    if (LadoConZoom(W, zoom) == W && LadoConZoom(H, zoom) == H) {
        if (const int error = LoadSharedPicture(ruta, p, orientada)) return error;
    } else {
        StretchedCopy copia{LadoConZoom(W, zoom), LadoConZoom(H, zoom), {}};
        int w = 0, h = 0;
        if (const int error = LoadPictureStretched(ruta, orientada, {&copia}, w, h)) return error;
        if (w != W || h != H) return ERR_INVALID_PICTURE;  // the file changed since its header was read
        p = std::move(copia.picture);
    }
    // For the shared load, this is the only check that the picture still has the size its header
    // gave.
    if (p->width != LadoConZoom(W, zoom) || p->height != LadoConZoom(H, zoom)) return ERR_INVALID_PICTURE;
    v.Pic_Origin.SetPicture(std::move(p), true);
    // The size before zooming, written on success alone; after an error the caller's variables
    // keep their values.
    ancho = W;
    alto = H;
    return 0;
}

int CargaImagenZoom(const std::string& ruta, int zoom, bool orientada) {
    int ancho = 0, alto = 0;
    return CargaImagenZoom(ruta, zoom, orientada, ancho, alto);
}
