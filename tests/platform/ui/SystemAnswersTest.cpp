// The desktop's fixed answers: system parameters, version, colour count, and the seam tests change them with.
#include <platform/LastError.h>
#include <platform/ui/Desktop.h>
#include <platform/ui/DesktopAnswers.h>
#include <platform/ui/DeviceContext.h>
#include <platform/ui/SysMetrics.h>
#include <platform/ui/Version.h>

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

namespace {

using platform::ui::DesktopAnswers;
using platform::ui::ScopedDesktopAnswers;

// Asks for one on/off system parameter. It uses EXPECT_TRUE because gtest's ASSERT macros need a
// void function, so a refused call is reported and the value still comes back.
BOOL AskBool(UINT action)
{
    // 2 is neither TRUE nor FALSE, so a call that succeeds without writing its answer fails the
    // caller's comparison.
    BOOL value = 2;
    EXPECT_TRUE(SystemParametersInfoW(action, 0, &value, 0));
    return value;
}

bool HighContrastOn()
{
    // Nothing here sets cbSize, so the call's success rests on the declaration giving the
    // structure a size it accepts.
    HIGHCONTRASTW contrast;
    EXPECT_TRUE(SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof(contrast), &contrast, 0));
    return (contrast.dwFlags & HCF_HIGHCONTRASTON) != 0;
}

// Runs without a guard, so it sees the answers in force when no test has changed them.
TEST(SystemAnswers, DefaultsAreAPlainDesktop)
{
    EXPECT_EQ(AskBool(SPI_GETDROPSHADOW), FALSE);
    EXPECT_EQ(AskBool(SPI_GETFLATMENU), FALSE);
    EXPECT_FALSE(HighContrastOn());
    HDC screen = GetDC(nullptr);
    // -1 is what Win32 reports for a device deeper than 8 bits per pixel, which has no countable
    // palette.
    EXPECT_EQ(GetDeviceCaps(screen, NUMCOLORS), -1);
    ReleaseDC(nullptr, screen);
}

TEST(SystemAnswers, TheSeamChangesEachAnswerAndTheGuardPutsThemBack)
{
    struct Case {
        const char* name;
        DesktopAnswers answers;
        BOOL shadow, flat;
        bool contrast;
        int colours;
    };
    // Each object departs from the defaults in one field, so an answer wired to the wrong field
    // shows up as two wrong columns in its row.
    DesktopAnswers shadow, flat, contrast, palette;
    shadow.dropShadow = true;
    flat.flatMenu = true;
    contrast.highContrast = true;
    palette.numColors = 256;
    const Case cases[] = {
        {"shadow", shadow, TRUE, FALSE, false, -1},
        {"flat", flat, FALSE, TRUE, false, -1},
        {"contrast", contrast, FALSE, FALSE, true, -1},
        {"palette", palette, FALSE, FALSE, false, 256},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            // The guard lives in this inner block, so its destructor has run before the checks
            // that follow the block.
            ScopedDesktopAnswers guard(c.answers);
            EXPECT_EQ(AskBool(SPI_GETDROPSHADOW), c.shadow);
            EXPECT_EQ(AskBool(SPI_GETFLATMENU), c.flat);
            EXPECT_EQ(HighContrastOn(), c.contrast);
            HDC screen = GetDC(nullptr);
            EXPECT_EQ(GetDeviceCaps(screen, NUMCOLORS), c.colours);
            ReleaseDC(nullptr, screen);
        }
        // In the shadow row this was TRUE a moment ago, and in the contrast row the next answer
        // was true, so these lines show the guard's end taking effect.
        EXPECT_EQ(AskBool(SPI_GETDROPSHADOW), FALSE);
        EXPECT_FALSE(HighContrastOn());
    }
}

TEST(SystemAnswers, BadStructuresAndUnknownActionsAnswerFalse)
{
    EXPECT_FALSE(SystemParametersInfoW(SPI_GETDROPSHADOW, 0, nullptr, 0));
    HIGHCONTRASTW contrast;
    // Too small for the structure, and the call must go by this field because the size parameter
    // is 0.
    contrast.cbSize = 4;
    EXPECT_FALSE(SystemParametersInfoW(SPI_GETHIGHCONTRAST, 0, &contrast, 0));
    NONCLIENTMETRICSW metrics;
    // 400 matches neither accepted size: 504 for the full structure, 500 for the one without its
    // last field.
    metrics.cbSize = 400;
    EXPECT_FALSE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, 0, &metrics, 0));
    EXPECT_FALSE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, 0, nullptr, 0));
    BOOL value = FALSE;
    // A number that stands for no action the call knows; the valid pointer leaves the action as
    // the reason for FALSE.
    EXPECT_FALSE(SystemParametersInfoW(0x7777, 0, &value, 0));
}

TEST(SystemAnswers, NonClientMetricsCarryTheMenuFont)
{
    NONCLIENTMETRICSW metrics;
    // The size is checked before it is used. 504 holds with 2-byte characters: five LOGFONTW of 92
    // bytes make 460, and eleven 4-byte numbers make 44.
    ASSERT_EQ(metrics.cbSize, 504u);
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, metrics.cbSize, &metrics, 0));
    // A negative height asks for the character's height rather than the cell's.
    EXPECT_EQ(metrics.lfMenuFont.lfHeight, -12);
    EXPECT_EQ(std::u16string(metrics.lfMenuFont.lfFaceName), u"宋体");
    EXPECT_EQ(metrics.iMenuHeight, GetSystemMetrics(SM_CYMENU));
    EXPECT_EQ(std::u16string(metrics.lfMessageFont.lfFaceName), u"宋体");

    // The shorter form without the padded border: its last field stays as the caller left it.
    NONCLIENTMETRICSW shorter;
    // The last field is 4 bytes long, so its offset gives 504 - 4 = 500.
    shorter.cbSize = offsetof(NONCLIENTMETRICSW, iPaddedBorderWidth);
    // A marker that would be overwritten if the call filled the full 504 bytes.
    shorter.iPaddedBorderWidth = 77;
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, shorter.cbSize, &shorter, 0));
    EXPECT_EQ(shorter.lfMenuFont.lfHeight, -12);
    EXPECT_EQ(shorter.iPaddedBorderWidth, 77);
}

TEST(SystemAnswers, NearestColourIsTheColourItselfUnlessThePaletteIsSmall)
{
    // The DC is fetched before the guard below exists, so the palette rows also show that the
    // colour count is looked up at each call, not fixed by GetDC.
    HDC screen = GetDC(nullptr);
    EXPECT_EQ(GetNearestColor(screen, RGB(0xE6, 0xE6, 0xE6)), RGB(0xE6, 0xE6, 0xE6));
    // The top byte is not part of the colour and is dropped.
    EXPECT_EQ(GetNearestColor(screen, 0x12345678u), 0x00345678u);
    EXPECT_EQ(GetNearestColor(nullptr, RGB(1, 2, 3)), CLR_INVALID);
    {
        DesktopAnswers palette;
        palette.numColors = 256;
        ScopedDesktopAnswers guard(palette);
        struct Case {
            COLORREF in, out;
        };
        // With 256 colours each channel goes to the nearest multiple of 51. The inputs sit on both
        // sides of the midpoints: 25 goes to 0 and 26 to 51, 76 to 51 and 77 to 102. 0xE6 is 230,
        // 25 away from 255 but 26 from 204, so it turns white.
        const Case cases[] = {
            {RGB(0, 0, 0), RGB(0, 0, 0)},
            {RGB(255, 255, 255), RGB(255, 255, 255)},
            {RGB(0xE6, 0xE6, 0xE6), RGB(255, 255, 255)},
            {RGB(25, 26, 76), RGB(0, 51, 51)},
            {RGB(77, 128, 200), RGB(102, 153, 204)},
        };
        for (const Case& c : cases)
            EXPECT_EQ(GetNearestColor(screen, c.in), c.out) << std::hex << c.in;
    }
    EXPECT_EQ(GetNearestColor(screen, RGB(77, 128, 200)), RGB(77, 128, 200));
    ReleaseDC(nullptr, screen);
}

TEST(SystemAnswers, VersionIsNtSixOneUnlessChanged)
{
    // The major version is the low byte and the minor the next one, so 6.1 reads 0x0106.
    EXPECT_EQ(GetVersion() & 0xFFFFu, 0x0106u);
    EXPECT_EQ(GetVersion() & 0x80000000u, 0u);

    struct Case {
        bool nt;
        DWORD major, minor;
        DWORD version; // GetVersion's low word and its high bit
        DWORD platform;
    };
    // Minor 10 is 0x0A and 90 is 0x5A, which gives 0x0A04 and 0x5A04 with major 4. The 9x rows
    // also carry the high bit, which the NT rows leave clear.
    const Case cases[] = {
        {true, 6, 1, 0x0106u, VER_PLATFORM_WIN32_NT},
        {true, 5, 0, 0x0005u, VER_PLATFORM_WIN32_NT},
        {true, 4, 0, 0x0004u, VER_PLATFORM_WIN32_NT},
        {false, 4, 10, 0x80000A04u, VER_PLATFORM_WIN32_WINDOWS},
        {false, 4, 90, 0x80005A04u, VER_PLATFORM_WIN32_WINDOWS},
    };
    for (const Case& c : cases) {
        DesktopAnswers answers;
        answers.ntLine = c.nt;
        answers.majorVersion = c.major;
        answers.minorVersion = c.minor;
        ScopedDesktopAnswers guard(answers);
        SCOPED_TRACE(testing::Message() << c.major << "." << c.minor);
        // The mask leaves out bits 16 to 30, where the build number sits, since the rows say
        // nothing about it.
        EXPECT_EQ(GetVersion() & 0x8000FFFFu, c.version);
        OSVERSIONINFOEXW ex;
        ASSERT_TRUE(GetVersionExW(&ex));
        EXPECT_EQ(ex.dwOSVersionInfoSize, sizeof(OSVERSIONINFOEXW));
        EXPECT_EQ(ex.dwMajorVersion, c.major);
        EXPECT_EQ(ex.dwMinorVersion, c.minor);
        EXPECT_EQ(ex.dwPlatformId, c.platform);
        OSVERSIONINFOW plain;
        ASSERT_TRUE(GetVersionExW(&plain));
        EXPECT_EQ(plain.dwMajorVersion, c.major);
    }
}

TEST(SystemAnswers, GetVersionExFailsOnAWrongSizeOrWhenToldTo)
{
    OSVERSIONINFOW info;
    info.dwOSVersionInfoSize = 12;
    // Clears any earlier error, so the code read below must come from this call.
    SetLastError(0);
    EXPECT_FALSE(GetVersionExW(&info));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    EXPECT_FALSE(GetVersionExW(static_cast<OSVERSIONINFOW*>(nullptr)));

    DesktopAnswers failing;
    failing.versionFails = true;
    ScopedDesktopAnswers guard(failing);
    // Left as declared, like the structures that succeed in the test above, so the failure comes
    // from versionFails and not from the size.
    OSVERSIONINFOW asked;
    EXPECT_FALSE(GetVersionExW(&asked));
}

} // namespace
