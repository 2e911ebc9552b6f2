// The game's help: how the help text is read into topics, and that the built-in text has every
// topic the game and the settings dialog ask for.
#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "platform/toolkit/resources.h"
#include "platform/toolkit/testing.h"
#include "shell/ayuda.h"

namespace {

struct CasoTexto {
    const char* nombre;
    const char* texto;
    std::vector<std::string> temas;  // "number|title|text" of each
    friend void PrintTo(const CasoTexto& c, std::ostream* os) { *os << c.nombre; }
};

class TextoAyuda : public ::testing::TestWithParam<CasoTexto> {};

TEST_P(TextoAyuda, SeLeeEnTemasYParrafos) {
    std::vector<std::string> leidos;
    for (const TemaAyuda& t : LeeTextoAyuda(GetParam().texto))
        leidos.push_back(std::to_string(t.Numero) + "|" + t.Titulo + "|" + t.Texto);
    EXPECT_EQ(leidos, GetParam().temas);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, TextoAyuda,
    ::testing::Values(
        // Lines join into a paragraph; an empty line starts the next; comments do not show.
        CasoTexto{"Parrafos", "# comment\n@1 Uno\nuna\nfrase\n\n# inside\notra\n", {"1|Uno|una frase\n\notra"}},
        // List items one a line, indented lines going on with their item, CR LF line ends.
        CasoTexto{"Lista", "@2 Lista\r\nAntes:\r\n- a\r\n  sigue\r\n- b\r\n\r\nDespués\r\n", {"2|Lista|Antes:\n\n• a sigue\n• b\n\nDespués"}},
        // Topics follow each other; text before the first and "@" without a number are no topic.
        CasoTexto{"Temas", "suelto\n@3  Tres \nx\n@ no\n@200 Breve\ny", {"3|Tres|x @ no", "200|Breve|y"}},
        CasoTexto{"Vacio", "", {}}),
    [](const ::testing::TestParamInfo<CasoTexto>& i) { return std::string(i.param.nombre); });

TEST(AyudaDelJuego, TieneCadaTemaQueSePide) {
    std::string texto;
    ASSERT_TRUE(ResourceBytes(":/help/ayuda.txt", texto)) << "the help text is built into the program";
    std::set<int> numeros;
    std::vector<int> indice;
    for (const TemaAyuda& t : LeeTextoAyuda(texto)) {
        EXPECT_TRUE(numeros.insert(t.Numero).second) << "topic " << t.Numero << " twice";
        EXPECT_FALSE(t.Titulo.empty()) << t.Numero;
        EXPECT_GT(t.Texto.size(), 20u) << t.Numero << " " << t.Titulo;
        if (t.Numero <= ULTIMO_TEMA_DEL_INDICE) indice.push_back(t.Numero);
    }
    ASSERT_FALSE(indice.empty());
    EXPECT_EQ(indice.front(), AYUDA_BIENVENIDA);
    for (int tema : TEMAS_EMERGENTES) EXPECT_TRUE(numeros.count(tema)) << "no pop-up topic " << tema;
}

// Every character of the help, its list marks included, has its own glyph in each face the help
// window shows text in, so no box stands for one.
TEST(AyudaDelJuego, CadaLetraTieneSuDibujo) {
    std::string texto;
    ASSERT_TRUE(ResourceBytes(":/help/ayuda.txt", texto));
    const std::vector<TemaAyuda> temas = LeeTextoAyuda(texto);
    ASSERT_FALSE(temas.empty());
    for (const auto& [puntos, negrita] : {std::pair{8.25, false}, {8.25, true}, {9.75, false}, {12.0, true}}) {
        Font f;
        f.name = "MS Sans Serif";
        f.size = puntos;
        f.bold = negrita;
        for (const TemaAyuda& t : temas)
            EXPECT_EQ(tktest::MissingCharacters(f, t.Titulo + t.Texto), "")
                << "topic " << t.Numero << " at " << puntos << (negrita ? " bold" : "");
    }
}

}  // namespace
