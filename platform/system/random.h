// The game's one random generator: uniform singles in [0, 1), reseeded from the clock at every
// deal, seeded by tests for repeatable sequences (test support can also seed the deals:
// random_testing.h).
#pragma once

#include <cstdint>

// Uniform in [0, 1) on a grid of 2^-24, so every value is an exact float below 1. Multiply it in
// double (Int(n * double(Rnd())) + 1) so that the product stays below n for any n.
float Rnd();
void Randomize();               // reseeds from the clock (nanoseconds, so two deals in one second differ)
void SeedRandom(uint32_t seed);  // the same seed gives the same sequence on every machine
