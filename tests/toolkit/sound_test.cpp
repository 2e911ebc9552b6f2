// Sound output: never blocks, never fails, silent for what it cannot play.
#include <gtest/gtest.h>

#include <chrono>

#include "platform/toolkit/sound.h"
#include "tests/support/onda.h"

namespace {

std::string Le(uint32_t v, int bytes) {
    std::string s;
    for (int i = 0; i < bytes; ++i) s.push_back(static_cast<char>(v >> (8 * i)));
    return s;
}

// A mono PCM WAVE file of `ms` milliseconds of a tone.
std::string Wave(int ms, uint32_t rate = 11025, int bits = 8, int format = 1) {
    return WaveImage(ToneSamples(rate * ms / 1000, rate, 1, bits), rate, 1, bits, format);
}

TEST(Sound, RecognisesPlayableWaves) {
    const std::string good = Wave(100);
    std::string listChunkFirst = good;
    listChunkFirst.insert(12, "LIST" + Le(3, 4) + "abc" + std::string(1, '\0'));  // odd chunk, padded
    struct Case {
        const char* name;
        std::string bytes;
        bool playable;
    };
    const Case cases[] = {
        {"8-bit 11025 Hz", good, true},
        {"16-bit 22050 Hz", Wave(50, 22050, 16), true},
        {"16-bit stereo", WaveImage(ToneSamples(100, 22050, 2, 16), 22050, 2, 16), true},
        {"8000 Hz", Wave(50, 8000), true},
        {"other chunk before fmt", listChunkFirst, true},
        {"empty", "", false},
        {"garbage", std::string(200, '\x5A'), false},
        {"RIFF of another kind", "RIFF" + good.substr(4, 4) + "AVI " + good.substr(12), false},
        {"compressed format", Wave(50, 11025, 8, 2), false},
        {"24 bits", Wave(50, 11025, 24), false},
        {"three channels", WaveImage(ToneSamples(100, 11025, 3, 8), 11025, 3, 8), false},
        {"less than one frame", WaveImage(std::string(3, '\0'), 11025, 2, 16), false},
        {"cut in the fmt chunk", good.substr(0, 30), false},
        {"no data chunk", good.substr(0, 36), false},
        {"no samples", good.substr(0, 44), false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsPlayableWave(c.bytes), c.playable) << c.name;
}

// Playing returns at once, also without an audio device, twice in a row and for garbage. The
// bound lies far above any real cost, and below the half minute a call that waited for the
// tone would take.
TEST(Sound, PlayingNeverWaits) {
    const std::string tone = Wave(30000), click = Wave(30);
    const std::string garbage(500, '\x33');
    const auto start = std::chrono::steady_clock::now();
    for (const std::string* s : {&tone, &tone, &garbage, &garbage, &click, &tone, &click}) PlaySoundMemory(*s);
    StopSound();
    StopSound();
    PlaySoundMemory(click);
    const auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_LT(elapsed, std::chrono::seconds(15));
    StopSound();
}

// Many distinct sounds: the effects kept for them are bounded and playing goes on.
TEST(Sound, ManyDistinctSoundsKeepPlaying) {
    for (int ms = 10; ms < 10 + 40 * 5; ms += 5) PlaySoundMemory(Wave(ms));
    PlaySoundMemory(Wave(100));
    StopSound();
}

}  // namespace
