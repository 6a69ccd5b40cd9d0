// Scene values are copied by every edit record, tween and save: a copy must never change when the
// original is edited (nor the original when the copy is), however the edit reaches the value,
// while unchanged parts stay shared.
#include "model/cow_vector.h"
#include "model/figure.h"
#include "model/frame.h"
#include "model/layer.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include <algorithm>
#include <atomic>
#include <functional>
#include <thread>
#include <vector>

namespace {

// Content dumps through const access only: equal text, equal content for what the edits touch.
QString describe(const QPointF& p)
{
    return QStringLiteral("(%1,%2)").arg(p.x()).arg(p.y());
}

QString describe(const std::vector<ThickCubic>& spans)
{
    QStringList parts;
    for (const ThickCubic& c : spans)
        parts << describe(c.p0) + describe(c.cp1) + describe(c.cp2) + describe(c.p3);
    return parts.join(' ');
}

// The multi-string arg fills %1 to %4 in one go, and the chained arg then fills the lowest marker
// left, %5. QColor::name() gives #rrggbb without alpha, so an edit that changes nothing but alpha
// would not show in this text.
QString describe(const DrawingStroke& s)
{
    QStringList holes;
    for (const std::vector<ThickCubic>& hole : s.holeContours)
        holes << describe(hole);
    return QStringLiteral("stroke %1 [%2] holes {%3} colour %4 closed %5")
        .arg(s.id, describe(s.curves), holes.join(';'), s.color.name())
        .arg(int(s.closed));
}

// Only the members printed here count as content for these tests. An edit case that touches
// another segment field has to extend this dump as well, or the ASSERT_NE in
// expectEditsStayOnTheirValue stops it.
QString describe(const Segment& s)
{
    QStringList strokes;
    for (const DrawingStroke& stroke : s.drawingStrokes)
        strokes << describe(stroke);
    return QStringLiteral("segment %1 angle %2 thickness %3 marker %4 strokes <%5>")
        .arg(s.id)
        .arg(s.angle)
        .arg(s.thickness)
        .arg(int(s.polyfillMarker))
        .arg(strokes.join(" | "));
}

QString describe(const Polyfill& p)
{
    QStringList ids;
    for (int id : p.segmentIds)
        ids << QString::number(id);
    return QStringLiteral("polyfill %1 ids %2 colour %3 width %4")
        .arg(p.id)
        .arg(ids.join(','), p.getColor().name())
        .arg(p.strokeWidth);
}

QString describe(const Figure& f)
{
    QStringList parts;
    for (const Segment& s : f.segments)
        parts << describe(s);
    for (const Polyfill& p : f.polyfills)
        parts << describe(p);
    return QStringLiteral("figure %1 at %2 {%3}")
        .arg(f.id)
        .arg(describe(f.location), parts.join(" / "));
}

QString describe(const Frame& frame)
{
    QStringList parts;
    for (const Figure& f : frame.figures)
        parts << describe(f);
    return QStringLiteral("tween %1 [%2]").arg(frame.tweenType).arg(parts.join(" ; "));
}

QString describe(const Layer& layer)
{
    QStringList parts;
    for (const auto& [key, frame] : layer.frames)
        parts << QStringLiteral("%1: %2").arg(key).arg(describe(frame));
    return QStringLiteral("layer '%1' %2").arg(layer.name, parts.join(" :: "));
}

// The span runs ten units to the right of (x, y), with its control points one unit to either side
// of the line. span(0, y) therefore ends at (10, y), exactly where span(10, y) starts.
ThickCubic span(double x, double y)
{
    ThickCubic c;
    c.p0 = QPointF(x, y);
    c.cp1 = QPointF(x + 3, y + 1);
    c.cp2 = QPointF(x + 6, y - 1);
    c.p3 = QPointF(x + 10, y);
    return c;
}

// Two joined spans and one hole of two spans: the edit cases index curves[1] and
// holeContours[0][0], so neither list may become shorter than that.
DrawingStroke inkStroke(const QString& id, double y)
{
    DrawingStroke s;
    s.id = id;
    s.curves = {span(0, y), span(10, y)};
    s.holeContours = {{span(2, y), span(4, y)}};
    return s;
}

// Stroke ids count from zero within the segment, so inkSegment(4, 3) holds s4-0, s4-1 and s4-2.
// Stroke i lies at y = i * 5, which gives each stroke its own coordinates for later checks.
Segment inkSegment(int id, int strokes)
{
    Segment s;
    s.id = id;
    for (int i = 0; i < strokes; ++i)
        s.drawingStrokes.push_back(inkStroke(QStringLiteral("s%1-%2").arg(id).arg(i), i * 5.0));
    return s;
}

Polyfill fillThrough(int id, const QList<int>& ids)
{
    Polyfill p;
    p.id = id;
    p.segmentIds = ids;
    return p;
}

// Later tests rely on this shape by index: three strokes in segment 0, two in segment 1 and one
// polyfill.
Figure inkFigure(int id)
{
    Figure f;
    f.id = id;
    f.location = QPointF(id * 100.0, 0.0);
    f.segments.push_back(inkSegment(1, 3));
    f.segments.push_back(inkSegment(2, 2));
    f.polyfills.push_back(fillThrough(0, {-1, 1, 2}));
    return f;
}

Frame inkKey()
{
    Frame frame;
    frame.figures.push_back(inkFigure(1));
    frame.figures.push_back(inkFigure(2));
    return frame;
}

// Both keys come from separate inkKey() calls, so they have equal figures without being copies of
// one another. Sharing between keys starts only where a test assigns one key to another.
Layer inkLayer()
{
    Layer layer;
    layer.name = QStringLiteral("ink");
    layer.frames[0] = inkKey();
    layer.frames[10] = inkKey();
    layer.frames[10].tweenType = 2;
    return layer;
}

// One named way of changing a value. The edit runs on several equal values and its results are
// compared as text, so it must be deterministic and depend on nothing but the value it is given.
template <typename T> struct EditCase
{
    const char* name;
    std::function<void(T&)> edit;
};

// Edits a copy, a copy of a copy, an assigned copy and the original in turn; each time the other
// values keep the content they had.
template <typename T>
void expectEditsStayOnTheirValue(const T& source, const std::vector<EditCase<T>>& cases)
{
    // The reference text is taken before any copy exists, so damage done to the source by a later
    // edit cannot slip into it.
    const QString original = describe(source);
    for (const EditCase<T>& c : cases) {
        SCOPED_TRACE(c.name);
        T copy(source);
        // Taken before the edit, so three values of equal content exist when the edit arrives, and
        // the two not being edited must both keep theirs.
        const T copyOfCopy(copy);
        c.edit(copy);
        const QString edited = describe(copy);
        // Without this check an edit that does nothing would pass all the comparisons below.
        ASSERT_NE(edited, original) << "the edit must change the value it is given";
        EXPECT_EQ(describe(source), original);
        EXPECT_EQ(describe(copyOfCopy), original);

        // Here the shared content is itself the result of an edit, and the same edit is applied on
        // top of it. The text of third is not compared, because some edits, such as setting a
        // colour, change nothing the second time.
        T second(copy);
        T third(second);
        c.edit(third);
        EXPECT_EQ(describe(second), edited);
        EXPECT_EQ(describe(copy), edited);

        // Goes through operator= on a value that already exists, a different path from the copy
        // constructor used above.
        T assigned;
        assigned = source;
        c.edit(assigned);
        EXPECT_EQ(describe(assigned), edited);
        EXPECT_EQ(describe(source), original);

        // The roles are swapped: the value copied from is edited, and the copy taken earlier has
        // to keep the old content.
        T mine(source);
        const T taken(mine);
        c.edit(mine);
        EXPECT_EQ(describe(mine), edited);
        EXPECT_EQ(describe(taken), original);
    }
}

} // namespace

TEST(SceneCopies, StrokeEditsStayOnTheirCopy)
{
    expectEditsStayOnTheirValue<DrawingStroke>(
        inkStroke("a", 1.0),
        {
            {"span point", [](DrawingStroke& s) { s.curves[1].p3 = QPointF(-7, -7); }},
            {"hole point", [](DrawingStroke& s) { s.holeContours[0][0].p0 = QPointF(-1, -1); }},
            {"another hole", [](DrawingStroke& s) { s.holeContours.push_back({span(9, 9)}); }},
            {"own colour", [](DrawingStroke& s) { s.color = QColor(Qt::red); }},
        });
}

// The cases reach the strokes by the different routes the container offers for writing: index, at,
// back, iterators, erase, push_back and clear. A route that handed out an element still shared
// with a copy would change that copy too, so a new writing route in CowVector needs a case here.
TEST(SceneCopies, SegmentEditsStayOnTheirCopy)
{
    expectEditsStayOnTheirValue<Segment>(
        inkSegment(4, 3),
        {
            {"stroke by index",
             [](Segment& s) { s.drawingStrokes[1].curves[0].p3 = QPointF(-5, -5); }},
            {"stroke by at", [](Segment& s) { s.drawingStrokes.at(2).closed = true; }},
            {"last stroke", [](Segment& s) { s.drawingStrokes.back().id = "renamed"; }},
            {"every stroke in a loop",
             [](Segment& s) {
                 // The writes arrive through references obtained from iterators, with no container
                 // call at the moment of writing. Sharing has to be ended before the reference is
                 // handed out.
                 for (DrawingStroke& stroke : s.drawingStrokes)
                     stroke.color = QColor(Qt::blue);
             }},
            {"stroke found by id",
             [](Segment& s) {
                 // The predicate matches the third stroke made by inkSegment(4, 3). The result is
                 // used without a test against end(), so changing the id scheme or the stroke
                 // count of the sample breaks this case.
                 auto it = std::find_if(s.drawingStrokes.begin(), s.drawingStrokes.end(),
                                        [](const DrawingStroke& d) { return d.id == "s4-2"; });
                 it->curves.pop_back();
             }},
            {"stroke removed",
             [](Segment& s) { s.drawingStrokes.erase(s.drawingStrokes.begin()); }},
            {"stroke added", [](Segment& s) { s.drawingStrokes.push_back(inkStroke("new", 50)); }},
            {"strokes cleared", [](Segment& s) { s.drawingStrokes.clear(); }},
            {"own field", [](Segment& s) { s.angle = 1.25; }},
        });
}

TEST(SceneCopies, PolyfillEditsStayOnTheirCopy)
{
    expectEditsStayOnTheirValue<Polyfill>(
        fillThrough(3, {1, 2}),
        {
            {"boundary id", [](Polyfill& p) { p.addSegmentId(7); }},
            {"fill colour", [](Polyfill& p) { p.setColor(QColor(Qt::green)); }},
            {"outline width", [](Polyfill& p) { p.strokeWidth = 9; }},
        });
}

// The deepest case passes through two nested containers, segments and drawingStrokes, before it
// reaches a point. Each level has to stop sharing on the way down; one that did not would let the
// write reach the copies.
TEST(SceneCopies, FigureEditsStayOnTheirCopy)
{
    expectEditsStayOnTheirValue<Figure>(
        inkFigure(1),
        {
            {"stroke of a segment",
             [](Figure& f) { f.segments[0].drawingStrokes[2].curves[1].cp1 = QPointF(-3, -3); }},
            {"segment field", [](Figure& f) { f.segments.back().thickness = 4.0; }},
            {"every segment in a loop",
             [](Figure& f) {
                 for (Segment& s : f.segments)
                     s.angle = 0.5;
             }},
            {"segment added", [](Figure& f) { f.addSegment(inkSegment(3, 1)); }},
            {"segment removed", [](Figure& f) { f.segments.erase(f.segments.begin() + 1); }},
            {"draw-order marker", [](Figure& f) { f.insertPolyfillMarker(0, 1); }},
            {"polyfill colour", [](Figure& f) { f.polyfills[0].setColor(QColor(Qt::red)); }},
            {"polyfill boundary", [](Figure& f) { f.polyfills.front().segmentIds.removeLast(); }},
            {"polyfill added", [](Figure& f) { f.polyfills.push_back(fillThrough(1, {2})); }},
            {"own field", [](Figure& f) { f.setLocation(QPointF(-1, -1)); }},
        });
}

TEST(SceneCopies, FrameEditsStayOnTheirCopy)
{
    expectEditsStayOnTheirValue<Frame>(
        inkKey(),
        {
            {"stroke of a found figure",
             [](Frame& k) {
                 // findFigureMutable returns a pointer that is written through afterwards, so the
                 // figure it points to must already belong to this frame alone.
                 k.findFigureMutable(2)->segments[1].drawingStrokes[0].curves[0].p0 =
                     QPointF(-2, -2);
             }},
            {"polyfill of a figure", [](Frame& k) { k.figures[0].polyfills[0].strokeWidth = 12; }},
            {"every figure in a loop",
             [](Frame& k) {
                 for (Figure& f : k.figures)
                     f.location += QPointF(1, 1);
             }},
            {"last figure's strokes cleared",
             [](Frame& k) { k.figures.back().segments.front().drawingStrokes.clear(); }},
            {"figure removed", [](Frame& k) { k.figures.erase(k.figures.begin()); }},
            {"figure added", [](Frame& k) { k.figures.push_back(inkFigure(3)); }},
            {"figure replaced", [](Frame& k) { k.figures[1] = inkFigure(9); }},
            {"own field", [](Frame& k) { k.tweenType = 5; }},
        });
}

TEST(SceneCopies, LayerEditsStayOnTheirCopy)
{
    expectEditsStayOnTheirValue<Layer>(
        inkLayer(),
        {
            {"stroke in a key",
             [](Layer& l) {
                 l.frames[0].figures[0].segments[0].drawingStrokes[0].curves[0].p3 =
                     QPointF(-9, -9);
             }},
            {"figure of the active key",
             [](Layer& l) { l.getActiveFrame(15)->findFigureMutable(1)->location = QPointF(); }},
            {"key removed", [](Layer& l) { l.frames.erase(10); }},
            {"key duplicated, then edited",
             [](Layer& l) {
                 // Key 20 is a copy made inside the layer that is being edited, so the new key can
                 // share content with key 10 and, through that, with the layers this one was
                 // copied from.
                 l.frames[20] = l.frames[10];
                 l.frames[20].figures[0].segments[0].drawingStrokes.pop_back();
             }},
            {"own field", [](Layer& l) { l.name = "renamed"; }},
        });
}

// A key copied into another key of the same layer is a value of its own there.
TEST(SceneCopies, AKeyCopiedWithinALayerIsIndependent)
{
    Layer layer = inkLayer();
    layer.frames[20] = layer.frames[0];
    const QString key0 = describe(layer.frames.at(0));
    // Without its own content, key 20 would pass this edit back to key 0, whose text was recorded
    // just before.
    layer.frames[20].figures[1].segments[0].drawingStrokes[1].curves[0].p0 = QPointF(-4, -4);
    EXPECT_EQ(describe(layer.frames.at(0)), key0);
    const QString key20 = describe(layer.frames.at(20));
    EXPECT_NE(key20, key0);
    // The reverse direction: now the key that was copied from is edited, and key 20 must keep the
    // text it had after its own edit.
    layer.frames[0].figures[1].polyfills[0].setColor(QColor(Qt::yellow));
    EXPECT_EQ(describe(layer.frames.at(20)), key20);
}

// Copying a frame shares every figure; editing one stroke then copies that stroke, the segment
// holding it and the figure holding that, and nothing else.
TEST(SceneCopies, AnEditCopiesOnlyWhatItChanges)
{
    Frame live = inkKey();
    const Frame recorded = live;
    for (std::size_t i = 0; i < live.figures.size(); ++i)
        EXPECT_TRUE(live.figures.sharesElement(i, recorded.figures, i));

    // The counters are static, one per element type, and go on counting through the whole process.
    // Only the difference from these starting values says something about the edit below.
    const std::uint64_t figures = CowVector<Figure>::detachCount();
    const std::uint64_t segments = CowVector<Segment>::detachCount();
    const std::uint64_t strokes = CowVector<DrawingStroke>::detachCount();
    const std::uint64_t polyfills = CowVector<Polyfill>::detachCount();
    // The one expression takes writable access at three container levels: figure 1, its segment 0
    // and that segment's stroke 2. That accounts for one detach each for Figure, Segment and
    // DrawingStroke; no polyfill is reached, so its counter must stand still.
    live.figures[1].segments[0].drawingStrokes[2].curves[0].p3 += QPointF(1, 0);
    EXPECT_EQ(CowVector<Figure>::detachCount() - figures, 1u);
    EXPECT_EQ(CowVector<Segment>::detachCount() - segments, 1u);
    EXPECT_EQ(CowVector<DrawingStroke>::detachCount() - strokes, 1u);
    EXPECT_EQ(CowVector<Polyfill>::detachCount() - polyfills, 0u);

    // Non-const indexing is a writing access and may end sharing by itself. Starting from a const
    // Figure makes the nested reads below const too, so the checks do not disturb what they
    // measure.
    const Figure& liveFigure = std::as_const(live.figures)[1];
    const Figure& recordedFigure = recorded.figures[1];
    EXPECT_TRUE(live.figures.sharesElement(0, recorded.figures, 0));
    EXPECT_FALSE(live.figures.sharesElement(1, recorded.figures, 1));
    EXPECT_TRUE(liveFigure.polyfills.sharesElement(0, recordedFigure.polyfills, 0));
    EXPECT_TRUE(liveFigure.segments.sharesElement(1, recordedFigure.segments, 1));
    EXPECT_FALSE(liveFigure.segments.sharesElement(0, recordedFigure.segments, 0));
    const CowVector<DrawingStroke>& liveInk = liveFigure.segments[0].drawingStrokes;
    const CowVector<DrawingStroke>& recordedInk = recordedFigure.segments[0].drawingStrokes;
    EXPECT_TRUE(liveInk.sharesElement(0, recordedInk, 0));
    EXPECT_TRUE(liveInk.sharesElement(1, recordedInk, 1));
    EXPECT_FALSE(liveInk.sharesElement(2, recordedInk, 2));
    // Stroke 2 lies at y = 2 * 5 = 10 and its first span ends at x = 10. The recorded frame keeps
    // (10, 10), while the live one was moved to (11, 10).
    EXPECT_EQ(recordedInk[2].curves[0].p3, QPointF(10, 10));
    EXPECT_EQ(liveInk[2].curves[0].p3, QPointF(11, 10));
}

// A copy handed to another thread (as the save will) stays readable and unchanged while this
// thread keeps editing, copying and dropping copies of the original; the reader also copies and
// drops copies of its own, and finally releases the last references to what it was given.
TEST(SceneCopies, ACopyReadOnAnotherThreadIsUnaffectedByEdits)
{
    Frame live;
    live.figures.push_back(inkFigure(1));
    for (int i = 0; i < 40; ++i)
        live.figures[0].segments[0].drawingStrokes.push_back(inkStroke("extra", i));
    const QString expected = describe(live);

    std::atomic<bool> editing{true};
    std::atomic<int> reads{0};
    std::atomic<int> mismatches{0};
    // The copy is made on this thread while the closure is built, so the reader never touches live
    // itself. The atomics are captured by reference and must outlive the thread, which the join
    // below ensures; mutable is needed because handed is reassigned at the end.
    std::thread reader([handed = Frame(live), &editing, &reads, &mismatches, expected]() mutable {
        // Both conditions must be false to stop, so at least 50 reads happen even when the editing
        // loop finishes before the reader has got going.
        while (editing.load() || reads.load() < 50) {
            const Frame local(handed);
            // Mismatches are only counted here and are judged on the main thread after the join.
            if (describe(local) != expected || describe(handed) != expected)
                mismatches.fetch_add(1);
            reads.fetch_add(1);
        }
        handed = Frame();
    });

    for (int round = 0; round < 400; ++round) {
        // Holding a copy for the length of the round means the edits below meet shared content
        // again and again, not just the first time. It is dropped at the end of the round, while
        // the reader may be releasing copies of its own.
        const Frame kept = live;
        // Fetched after kept is made, so the writable access separates the strokes from that copy.
        // The reference is not used after the segment list grows or the figure is replaced, since
        // either may invalidate it; each round fetches it anew.
        CowVector<DrawingStroke>& ink = live.figures[0].segments[0].drawingStrokes;
        // The modulus needs a non-empty list. A reset leaves three strokes, and the next seven
        // rounds hold at most three multiples of 3. When they do hold three, as with 15, 18 and
        // 21, the last one is the next reset round, so at least one stroke remains whenever this
        // line runs.
        ink[std::size_t(round) % ink.size()].curves[0].p0 += QPointF(1, 0);
        if (round % 3 == 0)
            ink.erase(ink.begin());
        if (round % 5 == 0)
            live.figures[0].segments.push_back(inkSegment(round, 1));
        if (round % 7 == 0)
            live.figures[0] = inkFigure(1);
    }
    // Must come before the join, because the reader keeps looping for as long as this flag is set.
    editing.store(false);
    reader.join();
    EXPECT_GE(reads.load(), 50);
    EXPECT_EQ(mismatches.load(), 0);
    // Round 399 is a multiple of 7, so live ends as a plain inkFigure(1), without the forty extra
    // strokes that expected describes.
    EXPECT_NE(describe(live), expected);
}
