// The random generator's hook for test support, which alone sets it; the game never does.
#pragma once

#include <cstdint>

// While a source is set, Randomize seeds the generator with the number it answers instead of
// the clock, so that a deal can be replayed from its seed. nullptr goes back to the clock.
using RandomizeSeedSource = uint32_t (*)();
void SetRandomizeSeedSource(RandomizeSeedSource source);
