// teselora-cut: cuts a picture the way the game does and writes what it made, so that anyone
// can look at the pieces. Runs without a display.
//
//     teselora-cut IMAGE PIECES_PER_SIDE SHAPE OUTDIR [ZOOM]
//     teselora-cut --sample WIDTH HEIGHT FILE.bmp      (writes the test picture; .png and .jpg too)
//     teselora-cut --sweep [--every-count]             (checks the masks of many cuts)
//
// SHAPE is the game's TipoPieza: 0 rectangles, 1 irregular, 2 circles, 3 rectangles,
// 4 ellipses, 5 stars inside rectangles. OUTDIR receives bitmap.png, mascara.png (the whole
// image's mask, double shapes only),
// temporal.png (irregular pieces only), pieces.png and assembled.png; the derived numbers go
// to standard output, one name=value a line, ending with holes=, the magenta pixels left
// in the target area of assembled.png. When there are holes, holes.png shows the cell with
// the most of them, enlarged.
//
// The sweep cuts the test picture at every size of TamanosDelBarrido and TamanosGrandes into
// every shape with a mask that the settings dialog offers for it, at every count a side its
// piece-count list offers, and checks every piece's mask (ProblemaMascara) and, for the
// irregular pieces, that they cover the target area and keep within their outlines
// (RevisaEncaje). With --every-count it tries every count from 3 to 20 and the double shapes on
// every picture, as a session file may ask, and the irregular pieces wherever the session
// loader keeps them (IrregularesCaben). It prints each broken mask and each cut with holes or
// pixels beyond an outline, a summary a shape, and exits 1 when anything is wrong.
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/comun.h"
#include "core/geometria.h"
#include "imaging/carga.h"
#include "imaging/corte.h"
#include "imaging/piezas.h"
#include "platform/raster/raster.h"
#include "platform/system/errors.h"
#include "platform/toolkit/application.h"
#include "platform/toolkit/pictures.h"
#include "platform/toolkit/pictures_png.h"
#include "platform/toolkit/testing.h"
#include "shell/ventana.h"
#include "tests/support/arranque.h"
#include "tests/support/imagenes.h"
#include "tests/support/inspeccion.h"

namespace {

std::string DescribeError(int error) {  // "error 53 (File not found)"
    return "error " + std::to_string(error) + " (" + ErrorDescription(error) + ")";
}

constexpr Color MAGENTA = RGB(0xFF, 0x00, 0xFF);

int Uso() {
    std::fprintf(stderr,
                 "usage: teselora-cut IMAGE PIECES_PER_SIDE SHAPE OUTDIR [ZOOM]\n"
                 "       teselora-cut --sample WIDTH HEIGHT FILE.bmp|.png|.jpg\n"
                 "       teselora-cut --sweep [--every-count]\n"
                 "SHAPE: 0 rectangles, 1 irregular, 2 circles, 3 rectangles, 4 ellipses, 5 stars\n");
    return 2;
}

// A whole number within [menor, mayor], or false.
bool Numero(const char* texto, int menor, int mayor, int& valor) {
    char* fin = nullptr;
    const long v = std::strtol(texto, &fin, 10);
    if (fin == texto || *fin != '\0' || v < menor || v > mayor) return false;
    valor = static_cast<int>(v);
    return true;
}

int Muestra(int argc, char** argv) {
    int ancho = 0, alto = 0;
    if (argc != 5 || !Numero(argv[2], 1, 8192, ancho) || !Numero(argv[3], 1, 8192, alto)) return Uso();
    // A BMP of our own codec, or a PNG or JPEG by the name's ending, through the toolkit.
    const std::string nombre = argv[4];
    const std::string ext = nombre.size() > 4 ? nombre.substr(nombre.size() - 4) : "";
    int error = 0;
    if (ext == ".png" || ext == ".jpg")
        error = tktest::WriteImageFile(ImagenDePrueba(ancho, alto), nombre, ext.c_str() + 1) ? 0 : ERR_PATH_FILE_ACCESS;
    else
        error = SavePicture(ImagenDePrueba(ancho, alto), nombre);
    if (error != 0) {
        std::fprintf(stderr, "teselora-cut: cannot write %s: %s\n", argv[4], DescribeError(error).c_str());
        return 1;
    }
    return 0;
}

// The window of at most two pieces each way (and at most 160 x 120 pixels) that holds the
// most holes, enlarged to about 640 pixels across by a whole factor, so that every pixel
// stays a square.
Picture PeorZona(const Surface& armado, Color hueco) {
    const int aw = armado.Width(), ah = armado.Height();
    const int zw = std::min({2 * G.AnchoPieza, 160, aw}), zh = std::min({2 * G.AltoPieza, 120, ah});
    // Holes above and left of every pixel corner: any window's count in four look-ups.
    const uint32_t magenta = PixelFromColor(hueco);
    std::vector<int> suma(static_cast<size_t>(aw + 1) * (ah + 1), 0);
    auto en = [&](int x, int y) -> int& { return suma[static_cast<size_t>(y) * (aw + 1) + x]; };
    for (int y = 0; y < ah; ++y) {
        const uint32_t* fila = armado.Bits() + static_cast<size_t>(y) * armado.Stride();
        for (int x = 0; x < aw; ++x) en(x + 1, y + 1) = en(x, y + 1) + en(x + 1, y) - en(x, y) + (fila[x] == magenta);
    }
    int mejor = -1, x0 = 0, y0 = 0;
    for (int y = 0; y + zh <= ah; ++y) {
        for (int x = 0; x + zw <= aw; ++x) {
            const int cuenta = en(x + zw, y + zh) - en(x, y + zh) - en(x + zw, y) + en(x, y);
            if (cuenta > mejor) mejor = cuenta, x0 = x, y0 = y;
        }
    }
    const int f = std::clamp(640 / std::max(zw, 1), 1, 16);
    Surface zona(zw * f, zh * f);
    StretchBlt(zona, 0, 0, zw * f, zh * f, armado, x0, y0, zw, zh, SRCCOPY);
    return zona.Image();
}

bool Escribe(const Picture& p, const std::filesystem::path& carpeta, const char* nombre) {
    const std::string ruta = (carpeta / nombre).string();
    const int error = SavePicturePng(p, ruta);
    if (error != 0) std::fprintf(stderr, "teselora-cut: cannot write %s: %s\n", ruta.c_str(), DescribeError(error).c_str());
    return error == 0;
}

// A first start's settings on a 1024 x 768 screen (only the board's size and scroll bars depend
// on the screen), at speed 100: the deal without its pacing pauses, which only animate it.
void Arranca(int lado, int tipo, int zoom) {
    EstadoDeArranque(1024, 768);
    G.PiezasLado = static_cast<int16_t>(lado);
    G.TipoPieza = static_cast<int16_t>(tipo);
    G.PiezasDobles = tipo > 1 ? 1 : 0;
    G.Zoom = static_cast<int16_t>(zoom);
}

int Corta(int argc, char** argv) {
    int lado = 0, tipo = 0, zoom = 100;
    if (argc < 5 || argc > 6 || !Numero(argv[2], 3, 20, lado) || !Numero(argv[3], 0, 5, tipo) ||
        (argc == 6 && !Numero(argv[5], 1, 1000, zoom))) {
        return Uso();
    }
    const std::filesystem::path carpeta = argv[4];
    std::error_code ec;
    std::filesystem::create_directories(carpeta, ec);
    if (ec) {
        std::fprintf(stderr, "teselora-cut: cannot create %s: %s\n", carpeta.c_str(), ec.message().c_str());
        return 1;
    }

    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    int qtArgc = 1;
    Application app(qtArgc, argv);
    VentanaTeselora ventana;
    Arranca(lado, tipo, zoom);

    // A picture chosen anew, as in the settings dialog: turned as its EXIF orientation says.
    const int error = CargaImagenZoom(argv[1], zoom, true);
    if (error != 0) {
        std::fprintf(stderr, "teselora-cut: cannot load picture %s: %s\n", argv[1], DescribeError(error).c_str());
        return 1;
    }
    const int ancho = ventana.Pic_Origin.Width(), alto = ventana.Pic_Origin.Height();
    if (ancho < lado || alto < lado || ancho > 8192 || alto > 8192) {
        std::fprintf(stderr, "teselora-cut: a %d x %d picture cannot be cut %d x %d\n", ancho, alto, lado, lado);
        return 1;
    }

    CalculaGeometria();
    PreparaBitmap();

    bool bien = Escribe(ventana.Pic_Bitmap.Image(), carpeta, "bitmap.png");
    if (G.TipoPieza > 1) bien = Escribe(MascaraDeImagen(), carpeta, "mascara.png") && bien;
    if (G.TipoPieza == 1) bien = Escribe(ventana.Pic_Temporal.Image(), carpeta, "temporal.png") && bien;
    bien = Escribe(HojaDePiezas(), carpeta, "pieces.png") && bien;
    const int huecos = ArmaPuzzle(MAGENTA);
    bien = Escribe(ventana.Pic_Imagen.Image(), carpeta, "assembled.png") && bien;
    if (huecos > 0) bien = Escribe(PeorZona(ventana.Pic_Imagen, MAGENTA), carpeta, "holes.png") && bien;

    std::printf("NroPiezas=%d\nAnchoPieza=%d\nAltoPieza=%d\nAnchoImagen=%d\nAltoImagen=%d\n", G.NroPiezas,
                G.AnchoPieza, G.AltoPieza, G.AnchoImagen, G.AltoImagen);
    std::printf("MargenX=%d\nMargenY=%d\nAnchoCelda=%d\nAltoCelda=%d\nAjusteX=%d\nAjusteY=%d\n", G.MargenX,
                G.MargenY, G.AnchoCelda, G.AltoCelda, G.AjusteX, G.AjusteY);
    std::printf("Dificultad=%.4f\n", static_cast<double>(G.Dificultad));
    if (G.TipoPieza == 1) {
        const Encaje e = RevisaEncaje();
        std::printf("outside=%d\n", e.fuera);
        if (!e.ejemplos.empty()) std::fprintf(stderr, "teselora-cut: %s\n", e.ejemplos.c_str());
    }
    std::printf("holes=%d\n", huecos);
    return bien ? 0 : 1;
}

int Barrido(int argc, char** argv) {
    const bool todos = argc == 3 && std::string(argv[2]) == "--every-count";
    if (argc > 3 || (argc == 3 && !todos)) return Uso();
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    int qtArgc = 1;
    Application app(qtArgc, argv);
    VentanaTeselora ventana;
    Arranca(3, 1, 100);

    constexpr const char* FORMAS[] = {"rectangles", "irregular", "circles", "rectangles inside rectangles",
                                      "ellipses", "stars"};
    struct Cuenta {
        int tamanos = 0, cortes = 0, piezas = 0, rotas = 0;
        long huecos = 0, fuera = 0;
    };
    std::array<Cuenta, 6> cuentas{};
    std::vector<std::pair<int, int>> tamanos = TamanosDelBarrido();
    for (const auto& t : TamanosGrandes()) tamanos.push_back(t);
    for (const auto& [ancho, alto] : tamanos) {
        ventana.Pic_Origin.SetPicture(ImagenDePrueba(ancho, alto), true);
        for (int tipo = 1; tipo <= 5; ++tipo) {
            // A saved game may hold any shape, but irregular pieces come back only where they fit.
            if (!FormaAdmitida(tipo, ancho, alto) && !(todos && tipo != 1)) continue;
            Cuenta& cuenta = cuentas[static_cast<size_t>(tipo)];
            ++cuenta.tamanos;
            for (int lado = 3; lado <= 20; ++lado) {
                if (!todos && !LadoAdmitido(lado, ancho, alto)) continue;
                if (tipo == 1 && !IrregularesCaben(ancho, alto, ancho / lado, alto / lado)) continue;
                G.PiezasLado = static_cast<int16_t>(lado);
                G.TipoPieza = static_cast<int16_t>(tipo);
                G.PiezasDobles = tipo > 1 ? 1 : 0;
                CortaPuzzle();
                ++cuenta.cortes;
                cuenta.piezas += G.NroPiezas;
                for (const std::string& rota : MascarasRotas()) {
                    std::printf("%d x %d, %d a side, %s: %s\n", ancho, alto, lado, FORMAS[tipo], rota.c_str());
                    ++cuenta.rotas;
                }
                if (tipo != 1) continue;
                const Encaje e = RevisaEncaje();
                if (e.huecos + e.fuera == 0) continue;
                std::printf("%d x %d, %d a side, %s: %d holes, %d pixels beyond an outline: %s\n", ancho, alto, lado,
                            FORMAS[tipo], e.huecos, e.fuera, e.ejemplos.c_str());
                cuenta.huecos += e.huecos;
                cuenta.fuera += e.fuera;
            }
        }
    }
    long rotas = 0;
    for (int tipo = 1; tipo <= 5; ++tipo) {
        const Cuenta& c = cuentas[static_cast<size_t>(tipo)];
        std::printf("%s: %d sizes, %d cuts, %d pieces, %d broken masks", FORMAS[tipo], c.tamanos, c.cortes, c.piezas,
                    c.rotas);
        if (tipo == 1) std::printf(", %ld holes, %ld pixels beyond an outline", c.huecos, c.fuera);
        std::printf("\n");
        rotas += c.rotas + c.huecos + c.fuera;
    }
    std::printf("%s: rectangles have no mask\n", todos ? "every count 3 to 20" : "the counts of the piece-count list");
    return rotas == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && std::string(argv[1]) == "--sample") return Muestra(argc, argv);
    if (argc >= 2 && std::string(argv[1]) == "--sweep") return Barrido(argc, argv);
    return Corta(argc, argv);
}
