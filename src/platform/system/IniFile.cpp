/*
 * Reads an INI file into an IniDocument and rewrites it whole through an edit callback, holding
 * one static mutex from load to write, so an edit must not call UpdateIni again.
 */
#include "IniFile.h"

#include "FileIo.h"
#include "TextDecode.h"

#include <platform/CodePage.h>
#include <platform/LastError.h>

#include <mutex>

namespace platform::detail {

namespace {

std::mutex& UpdateMutex()
{
    static std::mutex mutex;
    return mutex;
}

bool IsMissing(DWORD code) { return code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND; }

} // namespace

bool LoadIni(const std::string& native, IniDocument& document)
{
    std::string bytes;
    if (!ReadWholeFile(native, bytes)) {
        document = IniDocument();
        // A read error other than a missing file answers false, which stops UpdateIni before it
        // overwrites anything.
        return IsMissing(GetLastError());
    }
    document = IniDocument(DecodeText(bytes));
    return true;
}

bool UpdateIni(const std::string& native, const std::function<bool(IniDocument&)>& edit)
{
    std::lock_guard lock(UpdateMutex());
    IniDocument document;
    if (!LoadIni(native, document))
        return false;
    if (!edit(document))
        return true;
    return ReplaceFile(native, WideToUtf8(document.Text()));
}

} // namespace platform::detail
