// The command line. The game takes three options and nothing else; --help, --version and a
// wrong option are answered before any window or file is touched, with no display needed.
#pragma once

#include <cstdio>
#include <optional>
#include <string>

inline constexpr const char* USO = "Uso: teselora [--carpeta CARPETA] [--help] [--version]";

struct Opciones {
    enum Que { JUGAR, AYUDA, VERSION, ERROR };
    Que que = JUGAR;
    std::optional<std::string> carpeta;  // --carpeta's folder
    std::string error;                   // what is wrong with the line, for ERROR
};

Opciones LeeOpciones(int argc, const char* const* argv);

std::string TextoAyuda();
std::string TextoVersion();

// Everything the command line settles before the application object is made: the help and
// the version on `salida` (status 0), a wrong option with the usage line on `errores`
// (status 2), a display that is not there in one line on `errores` (status 1). The status to
// end with, or nothing when the game is to be played.
std::optional<int> AtiendeLineaDeOrdenes(const Opciones& opciones, std::FILE* salida, std::FILE* errores);
