// The app list "\SysCfg\UserApp.xml": one reader for every screen that reads
// it, the in-use switch of the app centre, the installed test of the app
// store and the writer of a whole service. Each operation loads the file,
// reads or changes it and saves it before it returns; nothing is cached.
#pragma once

#include "appcentre/FuncInfo.h"

#include <platform/CString.h>
#include <platform/Collections.h>

#include <functional>
#include <initializer_list>

class CMarkup;

namespace userapps {

// "<work path>\SysCfg\UserApp.xml"
CString UserAppFile(const CString& strWorkPath);

// Runs visit with the texts of the named children of each service, in order;
// each child is looked for after the one found before it, so the names are
// given in the file's order, and one that does not follow leaves its text
// empty. visit answers false to stop. 1 when the file was read (with or
// without a serviceList), -1 when it is no readable XML.
using ServiceVisit = std::function<bool(const CStringArray& arrTexts, CMarkup& xml)>;
int ForEachService(const CString& strFile, std::initializer_list<const char16_t*> names, const ServiceVisit& visit);

// Switches the first service of that FuncCode on (1) or off (0): IsUse written
// as "%d" and the file saved through a new file renamed over it. 0 when the
// list was searched (a code no service carries changes nothing), -1 when the
// file cannot be read or the save failed (the old file stays).
int SetServiceUse(const CString& strFile, const CString& strCode, int nUse);
// 1 when a service of that FuncCode is listed, else 0 (also for no file).
int IsServiceInstalled(const CString& strFile, const CString& strCode);

// The 37 texts of a record in the writer's order (0 FuncCode, 1 FuncName, 2
// FuncType ... 35 FuncSite, 36 FuncId).
inline constexpr int kFuncTextCount = 37;
void FuncInfoTexts(const CFuncInfo& info, CStringArray& arrTexts);

// Which element decides that an app is already listed.
enum class AppKey { Code, Name };

// Appends the entry's service (39 elements in the file's order) unless a
// service with the same key text is listed; a listed one stays as it is.
// 0 when the file cannot be loaded or saved, or the list is short; else 1.
int MergeUserApp(const CString& strFile, const CStringArray& arrTexts, AppKey key);

// The main window's writer of one record: by FuncName (selector 0) or by
// FuncCode (any other). 0 without a record or a loadable file, else 1.
int FuncInfoToStrings(const CString& strFile, const CFuncInfo* pInfo, int nSelector);

} // namespace userapps
