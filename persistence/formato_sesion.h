// The session file's layout, field by field on the game state, without windows or messages:
// the writer, the reader in the loader's steps, and the repair that keeps a restored board
// consistent. CargaSesion and GuardaSesion (sesion.h) put these together with the picture and
// the board; the fuzz target and the tests drive them directly.
//
// Line 1 holds the settings, lines 2 to 12 the two command bars, line 13 the puzzle and lines
// 14 to 13 + NroPiezas one piece each: X, Y, XOrigen, YOrigen and Orden(i). A last line,
// "ImagenOrientada",#TRUE# or #FALSE#, says whether the picture is turned as its EXIF
// orientation says: the readers of earlier versions stop before it, and a file without it
// (one they wrote) restores its picture as stored, as they did.
//
// Text fields. The format has no escape, so a double quote would end the field; the writer
// therefore writes four characters as a percent sign and two hex digits: '"' as %22, '%' as
// %25, CR as %0D and LF as %0A, and the reader turns exactly these four sequences back. Files
// written by the earlier versions read unchanged unless one of their texts holds one of those
// four sequences literally.
//
// Encoding. The file is written in UTF-8, the texts as the game holds them. Each text field is
// read as UTF-8 when it is valid UTF-8 and as Latin-1 otherwise, so that the 8-bit files of the
// earlier versions keep their accents; fixed widths count characters (a NombreJugador of
// "Begoña" is six characters and three blanks). The two paths, RutaImagen and CarpetaImagen,
// are first taken as their own bytes: a name on disk that is not UTF-8 is found by those bytes,
// kept as they are and written back unchanged; only when they name nothing are they read as text.
#pragma once

#include <string>
#include <vector>

#include "platform/system/textfile.h"

inline constexpr const char* FICHERO_SESION = "TESEL31.INI";
inline constexpr const char* MARCA_ORIENTADA = "ImagenOrientada";

std::string CodificaTexto(const std::string& texto);
std::string DecodificaTexto(const std::string& campo);

// Writes the settings, the command bars, the puzzle and its NroPiezas piece lines into
// `ruta`, safely (WriteFileSafely): a failure at any point leaves the previous file whole, and
// a `ruta` that is a link stays one. 0 or the error number, its cause in `fallo` when given.
// Without `aDisco` nothing waits for the disk: only the fuzz target, which saves millions of
// throwaway files, asks for that.
int GuardaFicheroSesion(const std::string& ruta, bool aDisco = true, FileFault* fallo = nullptr);

// The values the loader gives when there is no session file; they also stand for whatever a
// damaged file does not give (a field that is missing, not a number, or out of its range).
void PonValoresIniciales();

// Whether the file `ruta` ends with the mark of a turned picture. The picture is loaded before
// the piece lines are read, so the mark is looked for on its own, in a reading of its own.
bool LeeMarcaOrientada(const std::string& ruta);

// Reading, one step each, in the file's order. A step stops at its first field that cannot be
// read or lies outside its range, and answers false; the fields before it keep what was read,
// and the next step reads on from there.
bool LeeAjustes(TextFile& f);   // line 1
// Lines 2 to 12, each line one step: false when any failed. Commands 2 and 11 that end up in
// neither bar go to the right-button bar (AseguraComandosImprescindibles).
bool LeeComandos(TextFile& f);
// Line 13. Sets PiezasDobles from TipoPieza; a NroPiezas other than PiezasLado² (twice that
// for the double shapes) fails the step and is replaced by the count of the cut.
bool LeePuzzle(TextFile& f);

// The NroPiezas piece lines into Piezas(i) and Orden(i), each line one step. A line that does
// not read whole changes nothing. Both tables are sized to NroPiezas first if they are not.
// Answers which lines were read: entry i for line i, entry 0 unused.
std::vector<bool> LeePiezas(TextFile& f);

// Makes the piece table consistent with the cut and the board (anchoTablero x altoTablero):
// - XOrigen, YOrigen follow from each piece's number and the cut, whatever the file said;
// - a piece whose line was not read goes to (1, 1), on the board and never anyone's place;
// - Orden keeps its first entry of each piece number; the entries that repeat one, lie
//   outside 1..NroPiezas or were not read take the missing numbers in ascending order;
// - a piece lying with more than half of it off the board is pulled back to leave half on it
//   (the same reach the drop allows; a smaller screen gives a smaller board);
// - ImagenRestaurada stays set only when every piece is in place.
// A consistent table passes through unchanged. Only after LeePuzzle accepted the puzzle line:
// without a valid cut it does nothing.
void ReparaTablero(const std::vector<bool>& leidas, int anchoTablero, int altoTablero);

// Where a piece of `lado` pixels may lie along a board of `tablero` pixels.
int PosicionMinima(int lado);
int PosicionMaxima(int lado, int tablero);
