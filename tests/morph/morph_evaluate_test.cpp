// Evaluating a channel at a slider value (its stops blended, the rest position an empty stop where
// none sits there), blending and summing targets, and resolving a weight map on a drawing.
#include "morph/morph_evaluate.h"

#include "model/frame.h"
#include "morph/morph_apply.h"
#include "morph/morph_signature.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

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

// ---- the resolution against its definition ----------------------------------------------------

// The weights resolved as defined, one step after the other: every contributing channel
// evaluated into a target of its own and that target accumulated, in channel order.
MorphTarget resolvedStepByStep(const Frame& frame, const MorphWeightMap& weights)
{
    MorphTarget sum;
    for (const MorphChannel& channel : frame.morphChannels) {
        const auto found = weights.find(channel.name);
        if (channel.stops.empty() || found == weights.end())
            continue;
        const double rest = channel.restPosition();
        if (std::max(std::fabs(channel.minimum - rest), std::fabs(channel.maximum - rest)) < 1e-9)
            continue;
        const double a = morphChannelActivation(channel, found->second);
        if (!(a > 1e-9))
            continue;
        morphTargetAccumulate(sum, morphEvaluateChannel(channel, found->second), std::min(1.0, a));
    }
    return sum;
}

// A stroke change of stroke `id` on figure 1, segment 2: `spans` span deltas moving p0 by
// (scale, scale * j) and turning the out-handle by scale / 10, optional hole contours of the
// given lengths (each entry moving p3 by scale), a thickness and a fill paint change of `stops`
// entries.
MorphStrokeDelta strokeChange(const char* id, double scale, int spans,
                              std::initializer_list<int> holes = {}, int stops = 0)
{
    MorphStrokeDelta k;
    k.id = QString::fromLatin1(id);
    k.cubicCount = spans;
    for (int j = 0; j < spans; ++j) {
        MorphCubicDelta c;
        c.p0 = QPointF(scale, scale * j);
        c.cp1Angle = scale / 10.0;
        c.cp1Length = scale;
        c.pressure1 = -scale;
        k.cubics.push_back(c);
    }
    for (int length : holes) {
        std::vector<MorphCubicDelta> hole(static_cast<std::size_t>(length));
        for (MorphCubicDelta& c : hole)
            c.p3 = QPointF(scale, -scale);
        k.holes.push_back(hole);
    }
    k.thickness = scale;
    k.color = {int(10 * scale), 0, -int(5 * scale), 0};
    for (int i = 0; i < stops; ++i)
        k.fillGradient.stops.push_back({0.1 * scale, {int(3 * scale), 0, 0, 0}});
    k.fillGradient.angle = 5.0 * scale;
    return k;
}

// A target of figure 1 (moved and with a fill paint change) whose segment 2 holds the strokes.
MorphTarget strokesTarget(std::initializer_list<MorphStrokeDelta> strokes, double scale,
                          std::int32_t segmentId = 2)
{
    MorphSegmentDelta s;
    s.id = segmentId;
    s.length = scale;
    s.strokeGradient.angle = scale;
    s.strokeGradient.stops = {{0.05 * scale, {1, 2, 3, 4}}};
    s.strokes = strokes;
    MorphFigureDelta f;
    f.id = 1;
    f.location = QPointF(scale, 0.0);
    f.fillGradient.stops = {{0.0, {int(scale), 0, 0, 0}}, {0.1, {0, 0, 0, 0}}};
    f.segments = {s};
    MorphTarget target;
    target.figures = {f};
    return target;
}

TEST(MorphResolveFrameTarget, TheResolutionIsTheSumOfTheChannelsEvaluatedOneByOne)
{
    const MorphTarget a =
        strokesTarget({strokeChange("k", 1.0, 3), strokeChange("m", 2.0, 2)}, 1.0);
    const MorphTarget b = strokesTarget({strokeChange("k", 3.0, 4, {2, 1}, 2)}, 4.0);
    // Two strokes of one id in one change, and a stroke and a segment only one stop has.
    const MorphTarget twice =
        strokesTarget({strokeChange("k", 1.0, 2), strokeChange("k", 0.5, 3, {1})}, 2.0);
    MorphTarget other = strokesTarget({strokeChange("n", 1.5, 2, {3}, 1)}, 0.5, 3);
    other.figures[0].segments.push_back(
        strokesTarget({strokeChange("k", 1.0, 1)}, 1.0).figures[0].segments[0]);
    other.figureOrder.value = std::vector<std::int32_t>{2, 1};
    MorphTarget chooses = choosing(1);

    struct Case
    {
        const char* name;
        std::vector<MorphChannel> channels;
        MorphWeightMap weights;
    };
    const Case cases[] = {
        {"between two stops", {channelOf(0, 1, {{0.5, a}, {1.0, b}})}, {{"Smile", 0.7}}},
        {"between the rest and a stop", {channelOf(0, 1, {{0.5, a}, {1.0, b}})}, {{"Smile", 0.2}}},
        {"at a stop", {channelOf(0, 1, {{0.5, a}, {1.0, b}})}, {{"Smile", 0.5}}},
        {"at the last stop", {channelOf(0, 1, {{0.5, a}, {1.0, b}})}, {{"Smile", 1.0}}},
        {"records one stop lacks", {channelOf(0, 1, {{0.5, other}, {1.0, b}})}, {{"Smile", 0.8}}},
        {"strokes of one id in one change", {channelOf(0, 1, {{1.0, twice}})}, {{"Smile", 0.6}}},
        {"several channels on the same strokes",
         {channelOf(0, 1, {{0.5, a}, {1.0, b}}, "A"), channelOf(0, 1, {{1.0, twice}}, "B"),
          channelOf(-1, 1, {{-1.0, other}, {1.0, a}}, "C")},
         {{"A", 0.9}, {"B", 0.3}, {"C", -0.4}}},
        {"a blend added to a stop",
         {channelOf(0, 1, {{1.0, b}}, "A"), channelOf(0, 1, {{0.5, a}, {1.0, twice}}, "B")},
         {{"A", 1.0}, {"B", 0.75}}},
        {"choices among blends",
         {channelOf(0, 1, {{1.0, chooses}}, "A"),
          channelOf(0, 1, {{0.5, choosing(2)}, {1.0, a}}, "B")},
         {{"A", 0.55}, {"B", 0.7}}},
        {"one channel at rest, one missing, one without stops",
         {channelOf(0, 1, {{1.0, a}}, "A"), channelOf(0, 1, {{1.0, b}}, "B"),
          channelOf(0, 1, {}, "C"), channelOf(0, 1, {{0.5, a}, {1.0, b}}, "D")},
         {{"A", 0.0}, {"C", 1.0}, {"D", 0.6}}},
    };
    for (const Case& c : cases) {
        Frame frame = drawingWith({});
        frame.morphChannels = c.channels;
        const std::vector<MorphChannel> stored = frame.morphChannels;
        const MorphTarget resolved = morphResolveFrameTarget(frame, c.weights);
        EXPECT_EQ(resolved, resolvedStepByStep(frame, c.weights)) << c.name;
        EXPECT_FALSE(resolved.figures.empty()) << c.name;
        EXPECT_EQ(frame.morphChannels, stored) << c.name << ": the stored stops changed";
    }

    // Worked by hand: A at 0.9 lies 0.8 of the way from a (stop 0.5) to b (stop 1), B at 0.3 is
    // 0.3 of `twice`. Span 1 of stroke k moves p0.y by 1 + (3 - 1) x 0.8 = 2.6 from A and by
    // 0.3 x (1 + 0.5) = 0.45 from B's two strokes of that id; span 2, which B's first stroke
    // lacks, by 2 + (6 - 2) x 0.8 = 5.2 and 0.3 x 0.5 x 2 = 0.3. The holes only b has arrive as
    // 0.8 of them; the one of B's second stroke adds 0.3 x 0.5 to the first entry of the first.
    Frame frame = drawingWith({});
    frame.morphChannels = {channelOf(0, 1, {{0.5, a}, {1.0, b}}, "A"),
                           channelOf(0, 1, {{1.0, twice}}, "B")};
    const MorphTarget sum = morphResolveFrameTarget(frame, {{"A", 0.9}, {"B", 0.3}});
    ASSERT_EQ(sum.figures.size(), 1u);
    const MorphSegmentDelta& segment = sum.figures[0].segments.at(0);
    ASSERT_EQ(segment.strokes.size(), 2u) << "k and m, each once";
    const MorphStrokeDelta& k = segment.strokes[0];
    ASSERT_EQ(k.cubics.size(), 4u);
    EXPECT_NEAR(k.cubics[1].p0.y(), 2.6 + 0.45, 1e-12);
    EXPECT_NEAR(k.cubics[2].p0.y(), 5.2 + 0.3, 1e-12);
    ASSERT_EQ(k.holes.size(), 2u);
    ASSERT_EQ(k.holes[0].size(), 2u);
    EXPECT_NEAR(k.holes[0][0].p3.x(), 0.8 * 3.0 + 0.3 * 0.5, 1e-12);
    EXPECT_NEAR(k.holes[0][1].p3.x(), 0.8 * 3.0, 1e-12);
    EXPECT_NEAR(segment.length, 1.0 + 3.0 * 0.8 + 0.3 * 2.0, 1e-12);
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
