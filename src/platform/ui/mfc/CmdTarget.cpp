/*
 * Delivers messages and commands to handlers listed in message-map tables. OnCmdMsg() splits a
 * command code into a message kind and a notification code, fills an AFX_MSGCALL and hands it to
 * DispatchMapEntry(). That walks from the object's own map through its base maps until a handler
 * accepts.
 */
#include <platform/mfc/CmdTarget.h>

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

namespace {

bool IsCommandKind(UINT message)
{
    return message == WM_COMMAND || message == WM_NOTIFY || message == WM_REFLECT_BASE + WM_COMMAND ||
           message == WM_REFLECT_BASE + WM_NOTIFY;
}

} // namespace

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap()
{
    // A null pfn ends a table and a null base ends the chain, so this map has no handlers and is
    // where the walk stops.
    static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, nullptr, nullptr}};
    static const AFX_MSGMAP map = {nullptr, &entries[0]};
    return &map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const
{
    return GetThisMessageMap();
}

BOOL CCmdTarget::DispatchMapEntry(UINT message, UINT code, UINT id, const AFX_MSGCALL& call)
{
    const bool command = IsCommandKind(message);
    for (const AFX_MSGMAP* map = GetMessageMap(); map != nullptr;
         map = map->pfnGetBaseMap != nullptr ? map->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* entry = map->lpEntries; entry->pfn != nullptr; ++entry) {
            // A registered message has its number read through the pointer at dispatch time. Zero
            // is refused, so an entry whose number is still 0 matches nothing.
            if (entry->pRegistered != nullptr) {
                if (message == 0 || *entry->pRegistered != message)
                    continue;
            } else if (entry->nMessage != message) {
                continue;
            } else if (command && (entry->nCode != code || id < entry->nID || id > entry->nLastID)) {
                continue;
            }
            // The handler may have destroyed the object: nothing of it is touched after a yes.
            if (entry->pfn(this, call))
                return TRUE;
        }
    }
    return FALSE;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO*)
{
    const DWORD packed = static_cast<DWORD>(nCode);
    // The high word names the kind, with 0 meaning WM_COMMAND: 0x004E0003 is WM_NOTIFY with code
    // 3, plain 3 is WM_COMMAND with code 3.
    const UINT kind = HIWORD(packed) != 0 ? HIWORD(packed) : WM_COMMAND;
    LRESULT ignored = 0;
    AFX_MSGCALL call;
    call.message = kind;
    call.nID = nID;
    call.pResult = &ignored;
    if (kind == WM_NOTIFY || kind == WM_REFLECT_BASE + WM_NOTIFY) {
        const auto* notify = static_cast<const AFX_NOTIFY*>(pExtra);
        if (notify == nullptr || notify->pNMHDR == nullptr)
            return FALSE;
        call.pNMHDR = notify->pNMHDR;
        call.lParam = reinterpret_cast<LPARAM>(notify->pNMHDR);
        if (notify->pResult != nullptr)
            call.pResult = notify->pResult;
    }
    return DispatchMapEntry(kind, LOWORD(packed), nID, call);
}
