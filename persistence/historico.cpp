#include "persistence/historico.h"

// The history of solved puzzles lands with its window; until then nothing is read.
void CargaHistorico() {}
