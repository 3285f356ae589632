// CTBDeliverDlg: the confirmation: the fields read and checked, the gateway's
// address update and shipping on a worker, then the mirror and the sales bill.
#include "onlineshop/TBDeliverDlg.h"

#include "onlineshop/ShopGateway.h"

#include "client/JsonAccess.h"
#include "client/ReplyHelpers.h"
#include "host/MainHost.h"

#include <MVBLL/SysBLL.h>
#include <Widgetry/MessageBox.h>
#include <platform/SuperLog.h>

namespace {

// These values travel in GatewayResult::step. OnGatewayDone tests only for kStepCompanies and
// treats any other value as a delivery, so a new step needs its own branch there.
constexpr int kStepCompanies = 1;
constexpr int kStepDelivery = 2;

} // namespace

// A control that does not exist gives an empty string, the same as an empty field.
CString CTBDeliverDlg::EditText(int nId)
{
    CString strText;
    if (CWnd* pWnd = GetDlgItem(nId))
        pWnd->GetWindowText(strText);
    return strText;
}

// Copies the controls into m_fields once, before the worker starts; the saving after shipping uses
// this copy and not the controls. The company code is not set here: OnConfirm looks it up from
// companyName afterwards.
void CTBDeliverDlg::ReadFields()
{
    tbdeliver::DeliveryFields& f = m_fields;
    f.receiverProvince = SelectedText(m_cmbReceiverProvince);
    f.receiverCity = SelectedText(m_cmbReceiverCity);
    f.receiverDistrict = SelectedText(m_cmbReceiverDistrict);
    f.receiverAddress = EditText(IDC_RECEIVER_ADDRESS);
    f.receiverName = EditText(IDC_RECEIVER_NAME);
    f.receiverMobile = EditText(IDC_RECEIVER_MOBILE);
    f.receiverZip = EditText(IDC_RECEIVER_ZIP);
    f.senderProvince = SelectedText(m_cmbSenderProvince);
    f.senderCity = SelectedText(m_cmbSenderCity);
    f.senderDistrict = SelectedText(m_cmbSenderDistrict);
    f.senderAddress = EditText(IDC_SENDER_ADDRESS);
    f.senderName = EditText(IDC_SENDER_NAME);
    f.senderMobile = EditText(IDC_SENDER_MOBILE);
    f.senderZip = EditText(IDC_SENDER_ZIP);
    f.deliveryType = tbdeliver::DeliveryTypeOf(SelectedText(m_cmbMode));
    m_nModeIndex = m_cmbMode.GetCurSel();
    f.trackingNumber = EditText(IDC_TRACKING);
    f.companyName = SelectedText(m_cmbCompany);
    // Done before OnConfirm passes the name to FindCompanyCode, so the lookup and the later save
    // in the order use the same text.
    CSysBLL::GetSafeString(f.companyName);
}

// The flag turns away OnConfirm and OnRefreshCompanies while a step runs; disabling the buttons
// shows the same state to the user.
void CTBDeliverDlg::SetBusy(bool bBusy)
{
    m_bBusy = bBusy;
    for (CWnd* pWnd : {static_cast<CWnd*>(&m_btnConfirm), static_cast<CWnd*>(&m_btnCancel),
                       static_cast<CWnd*>(&m_btnClose), static_cast<CWnd*>(&m_btnRefresh)})
        pWnd->EnableWindow(!bBusy);
    // The loop above has just enabled the refresh button along with the others; in the virtual
    // mode it has to go off again.
    if (!bBusy && SelectedText(m_cmbMode) == tbdeliver::kVirtualMode)
        m_btnRefresh.EnableWindow(FALSE);
    ::SetCursor(::LoadCursor(nullptr, bBusy ? IDC_WAIT : IDC_ARROW));
}

// Runs job on the worker and has WM_GATEWAY_DONE sent to this window at its end, where
// OnGatewayDone takes the result and clears the busy state. It does not test m_bBusy itself; the
// button handlers do that before coming here.
void CTBDeliverDlg::StartGatewayStep(int nStep, std::function<BOOL()> job)
{
    SetBusy(true);
    // The step and the job are captured by value because this method returns while the worker
    // still needs them.
    m_worker.Start(m_hWnd, WM_GATEWAY_DONE, [nStep, job = std::move(job)] {
        GatewayResult result;
        result.step = nStep;
        result.shipped = job();
        return result;
    });
}

// Checks run from the cheapest to the costliest: busy, already shipped, the fields, the gateway's
// configuration, and only then the worker. A refusal returns before anything is sent.
void CTBDeliverDlg::OnConfirm()
{
    if (m_bBusy)
        return;
    // Shipped already: only the sales bill is tried again, the order never ships twice.
    if (m_bShipped) {
        // Reached when, for example, the first press shipped the order but the bill was refused:
        // the second press goes straight to the bill and leaves m_fields as shipped.
        MakeSalesBill();
        return;
    }
    ReadFields();
    // Has to precede CheckFields, which is given the whole of m_fields, including this code.
    m_fields.companyCode = FindCompanyCode(m_fields.companyName);
    if (const std::optional<tbdeliver::FieldRefusal> refusal = tbdeliver::CheckFields(m_fields)) {
        CWnd* pControl = GetDlgItem(refusal->controlId);
        // The focus first: its move would close a balloon shown before it.
        if (refusal->focus && pControl != nullptr)
            pControl->SetFocus();
        ShowFieldTip(pControl, refusal->text);
        return;
    }
    if (!shopgw::GatewayConfigured()) {
        ShowFieldTip(&m_btnConfirm, shopgw::kNotConfigured);
        return;
    }
    // The address goes first, and a failure there returns before ShipOrder, so no order ships
    // after a failed address update. Exceptions are turned into FALSE, which OnGatewayDone handles
    // like any other failed delivery.
    StartGatewayStep(kStepDelivery, [this] {
        try {
            if (!UpdateReceiverAddress())
                return FALSE;
            if (!ShipOrder()) {
                CSuperLog::WriteLog(u"Save 02:青禾簿无法读取到有效的淘宝数据，请检查网络是否畅通", enLogError);
                return FALSE;
            }
            return TRUE;
        } catch (...) {
            CSuperLog::WriteLog(u"Save 01:青禾簿无法读取到有效的淘宝数据，请检查网络是否畅通", enLogError);
            ShowMessageBox(u"青禾簿", tbdeliver::kNoData, 64, 0, nullptr);
            return FALSE;
        }
    });
}

// Ends both kinds of step. The busy state is cleared first, so the buttons work again whatever the
// step's outcome.
LRESULT CTBDeliverDlg::OnGatewayDone(WPARAM, LPARAM)
{
    const GatewayResult result = m_worker.Take();
    SetBusy(false);
    // The list is reloaded whether or not the fetch succeeded; the shipped flag of this step is
    // FALSE by design and is not looked at.
    if (result.step == kStepCompanies) {
        LoadCompanyList();
        return 0;
    }
    // m_bShipped stays FALSE, so the next confirmation reads the fields anew and repeats the whole
    // delivery.
    if (!result.shipped)
        return 0;
    // Set before the mirror and the bill are written: if one of those fails, the next confirmation
    // must not ship again.
    m_bShipped = TRUE;
    const tbdeliver::DeliveryFields& f = m_fields;
    SaveSenderAddress(f.senderName, f.senderMobile, f.senderZip, f.senderProvince, f.senderCity, f.senderDistrict,
                      f.senderAddress);
    UpdateOrderReceiver();
    if (g_pMainDlg != nullptr)
        g_pMainDlg->AddOperateInfo(u"453");
    MakeSalesBill();
    return 0;
}

// net_tbaddress is used as a single sender address: with a count of 0 the row is inserted, with 1
// or more the UPDATE without a WHERE overwrites what is there. Only the insert sets lastupdate.
void CTBDeliverDlg::SaveSenderAddress(CString strName, CString strMobile, CString strZip, CString strProvince,
                                      CString strCity, CString strDistrict, CString strAddress)
{
    Json::Value reply;
    // When the count cannot be read, nothing is written, since an insert made blindly could add a
    // second row.
    if (!m_data.SelectSql(u"SELECT COUNT(*)  FROM  net_tbaddress;", reply))
        return;
    const Json::Value& rows = ReplyRows(reply);
    const int nCount = rows.empty() ? 0 : JsonInt(RowCell(rows[0], 0));
    CString strSql;
    if (nCount < 1) {
        CSysBLL sys;
        strSql = u"INSERT INTO net_tbaddress (sender_name, sender_mobile, sender_zip, sender_state, sender_city, "
                 u"sender_district, sender_address, lastupdate) VALUES (" +
                 SqlQuoted(strName) + u"," + SqlQuoted(strMobile) + u"," + SqlQuoted(strZip) + u"," +
                 SqlQuoted(strProvince) + u"," + SqlQuoted(strCity) + u"," + SqlQuoted(strDistrict) + u"," +
                 SqlQuoted(strAddress) + u"," + SqlQuoted(sys.GetTimeNowLong()) + u")";
    } else {
        strSql = u"UPDATE net_tbaddress SET sender_name=" + SqlQuoted(strName) + u", sender_mobile=" +
                 SqlQuoted(strMobile) + u", sender_zip=" + SqlQuoted(strZip) + u", sender_state=" +
                 SqlQuoted(strProvince) + u", sender_city=" + SqlQuoted(strCity) + u", sender_district=" +
                 SqlQuoted(strDistrict) + u", sender_address=" + SqlQuoted(strAddress);
    }
    Json::Value done;
    m_data.ExecSql(strSql, done);
}

// Besides the buyer's address, this stores the logistics company and the tracking number, which
// goes into the column outerid. The result is not passed on, so MakeSalesBill follows even when
// the update fails.
void CTBDeliverDlg::UpdateOrderReceiver()
{
    const tbdeliver::DeliveryFields& f = m_fields;
    const CString strSql = u"UPDATE net_tbbillmain SET receiver_name=" + SqlQuoted(f.receiverName) +
                           u", receiver_mobile=" + SqlQuoted(f.receiverMobile) + u", receiver_zip=" +
                           SqlQuoted(f.receiverZip) + u", receiver_state=" + SqlQuoted(f.receiverProvince) +
                           u", receiver_city=" + SqlQuoted(f.receiverCity) + u", receiver_district=" +
                           SqlQuoted(f.receiverDistrict) + u", receiver_address=" + SqlQuoted(f.receiverAddress) +
                           u", companycode=" + SqlQuoted(f.companyCode) + u", companyname=" +
                           SqlQuoted(f.companyName) + u", outerid=" + SqlQuoted(f.trackingNumber) +
                           u" WHERE tid=" + SqlQuoted(m_strOrderNumber);
    Json::Value done;
    m_data.ExecSql(strSql, done);
}

void CTBDeliverDlg::OnRefreshCompanies()
{
    if (m_bBusy)
        return;
    // RefreshLogisticsCache makes the same test but returns silently; testing here gives the user
    // who pressed the button a reason.
    if (!shopgw::GatewayConfigured()) {
        ShowFieldTip(&m_btnRefresh, shopgw::kNotConfigured);
        return;
    }
    RefreshLogisticsCache(TRUE);
}

void CTBDeliverDlg::RefreshLogisticsCache(BOOL bReplace)
{
    if (!shopgw::GatewayConfigured())
        return;
    StartGatewayStep(kStepCompanies, [this, bReplace] {
        FetchLogisticsCompanies(bReplace);
        // Nothing ships in this step. OnGatewayDone recognises it by its step number, so a failed
        // fetch is not reported through this value.
        return FALSE;
    });
}
