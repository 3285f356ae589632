// The app list "\SysCfg\UserApp.xml" as the dispatcher reads it, and the two
// roads an app may take out of the program: a document of the program folder
// to the desktop's viewer, a web address to the browser. Programs and scripts
// never start from the list.
#pragma once

#include <platform/CString.h>

#include <functional>

struct UserAppEntry {
    CString strFuncId; // FuncId: the function number counted for the app
    CString strStyle;  // FuncStyle: the app's kind
    CString strUrl;    // FuncURL
};

// 1 when a service with FuncName equal to the name is listed (entry set from
// the first one), 0 when none is or the file has no serviceList, -1 when the
// file cannot be read as XML. Elements are looked for in their order, each
// after the one before.
int LookupUserAppIn(const CString& strFile, const CString& strName, UserAppEntry& entry);

// The document of a kind-2 app: the address must be a plain file name with a
// document extension (pdf, htm, html, txt, png, jpg, bmp, gif) naming a file
// of the program folder that is not executable. Answers the file's path, or
// empty when the address is refused or no such file exists.
CString AppDocumentPath(const CString& strWorkPath, const CString& strAddress);

// Opens a document the check above answered; TRUE when the viewer started.
BOOL OpenAppDocument(const CString& strPath);
// Opens an http:// or https:// address in the browser; any other address is
// refused with FALSE.
BOOL OpenAppWebAddress(const CString& strUrl);

// Where the two roads lead; tests take them over. Empty members act for real.
struct AppOpenHook {
    std::function<BOOL(const CString& strPath)> document;
    std::function<BOOL(const CString& strUrl)> web;
};
void SetAppOpenHook(AppOpenHook hook);
