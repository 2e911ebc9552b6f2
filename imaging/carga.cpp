#include "imaging/carga.h"

#include <memory>
#include <utility>

#include "platform/raster/raster.h"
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

int CargaImagen(const std::string& ruta) {
    VentanaTeselora& v = Teselora();
    v.Pic_Origin.SetPicture(Picture{}, false);
    VaciaPicW();
    std::shared_ptr<const Picture> p;
    const int error = LoadSharedPicture(ruta, p);
    if (error != 0) return error;
    // Handed over, not copied: the decoded pixels and the surface's are enough at once.
    v.Pic_W.SetPicture(std::move(p), true);
    return 0;
}

void ZoomImagen(int zoom) {
    VentanaTeselora& v = Teselora();
    const int ancho = LadoConZoom(v.Pic_W.Width(), zoom);
    const int alto = LadoConZoom(v.Pic_W.Height(), zoom);
    const Picture& cargada = v.Pic_W.CurrentPicture();
    if (ancho == cargada.width && alto == cargada.height && ancho == v.Pic_W.Width() && alto == v.Pic_W.Height()) {
        // At its own size the stretch would copy every pixel as it is: the picture is shared.
        v.Pic_Origin.SetPicture(v.Pic_W.SharedPicture(), true);
        VaciaPicW();
        return;
    }
    v.Pic_Origin.Resize(ancho, alto);
    SetStretchBltMode(v.Pic_Origin, COLORONCOLOR);
    StretchBlt(v.Pic_Origin, 0, 0, ancho, alto, v.Pic_W, 0, 0, v.Pic_W.Width(), v.Pic_W.Height(), SRCCOPY);
    v.Pic_Origin.SetPicture(v.Pic_Origin.Image(), false);
    VaciaPicW();  // once zoomed the file's pixels are not needed
}

int CargaImagenZoom(const std::string& ruta, int zoom) {
    const int error = CargaImagen(ruta);
    ZoomImagen(zoom);
    return error;
}
