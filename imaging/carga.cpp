#include "imaging/carga.h"

#include <cmath>

#include "core/ventana.h"
#include "platform/raster/raster.h"
#include "platform/toolkit/pictures.h"

namespace {
// Int of the zoomed size. numeric.h would do, but it cannot share a file with pictures.h
// while both declare the run-time error numbers.
int Entero(double v) { return static_cast<int>(std::floor(v)); }
}  // namespace

int CargaImagen(const std::string& ruta) {
    VentanaTeselora& v = Teselora();
    v.Pic_Origin.SetPicture(Picture{}, false);
    v.Pic_W.SetPicture(Picture{}, false);
    Picture p;
    const int error = LoadPicture(ruta, p);
    if (error != 0) return error;
    v.Pic_W.SetPicture(p, true);
    return 0;
}

void ZoomImagen(int zoom) {
    VentanaTeselora& v = Teselora();
    const int ancho = Entero(static_cast<double>(v.Pic_W.Width()) * zoom / 100);
    const int alto = Entero(static_cast<double>(v.Pic_W.Height()) * zoom / 100);
    v.Pic_Origin.Resize(ancho, alto);
    SetStretchBltMode(v.Pic_Origin, COLORONCOLOR);
    StretchBlt(v.Pic_Origin, 0, 0, ancho, alto, v.Pic_W, 0, 0, v.Pic_W.Width(), v.Pic_W.Height(), SRCCOPY);
    v.Pic_Origin.SetPicture(v.Pic_Origin.Image(), false);
    v.Pic_W.SetPicture(Picture{}, false);
}

int CargaImagenZoom(const std::string& ruta, int zoom) {
    const int error = CargaImagen(ruta);
    ZoomImagen(zoom);
    return error;
}
