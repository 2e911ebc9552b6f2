#include "shell/sonidos.h"

#include "core/comun.h"
#include "platform/toolkit/control.h"
#include "platform/toolkit/form.h"
#include "platform/toolkit/resources.h"
#include "platform/toolkit/sound.h"

std::function<void(int)> InterceptaSonidos;

namespace {
// The data of the last sound started: it goes on playing after Suena has returned.
std::string DatosSonido;
}  // namespace

void Suena(int n) {
    if (G.Sonido != 1) return;
    if (InterceptaSonidos) {
        InterceptaSonidos(n);
    } else {
        DatosSonido = LoadResData(n, "TSL_SOUND");
        PlaySoundMemory(DatosSonido);
    }
    DoEvents();
}

void PonCursor(Control& objeto, const std::string& nombreCursor) {
    objeto.SetMousePointer(POINTER_CUSTOM);
    objeto.SetCursorResource(nombreCursor);
}
