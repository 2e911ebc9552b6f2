/*
 * Finds the player's pictures folder and remembers it. PicturesFolder compares the environment
 * with the one its kept answer was found under, and FindPicturesFolder searches anew when that
 * differs or the folder has gone. The search tries the desktop's own program first, then known
 * names under the home folder. An empty string stands for "none" at each step.
 */
#include "platform/system/userfolders.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/system/folders.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

// The first line `xdg-user-dir PICTURES` prints; empty when it cannot be run or fails.
std::string AskXdgUserDir() {
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0) return "";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    char program[] = "xdg-user-dir", which[] = "PICTURES";
    char* argv[] = {program, which, nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, program, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // Our copy of the writing end must go before reading: while it is open, read would never
    // report the end.
    close(out[1]);
    std::string answer;
    if (spawned == 0) {
        char buffer[4096];
        for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) != 0;) {
            if (n < 0 && errno == EINTR) continue;
            if (n < 0 || answer.size() > 65536) break;  // a folder's name is never that long
            answer.append(buffer, static_cast<size_t>(n));
        }
    }
    // Closed before waiting, so that a child still writing gets an error instead of blocking on a
    // full pipe while we wait for it.
    close(out[0]);
    if (spawned != 0) return "";
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "";
    return answer.substr(0, answer.find('\n'));
}

// Compares the folders themselves, not their spelling, so a symbolic link to the home folder
// counts as home. An error, such as a missing path, answers false.
bool SameFolder(const std::string& a, const std::string& b) {
    std::error_code ec;
    return fs::equivalent(a, b, ec) && !ec;
}

std::string FindPicturesFolder() {
    const std::string home = Env("HOME");
    const std::string xdg = AskXdgUserDir();
    if (fs::path(xdg).is_absolute() && FolderExists(xdg) && !SameFolder(xdg, home)) {
        std::string folder = fs::path(xdg).lexically_normal().string();
        while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
        return folder;
    }
    // A relative or empty home would make the names below depend on the working directory.
    if (!fs::path(home).is_absolute()) return "";
    for (const char* name : {"Imágenes", "Pictures"}) {
        const std::string folder = (fs::path(home) / name).string();
        if (FolderExists(folder)) return folder;
    }
    return "";
}

}  // namespace

std::string PicturesFolder() {
    static std::string askedFor, answer;  // of the user-interface thread alone
    // Environment values cannot hold a NUL, so different settings never join into the same key.
    // The key is never empty either, which makes the first call search.
    const std::string key = Env("HOME") + '\0' + Env("XDG_CONFIG_HOME") + '\0' + Env("PATH");
    if (key != askedFor || (!answer.empty() && !FolderExists(answer))) {
        answer = FindPicturesFolder();
        askedFor = key;
    }
    return answer;
}
