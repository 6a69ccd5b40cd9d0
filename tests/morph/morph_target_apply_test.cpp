// Writing a morph target into a drawing: ids find what they change, numbers are added with their
// floors, colours and paints change in 8-bit channels, spans move (re-mapped when a stroke has
// another number of spans now), and the recorded orders are imposed.
#include "morph/morph_target_apply.h"

#include "model/frame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

// Everything but the id stays at its default, and several tests count from those defaults: scale
// 1, rotation 0.
Figure figureWithId(int id)
{
    Figure figure;
    figure.id = id;
    return figure;
}

// The vector goes in first because setLengthAndAngle works the polar form out from location: (10,
// 0) gives length 10 and angle 0. Set the other way round, length and angle would not match the
// vector, and the tests that add to them would start from wrong numbers.
Segment boneWithId(int id, const QPointF& vector)
{
    Segment segment;
    segment.id = id;
    segment.location = vector;
    segment.setLengthAndAngle();
    return segment;
}

// A straight span along x from a to b, handles a third of the way in from each end.
ThickCubic straightSpan(double a, double b)
{
    // With a = 0 and b = 30 the control points fall at (10, 0) and (20, 0), so each handle is 10
    // long and lies along the chord.
    ThickCubic c;
    c.p0 = QPointF(a, 0.0);
    c.cp1 = QPointF(a + (b - a) / 3.0, 0.0);
    c.cp2 = QPointF(b - (b - a) / 3.0, 0.0);
    c.p3 = QPointF(b, 0.0);
    return c;
}

// Span i runs from x = 10 i to 10 (i + 1), so each span starts where the one before it ends. All
// points have y = 0, which lets a test read a span's y afterwards as the distance it was moved.
DrawingStroke strokeOfSpans(const QString& id, int spans)
{
    DrawingStroke stroke;
    stroke.id = id;
    for (int i = 0; i < spans; ++i)
        stroke.curves.push_back(straightSpan(10.0 * i, 10.0 * (i + 1)));
    return stroke;
}

// Figure 1 with segment 2 holding stroke "k".
Frame frameWithStroke(const DrawingStroke& stroke)
{
    // The ids 1 and 2 are the ones strokeTarget writes into its deltas. Changed here alone, they
    // would leave those deltas with nothing to find, and the stroke would stay as it is.
    Figure figure = figureWithId(1);
    Segment segment = boneWithId(2, QPointF(50.0, 0.0));
    segment.drawingStrokes.push_back(stroke);
    figure.addSegment(segment);
    Frame frame;
    frame.figures.push_back(figure);
    return frame;
}

// Only the figure delta is filled in; no figure order is recorded, so applying this target leaves
// the figures in their places.
MorphTarget targetOf(const MorphFigureDelta& figure)
{
    MorphTarget target;
    target.figures.push_back(figure);
    return target;
}

// Wraps a stroke delta in segment 2 of figure 1, the place where frameWithStroke puts its stroke.
// The stroke's own id is left as given, so the caller decides whether the delta finds a stroke.
MorphTarget strokeTarget(const MorphStrokeDelta& stroke)
{
    MorphStrokeDelta k = stroke;
    MorphSegmentDelta s;
    s.id = 2;
    s.strokes.push_back(k);
    MorphFigureDelta f;
    f.id = 1;
    f.segments.push_back(s);
    return targetOf(f);
}

// The reference points into the given frame, so that frame has to outlive it. Nothing is checked
// on the way: the frame needs at least one figure, one segment and one stroke.
const DrawingStroke& firstStroke(const Frame& frame)
{
    return frame.figures[0].segments[0].drawingStrokes[0];
}

// ---- figures ----------------------------------------------------------------------------------

TEST(MorphApplyTarget, FigureDeltasFindTheFirstFigureOfTheirIdAndSkipMissingOnes)
{
    Frame frame;
    frame.figures.push_back(figureWithId(1));
    frame.figures.push_back(figureWithId(4));
    frame.figures.push_back(figureWithId(4));
    MorphFigureDelta missing;
    missing.id = 9;
    missing.scale = 0.5;
    MorphFigureDelta fourth;
    fourth.id = 4;
    fourth.rotation = 0.25;
    MorphTarget target;
    // The delta that finds nothing stands first, so the test also shows that a failed lookup does
    // not keep the later deltas from being applied.
    target.figures = {missing, fourth};
    morphApplyTarget(frame, target);
    EXPECT_EQ(frame.figures[0].scale, 1.0) << "id 9 finds nothing";
    EXPECT_EQ(frame.figures[0].rotation, 0.0);
    EXPECT_DOUBLE_EQ(frame.figures[1].rotation, 0.25);
    EXPECT_EQ(frame.figures[2].rotation, 0.0) << "only the first figure of an id";
}

TEST(MorphApplyTarget, NumbersOfAFigureKeepTheirFloors)
{
    // (field, start, change, expected). TextStrokeWidth is whole: the change rounds halves away
    // from zero (-2.5 -> -3).
    struct Case
    {
        const char* name;
        // Setter, delta setter and getter are held as functions taking or giving a double, so that
        // one loop can drive fields of different types, the whole-number text stroke width among
        // them.
        std::function<void(Figure&, double)> set;
        std::function<void(MorphFigureDelta&, double)> change;
        std::function<double(const Figure&)> get;
        double start, delta, expected;
    };
    const auto scale = [](Figure& f, double v) { f.scale = v; };
    const auto scaleBy = [](MorphFigureDelta& d, double v) { d.scale = v; };
    const auto scaleOf = [](const Figure& f) { return f.scale; };
    // The cast cuts off any fraction, so start values for this field have to be whole.
    const auto width = [](Figure& f, double v) { f.textStrokeWidth = int(v); };
    const auto widthBy = [](MorphFigureDelta& d, double v) { d.textStrokeWidth = v; };
    const auto widthOf = [](const Figure& f) { return double(f.textStrokeWidth); };
    const auto thick = [](Figure& f, double v) { f.thickness = v; };
    const auto thickBy = [](MorphFigureDelta& d, double v) { d.thickness = v; };
    const auto thickOf = [](const Figure& f) { return f.thickness; };
    const auto wobble = [](Figure& f, double v) { f.wobbleAmplitude = v; };
    const auto wobbleBy = [](MorphFigureDelta& d, double v) { d.wobble = v; };
    const auto wobbleOf = [](const Figure& f) { return f.wobbleAmplitude; };
    // Worked through: 0.5 - 0.6 = -0.1 is lifted to 0.001, as a scale stops short of 0. For the
    // text stroke width, -2.5 becomes -3 and 5 - 3 = 2; -7.2 becomes -7 and 5 - 7 = -2 is lifted
    // to 0; 2.5 becomes 3 and 5 + 3 = 8.
    const Case cases[] = {
        {"scale floor", scale, scaleBy, scaleOf, 0.5, -0.6, 0.001},
        {"scale", scale, scaleBy, scaleOf, 0.5, 0.25, 0.75},
        {"text stroke width, half away from zero", width, widthBy, widthOf, 5, -2.5, 2},
        {"text stroke width floor", width, widthBy, widthOf, 5, -7.2, 0},
        {"text stroke width up", width, widthBy, widthOf, 5, 2.5, 8},
        {"thickness floor", thick, thickBy, thickOf, 3, -4, 0},
        {"wobble floor", wobble, wobbleBy, wobbleOf, 2, -2.5, 0},
    };
    for (const Case& c : cases) {
        // Each row gets a fresh frame, so no change adds up with that of the row before.
        Frame frame;
        Figure figure = figureWithId(1);
        c.set(figure, c.start);
        frame.figures.push_back(figure);
        MorphFigureDelta d;
        d.id = 1;
        c.change(d, c.delta);
        morphApplyTarget(frame, targetOf(d));
        EXPECT_DOUBLE_EQ(c.get(frame.figures[0]), c.expected) << c.name;
    }
}

TEST(MorphApplyTarget, ColoursAddPerChannelAndClampAndLinkedColoursStay)
{
    // Channel by channel: 10 - 20 = -10 stops at 0, 20 + 250 = 270 stops at 255, 30 stays, and
    // alpha, the fourth number, goes from 255 to 250.
    EXPECT_EQ(morphBlendColor(QColor(10, 20, 30, 255), {-20, 250, 0, -5}), QColor(0, 255, 30, 250));
    // An empty change keeps all four channels, the partial alpha of 40 included.
    EXPECT_EQ(morphBlendColor(QColor(10, 20, 30, 40), {}), QColor(10, 20, 30, 40));

    Frame frame;
    Figure plain = figureWithId(1);
    plain.color = QColor(10, 20, 30, 255);
    Figure linked = figureWithId(2);
    linked.color = QColor(10, 20, 30, 255);
    linked.colorLink.linked = true;
    linked.colorLink.swatchId = QStringLiteral("s1");
    frame.figures = {plain, linked};
    MorphFigureDelta a;
    a.id = 1;
    a.strokeColor = {-20, 250, 0, -5};
    // Both figures start with the same colour and get the same change, so the swatch link alone
    // accounts for the different results.
    MorphFigureDelta b = a;
    b.id = 2;
    MorphTarget target;
    target.figures = {a, b};
    morphApplyTarget(frame, target);
    EXPECT_EQ(frame.figures[0].color, QColor(0, 255, 30, 250));
    EXPECT_EQ(frame.figures[1].color, QColor(10, 20, 30, 255)) << "linked to a swatch";
    EXPECT_TRUE(frame.figures[1].colorLink.linked);
}

TEST(MorphApplyTarget, APaintChangesItsStopsOnlyWhenTheEntriesMatchThem)
{
    GradientData paint;
    paint.stops = {{0.0, QColor(0, 0, 0)}, {0.5, QColor(100, 100, 100)}, {0.9, QColor(200, 0, 0)}};
    paint.angle = 90.0;
    MorphGradientDelta two;
    two.angle = 30.0;
    // Two entries against three stops do not match, so no stop is touched, not even the first two.
    // The angle does not depend on the stops and still changes: 90 + 30 = 120.
    two.stops = {{0.1, {10, 0, 0, 0}}, {0.1, {10, 0, 0, 0}}};
    // The changed paint comes back as a new value and the input keeps its own, which is why all
    // three parts of this test can start from the same paint at 90 degrees.
    const GradientData turned = morphApplyGradientDelta(paint, two);
    EXPECT_DOUBLE_EQ(turned.angle, 120.0);
    ASSERT_EQ(turned.stops.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(turned.stops[i].position, paint.stops[i].position) << i;
        EXPECT_EQ(turned.stops[i].color, paint.stops[i].color) << i;
    }

    MorphGradientDelta three;
    // With equal counts, entry i changes stop i. The middle stop goes from 0.5 to 0.4 and its
    // green from 100 to 120; the last would reach 1.2 and is held at 1.
    three.stops = {{0.0, {}}, {-0.1, {0, 20, 0, 0}}, {0.3, {}}};
    const GradientData moved = morphApplyGradientDelta(paint, three);
    EXPECT_DOUBLE_EQ(moved.stops[1].position, 0.4);
    EXPECT_EQ(moved.stops[1].color, QColor(100, 120, 100));
    EXPECT_EQ(moved.stops[2].position, 1.0) << "0.9 + 0.3 stops at the end";

    MorphGradientDelta wrap;
    // 90 + 300 = 390, which wraps to 30. This delta has no stop entries at all, and the angle is
    // applied nonetheless.
    wrap.angle = 300.0;
    EXPECT_DOUBLE_EQ(morphApplyGradientDelta(paint, wrap).angle, 30.0) << "wrapped into [0, 360)";
}

TEST(MorphApplyTarget, AFirstStopEditRecordedInBothItsSlotAndItsPaintArrivesOnce)
{
    // A grey 100 edited to 150 is recorded as +50 in the colour slot and in the paint's first
    // entry; it must come out at 150, not 200.
    const QColor grey(100, 100, 100);
    const MorphColorDelta plus50{50, 50, 50, 0};
    const QColor edited(150, 150, 150);
    MorphGradientDelta paintEdit;
    // The entry has no position change, so the colour of the first stop is all it alters.
    paintEdit.stops = {{0.0, plus50}};

    {
        Frame frame;
        Figure figure = figureWithId(1);
        figure.setFillColor(grey);
        figure.textStrokeGradient = GradientData::solid(grey);
        frame.figures.push_back(figure);
        MorphFigureDelta d;
        d.id = 1;
        d.fillColor = plus50;
        d.fillGradient = paintEdit;
        // Slot and paint of the text outline both end up in textStrokeGradient, the one field read
        // back below, so adding both would show there as 200.
        d.textStrokeColor = plus50;
        d.textStrokeGradient = paintEdit;
        morphApplyTarget(frame, targetOf(d));
        EXPECT_EQ(frame.figures[0].getFillColor(), edited) << "fill";
        EXPECT_EQ(frame.figures[0].textStrokeGradient.primaryColor(), edited) << "text outline";
    }
    {
        Frame frame;
        Figure figure = figureWithId(1);
        figure.setColor(grey); // also the text fill's first stop
        frame.figures.push_back(figure);
        MorphFigureDelta d;
        d.id = 1;
        // Here the two changes belong to different fields, color and textGradient, that started
        // from one setColor call. Each has to reach 150: the slot's change must not be added to
        // the text fill on top of the paint's own.
        d.strokeColor = plus50;
        d.textGradient = paintEdit;
        morphApplyTarget(frame, targetOf(d));
        EXPECT_EQ(frame.figures[0].color, edited) << "stroke colour";
        EXPECT_EQ(frame.figures[0].textGradient.primaryColor(), edited) << "text fill";
    }
    {
        Frame frame;
        Figure figure = figureWithId(1);
        Segment segment = boneWithId(2, QPointF(10.0, 0.0));
        segment.setColor(grey); // also the stroke paint's first stop
        figure.addSegment(segment);
        frame.figures.push_back(figure);
        MorphSegmentDelta s;
        s.id = 2;
        // The same pairing one level down: the segment's colour and the first stop of its paint
        // both start at 100, and each takes the +50 once.
        s.strokeColor = plus50;
        s.strokeGradient = paintEdit;
        MorphFigureDelta d;
        d.id = 1;
        d.segments = {s};
        morphApplyTarget(frame, targetOf(d));
        EXPECT_EQ(frame.figures[0].segments[0].color, edited) << "segment colour";
        EXPECT_EQ(frame.figures[0].segments[0].gradient.primaryColor(), edited) << "its paint";
    }
    {
        // Each field alone still applies in full.
        Frame frame;
        Figure figure = figureWithId(1);
        figure.setFillColor(grey);
        frame.figures.push_back(figure);
        MorphFigureDelta onlyPaint;
        onlyPaint.id = 1;
        onlyPaint.fillGradient = paintEdit;
        morphApplyTarget(frame, targetOf(onlyPaint));
        EXPECT_EQ(frame.figures[0].getFillColor(), edited) << "the paint alone";
        // This second target goes onto the frame the first one already changed, so the fill counts
        // from 150 and 150 + 50 gives 200. A delta adds to what the drawing holds now, so applying
        // one twice moves it twice.
        MorphFigureDelta onlySlot;
        onlySlot.id = 1;
        onlySlot.fillColor = plus50;
        morphApplyTarget(frame, targetOf(onlySlot));
        EXPECT_EQ(frame.figures[0].getFillColor(), QColor(200, 200, 200)) << "then the slot alone";
    }
}

// ---- segments ---------------------------------------------------------------------------------

TEST(MorphApplyTarget, ASegmentThatKeepsItsChildrenUprightTakesOnlyTheLocationChange)
{
    // The delta carries a location, a length and an angle change at once, so each branch below
    // also shows which of them is ignored. With dontRotateChildren set, the location counts and
    // length and angle follow from it; otherwise length and angle count and the (0, 10) is left
    // out.
    MorphSegmentDelta s;
    s.id = 2;
    s.location = QPointF(0.0, 10.0);
    s.length = 5.0;
    s.angle = 0.5;
    MorphFigureDelta d;
    d.id = 1;
    d.segments = {s};
    // The same delta serves both rounds; the flag on the segment is what differs.
    for (const bool upright : {true, false}) {
        Frame frame;
        Figure figure = figureWithId(1);
        Segment segment = boneWithId(2, QPointF(10.0, 0.0));
        segment.dontRotateChildren = upright;
        figure.addSegment(segment);
        frame.figures.push_back(figure);
        morphApplyTarget(frame, targetOf(d));
        const Segment& out = frame.figures[0].segments[0];
        if (upright) {
            // (10, 0) + (0, 10): length sqrt(200), angle 45 degrees.
            EXPECT_DOUBLE_EQ(out.location.x(), 10.0);
            EXPECT_DOUBLE_EQ(out.location.y(), 10.0);
            EXPECT_DOUBLE_EQ(out.length, std::sqrt(200.0));
            EXPECT_DOUBLE_EQ(out.angle, std::atan2(1.0, 1.0));
        } else {
            // Length 10 + 5, angle 0 + 0.5, the location vector rebuilt from them.
            EXPECT_DOUBLE_EQ(out.length, 15.0);
            EXPECT_DOUBLE_EQ(out.angle, 0.5);
            EXPECT_NEAR(out.location.x(), 15.0 * std::cos(0.5), 1e-12);
            EXPECT_NEAR(out.location.y(), 15.0 * std::sin(0.5), 1e-12);
        }
    }
}

TEST(MorphApplyTarget, SegmentChoicesAndNumbers)
{
    Frame frame;
    Figure figure = figureWithId(1);
    Segment segment = boneWithId(2, QPointF(10.0, 0.0));
    // The end taper starts at 0.5 and gets -1, which would give -0.5; it stops at 0. The ratio
    // beside it adds plainly, 0.2 + 0.3 = 0.5.
    segment.taperEnd = 0.5;
    segment.ratio = 0.2;
    figure.addSegment(segment);
    figure.addSegment(boneWithId(3, QPointF(5.0, 0.0)));
    frame.figures.push_back(figure);
    MorphSegmentDelta s;
    s.id = 2;
    s.taperEnd = -1.0;
    s.ratio = 0.3;
    s.bezierCp1 = QPointF(1.0, -2.0);
    // Fields with a .value are choices: the recorded value replaces the segment's own instead of
    // being added to it, and one left empty changes nothing.
    s.bezierHandleMode.value = 7;
    s.groupFrame.value = 3;
    // A recorded 0 is still a recorded choice, unlike a field without a value.
    s.imageIndex.value = 0;
    // The point is a change and not a new position: the expected (0.75, 1) is the segment's
    // default (0.5, 1) plus (0.25, 0).
    s.imageEndPoint = QPointF(0.25, 0.0);
    MorphSegmentDelta missing;
    missing.id = 40;
    missing.thickness = 4.0;
    MorphFigureDelta d;
    d.id = 1;
    d.segments = {missing, s};
    morphApplyTarget(frame, targetOf(d));
    const Segment& out = frame.figures[0].segments[0];
    EXPECT_EQ(out.taperEnd, 0.0);
    EXPECT_DOUBLE_EQ(out.ratio, 0.5);
    EXPECT_EQ(out.bezierCp1, QPointF(1.0, -2.0));
    EXPECT_EQ(out.bezierHandleMode, 2) << "the setter keeps 0..2";
    EXPECT_EQ(out.segGroupFrame, 3);
    EXPECT_EQ(out.imageIndex, 0);
    EXPECT_EQ(out.imageEndPoint, QPointF(0.75, 1.0));
    EXPECT_EQ(frame.figures[0].segments[1].thickness, 1.0) << "segment 40 is not there";
}

// ---- spans ------------------------------------------------------------------------------------

TEST(MorphApplyTarget, ASpanMovesWithItsHandlesAndTheDeltaTurnsAndStretchesThem)
{
    ThickCubic span = straightSpan(0.0, 30.0); // handles (10, 0) and (-10, 0)
    MorphCubicDelta d;
    // Moving the start anchor carries its handle along. The handle is then turned and stretched
    // around the moved anchor, so the control point ends at y = 5 + 15 = 20.
    d.p0 = QPointF(0.0, 5.0);
    d.cp1Angle = M_PI / 2.0;
    d.cp1Length = 5.0;
    // The offset is added to the control point as it stands: (20, 0) becomes (21, 1), as p3 does
    // not move and this handle has no turn or stretch.
    d.cp2Offset = QPointF(1.0, 1.0);
    // Both pressures start at 1. 1 - 2 = -1 is held at 0, and 1 + 0.5 gives 1.5.
    d.pressure0 = -2.0;
    d.pressure1 = 0.5;
    morphApplyCubicDelta(span, d);
    EXPECT_EQ(span.p0, QPointF(0.0, 5.0));
    // The out-handle turned from 0 to 90 degrees and grown from 10 to 15, from the moved anchor.
    EXPECT_NEAR(span.cp1.x(), 0.0, 1e-12);
    EXPECT_NEAR(span.cp1.y(), 20.0, 1e-12);
    // The in-handle kept, plus the residual offset.
    EXPECT_NEAR(span.cp2.x(), 21.0, 1e-12);
    EXPECT_NEAR(span.cp2.y(), 1.0, 1e-12);
    EXPECT_EQ(span.pressure0, 0.0) << "pressures stay at or above 0";
    EXPECT_EQ(span.pressure1, 1.5);

    // A handle of length 0 grows along the chord: out-handle towards p3, in-handle towards p0.
    ThickCubic flat;
    flat.p0 = QPointF(0.0, 0.0);
    // With both control points on their anchors the handles have no direction of their own, so it
    // has to come from the chord, here straight up and 8 long. The out-handle grows to y = 2, the
    // in-handle back down from 8 to y = 5.
    flat.cp1 = flat.p0;
    flat.p3 = QPointF(0.0, 8.0);
    flat.cp2 = flat.p3;
    MorphCubicDelta grow;
    grow.cp1Length = 2.0;
    grow.cp2Length = 3.0;
    grow.cp2Angle = 0.0;
    morphApplyCubicDelta(flat, grow);
    EXPECT_NEAR(flat.cp1.x(), 0.0, 1e-12);
    EXPECT_NEAR(flat.cp1.y(), 2.0, 1e-12);
    EXPECT_NEAR(flat.cp2.y(), 5.0, 1e-12);
    // A handle shrunk past zero stays at its anchor.
    MorphCubicDelta shrink;
    // The out-handle is 2 long by now, and 2 - 50 = -48 counts as 0. Left negative, the length
    // would point the handle the opposite way.
    shrink.cp1Length = -50.0;
    morphApplyCubicDelta(flat, shrink);
    EXPECT_NEAR(flat.cp1.y(), 0.0, 1e-12);
}

// The handle rebuilt in polar form, as the span change is defined: its own angle and length
// (the chord's angle where it has no length), the turn and the stretch added.
QPointF polarHandle(const QPointF& handle, const QPointF& chord, double turn, double stretch)
{
    // std::hypot does not overflow on the way, which the handles of length 1e200 need: their
    // squares do not fit a double.
    const double length = std::hypot(handle.x(), handle.y());
    // A handle of at most 1e-9 counts as having no direction and takes the chord's; if the chord
    // is that short too, the angle is 0.
    const double angle = length > 1e-9 ? std::atan2(handle.y(), handle.x())
                         : std::hypot(chord.x(), chord.y()) > 1e-9
                             ? std::atan2(chord.y(), chord.x())
                             : 0.0;
    // Cut off at 0 before the point is built, since a negative radius would flip the handle by
    // half a turn. A length of 10 with a stretch of -20 gives a handle of no length.
    const double grown = std::max(0.0, length + stretch);
    return QPointF(std::cos(angle + turn) * grown, std::sin(angle + turn) * grown);
}

// Whether two points agree within a millionth of their size (at least 1e-12 apart).
void expectNearPoint(const QPointF& actual, const QPointF& expected, const std::string& what)
{
    // The tolerance grows with the expected point, so a handle of 1e200 can be compared at all: a
    // point 10 units away gets 1e-8. Below a size of 0.001 the flat 1e-12 takes over, which keeps
    // handles near 1e-9 long from passing by being small.
    const double tolerance = std::max(1e-12, 1e-9 * std::hypot(expected.x(), expected.y()));
    EXPECT_NEAR(actual.x(), expected.x(), tolerance) << what;
    EXPECT_NEAR(actual.y(), expected.y(), tolerance) << what;
}

TEST(MorphApplyTarget, RunsOfSpansTurnTheirHandlesAsEachSpanAloneWouldTurn)
{
    // Runs of spans along a stroke with turns that repeat, alternate, come back and change with
    // or without a stretch; each case the out-handle length of its spans, which decides between
    // the ways a handle is turned (no length, a tiny one, a huge one).
    struct Case
    {
        const char* name;
        // Has to hold as many entries as stretches, since both lists are read with one index; its
        // size sets the number of spans in the run.
        std::vector<double> turns; // of the out-handles; the in-handles turn the other way
        std::vector<double> stretches;
        double handleLength;
    };
    // The rows aim at what could go wrong when neighbouring spans share work: a turn that repeats,
    // one that returns after another, and a stretch that changes while the turn does not. The two
    // tiny lengths lie on either side of the 1e-9 limit in polarHandle.
    const Case cases[] = {
        {"one turn for the whole run", {0.3, 0.3, 0.3, 0.3}, {1.0, 1.0, 1.0, 1.0}, 10.0},
        {"two turns in turn", {0.3, -0.2, 0.3, -0.2}, {0.5, 0.5, 0.5, 0.5}, 10.0},
        {"a turn coming back", {0.3, 0.7, 0.7, 0.3}, {0.0, 0.0, 2.0, 2.0}, 10.0},
        {"turns without stretches", {0.1, 0.2, 0.2, 1.5}, {0.0, 0.0, 0.0, 0.0}, 10.0},
        {"stretches without turns", {0.0, 0.0, 0.4, 0.0}, {3.0, -4.0, 0.0, 1.0}, 10.0},
        {"shrunk past nothing", {0.5, 0.5}, {-20.0, -20.0}, 10.0},
        {"just over 1e-9 long, unstretched", {0.6, 0.6}, {0.0, 0.0}, 1.2e-9},
        {"just under 1e-9 long: the chord's way", {0.6, 0.6}, {0.0, 0.0}, 0.9e-9},
        {"no length, grown along the chord", {0.6, -0.6}, {2.0, 2.0}, 0.0},
        {"too long to square", {0.25, 0.25}, {0.0, 0.0}, 1e200},
    };
    for (const Case& c : cases) {
        // Spans up a slope, each out-handle pointing 40 degrees off its chord, each in-handle
        // straight back along it.
        std::vector<ThickCubic> run;
        std::vector<MorphCubicDelta> deltas;
        for (std::size_t i = 0; i < c.turns.size(); ++i) {
            ThickCubic span;
            span.p0 = QPointF(10.0 * double(i), 4.0 * double(i));
            // The next span starts at this end point, 10 further along and 4 higher, so the run is
            // joined as in a real stroke.
            span.p3 = span.p0 + QPointF(10.0, 4.0);
            span.cp1 = span.p0 + c.handleLength * QPointF(std::cos(0.7), std::sin(0.7));
            span.cp2 = span.p3 - QPointF(2.5, 1.0);
            run.push_back(span);
            MorphCubicDelta d;
            // The start moves by another amount in each span while the end moves by a fixed (1,
            // 0), so the anchors move unevenly and the handles have to be measured from each
            // span's own moved anchor.
            d.p0 = QPointF(0.0, 1.0 * double(i));
            d.p3 = QPointF(1.0, 0.0);
            d.cp1Angle = c.turns[i];
            d.cp1Length = c.stretches[i];
            // The in-handle turns the other way and takes half the stretch, so a result worked out
            // for one handle and used for the other would show.
            d.cp2Angle = -c.turns[i];
            d.cp2Length = 0.5 * c.stretches[i];
            deltas.push_back(d);
        }
        // Both ways of applying the deltas change the spans in place, so each gets its own copy;
        // run keeps the untouched spans that polarHandle is computed from.
        std::vector<ThickCubic> alone = run;
        std::vector<ThickCubic> together = run;
        // The recorded count equals the number of spans, so delta i goes to span i and no
        // re-mapping takes part.
        morphApplyCubicDeltas(together, deltas, int(deltas.size()));
        for (std::size_t i = 0; i < run.size(); ++i) {
            const std::string at = std::string(c.name) + ", span " + std::to_string(i);
            morphApplyCubicDelta(alone[i], deltas[i]);
            // Agreement between the two calls would not reveal a mistake they share, so both
            // handles are also held against polarHandle below.
            EXPECT_EQ(together[i], alone[i]) << at << ": the run differs from the span alone";
            const ThickCubic& before = run[i];
            const MorphCubicDelta& d = deltas[i];
            const QPointF p0 = before.p0 + d.p0;
            const QPointF p3 = before.p3 + d.p3;
            EXPECT_EQ(together[i].p0, p0) << at;
            EXPECT_EQ(together[i].p3, p3) << at;
            // The chord handed over is that of the span before its anchors moved. It matters in
            // the row without handle length: the first span's chord is (10, 4) before the move and
            // (11, 4) after it, which would give another direction.
            expectNearPoint(
                together[i].cp1 - p0,
                polarHandle(before.cp1 - before.p0, before.p3 - before.p0, d.cp1Angle, d.cp1Length),
                at + ", out-handle");
            // The in-handle is measured from p3, so its chord runs from p3 back to p0.
            expectNearPoint(
                together[i].cp2 - p3,
                polarHandle(before.cp2 - before.p3, before.p0 - before.p3, d.cp2Angle, d.cp2Length),
                at + ", in-handle");
        }
    }
}

// Delta j moves p0 by 10 j along y, so a curve's p0.y tells which delta (or blend) it got.
std::vector<MorphCubicDelta> numberedDeltas(int count)
{
    // Entry 0 moves nothing, so a 0 read back can mean delta 0 or no delta at all; the later
    // entries are the ones that tell.
    std::vector<MorphCubicDelta> deltas(static_cast<std::size_t>(count));
    for (int j = 0; j < count; ++j)
        deltas[static_cast<std::size_t>(j)].p0 = QPointF(0.0, 10.0 * j);
    return deltas;
}

// The spans start at y = 0, so the values returned are the moves themselves. The recorded count is
// handed over apart from the deltas because their number may be smaller.
std::vector<double> movedBy(const std::vector<MorphCubicDelta>& deltas, int recorded, int curves)
{
    std::vector<ThickCubic> spans = strokeOfSpans(QStringLiteral("k"), curves).curves;
    morphApplyCubicDeltas(spans, deltas, recorded);
    std::vector<double> ys;
    for (const ThickCubic& c : spans)
        ys.push_back(c.p0.y());
    return ys;
}

TEST(MorphApplyTarget, SpanDeltasAreReMappedWhenTheStrokeHasAnotherNumberOfSpans)
{
    struct Case
    {
        const char* name;
        // In order: the entries present, the number of curves the stroke had when the delta was
        // recorded (0 if unknown), and the number it has now.
        int deltas, recorded, curves;
        std::vector<double> expected;
    };
    // Re-mapped: curve i takes x = i (m - 1) / (n - 1) along the deltas; 4 onto 6 gives
    // x = 0, 0.6, 1.2, 1.8, 2.4, 3: curve 2 the blend of deltas 1 and 2 at 0.2 (12), curve 5
    // delta 3 (30).
    const Case cases[] = {
        {"one to one", 4, 4, 4, {0, 10, 20, 30}},
        {"recorded count unknown: by index", 4, 0, 6, {0, 10, 20, 30, 0, 0}},
        {"4 onto 6", 4, 4, 6, {0, 6, 12, 18, 24, 30}},
        {"4 onto 9: more than twice, nothing", 4, 4, 9, std::vector<double>(9, 0.0)},
        // A file leaves trailing zero entries out: 2 entries of a delta recorded for 4 curves,
        // put onto 6, take the places those 4 had (x as for "4 onto 6").
        {"trailing zeros left out", 2, 4, 6, {0, 6, 8, 2, 0, 0}},
    };
    for (const Case& c : cases) {
        const std::vector<double> ys = movedBy(numberedDeltas(c.deltas), c.recorded, c.curves);
        // The loop below reads both lists with one index, so a differing size has to end the test
        // first.
        ASSERT_EQ(ys.size(), c.expected.size()) << c.name;
        for (std::size_t i = 0; i < ys.size(); ++i)
            EXPECT_NEAR(ys[i], c.expected[i], 1e-9) << c.name << ", curve " << i;
    }
    // A single delta with a single recorded curve moves both curves of a two-curve stroke.
    std::vector<MorphCubicDelta> single(1);
    // A move of 4 instead of numberedDeltas(1), whose one entry is 0 and would look the same as no
    // move.
    single[0].p0 = QPointF(0.0, 4.0);
    // Two curves are just twice the one recorded, so the re-mapping still applies; with m = 1
    // every x is 0 and both curves take delta 0.
    EXPECT_EQ(movedBy(single, 1, 2), (std::vector<double>{4.0, 4.0}));
}

TEST(MorphApplyTarget, StrokeDeltasFindTheirStrokeByIdAndSetItsOwnValues)
{
    DrawingStroke stroke = strokeOfSpans(QStringLiteral("k"), 2);
    stroke.holeContours = {strokeOfSpans(QStringLiteral("h"), 2).curves};
    Frame frame = frameWithStroke(stroke);
    MorphStrokeDelta k;
    k.id = QStringLiteral("k");
    k.cubicCount = 2;
    k.cubics = numberedDeltas(2);
    k.holes = {numberedDeltas(2), numberedDeltas(2)}; // the stroke has one hole only
    // The stroke had no thickness of its own, so the result is 0 + 2.5, and hasThickness has to
    // come on with it. The colour and the fill paint mode switch their flags on in the same way.
    k.thickness = 2.5;
    k.color = {0, 0, 40, 0};
    k.filled.value = true;
    k.joinStyle.value = 2;
    k.fillPaintMode.value = 1;
    morphApplyTarget(frame, strokeTarget(k));
    const DrawingStroke& out = firstStroke(frame);
    EXPECT_EQ(out.curves[1].p0.y(), 10.0);
    EXPECT_EQ(out.holeContours[0][1].p0.y(), 10.0);
    EXPECT_EQ(out.thickness, 2.5);
    EXPECT_TRUE(out.hasThickness);
    // Its own colour: none was set, so the change counts from opaque black.
    EXPECT_EQ(out.color, QColor(0, 0, 40));
    EXPECT_TRUE(out.hasColor);
    EXPECT_TRUE(out.filled);
    EXPECT_FALSE(out.closed) << "absent: unchanged";
    EXPECT_EQ(out.joinStyle, 2);
    EXPECT_EQ(out.fillPaintMode, 1);
    EXPECT_TRUE(out.hasFillPaintMode);
    // The spans have moved, so an outline path built from the old ones must not be used again.
    EXPECT_FALSE(frame.figures[0].drawingStrokePathValid) << "the cached outline is stale";

    // All the same changes under an id the stroke does not have; the frame below is built from the
    // unchanged stroke, so any difference would come from this delta.
    MorphStrokeDelta other = k;
    other.id = QStringLiteral("elsewhere");
    Frame untouched = frameWithStroke(stroke);
    morphApplyTarget(untouched, strokeTarget(other));
    EXPECT_EQ(firstStroke(untouched).curves, stroke.curves);
}

// ---- orders -----------------------------------------------------------------------------------

TEST(MorphApplyTarget, RecordedOrdersPutTheNamedEntriesFirst)
{
    const auto orderOf = [](const Frame& frame) {
        std::vector<int> ids;
        for (const Figure& f : frame.figures)
            ids.push_back(f.id);
        return ids;
    };
    // Figures not named in the order follow the named ones and keep their order among themselves:
    // 1, 2, 3 with the order 3, 1 gives 3, 1 and then 2.
    struct Case
    {
        std::vector<int> figures, order, expected;
    };
    const Case cases[] = {
        {{1, 2, 3}, {3, 1}, {3, 1, 2}},
        {{1, 2, 3}, {3, 9, 2}, {3, 2, 1}},       // an id the frame lacks adds nothing
        {{1}, {5, 1}, {1}},                      // one figure: unchanged
        {{1, 2, 2, 3}, {2, 3, 2}, {2, 3, 2, 1}}, // each key takes the next entry of its id
    };
    for (const Case& c : cases) {
        Frame frame;
        for (int id : c.figures)
            frame.figures.push_back(figureWithId(id));
        MorphTarget target;
        // The target has no figure deltas, so the order is imposed even when nothing else changes.
        target.figureOrder.value = c.order;
        morphApplyTarget(frame, target);
        EXPECT_EQ(orderOf(frame), c.expected);
    }

    // Segments by id, polyfill markers (negative ids) following in their order; strokes by id.
    Frame frame;
    Figure figure = figureWithId(1);
    figure.addSegment(boneWithId(1, QPointF(1.0, 0.0)));
    Segment marker;
    // The marker starts between bones 1 and 2 and is not named in the segment order, so 1, -4, 2
    // comes out as 2, 1, -4.
    marker.id = -4;
    marker.polyfillMarker = true;
    figure.addSegment(marker);
    Segment host = boneWithId(2, QPointF(1.0, 0.0));
    host.drawingStrokes.push_back(strokeOfSpans(QStringLiteral("a"), 1));
    host.drawingStrokes.push_back(strokeOfSpans(QStringLiteral("b"), 1));
    host.drawingStrokes.push_back(strokeOfSpans(QStringLiteral("c"), 1));
    figure.addSegment(host);
    frame.figures.push_back(figure);
    MorphSegmentDelta s;
    s.id = 2;
    // Stroke b is left out on purpose: a, b, c becomes c, a and then b.
    s.strokeOrder.value = std::vector<QString>{QStringLiteral("c"), QStringLiteral("a")};
    MorphFigureDelta d;
    d.id = 1;
    d.segments = {s};
    // Segment 2 moves from last to first in the same target that reorders its strokes. Its delta
    // goes by id, so the change of place does not send the stroke order to another segment.
    d.segmentOrder.value = std::vector<std::int32_t>{2, 1};
    morphApplyTarget(frame, targetOf(d));
    const Figure& out = frame.figures[0];
    ASSERT_EQ(out.segments.size(), 3u);
    EXPECT_EQ(out.segments[0].id, 2);
    EXPECT_EQ(out.segments[1].id, 1);
    EXPECT_EQ(out.segments[2].id, -4);
    const CowVector<DrawingStroke>& strokes = out.segments[0].drawingStrokes;
    ASSERT_EQ(strokes.size(), 3u);
    EXPECT_EQ(strokes[0].id, QStringLiteral("c"));
    EXPECT_EQ(strokes[1].id, QStringLiteral("a"));
    EXPECT_EQ(strokes[2].id, QStringLiteral("b"));
}

TEST(MorphMaterialize, ReturnsAMorphedCopyAndLeavesTheDrawingAsItWas)
{
    Frame frame = frameWithStroke(strokeOfSpans(QStringLiteral("k"), 2));
    MorphChannel channel;
    channel.name = QStringLiteral("Smile");
    // The channel is there so that the last check can show that the morphed copy still carries the
    // drawing's channels.
    frame.morphChannels = {channel};
    MorphStrokeDelta k;
    k.id = QStringLiteral("k");
    k.cubicCount = 2;
    k.cubics = numberedDeltas(2);
    // Copied before the call, so the frame can be compared afterwards with what it was.
    const Frame before = frame;
    const Frame morphed = morphMaterialize(frame, strokeTarget(k));
    EXPECT_EQ(firstStroke(frame).curves, firstStroke(before).curves) << "the input is untouched";
    EXPECT_EQ(firstStroke(morphed).curves[1].p0.y(), 10.0);
    EXPECT_EQ(morphed.morphChannels, frame.morphChannels);
}

} // namespace
