// The state record from a fresh start, the start-up tables, fixed texts, tables and the pacing delay.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "core/comun.h"
#include "platform/system/pacing.h"
#include "platform/system/timeofday.h"

namespace {

// Pins down the record G and the helpers that fill and format it. G is one global that every test
// here writes to, so it is reset both before and after each test, and no value leaks into the next
// one. A reset leaves the tables blank; tests that read captions, piece lines or colours therefore
// call LlenaTablas first. The pacing tests work through G.Velocidad and a flush hook, which counts
// calls or notes the time so that the order inside Espera can be observed.
class ComunTest : public ::testing::Test {
protected:
    void SetUp() override { ReiniciaEstado(); }
    void TearDown() override {
        // The pacing tests' hooks capture locals by reference, and those are gone once the test
        // body returns, so the hook must be dropped here.
        SetPacingFlush(nullptr);
        ReiniciaEstado();
    }
};

TEST_F(ComunTest, FreshRecordIsZeroFilled) {
    // Dirties scalars, texts, a fixed table and the growable arrays first; otherwise the checks
    // below would pass on SetUp's reset alone.
    G.FactorPegado = 50;
    G.Segundos = 100000;
    G.RutaImagen = "x.bmp";
    G.MostrarSiempre(11) = VERDADERO;
    G.Piezas.Redimensiona(64);
    G.Historico.Agrega(FichaHistorico{});
    G.NroRegistros = 1;
    G.TextoPiezas(3) = "x";
    G.NombreJugador = "Ana";
    ReiniciaEstado();

    EXPECT_EQ(G.FactorPegado, 0);
    EXPECT_EQ(G.Segundos, 0);
    EXPECT_EQ(G.Velocidad, 0);
    EXPECT_EQ(G.Dificultad, 0.0f);
    EXPECT_EQ(G.ColorLinea, 0);
    EXPECT_EQ(G.RutaImagen, "");
    EXPECT_EQ(G.CarpetaPrograma, "");
    // Indexes start at 1, so an upper bound of 0 means an empty array.
    EXPECT_EQ(G.Piezas.Superior(), 0);
    EXPECT_EQ(G.Orden.Superior(), 0);
    EXPECT_EQ(G.Region1, nullptr);
    EXPECT_EQ(G.Region5, nullptr);
    EXPECT_EQ(G.NroRegistros, 0);
    for (int i = 1; i <= NRO_COMANDOS; ++i) {
        EXPECT_EQ(G.MostrarSiempre(i), FALSO);
        EXPECT_EQ(G.MostrarDerecho(i), FALSO);
        EXPECT_EQ(G.BotonPulsado(i), FALSO);
        EXPECT_EQ(G.TextoBoton(i), std::string(30, ' '));
    }
    EXPECT_EQ(G.Historico.Superior(), 0);
    // A new record is blank at its widths and zero.
    const FichaHistorico ficha;
    EXPECT_EQ(ficha.Segundos, 0);
    EXPECT_EQ(ficha.Dificultad, 0.0f);
    EXPECT_EQ(ficha.Nombre, std::string(9, ' '));
    EXPECT_EQ(ficha.Fecha, std::string(10, ' '));
    EXPECT_EQ(ficha.Hora, std::string(8, ' '));
    EXPECT_EQ(ficha.ArchivoImagen, std::string(12, ' '));
    for (int c = 0; c <= 5; ++c) EXPECT_EQ(G.ColoresFondo(c), 0);
    // Fixed texts keep their length even when blank.
    EXPECT_EQ(G.NombreJugador, std::string(9, ' '));
    EXPECT_EQ(G.FinLinea, "  ");
    EXPECT_EQ(G.TextoPiezas(3), std::string(18, ' '));
    EXPECT_EQ(G.PiezaActual.X, 0);
    EXPECT_EQ(G.PiezaActual.YOrigen, 0);
}

TEST_F(ComunTest, FlagsAreMinusOneAndZero) {
    // With every bit set, -1 is the exact bitwise complement of 0.
    EXPECT_EQ(VERDADERO, -1);
    EXPECT_EQ(FALSO, 0);
    EXPECT_EQ(std::strcmp(CRLF, "\r\n"), 0);
}

TEST_F(ComunTest, CommandCaptions) {
    LlenaTablas();
    const char* expected[] = {
        "Ayuda de la aplicación", "Personalizar la aplicación", "Mostrar modelo", "Barajar piezas",
        "Mostrar piezas ocultas", "Mostrar piezas colocadas", "Ordenar piezas", "Tutor de juego",
        "Resolver puzzle", "Histórico de puzzles", "Salir de la aplicación",
    };
    for (int i = 1; i <= 11; ++i) {
        // Counts characters: "Histórico de puzzles" has 20, so it gets 10 blanks, although the
        // result takes 31 bytes in UTF-8.
        EXPECT_EQ(Utf8Length(G.TextoBoton(i)), 30u) << i;
        EXPECT_EQ(RTrim(G.TextoBoton(i)), expected[i - 1]) << i;
    }
    EXPECT_EQ(G.TextoBoton(10), "Histórico de puzzles          ");  // padded by characters, not bytes
}

TEST_F(ComunTest, PieceCountLinesFollowTheRule) {
    LlenaTablas();
    for (int n = 3; n <= 20; ++n) {
        // n right-aligned in 2, " x ", n in 2, [" x 2"], " -> ", the count right-aligned in 3.
        const std::string side = (n < 10 ? " " : "") + std::to_string(n);
        // Pads to three places: 9 gets two blanks, 18 gets one, 100 none.
        const auto count = [](int c) { return std::string(c < 10 ? "  " : c < 100 ? " " : "") + std::to_string(c); };
        const std::string single = side + " x " + side + " -> " + count(n * n);
        const std::string dual = side + " x " + side + " x 2 -> " + count(2 * n * n);
        // A single line has 2 + 3 + 2 + 4 + 3 = 14 characters, so four blanks fill it to 18; the "
        // x 2" of a double puzzle takes up exactly those four.
        EXPECT_EQ(G.TextoPiezas(n), single + std::string(18 - single.size(), ' ')) << n;
        // Double puzzles sit 20 places after single ones, so sides 3 to 20 use 23 to 40 and leave
        // 21 and 22 unassigned.
        EXPECT_EQ(G.TextoPiezas(20 + n), dual) << n;
        EXPECT_EQ(G.TextoPiezas(20 + n).size(), 18u) << n;
    }
    EXPECT_EQ(RTrim(G.TextoPiezas(3)), " 3 x  3 ->   9");
    EXPECT_EQ(RTrim(G.TextoPiezas(10)), "10 x 10 -> 100");
    EXPECT_EQ(RTrim(G.TextoPiezas(20)), "20 x 20 -> 400");
    EXPECT_EQ(G.TextoPiezas(23), " 3 x  3 x 2 ->  18");
    EXPECT_EQ(G.TextoPiezas(24), " 4 x  4 x 2 ->  32");
    EXPECT_EQ(G.TextoPiezas(40), "20 x 20 x 2 -> 800");
    // Never assigned: still the blank fixed text of a fresh record.
    EXPECT_EQ(G.TextoPiezas(21), std::string(18, ' '));
    EXPECT_EQ(G.TextoPiezas(22), std::string(18, ' '));
}

TEST_F(ComunTest, BackgroundColoursInBgrForm) {
    LlenaTablas();
    // Red is the low byte and blue the high one: 0x00FFFF is yellow, 0x000080 dark red and
    // 0xFF0000 blue.
    const Color expected[] = {0xFFFFFF, 0x00FFFF, 0x008000, 0x000080, 0xFF0000, 0x000000};
    for (int i = 0; i <= 5; ++i) EXPECT_EQ(G.ColoresFondo(i), expected[i]) << i;
}

TEST_F(ComunTest, FixedTextsArePaddedAndCut) {
    struct {
        const char* in;
        int n;
        const char* out;
    } cases[] = {
        {"Ana", 9, "Ana      "},      {"", 9, "         "},        {"Maximiliano", 9, "Maximilia"},
        {"Begoña", 9, "Begoña   "},   {"Íñigo Martínez", 9, "Íñigo Mar"}, {"exactly9!", 9, "exactly9!"},
        {"\r\n", 2, "\r\n"},          {"abc", 0, ""},
    };
    for (const auto& c : cases) {
        // Cutting counts characters too: "Íñigo Mar" keeps 9 characters in 11 bytes, with no
        // accented letter split.
        EXPECT_EQ(FijaTexto(c.in, c.n), c.out) << c.in;
        EXPECT_EQ(Utf8Length(FijaTexto(c.in, c.n)), static_cast<size_t>(c.n)) << c.in;
    }
    EXPECT_EQ(RTrim(FijaTexto("Ana", 9)), "Ana");
}

TEST_F(ComunTest, EightHundredPiecesAreAllAddressable) {
    // A 20 x 20 double puzzle: every index 1..800 of Piezas and Orden is valid.
    G.NroPiezas = 800;
    G.Piezas.Redimensiona(G.NroPiezas);
    G.Orden.Redimensiona(G.NroPiezas);
    // Stops the test here on a wrong size, since the loop would then index out of bounds.
    ASSERT_EQ(G.Piezas.Superior(), 800);
    for (int k = 1; k <= 800; ++k) {
        EXPECT_EQ(G.Orden(k), 0);
        EXPECT_EQ(G.Piezas(k).X, 0);
        // Stores the reverse order, so Orden(1) is 800 and Orden(800) is 1; the lookups below go
        // through both arrays.
        G.Orden(k) = static_cast<int16_t>(801 - k);
        G.Piezas(k).X = static_cast<int16_t>(k);
    }
    EXPECT_EQ(G.Piezas(G.Orden(1)).X, 800);
    EXPECT_EQ(G.Piezas(G.Orden(800)).X, 1);
    // Re-creating zero-fills again.
    G.Piezas.Redimensiona(9);
    EXPECT_EQ(G.Piezas.Superior(), 9);
    // This element held 9 before the resize, so a 0 shows that shrinking clears kept elements as
    // well.
    EXPECT_EQ(G.Piezas(9).X, 0);
}

#ifndef NDEBUG
TEST_F(ComunTest, IndexesOutsideTheBoundsAreCaughtInDebug) {
    G.Piezas.Redimensiona(4);
    // The empty pattern accepts whatever message the dying process prints; only the death itself
    // is checked.
    EXPECT_DEATH(G.Piezas(5), "");
    EXPECT_DEATH(G.Piezas(0), "");
    EXPECT_DEATH(G.TextoPiezas(2), "");
    EXPECT_DEATH(G.ColoresFondo(6), "");
}
#endif

TEST_F(ComunTest, EsperaFlushesFirstAndDoesNothingAtFullSpeed) {
    int flushes = 0;
    SetPacingFlush([&] { ++flushes; });
    G.Velocidad = 100;
    const int64_t start = MonotonicMicroseconds();
    Espera(30000);
    G.Velocidad = 110;
    Espera(-30000);  // loops that never run, not a product of two negatives
    // At speed 90 a count of 30000 would mean 21 million counts, so a 10 s limit tells a skipped
    // wait from a real one even on a slow machine.
    EXPECT_LT(MonotonicMicroseconds() - start, 10000000);  // each would be over 20 s
    // One flush per call, even when there is nothing to wait for.
    EXPECT_EQ(flushes, 2);
}

TEST_F(ComunTest, EsperaLastsItsCounts) {
    int64_t flushedAt = 0;
    SetPacingFlush([&] { flushedAt = MonotonicMicroseconds(); });
    G.Velocidad = 90;  // 700 counts per n
    const int64_t start = MonotonicMicroseconds();
    Espera(10);
    const int64_t end = MonotonicMicroseconds();
    // 10 x 700 = 7000 counts must last at least 7000 microseconds; there is no upper limit because
    // a busy system may stretch the wait.
    EXPECT_GE(end - start, 7000);
    // If the hook never ran, flushedAt would still be 0 and the next check would pass for the
    // wrong reason.
    EXPECT_GE(flushedAt, start);
    EXPECT_GE(end - flushedAt, 7000);  // the flush comes before the whole wait
}

}  // namespace
