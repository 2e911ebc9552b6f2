// The play aids the dispatcher gives: the model, the hidden and placed pieces, the sort, the
// tutor and the automatic solve. The dispatcher ends any other aid first, switches the aid's
// flag and draws its button; these routines are what each aid then does.
#pragma once

#include <cstdint>

class VentanaTeselora;

void MuestraModelo();           // command 3: the model at its default place, shown per ModeloVisible
void MuestraPiezasOcultas();    // command 5: every loose piece brought above the placed ones
void MostrarPiezasBienoMal();   // command 6: every piece redrawn, bottom first, per MostrandoColocadas
void OrdenarPiezas();           // command 7: the loose pieces laid out; returns when the sort ends
void TutorDeJuego();            // command 8: the top piece's place shown
void ResuelvePuzzle();          // command 9: every loose piece glided home; returns when it ends

// The glide of the sort and of the solve: the piece on top of the stack, lifted, goes 14 pixels
// towards (TX, TY) on each axis where it is not yet level with it, diagonally first and then
// straight, and stops on the point. One step: dx and dy are the steps of the glide, the sign of
// the piece's distance from the point times 14, put to 0 on an axis once it is reached.
void PasoHacia(int16_t TX, int16_t TY, int& dx, int& dy);

// The model's mouse events, X and Y in its pixels.
void Pic_Muestra_MouseDown(int Button, int Shift, double X, double Y);
void Pic_Muestra_MouseMove(int Button, int Shift, double X, double Y);
void Pic_Muestra_MouseUp(int Button, int Shift, double X, double Y);

// Wires the model's mouse events.
void ConectaModelo(VentanaTeselora& v);
// True while the player drags the model.
bool ArrastrandoModelo();
