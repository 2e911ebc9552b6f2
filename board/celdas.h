// What the board's routines share: the pieces in play, a piece's drawing cell, drawing a
// piece into the back buffer, the regions and the drop in progress.
#pragma once

#include <cstdint>

#include "platform/raster/region.h"

// How many pieces the tables hold for the puzzle in play: NroPiezas, unless the tables are
// shorter (a puzzle being set up), so that no loop reads past them.
int PiezasEnJuego();

// The drawing cell of the piece at stacking position k: its rectangle with the knob margins.
RectI CeldaDe(int k);

// Draws the piece at stacking position k into the back buffer Pic_Imagen at its cell, through
// its mask for the shaped pieces (which prepares the piece buffers for it).
void PintaEnFondo(int16_t k);

// Creates any of the five regions that does not exist yet (start-up makes them; a board
// driven without it still clips right).
void AseguraRegiones();

// True while a drop runs: its sounds let pending events through, and a move or a press
// arriving then must not act on the piece being put down.
bool SoltandoPieza();
