// Purchase and sales bills, bill numbers of every kind, a customer's member discount.
#include "client/MVGetJsonData.h"

#include "client/JsonAccess.h"
#include "client/ReplyHelpers.h"

namespace {

// The bill head shared by purchases and sales; sales add the operator and the order.
struct BillHead {
    // The three CString members are references, so a BillHead copies no text and must not outlive
    // the strings it was built from. The callers build it as a temporary inside the call, from
    // their own by-value parameters, which keeps the references valid until the request is filled.
    // It is initialised by position, so reordering the members means changing each braced list
    // below.
    const CString& code;
    const CString& date;
    int kind;
    // Four doubles in a row: swapping two in a braced list still compiles and sends the amounts
    // under the wrong keys.
    double billAmt;
    double discAmt;
    double disc;
    double payAmt;
    const CString& remark;
    int companyId;
    int acctId;
};

// The head under "bill", the lines under "items" (none at all without lines).
void PutBill(Json::Value& request, const BillHead& head, const TextRowTable& lines, int nLineCount)
{
    // Indexing creates the "bill" object on first use, and the reference writes straight into the
    // request.
    Json::Value& bill = request["bill"];
    bill["code"] = CMVGetJsonData::ToJsonString(head.code);
    bill["opt_on"] = CMVGetJsonData::ToJsonString(head.date);
    bill["tye"] = head.kind;
    // The amounts go out as given, with no recalculation or cross-check. Values of 100, 10, 0.5
    // and 80 are sent as bill_amt 100, disc_amt 10, disc 0.5 and pay_amt 80, whether or not they
    // agree.
    bill["bill_amt"] = head.billAmt;
    bill["disc_amt"] = head.discAmt;
    bill["disc"] = head.disc;
    bill["pay_amt"] = head.payAmt;
    bill["remark"] = CMVGetJsonData::ToJsonString(head.remark);
    bill["company_id"] = head.companyId;
    bill["acct_id"] = head.acctId;
    // The lines are added to the request, not to the bill object, so "disc" and "remark" of a line
    // don't collide with the same keys in the head.
    PutTextRows(request, lines, nLineCount,
                {{"product_id", TextCellKind::Int},
                 {"utye", TextCellKind::Int},
                 {"ratio", TextCellKind::Real},
                 {"oprc", TextCellKind::Real},
                 {"disc", TextCellKind::Real},
                 {"prc", TextCellKind::Real},
                 {"qty", TextCellKind::Real},
                 {"amt", TextCellKind::Real},
                 {"remark", TextCellKind::Text}});
}

// Looks up the "bill" object that PutBill has filled and adds two members to it, so both ids
// travel inside the head and not at the top level of the request.
void PutSaleBill(Json::Value& request, const BillHead& head, int nUserId, int nSorderId, const TextRowTable& lines,
                 int nLineCount)
{
    PutBill(request, head, lines, nLineCount);
    request["bill"]["user_id"] = nUserId;
    request["bill"]["sorder_id"] = nSorderId;
}

} // namespace

// The range and the search text are forwarded without a check here, and the reply is left for the
// caller to read.
BOOL CMVGetJsonData::QueryPurchaseBills(CString strFrom, CString strTo, CString strSearch, Json::Value& reply)
{
    Json::Value request = NewRequest(u"pur.q");
    PutText(request, "from_on", strFrom);
    PutText(request, "to_on", strTo);
    PutText(request, "strcmp", strSearch);
    return Exec(request, reply);
}

// Takes the same three filters as QueryPurchaseBills; only the command differs.
BOOL CMVGetJsonData::QuerySaleBills(CString strFrom, CString strTo, CString strSearch, Json::Value& reply)
{
    Json::Value request = NewRequest(u"sale.q");
    PutText(request, "from_on", strFrom);
    PutText(request, "to_on", strTo);
    PutText(request, "strcmp", strSearch);
    return Exec(request, reply);
}

// The ids travel as one text value that is neither split nor checked here, unlike the single
// numeric id of ReadPurchaseBill.
BOOL CMVGetJsonData::ReadPurchaseItems(CString strBillIds, Json::Value& reply)
{
    Json::Value request = NewRequest(u"puritem.r");
    PutText(request, "bill_ids", strBillIds);
    return Exec(request, reply);
}

BOOL CMVGetJsonData::ReadSaleItems(CString strBillIds, Json::Value& reply)
{
    Json::Value request = NewRequest(u"saleitem.r");
    PutText(request, "bill_ids", strBillIds);
    return Exec(request, reply);
}

BOOL CMVGetJsonData::ReadPurchaseBill(int nId, Json::Value& reply)
{
    Json::Value request = NewRequest(u"pur.r");
    request["id"] = nId;
    return Exec(request, reply);
}

BOOL CMVGetJsonData::ReadSaleBill(int nId, Json::Value& reply)
{
    Json::Value request = NewRequest(u"sale.r");
    request["id"] = nId;
    return Exec(request, reply);
}

// The reply is local and dropped, so the caller learns only whether Exec succeeded.
BOOL CMVGetJsonData::DeletePurchaseBill(int nId)
{
    Json::Value request = NewRequest(u"pur.d");
    request["id"] = nId;
    Json::Value reply;
    return Exec(request, reply);
}

BOOL CMVGetJsonData::DeleteSaleBill(int nId)
{
    Json::Value request = NewRequest(u"sale.d");
    request["id"] = nId;
    Json::Value reply;
    return Exec(request, reply);
}

// On failure strCode keeps the value the caller had in it, so test the result before using the
// code.
BOOL CMVGetJsonData::PrepareBillCode(CString strBillType, CString strDate, CString& strCode)
{
    Json::Value request = NewRequest(u"bill.prep.code");
    PutText(request, "bt", strBillType);
    PutText(request, "opt_on", strDate);
    Json::Value reply;
    if (!Exec(request, reply))
        return FALSE;
    strCode = JsonText(JsonMember(reply, "code"));
    return TRUE;
}

BOOL CMVGetJsonData::AddPurchaseBill(CString strDate, int nKind, double dBillAmt, double dDiscAmt, double dDisc,
                                     double dPayAmt, CString strRemark, int nCompanyId, int nAcctId,
                                     CString strCode, const TextRowTable& lines, int nLineCount, CString& strNewId,
                                     Json::Value& reply)
{
    Json::Value request = NewRequest(u"pur.i");
    // The code comes first in the braces although strDate leads the parameter list. Both are
    // CString, so the compiler would not catch an exchange.
    PutBill(request, {strCode, strDate, nKind, dBillAmt, dDiscAmt, dDisc, dPayAmt, strRemark, nCompanyId, nAcctId},
            lines, nLineCount);
    // Exec is an argument, so it has finished before the body of NewIdAnswered starts; its result,
    // the reply and strNewId are handed over together.
    return NewIdAnswered(Exec(request, reply), reply, strNewId);
}

BOOL CMVGetJsonData::UpdatePurchaseBill(int nId, CString strDate, int nKind, double dBillAmt, double dDiscAmt,
                                        double dDisc, double dPayAmt, CString strRemark, int nCompanyId,
                                        int nAcctId, CString strCode, const TextRowTable& lines, int nLineCount,
                                        CString& strNewId, Json::Value& reply)
{
    Json::Value request = NewRequest(u"pur.u");
    // The id of the bill to change sits beside "bill" at the top level, which is the only addition
    // to the request that AddPurchaseBill builds, apart from the command.
    request["id"] = nId;
    PutBill(request, {strCode, strDate, nKind, dBillAmt, dDiscAmt, dDisc, dPayAmt, strRemark, nCompanyId, nAcctId},
            lines, nLineCount);
    // An update goes through NewIdAnswered just as an insert does, so strNewId is part of its
    // result too.
    return NewIdAnswered(Exec(request, reply), reply, strNewId);
}

// Date comes before code here, while UpdateSaleBill takes code before date. Copying an argument
// list from one to the other compiles and swaps the two texts.
BOOL CMVGetJsonData::AddSaleBill(CString strDate, CString strCode, int nKind, double dBillAmt, double dDiscAmt,
                                 double dDisc, double dPayAmt, CString strRemark, int nCompanyId, int nAcctId,
                                 int nUserId, int nSorderId, const TextRowTable& lines, int nLineCount,
                                 CString& strNewId, Json::Value& reply)
{
    Json::Value request = NewRequest(u"sale.i");
    PutSaleBill(request,
                {strCode, strDate, nKind, dBillAmt, dDiscAmt, dDisc, dPayAmt, strRemark, nCompanyId, nAcctId},
                nUserId, nSorderId, lines, nLineCount);
    return NewIdAnswered(Exec(request, reply), reply, strNewId);
}

// Differs from the other overload by the two mark strings before strNewId; both send the same
// command.
BOOL CMVGetJsonData::AddSaleBill(CString strDate, CString strCode, int nKind, double dBillAmt, double dDiscAmt,
                                 double dDisc, double dPayAmt, CString strRemark, int nCompanyId, int nAcctId,
                                 int nUserId, int nSorderId, const TextRowTable& lines, int nLineCount,
                                 CString strMarkTable, CString strMarkKey, CString& strNewId, Json::Value& reply)
{
    Json::Value request = NewRequest(u"sale.i");
    PutSaleBill(request,
                {strCode, strDate, nKind, dBillAmt, dDiscAmt, dDisc, dPayAmt, strRemark, nCompanyId, nAcctId},
                nUserId, nSorderId, lines, nLineCount);
    // The first access creates the "mark" object and the second adds to it. The overload without
    // mark parameters sends no such member at all.
    PutText(request["mark"], "tbl", strMarkTable);
    PutText(request["mark"], "key", strMarkKey);
    return NewIdAnswered(Exec(request, reply), reply, strNewId);
}

BOOL CMVGetJsonData::UpdateSaleBill(int nId, CString strCode, CString strDate, int nKind, double dBillAmt,
                                    double dDiscAmt, double dDisc, double dPayAmt, CString strRemark,
                                    int nCompanyId, int nAcctId, int nUserId, int nSorderId,
                                    const TextRowTable& lines, int nLineCount, CString& strNewId,
                                    Json::Value& reply)
{
    Json::Value request = NewRequest(u"sale.u");
    request["id"] = nId;
    // The braced list follows the member order of BillHead, not the parameter order, so it is the
    // same in all the sale and purchase methods.
    PutSaleBill(request,
                {strCode, strDate, nKind, dBillAmt, dDiscAmt, dDisc, dPayAmt, strRemark, nCompanyId, nAcctId},
                nUserId, nSorderId, lines, nLineCount);
    return NewIdAnswered(Exec(request, reply), reply, strNewId);
}

// Both outputs are written only after Exec succeeds; on failure they keep the caller's values, so
// initialise them or test the result first.
BOOL CMVGetJsonData::ReadCustomerDiscount(int nCompanyId, double& dDisc, CString& strLevelName)
{
    Json::Value request = NewRequest(u"sale.company.disc.r");
    request["company_id"] = nCompanyId;
    Json::Value reply;
    if (!Exec(request, reply))
        return FALSE;
    dDisc = JsonReal(JsonMember(reply, "disc"));
    strLevelName = JsonText(JsonMember(reply, "name"));
    return TRUE;
}
