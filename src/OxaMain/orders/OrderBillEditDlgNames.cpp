// COrderBillEditDlg: the names an order's save turns into ids, creating what is
// not there yet: a line's product (and its unit), the customer and the
// settlement account. What is created stays when a later step stops the save.
#include "orders/OrderBillEditDlg.h"

#include "billentry/BillLineCells.h"
#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"
#include "framework/SaveNames.h"
#include "host/MainHost.h"
#include "orders/OrderSaveRules.h"

#include <platform/CRuntime.h>

namespace {

// The category a product made by an order's save goes into.
constexpr int kNewProductCategory = 2;

CString PinyinOf(CString strName)
{
    CString pinyin;
    CSysBLL().GetFirstPY(strName, pinyin);
    return pinyin;
}

// The id of a record read by name: 0 when the reply names none.
int FoundId(const Json::Value& record)
{
    if (!record.isObject() || record.empty())
        return 0;
    return JsonInt(JsonMember(record, "id"));
}

} // namespace

BOOL COrderBillEditDlg::ResolveLineProduct(CString strName, CString strCode, CString strPrice, CString strRemark,
                                           CString strUnit, CString& strProductId, CString& strUnitKind,
                                           CString& strMsg, CString& strRatio)
{
    CMVGetJsonData client;
    Json::Value product;
    if (!client.ReadRecord(u"products", 0, strName, u"id,name,is_stop,code,unit,unit2,ratio", product))
        return FALSE;
    if (const int nId = FoundId(product); nId > 0) {
        strProductId = billcells::IdText(nId);
        strRatio = billlines::Fmt(JsonReal(JsonMember(product, "ratio")), billcells::DecimalsNow().nPrice);
        strUnitKind = billcells::IdText(ordersave::UnitKindOf(strUnit, JsonText(JsonMember(product, "unit")),
                                                              JsonText(JsonMember(product, "unit2"))));
        // A stopped product that is ordered again is in use again.
        if (JsonInt(JsonMember(product, "is_stop")) == 1 && !client.SetProductStopped(nId, 0))
            return FALSE;
        return TRUE;
    }
    if (g_pMainDlg == nullptr || !g_pMainDlg->HasRight(u"1001")) {
        strMsg = ordersave::kNoProductRight;
        return FALSE;
    }
    const CString strPinyin = PinyinOf(strName);
    EnsureUnit(strUnit);
    int nNewId = 0;
    Json::Value reply;
    if (!client.AddProduct(strName, strCode, strPinyin, strUnit, u"", u"0", kNewProductCategory, u"0", u"0", strPrice,
                           u"0", u"0", u"0", strRemark, u"0", 0, &nNewId, 0, reply))
        return FALSE;
    strProductId = billcells::IdText(nNewId);
    strUnitKind = u"1";
    // The product picker reads its list again.
    g_pMainDlg->m_bProductsChanged = 1;
    return TRUE;
}

BOOL COrderBillEditDlg::EnsureUnit(CString strName)
{
    EnsureUnitByName(strName);
    return TRUE;
}

BOOL COrderBillEditDlg::ResolvePartner(CString strName, CString& strPartnerId)
{
    CMVGetJsonData client;
    Json::Value record;
    if (!client.ReadRecord(u"companies", 0, strName, u"id,tye", record))
        return FALSE;
    if (const int nId = FoundId(record); nId > 0) {
        strPartnerId = billcells::IdText(nId);
        return TRUE;
    }
    Json::Value reply;
    if (!client.AddCompany(1, strName, PinyinOf(strName), u"", u"", u"", u"", u"", u"", u"", u"", u"0", u"", reply))
        return FALSE;
    strPartnerId = billcells::IdText(JsonInt(JsonMember(reply, "id")));
    return TRUE;
}

BOOL COrderBillEditDlg::ResolveAccount(CString strName, CString& strAccountId)
{
    if (strName.IsEmpty()) {
        strAccountId = u"1";
        return TRUE;
    }
    // The picked id counts only while the edit shows the name it was picked for.
    const int nPickedId = _wtoi(PickedAccountId().GetString());
    return ResolveAccountByName(strName, nPickedId > 0 ? nPickedId : 0, this, strAccountId) ? TRUE : FALSE;
}
