// The checks of the partner import without a window: the rows of a workbook,
// their cleaned fields, the amount's form and range, the line of a rejected row
// and the names already held by customers and suppliers.
#pragma once

#include <platform/CString.h>

#include <map>
#include <string>

namespace platform::kits {
class WorkbookSheet;
}

namespace partnerimport {

// What differs between the customer and the supplier import.
struct ImportTexts {
    int nType;                     // 1 customers, 2 suppliers
    const char16_t* pszEmptyName;  // reason of a row without a name
    const char16_t* pszOutOfRange; // reason of an amount out of range
    const char16_t* pszUpdateFailed;
    const char16_t* pszFailedTitle; // title of the export of rejected rows
    const char16_t* pszFailedHeader;
    int nExceptionIcon;
};

// The texts of the type (1 customers, anything else suppliers).
const ImportTexts& TextsFor(int nType);

inline constexpr const char16_t* kNameOfOtherType = u"请输入与客户或供应商不重复的名称！";

// The longest text kept of each column.
inline constexpr int kNameMax = 50;
inline constexpr int kLinkmanMax = 100;
inline constexpr int kShortMax = 30;
inline constexpr int kAddrMax = 100;
inline constexpr int kRemarkMax = 100; // the card keeps as much, for both types

struct PartnerRow {
    CString strName, strLinkman, strTel, strFax, strMail, strQQ, strAddr, strPostcode, strAmount, strRemark;
};

// The ten cells of a row from the column, cut and cleaned.
PartnerRow ReadPartnerRow(const platform::kits::WorkbookSheet& sheet, long nRow, long nColumn);

// The amount as the import sends it: a number text written "%.02f", else "0".
CString FormatImportAmount(const CString& strAmount);
// Whether the whole-number part of a formatted amount lies within ±999999999.
bool IsAmountInRange(const CString& strFormatted);

// "'name|linkman|...|remark|reason" ("|" in a field is already "｜" after cleaning).
CString RejectLine(const PartnerRow& row, const CString& strReason);

// The stored partners' names by type; a name maps to the lowest id that holds it.
class PartnerNameBook {
  public:
    void Add(int nType, int nId, const CString& strName);
    // The lowest id of the type with exactly this name; 0 when none.
    int Find(int nType, const CString& strName) const;
    // Whether a partner of the other of the two types holds the name.
    bool HeldByOtherType(int nType, const CString& strName) const;

  private:
    std::map<std::u16string, int> m_names[2];
};

} // namespace partnerimport
