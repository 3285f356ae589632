// What the desktop answers about itself: effects, colours and the system's version.
// The layer answers one fixed desktop; tests change the answers with a
// ScopedDesktopAnswers, which puts the previous ones back when it goes.
#pragma once

#include <platform/Types.h>

namespace platform::ui {

struct DesktopAnswers {
    bool dropShadow = false;   // SPI_GETDROPSHADOW
    bool highContrast = false; // SPI_GETHIGHCONTRAST, HCF_HIGHCONTRASTON
    bool flatMenu = false;     // SPI_GETFLATMENU
    int numColors = -1;        // GetDeviceCaps(NUMCOLORS): -1 is more than 256
    // GetVersion / GetVersionExW
    bool ntLine = true; // false: the old consumer line (GetVersion's high bit set)
    DWORD majorVersion = 6;
    DWORD minorVersion = 1;
    DWORD buildNumber = 7601;
    bool versionFails = false; // GetVersionExW answers FALSE
};

DesktopAnswers CurrentDesktopAnswers();
void SetDesktopAnswers(const DesktopAnswers& answers);

class ScopedDesktopAnswers {
  public:
    explicit ScopedDesktopAnswers(const DesktopAnswers& answers) : m_previous(CurrentDesktopAnswers())
    {
        SetDesktopAnswers(answers);
    }
    ~ScopedDesktopAnswers() { SetDesktopAnswers(m_previous); }
    ScopedDesktopAnswers(const ScopedDesktopAnswers&) = delete;
    ScopedDesktopAnswers& operator=(const ScopedDesktopAnswers&) = delete;

  private:
    DesktopAnswers m_previous;
};

} // namespace platform::ui
