// A seeded random walk over the real game: a deal, a few hundred drags and drops through the
// board's mouse events (near the true place, onto other pieces, off the visible board, over its
// edges), the sort cut short by the solve and the solve cut short or run to its end, then the
// game saved and restored into a fresh state record and redrawn surfaces. The board must be
// consistent after every step, and the restored game the saved one, pixel for pixel.
//
// Each case walks from its own seed; TESELORA_SEMILLA=N walks every case from N instead. A
// failure names the case, the seed and the step.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "ayudas_prueba.h"
#include "persistence/sesion.h"
#include "tests/support/imagenes.h"

namespace prueba {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool BAJO_SANITIZADOR = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool BAJO_SANITIZADOR = true;
#else
constexpr bool BAJO_SANITIZADOR = false;
#endif
#else
constexpr bool BAJO_SANITIZADOR = false;
#endif

struct CasoPaseo {
    const char* nombre;
    Puzzle puzzle;
    uint32_t semilla;
    int arrastres;                // drags before the aids (a quarter of them under the sanitizers)
    bool resolverEntero = false;  // the solve runs to its end instead of being cut short
};
void PrintTo(const CasoPaseo& c, std::ostream* os) { *os << c.nombre; }

constexpr int EN_EL_AIRE = 30;  // of the drags, the percentage also checked while the piece is lifted
constexpr Color MAGENTA = RGB(0xFF, 0, 0xFF);  // never in a picture of the tests: what a restore leaves undrawn

class Paseo : public AyudasTest, public ::testing::WithParamInterface<CasoPaseo> {
protected:
    void SetUp() override {
        AyudasTest::SetUp();
        InterceptaSonidos = [this](int s) {
            if (alSonar) alSonar(s);
        };
    }

    // A whole number in [a, b].
    int Azar(int a, int b) { return b <= a ? a : std::uniform_int_distribution<int>(a, b)(azar); }
    bool Moneda(int porCiento) { return Azar(1, 100) <= porCiento; }

    // What the step in progress was, for a failure.
    std::string Donde() const {
        return std::string(GetParam().nombre) + ", seed " + std::to_string(semilla) + " (TESELORA_SEMILLA=" +
               std::to_string(semilla) + " walks it again), step " + std::to_string(paso) + " (" + que + ")";
    }

    // The first thing wrong with the board at rest, or "": the piece table and the stacking
    // order, the count of placed pieces, no aid or drag left on, the back buffer holding every
    // piece where the table puts it stacked as Orden says (the clean image over a finished
    // puzzle), and the screen showing the back buffer.
    std::string ProblemaEnReposo() {
        tktest::ProcessEvents();
        if (std::string p = ProblemaDeEstado(); !p.empty()) return p;
        if (G.Arrastrando != FALSO || G.Ordenando != FALSO || G.Resolviendo != FALSO || G.MostrandoColocadas != FALSO)
            return "a drag or an aid is still on";
        if (G.BotonPulsado(7) != FALSO || G.BotonPulsado(9) != FALSO) return "an aid's button is still down";
        Composicion(referencia);
        if (G.ImagenRestaurada != FALSO)
            BitBlt(referencia, 0, 0, G.AnchoImagen, G.AltoImagen, v.Pic_Origin, 0, 0, SRCCOPY);
        if (std::string d = Diferencia(v.Pic_Imagen, referencia); !d.empty()) return "the back buffer: " + d;
        return ProblemaEnPantalla(referencia);
    }

    // What holds also while an aid runs, between its pieces: the table and the order, and the
    // count of placed pieces.
    std::string ProblemaDeEstado() {
        if (std::string p = ProblemaTablero(v.Pic_Trabajo.Width(), v.Pic_Trabajo.Height()); !p.empty()) return p;
        int colocadas = 0;
        for (int16_t n = 1; n <= G.NroPiezas; ++n) colocadas += EnSuSitio(G.Piezas(n));
        if (colocadas != G.PiezasColocadas)
            return std::to_string(colocadas) + " pieces in place, PiezasColocadas " + std::to_string(G.PiezasColocadas);
        return "";
    }

    // While a piece is lifted: the back buffer holds every other piece, and the screen shows
    // them with the lifted one over them where the table puts it. The piece buffers are the
    // lifted piece's again afterwards, as the drag needs them.
    std::string ProblemaEnElAire() {
        tktest::ProcessEvents();
        Composicion(referencia, 1);
        std::string problema = Diferencia(v.Pic_Imagen, referencia);
        if (!problema.empty()) {
            problema = "the back buffer without the lifted piece: " + problema;
        } else {
            Composicion(referencia);
            problema = ProblemaEnPantalla(referencia);
        }
        if (G.TipoPieza != 0) EnmascaraPieza(1);
        return problema;
    }

    // Where the visible board that no control covers differs from `tablero`. The board's buffer
    // is what it shows; off the window and under the command bar it may keep the trace of a
    // drop pulled back, which the player cannot see and which uncovering it repaints.
    std::string ProblemaEnPantalla(const Surface& tablero) {
        if (tablero.Width() != v.Pic_Trabajo.Width() || tablero.Height() != v.Pic_Trabajo.Height())
            return "the board is not the back buffer's size";
        return SobreLaVista(tablero.Bits(), tablero.Width(), v.BarraHor.Value(), v.BarraVer.Value());
    }

    // Where the window does not show the board's buffer, over the visible board.
    std::string ProblemaEnLaVentana() {
        tktest::ProcessEvents();
        const Picture ventana = tktest::Grab(v);
        if (ventana.width < v.BarraVer.Left() || ventana.height < v.BarraHor.Top())
            return "the window is not on screen";
        const std::string d = SobreLaVista(ventana.pixels.data(), ventana.width, 0, 0);
        return d.empty() ? d : "the window against the board: " + d;
    }

    // Compares the board's buffer over the visible board that no control covers, window point
    // (x, y), with the picture `otra` (`ancho` pixels a row) at (x0 + x, y0 + y): "" when they
    // agree, else in how many pixels and the board point of the first.
    std::string SobreLaVista(const uint32_t* otra, int ancho, int x0, int y0) {
        std::vector<RectI> tapado;
        const Control* encima[] = {&v.Pic_BotonesSiempre, &v.Pic_Cronome, &v.Pic_BotonesDerecho, &v.Pic_RotuloPistas};
        for (const Control* c : encima) {
            if (c->Visible()) tapado.push_back({c->Left(), c->Top(), c->Left() + c->Width(), c->Top() + c->Height()});
        }
        std::sort(tapado.begin(), tapado.end(), [](const RectI& a, const RectI& b) { return a.left < b.left; });
        const uint32_t* tablero = v.Pic_Trabajo.Bits();
        const int anchoTablero = v.Pic_Trabajo.Width();
        const int hor = v.BarraHor.Value(), ver = v.BarraVer.Value();
        const int visibleX = std::min(v.BarraVer.Left(), anchoTablero - hor);
        const int visibleY = std::min(v.BarraHor.Top(), v.Pic_Trabajo.Height() - ver);
        int n = 0, px = 0, py = 0;
        for (int y = 0; y < visibleY; ++y) {
            const uint32_t* a = tablero + static_cast<size_t>(y + ver) * anchoTablero + hor;
            const uint32_t* b = otra + static_cast<size_t>(y + y0) * ancho + x0;
            for (int x = 0; x < visibleX;) {
                int fin = visibleX;  // the uncovered run from x
                for (const RectI& r : tapado) {
                    if (y < r.top || y >= r.bottom || r.right <= x) continue;
                    if (r.left <= x) {
                        x = r.right;
                    } else {
                        fin = std::min(fin, r.left);
                    }
                }
                if (x >= fin) continue;
                if (std::memcmp(a + x, b + x, static_cast<size_t>(fin - x) * sizeof(uint32_t)) != 0) {
                    for (int i = x; i < fin; ++i) {
                        if (a[i] != b[i] && n++ == 0) {
                            px = i + hor;
                            py = y + ver;
                        }
                    }
                }
                x = fin;
            }
        }
        if (n == 0) return "";
        return std::to_string(n) + " pixels of the board shown otherwise, the first at (" + std::to_string(px) + ", " +
               std::to_string(py) + ")";
    }

    // Where two surfaces differ first and in how many pixels, or "" when they are the same.
    static std::string Diferencia(const Surface& a, const Surface& b) {
        if (a.Width() != b.Width() || a.Height() != b.Height()) return "sizes differ";
        const uint32_t *pa = a.Bits(), *pb = b.Bits();
        const size_t total = static_cast<size_t>(a.Width()) * a.Height();
        int n = 0;
        size_t primera = 0;
        for (size_t i = 0; i < total; ++i) {
            if (pa[i] != pb[i] && n++ == 0) primera = i;
        }
        if (n == 0) return "";
        return std::to_string(n) + " pixels, the first at (" + std::to_string(primera % a.Width()) + ", " +
               std::to_string(primera / a.Width()) + ")";
    }
    using AyudasTest::Diferencia;

    bool Comprueba(const std::string& problema) {
        if (problema.empty()) return true;
        ADD_FAILURE() << Donde() << ": " << problema;
        return false;
    }

    // A board point the player can press: on the visible board, under no control.
    bool PuntoVisible(int& x, int& y) {
        for (int intento = 0; intento < 50; ++intento) {
            x = v.BarraHor.Value() + Azar(0, v.BarraVer.Left() - 1);
            y = v.BarraVer.Value() + Azar(0, v.BarraHor.Top() - 1);
            if (AlAlcance(x, y)) return true;
        }
        return false;
    }

    // A point of piece n that a press there picks it by, tried at random in its cell.
    bool PuntoDePieza(int16_t n, int& x, int& y) {
        const Pieza p = G.Piezas(n);
        for (int intento = 0; intento < 12; ++intento) {
            x = p.X - G.MargenX + Azar(0, G.AnchoCelda - 1);
            y = p.Y - G.MargenY + Azar(0, G.AltoCelda - 1);
            if (!AlAlcance(x, y)) continue;
            const int16_t k = PiezaBajoPuntero(x, y);
            if (k != 0 && G.Orden(k) == n) return true;
        }
        return false;
    }

    // The pointer never leaves the screen, which the window covers: a board point held to the
    // window, as it stands scrolled now.
    void Mueve(int x, int y) {
        const int hor = v.BarraHor.Value(), ver = v.BarraVer.Value();
        ultimoX = hor + std::clamp(x - hor, 0, G.AnchoPantalla - 1);
        ultimoY = ver + std::clamp(y - ver, 0, G.AltoPantalla - 1);
        tktest::MoveTo(v.Pic_Trabajo, ultimoX, ultimoY);
    }

    // One drag and drop. The press falls on a piece chosen at random or on any point the player
    // can press; the lifted piece is let go near its place (or on it), onto another piece, off
    // the visible board or anywhere on it, after a few moves that may reach an edge of the
    // screen and scroll. `n` forces the piece, `lejos` a drop away from its place.
    bool Arrastre(int16_t n = 0, bool lejos = false) {
        int x = 0, y = 0;
        const int16_t elegida = n != 0 ? n : static_cast<int16_t>(Azar(1, G.NroPiezas));
        const bool enPieza = (n != 0 || Moneda(85)) && PuntoDePieza(elegida, x, y);
        if (!enPieza && !PuntoVisible(x, y)) return true;  // a board wholly under the controls: nothing to press
        que = "press at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
        tktest::Press(v.Pic_Trabajo, x, y);
        if (G.Arrastrando == FALSO) {
            tktest::Release(v.Pic_Trabajo, x, y);
            que += ", nothing lifted";
            return true;
        }

        const int16_t levantada = G.Orden(1);
        const Pieza p = G.Piezas(levantada);
        const int w = G.AnchoPieza, h = G.AltoPieza;
        const int dx = x - p.X, dy = y - p.Y;  // the pointer on the piece
        const int hor = v.BarraHor.Value(), ver = v.BarraVer.Value();
        const int vistaX = v.BarraVer.Left(), vistaY = v.BarraHor.Top();
        int tx = 0, ty = 0;  // where the piece is to go
        const int tipo = lejos ? 50 : Azar(0, 99);
        const char* adonde = "";
        if (tipo < 30) {
            adonde = "near its place";
            const bool justo = Moneda(20);
            tx = p.XOrigen + (justo ? 0 : Azar(-w * 2 / 3, w * 2 / 3));
            ty = p.YOrigen + (justo ? 0 : Azar(-h * 2 / 3, h * 2 / 3));
        } else if (tipo < 50) {
            adonde = "onto another piece";
            const Pieza& otra = G.Piezas(static_cast<int16_t>(Azar(1, G.NroPiezas)));
            tx = otra.X + Azar(-w / 3, w / 3);
            ty = otra.Y + Azar(-h / 3, h / 3);
        } else if (tipo < 70) {
            adonde = "off the visible board";  // as far as the pointer on the piece can take it
            const int lado = Azar(0, 3);
            tx = hor + Azar(-w, vistaX);
            ty = ver + Azar(-h, vistaY);
            if (lado == 0) tx = hor - w;
            if (lado == 1) tx = hor + vistaX;
            if (lado == 2) ty = ver - h;
            if (lado == 3) ty = ver + vistaY;
        } else {
            adonde = "anywhere on the visible board";
            int px = 0, py = 0;
            PuntoVisible(px, py);
            tx = px - w / 2;
            ty = py - h / 2;
        }
        que = "piece " + std::to_string(levantada) + " from (" + std::to_string(p.X) + ", " + std::to_string(p.Y) +
              "), pressed at (" + std::to_string(x) + ", " + std::to_string(y) + "), to go " + adonde + " at (" +
              std::to_string(tx) + ", " + std::to_string(ty) + ")";

        const int movimientos = Azar(0, 4);
        for (int i = 1; i <= movimientos; ++i) {
            Mueve(x + (tx + dx - x) * i / (movimientos + 1) + Azar(-5, 5),
                  y + (ty + dy - y) * i / (movimientos + 1) + Azar(-5, 5));
        }
        if (Moneda(10)) {  // an edge of the screen, which scrolls the board when there is room
            const int borde = Azar(0, 3);
            const int bx = borde == 0 ? hor : borde == 1 ? hor + G.AnchoPantalla - 1 : ultimoX;
            const int by = borde == 2 ? ver : borde == 3 ? ver + G.AltoPantalla - 1 : ultimoY;
            Mueve(bx, by);
            que += ", over an edge";
        }
        Mueve(tx + dx, ty + dy);
        if (Moneda(EN_EL_AIRE) && !Comprueba(ProblemaEnElAire())) {
            tktest::Release(v.Pic_Trabajo, ultimoX, ultimoY);
            return false;
        }
        tktest::Release(v.Pic_Trabajo, ultimoX, ultimoY);
        return true;
    }

    // `pasos` steps of play, each checked: mostly drags, now and then a second of the clock.
    bool Juega(int pasos) {
        for (int i = 0; i < pasos; ++i) {
            ++paso;
            if (Moneda(5)) {
                que = "a second passes";
                Timer1_Timer();
            } else if (!Arrastre()) {
                return false;
            }
            if (!Comprueba(ProblemaEnReposo())) return false;
        }
        return true;
    }

    // Pieces taken off their places until `sueltas` are loose, so that the aids have work.
    bool Suelta(int sueltas) {
        for (int intento = 0; intento < 4 * G.NroPiezas; ++intento) {
            if (G.NroPiezas - G.PiezasColocadas >= sueltas) return true;
            int16_t n = 0;
            for (int k = 1; k <= G.NroPiezas && n == 0; ++k) {
                int x = 0, y = 0;
                if (EnSuSitio(G.Piezas(G.Orden(k))) && PuntoDePieza(G.Orden(k), x, y)) n = G.Orden(k);
            }
            if (n == 0) break;
            ++paso;
            if (!Arrastre(n, true) || !Comprueba(ProblemaEnReposo())) return false;
        }
        return G.NroPiezas - G.PiezasColocadas >= sueltas;
    }

    // The sort, cut short by the solve after `cortaOrden` pieces; the solve cut short by a second
    // press after `cortaSolucion` pieces, or left to its end when that is 0. Each piece an aid
    // puts down is a step.
    bool Ayudas(int cortaOrden, int cortaSolucion) {
        int ordenadas = 0, resueltas = 0;
        bool bien = true;
        alSonar = [&](int s) {
            if (!bien) return;
            if (G.Ordenando != FALSO && s == 10) {
                ++paso;
                que = "the sort put down piece " + std::to_string(G.Orden(1));
                bien = Comprueba(ProblemaDeEstado()) && Comprueba(ProblemaEnPantalla(v.Pic_Imagen));
                if (++ordenadas == cortaOrden) Pulsa(9);
            } else if (G.Resolviendo != FALSO && s == 6) {
                ++paso;
                que = "the solve put down piece " + std::to_string(G.Orden(1));
                bien = Comprueba(ProblemaDeEstado()) && Comprueba(ProblemaEnPantalla(v.Pic_Imagen));
                if (++resueltas == cortaSolucion) Pulsa(9);
            }
        };
        ++paso;
        que = "the sort pressed";
        Pulsa(7);
        alSonar = nullptr;
        if (!bien) return false;
        ++paso;
        que = "after the aids";
        if (ordenadas != cortaOrden) return Comprueba("the sort ended after " + std::to_string(ordenadas) + " pieces");
        if (cortaSolucion != 0 && resueltas != cortaSolucion)
            return Comprueba("the solve ended after " + std::to_string(resueltas) + " pieces");
        if ((cortaSolucion == 0) != (G.ImagenRestaurada != FALSO))
            return Comprueba(cortaSolucion == 0 ? "the whole solve shows no clean image"
                                                : "a cut solve shows the clean image");
        return Comprueba(ProblemaEnReposo()) && Comprueba(ProblemaEnLaVentana());
    }

    // The game saved, the state record put back as start-up leaves it and every surface the
    // restore must draw painted over, then the game restored as start-up restores it.
    void GuardaYRestaura() {
        ++paso;
        que = "save and restore";
        ASSERT_EQ(GuardaSesion(), 0) << Donde();
        guardado = G;
        tablero = partida::TableroActual();
        for (const Surface* s : {&v.Pic_Imagen, &v.Pic_Bitmap, &v.Pic_Origin, &v.Pic_Mascara})
            pixeles.push_back(s->Image());

        mensajes.clear();  // a puzzle finished by hand has shown its message
        v.Hide();
        EstadoDeArranque(640, 480);
        G.CarpetaPrograma = carpeta.path();
        G.CursorTrabajo = 9;
        v.BarraHor.SetValue(0);
        v.BarraVer.SetValue(0);
        Surface* superficies[] = {&v.Pic_Trabajo,      &v.Pic_Imagen,      &v.Pic_Bitmap,      &v.Pic_Origin,
                                  &v.Pic_Mascara,      &v.Pic_PiezaMascara, &v.Pic_PiezaImagen, &v.Pic_PiezaFinal,
                                  &v.Pic_Temporal};
        for (Surface* s : superficies) {
            s->Line(0, 0, s->Width(), s->Height(), MAGENTA, LineBox::BF);
        }
        CargaSesion();
        v.Show();
        DibujaBotonesSiempre();
        tktest::ProcessEvents();
    }

    // The restored game is the saved one: every field the file carries and every one derived
    // from them, each piece's place and the order, and the pixels of the board and its pictures.
    void ComparaRestaurada() {
        EXPECT_EQ(mensajes, std::vector<std::string>{}) << Donde();
        EXPECT_EQ(G.NumeroError, 0) << Donde();
        EXPECT_EQ(G.Restaurando, FALSO) << Donde();
        const Comun& a = guardado;
#define IGUAL(campo) EXPECT_EQ(G.campo, a.campo) << Donde() << ": " #campo
        IGUAL(RutaImagen);
        IGUAL(FactorPegado);
        IGUAL(ColorFondo);
        IGUAL(ModoCronometro);
        IGUAL(ModeloVisible);
        IGUAL(NombreJugador);
        IGUAL(Velocidad);
        IGUAL(Sonido);
        IGUAL(Pistas);
        IGUAL(NombreImagen);
        IGUAL(NroPiezas);
        IGUAL(PiezasLado);
        IGUAL(ImagenRestaurada);
        IGUAL(TipoPieza);
        IGUAL(PartidaValida);
        IGUAL(Segundos);
        IGUAL(Zoom);
        IGUAL(UnidadImagen);
        IGUAL(CarpetaImagen);
        IGUAL(PiezasDobles);
        IGUAL(AnchoPieza);
        IGUAL(AltoPieza);
        IGUAL(AnchoImagen);
        IGUAL(AltoImagen);
        IGUAL(Dificultad);
        IGUAL(AnchoCelda);
        IGUAL(AltoCelda);
        IGUAL(MargenX);
        IGUAL(MargenY);
        IGUAL(AjusteX);
        IGUAL(AjusteY);
        IGUAL(ColorLinea);
        IGUAL(PiezasColocadas);
#undef IGUAL
        for (int i = 1; i <= NRO_COMANDOS; ++i) {
            EXPECT_EQ(G.MostrarSiempre(i), a.MostrarSiempre(i)) << Donde() << ": command " << i;
            EXPECT_EQ(G.MostrarDerecho(i), a.MostrarDerecho(i)) << Donde() << ": command " << i;
        }
        EXPECT_TRUE(partida::TableroActual() == tablero) << Donde() << ": the pieces' places or the stacking order";
        const char* nombres[] = {"the back buffer", "the outlined picture", "the picture", "the mask"};
        const Surface* superficies[] = {&v.Pic_Imagen, &v.Pic_Bitmap, &v.Pic_Origin, &v.Pic_Mascara};
        for (size_t i = 0; i < pixeles.size(); ++i)
            EXPECT_EQ(Diferencia(superficies[i]->Image(), pixeles[i]), "") << Donde() << ": " << nombres[i];
        EXPECT_EQ(Diferencia(v.Pic_Trabajo.Image(), pixeles[0]), "") << Donde() << ": the visible board";
        EXPECT_EQ(ProblemaEnLaVentana(), "") << Donde();
    }

    std::mt19937 azar;
    uint32_t semilla = 0;
    int paso = 0;
    std::string que = "the deal";
    int ultimoX = 0, ultimoY = 0;  // where the pointer is
    std::function<void(int)> alSonar;
    Surface referencia;  // what the back buffer or the board must hold
    Comun guardado;
    partida::Tablero tablero;
    std::vector<Picture> pixeles;  // the back buffer, the outlined picture, the picture, the mask
};

TEST_P(Paseo, ElTableroSiempreConsistenteYLaPartidaRestauradaLaGuardada) {
    const CasoPaseo& c = GetParam();
    const char* pedida = std::getenv("TESELORA_SEMILLA");
    semilla = pedida && *pedida ? semillas.Primera() : c.semilla;
    semillas.Reinicia(semilla);  // the deal comes from the walk's seed too
    azar.seed(semilla);
    const int arrastres = BAJO_SANITIZADOR ? c.arrastres / 4 : c.arrastres;

    Arranca(c.puzzle);
    const std::string ruta = carpeta / "foto.bmp";
    ASSERT_TRUE(EscribeBmp(ImagenDeDetalle(c.puzzle.ancho, c.puzzle.alto), ruta));
    G.RutaImagen = ruta;
    G.NombreImagen = "foto.bmp";
    G.CarpetaImagen = carpeta.path();
    G.UnidadImagen = carpeta.path().substr(0, 2);
    G.NombreJugador = FijaTexto("Paseante", LARGO_NOMBRE);
    for (int i = 1; i <= NRO_COMANDOS; ++i) G.MostrarDerecho(i) = i % 3 == 0 ? VERDADERO : FALSO;

    Pulsa(4);  // the deal
    G.Segundos = 65530;  // a long game: the ticks take it past 16 bits
    ASSERT_TRUE(Comprueba(ProblemaEnReposo()) && Comprueba(ProblemaEnLaVentana()));
    ASSERT_TRUE(Juega(arrastres));
    ASSERT_TRUE(Suelta(3));
    const int sueltas = G.NroPiezas - G.PiezasColocadas;
    ASSERT_TRUE(Ayudas(Azar(1, sueltas - 1), c.resolverEntero ? 0 : Azar(1, sueltas - 1)));

    GuardaYRestaura();
    ComparaRestaurada();
    if (HasFailure()) return;
    // The restored game plays on.
    ASSERT_TRUE(Comprueba(ProblemaEnReposo()));
    EXPECT_TRUE(Juega(arrastres / 10));
}

INSTANTIATE_TEST_SUITE_P(
    Casos, Paseo,
    ::testing::Values(
        CasoPaseo{"rectangulos_9", {.ancho = 320, .alto = 240, .lado = 3, .tipo = 0, .factor = 50, .fondo = 0}, 1, 300},
        CasoPaseo{"irregulares_16", {.ancho = 400, .alto = 300, .lado = 4, .tipo = 1, .factor = 70, .fondo = 3}, 2,
                  300},
        CasoPaseo{"circulos_18", {.ancho = 320, .alto = 240, .lado = 3, .tipo = 2, .factor = 100, .fondo = 4}, 3, 200,
                  true},
        CasoPaseo{"estrellas_50", {.ancho = 400, .alto = 300, .lado = 5, .tipo = 5, .factor = 30, .fondo = 2}, 4, 300},
        // Larger than the screen: the board scrolls, and drops are pulled back into the view.
        CasoPaseo{"irregulares_100", {.ancho = 640, .alto = 480, .lado = 10, .tipo = 1, .factor = 50, .fondo = 5}, 5,
                  300},
        CasoPaseo{"rectangulos_400", {.ancho = 800, .alto = 600, .lado = 20, .tipo = 0, .factor = 80, .fondo = 1}, 6,
                  300}),
    [](const ::testing::TestParamInfo<CasoPaseo>& i) { return std::string(i.param.nombre); });

}  // namespace
}  // namespace prueba
