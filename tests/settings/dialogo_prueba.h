// The settings dialog on a 640 x 480 screen, opened over the main window's surfaces with
// pictures in a temporary folder: the messages it shows and the sounds it plays are caught
// instead of shown and played, so that a test sees them in order.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "core/comun.h"
#include "core/geometria.h"
#include "platform/system/folders.h"
#include "platform/toolkit/resources.h"
#include "platform/toolkit/testing.h"
#include "settings/abrirfic.h"
#include "shell/mensajes.h"
#include "shell/sonidos.h"
#include "shell/ventana.h"
#include "tests/support/arranque.h"
#include "tests/support/imagenes.h"
#include "tests/support/tempfolder.h"

struct MensajeVisto {
    std::string titulo, texto;
    int lineas = 0;
    bool operator==(const MensajeVisto&) const = default;
};
inline void PrintTo(const MensajeVisto& m, std::ostream* os) { *os << m.titulo << " (" << m.lineas << "): " << m.texto; }

class DialogoPrueba : public ::testing::Test {
protected:
    void SetUp() override {
        EstadoDeArranque(640, 480);
        if (Picture tira; LoadResPicture("botones", tira)) ventana.Pic_BmpBoton.SetPicture(tira, false);
        if (Picture cara; LoadResPicture("cronometro", cara)) ventana.Pic_Cronome.SetPicture(cara, false);
        G.CarpetaPrograma = carpeta.path();
        G.CarpetaImagen = carpeta.path();
        G.UnidadImagen = DriveOf(carpeta.path());
        ChDir(carpeta.path());
        InterceptaMensajes = [this](const std::string& t, const std::string& x, int16_t n, int16_t) {
            mensajes.push_back({t, x, n});
            if (alMensaje) alMensaje();
        };
        InterceptaSonidos = [this](int n) { sonidos.push_back(n); };
        // The main window's working image as a first start leaves it: blank, 320 x 240.
        ventana.Pic_Origin.Resize(320, 240);
        ventana.Pic_Origin.SetPicture(ventana.Pic_Origin.Image(), false);
    }

    void TearDown() override {
        ++Vez();  // this test's watchdogs have nothing left to do
        AbrirFic& d = DialogoAbrirFic();
        if (d.Loaded()) d.Unload();
        InterceptaMensajes = nullptr;
        InterceptaSonidos = nullptr;
        ChDir("/");
        BorraEstado();
    }

    // A picture of w x h written into the folder as `nombre` (BMP unless the name says otherwise).
    std::string Imagen(const std::string& nombre, int w, int h) {
        const std::string ruta = carpeta / nombre;
        const Picture p = ImagenDePrueba(w, h);
        std::string ext = nombre.substr(nombre.rfind('.') + 1);
        for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        const bool bien = ext == "bmp"   ? EscribeBmp(p, ruta)
                          : ext == "gif" ? EscribeGif(p, ruta)
                                         : tktest::WriteImageFile(p, ruta, ext.c_str());
        EXPECT_TRUE(bien) << ruta;
        return ruta;
    }

    // Opens the dialog (not modal, so that the test drives it) and lets it show.
    AbrirFic& Abre() {
        mensajes.clear();
        sonidos.clear();
        AbrirFic& d = DialogoAbrirFic();
        d.Show();
        tktest::ProcessEvents();
        return d;
    }

    // Runs `f` from inside the modal loop once the dialog is on screen and its opening has ended.
    // A watchdog closes a dialog left open, so that a fault fails the test instead of hanging it.
    void CuandoAbierto(std::function<void(AbrirFic&)> f) {
        auto mira = std::make_shared<std::function<void()>>();
        *mira = [mira, f] {
            AbrirFic& d = DialogoAbrirFic();
            if (d.Loaded() && tktest::IsOnScreen(d) && d.Cargando == FALSO) {
                tktest::ProcessEvents();
                f(d);
                *mira = nullptr;
            } else {
                tktest::After(10, *mira);
            }
        };
        tktest::After(0, *mira);
        const int esta = ++Vez();
        tktest::After(20000, [esta] {
            if (esta == Vez() && DialogoAbrirFic().Loaded()) {
                ADD_FAILURE() << "the dialog was left open";
                DialogoAbrirFic().Unload();
            }
        });
    }

    // The game as the picture `nombre` (in the folder) makes it at `zoom`, chosen and accepted
    // before: the settings and the working image that an opening finds.
    void Aceptada(const std::string& nombre, int zoom) {
        AbrirFic& d = Abre();
        d.File1.SetFileName(nombre);
        EXPECT_EQ(G.ImagenCorrecta, VERDADERO);
        if (zoom != G.Zoom) {
            G.Zoom = static_cast<int16_t>(zoom);
            d.CargaEnPicOrigin();
            CalculaGeometria();
        }
        Acepta();
        mensajes.clear();
        sonidos.clear();
    }

    void Acepta() { tktest::Click(DialogoAbrirFic().Pic_Si, 20, 20); }
    void Cancela() { tktest::Click(DialogoAbrirFic().Pic_No, 20, 20); }

    int Cuenta(int sonido) const {
        int n = 0;
        for (int s : sonidos) n += s == sonido;
        return n;
    }

    static int& Vez() {
        static int vez = 0;
        return vez;
    }

    VentanaTeselora ventana;
    TempFolder carpeta;
    std::vector<MensajeVisto> mensajes;
    std::vector<int> sonidos;
    std::function<void()> alMensaje;  // runs when a message is shown, inside the routine that shows it
};
