// Deals that can be replayed. While a SemillasDeReparto lives, every deal seeds the game's
// generator with the next number of a run that starts at its first seed, instead of the clock:
// a failing deal comes out the same again when its test runs with the first seed it printed
// in TESELORA_SEMILLA.
#pragma once

#include <cstdint>

class SemillasDeReparto {
public:
    SemillasDeReparto();                        // TESELORA_SEMILLA when set, else one from the clock
    explicit SemillasDeReparto(uint32_t primera);
    ~SemillasDeReparto();                       // the deals go back to the clock
    SemillasDeReparto(const SemillasDeReparto&) = delete;
    SemillasDeReparto& operator=(const SemillasDeReparto&) = delete;

    uint32_t Primera() const { return primera_; }
    void Reinicia();                  // the next deal takes the first seed again
    void Reinicia(uint32_t primera);  // the run starts again at `primera`, now its first seed

private:
    uint32_t primera_;
};
