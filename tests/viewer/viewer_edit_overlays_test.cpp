// The grab points the figure pass leaves for the canvas: which list a segment's end point joins
// for selected and unselected figures, the extra handles of the selected segment, picture markers
// and counters, clip points and the yellow outline of the selected segment. The figure:
// segment 1 from (0, 0) to (20, 0), segment 2 on to (20, 20), segment 3 on to (40, 20).
#include "viewer/viewer.h"

#include "director/core/director.h"
#include "model/figure.h"
#include "model/frame.h"
#include "model/group.h"
#include "model/image_group.h"
#include "model/segment.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QTranslator>

#include <algorithm>
#include <vector>

namespace {

Figure editOverlayFigure()
{
    Figure f;
    f.id = 4;
    f.location = QPointF(0, 0);
    const QPointF steps[] = {QPointF(20, 0), QPointF(0, 20), QPointF(20, 0)};
    for (int i = 0; i < 3; ++i) {
        Segment s;
        s.id = i + 1;
        s.parent = i == 0 ? -1 : i; // each hangs from the one before; the first is the root
        s.location = steps[i];
        s.thickness = 2.0;
        s.setLengthAndAngle();
        f.segments.push_back(s);
    }
    return f;
}

} // namespace

class EditOverlays : public ::testing::Test
{
protected:
    void SetUp() override
    {
        d.layers.assign(1, Layer());
        d.layers[0].frames[0] = Frame();
        d.activeLayer = 0;
        d.currentFrame = 0;
        d.playhead = 0;
        d.currentTool = Viewer::kEditTool;
        d.selectedSegment = -1;
        d.onTweenFrame = false;
        d.scrubbing = false;
        viewer.origin = QPointF(100, 100);
        viewer.zoom = 1.0;
        viewer.quantizedZoom = 1.0;
        viewer.currentDrawLayer = 0;
        viewer.currentDrawFrame = 0;
        figure = editOverlayFigure();
    }

    void TearDown() override
    {
        d.imageGroups.clear();
        d.groups.clear();
        d.layers.assign(1, Layer());
        d.selectedSegment = -1;
        d.onTweenFrame = false;
        d.currentTool = Viewer::kMoveTool;
    }

    void select(bool on)
    {
        viewer.selectionSnapshot.clear();
        if (on)
            viewer.selectionSnapshot.push_back(figure.id);
    }

    // One figure pass on the active layer (or not), with the lists emptied and the look pad
    // hidden first, as a paint starts.
    void draw(bool onActiveLayer = true, bool onionSkin = false)
    {
        viewer.clearOverlayPointLists();
        viewer.lookPadShown = false;
        QImage image(240, 200, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        viewer.drawFigure(painter, figure, onionSkin, onActiveLayer, false, false, -1);
    }

    Director& d = Director::instance();
    Viewer viewer;
    Figure figure;
};

using Points = std::vector<QPointF>;

TEST_F(EditOverlays, EndPointsOfASelectedFigureGoToTheListOfTheirKind)
{
    select(true);
    figure.segments[0].smart = true;
    figure.segments[0].anchor = true;
    d.selectedSegment = 2;
    draw();
    EXPECT_EQ(viewer.smartJointDots, Points{QPointF(20, 0)});
    EXPECT_EQ(viewer.anchorJointDots, Points{QPointF(20, 0)});
    EXPECT_EQ(viewer.selectedJointDots, Points{QPointF(20, 20)});
    // The location dot shares the orange list; the handle list holds the ordinary segment's end.
    EXPECT_EQ(viewer.handleDots, Points{QPointF(40, 20)});
    EXPECT_TRUE(viewer.unselectedJointDots.empty());
    // The selected straight line offers one side handle, at its middle.
    EXPECT_EQ(viewer.ratioHandleDots, Points{QPointF(20, 10)});
    EXPECT_TRUE(viewer.bendHandleDots.empty());
}

TEST_F(EditOverlays, ASelectedCircleOffersBothSideHandles)
{
    // Segment 2 as a circle of ratio 0.5 over (20, 0)-(20, 20): centre (20, 10), half axes 10
    // along the line and 5 across it, so the side points are (15, 10) and (25, 10).
    select(true);
    figure.segments[1].type = 1;
    figure.segments[1].ratio = 0.5;
    d.selectedSegment = 2;
    draw();
    ASSERT_EQ(viewer.ratioHandleDots.size(), 2u);
    Points sides = viewer.ratioHandleDots;
    std::sort(sides.begin(), sides.end(),
              [](const QPointF& a, const QPointF& b) { return a.x() < b.x(); });
    EXPECT_NEAR(sides[0].x(), 15.0, 1e-6);
    EXPECT_NEAR(sides[0].y(), 10.0, 1e-6);
    EXPECT_NEAR(sides[1].x(), 25.0, 1e-6);
    EXPECT_NEAR(sides[1].y(), 10.0, 1e-6);
}

TEST_F(EditOverlays, EndPointsOfAnUnselectedFigureAreSmallDotsAndNoHandles)
{
    select(false);
    d.selectedSegment = 2;
    draw();
    EXPECT_EQ(viewer.unselectedJointDots,
              (Points{QPointF(20, 0), QPointF(20, 20), QPointF(40, 20)}));
    EXPECT_TRUE(viewer.selectedJointDots.empty());
    EXPECT_TRUE(viewer.handleDots.empty());
    EXPECT_TRUE(viewer.ratioHandleDots.empty());
}

TEST_F(EditOverlays, NothingIsCollectedOffTheActiveLayerForOnionSkinsOrInPlayback)
{
    select(true);
    struct Case
    {
        const char* name;
        bool onActiveLayer;
        bool onion;
        bool playing;
    };
    const Case cases[] = {{"other layer", false, false, false},
                          {"onion skin", true, true, false},
                          {"playback", true, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        viewer.paintPlaying = c.playing;
        draw(c.onActiveLayer, c.onion);
        EXPECT_TRUE(viewer.handleDots.empty());
        EXPECT_TRUE(viewer.unselectedJointDots.empty());
        EXPECT_TRUE(viewer.selectedJointDots.empty());
    }
    viewer.paintPlaying = false;
}

TEST_F(EditOverlays, AStaticSegmentShowsItsEndOnlyUnderTheEditingTools)
{
    select(false);
    figure.segments[2].isStatic = true;
    struct Case
    {
        int tool;
        std::size_t dots;
    };
    // Edit, line, circle and fill keep it; move and IK leave it out.
    const Case cases[] = {{1, 3}, {2, 3}, {3, 3}, {5, 3}, {0, 2}, {9, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tool);
        d.currentTool = c.tool;
        draw();
        EXPECT_EQ(viewer.unselectedJointDots.size(), c.dots);
    }
}

// The edit tool's selection mode, set as the options bar sets it: "Drawings" leaves out the
// location dot and every segment mark but those of a "Static" segment; "Segments" and "All" keep
// them; other tools keep them whatever the mode.
TEST_F(EditOverlays, TheSelectionModeDecidesWhichSegmentMarksShow)
{
    select(true);
    Group clip;
    clip.id = 7;
    clip.lookTargets = {1}; // the clip offers a look pad beside its point
    d.groups = {clip};
    figure.segments[1].isStatic = true; // ends at (20, 20)
    figure.segments[2].segGroupId = 7;  // a clip point at (40, 20)
    struct Case
    {
        int tool;
        int mode;
        bool locationDot;
        Points handles;
        Points clipPoints;
        bool lookPad;
    };
    const Case cases[] = {
        {Viewer::kEditTool, 0, true, {QPointF(20, 0), QPointF(20, 20)}, {QPointF(40, 20)}, true},
        {Viewer::kEditTool, 1, true, {QPointF(20, 0), QPointF(20, 20)}, {QPointF(40, 20)}, true},
        {Viewer::kEditTool, 2, false, {QPointF(20, 20)}, {}, false},
        {Viewer::kMoveTool, 2, true, {QPointF(20, 0)}, {QPointF(40, 20)}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "tool " << c.tool << " mode " << c.mode);
        d.currentTool = c.tool;
        d.topBarEditSelectionModeChanged(c.mode);
        ASSERT_EQ(d.editSelectionMode, c.mode);
        draw();
        EXPECT_EQ(viewer.locationDots, c.locationDot ? Points{QPointF(0, 0)} : Points{});
        EXPECT_EQ(viewer.handleDots, c.handles);
        EXPECT_EQ(viewer.clipPoints, c.clipPoints);
        EXPECT_EQ(viewer.lookPadShown, c.lookPad);
    }
    d.topBarEditSelectionModeChanged(0);
}

TEST_F(EditOverlays, TheSelectedBendySegmentOffersItsBendHandle)
{
    select(true);
    figure.segments[1].bendy = true;
    d.selectedSegment = 2;
    draw();
    EXPECT_EQ(viewer.bendHandleDots, Points{QPointF(20, 10)});
    EXPECT_TRUE(viewer.ratioHandleDots.empty());
}

TEST_F(EditOverlays, ASegmentASkinBoneClaimsOffersNoSideHandles)
{
    select(true);
    SkinBone bone;
    bone.id = 2;
    figure.segments[2].skinBones.push_back(bone);
    d.selectedSegment = 2;
    draw();
    EXPECT_TRUE(viewer.ratioHandleDots.empty());
    EXPECT_EQ(viewer.selectedJointDots, Points{QPointF(20, 20)});
}

TEST_F(EditOverlays, PictureSegmentsGiveMarkersAndTheSelectedOneItsCounter)
{
    ImageGroup pictures;
    pictures.GroupId = 12;
    pictures.ImageIds = {101, 102, 103, 104, 105};
    d.imageGroups = {pictures};
    figure.segments[1].imageGroupId = 12;
    select(true);
    d.selectedSegment = 2;
    d.currentTool = Viewer::kMoveTool;
    d.onTweenFrame = true;

    struct Case
    {
        int shown; // the picture index the key stores
        const char* text;
    };
    const Case cases[] = {{2, "3/5"}, {0, "1/5"}, {-1, "Next"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Figure keyed = figure;
        keyed.segments[1].imageIndex = c.shown;
        Frame key;
        key.figures.push_back(keyed);
        d.layers[0].frames[0] = key;
        draw();
        ASSERT_EQ(viewer.pictureMarkers.size(), 1u);
        EXPECT_EQ(viewer.pictureMarkers[0].position, QPointF(20, 20));
        EXPECT_EQ(viewer.pictureMarkers[0].figureId, 4);
        EXPECT_EQ(viewer.pictureMarkers[0].segmentId, 2);
        EXPECT_FALSE(viewer.pictureMarkers[0].diamond);
        ASSERT_EQ(viewer.overlayLabels.size(), 1u);
        EXPECT_EQ(viewer.overlayLabels[0].position, QPointF(20, 20));
        EXPECT_EQ(viewer.overlayLabels[0].text, QString::fromLatin1(c.text));
    }

    // The word is the canvas's own, in the window's language.
    QTranslator french;
    ASSERT_TRUE(french.load(QStringLiteral(":/i18n/Vellumkin_fr.qm")));
    QCoreApplication::installTranslator(&french);
    draw();
    QCoreApplication::removeTranslator(&french);
    ASSERT_EQ(viewer.overlayLabels.size(), 1u);
    EXPECT_EQ(viewer.overlayLabels[0].text, QStringLiteral("Suivant"));

    // Outside an in-between frame there are no markers; one picture gets no counter.
    d.onTweenFrame = false;
    d.imageGroups[0].ImageIds = {101};
    draw();
    EXPECT_TRUE(viewer.pictureMarkers.empty());
    EXPECT_TRUE(viewer.overlayLabels.empty());
}

TEST_F(EditOverlays, AClipPointIsABlueDiamondWhenItsFigureIsSelected)
{
    Group clip;
    clip.id = 7;
    d.groups = {clip};
    figure.segments[2].segGroupId = 7;
    for (bool selected : {true, false}) {
        SCOPED_TRACE(selected);
        select(selected);
        draw();
        const Points& expected = selected ? viewer.clipPoints : viewer.anchorJointDots;
        const Points& other = selected ? viewer.anchorJointDots : viewer.clipPoints;
        EXPECT_EQ(expected, Points{QPointF(40, 20)});
        EXPECT_TRUE(other.empty());
    }
}

TEST_F(EditOverlays, TheSelectedSegmentIsOutlinedInYellowOnlyInTheEditTool)
{
    select(true);
    d.selectedSegment = 1;
    figure.color = QColor(0, 0, 255);
    struct Case
    {
        const char* name;
        int tool;
        bool dim;
        bool yellow;
    };
    const Case cases[] = {{"edit tool", Viewer::kEditTool, false, true},
                          {"move tool", Viewer::kMoveTool, false, false},
                          {"dim fills", Viewer::kEditTool, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        d.currentTool = c.tool;
        viewer.dimFills = c.dim;
        viewer.clearOverlayPointLists();
        QImage image(240, 200, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            viewer.drawFigure(painter, figure, false, true, false, false, -1);
        }
        // Only the highlight paints pure yellow: the figure is blue.
        int yellowPixels = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                yellowPixels += image.pixelColor(x, y) == QColor(Qt::yellow) ? 1 : 0;
        EXPECT_EQ(yellowPixels > 0, c.yellow) << yellowPixels;
    }
    viewer.dimFills = false;
}
