// Looking at a cut from outside the game: the tool teselora-cut, the tests and the benchmarks.
// Nothing here is called by the game itself.
#pragma once

#include "platform/raster/surface.h"

// Puts every piece in its place and composes it there through EnmascaraPieza and MuestraPieza,
// from the bottom of the stack to the top, onto Pic_Imagen made the size of the target area
// and filled with `fondo`. Answers the pixels of `fondo` left: the holes between the pieces.
// Leaves Pic_Imagen at that size; the game's board needs PreparaBitmap again afterwards.
int ArmaPuzzle(Color fondo);

// Every piece's mask and image side by side, one slot per piece at its cell's place in the
// grid; the figures of a double puzzle in a second grid below the frames.
Picture HojaDePiezas();
