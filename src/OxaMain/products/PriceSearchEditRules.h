// The price search editor's rules without a window: the row fields it reads, the
// unit check, what the duplicate look-ups decide and the strip's layout.
#pragma once

#include <platform/CString.h>
#include <platform/Geometry.h>

namespace pricesearchedit {

// The fields 0 to 13 of a PriceSearchRowRecord that the editor reads.
struct EditRow {
    CString strName;      // 0
    CString strStock;     // 1
    CString strUnit;      // 2
    CString strPurPrice;  // 3
    CString strTradePrice; // 4
    CString strSalePrice; // 5
    int nId = 0;          // 6
    CString strRefPrice;  // 8
    CString strCode;      // 9
    CString strUnit2;     // 10
    CString strRatio;     // 11
    CString strMaxStock;  // 12
    CString strMinStock;  // 13
};

inline constexpr int kRowFieldsRead = 14;

// FALSE for an empty text or one of fewer than 14 "~"-separated fields.
bool ReadEditRow(const CString& strRow, EditRow& row);

// The main and the auxiliary unit may not be the same unit (both empty is fine).
bool UnitsClash(const CString& strUnit, const CString& strUnit2);

// What "product.r" found for the entered code and name.
struct FoundProduct {
    int nId = 0;
    CString strName;
    int nIsStop = 0;
};

enum class Verdict {
    Save,             // nothing else matches: write the product
    CheckNewName,     // the edited product itself, renamed: look the new name up alone
    CodeTaken,        // another product matched while a code was given
    AskToReenable,    // a stopped product of the same name, no code given
    NameTaken,        // a live product of the same name, no code given
};

// The first look-up's verdict for the product nSelfId with the entered (cleaned) code and name.
Verdict JudgeLookup(int nSelfId, const CString& strCode, const CString& strName, const FoundProduct& found);
// The second look-up (the new name alone): TRUE when another product has it.
bool NewNameTaken(int nSelfId, const FoundProduct& found);

// The refusal texts.
CString NameTakenByRenameText(const CString& strName); // the entered name, upper-cased
CString CodeTakenText(const CString& strFoundName);
CString NameTakenText(const CString& strFoundName);
inline constexpr const char16_t* kEmptyNameText = u"品名规格不能为空，请确认！";
inline constexpr const char16_t* kSameUnitsText = u"您保存的货品的主计量单位与辅助计量单位相同，请确认！";
inline constexpr const char16_t* kReenableCaption = u"启用货品";
inline constexpr const char16_t* kReenableQuestion = u"货品已存在，但已经停用，是否立即启用？";

// The places in the client rectangle, left to right, 2 pixels apart.
struct StripLayout {
    CRect rcCode; // empty without product codes
    CRect rcName;
    CRect rcStock;
    CRect rcUnit;
    CRect rcPurPrice; // the "***" edit takes the same place
    CRect rcTradePrice;
    CRect rcSalePrice;
    CRect rcSave;
};
StripLayout LayOutStrip(int nClientWidth, bool bProductCodes);

} // namespace pricesearchedit
