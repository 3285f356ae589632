/*
 * Paints small icons from vector shapes laid out on a grid of 16 by 16 units. drawGlyph maps that
 * grid onto the target box, bundles painter and colours in a Pen and offers the glyph to five
 * group functions, each of which draws it only if its switch lists it. Details inside a solid
 * shape are painted over it in the paper colour, so the order of the calls within a case matters.
 * The helpers set pen and brush anew for each shape, and drawGlyph restores the painter at the
 * end.
 */
#include "Glyphs.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <cmath>

namespace skingen {
namespace {

// Painting helpers on the 16-unit grid.
struct Pen {
    // The methods are const yet change this painter's pen and brush. The reference binds the Pen
    // to the painter's lifetime.
    QPainter& p;
    QColor ink;
    // Covers ink to form holes and inner marks. Nothing is cut out, so the colour must match the
    // background for a hole to look open.
    QColor paper;

    // The brush is cleared because drawPath also fills, and a brush left by an earlier fill would
    // close up open lines. The width is in grid units and grows with the box: 1.6 becomes 3.2
    // pixels in a box of 32. Round caps reach half the width beyond the end points.
    void stroke(const QPainterPath& path, const QColor& colour, double width) const
    {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(path);
    }
    void line(double x1, double y1, double x2, double y2, double width = 1.6) const
    {
        QPainterPath path({x1, y1});
        path.lineTo(x2, y2);
        stroke(path, ink, width);
    }
    // Leaves the path open, so the last point is not joined to the first; fillPoly closes it.
    void poly(std::initializer_list<QPointF> points, const QColor& colour, double width = 1.8) const
    {
        stroke(path(points, false), colour, width);
    }
    // The pen is switched off, since one left by an earlier stroke would widen the shape by half
    // its width on every side.
    void fill(const QPainterPath& shape, const QColor& colour) const
    {
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        p.drawPath(shape);
    }
    void fillPoly(std::initializer_list<QPointF> points, const QColor& colour) const
    {
        fill(path(points, true), colour);
    }
    void rect(double x, double y, double w, double h, const QColor& colour, double radius = 0.0) const
    {
        QPainterPath shape;
        shape.addRoundedRect(QRectF(x, y, w, h), radius, radius);
        fill(shape, colour);
    }
    // The stroke is centred on the edge, so half the width lies outside the given rectangle: x 2.5
    // with width 1.3 begins at 1.85.
    void outline(double x, double y, double w, double h, double width = 1.3, double radius = 0.0) const
    {
        QPainterPath shape;
        shape.addRoundedRect(QRectF(x, y, w, h), radius, radius);
        stroke(shape, ink, width);
    }
    void disc(double cx, double cy, double r, const QColor& colour) const
    {
        QPainterPath shape;
        shape.addEllipse(QPointF(cx, cy), r, r);
        fill(shape, colour);
    }
    void ring(double cx, double cy, double r, double width = 1.4) const
    {
        QPainterPath shape;
        shape.addEllipse(QPointF(cx, cy), r, r);
        stroke(shape, ink, width);
    }
    static QPainterPath path(std::initializer_list<QPointF> points, bool closed)
    {
        QPainterPath result;
        bool first = true;
        for (const QPointF& point : points) {
            // The first point has to be a move; a lineTo on an empty path would draw from the
            // origin (0, 0). An empty list gives an empty path.
            if (first)
                result.moveTo(point);
            else
                result.lineTo(point);
            first = false;
        }
        if (closed)
            result.closeSubpath();
        return result;
    }
};

// Yields the hook alone; the caller strokes it and adds the dot below.
QPainterPath questionHook()
{
    QPainterPath hook;
    // Without this move arcTo would first join the arc to the origin with a straight line.
    hook.arcMoveTo(QRectF(5.2, 3.0, 5.6, 5.2), 160);
    // Angles run counter-clockwise from three o'clock, so the negative sweep goes clockwise: from
    // 160 over the top and down the right side to -70, near (9.0, 8.0). The line then leads back
    // to the middle.
    hook.arcTo(QRectF(5.2, 3.0, 5.6, 5.2), 160, -230);
    hook.lineTo(8.0, 9.9);
    return hook;
}

// Opposite arrows mirror each other about 8: the tip of ArrowDown at y 11.5 answers that of
// ArrowUp at 4.5. A glyph of another group falls to default and draws nothing, as in the other
// group functions.
void drawArrow(const Pen& pen, Glyph glyph)
{
    switch (glyph) {
    case Glyph::ArrowDown: pen.fillPoly({{3.0, 5.0}, {13.0, 5.0}, {8.0, 11.5}}, pen.ink); break;
    case Glyph::ArrowUp: pen.fillPoly({{3.0, 11.0}, {13.0, 11.0}, {8.0, 4.5}}, pen.ink); break;
    case Glyph::ArrowLeft: pen.fillPoly({{11.0, 3.0}, {11.0, 13.0}, {4.5, 8.0}}, pen.ink); break;
    case Glyph::ArrowRight: pen.fillPoly({{5.0, 3.0}, {5.0, 13.0}, {11.5, 8.0}}, pen.ink); break;
    case Glyph::ArrowFoot: pen.fillPoly({{4.0, 11.0}, {12.0, 11.0}, {8.0, 15.5}}, pen.ink); break;
    case Glyph::First:
        // The bar ends at 5.1 and the tip stands at 6.3, leaving 1.2 between them. Last is the
        // same figure mirrored, with its bar from 10.9 to 12.5.
        pen.rect(3.5, 4.0, 1.6, 8.0, pen.ink);
        pen.fillPoly({{11.5, 4.0}, {11.5, 12.0}, {6.3, 8.0}}, pen.ink);
        break;
    case Glyph::Last:
        pen.rect(10.9, 4.0, 1.6, 8.0, pen.ink);
        pen.fillPoly({{4.5, 4.0}, {4.5, 12.0}, {9.7, 8.0}}, pen.ink);
        break;
    default: break;
    }
}

// The four edge alignments are one figure: right mirrors left, top swaps its x and y, and bottom
// mirrors top. A change to one has to be carried through the others to keep the set even.
void drawAlign(const Pen& pen, Glyph glyph)
{
    switch (glyph) {
    case Glyph::AlignLeft:
        pen.line(2.5, 2.0, 2.5, 14.0, 1.2);
        pen.rect(4.0, 4.0, 9.5, 3.0, pen.ink);
        pen.rect(4.0, 9.0, 6.0, 3.0, pen.ink);
        break;
    case Glyph::AlignRight:
        pen.line(13.5, 2.0, 13.5, 14.0, 1.2);
        pen.rect(2.5, 4.0, 9.5, 3.0, pen.ink);
        pen.rect(6.0, 9.0, 6.0, 3.0, pen.ink);
        break;
    case Glyph::AlignTop:
        pen.line(2.0, 2.5, 14.0, 2.5, 1.2);
        pen.rect(4.0, 4.0, 3.0, 9.5, pen.ink);
        pen.rect(9.0, 4.0, 3.0, 6.0, pen.ink);
        break;
    case Glyph::AlignBottom:
        pen.line(2.0, 13.5, 14.0, 13.5, 1.2);
        pen.rect(4.0, 2.5, 3.0, 9.5, pen.ink);
        pen.rect(9.0, 6.0, 3.0, 6.0, pen.ink);
        break;
    case Glyph::SameHeight:
        pen.rect(3.0, 3.0, 3.5, 10.0, pen.ink);
        pen.rect(9.5, 3.0, 3.5, 10.0, pen.ink);
        break;
    case Glyph::SameWidth:
        pen.rect(3.0, 3.0, 10.0, 3.5, pen.ink);
        pen.rect(3.0, 9.5, 10.0, 3.5, pen.ink);
        break;
    case Glyph::SameSize:
        // The squares touch at the single point (8, 8), as the first runs from 2.5 to 8.
        pen.rect(2.5, 2.5, 5.5, 5.5, pen.ink);
        pen.rect(8.0, 8.0, 5.5, 5.5, pen.ink);
        break;
    default: break;
    }
}

void drawTool(const Pen& pen, Glyph glyph)
{
    switch (glyph) {
    case Glyph::LineTool: pen.line(3.0, 13.0, 13.0, 3.0); break;
    case Glyph::RectTool: pen.outline(2.5, 4.0, 11.0, 8.0); break;
    case Glyph::TextTool:
        pen.line(3.5, 3.5, 12.5, 3.5, 1.8);
        pen.line(8.0, 3.5, 8.0, 13.0, 1.8);
        break;
    case Glyph::Image:
        pen.outline(2.0, 3.0, 12.0, 10.0, 1.2);
        pen.fillPoly({{3.0, 12.0}, {6.5, 7.0}, {9.0, 10.0}, {10.5, 8.5}, {13.0, 12.0}}, pen.ink);
        pen.disc(10.8, 5.8, 1.3, pen.ink);
        break;
    case Glyph::Save:
        // The solid body comes first; the two paper areas would vanish under it in any other
        // order.
        pen.rect(2.0, 2.0, 12.0, 12.0, pen.ink, 1.5);
        pen.rect(4.5, 2.0, 7.0, 4.5, pen.paper);
        pen.rect(4.0, 9.0, 8.0, 5.0, pen.paper, 0.8);
        break;
    case Glyph::Preview:
        pen.outline(2.5, 2.0, 8.0, 11.0, 1.2);
        pen.ring(9.5, 9.0, 2.8, 1.5);
        // The handle starts on the ring's edge: at 45 degrees the ring reaches 9.5 + 2.8 * 0.707,
        // about 11.5.
        pen.line(11.5, 11.0, 14.0, 13.5, 1.8);
        break;
    case Glyph::Printer:
        pen.outline(4.5, 2.0, 7.0, 4.0, 1.2);
        pen.rect(2.0, 6.0, 12.0, 5.5, pen.ink, 1.2);
        // The sheet coming out laps over the body, which ends at 11.5, so it is cleared in paper
        // from 9.5 on and outlined afterwards.
        pen.rect(4.5, 9.5, 7.0, 4.5, pen.paper);
        pen.outline(4.5, 9.5, 7.0, 4.5, 1.2);
        break;
    default: break;
    }
}

void drawThing(const Pen& pen, Glyph glyph)
{
    switch (glyph) {
    case Glyph::Chat:
        pen.rect(1.5, 2.5, 13.0, 9.0, pen.ink, 2.5);
        // The tail starts at 11.0 inside the bubble, which ends at 11.5, so no seam shows between
        // them.
        pen.fillPoly({{4.5, 11.0}, {4.5, 14.5}, {8.5, 11.0}}, pen.ink);
        for (double x : {5.0, 8.0, 11.0})
            pen.disc(x, 7.0, 1.0, pen.paper);
        break;
    case Glyph::Chart:
        // Every bar ends at 13.5, as in 9.0 + 4.5 and 2.5 + 11.0; a new height needs a new y to
        // keep them level.
        pen.rect(2.5, 9.0, 2.6, 4.5, pen.ink);
        pen.rect(6.7, 5.5, 2.6, 8.0, pen.ink);
        pen.rect(10.9, 2.5, 2.6, 11.0, pen.ink);
        pen.line(1.5, 14.2, 14.5, 14.2, 1.0);
        break;
    case Glyph::Grid:
        for (double x : {2.5, 8.7})
            for (double y : {2.5, 8.7})
                pen.rect(x, y, 4.8, 4.8, pen.ink, 1.0);
        break;
    case Glyph::Calendar:
        pen.outline(2.0, 3.0, 12.0, 11.0, 1.2, 1.0);
        pen.rect(2.0, 3.0, 12.0, 3.0, pen.ink);
        pen.line(5.0, 1.5, 5.0, 4.0, 1.4);
        pen.line(11.0, 1.5, 11.0, 4.0, 1.4);
        for (double x : {4.5, 7.5, 10.5})
            pen.rect(x, 8.5, 1.8, 1.8, pen.ink);
        break;
    case Glyph::Clock:
        pen.ring(8.0, 8.0, 6.0);
        pen.poly({{8.0, 4.5}, {8.0, 8.0}, {10.8, 9.6}}, pen.ink, 1.4);
        break;
    case Glyph::Cloud: {
        QPainterPath cloud;
        cloud.addEllipse(QPointF(5.3, 9.3), 3.3, 3.3);
        cloud.addEllipse(QPointF(8.8, 7.3), 4.0, 4.0);
        cloud.addEllipse(QPointF(12.0, 9.8), 2.8, 2.8);
        cloud.addRoundedRect(QRectF(3.0, 9.0, 10.0, 3.6), 1.5, 1.5);
        // Under the default odd-even rule the overlaps of the circles would turn into holes. The
        // rule must be set before simplified(), which merges the parts into one outline by it.
        cloud.setFillRule(Qt::WindingFill);
        pen.fill(cloud.simplified(), pen.ink);
        break;
    }
    case Glyph::Sync: {
        QPainterPath upper;
        upper.arcMoveTo(QRectF(3.0, 3.0, 10.0, 10.0), 200);
        // The arc runs clockwise from 200 to 40 degrees, and the arrowhead is laid over its end.
        upper.arcTo(QRectF(3.0, 3.0, 10.0, 10.0), 200, -160);
        pen.stroke(upper, pen.ink, 1.6);
        pen.fillPoly({{11.2, 3.2}, {14.4, 7.8}, {9.6, 8.0}}, pen.ink);
        QPainterPath lower;
        // The lower half is the upper one turned by 180 degrees: its start is 200 - 180 = 20, and
        // the arrow point (11.2, 3.2) becomes (4.8, 12.8). Gaps of 20 degrees remain between the
        // arcs.
        lower.arcMoveTo(QRectF(3.0, 3.0, 10.0, 10.0), 20);
        lower.arcTo(QRectF(3.0, 3.0, 10.0, 10.0), 20, -160);
        pen.stroke(lower, pen.ink, 1.6);
        pen.fillPoly({{4.8, 12.8}, {1.6, 8.2}, {6.4, 8.0}}, pen.ink);
        break;
    }
    case Glyph::Lock: {
        QPainterPath shackle;
        shackle.moveTo(5.2, 7.5);
        shackle.lineTo(5.2, 5.3);
        // The arc's box has its centre at (8, 5.3) and a radius of 2.8, so it takes over exactly
        // at (5.2, 5.3) and ends at (10.8, 5.3). The legs run to 7.5, half a unit into the body
        // drawn next.
        shackle.arcTo(QRectF(5.2, 2.5, 5.6, 5.6), 180, -180);
        shackle.lineTo(10.8, 7.5);
        pen.stroke(shackle, pen.ink, 1.5);
        pen.rect(3.5, 7.0, 9.0, 7.0, pen.ink, 1.2);
        pen.disc(8.0, 10.3, 1.2, pen.paper);
        break;
    }
    case Glyph::Person: {
        pen.disc(8.0, 5.0, 3.0, pen.ink);
        QPainterPath body;
        body.moveTo(2.0, 14.5);
        // The control points at y 9.0 are not reached; the shoulders peak near 10.4, clear of the
        // head, which ends at 8.0.
        body.cubicTo(2.0, 9.0, 14.0, 9.0, 14.0, 14.5);
        body.closeSubpath();
        pen.fill(body, pen.ink);
        break;
    }
    case Glyph::Shop:
        pen.rect(1.5, 2.5, 13.0, 3.5, pen.ink, 1.0);
        pen.outline(3.0, 6.0, 10.0, 8.0, 1.3);
        pen.rect(6.5, 9.0, 3.0, 5.0, pen.ink);
        break;
    case Glyph::Box:
        pen.rect(2.0, 3.0, 12.0, 3.0, pen.ink, 0.8);
        pen.rect(3.0, 6.5, 10.0, 7.5, pen.ink, 0.8);
        pen.rect(6.0, 8.0, 4.0, 1.4, pen.paper);
        break;
    case Glyph::Document:
        pen.fillPoly({{3.0, 1.5}, {10.0, 1.5}, {13.0, 4.5}, {13.0, 14.5}, {3.0, 14.5}}, pen.ink);
        for (double y : {6.0, 8.5, 11.0})
            pen.rect(5.0, y, 6.0, 1.2, pen.paper);
        break;
    case Glyph::Money:
        pen.disc(8.0, 8.0, 6.8, pen.ink);
        // The four paper strokes form a currency sign on the disc: a fork, a stem from where its
        // arms meet, and two bars.
        pen.poly({{5.3, 4.0}, {8.0, 7.6}, {10.7, 4.0}}, pen.paper, 1.5);
        pen.poly({{8.0, 7.6}, {8.0, 12.6}}, pen.paper, 1.5);
        pen.poly({{5.5, 8.6}, {10.5, 8.6}}, pen.paper, 1.2);
        pen.poly({{5.5, 10.6}, {10.5, 10.6}}, pen.paper, 1.2);
        break;
    case Glyph::Gear: {
        QPolygonF teeth;
        // Sixteen corners 22.5 degrees apart alternate between radius 7.0 and 5.4, which makes
        // eight teeth. The first two lie at (15, 8) and about (13, 10.1).
        for (int i = 0; i < 16; ++i) {
            const double angle = i * M_PI / 8.0;
            const double radius = (i % 2 == 0) ? 7.0 : 5.4;
            teeth << QPointF(8.0 + radius * std::cos(angle), 8.0 + radius * std::sin(angle));
        }
        QPainterPath shape;
        shape.addPolygon(teeth);
        shape.closeSubpath();
        pen.fill(shape, pen.ink);
        pen.disc(8.0, 8.0, 2.3, pen.paper);
        break;
    }
    case Glyph::Phone:
        pen.rect(4.0, 1.0, 8.0, 14.0, pen.ink, 1.6);
        pen.rect(5.2, 2.8, 5.6, 8.8, pen.paper);
        pen.disc(8.0, 13.2, 0.9, pen.paper);
        break;
    case Glyph::Backup:
        pen.rect(2.5, 3.0, 11.0, 11.0, pen.ink, 2.0);
        pen.fillPoly({{8.0, 4.6}, {11.6, 8.6}, {9.3, 8.6}, {9.3, 12.0}, {6.7, 12.0}, {6.7, 8.6}, {4.4, 8.6}}, pen.paper);
        break;
    case Glyph::Mail:
        pen.rect(1.5, 3.5, 13.0, 9.5, pen.ink, 1.0);
        pen.poly({{2.3, 4.5}, {8.0, 9.0}, {13.7, 4.5}}, pen.paper, 1.2);
        break;
    case Glyph::Gift:
        pen.rect(2.0, 6.0, 12.0, 8.5, pen.ink, 0.8);
        pen.rect(1.5, 4.0, 13.0, 3.0, pen.ink, 0.8);
        // The ribbon is painted after box and lid so that it crosses both.
        pen.rect(7.2, 4.0, 1.6, 10.5, pen.paper);
        pen.ring(6.0, 2.8, 1.6, 1.1);
        pen.ring(10.0, 2.8, 1.6, 1.1);
        break;
    case Glyph::Heart: {
        QPainterPath heart;
        heart.moveTo(8.0, 14.0);
        // The right half repeats the left mirrored about x 8, so control point 1.0 answers 15.0
        // and 6.8 answers 9.2. Both halves meet in the notch at (8, 5.2).
        heart.cubicTo(1.0, 9.5, 1.0, 3.0, 5.0, 3.0);
        heart.cubicTo(6.8, 3.0, 7.7, 4.2, 8.0, 5.2);
        heart.cubicTo(8.3, 4.2, 9.2, 3.0, 11.0, 3.0);
        heart.cubicTo(15.0, 3.0, 15.0, 9.5, 8.0, 14.0);
        pen.fill(heart, pen.ink);
        break;
    }
    case Glyph::Home:
        pen.fillPoly({{8.0, 1.8}, {15.0, 8.0}, {13.0, 8.0}, {13.0, 14.5}, {3.0, 14.5}, {3.0, 8.0}, {1.0, 8.0}}, pen.ink);
        pen.rect(6.7, 9.5, 2.6, 5.0, pen.paper);
        break;
    default: break;
    }
}

void drawBasic(const Pen& pen, Glyph glyph)
{
    switch (glyph) {
    case Glyph::Info:
        pen.disc(8.0, 8.0, 7.5, pen.ink);
        pen.disc(8.0, 4.6, 1.25, pen.paper);
        pen.rect(7.0, 6.6, 2.0, 6.2, pen.paper, 0.5);
        break;
    case Glyph::Question:
        pen.disc(8.0, 8.0, 7.5, pen.ink);
        // The same hook serves Help, there in ink and thinner because it stands in a ring instead
        // of on a solid disc.
        pen.stroke(questionHook(), pen.paper, 1.8);
        pen.disc(8.0, 12.3, 1.1, pen.paper);
        break;
    case Glyph::Warning: {
        QPainterPath triangle = Pen::path({{8.0, 1.2}, {15.2, 14.4}, {0.8, 14.4}}, true);
        // Pen and brush are both set on the painter here, as stroke and fill each switch one of
        // them off. The round joins soften the corners and add 0.6 all round, so the lower right
        // corner reaches 15.8 and stays within the grid.
        pen.p.setPen(QPen(pen.ink, 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        pen.p.setBrush(pen.ink);
        pen.p.drawPath(triangle);
        pen.rect(7.1, 5.2, 1.8, 5.4, pen.paper, 0.6);
        pen.disc(8.0, 12.3, 1.0, pen.paper);
        break;
    }
    case Glyph::Pass:
        pen.disc(8.0, 8.0, 7.5, pen.ink);
        pen.poly({{4.4, 8.2}, {7.0, 10.8}, {11.8, 5.4}}, pen.paper, 1.9);
        break;
    case Glyph::Help:
        pen.ring(8.0, 8.0, 6.6, 1.3);
        pen.stroke(questionHook(), pen.ink, 1.5);
        pen.disc(8.0, 12.2, 0.95, pen.ink);
        break;
    case Glyph::Cross:
        pen.line(4.0, 4.0, 12.0, 12.0);
        pen.line(12.0, 4.0, 4.0, 12.0);
        break;
    case Glyph::Minus: pen.line(3.5, 8.0, 12.5, 8.0, 1.8); break;
    case Glyph::Plus:
        pen.line(8.0, 3.5, 8.0, 12.5, 1.8);
        pen.line(3.5, 8.0, 12.5, 8.0, 1.8);
        break;
    case Glyph::Maximize:
        pen.outline(3.5, 3.5, 9.0, 9.0, 1.2);
        pen.line(3.5, 4.0, 12.5, 4.0, 1.6);
        break;
    case Glyph::Restore:
        pen.outline(5.5, 2.5, 8.0, 8.0, 1.1);
        // The paper square hides the part of the rear window that the front one covers; it must
        // come between the two outlines.
        pen.rect(2.5, 5.5, 8.0, 8.0, pen.paper);
        pen.outline(2.5, 5.5, 8.0, 8.0, 1.2);
        break;
    case Glyph::Tick: pen.poly({{3.5, 8.5}, {6.8, 11.6}, {12.6, 4.6}}, pen.ink, 2.0); break;
    case Glyph::Dot: pen.disc(8.0, 8.0, 3.2, pen.ink); break;
    case Glyph::Star: {
        QPolygonF star;
        for (int i = 0; i < 10; ++i) {
            // y grows downwards, so -90 degrees points up and the first outer corner is the top
            // one; the corners follow 36 degrees apart.
            const double angle = -M_PI / 2.0 + i * M_PI / 5.0;
            const double radius = (i % 2 == 0) ? 7.2 : 3.0;
            // The centre is lowered to 8.4 because a star reaches less far down than up: it spans
            // about 1.2 to 14.2.
            star << QPointF(8.0 + radius * std::cos(angle), 8.4 + radius * std::sin(angle));
        }
        QPainterPath shape;
        shape.addPolygon(star);
        shape.closeSubpath();
        pen.fill(shape, pen.ink);
        break;
    }
    case Glyph::Search:
        pen.ring(6.8, 6.8, 4.3, 1.6);
        pen.line(10.0, 10.0, 13.8, 13.8, 2.0);
        break;
    default: break;
    }
}

} // namespace

// The glyph is stretched to the box, so a box that is not square distorts it. A glyph that none of
// the groups lists draws nothing and raises no error.
void drawGlyph(QPainter& painter, Glyph glyph, const QRectF& box, const QColor& ink, const QColor& paper)
{
    // isEmpty also holds for a negative width or height, so the scale below is always positive.
    if (glyph == Glyph::None || box.isEmpty())
        return;
    // Paired with restore() at the end, which gives the caller back its transform, render hints,
    // pen and brush.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    // Moving before scaling keeps the offset in the caller's units. For a box at (10, 20) of 32 by
    // 32 the scale is 2, and the grid's middle (8, 8) lands on (26, 36).
    painter.translate(box.topLeft());
    painter.scale(box.width() / 16.0, box.height() / 16.0);
    const Pen pen{painter, ink, paper};
    // All five are called for every glyph. Each one belongs to a single group; listed in two, it
    // would be painted twice.
    drawBasic(pen, glyph);
    drawArrow(pen, glyph);
    drawAlign(pen, glyph);
    drawTool(pen, glyph);
    drawThing(pen, glyph);
    painter.restore();
}

} // namespace skingen
