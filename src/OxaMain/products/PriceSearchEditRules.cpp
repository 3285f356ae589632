// The price search editor's rules without a window.
#include "products/PriceSearchEditRules.h"

#include "framework/Utils.h"

#include <platform/CRuntime.h>

namespace pricesearchedit {

namespace {

CString Upper(CString text)
{
    text.MakeUpper();
    return text;
}

} // namespace

// The row is written only after both checks pass, so a FALSE leaves the caller's EditRow as it
// was.
bool ReadEditRow(const CString& strRow, EditRow& row)
{
    if (strRow.IsEmpty())
        return false;
    CStringArray fields;
    if (CUtils::SplitString(strRow, u'~', fields) < kRowFieldsRead)
        return false;
    row.strName = fields[0];
    row.strStock = fields[1];
    row.strUnit = fields[2];
    row.strPurPrice = fields[3];
    row.strTradePrice = fields[4];
    row.strSalePrice = fields[5];
    // Field 7 is skipped. Text that is no number gives id 0 here rather than a failure, so a TRUE
    // does not prove a usable id.
    row.nId = _wtoi(fields[6].GetString());
    row.strRefPrice = fields[8];
    row.strCode = fields[9];
    row.strUnit2 = fields[10];
    row.strRatio = fields[11];
    row.strMaxStock = fields[12];
    row.strMinStock = fields[13];
    return true;
}

bool UnitsClash(const CString& strUnit, const CString& strUnit2)
{
    // The comparison is exact, so units that differ only in letter case do not clash.
    return !strUnit.IsEmpty() && strUnit2 == strUnit;
}

Verdict JudgeLookup(int nSelfId, const CString& strCode, const CString& strName, const FoundProduct& found)
{
    if (found.nId <= 0)
        return Verdict::Save;
    const bool bSameName = Upper(found.strName) == Upper(strName);
    // The edited product matching itself is no duplicate. If its name changed, though, this match
    // says nothing about other products with the new name, so a second look-up has to settle it
    // through NewNameTaken.
    if (found.nId == nSelfId)
        return bSameName ? Verdict::Save : Verdict::CheckNewName;
    // This test must stay ahead of the name tests: with a code entered, even a stopped product of
    // the same name ends as CodeTaken, and the offer to re-enable is kept for entries without a
    // code.
    if (!strCode.IsEmpty())
        return Verdict::CodeTaken;
    if (bSameName && found.nIsStop == 1)
        return Verdict::AskToReenable;
    // Another product whose name differs but for the letter case counts as the same name too.
    return Verdict::NameTaken;
}

bool NewNameTaken(int nSelfId, const FoundProduct& found)
{
    return found.nId > 0 && found.nId != nSelfId;
}

CString NameTakenByRenameText(const CString& strName)
{
    CString text;
    text.Format(u"货品已存在，请确认！\r\n品名规格[%s]！", Upper(strName).GetString());
    return text;
}

CString CodeTakenText(const CString& strFoundName)
{
    CString text;
    text.Format(u"货品代码重复，请确认！\r\n品名规格[%s]！", strFoundName.GetString());
    return text;
}

CString NameTakenText(const CString& strFoundName)
{
    CString text;
    text.Format(u"货品重复，请确认！\r\n品名规格[%s]！", strFoundName.GetString());
    return text;
}

// Each take() places one field and moves x past it and the gap. With codes the code edit is 2 to
// 102 and the name 104 to 367; without them the name alone is 2 to 365, so every later field sits
// 2 pixels further left.
StripLayout LayOutStrip(int nClientWidth, bool bProductCodes)
{
    constexpr int kHeight = 24;
    constexpr int kGap = 2;
    StripLayout layout;
    int x = 2;
    auto take = [&](CRect& rc, int nWidth) {
        rc = CRect(x, 0, x + nWidth, kHeight);
        x += nWidth + kGap;
    };
    const int nCodeWidth = bProductCodes ? 100 : 0;
    if (bProductCodes)
        take(layout.rcCode, nCodeWidth);
    take(layout.rcName, 363 - nCodeWidth);
    take(layout.rcStock, 80);
    take(layout.rcUnit, 35);
    take(layout.rcPurPrice, 85);
    take(layout.rcTradePrice, 85);
    take(layout.rcSalePrice, 85);
    // The save button hangs on the client's right edge and does not follow x.
    layout.rcSave = CRect(nClientWidth - 5 - 50, 0, nClientWidth - 5, 25);
    return layout;
}

} // namespace pricesearchedit
