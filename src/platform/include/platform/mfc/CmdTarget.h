// Message maps and CCmdTarget.
//
// A class's map is a static table of entries built by the ON_* macros between
// BEGIN_MESSAGE_MAP(theClass, baseClass) and END_MESSAGE_MAP(). Each entry names
// what it answers (a window message, or a command / notification code with a
// range of control ids) and a small function that casts the target to the class
// and calls the handler with its typed arguments. Lookup walks from the most
// derived map to the base maps, so a derived entry hides the base entry.
#pragma once

#include <platform/mfc/Object.h>
#include <platform/ui/Messages.h>

class CCmdTarget;
struct AFX_CMDHANDLERINFO;

// What a map entry's function receives: the message as sent, the control id of a
// command or notification, the notification header and where the result goes.
struct AFX_MSGCALL {
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    UINT nID = 0;
    NMHDR* pNMHDR = nullptr;
    LRESULT* pResult = nullptr;
};

// Answers FALSE when the handler declined (the _EX forms), so the search goes on.
using AFX_PMSG = BOOL (*)(CCmdTarget* target, const AFX_MSGCALL& call);

struct AFX_MSGMAP_ENTRY {
    UINT nMessage;  // window message; WM_COMMAND / WM_NOTIFY (+ WM_REFLECT_BASE) for notifications
    UINT nCode;     // notification code (as a WORD) for WM_COMMAND and WM_NOTIFY entries
    UINT nID;       // first control id
    UINT nLastID;   // last control id
    AFX_PMSG pfn;   // null ends the table
    const UINT* pRegistered = nullptr;  // ON_REGISTERED_MESSAGE: the variable holding the message number
};

struct AFX_MSGMAP {
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
};

// Reflected messages are looked up in the child's map under this offset.
inline constexpr UINT WM_REFLECT_BASE = 0xBC00;
// The one key under which every WM_CTLCOLOR* message is mapped (ON_WM_CTLCOLOR).
inline constexpr UINT WM_CTLCOLOR = 0x0019;
// The notification code of a menu or accelerator command.
inline constexpr int CN_COMMAND = 0;

// The extra argument of OnCmdMsg for a WM_NOTIFY code (HIWORD(nCode) == WM_NOTIFY).
struct AFX_NOTIFY {
    LRESULT* pResult;
    NMHDR* pNMHDR;
};

#define afx_msg

#define DECLARE_MESSAGE_MAP() \
protected: \
    static const AFX_MSGMAP* GetThisMessageMap(); \
    const AFX_MSGMAP* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass) \
    const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
    const AFX_MSGMAP* theClass::GetThisMessageMap() \
    { \
        using ThisClass [[maybe_unused]] = theClass; \
        using TheBaseClass = baseClass; \
        static const AFX_MSGMAP_ENTRY _messageEntries[] = {

#define END_MESSAGE_MAP() \
            {0, 0, 0, 0, nullptr, nullptr}}; \
        static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &_messageEntries[0]}; \
        return &messageMap; \
    }

class CCmdTarget : public CObject {
    DECLARE_DYNAMIC(CCmdTarget)
public:
    CCmdTarget() = default;

    // Commands and notifications: nCode's low word is the notification code, its
    // high word 0 (WM_COMMAND), WM_NOTIFY (pExtra is an AFX_NOTIFY*) or a reflected
    // WM_REFLECT_BASE + WM_COMMAND / WM_NOTIFY. TRUE when a handler took it.
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

protected:
    static const AFX_MSGMAP* GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;

    // Runs the first entry along the map chain that answers message (WM_COMMAND /
    // WM_NOTIFY entries are matched on code and id as well) and accepts it.
    BOOL DispatchMapEntry(UINT message, UINT code, UINT id, const AFX_MSGCALL& call);
};

// The entries. Handlers named by the ON_WM_* macros have MFC's names and
// arguments; the others are given as &Class::Handler.
#include <platform/mfc/MessageMapEntries.h>
