#include <windows.h>
#include <commctrl.h>

#include <cstdio>

#include <gtest/gtest.h>

#include "harness.h"

int main(int argc, char** argv) {
    InitCommonControls();
    std::printf("Windows family under test: %s\n", TestIsNt() ? "NT" : "9x");
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
