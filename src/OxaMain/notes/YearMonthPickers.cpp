// The memo windows' year and month buttons with their pickers.
#include "notes/YearMonthPickers.h"

#include "notes/NoteRules.h"

#include "framework/PopupSupport.h"

namespace {

// The number becomes both the id and the text, so Item(3, u"%d月") gives id 3 and "3月". The caller
// owns the result; here the two item vectors do, and FreeItems deletes them.
CTypeInfo* Item(int nValue, const char16_t* format)
{
    auto* item = new CTypeInfo;
    item->m_nId = nValue;
    item->m_strName.Format(format, nValue);
    return item;
}

void FreeItems(std::vector<CTypeInfo*>& items)
{
    for (CTypeInfo* item : items)
        delete item;
    items.clear();
}

// Gives an empty text while the button is not set or its window is gone, so Year() and Month() can
// be called before Init.
CString ButtonText(const CSkinBtn* pButton)
{
    CString text;
    if (pButton != nullptr && pButton->GetSafeHwnd() != nullptr)
        pButton->GetWindowText(text);
    return text;
}

} // namespace

CYearMonthPickers::~CYearMonthPickers()
{
    Free();
}

void CYearMonthPickers::Init(CWnd* pOwner, CSkinBtn& yearButton, CSkinBtn& monthButton, const CTime& date)
{
    m_pOwner = pOwner;
    m_pYearButton = &yearButton;
    m_pMonthButton = &monthButton;
    // A picker that already exists is kept, so Init may run again. A failed Create leaves the
    // member null, and the later uses test for that.
    for (CMonthSelDlg** ppPicker : {&m_pYear, &m_pMonth}) {
        if (*ppPicker != nullptr)
            continue;
        auto* pPicker = new CMonthSelDlg(pOwner);
        if (!pPicker->Create(CMonthSelDlg::IDD, pOwner)) {
            delete pPicker;
            continue;
        }
        *ppPicker = pPicker;
    }
    // On a repeated Init the kept pickers still point at the items deleted here, until Show hands
    // them the new lists.
    FreeItems(m_monthItems);
    for (int month = 1; month <= 12; ++month)
        m_monthItems.push_back(Item(month, u"%d月"));
    BuildYears(date.GetYear());
    Show(date.GetYear(), date.GetMonth());
    if (m_pYear != nullptr)
        m_pYear->ShowUnder(m_pYearButton, SW_HIDE);
    if (m_pMonth != nullptr)
        m_pMonth->ShowUnder(m_pMonthButton, SW_HIDE);
}

// Row i stands for the year m_nFirstYear + i. The old items are deleted, so SetItems has to follow
// before the year picker is used again.
void CYearMonthPickers::BuildYears(int nYear)
{
    FreeItems(m_yearItems);
    m_nFirstYear = nYear - notes::kYearsBefore;
    for (int year = m_nFirstYear; year < m_nFirstYear + notes::kYearsShown; ++year)
        m_yearItems.push_back(Item(year, u"%d年"));
}

// The buttons' texts and the pickers' rows for a year and month.
void CYearMonthPickers::Show(int nYear, int nMonth)
{
    // This comes before SetItems because the row index below is counted from m_nFirstYear, which
    // BuildYears moves.
    if (nYear < m_nFirstYear || nYear >= m_nFirstYear + notes::kYearsShown)
        BuildYears(nYear);
    CString text;
    text.Format(u"%d年", nYear);
    // The button texts are the only record of the shown year and month: Year() and Month() read
    // them back.
    if (m_pYearButton != nullptr && m_pYearButton->GetSafeHwnd() != nullptr) {
        m_pYearButton->SetWindowText(text);
        m_pYearButton->Invalidate();
    }
    text.Format(u"%d月", nMonth);
    if (m_pMonthButton != nullptr && m_pMonthButton->GetSafeHwnd() != nullptr) {
        m_pMonthButton->SetWindowText(text);
        m_pMonthButton->Invalidate();
    }
    if (m_pYear != nullptr)
        m_pYear->SetItems(m_yearItems, nYear - m_nFirstYear);
    if (m_pMonth != nullptr)
        m_pMonth->SetItems(m_monthItems, nMonth - 1);
}

void CYearMonthPickers::ShowYearPicker()
{
    // A year chosen from the list stands highlighted.
    if (m_pYear == nullptr)
        return;
    m_pYear->SetItems(m_yearItems, Year() - m_nFirstYear);
    m_pYear->ShowUnder(m_pYearButton, SW_SHOW);
}

void CYearMonthPickers::ShowMonthPicker()
{
    if (m_pMonth == nullptr)
        return;
    m_pMonth->SetItems(m_monthItems, Month() - 1);
    m_pMonth->ShowUnder(m_pMonthButton, SW_SHOW);
}

int CYearMonthPickers::Year() const
{
    return notes::YearOfText(ButtonText(m_pYearButton));
}

int CYearMonthPickers::Month() const
{
    const int month = notes::MonthOfText(ButtonText(m_pMonthButton));
    // A text without a valid month counts as January, which keeps the row index Month() - 1 within
    // 0 to 11.
    return month >= 1 && month <= 12 ? month : 1;
}

void CYearMonthPickers::StepYear(int nDelta)
{
    Show(Year() + nDelta, Month());
    Notify(m_pYearButton);
}

void CYearMonthPickers::StepMonth(int nDelta)
{
    // The new year and month are worked out together, since a step over the year's end changes
    // both buttons. The owner is still told of the month button only.
    const notes::YearMonth to = notes::StepMonth(Year(), Month(), nDelta);
    Show(to.nYear, to.nMonth);
    Notify(m_pMonthButton);
}

CTime CYearMonthPickers::InShownMonth(const CTime& tm) const
{
    return notes::InMonth(tm, Year(), Month());
}

void CYearMonthPickers::Notify(CSkinBtn* pButton)
{
    // SendMessage returns after the owner has handled the message, so the buttons must already
    // show the new date when Notify is called.
    if (m_pOwner != nullptr && m_pOwner->GetSafeHwnd() != nullptr)
        m_pOwner->SendMessage(popups::kMsgYearMonth, reinterpret_cast<WPARAM>(pButton), 0);
}

// The pointers are set to null, so the destructor's call after an explicit Free finds nothing left
// to release.
void CYearMonthPickers::Free()
{
    FreeItems(m_yearItems);
    FreeItems(m_monthItems);
    for (CMonthSelDlg** ppPicker : {&m_pMonth, &m_pYear}) {
        if (*ppPicker == nullptr)
            continue;
        // The picker keeps pointers to the items: none is shown again.
        (*ppPicker)->m_arrItems.clear();
        if ((*ppPicker)->GetSafeHwnd() != nullptr)
            (*ppPicker)->DestroyWindow();
        delete *ppPicker;
        *ppPicker = nullptr;
    }
}
