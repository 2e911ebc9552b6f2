/*
 * Builds WAVE files as byte strings: ToneSamples makes the interleaved samples and WaveImage wraps
 * them in the RIFF, fmt and data headers, whose numbers Le writes low byte first.
 */
#include "tests/support/onda.h"

#include <cmath>

namespace {

std::string Le(uint32_t v, int bytes) {
    std::string s;
    for (int i = 0; i < bytes; ++i) s.push_back(static_cast<char>(v >> (8 * i)));
    return s;
}

}  // namespace

std::string ToneSamples(uint32_t frames, uint32_t rate, int channels, int bits) {
    std::string data;
    for (uint32_t i = 0; i < frames; ++i) {
        const double v = std::sin(2 * 3.14159265 * 440 * i / rate);
        for (int c = 0; c < channels; ++c) {
            const double level = c == 0 ? v : v / 2;
            if (bits == 8) {
                // Unsigned 8-bit silence is 128, so the tone stays within 28 to 228.
                data.push_back(static_cast<char>(128 + std::lround(100 * level)));
            } else {
                data += Le(static_cast<uint16_t>(static_cast<int16_t>(std::lround(20000 * level))), 2);
            }
        }
    }
    return data;
}

std::string WaveImage(const std::string& samples, uint32_t rate, int channels, int bits, int format) {
    // Bytes per frame: 16-bit stereo gives 4, hence 176400 bytes a second at 44100.
    const uint32_t block = static_cast<uint32_t>(channels * bits / 8);
    const std::string fmt = Le(format, 2) + Le(channels, 2) + Le(rate, 4) + Le(rate * block, 4) + Le(block, 2) + Le(bits, 2);
    std::string body = "WAVE";
    body += "fmt " + Le(static_cast<uint32_t>(fmt.size()), 4) + fmt;
    body += "data" + Le(static_cast<uint32_t>(samples.size()), 4) + samples;
    // The RIFF size leaves out its own 8 bytes: 36 plus the samples.
    return "RIFF" + Le(static_cast<uint32_t>(body.size()), 4) + body;
}
