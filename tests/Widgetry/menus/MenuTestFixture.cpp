/*
 * Saves the desktop's answers before each test and puts them back after it, restarting the module
 * both times so that start-up values match the answers in force.
 */
#include "MenuTestFixture.h"

#include "MenuColors.h"

void MenuModuleTest::SetUp()
{
    m_desktop = platform::ui::CurrentDesktopAnswers();
    Restart({});
}

void MenuModuleTest::TearDown()
{
    platform::ui::SetDesktopAnswers(m_desktop);
    Restart({});
}

void MenuModuleTest::AnswerDesktop(bool dropShadow, bool highContrast)
{
    platform::ui::DesktopAnswers answers = platform::ui::CurrentDesktopAnswers();
    answers.dropShadow = dropShadow;
    answers.highContrast = highContrast;
    platform::ui::SetDesktopAnswers(answers);
}

void MenuModuleTest::Restart(const skinmenu::SystemOverrides& overrides, int versionClass, int screenColors)
{
    // The overrides, version class and colour count must be in place before RestartMenuModule
    // runs.
    skinmenu::SetSystemOverrides(overrides);
    skinmenu::SetWindowsVersionClass(versionClass);
    skinmenu::ResetNumScreenColors(screenColors);
    skinmenu::RestartMenuModule();
}
