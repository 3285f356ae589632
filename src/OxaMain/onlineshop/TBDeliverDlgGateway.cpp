// CTBDeliverDlg: the gateway's delivery requests: the logistics companies and their
// cache in net_tblogst, the buyer's address update and the three shipping commands.
// The requests run on the dialog's worker.
#include "onlineshop/TBDeliverDlg.h"

#include "onlineshop/GatewayReplies.h"
#include "onlineshop/ShopGateway.h"

#include "client/JsonAccess.h"
#include "client/ReplyHelpers.h"
#include "host/MainHost.h"

#include <Widgetry/MessageBox.h>
#include <platform/CodePage.h>
#include <platform/SuperLog.h>

namespace {

constexpr char16_t kCompaniesPath[] = u"/taobao/taobao/logisticscompany/get?format=json&caller=tlx";

// Falls back to an empty account while there is no main window, so the requests below need no
// pointer check of their own.
CString ShopAccount()
{
    return g_pMainDlg != nullptr ? g_pMainDlg->GetShopAccount() : CString();
}

// The statement that adds a company the cache does not hold yet.
CString AddCompanySql(const tbdeliver::Company& company)
{
    // The select has no table behind it: it yields one row of literals, and only if the id is not
    // in the cache yet. Running the statement twice therefore adds nothing, and a known company
    // keeps its stored code and name. If id 5 is cached as "A" and the gateway now sends 5 as "B",
    // "A" stays unless the cache was emptied first, as ReplaceCompanyCache does.
    return u"insert into net_tblogst (id,code,name) select " + SqlQuoted(company.id) + u"," +
           SqlQuoted(company.code) + u"," + SqlQuoted(company.name) +
           u" where not exists (select 1 from net_tblogst where id = " + SqlQuoted(company.id) + u")";
}

} // namespace

// Success is judged by the reply text alone: if ReadCompanies finds no list in it, the cache is
// not touched. Otherwise bReplace chooses between rebuilding the table and only adding the ids it
// lacks.
void CTBDeliverDlg::FetchLogisticsCompanies(BOOL bReplace)
{
    CString strReply;
    shopgw::GatewayGet(kCompaniesPath, ShopAccount(), strReply);
    const std::optional<std::vector<tbdeliver::Company>> companies = tbdeliver::ReadCompanies(strReply);
    if (!companies)
        return; // no list: the cache stays as it is
    CString strError;
    const int nCount = static_cast<int>(companies->size());
    const int nResult = bReplace ? ReplaceCompanyCache(*companies, nCount, strError)
                                 : AddMissingCompanies(*companies, nCount, strError);
    // Both writers return 0 or -1 and fill strError just before the -1, so the box has a text
    // whenever it appears. The same string is passed for both of its text arguments.
    if (nResult < 0)
        ShowMessageBox(strError, strError, 96, 0, nullptr);
}

int CTBDeliverDlg::AddMissingCompanies(const std::vector<tbdeliver::Company>& entries, int nCount,
                                       CString& strErrorText)
{
    CStringArray sqls;
    // The second bound keeps a too large nCount from reading past the vector: with 3 entries and
    // nCount 5 the loop ends at i = 3.
    for (int i = 0; i < nCount && i < static_cast<int>(entries.size()); ++i)
        // An element that could not be read has no id to keep it by.
        if (!entries[i].id.IsEmpty())
            sqls.Add(AddCompanySql(entries[i]));
    // Nothing to add counts as success, and no empty batch is sent to the data service.
    if (sqls.IsEmpty())
        return 0;
    Json::Value reply;
    if (!m_data.ExecSqls(CString(), reply, static_cast<int>(sqls.GetSize()), sqls)) {
        strErrorText = u"物流公司信息保存失败！";
        return -1;
    }
    return 0;
}

int CTBDeliverDlg::ReplaceCompanyCache(const std::vector<tbdeliver::Company>& entries, int nCount,
                                       CString& strErrorText)
{
    // The delete and the inserts in one request: the cache is replaced whole or kept.
    CStringArray sqls;
    // The delete has to be the first statement, since after the inserts it would wipe them. The
    // "not exists" guard still matters behind it: if the reply lists one id twice, the second
    // insert adds nothing. When no entry has an id, the delete goes out alone and the cache ends
    // up empty.
    sqls.Add(u"delete from net_tblogst ");
    for (int i = 0; i < nCount && i < static_cast<int>(entries.size()); ++i)
        if (!entries[i].id.IsEmpty())
            sqls.Add(AddCompanySql(entries[i]));
    Json::Value reply;
    if (!m_data.ExecSqls(CString(), reply, static_cast<int>(sqls.GetSize()), sqls)) {
        strErrorText = u"物流公司信息更新失败！";
        return -1;
    }
    return 0;
}

void CTBDeliverDlg::LoadCompanyList()
{
    Json::Value reply;
    if (!m_data.SelectSql(u"select * from net_tblogst", reply))
        return;
    // The list is cleared only after the query has succeeded, so a failed read leaves the previous
    // choices in place, while an empty table empties them.
    m_cmbCompany.ResetContent();
    const ReplyColumns col(reply);
    // The cast picks CComboBox's own AddString, whatever overload the control's class declares.
    // The name column is looked up by its title because "select *" leaves the column order to the
    // table.
    for (const Json::Value& row : ReplyRows(reply))
        static_cast<CComboBox&>(m_cmbCompany).AddString(JsonText(RowCell(row, col(u"name"))));
}

// Turns a company name back into the gateway's code. An empty result means a failed query or an
// unknown name, and the caller can't tell the two apart. The query sets no order, so if two
// companies share a name, the database decides which code is returned.
CString CTBDeliverDlg::FindCompanyCode(CString strName)
{
    Json::Value reply;
    if (!m_data.SelectSql(u"Select * from net_tblogst where name =" + SqlQuoted(strName), reply) ||
        ReplyRows(reply).empty())
        return CString();
    const ReplyColumns col(reply);
    return JsonText(RowCell(ReplyRows(reply)[0], col(u"code")));
}

// Only an accepted reply gives TRUE. The other outcomes differ in what the user notices: a refusal
// opens a box and is logged, a lapsed account clears the stored key without a message, and a
// failure goes to the log only.
BOOL CTBDeliverDlg::UpdateReceiverAddress()
{
    const CString strPath = tbdeliver::AddressUpdatePath(m_strOrderNumber, m_fields);
    CString strReply;
    shopgw::GatewayGet(strPath, ShopAccount(), strReply);
    const tbdeliver::AddressReply reply = tbdeliver::EvaluateAddressReply(strReply);
    switch (reply.outcome) {
    case tbdeliver::AddressOutcome::Accepted:
        return TRUE;
    case tbdeliver::AddressOutcome::Lapsed:
        // The gateway no longer knows the account: the next sign-in asks anew.
        shopgw::WriteStoredKey(CString());
        return FALSE;
    case tbdeliver::AddressOutcome::Refused:
        ShowMessageBox(reply.errorText, reply.errorText, 64, 0, nullptr);
        CSuperLog::WriteLog(u"UpdateReceiverAddr01:" + shopgw::ForLog(strReply), enLogError);
        return FALSE;
    case tbdeliver::AddressOutcome::Failed:
    default:
        // The request path is logged only here, beside the reply, since a failed exchange may
        // leave no reply worth reading. An outcome without a case of its own also lands here and
        // counts as not accepted.
        CSuperLog::WriteLog(u"UpdateReceiverAddr01:Url:" + strPath, enLogError);
        CSuperLog::WriteLog(u"UpdateReceiverAddr01:" + shopgw::ForLog(strReply), enLogError);
        return FALSE;
    }
}

// The send methods return a number and 1 is the only success. A mode outside the three leaves
// nShipped at 0 and strError empty, so the user gets the kNoData text, just as when a command
// could not be composed.
BOOL CTBDeliverDlg::ShipOrder()
{
    const CString strSid = ShopAccount();
    CString strError;
    int nShipped = 0;
    switch (m_nModeIndex) {
    case tbdeliver::MODE_OFFLINE:
        nShipped = SendOfflineShipping(strSid, m_strOrderNumber, m_fields.trackingNumber, m_fields.companyCode,
                                       strError);
        break;
    case tbdeliver::MODE_VIRTUAL:
        nShipped = SendDummyShipping(strSid, m_strOrderNumber, strError);
        break;
    case tbdeliver::MODE_ONLINE:
        nShipped = SendOnlineShipping(strSid, m_strOrderNumber, m_fields.trackingNumber, m_fields.companyCode,
                                      strError);
        break;
    default:
        break;
    }
    if (nShipped == 1)
        return TRUE;
    ShowMessageBox(u"青禾簿", strError.IsEmpty() ? CString(tbdeliver::kNoData) : strError, 64, 0, nullptr);
    return FALSE;
}

namespace {

// One shipping command posted to "/top"; the body's account key is never logged.
int PostShipping(const CString& strBody, CString& strErrorText)
{
    // Clearing the text first means that an empty body returns 0 with no stale message, which
    // ShipOrder then replaces with kNoData.
    strErrorText.Empty();
    if (strBody.IsEmpty())
        return 0;
    CString strReply;
    shopgw::GatewayPost(u"/top", platform::WideToUtf8(strBody.str()), strReply);
    return tbdeliver::EvaluateShippingReply(strReply, strErrorText);
}

} // namespace

int CTBDeliverDlg::SendOfflineShipping(CString strSid, CString strTid, CString strOutSid, CString strCompanyCode,
                                       CString& strErrorText)
{
    return PostShipping(tbdeliver::ShippingBody(tbdeliver::MODE_OFFLINE, strSid, strTid, strOutSid, strCompanyCode),
                        strErrorText);
}

// A virtual delivery has no parcel, so the tracking number and the company code go into the body
// as empty strings.
int CTBDeliverDlg::SendDummyShipping(CString strSid, CString strTid, CString& strErrorText)
{
    return PostShipping(tbdeliver::ShippingBody(tbdeliver::MODE_VIRTUAL, strSid, strTid, CString(), CString()),
                        strErrorText);
}

// Takes the same values as the offline command; only the mode handed to ShippingBody differs.
int CTBDeliverDlg::SendOnlineShipping(CString strSid, CString strTid, CString strOutSid, CString strCompanyCode,
                                      CString& strErrorText)
{
    return PostShipping(tbdeliver::ShippingBody(tbdeliver::MODE_ONLINE, strSid, strTid, strOutSid, strCompanyCode),
                        strErrorText);
}
