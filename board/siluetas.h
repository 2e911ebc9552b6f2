// The hit test's silhouettes of the classic pieces: which pixels of a piece's cell are its own,
// one bit a pixel, made the first time the piece is tested and kept until the puzzle changes.
// The cut keeps no mask per piece (EnmascaraPieza rebuilds one for every drawing), but testing
// every piece under the pointer that way on every mouse move costs far more than the move: the
// hit test alone keeps these, and draws them in a buffer of its own, so the piece buffers keep
// holding the piece being dragged.
#pragma once

#include <cstdint>

// Whether the pixel (x, y) of the cell of piece number `numero` (a classic piece of the puzzle
// in play) is black in the mask EnmascaraPieza gives it. False outside the cell.
bool EnLaSilueta(int16_t numero, int x, int y);

// Forgets every silhouette (the cut calls it; a change of geometry also does).
void OlvidaSiluetas();

// False: the hit test rebuilds the piece's mask in the piece buffers every time, as EnmascaraPieza
// does for a drawing. The tests compare both ways.
extern bool UsaSiluetas;
