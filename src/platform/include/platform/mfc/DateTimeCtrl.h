// CDateTimeCtrl over the "SysDateTimePick32" control, and its data exchange.
#pragma once

#include <platform/Time.h>
#include <platform/mfc/DataExchange.h>
#include <platform/mfc/Wnd.h>
#include <platform/ui/DateTimePicker.h>

class CDateTimeCtrl : public CWnd {
    DECLARE_DYNAMIC(CDateTimeCtrl)
  public:
    CDateTimeCtrl() = default;
    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // A null time clears the value (DTS_SHOWNONE only). A CTime that holds no
    // date (GetTime() < 0 from bad parts) or a COleDateTime that is not valid
    // is refused: FALSE, the value stays.
    BOOL SetTime(const CTime& timeNew);
    BOOL SetTime(const CTime* pTimeNew);
    BOOL SetTime(const COleDateTime& timeNew);
    BOOL SetTime(const SYSTEMTIME* pTimeNew = nullptr);

    // GDT_VALID with the value, GDT_NONE without one (the time is left alone).
    // A date before 1970 reads as a CTime with a negative time.
    DWORD GetTime(CTime& timeDest) const;
    BOOL GetTime(COleDateTime& timeDest) const;
    DWORD GetTime(SYSTEMTIME* pTimeDest) const;

    BOOL SetRange(const CTime* pMinRange, const CTime* pMaxRange);
};

// Writing puts the value into the picker; reading takes the picker's value.
void DDX_DateTimeCtrl(CDataExchange* pDX, int nIDC, CTime& value);
void DDX_DateTimeCtrl(CDataExchange* pDX, int nIDC, COleDateTime& value);
