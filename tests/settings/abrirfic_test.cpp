// The settings dialog's window: centred and modal, its frame and titles, and what accept and
// cancel keep, put back and tell the dispatcher.
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "commands/salida.h"
#include "persistence/sesion.h"
#include "platform/toolkit/clipboard.h"
#include "platform/toolkit/pictures.h"
#include "tests/settings/dialogo_prueba.h"
#include "tests/support/fallo_escritura.h"

namespace {

class Cierre : public DialogoPrueba {
protected:
    // A game in play of a 640 x 480 picture, accepted before, on a scrolled board.
    void SetUp() override {
        DialogoPrueba::SetUp();
        Imagen("a.bmp", 640, 480);
        Imagen("b.bmp", 800, 600);
        Aceptada("a.bmp", 100);
        G.PartidaValida = VERDADERO;
        G.Segundos = 754;
        ventana.BarraHor.SetMax(300);
        ventana.BarraVer.SetMax(300);
        ventana.BarraHor.SetValue(120);
        ventana.BarraVer.SetValue(80);
        G.CambioPuzzle = VERDADERO;  // accept and cancel always say
    }
};

TEST_F(Cierre, AceptarSinCambios) {
    AbrirFic& d = Abre();
    Acepta();
    EXPECT_FALSE(d.Loaded());
    EXPECT_EQ(G.CambioPuzzle, FALSO);
    EXPECT_EQ(G.PartidaValida, VERDADERO);
    EXPECT_EQ(G.Segundos, 754);
    EXPECT_EQ(ventana.BarraHor.Value(), 120);
    EXPECT_EQ(sonidos, std::vector<int>{4});
    EXPECT_EQ(Screen.MousePointer(), POINTER_HOURGLASS) << "the dispatcher puts the arrow back";
}

// Only the colour: the game goes on (the dispatcher repaints the board in it), its time and
// scroll untouched.
TEST_F(Cierre, AceptarSoloElColor) {
    AbrirFic& d = Abre();
    tktest::Click(d.Pic_ColFon(1), 10, 10);
    Acepta();
    EXPECT_EQ(G.CambioPuzzle, FALSO);
    EXPECT_EQ(G.ColorFondo, 1);
    EXPECT_EQ(G.PartidaValida, VERDADERO);
    EXPECT_EQ(G.Segundos, 754);
    EXPECT_EQ(ventana.BarraHor.Value(), 120);
    EXPECT_EQ(ventana.BarraVer.Value(), 80);
}

// Only the attraction factor: no new puzzle, but the game no longer counts.
TEST_F(Cierre, AceptarSoloElFactor) {
    AbrirFic& d = Abre();
    const float antes = G.Dificultad;
    G.FactorPegado = 80;  // as the slider leaves it
    Acepta();
    EXPECT_FALSE(d.Loaded());
    EXPECT_EQ(G.CambioPuzzle, FALSO);
    EXPECT_EQ(G.PartidaValida, FALSO);
    EXPECT_NE(G.Dificultad, antes);
    const int16_t ancho = G.AnchoPieza;
    CalculaGeometria();
    EXPECT_EQ(G.AnchoPieza, ancho) << "no sizes changed";
}

// Another picture and the factor: a new game, which does not count until it is dealt.
TEST_F(Cierre, AceptarImagenYFactor) {
    AbrirFic& d = Abre();
    d.File1.SetFileName("b.bmp");
    G.FactorPegado = 20;
    Acepta();
    EXPECT_EQ(G.CambioPuzzle, VERDADERO);
    EXPECT_EQ(G.PartidaValida, FALSO);
    EXPECT_EQ(G.Segundos, 0);
    EXPECT_EQ(ventana.BarraHor.Value(), 0);
    EXPECT_EQ(ventana.BarraVer.Value(), 0);
    EXPECT_EQ(G.RutaImagen, carpeta / "b.bmp");
    EXPECT_EQ(ventana.Pic_Origin.Width(), 800);
}

TEST_F(Cierre, AceptarMuestraUOcultaElCronometro) {
    for (int16_t modo : {1, 2}) {
        Abre();
        G.ModoCronometro = modo;
        Acepta();
        EXPECT_EQ(ventana.Pic_Cronome.Visible(), modo == 1) << modo;
    }
}

// Cancel puts back what the dialog changed: speed, sound, the bars, the working image, the cut.
TEST_F(Cierre, CancelarDevuelveLoDeAntes) {
    const float dificultad = G.Dificultad;
    const Picture antes = ventana.Pic_Origin.Image();
    AbrirFic& d = Abre();
    G.Velocidad = 95;
    tktest::Click(d.Pic_Sonido, 18, 27);
    tktest::Click(d.Bot_Botones, 10, 10);
    tktest::Click(d.Opt_Derecho(7), 8, 9);
    tktest::Click(d.Pic_SalirPicBotones, 20, 20);
    ASSERT_EQ(G.MostrarDerecho(7), VERDADERO);
    d.File1.SetFileName("b.bmp");
    tktest::Click(d.Pic_TipPuz(4), 10, 10);
    d.Lis_NroPiezas.SetListIndex(0);
    G.FactorPegado = 90;
    ASSERT_EQ(ventana.Pic_Origin.Width(), 800);
    sonidos.clear();
    Cancela();
    EXPECT_FALSE(d.Loaded());
    EXPECT_TRUE(sonidos.empty()) << "the sound was off until cancel put it back";
    EXPECT_EQ(G.CambioPuzzle, FALSO);
    EXPECT_EQ(G.Velocidad, 100);
    EXPECT_EQ(G.Sonido, 1);
    EXPECT_EQ(G.MostrarSiempre(7), VERDADERO);
    EXPECT_EQ(G.MostrarDerecho(7), FALSO);
    EXPECT_EQ(G.RutaImagen, carpeta / "a.bmp");
    EXPECT_EQ(G.NombreImagen, "a.bmp");
    EXPECT_EQ(G.TipoPieza, 1);
    EXPECT_EQ(G.PiezasDobles, 0);
    EXPECT_EQ(G.PiezasLado, 8);
    EXPECT_EQ(G.NroPiezas, 64);
    EXPECT_EQ(G.FactorPegado, 50);
    EXPECT_EQ(G.Dificultad, dificultad) << "the index of the factor put back";
    EXPECT_EQ(ventana.Pic_Origin.Image().pixels, antes.pixels);
    EXPECT_EQ(G.AnchoPieza, 80);
    EXPECT_EQ(Screen.MousePointer(), POINTER_DEFAULT);
    // The folder of the last file chosen stays for the next opening.
    EXPECT_EQ(G.CarpetaImagen, carpeta.path());
}

// Right after a refusal cancel validates the choice again: the refusal once more, still open.
TEST_F(Cierre, CancelarTrasUnRechazo) {
    Imagen("c.bmp", 10, 10);
    AbrirFic& d = Abre();
    d.File1.SetFileName("c.bmp");
    ASSERT_EQ(G.ImagenCorrecta, FALSO);
    mensajes.clear();
    sonidos.clear();
    Cancela();
    EXPECT_TRUE(d.Loaded());
    ASSERT_EQ(mensajes.size(), 1u);
    EXPECT_EQ(mensajes[0].titulo, "Imagen no válida");
    EXPECT_EQ(sonidos, (std::vector<int>{12, 9}));
    mensajes.clear();
    Acepta();
    EXPECT_TRUE(d.Loaded());
    EXPECT_EQ(mensajes.size(), 1u);
    // A usable picture closes it again.
    d.File1.SetFileName("a.bmp");
    Cancela();
    EXPECT_FALSE(d.Loaded());
}

// The clipboard's picture is written only by accept, as the folder's first free "tspNNNNN.bmp":
// a cancel writes nothing and the game keeps its picture. "tsportap.bmp" is a file like any
// other: chosen and accepted, it is never written again.
TEST_F(Cierre, PortapapelesSoloAlAceptar) {
    Imagen("tsportap.bmp", 400, 300);
    const Picture portapapeles = ImagenAlAzar(500, 400, 3);
    ClipboardSetBitmap(portapapeles);
    const std::string ruta = G.RutaImagen;
    AbrirFic& d = Abre();
    tktest::Click(d.Bot_Portapapeles, 10, 10);
    ASSERT_EQ(G.NombreImagen, "tsp00001.bmp");
    Cancela();
    EXPECT_FALSE(d.Loaded());
    EXPECT_EQ(G.RutaImagen, ruta);
    EXPECT_FALSE(std::filesystem::exists(carpeta / "tsp00001.bmp"));

    AbrirFic& e = Abre();
    tktest::Click(e.Bot_Portapapeles, 10, 10);
    Acepta();
    EXPECT_EQ(G.CambioPuzzle, VERDADERO);
    EXPECT_EQ(G.RutaImagen, carpeta / "tsp00001.bmp");
    Picture escrita;
    ASSERT_EQ(LoadPicture(carpeta / "tsp00001.bmp", escrita), 0);
    EXPECT_EQ(escrita.pixels, portapapeles.pixels);

    // The next picture taken gets a name of its own: the game saved with the first keeps it.
    AbrirFic& f = Abre();
    tktest::Click(f.Bot_Portapapeles, 10, 10);
    EXPECT_EQ(G.NombreImagen, "tsp00002.bmp");
    f.File1.SetFileName("tsportap.bmp");
    Kill(carpeta / "tsportap.bmp");
    Acepta();
    EXPECT_EQ(G.NombreImagen, "tsportap.bmp");
    EXPECT_FALSE(std::filesystem::exists(carpeta / "tsportap.bmp")) << "a file of the list is not written";
    EXPECT_FALSE(std::filesystem::exists(carpeta / "tsp00002.bmp"));
    ClipboardClear();
}

// A clipboard picture that cannot be written at accept keeps the dialog open, and writes nothing.
TEST_F(Cierre, PortapapelesQueNoSeEscribeAlAceptar) {
    ClipboardSetBitmap(ImagenAlAzar(400, 300, 4));
    AbrirFic& d = Abre();
    tktest::Click(d.Bot_Portapapeles, 10, 10);
    mensajes.clear();
    {
        FalloDeEscritura discoLleno(ENOSPC);
        Acepta();
    }
    EXPECT_TRUE(d.Loaded());
    ASSERT_EQ(mensajes.size(), 1u);
    EXPECT_EQ(mensajes[0].titulo, "Imagen del Portapapeles");
    EXPECT_NE(mensajes[0].texto.find(carpeta / "tsp00001.bmp"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(carpeta / "tsp00001.bmp"));
    EXPECT_EQ(G.Segundos, 754) << "nothing changed";
    EXPECT_EQ(Screen.MousePointer(), POINTER_DEFAULT);
    ClipboardClear();
}

// Opened without a usable picture (a first start), the dialog closes by accept only, once one
// has been chosen; it never leaves the player without a way on. In a folder without pictures
// the green tick asks for one, and the red cross, with no game to go back to, asks whether to
// leave the game, as it does once a picture is chosen: "No" goes back to the dialog.
TEST_F(DialogoPrueba, PrimeraVezSinCallejonSinSalida) {
    int fines = 0;
    InterceptaFin = [&fines] { ++fines; };
    int16_t respuesta = FALSO;
    alMensaje = [&respuesta] { G.RespuestaSi = respuesta; };
    const MensajeVisto salir{"SALIR DE TESELORA", "¿Desea abandonar el programa?", 1};
    AbrirFic& d = Abre();
    ASSERT_EQ(d.File1.ListCount(), 0);
    Acepta();
    ASSERT_EQ(mensajes.size(), 1u);
    EXPECT_EQ(mensajes[0].titulo, "Seleccione una imagen");
    EXPECT_EQ(mensajes[0].lineas, 4);
    EXPECT_EQ(sonidos, std::vector<int>{9});
    Cancela();
    ASSERT_EQ(mensajes.size(), 2u);
    EXPECT_EQ(mensajes[1], salir);
    EXPECT_TRUE(d.Loaded());
    EXPECT_EQ(fines, 0);
    respuesta = VERDADERO;
    Cancela();
    EXPECT_EQ(fines, 1) << "yes ends the program";
    EXPECT_FALSE(std::filesystem::exists(carpeta / "TESEL31.INI")) << "there is no game to save";

    respuesta = FALSO;
    mensajes.clear();
    Imagen("a.bmp", 640, 480);
    d.File1.Refresh();
    Acepta();  // validates: chooses the first picture
    EXPECT_TRUE(d.Loaded());
    EXPECT_EQ(G.ImagenCorrecta, VERDADERO);
    Cancela();
    EXPECT_EQ(mensajes, std::vector<MensajeVisto>{salir});
    EXPECT_TRUE(d.Loaded()) << "there is nothing to go back to";
    Acepta();
    EXPECT_FALSE(d.Loaded());
    EXPECT_EQ(G.CambioPuzzle, VERDADERO);
    EXPECT_EQ(G.PartidaValida, VERDADERO);
    InterceptaFin = nullptr;
}

// Enter accepts, as the green tick, and Escape cancels, as the red cross, wherever the focus
// is, but for Enter on the folder list, which opens the folder chosen there; on the command-bar
// page either key leaves the page.
struct TeclaDelDialogo {
    const char* caso;
    int tecla;
    bool enCarpetas, enPagina;
    bool cierra;
    int16_t cambio;  // CambioPuzzle when it closes
};
void PrintTo(const TeclaDelDialogo& t, std::ostream* os) { *os << t.caso; }

class TeclasDelDialogo : public Cierre, public ::testing::WithParamInterface<TeclaDelDialogo> {};

TEST_P(TeclasDelDialogo, ComoSusBotones) {
    const TeclaDelDialogo t = GetParam();
    std::filesystem::create_directory(carpeta / "sub");
    AbrirFic& d = Abre();
    d.Lis_NroPiezas.SetListIndex(0);  // a change that accept keeps and cancel puts back
    const int16_t lado = G.PiezasLado;
    if (t.enCarpetas) {
        d.Dir1.SetFocus();
        tktest::ProcessEvents();
        ASSERT_TRUE(tktest::HasFocus(d.Dir1));
        d.Dir1.Refresh();
        ASSERT_EQ(d.Dir1.List(d.Dir1.ListCount() - 1), carpeta / "sub");
        d.Dir1.SetListIndex(d.Dir1.ListCount() - 1);  // chosen, not opened
    } else {
        d.File1.SetFocus();
    }
    if (t.enPagina) tktest::Click(d.Bot_Botones, 10, 10);
    tktest::ProcessEvents();
    tktest::PressKey(d, t.tecla);
    EXPECT_EQ(d.Loaded(), !t.cierra);
    if (t.cierra) {
        EXPECT_EQ(G.CambioPuzzle, t.cambio);
        EXPECT_EQ(G.PiezasLado, t.cambio != FALSO ? lado : 8);
    }
    if (t.enCarpetas && !t.cierra) {
        EXPECT_EQ(d.Dir1.Path(), carpeta / "sub") << "Enter opens the folder";
    }
    if (t.enPagina) {
        EXPECT_FALSE(d.Pic_LugarBotones.Visible());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Teclas, TeclasDelDialogo,
    ::testing::Values(TeclaDelDialogo{"IntroAcepta", KEY_RETURN, false, false, true, VERDADERO},
                      TeclaDelDialogo{"EscCancela", KEY_ESCAPE, false, false, true, FALSO},
                      TeclaDelDialogo{"IntroEnLasCarpetasLasAbre", KEY_RETURN, true, false, false, FALSO},
                      TeclaDelDialogo{"EscEnLasCarpetasCancela", KEY_ESCAPE, true, false, true, FALSO},
                      TeclaDelDialogo{"IntroEnLaPaginaLaDeja", KEY_RETURN, false, true, false, FALSO},
                      TeclaDelDialogo{"EscEnLaPaginaLaDeja", KEY_ESCAPE, false, true, false, FALSO},
                      TeclaDelDialogo{"OtraTeclaNoCierra", 'A', false, false, false, FALSO}),
    [](const ::testing::TestParamInfo<TeclaDelDialogo>& i) { return std::string(i.param.caso); });

// Modal, centred on the screen, framed; the titles drawn in relief.
TEST_F(DialogoPrueba, VentanaModalCentradaYSusTitulos) {
    Imagen("a.bmp", 640, 480);
    G.AnchoPantalla = 800;
    G.AltoPantalla = 600;
    bool visto = false;
    CuandoAbierto([&](AbrirFic& d) {
        visto = true;
        EXPECT_TRUE(tktest::IsModal(d));
        EXPECT_EQ(d.Left(), 80);
        EXPECT_EQ(d.Top(), 60);
        EXPECT_EQ(d.Width(), 640);
        EXPECT_EQ(d.Height(), 480);
        EXPECT_EQ(d.Point(639, 479), RGB(128, 128, 128));
        EXPECT_EQ(d.Point(300, 0), RGB(255, 255, 255));
        EXPECT_EQ(d.Point(0, 300), RGB(255, 255, 255));
        EXPECT_EQ(d.Point(639, 300), RGB(128, 128, 128));
        // "Imagen del puzzle" at (83, 6): white box from (78, 3), blue box from (79, 4).
        EXPECT_EQ(d.Pic_ImagenPuzz.Point(78, 10), RGB(255, 255, 255));
        EXPECT_EQ(d.Pic_ImagenPuzz.Point(79, 10), RGB(0, 0, 255));
        EXPECT_EQ(d.Pic_ImagenPuzz.Point(90, 3), RGB(255, 255, 255));
        EXPECT_EQ(d.Pic_ImagenPuzz.Point(90, 4), RGB(0, 0, 255));
        EXPECT_EQ(d.Pic_ImagenPuzz.Point(90, 20), RGB(255, 255, 255));
        EXPECT_EQ(d.Pic_ImagenPuzz.Point(90, 21), RGB(0, 0, 255));
        EXPECT_FALSE(d.Pic_ImagenPuzz.font.bold) << "titles in the regular face";
        // The cross and the tick of the command-button strip.
        EXPECT_EQ(d.Pic_No.Point(3 + 24, 3 + 24), ventana.Pic_BmpBoton.Point(540 + 24, 1 + 24));
        EXPECT_EQ(d.Pic_Si.Point(3 + 24, 3 + 36), ventana.Pic_BmpBoton.Point(589 + 24, 1 + 36));
        Acepta();
    });
    MuestraAbrirFic();
    EXPECT_TRUE(visto);
    EXPECT_FALSE(DialogoAbrirFic().Loaded());
}

}  // namespace

namespace {

// Every text of the dialog fits the place its layout gives it, in the fonts the game draws with:
// buttons and option buttons with room for their frame or their round mark, titles inside their
// group, the switch values in their field.
TEST_F(DialogoPrueba, LosTextosCabenEnSuSitio) {
    AbrirFic& d = Abre();
    auto ancho = [](const Font& f, const std::string& texto) {
        Surface s;
        s.font = f;
        return s.TextWidth(texto);
    };
    struct Sitio {
        std::string texto;
        Font fuente;
        double sitio;  // pixels the text has
    };
    std::vector<Sitio> sitios = {
        {d.Bot_Botones.Caption(), d.Bot_Botones.GetFont(), d.Bot_Botones.Width() - 8.0},
        {d.Bot_Portapapeles.Caption(), d.Bot_Portapapeles.GetFont(), d.Bot_Portapapeles.Width() - 8.0},
        {d.Bot_Prueba.Caption(), d.Bot_Prueba.GetFont(), d.Bot_Prueba.Width() - 8.0},
        {d.Opt_Siempre(1).Caption(), d.Opt_Siempre(1).GetFont(), d.Opt_Siempre(1).Width() - 18.0},
        {d.Opt_Derecho(1).Caption(), d.Opt_Derecho(1).GetFont(), d.Opt_Derecho(1).Width() - 18.0},
        {"Porcentaje:", Font{"MS Sans Serif", 8.25, false}, 68 - 8.0},
        {"Ancho: 1024", d.Pic_DatosBmp.font, d.Pic_DatosBmp.ScaleWidth() - 3.0},
    };
    for (int i = 1; i <= NRO_COMANDOS; ++i)
        sitios.push_back({Trim(G.TextoBoton(i)), d.Lab_Botones(i).GetFont(), d.Lab_Botones(i).Width() - 4.0});
    const Font regular{"MS Sans Serif", 8.25, false}, negrita{"MS Sans Serif", 8.25, true};
    for (const char* t : {"Cronómetro", "Sonido", "Información Botones"}) sitios.push_back({t, regular, 175 - 8.0});
    for (const char* t : {"Desactivado", "Desactivada"}) sitios.push_back({t, negrita, 170 - 40.0});
    struct Titulo {
        const char* texto;
        const PictureBox& caja;
        int x;
    };
    for (const Titulo& t : {Titulo{"Imagen del puzzle", d.Pic_ImagenPuzz, 83}, {"Número de piezas", d.Pic_NroPiezas, 43},
                            {"Forma de las piezas", d.Pic_TiposPuz, 28}, {"Color del fondo", d.Pic_Colorfon, 38},
                            {"Factor de atracción", d.Pic_FactorPegado, 28}, {"Velocidad de juego", d.Pic_Velocidad, 28},
                            {"Zoom de la imagen", d.Pic_Zoom, 28}})
        sitios.push_back({t.texto, regular, t.caja.ScaleWidth() - (t.x - 4.0 + 7) - 1});
    for (const Sitio& s : sitios) EXPECT_LE(ancho(s.fuente, s.texto), s.sitio) << "\"" << s.texto << "\"";
}

}  // namespace

namespace {

// A first start: no session file and a picture in the game's folder. No message: the dialog
// with that picture chosen; accept builds its puzzle and deals it.
TEST_F(DialogoPrueba, PrimerArranqueLlevaAlDialogoYAUnPuzzle) {
    Imagen("foto.bmp", 640, 480);
    bool visto = false;
    CuandoAbierto([&](AbrirFic& d) {
        visto = true;
        EXPECT_EQ(d.File1.FileName(), "foto.bmp");
        EXPECT_EQ(G.ImagenCorrecta, VERDADERO);
        EXPECT_EQ(ventana.Pic_Origin.Width(), 640);
        Acepta();
    });
    CargaSesion();
    EXPECT_TRUE(visto);
    EXPECT_TRUE(mensajes.empty()) << mensajes[0].titulo;
    EXPECT_EQ(G.RutaImagen, carpeta / "foto.bmp");
    EXPECT_EQ(G.NroPiezas, 64);
    EXPECT_EQ(G.Piezas.Superior(), 64);
    EXPECT_EQ(G.AnchoImagen, 640);
    EXPECT_EQ(G.PartidaValida, VERDADERO) << "a new game, dealt";
    EXPECT_EQ(ventana.Pic_Bitmap.Width(), 640) << "cut from the picture, not from a blank one";
    EXPECT_NE(ventana.Pic_Bitmap.Point(20, 20), RGB(255, 255, 255));
}

// The game's own pictures in the folder of a first start, beside one of the player's: the
// dialog opens on the largest of them, read as a click would (its zoom chosen, no sound, no
// message), so that the green tick alone deals a puzzle of it.
TEST_F(DialogoPrueba, PrimerArranqueEligeLaMayorDeLasPropias) {
    Imagen("foto.bmp", 640, 480);
    for (const char* nombre : {"mosaico", "vidriera", "paisaje"}) {
        Picture imagen;
        ASSERT_TRUE(LoadResPicture(nombre, imagen));
        ASSERT_EQ(SavePicture(imagen, carpeta / (std::string(nombre) + ".bmp")), 0);
    }
    CuandoAbierto([&](AbrirFic& d) {
        EXPECT_EQ(d.File1.FileName(), "paisaje.bmp");
        EXPECT_EQ(G.ImagenCorrecta, VERDADERO);
        EXPECT_EQ(ventana.Pic_Origin.Width(), 1024);
        EXPECT_EQ(ventana.Pic_Origin.Height(), 768);
        Acepta();
    });
    CargaSesion();
    EXPECT_TRUE(mensajes.empty()) << mensajes[0].titulo;
    EXPECT_EQ(Cuenta(12), 0) << "no file-selection sound";
    EXPECT_EQ(G.RutaImagen, carpeta / "paisaje.bmp");
    EXPECT_EQ(G.AnchoImagen, 1024);
}

}  // namespace
