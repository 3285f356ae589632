// The operator names of UserInfo.ini and the remembered logins that follow them.
#include "settings/OperatorNames.h"

#include "client/LocalService.h"
#include "client/MVGetJsonData.h"

#include <platform/Profile.h>

#include <vector>

// "ann;p;q;1" has its first ";" at 3 and its last at 7, which gives the name "ann", the password
// "p;q" and the flag "1". On false, login is left untouched.
bool SplitRememberedLogin(const CString& entry, RememberedLogin& login)
{
    const int first = entry.Find(u';');
    const int last = entry.ReverseFind(u';');
    if (first < 0 || last == first)
        return false;
    login.name = entry.Left(first);
    login.password = entry.Mid(first + 1, last - first - 1);
    login.flag = entry.Mid(last + 1);
    return true;
}

void CleanOperatorName(CString& name)
{
    CMVGetJsonData::CleanInputText(name);
    // U+FF1B is the full-width semicolon: the name still reads the same and keeps its length.
    name.Replace(u";", u"\xFF1B");
}

BOOL WriteOperatorNames(const CStringArray& names, const CString& renamedFrom, const CString& renamedTo)
{
    CMVGetJsonData data;
    CStringArray entries;
    // Loaded before UserName is overwritten, because the entries are matched by the names they had
    // until now.
    data.LoadRememberedLogin(entries, g_strWorkPath);
    std::vector<RememberedLogin> remembered;
    // Starting with the counts also guards names.GetAt(i) below: with different counts sameNames
    // is false and the index is never used.
    bool sameNames = entries.GetSize() == names.GetSize();
    for (INT_PTR i = 0; i < entries.GetSize(); ++i) {
        RememberedLogin login;
        // An entry that cannot be split counts as a name without password and flag.
        if (!SplitRememberedLogin(entries.GetAt(i), login))
            login.name = entries.GetAt(i);
        sameNames = sameNames && login.name == names.GetAt(i);
        remembered.push_back(login);
    }

    CString joined;
    for (INT_PTR i = 0; i < names.GetSize(); ++i)
        joined += (i ? u"," : u"") + names.GetAt(i);
    const CString ini = g_strWorkPath + u"\\UserCfg\\UserInfo.ini";
    if (!WritePrivateProfileString(u"UserInfo", u"UserName", joined, ini))
        return FALSE;
    // The lists are positional: unless every name kept its place, each entry is written again under its name.
    if (sameNames && renamedFrom.IsEmpty())
        return TRUE;
    BOOL written = TRUE;
    for (const CString& name : names) {
        // The renamed operator's entry is still stored under the old name, so it is looked up
        // there; any other name is looked up as itself.
        const CString& source = !renamedFrom.IsEmpty() && name == renamedTo ? renamedFrom : name;
        RememberedLogin login;
        for (const RememberedLogin& old : remembered) {
            if (old.name == source) {
                login = old;
                break;
            }
        }
        // The call stands before "&& written", so one failed write does not keep the following
        // ones from being tried.
        written = data.SaveRememberedLogin(name, u"", u"Password", login.password, g_strWorkPath) && written;
        written = data.SaveRememberedLogin(name, u"", u"IsRemberPsw", login.flag, g_strWorkPath) && written;
    }
    return written;
}
