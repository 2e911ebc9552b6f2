// Sound output: plays a WAVE file image from memory, asynchronously, one sound at a time.
#pragma once

#include <string>

// Starts playing `wavBytes` (a whole RIFF WAVE file, PCM) and returns at once; a sound still
// playing is cut off. Bytes that are not a playable WAVE image, or a machine without audio
// output, give silence: no default sound, no error, no wait.
void PlaySoundMemory(const std::string& wavBytes);

// Cuts off the sound playing, if any.
void StopSound();

// True when `bytes` look like a PCM WAVE file we can hand to the audio output.
bool IsPlayableWave(const std::string& bytes);
