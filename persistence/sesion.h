// The session file "TESEL31.INI" in CarpetaPrograma: the whole game, written when the player
// leaves and restored at the next start-up.
#pragma once

#include <string>

// Restores the last game: the settings, the command bars, the image at its zoom and every
// piece where it was. Without a usable file it reports why, applies the defaults and asks for
// a new puzzle (command 2), then builds it. Sets NumeroError, Restaurando and ImagenCorrecta.
void CargaSesion();

// Writes the settings and the game in play; a failure leaves the previous file as it was and
// shows nothing. 0, or the number of the error that stopped it.
int GuardaSesion();

// The message for an error opening the session file (53, 68, 76, 7, or any other number).
std::string TextoErrorSesion(int error);

// The message for an error opening one of the game's files: `noEncontrado` for 53, the
// numbered texts led by `sigla` ("INI", "HIS"), `noExiste` after the number for 76.
std::string TextoErrorFichero(int error, const std::string& sigla, const std::string& noEncontrado,
                              const std::string& noExiste);
