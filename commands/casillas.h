// Where the sort lays the loose pieces out: slots in nested L shapes that fill the board from its
// lower right corner towards its upper left. The first column stands the command bar's width in
// from the board's right edge and runs down from the top; when it is full, its last row goes on
// leftwards to the board's left edge; the next column starts one pitch further left at the top
// and stops one pitch above the row just filled; and so on. Nothing here draws.
//
// When the next column would start left of the board, the layout starts again at the first slot:
// the pieces sent there lie over earlier ones, but every piece stays on the board, where the
// player can pick it up.
//
// A slot that lies wholly or partly under something the player leaves standing over the board
// (the chronometer, the model) is passed over: a piece sent there would be hidden.
#pragma once

#include <vector>

#include "platform/raster/region.h"

struct Casillas {
    // The slots for `sueltas` loose pieces on a board of anchoTablero x altoTablero pixels with
    // the always-visible bar anchoBarra wide, for cells of anchoCelda x altoCelda.
    Casillas(int anchoTablero, int altoTablero, int anchoBarra, int anchoCelda, int altoCelda, int sueltas);

    void Avanza();  // to the next free slot
    // Slots meeting `r` (board pixels) are not used; the next slot moves on if it does.
    void Evita(const RectI& r);

    int TX = 0, TY = 0;    // the next slot: the place (X, Y) the next loose piece is sent to
    int XColumna = 0;      // x of the column just finished
    int LimiteY = 0;       // the largest y a slot of the current column may have
    bool Bajando = true;   // slots go down a column; false: left along its last row
    float Factor = 0;      // the pitch as a multiple of the cell, at most 1.1
    int SX = 0, SY = 0;    // the pitch across and down

private:
    void Siguiente();
    bool Tapada() const;
    void SaltaTapadas();

    int primeraX_ = 0, primerLimiteY_ = 0;  // the first column, where the layout starts again
    int anchoCelda_ = 0, altoCelda_ = 0;
    bool vuelta_ = false;  // the last step went back to the first slot
    std::vector<RectI> tapadas_;
};
