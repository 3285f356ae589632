// CNetCardSendSms: SMS through the operator's channel of a mobile network card,
// by way of the card vendor's SDK, loaded at run time by its full path. One
// instance for the process; only the older SMS page (CSmsAppDlg) uses it, and
// nothing opens that page.
#pragma once

#include <platform/CString.h>
#include <platform/Library.h>

class CNetCardSendSms {
  public:
    // The one instance, made by the first call; the process's end releases it.
    static CNetCardSendSms* GetInstance();
    static void ReleaseInstance();
    virtual ~CNetCardSendSms();

    // Loads the SDK and starts it with its configuration file: 1 when it started;
    // else 0 with the reason in strMessage.
    int Init(CString strSdkPath, CString strConfigPath, CString& strMessage);
    // 1 when card and network are ready ("设备准备完成！"); 0 with the reason, or
    // with strMessage as it was when the SDK has no such entry point.
    int IsReady(CString& strMessage);
    // One message to the numbers (several separated by ";"): 1 when the SDK took it.
    int Send(CString strNumbers, CString strText, CString& strMessage);
    // Stops a started SDK and unloads it.
    void Uninit();

    bool IsLoaded() const { return m_hModule != nullptr; }
    bool IsInitialized() const { return m_bInitialized == 1; }

  private:
    CNetCardSendSms() = default;
    FARPROC EntryPoint(const char* name) const;

    HMODULE m_hModule = nullptr;
    int m_bInitialized = 0;

    static CNetCardSendSms* s_pInstance;
};
