/*
 * Replaces the seed source behind the game's deals with a counter that starts at the object's
 * first seed, until the destructor removes it.
 */
#include "tests/support/semilla.h"

#include <chrono>
#include <cstdlib>
#include <string>

#include "platform/system/random_testing.h"

namespace {

uint32_t siguiente = 0;

// Hands out the value before the step: from 7, calls give 7, 8, 9; 4294967295 is followed by 0.
uint32_t Siguiente() { return siguiente++; }

uint32_t PrimeraSemilla() {
    // An empty variable counts as unset; text with no leading number makes stoul throw.
    if (const char* texto = std::getenv("TESELORA_SEMILLA"); texto && *texto)
        return static_cast<uint32_t>(std::stoul(texto));
    return static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

}  // namespace

SemillasDeReparto::SemillasDeReparto() : SemillasDeReparto(PrimeraSemilla()) {}

SemillasDeReparto::SemillasDeReparto(uint32_t primera) : primera_(primera) {
    Reinicia();
    SetRandomizeSeedSource(Siguiente);
}

void SemillasDeReparto::Reinicia() { siguiente = primera_; }

void SemillasDeReparto::Reinicia(uint32_t primera) {
    primera_ = primera;
    Reinicia();
}

SemillasDeReparto::~SemillasDeReparto() { SetRandomizeSeedSource(nullptr); }
