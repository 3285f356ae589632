#include "MenuTestFixture.h"

#include "MenuColors.h"

void MenuModuleTest::TearDown() { Restart({}); }

void MenuModuleTest::Restart(const skinmenu::SystemOverrides& overrides, int versionClass, int screenColors)
{
    skinmenu::SetSystemOverrides(overrides);
    skinmenu::SetWindowsVersionClass(versionClass);
    skinmenu::ResetNumScreenColors(screenColors);
    skinmenu::RestartMenuModule();
}
