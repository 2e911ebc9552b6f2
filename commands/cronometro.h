// The chronometer: counts the playing time in whole seconds on its panel Pic_Cronome, which
// floats over the board; its two-part switch runs and stops it, and the player drags it about.
#pragma once

class VentanaTeselora;

void CronometroEnMarcha();  // runs it: the green half of the switch pressed
void CronometroParado();    // stops it: the red half pressed
void Timer1_Timer();        // the one-second tick: the chronometer step, then the hint step
void CronometroEnSuSitio();  // its place at start-up: at the top, against the command bar's left edge
// The main window left the screen (minimised or hidden by the desktop: true) or came back. The
// chronometer stands still meanwhile, running or stopped as the player left it.
void VentanaFueraDePantalla(bool fuera);

// Handlers of the panel, X and Y in its pixels.
void Pic_Cronome_MouseDown(int Button, int Shift, double X, double Y);
void Pic_Cronome_MouseMove(int Button, int Shift, double X, double Y);
void Pic_Cronome_MouseUp(int Button, int Shift, double X, double Y);

// True while the player drags the panel.
bool ArrastrandoCronometro();

// Wires the panel's mouse events and the timer's tick.
void ConectaCronometro(VentanaTeselora& v);
