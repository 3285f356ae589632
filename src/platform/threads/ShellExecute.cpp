// ShellExecuteW: web addresses to the default browser, documents to the
// desktop's program for them, executables started directly; nothing goes
// through a shell.
#include "ProgramPath.h"

#include <platform/LastError.h>
#include <platform/Paths.h>
#include <platform/Process.h>

#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr INT_PTR kStarted = 42;  // any value above 32 means success

HINSTANCE Result(INT_PTR value) { return reinterpret_cast<HINSTANCE>(value); }

bool StartsWithNoCase(std::u16string_view text, std::u16string_view prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char16_t c = text[i];
        if (c >= u'A' && c <= u'Z')
            c = static_cast<char16_t>(c + 32);
        if (c != prefix[i])
            return false;
    }
    return true;
}

// Splits a command line as Windows programs do: white space separates, double
// quotes group, 2n backslashes before a quote give n and the quote counts,
// 2n+1 give n and a literal quote; other backslashes are literal.
std::vector<CString> SplitCommandLine(const std::u16string& line)
{
    std::vector<CString> args;
    std::u16string current;
    bool inArg = false;
    bool quoted = false;
    for (std::size_t i = 0; i < line.size();) {
        const char16_t c = line[i];
        if (!quoted && (c == u' ' || c == u'\t')) {
            if (inArg)
                args.emplace_back(current);
            current.clear();
            inArg = false;
            ++i;
            continue;
        }
        inArg = true;
        if (c == u'\\') {
            std::size_t slashes = 0;
            while (i < line.size() && line[i] == u'\\') {
                ++slashes;
                ++i;
            }
            if (i < line.size() && line[i] == u'"') {
                current.append(slashes / 2, u'\\');
                if (slashes % 2) {
                    current += u'"';
                    ++i;
                }
            } else {
                current.append(slashes, u'\\');
            }
        } else if (c == u'"') {
            quoted = !quoted;
            ++i;
        } else {
            current += c;
            ++i;
        }
    }
    if (inArg)
        args.emplace_back(current);
    return args;
}

// The runnable file that `file` names ("" when none); a bare name is looked for
// in the current folder, as the shell does first.
std::string RunnableFile(const CString& file)
{
    std::string path = platform::detail::ProgramPath(file);
    if (path.find('/') == std::string::npos)
        path = "./" + path;
    struct stat st {};
    const bool runnable = ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
    return runnable ? path : std::string();
}

// An existing regular file that is not runnable: a document for the desktop's program.
std::string DocumentFile(const CString& file)
{
    const std::string path = platform::NativePath(file);
    struct stat st {};
    const bool document = !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
                          ::access(path.c_str(), X_OK) != 0;
    return document ? path : std::string();
}

platform::ShellOpenHook g_openHook;

} // namespace

namespace platform {

void SetShellOpenHook(ShellOpenHook hook) { g_openHook = std::move(hook); }

bool IsWebAddress(std::u16string_view text)
{
    for (std::u16string_view scheme : {std::u16string_view(u"http://"), std::u16string_view(u"https://")})
        if (StartsWithNoCase(text, scheme))
            return text.size() > scheme.size() && text[scheme.size()] != u'/';
    return false;
}

} // namespace platform

HINSTANCE ShellExecuteW(void*, LPCWSTR verb, LPCWSTR file, LPCWSTR parameters, LPCWSTR directory, int)
{
    const std::u16string action = verb ? verb : u"";
    const std::u16string target = file ? file : u"";
    const bool open = action.empty() || (action.size() == 4 && StartsWithNoCase(action, u"open"));
    HANDLE process = nullptr;
    if (open && platform::IsWebAddress(target)) {
        if (g_openHook) {
            if (g_openHook(CString(target)))
                return Result(kStarted);
            SetLastError(ERROR_NO_ASSOCIATION);
            return Result(SE_ERR_NOASSOC);
        }
        process = platform::StartProcess(u"xdg-open", {CString(target)});
    } else if (open && !DocumentFile(target).empty()) {
        // Never through a shell: the path is one argument of xdg-open.
        if (g_openHook) {
            if (g_openHook(CString(platform::Utf8ToWide(DocumentFile(target)))))
                return Result(kStarted);
            SetLastError(ERROR_NO_ASSOCIATION);
            return Result(SE_ERR_NOASSOC);
        }
        process = platform::StartProcess(u"xdg-open", {CString(platform::Utf8ToWide(DocumentFile(target)))});
    } else if (open && !target.empty()) {
        const std::string program = RunnableFile(target);
        if (!program.empty())
            process = platform::StartProcess(CString(platform::Utf8ToWide(program)),
                                             SplitCommandLine(parameters ? parameters : u""),
                                             directory ? CString(directory) : CString());
    }
    if (!process) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return Result(SE_ERR_FNF);
    }
    CloseHandle(process);
    return Result(kStarted);
}
