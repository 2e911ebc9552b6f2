// The main window at whatever size the window system gives it: the room it gives the game is
// taken at once and the windows open over it kept inside it; the board, the scroll bars, the
// command bars, the chronometer and the model are laid out again for it as soon as no command,
// drag or window of the game is under way.
#pragma once

// The window system changed the main window's inner size (teselora's Form_Resize).
void CambiaTamano();

// Where a command, a drag or start-up ends: lays the window out for a change of size that came
// meanwhile, if any, from the event loop.
void AtiendeTamanoPendiente();

// Lays the main window out for AnchoPantalla x AltoPantalla, keeping every piece's place: the
// board and the bars (AjustaTablero), the always-visible bar and the chronometer as start-up
// puts them, an open right-button bar and the model kept inside the visible board; the hint
// label goes.
void RedistribuyeTeselora();
