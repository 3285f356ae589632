// The update scripts of old ledgers: every script of the folder newer than the
// ledger's version, in version order, each in one transaction on m_dbOld.
// A script is UTF-16 text holding the Base64 of SQL in code page 936 (read as
// GB18030, which agrees with 936 wherever 936 has the character).
#include "maintenance/OldDataScripts.h"

#include "maintenance/OXAUpdateDlg.h"

#include "client/LocalService.h"

#include <Widgetry/Base64.h>
#include <platform/CodePage.h>
#include <platform/FileFind.h>
#include <platform/Paths.h>
#include <platform/SuperLog.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The parts of a dotted version, as atoi reads each; missing parts are 0.
std::vector<long long> VersionParts(const CString& text, int count)
{
    std::vector<long long> parts(static_cast<size_t>(count), 0);
    int start = 0;
    for (int k = 0; k < count && start <= text.GetLength(); ++k) {
        const int dot = k + 1 < count ? text.Find(u'.', start) : -1;
        const CString part = dot < 0 ? text.Mid(start) : text.Mid(start, dot - start);
        parts[static_cast<size_t>(k)] = std::atoll(platform::WideToUtf8(part.str()).c_str());
        if (dot < 0)
            break;
        start = dot + 1;
    }
    return parts;
}

// -1, 0, 1 over four parts; -99 when either text is shorter than 3 characters.
int CompareScriptVersion(const CString& a, const CString& b)
{
    if (a.GetLength() < 3 || b.GetLength() < 3)
        return -99;
    const std::vector<long long> pa = VersionParts(a, 4), pb = VersionParts(b, 4);
    for (size_t k = 0; k < pa.size(); ++k)
        if (pa[k] != pb[k])
            return pa[k] < pb[k] ? -1 : 1;
    return 0;
}

CString VersionOfName(const CString& name)
{
    return name.Left(std::max(0, name.GetLength() - 4));
}

// The names by the version in them, lowest first; a name goes before the first higher one.
std::vector<CString> InVersionOrder(const std::vector<CString>& names)
{
    std::vector<CString> sorted;
    for (const CString& name : names) {
        auto at = sorted.begin();
        while (at != sorted.end() && CompareScriptVersion(VersionOfName(name), VersionOfName(*at)) != -1)
            ++at;
        sorted.insert(at, name);
    }
    return sorted;
}

// The script text of one file: the UTF-16 body (after an optional mark) is
// Base64, its decoded bytes up to the first zero are SQL in code page 936.
// Throws std::runtime_error when the file cannot be decoded.
bool ReadScript(const CString& path, CString& script)
{
    std::ifstream in(platform::NativePath(path), std::ios::binary);
    if (!in)
        return false;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    size_t start = 0;
    if (bytes.size() >= 2 && ((bytes[0] == '\xFF' && bytes[1] == '\xFE') || (bytes[0] == '\xFE' && bytes[1] == '\xFF')))
        start = 2;
    // The Base64 characters are ASCII: the low byte of each little-endian unit.
    std::string base64;
    for (size_t i = start; i + 1 < bytes.size(); i += 2) {
        const unsigned unit = static_cast<unsigned char>(bytes[i]) | (static_cast<unsigned char>(bytes[i + 1]) << 8);
        if (unit == 0)
            break;
        if (unit > 0x7F)
            throw std::runtime_error("not Base64");
        base64 += static_cast<char>(unit);
    }
    CBase64 decoder;
    const int length = decoder.Decode(base64.c_str(), static_cast<UINT>(base64.size()));
    const BYTE* decoded = decoder.DecodedMessage();
    std::string sql;
    for (int i = 0; decoded != nullptr && i < length && decoded[i] != 0; ++i)
        sql += static_cast<char>(decoded[i]);
    script = CString(platform::ToWide(sql, CP_GB18030).c_str());
    return true;
}

} // namespace

namespace olddata {

void RunScriptFolder(CppSQLite3DB& db, const CString& strVersion, const CString& strFolder)
{
    const CString folder = g_strWorkPath + u"\\" + strFolder + u"\\";
    try {
        std::vector<CString> names;
        CFileFind find;
        for (BOOL more = find.FindFile(folder + u"*.sql"); more;) {
            more = find.FindNextFile();
            if (!find.IsDirectory() && !find.IsDots())
                names.push_back(find.GetFileName());
        }
        for (const CString& name : InVersionOrder(names))
            if (CompareScriptVersion(VersionOfName(name), strVersion) > 0)
                RunScriptFile(db, folder + name);
    } catch (...) {
        // The remaining scripts are passed over; the conversion reads the ledger as it is.
    }
}

void RunScriptFile(CppSQLite3DB& db, const CString& strFilePath)
{
    try {
        CString script;
        if (!ReadScript(strFilePath, script))
            return;
        std::vector<CString> segments;
        for (int start = 0;;) {
            const int semi = script.Find(u';', start);
            segments.push_back(semi < 0 ? script.Mid(start) : script.Mid(start, semi - start));
            if (semi < 0)
                break;
            start = semi + 1;
        }
        try {
            db.execDML(u"begin transaction;");
            for (const CString& segment : segments) {
                CString statement = segment + u";";
                statement.Trim();
                if (statement != u";")
                    db.execDML(statement);
            }
            db.execDML(u"commit transaction;");
        } catch (const CppSQLite3Exception& e) {
            CString line;
            line.Format(u"CMVMainDlg::ExecSrciptFile SQLError %s\r FilePath:%s", e.errorMessage(),
                        strFilePath.GetString());
            CSuperLog::WriteLog(line, 1, true);
            db.execDML(u"rollback transaction;");
        }
    } catch (...) {
        // An unreadable body, or a rollback that failed too.
        CString line;
        line.Format(u"CMVMainDlg::ExecSrciptFile FileError %s", strFilePath.GetString());
        CSuperLog::WriteLog(line, 1, true);
    }
}

} // namespace olddata

void COXAUpdateDlg::ExecScriptFolder(CString strVersion, CString strFolder)
{
    olddata::RunScriptFolder(m_dbOld, strVersion, strFolder);
}

void COXAUpdateDlg::ExecSrciptFile(CString strFilePath)
{
    olddata::RunScriptFile(m_dbOld, strFilePath);
}
