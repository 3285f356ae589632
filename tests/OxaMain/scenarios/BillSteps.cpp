// The steps of a person at the bill page.
#include "BillSteps.h"

#include "client/JsonAccess.h"
#include "client/MVGetJsonData.h"
#include "client/ReplyHelpers.h"
#include "framework/CompSelectDlg.h"
#include "framework/SelectDlg.h"
#include "framework/Utils.h"
#include "products/ProdUnitDlg.h"
#include "shell/MVMainDlg.h"
#include "shell/MainPanel.h"

#include <platform/CodePage.h>
#include <platform/GuiThread.h>
#include <platform/ui/ListView.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

namespace oxa::scenario::bills {

// Test messages and printf take bytes, so the program's UTF-16 text is converted before it goes
// into them.
std::string Utf8(const CString& text)
{
    return platform::WideToUtf8(text.str());
}

double Number(const CString& text)
{
    CString plain = text;
    plain.Remove(u',');
    return QString::fromUtf16(plain.GetString(), plain.GetLength()).toDouble();
}

QPoint CentreOf(const RECT& rect)
{
    return QPoint((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
}

QPoint ListRowCentre(Driver& person, HWND list, int row)
{
    RECT rect{};
    person.OnGui([&] {
        // LVM_GETITEMRECT reads from rect.left which part of the row is wanted and then overwrites
        // the whole rectangle with the answer, so this must be set before each send.
        rect.left = LVIR_BOUNDS;
        ::SendMessageW(list, LVM_GETITEMRECT, row, reinterpret_cast<LPARAM>(&rect));
    });
    return CentreOf(rect);
}

// The bill container in the active tab (GUI thread).
CBillMainDlg* BillPage()
{
    // Conditions may ask before the main window has been made, so its absence counts as no page
    // yet.
    if (g_pMainDlg == nullptr)
        return nullptr;
    // The cast gives null when the active tab is some other kind of page, and callers simply try
    // again.
    return dynamic_cast<CBillMainDlg*>(MainWindow()->m_tabCtrl.GetActivePage());
}

// The page is looked up afresh on each call and belongs to whichever tab is active, so the answer
// can change after a tab is opened or a bill is reopened from a list.
CBillEditDlg* EntryPage()
{
    CBillMainDlg* page = BillPage();
    return page != nullptr ? page->EntryPage() : nullptr;
}

// Accepts null and an object whose window has not been created, because the pickers and pages it
// is asked about are made on demand.
bool Shown(CWnd* window)
{
    return window != nullptr && window->GetSafeHwnd() != nullptr && window->IsWindowVisible();
}

// The entry page, shown with its bill number and settled (WaitSettled). Null when it never showed.
CBillEditDlg* WaitEntryPage(Driver& person)
{
    CBillEditDlg* entry = nullptr;
    // Being visible is not enough: the bill number must have arrived too, since StoreWith later
    // recognises a stored bill by the change of that number.
    const bool shown = person.WaitFor([&] {
        entry = EntryPage();
        return Shown(entry) && !entry->m_strBillCode.IsEmpty();
    });
    if (shown)
        WaitSettled(person, entry);
    return entry;
}

void WaitSettled(Driver& person, CBillEditDlg* entry)
{
    // The handle is fetched once, outside the condition, which then only compares it with the
    // current focus. A timeout is recorded, but the script continues.
    const HWND partner = person.Item(entry->GetSafeHwnd(), E::IDC_PARTNER);
    EXPECT_TRUE(person.WaitFor([&] { return ::GetFocus() == partner; })) << "the partner name never took the caret";
}

CBillEditDlg* OpenFromHomeTile(Driver& person, const CString& tile)
{
    // When the tile was not drawn there was no click, so no time is spent waiting for a page.
    return ClickHomeTile(person, tile) ? WaitEntryPage(person) : nullptr;
}

// A tile is an item drawn inside the home list and has no window of its own, so it is found by its
// text and clicked at the centre of its rectangle, in the list window.
bool ClickHomeTile(Driver& person, const CString& tile)
{
    HWND tiles = nullptr;
    CRect rect;
    const bool drawn = person.WaitFor([&] {
        CMainPanel* panel = g_pMainDlg != nullptr ? MainWindow()->m_pHomePanel : nullptr;
        if (panel == nullptr || !panel->IsWindowVisible())
            return false;
        tiles = panel->HomeList().GetSafeHwnd();
        for (const auto& entry : panel->HomeList().Items())
            if (entry.second->text == tile)
                rect = entry.second->rect;
        // The rectangle starts empty and stays so while the tile is absent or has no place yet;
        // both cases keep the wait going until it times out.
        return !rect.IsRectEmpty();
    });
    EXPECT_TRUE(drawn) << "the " << Utf8(tile) << " tile was never drawn";
    if (!drawn)
        return false;
    person.MoveMouse(tiles, CentreOf(rect));
    person.Click(tiles, CentreOf(rect));
    return true;
}

CString ItemText(Driver& person, CWnd* dlg, int id)
{
    return person.Text(person.Item(dlg->GetSafeHwnd(), id));
}

// For the script's side: it goes over to the GUI thread itself. Conditions inside WaitFor mostly
// call CUtils::GetCellText directly.
CString CellText(Driver& person, HWND grid, long col, long row)
{
    CString text;
    person.OnGui([&] { text = CUtils::GetCellText(grid, col, row); });
    return text;
}

QPoint CellCentre(Driver& person, HWND grid, long col, long row)
{
    RECT rect{};
    BOOL shown = FALSE;
    person.OnGui([&] { shown = SSGetCellRect(grid, col, row, &rect); });
    // A cell that is not shown is recorded as a failure without stopping, since a function that
    // returns a value cannot use the fatal ASSERT macros.
    EXPECT_TRUE(shown) << "cell " << col << ", " << row << " is not shown";
    return CentreOf(rect);
}

// The grid's cell editor open on (col, row) with the focus, or null.
HWND WaitEditor(Driver& person, HWND grid, long col, long row)
{
    // Declared outside the condition so that the state seen by the last try can be printed when
    // the wait fails.
    HWND editor = nullptr;
    long c = 0, r = 0;
    HWND focus = nullptr;
    const bool open = person.WaitFor([&] {
        SSGetActiveCell(grid, &c, &r);
        editor = ::GetDlgItem(grid, 1);
        focus = ::GetFocus();
        // All of these must hold together. An editor still open on the previous cell has the focus
        // as well, and without the cell test the text would go there.
        return editor != nullptr && focus == editor && c == col && r == row;
    });
    // The class and id of the focused window show which control had the keyboard instead. The
    // caller turns the null into a failure.
    if (!open) {
        char16_t cls[64] = {};
        person.OnGui([&] { ::GetClassNameW(focus, cls, 64); });
        std::printf("no editor on %ld,%ld: active %ld,%ld editor %p focus %p (id %d, %s) grid %p\n", col, row, c, r,
                    static_cast<void*>(editor), static_cast<void*>(focus), ::GetDlgCtrlID(focus),
                    platform::WideToUtf8(std::u16string(cls)).c_str(), static_cast<void*>(grid));
        return nullptr;
    }
    return editor;
}

std::pair<long, long> ActiveCellOf(HWND grid)
{
    long c = 0, r = 0;
    SSGetActiveCell(grid, &c, &r);
    return {c, r};
}

// The same read as ActiveCellOf, but carried to the GUI thread, for use from the script outside a
// condition.
std::pair<long, long> ActiveCell(Driver& person, HWND grid)
{
    long c = 0, r = 0;
    person.OnGui([&] { SSGetActiveCell(grid, &c, &r); });
    return {c, r};
}

// Replaces a field's text as a person does: a click, everything selected, the new text.
void Retype(Driver& person, HWND field, const QString& text)
{
    person.Click(field);
    // The selection is made only after the field has the focus, so the click's own placing of the
    // caret comes first and does not undo it.
    person.WaitFor([&] { return ::GetFocus() == field; });
    person.OnGui([&] { ::SendMessageW(field, EM_SETSEL, 0, -1); });
    person.TypeText(field, text);
}

// A key where the keyboard's focus is, as a person's key press goes.
void KeyToFocus(Driver& person, int qtKey)
{
    HWND focus = nullptr;
    // The target is looked up at the moment of the key, because cell editors and pickers come and
    // go and a kept handle could be out of date.
    person.OnGui([&] { focus = ::GetFocus(); });
    ASSERT_NE(focus, nullptr) << "nothing has the focus";
    person.Key(focus, qtKey);
}

// Falls back to the grid when no editor child exists. It looks once and does not wait, unlike
// WaitEditor.
HWND EditorOf(Driver& person, HWND grid)
{
    HWND editor = nullptr;
    person.OnGui([&] { editor = ::GetDlgItem(grid, 1); });
    return editor != nullptr ? editor : grid;
}

// Typing into the active cell's editor, which the click on the cell or the move
// onto it opened; what the cell held is replaced.
void TypeIntoActiveCell(Driver& person, HWND grid, long col, long row, const QString& text)
{
    HWND editor = WaitEditor(person, grid, col, row);
    ASSERT_NE(editor, nullptr) << "no editor on " << col << ", " << row;
    // Selecting everything makes the typing replace the content: 3 typed over 1 gives 3, not 13 or
    // 31.
    person.OnGui([&] { ::SendMessageW(editor, EM_SETSEL, 0, -1); });
    person.TypeText(editor, text);
}

// A product by a part of its pinyin in 品名规格 of the row, taken with Enter from the picker.
void PickProduct(Driver& person, CBillEditDlg* entry, HWND grid, long row, const QString& pinyin)
{
    person.Click(grid, CellCentre(person, grid, E::kColName, row));
    // The active cell is awaited on its own first, so a click that missed is told apart from an
    // editor that did not open.
    ASSERT_TRUE(person.WaitFor([&] { return ActiveCellOf(grid) == std::make_pair(long(E::kColName), row); }));
    ASSERT_NO_FATAL_FAILURE(TypeIntoActiveCell(person, grid, E::kColName, row, pinyin));
    ASSERT_TRUE(person.WaitFor([&] { return Shown(entry->m_pProductPicker); })) << "the product picker never came; partner "
        << Utf8(ItemText(person, entry, E::IDC_PARTNER)) << " cell " << Utf8(CellText(person, grid, E::kColName, row))
        ;
    // Starts below 0, so a value that was never read fails the check as a missing highlight does.
    // Enter takes the highlighted row, hence the need for one.
    int highlighted = -2;
    person.OnGui([&] { highlighted = entry->m_pProductPicker->m_nCurRow; });
    EXPECT_GE(highlighted, 0) << "no product highlighted";
    ASSERT_NO_FATAL_FAILURE(KeyToFocus(person, Qt::Key_Return));
    // The product id column is the proof that a product was taken; the name cell would not do,
    // since the typed letters may already stand in it.
    ASSERT_TRUE(person.WaitFor([&] { return !CUtils::GetCellText(grid, E::kColProductId, row).IsEmpty(); }))
        << "Enter took no product into row " << row << "; 品名规格 reads " << Utf8(CellText(person, grid, E::kColName, row))
        << ", the picker is " << (Shown(entry->m_pProductPicker) ? "shown" : "hidden");
}

// The quantity typed where Enter left the active cell.
void TypeQuantity(Driver& person, HWND grid, long row, const QString& qty)
{
    // The caller must have brought the active cell here: Enter in PickProduct does it, and so does
    // the last click of PickUnit.
    ASSERT_TRUE(person.WaitFor([&] { return ActiveCellOf(grid) == std::make_pair(long(E::kColQty), row); }))
        << "Enter did not move to 数量 of row " << row << "; active " << ActiveCell(person, grid).first;
    ASSERT_NO_FATAL_FAILURE(TypeIntoActiveCell(person, grid, E::kColQty, row, qty));
    ASSERT_NO_FATAL_FAILURE(KeyToFocus(person, Qt::Key_Return));
    // Compared as numbers, so a typed 2 matches a cell that shows 2.00.
    ASSERT_TRUE(person.WaitFor([&] { return Number(CUtils::GetCellText(grid, E::kColQty, row)) == qty.toDouble(); }))
        << "数量 of row " << row << " is " << Utf8(CUtils::GetCellText(grid, E::kColQty, row));
}

void PickPartner(Driver& person, CBillEditDlg* entry, const QString& part, const CString& fullName)
{
    // The picker is passed as a function and not as a pointer, so each try reads the member again
    // and sees a picker made after the typing began.
    PickPartnerIn(person, person.Item(entry->GetSafeHwnd(), E::IDC_PARTNER), [entry] { return entry->m_pPartnerPicker; },
                  part, fullName);
}

void PickPartnerIn(Driver& person, HWND partner, const std::function<CCompSelectDlg*()>& picker, const QString& part,
                   const CString& fullName)
{
    person.Click(partner);
    person.TypeText(partner, part);
    // Down once the list is narrowed to the one partner.
    std::string rows;
    ASSERT_TRUE(person.WaitFor([&] {
        CCompSelectDlg* list = picker();
        if (!Shown(list))
            return false;
        // Emptied on each try, so a failure message lists only the rows of the last look.
        rows.clear();
        bool others = false, her = false;
        for (int i = 0; i < list->m_list.GetItemCount(); ++i) {
            const CString name = list->m_list.GetItemText(i, 0) + u"|" + list->m_list.GetItemText(i, 1);
            rows += Utf8(name) + ";";
            (name.Find(fullName) >= 0 ? her : others) = true;
        }
        // An empty list does not pass, nor does one with a second partner beside the wanted one,
        // because Down and Enter would then take a row by chance of order.
        return her && !others;
    })) << "the partner picker never showed " << Utf8(fullName) << " alone: " << rows << " for the text " << Utf8(person.Text(partner));
    person.Key(partner, Qt::Key_Down);
    person.Key(partner, Qt::Key_Return);
    // Both signs are needed: the picker closed and the full name in place of the typed part.
    ASSERT_TRUE(person.WaitFor([&] { return !Shown(picker()) && person.Text(partner) == fullName; }))
        << "no partner taken; the edit reads " << Utf8(person.Text(partner));
}

void PickUnit(Driver& person, CBillEditDlg* entry, HWND grid, long row, int unitRow, const CString& unit,
              const QString& shot)
{
    person.Click(grid, CellCentre(person, grid, E::kColUnitPick, row));
    // The list must hold exactly two units, so this step serves only products that have a larger
    // unit beside the base one.
    ASSERT_TRUE(person.WaitFor([&] { return Shown(entry->m_pUnitPicker) && entry->m_pUnitPicker->m_nItemCount == 2; }))
        << "the unit drop-down did not show the product's two units";
    HWND units = entry->m_pUnitPicker->m_list.GetSafeHwnd();
    const QPoint at = ListRowCentre(person, units, unitRow);
    // Taken before the double click, which closes the drop-down that the picture is meant to show.
    if (!shot.isEmpty())
        person.Shot(::GetAncestor(grid, GA_ROOT), shot, {entry->m_pUnitPicker->GetSafeHwnd()});
    // A double click takes the unit and closes the list (a single click leaves it open).
    person.DoubleClick(units, at);
    // The unit is written first; the ratio and prices follow once the product is read, and the line stands on
    // its category.
    ASSERT_TRUE(person.WaitFor([&] {
        return CUtils::GetCellText(grid, E::kColUnit, row) == unit && ActiveCellOf(grid).first == E::kColCategory;
    })) << "单位 " << Utf8(CellText(person, grid, E::kColUnit, row));
    EXPECT_TRUE(person.WaitFor([&] { return !Shown(entry->m_pUnitPicker); })) << "the unit list stayed open";
    // Choosing a unit leaves the active cell on the category column, while TypeQuantity waits for
    // the quantity column; this click makes the bridge.
    person.Click(grid, CellCentre(person, grid, E::kColQty, row));
    // The click opens the quantity's editor, and the closed list takes nothing back.
    EXPECT_TRUE(person.WaitFor([&] {
        long c = 0, r = 0;
        SSGetActiveCell(grid, &c, &r);
        HWND editor = ::GetDlgItem(grid, 1);
        return editor != nullptr && ::GetFocus() == editor && c == E::kColQty && r == row;
    })) << "the click on 数量 of row " << row << " opened no editor there";
}

void StoreWith(Driver& person, CBillEditDlg* entry, int button)
{
    // A copy of the number, taken before the click, since the page object stays the same and only
    // its number changes.
    const CString before = entry->m_strBillCode;
    person.Click(person.Item(entry->GetSafeHwnd(), button));
    // The new number, an empty first line and an enabled save button are awaited together. After
    // that the store can be read and another bill begun on the same page. This holds for 预览 as
    // well as for saving, as both end with a new bill.
    ASSERT_TRUE(person.WaitFor([&] {
        return !entry->m_strBillCode.IsEmpty() && entry->m_strBillCode != before &&
               CUtils::GetCellText(entry->ItemGrid(), E::kColName, 1).IsEmpty() &&
               ::IsWindowEnabled(::GetDlgItem(entry->GetSafeHwnd(), E::IDC_SAVE_NEW));
    })) << "the bill " << Utf8(before) << " was not stored; the page shows " << Utf8(entry->m_strBillCode) << "; "
        << person.DescribeWindows();
}

double StoreNumber(Driver& person, const CString& table, const CString& name, const char* field)
{
    // A record that cannot be read leaves NaN, and a comparison with NaN is false, so EXPECT_NEAR
    // fails instead of passing on a made-up 0.
    double value = NAN;
    person.OnGui([&] {
        // A client of its own asks the store, so the figure is the stored one and not what the
        // page happens to show.
        CMVGetJsonData client;
        Json::Value record;
        if (client.ReadRecord(table, 0, name, CString(u"id,") + CString(field), record))
            value = JsonReal(JsonMember(record, field));
    });
    return value;
}

Json::Value Select(Driver& person, const CString& sql)
{
    Json::Value rows;
    person.OnGui([&] {
        CMVGetJsonData client;
        Json::Value reply;
        // A refused query leaves the rows null. A null value has size 0, so a loop over it does
        // nothing; a caller that needs rows must check for them.
        if (client.SelectSql(sql, reply))
            rows = ReplyRows(reply);
    });
    return rows;
}

} // namespace oxa::scenario::bills
