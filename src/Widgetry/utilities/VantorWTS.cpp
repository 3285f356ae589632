// CVantorWTS: the object itself, the work path, files, version and GUID texts,
// the system's name, opening a web address and removing empty XML elements.
#include <Widgetry/VantorWTS.h>

#include <platform/CodePage.h>
#include <platform/Files.h>
#include <platform/Process.h>
#include <platform/SuperLog.h>
#include <platform/Sync.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <sys/random.h>
#include <sys/utsname.h>
#include <unistd.h>

namespace {

constexpr int kPathBuffer = MAX_PATH;  // the path buffers of the Windows calls

// The running program's file name, as GetModuleFileNameW gives it; empty on failure.
// A name longer than one buffer gets a larger one instead of being cut.
CString ModuleFileName()
{
    for (DWORD size = kPathBuffer; size <= 32768; size *= 4) {
        std::u16string buffer(size, u'\0');
        const DWORD n = GetModuleFileNameW(nullptr, buffer.data(), size);
        if (n == 0)
            return {};
        if (n < size)
            return CString(buffer.c_str());
    }
    return {};
}

#ifdef OXA_APP_VERSION
// The file a path names, with links resolved; empty when it does not exist.
std::string CanonicalFile(const std::string& native)
{
    char* real = ::realpath(native.c_str(), nullptr);
    if (!real)
        return {};
    std::string result(real);
    std::free(real);
    return result;
}
#endif

// KEY=VALUE lines of os-release; the value may be quoted and hold \-escapes.
std::string OsReleaseValue(const char* key)
{
    for (const char* file : {"/etc/os-release", "/usr/lib/os-release"}) {
        std::ifstream in(file);
        const std::string prefix = std::string(key) + "=";
        for (std::string line; std::getline(in, line);) {
            if (line.compare(0, prefix.size(), prefix) != 0)
                continue;
            std::string value = line.substr(prefix.size());
            if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
                value = value.substr(1, value.size() - 2);
            std::string plain;
            for (std::size_t i = 0; i < value.size(); ++i)
                plain += (value[i] == '\\' && i + 1 < value.size()) ? value[++i] : value[i];
            return plain;
        }
        if (in.is_open())
            return {};
    }
    return {};
}

// The third number of a kernel release ("6.1.12-amd64" gives 12), 0 without one.
int ReleasePatchLevel(const std::string& release)
{
    int major = 0, minor = 0, patch = 0;
    return std::sscanf(release.c_str(), "%d.%d.%d", &major, &minor, &patch) == 3 ? patch : 0;
}

// The scheme of a refused address, for the log: the address itself may carry
// an account or a key, so only the text before the first ':' is shown, shortened.
CString SchemeForLog(const CString& url)
{
    const int colon = url.Find(u':');
    CString scheme = colon < 0 ? CString(u"(none)") : url.Left(colon);
    return scheme.GetLength() > 16 ? scheme.Left(16) + u"..." : scheme;
}

} // namespace

CVantorWTS::CVantorWTS()
{
    m_hEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    m_hRequest = nullptr;
}

CVantorWTS::~CVantorWTS()
{
    if (m_hEvent)
        CloseHandle(m_hEvent);
}

// With flag nonzero every backslash is doubled; the first successful call fixes the form.
CString CVantorWTS::GetWorkPath(int flag)
{
    if (!m_strWorkPath.IsEmpty())
        return m_strWorkPath;
    // The layer hands paths back in the program's own form, "\" between folders.
    const CString path = ModuleFileName();
    const int slash = path.ReverseFind(u'\\');
    if (slash < 0)
        return {};
    CString folder = path.Left(slash);
    if (flag)
        folder.Replace(u"\\", u"\\\\");
    m_strWorkPath = folder;
    return folder;
}

bool CVantorWTS::FileIsExist(CString path)
{
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileW(path, &data);
    if (find == INVALID_HANDLE_VALUE)
        return false;
    FindClose(find);
    return true;
}

int CVantorWTS::ReadDataFromFile(const char16_t* path, char* buffer, long length, int offset)
{
    if (!path || !buffer || length < 0)
        return -1;
    std::FILE* file = _wfopen(path, u"rb");
    if (!file)
        return -1;
    if (offset >= 0 && std::fseek(file, offset, SEEK_SET) != 0) {
        std::fclose(file);
        return -1;
    }
    const std::size_t read = std::fread(buffer, 1, static_cast<std::size_t>(length), file);
    std::fclose(file);
    return static_cast<int>(read);
}

int CVantorWTS::WriteDataToFile(const char* path, char* data, long length, const char* mode, int offset)
{
    if (!path || !mode || length < 0 || (!data && length > 0))
        return -1;
    const std::u16string widePath = platform::ToWide(path, CP_ACP);
    const std::u16string wideMode = platform::ToWide(mode, CP_ACP);
    std::FILE* file = _wfopen(widePath.c_str(), wideMode.c_str());
    if (!file)
        return -1;
    if (offset >= 0 && std::fseek(file, offset, SEEK_SET) != 0) {
        std::fclose(file);
        return -1;
    }
    const std::size_t written = length > 0 ? std::fwrite(data, 1, static_cast<std::size_t>(length), file) : 0;
    // The buffered bytes reach the file only at close: a full disk shows there.
    const bool closed = std::fclose(file) == 0;
    return written == static_cast<std::size_t>(length) && closed ? static_cast<int>(length) : -1;
}

int CVantorWTS::WriteU8DataToFile(CString path, CString text)
{
    // The narrow path must fit the 260-byte buffer with its zero; a longer one is
    // refused rather than cut into the name of another file.
    if (GetStringLength(path) >= kPathBuffer)
        return 0;
    char narrowPath[kPathBuffer] = {};
    UnicodeStringToAnsiString(path, narrowPath);
    if (GetStringLength(text) < 1)
        return 0;
    CStringA bytes = UnicodeStringToUtf8String(text, 0);
    return WriteDataToFile(narrowPath, bytes.str().data(), bytes.GetLength(), "wb+", 0) >= 1 ? 1 : 0;
}

void CVantorWTS::DeleteFileReadOnly(CString path)
{
    const DWORD attributes = GetFileAttributesW(path);
    if (attributes != INVALID_FILE_ATTRIBUTES)
        SetFileAttributesW(path, attributes & ~FILE_ATTRIBUTE_READONLY);
}

// Linux executables carry no version block. The running program has the version
// the build gives it (OXA_APP_VERSION, "a.b.c.d"); every other file has none.
CString CVantorWTS::GetAppVersionInfo(const char16_t* file)
{
#ifdef OXA_APP_VERSION
    const std::string self = CanonicalFile("/proc/self/exe");
    if (!file || (!self.empty() && CanonicalFile(platform::NativePath(file)) == self))
        return CString(platform::Utf8ToWide(OXA_APP_VERSION));
#else
    (void)file;
#endif
    return {};
}

CString CVantorWTS::CreateUserGUID(CString suffix)
{
    if (suffix.GetLength() > 10)
        suffix = suffix.Left(10);
    unsigned char b[16];
    if (::getrandom(b, sizeof b, 0) != static_cast<ssize_t>(sizeof b))
        return {};
    b[6] = static_cast<unsigned char>((b[6] & 0x0F) | 0x40);  // a random GUID, as the system makes them
    b[8] = static_cast<unsigned char>((b[8] & 0x3F) | 0x80);
    const unsigned data1 = (unsigned(b[0]) << 24) | (unsigned(b[1]) << 16) | (unsigned(b[2]) << 8) | b[3];
    const unsigned data2 = (unsigned(b[4]) << 8) | b[5];
    const unsigned data3 = (unsigned(b[6]) << 8) | b[7];
    CString text;
    text.Format(u"%x-%x-%x-%02x%02x-%02x%02x%02x%02x%02x%02x", data1, data2, data3, unsigned(b[8]), unsigned(b[9]),
                unsigned(b[10]), unsigned(b[11]), unsigned(b[12]), unsigned(b[13]), unsigned(b[14]),
                unsigned(b[15]));
    if (!suffix.IsEmpty())
        text += u"-" + suffix;
    return text;
}

// name: the distribution's PRETTY_NAME (the kernel's name without one); details:
// "<kernel release> (Build <patch level>)\n", in the shape of the Windows text.
int CVantorWTS::GetOSInfo(CString& name, CString& details)
{
    utsname un {};
    if (::uname(&un) != 0)
        return 0;
    const std::string pretty = OsReleaseValue("PRETTY_NAME");
    name = CString(platform::Utf8ToWide(pretty.empty() ? un.sysname : pretty));
    details.Format(u"%s (Build %d)\n", un.release, ReleasePatchLevel(un.release));
    return 1;
}

// Only absolute http:// and https:// addresses go to the desktop's browser;
// anything else is refused and logged, and no other program is tried.
int CVantorWTS::OpenUrl(CString url)
{
    if (!platform::IsWebAddress(url.str())) {
        CSuperLog::WriteLog(u"OpenUrl refused an address that is not http or https, scheme: " + SchemeForLog(url),
                            enLogWarning);
        return 0;
    }
    const INT_PTR result =
        reinterpret_cast<INT_PTR>(ShellExecuteW(nullptr, u"open", url, nullptr, nullptr, SW_SHOWMAXIMIZED));
    if (result > 32)
        return 1;
    CSuperLog::WriteLog(u"OpenUrl could not start the browser", enLogWarning);
    return 0;
}

void CVantorWTS::ReleseEmptyTag(CString& text)
{
    for (int end = text.Find(u"/>"); end > 1; end = text.Find(u"/>")) {
        const int start = text.Left(end).ReverseFind(u'<');
        const CString element = start < 0 ? text.Left(end + 2) : text.Mid(start, end + 2 - start);
        text.Replace(element, u"");
    }
}
