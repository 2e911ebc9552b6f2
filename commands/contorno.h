// Dragging a panel that floats over the board (the chronometer, the model) by its outline: the
// panel stays where it is while an inverted outline of its size follows the mouse, never leaving
// the visible board; on the release the outline goes and the panel is put where it was, kept
// left of the always-visible command bar when it would lie under the bar.
#pragma once

#include <cstdint>

class Control;

class ArrastreDeContorno {
public:
    // The press on the panel: (izquierda, arriba) is the panel's place in board coordinates,
    // (X, Y) the press in the panel's pixels. The board draws in invert mode until the release.
    void Empieza(Control& panel, int izquierda, int arriba, double X, double Y);
    // A move with the button held, (X, Y) in the panel's pixels, the panel still at (izquierda,
    // arriba). On an axis where the outline would leave the visible board it keeps its place.
    void Sigue(int izquierda, int arriba, double X, double Y);
    // The release: the outline erased and the board back in copy mode. Gives the board place the
    // panel goes to; false when no drag was on.
    bool Termina(int& x, int& y);
    bool Activo() const { return panel_ != nullptr; }

private:
    void Contorno(int x, int y) const;  // inverts the outline at the board point (x, y)

    Control* panel_ = nullptr;           // the panel being dragged
    bool trazado_ = false;               // an outline is on the board
    int16_t AgarreX = 0, AgarreY = 0;    // where in the panel it was taken
    int16_t ContornoX = 0, ContornoY = 0;  // the outline's board place
    int16_t LimiteX = 0;                 // the largest board x the panel may be dropped at
};
