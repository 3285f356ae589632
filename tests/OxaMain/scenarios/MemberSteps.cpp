// The steps of a person at the member page.
#include "MemberSteps.h"

#include "BillSteps.h"
#include "MoneyBookSteps.h"
#include "ReportSteps.h"

#include "HostAccess.h"

#include "client/JsonAccess.h"
#include "client/ReplyHelpers.h"
#include "framework/CompSelectDlg.h"
#include "framework/TextRoadReply.h"
#include "framework/Utils.h"
#include "members/DlgVIPMember.h"

#include <platform/GuiThread.h>
#include <platform/kits/Grid.h>

#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QWidget>

#include <gtest/gtest.h>

namespace oxa::scenario::members {

using bills::Utf8;

CDlgVIPMember* OpenMembers(Driver& person)
{
    // The opening is posted to the GUI thread, and WaitActivePage then waits for the page to
    // become the active one.
    platform::PostToGuiThread([] { g_pMainDlg->OpenPageByTitle(u"会员管理"); });
    CDlgVIPMember* page = WaitActivePage<CDlgVIPMember>(person, u"会员管理");
    EXPECT_NE(page, nullptr) << "the member page did not show; " << person.DescribeWindows();
    if (page == nullptr)
        return nullptr;
    // A page without rows fails the scenario but is still returned, so the store must hold at
    // least one live member. Null comes back only when the page never showed, and callers check
    // for it.
    EXPECT_TRUE(person.WaitFor([&] { return page->RowCount() > 0; })) << "the member page lists nobody";
    return page;
}

// Gives the first row whose name is exactly this one, counted from 1, or 0 when none is. The
// number holds only until the list is filled again, so callers look it up anew after each change.
long MemberRow(Driver& person, CDlgVIPMember* page, const CString& name)
{
    long row = 0;
    person.OnGui([&] {
        for (long r = 1; r <= page->RowCount() && row == 0; ++r)
            if (CUtils::GetCellText(page->Grid(), CDlgVIPMember::COL_NAME, r) == name)
                row = r;
    });
    return row;
}

void ClickCell(Driver& person, HWND grid, long col, long row)
{
    const QPoint at = bills::CellCentre(person, grid, col, row);
    person.MoveMouse(grid, at);
    person.Click(grid, at);
}

// The key goes straight to the Qt field behind the control, its focus proxy, and not through the
// window that is active. sendEvent returns after the field has handled the key and does not take
// the event over, so both events can live on the stack.
void KeyInField(Driver& person, HWND control, int qtKey)
{
    person.OnGui([&] {
        QWidget* host = platform::ui::WidgetOfWindow(control);
        QWidget* field = host != nullptr ? host->focusProxy() : nullptr;
        ASSERT_NE(field, nullptr) << "the control has no field of its own";
        QKeyEvent press(QEvent::KeyPress, qtKey, Qt::NoModifier);
        QCoreApplication::sendEvent(field, &press);
        QKeyEvent release(QEvent::KeyRelease, qtKey, Qt::NoModifier);
        QCoreApplication::sendEvent(field, &release);
    });
}

int PickerSection(Driver& person, HWND picker)
{
    int at = QDateTimeEdit::NoSection;
    person.OnGui([&] {
        QWidget* host = platform::ui::WidgetOfWindow(picker);
        if (auto* field = qobject_cast<QDateTimeEdit*>(host != nullptr ? host->focusProxy() : nullptr))
            at = field->currentSection();
    });
    return at;
}

bool ChooseFromList(Driver& person, HWND drop, const std::function<CCompSelectDlg*()>& list, const CString& text)
{
    // The list takes the focus as it opens; on a loaded machine the activation may come back to the dialog
    // after it and close it again: the person clicks the arrow again, as one would (a few times at most).
    int at = -1;
    bool listed = false;
    for (int attempt = 0; attempt < 3 && !listed; ++attempt) {
        person.Click(drop);
        listed = person.WaitFor(
            [&] {
                // The list is asked for at each look, since it may not exist before the arrow is
                // clicked. It has to be on screen as well as hold the text, because a list closed
                // again cannot be clicked.
                at = moneybook::PickerRowOf(list(), text);
                return bills::Shown(list()) && at >= 0;
            },
            3000);
    }
    EXPECT_TRUE(listed) << "the list never offered " << Utf8(text) << "; " << person.DescribeWindows();
    if (!listed)
        return false;
    HWND rows = nullptr;
    person.OnGui([&] { rows = list()->m_list.GetSafeHwnd(); });
    const QPoint point = bills::ListRowCentre(person, rows, at);
    person.MoveMouse(rows, point);
    person.Click(rows, point);
    // True means only that the list closed after the click. Whether the text arrived in the field
    // is for the caller to check.
    return person.WaitFor([&] { return !bills::Shown(list()); });
}

// Finds a member by the customer's name. One who was deleted and joined again has two rows: the
// live one is taken, and among equals the highest id. The LEFT JOIN keeps a member without a
// level, and ifnull turns missing values into empty text.
StoredMember ReadMember(Driver& person, const CString& name)
{
    const Json::Value rows = bills::Select(
        person, u"SELECT m.id, m.cur_score, ifnull(m.code, ''), ifnull(m.mobile, ''), ifnull(m.birthday, ''),"
                u" ifnull(l.name, ''), m.is_del FROM members m JOIN companies c ON c.id = m.company_id"
                u" LEFT JOIN levels l ON l.id = m.level_id WHERE c.name = '" +
                    name + u"' ORDER BY m.is_del, m.id DESC");
    StoredMember member;
    if (!rows.isArray() || rows.empty())
        return member;
    const Json::Value& row = rows[0];
    member.id = JsonInt(RowCell(row, 0));
    member.points = JsonInt(RowCell(row, 1));
    member.code = Utf8(JsonText(RowCell(row, 2)));
    member.mobile = Utf8(JsonText(RowCell(row, 3)));
    member.birthday = Utf8(JsonText(RowCell(row, 4)));
    member.level = Utf8(JsonText(RowCell(row, 5)));
    member.deleted = JsonInt(RowCell(row, 6)) != 0;
    return member;
}

std::vector<PointsRow> PointsRows(Driver& person, int memberId)
{
    std::vector<PointsRow> rows;
    person.OnGui([&] {
        Json::Value fields;
        fields["id"] = memberId;
        // The rows stay in the order of the reply. The scenarios rely on the newest being first
        // when they look at front().
        const Json::Value reply = textroad::AcceptedReply(*g_pMainDlg, "member.score.q", fields);
        for (const Json::Value& cells : ReplyRows(reply))
            rows.push_back({JsonReal(RowCell(cells, 0)), JsonInt(RowCell(cells, 1)), JsonInt(RowCell(cells, 2)),
                            Utf8(JsonText(RowCell(cells, 3)))});
    });
    return rows;
}

// Adds up the points whatever the order of the rows: 17 earned and 10 exchanged give 7. No rows
// give 0.
int PointsBalance(const std::vector<PointsRow>& rows)
{
    int balance = 0;
    for (const PointsRow& row : rows)
        balance += row.points; // an exchange's row holds its points negative
    return balance;
}

} // namespace oxa::scenario::members
