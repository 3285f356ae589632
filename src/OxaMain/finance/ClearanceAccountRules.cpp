/*
 * Turns account replies, typed panel texts and balances into plain results the page can show, save
 * or print; nothing is kept here between calls. A reply becomes Account records, AccountsShown
 * narrows them by the keyword, and ButtonsOfName decides from the name alone what each row offers.
 * For a save, FirstInputError comes first, then NeedsExistenceCheck tells whether the name must be
 * looked up. FirstInputError discards the balance it parses, so a caller that needs the number
 * calls ReadBalance itself.
 */
#include "finance/ClearanceAccountRules.h"

#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"
#include "client/ReplyHelpers.h"
#include "framework/CompSelectDlg.h"
#include "framework/Utils.h"

#include <platform/CRuntime.h>

#include <cmath>

namespace clearanceaccount {

namespace {

bool IsAsciiDigit(char16_t ch)
{
    return ch >= u'0' && ch <= u'9';
}

char16_t AsciiLower(char16_t ch)
{
    // Only A to Z change; Chinese and accented letters pass through. The cast is needed because
    // char16_t arithmetic yields an int.
    return ch >= u'A' && ch <= u'Z' ? static_cast<char16_t>(ch - u'A' + u'a') : ch;
}

double Rounded(double dValue, int nDecimals)
{
    // Rounds by writing the number out and reading it back, so the value equals the text
    // FormatNumber makes of it.
    return wcstod(CUtils::FormatNumber(dValue, nDecimals).GetString(), nullptr);
}

// A sign, digits with at most one point, at least one digit; nothing else.
bool IsPlainDecimal(const CString& strText)
{
    int nDigits = 0;
    int nPoints = 0;
    // "-12.5", ".5" and "5." pass. "1-2" fails because a sign may stand at index 0 only, "1.2.3"
    // has two points, "." has no digit, and "1e5" fails at the letter although wcstod would take
    // it.
    for (int i = 0; i < strText.GetLength(); ++i) {
        const char16_t ch = strText[i];
        if (IsAsciiDigit(ch))
            ++nDigits;
        else if (ch == u'.')
            ++nPoints;
        else if (i != 0 || (ch != u'-' && ch != u'+'))
            return false;
    }
    return nDigits > 0 && nPoints <= 1;
}

} // namespace

std::vector<Account> AccountsOfReply(const Json::Value& reply)
{
    std::vector<Account> accounts;
    const ReplyColumns at(reply);
    const int nId = at(u"id"), nName = at(u"name"), nBankName = at(u"bank_name"), nBankCode = at(u"bank_code");
    const int nCurAmt = at(u"cur_amt"), nInitAmt = at(u"init_amt"), nIsSys = at(u"is_sys");
    for (const Json::Value& row : ReplyRows(reply)) {
        Account account;
        account.nId = JsonInt(RowCell(row, nId));
        account.strName = JsonText(RowCell(row, nName));
        account.strBankName = JsonText(RowCell(row, nBankName));
        account.strBankCode = JsonText(RowCell(row, nBankCode));
        account.dCurAmt = JsonReal(RowCell(row, nCurAmt));
        account.dInitAmt = JsonReal(RowCell(row, nInitAmt));
        account.nIsSys = JsonInt(RowCell(row, nIsSys));
        accounts.push_back(account);
    }
    return accounts;
}

bool IsDefaultAccountName(const CString& strName)
{
    // The comparison is case-sensitive: "pos收银账户" is an ordinary name.
    for (const char16_t* name : {u"现金", u"银行存款", u"POS收银账户", u"微信", u"支付宝"}) {
        if (strName == name)
            return true;
    }
    return false;
}

bool IsCardTerminalName(const CString& strName)
{
    return CCompSelectDlg::IsTerminalAccount(strName);
}

RowButtons ButtonsOfName(const CString& strName)
{
    // The terminal names are tested first, and the empty braces leave both flags at their default
    // of false. In the later returns the order is delete, change.
    if (IsCardTerminalName(strName))
        return {};
    if (IsDefaultAccountName(strName))
        return {false, true};
    return {true, true};
}

CString NameForChecks(const CString& strName)
{
    CString strText = strName;
    // Tabs and full-width spaces stay. "A B" and "AB" are one name to the checks.
    strText.Remove(u' ');
    return strText;
}

bool ReadBalance(const CString& strTyped, const CString& strSystemSymbol, int nDecimals, double& dValue)
{
    CString strText = strTyped;
    // The system's symbol first: it may hold one of the others ("HK$").
    if (!strSystemSymbol.IsEmpty())
        strText.Replace(strSystemSymbol.GetString(), u"");
    // With the symbol "HK$", "HK$1,234.50" has become "1,234.50" by now and ends as 1234.5. Had
    // "$" gone first, "HK" would be left over and the balance refused.
    CUtils::StripMoneySymbols(strText);
    strText.Remove(u'€');
    strText.Trim();
    // This has to precede wcstod, which stops at the first character it can't read: "12abc" would
    // pass as 12 and an empty text as 0. On false dValue is left untouched.
    if (!IsPlainDecimal(strText))
        return false;
    dValue = Rounded(wcstod(strText.GetString(), nullptr), nDecimals);
    return true;
}

InputError FirstInputError(const PanelInput& input, const CString& strSystemSymbol)
{
    // A name of nothing but spaces counts as empty.
    if (NameForChecks(input.strName).IsEmpty())
        return InputError::EmptyName;
    // The two bank tests together let a pair through when both fields are filled or both are
    // empty.
    if (!input.strBankName.IsEmpty() && input.strBankCode.IsEmpty())
        return InputError::BankCodeMissing;
    if (!input.strBankCode.IsEmpty() && input.strBankName.IsEmpty())
        return InputError::BankNameMissing;
    double dBalance = 0;
    if (!ReadBalance(input.strBalance, strSystemSymbol, 2, dBalance))
        return InputError::BadBalance;
    return InputError::None;
}

CString InputErrorText(InputError error)
{
    switch (error) {
    case InputError::EmptyName:
        return u"请输入账户名称";
    case InputError::BankCodeMissing:
        return u"银行名称非空，请输入银行账号";
    case InputError::BankNameMissing:
        return u"银行账号非空，请输入银行名称";
    case InputError::BadBalance:
        return u"请输入正确的当前余额";
    case InputError::None:
        break;
    }
    return CString();
}

bool NeedsExistenceCheck(bool bExisting, const CString& strNameForChecks, const CString& strNameInEdit)
{
    // An existing account whose name is unchanged skips the lookup, which could otherwise find
    // that same account and report its name as taken.
    return !bExisting || strNameForChecks != strNameInEdit;
}

CString NameTakenText(const CString& strNameForChecks)
{
    CString strText;
    strText.Format(u"%s 结算账户已经存在，请输入其他账户名称", strNameForChecks.GetString());
    return strText;
}

CString SearchKeyword(const CString& strBoxText, const CString& strHint)
{
    // Compared before trimming, so the hint's exact text gives an empty keyword even if someone
    // typed it.
    if (strBoxText == strHint)
        return CString();
    CString strKeyword = strBoxText;
    strKeyword.Trim();
    return strKeyword;
}

bool NameHoldsKeyword(const CString& strName, const CString& strKeyword)
{
    if (strKeyword.IsEmpty())
        return true;
    CString strHay;
    CString strNeedle;
    // Both sides are lowered in copies, so "pos" finds "POS收银账户" and the stored name keeps its
    // letters.
    for (int i = 0; i < strName.GetLength(); ++i)
        strHay += AsciiLower(strName[i]);
    for (int i = 0; i < strKeyword.GetLength(); ++i)
        strNeedle += AsciiLower(strKeyword[i]);
    return strHay.Find(strNeedle) >= 0;
}

std::vector<Account> AccountsShown(const std::vector<Account>& accounts, const CString& strKeyword)
{
    std::vector<Account> shown;
    for (const Account& account : accounts) {
        if (NameHoldsKeyword(account.strName, strKeyword))
            shown.push_back(account);
    }
    return shown;
}

double TotalOfBalances(const std::vector<double>& balances, int nDecimals)
{
    double dSum = 0;
    for (double dBalance : balances)
        dSum += dBalance;
    // Rounding once, after the sum, drops the binary residue: 0.1 + 0.2 adds up to slightly more
    // than 0.3 and comes out as 0.3.
    return Rounded(dSum, nDecimals);
}

int PutPrintedAccounts(PrintVariableMap& vars, const std::vector<PrintedAccount>& rows, bool bUseSymbol,
                       const CString& strMoneyFormat)
{
    // The format receives exactly one double, so it must hold one floating-point conversion. The
    // fallback writes 12.5 as "12.50".
    const CString strFormat = strMoneyFormat.IsEmpty() ? CString(u"%.02f") : strMoneyFormat;
    const CString strMoneyType = bUseSymbol ? u"varMoneyfloat" : u"varchar";
    int nRow = 0;
    for (const PrintedAccount& row : rows) {
        ++nRow;
        CString strRow;
        // The row number is both the key that ties a row's five variables together and the value
        // of RowNo.
        strRow.Format(u"%d", nRow);
        CString strAmount;
        strAmount.Format(strFormat.GetString(), row.dCurAmt);
        CMVGetJsonData::SetPrintVariable(strRow, u"RowNo", strRow, u"varchar", vars);
        CMVGetJsonData::SetPrintVariable(strRow, u"SettleAcctName", row.strName, u"varchar", vars);
        CMVGetJsonData::SetPrintVariable(strRow, u"BankName", row.strBankName, u"varchar", vars);
        CMVGetJsonData::SetPrintVariable(strRow, u"BankNo", row.strBankCode, u"varchar", vars);
        CMVGetJsonData::SetPrintVariable(strRow, u"CurAmount", strAmount, strMoneyType, vars);
    }
    return nRow;
}

} // namespace clearanceaccount
