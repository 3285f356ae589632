// The objects behind HINTERNET values and the table that hands them out.
// A handle value is a number from the table, never a pointer, so a stale or
// foreign value is refused instead of followed.
#pragma once

#include "Transfer.h"

#include <platform/WinInet.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace platform::net {

class Handle {
public:
    enum class Kind { Session, Connection, Request };

    Handle(Kind kind, std::shared_ptr<Handle> parent, DWORD_PTR context);
    virtual ~Handle() = default;

    const Kind kind;
    const std::shared_ptr<Handle> parent;
    HINTERNET id = nullptr;  // set when registered

    DWORD_PTR Context() const;
    void SetContext(DWORD_PTR context);

    void SetOption(DWORD option, DWORD value);
    // The handle's own value, else its parents', else the default.
    DWORD Option(DWORD option) const;
    bool OptionSet(DWORD option) const;

    INTERNET_STATUS_CALLBACK Callback() const;
    INTERNET_STATUS_CALLBACK SetCallback(INTERNET_STATUS_CALLBACK callback);
    bool Async() const;  // the session was opened with INTERNET_FLAG_ASYNC

    // Stops what the handle is doing; the table calls it once, on close.
    virtual void Close() {}

protected:
    mutable std::mutex m_mutex;

private:
    DWORD_PTR m_context;
    std::map<DWORD, DWORD> m_options;
    INTERNET_STATUS_CALLBACK m_callback = nullptr;
};

class SessionHandle : public Handle {
public:
    SessionHandle(std::string agent, DWORD accessType, std::string proxy, std::string bypass, DWORD flags);
    const std::string agent;
    const DWORD accessType;
    const std::string proxy;
    const std::string bypass;
    const DWORD flags;
};

class ConnectionHandle : public Handle {
public:
    ConnectionHandle(std::shared_ptr<Handle> session, std::u16string server, INTERNET_PORT port, std::string user,
                     std::string password, DWORD flags, DWORD_PTR context);
    const std::u16string server;
    const INTERNET_PORT port;  // 0: the scheme's default
    const std::string user;
    const std::string password;
    const DWORD flags;
};

class RequestHandle : public Handle {
public:
    RequestHandle(std::shared_ptr<Handle> parent, std::string url, std::string verb, DWORD flags, DWORD_PTR context);

    const std::string url;
    const std::string verb;
    const DWORD flags;
    std::string referer;
    bool http10 = false;
    std::string user;
    std::string password;

    // Request header lines; AddHeaders applies HttpAddRequestHeaders' modifiers
    // and is false when ADD_IF_NEW met a header that was there already.
    bool AddHeaders(const std::vector<std::string>& lines, DWORD modifiers);
    std::vector<std::string> Headers() const;

    // What the next transfer is to do, from this request and the options of its handles.
    TransferSpec MakeSpec(const std::vector<std::string>& extraHeaders) const;

    std::shared_ptr<Transfer> Current() const;
    // Stops the transfer before, if any.
    void SetTransfer(std::shared_ptr<Transfer> transfer);
    void Close() override;

private:
    std::vector<std::string> m_headers;
    std::shared_ptr<Transfer> m_transfer;
    bool m_closed = false;
};

// The root of a handle: the session it belongs to.
const SessionHandle* SessionOf(const Handle& handle);

HINTERNET RegisterHandle(const std::shared_ptr<Handle>& handle);
std::shared_ptr<Handle> FindHandle(HINTERNET id);
// Removes the handle and every handle under it, closing each; false for an unknown value.
bool CloseHandleTree(HINTERNET id);

// The defaults that InternetSetOption on a null handle changes.
void SetDefaultOption(DWORD option, DWORD value);
DWORD DefaultOption(DWORD option);
bool IsKnownOption(DWORD option);

// Splits header text into lines ("\r\n" or "\n"), dropping empty ones. The wide
// form converts to the ANSI code page; its length is in characters, 0 or -1 (as
// DWORD) meaning up to the terminating zero.
std::vector<std::string> SplitLines(const std::string& bytes);
std::vector<std::string> SplitHeaderLines(LPCTSTR text, DWORD length);

} // namespace platform::net
