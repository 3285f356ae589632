// A fixture that starts the menu module afresh with the system's own answers
// and puts them back afterwards.
#pragma once

#include "SkinMenuInternal.h"

#include <platform/ui/DesktopAnswers.h>

#include <gtest/gtest.h>

class MenuModuleTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // The desktop's drop shadows and high contrast until the test ends; Restart
    // afterwards for what the module reads at start-up.
    static void AnswerDesktop(bool dropShadow, bool highContrast);

    // Restarts the module with these answers (high contrast and the colour
    // count are read at start-up).
    static void Restart(const skinmenu::SystemOverrides& overrides, int versionClass = -1, int screenColors = 0);

  private:
    platform::ui::DesktopAnswers m_desktop;
};
