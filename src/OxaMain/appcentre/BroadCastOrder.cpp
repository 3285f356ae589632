#include "appcentre/BroadCastOrder.h"

CBroadCastOrder::CBroadCastOrder() = default;
CBroadCastOrder::~CBroadCastOrder() = default;

void CBroadCastOrder::Reset() { *this = CBroadCastOrder(); }

int CBroadCastOrder::CreateOrderNumber(bool /*bQuiet*/) { return 0; }

int CBroadCastOrder::SaveLocalOrder(CString /*strOrderType*/) { return 0; }

CString CBroadCastOrder::LocalOrderStatement(const CString& /*strOrderType*/, bool /*bRowExists*/) const
{
    return CString();
}
