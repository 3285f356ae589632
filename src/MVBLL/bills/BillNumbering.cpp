// (Placeholder until the numbering of bills is written.)
#include <MVBLL/BillNumbering.h>

#include <utility>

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

bool CBillNumbering::Settle(CppSQLite3DB&, CString&, CString&) { return false; }

void CBillNumbering::Finish(CppSQLite3DB&) {}
