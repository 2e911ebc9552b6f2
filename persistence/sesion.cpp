#include "persistence/sesion.h"

// Restoring and saving the game land with the board; until then start-up keeps the
// zero-filled record and the window shows an empty board.
void CargaSesion() {}
void GuardaSesion() {}
