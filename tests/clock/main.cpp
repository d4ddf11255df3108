/*
 * Runs the linked tests after Application initializes, offscreen unless QT_QPA_PLATFORM is already
 * set.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "vcl/gui/Forms.h"

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    testing::InitGoogleTest(&argc, argv);
    Application->Initialize();
    return RUN_ALL_TESTS();
}
