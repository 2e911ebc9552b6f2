#include "commands/botones.h"

// The bars are drawn once the button pictures exist.
void DibujaBotonesSiempre() {}
void DibujaBotonesDerecho(float, float) {}
void BorraPista() {}
