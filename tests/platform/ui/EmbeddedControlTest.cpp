// The controls drawn by one Qt widget of their own (edit, list box, scroll bar,
// date-time picker): the widget fills the window inside its border, follows
// the window's size and WS_DISABLED, and an edit's format rectangle narrows it.
#include "CoreTestSupport.h"

#include <platform/ui/DateTimePicker.h>

#include <QWidget>

using namespace coretest;

namespace {

constexpr int kControlId = 510;

class EmbeddedControl : public WindowTest {
protected:
    HWND MakeIn(const char16_t* cls, DWORD style, DWORD exStyle, int w, int h)
    {
        if (!parent)
            parent = MakeTop(&NewProbe(), 300, 200);
        HWND hwnd = CreateWindowExW(exStyle, cls, u"", style | WS_CHILD | WS_VISIBLE, 10, 10, w, h, parent,
                                    reinterpret_cast<HMENU>(static_cast<std::intptr_t>(kControlId)), nullptr,
                                    nullptr);
        Pump();
        return hwnd;
    }
    HWND parent = nullptr;
};

// The control's own Qt widget: the host's direct child of the Qt class given.
QWidget* ShownWidget(HWND hwnd, const char* qtClass)
{
    QWidget* host = platform::ui::WidgetOfWindow(hwnd);
    if (!host)
        return nullptr;
    for (QWidget* child : host->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child->inherits(qtClass))
            return child;
    return nullptr;
}

QRect Inset(int w, int h, int border) { return QRect(border, border, w - 2 * border, h - 2 * border); }

struct Kind {
    const char* name;
    const char16_t* cls;
    DWORD style;
    DWORD exStyle;
    const char* qtClass;
    int border;  // what the widget leaves free at each side
};

const Kind kKinds[] = {
    {"edit", u"Edit", 0, 0, "QLineEdit", 0},
    {"edit with a border", u"Edit", WS_BORDER, 0, "QLineEdit", 1},
    {"edit with a static edge", u"Edit", 0, WS_EX_STATICEDGE, "QLineEdit", 1},
    {"edit with a client edge", u"Edit", WS_BORDER, WS_EX_CLIENTEDGE, "QLineEdit", 2},
    {"multi-line edit", u"Edit", ES_MULTILINE | WS_BORDER, 0, "QPlainTextEdit", 1},
    {"list box", u"ListBox", 0, 0, "QListWidget", 0},
    {"list box with a border", u"ListBox", WS_BORDER, 0, "QListWidget", 1},
    {"list box with a client edge", u"ListBox", 0, WS_EX_CLIENTEDGE, "QListWidget", 2},
    // These two draw no border of their own: the widget covers the window.
    {"scroll bar", u"ScrollBar", SBS_VERT | WS_BORDER, 0, "QScrollBar", 0},
    {"date-time picker", DATETIMEPICK_CLASSW, WS_BORDER, 0, "QDateTimeEdit", 0},
};

} // namespace

TEST_F(EmbeddedControl, TheWidgetFillsTheWindowInsideItsBorderAndFollowsItsSize)
{
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        HWND hwnd = MakeIn(kind.cls, kind.style, kind.exStyle, 120, 60);
        ASSERT_NE(hwnd, nullptr);
        QWidget* widget = ShownWidget(hwnd, kind.qtClass);
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->geometry(), Inset(120, 60, kind.border));
        EXPECT_TRUE(widget->isVisibleTo(widget->parentWidget()));

        SetWindowPos(hwnd, nullptr, 0, 0, 150, 90, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        Pump();
        EXPECT_EQ(widget->geometry(), Inset(150, 90, kind.border));
        DestroyWindow(hwnd);
    }
}

TEST_F(EmbeddedControl, TheWidgetFollowsWsDisabledFromTheStartAndAfter)
{
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        HWND hwnd = MakeIn(kind.cls, kind.style | WS_DISABLED, kind.exStyle, 120, 60);
        ASSERT_NE(hwnd, nullptr);
        QWidget* widget = ShownWidget(hwnd, kind.qtClass);
        ASSERT_NE(widget, nullptr);
        EXPECT_FALSE(widget->isEnabled());
        EnableWindow(hwnd, TRUE);
        Pump();
        EXPECT_TRUE(widget->isEnabled());
        EnableWindow(hwnd, FALSE);
        Pump();
        EXPECT_FALSE(widget->isEnabled());
        DestroyWindow(hwnd);
    }
}

TEST_F(EmbeddedControl, AnEditsFormatRectangleNarrowsItsFieldWithinTheBorder)
{
    HWND edit = MakeIn(u"Edit", WS_BORDER, 0, 120, 60);
    ASSERT_NE(edit, nullptr);
    QWidget* field = ShownWidget(edit, "QLineEdit");
    ASSERT_NE(field, nullptr);

    struct Row {
        const char* name;
        RECT format;
        int w, h;      // the window's size after the change
        QRect shown;   // where the field stands then
    };
    const Row rows[] = {
        {"inside the border", {5, 6, 50, 30}, 120, 60, QRect(5, 6, 45, 24)},
        {"over the border", {0, 0, 200, 100}, 120, 60, Inset(120, 60, 1)},
        {"the window shrinks under it", {5, 6, 50, 30}, 40, 20, QRect(QPoint(5, 6), QPoint(38, 18))},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SetWindowPos(edit, nullptr, 0, 0, 120, 60, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        SendMessageW(edit, EM_SETRECT, 0, reinterpret_cast<LPARAM>(&row.format));
        SetWindowPos(edit, nullptr, 0, 0, row.w, row.h, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        Pump();
        EXPECT_EQ(field->geometry(), row.shown);
        RECT got{};
        SendMessageW(edit, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&got));
        EXPECT_EQ(QRect(QPoint(got.left, got.top), QPoint(got.right - 1, got.bottom - 1)), row.shown);
    }
    // No rectangle: the field fills the inside of the border again.
    SendMessageW(edit, EM_SETRECT, 0, 0);
    Pump();
    EXPECT_EQ(field->geometry(), Inset(40, 20, 1));
}
