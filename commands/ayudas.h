// The play aids the dispatcher gives: the model, the hidden and placed pieces, the sort, the
// tutor and the automatic solve. The dispatcher ends any other aid first, switches the aid's
// flag and draws its button; these routines are what each aid then does.
#pragma once

#include <cstdint>

void MuestraModelo();           // command 3: the model at its default place, shown per ModeloVisible
void MuestraPiezasOcultas();    // command 5: every loose piece brought above the placed ones
void MostrarPiezasBienoMal();   // command 6: every piece redrawn per MostrandoColocadas
void OrdenarPiezas();           // command 7: the loose pieces laid out; returns when the sort ends
void TutorDeJuego();            // command 8: the top piece's place shown
void ResuelvePuzzle();          // command 9: every loose piece glided home; returns when it ends

// The model's mouse move (the model window lies on the board).
void Pic_Muestra_MouseMove(int Button, int Shift, double X, double Y);
