// careta: the splash screen shown while the game starts. It covers the screen in black and
// scrolls the credits upward through a framed viewport in its middle, one pixel a frame, for
// two passes; any key ends it after the frame in progress, a mouse click does not.
#pragma once

#include <cstdint>

#include "platform/raster/surface.h"
#include "platform/toolkit/controls.h"
#include "platform/toolkit/form.h"

void MuestraCareta();  // shows it modally until it closes itself
void CierraCareta();   // closes it if it is still open, and frees it: a splash of the screen's size is megabytes

// A frame lasts this long whatever the game's speed, so that the two passes (702 frames)
// take as long as the start-up sound they go with (5.23 s).
inline constexpr int64_t MICROSEGUNDOS_FOTOGRAMA = 7450;

class careta : public Form {
public:
    careta();

    PictureBox Pic_Todos{*this};           // the viewport's frame, centred on the screen
    PictureBox Pic_Careta{Pic_Todos};      // the viewport where the credits move; it keeps what is drawn
    Surface Pic_Logo{97, 44};              // the maker's logo, on black, as wide as it is copied
    Surface Pic_Icono{34, 34};             // the program's icon, on black, as large as it is copied
    Surface Pic_Bmp{236, 87};              // the banner: title, version line, credits line

    bool Parar = false;     // the player asked to stop
    int16_t Pasada = 1;     // the pass of the credits, from 1
    int16_t YCreditos = 150;  // top of the credits block in the viewport
    int Fotogramas = 0;     // frames drawn since the window was last shown

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_KeyDown(int& keyCode, int shift) override;

private:
    void DibujaCreditos();
};

// The one splash window of the process.
careta& Careta();
