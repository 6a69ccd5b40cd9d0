// A clip instance's morph weights shape what the clip shows: in the resolved clip frames (and their
// cache), in the instance as displayed, and in the bucket's outline of the clip; and the morph
// records of a project file read back in the form they are written, within a bound per file.
#include "director/core/director.h"

#include "bucket_clip_scene.h"
#include "common/test_support.h"
#include "director_fakes.h"
#include "model/group.h"
#include "morph/morph_target_apply.h"

#include <gtest/gtest.h>

#include <QFile>

#include <cmath>
#include <string>

namespace {

using buckettest::clipHost;
using buckettest::ringClip;

constexpr int kRingClip = 7;

// The ring clip with a "Smile" channel whose stop at 1 moves the ring 15 clip units right (each
// anchor moved, the handles travel with them).
Group smilingRingClip()
{
    Group clip = ringClip(kRingClip);
    Frame& key = clip.layers[0].frames[0];
    Figure& ink = key.figures[0];
    ink.segments[0].drawingStrokes[0].id = QStringLiteral("ring");
    MorphStrokeDelta k;
    k.id = QStringLiteral("ring");
    k.cubicCount = 4;
    k.cubics.resize(4);
    for (MorphCubicDelta& c : k.cubics)
        c.p0 = c.p3 = QPointF(15.0, 0.0);
    MorphSegmentDelta s;
    s.id = ink.segments[0].id;
    s.strokes = {k};
    MorphFigureDelta f;
    f.id = ink.id;
    f.segments = {s};
    MorphChannel smile;
    smile.name = QStringLiteral("Smile");
    smile.stops.push_back({1.0, MorphTarget{{f}, {}}});
    key.morphChannels = {smile};
    return clip;
}

// Where the ring's first anchor lies in a resolved clip frame (local x -20 at rest).
double ringStartX(const Frame& content)
{
    return content.figures.at(0).segments.at(0).drawingStrokes.at(0).curves.at(0).p0.x();
}

struct ClipMorphFixture : ::testing::Test
{
    vktest::DirectorRig rig{true};
    Director& d = Director::instance();

    ClipMorphFixture()
    {
        d.layers.assign(1, Layer());
        d.activeLayer = 0;
        d.groups = {smilingRingClip()};
        d.clearMorphCache();
    }
};

TEST_F(ClipMorphFixture, ResolvedClipFramesTakeTheWeightsAndAreCachedByThem)
{
    const Frame* key = d.groups[0].keyAt(0, 0);
    // Whether a resolved frame holds the very figures of another (shared, not rebuilt).
    const auto shares = [](const Frame& a, const Frame& b) {
        return !a.figures.empty() && a.figures.size() == b.figures.size() &&
               a.figures.sharesElement(0, b.figures, 0);
    };
    // At rest, or with weights for channels the clip does not have, the stored key as it is.
    const int atRest = d.resolvedClipFrameBuilds;
    EXPECT_TRUE(shares(d.resolveGroupFrame(kRingClip, 0, MorphWeightMap{}), *key));
    EXPECT_TRUE(shares(d.resolveGroupFrame(kRingClip, 0, MorphWeightMap{{"Smile", 0.0}}), *key));
    EXPECT_TRUE(shares(d.resolveGroupFrame(kRingClip, 0, MorphWeightMap{{"Frown", 1.0}}), *key));
    EXPECT_EQ(d.resolvedClipFrameBuilds, atRest);

    const int builds = d.resolvedClipFrameBuilds;
    const Frame smiling = d.resolveGroupFrame(kRingClip, 0, MorphWeightMap{{"Smile", 1.0}});
    EXPECT_DOUBLE_EQ(ringStartX(smiling), -5.0);
    EXPECT_EQ(d.resolvedClipFrameBuilds, builds + 1);
    EXPECT_DOUBLE_EQ(ringStartX(*key), -20.0) << "the clip's own drawing is untouched";
    // The same weights find the built frame; others build their own.
    EXPECT_TRUE(shares(d.resolveGroupFrame(kRingClip, 0, MorphWeightMap{{"Smile", 1.0}}), smiling));
    EXPECT_TRUE(shares(
        d.resolveGroupFrame(kRingClip, 0, MorphWeightMap{{"Smile", 1.0}, {"Frown", 1.0}}), smiling))
        << "a weight of a channel the clip lacks changes nothing";
    EXPECT_EQ(d.resolvedClipFrameBuilds, builds + 1);
    const Frame half = d.resolveGroupFrame(kRingClip, 0, MorphWeightMap{{"Smile", 0.5}});
    EXPECT_DOUBLE_EQ(ringStartX(half), -12.5);
    EXPECT_EQ(d.resolvedClipFrameBuilds, builds + 2);
}

TEST_F(ClipMorphFixture, AnInBetweenOfTheClipIsShapedByTheChannelsOfItsSpansKey)
{
    // Keys at 0 and 10 with the same ring, tweened between: frame 5 is an in-between.
    Layer& clipLayer = d.groups[0].layers[0];
    clipLayer.frames[0].tweenType = 1;
    clipLayer.frames[10] = clipLayer.frames[0];
    d.clearMorphCache();
    // At rest the ring's first anchor is at -20; Smile at 1 moves every anchor 15 right.
    EXPECT_DOUBLE_EQ(ringStartX(d.resolveGroupFrame(kRingClip, 5, MorphWeightMap{})), -20.0);
    EXPECT_DOUBLE_EQ(ringStartX(d.resolveGroupFrame(kRingClip, 5, MorphWeightMap{{"Smile", 1.0}})),
                     -5.0);
    EXPECT_DOUBLE_EQ(ringStartX(d.resolveGroupFrame(kRingClip, 5, MorphWeightMap{{"Smile", 0.5}})),
                     -12.5);

    // A clip-change diamond at 3 inside the span ends nothing: frame 5 is still shaped by key 0.
    Frame diamond;
    diamond.clipOnlyChange = true;
    clipLayer.frames[3] = diamond;
    d.clearMorphCache();
    EXPECT_DOUBLE_EQ(ringStartX(d.resolveGroupFrame(kRingClip, 5, MorphWeightMap{{"Smile", 1.0}})),
                     -5.0);
}

TEST_F(ClipMorphFixture, AnInstanceShowsTheClipAsItsKeyedWeightsShapeIt)
{
    Figure host = clipHost(kRingClip, -1);
    host.segments[0].morphWeights[QStringLiteral("Smile")] = 1.0;
    d.layers[0].frames[0].figures = {host};
    Frame out;
    int clipFrame = -1;
    ASSERT_TRUE(d.resolveClipInstanceDisplay(0, 0, 0, host.id, 1, kRingClip, out, clipFrame, -1));
    EXPECT_DOUBLE_EQ(ringStartX(out), -5.0);

    d.layers[0].frames[0].figures[0].segments[0].morphWeights.clear();
    ASSERT_TRUE(d.resolveClipInstanceDisplay(0, 0, 0, host.id, 1, kRingClip, out, clipFrame, -1));
    EXPECT_DOUBLE_EQ(ringStartX(out), -20.0);
}

TEST_F(ClipMorphFixture, TweenedWeightsReshapeAnInstanceOnEveryFrameAndOnlyWhatTheyChange)
{
    // The clip gets a second figure no channel names, and a "Turn" channel whose stop at 1
    // lengthens the ring's bone by 10 and turns the first span's out-handle by 0.4 while
    // stretching it by 2. The key carries its render items, as an opened project's keys do.
    Frame& key = d.groups[0].layers[0].frames[0];
    Figure plain;
    plain.id = 31;
    Segment bone;
    bone.id = 1;
    bone.location = QPointF(0.0, 25.0);
    bone.setLengthAndAngle();
    plain.segments.push_back(bone);
    key.figures.push_back(plain);
    MorphCubicDelta turned;
    turned.cp1Angle = 0.4;
    turned.cp1Length = 2.0;
    MorphStrokeDelta k;
    k.id = QStringLiteral("ring");
    k.cubicCount = 4;
    k.cubics = {turned};
    MorphSegmentDelta s;
    s.id = key.figures[0].segments[0].id;
    s.length = 10.0;
    s.strokes = {k};
    MorphFigureDelta f;
    f.id = key.figures[0].id;
    f.segments = {s};
    MorphChannel turn;
    turn.name = QStringLiteral("Turn");
    turn.stops.push_back({1.0, MorphTarget{{f}, {}}});
    key.morphChannels.push_back(turn);
    for (const int id : {30, 31})
        d.buildRenderItems(key, 0, id, false);
    const Figure storedRing = key.figures[0];
    const ThickCubic storedSpan = storedRing.segments[0].drawingStrokes[0].curves[0];

    // Both weights go from 0 at scene frame 0 to 1 at frame 10, tweened linearly: on the frames
    // between, every instance frame is resolved afresh.
    Figure host = clipHost(kRingClip, -1);
    host.segments[0].morphWeights = {{QStringLiteral("Smile"), 0.0}, {QStringLiteral("Turn"), 0.0}};
    d.layers[0].frames[0].figures = {host};
    d.layers[0].frames[0].tweenType = 1;
    host.segments[0].morphWeights = {{QStringLiteral("Smile"), 1.0}, {QStringLiteral("Turn"), 1.0}};
    d.layers[0].frames[10].figures = {host};
    d.clearMorphCache();

    const Frame& stored = d.groups[0].layers[0].frames[0];
    double previous = -1.0;
    for (const int frame : {0, 2, 5, 9}) {
        // The weight both channels have there, as the timeline tweens it.
        const MorphWeightMap weights = d.getMorphWeightsAt(frame, 0, host.id, 1);
        const double w = weights.at(QStringLiteral("Smile"));
        const std::string at =
            "scene frame " + std::to_string(frame) + ", weight " + std::to_string(w);
        EXPECT_DOUBLE_EQ(weights.at(QStringLiteral("Turn")), w) << at;
        EXPECT_GT(w, previous) << at;
        EXPECT_LT(w, 1.0) << at;
        previous = w;
        Frame out;
        int clipFrame = -1;
        ASSERT_TRUE(
            d.resolveClipInstanceDisplay(0, 0, frame, host.id, 1, kRingClip, out, clipFrame, -1))
            << at;
        ASSERT_EQ(out.figures.size(), 2u) << at;
        // Smile moves the anchor 15 w right; Turn turns the handle (40/3, 0) by 0.4 w and
        // stretches it to 40/3 + 2 w, from the moved anchor.
        const ThickCubic& span = out.figures[0].segments[0].drawingStrokes[0].curves[0];
        EXPECT_NEAR(span.p0.x(), -20.0 + 15.0 * w, 1e-9) << at;
        EXPECT_NEAR(span.p0.y(), -20.0, 1e-9) << at;
        const double handle = 40.0 / 3.0 + 2.0 * w;
        EXPECT_NEAR(span.cp1.x(), span.p0.x() + handle * std::cos(0.4 * w), 1e-9) << at;
        EXPECT_NEAR(span.cp1.y(), span.p0.y() + handle * std::sin(0.4 * w), 1e-9) << at;
        EXPECT_EQ(span.cp2 - span.p3, storedSpan.cp2 - storedSpan.p3) << at << ": in-handle kept";
        // The ring's render items follow its lengthened bone, as building them for a ring
        // lengthened by hand gives them.
        Frame lengthened;
        Figure expected = storedRing;
        Segment& grown = expected.segments[0];
        if (w > 0.0) {
            grown.length = std::max(0.0, storedRing.segments[0].length + 10.0 * w);
            grown.buildLocation();
        }
        lengthened.figures = {expected};
        d.buildRenderItems(lengthened, 0, 30, false);
        const RenderItem& shown = out.figures[0].segments[0].renderItem;
        const RenderItem& built = std::as_const(lengthened).figures[0].segments[0].renderItem;
        EXPECT_EQ(shown.startPoint, built.startPoint) << at;
        EXPECT_EQ(shown.endPoint, built.endPoint) << at;
        if (w > 0.0) {
            EXPECT_NE(shown.endPoint, storedRing.segments[0].renderItem.endPoint) << at;
        }
        // The figure no weight reaches is the key's own, render items and all, not a copy.
        EXPECT_TRUE(out.figures.sharesElement(1, stored.figures, 1)) << at;
        // Showing the clip layer by layer gives the same drawing.
        Frame layer0;
        ASSERT_TRUE(
            d.resolveClipInstanceLayerDisplay(0, 0, frame, host.id, 1, kRingClip, 0, layer0, -1))
            << at;
        ASSERT_EQ(layer0.figures.size(), 2u) << at;
        EXPECT_EQ(layer0.figures[0].segments[0].drawingStrokes[0].curves[0], span) << at;
        EXPECT_EQ(layer0.figures[0].segments[0].renderItem.endPoint, built.endPoint) << at;
        EXPECT_TRUE(layer0.figures.sharesElement(1, stored.figures, 1)) << at;
    }
    EXPECT_EQ(stored.figures[0].segments[0].drawingStrokes[0].curves[0], storedSpan)
        << "the clip's own drawing is untouched";
}

TEST_F(ClipMorphFixture, TheBucketOutlinesTheClipAsTheWeightsShapeIt)
{
    // The host maps clip point (x, y) to (10 + 2x, 110 + 2y): the ring's right side, local x 20,
    // lies at world x 50 at rest and, 15 units further right, at 80 when smiling.
    Figure host = clipHost(kRingClip, -1);
    const auto outline = [&](const Figure& shown) {
        QPainterPath barriers;
        EXPECT_FALSE(d.gatherGroupSegmentBarrierOutlines(shown, shown.segments[0], 0, barriers,
                                                         nullptr, false));
        return barriers;
    };
    const QPainterPath rest = outline(host);
    EXPECT_TRUE(rest.contains(QPointF(50, 110)));
    EXPECT_FALSE(rest.contains(QPointF(80, 110)));
    host.segments[0].morphWeights[QStringLiteral("Smile")] = 1.0;
    const QPainterPath smiling = outline(host);
    EXPECT_TRUE(smiling.contains(QPointF(80, 110)));
    EXPECT_FALSE(smiling.contains(QPointF(50, 110)));

    QPainterPath local;
    EXPECT_FALSE(d.gatherGroupContentLocalOutline(host, host.segments[0], 0, local, false));
    EXPECT_TRUE(local.contains(QPointF(35, 0))) << "the silhouette in clip space too";
    EXPECT_FALSE(local.contains(QPointF(20, 0)));
}

// ---- files ------------------------------------------------------------------------------------

QString writeScene(const QString& name, const QByteArray& frames)
{
    const QString path = vktest::testTempDir() + QLatin1Char('/') + name;
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><body><Layers><Layer_0>"
                                 "<Frames>") +
               frames + QByteArrayLiteral("</Frames></Layer_0></Layers></body>"));
    return path;
}

// Figure 1, segment 0, stroke "a": one span from (0, 0) to (30, 0) with handles at 10 and 20.
const QByteArray kStrokeFigure = QByteArrayLiteral(
    "<Figure0><Id>1</Id><Segment0><Id>0</Id><DrawingStroke0><StrokeId>a</StrokeId><Cubic0>"
    "<P0X>0</P0X><P0Y>0</P0Y><CP1X>10</CP1X><CP1Y>0</CP1Y><CP2X>20</CP2X><CP2Y>0</CP2Y>"
    "<P3X>30</P3X><P3Y>0</P3Y></Cubic0></DrawingStroke0><Length>4</Length><Angle>0</Angle>"
    "</Segment0></Figure0>");

const ThickCubic& channelSpanApplied(const Frame& frame, ThickCubic& out)
{
    const Frame morphed = morphMaterialize(frame, frame.morphChannels.at(0).stops.at(0).target);
    out = morphed.figures.at(0).segments.at(0).drawingStrokes.at(0).curves.at(0);
    return out;
}

TEST_F(ClipMorphFixture, AnOlderSpanChangeIsKeptThroughOpeningAndSavingAgain)
{
    // The older form moves the control points themselves: p0 by (1, 2), cp1 by (4, 6), cp2 by
    // (3, -2), p3 by (10, 10).
    const QString older = writeScene(
        QStringLiteral("older_morph.vkproj"),
        QByteArrayLiteral("<Frame_0><Morphs><Channel name=\"Smile\"><Stop pos=\"1\"><F id=\"1\">"
                          "<S id=\"0\"><K id=\"a\" n=\"1\"><C i=\"0\">1 2 4 6 3 -2 10 10 0 0 0 0"
                          "</C></K></S></F></Stop></Channel></Morphs>") +
            kStrokeFigure + QByteArrayLiteral("</Frame_0>"));
    ASSERT_TRUE(d.openProject(older));
    const Frame& opened = d.layers.at(0).frames.at(0);
    const MorphCubicDelta& delta = opened.morphChannels.at(0)
                                       .stops.at(0)
                                       .target.figures.at(0)
                                       .segments.at(0)
                                       .strokes.at(0)
                                       .cubics.at(0);
    EXPECT_EQ(delta.cp1Offset, QPointF()) << "turned into the written form";
    EXPECT_EQ(delta.cp2Offset, QPointF());
    // What the older form means, on the span as the scene holds it.
    ThickCubic meant = opened.figures.at(0).segments.at(0).drawingStrokes.at(0).curves.at(0);
    meant.p0 += QPointF(1, 2);
    meant.cp1 += QPointF(4, 6);
    meant.cp2 += QPointF(3, -2);
    meant.p3 += QPointF(10, 10);
    const auto expectShape = [&meant](const ThickCubic& c, const char* when, double tolerance) {
        for (const auto& [got, want] : {std::pair{c.p0, meant.p0}, std::pair{c.cp1, meant.cp1},
                                        std::pair{c.cp2, meant.cp2}, std::pair{c.p3, meant.p3}}) {
            EXPECT_NEAR(got.x(), want.x(), tolerance) << when;
            EXPECT_NEAR(got.y(), want.y(), tolerance) << when;
        }
    };
    ThickCubic span;
    expectShape(channelSpanApplied(opened, span), "opened", 1e-9);

    const QString saved = vktest::testTempDir() + QStringLiteral("/older_morph_saved.vkproj");
    ASSERT_TRUE(d.saveProjectTo(saved));
    d.clearProject(1920, 1080);
    ASSERT_TRUE(d.openProject(saved));
    // Ten significant digits in the file.
    expectShape(channelSpanApplied(d.layers.at(0).frames.at(0), span), "saved and opened again",
                1e-7);
}

TEST_F(ClipMorphFixture, FarSpanIndicesAreBoundedForTheWholeFile)
{
    // Each far index alone fits the bound; the two together, in two drawings of one file, do
    // not, and the second is dropped. A near one after them still reads.
    const auto farKey = [](int key, const char* index) {
        return QByteArrayLiteral("<Frame_") + QByteArray::number(key) +
               QByteArrayLiteral("><Morphs><Channel name=\"A\"><Stop pos=\"1\"><F id=\"1\">"
                                 "<S id=\"0\"><K id=\"a\" n=\"1\"><C i=\"") +
               index +
               QByteArrayLiteral("\" h=\"p\">1 1 0 0 0 0 1 1 0 0 0 0</C></K>"
                                 "<K id=\"b\" n=\"1\"><C i=\"5\" h=\"p\">1 1 0 0 0 0 1 1 0 0 0 0"
                                 "</C></K></S></F></Stop></Channel></Morphs>") +
               kStrokeFigure + QByteArrayLiteral("</Frame_") + QByteArray::number(key) + '>';
    };
    const auto spanLists = [&](int key) {
        std::vector<std::size_t> sizes;
        const MorphSegmentDelta& s = d.layers.at(0)
                                         .frames.at(key)
                                         .morphChannels.at(0)
                                         .stops.at(0)
                                         .target.figures.at(0)
                                         .segments.at(0);
        for (const MorphStrokeDelta& k : s.strokes)
            sizes.push_back(k.cubics.size());
        return sizes;
    };
    ASSERT_TRUE(d.openProject(
        writeScene(QStringLiteral("far_one.vkproj"), farKey(0, "600000") + farKey(1, "5"))));
    EXPECT_EQ(spanLists(0), (std::vector<std::size_t>{600001, 6}));
    ASSERT_TRUE(d.openProject(
        writeScene(QStringLiteral("far_two.vkproj"), farKey(0, "600000") + farKey(1, "600000"))));
    EXPECT_EQ(spanLists(0), (std::vector<std::size_t>{600001, 6}));
    EXPECT_EQ(spanLists(1), (std::vector<std::size_t>{0, 6})) << "past the file's bound";
    // Another file has its own bound.
    ASSERT_TRUE(d.openProject(
        writeScene(QStringLiteral("far_three.vkproj"), farKey(0, "600000") + farKey(1, "5"))));
    EXPECT_EQ(spanLists(0), (std::vector<std::size_t>{600001, 6}));
}

TEST_F(ClipMorphFixture, NumbersThatAreNoFiniteValueReadAsZeroInShapeChangesAsInWeights)
{
    // A damaged file: "nan" and "inf" where a shape change and a weight keep numbers. Each reads
    // as 0, the weight's treatment, so the morphed span stays where the figure has it.
    for (const char* text : {"nan", "inf", "-inf", "NaN", "1e999"}) {
        SCOPED_TRACE(text);
        const QByteArray bad(text);
        const QByteArray figure =
            QByteArrayLiteral(
                "<Figure0><Id>1</Id><Segment0><Id>0</Id><MorphWeights><W name=\"Smile\""
                " v=\"") +
            bad +
            QByteArrayLiteral("\"/></MorphWeights><DrawingStroke0><StrokeId>a</StrokeId><Cubic0>"
                              "<P0X>0</P0X><P0Y>0</P0Y><CP1X>10</CP1X><CP1Y>0</CP1Y><CP2X>20</CP2X>"
                              "<CP2Y>0</CP2Y><P3X>30</P3X><P3Y>0</P3Y></Cubic0></DrawingStroke0>"
                              "<Length>4</Length><Angle>0</Angle></Segment0></Figure0>");
        const QString path = writeScene(
            QStringLiteral("damaged_morph_%1.vkproj").arg(QString::fromLatin1(bad.toHex())),
            QByteArrayLiteral("<Frame_0><Morphs><Channel name=\"Smile\" min=\"") + bad +
                QByteArrayLiteral("\" max=\"") + bad +
                QByteArrayLiteral("\"><Stop pos=\"1\"><F id=\"1\" loc=\"") + bad + ' ' + bad +
                QByteArrayLiteral("\" scale=\"") + bad +
                QByteArrayLiteral("\"><S id=\"0\" len=\"") + bad +
                QByteArrayLiteral("\"><K id=\"a\" n=\"1\"><C i=\"0\" h=\"p\">") + bad + ' ' + bad +
                QByteArrayLiteral(" 0 0 0 0 ") + bad +
                QByteArrayLiteral(" 0 0 0 0 0</C></K></S></F></Stop></Channel></Morphs>") + figure +
                QByteArrayLiteral("</Frame_0>"));
        ASSERT_TRUE(d.openProject(path));
        const Frame& opened = d.layers.at(0).frames.at(0);
        const MorphChannel& channel = opened.morphChannels.at(0);
        // Read as 0, which is not above the minimum: the range becomes the minimum's plus one.
        EXPECT_EQ(channel.maximum, 1.0);
        const MorphFigureDelta& f = channel.stops.at(0).target.figures.at(0);
        EXPECT_EQ(f.location, QPointF());
        EXPECT_EQ(f.scale, 0.0);
        EXPECT_EQ(f.segments.at(0).length, 0.0);
        const MorphCubicDelta& cubic = f.segments.at(0).strokes.at(0).cubics.at(0);
        EXPECT_TRUE(cubic.isZero());
        EXPECT_EQ(opened.figures.at(0).segments.at(0).morphWeights.at(QStringLiteral("Smile")),
                  0.0);
        // Nothing but zero changes: the span is the figure's own.
        const ThickCubic& own =
            opened.figures.at(0).segments.at(0).drawingStrokes.at(0).curves.at(0);
        ThickCubic span;
        channelSpanApplied(opened, span);
        EXPECT_EQ(span.p0, own.p0);
        EXPECT_EQ(span.cp1, own.cp1);
        EXPECT_EQ(span.cp2, own.cp2);
        EXPECT_EQ(span.p3, own.p3);
    }
}

} // namespace
