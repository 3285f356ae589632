// One app entry in memory: what the app list "\SysCfg\UserApp.xml" keeps of an
// app, as the catalogue merge and the app store hand it to the list's writer.
// Whoever creates a record owns it.
#pragma once

#include <platform/CString.h>

class CFuncInfo {
  public:
    CFuncInfo() = default;
    CFuncInfo(const CFuncInfo&) = default;
    CFuncInfo& operator=(const CFuncInfo&) = default;
    virtual ~CFuncInfo() = default;

    CString FuncType; // the group: "1", "2", "3" or empty
    CString FuncSite;
    CString FuncName;
    CString Desc;
    CString SmallIcon; // file names in "\skin2\FunIcon\"
    CString BigIcon;
    CString FuncCode;
    CString ResCode;
    int IsNormal = 1;
    int IsNetStore = 0;
    int IsApply = 0;
    int IsUse = 0;
    CString OrderNo;
    float Price = 0;
    CString ReleaseDate;
    CString StartDate;
    CString ExpireDate;
    CString LimitVersion = u"2.0.0.0";
    float Rating = 0;
    CString Version = u"2.0.0.0";
    int FuncStyle = 1;
    CString FuncURL;
    int Width = 1;
    int Height = 1;
    int IsRecommend = 0;
    int TotalUsers = 0;
    int TotalComments = 0;
    CString Remark;
    CString STORE_ID;
    CString ShelfId;
    CString productType;
    CString productId;
    CString productCode;
    CString orderUrl;
    CString storeUrl;
    CString priceLabel;
    int FuncId = 0;
};
