// The player's folder: where it is for each XDG_DATA_HOME, HOME and --carpeta, made when
// missing and entered; where it cannot be had, why, in one line.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "platform/system/folders.h"
#include "shell/carpeta.h"
#include "tests/support/tempfolder.h"

namespace fs = std::filesystem;

namespace {

// Each case runs with its own XDG_DATA_HOME and HOME, and the current folder and both
// variables are put back afterwards.
class Carpeta : public ::testing::Test {
protected:
    // An optional left empty records that the variable was not set, which is different from a
    // variable set to an empty string; TearDown relies on that to unset the one and write back the
    // other.
    void SetUp() override {
        antes = CurDir();
        for (auto& [nombre, valor] : variables)
            if (const char* v = std::getenv(nombre)) valor = v;
    }
    // Goes back to the old folder first: the fixture's members are destroyed only after TearDown,
    // so the process has already left the temporary folder when t goes.
    void TearDown() override {
        ASSERT_EQ(ChDir(antes), 0);
        for (auto& [nombre, valor] : variables)
            valor ? setenv(nombre, valor->c_str(), 1) : unsetenv(nombre);
    }
    // A null value unsets the variable and "" sets it to an empty string; the tables below use
    // both, as separate cases.
    static void Pon(const char* nombre, const char* valor) { valor ? setenv(nombre, valor, 1) : unsetenv(nombre); }

    std::string antes;
    std::pair<const char*, std::optional<std::string>> variables[2] = {{"XDG_DATA_HOME", {}}, {"HOME", {}}};
    TempFolder t;
};

// The rows run in order on one temporary folder. The first makes xdg/teselora and the second finds
// it there; likewise the relative XDG_DATA_HOME row makes the home's folder and the next two enter
// it again.
TEST_F(Carpeta, SeHaceYSeEntra) {
    const std::string casa = t / "casa";
    fs::create_directory(casa);
    const std::string xdg = t / "xdg";
    struct Caso {
        // A null xdg means unset, an empty pedida means no --carpeta, and donde is the absolute
        // path expected. The char pointers borrow from strings declared above the table, which
        // must outlive it.
        const char* que;
        const char* xdg;
        std::optional<std::string> pedida;
        std::string donde;
    } casos[] = {
        {"XDG_DATA_HOME absolute, not there yet", xdg.c_str(), {}, xdg + "/teselora"},
        {"the same again, there now", xdg.c_str(), {}, xdg + "/teselora"},
        {"XDG_DATA_HOME relative: the home's", "datos", {}, casa + "/.local/share/teselora"},
        {"XDG_DATA_HOME empty: the home's", "", {}, casa + "/.local/share/teselora"},
        {"XDG_DATA_HOME unset: the home's", nullptr, {}, casa + "/.local/share/teselora"},
        {"--carpeta, three folders deep", xdg.c_str(), t / "otra/mas/honda", t / "otra/mas/honda"},
        {"--carpeta relative, from the current folder", nullptr, std::string("rel/x"), t / "rel/x"},
    };
    Pon("HOME", casa.c_str());
    for (const Caso& c : casos) {
        // The previous row left the process inside the folder it entered. Starting from t again is
        // what makes "rel/x" come out as t/rel/x.
        ASSERT_EQ(ChDir(t.path()), 0);
        Pon("XDG_DATA_HOME", c.xdg);
        const std::optional<FalloCarpeta> fallo = EntraEnCarpeta(c.pedida);
        EXPECT_FALSE(fallo) << c.que << ": " << (fallo ? LineaFallo(*fallo) : "");
        EXPECT_EQ(CurDir(), c.donde) << c.que;
        struct stat st {};
        ASSERT_EQ(stat(c.donde.c_str(), &st), 0) << c.que;
        // The mask drops the file type bits that st_mode also carries, leaving the permissions:
        // 0700 is read, write and enter for the owner and nothing for group or others.
        EXPECT_EQ(st.st_mode & 0777, 0700u) << c.que << ": the player's folder is the player's alone";
    }
    // The current folder was t when "datos" was tried, so a folder wrongly made from it would be
    // here.
    EXPECT_FALSE(fs::exists(t / "datos")) << "a relative XDG_DATA_HOME made a folder";
}

// Each row must fail with its exact line. The setup puts plain files where folders are wanted: one
// at t/fichero, one in the very place of the home's data folder.
TEST_F(Carpeta, SinCarpetaSeDicePorQue) {
    t.write("fichero", "x");
    fs::create_directories(t / "casa/.local/share");
    t.write("casa/.local/share/teselora", "x");
    const std::string fichero = t / "fichero";
    struct Caso {
        const char* que;
        const char* xdg;
        const char* home;
        std::optional<std::string> pedida;
        std::string linea;
    } casos[] = {
        {"no HOME and no XDG_DATA_HOME", nullptr, nullptr, {},
         "teselora: no hay carpeta de datos (ni XDG_DATA_HOME es una ruta absoluta ni HOME una carpeta)"},
        {"HOME relative", "datos", "casa", {},
         "teselora: no hay carpeta de datos (ni XDG_DATA_HOME es una ruta absoluta ni HOME una carpeta)"},
        {"HOME missing: no home is made", nullptr, "/nada/de/nada", {},
         "teselora: no hay carpeta de datos (ni XDG_DATA_HOME es una ruta absoluta ni HOME una carpeta)"},
        {"the data folder a file", nullptr, "", {}, ""},  // HOME filled in below
        {"a file where a folder above should be", fichero.c_str(), nullptr, {},
         "teselora: no se puede crear la carpeta de datos " + t / "fichero/teselora" + " (" + t / "fichero" +
             ": no es una carpeta)"},
        {"--carpeta under a file", nullptr, nullptr, t / "fichero/x",
         "teselora: no se puede crear la carpeta " + t / "fichero/x" + " (" + t / "fichero" + ": no es una carpeta)"},
        {"--carpeta a file", nullptr, nullptr, t / "fichero",
         "teselora: no se puede crear la carpeta " + t / "fichero" + " (no es una carpeta)"},
    };
    const std::string casa = t / "casa";
    // Row 3 is completed by its index, so a row added above it must move this index too. The
    // string casa has to live until the loop ends, as home only points into it.
    casos[3].home = casa.c_str();
    casos[3].linea = "teselora: no se puede crear la carpeta de datos " + casa + "/.local/share/teselora (no es una carpeta)";
    for (const Caso& c : casos) {
        ASSERT_EQ(ChDir(t.path()), 0);
        Pon("XDG_DATA_HOME", c.xdg);
        Pon("HOME", c.home);
        const std::optional<FalloCarpeta> fallo = EntraEnCarpeta(c.pedida);
        // Stops the test when there is no failure to report, since the next line dereferences it.
        ASSERT_TRUE(fallo) << c.que;
        EXPECT_EQ(LineaFallo(*fallo), c.linea) << c.que;
        // A failed attempt must leave the process where it was, in t, even if part of the path
        // existed.
        EXPECT_EQ(CurDir(), t.path()) << c.que << ": the current folder changed";
    }
    // Looks at the topmost level of /nada/de/nada, so making even the first folder of the path
    // would show.
    EXPECT_FALSE(fs::exists("/nada")) << "a missing HOME was made";
}

// The message box names the folder whole and, in the cause, only the name of the one in the way.
TEST_F(Carpeta, LasLineasDelMensaje) {
    // The fields are what failed, the folder, the cause and the path in the way. The first becomes
    // a heading with a capital and a colon; "/a/fichero" is cut to "fichero" before the cause,
    // which gains a full stop.
    const FalloCarpeta encima{"no se puede crear la carpeta de datos", "/a/fichero/teselora", "no es una carpeta", "/a/fichero"};
    EXPECT_EQ(LineasFallo(encima), (std::vector<std::string>{"No se puede crear la carpeta de datos:",
                                                              "/a/fichero/teselora", "fichero: no es una carpeta."}));
    // With no path in the way, the cause stands alone on its line, without a name before it.
    const FalloCarpeta ella{"no se puede entrar en la carpeta", "/a/b", "sin permiso", ""};
    EXPECT_EQ(LineasFallo(ella), (std::vector<std::string>{"No se puede entrar en la carpeta:", "/a/b", "sin permiso."}));
    // With no folder to name, its line is left out rather than shown blank: two lines instead of
    // three.
    const FalloCarpeta ninguna{"no hay carpeta de datos", "", "ni XDG_DATA_HOME es una ruta absoluta ni HOME una carpeta", ""};
    EXPECT_EQ(LineasFallo(ninguna),
              (std::vector<std::string>{"No hay carpeta de datos:", "ni XDG_DATA_HOME es una ruta absoluta ni HOME una carpeta."}));
}

}  // namespace
