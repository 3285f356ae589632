#pragma once
// The industry library's dialogs in the window tests: a program folder without a
// service (message boxes recorded and answered), the picker with the rows and
// categories the program never gives it, and the window steps the tests share.
#include "ClientHarness.h"
#include "GuiWait.h"
#include "HostAccess.h"
#include "client/CoreTestSupport.h"

#include "products/ZgProdInportDlg.h"

#include <platform/CodePage.h>
#include <platform/kits/Grid.h>

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace oxa::test::library {

using core::NoService;
using core::Utf8;

struct Row {
    const char16_t* code;
    const char16_t* name;
    const char16_t* unit;
    const char16_t* category;
    const char16_t* selected;
    const char16_t* id;
};

// The picker with a way to fill what no source fills.
class ImportRig : public CZgProdInportDlg {
  public:
    // Rows from 1 on, and the row count that "全选" and 确定(&O) walk.
    void Fill(const std::vector<Row>& rows)
    {
        const HWND grid = Grid();
        long r = 1;
        for (const Row& row : rows) {
            const char16_t* const cells[] = {row.code, row.name, row.unit, row.category, row.selected, row.id};
            for (long col = COL_CODE; col <= COL_ID; ++col)
                SSSetData(grid, col, r, cells[col - COL_CODE]);
            ++r;
        }
        m_nRowCount = static_cast<long>(rows.size());
    }
    long RowCount() const { return m_nRowCount; }

    CTreeCtrl& Tree() { return *static_cast<CTreeCtrl*>(CWnd::FromHandlePermanent(::GetDlgItem(m_hWnd, IDC_TREE))); }
    std::string Cell(long col, long row) const
    {
        char16_t text[256] = {};
        SSGetData(Grid(), col, row, text);
        return platform::WideToUtf8(std::u16string_view(text));
    }
    std::string Column(long col) const
    {
        std::string joined;
        for (long row = 1; row <= kGridRows; ++row)
            joined += Cell(col, row) + "|";
        return joined;
    }
};

// Made without its modal loop, shown and painted.
inline void ShowModeless(CDialog& dlg, UINT idd)
{
    ASSERT_TRUE(dlg.Create(idd, nullptr));
    dlg.ShowWindow(SW_SHOW);
    Settle();
}

// A suite of one dialog: a program folder without a service, and the dialog,
// shown without its modal loop by Open or made or run by the test itself.
template <class Dialog> class DialogSuite : public ::testing::Test {
  protected:
    void Open() { ShowModeless(dlg, Dialog::IDD); }
    void TearDown() override
    {
        if (dlg.m_hWnd != nullptr)
            dlg.DestroyWindow();
    }

    ClientHarness harness{NoService()};
    Dialog dlg;
};

inline void Click(HWND dialog, int id)
{
    SendMessageW(GetDlgItem(dialog, id), BM_CLICK, 0, 0);
}

// A mouse event on the window's widget at a client point.
inline void Mouse(HWND hwnd, QEvent::Type type, QPoint at, Qt::MouseButtons held)
{
    QWidget* widget = platform::ui::WidgetOfWindow(hwnd);
    ASSERT_NE(widget, nullptr);
    QMouseEvent e(type, at, widget->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held,
                  Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &e);
}

inline CRect WindowRectOf(HWND hwnd)
{
    CRect rect;
    GetWindowRect(hwnd, &rect);
    return rect;
}

// A press on the body at `at`, a move by (dx, dy) with the button held, the release.
inline void DragBody(HWND hwnd, QPoint at, int dx, int dy)
{
    Mouse(hwnd, QEvent::MouseButtonPress, at, Qt::LeftButton);
    Settle(); // the move starts from the posted caption press
    Mouse(hwnd, QEvent::MouseMove, at + QPoint(dx, dy), Qt::LeftButton);
    Mouse(hwnd, QEvent::MouseButtonRelease, at + QPoint(dx, dy), Qt::NoButton);
    Settle();
}

} // namespace oxa::test::library
