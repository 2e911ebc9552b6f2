// Looking at a cut from outside the game: the tool teselora-cut, the tests and the benchmarks.
// Nothing here is called by the game itself.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/raster/surface.h"

// Puts every piece in its place and composes it there through EnmascaraPieza and MuestraPieza,
// from the bottom of the stack to the top, onto Pic_Imagen made the size of the target area
// and filled with `fondo`. Answers the pixels of `fondo` left: the holes between the pieces.
// Leaves Pic_Imagen at that size; the game's board needs PreparaBitmap again afterwards.
int ArmaPuzzle(Color fondo);

// Irregular pieces at their places, against the outline drawn around them (the seams closed
// as DibujaCosturas closes them, within the box): `huecos` the pixels of the target area that
// no piece's mask holds, `fuera` the mask pixels beyond a piece's outline (in another piece's
// part of the picture, or off the picture). A piece's part is what its centre and its tabs'
// heads reach without crossing a line; a line's pixel belongs to each piece within three pixels
// of it or one more than the nearest part, and near the picture's border to the pieces whose
// span it lies in, within three pixels; what lines shut in that no such point reaches (a knob
// closed up on the pixel grid) to any piece. `ejemplos`: the first few faults.
struct Encaje {
    int huecos = 0, fuera = 0;
    std::string ejemplos;
};
Encaje RevisaEncaje();

// The whole image's mask of a double cut, every cell's figure black on white, as the game
// reads it (PuntoDeMascara).
Picture MascaraDeImagen();

// Every piece's mask and image side by side, one slot per piece at its cell's place in the
// grid; the figures of a double puzzle in a second grid below the frames.
Picture HojaDePiezas();

// What is wrong with the mask of the piece at stacking position k, or "": EnmascaraPieza
// prepares it, and it must neither be empty nor cover its cell (the cell's corner lies outside
// the piece; for the frame of a double cell, its figure's centre), and its black pixels must
// form one region (pixels touching at a corner are connected) holding the centre of the
// piece's rectangle (for a frame, the cell's corner). Not for rectangles, which have no mask.
std::string ProblemaMascara(int16_t k);

// Every broken mask of the current cut, one description each ("piece 57 (column 0, row 7):
// ..."); none for rectangles.
std::vector<std::string> MascarasRotas();

// The picture sizes the mask sweep cuts: every width from 320 to 1024 and height from 240 to
// 768 in steps of 16, and the 4:3 pictures at every 16 pixels of width.
std::vector<std::pair<int, int>> TamanosDelBarrido();
// Working images larger than those, as a saved game may hold them up to 4096 x 2160: every 256
// pixels each way from 1280 x 1024, and the full-screen boards of common screens (1288 x 768 on
// 1366 x 768, 1842 x 1064 on 1920 x 1080, up to 3762 x 2144 on 3840 x 2160).
std::vector<std::pair<int, int>> TamanosGrandes();
