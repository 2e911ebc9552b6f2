// The state record as start-up leaves it, for tests, benchmarks and tools that build a game
// without running the start-up sequence.
#pragma once

#include <string>

// On a screen of anchoPantalla x altoPantalla pixels with no session file: the tables, the line
// end, the five regions and the settings of a first start, but at speed 100, so that no pacing
// pause slows a deal or a drop. Frees the regions an earlier start left first.
void EstadoDeArranque(int anchoPantalla, int altoPantalla);

// EstadoDeArranque on a 1024 x 768 screen with the picture `nombre` of `carpeta` as the chosen
// one, the folder current, and messages and sounds caught: a game as the settings dialog finds
// it (the picture not loaded, ImagenCorrecta as a first start leaves it).
void EstadoConImagen(const std::string& carpeta, const std::string& nombre);

// Frees the regions and puts the record back to its blank state.
void BorraEstado();
