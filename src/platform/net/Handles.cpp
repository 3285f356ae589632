/*
 * Keeps the tree of session, connection and request handles behind the numeric ids that callers
 * hold. A global table owns the registered handles and each child owns its parent, so a parent
 * outlives its children even after it has left the table. Options are looked up from the handle
 * upwards and end at the process defaults, and a request gathers these with its session's settings
 * into a TransferSpec. Closing an id takes it and everything below it out of the table first, then
 * cancels the transfers with no table lock held.
 */
#include "Handles.h"

#include "HeaderText.h"

#include <platform/CodePage.h>

#include <algorithm>
#include <unordered_map>

namespace platform::net {

namespace {

// Guards the table, the id counter and the defaults. Option can end in DefaultOption, which takes
// this lock, so it must not be called while the lock is held.
std::mutex g_tableMutex;
std::unordered_map<std::uintptr_t, std::shared_ptr<Handle>> g_table;
// Raised by 4 before use, so the first id is 0x1004; ids are not taken back when a handle closes.
std::uintptr_t g_nextId = 0x1000;
std::map<DWORD, DWORD> g_defaults{
    {INTERNET_OPTION_CONNECT_TIMEOUT, 60000},
    {INTERNET_OPTION_CONNECT_RETRIES, 5},
    {INTERNET_OPTION_SEND_TIMEOUT, 60000},
    {INTERNET_OPTION_RECEIVE_TIMEOUT, 60000},
    {INTERNET_OPTION_DATA_SEND_TIMEOUT, 60000},
    {INTERNET_OPTION_DATA_RECEIVE_TIMEOUT, 60000},
};

} // namespace

Handle::Handle(Kind k, std::shared_ptr<Handle> p, DWORD_PTR context)
    : kind(k), parent(std::move(p)), m_context(context)
{
    if (parent)
        m_callback = parent->Callback();  // a child starts with its parent's callback
}

DWORD_PTR Handle::Context() const
{
    std::lock_guard lock(m_mutex);
    return m_context;
}

void Handle::SetContext(DWORD_PTR context)
{
    std::lock_guard lock(m_mutex);
    m_context = context;
}

void Handle::SetOption(DWORD option, DWORD value)
{
    std::lock_guard lock(m_mutex);
    m_options[option] = value;
}

// The nearest setting wins: a timeout set on the session reaches its requests unless the
// connection or the request has its own. The lock is dropped before the parent is asked, so two
// handle locks are not held at once.
DWORD Handle::Option(DWORD option) const
{
    {
        std::lock_guard lock(m_mutex);
        const auto it = m_options.find(option);
        if (it != m_options.end())
            return it->second;
    }
    return parent ? parent->Option(option) : DefaultOption(option);
}

// Tells an explicit setting on this handle or an ancestor from a mere default, which the value
// returned by Option cannot show.
bool Handle::OptionSet(DWORD option) const
{
    {
        std::lock_guard lock(m_mutex);
        if (m_options.count(option) != 0)
            return true;
    }
    return parent && parent->OptionSet(option);
}

INTERNET_STATUS_CALLBACK Handle::Callback() const
{
    std::lock_guard lock(m_mutex);
    return m_callback;
}

// Returns the previous callback. Children that already exist keep the one they copied when they
// were built.
INTERNET_STATUS_CALLBACK Handle::SetCallback(INTERNET_STATUS_CALLBACK callback)
{
    std::lock_guard lock(m_mutex);
    std::swap(m_callback, callback);
    return callback;
}

bool Handle::Async() const
{
    const SessionHandle* session = SessionOf(*this);
    return session != nullptr && (session->flags & INTERNET_FLAG_ASYNC) != 0;
}

// Climbs to the root of the tree and returns null if that is not a session. The pointer is
// borrowed and stays good only while the given handle, which holds the chain of parents, is alive.
const SessionHandle* SessionOf(const Handle& handle)
{
    const Handle* h = &handle;
    while (h->parent)
        h = h->parent.get();
    return h->kind == Handle::Kind::Session ? static_cast<const SessionHandle*>(h) : nullptr;
}

SessionHandle::SessionHandle(std::string a, DWORD access, std::string p, std::string b, DWORD f)
    : Handle(Kind::Session, nullptr, 0), agent(std::move(a)), accessType(access), proxy(std::move(p)),
      bypass(std::move(b)), flags(f)
{
}

ConnectionHandle::ConnectionHandle(std::shared_ptr<Handle> session, std::u16string s, INTERNET_PORT p,
                                   std::string u, std::string pw, DWORD f, DWORD_PTR context)
    : Handle(Kind::Connection, std::move(session), context), server(std::move(s)), port(p), user(std::move(u)),
      password(std::move(pw)), flags(f)
{
}

RequestHandle::RequestHandle(std::shared_ptr<Handle> p, std::string u, std::string v, DWORD f, DWORD_PTR context)
    : Handle(Kind::Request, std::move(p), context), url(std::move(u)), verb(std::move(v)), flags(f)
{
}

// The modifiers are tried in a fixed order: replace, then coalesce, then add if new, and otherwise
// the line is appended even if the name is already there. False means that at least one line was
// skipped as already present; the remaining lines are still processed.
bool RequestHandle::AddHeaders(const std::vector<std::string>& lines, DWORD modifiers)
{
    std::lock_guard lock(m_mutex);
    bool allAdded = true;
    for (const std::string& line : lines) {
        const auto [name, value] = SplitField(line);
        const auto sameName = [&name = name](const std::string& h) { return EqualsNoCase(SplitField(h).first, name); };
        auto existing = std::find_if(m_headers.begin(), m_headers.end(), sameName);
        // Has to be noted before the erase below, which invalidates the iterator.
        const bool found = existing != m_headers.end();
        if ((modifiers & HTTP_ADDREQ_FLAG_REPLACE) != 0) {
            // Removes all fields of that name, so an empty value works as a deletion. A name that
            // was absent is added only when the add flag is given as well.
            m_headers.erase(std::remove_if(m_headers.begin(), m_headers.end(), sameName), m_headers.end());
            if (!value.empty() && (found || (modifiers & HTTP_ADDREQ_FLAG_ADD) != 0))
                m_headers.push_back(line);
        } else if ((modifiers & (HTTP_ADDREQ_FLAG_COALESCE_WITH_COMMA | HTTP_ADDREQ_FLAG_COALESCE_WITH_SEMICOLON)) != 0
                   && found) {
            *existing += (modifiers & HTTP_ADDREQ_FLAG_COALESCE_WITH_SEMICOLON) != 0 ? "; " : ", ";
            *existing += value;
        } else if ((modifiers & HTTP_ADDREQ_FLAG_ADD_IF_NEW) != 0 && found) {
            allAdded = false;
        } else {
            m_headers.push_back(line);
        }
    }
    return allAdded;
}

std::vector<std::string> RequestHandle::Headers() const
{
    std::lock_guard lock(m_mutex);
    return m_headers;
}

TransferSpec RequestHandle::MakeSpec(const std::vector<std::string>& extraHeaders) const
{
    TransferSpec spec;
    spec.url = url;
    spec.verb = verb;
    spec.headers = Headers();
    // Extra headers go after the stored ones and are not merged with fields of the same name.
    spec.headers.insert(spec.headers.end(), extraHeaders.begin(), extraHeaders.end());
    spec.referer = referer;
    spec.http10 = http10;
    spec.user = user;
    spec.password = password;
    spec.followRedirects = (flags & INTERNET_FLAG_NO_AUTO_REDIRECT) == 0;
    if (const SessionHandle* session = SessionOf(*this)) {
        spec.userAgent = session->agent;
        spec.accessType = session->accessType;
        spec.proxy = session->proxy;
        spec.proxyBypass = session->bypass;
    }
    spec.connectTimeout = Option(INTERNET_OPTION_CONNECT_TIMEOUT);
    // The data timeout counts only if someone set it. With a send timeout of 10000 and no data
    // timeout set, Option would return the default 60000 for the latter and hide the 10000.
    spec.sendTimeout = OptionSet(INTERNET_OPTION_DATA_SEND_TIMEOUT) ? Option(INTERNET_OPTION_DATA_SEND_TIMEOUT)
                                                                     : Option(INTERNET_OPTION_SEND_TIMEOUT);
    spec.headTimeout = Option(INTERNET_OPTION_RECEIVE_TIMEOUT);
    spec.bodyTimeout = OptionSet(INTERNET_OPTION_DATA_RECEIVE_TIMEOUT) ? Option(INTERNET_OPTION_DATA_RECEIVE_TIMEOUT)
                                                                        : Option(INTERNET_OPTION_RECEIVE_TIMEOUT);
    return spec;
}

std::shared_ptr<Transfer> RequestHandle::Current() const
{
    std::lock_guard lock(m_mutex);
    return m_transfer;
}

// Installs the new transfer and cancels the one it replaces. If Close came first, the new transfer
// is cancelled instead of stored, so one started during closing does not run on. Both cancels
// happen after the lock is released.
void RequestHandle::SetTransfer(std::shared_ptr<Transfer> transfer)
{
    std::shared_ptr<Transfer> old;
    bool closed = false;
    {
        std::lock_guard lock(m_mutex);
        closed = m_closed;
        if (!closed) {
            old = std::move(m_transfer);
            m_transfer = transfer;
        }
    }
    if (old)
        old->Cancel();
    if (closed && transfer)
        transfer->Cancel();
}

void RequestHandle::Close()
{
    std::shared_ptr<Transfer> transfer;
    {
        std::lock_guard lock(m_mutex);
        m_closed = true;
        transfer = std::move(m_transfer);
    }
    if (transfer)
        transfer->Cancel();
}

HINTERNET RegisterHandle(const std::shared_ptr<Handle>& handle)
{
    std::lock_guard lock(g_tableMutex);
    g_nextId += 4;
    // The id is set before the handle enters the table, so whoever finds it there sees it
    // complete.
    handle->id = reinterpret_cast<HINTERNET>(g_nextId);
    g_table.emplace(g_nextId, handle);
    return handle->id;
}

// The shared pointer returned keeps the handle alive for the caller even if another thread closes
// the id meanwhile.
std::shared_ptr<Handle> FindHandle(HINTERNET id)
{
    std::lock_guard lock(g_tableMutex);
    const auto it = g_table.find(reinterpret_cast<std::uintptr_t>(id));
    return it == g_table.end() ? nullptr : it->second;
}

bool CloseHandleTree(HINTERNET id)
{
    std::vector<std::shared_ptr<Handle>> closing;
    {
        std::lock_guard lock(g_tableMutex);
        const auto it = g_table.find(reinterpret_cast<std::uintptr_t>(id));
        if (it == g_table.end())
            return false;
        const Handle* root = it->second.get();
        // Handles know their parent but not their children, so the whole table is searched and
        // each entry's parents are followed up to the root being closed.
        for (auto entry = g_table.begin(); entry != g_table.end();) {
            bool under = false;
            for (const Handle* h = entry->second.get(); h != nullptr; h = h->parent.get()) {
                if (h == root) {
                    under = true;
                    break;
                }
            }
            if (under) {
                // Copied before the erase, so that no handle, the root included, is destroyed
                // during the search or under the table lock.
                closing.push_back(entry->second);
                entry = g_table.erase(entry);
            } else {
                ++entry;
            }
        }
    }
    // Outside the table lock: closing waits for the transfers' workers.
    for (const auto& handle : closing)
        handle->Close();
    return true;
}

// Also reaches existing handles with no setting of their own in the chain, since the default is
// looked up at each query.
void SetDefaultOption(DWORD option, DWORD value)
{
    std::lock_guard lock(g_tableMutex);
    g_defaults[option] = value;
}

DWORD DefaultOption(DWORD option)
{
    std::lock_guard lock(g_tableMutex);
    const auto it = g_defaults.find(option);
    return it == g_defaults.end() ? 0 : it->second;
}

// Lists the same options as g_defaults; one added to only one of the two would be known without a
// default, or the reverse.
bool IsKnownOption(DWORD option)
{
    switch (option) {
    case INTERNET_OPTION_CONNECT_TIMEOUT:
    case INTERNET_OPTION_CONNECT_RETRIES:
    case INTERNET_OPTION_SEND_TIMEOUT:
    case INTERNET_OPTION_RECEIVE_TIMEOUT:
    case INTERNET_OPTION_DATA_SEND_TIMEOUT:
    case INTERNET_OPTION_DATA_RECEIVE_TIMEOUT: return true;
    default: return false;
    }
}

// Accepts both line endings and drops empty lines: "A: 1\r\nB: 2\n\r\n" gives "A: 1" and "B: 2". A
// last line without a line end is kept.
std::vector<std::string> SplitLines(const std::string& bytes)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        if (end == std::string::npos)
            end = bytes.size();
        std::string line = bytes.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty())
            lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

std::vector<std::string> SplitHeaderLines(LPCTSTR text, DWORD length)
{
    if (text == nullptr)
        return {};
    // A length of 0 or -1 means that the text runs to its terminator; any other length is taken as
    // given, and the terminator is not looked for.
    const std::u16string_view view = (length == 0 || length == static_cast<DWORD>(-1))
                                         ? std::u16string_view(text)
                                         : std::u16string_view(text, length);
    return SplitLines(ToBytes(view, CP_ACP));
}

} // namespace platform::net
