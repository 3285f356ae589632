// CDateTimeCtrl: each member is one message of the picker.
#include <platform/mfc/DateTimeCtrl.h>

IMPLEMENT_DYNAMIC(CDateTimeCtrl, CWnd)

BOOL CDateTimeCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(DATETIMEPICK_CLASSW, nullptr, dwStyle, rect, pParentWnd, nID);
}

// A null time sends GDT_NONE, which sets the picker to no date.
BOOL CDateTimeCtrl::SetTime(const SYSTEMTIME* pTimeNew)
{
    return DateTime_SetSystemtime(m_hWnd, pTimeNew ? GDT_VALID : GDT_NONE, pTimeNew);
}

BOOL CDateTimeCtrl::SetTime(const CTime& timeNew)
{
    SYSTEMTIME st;
    if (!timeNew.GetAsSystemTime(st))
        return FALSE;
    return SetTime(&st);
}

BOOL CDateTimeCtrl::SetTime(const CTime* pTimeNew)
{
    // The cast picks the SYSTEMTIME overload; a bare nullptr would be ambiguous.
    return pTimeNew ? SetTime(*pTimeNew) : SetTime(static_cast<const SYSTEMTIME*>(nullptr));
}

// A null date clears the picker, while an invalid one returns FALSE and leaves the picker as it
// was.
BOOL CDateTimeCtrl::SetTime(const COleDateTime& timeNew)
{
    if (timeNew.GetStatus() == COleDateTime::null)
        return SetTime(static_cast<const SYSTEMTIME*>(nullptr));
    SYSTEMTIME st;
    if (timeNew.GetStatus() != COleDateTime::valid || !timeNew.GetAsSystemTime(st))
        return FALSE;
    return SetTime(&st);
}

DWORD CDateTimeCtrl::GetTime(SYSTEMTIME* pTimeDest) const
{
    return DateTime_GetSystemtime(m_hWnd, pTimeDest);
}

// timeDest is written only for GDT_VALID, so callers must check the result before using it.
DWORD CDateTimeCtrl::GetTime(CTime& timeDest) const
{
    SYSTEMTIME st;
    const DWORD result = GetTime(&st);
    if (result == GDT_VALID)
        timeDest = CTime(st);
    return result;
}

// An empty picker marks timeDest as null and still returns FALSE; on an error timeDest keeps its
// old value.
BOOL CDateTimeCtrl::GetTime(COleDateTime& timeDest) const
{
    SYSTEMTIME st;
    const DWORD result = GetTime(&st);
    if (result == GDT_VALID)
        timeDest = COleDateTime(st);
    else if (result == GDT_NONE)
        timeDest.SetStatus(COleDateTime::null);
    return result == GDT_VALID;
}

BOOL CDateTimeCtrl::SetRange(const CTime* pMinRange, const CTime* pMaxRange)
{
    // A bound that is null or cannot be converted stays out of the flags, so its zeroed slot is
    // not taken as a date.
    SYSTEMTIME range[2]{};
    WPARAM which = 0;
    if (pMinRange && pMinRange->GetAsSystemTime(range[0]))
        which |= GDTR_MIN;
    if (pMaxRange && pMaxRange->GetAsSystemTime(range[1]))
        which |= GDTR_MAX;
    return static_cast<BOOL>(SendMessage(DTM_SETRANGE, which, reinterpret_cast<LPARAM>(range)));
}

namespace {

template <typename Time> void ExchangeTime(CDataExchange* pDX, int nIDC, Time& value)
{
    // A missing control throws here, before the picker has borrowed a handle.
    HWND control = pDX->PrepareCtrl(nIDC);
    CDateTimeCtrl picker;
    picker.m_hWnd = control; // a borrowed handle; never attached
    if (pDX->m_bSaveAndValidate)
        picker.GetTime(value);
    else
        picker.SetTime(value);
    // Cleared before the picker goes out of scope, so its destructor does not act on a control
    // that belongs to the dialog.
    picker.m_hWnd = nullptr;
}

} // namespace

void DDX_DateTimeCtrl(CDataExchange* pDX, int nIDC, CTime& value)
{
    ExchangeTime(pDX, nIDC, value);
}
void DDX_DateTimeCtrl(CDataExchange* pDX, int nIDC, COleDateTime& value)
{
    ExchangeTime(pDX, nIDC, value);
}
