#include "imaging/carga.h"

#include <memory>
#include <utility>

#include "platform/raster/raster.h"
#include "platform/system/errors.h"
#include "platform/system/numeric.h"
#include "platform/toolkit/pictures.h"
#include "shell/ventana.h"

bool TamanoPermitido(int ancho, int alto) {
    return ancho >= ANCHO_MINIMO && ancho <= ANCHO_MAXIMO && alto >= ALTO_MINIMO && alto <= ALTO_MAXIMO;
}

int LadoConZoom(int lado, int zoom) { return Int(static_cast<double>(lado) * zoom / 100); }

void VaciaPicW() {
    Surface& w = Teselora().Pic_W;
    w.SetPicture(Picture{}, false);
    w.Resize(0, 0);
}

int CargaImagenZoom(const std::string& ruta, int zoom, bool orientada, int& ancho, int& alto) {
    VentanaTeselora& v = Teselora();
    v.Pic_Origin.SetPicture(Picture{}, false);
    v.Pic_Origin.Resize(0, 0);
    VaciaPicW();
    int W = 0, H = 0;
    if (const int error = PictureFileSize(ruta, W, H, orientada)) return error;
    std::shared_ptr<const Picture> p;
    if (LadoConZoom(W, zoom) == W && LadoConZoom(H, zoom) == H) {
        if (const int error = LoadSharedPicture(ruta, p, orientada)) return error;
    } else {
        StretchedCopy copia{LadoConZoom(W, zoom), LadoConZoom(H, zoom), {}};
        int w = 0, h = 0;
        if (const int error = LoadPictureStretched(ruta, orientada, {&copia}, w, h)) return error;
        if (w != W || h != H) return ERR_INVALID_PICTURE;  // the file changed since its header was read
        p = std::move(copia.picture);
    }
    if (p->width != LadoConZoom(W, zoom) || p->height != LadoConZoom(H, zoom)) return ERR_INVALID_PICTURE;
    v.Pic_Origin.SetPicture(std::move(p), true);
    ancho = W;
    alto = H;
    return 0;
}

int CargaImagenZoom(const std::string& ruta, int zoom, bool orientada) {
    int ancho = 0, alto = 0;
    return CargaImagenZoom(ruta, zoom, orientada, ancho, alto);
}
