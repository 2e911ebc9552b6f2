// The twelve sounds of the game, synthesised: sine and FM tones and filtered noise
// under attack/decay envelopes, every one starting and ending at silence.
// Only + - * / and floor are used on doubles (our own sine and exponential, no libm
// transcendental), so the bytes are the same on every machine and compiler.
#pragma once

#include "tools/make-assets/formats.h"

namespace assetgen {

constexpr int kSoundCount = 12;
constexpr int kSilence = 128;    // the 8-bit sample value of silence
constexpr int kPeakLimit = 100;  // no sample lies further than this from silence

int SoundRate(int n);          // samples per second of sound n (1..12)
int SoundMilliseconds(int n);  // its length
int SoundSampleCount(int n);   // Round(length × rate), a half going to the even neighbour

// The unsigned 8-bit samples of sound n (1..12); sounds 10, 11 and 12 are the same click.
Bytes MakeSound(int n);

}  // namespace assetgen
