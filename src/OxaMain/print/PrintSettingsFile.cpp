// Reading and writing the print settings file.
#include "print/PrintSettingsFile.h"

#include <platform/CRuntime.h>
#include <platform/FileSystem.h>
#include <platform/Profile.h>

#include <vector>

namespace print {
namespace {

// Reads and writes one note type's print settings as keys of a single INI section. Reading fills
// plain structs and supplies defaults for missing keys; writing takes values already formatted by
// FormatPrintSetup and FormatOptions. ReadOptions and FormatOptions share one item order and must
// be changed together.
constexpr const char16_t* kSection = u"NoteType";

CString Read(const CString& file, const char16_t* key, int capacity)
{
    std::vector<char16_t> buffer(static_cast<size_t>(capacity) + 1, 0);
    // The size passed includes the terminating null, so at most capacity - 1 characters come back
    // and a longer value is cut without notice.
    GetPrivateProfileString(kSection, key, u"", buffer.data(), static_cast<DWORD>(capacity), file);
    return CString(buffer.data());
}

CString Decimal(long long value)
{
    CString text;
    text.Format(u"%lld", value);
    return text;
}

} // namespace

bool SettingsFileExists(const CString& file)
{
    return PathFileExists(file) != FALSE;
}

CString ReadPrintSetupText(const CString& file)
{
    return Read(file, u"FPrintSetup", 2047);
}

PrintPageSettings ReadPageSettings(const CString& file)
{
    PrintPageSettings page;
    page.rowsPerPage = static_cast<int>(GetPrivateProfileInt(kSection, u"FEntrysPerNote", 0, file));
    page.copies = static_cast<int>(GetPrivateProfileInt(kSection, u"FPageCount", 1, file));
    // The default of 1 covers only a missing key; a stored 0 or negative count is raised here.
    if (page.copies < 1)
        page.copies = 1;
    // _wtoi reads leading digits and gives 0 for anything else: "12mm" becomes 12, an empty value
    // 0.
    page.originX = _wtoi(Read(file, u"FLeft", 255).GetString());
    page.originY = _wtoi(Read(file, u"FTop", 255).GetString());
    return page;
}

void ReadOptions(const CString& file, PrintOptions& options)
{
    CString rest = Read(file, u"OtherPrintSet", 1023);
    if (rest.IsEmpty())
        return;
    // The pointers stand in the file's order, the same as in FormatOptions.
    int* const ints[] = {&options.printFixedText, &options.printTable, &options.skipBlankRows, &options.marginWarning};
    // The added bar ends the last item too, so Find succeeds on every pass. "1|0|1" becomes
    // "1|0|1|" and sets printFixedText, printTable and skipBlankRows to 1, 0 and 1; the loop then
    // stops, leaving the other three alone. An empty item between bars sets 0.
    rest += u"|";
    for (int i = 0; i < 6 && !rest.IsEmpty(); ++i) {
        const int at = rest.Find(u'|');
        const int value = _wtoi(rest.Left(at).GetString());
        rest = rest.Mid(at + 1);
        if (i < 4)
            *ints[i] = value;
        else if (i == 4)
            options.textColor = static_cast<COLORREF>(value);
        else
            options.orientation = value;
    }
}

CString FormatPrintSetup(const NoteBytes& bytes)
{
    return platform::kits::print::FormatNoteBytes(bytes);
}

CString FormatOptions(const PrintOptions& options)
{
    CString text;
    // A text colour of 255 with the other defaults gives "1|1|1|0|255|" and then the orientation
    // number.
    text.Format(u"%d|%d|%d|%d|%lu|%d", options.printFixedText, options.printTable, options.skipBlankRows,
                options.marginWarning, static_cast<unsigned long>(options.textColor), options.orientation);
    return text;
}

bool WriteSettings(const CString& file, const CString& printSetup, int rowsPerPage, int copies, int originX,
                   int originY, const CString& otherPrintSet)
{
    bool ok = WritePrivateProfileString(kSection, u"FPrintSetup", printSetup, file) != FALSE;
    // ok stands last so that each key is still written after an earlier failure; the result is
    // true only when all six succeed, and a false one may leave some keys updated.
    ok = WritePrivateProfileString(kSection, u"FEntrysPerNote", Decimal(rowsPerPage), file) != FALSE && ok;
    ok = WritePrivateProfileString(kSection, u"FPageCount", Decimal(copies), file) != FALSE && ok;
    ok = WritePrivateProfileString(kSection, u"FLeft", Decimal(originX), file) != FALSE && ok;
    ok = WritePrivateProfileString(kSection, u"FTop", Decimal(originY), file) != FALSE && ok;
    ok = WritePrivateProfileString(kSection, u"OtherPrintSet", otherPrintSet, file) != FALSE && ok;
    return ok;
}

bool WriteEditedFlag(const CString& file, int flag)
{
    // Kept apart from WriteSettings, which leaves this key as it is.
    return WritePrivateProfileString(kSection, u"FIsEdited", Decimal(flag), file) != FALSE;
}

} // namespace print
