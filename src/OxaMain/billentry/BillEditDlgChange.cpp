// CBillEditDlg: a bill opened from the list is sent again only when it changed.
// Works on the save's snapshot only, so it may run on the save's worker.
#include "billentry/BillEditDlg.h"

#include "billentry/BillChangeRules.h"
#include "client/MVGetJsonData.h"
#include "host/MainHost.h"

#include <platform/CRuntime.h>

namespace {

billlines::Decimals DecimalsOf(const CMainHost* pMain)
{
    billlines::Decimals dec;
    if (pMain) {
        dec.nCount = pMain->m_nCountDecimals;
        dec.nPrice = pMain->m_nPriceDecimals;
        dec.nMoney = pMain->m_nMoneyDecimals;
    }
    return dec;
}

billlines::Decimals DecimalsOf(const BillSaveSnapshot& snap)
{
    return {snap.nCountDecimals, snap.nPriceDecimals, snap.nMoneyDecimals};
}

} // namespace

Json::Value CBillEditDlg::BuildSaleState(const BillSaveSnapshot& snap)
{
    BillSaveSnapshot sale = snap;
    sale.bSale = true;
    return billchange::BillStateOf(sale, true);
}

Json::Value CBillEditDlg::BuildPurchaseState(const BillSaveSnapshot& snap)
{
    BillSaveSnapshot purchase = snap;
    purchase.bSale = false;
    return billchange::BillStateOf(purchase, true);
}

int CBillEditDlg::CompareSaleBills(const Json::Value& stored, const Json::Value& now)
{
    return billchange::CompareBillStates(stored, now, true, DecimalsOf(MainDlg()));
}

int CBillEditDlg::ComparePurchaseBills(const Json::Value& stored, const Json::Value& now)
{
    return billchange::CompareBillStates(stored, now, false, DecimalsOf(MainDlg()));
}

int CBillEditDlg::SaveChangedBill(BillSaveSnapshot& snap)
{
    const bool bSale = snap.bSale;
    const int nBillId = _wtoi(snap.strBillId.GetString());
    const Json::Value state = billchange::BillStateOf(snap, true);

    CMVGetJsonData client;
    Json::Value stored;
    if (!(bSale ? client.ReadSaleBill(nBillId, stored) : client.ReadPurchaseBill(nBillId, stored)))
        return 0;
    // The snapshot's decimals: the lines were rounded with them.
    const int nSame = billchange::CompareBillStates(stored, state, bSale, DecimalsOf(snap));

    billchange::StoredDelivery delivery;
    if (bSale) {
        Json::Value reply;
        // A failed read has shown its message; the bill is then taken as having no delivery.
        if (client.ReadExpress(nBillId, u"id,sale_id,express_num,express_cmp", reply))
            delivery = billchange::FirstDeliveryOf(reply);
    }
    const bool bSameTracking = !bSale || delivery.strNumber == snap.strTracking;
    if (nSame == 1 && bSameTracking)
        return 2;

    CMainHost* pMain = MainDlg();
    if (!pMain || !pMain->CheckRight(bSale ? u"0306" : u"0406"))
        return 0;

    CString strNewId;
    const BOOL bStored = SendBillRequest(snap, strNewId);
    if (!bStored)
        return 0;
    snap.strBillId = strNewId;
    if (!bSale)
        return 1;

    const int nNewId = _wtoi(strNewId.GetString());
    if (bSameTracking) {
        // The record follows the bill; a failed move has shown its message and changes nothing stored.
        if (delivery.bFound) {
            Json::Value moved;
            client.UpdateExpress(delivery.nId, nNewId, moved);
        }
        return 1;
    }
    if (snap.strTracking.IsEmpty())
        return 1; // a cleared number leaves the stored record as it is
    // A failed record leaves the bill stored under snap.strBillId: a stop, and saving again changes that bill.
    return WriteDeliveryRecord(snap, nNewId) ? 1 : 0;
}
