// What the command tests share: the board's test window with the command bars, the chronometer
// and the timer wired as start-up wires them, the real button strip and chronometer face, a game
// on the board with the bar drawn, and the sounds, messages and program ends a routine gives.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/tablero_prueba.h"
#include "commands/botones.h"
#include "commands/comandos.h"
#include "commands/cronometro.h"
#include "commands/salida.h"
#include "platform/system/folders.h"
#include "platform/toolkit/help.h"
#include "platform/toolkit/resources.h"
#include "platform/toolkit/termination.h"
#include "shell/sonidos.h"
#include "tests/support/tempfolder.h"

namespace prueba {

constexpr Color PLATA = RGB(0xC0, 0xC0, 0xC0);
constexpr Color MARINO = RGB(0, 0, 0x80);

class ComandosTest : public TableroTest {
protected:
    void SetUp() override {
        TableroTest::SetUp();
        ConectaComandos(v);
        v.Timer1.SetEnabled(false);  // the tests tick it themselves: a second passing changes nothing
        Picture tira, cara;
        ASSERT_TRUE(LoadResPicture("botones", tira));
        ASSERT_TRUE(LoadResPicture("cronometro", cara));
        v.Pic_BmpBoton.SetPicture(tira, false);
        v.Pic_Cronome.SetPicture(cara, false);
        G.Sonido = 1;  // heard here, never played
        G.Pistas = 1;
        G.ModoCronometro = 1;
        for (int i = 1; i <= NRO_COMANDOS; ++i) G.MostrarSiempre(i) = VERDADERO;
        G.CarpetaPrograma = carpeta.path();
        InterceptaSonidos = [this](int n) { sonidos.push_back(n); };
        InterceptaFin = [this] { ++fines; };
    }

    void TearDown() override {
        InterceptaSonidos = nullptr;
        InterceptaFin = nullptr;
        SetTerminationHandler(nullptr);
        CloseHelp();
        ChDir(carpetaAntes);
        TableroTest::TearDown();
    }

    // A 3 x 3 game of rectangles on the board (or the puzzle given), with the bar and the
    // chronometer as start-up leaves them.
    void Arranca(const Puzzle& p = {}) {
        Monta(p);
        DibujaBotonesSiempre();
        CronometroEnSuSitio();
        v.Pic_Cronome.SetVisible(G.ModoCronometro != 2);
        CronometroEnMarcha();
        tktest::ProcessEvents();
    }

    // A click in the middle of command i's button on the always-visible bar.
    void Pulsa(int i) { tktest::Click(v.Pic_BotonSiempre(i), 28, 28); }

    // The look command i's button on the always-visible bar has on screen.
    Picture Aspecto(int i) {
        tktest::ProcessEvents();
        return tktest::GrabControl(v.Pic_BotonSiempre(i));
    }

    // The button as DibuBot must draw it: the picture at (d, d) on silver, its shadow taken away
    // when pressed.
    Picture Esperado(int i, bool pulsado) {
        Surface s(56, 56);
        s.SetBackColor(PLATA);
        s.FillColor = PLATA;
        const int d = pulsado ? 5 : 3;
        BitBlt(s, d, d, 48, 48, v.Pic_BmpBoton, 49 * i - 48, 1, SRCCOPY);
        if (pulsado) {
            for (auto [x, y] : PuntosDeSombra(static_cast<int16_t>(i))) ExtFloodFill(s, x, y, MARINO, FLOODFILLSURFACE);
        }
        return s.Image();
    }

    std::string carpetaAntes = CurDir();
    TempFolder carpeta;          // CarpetaPrograma: where a save goes
    std::vector<int> sonidos;    // every sound played, in order
    int fines = 0;               // how often the program would have ended
};

}  // namespace prueba
