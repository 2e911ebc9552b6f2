// The game's feedback: twelve short sounds and four hand cursors from the program's resources.
#pragma once

#include <functional>
#include <string>

class Control;

// Plays sound n (1..12) when sounds are on (Sonido = 1), asynchronously, cutting off the sound
// before it; then lets pending events run.
void Suena(int n);

// While set, Suena hands the number of a sound it would play here instead of playing it (and
// still lets events run): tests hear the sounds a routine plays this way.
extern std::function<void(int n)> InterceptaSonidos;

// Gives a control one of the hand cursors "ManoIndice", "ManoBlanca", "ManoVerde", "ManoRoja".
void PonCursor(Control& objeto, const std::string& nombreCursor);
