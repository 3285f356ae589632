#pragma once
// A small template to design on: two fixed texts (one on layer 1), a line, a
// frame with an active text inside, a table line in the detail rows and a text
// lying over the first one.
#include "NoteEditor.h"

#include <gtest/gtest.h>

#include <vector>

namespace notetest {

using namespace platform::kits::print;

enum : int { kTextA, kTextB, kLine, kFrame, kActive, kTableLine, kOverA, kObjects };

inline NoteObject Object(std::int32_t type, int x, int y, int w, int h)
{
    NoteObject o;
    o.type = type;
    o.x = x;
    o.y = y;
    o.width = w;
    o.height = h;
    return o;
}

inline NoteTemplate DesignTemplate()
{
    NoteTemplate t;
    t.paper.orientation = NOTE_PORTRAIT;
    t.detail.top = 1500;
    t.objects = {
        Object(NOTE_TYPE_FIXED_TEXT, 100, 100, 300, 60),    // A
        Object(NOTE_TYPE_FIXED_TEXT, 500, 200, 200, 80),    // B
        Object(NOTE_TYPE_LINE, 100, 500, 800, 0),           // a line across
        Object(NOTE_TYPE_RECTANGLE, 1000, 1000, 400, 300),  // a frame
        Object(NOTE_TYPE_ACTIVE_TEXT, 1100, 1100, 200, 60), // inside the frame
        Object(NOTE_TYPE_TABLE, 100, 0, 1800, 0),           // detail row 1: on the page at y 1500
        Object(NOTE_TYPE_FIXED_TEXT, 300, 120, 300, 60),    // over the right part of A
    };
    t.objects[kTextA].text = QStringLiteral("店名");
    t.objects[kTextB].layer = 1;
    t.objects[kActive].field = QStringLiteral("客户名称");
    t.objects[kTableLine].area = NoteArea::Detail;
    return t;
}

class PrintDesigner : public ::testing::Test {
protected:
    PrintDesigner()
    {
        editor.onSelectionChanged = [this] { ++selectionEvents; };
        editor.onChanged = [this](int steps) { changes.push_back(steps); };
    }

    void Click(QPoint at, bool shift = false)
    {
        editor.Press(at, shift);
        editor.Release(at);
    }
    void DragFrom(QPoint from, QPoint to, bool shift = false)
    {
        editor.Press(from, shift);
        editor.Move((from + to) / 2);
        editor.Move(to);
        editor.Release(to);
    }
    const NoteObject& At(int i) const { return t.objects[static_cast<size_t>(i)]; }

    NoteTemplate t = DesignTemplate();
    NoteEditor editor{t};
    int selectionEvents = 0;
    std::vector<int> changes;
};

} // namespace notetest
