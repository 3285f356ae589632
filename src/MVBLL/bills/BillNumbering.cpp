// The number of a bill being saved: proposed by the monthly counter, checked
// against the bill table, stepped past clashes.
#include <MVBLL/BillNumbering.h>
#include <MVBLL/LockMgr.h>
#include <MVBLL/OrderSaleBLL.h>
#include <MVBLL/PurBLL.h>
#include <MVBLL/SaleBLL.h>
#include <MVBLL/SysBLL.h>

#include <platform/SuperLog.h>

#include <utility>

namespace {

// Tested numbers beyond the first before a saving gives up.
constexpr int kMaxSteps = 100;

const char16_t kTooManySteps[] = u"生成单据编号错误!err:重新尝试生成新单据编号超过100次!";
const char16_t kNoNumber[] = u"生成单据编号错误!err:未能从单据编号计数取得新单据编号!";

int Taken(CppSQLite3DB& db, BillNumberKind kind, const CString& billCode)
{
    switch (kind) {
    case BillNumberKind::Sale:
        return CSaleBLL().CheckBillCode(db, billCode);
    case BillNumberKind::Purchase:
        return CPurBLL().CheckBillCode(db, billCode);
    case BillNumberKind::SaleOrder:
        return COrderSaleBLL().CheckBillCode(db, billCode);
    }
    return 0;
}

bool GiveUp(const char16_t* text, CString& message)
{
    message = text;
    CSuperLog::WriteLog(message + u"\r\n", enLogError, true);
    return false;
}

} // namespace

const char16_t* BillNumberKindText(BillNumberKind kind)
{
    switch (kind) {
    case BillNumberKind::Sale:
        return u"XSD";
    case BillNumberKind::Purchase:
        return u"JHD";
    case BillNumberKind::SaleOrder:
        return u"XSDD";
    }
    return u"";
}

CBillNumbering::CBillNumbering(BillNumberKind kind, CString billDate) : m_kind(kind), m_billDate(std::move(billDate)) {}

bool CBillNumbering::Settle(CppSQLite3DB& db, CString& billCode, CString& message)
{
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    CSysBLL sys;
    const CString kind = BillNumberKindText(m_kind);
    // The counter proposes; a failed proposal (the empty text, its box already
    // shown) is asked once more. A bill is never saved without a number.
    auto draw = [&] {
        m_drawn = true;
        for (int attempt = 0; attempt < 2 && billCode.IsEmpty(); ++attempt)
            billCode = sys.GetBillCode(db, kind, m_billDate);
        return !billCode.IsEmpty();
    };

    m_drawn = false;
    billCode.Trim();
    if (billCode.IsEmpty() && !draw())
        return GiveUp(kNoNumber, message);
    int steps = 0;
    while (Taken(db, m_kind, billCode)) {
        // One count per clash keeps the counter level with the stepped digits.
        sys.UpDateBillCode(db, kind, m_billDate);
        billCode = sys.GetNewCode(billCode);
        if (++steps > kMaxSteps)
            return GiveUp(kTooManySteps, message);
        // A taken number without digits to count on takes the counter's next one.
        if (billCode.IsEmpty() && !draw())
            return GiveUp(kNoNumber, message);
    }
    return true;
}

void CBillNumbering::Finish(CppSQLite3DB& db)
{
    if (!m_drawn)
        return;
    CLockMgr<CCSWrapper> guard(&CSysBLL::m_lock, TRUE);
    CSysBLL().UpDateBillCode(db, BillNumberKindText(m_kind), m_billDate);
}
