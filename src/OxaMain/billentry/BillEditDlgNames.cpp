// CBillEditDlg: the names typed on the bill found or created while saving.
// These run on the save's worker as well as on the window's thread: they read
// plain values and members only, each builds its own client, and a box they
// ask is shown by the GUI thread while they wait.
#include "billentry/BillEditDlg.h"
#include "framework/SaveNames.h"

#include "billentry/BillLineCells.h"
#include "billentry/BillLines.h"
#include "billentry/BillNameRules.h"
#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"
#include "client/ReplyHelpers.h"
#include "host/MainHost.h"

#include <platform/CRuntime.h>

namespace {

CString PinyinOf(CString strName)
{
    CString pinyin;
    CSysBLL().GetFirstPY(strName, pinyin);
    return pinyin;
}

CString IdOf(const Json::Value& reply)
{
    return JsonText(JsonMember(reply, "id"));
}

// The id of a record read by name: "" when the reply names none.
CString FoundId(const Json::Value& reply)
{
    const CString id = IdOf(reply);
    // Zero, negative and non-numeric ids count as not found: "17" is returned as it is, "0"
    // becomes empty. Callers take empty as the sign to create the record.
    return _wtoi(id) > 0 ? id : CString();
}

CString IdText(int nId)
{
    CString text;
    text.Format(u"%d", nId);
    return text;
}

// The first row's cell of a named column; null when there is none.
const Json::Value& FirstRowCell(const Json::Value& reply, const char16_t* column)
{
    // Static because a reference is returned; a local value would be gone by the time the caller
    // reads it.
    static const Json::Value none;
    const Json::Value& rows = ReplyRows(reply);
    if (rows.empty())
        return none;
    const int at = CMVGetJsonData::GetFieldIndex(CMVGetJsonData::JoinFieldNames(reply, u"flds"), column);
    return at < 0 ? none : RowCell(rows[0u], at);
}

} // namespace

// Finds the partner by name or creates it, and returns its id. strName is also an output: a blank
// name is replaced by the default partner, and the caller sees that replacement. strMsg is filled
// only when the arrears rule refuses; a failed read or insert returns FALSE without touching it.
BOOL CBillEditDlg::ResolvePartner(int nArrears, CString& strName, CString& strPartnerId, CString& strMsg)
{
    const bool bSale = IsSaleMode();
    if (nArrears) {
        // Checked before the default name is filled in, so the rule judges the name as it was
        // entered, blank or still showing the prompt.
        const CString refusal = billrules::ArrearsRefusal(bSale, strName, m_strPartnerPrompt);
        if (!refusal.IsEmpty()) {
            strMsg = refusal;
            return FALSE;
        }
    }
    if (strName.IsEmpty() || strName == m_strPartnerPrompt)
        strName = billrules::DefaultPartner(bSale);

    CMVGetJsonData client;
    Json::Value record;
    if (!client.ReadRecord(u"companies", 0, strName, u"id,tye", record))
        return FALSE;
    const CString foundId = FoundId(record);
    if (!foundId.IsEmpty()) {
        strPartnerId = foundId;
        // A stopped partner used on a bill is in use again.
        CString sql;
        sql.Format(u"update companies set is_stop=0 where id=%d", _wtoi(foundId));
        Json::Value ignored;
        // The reply and result are ignored: the partner has been found, and failing to clear its
        // stop mark does not hold up the save.
        client.SelectSql(sql, ignored);
        return TRUE;
    }
    Json::Value reply;
    // A partner unknown on a sale is added as kind 1, on a purchase as kind 2, the kind
    // LoadStoredBill treats as a supplier.
    if (!client.AddCompany(bSale ? 1 : 2, strName, PinyinOf(strName), u"", u"", u"", u"", u"", u"", u"", u"", u"0", u"",
                           reply))
        return FALSE;
    strPartnerId = IdOf(reply);
    return TRUE;
}

// An empty account name is allowed and gives id "0", without asking the server.
BOOL CBillEditDlg::ResolveAccount(CString strName, CString& strAccountId)
{
    if (strName.IsEmpty()) {
        strAccountId = u"0";
        return TRUE;
    }
    // The picker's id names the account, unless the text was changed after the pick.
    return ResolveAccountByName(strName, _wtoi(m_strAccountId), this, strAccountId) ? TRUE : FALSE;
}

// Finds the line's product by name, or creates it with its category and unit, and carries the
// line's price over to the stored prices. strMsg is set only when the operator may not add
// products. strRate is set only for a product that already existed, so a caller must not expect it
// for a new one.
BOOL CBillEditDlg::ResolveProduct(CString strPartner, CString strPartnerId, CString strName, CString strCode,
                                  CString strListPrice, CString strRemark, CString strUnit, CString strCategory,
                                  CString& strProductId, CString& strUnitKind, CString& strMsg, CString& strRate)
{
    const bool bSale = IsSaleMode();
    const double dListPrice = wcstod(strListPrice.GetString(), nullptr);
    const int nPartnerId = _wtoi(strPartnerId);
    CMainHost* pMain = MainDlg();

    CMVGetJsonData client;
    Json::Value product;
    if (!client.ReadRecord(u"products", 0, strName, u"id,name,is_stop,code,unit,unit2,trade_prc,sale_prc,ratio",
                           product))
        return FALSE;

    const CString foundId = FoundId(product);
    if (foundId.IsEmpty()) {
        // Without a main window the right cannot be confirmed, so it counts as missing. This also
        // guarantees that pMain is not null where the changed flag is set below.
        if (pMain == nullptr || !pMain->HasRight(u"1001")) {
            strMsg = u"不存在该货品，且操作员无新增货品权限！\r\n";
            return FALSE;
        }
        const CString pinyin = PinyinOf(strName);
        CString categoryId;
        if (!EnsureCategory(strCategory, categoryId))
            return FALSE;
        EnsureUnit(strUnit);
        const billrules::PriceSource priced = billrules::NewProductPrice(bSale, strPartner);
        // The list price goes into the slot chosen by NewProductPrice, and the other slots get 0.
        // A later sale can still fill an empty retail or wholesale price, as the end of this
        // method shows.
        auto priceText = [&](billrules::PriceSource source) { return source == priced ? strListPrice : CString(u"0"); };
        int nNewId = 0;
        Json::Value reply;
        if (!client.AddProduct(strName, strCode, pinyin, strUnit, u"", u"0", _wtoi(categoryId),
                               priceText(billrules::PriceSource::Purchase), priceText(billrules::PriceSource::Retail),
                               priceText(billrules::PriceSource::Wholesale), u"0", u"0", u"0", strRemark, u"0", 0,
                               &nNewId, 0, reply))
            return FALSE;
        strProductId = IdText(nNewId);
        // The product was just created without a second unit, so the line can only be in kind 1.
        strUnitKind = u"1";
        pMain->m_bProductsChanged = 1;
        // A named customer's own price starts with this bill's, customer prices on or off.
        if (dListPrice != 0 && bSale && !billrules::IsWalkInCustomer(strPartner) &&
            !client.WriteCustomerPrice(nPartnerId, nNewId, 1, dListPrice, 0))
            return FALSE;
        return TRUE;
    }

    const int nProductId = _wtoi(foundId);
    const double dRatio = JsonReal(JsonMember(product, "ratio"));
    strProductId = foundId;
    const int nUnitKind = billrules::ResolvedUnitKind(strUnit, JsonText(JsonMember(product, "unit")),
                                                      JsonText(JsonMember(product, "unit2")));
    strUnitKind = IdText(nUnitKind);
    // The rate of the line's own unit: a base-unit line holds base units.
    strRate = billlines::Fmt(billrules::UnitRatio(nUnitKind, dRatio), billcells::DecimalsNow().nCount);
    // As with partners, using a stopped product puts it back in use, but here a failure ends the
    // call with FALSE.
    if (JsonInt(JsonMember(product, "is_stop")) == 1 && !client.SetProductStopped(nProductId, 0))
        return FALSE;

    const double dBasePrice = billrules::PerBaseUnitPrice(dListPrice, nUnitKind, dRatio);
    // A purchase overwrites the stored purchase price each time and ends here. The sale branches
    // below treat the product's own prices differently: they fill one only while it is 0, so a
    // stored 10 stays 10 whatever this bill charges.
    if (!bSale)
        return client.UpdateProductPurchasePrice(nProductId, dBasePrice);

    // Without a main window to ask, customer prices count as switched on.
    const bool bUseCustomerPrices = pMain == nullptr || pMain->m_nIsUseCustPrice != 0;
    if (bUseCustomerPrices && !billrules::IsWalkInCustomer(strPartner)) {
        // The stored price of the line's own unit is what the list price is compared with.
        Json::Value prices;
        if (!client.QueryCustomerPriceExact(nPartnerId, nProductId, nUnitKind, prices))
            return FALSE;
        const double dStored = JsonReal(FirstRowCell(prices, u"prc"));
        // An unchanged price is not written again. The customer price is kept for the line's own
        // unit, so the list price is used here and not the base price.
        if (dListPrice != dStored && !client.WriteCustomerPrice(nPartnerId, nProductId, nUnitKind, dListPrice, 0))
            return FALSE;
    }
    // Retail customers feed the retail price and all others the wholesale price; the two are never
    // both filled by one line.
    if (billrules::IsRetailCustomer(strPartner)) {
        if (JsonReal(JsonMember(product, "sale_prc")) == 0 && !client.UpdateProductSalePrice(nProductId, dBasePrice))
            return FALSE;
    } else if (JsonReal(JsonMember(product, "trade_prc")) == 0 &&
               !client.UpdateProductTradePrice(nProductId, dBasePrice)) {
        return FALSE;
    }
    return TRUE;
}

// Returns the id of the named category, adding it when it is not found. An empty name gives the
// fixed id "2" without a request.
BOOL CBillEditDlg::EnsureCategory(CString strName, CString& strCategoryId)
{
    if (strName.IsEmpty()) {
        strCategoryId = u"2";
        return TRUE;
    }
    CMVGetJsonData client;
    Json::Value record;
    if (!client.ReadRecord(u"ptypes", 0, strName, u"id", record))
        return FALSE;
    const CString foundId = FoundId(record);
    if (!foundId.IsEmpty()) {
        strCategoryId = foundId;
        return TRUE;
    }
    Json::Value reply;
    if (!client.AddProductType(1, strName, PinyinOf(strName), reply))
        return FALSE;
    strCategoryId = IdOf(reply);
    return TRUE;
}

BOOL CBillEditDlg::EnsureUnit(CString strName)
{
    EnsureUnitByName(strName);
    return TRUE;
}

// An id already picked wins over the typed name. Otherwise the name has to match an operator's
// exactly. An unknown name is no error: the id stays "0" and the result is TRUE, so FALSE means
// only that the user list could not be read.
BOOL CBillEditDlg::ResolveSalesman(CString strName, CString& strOperatorId)
{
    if (_wtoi(m_strSalesmanId) > 0) {
        strOperatorId = m_strSalesmanId;
        return TRUE;
    }
    // Set before the search, so that each exit below leaves a defined id behind.
    strOperatorId = u"0";
    // No operator has an empty name: nothing to ask.
    if (strName.IsEmpty())
        return TRUE;
    CMVGetJsonData client;
    Json::Value users;
    if (!client.QueryUserList(u"", users))
        return FALSE;
    const CString fields = CMVGetJsonData::JoinFieldNames(users, u"flds");
    const int idAt = CMVGetJsonData::GetFieldIndex(fields, u"id");
    const int usrAt = CMVGetJsonData::GetFieldIndex(fields, u"usr");
    for (const Json::Value& row : ReplyRows(users)) {
        if (JsonText(RowCell(row, usrAt)) == strName) {
            strOperatorId = IdText(JsonInt(RowCell(row, idAt)));
            return TRUE;
        }
    }
    return TRUE;
}
