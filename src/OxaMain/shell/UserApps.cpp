// The app list lookup and the checked roads out of the program.
#include "shell/UserApps.h"

#include "appcentre/UserAppList.h"

#include <Widgetry/VantorWTS.h>
#include <platform/CodePage.h>
#include <platform/Paths.h>
#include <platform/Process.h>
#include <platform/SuperLog.h>

#include <mutex>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// What the lookup reads of each service, in the file's order.
enum { kName = 1, kFuncId = 2, kStyle = 5, kUrl = 6 };

constexpr const char16_t* kDocumentExtensions[] = {u"pdf", u"htm", u"html", u"txt", u"png", u"jpg", u"bmp", u"gif"};

std::mutex g_hookLock;
AppOpenHook g_hook;

// Gives out a copy, so the hook runs without the lock held and may itself call SetAppOpenHook
// without a deadlock.
AppOpenHook CurrentHook()
{
    std::lock_guard<std::mutex> guard(g_hookLock);
    return g_hook;
}

// Beyond separators and control characters this refuses a leading dot, so ".pdf" fails here.
bool IsPlainFileName(const CString& name)
{
    if (name.IsEmpty() || name[0] == u'.' || name.Find(u"..") >= 0)
        return false;
    for (int i = 0; i < name.GetLength(); ++i) {
        const char16_t c = name[i];
        if (c < 0x20 || c == u'/' || c == u'\\' || c == u':' || c == 0x7F)
            return false;
    }
    return true;
}

// Only the last ending counts, in either case: "Report.PDF" passes, "report.pdf.exe" does not.
bool HasDocumentExtension(const CString& name)
{
    const int dot = name.ReverseFind(u'.');
    if (dot <= 0)
        return false;
    CString extension = name.Mid(dot + 1);
    extension.MakeLower();
    for (const char16_t* known : kDocumentExtensions)
        if (extension == known)
            return true;
    return false;
}

} // namespace

// Answers 1 for a match, 0 for none and -1 when the list reading reports a negative result. The
// entry is written only on a match, so the caller must not rely on it otherwise.
int LookupUserAppIn(const CString& strFile, const CString& strName, UserAppEntry& entry)
{
    int nFound = 0;
    // kName, kFuncId, kStyle and kUrl are positions in this list of names, so moving a name means
    // changing the enum too.
    const int nRead = userapps::ForEachService(
        strFile,
        {u"FuncCode", u"FuncName", u"FuncId", u"FuncSite", u"BigIcon", u"FuncStyle", u"FuncURL", u"IsUse", u"IsHot"},
        [&](const CStringArray& texts, CMarkup&) {
            if (texts[kName] != strName)
                return true;
            entry.strFuncId = texts[kFuncId];
            entry.strStyle = texts[kStyle];
            entry.strUrl = texts[kUrl];
            nFound = 1;
            return false;
        });
    return nRead < 0 ? -1 : nFound;
}

// Accepts only a bare file name directly in the work folder; an empty path is the answer for
// whatever is refused.
CString AppDocumentPath(const CString& strWorkPath, const CString& strAddress)
{
    if (!IsPlainFileName(strAddress) || !HasDocumentExtension(strAddress))
        return {};
    const CString path = strWorkPath + u"\\" + strAddress;
    struct stat st {};
    const std::string native = platform::NativePath(path);
    // stat follows links, so the type and mode tested are those of the link's target; a folder or
    // device is refused.
    if (::stat(native.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return {};
    // A file marked executable is a program whatever its name says.
    if ((st.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) != 0)
        return {};
    return path;
}

BOOL OpenAppDocument(const CString& strPath)
{
    const AppOpenHook hook = CurrentHook();
    if (hook.document)
        return hook.document(strPath);
    // The viewer gets the file as one argument; nothing goes through a shell.
    const CString native(platform::Utf8ToWide(platform::NativePath(strPath)));
    HANDLE process = platform::StartProcess(u"xdg-open", {native});
    if (process == nullptr) {
        CSuperLog::WriteLog(u"the app document could not be opened", enLogWarning);
        return FALSE;
    }
    // The viewer is not waited for, so TRUE says only that it was started.
    CloseHandle(process);
    return TRUE;
}

BOOL OpenAppWebAddress(const CString& strUrl)
{
    // Tested before the hook is asked, so a hook too gets only http and https addresses.
    if (!platform::IsWebAddress(strUrl.str())) {
        CSuperLog::WriteLog(u"an app address that is not http or https was not opened", enLogWarning);
        return FALSE;
    }
    const AppOpenHook hook = CurrentHook();
    if (hook.web)
        return hook.web(strUrl);
    return CVantorWTS().OpenUrl(strUrl) ? TRUE : FALSE;
}

// Replaces both roads at once; a hook with an empty member leaves that road to the normal way of
// opening.
void SetAppOpenHook(AppOpenHook hook)
{
    std::lock_guard<std::mutex> guard(g_hookLock);
    g_hook = std::move(hook);
}
