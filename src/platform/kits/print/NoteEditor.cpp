/*
 * Edits a note template in place: it keeps a selection of object indices, turns mouse and key
 * input into changes, and holds whole-template snapshots for undo and redo. A mouse gesture runs
 * Press, Move, Release: Press picks the kind of drag, Move updates it, and Release turns it into
 * one undo step or a new selection. Edits that can be undone copy the template, alter it and pass
 * the copy to Commit, which drops it when nothing differs. ValidSelection filters out indices that
 * a change has made stale.
 */
#include "NoteEditor.h"

#include <platform/ui/VirtualKeys.h>

#include <QPainter>
#include <QPen>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace platform::kits::print {
namespace {

bool Contains(const std::vector<int>& list, int i)
{
    return std::find(list.begin(), list.end(), i) != list.end();
}

// Integer values as the host passes them (VT_I1, VT_I2, VT_I4, a bool, a whole double).
bool IntOf(const NoteVariant& value, std::int64_t& out)
{
    return std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::int8_t> || std::is_same_v<T, std::int16_t> ||
                          std::is_same_v<T, std::int32_t>) {
                out = v;
                return true;
            } else if constexpr (std::is_same_v<T, bool>) {
                out = v ? 1 : 0;
                return true;
            } else if constexpr (std::is_same_v<T, double>) {
                // Takes 3.0 but not 2.5, NaN or infinity. The bound of 2^32 - 1 lets a full
                // unsigned 32-bit value through and keeps the cast in range.
                if (!std::isfinite(v) || v != std::floor(v) || std::fabs(v) > 4294967295.0)
                    return false;
                out = static_cast<std::int64_t>(v);
                return true;
            } else {
                return false;
            }
        },
        value);
}

bool SameName(const QString& a, const char* b)
{
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

// Projects p onto the line through a and b and clamps t, so past an end the distance is to that
// end. For a (0, 0), b (10, 0) and p (13, 4), t is 1.3, clamped to 1, and the result is 5. A
// zero-length segment gives the distance to a.
double DistanceToSegment(QPointF p, QPointF a, QPointF b)
{
    const QPointF ab = b - a;
    const double length2 = QPointF::dotProduct(ab, ab);
    double t = length2 > 0 ? QPointF::dotProduct(p - a, ab) / length2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    const QPointF nearest = a + t * ab;
    return std::hypot(p.x() - nearest.x(), p.y() - nearest.y());
}

// Inclusive tests on x, y, width, height: zero-height lines are rectangles too.
bool Inside(QPoint p, const QRect& r, int grow)
{
    // Adds width and height itself, because QRect::right() is x + width - 1 and would put the far
    // edge one unit short.
    return p.x() >= r.x() - grow && p.x() <= r.x() + r.width() + grow && p.y() >= r.y() - grow &&
           p.y() <= r.y() + r.height() + grow;
}

bool Encloses(const QRect& outer, const QRect& inner)
{
    return inner.x() >= outer.x() && inner.y() >= outer.y() && inner.x() + inner.width() <= outer.x() + outer.width() &&
           inner.y() + inner.height() <= outer.y() + outer.height();
}

QRect Spanned(QPoint a, QPoint b)
{
    return QRect(std::min(a.x(), b.x()), std::min(a.y(), b.y()), std::abs(a.x() - b.x()), std::abs(a.y() - b.y()));
}

int DetailOffset(const NoteTemplate& t, const NoteObject& o)
{
    // Detail objects store y relative to detail.top, so their position on the page needs it added.
    return o.area == NoteArea::Detail ? t.detail.top : 0;
}

// The paper as it lies, 0.1 mm.
QSize OrientedPaper(const NotePaper& paper)
{
    return paper.orientation == NOTE_LANDSCAPE ? QSize(paper.height, paper.width) : QSize(paper.width, paper.height);
}

} // namespace

// Both types are handled as a segment from (x, y) to (x + width, y + height), where width and
// height may be negative and carry the direction.
bool IsLineObject(const NoteObject& o)
{
    return o.type == NOTE_TYPE_LINE || o.type == NOTE_TYPE_TABLE;
}

QRect DesignRect(const NoteTemplate& t, const NoteObject& o)
{
    // Outside the detail area, a line at (100, 200) with width -30 and height 0 gives x 70, width
    // 30 and height 0. The direction is lost here, so code that needs it goes back to the object.
    const QPoint from(o.x, o.y + DetailOffset(t, o));
    return Spanned(from, from + QPoint(o.width, o.height));
}

NoteEditor::NoteEditor(NoteTemplate& t) : m_template(t) {}

// ---- Selection ----

std::vector<int> NoteEditor::ValidSelection() const
{
    // Keeps the order of m_selection, since its first entry is the reference of Align and
    // SameSize, and drops duplicates and indices outside the object list.
    std::vector<int> valid;
    const int count = static_cast<int>(m_template.objects.size());
    for (int i : m_selection)
        if (i >= 0 && i < count && !Contains(valid, i))
            valid.push_back(i);
    return valid;
}

void NoteEditor::SetSelection(std::vector<int> objects)
{
    // After the swap, objects holds the old selection. The new one is filtered before the
    // comparison, so the callback fires only when the valid result differs in content or order.
    std::swap(m_selection, objects);
    m_selection = ValidSelection();
    if (m_selection != objects && onSelectionChanged)
        onSelectionChanged();
}

void NoteEditor::PruneSelection()
{
    SetSelection(m_selection);
}

void NoteEditor::Select(std::vector<int> objects)
{
    SetSelection(std::move(objects));
}

void NoteEditor::ClearSelection()
{
    SetSelection({});
}

void NoteEditor::SelectByProperty(const QString& name, const NoteVariant& value)
{
    std::vector<int> matching;
    std::int64_t wanted = 0;
    const bool byType = SameName(name, "Type");
    const bool byLayer = SameName(name, "Layer");
    // An unknown name or a value that is no integer matches nothing, and the empty list then
    // clears the selection.
    if ((byType || byLayer) && IntOf(value, wanted)) {
        for (int i = 0; i < static_cast<int>(m_template.objects.size()); ++i) {
            const NoteObject& o = m_template.objects[static_cast<size_t>(i)];
            if ((byType ? o.type : o.layer) == wanted)
                matching.push_back(i);
        }
    }
    SetSelection(std::move(matching));
}

void NoteEditor::SetSelectedProperty(const QString& name, const NoteVariant& value)
{
    std::int64_t v = 0;
    if (!IntOf(value, v))
        return;
    for (int i : ValidSelection()) {
        NoteObject& o = m_template.objects[static_cast<size_t>(i)];
        if (SameName(name, "LineColor"))
            o.lineColor = static_cast<std::uint32_t>(v);
        else if (SameName(name, "TextColor"))
            o.textColor = static_cast<std::uint32_t>(v);
        else if (SameName(name, "PrintVisible"))
            o.printVisible = v != 0;
    }
}

// ---- Changes ----

void NoteEditor::Told()
{
    if (onChanged)
        onChanged(UndoSteps());
}

void NoteEditor::Commit(NoteTemplate before)
{
    // The template is already changed when this runs; before is the state to return to. Equal
    // states leave no step, so a click without movement or an alignment that moves nothing costs
    // no history.
    if (before == m_template)
        return;
    m_undo.push_back(std::move(before));
    if (m_undo.size() > static_cast<size_t>(NOTE_UNDO_LIMIT))
        m_undo.erase(m_undo.begin());
    m_redo.clear();
    Told();
}

void NoteEditor::Align(int how)
{
    const std::vector<int> sel = ValidSelection();
    if (sel.size() < 2 || how < 1 || how > 4)
        return;
    NoteTemplate before = m_template;
    // The first selected object stays put and the others move by the difference of edges. With a
    // reference from x 100 to 150 and an object from 20 to 50, right alignment (2) adds 100 to x.
    const QRect ref = DesignRect(m_template, m_template.objects[static_cast<size_t>(sel[0])]);
    for (size_t k = 1; k < sel.size(); ++k) {
        NoteObject& o = m_template.objects[static_cast<size_t>(sel[k])];
        const QRect r = DesignRect(m_template, o);
        switch (how) {
        case 1:
            o.x += ref.x() - r.x();
            break;
        case 2:
            o.x += (ref.x() + ref.width()) - (r.x() + r.width());
            break;
        case 3:
            o.y += ref.y() - r.y();
            break;
        case 4:
            o.y += (ref.y() + ref.height()) - (r.y() + r.height());
            break;
        }
    }
    Commit(std::move(before));
}

void NoteEditor::SameSize(int how)
{
    const std::vector<int> sel = ValidSelection();
    if (sel.size() < 2 || how < 1 || how > 3)
        return;
    NoteTemplate before = m_template;
    const NoteObject& reference = m_template.objects[static_cast<size_t>(sel[0])];
    const int refWidth = std::abs(reference.width), refHeight = std::abs(reference.height);
    // A line keeps its direction: it takes only the extent it has, in its own sense.
    auto take = [](int& extent, int wanted, bool line) {
        // An extent of -40 with 60 wanted becomes -60. A reference extent of 0 is not passed on at
        // all.
        if (wanted == 0 || (line && extent == 0))
            return;
        extent = extent < 0 ? -wanted : wanted;
    };
    for (size_t k = 1; k < sel.size(); ++k) {
        NoteObject& o = m_template.objects[static_cast<size_t>(sel[k])];
        const bool line = IsLineObject(o);
        if (how == 1 || how == 3)
            take(o.height, refHeight, line);
        if (how == 2 || how == 3)
            take(o.width, refWidth, line);
    }
    Commit(std::move(before));
}

void NoteEditor::DeleteSelected()
{
    std::vector<int> sel = ValidSelection();
    if (sel.empty())
        return;
    NoteTemplate before = m_template;
    // Erases from the highest index down, because an erase shifts the objects behind it. Taking 1
    // before 3 would make the second erase hit what was object 4.
    std::sort(sel.rbegin(), sel.rend());
    for (int i : sel)
        m_template.objects.erase(m_template.objects.begin() + i);
    // Cleared before Commit, so a listener to onChanged meets no stale indices. This goes round
    // SetSelection, so onSelectionChanged is called by hand below.
    m_selection.clear();
    Commit(std::move(before));
    if (onSelectionChanged)
        onSelectionChanged();
}

void NoteEditor::Nudge(int dx, int dy)
{
    const std::vector<int> sel = ValidSelection();
    if (sel.empty())
        return;
    NoteTemplate before = m_template;
    for (int i : sel) {
        m_template.objects[static_cast<size_t>(i)].x += dx;
        m_template.objects[static_cast<size_t>(i)].y += dy;
    }
    Commit(std::move(before));
}

bool NoteEditor::InsertPicture(const QByteArray& png, QPoint at)
{
    QSize size = PictureSize(png);
    if (size.isEmpty())
        return false;
    const QSize paper = OrientedPaper(m_template.paper);
    // Only shrinks, keeping the proportions: on paper of 2100 by 2970, a picture of 4200 by 1000
    // becomes 2100 by 500. A paper with no size puts no limit on it.
    if (paper.width() > 0 && paper.height() > 0 && (size.width() > paper.width() || size.height() > paper.height()))
        size = size.scaled(paper, Qt::KeepAspectRatio);
    NoteObject picture;
    picture.type = NOTE_TYPE_PICTURE;
    picture.x = at.x();
    picture.y = at.y();
    picture.width = std::max(1, size.width());
    picture.height = std::max(1, size.height());
    picture.picture = png;
    NoteTemplate before = m_template;
    m_template.objects.push_back(std::move(picture));
    Commit(std::move(before));
    SetSelection({static_cast<int>(m_template.objects.size()) - 1});
    return true;
}

void NoteEditor::ReplaceTemplate(const NoteTemplate& changed)
{
    // Ends any drag, since its start snapshot belongs to the template being replaced.
    m_drag = Drag::None;
    NoteTemplate before = m_template;
    m_template = changed;
    Commit(std::move(before));
    PruneSelection();
}

bool NoteEditor::Undo()
{
    m_drag = Drag::None;
    if (m_undo.empty())
        return false;
    // The current state moves to the redo list before the last snapshot takes its place. The
    // object list may then be shorter, so the selection is pruned afterwards.
    m_redo.push_back(std::move(m_template));
    m_template = std::move(m_undo.back());
    m_undo.pop_back();
    Told();
    PruneSelection();
    return true;
}

bool NoteEditor::Redo()
{
    m_drag = Drag::None;
    if (m_redo.empty())
        return false;
    // No limit test is needed here: redo entries exist only through Undo, which took as many from
    // m_undo.
    m_undo.push_back(std::move(m_template));
    m_template = std::move(m_redo.back());
    m_redo.pop_back();
    Told();
    PruneSelection();
    return true;
}

int NoteEditor::UndoSteps() const
{
    return static_cast<int>(m_undo.size());
}

void NoteEditor::ClearHistory()
{
    m_undo.clear();
    m_redo.clear();
    m_drag = Drag::None;
}

// ---- Mouse and keys ----

void NoteEditor::SetTool(int tool)
{
    m_tool = tool >= NOTE_TOOL_LINE && tool <= NOTE_TOOL_TEXT ? tool : 0;
}

bool NoteEditor::Hits(const NoteObject& o, QPoint at) const
{
    const QRect r = DesignRect(m_template, o);
    if (IsLineObject(o)) {
        const QPointF from(o.x, o.y + DetailOffset(m_template, o));
        return DistanceToSegment(at, from, from + QPointF(o.width, o.height)) <= m_tolerance;
    }
    // A frame is taken by its border, so what lies inside it stays reachable.
    if (o.type == NOTE_TYPE_RECTANGLE) {
        // With a tolerance of 5, a 100 by 60 frame has a 90 by 50 middle that does not count as a
        // hit. A frame at most 10 wide or high has no such middle and is hit anywhere.
        const bool withinInner = r.width() > 2 * m_tolerance && r.height() > 2 * m_tolerance &&
                                 Inside(at, r.adjusted(m_tolerance, m_tolerance, -m_tolerance, -m_tolerance), 0);
        return Inside(at, r, m_tolerance) && !withinInner;
    }
    return Inside(at, r, 0);
}

int NoteEditor::ObjectAt(QPoint at) const
{
    // Goes from last to first, so of overlapping objects the later one in the list is hit.
    for (int i = static_cast<int>(m_template.objects.size()) - 1; i >= 0; --i)
        if (Hits(m_template.objects[static_cast<size_t>(i)], at))
            return i;
    return -1;
}

std::vector<QPoint> NoteEditor::Handles() const
{
    const std::vector<int> sel = ValidSelection();
    if (sel.size() != 1)
        return {};
    const NoteObject& o = m_template.objects[static_cast<size_t>(sel[0])];
    if (IsLineObject(o)) {
        const QPoint from(o.x, o.y + DetailOffset(m_template, o));
        return {from, from + QPoint(o.width, o.height)};
    }
    const QRect r = DesignRect(m_template, o);
    const int l = r.x(), t = r.y(), rt = r.x() + r.width(), b = r.y() + r.height();
    const int cx = l + r.width() / 2, cy = t + r.height() / 2;
    // ApplyDrag relies on this order: 0 is the top left corner, and the numbers run clockwise to
    // 7, the middle of the left side. Lines have just 0 for the start and 1 for the end.
    return {{l, t}, {cx, t}, {rt, t}, {rt, cy}, {rt, b}, {cx, b}, {l, b}, {l, cy}};
}

int NoteEditor::HandleAt(QPoint at) const
{
    const std::vector<QPoint> handles = Handles();
    for (int i = 0; i < static_cast<int>(handles.size()); ++i) {
        const QPoint d = at - handles[static_cast<size_t>(i)];
        if (std::abs(d.x()) <= m_tolerance && std::abs(d.y()) <= m_tolerance)
            return i;
    }
    return -1;
}

void NoteEditor::Press(QPoint at, bool shift)
{
    m_dragFrom = m_dragTo = at;
    m_drag = Drag::None;
    // The order of the tests decides what a press means: an active tool draws, then a handle
    // resizes, then an object is hit, and empty ground starts a band. Handles come before objects
    // because they lie on the selected object's own edge.
    if (m_tool != 0) {
        m_drag = Drag::Draw;
        return;
    }
    if (!shift) {
        m_handle = HandleAt(at);
        if (m_handle >= 0) {
            m_dragStart = m_template;
            m_drag = Drag::Resize;
            return;
        }
    }
    const int hit = ObjectAt(at);
    if (hit < 0) {
        m_bandAdds = shift;
        // With shift the band adds to what is selected now; the base is kept so that Release can
        // build the new list from it.
        m_bandBase = shift ? ValidSelection() : std::vector<int>{};
        if (!shift)
            ClearSelection();
        m_drag = Drag::Band;
        return;
    }
    std::vector<int> sel = ValidSelection();
    if (shift) {
        if (Contains(sel, hit))
            sel.erase(std::find(sel.begin(), sel.end(), hit));
        else
            sel.push_back(hit);
        SetSelection(std::move(sel));
    } else if (!Contains(sel, hit)) {
        SetSelection({hit});
    }
    // A shift press that has just deselected the object starts no drag. A press on a member of the
    // selection leaves the others selected, so the group moves together.
    if (Contains(m_selection, hit)) {
        m_dragStart = m_template;
        m_drag = Drag::Move;
    }
}

void NoteEditor::ApplyDrag()
{
    // Positions are worked out from the snapshot and the whole distance, not from the last step,
    // so calling this again with the same point changes nothing.
    const QPoint d = m_dragTo - m_dragFrom;
    const int count = static_cast<int>(m_dragStart.objects.size());
    // Both lists are read by the same index, so the drag has no effect once their lengths differ.
    if (count != static_cast<int>(m_template.objects.size()))
        return;
    if (m_drag == Drag::Move) {
        for (int i : ValidSelection()) {
            NoteObject& o = m_template.objects[static_cast<size_t>(i)];
            const NoteObject& start = m_dragStart.objects[static_cast<size_t>(i)];
            o.x = start.x + d.x();
            o.y = start.y + d.y();
        }
        return;
    }
    const std::vector<int> sel = ValidSelection();
    if (m_drag != Drag::Resize || sel.size() != 1)
        return;
    NoteObject& o = m_template.objects[static_cast<size_t>(sel[0])];
    const NoteObject& start = m_dragStart.objects[static_cast<size_t>(sel[0])];
    if (IsLineObject(o)) {
        // Moving the start must leave the end where it is: with x 10, width 50 and a move of 5, x
        // becomes 15 and width 45, and the end stays at 60.
        if (m_handle == 0) {
            o.x = start.x + d.x();
            o.y = start.y + d.y();
            o.width = start.width - d.x();
            o.height = start.height - d.y();
        } else {
            o.width = start.width + d.x();
            o.height = start.height + d.y();
        }
        return;
    }
    int l = std::min(start.x, start.x + start.width), r = std::max(start.x, start.x + start.width);
    int t = std::min(start.y, start.y + start.height), b = std::max(start.y, start.y + start.height);
    // Handles from the top left corner, clockwise.
    if (m_handle == 0 || m_handle == 6 || m_handle == 7)
        l += d.x();
    if (m_handle >= 2 && m_handle <= 4)
        r += d.x();
    if (m_handle <= 2)
        t += d.y();
    if (m_handle >= 4 && m_handle <= 6)
        b += d.y();
    // A side dragged past the opposite one turns the box over. With x 100, width 50 and the right
    // handle moved by -80, l is 100 and r is 70, giving x 70 and width 30.
    o.x = std::min(l, r);
    o.y = std::min(t, b);
    o.width = std::max(1, std::abs(r - l));
    o.height = std::max(1, std::abs(b - t));
}

void NoteEditor::Move(QPoint at)
{
    if (m_drag == Drag::None)
        return;
    m_dragTo = at;
    if (m_drag == Drag::Move || m_drag == Drag::Resize)
        ApplyDrag();
}

QRect NoteEditor::DragRect() const
{
    return Spanned(m_dragFrom, m_dragTo);
}

void NoteEditor::FinishDraw()
{
    const QPoint d = m_dragTo - m_dragFrom;
    // A click is no drag: the tool waits for one.
    if (std::abs(d.x()) < NOTE_MIN_DRAG && std::abs(d.y()) < NOTE_MIN_DRAG)
        return;
    NoteObject o;
    const QRect r = DragRect();
    // A line keeps the signed distance and so its direction; the other shapes take the normalised
    // rectangle.
    if (m_tool == NOTE_TOOL_LINE) {
        o.type = NOTE_TYPE_LINE;
        o.x = m_dragFrom.x();
        o.y = m_dragFrom.y();
        o.width = d.x();
        o.height = d.y();
    } else {
        o.type = m_tool == NOTE_TOOL_RECTANGLE ? NOTE_TYPE_RECTANGLE : NOTE_TYPE_FIXED_TEXT;
        o.x = r.x();
        o.y = r.y();
        o.width = std::max(1, r.width());
        o.height = std::max(1, r.height());
        if (m_tool == NOTE_TOOL_TEXT)
            o.text = QString::fromUtf16(NOTE_DEFAULT_TEXT);
    }
    m_tool = 0;
    NoteTemplate before = m_template;
    m_template.objects.push_back(std::move(o));
    Commit(std::move(before));
    SetSelection({static_cast<int>(m_template.objects.size()) - 1});
}

void NoteEditor::Release(QPoint at)
{
    // Applies the final point first, while m_drag still names the drag; m_drag is then reset
    // before Commit runs its callback.
    Move(at);
    const Drag drag = m_drag;
    m_drag = Drag::None;
    switch (drag) {
    case Drag::Move:
    case Drag::Resize:
        Commit(std::move(m_dragStart));
        m_dragStart = NoteTemplate{};
        break;
    case Drag::Band: {
        std::vector<int> sel = m_bandAdds ? m_bandBase : std::vector<int>{};
        const QRect band = DragRect();
        // A press without movement is no band. Objects count only when wholly enclosed, and they
        // follow the kept selection, so its first entry stays the reference.
        if (band.width() > 0 || band.height() > 0)
            for (int i = 0; i < static_cast<int>(m_template.objects.size()); ++i)
                if (!Contains(sel, i) && Encloses(band, DesignRect(m_template, m_template.objects[size_t(i)])))
                    sel.push_back(i);
        SetSelection(std::move(sel));
        break;
    }
    case Drag::Draw:
        FinishDraw();
        break;
    case Drag::None:
        break;
    }
}

bool NoteEditor::Key(int virtualKey, bool control, bool shift)
{
    if (control) {
        if (virtualKey == 'Z')
            Undo();
        else if (virtualKey == 'Y')
            Redo();
        else
            return false;
        return true;
    }
    // Read before the switch, because DeleteSelected empties the selection. The result tells
    // whether the key had something to act on.
    const bool selected = !ValidSelection().empty();
    const int step = shift ? NOTE_FINE_NUDGE_STEP : NOTE_NUDGE_STEP;
    switch (virtualKey) {
    case VK_LEFT:
        Nudge(-step, 0);
        break;
    case VK_RIGHT:
        Nudge(step, 0);
        break;
    case VK_UP:
        Nudge(0, -step);
        break;
    case VK_DOWN:
        Nudge(0, step);
        break;
    case VK_DELETE:
        DeleteSelected();
        break;
    default:
        return false;
    }
    return selected;
}

// ---- Overlay ----

void NoteEditor::PaintOverlay(QPainter& painter, const QTransform& toDevice) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBrush(Qt::NoBrush);
    const QColor frame(0, 102, 204);
    const std::vector<int> sel = ValidSelection();
    for (size_t k = 0; k < sel.size(); ++k) {
        const NoteObject& o = m_template.objects[static_cast<size_t>(sel[k])];
        // The reference of align and same size is framed solid, the others dashed.
        QPen pen(frame, 1, k == 0 ? Qt::SolidLine : Qt::DashLine);
        pen.setCosmetic(true);
        painter.setPen(pen);
        if (IsLineObject(o)) {
            const QPointF from(o.x, o.y + DetailOffset(m_template, o));
            painter.drawLine(toDevice.map(from), toDevice.map(from + QPointF(o.width, o.height)));
        } else {
            painter.drawRect(toDevice.mapRect(QRectF(DesignRect(m_template, o))));
        }
    }
    QPen handlePen(frame, 1);
    handlePen.setCosmetic(true);
    painter.setPen(handlePen);
    painter.setBrush(Qt::white);
    for (const QPoint& h : Handles()) {
        // Only the centre is mapped, so handles are 6 device units across at any zoom.
        const QPointF c = toDevice.map(QPointF(h));
        painter.drawRect(QRectF(c.x() - 3, c.y() - 3, 6, 6));
    }
    painter.setBrush(Qt::NoBrush);
    if (m_drag == Drag::Band || m_drag == Drag::Draw) {
        QPen pen(m_drag == Drag::Band ? QColor(96, 96, 96) : QColor(0, 0, 0), 1,
                 m_drag == Drag::Band ? Qt::DotLine : Qt::SolidLine);
        pen.setCosmetic(true);
        painter.setPen(pen);
        if (m_drag == Drag::Draw && m_tool == NOTE_TOOL_LINE)
            painter.drawLine(toDevice.map(QPointF(m_dragFrom)), toDevice.map(QPointF(m_dragTo)));
        else
            painter.drawRect(toDevice.mapRect(QRectF(DragRect())));
    }
    painter.restore();
}

} // namespace platform::kits::print
