// Piece count, shape and colour in the settings dialog: the sizes the list offers for a working
// image, the closest count kept, the marks and sounds of the shape and colour boxes.
#include <ostream>
#include <string>
#include <vector>

#include "tests/settings/dialogo_prueba.h"

namespace {

std::vector<std::string> Elementos(const ListBox& l) {
    std::vector<std::string> v;
    for (int i = 0; i < l.ListCount(); ++i) v.push_back(l.List(i));
    return v;
}

struct Lista {
    int ancho, alto;
    int primero, ultimo;  // pieces a side offered
    int16_t lado;         // PiezasLado before
    int16_t elegido;      // the closest offered
};

void PrintTo(const Lista& l, std::ostream* os) { *os << l.ancho << " x " << l.alto << ", " << l.lado << " a side before"; }

class ListaDePiezas : public DialogoPrueba, public ::testing::WithParamInterface<Lista> {};

TEST_P(ListaDePiezas, TamanosQueSeOfrecenYElMasCercano) {
    const Lista l = GetParam();
    Imagen("foto.bmp", l.ancho, l.alto);
    G.PiezasLado = l.lado;
    AbrirFic& d = Abre();
    const std::vector<std::string> vistos = Elementos(d.Lis_NroPiezas);
    std::vector<std::string> esperados;
    for (int i = l.primero; i <= l.ultimo; ++i) esperados.push_back(RTrim(Utf8Left(G.TextoPiezas(i), 14)));
    EXPECT_EQ(vistos, esperados);
    EXPECT_EQ(G.PiezasLado, l.elegido);
    EXPECT_EQ(d.Lis_NroPiezas.ListIndex(), l.elegido - l.primero);
    EXPECT_EQ(G.NroPiezas, l.elegido * l.elegido);
    EXPECT_EQ(Cuenta(12), 1) << "the file's click only: the list is refilled in silence";
}

INSTANTIATE_TEST_SUITE_P(Imagenes, ListaDePiezas,
                         ::testing::Values(Lista{640, 480, 5, 20, 8, 8}, Lista{640, 480, 5, 20, 4, 5},
                                           Lista{320, 240, 3, 10, 12, 10}, Lista{1024, 768, 8, 20, 5, 8},
                                           Lista{1024, 768, 8, 20, 20, 20}));

TEST_F(DialogoPrueba, TextosDeLaLista) {
    Imagen("foto.bmp", 640, 480);
    AbrirFic& d = Abre();
    EXPECT_EQ(d.Lis_NroPiezas.List(0), " 5 x  5 ->  25");
    EXPECT_EQ(d.Lis_NroPiezas.List(15), "20 x 20 -> 400");
    // A double shape: the same sizes with their "x 2" texts, the count a side kept.
    G.PiezasLado = 12;
    tktest::Click(d.Pic_TipPuz(5), 10, 10);
    EXPECT_EQ(G.TipoPieza, 5);
    EXPECT_EQ(G.PiezasDobles, 1);
    EXPECT_EQ(d.Lis_NroPiezas.List(0), " 5 x  5 x 2 ->  50");
    EXPECT_EQ(d.Lis_NroPiezas.List(15), "20 x 20 x 2 -> 800");
    EXPECT_EQ(d.Lis_NroPiezas.Text(), "12 x 12 x 2 -> 288");
    EXPECT_EQ(G.PiezasLado, 12);
    EXPECT_EQ(G.NroPiezas, 288);
    // A click on a count.
    sonidos.clear();
    d.Lis_NroPiezas.SetListIndex(2);
    EXPECT_EQ(G.PiezasLado, 7);
    EXPECT_EQ(G.NroPiezas, 98);
    EXPECT_EQ(sonidos, std::vector<int>{12});
}

// A new shape: sound 11, then 12 from the list chosen again; the chosen shape again: only the
// list's 12; the chosen colour again: nothing. The red frame follows the choice.
TEST_F(DialogoPrueba, FormaYColorConSuMarcaYSusSonidos) {
    Imagen("foto.bmp", 640, 480);
    AbrirFic& d = Abre();
    ASSERT_EQ(G.TipoPieza, 1);
    ASSERT_EQ(G.ColorFondo, 3);
    EXPECT_EQ(d.Rec_MarcaTip.Left(), d.Pic_TipPuz(1).Left() - 2);
    EXPECT_EQ(d.Rec_MarcaTip.Top(), d.Pic_TipPuz(1).Top() - 2);
    EXPECT_EQ(d.Rec_MarcaCol.Left(), d.Pic_ColFon(3).Left() - 2);
    sonidos.clear();
    tktest::Click(d.Pic_TipPuz(1), 10, 10);
    EXPECT_EQ(sonidos, std::vector<int>{12});
    sonidos.clear();
    tktest::Click(d.Pic_ColFon(3), 10, 10);
    EXPECT_TRUE(sonidos.empty());
    tktest::Click(d.Pic_TipPuz(3), 10, 10);
    EXPECT_EQ(sonidos, (std::vector<int>{11, 12}));
    EXPECT_EQ(G.TipoPieza, 3);
    EXPECT_EQ(d.Rec_MarcaTip.Left(), d.Pic_TipPuz(3).Left() - 2);
    EXPECT_EQ(d.Rec_MarcaTip.Top(), d.Pic_TipPuz(3).Top() - 2);
    sonidos.clear();
    tktest::Click(d.Pic_ColFon(5), 10, 10);
    EXPECT_EQ(sonidos, std::vector<int>{11});
    EXPECT_EQ(G.ColorFondo, 5);
    EXPECT_EQ(d.Rec_MarcaCol.Left(), d.Pic_ColFon(5).Left() - 2);
    // The boxes: six yellow shape boxes with their icons, six in the board's colours; the
    // frame's outer two pixels show around the chosen box.
    EXPECT_EQ(d.Pic_TipPuz(0).Point(15, 15), d.Pic_BmpVario.Point(1 + 13, 1 + 11));
    for (int j = 0; j <= 5; ++j) EXPECT_EQ(d.Pic_ColFon(j).Point(5, 5), G.ColoresFondo(j)) << j;
    const Picture marco = tktest::GrabControl(d.Pic_Colorfon);
    const int x = d.Pic_ColFon(5).Left() + 2, y = d.Pic_ColFon(5).Top() + 2;  // 2: the group's border
    EXPECT_EQ(tktest::PixelOf(marco, x - 2, y + 10), RGB(255, 0, 0));
    EXPECT_EQ(tktest::PixelOf(marco, x - 1, y + 10), RGB(255, 0, 0));
    EXPECT_EQ(tktest::PixelOf(marco, x + 32, y + 10), RGB(255, 0, 0));
}

// The hand: over a shape or colour that can be chosen and is not; never over the chosen one or
// a disabled one.
TEST_F(DialogoPrueba, ManoSobreLasFormasYLosColores) {
    Imagen("ancha.bmp", 1000, 400);  // no knobs, no stars
    AbrirFic& d = Abre();
    ASSERT_EQ(G.TipoPieza, 0);
    for (int j : {0, 1, 5}) {
        tktest::MoveTo(d.Pic_TipPuz(j), 10, 10);
        EXPECT_EQ(d.Pic_TipPuz(j).MousePointer(), POINTER_DEFAULT) << j;
    }
    tktest::MoveTo(d.Pic_TipPuz(2), 10, 10);
    EXPECT_EQ(d.Pic_TipPuz(2).MousePointer(), POINTER_CUSTOM);
    tktest::Click(d.Pic_TipPuz(2), 10, 10);
    EXPECT_EQ(d.Pic_TipPuz(2).MousePointer(), POINTER_DEFAULT) << "the chosen box shows no hand";
    tktest::MoveTo(d.Pic_ColFon(G.ColorFondo), 10, 10);
    EXPECT_EQ(d.Pic_ColFon(G.ColorFondo).MousePointer(), POINTER_DEFAULT);
    tktest::MoveTo(d.Pic_ColFon(0), 10, 10);
    EXPECT_EQ(d.Pic_ColFon(0).MousePointer(), POINTER_CUSTOM);
    // A disabled box takes no click.
    sonidos.clear();
    tktest::Click(d.Pic_TipPuz(1), 10, 10);
    EXPECT_EQ(G.TipoPieza, 2);
    EXPECT_TRUE(sonidos.empty());
}

}  // namespace
