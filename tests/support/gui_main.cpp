// Test main for tests that open windows: the application object comes first, on Qt's
// offscreen platform with a 640 x 480 screen unless the environment names another. An
// exception that escapes an event handler fails the test that was running. Without a runtime
// folder of the session, one of the test's own stands in, so that Qt does not warn about it
// (tests read what a program prints).
#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/toolkit/application.h"

int main(int argc, char** argv) {
    std::string ownRuntime;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); !runtime || !*runtime) {
        char folder[] = "/tmp/teselora-test-runtime-XXXXXX";  // mkdtemp makes it 0700
        if (mkdtemp(folder)) {
            ownRuntime = folder;
            setenv("XDG_RUNTIME_DIR", folder, 1);
        }
    }
    const std::string offscreen = std::string("offscreen:configfile=") + TESELORA_OFFSCREEN_CONFIG;
    setenv("QT_QPA_PLATFORM", offscreen.c_str(), 0);
    Application app(argc, argv);
    SetHandlerErrorHook([](const std::string& report) { ADD_FAILURE() << report; });
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    if (!ownRuntime.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(ownRuntime, ignored);
    }
    return result;
}
