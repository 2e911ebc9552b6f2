#include "commands/comandos.h"

// The commands land with the dispatcher; until then a command does nothing.
void PulsaBoton(int16_t) {}
