// Test main for tests that open windows: the application object comes first, on Qt's
// offscreen platform with a 640 x 480 screen unless the environment names another. An
// exception that escapes an event handler fails the test that was running.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/toolkit/application.h"

int main(int argc, char** argv) {
    const std::string offscreen = std::string("offscreen:configfile=") + TESELORA_OFFSCREEN_CONFIG;
    setenv("QT_QPA_PLATFORM", offscreen.c_str(), 0);
    Application app(argc, argv);
    SetHandlerErrorHook([](const std::string& report) { ADD_FAILURE() << report; });
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
