// What the app-store page makes of the store's two events, without a window or
// a page: the installed answer, the app's data text read into a record, the
// icon copied beside the other app icons and the record written into the list.
#pragma once

#include "appcentre/FuncInfo.h"

#include <platform/CString.h>

namespace appstore {

// The text after the first "<element>" up to the next "<"; empty when missing.
CString DataElement(const CString& strData, const char16_t* element);

// The leading digits of a number text (0 without any).
int LeadingNumber(const CString& strText);

// The record of an app the store adds: the data text's appName, appCode, url,
// initWidth, initHeight and summary over the defaults; icon the icon's file
// name. FuncStyle 3 (the web-app host) when both sizes are above 45, else 4.
void FillStoreRecord(const CString& strData, const CString& strIconName, CFuncInfo& info);

// The name an icon file goes under: the part after the last "\" or "/" of its
// path, cut to a plain picture name (empty when it is none).
CString StoreIconName(const CString& strIconPath);

// Event 2 on a program folder: the icon copied into "\skin2\FunIcon\" (when
// its name is a plain picture name), the record written by FuncInfoToStrings
// with selector 0; info is the record written. The writer's answer (0: the
// list could not be loaded).
int AddStoreApp(const CString& strWorkPath, const CString& strData, const CString& strIconPath, CFuncInfo& info);

// The store page's address: "<AppStoreAddress>?client=<AppStoreClientCode>&ver=2.0"
// (the code URL-encoded), empty while the address is not set.
CString StorePageAddress();

} // namespace appstore
