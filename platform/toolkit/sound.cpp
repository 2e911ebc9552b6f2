// Sounds through ALSA's "default" PCM, from one worker thread started at the first play: opening
// the device (the first open parses ALSA's whole configuration), writing and playing out all
// happen there, so a play returns at once. The worker writes a period at a time and looks for a
// cut between periods; it opens the device for each sound and closes it at the sound's end, so
// the game holds no device between sounds. Any failure is silence: ALSA's own messages are off.
#include "platform/toolkit/sound.h"

#include <alsa/asoundlib.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <thread>

namespace {

uint32_t Le32(const std::string& b, size_t at) {
    return static_cast<uint8_t>(b[at]) | (static_cast<uint8_t>(b[at + 1]) << 8) |
           (static_cast<uint8_t>(b[at + 2]) << 16) | (static_cast<uint32_t>(static_cast<uint8_t>(b[at + 3])) << 24);
}
uint16_t Le16(const std::string& b, size_t at) {
    return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | (static_cast<uint8_t>(b[at + 1]) << 8));
}

// Where the samples of a playable WAVE image lie and how they are laid out.
struct Wave {
    snd_pcm_format_t format;
    unsigned channels;
    unsigned rate;
    size_t frameBytes;
    size_t offset;  // of the first sample in the image
    size_t frames;  // whole frames present: a data chunk cut short plays what is there
};

std::optional<Wave> ParseWave(const std::string& b) {
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) return std::nullopt;
    std::optional<Wave> w;
    size_t at = 12;
    while (at + 8 <= b.size()) {
        const std::string id = b.substr(at, 4);
        const size_t len = Le32(b, at + 4);
        at += 8;
        if (id == "fmt ") {
            if (len < 16 || b.size() - at < 16) return std::nullopt;
            const uint16_t format = Le16(b, at), channels = Le16(b, at + 2), bits = Le16(b, at + 14);
            const uint32_t rate = Le32(b, at + 4);
            if ((format != 1 && format != 0xFFFE) || channels < 1 || channels > 2 || (bits != 8 && bits != 16) ||
                rate < 1000 || rate > 192000)
                return std::nullopt;
            w = Wave{bits == 8 ? SND_PCM_FORMAT_U8 : SND_PCM_FORMAT_S16_LE, channels, rate,
                     static_cast<size_t>(channels * bits / 8), 0, 0};
        } else if (id == "data") {
            if (!w) return std::nullopt;
            w->offset = at;
            w->frames = std::min(len, b.size() - at) / w->frameBytes;
            if (w->frames == 0) return std::nullopt;
            return w;
        }
        if (len > b.size() - at) return std::nullopt;
        at += len + (len & 1);  // chunks are padded to an even length
    }
    return std::nullopt;
}

void Quiet(const char*, int, const char*, int, const char*, ...) {}

// The worker and what it is asked to do. Every play and every stop counts as a cut of the
// sound playing; the worker compares the count with the one its sound started under.
class Player {
public:
    ~Player() {
        {
            std::lock_guard lock(mutex_);
            quitting_ = true;
        }
        wake_.notify_one();
        if (!worker_.joinable()) return;
        worker_.join();
        snd_config_update_free_global();  // the configuration ALSA keeps for the whole process
    }

    void Play(std::string bytes, const Wave& wave) {
        {
            std::lock_guard lock(mutex_);
            next_ = Sound{std::move(bytes), wave};
            ++cuts_;
            if (!worker_.joinable()) worker_ = std::thread(&Player::Run, this);
        }
        wake_.notify_one();
    }

    void Stop() {
        {
            std::lock_guard lock(mutex_);
            next_.reset();
            ++cuts_;
        }
        wake_.notify_one();
    }

private:
    struct Sound {
        std::string bytes;
        Wave wave;
    };

    // A cut takes effect within about a period; a small buffer keeps the drop quick and a
    // busy machine still has four periods of slack before an underrun.
    static constexpr unsigned kLatencyUs = 100000;
    static constexpr int kWaitMs = 20;

    void Run() {
        snd_lib_error_set_handler(Quiet);
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [&] { return quitting_ || next_; });
            if (quitting_) return;
            const Sound sound = std::move(*next_);
            next_.reset();
            const uint64_t cut = cuts_;
            lock.unlock();
            Output(sound, cut);
            lock.lock();
        }
    }

    bool CutSince(uint64_t cut) {
        std::lock_guard lock(mutex_);
        return quitting_ || cuts_ != cut;
    }

    void Output(const Sound& sound, uint64_t cut) {
        snd_pcm_t* pcm = nullptr;
        // Non-blocking, so that a busy or stalled device never holds the worker past a cut.
        if (snd_pcm_open(&pcm, "default", SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0) return;
        const Wave& w = sound.wave;
        snd_pcm_uframes_t buffer = 0, period = 0;
        if (snd_pcm_set_params(pcm, w.format, SND_PCM_ACCESS_RW_INTERLEAVED, w.channels, w.rate, 1, kLatencyUs) == 0 &&
            snd_pcm_get_params(pcm, &buffer, &period) == 0 && period > 0 &&
            Write(pcm, sound, period, cut))
            PlayOut(pcm, w.rate, cut);
        snd_pcm_close(pcm);
    }

    // Whether every frame went to the device; a cut drops what it holds.
    bool Write(snd_pcm_t* pcm, const Sound& sound, snd_pcm_uframes_t period, uint64_t cut) {
        const char* at = sound.bytes.data() + sound.wave.offset;
        size_t left = sound.wave.frames;
        while (left > 0) {
            if (CutSince(cut)) {
                snd_pcm_drop(pcm);
                return false;
            }
            long n = snd_pcm_writei(pcm, at, std::min<size_t>(left, period));
            if (n >= 0) {
                at += static_cast<size_t>(n) * sound.wave.frameBytes;
                left -= static_cast<size_t>(n);
                continue;
            }
            if (n == -EAGAIN) {
                n = snd_pcm_wait(pcm, kWaitMs);
                if (n >= 0) continue;
            }
            if (snd_pcm_recover(pcm, static_cast<int>(n), 1) < 0) return false;  // an underrun restarts
        }
        return true;
    }

    // Lets what the device holds play out, watching for a cut meanwhile. The wait is bounded by
    // what was queued, in case a plugin never reports the end of its drain.
    void PlayOut(snd_pcm_t* pcm, unsigned rate, uint64_t cut) {
        snd_pcm_sframes_t queued = 0;
        if (snd_pcm_delay(pcm, &queued) < 0 || queued < 0) queued = 0;
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(queued * 1000 / rate) +
                           std::chrono::seconds(1);
        if (snd_pcm_drain(pcm) != -EAGAIN) return;  // already played out, or nothing to play
        std::unique_lock lock(mutex_);
        while (!quitting_ && cuts_ == cut && std::chrono::steady_clock::now() < until) {
            lock.unlock();
            snd_pcm_avail_update(pcm);  // some plugins move their state on only when asked
            const bool draining = snd_pcm_state(pcm) == SND_PCM_STATE_DRAINING;
            lock.lock();
            if (!draining) return;
            wake_.wait_for(lock, std::chrono::milliseconds(kWaitMs));
        }
        lock.unlock();
        snd_pcm_drop(pcm);
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::optional<Sound> next_;
    uint64_t cuts_ = 0;
    bool quitting_ = false;
    std::thread worker_;
};

// Destroyed at exit, which joins the worker: also when exit() is called from the event loop.
Player thePlayer;

}  // namespace

bool IsPlayableWave(const std::string& bytes) { return ParseWave(bytes).has_value(); }

void PlaySoundMemory(const std::string& wavBytes) {
    if (const std::optional<Wave> wave = ParseWave(wavBytes)) {
        thePlayer.Play(wavBytes, *wave);
    } else {
        thePlayer.Stop();
    }
}

void StopSound() { thePlayer.Stop(); }
