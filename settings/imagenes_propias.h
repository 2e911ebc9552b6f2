// The game's own pictures: a first start in the game's data folder writes them there, so that
// a new player finds something to puzzle in the settings dialog before choosing a picture of
// their own.
#pragma once

#include <string>

// The game's data folder, where ./run.sh starts it: $XDG_DATA_HOME/teselora, or
// $HOME/.local/share/teselora without it. Empty when neither says where.
std::string CarpetaDeDatos();

// When CarpetaPrograma is the data folder (compared as the same folder on disk, never any other
// working folder) and holds no picture the game can read, writes the game's own pictures into
// it as BMP files: a mosaic (320 x 240), a stained-glass window (640 x 480) and a landscape
// (1024 x 768). A picture that cannot be written is left out.
void EscribeImagenesPropias();

// The file name of the largest of the game's own pictures that `carpeta` holds, by its pixels,
// for the settings dialog to open on; empty when it holds none of them.
std::string ImagenPropiaMayor(const std::string& carpeta);
