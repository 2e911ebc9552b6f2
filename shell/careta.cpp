#include "shell/careta.h"

// The credits window comes with the splash artwork; until then start-up goes straight on.
void MuestraCareta() {}
void CierraCareta() {}
