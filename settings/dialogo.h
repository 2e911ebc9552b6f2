// What the files of the settings dialog share: its colours, the places of the small images in
// the strip Pic_BmpVario, and the helpers for laying out a group and for the hover hand.
#pragma once

#include "platform/raster/surface.h"
#include "platform/toolkit/controls.h"

namespace dialogo {

inline constexpr Color GRIS = RGB(0xC0, 0xC0, 0xC0);
inline constexpr Color GRIS_OSCURO = RGB(0x80, 0x80, 0x80);
inline constexpr Color BLANCO = RGB(0xFF, 0xFF, 0xFF);
inline constexpr Color NEGRO = RGB(0, 0, 0);
inline constexpr Color AZUL = RGB(0x00, 0x00, 0xFF);
inline constexpr Color ROJO = RGB(0xFF, 0x00, 0x00);
inline constexpr Color AMARILLO = RGB(0xFF, 0xFF, 0x00);
inline constexpr Color AMARILLO_CLARO = RGB(0xFF, 0xFF, 0x80);
inline constexpr Color NARANJA = RGB(0xFF, 0x80, 0x00);

// The strip of small images: one row at y = 1.
inline constexpr int Y_VARIO = 1;
inline constexpr int ANCHO_ICONO = 26, ALTO_ICONO = 22;  // shape icon j at x = 1 + 26 j
inline constexpr int X_FLECHA_ARRIBA = 158, X_FLECHA_ABAJO = 183;
inline constexpr int X_FLECHA_ARRIBA_PULSADA = 208, X_FLECHA_ABAJO_PULSADA = 233;
inline constexpr int ANCHO_FLECHA = 24, ALTO_FLECHA = 14;
inline constexpr int X_TECLA = 258, X_TECLA_PULSADA = 288;
inline constexpr int ANCHO_TECLA = 29, ALTO_TECLA = 20;

// The main window's strip of command pictures: picture n at x = 49 n - 48, y = 1.
inline constexpr int LADO_IMAGEN_BOTON = 48;
constexpr int XImagenBoton(int n) { return 49 * n - 48; }

// The dialog's controls carry its font, "MS Sans Serif" 8.25 bold, unless a group says otherwise.
inline const Font FUENTE_DIALOGO{"MS Sans Serif", 8.25, true};

// A surface of the dialog at (x, y), w x h pixels outside, grey, with a single-line border
// unless it has none.
void Caja(PictureBox& caja, int x, int y, int w, int h, bool borde = true);

// The hover hand: the control gets "ManoIndice" when `mano` holds and its pointer is the
// default one; when `mano` does not hold and `quita` is true, its pointer goes back to the
// default.
void Mano(Control& c, bool mano = true, bool quita = false);

}  // namespace dialogo
