/*
 * Drives the money-flow book through its window as a person would and reads back what it shows.
 * OpenBook comes first: it clicks the home tile, waits for the page and its opening line, and
 * hands out the page pointer that steps such as ChooseBookAccount and TypeInto take. Those steps
 * turn control ids into windows under that page, click or type, then wait until the screen
 * confirms it. Failures are reported through gtest, so the steps belong inside a running test.
 */
#include "MoneyBookSteps.h"

#include "BillSteps.h"
#include "ProductListSteps.h"
#include "ReportSteps.h"

#include "framework/CompSelectDlg.h"
#include "framework/Utils.h"

#include <platform/QtText.h>

#include <QString>

#include <gtest/gtest.h>

namespace oxa::scenario::moneybook {

using bills::CentreOf;
using bills::ClickHomeTile;
using bills::Shown;
using bills::Utf8;
using A = CAccListDlg;

double ShownAmount(const CString& text)
{
    QString plain;
    for (QChar c : ToQString(text))
        if (c.isDigit() || c == u'.' || c == u'-')
            plain += c;
    return plain.toDouble();
}

CAccListDlg* BookPage() { return ActivePageAs<CAccListDlg>(); }

HWND GridOf(CAccListDlg* page) { return ::GetDlgItem(page->GetSafeHwnd(), A::IDC_GRID); }

HWND PageItem(Driver& person, CWnd* page, int id) { return person.Item(page->GetSafeHwnd(), id); }

CAccListDlg* OpenBook(Driver& person)
{
    if (!ClickHomeTile(person, u"资金流水"))
        return nullptr;
    CAccListDlg* page = nullptr;
    if (!person.WaitFor([&] { return Shown(page = BookPage()); }))
        return nullptr;
    EXPECT_TRUE(person.WaitFor([&] {
        return page->m_strPeriod == u"本月" && ::IsWindowVisible(GridOf(page)) &&
               CUtils::GetCellText(GridOf(page), col::kRemark, kOpeningRow) == u"期初结存";
    })) << "the book never loaded; period " << Utf8(page->m_strPeriod);
    return page;
}

int PickerRowOf(CCompSelectDlg* picker, const CString& name)
{
    // The null test is part of the loop condition, so a picker that does not exist yet gives -1.
    for (int i = 0; picker != nullptr && i < picker->m_list.GetItemCount(); ++i)
        for (int column = 0; column < 3; ++column)
            if (picker->m_list.GetItemText(i, column) == name)
                return i;
    return -1;
}

void ChooseBookAccount(Driver& person, CAccListDlg* page, const CString& account)
{
    // The drop-down gives its list the focus; a loaded machine may hand the window's
    // activation back to the page after it, and the list closes on losing the focus:
    // the person clicks the arrow again, as one would (a few times at most).
    int at = -1;
    bool listed = false;
    for (int attempt = 0; attempt < 3 && !listed; ++attempt) {
        person.Click(PageItem(person, page, A::IDC_BOOK_ACCOUNT_DROP));
        listed = person.WaitFor(
            [&] {
                at = PickerRowOf(page->m_pBookAccountDrop, account);
                return Shown(page->m_pBookAccountDrop) && at >= 0;
            },
            3000);
    }
    // ASSERT returns from this function alone; callers wrap the step in ASSERT_NO_FATAL_FAILURE to
    // stop as well.
    ASSERT_TRUE(listed) << "the account drop-down never listed " << Utf8(account) << "; " << person.DescribeWindows();
    HWND list = page->m_pBookAccountDrop->m_list.GetSafeHwnd();
    person.Click(list, bills::ListRowCentre(person, list, at));
    HWND edit = PageItem(person, page, A::IDC_BOOK_ACCOUNT);
    // 统计 is pressed after the edit holds the account and the list has closed, so the book is asked
    // for the new account and not the former one.
    ASSERT_TRUE(person.WaitFor([&] { return person.Text(edit) == account && !Shown(page->m_pBookAccountDrop); }))
        << "the book's account reads " << Utf8(person.Text(edit));
    person.Click(PageItem(person, page, A::IDC_STATISTICS));
}

void TypeInto(Driver& person, CWnd* page, int id, const QString& text)
{
    HWND edit = PageItem(person, page, id);
    bills::Retype(person, edit, text);
    EXPECT_TRUE(person.WaitFor([&] { return ToQString(person.Text(edit)) == text; }))
        << "edit " << id << " reads " << Utf8(person.Text(edit)) << ", not " << text.toStdString();
}

void ExpectBalloon(Driver& person, CPPToolTip& balloon, const CString& text)
{
    std::string shown;
    EXPECT_TRUE(products::WaitBalloon(person, balloon, text, &shown))
        << "the balloon reads " << shown << ", not " << Utf8(text);
}

} // namespace oxa::scenario::moneybook
