/*
 * Sends SMS through a vendor library that is loaded at run time and reached only by looking up its
 * exported functions by name. Init loads the library and starts it, IsReady and Send each look up
 * their function and turn its status into 1 or 0 with a message, and Uninit stops and unloads it.
 * The module handle and the started flag are the state they share. The mutex covers making and
 * releasing the single instance, not the calls made on it.
 */
#include "sms/NetCardSendSms.h"

#include <platform/CodePage.h>

#include <cstdlib>
#include <mutex>
#include <string>

namespace {

using InitializeFn = int (*)(const char* configPath);
using IsReadyFn = int (*)();
using SendFn = int (*)(const char* numbers, const char* text);
using UninitializeFn = int (*)();

std::mutex g_instanceLock;

// The SDK's functions take narrow strings, so paths, numbers and texts are converted to the OEM
// code page first.
std::string Oem(const CString& text)
{
    return platform::ToBytes(text.str(), CP_OEMCP);
}

CString StatusText(const char16_t* pattern, int nStatus)
{
    CString text;
    text.Format(pattern, nStatus);
    return text;
}

} // namespace

CNetCardSendSms* CNetCardSendSms::s_pInstance = nullptr;

CNetCardSendSms* CNetCardSendSms::GetInstance()
{
    std::lock_guard<std::mutex> hold(g_instanceLock);
    if (s_pInstance == nullptr) {
        s_pInstance = new CNetCardSendSms();
        // The static makes the registration happen once, even if the instance is released and made
        // again later.
        static const bool registered = std::atexit([] { CNetCardSendSms::ReleaseInstance(); }) == 0;
        (void)registered;
    }
    return s_pInstance;
}

void CNetCardSendSms::ReleaseInstance()
{
    std::lock_guard<std::mutex> hold(g_instanceLock);
    // Pointers handed out by GetInstance before this are dead afterwards; the next call there
    // makes a new instance.
    delete s_pInstance;
    s_pInstance = nullptr;
}

CNetCardSendSms::~CNetCardSendSms()
{
    // A module still loaded is let go with its instance.
    if (m_hModule != nullptr)
        ::FreeLibrary(m_hModule);
}

FARPROC CNetCardSendSms::EntryPoint(const char* name) const
{
    // Without a module the result is null too, so callers need one test for "not loaded" and "no
    // such function".
    return m_hModule == nullptr ? nullptr : ::GetProcAddress(m_hModule, name);
}

int CNetCardSendSms::Init(CString strSdkPath, CString strConfigPath, CString& strMessage)
{
    try {
        // A second start loads afresh: the module of the first is let go, not leaked.
        if (m_hModule != nullptr)
            Uninit();
        m_hModule = ::LoadLibraryW(strSdkPath);
        if (m_hModule == nullptr) {
            strMessage = u"调用HuaweieTaxSDK.dll失败!";
            return 0;
        }
        const std::string config = Oem(strConfigPath);
        const auto initialize = reinterpret_cast<InitializeFn>(EntryPoint("HW_SDK_Initialize"));
        // The module stays loaded here with the started flag at 0; the next Init or Uninit frees
        // it.
        if (initialize == nullptr) {
            strMessage = u"获取函数失败!";
            return 0;
        }
        const int nStatus = initialize(config.c_str());
        int nResult = 0;
        if (nStatus == 0) {
            strMessage.Empty();
            nResult = 1;
        } else if (nStatus == -114) {
            strMessage = u" 华为后台未开启";
        } else if (nStatus == -115) {
            strMessage = u"初始化失败，配置文件读取失败";
        } else {
            strMessage = StatusText(u"返回异常代码值：%d", nStatus);
        }
        // Uninit calls the SDK's own shutdown only when this is 1.
        m_bInitialized = nResult;
        return nResult;
    } catch (...) {
        strMessage = u"未知错误!";
        return 0;
    }
}

int CNetCardSendSms::IsReady(CString& strMessage)
{
    const auto isReady = reinterpret_cast<IsReadyFn>(EntryPoint("HW_SDK_IsReady"));
    if (isReady == nullptr)
        return 0;
    const int nStatus = isReady();
    switch (nStatus) {
    case 0:
        strMessage = u"设备准备完成！";
        return 1;
    case -4:
        strMessage = u"网络服务不可用";
        break;
    case -2:
        strMessage = u"未插入SIM卡";
        break;
    case -1:
        strMessage = u"未插入单板";
        break;
    default:
        strMessage = StatusText(u"返回异常代码值：%d", nStatus);
        break;
    }
    return 0;
}

int CNetCardSendSms::Send(CString strNumbers, CString strText, CString& strMessage)
{
    const std::string numbers = Oem(strNumbers);
    const std::string text = Oem(strText);
    const auto send = reinterpret_cast<SendFn>(EntryPoint("HW_SDK_SMS_Send"));
    if (send == nullptr)
        return 0;
    const int nStatus = send(numbers.c_str(), text.c_str());
    if (nStatus == 0) {
        strMessage = u"发送成功！";
        return 1;
    }
    strMessage = StatusText(u"发送失败,返回异常代码值：%d", nStatus);
    return 0;
}

void CNetCardSendSms::Uninit()
{
    // The shutdown function lives in the module, so it must run before FreeLibrary. The flag is
    // cleared even when the function is not found.
    if (m_bInitialized == 1) {
        if (const auto uninitialize = reinterpret_cast<UninitializeFn>(EntryPoint("HW_SDK_Uninitialize")))
            uninitialize();
        m_bInitialized = 0;
    }
    // Outside the test above, so a module that was loaded but failed to start is freed as well.
    if (m_hModule != nullptr) {
        ::FreeLibrary(m_hModule);
        m_hModule = nullptr;
    }
}
