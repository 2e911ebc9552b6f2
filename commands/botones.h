// The command bars: the always-visible bar with the count of placed pieces, the bar the right
// button opens, the pressed and raised looks of their buttons and the hint label under the mouse.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

class PictureBox;
class VentanaTeselora;

// Command Index's picture on Boton (either bar's button Index): pressed while BotonPulsado(Index),
// two pixels lower and right and without its navy shadow; raised otherwise.
void DibuBot(int16_t Index, PictureBox& Boton);
// The points of the 56 x 56 button from which a pressed picture's shadow is filled away.
const std::vector<std::pair<int, int>>& PuntosDeSombra(int16_t Index);

void DibujaBotonesSiempre();                  // lays out and draws the always-visible bar
void DibujaBotonesDerecho(float X, float Y);  // opens the right-button bar near the board point (X, Y)
void MantieneBarraDerecha();  // an open right-button bar kept inside the visible board after a change of size
void BorraPista();                            // hides the hint label and forgets the hovered button
void MuestraPista();                          // the hint step of the one-second tick

// Handlers of the buttons of both bars (Index the command) and of the bars themselves.
void Pic_BotonSiempre_MouseMove(int Index, int Button, int Shift, double X, double Y);
void Pic_BotonSiempre_MouseDown(int Index, int Button, int Shift, double X, double Y);
void Pic_BotonDerecho_MouseMove(int Index, int Button, int Shift, double X, double Y);
void Pic_BotonDerecho_MouseDown(int Index, int Button, int Shift, double X, double Y);

// Wires the bars' and their buttons' mouse events to the handlers above.
void ConectaBotones(VentanaTeselora& v);
