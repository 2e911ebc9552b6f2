// Sounds through QSoundEffect. It plays files and resources only, so each distinct sound is
// written once to a private temporary folder and keeps its own effect, loaded once; later plays
// of the same bytes start at once. Without an output device nothing is started (each effect
// would warn once and then report that it plays): nothing here relies on isPlaying().
#include "platform/toolkit/sound.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QTemporaryDir>
#include <QUrl>

#include <map>
#include <memory>

namespace {

uint32_t Le32(const std::string& b, size_t at) {
    return static_cast<uint8_t>(b[at]) | (static_cast<uint8_t>(b[at + 1]) << 8) |
           (static_cast<uint8_t>(b[at + 2]) << 16) | (static_cast<uint32_t>(static_cast<uint8_t>(b[at + 3])) << 24);
}
uint16_t Le16(const std::string& b, size_t at) {
    return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | (static_cast<uint8_t>(b[at + 1]) << 8));
}

// The effects of the sounds played so far, by their bytes. The game has twelve sounds;
// beyond kMaxSounds distinct ones the cache starts again.
class Player {
public:
    static constexpr size_t kMaxSounds = 32;

    void play(const std::string& bytes) {
        stop();
        // Without an output device each effect would warn on its first play; stay silent instead.
        if (!dir_.isValid() || QMediaDevices::defaultAudioOutput().isNull()) return;
        auto it = effects_.find(bytes);
        if (it == effects_.end()) {
            if (effects_.size() >= kMaxSounds) forget();
            const QString path = dir_.filePath(QStringLiteral("sound-%1.wav").arg(++written_));
            QFile f(path);
            if (!f.open(QIODevice::WriteOnly) ||
                f.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size()))
                return;
            f.close();
            auto effect = std::make_unique<QSoundEffect>();
            effect->setSource(QUrl::fromLocalFile(path));
            it = effects_.emplace(bytes, std::move(effect)).first;
        }
        current_ = it->second.get();
        current_->play();  // while the file is still loading, playing starts when it is ready
    }

    void stop() {
        if (current_) current_->stop();
        current_ = nullptr;
    }

private:
    void forget() {
        for (const auto& [bytes, effect] : effects_) QFile::remove(effect->source().toLocalFile());
        effects_.clear();
    }

    QTemporaryDir dir_{QDir::tempPath() + QStringLiteral("/teselora-sounds-XXXXXX")};
    std::map<std::string, std::unique_ptr<QSoundEffect>> effects_;
    QSoundEffect* current_ = nullptr;
    int written_ = 0;
};

Player* thePlayer = nullptr;

// The effects must go before the application object does.
void DestroyPlayer() {
    delete thePlayer;
    thePlayer = nullptr;
}

Player* GetPlayer() {
    if (!thePlayer && QCoreApplication::instance()) {
        thePlayer = new Player;
        qAddPostRoutine(DestroyPlayer);
    }
    return thePlayer;
}

}  // namespace

bool IsPlayableWave(const std::string& b) {
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) return false;
    bool fmt = false;
    size_t at = 12;
    while (at + 8 <= b.size()) {
        const std::string id = b.substr(at, 4);
        const size_t len = Le32(b, at + 4);
        at += 8;
        if (id == "fmt ") {
            if (len < 16 || b.size() - at < 16) return false;
            const uint16_t format = Le16(b, at), channels = Le16(b, at + 2), bits = Le16(b, at + 14);
            const uint32_t rate = Le32(b, at + 4);
            fmt = (format == 1 || format == 0xFFFE) && channels >= 1 && channels <= 2 && (bits == 8 || bits == 16) &&
                  rate >= 1000 && rate <= 192000;
            if (!fmt) return false;
        } else if (id == "data") {
            return fmt && len > 0 && b.size() > at;
        }
        if (len > b.size() - at) return false;
        at += len + (len & 1);  // chunks are padded to an even length
    }
    return false;
}

void PlaySoundMemory(const std::string& wavBytes) {
    Player* p = GetPlayer();
    if (!p) return;
    if (!IsPlayableWave(wavBytes)) {
        p->stop();
        return;
    }
    p->play(wavBytes);
}

void StopSound() {
    if (thePlayer) thePlayer->stop();
}
