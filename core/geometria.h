// The numbers everything else works with: piece count, piece and image sizes, difficulty, and
// the rules on which cuts a picture admits.
#pragma once

class Surface;

void CalculaGeometria();   // from the image in Pic_Origin and PiezasLado; ends with CalculaDificultad
void CalculaDificultad();  // from piece size, piece count, attraction factor and shape

// The image CalculaGeometria measures: the main window's Pic_Origin. The window belongs to the
// shell, which defines this, so that the core sees the one surface and nothing of the window.
const Surface& ImagenOrigen();

// Whether the settings dialog offers shape `tipo` for a picture file of ancho x alto pixels:
// irregular pieces for a width-to-height ratio from 0.476 to 2.1, stars from 0.416 to 2.4,
// every other shape for any ratio.
bool FormaAdmitida(int tipo, int ancho, int alto);

// The sides of a piece the settings dialog offers, in pixels.
inline constexpr int PIEZA_MINIMA = 24, PIEZA_MAXIMA = 140;

// Whether the settings dialog offers `lado` pieces a side for a working image of ancho x alto
// pixels: from 3 to 20, with both sides of a piece from PIEZA_MINIMA to PIEZA_MAXIMA.
bool LadoAdmitido(int lado, int ancho, int alto);

// Whether a saved game of irregular pieces comes back as such: the settings dialog offers them
// for its picture file of ancho x alto, and its pieces of anchoPieza x altoPieza are no smaller
// than the dialog offers (below that the knobs no longer fit a piece). Otherwise the game
// goes on in rectangles.
bool IrregularesCaben(int ancho, int alto, int anchoPieza, int altoPieza);
