// Evaluating a channel at a slider value (its stops blended, the rest position an empty stop where
// none sits there), blending and summing targets, and resolving a weight map on a drawing.
#include "morph/morph_evaluate.h"

#include "model/frame.h"
#include "morph/morph_apply.h"
#include "morph/morph_signature.h"

#include <gtest/gtest.h>

namespace {

// A target moving figure 1 by (x, 0) and scaling it by s.
MorphTarget moving(double x, double s = 0.0)
{
    MorphFigureDelta f;
    f.id = 1;
    f.location = QPointF(x, 0.0);
    f.scale = s;
    MorphTarget target;
    target.figures.push_back(f);
    return target;
}

// How far a target moves figure 1 (0 when it names no figure 1).
double movedX(const MorphTarget& target)
{
    for (const MorphFigureDelta& f : target.figures)
        if (f.id == 1)
            return f.location.x();
    return 0.0;
}

MorphChannel channelOf(double minimum, double maximum,
                       std::initializer_list<std::pair<double, MorphTarget>> stops,
                       const char* name = "Smile")
{
    MorphChannel channel;
    channel.name = QString::fromLatin1(name);
    channel.minimum = minimum;
    channel.maximum = maximum;
    for (const auto& [position, target] : stops)
        channel.stops.push_back({position, target});
    return channel;
}

TEST(MorphEvaluateChannel, ValuesBetweenStopsBlendAndTheRestPositionIsAnEmptyStop)
{
    const MorphTarget a = moving(10.0, 0.2);
    const MorphTarget b = moving(30.0, 0.6);
    struct Case
    {
        const char* name;
        MorphChannel channel;
        double value;
        double expectedX;
    };
    const Case cases[] = {
        {"no stops", channelOf(0, 1, {}), 0.7, 0.0},
        {"B at 1, value 0", channelOf(0, 1, {{1.0, b}}), 0.0, 0.0},
        {"B at 1, value 0.5: half of B", channelOf(0, 1, {{1.0, b}}), 0.5, 15.0},
        {"B at 1, value 1", channelOf(0, 1, {{1.0, b}}), 1.0, 30.0},
        {"B at 1, value 5: no extrapolation", channelOf(0, 1, {{1.0, b}}), 5.0, 30.0},
        {"A .5 B 1, value .75: midpoint", channelOf(0, 1, {{0.5, a}, {1.0, b}}), 0.75, 20.0},
        {"A .5 B 1, value .25: half of A", channelOf(0, 1, {{0.5, a}, {1.0, b}}), 0.25, 5.0},
        {"A .5 B 1, value .49995: A", channelOf(0, 1, {{0.5, a}, {1.0, b}}), 0.49995, 10.0},
        {"A .5 B 1, value .50009: A", channelOf(0, 1, {{0.5, a}, {1.0, b}}), 0.50009, 10.0},
        {"A .5 B 1, value .00005: empty", channelOf(0, 1, {{0.5, a}, {1.0, b}}), 0.00005, 0.0},
        // Rest 0.2 holds A itself: no empty stop is added, so 0.6 lies between A and B.
        {"rest stop, at .2", channelOf(0.2, 1, {{0.2, a}, {1.0, b}}), 0.2, 10.0},
        {"rest stop, at .2001", channelOf(0.2, 1, {{0.2, a}, {1.0, b}}), 0.2001, 10.0},
        {"rest stop, below the range", channelOf(0.2, 1, {{0.2, a}, {1.0, b}}), -3.0, 10.0},
        {"rest stop, at .6", channelOf(0.2, 1, {{0.2, a}, {1.0, b}}), 0.6, 20.0},
        // Two stops closer than 1e-4 blend at t = 0; without C the value is at the last stop.
        {"A .5 B .50005 C 1", channelOf(0, 1, {{0.5, a}, {0.50005, b}, {1.0, moving(90)}}), 0.50002,
         10.0},
        {"A .5 B .50005", channelOf(0, 1, {{0.5, a}, {0.50005, b}}), 0.50002, 30.0},
        // -1..1 with stops at both ends: the empty stop sits at 0.
        {"-1..1, value -.5: half of C", channelOf(-1, 1, {{-1.0, moving(-40)}, {1.0, b}}), -0.5,
         -20.0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(movedX(morphEvaluateChannel(c.channel, c.value)), c.expectedX) << c.name;

    EXPECT_EQ(morphEvaluateChannel(channelOf(0, 1, {}), 0.7), MorphTarget()) << "empty target";
    EXPECT_EQ(morphEvaluateChannel(channelOf(0, 1, {{0.5, a}, {1.0, b}}), 0.49995), a)
        << "exactly A";
    EXPECT_EQ(morphEvaluateChannel(channelOf(0, 1, {{1.0, b}}), 5.0), b) << "exactly B";
}

TEST(MorphTargetLerp, ColourChannelsRoundHalvesAwayFromZero)
{
    struct Case
    {
        std::int32_t a, b;
        double t;
        std::int32_t expected;
    };
    const Case cases[] = {{0, 255, 0.5, 128},
                          {-1, 0, 0.5, -1},
                          {0, -255, 0.5, -128},
                          {10, 20, 0.25, 13},
                          {0, 3, 0.5, 2}};
    for (const Case& c : cases) {
        MorphFigureDelta a;
        a.id = 1;
        a.fillColor = {c.a, 0, 0, 0};
        MorphFigureDelta b = a;
        b.fillColor = {c.b, 0, 0, 0};
        EXPECT_EQ(morphFigureDeltaLerp(a, b, c.t).fillColor.red, c.expected)
            << c.a << " to " << c.b << " at " << c.t;
    }
}

// Two targets whose every discrete choice differs, for figure 1, segment 2, stroke "k".
MorphTarget choosing(int which)
{
    MorphStrokeDelta k;
    k.id = QStringLiteral("k");
    k.filled.value = which == 1;
    k.closed.value = which == 1;
    k.joinStyle.value = which;
    k.fillPaintMode.value = which;
    MorphSegmentDelta s;
    s.id = 2;
    s.bezierHandleMode.value = which;
    s.strokeOrder.value = std::vector<QString>{QString::number(which)};
    s.groupFrame.value = which;
    s.imageIndex.value = which;
    s.strokes = {k};
    MorphFigureDelta f;
    f.id = 1;
    f.location = QPointF(10.0 * which, 0.0);
    f.segmentOrder.value = std::vector<std::int32_t>{which};
    f.segments = {s};
    MorphTarget target;
    target.figures = {f};
    target.figureOrder.value = std::vector<std::int32_t>{which};
    return target;
}

TEST(MorphTargetLerp, FlagsSwitchHalfWayAndOrdersOnlyAtTheEnd)
{
    const MorphTarget a = choosing(0);
    const MorphTarget b = choosing(1);
    struct Case
    {
        double t;
        int flags;  // whose handle mode and stroke flags
        int orders; // whose orders, clip frame and image index
    };
    for (const Case& c :
         {Case{0.49, 0, 0}, Case{0.5, 1, 0}, Case{0.9998, 1, 0}, Case{0.9999, 1, 1}}) {
        const MorphTarget out = morphTargetLerp(a, b, c.t);
        ASSERT_EQ(out.figures.size(), 1u);
        const MorphFigureDelta& f = out.figures[0];
        const MorphSegmentDelta& s = f.segments.at(0);
        const MorphStrokeDelta& k = s.strokes.at(0);
        EXPECT_EQ(*s.bezierHandleMode.value, c.flags) << c.t;
        EXPECT_EQ(*k.filled.value, c.flags == 1) << c.t;
        EXPECT_EQ(*k.closed.value, c.flags == 1) << c.t;
        EXPECT_EQ(*k.joinStyle.value, c.flags) << c.t;
        EXPECT_EQ(*k.fillPaintMode.value, c.flags) << c.t;
        EXPECT_EQ(*out.figureOrder.value, std::vector<std::int32_t>{c.orders}) << c.t;
        EXPECT_EQ(*f.segmentOrder.value, std::vector<std::int32_t>{c.orders}) << c.t;
        EXPECT_EQ(*s.strokeOrder.value, std::vector<QString>{QString::number(c.orders)}) << c.t;
        EXPECT_EQ(*s.groupFrame.value, c.orders) << c.t;
        EXPECT_EQ(*s.imageIndex.value, c.orders) << c.t;
        EXPECT_DOUBLE_EQ(f.location.x(), 10.0 * c.t);
        EXPECT_EQ(s.bezierHandleMode.weight, 0.0);
    }
}

TEST(MorphTargetLerp, RecordsOnlyOneSideHasBlendFromZero)
{
    MorphTarget a = moving(10.0);
    MorphTarget b;
    MorphFigureDelta other;
    other.id = 5;
    other.rotation = 2.0;
    other.segmentOrder.value = std::vector<std::int32_t>{3};
    MorphSegmentDelta s;
    s.id = 7;
    s.length = 8.0;
    MorphStrokeDelta k;
    k.id = QStringLiteral("k");
    k.cubicCount = 3;
    k.cubics.resize(3);
    k.cubics[2].pressure1 = 1.0;
    k.holes = {{}, std::vector<MorphCubicDelta>(2)};
    k.holes[1][1].p3 = QPointF(4.0, 0.0);
    s.strokes = {k};
    other.segments = {s};
    b.figures = {other};
    const MorphTarget out = morphTargetLerp(a, b, 0.25);
    ASSERT_EQ(out.figures.size(), 2u);
    EXPECT_EQ(out.figures[0].id, 1);
    EXPECT_DOUBLE_EQ(out.figures[0].location.x(), 7.5) << "a's figure against zero";
    EXPECT_EQ(out.figures[1].id, 5);
    EXPECT_DOUBLE_EQ(out.figures[1].rotation, 0.5);
    EXPECT_FALSE(out.figures[1].segmentOrder.value) << "the zero delta's order below 0.9999";
    const MorphSegmentDelta& seg = out.figures[1].segments.at(0);
    EXPECT_EQ(seg.id, 7);
    EXPECT_DOUBLE_EQ(seg.length, 2.0);
    const MorphStrokeDelta& stroke = seg.strokes.at(0);
    EXPECT_EQ(stroke.id, QStringLiteral("k"));
    EXPECT_EQ(stroke.cubicCount, 3);
    ASSERT_EQ(stroke.cubics.size(), 3u);
    EXPECT_DOUBLE_EQ(stroke.cubics[2].pressure1, 0.25);
    ASSERT_EQ(stroke.holes.size(), 2u);
    ASSERT_EQ(stroke.holes[1].size(), 2u);
    EXPECT_DOUBLE_EQ(stroke.holes[1][1].p3.x(), 1.0);
}

// ---- resolving weights on a drawing -----------------------------------------------------------

// Figure 1 at the origin, with the given channels.
Frame drawingWith(std::initializer_list<MorphChannel> channels)
{
    Figure figure;
    figure.id = 1;
    Figure second;
    second.id = 2;
    Frame frame;
    frame.figures = {figure, second};
    frame.morphChannels = channels;
    return frame;
}

TEST(MorphResolveFrameTarget, ChannelsAddTheirChangesInFull)
{
    // Two channels with the same stop at activation 1 double it; a third at rest adds nothing.
    Frame frame = drawingWith({channelOf(0, 1, {{1.0, moving(10.0)}}, "A"),
                               channelOf(0, 1, {{1.0, moving(10.0)}}, "B"),
                               channelOf(0, 1, {{1.0, moving(50.0)}}, "C")});
    const MorphWeightMap weights{{"A", 1.0}, {"B", 1.0}, {"C", 0.0}};
    EXPECT_DOUBLE_EQ(movedX(morphResolveFrameTarget(frame, weights)), 20.0);
    ASSERT_TRUE(morphApplyWeightsToFrame(frame, weights));
    EXPECT_EQ(frame.figures[0].location, QPointF(20.0, 0.0));
    EXPECT_EQ(frame.figures[1].location, QPointF(0.0, 0.0));
}

TEST(MorphResolveFrameTarget, DiscreteChoicesComeFromTheStrongestContributor)
{
    // The first channel keeps a choice on equal weights.
    Frame tie = drawingWith(
        {channelOf(0, 1, {{1.0, choosing(1)}}, "A"), channelOf(0, 1, {{1.0, choosing(2)}}, "B")});
    const MorphTarget both = morphResolveFrameTarget(tie, {{"A", 1.0}, {"B", 1.0}});
    EXPECT_EQ(*both.figureOrder.value, std::vector<std::int32_t>{1});
    EXPECT_EQ(*both.figures[0].segments[0].groupFrame.value, 1);
    EXPECT_DOUBLE_EQ(both.figures[0].location.x(), 30.0);
    // A later one takes it only with a greater weight (a stop at 0.4 evaluated there enters
    // with weight 0.4).
    const Frame weakFirst = drawingWith(
        {channelOf(0, 1, {{0.4, choosing(1)}}, "A"), channelOf(0, 1, {{1.0, choosing(2)}}, "B")});
    const MorphTarget stronger = morphResolveFrameTarget(weakFirst, {{"A", 0.4}, {"B", 1.0}});
    EXPECT_EQ(*stronger.figureOrder.value, std::vector<std::int32_t>{2});
    const Frame weakLast = drawingWith(
        {channelOf(0, 1, {{1.0, choosing(1)}}, "A"), channelOf(0, 1, {{0.4, choosing(2)}}, "B")});
    const MorphTarget weaker = morphResolveFrameTarget(weakLast, {{"A", 1.0}, {"B", 0.4}});
    EXPECT_EQ(*weaker.figureOrder.value, std::vector<std::int32_t>{1});

    // A stop at 1.0 at value 0.5: half its numbers arrive, its handle mode and stroke flags
    // (picked at t = 0.5) do not, since the weight 0.5 is not above 0.5; at 0.51 they do.
    Frame one = drawingWith({channelOf(0, 1, {{1.0, choosing(1)}})});
    const MorphTarget half = morphResolveFrameTarget(one, {{"Smile", 0.5}});
    const MorphSegmentDelta& s = half.figures.at(0).segments.at(0);
    EXPECT_DOUBLE_EQ(half.figures[0].location.x(), 5.0);
    EXPECT_FALSE(s.bezierHandleMode.value);
    EXPECT_FALSE(s.strokes.at(0).filled.value);
    EXPECT_FALSE(s.strokes.at(0).joinStyle.value);
    const MorphTarget more = morphResolveFrameTarget(one, {{"Smile", 0.51}});
    EXPECT_EQ(*more.figures.at(0).segments.at(0).bezierHandleMode.value, 1);
    EXPECT_TRUE(*more.figures.at(0).segments.at(0).strokes.at(0).filled.value);
}

TEST(MorphApplyWeightsToFrame, WeightsThatReachNoChannelLeaveTheDrawingAlone)
{
    struct Case
    {
        const char* name;
        MorphChannel channel;
        MorphWeightMap weights;
    };
    MorphChannel narrow = channelOf(0, 1, {{0.0, moving(10.0)}});
    narrow.maximum = 1e-10; // a span below 1e-9 never contributes
    const Case cases[] = {
        {"a name the drawing lacks", channelOf(0, 1, {{1.0, moving(10.0)}}), {{"Frown", 1.0}}},
        {"an empty map", channelOf(0, 1, {{1.0, moving(10.0)}}), {}},
        {"at rest", channelOf(0, 1, {{1.0, moving(10.0)}}), {{"Smile", 0.0}}},
        {"names are case-sensitive", channelOf(0, 1, {{1.0, moving(10.0)}}), {{"smile", 1.0}}},
        {"no stops", channelOf(0, 1, {}), {{"Smile", 1.0}}},
        {"a range too narrow", narrow, {{"Smile", 1e-10}}},
    };
    for (const Case& c : cases) {
        Frame frame = drawingWith({c.channel});
        const Frame source = frame;
        EXPECT_TRUE(morphFrameIsAtRest(frame, c.weights)) << c.name;
        EXPECT_FALSE(morphApplyWeightsToFrame(frame, c.weights)) << c.name;
        EXPECT_TRUE(frame.figures.sharesElement(0, source.figures, 0)) << c.name << ": copied";
        EXPECT_EQ(std::as_const(frame).figures[0].location, QPointF(0.0, 0.0)) << c.name;
    }
    const Frame frame = drawingWith({channelOf(0, 1, {{1.0, moving(10.0)}})});
    EXPECT_FALSE(morphFrameIsAtRest(frame, {{"Smile", 0.5}}));
    EXPECT_TRUE(morphFrameIsAtRest(frame, {{"Smile", -1.0}})) << "clamped to the rest position";
}

TEST(MorphMatchedWeightSignature, OnlyTheFramesOwnChannelsCount)
{
    const Frame none = drawingWith({});
    EXPECT_EQ(morphMatchedWeightSignature(none, {{"Smile", 0.7}}), 0x14650fb0739d0383ULL);
    const Frame withSmile = drawingWith({channelOf(0, 1, {}, "Smile")});
    EXPECT_EQ(morphMatchedWeightSignature(withSmile, {}), 0x14650fb0739d0383ULL);
    const std::uint64_t smile = morphMatchedWeightSignature(withSmile, {{"Smile", 0.7}});
    EXPECT_NE(smile, 0x14650fb0739d0383ULL) << "a channel without stops is mixed in too";
    EXPECT_EQ(morphMatchedWeightSignature(withSmile, {{"Smile", 0.7}, {"Frown", 0.3}}), smile)
        << "a name the frame lacks takes no part";
    EXPECT_NE(morphMatchedWeightSignature(withSmile, {{"Smile", 0.8}}), smile);
    EXPECT_EQ(morphMatchedWeightSignature(withSmile, {{"Smile", 0.70004}}), smile)
        << "thousandths decide";
    EXPECT_NE(morphMatchedWeightSignature(withSmile, {{"Smile", 0.0}}), 0x14650fb0739d0383ULL)
        << "a weight of 0 is mixed in";
}

} // namespace
