// A grid on a recording parent: what the parent was told, in order, with the
// cells each notification carried and where the active cell was meanwhile.
#pragma once

#include "CoreTestSupport.h"

#include <platform/kits/Grid.h>

#include <string>
#include <vector>

namespace gridtest {

inline constexpr int kGridId = 77;

struct Note {
    UINT msg;  // the grid message, or WM_COMMAND
    UINT code; // WM_COMMAND: the notification code
    long a = 0, b = 0, c = 0, d = 0;
    long activeCol = 0, activeRow = 0; // the grid's active cell when it came
    bool operator==(const Note&) const = default;
};

class GridTest : public coretest::WindowTest {
  protected:
    // A grid of cols x rows cells, 64 pixels wide and 20 high each.
    HWND MakeGrid(long cols = 4, long rows = 8, int width = 400, int height = 300)
    {
        coretest::Probe& probe = NewProbe();
        probe.handle = [this](HWND, UINT msg, WPARAM wp, LPARAM lp, LRESULT*) {
            Record(msg, wp, lp);
            return false;
        };
        parent = MakeTop(&probe, width + 20, height + 20);
        grid = MakeControl(SS_CLASSNAME, u"", WS_TABSTOP, 0, 0, width, height, parent, kGridId);
        SSSetMaxCols(grid, cols);
        SSSetMaxRows(grid, rows);
        coretest::Pump();
        return grid;
    }

    QPoint CenterOf(long col, long row) const
    {
        RECT rc{};
        EXPECT_TRUE(SSGetCellRect(grid, col, row, &rc)) << col << "," << row;
        return QPoint((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
    }
    void Click(long col, long row) { coretest::Click(grid, CenterOf(col, row)); }
    void DoubleClick(long col, long row)
    {
        const QPoint at = CenterOf(col, row);
        coretest::Click(grid, at);
        coretest::SendMouse(grid, QEvent::MouseButtonDblClick, at, Qt::LeftButton, Qt::LeftButton);
        coretest::Release(grid, at);
    }
    std::u16string Text(long col, long row) const
    {
        char16_t buffer[SS_READ_MAX + 1] = {};
        SSGetData(grid, col, row, buffer);
        return buffer;
    }
    std::pair<long, long> Active() const
    {
        long col = 0, row = 0;
        SSGetActiveCell(grid, &col, &row);
        return {col, row};
    }
    // The grid's notifications only (0x500 and up, and WM_COMMAND from the grid).
    std::vector<UINT> Sequence() const
    {
        std::vector<UINT> out;
        for (const Note& n : notes)
            out.push_back(n.msg == WM_COMMAND ? n.code : n.msg);
        return out;
    }
    const Note* Find(UINT msg) const
    {
        for (const Note& n : notes)
            if ((n.msg == WM_COMMAND ? n.code : n.msg) == msg)
                return &n;
        return nullptr;
    }

    HWND parent = nullptr;
    HWND grid = nullptr;
    std::vector<Note> notes;
    // Runs inside the parent's handler, after the note is taken.
    std::function<void(const Note&)> onNote;

  private:
    void Record(UINT msg, WPARAM wp, LPARAM lp)
    {
        Note n{msg, 0};
        if (msg == WM_COMMAND) {
            if (reinterpret_cast<HWND>(lp) != grid || !grid)
                return;
            n.code = HIWORD(wp);
        } else if (msg < 0x500 || msg > 0x530 || LOWORD(wp) != kGridId) {
            return;
        }
        switch (msg) {
        case SSM_LEAVECELL: {
            auto* p = reinterpret_cast<const SS_LEAVECELL*>(lp);
            n.a = p->col, n.b = p->row, n.c = p->newCol, n.d = p->newRow;
            break;
        }
        case SSM_CLICK:
        case SSM_DBLCLK:
        case SSM_RBUTTONUP: {
            auto* p = reinterpret_cast<const SS_CELLCOORD*>(lp);
            n.a = p->col, n.b = p->row;
            break;
        }
        case SSM_RBUTTONDOWN: {
            auto* p = reinterpret_cast<const SS_RBUTTON*>(lp);
            n.a = p->kind, n.b = p->col, n.c = p->row;
            break;
        }
        case SSM_KEYDOWN:
        case SSM_KEYUP:
            n.a = LOWORD(lp);
            break;
        default:
            break;
        }
        SSGetActiveCell(grid, &n.activeCol, &n.activeRow);
        notes.push_back(n);
        if (onNote)
            onNote(n);
    }
};

} // namespace gridtest
