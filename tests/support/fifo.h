// A FIFO for the tests of code that must never wait on one. Should the code block in opening it
// anyway, a watchdog opens both of the FIFO's ends after a generous limit, which releases the
// open, so that the test fails instead of hanging. Blocked() ends the watch and tells.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

class WatchedFifo {
public:
    explicit WatchedFifo(std::string path) : path_(std::move(path)) {
        made_ = mkfifo(path_.c_str(), 0600) == 0;
        watchdog_ = std::thread([this] {
            std::unique_lock lock(mutex_);
            if (wake_.wait_for(lock, std::chrono::seconds(60), [this] { return done_; })) return;
            blocked_ = true;
            // A reader end of our own lets a writer's open through; a writer end, a reader's. The
            // reader end stays open, so that what was released can write without a SIGPIPE.
            const int reader = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK);
            while (!wake_.wait_for(lock, std::chrono::milliseconds(50), [this] { return done_; })) {
                const int writer = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK);
                if (writer >= 0) ::close(writer);
            }
            if (reader >= 0) ::close(reader);
        });
    }
    ~WatchedFifo() { Blocked(); }
    WatchedFifo(const WatchedFifo&) = delete;
    WatchedFifo& operator=(const WatchedFifo&) = delete;

    bool Made() const { return made_; }
    const std::string& path() const { return path_; }

    // Ends the watch: true when something blocked on the FIFO and had to be released.
    bool Blocked() {
        {
            std::lock_guard lock(mutex_);
            done_ = true;
        }
        wake_.notify_all();
        if (watchdog_.joinable()) watchdog_.join();
        return blocked_;
    }

private:
    std::string path_;
    bool made_ = false;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool done_ = false;
    bool blocked_ = false;
    std::thread watchdog_;
};
