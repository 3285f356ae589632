// The settlement accounts page's rules over plain values: the accounts of an
// "acct.q" reply, the fixed account names and what their rows offer, the checks
// of a save (names without spaces, the bank pair, the typed balance), the search
// keyword, the total and the printed rows. No window here.
#pragma once

#include "client/PrintVariableMap.h"

#include <platform/CString.h>

#include <json/value.h>

#include <vector>

namespace clearanceaccount {

// The columns the page asks of "acct.q", in the order the grid takes them.
inline constexpr const char16_t* kQueryFields = u"id,name,bank_name,bank_code,cur_amt,init_amt,is_sys";

struct Account {
    int nId = 0;
    CString strName, strBankName, strBankCode;
    double dCurAmt = 0, dInitAmt = 0;
    int nIsSys = 0;
};

// The rows of an "acct.q" reply in the order received, the columns found by name
// in "flds"; none for a null reply.
std::vector<Account> AccountsOfReply(const Json::Value& reply);

// ---- the fixed names (by the exact name, never by "is_sys") ----

// 现金, 银行存款, POS收银账户, 微信, 支付宝: only their balance can change, they cannot be deleted.
bool IsDefaultAccountName(const CString& strName);
// 拉卡拉, 杰博实, 新大陆: listed, never changed nor deleted, refused as a new name.
bool IsCardTerminalName(const CString& strName);

// The button cells of a row: 删除 and 修改 for an ordinary account, 修改 alone for a
// default one, none for a card terminal's.
struct RowButtons {
    bool bDelete = false;
    bool bChange = false;
};
RowButtons ButtonsOfName(const CString& strName);

// ---- saving ----

// The name as the checks see it: every space (U+0020) removed. It is saved as typed.
CString NameForChecks(const CString& strName);

// The typed current balance as a number: "￥", "$", "€", the system's own
// currency symbol (strSystemSymbol, may be empty) and "," removed and outer
// blanks trimmed, what is left must be a plain decimal number (a sign, digits,
// at most one point, at least one digit). False for anything else (letters, inner
// spaces, an empty field): such a balance is refused, never saved as 0. The
// value is rounded to nDecimals.
bool ReadBalance(const CString& strTyped, const CString& strSystemSymbol, int nDecimals, double& dValue);

// What the panel holds at a save.
struct PanelInput {
    CString strName, strBankName, strBankCode, strBalance;
};

// The first input error of a save, before anything is asked of the store, in
// the order checked: the name, the bank pair, the balance.
enum class InputError { None, EmptyName, BankCodeMissing, BankNameMissing, BadBalance };
InputError FirstInputError(const PanelInput& input, const CString& strSystemSymbol);
// The balloon of an error ("" for None).
CString InputErrorText(InputError error);

// A new account is always looked up by name; a changed one only when its name
// (without spaces) differs from the name the panel was opened with.
bool NeedsExistenceCheck(bool bExisting, const CString& strNameForChecks, const CString& strNameInEdit);
// The balloon of a name taken: "%s 结算账户已经存在，请输入其他账户名称".
CString NameTakenText(const CString& strNameForChecks);
// "与系统默认结算账户冲突，请重新输入！"
inline constexpr const char16_t* kTerminalConflictText = u"与系统默认结算账户冲突，请重新输入！";

// ---- the search box ----

// The keyword of the search box's text: empty while the box shows its hint,
// otherwise the text without outer blanks.
CString SearchKeyword(const CString& strBoxText, const CString& strHint);
// The name holds the keyword (ASCII letters in either case); every name holds an empty one.
bool NameHoldsKeyword(const CString& strName, const CString& strKeyword);
// The accounts the list shows for the keyword, in their order.
std::vector<Account> AccountsShown(const std::vector<Account>& accounts, const CString& strKeyword);

// ---- total and print ----

// The sum of the balances shown, rounded to nDecimals.
double TotalOfBalances(const std::vector<double>& balances, int nDecimals = 2);

// One printed row as the grid shows it.
struct PrintedAccount {
    CString strName, strBankName, strBankCode;
    double dCurAmt = 0;
};
// RowNo, SettleAcctName, BankName, BankNo ("varchar") and CurAmount (written with
// strMoneyFormat, "varMoneyfloat" with the symbol option, else "varchar") for
// rows 1, 2, …; answers the number of rows put.
int PutPrintedAccounts(PrintVariableMap& vars, const std::vector<PrintedAccount>& rows, bool bUseSymbol,
                       const CString& strMoneyFormat);

} // namespace clearanceaccount
