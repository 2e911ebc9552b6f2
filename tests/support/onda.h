// WAVE file images made in code, for the tests of sound output.
#pragma once

#include <cstdint>
#include <string>

// `frames` frames of a 440 Hz tone in PCM of 8 bits unsigned or 16 bits signed little-endian;
// with two channels the right one at half the left's level, so that a swap shows.
std::string ToneSamples(uint32_t frames, uint32_t rate, int channels, int bits);

// A RIFF WAVE image of `samples` with the format code `format` (1 is PCM).
std::string WaveImage(const std::string& samples, uint32_t rate, int channels, int bits, int format = 1);
