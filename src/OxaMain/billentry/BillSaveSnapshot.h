// What a save works on: the bill as the screen showed it when 保存, 打印 or 预览
// was pressed, read on the window's thread in one go, and what the save found
// on the way (ids, accepted lines). Nothing in here touches a window.
#pragma once

#include <platform/CString.h>

#include <array>
#include <vector>

// One grid row as the save read it.
struct BillSaveLine {
    long nRow = 0;
    CString strName, strCode, strRemark, strUnit, strCategory, strRate;
    CString strProductId;      // the hidden ID column
    double dListPrice = 0;     // 原价
    double dQty = 0;           // 数量
    double dAmount = 0;        // 金额
    double dDiscountPct = 0;   // 折扣率(%)
    double dPrice = 0;         // 折后价 / 单价
    double dPurchasePrice = 0; // the hidden InPrice column
};

// An accepted line: fourteen texts of which the first nine are used.
struct BillLineRecord {
    enum Field { kProductId, kUnitKind, kRatio, kListPrice, kDiscount, kPrice, kQty, kAmount, kRemark, kFields = 14 };
    std::array<CString, kFields> text;
    CString& operator[](Field f) { return text[static_cast<std::size_t>(f)]; }
    const CString& operator[](Field f) const { return text[static_cast<std::size_t>(f)]; }
};

struct BillSaveSnapshot {
    bool bSale = true;           // mode "销售", else "进货"
    CString strBillId;           // "" or "0" for a new bill
    CString strBillCode;         // the static 2083
    CString strDate;             // "%d-%02d-%02d"
    CString strKind = u"1";      // "1" out bill, "2" return
    CString strOrderId;          // the linked order of a sale
    CString strRemark;           // "" when it showed the cue
    CString strSalesman;         // 2615
    CString strPartner;          // 2086, cleaned; "" for the cue
    CString strAccount;          // 2406; "" for the cue
    CString strTotal, strDue, strPaid, strRatio; // texts as the save computes them
    CString strTracking, strCourier, strCourierCode;
    CString strPartnerId, strAccountId, strSalesmanId; // found by the names
    int nPrintAfter = 0, nPreviewAfter = 0;
    int nMoneyDecimals = 2, nPriceDecimals = 2, nCountDecimals = 2;
    bool bProdCode = false, bCheckPrice = false;
    std::vector<BillSaveLine> lines;      // item-grid rows 1 to the row count
    std::vector<BillLineRecord> records;  // the accepted lines, in grid order
};
