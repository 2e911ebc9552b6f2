// The numbers everything else works with: piece count, piece and image sizes, difficulty.
#pragma once

void CalculaGeometria();   // from the image in Pic_Origin and PiezasLado; ends with CalculaDificultad
void CalculaDificultad();  // from piece size, piece count, attraction factor and shape
