// The steps of a person at the member page "会员管理", shared by the member
// scenarios: the page opened through the dispatcher as the app centre opens it,
// a member's row found and one of its cells clicked, a member dialog awaited by
// its title, an entry of a member dialog's drop-down list chosen, and the store's
// own view of a member (its points and its points rows) read around the screens.
#pragma once

#include "ScenarioHarness.h"

#include <platform/CString.h>
#include <platform/afxwin.h>

#include <json/value.h>

#include <functional>
#include <string>
#include <vector>

class CCompSelectDlg;
class CDlgVIPMember;

namespace oxa::scenario::members {

// "会员管理" asked of the dispatcher; the page once it is the active tab and its grid is filled.
CDlgVIPMember* OpenMembers(Driver& person);

// The grid's row of the member (0 when it lists none of that name).
long MemberRow(Driver& person, CDlgVIPMember* page, const CString& name);
// A cell of a member grid clicked where it is drawn (the pointer there first).
void ClickCell(Driver& person, HWND grid, long col, long row);

// The visible top-level window of ours that is a T, or null (GUI thread).
template <class T> T* ShownWindowOf()
{
    T* found = nullptr;
    ::EnumWindows(
        [](HWND hwnd, LPARAM param) -> BOOL {
            auto* window = dynamic_cast<T*>(CWnd::FromHandlePermanent(hwnd));
            if (window != nullptr && ::IsWindowVisible(hwnd)) {
                *reinterpret_cast<T**>(param) = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found;
}

// The modal member dialog that came up as a T: its window once it shows with its controls made.
template <class T> T* WaitDialog(Driver& person)
{
    T* dialog = nullptr;
    person.WaitFor([&] { return (dialog = ShownWindowOf<T>()) != nullptr; });
    return dialog;
}

// A key pressed in a built-in control drawn by a Qt field of its own (the date picker), as the keyboard
// hands it to that field: through the control's window procedure.
void KeyInField(Driver& person, HWND control, int qtKey);

// The part of a date picker's field its cursor stands on (a QDateTimeEdit::Section; NoSection without a field).
int PickerSection(Driver& person, HWND picker);

// The drop-down list (list() null until made; GUI thread) opened by a click on drop, its row reading text
// clicked; false when it never listed the text.
bool ChooseFromList(Driver& person, HWND drop, const std::function<CCompSelectDlg*()>& list, const CString& text);

// The store's view of a member by its customer's name.
struct StoredMember {
    int id = 0;
    int points = 0; // members.cur_score
    std::string code, mobile, birthday, level;
    bool deleted = false;
};
StoredMember ReadMember(Driver& person, const CString& name);
// The member's points rows as the history asks for them ("member.score.q"): newest first.
struct PointsRow {
    double amount = 0;
    int points = 0; // negative for an exchange
    int kind = 0; // 0 earned, 1 exchanged, 2 adjusted
    std::string remark;
};
std::vector<PointsRow> PointsRows(Driver& person, int memberId);
// What the rows leave: their points summed.
int PointsBalance(const std::vector<PointsRow>& rows);

} // namespace oxa::scenario::members
