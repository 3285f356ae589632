// The update check's readings: the version file (XML "ver" below its root) and
// the installer's file name taken from it.
#pragma once

#include <platform/CString.h>

namespace shell {

// Where the maker's files lie below the configured addresses of [OnlineServices].
inline constexpr const char16_t* kVersionFilePath = u"/zone/msb/version_mx.dat";
inline constexpr const char16_t* kAdListPath = u"/tlx/MXMSBAdNew.xml";
inline constexpr const char16_t* kOperationsFilePath = u"/tlx/MVOperate.ini";

struct VersionNotice {
    CString strOld;
    CString strNew;
    CString strFileName;
    CString strLink;
    CString strDescription;
};

// FALSE when the text is no XML; missing elements read empty.
BOOL ReadVersionNotice(const CString& strText, VersionNotice& notice);

// A name that stays inside its folder: not empty, no separator, no "..".
BOOL IsPlainFileName(const CString& strName);

// "filename", or the tail of "link" after its last "/", with the new version put
// before its last four characters; empty when the result is no plain file name.
CString InstallerFileName(const VersionNotice& notice);

// "1.2.3.4" -> "1.2.3"; a text without a dot stays.
CString WithoutLastPart(const CString& strVersion);

// The configured base address of [OnlineServices] with the file's path, or
// empty when the key is not set.
CString ServiceFileAddress(const char16_t* key, const char16_t* path);

} // namespace shell
