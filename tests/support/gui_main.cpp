// Test main for tests that open windows: the application object comes first.
#include <gtest/gtest.h>

#include "platform/toolkit/application.h"

int main(int argc, char** argv) {
    Application app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
