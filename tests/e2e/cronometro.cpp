// teselora-e2e-cronometro SECONDS SHOWN.png: whether SHOWN.png, the chronometer's display as
// the screen showed it (54 x 16 pixels from (4, 19) of the panel), is what the game draws when
// its time reaches SECONDS. Prints how many pixels differ; exits 0 when none does.
#include <cstdio>
#include <cstdlib>

#include "commands/cronometro.h"
#include "core/comun.h"
#include "shell/ventana.h"
#include "platform/toolkit/application.h"
#include "platform/toolkit/pictures.h"
#include "platform/toolkit/resources.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: teselora-e2e-cronometro SECONDS SHOWN.png\n");
        return 2;
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    Application app(argc, argv);
    VentanaTeselora v;
    Picture cara, visto;
    if (!LoadResPicture("cronometro", cara) || LoadPicture(argv[2], visto) != 0) return 2;
    v.Pic_Cronome.SetPicture(cara, false);
    G.Segundos = std::atoi(argv[1]) - 1;
    G.CronometroActivo = VERDADERO;
    Timer1_Timer();  // the tick that shows SECONDS

    if (visto.width != 54 || visto.height != 16) {
        std::fprintf(stderr, "the shown display is %d x %d, not 54 x 16\n", visto.width, visto.height);
        return 1;
    }
    long distintos = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 54; ++x)
            distintos += (visto.pixels[static_cast<size_t>(y * 54 + x)] & 0xFFFFFFu) !=
                         (PixelFromColor(v.Pic_Cronome.Point(4 + x, 19 + y)) & 0xFFFFFFu);
    std::printf("%ld\n", distintos);
    return distintos == 0 ? 0 : 1;
}
