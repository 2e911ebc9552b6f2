// The puzzle picture loaded at its zoom straight into the working image, as the session loader
// and the cut tool load it: the pixels of the whole picture stretched, turned when asked.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "imaging/carga.h"
#include "platform/raster/raster.h"
#include "platform/system/errors.h"
#include "platform/toolkit/pictures.h"
#include "shell/ventana.h"
#include "tests/support/imagenes.h"
#include "tests/support/tempfolder.h"

namespace {

TEST(CargaImagenZoom, LaImagenDeTrabajoEsLaImagenEnteraEstiradaYGiradaSiSePide) {
    TempFolder carpeta;
    VentanaTeselora ventana;
    const std::string ruta = carpeta / "movil.jpg";
    ASSERT_TRUE(EscribeJpeg(ImagenDeDetalle(600, 400), ruta, {.orientacion = 6}));  // 400 x 600 upright
    Picture comoEsta;
    ASSERT_EQ(LoadPictureWhole(ruta, comoEsta), 0);
    struct Caso {
        bool orientada;
        int zoom, ancho, alto;
    };
    for (const Caso& c : {Caso{true, 100, 400, 600}, Caso{true, 55, 220, 330}, Caso{false, 100, 600, 400},
                          Caso{false, 165, 990, 660}, Caso{false, 5, 30, 20}}) {
        int W = 0, H = 0;
        ASSERT_EQ(CargaImagenZoom(ruta, c.zoom, c.orientada, W, H), 0);
        EXPECT_EQ(W, c.orientada ? 400 : 600);
        EXPECT_EQ(H, c.orientada ? 600 : 400);
        ASSERT_EQ(ventana.Pic_Origin.Width(), c.ancho) << c.zoom;
        ASSERT_EQ(ventana.Pic_Origin.Height(), c.alto) << c.zoom;
        Picture esperada;
        if (c.orientada) {
            StretchedCopy girada{c.ancho, c.alto, {}};
            int w = 0, h = 0;
            ASSERT_EQ(LoadPictureStretched(ruta, true, {&girada}, w, h), 0);
            esperada = *girada.picture;
        } else {
            Surface s(c.ancho, c.alto);
            SetStretchBltMode(s, COLORONCOLOR);
            StretchBlt(s, 0, 0, c.ancho, c.alto, comoEsta, 0, 0, 600, 400, SRCCOPY);
            esperada = s.Image();
        }
        EXPECT_EQ(ventana.Pic_Origin.Image().pixels, esperada.pixels) << c.orientada << " " << c.zoom;
        EXPECT_EQ(ventana.Pic_W.Width(), 0) << "no whole picture is kept";
    }
    // At its own size the working image is the file's shared load.
    ASSERT_EQ(CargaImagenZoom(ruta, 100, true), 0);
    EXPECT_EQ(SharedPictureStillHeld(ruta, true), ventana.Pic_Origin.SharedPicture());
    EXPECT_EQ(SharedPictureStillHeld(ruta, false), nullptr);
    // A file that is not there leaves no working image.
    EXPECT_EQ(CargaImagenZoom(carpeta / "no-esta.jpg", 100, true), ERR_FILE_NOT_FOUND);
    EXPECT_EQ(ventana.Pic_Origin.Width(), 0);
}

}  // namespace
