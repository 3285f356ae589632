// Bill numbers per kind and month (BillCode) and the next code after a code.
#include <MVBLL/Bound.h>
#include <MVBLL/LibraryMessage.h>
#include <MVBLL/SysBLL.h>

#include <platform/CppSQLite3.h>
#include <platform/mfc/MessageBox.h>

namespace {

// "2014-05-06" and "20140506" both give "201405"; a short text is the month as it is.
CString MonthOf(CString billDate)
{
    billDate.Remove(u'-');
    return billDate.GetLength() < 7 ? billDate : billDate.Left(6);
}

// The prefix of the kind's earliest row in any month; empty for a kind never numbered.
CString PrefixOfKind(CppSQLite3DB& db, const CString& kind)
{
    return mvbll::BoundScalarText(db, u"SELECT IFNULL(PreCode, '') FROM BillCode WHERE BillType = ? ORDER BY rowid LIMIT 1",
                                  kind);
}

} // namespace

CString CSysBLL::GetBillCode(CppSQLite3DB& db, CString billKind, CString billDate)
{
    const CString month = MonthOf(billDate);
    try {
        CString prefix;
        int number = 1;
        CppSQLite3Query last = mvbll::BoundQuery(
            db, u"SELECT PreCode, LastNO FROM BillCode WHERE BillType = ? AND YearMonth = ? "
                u"ORDER BY CAST(LastNO AS INTEGER) DESC LIMIT 1",
            billKind, month);
        if (!last.eof()) {
            prefix = last.getStringField(u"PreCode");
            number = last.getIntField(u"LastNO") + 1;
            last.finalize();
        } else {
            last.finalize();
            prefix = PrefixOfKind(db, billKind);
            mvbll::BoundDML(db, u"INSERT INTO BillCode(BillType, PreCode, YearMonth, LastNO) VALUES (?, ?, ?, 0)",
                            billKind, prefix, month);
        }
        CString code;
        code.Format(u"%s%s%04d", prefix, month, number);
        return code;
    } catch (const CppSQLite3Exception& e) {
        // A number built from a half-read row could repeat a stored bill's number.
        LibraryMessageBox(e.errorMessage(), MB_OK);
        return CString();
    }
}

int CSysBLL::UpDateBillCode(CppSQLite3DB& db, CString billKind, CString billDate)
{
    const CString month = MonthOf(billDate);
    const int changed = mvbll::BoundDML(db, u"UPDATE BillCode SET LastNO = LastNO + 1 WHERE BillType = ? AND YearMonth = ?",
                                        billKind, month);
    if (changed > 0)
        return changed;
    // A bill saved without a proposal first: the month starts at this bill.
    return mvbll::BoundDML(db, u"INSERT INTO BillCode(BillType, PreCode, YearMonth, LastNO) VALUES (?, ?, ?, 1)",
                           billKind, PrefixOfKind(db, billKind), month);
}

CString CSysBLL::GetNewCode(CString code)
{
    code.Trim();
    int start = code.GetLength();
    while (start > 0 && code[start - 1] >= u'0' && code[start - 1] <= u'9')
        --start;
    if (start == code.GetLength())
        return CString();
    // Stepped as text, so a run of any length counts on: 0099 -> 0100, 999 -> 1000.
    std::u16string digits = code.Mid(start).str();
    int i = static_cast<int>(digits.size()) - 1;
    for (; i >= 0 && digits[i] == u'9'; --i)
        digits[i] = u'0';
    if (i >= 0)
        ++digits[i];
    else
        digits.insert(digits.begin(), u'1');
    return code.Left(start) + CString(digits);
}
