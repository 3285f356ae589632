// One order of a print template designed by the maker's template-order service:
// its number from the service, its row in x_PrintOrder of the local data
// service, the state the service reports and the state the operator chose.
// A plain record without a lock: its users run one operation at a time on it.
#pragma once

#include <platform/CString.h>

class CPrinterDemoOrder {
  public:
    CPrinterDemoOrder();
    virtual ~CPrinterDemoOrder();

    // A fresh request; ID, IsUse, ItemLevel and AuditInfo stay. Answers 1.
    int Reset();

    // The service's new order number, also kept in OrderCode ("Offline" and
    // "Error" from the transport land there as they are). Empty when the
    // request failed outright; OrderCode then stays.
    CString CreateOrderNumber();
    // Reads the order's state from the service into the record and stores it
    // locally; nonzero on success. Nothing changes on a reply of the wrong shape.
    int QueryRemoteOrder();
    // Tells the service the status (Status itself is set by the caller) and, when
    // it confirms, stores the record locally; nonzero on success.
    int SetRemoteStatus(int nStatus);

    // The new row's ID, 0 when the service refused the insert.
    int InsertOrder();
    // The largest ID of x_PrintOrder, 0 when there is none or the request fails.
    int GetLastOrderId();
    // The state columns of the rows of OrderCode; nonzero on success.
    int SaveStatus();
    // SaveStatus for a record with a row and an order number, else 0.
    int SaveStatusIfKnown();
    // The reply (a result set) with the latest row of UserID, or an empty text.
    CString LoadLastOrder();

    int ID = 0;
    int Status = 1;
    int ItemCount = 0;
    int ItemPrice = 0;
    int Amount = 0;
    int IsUse = 0;
    CString ItemLevel;
    CString OrderCode;
    CString OrderDate;
    CString UserID;
    CString UpFiles;
    CString DownFiles;
    CString AuditRemark;
    CString UserRemark;
    CString UserMob;
    CString UserQQ;
    CString AuditInfo;
};
