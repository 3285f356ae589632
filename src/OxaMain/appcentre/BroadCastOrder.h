// One paid service order of the web order API with its local copy: a broadcast
// order (type "2", x_BroadCastOrder) or an SMS-template order (type "3",
// x_MsgTempOrder). The screens fill the public fields and call the two steps.
#pragma once

#include <platform/CString.h>

class CMainHost;

class CBroadCastOrder {
  public:
    CBroadCastOrder();
    virtual ~CBroadCastOrder();

    // 1 with a new order number in OrderCode; 0 when none came (the user is told
    // unless bQuiet). One bounded request.
    int CreateOrderNumber(bool bQuiet = false);
    // Inserts or updates the local copy by OrderCode in the table of strOrderType
    // ("2" or "3"); nonzero when the write succeeded.
    int SaveLocalOrder(CString strOrderType);
    // The write statement of SaveLocalOrder for a row that exists or not; empty for another type.
    CString LocalOrderStatement(const CString& strOrderType, bool bRowExists) const;

    // The requests go through this host (the main window when none is set).
    void SetHost(CMainHost* pHost) { m_pHost = pHost; }

    int Status = 0;
    int ItemCount = 0;
    int ItemPrice = 0;
    int Amount = 0;
    int Days = 7;
    CString OrderCode;
    CString OrderDate;
    CString OrderType = u"2";
    CString UserID;
    CString Title;
    CString UserMob;
    CString UserQQ;
    CString WebSite;
    CString Contact;
    CString StartDate;
    CString EndDate;
    CString Content;
    CString AuditStartDate;
    CString AuditEndDate;
    CString ImgFile;
    CString DownFiles;
    CString AuditInfo;
    CString UserRemark;
    CString AuditRemark;

  private:
    void Reset();
    CMainHost* m_pHost = nullptr;
};
