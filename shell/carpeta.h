// The folder where the game keeps the player's files (the saved game, the history, the game's
// own pictures): the data folder, or the one named on the command line. It is made when it is
// missing and becomes the current folder before anything of the player's is read.
#pragma once

#include <optional>
#include <string>
#include <vector>

// Why the folder could not be had: what went wrong ("no se puede crear la carpeta de datos"),
// the folder, the cause in plain words, and the folder above it that stopped it, when another.
struct FalloCarpeta {
    std::string que;
    std::string carpeta;
    std::string porque;
    std::string estorbo;
};

// Makes `pedida` the current folder, or without one the data folder (CarpetaDeDatos), made
// first with the folders above it that are missing. A data folder under HOME needs HOME to be a
// folder already: the game makes no home. Nothing when it is done.
std::optional<FalloCarpeta> EntraEnCarpeta(const std::optional<std::string>& pedida);

// The failure as one line for stderr: "teselora: no se puede crear ... /x/teselora (/x: disco lleno)".
std::string LineaFallo(const FalloCarpeta& fallo);

// The failure as the lines of the message box: what went wrong, the folder, and the cause with
// the name alone of the folder that stopped it ("x: no es una carpeta.").
std::vector<std::string> LineasFallo(const FalloCarpeta& fallo);
