// The player's pictures folder: what the desktop's xdg-user-dir answers, or the usual names in
// the home folder. Each case runs with a home of its own and a PATH that holds only a stand-in
// for xdg-user-dir (or nothing), so that what the machine has installed changes nothing.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/system/userfolders.h"
#include "tests/support/entorno.h"
#include "tests/support/tempfolder.h"

namespace fs = std::filesystem;

namespace {

struct Caso {
    const char* nombre;
    std::string programa;                // the stand-in's script; empty: no xdg-user-dir at all
    std::vector<std::string> carpetas;   // folders made in the home folder
    std::string esperada;                // the answer, under the home folder ("" for none)
};
void PrintTo(const Caso& c, std::ostream* os) { *os << c.nombre; }

class CarpetaDeImagenes : public ::testing::TestWithParam<Caso> {};

TEST_P(CarpetaDeImagenes, ComoLaNombraElEscritorio) {
    const Caso& c = GetParam();
    TempFolder casa, programas;
    for (const std::string& d : c.carpetas) fs::create_directories(casa / d);
    if (!c.programa.empty()) {
        programas.write("xdg-user-dir", "#!/bin/sh\n" + c.programa + "\n");
        chmod((programas / "xdg-user-dir").c_str(), 0755);
    }
    const Entorno home("HOME", casa.path()), path("PATH", programas.path());  // the script needs only sh's own commands
    EXPECT_EQ(PicturesFolder(), c.esperada.empty() ? "" : casa / c.esperada);
}

// The stand-in prints what the real one would; $1 must be PICTURES, passed as it is.
INSTANTIATE_TEST_SUITE_P(
    Casos, CarpetaDeImagenes,
    ::testing::Values(
        Caso{"LaDelEscritorio", "[ \"$1\" = PICTURES ] && [ $# = 1 ] && echo \"$HOME/Mis fotos; \\$(x)\"",
             {"Mis fotos; $(x)", "Imágenes"}, "Mis fotos; $(x)"},
        Caso{"LaDelEscritorioConBarraFinal", "echo \"$HOME/Fotos/\"", {"Fotos"}, "Fotos"},
        Caso{"SinElProgramaLaDeSiempre", "", {"Imágenes", "Pictures"}, "Imágenes"},
        Caso{"SinElProgramaEnIngles", "", {"Pictures"}, "Pictures"},
        Caso{"ElProgramaContestaLaCasa", "echo \"$HOME\"", {"Pictures"}, "Pictures"},
        Caso{"ElProgramaFalla", "echo \"$HOME/Fotos\"; exit 1", {"Fotos", "Pictures"}, "Pictures"},
        Caso{"UnaCarpetaQueNoEsta", "echo \"$HOME/Fotos\"", {}, ""},
        Caso{"UnaRespuestaRelativa", "echo Fotos", {"Fotos"}, ""},
        Caso{"SinNinguna", "", {"Documentos"}, ""}),
    [](const ::testing::TestParamInfo<Caso>& i) { return std::string(i.param.nombre); });

// Asked once for a home: the folder made afterwards under another name is not looked for until
// the home changes; a folder answered that has gone is looked for again.
TEST(CarpetaDeImagenesGuardada, SeVuelveABuscarSiSeVa) {
    TempFolder casa, programas;
    fs::create_directories(casa / "Pictures");
    const Entorno home("HOME", casa.path()), path("PATH", programas.path());
    EXPECT_EQ(PicturesFolder(), casa / "Pictures");
    fs::create_directories(casa / "Imágenes");
    EXPECT_EQ(PicturesFolder(), casa / "Pictures");
    fs::remove(casa / "Pictures");
    EXPECT_EQ(PicturesFolder(), casa / "Imágenes");
}

}  // namespace
