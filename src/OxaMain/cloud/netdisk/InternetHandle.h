#pragma once
// What every cloud-disk transfer shares: a handle closed on every way out,
// the session's time-outs, and the text of a network failure.
#include <platform/CString.h>
#include <platform/Internet.h>

namespace netdisk {

class InternetHandle {
  public:
    explicit InternetHandle(HINTERNET handle = nullptr) : m_handle(handle) {}
    ~InternetHandle()
    {
        if (m_handle != nullptr)
            InternetCloseHandle(m_handle);
    }
    InternetHandle(const InternetHandle&) = delete;
    InternetHandle& operator=(const InternetHandle&) = delete;
    HINTERNET Get() const { return m_handle; }

  private:
    HINTERNET m_handle;
};

struct Timeouts {
    DWORD connectMs;
    DWORD connectRetries;
    DWORD receiveMs;
    DWORD dataReceiveMs;
};

// Set on the session before anything connects; sending waits as long as receiving.
inline void SetTimeouts(HINTERNET session, const Timeouts& timeouts)
{
    DWORD connect = timeouts.connectMs, retries = timeouts.connectRetries, receive = timeouts.receiveMs,
          data = timeouts.dataReceiveMs;
    InternetSetOption(session, INTERNET_OPTION_CONNECT_TIMEOUT, &connect, sizeof connect);
    InternetSetOption(session, INTERNET_OPTION_CONNECT_RETRIES, &retries, sizeof retries);
    InternetSetOption(session, INTERNET_OPTION_RECEIVE_TIMEOUT, &receive, sizeof receive);
    InternetSetOption(session, INTERNET_OPTION_DATA_RECEIVE_TIMEOUT, &data, sizeof data);
    InternetSetOption(session, INTERNET_OPTION_SEND_TIMEOUT, &receive, sizeof receive);
}

// The platform's words for a network failure, cut to nMaxChars characters.
inline CString FailureText(DWORD dwError, int nMaxChars)
{
    CString strText = CInternetException(dwError).GetErrorMessage();
    return strText.GetLength() > nMaxChars ? strText.Left(nMaxChars) : strText;
}

} // namespace netdisk
