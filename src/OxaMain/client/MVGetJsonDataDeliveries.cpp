// Delivery records: a courier's tracking number tied to one sales bill.
#include "client/MVGetJsonData.h"

#include "client/ReplyHelpers.h"

// The reply stays with the caller, while pNewId is handed to the check that also decides the
// result. The record is tied to its bill by nSaleId.
BOOL CMVGetJsonData::AddExpress(int nSaleId, CString strExpressNum, CString strExpressCmp, CString strCustomer,
                                CString strContact, CString strTel, CString strRemark, CString strTrackUrl,
                                int nState, int* pNewId, int nFlag, Json::Value& reply)
{
    Json::Value request = NewRequest(u"express.i");
    request["sale_id"] = nSaleId;
    PutText(request, "express_num", strExpressNum);
    PutText(request, "express_cmp", strExpressCmp);
    PutText(request, "customer", strCustomer);
    PutText(request, "contact", strContact);
    PutText(request, "tel", strTel);
    PutText(request, "remark", strRemark);
    PutText(request, "track_url", strTrackUrl);
    request["state"] = nState;
    request["$flag"] = nFlag;
    // Only a record the service confirms with its id counts as saved.
    return NewIdAnswered(Exec(request, reply), reply, pNewId);
}

// Looks the delivery up by the id of its sales bill, not by the id of the delivery record. strFlds
// narrows the columns asked for and may be empty.
BOOL CMVGetJsonData::ReadExpress(int nSaleId, CString strFlds, Json::Value& reply)
{
    Json::Value request = NewRequest(u"express.r");
    request["sale_id"] = nSaleId;
    PutTextIfAny(request, "flds", strFlds);
    return Exec(request, reply);
}

// Sends the record's id and the sales bill's id and nothing else; the courier, contact and state
// values that AddExpress takes are not part of this request.
BOOL CMVGetJsonData::UpdateExpress(int nId, int nSaleId, Json::Value& reply)
{
    Json::Value request = NewRequest(u"express.u");
    request["id"] = nId;
    request["sale_id"] = nSaleId;
    return Exec(request, reply);
}
