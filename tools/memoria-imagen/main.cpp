// The memory a picture costs the game: the peak resident memory (VmHWM) above the resting
// memory while the settings dialog chooses a picture, and while a saved game of that picture is
// restored, each in a process of its own on Qt's offscreen platform.
//
//     teselora-memoria-imagen --pictures FOLDER     writes foto12mp.jpg (4032 x 3024, EXIF
//                                                   orientation 6), progresiva.jpg (the same
//                                                   size, progressive), progresiva48mp.jpg
//                                                   (8000 x 6000, progressive), ancha.png and
//                                                   ancha.gif (16384 x 6100 each)
//     teselora-memoria-imagen --choose FOLDER NAME  the dialog open on FOLDER, NAME chosen
//     teselora-memoria-imagen --save FOLDER NAME    a game cut from NAME saved in FOLDER
//     teselora-memoria-imagen --restore FOLDER      that game restored
//
// --choose and --restore print "resting_kb peak_above_kb working_image_kb": the resident memory
// before, the peak above it during, and the working image (Pic_Origin) it made.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "core/comun.h"
#include "core/geometria.h"
#include "imaging/piezas.h"
#include "persistence/sesion.h"
#include "platform/toolkit/application.h"
#include "platform/toolkit/testing.h"
#include "settings/abrirfic.h"
#include "shell/ventana.h"
#include "tests/support/arranque.h"
#include "tests/support/imagenes.h"
#include "tests/support/png.h"

namespace {

long StatusKb(const char* field) {
    std::ifstream f("/proc/self/status");
    std::string line;
    const std::string key = std::string(field) + ":";
    while (std::getline(f, line))
        if (line.compare(0, key.size(), key) == 0) return std::strtol(line.c_str() + key.size(), nullptr, 10);
    return -1;
}

// The peak resident memory starts again from what is resident now.
void ResetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

void Report(long resting) {
    const Surface& o = Teselora().Pic_Origin;
    std::printf("%ld %ld %ld\n", resting, StatusKb("VmHWM") - resting,
                static_cast<long>(o.Width()) * o.Height() * 4 / 1024);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: teselora-memoria-imagen --pictures|--choose|--save|--restore FOLDER [NAME]\n");
        return 2;
    }
    const std::string mode = argv[1], folder = argv[2], name = argc > 3 ? argv[3] : "";
    if (mode == "--pictures") {
        if (!EscribeJpeg(ImagenDePrueba(4032, 3024), folder + "/foto12mp.jpg", {.calidad = 92, .orientacion = 6}))
            return 1;
        if (!EscribeJpeg(ImagenDePrueba(4032, 3024), folder + "/progresiva.jpg", {.calidad = 92, .progresivo = true}))
            return 1;
        if (!EscribeJpeg(ImagenDePrueba(8000, 6000), folder + "/progresiva48mp.jpg", {.calidad = 92, .progresivo = true}))
            return 1;
        std::ofstream(folder + "/ancha.png", std::ios::binary) << testpng::BlackPng(16384, 6100);
        if (!EscribeGifGrande(folder + "/ancha.gif", 16384, 6100)) return 1;
        if (!EscribeBmp(ImagenDePrueba(640, 480), folder + "/actual.bmp")) return 1;
        return 0;
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    int qtArgc = 1;
    Application app(qtArgc, argv);
    VentanaTeselora ventana;
    if (mode == "--choose" || mode == "--save") {
        // The dialog open on the folder with a small current picture, then the one named chosen.
        EstadoConImagen(folder, "actual.bmp");
        G.ImagenCorrecta = VERDADERO;
        AbrirFic& d = DialogoAbrirFic();
        d.Show();
        tktest::ProcessEvents();
        const long resting = StatusKb("VmRSS");
        ResetPeak();
        d.File1.SetFileName(name);
        if (G.ImagenCorrecta == FALSO) return 1;
        if (mode == "--choose") {
            Report(resting);
            return 0;
        }
        G.PiezasLado = 8;
        G.TipoPieza = 0;
        tktest::Click(d.Pic_Si, 20, 20);
        PreparaBitmap();
        return GuardaSesion();
    }
    if (mode == "--restore") {
        EstadoConImagen(folder, "");
        const long resting = StatusKb("VmRSS");
        ResetPeak();
        CargaSesion();
        if (G.ImagenCorrecta == FALSO) return 1;
        Report(resting);
        return 0;
    }
    return 2;
}
