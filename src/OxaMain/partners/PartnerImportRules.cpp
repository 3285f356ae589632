/*
 * Turns a sheet row into the fields the import sends, judges its amount, and keeps the names that
 * decide whether a row is added, updated or refused. ReadPartnerRow cuts and cleans the cells
 * first; the amount then goes through FormatImportAmount and only after that to IsAmountInRange,
 * which relies on the formatted text. A refused row becomes one "|" separated line with its reason
 * at the end. The name book keeps one map per type, shared by its adding and its lookups.
 */
#include "partners/PartnerImportRules.h"

#include "client/MVGetJsonData.h"
#include "framework/Utils.h"

#include <platform/CRuntime.h>
#include <platform/kits/WorkbookReader.h>

namespace partnerimport {

namespace {

// The titles in the header follow the field order of RejectLine, with the reason last, so a column
// added or moved in one has to change in the other and in both tables.
constexpr ImportTexts kCustomerTexts{
    1,
    u"客户名称为空！",
    u"应收款错误，超出范围！",
    u"更新客户欠款信息失败",
    u"导入失败的客户欠款",
    u"客户名称,联系人,联系电话,传真号码,电子邮箱,QQ号码,联系地址,邮政编码,应收款,备注,失败原因",
    48};

constexpr ImportTexts kSupplierTexts{
    2,
    u"供应商名称为空！",
    u"应付款错误，超过范围！",
    u"更新供应商信息错误！",
    u"导入失败的供应商欠款",
    u"供应商名称,联系人,联系电话,传真号码,电子邮箱,QQ号码,联系地址,邮政编码,应付款,备注,失败原因",
    64};

// Any type but 1 lands in slot 1, which is why Add and Find turn away types other than 1 and 2
// before they call this.
int Slot(int nType)
{
    return nType == 1 ? 0 : 1;
}

} // namespace

const ImportTexts& TextsFor(int nType)
{
    return nType == 1 ? kCustomerTexts : kSupplierTexts;
}

PartnerRow ReadPartnerRow(const platform::kits::WorkbookSheet& sheet, long nRow, long nColumn)
{
    const auto text = [&](int offset, int max) {
        return CUtils::GetExcelCellText(sheet, nRow, nColumn + offset, max, TRUE);
    };
    PartnerRow row;
    row.strName = CUtils::GetExcelCellText50(sheet, nRow, nColumn, TRUE);
    row.strLinkman = text(1, kLinkmanMax);
    row.strTel = text(2, kShortMax);
    row.strFax = text(3, kShortMax);
    row.strMail = text(4, kShortMax);
    row.strQQ = text(5, kShortMax);
    row.strAddr = text(6, kAddrMax);
    row.strPostcode = text(7, kShortMax);
    row.strAmount = CUtils::GetExcelCellText(sheet, nRow, nColumn + 8, 0, FALSE);
    row.strRemark = text(9, kRemarkMax);
    // The amount is cleaned as well, and all of it before any check, so names are looked up and
    // rejected lines are joined in their cleaned form.
    for (CString* field : {&row.strName, &row.strLinkman, &row.strTel, &row.strFax, &row.strMail, &row.strQQ,
                           &row.strAddr, &row.strPostcode, &row.strAmount, &row.strRemark})
        CMVGetJsonData::CleanInputText(*field);
    return row;
}

// Writes two decimals, so "1234.567" becomes "1234.57". The fallback "0" has no decimals, which
// the range check accepts.
CString FormatImportAmount(const CString& strAmount)
{
    if (!CUtils::IsNumber(strAmount))
        return u"0";
    CString text;
    text.Format(u"%.02f", _wtof(strAmount));
    return text;
}

// Counts the significant digits before the point. "-0012.50" skips the sign and two zeros, counts
// 2 and passes; "1000000000.00" counts 10 and fails. An empty text counts 0 and passes.
bool IsAmountInRange(const CString& strFormatted)
{
    int i = 0;
    if (i < strFormatted.GetLength() && strFormatted[i] == u'-')
        ++i;
    int digits = 0;
    for (; i < strFormatted.GetLength() && strFormatted[i] != u'.'; ++i) {
        // A second sign or a letter before the point fails here. What follows the point is not
        // looked at.
        if (strFormatted[i] < u'0' || strFormatted[i] > u'9')
            return false;
        if (digits > 0 || strFormatted[i] != u'0')
            ++digits; // leading zeros do not count
    }
    return digits <= 9;
}

CString RejectLine(const PartnerRow& row, const CString& strReason)
{
    CString line;
    line.Format(u"'%s|%s|%s|%s|%s|%s|%s|%s|%s|%s|%s", row.strName.GetString(), row.strLinkman.GetString(),
                row.strTel.GetString(), row.strFax.GetString(), row.strMail.GetString(), row.strQQ.GetString(),
                row.strAddr.GetString(), row.strPostcode.GetString(), row.strAmount.GetString(),
                row.strRemark.GetString(), strReason.GetString());
    return line;
}

void PartnerNameBook::Add(int nType, int nId, const CString& strName)
{
    // Ids of zero or less are kept out because Find uses 0 to say that no partner has the name.
    if (nId <= 0 || (nType != 1 && nType != 2))
        return;
    auto& names = m_names[Slot(nType)];
    // An existing entry is left alone by emplace, so the lower id has to be written by hand: 7
    // then 3 ends as 3, while 3 then 7 stays 3.
    const auto [it, added] = names.emplace(strName.str(), nId);
    if (!added && nId < it->second)
        it->second = nId;
}

int PartnerNameBook::Find(int nType, const CString& strName) const
{
    if (nType != 1 && nType != 2)
        return 0;
    const auto& names = m_names[Slot(nType)];
    const auto it = names.find(strName.str());
    return it == names.end() ? 0 : it->second;
}

bool PartnerNameBook::HeldByOtherType(int nType, const CString& strName) const
{
    return Find(nType == 1 ? 2 : 1, strName) > 0;
}

} // namespace partnerimport
