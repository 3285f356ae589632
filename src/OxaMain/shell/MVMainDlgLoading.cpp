// The loading steps after sign-in: the shop record, the display settings and
// the operator's rights. They report nothing: what fails keeps its defaults.
#include "shell/MVMainDlg.h"

#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"

#include <platform/CRuntime.h>
#include <platform/LastError.h>
#include <platform/SuperLog.h>

#include <exception>

namespace {

constexpr const char16_t* kCustPriceKey = u"cfg.IsUseCustPrice";
constexpr const char16_t* kCustPriceRemark = u"使用大客户价";

// "%.0Nf" for N decimals (2 gives "%.02f").
CString NumberFormat(int nDecimals)
{
    CString format;
    // "%%" yields a literal percent sign and "%d" the count. The zero before the digit does not
    // alter the precision: "%.02f" prints 3.14159 as 3.14.
    format.Format(u"%%.0%df", nDecimals);
    return format;
}

} // namespace

// A null reply still counts as success and leaves the shop fields as they were. A FALSE from
// ReadShopInfo returns without logging; only exceptions reach the log line below.
BOOL CMVMainDlg::LoadShopInfo()
{
    try {
        CMVGetJsonData data;
        Json::Value reply;
        if (!data.ReadShopInfo(reply))
            return FALSE;
        if (!reply.isNull()) {
            m_strShopName = JsonText(JsonMember(reply, "name"));
            m_strShopGuid = JsonText(JsonMember(reply, "guid"));
            m_strIndustry = JsonText(JsonMember(reply, "industry"));
            if (m_strIndustry.IsEmpty())
                RunFirstRunWizard();
        }
        return TRUE;
    } catch (const std::exception&) {
    } catch (...) {
    }
    CString line;
    line.Format(u"读店铺信息出错!Error code:%d", static_cast<int>(GetLastError()));
    CSuperLog::WriteLog(line, enLogError);
    return FALSE;
}

void CMVMainDlg::LoadShopSettings()
{
    CMVGetJsonData data;
    if (!data.LoadSystemOptions())
        return;

    m_strPriceFormat = NumberFormat(m_nPriceDecimals);
    m_strMoneyFormat = NumberFormat(m_nMoneyDecimals);
    m_strCountFormat = NumberFormat(m_nCountDecimals);
    m_strRateFormat = NumberFormat(m_nRateDecimals);

    CString value;
    if (!data.AccessKeyValue(0, kCustPriceKey, CString(), kCustPriceRemark, value))
        return;
    // An empty value means the key was never set: "1" is stored and used, so the switch starts on.
    // If storing fails, the member keeps its value.
    if (value.IsEmpty()) {
        CString unused;
        if (!data.AccessKeyValue(1, kCustPriceKey, u"1", kCustPriceRemark, unused))
            return;
        value = u"1";
    }
    // Any non-zero number becomes 1, so "2" gives 1, while text without leading digits gives 0.
    m_nIsUseCustPrice = _wtoi(value) != 0 ? 1 : 0;
}

// Runs after sign-in, which supplies the admin flag and user id. Administrators get no list, and a
// failed read keeps the previous one.
void CMVMainDlg::LoadRights()
{
    if (m_bIsAdmin)
        return;
    CMVGetJsonData data;
    CString strAuth;
    CString strIsMgr;
    if (!data.ReadUserAuth(strAuth, strIsMgr, m_strUserId))
        return;

    // Every comma ends one entry, so empty parts between commas stay entries.
    m_arrRights.RemoveAll();
    // The added comma ensures Find succeeds on each pass: "12,,7" gives "12", "" and "7", and an
    // empty string gives one empty entry.
    strAuth += u",";
    while (!strAuth.IsEmpty()) {
        const int comma = strAuth.Find(u',');
        m_arrRights.Add(strAuth.Left(comma));
        strAuth = strAuth.Mid(comma + 1);
    }
}
