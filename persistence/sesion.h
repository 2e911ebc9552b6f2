// The session file "TESEL31.INI" in CarpetaPrograma: the whole game, written when the player
// leaves and restored at the next start-up.
#pragma once

#include <string>

#include "platform/system/errors.h"

// Restores the last game: the settings, the command bars, the image at its zoom and every
// piece where it was. Without a usable file it reports why, applies the defaults and asks for
// a new puzzle (command 2), then builds it. Sets NumeroError, Restaurando and ImagenCorrecta.
// A first start (neither this file nor the history in the folder) is told nothing: the dialog
// opens on the largest of the game's own pictures there.
void CargaSesion();

// Writes the settings and the game in play; a failure leaves the previous file as it was and
// shows nothing. 0, or the number of the error that stopped it and, in `fallo`, its cause.
int GuardaSesion(FileFault* fallo = nullptr);

// The message for an error opening the session file (53, 68, 76, 7, or any other number).
std::string TextoErrorSesion(int error, FileCause causa = FileCause::None);

// The message for an error opening one of the game's files: `noEncontrado` for 53, the
// numbered texts led by `sigla` ("INI", "HIS"), `noExiste` after the number for 76. A file
// over its reading limit (7, cause TooLarge) is no lack of memory: it gets the plain number,
// and the cause line says it is too big.
std::string TextoErrorFichero(int error, const std::string& sigla, const std::string& noEncontrado,
                              const std::string& noExiste, FileCause causa = FileCause::None);

// A cause in plain words: "disco lleno".
const char* TextoCausa(FileCause causa);

// The cause of a fault on one of the player's files in plain words, with the file's name:
// "TESEL31.HIS: disco lleno". Empty when there is no cause to name.
std::string LineaCausa(const FileFault& fallo);

// `texto` with the cause line after its first line (when there is one to name), and the
// number of lines the message box then needs, from the `nroLineas` of the text alone: one
// more, or more than one when a long file name wraps the cause line.
std::string ConCausa(const std::string& texto, const FileFault& fallo);
int LineasConCausa(int nroLineas, const FileFault& fallo);
