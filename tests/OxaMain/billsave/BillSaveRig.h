#pragma once
// What the save tests share: grid lines as the save reads them, and a sale
// screen on a real store with a customer, a supplier and a product.
#include "../bills/BillScreenRig.h"

#include "RequestRecorder.h"
#include "billentry/BillSaveRules.h"
#include "client/ReplyHelpers.h"

#include <vector>

namespace oxa::test {

inline BillSaveLine NamedLine(long nRow, const char16_t* name, double qty = 1, double amount = 100)
{
    BillSaveLine line;
    line.nRow = nRow;
    line.strName = name;
    line.dQty = qty;
    line.dAmount = amount;
    line.dListPrice = qty != 0 ? amount / qty : 0;
    line.dDiscountPct = 100;
    line.dPrice = line.dListPrice;
    return line;
}

// A grid line as the screen shows it.
struct ShownLine {
    const char16_t* name;
    const char16_t* qty;
    const char16_t* price;
    const char16_t* amount;
};

// The bill screen of the save tests (one fixture class for every file of the suite).
class BillSave : public BillScreen {
  protected:
    void SetUp() override
    {
        BillScreen::SetUp();
        cola = MakeProduct("可乐", "KL01", 2.00, 1.50, 1.20);
        customer = NewPartner(1, "张三");
        supplier = NewPartner(2, "供货商");
    }
    void TearDown() override
    {
        PointClientAt(h.Port());
        BillScreen::TearDown();
    }
    // A new bill of one line as the names would have found it.
    BillSaveSnapshot Snapshot(bool sale, const CString& tracking)
    {
        BillSaveSnapshot snap;
        snap.bSale = sale;
        snap.strDate = kBillDate;
        snap.strBillCode = sale ? u"XSD-T-1" : u"JHD-T-1";
        snap.strPartner = sale ? u"张三" : u"供货商";
        snap.strPartnerId = billcells::IdText(sale ? customer : supplier);
        snap.strAccountId = billcells::IdText(kCashAccount);
        snap.strTracking = tracking;
        snap.strCourier = u"顺丰速运";
        snap.strCourierCode = u"shunfeng";
        snap.lines = {NamedLine(1, u"可乐", 5, 10)};
        billsave::ReadHeaderAmounts(snap, 10, u"", u"4");
        snap.strRatio = billsave::DiscountRatio(snap.strTotal, snap.strDue);
        snap.records = {billsave::MakeRecord(snap.lines[0], billcells::IdText(cola), u"1", u"1", 2, 2)};
        return snap;
    }
    bool SaveEnded()
    {
        return WaitFor([this] { return !dlg.IsSaving(); });
    }
    // A sale to 张三 of the lines as typed (no codes: the product check sends nothing), the code as shown.
    void FillSale(const CString& code, const std::vector<ShownLine>& lines)
    {
        SetItem(CBillEditDlg::IDC_CODE, code);
        SetItem(CBillEditDlg::IDC_PARTNER, u"张三");
        long row = 0;
        for (const ShownLine& line : lines) {
            ++row;
            SetCell(CBillEditDlg::kColName, row, line.name);
            SetCell(CBillEditDlg::kColUnit, row, u"个");
            SetCell(CBillEditDlg::kColQty, row, line.qty);
            SetCell(CBillEditDlg::kColListPrice, row, line.price);
            SetCell(CBillEditDlg::kColRate, row, u"100");
            SetCell(CBillEditDlg::kColPrice, row, line.price);
            SetCell(CBillEditDlg::kColAmount, row, line.amount);
        }
    }
    // Sales bills in the store under the code.
    int StoredWithCode(const CString& code)
    {
        Json::Value reply;
        EXPECT_TRUE(
            client.SelectSql(u"select count(*) as n from sales where is_del = 0 and code = " + SqlQuoted(code), reply))
            << Utf8(ShownText());
        return JsonInt(TradeTest::Cell(reply, 0, "n"));
    }
    bool Enabled(int id) const { return IsWindowEnabled(GetDlgItem(dlg.m_hWnd, id)) != FALSE; }

    int cola = 0;
    int customer = 0;
    int supplier = 0;
};

} // namespace oxa::test
