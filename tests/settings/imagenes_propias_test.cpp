// The game's own pictures: written at a first start in the game's data folder, and only there.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/system/folders.h"
#include "platform/toolkit/pictures.h"
#include "settings/imagenes_propias.h"
#include "tests/settings/dialogo_prueba.h"
#include "tools/make-assets/muestras.h"

namespace fs = std::filesystem;

namespace {

class ImagenesPropias : public ::testing::Test {
protected:
    void SetUp() override {
        const char* antes = std::getenv("XDG_DATA_HOME");
        if (antes) datosAntes = antes, habiaDatos = true;
        setenv("XDG_DATA_HOME", casa.path().c_str(), 1);
        fs::create_directories(Datos());
        ReiniciaEstado();
    }
    void TearDown() override {
        if (habiaDatos)
            setenv("XDG_DATA_HOME", datosAntes.c_str(), 1);
        else
            unsetenv("XDG_DATA_HOME");
        ReiniciaEstado();
    }
    std::string Datos() const { return casa / "teselora"; }

    TempFolder casa;
    std::string datosAntes;
    bool habiaDatos = false;
};

TEST_F(ImagenesPropias, PrimerArranqueEnLaCarpetaDelJuego) {
    ASSERT_EQ(CarpetaDeDatos(), Datos());
    G.CarpetaPrograma = Datos() + "/.";  // the same folder, written another way
    EscribeImagenesPropias();
    for (const assetgen::SamplePicture& m : assetgen::SamplePictures()) {
        const std::string ruta = Datos() + "/" + m.name + ".bmp";
        std::ifstream f(ruta, std::ios::binary);
        char firma[2] = {};
        f.read(firma, 2);
        EXPECT_EQ(std::string(firma, 2), "BM") << ruta;
        Picture p;
        ASSERT_EQ(LoadPicture(ruta, p), 0) << ruta;
        EXPECT_EQ(p.width, m.width);
        EXPECT_EQ(p.height, m.height);
    }
    for (const auto& e : fs::directory_iterator(Datos()))
        EXPECT_FALSE(IsTemporaryFileName(e.path().filename().string())) << "left behind: " << e.path();
}

// A folder that already holds a picture, of any kind, keeps what it has.
TEST_F(ImagenesPropias, NadaSiYaHayUnaImagen) {
    std::ofstream(Datos() + "/MIA.JPG") << "una foto";
    G.CarpetaPrograma = Datos();
    EscribeImagenesPropias();
    EXPECT_FALSE(fs::exists(Datos() + "/mosaico.bmp"));
}

// Any other working folder is the player's own: nothing is written there.
TEST_F(ImagenesPropias, NadaEnOtraCarpeta) {
    TempFolder otra;
    G.CarpetaPrograma = otra.path();
    EscribeImagenesPropias();
    EXPECT_TRUE(fs::is_empty(otra.path()));
    unsetenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(CarpetaDeDatos(), std::string(home) + "/.local/share/teselora");
    setenv("XDG_DATA_HOME", "relativa", 1);  // not a place: the home's default applies
    EXPECT_EQ(CarpetaDeDatos(), std::string(home) + "/.local/share/teselora");
}

}  // namespace
