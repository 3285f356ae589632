// A fixture that starts the menu module afresh with the system's own answers
// and puts them back afterwards.
#pragma once

#include "SkinMenuInternal.h"

#include <gtest/gtest.h>

class MenuModuleTest : public ::testing::Test {
  protected:
    void SetUp() override { Restart({}); }
    void TearDown() override;

    // Restarts the module with these answers (high contrast and the colour
    // count are read at start-up).
    static void Restart(const skinmenu::SystemOverrides& overrides, int versionClass = -1, int screenColors = 0);
};
