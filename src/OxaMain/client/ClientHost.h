// What the client needs of the program around it: the session id, the road of
// a request to the service, the backslash list and the option values that the
// option loader fills. The main window installs itself while it exists; without
// it requests carry no session and none is sent.
#pragma once

#include <platform/CString.h>
#include <platform/Collections.h>
#include <platform/Types.h>

#include <json/value.h>

class ResultTable;

class CClientHost {
  public:
    virtual ~CClientHost() = default;

    // The id is replaced by request workers while others copy it.
    virtual CString GetSid() const = 0;
    virtual void SetSid(const CString& strSid) = 0;
    // TRUE exactly when the exchange succeeded; a failure has been shown unless
    // the request carried "$flag" 1.
    virtual BOOL ExecJsonRequest(Json::Value request, Json::Value& reply) = 0;
    // The same, the reply's result set ("flds", "rows") read into table and its other
    // members into reply (client/ResultTable.h).
    virtual BOOL ExecTableRequest(Json::Value request, Json::Value& reply, ResultTable& table) = 0;

    // The characters whose code-page-936 form ends in a backslash byte; filled
    // once, read by the JSON routines without a lock.
    CStringArray m_arrBackslashChars;

    // The shop's options, as CMVGetJsonData::LoadSystemOptions reads them.
    int m_nPriceDecimals = 2;
    int m_nCountDecimals = 2;
    int m_nIsProdCode = 0;
    int m_nIsStockWarning = 0;
    int m_nIsUseSymbol = 0;
    int m_nIsCheckPrice = 0;
    int m_nIsUsePicture = 0;
    int m_nIsUseCustPrice = 1;
    int m_nIsUseEachDiscount = 0;
};

// The installed host, or null; any thread may ask.
CClientHost* GetClientHost();
// Null uninstalls.
void InstallClientHost(CClientHost* pHost);
