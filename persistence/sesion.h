// The session file "TESEL31.INI": the whole game, written on exit and restored at start-up.
#pragma once

void CargaSesion();   // restores the last game, or sets up a new one without a usable file
void GuardaSesion();  // writes the settings and the game in play
