/*
 * Builds the request addresses of an order service, sends them, and runs statements on the local
 * copy of an order. The address functions join the configured base with a fixed path and give an
 * empty text when there is no base. Request answers such an empty text with "Error" and sends
 * nothing, so an address can be passed straight to it without a test. RunLocalStatement does not
 * use these addresses and goes through the main window instead.
 */
#include "print/PrintOrderService.h"

#include "host/MainHost.h"
#include "host/TextRequests.h"

#include <Widgetry/VantorWTS.h>

namespace print_order {
namespace {

CString BaseAddress()
{
    return host::ReadServiceAddress(u"PrintOrderService");
}

CString Encoded(const CString& strValue)
{
    CVantorWTS wts;
    return wts.URLEncode(strValue);
}

} // namespace

CString NewNumberAddress()
{
    const CString strBase = BaseAddress();
    if (strBase.IsEmpty())
        return CString();
    CString strAddress;
    strAddress.Format(u"%s%s", strBase.GetString(), u"/tlx/sc/ajax_creatOrderNumb");
    return strAddress;
}

CString StateAddress(const CString& strOrderCode)
{
    const CString strBase = BaseAddress();
    if (strBase.IsEmpty())
        return CString();
    CString strPath;
    strPath.Format(u"/tlx/sc/ajax_queryOrderIntf?orderNumb=%s", Encoded(strOrderCode).GetString());
    // This one operation is joined with a slash of its own in front of the path.
    CString strAddress;
    // The path brings its own slash, so two stand between base and path.
    strAddress.Format(u"%s/%s", strBase.GetString(), strPath.GetString());
    return strAddress;
}

CString StatusAddress(const CString& strOrderCode, int nStatus)
{
    const CString strBase = BaseAddress();
    if (strBase.IsEmpty())
        return CString();
    CString strStatus;
    strStatus.Format(u"%d", nStatus);
    CString strPath;
    strPath.Format(u"/tlx/sc/ajax_updateOrderStatus?odm.orderNumb=%s&odm.status=%s", Encoded(strOrderCode).GetString(),
                   Encoded(strStatus).GetString());
    CString strAddress;
    strAddress.Format(u"%s%s", strBase.GetString(), strPath.GetString());
    return strAddress;
}

CString ReviewsAddress(const CString& strCodes)
{
    const CString strBase = BaseAddress();
    if (strBase.IsEmpty() || strCodes.IsEmpty())
        return CString();
    // The comma-joined codes are encoded as one value, not one by one.
    return strBase + u"/tlx/sc/ajax_queryOrdersIntf?orderNumb=" + Encoded(strCodes);
}

CString Request(const CString& strAddress)
{
    if (strAddress.IsEmpty())
        return u"Error";
    CVantorWTS wts;
    CString strReply = wts.HttpPostAndRespone(strAddress, 0);
    strReply.Trim();
    return strReply;
}

BOOL RunLocalStatement(const char* cmd, const CString& strSql, CString& strReply)
{
    // Without a main window strReply stays untouched. The error text of a failed call is dropped
    // below, so the caller learns only TRUE or FALSE.
    if (!g_pMainDlg)
        return FALSE;
    CString strError;
    return g_pMainDlg->ExecJsonText(host::SqlRequestText(cmd, g_pMainDlg->GetSid(), strSql), strReply, strError);
}

} // namespace print_order
