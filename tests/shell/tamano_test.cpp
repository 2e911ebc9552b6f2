// The main window at whatever size the window system gives it, with a restored game of 3 x 3
// rectangles of 200 x 150 on a 600 x 450 picture (a board of 800 x 650 on the 640 x 480 screen):
// the bars, the command bar, the chronometer and the model stay inside it, the board covers the
// visible area and every piece, which keeps its place, and dialogs open over its middle.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/tablero.h"
#include "commands/botones.h"
#include "core/comun.h"
#include "persistence/formato_sesion.h"
#include "persistence/historico.h"
#include "platform/system/folders.h"
#include "platform/toolkit/testing.h"
#include "settings/abrirfic.h"
#include "shell/careta.h"
#include "shell/mensajes.h"
#include "shell/teselora.h"
#include "tests/support/arranque.h"
#include "tests/support/partida.h"
#include "tests/support/tempfolder.h"
#include "tests/support/vigilante.h"

namespace {

constexpr int BARRA = 16;  // the scroll bars' thickness
constexpr Color PLATA = RGB(0xC0, 0xC0, 0xC0);
constexpr Color BLANCO = RGB(0xFF, 0xFF, 0xFF);

class Tamano : public ::testing::Test {
protected:
    void SetUp() override {
        BorraEstado();
        ASSERT_EQ(ChDir(carpeta.path()), 0);
        InterceptaMensajes = [](const std::string& titulo, const std::string&, int16_t, int16_t) {
            ADD_FAILURE() << "message: " << titulo;
        };
        vigilante.Espera([] { return Careta().Loaded() && Careta().Fotogramas >= 2; },
                         [] { tktest::PressKey(Careta(), KEY_SPACE); });
        InterceptaAbrirFic = [] {};
        ASSERT_TRUE(partida::Monta(carpeta.path(), {.tipo = 0, .lado = 3, .ancho = 600, .alto = 450}));
        G.ModeloVisible = VERDADERO;
        ASSERT_EQ(GuardaFicheroSesion(carpeta / FICHERO_SESION), 0);
        carpeta.write(FICHERO_HISTORICO, LineaHistorico(FichaHistorico{}));
        guardado = partida::TableroActual();
        ReiniciaEstado();

        ventana = std::make_unique<teselora>();
        ventana->Timer1.SetEnabled(false);  // no tick, no hint
        ventana->Load();
        tktest::ProcessEvents();
        ASSERT_EQ(ventana->Pic_Trabajo.Width(), 800);
        ASSERT_EQ(ventana->Pic_Trabajo.Height(), 650);
    }
    void TearDown() override {
        ventana->Unload();
        ventana.reset();
        InterceptaMensajes = nullptr;
        InterceptaAbrirFic = nullptr;
        ChDir(carpetaAntes);
        BorraEstado();
    }

    static bool Dentro(const RectI& r, const RectI& de) {
        return r.left >= de.left && r.top >= de.top && r.right <= de.right && r.bottom <= de.bottom;
    }
    static RectI Rect(const Control& c) { return {c.Left(), c.Top(), c.Left() + c.Width(), c.Top() + c.Height()}; }

    // Everything in its place for a window of W x H at (0, 0), the pieces where they were saved.
    void TodoDentro(int W, int H) {
        teselora& v = *ventana;
        const int VW = W - BARRA, VH = H - BARRA;
        const RectI ventanaR{0, 0, W, H}, visible{0, 0, VW, VH};
        EXPECT_EQ(G.AnchoPantalla, W);
        EXPECT_EQ(G.AltoPantalla, H);
        EXPECT_EQ(Rect(v.BarraHor), (RectI{0, VH, VW, H}));
        EXPECT_EQ(Rect(v.BarraVer), (RectI{VW, 0, W, VH}));
        EXPECT_EQ(v.Pic_Cuadrito.Left(), VW);
        EXPECT_EQ(v.Pic_Cuadrito.Top(), VH);
        // The command bar against the vertical bar, the chronometer against the command bar.
        const PictureBox& barra = v.Pic_BotonesSiempre;
        EXPECT_EQ(barra.Left() + barra.Width(), VW);
        EXPECT_TRUE(Dentro(Rect(barra), visible));
        EXPECT_EQ(v.Pic_Cronome.Top(), 0);
        EXPECT_EQ(v.Pic_Cronome.Left() + v.Pic_Cronome.Width(), barra.Left());
        // The model on the visible board, in board coordinates.
        const int hor = v.BarraHor.Value(), ver = v.BarraVer.Value();
        EXPECT_TRUE(Dentro(Rect(v.Pic_Muestra), RectI{hor, ver, hor + VW, ver + VH})) << v.Pic_Muestra.Left() << ", "
                                                                                       << v.Pic_Muestra.Top();
        // The board: at least the visible area, standing at the bars' values, reachable whole.
        const int BW = v.Pic_Trabajo.Width(), BH = v.Pic_Trabajo.Height();
        EXPECT_GE(BW, VW);
        EXPECT_GE(BH, VH);
        EXPECT_EQ(v.Pic_Imagen.Width(), BW);
        EXPECT_EQ(v.Pic_Imagen.Height(), BH);
        EXPECT_EQ(v.Pic_Trabajo.Left(), -hor);
        EXPECT_EQ(v.Pic_Trabajo.Top(), -ver);
        EXPECT_EQ(v.BarraHor.Max(), BW - VW);
        EXPECT_EQ(v.BarraVer.Max(), BH - VH);
        // Every piece where it was, on the board, and in the back buffer where no piece above
        // it covers its middle.
        EXPECT_TRUE(partida::TableroActual() == guardado);
        const auto rectangulo = [](const Pieza& p) { return RectI{p.X, p.Y, p.X + G.AnchoPieza, p.Y + G.AltoPieza}; };
        for (int k = 1; k <= G.NroPiezas; ++k) {
            const Pieza& p = G.Piezas(G.Orden(k));
            EXPECT_TRUE(Dentro(rectangulo(p), RectI{0, 0, BW, BH})) << k;
            bool tapada = false;
            for (int arriba = 1; arriba < k; ++arriba)
                tapada = tapada || Dentro(RectI{p.X + 100, p.Y + 75, p.X + 101, p.Y + 76}, rectangulo(G.Piezas(G.Orden(arriba))));
            if (!tapada) {
                EXPECT_EQ(v.Pic_Imagen.Point(p.X + 100, p.Y + 75), v.Pic_Bitmap.Point(p.XOrigen + 100, p.YOrigen + 75)) << k;
            }
        }
        // On screen: the window's size, the bar's frame and first button, the corner square,
        // and the board from its back buffer along the bottom of the visible area.
        tktest::ProcessEvents();
        const Picture visto = tktest::Grab(v);
        ASSERT_EQ(visto.width, W);
        ASSERT_EQ(visto.height, H);
        EXPECT_TRUE(Dentro(tktest::ScreenRect(v.BarraHor), ventanaR));
        EXPECT_TRUE(Dentro(tktest::ScreenRect(v.BarraVer), ventanaR));
        EXPECT_EQ(tktest::PixelOf(visto, barra.Left() + 1, 0), BLANCO);
        const PictureBox& boton = v.Pic_BotonSiempre(1);
        EXPECT_EQ(tktest::PixelOf(visto, barra.Left() + boton.Left() + 28, boton.Top() + 28), boton.Point(28, 28));
        EXPECT_EQ(tktest::PixelOf(visto, W - 4, H - 4), PLATA);
        const RectI modelo = Rect(v.Pic_Muestra);
        for (int x : {3, VW / 4, VW - 3}) {
            const int bx = x + hor, by = VH - 3 + ver;
            if (bx >= modelo.left && bx < modelo.right && by >= modelo.top && by < modelo.bottom) continue;
            EXPECT_EQ(tktest::PixelOf(visto, x, VH - 3), v.Pic_Imagen.Point(bx, by)) << x;
        }
    }

    // A piece dragged by its middle in eight steps to its true place, which it must take.
    void LlevaACasa(int n, int pasos = 8) {
        const Pieza p = G.Piezas(n);
        const double x = p.X + 100, y = p.Y + 75, tx = p.XOrigen + 100, ty = p.YOrigen + 75;
        PictureBox& tablero = ventana->Pic_Trabajo;
        tktest::Press(tablero, x, y);
        for (int s = 1; s <= pasos; ++s) tktest::MoveTo(tablero, x + (tx - x) * s / pasos, y + (ty - y) * s / pasos);
        tktest::Release(tablero, tx, ty);
        tktest::ProcessEvents();
        EXPECT_EQ(G.Piezas(n).X, p.XOrigen) << n;
        EXPECT_EQ(G.Piezas(n).Y, p.YOrigen) << n;
    }

    // A piece that shows whole on the visible board, clear of the command bar, the chronometer
    // and the model.
    int PiezaALaVista() {
        const teselora& v = *ventana;
        const int hor = v.BarraHor.Value(), ver = v.BarraVer.Value();
        for (int i = 1; i <= G.NroPiezas; ++i) {
            const Pieza& p = G.Piezas(i);
            if (p.X == p.XOrigen && p.Y == p.YOrigen) continue;
            const RectI r{p.X - hor, p.Y - ver, p.X - hor + G.AnchoPieza, p.Y - ver + G.AltoPieza};
            const RectI m{v.Pic_Muestra.Left() - hor, v.Pic_Muestra.Top() - ver, v.Pic_Muestra.Left() - hor + v.Pic_Muestra.Width(),
                          v.Pic_Muestra.Top() - ver + v.Pic_Muestra.Height()};
            const auto corta = [&](const RectI& o) {
                return r.left < o.right && o.left < r.right && r.top < o.bottom && o.top < r.bottom;
            };
            if (Dentro(r, RectI{0, 0, v.BarraVer.Left(), v.BarraHor.Top()}) && !corta(Rect(v.Pic_BotonesSiempre)) &&
                !corta(Rect(v.Pic_Cronome)) && !corta(m))
                return i;
        }
        return 0;
    }

    std::string carpetaAntes = CurDir();
    TempFolder carpeta;
    Vigilante vigilante;
    partida::Tablero guardado;
    std::unique_ptr<teselora> ventana;
};

// Smaller and larger than the screen, one after another: the board grows with the window and
// never shrinks, the bars' ranges follow the board, their values stay where they still fit.
TEST_F(Tamano, TodoQuedaDentroYLasPiezasEnSuSitio) {
    TodoDentro(640, 480);
    const struct Caso {
        int W, H;
        int anchoTablero, altoTablero;
        int valorHor, valorVer;  // scrolled there before the change, -1 to leave the bars alone
        int horDespues, verDespues;
    } casos[] = {
        {1000, 700, 984, 684, -1, -1, 0, 0},   // grown past the board on both axes
        {640, 480, 984, 684, 300, 200, 300, 200},
        {1400, 900, 1384, 884, -1, -1, 0, 0},  // the values pulled down to the new maxima of 0
        {800, 600, 1384, 884, 500, 250, 500, 250},
        {1024, 768, 1384, 884, -1, -1, 376, 132},  // beyond the new maxima: pulled down to them
        {1000, 700, 1384, 884, 0, 0, 0, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.W) + " x " + std::to_string(c.H));
        tktest::GiveGeometry(*ventana, 0, 0, c.W, c.H);
        EXPECT_EQ(ventana->Pic_Trabajo.Width(), c.anchoTablero);
        EXPECT_EQ(ventana->Pic_Trabajo.Height(), c.altoTablero);
        TodoDentro(c.W, c.H);
        if (c.valorHor >= 0) {
            ventana->BarraHor.SetValue(c.valorHor);
            ventana->BarraVer.SetValue(c.valorVer);
        }
        EXPECT_EQ(ventana->BarraHor.Value(), c.horDespues);
        EXPECT_EQ(ventana->BarraVer.Value(), c.verDespues);
    }
    // Beyond the board of the saved game, the back buffer holds the background alone.
    EXPECT_EQ(ventana->Pic_Imagen.Point(1383, 883), G.ColoresFondo(G.ColorFondo));

    // Scrolled back to the corner after all that, a piece dragged home snaps.
    const int n = PiezaALaVista();
    ASSERT_NE(n, 0);
    LlevaACasa(n);
}

// The model stays where the player put it while the window shows it whole, and comes back
// inside, as little moved as it can be, when it would not.
TEST_F(Tamano, ElModeloQuedaDondeEstabaMientrasSeVeEntero) {
    PictureBox& m = ventana->Pic_Muestra;
    ASSERT_EQ(m.Width(), 300);
    ASSERT_EQ(m.Height(), 225);
    tktest::GiveGeometry(*ventana, 0, 0, 1400, 900);
    m.Move(1000, 600);
    tktest::GiveGeometry(*ventana, 0, 0, 1350, 850);  // still whole on the visible board
    EXPECT_EQ(m.Left(), 1000);
    EXPECT_EQ(m.Top(), 600);
    tktest::GiveGeometry(*ventana, 0, 0, 1000, 700);  // to the visible board's right and bottom edges
    EXPECT_EQ(m.Left(), 984 - 300);
    EXPECT_EQ(m.Top(), 684 - 225);
    TodoDentro(1000, 700);
}

// The chronometer against the command bar keeps to its edge; one the player put elsewhere
// stays while it shows whole, and goes back beside the bar when it would not.
TEST_F(Tamano, ElCronometroSigueALaBarraOQuedaDondeSeDejo) {
    PictureBox& c = ventana->Pic_Cronome;
    const PictureBox& barra = ventana->Pic_BotonesSiempre;
    tktest::GiveGeometry(*ventana, 0, 0, 1400, 900);
    EXPECT_EQ(c.Left() + c.Width(), barra.Left());
    c.Move(900, 500);
    tktest::GiveGeometry(*ventana, 0, 0, 1300, 800);
    EXPECT_EQ(c.Left(), 900);
    EXPECT_EQ(c.Top(), 500);
    tktest::GiveGeometry(*ventana, 0, 0, 1300, 480);  // below the visible board now
    EXPECT_EQ(c.Left() + c.Width(), barra.Left());
    EXPECT_EQ(c.Top(), 0);
}

// The message box and the settings dialog open over the middle of the main window, wherever
// the window system put it, inside it.
TEST_F(Tamano, LosDialogosSeAbrenEnMedioDeLaVentana) {
    tktest::GiveGeometry(*ventana, 100, 50, 1000, 700);
    const RectI principal = tktest::ScreenRect(*ventana);
    ASSERT_EQ(principal, (RectI{100, 50, 1100, 750}));

    InterceptaMensajes = nullptr;
    RectI caja;
    tktest::When([] { return tktest::IsModal(Mensajes()); }, [&] {
        caja = tktest::ScreenRect(Mensajes());
        Mensajes().Unload();
    });
    MuestraMensaje("TESELORA", "Ha conseguido resolver el puzzle", 1, 1);
    EXPECT_EQ(caja, (RectI{100 + 300, 50 + 274, 100 + 700, 50 + 274 + 151}));

    // The settings dialog, then the window changed under it, which it follows.
    InterceptaAbrirFic = nullptr;
    RectI dialogo, despues;
    tktest::When([] { return AbrirFicAbierto() && tktest::IsModal(*AbrirFicAbierto()); }, [&] {
        dialogo = tktest::ScreenRect(*AbrirFicAbierto());
        tktest::GiveGeometry(*ventana, 0, 0, 1400, 900);
        despues = tktest::ScreenRect(*AbrirFicAbierto());
        AbrirFicAbierto()->Unload();
    });
    MuestraAbrirFic();
    EXPECT_EQ(dialogo, (RectI{100 + 180, 50 + 110, 100 + 820, 50 + 590}));
    EXPECT_TRUE(Dentro(dialogo, principal));
    EXPECT_EQ(despues, (RectI{380, 210, 1020, 690}));
}

// A right-button bar open at the window's lower right corner comes back inside when the window
// shrinks under it.
TEST_F(Tamano, LaBarraDerechaAbiertaQuedaDentro) {
    tktest::GiveGeometry(*ventana, 0, 0, 1400, 900);
    G.MostrarDerecho(1) = VERDADERO;
    G.MostrarDerecho(3) = VERDADERO;
    tktest::Click(ventana->Pic_Trabajo, 1380, 880, BUTTON_RIGHT);
    const PictureBox& barra = ventana->Pic_BotonesDerecho;
    ASSERT_TRUE(barra.Visible());
    EXPECT_EQ(barra.Left() + barra.Width(), 1384);
    EXPECT_EQ(barra.Top() + barra.Height(), 884);
    tktest::GiveGeometry(*ventana, 0, 0, 1000, 700);
    EXPECT_TRUE(barra.Visible());
    EXPECT_EQ(barra.Left() + barra.Width(), 984);
    EXPECT_EQ(barra.Top() + barra.Height(), 684);
    EXPECT_TRUE(Dentro(tktest::ScreenRect(barra), RectI{0, 0, 984, 684}));
}

// A change of size while the exit question is open: the question moves to the middle of the
// window at once; the window itself is laid out once the command is over.
TEST_F(Tamano, DuranteUnaPreguntaLaVentanaEsperaASuFin) {
    InterceptaMensajes = nullptr;
    int barraDurante = -1;
    RectI caja;
    tktest::When([] { return tktest::IsModal(Mensajes()); }, [&] {
        tktest::GiveGeometry(*ventana, 0, 0, 1400, 900);
        caja = tktest::ScreenRect(Mensajes());
        barraDurante = ventana->BarraVer.Left();
        tktest::Click(Mensajes().Pic_No, 20, 20);
    });
    Pic_BotonSiempre_MouseDown(11, BUTTON_LEFT, 0, 0, 0);
    EXPECT_EQ(caja, (RectI{500, 374, 900, 525}));
    EXPECT_EQ(barraDurante, 640 - BARRA) << "laid out under the question";
    EXPECT_TRUE(ventana->Loaded());
    tktest::ProcessEvents();
    TodoDentro(1400, 900);
}

// A change of size while a piece is held: the board is laid out once the piece is dropped, so
// that the lifted piece never goes into the back buffer, and the drop snaps as before.
TEST_F(Tamano, DuranteUnArrastreLaVentanaEsperaALaSuelta) {
    const int n = PiezaALaVista();
    ASSERT_NE(n, 0);
    const Pieza p = G.Piezas(n);
    const int x = p.X + 100, y = p.Y + 75, tx = p.XOrigen + 100, ty = p.YOrigen + 75;
    const int mx = (x + tx) / 2, my = (y + ty) / 2;
    PictureBox& tablero = ventana->Pic_Trabajo;
    tktest::Press(tablero, x, y);
    tktest::MoveTo(tablero, mx, my);
    tktest::GiveGeometry(*ventana, 0, 0, 1400, 900);
    EXPECT_EQ(ventana->BarraVer.Left(), 640 - BARRA) << "laid out under the held piece";
    EXPECT_EQ(tablero.Width(), 800);
    tktest::MoveTo(tablero, tx, ty);
    tktest::Release(tablero, tx, ty);
    tktest::ProcessEvents();
    EXPECT_EQ(G.Piezas(n).X, p.XOrigen);
    EXPECT_EQ(G.Piezas(n).Y, p.YOrigen);
    guardado.piezas[n - 1] = G.Piezas(n);
    guardado.orden = partida::TableroActual().orden;  // the piece went to the top
    TodoDentro(1400, 900);
    // The back buffer is what the pieces make, drawn afresh: the lifted piece left no trace of
    // where it was held when the window changed.
    const Picture tras = ventana->Pic_Imagen.Image();
    RepintaTablero();
    EXPECT_TRUE(ventana->Pic_Imagen.Image().pixels == tras.pixels);
}

// The main window asks for no less than the smallest screen the game is laid out for.
TEST_F(Tamano, PideAlMenosLaPantallaMasPequena) {
    EXPECT_EQ(tktest::MinimumSizeAsked(*ventana), (std::pair{640, 480}));
}

}  // namespace
