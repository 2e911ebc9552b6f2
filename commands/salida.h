// Leaving the game, which never loses it: command 11 with its question, the desktop's request
// to close the main window, and the end of the process asked from outside (a termination
// signal, the end of the desktop session). Every way out saves the game first.
#pragma once

#include <functional>

// Command 11: asks "¿Desea abandonar el programa?"; on yes saves the game and ends the program.
// When the game cannot be saved it says so and asks whether to leave all the same.
void SalirDeTeselora();

// The exit question where there is no game to save (the settings dialog of a start-up that
// found none, given up): on yes the program ends at once, writing nothing; the files of the
// folder stay as they were.
void SalirSinPartida();

// The window manager's close (or Alt+F4): command 11 as if its button were pressed. While a
// command is being carried out, something is being dragged or a window of the game is open, the
// request is kept, and asked once that ends; while the exit question is open it is ignored.
void PeticionDeCierre();
// Where a command, a drag or start-up ends: asks a close request kept meanwhile, if any, from
// the event loop.
void AtiendeCierrePendiente();

// From now on a termination signal (SIGTERM, SIGHUP) or the end of the desktop session saves
// the game and ends the program without asking. Start-up calls it once the last game has been
// restored, so that a request before that writes nothing over a good file. While the settings
// dialog is open, the settings saved are those it opened with, which cancel would put back.
void AtiendeTerminacion();

// While set, the end of the program runs this instead of closing the window and leaving the
// event loop (tests see that the program would end, and go on).
extern std::function<void()> InterceptaFin;
