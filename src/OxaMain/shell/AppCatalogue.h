// The merge of a downloaded app catalogue
// ("\upgrade\appstoreInfo_new.xml") into "\SysCfg\UserApp.xml". Everything
// runs on the calling thread; the icons the merge finds missing are only named
// here, their download is the icon downloader's.
#pragma once

#include "appcentre/FuncInfo.h"

#include <platform/CString.h>
#include <platform/Collections.h>

#include <functional>

namespace shell {

// The group of a catalogue groupName: "经营报告" 2, "店辅管理" 1, "常用工具" and
// empty 3, anything else empty.
CString CatalogueGroup(const CString& strGroupName);

// The "key:value:..." text of a catalogue entry applied to the record; keys
// not found or without a value leave their fields alone.
void ApplyDiyText(const CString& strDiy, CFuncInfo& info);

// The catalogue merge of a program folder. Each entry goes through write (the
// main window's writer, 0 when the app list cannot be loaded); the addresses of
// icons missing from "\skin2\FunIcon\" are added to arrIcons. Answers 1 after a
// merge (the catalogue kept as "appstoreInfo.xml", the "_new" file gone), 0
// when there is no readable catalogue, -1 when the app list could not take the
// entries (the catalogue stays for the next time and no icon is named).
int MergeAppCatalogue(const CString& strWorkPath, const std::function<int(const CFuncInfo&)>& write,
                      CStringArray& arrIcons);

} // namespace shell
