// Staged print values as the print side reads them: the template catalogue rows
// that CSysBLL::GetQueryData joins (NoteType, NoteCitation) and its answers.
#pragma once

#include <MVBLL/Bound.h>
#include <MVBLL/SysBLL.h>

#include <platform/CString.h>
#include <platform/CodePage.h>
#include <platform/CppSQLite3.h>

#include <initializer_list>
#include <string>

namespace oxa::test {

// The kind in NoteType (its code the kind's name) and each keyword in NoteCitation,
// shown as "@<keyword>" the way the template editor stores it.
inline void PrintCatalogueAdd(CppSQLite3DB& db, const CString& kind, std::initializer_list<const char16_t*> keywords)
{
    mvbll::BoundDML(db, u"INSERT INTO NoteType (FCode, FNoteTypeName) VALUES (?, ?)", kind, kind);
    for (const char16_t* keyword : keywords)
        mvbll::BoundDML(db, u"INSERT INTO NoteCitation (FNoteType, FCode, FCitationName) VALUES (?, ?, ?)", kind,
                        keyword, u"@" + CString(keyword));
}

// The catalogues of the bill prints and the bill lists.
inline void PrintCatalogueAddBillKinds(CppSQLite3DB& db)
{
    PrintCatalogueAdd(db, u"销售单", {u"CompanyName",
                                      u"StoreName",
                                      u"StoreAddr",
                                      u"StoreLink",
                                      u"Contact",
                                      u"Tel",
                                      u"Fax",
                                      u"CustomerRemark",
                                      u"Email",
                                      u"QQ",
                                      u"Address",
                                      u"PostCode",
                                      u"InitAmount",
                                      u"CurAmount",
                                      u"Score",
                                      u"CurScore",
                                      u"BillDate",
                                      u"BillCode",
                                      u"Remark",
                                      u"UserName",
                                      u"SaleOrderCode",
                                      u"SaleCodeRemark",
                                      u"DiscountAmount",
                                      u"OweAmount",
                                      u"HisAmount",
                                      u"HisAmountRMB",
                                      u"SettleAcct",
                                      u"DisCountRate",
                                      u"BillAmountRMB",
                                      u"BillAmount",
                                      u"GetAmount",
                                      u"ProductName",
                                      u"ProductCode",
                                      u"UnitName",
                                      u"ItemCount",
                                      u"Price",
                                      u"OriginalPrice",
                                      u"DIsRate",
                                      u"Amount",
                                      u"ItemRemark",
                                      u"RowNo",
                                      u"Count"});
    PrintCatalogueAdd(db, u"进货单",
                      {u"CompanyName",  u"StoreName",     u"StoreAddr",      u"StoreLink",     u"Contact",
                       u"Tel",          u"Fax",           u"ProviderRemark", u"Email",         u"QQ",
                       u"Address",      u"PostCode",      u"InitAmount",     u"CurAmount",     u"Score",
                       u"CurScore",     u"BillDate",      u"BillCode",       u"Remark",        u"BillAmount",
                       u"SettleAcct",   u"BillAmountRMB", u"DiscountAmount", u"OweAmount",     u"HisAmount",
                       u"HisAmountRMB", u"DisCountRate",  u"GetAmount",      u"ProductName",   u"ProductCode",
                       u"UnitName",     u"ItemCount",     u"Price",          u"OriginalPrice", u"DIsRate",
                       u"Amount",       u"ItemRemark",    u"RowNo",          u"Count"});
    for (const char16_t* kind : {u"销售单列表", u"进货单列表"})
        PrintCatalogueAdd(db, kind,
                          {u"StoreName", u"StoreAddr", u"StoreLink", u"StartDate", u"EndDate", u"BillDate", u"BillCode",
                           u"SaleOrderCode", u"CompanyName", u"BillAmount", u"DiscountAmount", u"GetAmount", u"Remark",
                           u"SettleAcct", u"RowNo", u"SumInAmount", u"SumDiscountAmount", u"SumOutAmount"});
}

// The values the reader gives for a keyword of the kind, joined with "|" in its
// order; entry -1 reads every entry, 0 and above that EntryNo only. "<error>" when
// the reader fails.
inline std::string PrintReadBack(CppSQLite3DB& db, const CString& kind, const CString& keyword, long entry = -1)
{
    CSysBLL sys;
    CString error;
    CppSQLite3Query rows = sys.GetQueryData(db, kind, keyword, 0, entry, 0, error);
    if (rows.isNull())
        return "<error>";
    std::string text;
    bool first = true;
    for (; !rows.eof(); rows.nextRow(), first = false)
        text += (first ? "" : "|") + platform::WideToUtf8(CString(rows.getStringField(u"KeyWordValue")).str());
    return text;
}

// Every staged row as "entry name=value type kind", one a line, in staging order.
inline std::string PrintStagedRows(CppSQLite3DB& db)
{
    std::string text;
    CppSQLite3Query rows = mvbll::BoundQuery(
        db, u"SELECT EntryNo, KeyWordName, KeyWordValue, KeyWordType, BillType FROM SysPrintData ORDER BY ID");
    const auto utf8 = [&](int column) { return platform::WideToUtf8(CString(rows.getStringField(column)).str()); };
    for (; !rows.eof(); rows.nextRow())
        text +=
            std::to_string(rows.getIntField(0)) + " " + utf8(1) + "=" + utf8(2) + " " + utf8(3) + " " + utf8(4) + "\n";
    return text;
}

// The first staged row of the kind that the reader does not give back with its
// entry, value and type ("" when it gives them all), and a "RowNo" not stored as
// an integer or a row with a copy number: what the template would print wrong.
inline std::string PrintRowsTheReaderMisses(CppSQLite3DB& db, const CString& kind)
{
    CSysBLL sys;
    CppSQLite3Query staged = mvbll::BoundQuery(
        db,
        u"SELECT EntryNo, KeyWordName, KeyWordValue, KeyWordType, typeof(KeyWordValue), RecordNo IS NULL "
        u"FROM SysPrintData WHERE BillType = ? ORDER BY ID",
        kind);
    for (; !staged.eof(); staged.nextRow()) {
        const int entry = staged.getIntField(0);
        const CString name = staged.getStringField(1);
        const CString value = staged.getStringField(2);
        const CString type = staged.getStringField(3);
        const std::string where = platform::WideToUtf8(name.str()) + " of entry " + std::to_string(entry);
        if (name == u"RowNo" && CString(staged.getStringField(4)) != u"integer")
            return where + " is not an integer";
        if (staged.getIntField(5) != 1)
            return where + " has a copy number";
        CString error;
        CppSQLite3Query read = sys.GetQueryData(db, kind, name, 0, entry < 0 ? -1 : entry, 0, error);
        bool found = false;
        for (; !read.isNull() && !read.eof() && !found; read.nextRow())
            found = CString(read.getStringField(u"KeyWordValue")) == value &&
                    CString(read.getStringField(u"KeyWordType")) == type;
        if (!found)
            return where + " is not read back";
    }
    return "";
}

} // namespace oxa::test
