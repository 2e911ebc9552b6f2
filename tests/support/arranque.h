// The state record as start-up leaves it, for tests, benchmarks and tools that build a game
// without running the start-up sequence.
#pragma once

// On a screen of anchoPantalla x altoPantalla pixels with no session file: the tables, the line
// end, the five regions and the settings of a first start, but at speed 100, so that no pacing
// pause slows a deal or a drop. Frees the regions an earlier start left first.
void EstadoDeArranque(int anchoPantalla, int altoPantalla);

// Frees the regions and puts the record back to its blank state.
void BorraEstado();
