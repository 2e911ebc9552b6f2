// What the sound output hands to ALSA. In this process ALSA's "default" PCM is a file plugin
// over a null device, so what is played lands in a WAVE file of a temporary folder, with the
// format the device was given. ALSA reads the configuration that ALSA_CONFIG_PATH names when
// the first sound opens the device: these tests have a binary of their own, so that it is set
// before anything plays.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/toolkit/sound.h"
#include "platform/toolkit/testing.h"
#include "tests/support/onda.h"
#include "tests/support/tempfolder.h"

namespace {

using Clock = std::chrono::steady_clock;
// Bounds only a test that fails: far above any real wait, also under the sanitizers.
constexpr auto kLimit = std::chrono::seconds(20);

class SoundOutput : public testing::Test {
protected:
    static void SetUpTestSuite() {
        folder = new TempFolder;
        folder->write("alsa.conf", "pcm.!default {\n  type file\n  slave.pcm { type null }\n  file \"" + Played() +
                                       "\"\n  format wav\n}\n");
        setenv("ALSA_CONFIG_PATH", (*folder / "alsa.conf").c_str(), 1);
    }
    static void TearDownTestSuite() {
        StopSound();
        delete folder;
        folder = nullptr;
    }

    static std::string Played() { return *folder / "played.wav"; }

    // The played file made a FIFO, and its reading end, which does not wait for a writer.
    static int PlayedFifo() {
        ::unlink(Played().c_str());
        if (::mkfifo(Played().c_str(), 0600) != 0) return -1;
        return ::open(Played().c_str(), O_RDONLY | O_NONBLOCK);
    }

    // What the device was given, once it is `expected` or the limit has passed.
    static std::string WaitPlayed(const std::string& expected) {
        const auto until = Clock::now() + kLimit;
        std::string played;
        while ((played = folder->read("played.wav")) != expected && Clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return played;
    }

    static TempFolder* folder;
};
TempFolder* SoundOutput::folder = nullptr;

// Every sample reaches the device as it stands, at the sound's own rate, format and channels;
// an image cut short plays the whole frames it holds.
TEST_F(SoundOutput, SamplesReachTheDevice) {
    struct Case {
        const char* name;
        uint32_t rate;
        int channels, bits;
        size_t cut;  // bytes missing at the end of the image
    };
    const Case cases[] = {
        {"8-bit mono", 11025, 1, 8, 0},
        {"8-bit stereo", 22050, 2, 8, 0},
        {"16-bit mono", 8000, 1, 16, 0},
        {"16-bit stereo", 44100, 2, 16, 0},
        {"16-bit stereo cut inside its last frame", 48000, 2, 16, 3},
        {"8-bit stereo cut inside its last frame", 11025, 2, 8, 1},
    };
    for (const Case& c : cases) {
        const std::string samples = ToneSamples(c.rate / 5, c.rate, c.channels, c.bits);
        std::string image = WaveImage(samples, c.rate, c.channels, c.bits);
        image.resize(image.size() - c.cut);
        const size_t frame = static_cast<size_t>(c.channels * c.bits / 8);
        const std::string expected =
            WaveImage(samples.substr(0, (samples.size() - c.cut) / frame * frame), c.rate, c.channels, c.bits);
        PlaySoundMemory(image);
        const std::string played = WaitPlayed(expected);
        EXPECT_EQ(played.size(), expected.size()) << c.name;
        EXPECT_TRUE(played == expected) << c.name;
    }
}

// A cut ends the writing. The played file is a FIFO here, read only up to the sound's first
// bytes before the cut: the device cannot take more than the pipe holds meanwhile, however fast
// it is, so a worker that went on after the cut would write the whole sound.
TEST_F(SoundOutput, ACutStopsTheWriting) {
    const std::string samples = ToneSamples(48000 * 10, 48000, 2, 16);  // 1.9 MB
    const int fifo = PlayedFifo();
    ASSERT_GE(fifo, 0);
    PlaySoundMemory(WaveImage(samples, 48000, 2, 16));

    // Reads what is there, waiting for it up to `until`; false at the end of the file or the limit.
    size_t read = 0;
    bool ended = false;  // a read of nothing is the end only once the writer has come
    const auto readSome = [&](Clock::time_point until) {
        char buffer[65536];
        while (Clock::now() < until) {
            pollfd p{fifo, POLLIN, 0};
            ::poll(&p, 1, 10);
            const ssize_t n = ::read(fifo, buffer, sizeof buffer);
            if (n > 0) {
                read += static_cast<size_t>(n);
                return true;
            }
            if (n == 0 && read > 0) {
                ended = true;
                return false;
            }
        }
        return false;
    };
    readSome(Clock::now() + kLimit);
    ASSERT_GT(read, 0u) << "nothing was played";
    StopSound();
    const auto until = Clock::now() + kLimit;
    while (readSome(until)) {
    }
    ::close(fifo);
    EXPECT_TRUE(ended) << "the device was not closed after the cut";
    EXPECT_LT(read, samples.size() / 4);
}

// The process ends cleanly while a sound is being written, by exit() from the event loop as the
// game's own end does: the worker is joined, nothing crashes, nothing is printed and, under the
// sanitizers, nothing leaks. A thread reads the FIFO all along, so that the writing goes on.
TEST_F(SoundOutput, ExitingWhilePlayingIsClean) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process, with no worker yet
    EXPECT_EXIT(
        {
            const int fifo = PlayedFifo();
            static std::atomic<size_t> read{0};
            std::thread([fifo] {
                char buffer[4096];
                for (;;) {
                    pollfd p{fifo, POLLIN, 0};
                    ::poll(&p, 1, 10);
                    const ssize_t n = ::read(fifo, buffer, sizeof buffer);
                    if (n > 0) read += static_cast<size_t>(n);
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                }
            }).detach();
            PlaySoundMemory(WaveImage(ToneSamples(48000 * 30, 48000, 2, 16), 48000, 2, 16));
            tktest::When([] { return read > 0; }, [] { std::exit(0); });
            tktest::WaitUntil([] { return false; });
            std::exit(1);
        },
        testing::ExitedWithCode(0), "^$");
}

}  // namespace
