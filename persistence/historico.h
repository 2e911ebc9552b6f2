// The history file "TESEL31.HIS" in CarpetaPrograma: one line for each solved puzzle, the
// oldest first, read at start-up into Historico; a puzzle solved while the game counts is
// appended at once.
//
// A line holds the 14 fields of FichaHistorico in their order, in the session file's field
// format: the four texts quoted, at their widths in characters, with the session file's
// escapes; the difficulty as a single; CR LF at the end.
#pragma once

#include <string>

#include "core/comun.h"
#include "platform/system/calendar.h"
#include "platform/system/errors.h"

inline constexpr const char* FICHERO_HISTORICO = "TESEL31.HIS";

// Reads the history into Historico and NroRegistros, and reports what went wrong: opening the
// file by its error, but for a missing file (53), which is an empty history; the damaged records once, when all are read, by the first failure that
// is shown (an overflow, 6, and a record cut short, 62, are not) and how many records did not
// read whole, those that failed silently among them. Each line is one record, however damaged:
// a failure ends its record, which keeps the fields read before it, and the next line is the
// next record. Blank lines are no records, nor lines of zero bytes (a file saved as UTF-16 has
// them around its line ends; its records do not read and are counted so). Of a file with more
// than MAX_REGISTROS records the newest are held. Sets NumeroError to the last error, or 0.
void CargaHistorico();

// The message for error `error` of the history file (53, 68, 76, 7, or any other number); a
// file over the reading limit (7, cause TooLarge) gets the plain number.
std::string TextoErrorHistorico(int error, FileCause causa = FileCause::None);

// The record of the game in play, solved at `cuando`: date "DD/MM/YYYY", time "HH:MM:SS".
FichaHistorico FichaDelPuzzle(const LocalDateTime& cuando);

// One record as its line of the file, CR LF included.
std::string LineaHistorico(const FichaHistorico& ficha);

// Adds `ficha` as the newest record: to Historico at once (the oldest held gives way beyond
// MAX_REGISTROS) and to the end of the file, which is created when missing. The file's bytes
// are kept as they are, the new line after them, and the whole put in place safely, so a
// failure leaves the file as it was (a read-only file among them). A file that is a link
// stays that link, its target rewritten. 0 or the error of the file, its cause in `fallo`.
int AgregaFicha(const FichaHistorico& ficha, FileFault* fallo = nullptr);

// The puzzle just solved goes into the history (AgregaFicha of the game in play, now).
int AnotaPuzzleResuelto(FileFault* fallo = nullptr);

// Tells the player that a solved puzzle could not be written to the history file, and why.
void AvisaErrorHistorico(int error, const FileFault& fallo = {});
