// The history window on a 640 x 480 screen, driven by the mouse and the keyboard: the notebook
// opened out, the current-game sheet and its name box, the four record views with their
// covers, orders and pages, the tabs and corners, the hand over what answers a click.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/comun.h"
#include "history/historic.h"
#include "platform/system/format.h"
#include "platform/toolkit/resources.h"
#include "platform/toolkit/testing.h"

namespace {

constexpr Color BLANCO = RGB(255, 255, 255);
constexpr Color ROJO_OSCURO = RGB(128, 0, 0);

// The places that answer a click.
constexpr int X_SALIDA = 15, Y_SALIDA = 15;
constexpr int X_ATRAS = 42, X_ADELANTE = 498, Y_ESQUINA = 326;
constexpr int X_PESTANAS_IZQUIERDA = 15, X_PESTANAS_DERECHA = 524;
constexpr int Y_PESTANA[5] = {0, 63, 135, 207, 279};

FichaHistorico Ficha(const std::string& nombre, float dificultad, int32_t segundos, const std::string& imagen = "a.bmp") {
    FichaHistorico h;
    h.Fecha = FijaTexto("20/12/2026", LARGO_FECHA);
    h.Hora = FijaTexto("14:05:09", LARGO_HORA);
    h.ArchivoImagen = FijaTexto(imagen, LARGO_ARCHIVO_IMAGEN);
    h.AnchoImagen = 320;
    h.AltoImagen = 240;
    h.PiezasLado = 8;
    h.TipoPieza = 1;
    h.NroPiezas = 64;
    h.AnchoPieza = 40;
    h.AltoPieza = 30;
    h.Dificultad = dificultad;
    h.Segundos = segundos;
    h.FactorPegado = 50;
    h.Nombre = FijaTexto(nombre, LARGO_NOMBRE);
    return h;
}

class VentanaHistorico : public ::testing::Test {
protected:
    void SetUp() override {
        ReiniciaEstado();
        G.Sonido = 2;
        G.NombreImagen = "foto.bmp";
        G.AnchoImagen = 318;
        G.AltoImagen = 240;
        G.PiezasLado = 3;
        G.TipoPieza = 3;
        G.NroPiezas = 18;
        G.AnchoPieza = 106;
        G.AltoPieza = 80;
        G.Dificultad = 33.8603f;
        G.Segundos = 3725;
        G.PartidaValida = VERDADERO;
        G.ImagenRestaurada = FALSO;
        G.NombreJugador = FijaTexto("Ana", LARGO_NOMBRE);
    }
    void TearDown() override {
        if (h.Loaded()) h.Unload();
        Screen.SetMousePointer(POINTER_DEFAULT);
    }

    void Registros(const std::vector<FichaHistorico>& fichas) {
        G.Historico.Redimensiona(0);
        for (const FichaHistorico& f : fichas) G.Historico.Agrega(f);
        G.NroRegistros = static_cast<int16_t>(fichas.size());
    }

    void Abre() {
        h.Show();
        ASSERT_TRUE(tktest::WaitExposed(h));
    }
    void Clic(int x, int y) {
        tktest::ClickAt(h, x, y);
        tktest::ProcessEvents();
    }
    void Adelante() { Clic(X_ADELANTE, Y_ESQUINA); }
    void Atras() { Clic(X_ATRAS, Y_ESQUINA); }

    // The record numbers shown on the current double page: left, right (0 for a page without).
    std::vector<int> Pagina() {
        std::vector<int> r;
        for (int p : {h.Posicion - 1, static_cast<int>(h.Posicion)}) {
            if (p > G.NroRegistros) {
                r.push_back(0);
                continue;
            }
            if (h.Vista == 1) {
                r.push_back(G.NroRegistros - p + 1);
            } else {
                const auto& lista = h.Vista == 2 ? h.Lis_Orden2 : h.Vista == 3 ? h.Lis_Orden3 : h.Lis_Orden4;
                r.push_back(std::stoi(lista[static_cast<size_t>(p - 1)].substr(lista[static_cast<size_t>(p - 1)].size() - 4)));
            }
        }
        return r;
    }

    // What the value column of a page must show: `valores` printed at `x` from the given y,
    // in the window's font, on the white page, nothing beyond the column.
    static Picture Columna(int x, int izquierda, int derecha, const std::vector<std::pair<int, std::string>>& valores) {
        Surface s(541, 344);
        s.SetBackColor(BLANCO);
        s.font = Font{"MS Sans Serif", 8.25, true};
        Region columna;
        columna.setRect(izquierda, 16, derecha + 1, 311);
        s.SelectClipRgn(&columna);
        for (const auto& [y, texto] : valores) {
            s.CurrentX = x;
            s.CurrentY = y;
            s.Print(texto);
        }
        return s.Image();
    }
    // Counts the pixels of the window's column that differ from the picture.
    int Diferencias(const Picture& esperado, int izquierda, int derecha, int arriba = 16, int abajo = 290) {
        int n = 0;
        for (int y = arriba; y <= abajo; ++y)
            for (int x = izquierda; x <= derecha; ++x)
                n += h.Point(x, y) != ColorFromPixel(esperado.pixels[static_cast<size_t>(y) * 541 + x]);
        return n;
    }
    bool ColumnaEnBlanco(int izquierda, int derecha) {
        for (int y = 16; y <= 310; ++y)
            for (int x = izquierda; x <= derecha; ++x)
                if (h.Point(x, y) != BLANCO) return false;
        return true;
    }

    // The notebook as the window opens it out from its 275 columns.
    static Color ColorDelCuaderno(int x, int y) {
        static const Picture cuaderno = [] {
            Picture p;
            EXPECT_TRUE(LoadResPicture("cuaderno", p));
            return p;
        }();
        return ColorFromPixel(cuaderno.pixels[static_cast<size_t>(y) * cuaderno.width + x]);
    }
    static Color Ensanchado(int x, int y) {
        if (x >= 487) return ColorDelCuaderno(x - 266, y);
        if (x >= 252 && x <= 414) return ColorDelCuaderno(x - 195, y);
        if (x > 414) return ColorDelCuaderno(220, y);
        if (x >= 56) return ColorDelCuaderno(56, y);
        return ColorDelCuaderno(x, y);
    }
    // Pixels outside the two value columns that are not the opened-out notebook.
    int FueraDeLasColumnas() {
        int n = 0;
        for (int y = 0; y < 344; ++y)
            for (int x = 0; x < 541; ++x) {
                const bool enColumna = y >= 16 && y <= 310 && ((x >= 160 && x <= 250) || (x >= 415 && x <= 510));
                if (!enColumna) n += h.Point(x, y) != Ensanchado(x, y);
            }
        return n;
    }

    Historic& h = VentanaHistoric();
};

TEST_F(VentanaHistorico, ElCuadernoAbiertoEnElCentroDeLaPantalla) {
    Abre();
    const RectI r = tktest::ScreenRect(h);
    EXPECT_EQ(r.width(), 541);
    EXPECT_EQ(r.height(), 344);
    EXPECT_EQ(r.left, (640 - 541) / 2);
    EXPECT_EQ(r.top, (480 - 344) / 2);
    EXPECT_EQ(FueraDeLasColumnas(), 0);
    // The kept picture's right edge stands at the far right, its labels beyond the binding.
    EXPECT_EQ(h.Point(524, 63), ColorDelCuaderno(524 - 266, 63));
    EXPECT_EQ(h.Point(300, 45), ColorDelCuaderno(300 - 195, 45));
    // What the screen shows is the window's drawing with the covers on it.
    const Picture visto = tktest::Grab(h);
    EXPECT_EQ(tktest::PixelOf(visto, 524, 63), h.Point(524, 63));  // right tab 1, shown
    EXPECT_EQ(tktest::PixelOf(visto, 15, 63), ROJO_OSCURO);       // left tab 1, covered
    EXPECT_NE(h.Point(15, 63), ROJO_OSCURO);
}

TEST_F(VentanaHistorico, LaHojaDelPuzzleActual) {
    G.Segundos = 90061;  // a day and more: the hours run on
    Abre();
    EXPECT_EQ(h.Vista, 0);
    EXPECT_TRUE(tktest::IsOnScreen(h.Tex_Nombre));
    EXPECT_EQ(h.Tex_Nombre.Left(), 419);
    EXPECT_EQ(h.Tex_Nombre.Top(), 293);
    EXPECT_EQ(h.Tex_Nombre.Width(), 89);
    EXPECT_EQ(h.Tex_Nombre.Height(), 19);
    EXPECT_EQ(h.Tex_Nombre.Text(), "Ana");
    EXPECT_FALSE(h.Pic_Parche1.Visible());
    EXPECT_FALSE(h.Pic_Parche2.Visible());
    const Picture esperado = Columna(420, 415, 510,
                                     {{42, "foto.bmp"},
                                      {63, "318 x 240"},
                                      {84, "3"},
                                      {106, "Dobles"},
                                      {127, "Rectáng./Rect."},
                                      {148, "18"},
                                      {169, "106 pixeles"},
                                      {190, "80 pixeles"},
                                      {212, "33.860"},
                                      {233, "25:01:01"},
                                      {254, "Si"},
                                      {275, "No"}});
    EXPECT_EQ(Diferencias(esperado, 415, 510), 0);
    EXPECT_TRUE(ColumnaEnBlanco(160, 250));
}

TEST_F(VentanaHistorico, ElNombreSeCortaANueveLetras) {
    Abre();
    h.Tex_Nombre.SetFocus();
    tktest::Key(h, 8);
    tktest::Key(h, 8);
    tktest::Key(h, 8);
    tktest::TypeText(h, "Maximiliano");
    tktest::ProcessEvents();
    EXPECT_EQ(G.NombreJugador, "Maximilia");
    EXPECT_EQ(h.Tex_Nombre.Text(), "Maximilia");
    tktest::Key(h, 8);
    tktest::TypeText(h, "\xF1");
    EXPECT_EQ(G.NombreJugador, "Maximiliñ");
    tktest::Key(h, 8);
    tktest::Key(h, 8);
    EXPECT_EQ(G.NombreJugador, "Maximil  ");
}

// Three records: view 1 shows the newest first, two to a double page, with their places.
TEST_F(VentanaHistorico, LaVistaPorFechaEmpiezaPorElMasReciente) {
    Registros({Ficha("Ana", 40, 100), Ficha("Bea", 50, 200, "un-nombre-muy.bmp"), Ficha("Carla", 60, 2000000)});
    Abre();
    Adelante();
    EXPECT_EQ(h.Vista, 1);
    EXPECT_EQ(Pagina(), (std::vector<int>{3, 2}));
    EXPECT_FALSE(tktest::IsOnScreen(h.Tex_Nombre));
    EXPECT_TRUE(tktest::IsOnScreen(h.Pic_Parche1));
    EXPECT_TRUE(tktest::IsOnScreen(h.Pic_Parche2));
    EXPECT_EQ(h.Pic_Parche2.Left(), 40);
    EXPECT_EQ(h.Pic_Parche1.Left(), 291);
    EXPECT_EQ(h.Pic_Parche2.Image().pixels, h.Pic_Parche1.Image().pixels);
    auto ficha = [](const FichaHistorico& f, int orden) {
        return std::vector<std::pair<int, std::string>>{
            {17, "20/12/2026"}, {37, "14:05:09"}, {57, RTrim(f.ArchivoImagen)}, {77, "320 x 240"},
            {97, "8"}, {118, "Simples"}, {138, "Irregulares"}, {158, "64"}, {178, "40 pixeles"},
            {198, "30 pixeles"}, {219, Format(f.Dificultad, "##0.000")}, {239, TiempoDeJuego(f.Segundos)},
            {259, "50 %"}, {279, RTrim(f.Nombre)}, {299, std::to_string(orden)}};
    };
    EXPECT_EQ(Diferencias(Columna(170, 160, 250, ficha(G.Historico(3), 1)), 160, 250, 16, 310), 0);
    EXPECT_EQ(Diferencias(Columna(421, 415, 510, ficha(G.Historico(2), 2)), 415, 510, 16, 310), 0);
    Adelante();
    EXPECT_EQ(Pagina(), (std::vector<int>{1, 0}));
    EXPECT_EQ(Diferencias(Columna(170, 160, 250, ficha(G.Historico(1), 3)), 160, 250, 16, 310), 0);
    EXPECT_TRUE(ColumnaEnBlanco(415, 510));  // a page with labels and no values
    Atras();
    EXPECT_EQ(Pagina(), (std::vector<int>{3, 2}));
    Atras();
    EXPECT_EQ(h.Vista, 0);  // back from the first page of view 1: the sheet and its name box
    EXPECT_TRUE(tktest::IsOnScreen(h.Tex_Nombre));
    EXPECT_FALSE(tktest::IsOnScreen(h.Pic_Parche1));
    Atras();
    EXPECT_EQ(h.Vista, 0);
}

// With no records every view shows its labels only; forward from the sheet walks through the
// first page of views 1 to 4 and stays there.
TEST_F(VentanaHistorico, SinRegistrosAdelanteTerminaEnLaVistaCuatro) {
    Abre();
    for (int vista = 1; vista <= 4; ++vista) {
        Adelante();
        EXPECT_EQ(h.Vista, vista);
        EXPECT_EQ(h.Posicion, 2);
        EXPECT_TRUE(ColumnaEnBlanco(160, 250));
        EXPECT_TRUE(ColumnaEnBlanco(415, 510));
        EXPECT_TRUE(tktest::IsOnScreen(h.Pic_Parche1));
    }
    Adelante();
    EXPECT_EQ(h.Vista, 4);
    EXPECT_EQ(h.Posicion, 2);
    for (int vista = 3; vista >= 1; --vista) {
        Atras();
        EXPECT_EQ(h.Vista, vista);
    }
    Atras();
    EXPECT_EQ(h.Vista, 0);
}

// Seven records: forward through every page of every view, then back again, and each view's
// covers leave exactly its tabs to click.
TEST_F(VentanaHistorico, SeRecorrenTodasLasPaginasAdelanteYAtras) {
    std::vector<FichaHistorico> fichas;
    for (int i = 1; i <= 7; ++i) fichas.push_back(Ficha("P" + std::to_string(8 - i), 10.0f * i, i));
    Registros(fichas);
    Abre();
    struct Paso {
        int vista, posicion;
    };
    std::vector<Paso> visto;
    for (int i = 0; i < 20; ++i) {
        Adelante();
        visto.push_back({h.Vista, h.Posicion});
    }
    std::vector<Paso> esperado;
    for (int v = 1; v <= 4; ++v)
        for (int p = 2; p <= 8; p += 2) esperado.push_back({v, p});
    while (esperado.size() < 20) esperado.push_back({4, 8});  // the last page stays
    ASSERT_EQ(visto.size(), esperado.size());
    for (size_t i = 0; i < visto.size(); ++i) {
        EXPECT_EQ(visto[i].vista, esperado[i].vista) << i;
        EXPECT_EQ(visto[i].posicion, esperado[i].posicion) << i;
    }
    std::vector<Paso> vuelta;
    for (int i = 0; i < 16; ++i) {
        Atras();
        vuelta.push_back({h.Vista, h.Posicion});
    }
    // Back within a view by pages; from a view's first page to the previous view's first page.
    const std::vector<Paso> esperadoVuelta = {{4, 6}, {4, 4}, {4, 2}, {3, 2}, {2, 2}, {1, 2}, {0, 0}, {0, 0}};
    for (size_t i = 0; i < esperadoVuelta.size(); ++i) {
        EXPECT_EQ(vuelta[i].vista, esperadoVuelta[i].vista) << i;
        if (esperadoVuelta[i].vista != 0) {
            EXPECT_EQ(vuelta[i].posicion, esperadoVuelta[i].posicion) << i;
        }
    }
}

// The tabs: in view v the left column shows tabs 1 to v, the right one v + 1 to 4; a click
// on a shown tab opens the first page of its view, one on a covered tab does nothing.
TEST_F(VentanaHistorico, LasPestanasTapadasNoHacenNada) {
    Registros({Ficha("Ana", 40, 100), Ficha("Bea", 50, 200), Ficha("Carla", 60, 300)});
    Abre();
    for (int pestana = 1; pestana <= 4; ++pestana) {
        Clic(X_PESTANAS_IZQUIERDA, Y_PESTANA[pestana]);
        EXPECT_EQ(h.Vista, 0);
        EXPECT_TRUE(tktest::IsOnScreen(h.Tex_Nombre));
    }
    const RectI tapas[5][2] = {{{3, 28, 29, 315}, {512, 27, 538, 28}},   {{3, 100, 29, 315}, {512, 28, 538, 100}},
                               {{3, 172, 29, 315}, {512, 28, 538, 172}}, {{3, 244, 29, 315}, {512, 28, 538, 244}},
                               {{3, 315, 29, 316}, {512, 28, 538, 316}}};
    int vista = 0;
    for (int nueva : {1, 2, 3, 4, 2, 1}) {
        Clic(nueva <= vista ? X_PESTANAS_IZQUIERDA : X_PESTANAS_DERECHA, Y_PESTANA[nueva]);
        vista = nueva;
        ASSERT_EQ(h.Vista, vista);
        ASSERT_EQ(h.Posicion, 2);
        for (int i = 1; i <= 2; ++i) {
            const PictureBox& t = h.Pic_Tapa(i);
            EXPECT_EQ((RectI{t.Left(), t.Top(), t.Left() + t.Width(), t.Top() + t.Height()}), tapas[vista][i - 1]) << vista;
        }
        Adelante();  // the second page: a click that opened a first page would show
        ASSERT_EQ(h.Posicion, 4);
        for (int pestana = 1; pestana <= 4; ++pestana) {
            Clic(pestana <= vista ? X_PESTANAS_DERECHA : X_PESTANAS_IZQUIERDA, Y_PESTANA[pestana]);  // the covered one
            EXPECT_EQ(h.Vista, vista) << "tab " << pestana;
            EXPECT_EQ(h.Posicion, 4) << "tab " << pestana;
        }
    }
}

// The hand over the exit symbol, the page corners and the shown tabs, bounds included; the
// default pointer elsewhere and over a cover.
TEST_F(VentanaHistorico, LaManoSobreLosSitiosActivos) {
    Abre();
    struct Punto {
        int x, y;
        bool mano;
    };
    const Punto puntos[] = {
        {4, 5, true},    {26, 27, true},   {27, 27, false}, {15, 4, false},             // exit symbol
        {30, 318, true}, {54, 334, true},  {55, 326, false}, {42, 335, false},          // left corner
        {486, 318, true}, {510, 334, true}, {485, 326, false},                          // right corner
        {512, 30, true}, {537, 96, true},  {524, 97, false}, {524, 101, false},          // right tabs
        {524, 102, true}, {524, 312, true}, {524, 313, false}, {538, 63, false},
        {200, 200, false}, {300, 20, false},
    };
    for (const Punto& p : puntos) {
        tktest::MoveAt(h, p.x, p.y);
        tktest::ProcessEvents();
        EXPECT_EQ(tktest::ShownPointer(h), p.mano ? POINTER_CUSTOM : POINTER_DEFAULT) << p.x << ", " << p.y;
        if (p.mano) {
            EXPECT_EQ(h.CursorResource(), "ManoIndice");
        }
    }
    // Over the cover of the left tabs the pointer goes back to the default one.
    tktest::MoveAt(h, 26, 27);
    tktest::ProcessEvents();
    ASSERT_EQ(tktest::ShownPointer(h), POINTER_CUSTOM);
    tktest::MoveAt(h, 15, 63);
    tktest::ProcessEvents();
    EXPECT_EQ(h.MousePointer(), POINTER_DEFAULT);
    EXPECT_EQ(tktest::ShownPointer(h.Pic_Tapa(1)), POINTER_DEFAULT);
}

// The orders of views 2 to 4: the keys sort letter case ignored, and their record numbers
// break every tie.
struct CasoOrden {
    const char* nombre;
    int vista;
    std::vector<FichaHistorico> fichas;
    std::vector<int> orden;  // record numbers by place
};

void PrintTo(const CasoOrden& c, std::ostream* os) { *os << c.nombre; }

class OrdenDeVistas : public VentanaHistorico, public ::testing::WithParamInterface<CasoOrden> {};

TEST_P(OrdenDeVistas, LosRegistrosEnSuOrden) {
    const CasoOrden& c = GetParam();
    Registros(c.fichas);
    Abre();
    Clic(X_PESTANAS_DERECHA, Y_PESTANA[c.vista]);
    ASSERT_EQ(h.Vista, c.vista);
    std::vector<int> orden;
    while (true) {
        for (int n : Pagina())
            if (n != 0) orden.push_back(n);
        if (h.Posicion >= G.NroRegistros) break;
        Adelante();
    }
    EXPECT_EQ(orden, c.orden);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, OrdenDeVistas,
    ::testing::Values(
        // Names in other letter case sort together; the same name, the higher difficulty first.
        CasoOrden{"nombres", 2,
                  {Ficha("bea", 50, 1), Ficha("ANA", 40, 1), Ficha("Carla", 90, 1), Ficha("ana", 60, 1), Ficha("Bea", 50, 1)},
                  {4, 2, 1, 5, 3}},
        // Image names likewise, then the difficulty.
        CasoOrden{"imagenes", 3,
                  {Ficha("x", 10, 1, "Mar.bmp"), Ficha("x", 20, 1, "campo.bmp"), Ficha("x", 30, 1, "MAR.BMP"),
                   Ficha("x", 40, 1, "Campo.bmp")},
                  {4, 2, 3, 1}},
        // Higher difficulty first; the same difficulty: less time first, then the record number.
        CasoOrden{"dificultad", 4,
                  {Ficha("a", 50, 300), Ficha("b", 50, 100), Ficha("c", 80, 999), Ficha("d", 50, 100), Ficha("e", 20, 1)},
                  {3, 2, 4, 1, 5}},
        // A million seconds or more sorts after less, at the same difficulty.
        CasoOrden{"tiempos_largos", 4,
                  {Ficha("a", 50, 1000000), Ficha("b", 50, 999999), Ficha("c", 50, 2147483647), Ficha("d", 50, 12000000),
                   Ficha("e", 50, 5)},
                  {5, 2, 1, 4, 3}}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(VentanaHistorico, LasClavesDeOrden) {
    Registros({Ficha("Begoña", 48.7436f, 1234567, "ñandú.bmp")});
    EXPECT_EQ(Historic::ClaveOrden(2, 1), "Begoña   051.256   1");
    EXPECT_EQ(Historic::ClaveOrden(3, 1), "ñandú.bmp   051.256   1");
    EXPECT_EQ(Historic::ClaveOrden(4, 1), "051.2560001234567   1");
}

TEST(TiempoDeJuego, BajoUnDiaLaHoraYDesdeUnDiaLasHorasSiguen) {
    const std::pair<int32_t, const char*> casos[] = {{0, "0:00:00"},          {59, "0:00:59"},
                                                     {3725, "1:02:05"},       {86399, "23:59:59"},
                                                     {86400, "24:00:00"},     {99999, "27:46:39"},
                                                     {1000000, "277:46:40"},  {2147483647, "596523:14:07"},
                                                     {-1, "—"}};
    for (const auto& [segundos, texto] : casos) EXPECT_EQ(TiempoDeJuego(segundos), texto) << segundos;
}

// A record no game could have written (a hand-edited file) shows a dash for each value out of
// its range, and stays in the views.
TEST_F(VentanaHistorico, UnValorImposibleSeMuestraComoUnGuion) {
    FichaHistorico absurda = Ficha("Eva", -3, -1);
    absurda.AnchoImagen = -1;
    absurda.AltoImagen = -1;
    absurda.PiezasLado = 21;
    absurda.TipoPieza = 6;
    absurda.NroPiezas = 32767;
    absurda.AnchoPieza = 0;
    absurda.AltoPieza = 2000;
    absurda.FactorPegado = -32768;
    FichaHistorico grande = Ficha("Fe", 100, 0);  // the largest the game writes, from a 4096 x 2160 picture
    grande.AnchoImagen = 4096;
    grande.AltoImagen = 2160;
    grande.PiezasLado = 3;
    grande.NroPiezas = 9;
    grande.AnchoPieza = 1365;
    grande.AltoPieza = 720;
    Registros({absurda, grande});
    Abre();
    Adelante();
    ASSERT_EQ(Pagina(), (std::vector<int>{2, 1}));
    EXPECT_EQ(Diferencias(Columna(170, 160, 250,
                                  {{17, "20/12/2026"}, {37, "14:05:09"}, {57, "a.bmp"}, {77, "4096 x 2160"},
                                   {97, "3"}, {118, "Simples"}, {138, "Irregulares"}, {158, "9"},
                                   {178, "1365 pixeles"}, {198, "720 pixeles"}, {219, "100.000"}, {239, "0:00:00"},
                                   {259, "50 %"}, {279, "Fe"}, {299, "1"}}),
                          160, 250, 16, 310),
              0);
    EXPECT_EQ(Diferencias(Columna(421, 415, 510,
                                  {{17, "20/12/2026"}, {37, "14:05:09"}, {57, "a.bmp"}, {77, "—"}, {97, "—"},
                                   {118, "—"}, {138, "—"}, {158, "—"}, {178, "—"}, {198, "—"}, {219, "—"},
                                   {239, "—"}, {259, "—"}, {279, "Eva"}, {299, "2"}}),
                          415, 510, 16, 310),
              0);
}

// A value wider than its column stops at the page's edge: nothing is drawn on the binding or
// the tabs, on the sheet or on a record's page.
TEST_F(VentanaHistorico, UnValorLargoNoSaleDeSuColumna) {
    G.NombreImagen = "un nombre de imagen larguísimo, mucho más que la página.bmp";
    G.Segundos = 86400 * 400 + 3599;
    Registros({Ficha("WWWWWWWWW", 40, 86400 * 400 + 3599, "WWWWWWWWWWWW"), Ficha("WWWWWWWWW", 40, 86400 * 400, "WWWWWWWWWWWW")});
    Abre();
    EXPECT_EQ(FueraDeLasColumnas(), 0);
    Adelante();
    EXPECT_EQ(Pagina(), (std::vector<int>{2, 1}));
    EXPECT_EQ(FueraDeLasColumnas(), 0);
}

// MuestraHistoric shows the window modally and returns once the exit symbol is clicked.
TEST_F(VentanaHistorico, ElSimboloDeSalidaCierraLaVentana) {
    bool visto = false;
    tktest::After(40, [&] {
        tktest::ProcessEvents();
        visto = tktest::IsOnScreen(h) && tktest::IsModal(h);
        tktest::ClickAt(h, X_SALIDA, Y_SALIDA);
    });
    tktest::After(5000, [this] {
        if (h.Loaded()) {
            ADD_FAILURE() << "the window was left open";
            h.Unload();
        }
    });
    MuestraHistoric();
    EXPECT_TRUE(visto);
    EXPECT_FALSE(h.Loaded());
    EXPECT_FALSE(tktest::IsOnScreen(h));
}

}  // namespace
