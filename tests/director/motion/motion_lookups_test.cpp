// The driven figure's segment list, its clips' morph channels and the key frame a take writes.
#include "director/motion_scene.h"

#include "director/faces/generated_faces.h"
#include "director/undo/undo.h"
#include "model/group.h"

using namespace vkmotion;

namespace {

using MotionLookups = MotionScene;

MorphChannel channel(const QString& name)
{
    MorphChannel c;
    c.name = name;
    return c;
}

TEST_F(MotionLookups, SegmentChoicesAndMorphChannels)
{
    Group clip;
    clip.id = 40;
    clip.name = QStringLiteral("  Head clip ");
    clip.layers.assign(2, Layer());
    clip.layers[0].frames[0].morphChannels = {channel(QStringLiteral("Smile")),
                                              channel(QStringLiteral("Blink"))};
    clip.layers[0].frames[3].morphChannels = {channel(QStringLiteral("smile")),
                                              channel(QStringLiteral("Smile"))};
    clip.layers[1].frames[1].morphChannels = {channel(QStringLiteral("Nod"))};
    d.groups.push_back(clip);

    Figure figure = figureOf(1, {bone(1, -1, 0), bone(2, 1, 0), bone(3, 1, 0)});
    figure.segments[1].segGroupId = 40;
    Segment marker;
    marker.id = Figure::polyfillMarkerSegmentId(5);
    marker.polyfillMarker = true;
    marker.markerPolyfillId = 5;
    figure.segments.insert(figure.segments.begin() + 1, marker);
    stage(figure);

    const std::vector<std::pair<int, QString>> expected = {{1, QStringLiteral("Segment 1")},
                                                           {2, d.clipDisplayName(40).trimmed()},
                                                           {3, QStringLiteral("Segment 3")}};
    EXPECT_EQ(motionSegmentChoices(d), expected);
    EXPECT_FALSE(expected[1].second.startsWith(u' '));

    EXPECT_EQ(motionMorphChannels(d, 2),
              (QStringList{QStringLiteral("Smile"), QStringLiteral("Blink"),
                           QStringLiteral("smile"), QStringLiteral("Nod")}));
    EXPECT_TRUE(motionMorphChannels(d, 1).isEmpty()); // no clip
    EXPECT_TRUE(motionMorphChannels(d, 9).isEmpty()); // no such segment

    // Picking a blink segment fills an empty channel name with the clip's first channel; an
    // expression keeps a channel the clip has and takes the first one otherwise.
    MotionBinding& b = d.motionBindingFor(1);
    armMotionFace(d, 3);
    assignMotionSegment(d, 2);
    EXPECT_EQ(b.blink, 2);
    EXPECT_EQ(b.blinkChannel, QStringLiteral("Smile"));
    b.turnChannel = QStringLiteral("Mine");
    armMotionFace(d, 4);
    assignMotionSegment(d, 2);
    EXPECT_EQ(b.turnChannel, QStringLiteral("Mine"));
    b.expressions = {{-1, QStringLiteral("Nod"), 0, 90}, {-1, QStringLiteral("Gone"), 0, 90}};
    armMotionExpression(d, 0);
    assignMotionSegment(d, 2);
    EXPECT_EQ(b.expressions[0].channel, QStringLiteral("Nod"));
    armMotionExpression(d, 1);
    assignMotionSegment(d, 2);
    EXPECT_EQ(b.expressions[1].channel, QStringLiteral("Smile"));
    armMotionExpression(d, 1);
    assignMotionSegment(d, 1);
    EXPECT_EQ(b.expressions[1].segment, 1);
    EXPECT_TRUE(b.expressions[1].channel.isEmpty());
    d.groups.pop_back();
}

TEST_F(MotionLookups, TheContentKeyAFrameWritesInto)
{
    const Figure figure = figureOf(1, {bone(1, -1, 0)});
    stage(figure);
    d.layers[0].frames[0].tweenType = 1; // linear, so the in-between differs from both keys
    Frame later;
    Figure turned = figure;
    turned.segments[0].angle = deg(80);
    later.figures.push_back(turned);
    d.layers[0].frames[10] = later;
    Frame clipOnly;
    clipOnly.clipOnlyChange = true;
    d.layers[0].frames[14] = clipOnly;
    const std::size_t undos = Undo::instance().undos().size();

    EXPECT_EQ(motionContentKey(d, 3, 0, 1), nullptr);  // no such layer
    EXPECT_EQ(motionContentKey(d, 0, -1, 1), nullptr); // before the first frame
    EXPECT_EQ(motionContentKey(d, 0, 0, 7), nullptr);  // no such figure
    EXPECT_EQ(motionContentKey(d, 0, 0, 1), &d.layers[0].frames[0]);

    // Inside the tween: a key is inserted from the in-between, without an undo step of its own.
    const Frame between = d.getFinalFrame(5, 0, true);
    Frame* key = motionContentKey(d, 0, 5, 1);
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key, &d.layers[0].frames[5]);
    EXPECT_DOUBLE_EQ(key->findFigure(1)->segments[0].angle,
                     between.findFigure(1)->segments[0].angle);
    EXPECT_GT(key->findFigure(1)->segments[0].angle, 0.0);
    EXPECT_LT(key->findFigure(1)->segments[0].angle, deg(80));
    EXPECT_EQ(Undo::instance().undos().size(), undos);
    EXPECT_EQ(d.activeLayer, 0);

    // Past the last content key the held pose becomes a key; a clip-only key there is replaced.
    key = motionContentKey(d, 0, 14, 1);
    ASSERT_NE(key, nullptr);
    EXPECT_FALSE(key->clipOnlyChange);
    EXPECT_DOUBLE_EQ(key->findFigure(1)->segments[0].angle, deg(80));
    key = motionContentKey(d, 0, 20, 1);
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(d.layers[0].frames.count(20), 1u);
    EXPECT_EQ(Undo::instance().undos().size(), undos);
}

TEST_F(MotionLookups, TheMouthWindowOpensForABoundMouthTheFigureStillHas)
{
    std::vector<bool> opened;
    const MouthWindowOpener kept = mouthWindowOpener();
    mouthWindowOpener() = [&opened](Director&, bool forSelection) {
        opened.push_back(forSelection);
    };
    MainWindowLink* window = d.mainWindow;
    d.mainWindow = &rig.mainWindow;
    stage(figureOf(1, {bone(1, -1, 0), bone(2, 1, 0)}));

    d.openMouthWindow(false); // no binding: nothing opens, and none is made
    EXPECT_TRUE(d.motionBindings.empty());
    MotionBinding& b = d.motionBindingFor(1);
    d.openMouthWindow(false); // no mouth segment
    b.mouth = 9;
    d.openMouthWindow(false); // a mouth the figure no longer has
    EXPECT_TRUE(opened.empty());
    b.mouth = 2;
    d.openMouthWindow(false);
    d.openMouthWindow(true);
    EXPECT_EQ(opened, (std::vector<bool>{false, true}));

    // Assigning the mouth segment opens the window for it.
    armMotionFace(d, 6);
    assignMotionSegment(d, 1);
    EXPECT_EQ(b.mouth, 1);
    EXPECT_EQ(opened, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(armedMotionFace(d), 0);

    d.mainWindow = window;
    mouthWindowOpener() = kept;
}

} // namespace
