// The year and month buttons of the memo windows with their pickers: ten years
// around the shown year and the twelve months, each a CMonthSelDlg under its
// button. A step moves one calendar month or year (12月 on to 1月 of the next
// year, the year button following); a year beyond the ten builds them again
// around it. A step or a choice reaches the owner as 2024 with the button.
#pragma once

#include "framework/MonthSelDlg.h"
#include "framework/TypeInfo.h"

#include <Widgetry/SkinBtn.h>

#include <platform/Time.h>

#include <vector>

class CYearMonthPickers {
  public:
    CYearMonthPickers() = default;
    ~CYearMonthPickers();
    CYearMonthPickers(const CYearMonthPickers&) = delete;
    CYearMonthPickers& operator=(const CYearMonthPickers&) = delete;

    // The buttons show the date's year and month; the pickers are made (once,
    // hidden, owned by pOwner) and placed under their buttons.
    void Init(CWnd* pOwner, CSkinBtn& yearButton, CSkinBtn& monthButton, const CTime& date);
    void ShowYearPicker();
    void ShowMonthPicker();
    // One year or month on (nDelta 1) or back (-1); then 2024 to the owner.
    void StepYear(int nDelta);
    void StepMonth(int nDelta);
    // The year and month the buttons show.
    int Year() const;
    int Month() const;
    // The time moved into the buttons' year and month, its day cut to the month.
    CTime InShownMonth(const CTime& tm) const;
    // Destroys and frees the pickers and their items.
    void Free();

    CMonthSelDlg* YearPicker() const { return m_pYear; }
    CMonthSelDlg* MonthPicker() const { return m_pMonth; }
    int FirstYear() const { return m_nFirstYear; }

  private:
    void BuildYears(int nYear);
    void Show(int nYear, int nMonth);
    void Notify(CSkinBtn* pButton);

    CWnd* m_pOwner = nullptr;
    CSkinBtn* m_pYearButton = nullptr;
    CSkinBtn* m_pMonthButton = nullptr;
    CMonthSelDlg* m_pYear = nullptr;
    CMonthSelDlg* m_pMonth = nullptr;
    std::vector<CTypeInfo*> m_yearItems;
    std::vector<CTypeInfo*> m_monthItems;
    int m_nFirstYear = 0;
};
