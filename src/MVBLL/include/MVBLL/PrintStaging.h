// The one way the library stages a print value: a bound insert into SysPrintData
// (EntryNo, KeyWordName, KeyWordValue, BillType, KeyWordType). Every print writer
// goes through it, so the row form stays the same for the template reader:
//
//     mvbll::Statements st(db);
//     mvbll::PrintStaging stage(st, u"销售单");
//     stage.Text(mvbll::kPrintHeader, u"BillCode", code);
//     stage.Number(1, u"ItemCount", count, mvbll::PrintType::Count);
//     stage.RowNo(1);
//
// The wrapper's exception passes through; the caller makes the fill one unit.
#pragma once

#include <MVBLL/Statements.h>

#include <platform/CString.h>

#include <utility>

class CppSQLite3DB;

namespace mvbll {

// EntryNo of a single value of the printout (header, partner block, totals).
inline constexpr int kPrintHeader = -1;

// The template's value types (KeyWordType).
enum class PrintType { Text, Money, Count, Price };
const char16_t* PrintTypeName(PrintType type);

class PrintStaging {
  public:
    // billType: the print kind, the same in every row of this writer; recordNo: the
    // copy its rows belong to (RecordNo), 0 for none.
    PrintStaging(Statements& st, CString billType, int recordNo = 0)
        : m_st(st), m_billType(std::move(billType)), m_recordNo(recordNo)
    {
    }

    void Text(int entryNo, const char16_t* name, const CString& value, PrintType type = PrintType::Text);
    // A computed number, "%.08lf".
    void Number(int entryNo, const char16_t* name, double value, PrintType type);
    // "RowNo" of entry n: the value n stored as an integer, type "varchar".
    void RowNo(int entryNo);

    Statements& statements() { return m_st; }
    const CString& billType() const { return m_billType; }

  private:
    Statements& m_st;
    CString m_billType;
    int m_recordNo;
};

// The store header of the first SystemInfo row ("StoreName", "StoreAddr",
// "StoreLink"); false, nothing staged, without one.
bool StageStoreBlock(PrintStaging& stage, int entryNo = kPrintHeader);

// The partner block of the first enabled partner of the type and name, its remark
// staged under remarkName; the partner's CurAmount, or false without one.
struct PartnerBlock {
    bool found = false;
    double curAmount = 0.0;
};
PartnerBlock StagePartnerBlock(PrintStaging& stage, int companyType, const CString& companyName,
                               const char16_t* remarkName);

} // namespace mvbll
