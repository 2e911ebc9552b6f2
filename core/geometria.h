// The numbers everything else works with: piece count, piece and image sizes, difficulty.
#pragma once

class Surface;

void CalculaGeometria();   // from the image in Pic_Origin and PiezasLado; ends with CalculaDificultad
void CalculaDificultad();  // from piece size, piece count, attraction factor and shape

// The image CalculaGeometria measures: the main window's Pic_Origin. The window belongs to the
// shell, which defines this, so that the core sees the one surface and nothing of the window.
const Surface& ImagenOrigen();
