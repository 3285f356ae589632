// The second system helper class of the business-logic library.
#pragma once

#include <platform/CString.h>

class CTime;
class COleDateTime;

class CSysBLLEx {
public:
    CSysBLLEx() = default;
    virtual ~CSysBLLEx() = default;
    CSysBLLEx(const CSysBLLEx&) = default;
    CSysBLLEx& operator=(const CSysBLLEx&) = default;

    // Dates and times, as CSysBLL has them
    CString CTime2CString(CTime time);
    CString COleDateTime2CString(COleDateTime time);
    CTime CString2CTime(CString text);
    COleDateTime CString2COleDateTime(CString text);

    // ---- Store-manager summary and store reminders (storesummary.cmake) ----
};
