// The command bars: the always-visible bar and the bar the right button opens.
#pragma once

void DibujaBotonesSiempre();                // lays out and draws the always-visible bar
void DibujaBotonesDerecho(float X, float Y);  // opens the right-button bar near the board point (X, Y)
void BorraPista();                          // hides the hint label and forgets the hovered button
