// The lock that keeps a second process out: held against other processes, released by the
// kernel when the holder dies, never following a link or waiting on what is not a plain file,
// and not handed down to the programs the holder starts.
#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/system/filelock.h"
#include "tests/support/fifo.h"
#include "tests/support/tempfolder.h"

namespace {

// What a lock of `path` gives in a fresh process: its exit status is the result.
FileLock::Result LockInAnotherProcess(const std::string& path) {
    const pid_t pid = fork();
    if (pid == 0) {
        FileLock lock;
        _exit(lock.Lock(path));
    }
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) {
        ADD_FAILURE() << "the other process did not run to its end";
        return FileLock::UNAVAILABLE;
    }
    return static_cast<FileLock::Result>(WEXITSTATUS(status));
}

// A process that takes the lock and then waits to be killed; the constructor returns once it
// holds the lock (or has failed to, when it ends at once with the result).
class Holder {
public:
    explicit Holder(const std::string& path) {
        int ready[2];
        if (pipe(ready) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(ready[0]);
            FileLock lock;
            const char result = static_cast<char>(lock.Lock(path));
            if (write(ready[1], &result, 1) != 1) _exit(1);
            for (;;) pause();
        }
        close(ready[1]);
        char result = -1;
        if (pid_ > 0 && read(ready[0], &result, 1) == 1) result_ = result;
        close(ready[0]);
    }
    ~Holder() { Kill(); }
    Holder(const Holder&) = delete;
    Holder& operator=(const Holder&) = delete;

    int result() const { return result_; }
    // kill -9, and waits until the process is gone.
    void Kill() {
        if (pid_ <= 0) return;
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    int result_ = -1;
};

TEST(FileLock, OneHolderAtATimeUntilReleased) {
    TempFolder dir;
    const std::string path = dir / "teselora.lock";
    FileLock lock;
    ASSERT_EQ(lock.Lock(path), FileLock::LOCKED);
    EXPECT_TRUE(lock.Held());
    struct stat st {};
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(st.st_size, 0);  // the lock is the file's only content

    EXPECT_EQ(LockInAnotherProcess(path), FileLock::HELD);
    FileLock second;  // another open of the file in this process is kept out as well
    EXPECT_EQ(second.Lock(path), FileLock::HELD);
    EXPECT_FALSE(second.Held());

    lock.Release();
    EXPECT_FALSE(lock.Held());
    EXPECT_EQ(LockInAnotherProcess(path), FileLock::LOCKED);
    EXPECT_EQ(second.Lock(path), FileLock::LOCKED);  // a file left by an earlier run is taken as it is
    EXPECT_EQ(stat(path.c_str(), &st), 0);
}

TEST(FileLock, ReleasedWhenTheHolderIsKilled) {
    TempFolder dir;
    const std::string path = dir / "teselora.lock";
    Holder holder(path);
    ASSERT_EQ(holder.result(), FileLock::LOCKED);
    FileLock lock;
    EXPECT_EQ(lock.Lock(path), FileLock::HELD);
    EXPECT_EQ(LockInAnotherProcess(path), FileLock::HELD);
    holder.Kill();
    EXPECT_EQ(lock.Lock(path), FileLock::LOCKED);
}

TEST(FileLock, NotHandedDownToAProgramStarted) {
    TempFolder dir;
    const std::string path = dir / "teselora.lock";
    FileLock lock;
    ASSERT_EQ(lock.Lock(path), FileLock::LOCKED);
    // A program started while the lock is held lives on after it is released; had it inherited
    // the descriptor, the lock would stay with it.
    pid_t child = -1;
    char sleep[] = "sleep", forever[] = "1000";
    char* argv[] = {sleep, forever, nullptr};
    ASSERT_EQ(posix_spawnp(&child, "sleep", nullptr, nullptr, argv, environ), 0);
    lock.Release();
    EXPECT_EQ(LockInAnotherProcess(path), FileLock::LOCKED);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
}

TEST(FileLock, ASymbolicLinkIsNotFollowed) {
    TempFolder dir;
    dir.write("TESEL31.INI", "the saved game");
    for (const char* target : {"TESEL31.INI", "missing"}) {
        SCOPED_TRACE(target);
        const std::string path = dir / "teselora.lock";
        ASSERT_EQ(symlink(target, path.c_str()), 0);
        FileLock lock;
        EXPECT_EQ(lock.Lock(path), FileLock::UNAVAILABLE);
        EXPECT_FALSE(lock.Held());
        // Nothing is made at the link's end, and the file it names is not locked.
        struct stat st {};
        EXPECT_NE(lstat((dir / "missing").c_str(), &st), 0);
        EXPECT_EQ(LockInAnotherProcess(dir / "TESEL31.INI"), FileLock::LOCKED);
        EXPECT_EQ(dir.read("TESEL31.INI"), "the saved game");
        ASSERT_EQ(unlink(path.c_str()), 0);
    }
}

TEST(FileLock, NothingButAPlainFileIsLocked) {
    TempFolder dir;
    ASSERT_EQ(mkdir((dir / "a folder").c_str(), 0700), 0);
    FileLock lock;
    EXPECT_EQ(lock.Lock(dir / "a folder"), FileLock::UNAVAILABLE);
    EXPECT_EQ(lock.Lock(dir / "no such folder/teselora.lock"), FileLock::UNAVAILABLE);
    EXPECT_EQ(lock.Lock(""), FileLock::UNAVAILABLE);
    WatchedFifo fifo(dir / "fifo");
    ASSERT_TRUE(fifo.Made());
    EXPECT_EQ(lock.Lock(fifo.path()), FileLock::UNAVAILABLE);
    EXPECT_FALSE(fifo.Blocked());
    EXPECT_FALSE(lock.Held());
}

TEST(FileLock, AReadOnlyLockFileIsLockedAllTheSame) {
    TempFolder dir;
    dir.write("teselora.lock", "");
    ASSERT_EQ(chmod((dir / "teselora.lock").c_str(), 0444), 0);
    FileLock lock;
    EXPECT_EQ(lock.Lock(dir / "teselora.lock"), FileLock::LOCKED);
    EXPECT_EQ(LockInAnotherProcess(dir / "teselora.lock"), FileLock::HELD);
}

}  // namespace
