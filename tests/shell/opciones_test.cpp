// The command line as the game reads it: what each line asks for, and what is wrong with the
// lines it refuses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/opciones.h"

namespace {

// Takes the arguments by value so that it can put a program name in front, giving LeeOpciones the
// shape of main's argc and argv: {"--carpeta", "a"} goes in as a count of 3. No null pointer
// follows the last argument, so only the count marks the end.
Opciones Lee(std::vector<const char*> argumentos) {
    argumentos.insert(argumentos.begin(), "teselora");
    return LeeOpciones(static_cast<int>(argumentos.size()), argumentos.data());
}

// The rows also fix precedence: help wins over version in either order, the last --carpeta wins,
// and an unknown option after --help still makes the line an error, so the answer can't be settled
// at the first option read.
TEST(Opciones, LoQuePideCadaLinea) {
    struct Caso {
        std::vector<const char*> argumentos;
        Opciones::Que que;
        const char* carpeta;  // nullptr: none named
        const char* error;
    } casos[] = {
        {{}, Opciones::JUGAR, nullptr, ""},
        {{"--carpeta", "/tmp/x"}, Opciones::JUGAR, "/tmp/x", ""},
        {{"--carpeta=rel/x"}, Opciones::JUGAR, "rel/x", ""},
        {{"--carpeta", "--help"}, Opciones::JUGAR, "--help", ""},  // the folder's name, whatever it is
        {{"--carpeta", "a", "--carpeta", "b"}, Opciones::JUGAR, "b", ""},
        {{"--help"}, Opciones::AYUDA, nullptr, ""},
        {{"-h"}, Opciones::AYUDA, nullptr, ""},
        {{"--version"}, Opciones::VERSION, nullptr, ""},
        {{"--version", "--help"}, Opciones::AYUDA, nullptr, ""},
        {{"--help", "--version"}, Opciones::AYUDA, nullptr, ""},
        {{"--carpeta", "x", "--version"}, Opciones::VERSION, "x", ""},
        {{"--ayuda"}, Opciones::ERROR, nullptr, "opción desconocida: --ayuda"},
        {{"-platform", "offscreen"}, Opciones::ERROR, nullptr, "opción desconocida: -platform"},
        {{"--help", "--nada"}, Opciones::ERROR, nullptr, "opción desconocida: --nada"},
        {{"foto.bmp"}, Opciones::ERROR, nullptr, "argumento de más: foto.bmp"},
        {{"-"}, Opciones::ERROR, nullptr, "argumento de más: -"},
        {{"--carpeta"}, Opciones::ERROR, nullptr, "a la opción --carpeta le falta la carpeta"},
        {{"--carpeta="}, Opciones::ERROR, nullptr, "la carpeta de --carpeta está vacía"},
        {{"--carpeta", ""}, Opciones::ERROR, nullptr, "la carpeta de --carpeta está vacía"},
    };
    for (const Caso& c : casos) {
        std::string linea;
        for (const char* a : c.argumentos) linea += std::string(" ") + a;
        const Opciones o = Lee(c.argumentos);
        EXPECT_EQ(o.que, c.que) << linea;
        EXPECT_EQ(o.error, c.error) << linea;
        // What a refused line leaves in carpeta is not checked.
        if (c.que != Opciones::ERROR) {
            EXPECT_EQ(o.carpeta.has_value(), c.carpeta != nullptr) << linea;
            // The expectation above doesn't stop the test when it fails, so both sides are tested
            // before either is dereferenced.
            if (c.carpeta && o.carpeta) {
                EXPECT_EQ(*o.carpeta, c.carpeta) << linea;
            }
        }
    }
}

// The help begins with the usage line and names every option the game takes.
TEST(Opciones, LaAyudaNombraCadaOpcion) {
    const std::string ayuda = TextoAyuda();
    // With position 0, rfind can match only at the very start; the newline makes the usage text a
    // whole line.
    EXPECT_EQ(ayuda.rfind(std::string(USO) + "\n", 0), 0u) << ayuda;
    for (const char* opcion : {"--carpeta CARPETA", "--help", "--version", "XDG_DATA_HOME", "~/.local/share/teselora"})
        EXPECT_NE(ayuda.find(opcion), std::string::npos) << opcion;
    EXPECT_EQ(TextoVersion().rfind("Teselora ", 0), 0u);
}

}  // namespace
