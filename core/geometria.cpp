#include "core/geometria.h"

// Filled in with the cutting of the puzzle.
void CalculaGeometria() {}
void CalculaDificultad() {}
