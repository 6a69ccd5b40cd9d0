// Measuring a reshape: what morphComputeDelta records between a base and an edited drawing, and
// what it leaves out because only one side has it or the structure differs.
#include "morph/morph_delta.h"

#include "model/frame.h"
#include "morph/morph_target_apply.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <optional>

namespace {

// Sets nothing but the id, so two figures built with the same id compare as unchanged. The rest
// stays at its defaults, which the figure number test relies on when it expects differences from
// them.
Figure deltaFigure(int id)
{
    Figure figure;
    figure.id = id;
    return figure;
}

// The ids become the figure list in the order given. The figures have no segments, so two such
// frames can differ only in which ids they hold and in what order.
Frame deltaFrameOfIds(std::initializer_list<int> ids)
{
    Frame frame;
    for (int id : ids)
        frame.figures.push_back(deltaFigure(id));
    return frame;
}

// Handles sit at one third and two thirds of the way, so from 10 to 20 they land near 13.33 and
// 16.67. Passing a larger than b gives a span running backwards, which the hole contours use for
// their return leg, and equal values give a span of zero length.
ThickCubic deltaStraightSpan(double a, double b)
{
    ThickCubic c;
    c.p0 = QPointF(a, 0.0);
    c.cp1 = QPointF(a + (b - a) / 3.0, 0.0);
    c.cp2 = QPointF(b - (b - a) / 3.0, 0.0);
    c.p3 = QPointF(b, 0.0);
    return c;
}

// Spans are laid end to end along x: span i runs from 10i to 10(i + 1), so three spans cover 0 to
// 30. Neighbours share an anchor point that is stored twice, once as p3 and once as the next p0.
// The thickness of 4 and the colour (10, 20, 30) are the base values behind later expected
// differences.
DrawingStroke deltaStroke(const QString& id, int spans)
{
    DrawingStroke stroke;
    stroke.id = id;
    stroke.thickness = 4.0;
    stroke.color = QColor(10, 20, 30);
    stroke.hasColor = true;
    for (int i = 0; i < spans; ++i)
        stroke.curves.push_back(deltaStraightSpan(10.0 * i, 10.0 * (i + 1)));
    return stroke;
}

// Figure 1 with segment 2 (a bone along x) holding the given strokes.
Frame deltaFrameWithStrokes(const std::vector<DrawingStroke>& strokes)
{
    Figure figure = deltaFigure(1);
    Segment segment;
    segment.id = 2;
    segment.location = QPointF(50.0, 0.0);
    segment.setLengthAndAngle();
    for (const DrawingStroke& stroke : strokes)
        segment.drawingStrokes.push_back(stroke);
    figure.addSegment(segment);
    Frame frame;
    frame.figures.push_back(figure);
    return frame;
}

// Gives a reference into the frame, so assigning through it edits that drawing in place. It
// indexes without checking, so the frame must come from deltaFrameWithStrokes; frames from
// deltaFrameOfIds have no segment to return.
Segment& deltaSegment(Frame& frame)
{
    return frame.figures[0].segments[0];
}

// Also unchecked: a frame made with an empty stroke list has a segment but no first stroke.
DrawingStroke& deltaFirstStroke(Frame& frame)
{
    return deltaSegment(frame).drawingStrokes[0];
}

// The only stroke delta of a target made on deltaFrameWithStrokes drawings, if it is the only.
std::optional<MorphStrokeDelta> deltaOnlyStroke(const MorphTarget& target)
{
    // The sizes are tested from the outside in, and || stops at the first mismatch, so no [0] is
    // reached on an empty list. Callers assert on the result, which makes a stray extra delta fail
    // as surely as a missing one. The recorded orders are not looked at.
    if (target.figures.size() != 1 || target.figures[0].segments.size() != 1 ||
        target.figures[0].segments[0].strokes.size() != 1)
        return std::nullopt;
    // Returned by value, so the result outlives the temporary target that callers pass in.
    return target.figures[0].segments[0].strokes[0];
}

} // namespace

// ---- figures and their order ------------------------------------------------------------------

TEST(MorphComputeDelta, IdenticalDrawingsGiveAnEmptyTarget)
{
    // Two strokes of different span counts plus a second figure without segments give the
    // comparison something to walk at every level.
    Frame base = deltaFrameWithStrokes({deltaStroke("a", 3), deltaStroke("b", 2)});
    base.figures.push_back(deltaFigure(7));
    const Frame copy(base);
    const MorphTarget target = morphComputeDelta(base, copy);
    // The parts are checked one by one as well as through morphTargetIsEmpty, so a failure shows
    // which of them was filled.
    EXPECT_TRUE(target.figures.empty());
    EXPECT_FALSE(target.figureOrder.present());
    EXPECT_TRUE(morphTargetIsEmpty(target));
}

TEST(MorphComputeDelta, FigureOrderIsTheEditedIdListWhenItDiffers)
{
    struct Case
    {
        const char* name;
        std::initializer_list<int> base;
        std::initializer_list<int> edited;
        // No value means that no order is recorded, which is different from recording an empty
        // list.
        std::optional<std::vector<std::int32_t>> order;
    };
    // The recorded list is the whole edited order, even when just one id was added or removed. An
    // edited drawing without figures records nothing rather than an empty list. In the last row
    // both sides reduce to 1, 2 once the negative id is skipped, so nothing differs although the
    // full lists do.
    const Case cases[] = {
        {"a figure added", {1, 2}, {1, 2, 5}, std::vector<std::int32_t>{1, 2, 5}},
        {"a figure deleted", {1, 2, 5}, {1, 2}, std::vector<std::int32_t>{1, 2}},
        {"two figures swapped", {1, 2, 3}, {1, 3, 2}, std::vector<std::int32_t>{1, 3, 2}},
        {"same order", {4, 2}, {4, 2}, std::nullopt},
        {"edited drawing empty", {1, 2}, {}, std::nullopt},
        {"negative ids take no part", {1, -1, 2}, {-1, 1, 2}, std::nullopt},
    };
    for (const Case& c : cases) {
        const MorphTarget target =
            morphComputeDelta(deltaFrameOfIds(c.base), deltaFrameOfIds(c.edited));
        EXPECT_TRUE(target.figures.empty()) << c.name << ": unchanged figures give no delta";
        EXPECT_EQ(target.figureOrder.value, c.order) << c.name;
        // Measuring leaves the weight at zero in every row, including those where an order is
        // recorded.
        EXPECT_EQ(target.figureOrder.weight, 0.0) << c.name;
    }
}

TEST(MorphComputeDelta, FigureNumbersAreEditedMinusBase)
{
    Frame base = deltaFrameOfIds({3});
    // Copied before the edits, so the fields set below are the only differences between the two
    // drawings.
    Frame edited(base);
    Figure& e = edited.figures[0];
    e.location = QPointF(4.0, -2.0);
    e.scale = 1.5;
    e.rotation = 30.0;
    e.thickness = 7.0;
    e.wobbleAmplitude = 5.0;
    e.textStrokeWidth = 2;
    const MorphTarget target = morphComputeDelta(base, edited);
    // A fatal check, because the next line indexes the list; the same pattern guards indexing
    // throughout these tests.
    ASSERT_EQ(target.figures.size(), 1u);
    const MorphFigureDelta& d = target.figures[0];
    EXPECT_EQ(d.id, 3);
    EXPECT_EQ(d.location, QPointF(4.0, -2.0));
    EXPECT_DOUBLE_EQ(d.scale, 0.5);
    EXPECT_DOUBLE_EQ(d.rotation, 30.0);
    EXPECT_DOUBLE_EQ(d.thickness, -3.0); // default 10
    EXPECT_DOUBLE_EQ(d.wobble, 3.0);     // default 2
    // 2 minus a default of 5.
    EXPECT_DOUBLE_EQ(d.textStrokeWidth, -3.0);
    EXPECT_FALSE(target.figureOrder.present());
}

TEST(MorphComputeDelta, OneStopFillChangeIsRecordedAsColourAndAsPaintStop)
{
    Frame base = deltaFrameOfIds({1});
    base.figures[0].setFillColor(QColor(100, 100, 100));
    // The rest of the test depends on setFillColor leaving a gradient of exactly one stop, since
    // the same colour then lives in two places that are both compared.
    ASSERT_EQ(base.figures[0].fillGradient.stops.size(), 1u);
    Frame edited(base);
    edited.figures[0].setFillColor(QColor(150, 100, 100));
    const MorphTarget target = morphComputeDelta(base, edited);
    ASSERT_EQ(target.figures.size(), 1u);
    const MorphFigureDelta& d = target.figures[0];
    // Red goes from 100 to 150, hence 50 in the first channel; green, blue and alpha do not move.
    EXPECT_EQ(d.fillColor, (MorphColorDelta{50, 0, 0, 0}));
    ASSERT_EQ(d.fillGradient.stops.size(), 1u);
    EXPECT_EQ(d.fillGradient.stops[0].color, (MorphColorDelta{50, 0, 0, 0}));
    EXPECT_EQ(d.fillGradient.stops[0].position, 0.0);
    EXPECT_EQ(d.fillGradient.angle, 0.0);

    // Applied back it gives the edited grey once, not twice.
    const Frame rebuilt = morphMaterialize(base, target);
    // Adding the red change from both records would give 200 instead of 150.
    EXPECT_EQ(rebuilt.figures[0].getFillColor(), QColor(150, 100, 100));
}

TEST(MorphComputeDelta, LinkedColourOnEitherSideRecordsNoColourChange)
{
    // (which side is linked) for a figure's stroke colour and a drawing stroke's colour; the
    // stored colours differ in every case.
    for (const bool linkBase : {true, false}) {
        // Built afresh on each pass, so the links set in one pass do not carry over into the next.
        Frame base = deltaFrameWithStrokes({deltaStroke("k", 2)});
        Frame edited(base);
        edited.figures[0].color = QColor(200, 0, 0);
        deltaFirstStroke(edited).color = QColor(0, 200, 0);
        // Chosen after the copy was taken, so the links land on exactly one side. Linking the base
        // before copying would link both and never try the one-sided case.
        Frame& linked = linkBase ? base : edited;
        linked.figures[0].colorLink = ColorLink{true, QStringLiteral("swatch")};
        deltaFirstStroke(linked).colorLink = ColorLink{true, QStringLiteral("swatch")};
        const MorphTarget target = morphComputeDelta(base, edited);
        // Both colours were edited, so an empty list shows that a link on one side is enough to
        // suppress the figure colour and the stroke colour alike.
        EXPECT_TRUE(target.figures.empty()) << (linkBase ? "base linked" : "edited linked");
    }
    // Without links the same edit is recorded.
    Frame base = deltaFrameWithStrokes({deltaStroke("k", 2)});
    Frame edited(base);
    deltaFirstStroke(edited).color = QColor(0, 200, 0);
    std::optional<MorphStrokeDelta> k = deltaOnlyStroke(morphComputeDelta(base, edited));
    ASSERT_TRUE(k.has_value());
    // Channel by channel from (10, 20, 30) to (0, 200, 0): 0 - 10, 200 - 20 and 0 - 30, with alpha
    // unchanged.
    EXPECT_EQ(k->color, (MorphColorDelta{-10, 180, -30, 0}));
}

TEST(MorphComputeDelta, LinkedPaintsRecordNoPaintChange)
{
    Frame base = deltaFrameOfIds({1});
    base.figures[0].fillGradient = GradientData::twoColor(Qt::red, Qt::blue, 0);
    Frame edited(base);
    // The stop count stays at two, so without the link this change of the second stop would be
    // measurable; the empty result therefore comes from the link.
    edited.figures[0].fillGradient.stops[1].color = QColor(0, 255, 0);
    edited.figures[0].fillLink = ColorLink{true, QStringLiteral("swatch")};
    EXPECT_TRUE(morphComputeDelta(base, edited).figures.empty());
}

// ---- paints ------------------------------------------------------------------------------------

TEST(MorphGradientDeltaBetween, AngleAndStopEntries)
{
    GradientData two = GradientData::twoColor(QColor(0, 0, 0), QColor(255, 255, 255), 0);
    two.setAngle(90.0);
    GradientData turned = two;
    turned.setAngle(135.0);
    MorphGradientDelta d = morphGradientDeltaBetween(two, turned);
    EXPECT_DOUBLE_EQ(d.angle, 45.0);
    EXPECT_TRUE(d.stops.empty()) << "unchanged stops leave the list empty";

    GradientData three = turned;
    // Three stops against two cannot be paired one to one, so no stop entries are made, while the
    // 45 degree turn is still recorded.
    three.stops.push_back(GradientStop{0.5, QColor(9, 9, 9)});
    d = morphGradientDeltaBetween(two, three);
    EXPECT_DOUBLE_EQ(d.angle, 45.0);
    EXPECT_TRUE(d.stops.empty()) << "another stop count gives only the angle";

    GradientData late = two;
    late.setAngle(350.0);
    GradientData early = two;
    early.setAngle(10.0);
    // Plain subtraction, 10 - 350 = -340, although the short way round would be +20. Segment and
    // handle angles do take the short way, so the two kinds of angle must not share one rule.
    EXPECT_DOUBLE_EQ(morphGradientDeltaBetween(late, early).angle, -340.0) << "not wrapped";

    GradientData moved = two;
    moved.stops[1].position = 0.75;
    d = morphGradientDeltaBetween(two, moved);
    // Entries are matched to stops by index, so the zero entry for stop 0 has to stay to keep the
    // change of stop 1 in its place.
    ASSERT_EQ(d.stops.size(), 2u) << "one changed stop keeps every entry";
    EXPECT_TRUE(d.stops[0].color.isZero());
    EXPECT_EQ(d.stops[0].position, 0.0);
    EXPECT_DOUBLE_EQ(d.stops[1].position, -0.25);
}

// ---- segments ----------------------------------------------------------------------------------

TEST(MorphComputeDelta, SegmentAngleTakesTheShortWayRound)
{
    struct Case
    {
        double from, to, expected;
    };
    const double pi = std::numbers::pi;
    // The raw difference is brought within half a turn either way. From 3 to -3 it is -6, and
    // adding one turn gives about 0.283. From 0 to 40 six turns come off, 40 - 12 pi, leaving
    // about 2.30. The 0.5 to 1 row is already in range and stays as it is.
    const Case cases[] = {
        {3.0, -3.0, 0.28318530717958623}, // -6 + 2 pi
        {-3.0, 3.0, -0.28318530717958623},
        {0.5, 1.0, 0.5},
        {0.0, 40.0, 40.0 - 12.0 * pi},
    };
    for (const Case& c : cases) {
        Frame base = deltaFrameWithStrokes({});
        // The angle is written directly over the one set up by the helper, and before the copy, so
        // both sides start from it and nothing but the angle can differ.
        deltaSegment(base).angle = c.from;
        Frame edited(base);
        deltaSegment(edited).angle = c.to;
        const MorphTarget target = morphComputeDelta(base, edited);
        ASSERT_EQ(target.figures.size(), 1u);
        ASSERT_EQ(target.figures[0].segments.size(), 1u);
        EXPECT_NEAR(target.figures[0].segments[0].angle, c.expected, 1e-12)
            << c.from << " -> " << c.to;
    }
}

TEST(MorphComputeDelta, FarOffAndNonFiniteAnglesStillFinish)
{
    // An angle read from a file can be anything: subtracting whole turns one at a time would
    // never reach 1e300.
    for (const double far : {1e300, -1e300, 1e17}) {
        // At 1e17 neighbouring doubles are 16 apart, so taking off one turn of about 6.28 rounds
        // straight back to the same number, and a loop of such steps would make no progress.
        Frame base = deltaFrameWithStrokes({});
        Frame edited(base);
        deltaSegment(edited).angle = far;
        const MorphTarget target = morphComputeDelta(base, edited);
        ASSERT_EQ(target.figures.size(), 1u) << far;
        const double angle = target.figures[0].segments[0].angle;
        // These bounds also catch a result that is not a number, since every ordered comparison
        // with NaN is false.
        EXPECT_GE(angle, -std::numbers::pi) << far;
        EXPECT_LE(angle, std::numbers::pi) << far;
    }
    // Far-off angles of opposite sign, whose difference overflows: the change is the one between
    // the two directions, each taken within a turn (exact remainders, worked out independently
    // in long double).
    {
        // The difference would be 3.4e308, beyond the largest double of about 1.8e308, so
        // subtracting first and wrapping afterwards would start from infinity.
        const double from = -1.7e308;
        const double to = 1.7e308;
        Frame base = deltaFrameWithStrokes({});
        deltaSegment(base).angle = from;
        Frame edited(base);
        deltaSegment(edited).angle = to;
        const MorphTarget target = morphComputeDelta(base, edited);
        ASSERT_EQ(target.figures.size(), 1u);
        const double angle = target.figures[0].segments[0].angle;
        // The turn is widened from the double value of pi on purpose: at this size the remainder
        // depends on every digit, and a more precise pi would give an unrelated angle.
        const long double turn = 2.0L * static_cast<long double>(std::numbers::pi);
        // The cast is on the operand and not on the difference, so the subtraction itself is
        // carried out in long double.
        long double expected = std::remainder(static_cast<long double>(to) - from, turn);
        expected = std::remainder(expected, turn);
        EXPECT_TRUE(std::isfinite(angle));
        EXPECT_NEAR(angle, static_cast<double>(expected), 1e-6);
    }
    // An angle that is not a number records no change (the file would give it back as 0): with
    // nothing else changed, the segment has no delta.
    for (const double odd :
         {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        Frame base = deltaFrameWithStrokes({});
        Frame edited(base);
        deltaSegment(edited).angle = odd;
        const MorphTarget target = morphComputeDelta(base, edited);
        EXPECT_TRUE(morphTargetIsEmpty(target)) << odd;
        // Now the other way round: the base holds the odd value and the edited angle is an
        // ordinary 0.5, so a check on the edited side alone would not be enough.
        deltaSegment(base).angle = odd;
        deltaSegment(edited).angle = 0.5;
        EXPECT_TRUE(morphTargetIsEmpty(morphComputeDelta(base, edited))) << odd;
    }
}

TEST(MorphComputeDelta, ClipFrameAndImageIndexOnlyForSegmentsThatShowAGroup)
{
    struct Case
    {
        const char* name;
        int groupId, imageGroupId;
        std::optional<std::int32_t> groupFrame, imageIndex;
    };
    const Case cases[] = {
        {"clip segment", 4, -1, 6, std::nullopt},
        {"image segment", -1, 2, std::nullopt, 3},
        {"neither", -1, -1, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        Frame base = deltaFrameWithStrokes({});
        // The group ids are set before the copy, so both sides agree on them and just the frame
        // and the image index change.
        deltaSegment(base).segGroupId = c.groupId;
        deltaSegment(base).segGroupFrame = 1;
        deltaSegment(base).imageGroupId = c.imageGroupId;
        deltaSegment(base).imageIndex = 0;
        Frame edited(base);
        // Both numbers change in every row. What decides whether a change is recorded is the
        // matching group id: with -1 the change is ignored, and when both are -1 the whole target
        // stays empty.
        deltaSegment(edited).segGroupFrame = 6;
        deltaSegment(edited).imageIndex = 3;
        const MorphTarget target = morphComputeDelta(base, edited);
        if (!c.groupFrame && !c.imageIndex) {
            EXPECT_TRUE(target.figures.empty()) << c.name;
            continue;
        }
        ASSERT_EQ(target.figures.size(), 1u) << c.name;
        ASSERT_EQ(target.figures[0].segments.size(), 1u) << c.name;
        const MorphSegmentDelta& s = target.figures[0].segments[0];
        // The edited value itself is stored and not a difference: going from frame 1 to frame 6
        // records 6, not 5.
        EXPECT_EQ(s.groupFrame.value, c.groupFrame) << c.name;
        EXPECT_EQ(s.imageIndex.value, c.imageIndex) << c.name;
    }
}

TEST(MorphComputeDelta, SegmentOrderLeavesPolyfillMarkersOut)
{
    Figure figure = deltaFigure(1);
    // Id 0 is among the bones on purpose: it must appear in the recorded order, so a filter that
    // dropped zero along with the marker would fail here.
    for (int id : {0, 1, 2}) {
        Segment bone;
        bone.id = id;
        bone.location = QPointF(10.0, 0.0);
        bone.setLengthAndAngle();
        figure.addSegment(bone);
    }
    figure.insertPolyfillMarker(0, 1);
    Frame base;
    base.figures.push_back(figure);
    Frame edited(base);
    {
        // The list is copied out to a plain vector, reversed and put back whole. The marker is
        // reversed along with the bones, yet the expected order names the three bones alone.
        CowVector<Segment>& list = edited.figures[0].segments;
        std::vector<Segment> reordered(list.cbegin(), list.cend());
        std::reverse(reordered.begin(), reordered.end());
        list = CowVector<Segment>(reordered);
    }
    const MorphTarget target = morphComputeDelta(base, edited);
    ASSERT_EQ(target.figures.size(), 1u);
    const MorphFigureDelta& d = target.figures[0];
    // Segments are paired by id, so a bone that only moved to another place in the list has no
    // delta of its own.
    EXPECT_TRUE(d.segments.empty()) << "no bone changed";
    ASSERT_TRUE(d.segmentOrder.present());
    EXPECT_EQ(*d.segmentOrder.value, (std::vector<std::int32_t>{2, 1, 0}));
}

// ---- drawing strokes ---------------------------------------------------------------------------

TEST(MorphComputeDelta, StrokeWithAnotherSpanCountRecordsNoSpans)
{
    // Both strokes share the id and so are paired, but three spans against four cannot be matched
    // one to one.
    Frame base = deltaFrameWithStrokes({deltaStroke("k", 3)});
    Frame edited = deltaFrameWithStrokes({deltaStroke("k", 4)});
    deltaFirstStroke(edited).curves[0].p0 = QPointF(-5.0, 3.0); // a reshape it cannot record
    EXPECT_TRUE(morphTargetIsEmpty(morphComputeDelta(base, edited)))
        << "nothing else changed: the stroke delta is dropped";

    // The span counts still differ, so this shows that the mismatch holds back the spans alone and
    // that other stroke fields are still measured.
    deltaFirstStroke(edited).thickness += 1.5;
    std::optional<MorphStrokeDelta> k = deltaOnlyStroke(morphComputeDelta(base, edited));
    ASSERT_TRUE(k.has_value());
    EXPECT_EQ(k->cubicCount, 3) << "the base's span count";
    EXPECT_TRUE(k->cubics.empty());
    EXPECT_DOUBLE_EQ(k->thickness, 1.5);
}

TEST(MorphComputeDelta, StrokeFieldsOneAtATime)
{
    // Each edit alone, and what the stroke delta must carry for it.
    struct Case
    {
        const char* name;
        // Each row pairs one edit with the checks for it. The edit runs on a fresh copy of the
        // same three-span stroke, so no row sees the change of another.
        std::function<void(DrawingStroke&)> edit;
        std::function<void(const MorphStrokeDelta&)> check;
    };
    const Case cases[] = {
        {"thickness +2", [](DrawingStroke& s) { s.thickness += 2.0; },
         [](const MorphStrokeDelta& k) {
             EXPECT_DOUBLE_EQ(k.thickness, 2.0);
             EXPECT_TRUE(k.cubics.empty()) << "spans stayed put";
             EXPECT_TRUE(k.holes.empty());
             EXPECT_EQ(k.cubicCount, 3);
         }},
        {"closed toggled", [](DrawingStroke& s) { s.closed = true; },
         [](const MorphStrokeDelta& k) {
             EXPECT_EQ(k.closed.value, std::optional<bool>(true));
             EXPECT_FALSE(k.filled.present());
             EXPECT_FALSE(k.joinStyle.present());
             EXPECT_FALSE(k.fillPaintMode.present());
         }},
        {"filled, join and paint mode",
         [](DrawingStroke& s) {
             s.filled = true;
             s.joinStyle = StrokeJoinBevel;
             s.fillPaintMode = 2;
         },
         [](const MorphStrokeDelta& k) {
             EXPECT_EQ(k.filled.value, std::optional<bool>(true));
             EXPECT_EQ(k.joinStyle.value, std::optional<std::int32_t>(StrokeJoinBevel));
             EXPECT_EQ(k.fillPaintMode.value, std::optional<std::int32_t>(2));
             EXPECT_FALSE(k.closed.present());
         }},
        {"one anchor moved",
         [](DrawingStroke& s) {
             // The anchor between spans 1 and 2 is stored in both, so both copies move together to
             // keep the stroke joined.
             s.curves[1].p3 += QPointF(0.0, 4.0);
             s.curves[2].p0 += QPointF(0.0, 4.0);
         },
         [](const MorphStrokeDelta& k) {
             ASSERT_EQ(k.cubics.size(), 3u) << "zero entries stay beside the moved ones";
             EXPECT_TRUE(k.cubics[0].isZero());
             EXPECT_EQ(k.cubics[1].p3, QPointF(0.0, 4.0));
             EXPECT_EQ(k.cubics[2].p0, QPointF(0.0, 4.0));
             EXPECT_EQ(k.cubics[1].cp1Offset, QPointF());
             // The second handle of span 1 stayed at its place while its anchor moved, so relative
             // to the anchor it went from about (-3.33, 0) to (-3.33, -4). The offset is
             // nevertheless expected to be zero.
             EXPECT_EQ(k.cubics[1].cp2Offset, QPointF());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Frame base = deltaFrameWithStrokes({deltaStroke("k", 3)});
        Frame edited(base);
        c.edit(deltaFirstStroke(edited));
        std::optional<MorphStrokeDelta> k = deltaOnlyStroke(morphComputeDelta(base, edited));
        // Fatal, because the id check and the row's own checks read through the optional.
        ASSERT_TRUE(k.has_value());
        EXPECT_EQ(k->id, QStringLiteral("k"));
        c.check(*k);
    }
}

TEST(MorphComputeDelta, HoleSpanDeltasOnlyWhereContoursMatch)
{
    DrawingStroke stroke = deltaStroke("k", 2);
    // Two contours of two spans each, going out along a line and back again, so each contour ends
    // where it began.
    stroke.holeContours = {{deltaStraightSpan(0, 1), deltaStraightSpan(1, 0)},
                           {deltaStraightSpan(2, 3), deltaStraightSpan(3, 2)}};
    Frame base = deltaFrameWithStrokes({stroke});
    Frame edited(base);
    deltaFirstStroke(edited).holeContours[1][0].p0 += QPointF(0.5, 0.0);
    std::optional<MorphStrokeDelta> k = deltaOnlyStroke(morphComputeDelta(base, edited));
    ASSERT_TRUE(k.has_value());
    ASSERT_EQ(k->holes.size(), 2u) << "one entry per contour once any span moved";
    // Contour 0 did not move but still gets its two entries, so that contours and spans can be
    // found by index.
    EXPECT_EQ(k->holes[0].size(), 2u);
    ASSERT_EQ(k->holes[1].size(), 2u);
    EXPECT_EQ(k->holes[1][0].p0, QPointF(0.5, 0.0));
    EXPECT_TRUE(k->cubics.empty());

    // A contour with another span count gets an empty list; another contour count, no holes.
    Frame split(base);
    // Contour 0 now has three spans against two, while the number of contours still agrees.
    deltaFirstStroke(split).holeContours[0].push_back(deltaStraightSpan(0, 0));
    // A change in the other contour shows that a mismatch in one does not stop its neighbour from
    // being measured.
    deltaFirstStroke(split).holeContours[1][0].p0 += QPointF(0.5, 0.0);
    k = deltaOnlyStroke(morphComputeDelta(base, split));
    ASSERT_TRUE(k.has_value());
    ASSERT_EQ(k->holes.size(), 2u);
    EXPECT_TRUE(k->holes[0].empty());
    EXPECT_EQ(k->holes[1].size(), 2u);

    Frame extra(base);
    deltaFirstStroke(extra).holeContours.push_back({deltaStraightSpan(5, 6)});
    // The same move as before, in a contour whose span count still matches, but with three
    // contours against two it is not recorded, and nothing else differs.
    deltaFirstStroke(extra).holeContours[1][0].p0 += QPointF(0.5, 0.0);
    EXPECT_TRUE(morphTargetIsEmpty(morphComputeDelta(base, extra)));
}

TEST(MorphComputeDelta, StrokesPairByIdAndKeepTheEditedOrder)
{
    Frame base =
        deltaFrameWithStrokes({deltaStroke("a", 1), deltaStroke("b", 1), deltaStroke("", 1)});
    Frame edited =
        deltaFrameWithStrokes({deltaStroke("b", 1), deltaStroke("a", 1), deltaStroke("c", 1)});
    // Stroke "b" stands first here and second in the base. Pairing by position would measure it
    // against "a" and record the change under the wrong stroke.
    deltaSegment(edited).drawingStrokes[0].thickness = 9.0; // "b"
    const MorphTarget target = morphComputeDelta(base, edited);
    ASSERT_EQ(target.figures.size(), 1u);
    ASSERT_EQ(target.figures[0].segments.size(), 1u);
    const MorphSegmentDelta& s = target.figures[0].segments[0];
    // Stroke "a" is unchanged and "c" has no partner in the base, so neither gets a delta; "b"
    // went from 4 to 9.
    ASSERT_EQ(s.strokes.size(), 1u);
    EXPECT_EQ(s.strokes[0].id, QStringLiteral("b"));
    EXPECT_DOUBLE_EQ(s.strokes[0].thickness, 5.0);
    ASSERT_TRUE(s.strokeOrder.present());
    // The order lists the edited strokes, including "c", which has no delta of its own.
    EXPECT_EQ(*s.strokeOrder.value, (std::vector<QString>{QStringLiteral("b"), QStringLiteral("a"),
                                                          QStringLiteral("c")}));
}

TEST(MorphCubicDeltaBetween, RebuildsTheEditedHandlesFromTheEditedAnchors)
{
    // Handles are measured from their own anchor, cp1 from p0 and cp2 from p3. Here cp2 gives (-3,
    // 1) and in the edited span (3, 4), so its length and its direction both change, while cp1
    // changes direction alone.
    ThickCubic s;
    s.p0 = QPointF(0, 0);
    s.cp1 = QPointF(3, 4);
    s.cp2 = QPointF(7, 1);
    s.p3 = QPointF(10, 0);
    ThickCubic t;
    t.p0 = QPointF(1, 2);
    t.cp1 = QPointF(-2, 6);
    t.cp2 = QPointF(12, 9);
    t.p3 = QPointF(9, 5);
    t.pressure0 = 0.5;
    t.pressure1 = 2.0;
    const MorphCubicDelta d = morphCubicDeltaBetween(s, t);
    // Out-handle (3, 4) -> (-3, 4): length 5 both, angle from atan2(4, 3) to atan2(4, -3).
    EXPECT_NEAR(d.cp1Length, 0.0, 1e-12);
    // About 126.87 - 53.13 = 73.74 degrees, or 1.287 radians, which is under half a turn and so
    // needs no wrapping.
    EXPECT_NEAR(d.cp1Angle, std::atan2(4.0, -3.0) - std::atan2(4.0, 3.0), 1e-12);
    // Pressures are plain differences from a default of 1: 0.5 - 1 and 2 - 1.
    EXPECT_DOUBLE_EQ(d.pressure0, -0.5);
    EXPECT_DOUBLE_EQ(d.pressure1, 1.0);
    // The delta is applied in place, so it works on a copy of the base span; the result has to
    // match the edited span in all four points.
    ThickCubic rebuilt = s;
    morphApplyCubicDelta(rebuilt, d);
    for (const auto& [got, want] : {std::pair{rebuilt.p0, t.p0}, std::pair{rebuilt.cp1, t.cp1},
                                    std::pair{rebuilt.cp2, t.cp2}, std::pair{rebuilt.p3, t.p3}}) {
        // Compared with a tolerance because the handles go through a length and an angle and back,
        // which rounds.
        EXPECT_NEAR(got.x(), want.x(), 1e-9);
        EXPECT_NEAR(got.y(), want.y(), 1e-9);
    }

    // A handle that turns from +170 to -170 degrees turns 20 degrees, not -340.
    ThickCubic a = s;
    // p0 is the origin, so cp1 is itself the handle vector, here of length 1 at 170 degrees.
    a.cp1 = QPointF(std::cos(170 * std::numbers::pi / 180), std::sin(170 * std::numbers::pi / 180));
    ThickCubic b = a;
    // Changing the sign of y mirrors the handle across the x axis, from 170 to -170 degrees, with
    // its length unchanged. The raw difference of -340 then becomes 20 when a full turn is added.
    b.cp1 = QPointF(a.cp1.x(), -a.cp1.y());
    EXPECT_NEAR(morphCubicDeltaBetween(a, b).cp1Angle, 20 * std::numbers::pi / 180, 1e-9);
}
