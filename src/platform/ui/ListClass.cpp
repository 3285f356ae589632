// The "ListBox" class over a QListWidget, and "ComboLBox", the same list as
// the drop-down part of a combo box.
//
// Notifications come only from the user's doing (clicks and keys), not from
// the messages of the program, as on Windows.
//
// An owner-drawn list (LBS_OWNERDRAWFIXED / LBS_OWNERDRAWVARIABLE) keeps the
// Qt list for its items, selection, keys and scrolling but lets it paint
// nothing: every WM_PAINT asks the owner to draw each visible item
// (WM_DRAWITEM) into the list window, which shows through the Qt list.
#include "ListClass.h"

#include "ControlClassSupport.h"
#include "EmbeddedInput.h"
#include "HostWidget.h"
#include "Input.h"
#include "WindowInternals.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include <algorithm>
#include <vector>

namespace platform::ui {
namespace {

// In use until the owner of a fixed owner-drawn list gives its height or LB_SETITEMHEIGHT sets
// one.
constexpr int kDefaultItemHeight = 16;
// Holds the program's value for an item (LB_SETITEMDATA), apart from the roles Qt uses for text
// and size.
constexpr int kDataRole = Qt::UserRole + 1;

struct ListState final : EmbeddedControl {
    // A QPointer turns null when Qt destroys the widget, which is why code that has sent a message
    // tests it again before use.
    QPointer<QListWidget> list;
    int itemHeight = kDefaultItemHeight;
    bool quiet = false;  // the program is changing the selection
    bool ownerDraw = false;
    bool variable = false;  // LBS_OWNERDRAWVARIABLE: each item has its own height
    // Left empty for a plain list box. Once LinkComboList fills it, notifications, item ownership,
    // closing and mouse tracking follow the combo box instead.
    ComboLink combo;

    QWidget* Shown() const override { return list; }
    QRect ShownRect(const WindowRecord& r) const override { return InnerRect(r); }
};

bool MultiSelect(const WindowRecord& r) { return (r.style & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0; }

// A linked combo box takes every code through its callback, and the parent hears nothing from
// here. For a plain list the focus codes go out even without LBS_NOTIFY; the others need that
// style.
void Notify(HWND hwnd, ListState& s, UINT code)
{
    if (s.quiet)
        return;
    if (s.combo.notify) {
        s.combo.notify(code);
        return;
    }
    const WindowRecord* r = Record(hwnd);
    const bool always = code == LBN_SETFOCUS || code == LBN_KILLFOCUS;
    if (r && (always || (r->style & LBS_NOTIFY)))
        NotifyParent(hwnd, code);
}

// Silences Notify for a scope. It must exist before the Qt call that changes the selection, since
// Qt emits the signal during that call. The old value is put back rather than false, so an inner
// scope doesn't end the silence of an outer one.
struct Quiet {
    explicit Quiet(ListState& s) : state(s), was(s.quiet) { s.quiet = true; }
    ~Quiet() { state.quiet = was; }
    ListState& state;
    bool was;
};

// The items of an owner-drawn list are the owner's to paint.
class NoPaintDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter*, const QStyleOptionViewItem&, const QModelIndex&) const override {}
};

// Who draws and measures the items: the parent with the list's id, or for a
// combo box's list the combo box's parent with the combo box's id.
struct ItemOwner {
    HWND to = nullptr;
    UINT type = ODT_LISTBOX;
    UINT id = 0;
    HWND item = nullptr;
};

ItemOwner OwnerOf(HWND hwnd, const ListState& s)
{
    if (s.combo.combo)
        return {GetParent(s.combo.combo), ODT_COMBOBOX, static_cast<UINT>(GetDlgCtrlID(s.combo.combo)), s.combo.combo};
    return {GetParent(hwnd), ODT_LISTBOX, static_cast<UINT>(GetDlgCtrlID(hwnd)), hwnd};
}

// The owner's height for a new item of a variable list (the list's height
// when the owner leaves it at 0).
int MeasureItem(HWND hwnd, const ListState& s, int index, ULONG_PTR data)
{
    const ItemOwner owner = OwnerOf(hwnd, s);
    MEASUREITEMSTRUCT measure{};
    measure.CtlType = owner.type;
    measure.CtlID = owner.id;
    measure.itemID = static_cast<UINT>(index);
    // Preset to the list's own height, so an owner that ignores the message leaves a usable value
    // behind.
    measure.itemHeight = static_cast<UINT>(s.itemHeight);
    measure.itemData = data;
    // The owner runs its own code here and may even destroy the list, so callers must check the
    // window again before they touch it.
    if (owner.to)
        SendMessageW(owner.to, WM_MEASUREITEM, owner.id, reinterpret_cast<LPARAM>(&measure));
    return measure.itemHeight > 0 ? static_cast<int>(measure.itemHeight) : s.itemHeight;
}

// Only an owner-drawn list needs this: its items are painted on the list window, which Qt's own
// updates of the view don't invalidate.
void Repaint(HWND hwnd, const ListState& s)
{
    if (s.ownerDraw)
        InvalidateRect(hwnd, nullptr, TRUE);
}

void Create(HWND hwnd, WindowRecord& r, ListState& s, HostWidget& host)
{
    auto* list = new QListWidget(&host);
    s.list = list;
    list->setFrameShape(QFrame::NoFrame);
    s.ownerDraw = (r.style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0;
    s.variable = (r.style & LBS_OWNERDRAWVARIABLE) != 0;
    // Lets Qt take one item's size for all of them, which holds only while the items share a
    // height.
    list->setUniformItemSizes(!s.variable);
    list->setFont(QtFontOf(nullptr));
    if (s.ownerDraw) {
        // setItemDelegate doesn't take ownership, so the list is made the delegate's parent and
        // deletes it.
        list->setItemDelegate(new NoPaintDelegate(list));
        // A filled viewport would cover the items that the owner painted on the window beneath.
        list->viewport()->setAutoFillBackground(false);
        // Scrolling and changes of the current row or the selection alter what the owner has to
        // draw. These connections don't look at quiet, so a change made by the program repaints as
        // well.
        const auto repaint = [hwnd] { InvalidateRect(hwnd, nullptr, TRUE); };
        QObject::connect(list->verticalScrollBar(), &QScrollBar::valueChanged, list, repaint);
        QObject::connect(list->horizontalScrollBar(), &QScrollBar::valueChanged, list, repaint);
        QObject::connect(list, &QListWidget::currentRowChanged, list, repaint);
        QObject::connect(list, &QListWidget::itemSelectionChanged, list, repaint);
    }
    if (r.style & LBS_NOSEL)
        list->setSelectionMode(QAbstractItemView::NoSelection);
    else if (r.style & LBS_EXTENDEDSEL)
        list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    else if (r.style & LBS_MULTIPLESEL)
        list->setSelectionMode(QAbstractItemView::MultiSelection);
    else
        list->setSelectionMode(QAbstractItemView::SingleSelection);
    EmbeddedInput* input = EmbedWidget(hwnd, &host, list);
    // Mouse events in a Qt item view arrive at its viewport rather than at the list widget, so the
    // viewport is watched too.
    input->Watch(list->viewport());
    // The one source of LBN_SELCHANGE, for keys and clicks alike. The state is looked up by hwnd
    // on each signal instead of being captured, so a signal that comes after the record is gone
    // does nothing.
    QObject::connect(list, &QListWidget::itemSelectionChanged, list, [hwnd] {
        if (WindowRecord* w = Record(hwnd); w && w->control)
            Notify(hwnd, static_cast<ListState&>(*w->control), LBN_SELCHANGE);
    });
    s.Present(r);
    // A fixed list asks its height once; a combo box asks for its list itself.
    if (s.ownerDraw && !s.variable && !(r.style & LBS_COMBOBOX))
        s.itemHeight = MeasureItem(hwnd, s, 0, 0);
}

int Count(const ListState& s) { return s.list->count(); }
// The cast turns a WPARAM of -1 into a negative int, so the usual "no item" value fails the first
// test.
bool InRange(const ListState& s, WPARAM index) { return static_cast<int>(index) >= 0 && static_cast<int>(index) < Count(s); }
QString TextAt(const ListState& s, int index) { return s.list->item(index)->text(); }

QString TextOf(LPARAM lParam)
{
    const auto* text = reinterpret_cast<const char16_t*>(lParam);
    return text ? QString::fromUtf16(text) : QString();
}

// Measures first and creates the item afterwards, so that nothing has been allocated if the owner
// destroys the list while it is being asked. From insertItem on, the list widget owns the item.
LRESULT Insert(HWND hwnd, ListState& s, int index, const QString& text)
{
    const int height = s.variable ? MeasureItem(hwnd, s, index, 0) : s.itemHeight;
    if (!Record(hwnd) || !s.list)
        return LB_ERR;
    auto* item = new QListWidgetItem(text);
    item->setData(kDataRole, qlonglong(0));
    item->setSizeHint(QSize(0, height));
    // Adding a row can move Qt's current item, and that is not the user's doing.
    Quiet quiet(s);
    s.list->insertItem(index, item);
    Repaint(hwnd, s);
    return index;
}

LRESULT AddString(HWND hwnd, const WindowRecord& r, ListState& s, const QString& text)
{
    int index = Count(s);
    if (r.style & LBS_SORT) {
        index = 0;
        // Goes past equal texts, so a new item lands behind its equals: "pear" added to "Apple",
        // "Pear", "Plum" gets index 2. The walk relies on the items being in order already.
        while (index < Count(s) && QString::compare(TextAt(s, index), text, Qt::CaseInsensitive) <= 0)
            ++index;
    }
    return Insert(hwnd, s, index, text);
}

// The first item from start + 1 on (wrapping round) whose text begins with, or
// is, text; case does not count.
LRESULT Find(const ListState& s, WPARAM start, const QString& text, bool exact)
{
    const int n = Count(s);
    // A start of -1 or past the end becomes -1, so the search begins at item 0.
    const int from = static_cast<int>(start) < 0 || static_cast<int>(start) >= n ? -1 : static_cast<int>(start);
    // With 5 items and a start of 3 the order is 4, 0, 1, 2, 3: the start item comes last and can
    // still match. An empty list never enters the loop, so n is not 0 in the modulo.
    for (int step = 1; step <= n; ++step) {
        const int i = (from + step) % n;
        const QString item = TextAt(s, i);
        if (exact ? item.compare(text, Qt::CaseInsensitive) == 0 : item.startsWith(text, Qt::CaseInsensitive))
            return i;
    }
    return LB_ERR;
}

// Writes the whole text and a terminator without knowing the buffer's size; the caller must
// provide one unit more than LB_GETTEXTLEN answers. The result doesn't count the terminator.
LRESULT CopyText(const QString& text, LPARAM lParam)
{
    if (auto* buffer = reinterpret_cast<char16_t*>(lParam)) {
        std::copy_n(reinterpret_cast<const char16_t*>(text.utf16()), text.size(), buffer);
        buffer[text.size()] = 0;
    }
    return text.size();
}

LRESULT SetCurSel(const WindowRecord& r, ListState& s, WPARAM index)
{
    Quiet quiet(s);
    if (MultiSelect(r))
        return LB_ERR;
    // An index of -1 is the way to clear the selection, so LB_ERR is also the answer when clearing
    // worked.
    if (!InRange(s, index)) {
        s.list->clearSelection();
        s.list->setCurrentRow(-1);
        return LB_ERR;
    }
    s.list->setCurrentRow(static_cast<int>(index));
    s.list->scrollToItem(s.list->item(static_cast<int>(index)));
    return static_cast<LRESULT>(index);
}

LRESULT CurSel(const WindowRecord& r, const ListState& s)
{
    const int row = s.list->currentRow();
    if (row < 0)
        return LB_ERR;
    // The current row can be unselected, for instance after LB_SETCARETINDEX, and a
    // single-selection list then has no selection to report. A multiple-selection list answers its
    // current row either way.
    if (!MultiSelect(r) && !s.list->item(row)->isSelected())
        return LB_ERR;
    return row;
}

// Serves LB_GETSELCOUNT as well, which passes the largest WPARAM as max and no buffer, so that it
// only counts. With rows 1, 3 and 4 selected and a max of 2, it writes 1 and 3 and answers 2.
LRESULT GetSelItems(const ListState& s, WPARAM max, LPARAM lParam)
{
    auto* out = reinterpret_cast<int*>(lParam);
    LRESULT n = 0;
    for (int i = 0; i < Count(s) && static_cast<WPARAM>(n) < max; ++i)
        if (s.list->item(i)->isSelected()) {
            if (out)
                out[n] = i;
            ++n;
        }
    return n;
}

// The offset from the viewport, in whose coordinates Qt gives item positions, to the host widget,
// in whose coordinates the window's messages and painting work.
QPoint ViewportOrigin(const ListState& s) { return s.list->viewport()->mapTo(s.list->parentWidget(), QPoint(0, 0)); }

// An item's rectangle in the list window, across the whole width of the view.
QRect ItemRect(const ListState& s, int index)
{
    const QRect item = s.list->visualItemRect(s.list->item(index));
    return QRect(0, item.top(), s.list->viewport()->width(), item.height()).translated(ViewportOrigin(s));
}

int TopIndex(const ListState& s)
{
    // Probes just inside the viewport's corner, which finds the item there even when it is partly
    // scrolled out. Without an item the answer is 0.
    QListWidgetItem* top = s.list->itemAt(QPoint(1, 1));
    return top ? s.list->row(top) : 0;
}

int ItemHeight(const ListState& s, WPARAM index)
{
    if (s.variable && InRange(s, index))
        return s.list->item(static_cast<int>(index))->sizeHint().height();
    return s.itemHeight;
}

LRESULT SetItemHeight(HWND hwnd, ListState& s, WPARAM index, int height)
{
    // A variable list changes the one item named. Otherwise the index is ignored: the new height
    // goes to the items present and, through itemHeight, to those inserted later.
    if (s.variable) {
        if (!InRange(s, index))
            return LB_ERR;
        s.list->item(static_cast<int>(index))->setSizeHint(QSize(0, height));
    } else {
        s.itemHeight = height;
        for (int i = 0; i < Count(s); ++i)
            s.list->item(i)->setSizeHint(QSize(0, height));
    }
    Repaint(hwnd, s);
    return 0;
}

// A plain list can have many selected items and shows the focus only while its window has it. In a
// combo box's list the current row alone decides both flags.
UINT ItemState(HWND hwnd, const WindowRecord& r, const ListState& s, int index)
{
    UINT state = (r.style & WS_DISABLED) ? ODS_DISABLED : 0;
    const bool current = s.list->currentRow() == index;
    if (s.combo.combo)  // the drop-down list's highlight follows the mouse and the keys
        return state | (current ? ODS_SELECTED | ODS_FOCUS : 0);
    if (s.list->item(index)->isSelected())
        state |= ODS_SELECTED;
    if (current && GetFocus() == hwnd)
        state |= ODS_FOCUS;
    return state;
}

// Each visible item through the owner's WM_DRAWITEM, clipped to the view.
void DrawItems(HWND hwnd, const WindowRecord& r, const ListState& s, HDC dc)
{
    const ItemOwner owner = OwnerOf(hwnd, s);
    if (!owner.to)
        return;
    const QRect view = QRect(ViewportOrigin(s), s.list->viewport()->size());
    // All records are gathered before the first is sent. The owner may change the list while it
    // draws, and walking the Qt items between sends could then meet rows that are gone.
    std::vector<DRAWITEMSTRUCT> items;
    for (int i = TopIndex(s); i < Count(s); ++i) {
        const QRect rect = ItemRect(s, i);
        // bottom() is inclusive: a view 100 high that starts at 0 ends at 99, so an item at 99 is
        // still drawn and one at 100 ends the walk.
        if (rect.top() > view.bottom())
            break;
        DRAWITEMSTRUCT draw{};
        draw.CtlType = owner.type;
        draw.CtlID = owner.id;
        draw.itemID = static_cast<UINT>(i);
        draw.itemAction = ODA_DRAWENTIRE;
        draw.itemState = ItemState(hwnd, r, s, i);
        draw.hwndItem = owner.item;
        draw.hDC = dc;
        draw.rcItem = ToRECT(rect);
        draw.itemData = static_cast<ULONG_PTR>(s.list->item(i)->data(kDataRole).toLongLong());
        items.push_back(draw);
    }
    // Saved so that the clip set below, and whatever an owner leaves selected in the DC, is undone
    // after the last item.
    const int saved = SaveDC(dc);
    IntersectClipRect(dc, view.left(), view.top(), view.left() + view.width(), view.top() + view.height());
    for (DRAWITEMSTRUCT& draw : items) {
        // Drawing one item may lead the owner to destroy the list, so the window is checked before
        // each send.
        if (!IsWindow(hwnd))
            return;
        SendMessageW(owner.to, WM_DRAWITEM, owner.id, reinterpret_cast<LPARAM>(&draw));
    }
    RestoreDC(dc, saved);
}

// Takes a point in the list window. The low word answers the item and the high word is 1 when the
// point hits none: below the last of 3 items it gives 2 and 1, in an empty list 0 and 1.
LRESULT ItemFromPoint(const ListState& s, LPARAM lParam)
{
    const QPoint host(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    const QPoint at = s.list->viewport()->mapFrom(s.list->parentWidget(), host);
    QListWidgetItem* item = s.list->itemAt(at);
    if (item)
        return MAKELRESULT(s.list->row(item), 0);
    return MAKELRESULT(std::max(Count(s) - 1, 0), 1);
}

void Paint(HWND hwnd, WindowRecord& r, ListState& s)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    if (dc) {
        // A combo box's list asks the combo box itself for its colours, not the combo box's
        // parent.
        HWND colourFrom = s.combo.combo ? s.combo.combo : hwnd;
        // Must come before the text colour is read: whoever answers may set that colour on the DC,
        // and GetTextColor picks it up below. The record is tested again after this because the
        // handler may destroy the window.
        HBRUSH brush = s.combo.combo ? reinterpret_cast<HBRUSH>(SendMessageW(
                                           colourFrom, WM_CTLCOLORLISTBOX, reinterpret_cast<WPARAM>(dc),
                                           reinterpret_cast<LPARAM>(hwnd)))
                                     : ParentBrush(hwnd, dc, WM_CTLCOLORLISTBOX);
        if (s.list && Record(hwnd) && !s.ownerDraw)
            SetWidgetColours(s.list, ToQColor(GetTextColor(dc)), BrushColour(brush));
        if (brush && Record(hwnd)) {
            const RECT rc = ToRECT(ClientRectOf(r));
            FillRect(dc, &rc, brush);
        }
        // Comes after the background fill, which would otherwise wipe out the owner's items.
        if (s.ownerDraw && s.list && Record(hwnd))
            DrawItems(hwnd, r, s, dc);
    }
    EndPaint(hwnd, &ps);
}

// Keys of the list: moving keys go to the list; a character picks the next item starting with it.
void KeyDown(HWND hwnd, ListState& s, WPARAM vk)
{
    // Enter and Tab accept the current row and Escape gives it up. These keys end here and don't
    // reach the Qt list.
    if (s.combo.combo && (vk == VK_RETURN || vk == VK_ESCAPE || vk == VK_TAB)) {
        s.combo.closeUp(vk == VK_RETURN || vk == VK_TAB, s.list->currentRow());
        return;
    }
    switch (vk) {
    case VK_UP:
    case VK_DOWN:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_HOME:
    case VK_END:
    case VK_SPACE:
        // The real Qt event is preferred because it carries the modifiers, so Shift can extend a
        // selection. A key message sent by the program has no such event, and a plain key press is
        // made in its place.
        if (!ForwardQtInput(hwnd)) {
            QKeyEvent key(QEvent::KeyPress, QtKeyFromVirtualKey(static_cast<int>(vk)), Qt::NoModifier);
            DeliverToWidget(s.list, &key);
        }
        break;
    default:
        break;
    }
}

void MouseMessage(HWND hwnd, ListState& s, UINT msg, LPARAM lParam)
{
    // The focus is taken before the click is handed on, so LBN_SETFOCUS precedes the LBN_SELCHANGE
    // that the click may cause.
    if (msg == WM_LBUTTONDOWN && !s.combo.combo && GetFocus() != hwnd)
        SetFocus(hwnd);
    if (s.combo.combo && msg == WM_MOUSEMOVE) {
        // The drop-down list follows the mouse.
        const LRESULT hit = ItemFromPoint(s, lParam);
        if (!HIWORD(hit)) {
            // Hovering only moves the highlight, so it stays quiet; the choice is made when the
            // button is released.
            Quiet quiet(s);
            s.list->setCurrentRow(LOWORD(hit));
        }
        return;
    }
    // Qt updates the selection during this call, so LBN_SELCHANGE goes out before LBN_DBLCLK. Its
    // handler may destroy the window, hence the test of the record that follows.
    ForwardQtInput(hwnd);
    if (msg == WM_LBUTTONDBLCLK && Record(hwnd))
        Notify(hwnd, s, LBN_DBLCLK);
    if (s.combo.combo && msg == WM_LBUTTONUP) {
        const LRESULT hit = ItemFromPoint(s, lParam);
        // Releasing over an item accepts it; releasing elsewhere closes the list with false and
        // -1, meaning that nothing was chosen.
        s.combo.closeUp(!HIWORD(hit), HIWORD(hit) ? -1 : LOWORD(hit));
    }
}

LRESULT ListMessage(HWND hwnd, WindowRecord& r, ListState& s, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case LB_ADDSTRING:
        return AddString(hwnd, r, s, TextOf(lParam));
    case LB_INSERTSTRING: {
        // A negative index appends, and an index equal to the count is valid too. The position is
        // taken as given, even in a list with LBS_SORT.
        const int index = static_cast<int>(wParam) < 0 ? Count(s) : static_cast<int>(wParam);
        return index > Count(s) ? LB_ERR : Insert(hwnd, s, index, TextOf(lParam));
    }
    case LB_DELETESTRING:
        if (!InRange(s, wParam))
            return LB_ERR;
        {
            Quiet quiet(s);
            // takeItem hands ownership back, so the item has to be deleted here. Qt may move the
            // current row as it goes, which the quiet scope hides from the parent.
            delete s.list->takeItem(static_cast<int>(wParam));
        }
        Repaint(hwnd, s);
        return Count(s);
    case LB_RESETCONTENT: {
        // Clearing drops the selection as well, and the parent must not hear of that as a user's
        // choice.
        Quiet quiet(s);
        s.list->clear();
        Repaint(hwnd, s);
        return 0;
    }
    case LB_GETCOUNT:
        return Count(s);
    case LB_GETTEXT:
        return InRange(s, wParam) ? CopyText(TextAt(s, static_cast<int>(wParam)), lParam) : LB_ERR;
    case LB_GETTEXTLEN:
        return InRange(s, wParam) ? TextAt(s, static_cast<int>(wParam)).size() : LB_ERR;
    case LB_FINDSTRING:
    case LB_FINDSTRINGEXACT:
        return Count(s) ? Find(s, wParam, TextOf(lParam), msg == LB_FINDSTRINGEXACT) : LB_ERR;
    case LB_SELECTSTRING: {
        const LRESULT found = Count(s) ? Find(s, wParam, TextOf(lParam), false) : LB_ERR;
        if (found != LB_ERR)
            SetCurSel(r, s, static_cast<WPARAM>(found));
        return found;
    }
    case LB_SETCURSEL:
        return SetCurSel(r, s, wParam);
    case LB_GETCURSEL:
        return CurSel(r, s);
    case LB_GETSEL:
        return InRange(s, wParam) ? (s.list->item(static_cast<int>(wParam))->isSelected() ? 1 : 0) : LB_ERR;
    case LB_SETSEL: {
        if (!MultiSelect(r))
            return LB_ERR;
        Quiet quiet(s);
        // The index is in lParam and the on or off state in wParam. An index of -1 covers every
        // item; with 3 items, an index of 5 changes none and answers LB_ERR.
        const int index = static_cast<int>(static_cast<LONG>(lParam));
        for (int i = 0; i < Count(s); ++i)
            if (index < 0 || i == index)
                s.list->item(i)->setSelected(wParam != 0);
        return index < Count(s) ? 0 : LB_ERR;
    }
    case LB_GETSELCOUNT:
        return MultiSelect(r) ? GetSelItems(s, static_cast<WPARAM>(-1), 0) : LB_ERR;
    case LB_GETSELITEMS:
        return MultiSelect(r) ? GetSelItems(s, wParam, lParam) : LB_ERR;
    case LB_GETITEMDATA:
        return InRange(s, wParam) ? static_cast<LRESULT>(s.list->item(static_cast<int>(wParam))->data(kDataRole).toLongLong())
                                  : LB_ERR;
    case LB_SETITEMDATA:
        if (static_cast<int>(wParam) == -1) {
            // An index of -1 gives the same value to every item.
            for (int i = 0; i < Count(s); ++i)
                s.list->item(i)->setData(kDataRole, qlonglong(lParam));
            return 0;
        }
        if (!InRange(s, wParam))
            return LB_ERR;
        s.list->item(static_cast<int>(wParam))->setData(kDataRole, qlonglong(lParam));
        return 0;
    case LB_GETTOPINDEX:
        return TopIndex(s);
    case LB_SETTOPINDEX:
        if (!InRange(s, wParam))
            return LB_ERR;
        s.list->scrollToItem(s.list->item(static_cast<int>(wParam)), QAbstractItemView::PositionAtTop);
        return 0;
    case LB_GETITEMRECT: {
        auto* rc = reinterpret_cast<RECT*>(lParam);
        if (!rc || !InRange(s, wParam))
            return LB_ERR;
        const QRect item = s.list->visualItemRect(s.list->item(static_cast<int>(wParam)));
        *rc = ToRECT(item.translated(s.list->viewport()->mapTo(s.list->parentWidget(), QPoint(0, 0))));
        return 0;
    }
    case LB_SETITEMHEIGHT:
        // At least 1, since an item without height could be neither seen nor hit.
        return SetItemHeight(hwnd, s, wParam, std::max(1, static_cast<int>(LOWORD(lParam))));
    case LB_GETITEMHEIGHT:
        return ItemHeight(s, wParam);
    case LB_ITEMFROMPOINT:
        return ItemFromPoint(s, lParam);
    case LB_SETCARETINDEX:
        if (!InRange(s, wParam))
            return LB_ERR;
        {
            Quiet quiet(s);
            // NoUpdate moves the current row and leaves the selection as it is; a plain
            // setCurrentRow would select the row in a single-selection list.
            s.list->setCurrentRow(static_cast<int>(wParam), QItemSelectionModel::NoUpdate);
        }
        return 0;
    case LB_GETCARETINDEX:
        return s.list->currentRow();
    case WM_GETDLGCODE:
        // Dialog navigation sees keys before this procedure does; this answer claims the arrows
        // and the characters for the list.
        return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFONT: {
        LRESULT result = 0;
        HandleFontMessage(hwnd, s, msg, wParam, lParam, &result);
        // The Qt widget needs the font as well, since it draws the text of a list that is not
        // owner-drawn. A null font gives the same default as in Create.
        s.list->setFont(QtFontOf(reinterpret_cast<HFONT>(wParam)));
        return result;
    }
    case WM_PAINT:
        Paint(hwnd, r, s);
        return 0;
    case WM_KEYDOWN:
        KeyDown(hwnd, s, wParam);
        return 0;
    case WM_CHAR:
        // Leaves out control characters, such as those of Enter, Escape and Backspace, which would
        // spoil the search. Qt joins characters typed in quick succession into one prefix.
        if (wParam >= 0x20)
            s.list->keyboardSearch(QString(QChar(static_cast<ushort>(wParam))));
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_MOUSEMOVE:
        MouseMessage(hwnd, s, msg, lParam);
        return 0;
    case WM_MOUSEWHEEL:
        return ForwardQtInput(hwnd) ? 0 : DefWindowProcW(hwnd, msg, wParam, lParam);
    case WM_SETFOCUS:
        Notify(hwnd, s, LBN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        Notify(hwnd, s, LBN_KILLFOCUS);
        return 0;
    case WM_SYSCOMMAND:
        // A drop-down list closed from outside (a click elsewhere) closes up; it stays.
        if (s.combo.combo && (wParam & 0xFFF0) == SC_CLOSE) {
            // The answer of 0 without DefWindowProcW keeps the window alive for the next time it
            // drops down.
            s.combo.closeUp(false, -1);
            return 0;
        }
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    default:
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    }
}

ListState* StateOf(HWND hwnd) { return MadeControlOf<ListState, Create>(hwnd, u"ComboLBox"); }

} // namespace

// Has to run before the list can act for its combo box: until then the combo member is empty and
// the list notifies its own parent like a plain one.
void LinkComboList(HWND list, ComboLink link)
{
    if (ListState* s = StateOf(list))
        s->combo = std::move(link);
}

int ComboListCurrent(HWND list)
{
    ListState* s = StateOf(list);
    // -1 stands both for a window that is not such a list and for a list without a current row.
    return s ? s->list->currentRow() : -1;
}

void ShowComboListItem(HWND list, int index)
{
    ListState* s = StateOf(list);
    if (!s)
        return;
    // The combo box makes this change itself, so it must not come back to it as LBN_SELCHANGE.
    Quiet quiet(*s);
    s->list->setCurrentRow(index);
    // With -1 the call above clears the current row, and there is no item to scroll to.
    if (index >= 0)
        s->list->scrollToItem(s->list->item(index));
}

LRESULT ListProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    return EmbeddedControlProc<ListState, Create, ListMessage>(hwnd, msg, wParam, lParam);
}

} // namespace platform::ui
