// One app of the app list "\SysCfg\UserApp.xml" in memory, with the defaults a
// new app takes. Whoever creates a record owns it; the record owns its picture
// and its three drawing objects and frees them when it goes.
#pragma once

#include <platform/CString.h>
#include <platform/Collections.h>
#include <platform/Types.h>
#include <platform/kits/XImage.h>
#include <platform/ui/GdiTypes.h>

class CFuncInfo {
  public:
    CFuncInfo() = default;
    // A copy shares no drawing object: the picture is copied, the handles are not.
    CFuncInfo(const CFuncInfo& other);
    CFuncInfo& operator=(const CFuncInfo& other);
    virtual ~CFuncInfo();

    CString FuncType;  // the group: "1", "2", "3" or empty
    int m_nOwnerTag = 0;  // the main window's own records: their place; the app centre leaves it
    CString m_strOwnerText;
    CString FuncSite;  // "0|0|1|..." one flag a place; the third is the app centre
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
    float Rating = 5;
    CString Version = u"2.0.0.0";
    int FuncStyle = 1; // 3 the web-app host, 4 the browser
    CString FuncURL;
    int Width = 1;
    int Height = 1;
    int IsRecommend = 0;
    int TotalUsers = 0;
    int TotalComments = 0;
    CString Remark;
    int m_bFromStore = 0; // 1 on the records the app store builds
    CString STORE_ID;
    CString ShelfId;
    CString productType;
    CString productId;
    CString productCode;
    CString orderUrl;
    CString storeUrl;
    CString priceLabel;
    CxImage m_imgIcon;
    HGDIOBJ m_hObjects[3] = {nullptr, nullptr, nullptr};
    int FuncId = 0;
    CStringArray m_arrTexts;

  private:
    void ReleaseObjects();
};
