// What every conversion step writes the same way: texts as SQL literals, ids
// and kinds as integers, the today stamp, the digests, the pinyin codes and the
// number texts. A value that cannot be written safely throws
// CppSQLite3Exception, so the step ends through its own failure text.
#pragma once

#include <platform/CString.h>
#include <platform/CppSQLite3.h>

#include <functional>
#include <set>

class COXAUpdateDlg;
class CVantorWTS;

namespace olddata {

// 'text' with each single quote doubled; a NUL in the text throws.
CString Literal(const CString& strText);

// An id or kind column read as an integer: an integer, or a text or real that
// is exactly one. NULL or empty reads as nullValue; anything else throws
// naming the column (the step fails, nothing is guessed).
long long IntField(CppSQLite3Query& q, const char16_t* name, long long nullValue = 0);
// A number column: NULL, empty or not a number reads as nullValue.
double NumberField(CppSQLite3Query& q, const char16_t* name, double nullValue = 0.0);
// A text column after StripInvalidChars.
CString CleanField(CppSQLite3Query& q, const char16_t* name);

// The current local date as "%Y-%m-%d 00:00:01".
CString TodayStamp();
// The digest of the texts joined with nothing between them (GetMd5Text).
CString Digest(const CString& strJoined);
// A new GUID of the utility object (CreateUserGUID, no suffix) reversed
// character by character, without its "-": the sync guids of converted rows
// that have no name to digest, and the money-bill keys.
CString ReversedGuid(CVantorWTS& wts);
// GetFirstPY of the text, lower-cased (LowerCaseLetters); cut to nLimit
// characters when nLimit > 0.
CString PinyinCode(const CString& strText, int nLimit = 0);
// The number through a printf format of the main window ("%.02f").
CString FormatWith(const CString& strFormat, double value);
// Whether the table exists in the connection's database.
bool HasTable(CppSQLite3DB& db, const char16_t* table);
// Whether the table has the column.
bool HasColumn(CppSQLite3DB& db, const char16_t* table, const char16_t* column);

// The ledger's settlement accounts, all of which the account step converts
// under their own ids: a money row keeps its old account, and only a row whose
// account is not among them (none, or one since removed) goes to the cash
// account 1, so each account's balance is its opening plus its own rows.
class KeptAccounts {
  public:
    explicit KeptAccounts(CppSQLite3DB& db);
    long long For(long long oldAcctId) const;

  private:
    std::set<long long> m_ids;
};

// A step's body under its failure texts: a database error gives
// "<subject>出错！错误：<message>", any other exception "<subject>出错!Error code:<n>"
// (the last system error), each through the dialog's StepMessage; both answer FALSE.
BOOL Guarded(COXAUpdateDlg& dlg, const CString& strSubject, const std::function<BOOL()>& body);
// An at-once change or look-up on the copy failed: its error through StepMessage, FALSE.
BOOL StoreFailed(COXAUpdateDlg& dlg);

} // namespace olddata
