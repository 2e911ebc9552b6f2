#include "imaging/carga.h"

#include "platform/raster/raster.h"
#include "platform/system/numeric.h"
#include "platform/toolkit/pictures.h"
#include "shell/ventana.h"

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
    const int ancho = Int(static_cast<double>(v.Pic_W.Width()) * zoom / 100);
    const int alto = Int(static_cast<double>(v.Pic_W.Height()) * zoom / 100);
    v.Pic_Origin.Resize(ancho, alto);
    SetStretchBltMode(v.Pic_Origin, COLORONCOLOR);
    StretchBlt(v.Pic_Origin, 0, 0, ancho, alto, v.Pic_W, 0, 0, v.Pic_W.Width(), v.Pic_W.Height(), SRCCOPY);
    v.Pic_Origin.SetPicture(v.Pic_Origin.Image(), false);
    // Once zoomed the file's pixels are not needed: the loading buffer gives its memory back.
    v.Pic_W.SetPicture(Picture{}, false);
    v.Pic_W.Resize(0, 0);
}

int CargaImagenZoom(const std::string& ruta, int zoom) {
    const int error = CargaImagen(ruta);
    ZoomImagen(zoom);
    return error;
}
