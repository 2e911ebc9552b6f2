// The command dispatcher: carries out one of the eleven commands of the command bars.
#pragma once

#include <cstdint>

class VentanaTeselora;

// Command Index, 1..11. First ends any play aid still on, then runs the command; a command
// given while a sort or a solve runs (they serve input between pieces) runs inside it.
void PulsaBoton(int16_t Index);

// A command's button drawn pressed, or raised again, on the always-visible bar whichever bar
// the command came from.
void PresionaBoton(int16_t Index);
void SueltaBoton(int16_t Index);

// True while a command is being carried out (PulsaBoton has not returned).
bool EjecutandoComando();

// A key on the board, as on today's desktops: F1 gives the help (command 1) and Ctrl+Q the exit
// question (command 11), each as a press of its button would; while something is dragged they
// do nothing. Other keys are left as they come.
void TeclaDeComando(int& keyCode, int Shift);

// Wires the command bars, the chronometer panel with the timer, and the model's mouse events.
void ConectaComandos(VentanaTeselora& v);
