// The left button on the canvas: dispatch, selection at a point, press actions, dragging and
// the commit of a drag.
#include "brushes/stroke_wobble.h"
#include "director/core/director.h"
#include "director/core/utilities_scene.h"
#include "director/undo/undo.h"
#include "drawing/figure_drawing_strokes.h"
#include "geometry/drawing_ink_placement.h"
#include "geometry/fill_hit_tests.h"
#include "geometry/utilities.h"
#include "model/figure.h"
#include "model/frame.h"
#include "model/fx_clip.h"
#include "model/image_group.h"
#include "model/layer.h"
#include "model/polyfill.h"
#include "seams/manual_clock.h"
#include "seams/recording_user_messages.h"
#include "tools/ik_tool.h"

#include "director/director_fakes.h"
#include "director/director_snapshot.h"
#include "director/director_test_scene.h"

#include "common/test_support.h"

#include <gtest/gtest.h>

#include <QPainterPath>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <utility>

namespace {

// A horizontal arm of four 40-unit segments from (100, 100): tips at x = 140, 180, 220, 260.
Figure mouseArmFigure(int id)
{
    return vktest::armFigure(id, QPointF(100.0, 100.0));
}

// A drawing figure at the origin holding one filled square from `corner`, `size` on a side.
Figure mouseDrawingFigure(int id, const QPointF& corner, double size)
{
    Figure figure;
    figure.id = id;
    Segment ink;
    ink.id = 1;
    DrawingStroke square;
    const QPointF c[4] = {corner, corner + QPointF(size, 0.0), corner + QPointF(size, size),
                          corner + QPointF(0.0, size)};
    for (int i = 0; i < 4; ++i) {
        ThickCubic span;
        span.p0 = c[i];
        span.p3 = c[(i + 1) % 4];
        span.cp1 = span.p0 + (span.p3 - span.p0) / 3.0;
        span.cp2 = span.p0 + (span.p3 - span.p0) * 2.0 / 3.0;
        square.curves.push_back(span);
    }
    square.filled = true;
    square.closed = true;
    square.id = QStringLiteral("square");
    ink.drawingStrokes.push_back(square);
    figure.addSegment(ink);
    return figure;
}

QPointF mouseTip(const Figure& figure, int segmentId)
{
    return Utilities::instance().getOffset(figure, figure.getSegment(segmentId), false);
}

class DirectorMouse : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Director::resetInstance();
        Undo::resetInstance();
        Utilities::instance().resetState();
        Utilities::instance().scene = nullptr;
        d = &Director::instance();
        Utilities::instance().host = d;
        d->setActiveTool(0);
        d->toolModifiersOverride = ToolModifiers{};
    }

    Frame& frame() { return d->layers[std::size_t(d->activeLayer)].frames.at(d->currentFrame); }
    void setFigures(const std::vector<Figure>& figures)
    {
        frame().figures = figures;
        for (const Figure& f : figures)
            Utilities::instance().setUsedFigureId(f.id);
    }
    const Figure& figure(int id) { return *frame().findFigure(id); }
    std::size_t undoCount() const { return Undo::instance().undos().size(); }

    struct Keys
    {
        bool controlOnly = false;
        bool altOnly = false;
        bool shiftOnly = false;
        bool shiftControl = false;
        bool altControl = false;
    };
    bool press(const QPointF& p) { return press(p, Keys{}); }
    bool press(const QPointF& p, Keys k)
    {
        return d->handleMouseClick(p, k.controlOnly, k.altOnly, k.shiftOnly, k.shiftControl,
                                   k.altControl, false, false, false, false);
    }
    void move(const QPointF& p) { d->handleMouseMove(p, false, false, false, false, false); }
    void release(const QPointF& p, bool controlOnly = false)
    {
        d->handleMouseRelease(p, controlOnly, false, false, false);
    }

    Director* d = nullptr;
};

TEST_F(DirectorMouse, SecondPressDuringAGestureIsSwallowedExceptWithTheFillTool)
{
    setFigures({mouseArmFigure(1)});
    EXPECT_FALSE(press({500.0, 500.0}));
    EXPECT_TRUE(d->mousePressed);
    // A stray second press on a joint picks nothing while the gesture is open.
    EXPECT_TRUE(press({180.0, 100.0}));
    EXPECT_TRUE(d->selectedFigures.empty());
    release({500.0, 500.0});
    EXPECT_FALSE(d->mousePressed);
    EXPECT_EQ(d->pressPoint, QPointF(-1.0, -1.0));
    EXPECT_TRUE(d->dragEnabled);

    d->setActiveTool(5);
    press({500.0, 500.0});
    EXPECT_TRUE(press({180.0, 100.0}));
    EXPECT_EQ(d->selectedFigures, std::vector<int>{1});
    EXPECT_EQ(d->selectedSegment, 2);
}

TEST_F(DirectorMouse, FreehandToolsAndPlaybackStayOutOfTheGesture)
{
    setFigures({mouseArmFigure(1)});
    d->setActiveTool(4);
    EXPECT_FALSE(press({180.0, 100.0}));
    EXPECT_FALSE(d->mousePressed);
    d->setActiveTool(0);
    d->playing = true;
    EXPECT_TRUE(press({180.0, 100.0}));
    EXPECT_FALSE(d->mousePressed);
    EXPECT_TRUE(d->selectedFigures.empty());
}

TEST_F(DirectorMouse, MissingFrameConsumesThePressAndTheDragChangesNothing)
{
    d->layers[std::size_t(d->activeLayer)].frames.clear();
    EXPECT_TRUE(press({180.0, 100.0}));
    EXPECT_TRUE(d->pressConsumed);
    // The slots themselves look the frame up safely, whoever calls them.
    d->selectedFigures = {1};
    d->pressOnSelection = true;
    d->dragSelection({10.0, 10.0}, false, false, false, false, false);
    d->commitDrag({10.0, 10.0}, false, false, false, false, false);
    EXPECT_FALSE(d->applyTempRoot(1));
    d->restoreTempRoot(1);
    release({10.0, 10.0});
    EXPECT_EQ(undoCount(), 0u);
}

TEST_F(DirectorMouse, JointUnderAnotherFiguresDrawingPicksTheSegment)
{
    // The drawing lies on top of the arm's second tip.
    setFigures({mouseArmFigure(1), mouseDrawingFigure(2, {160.0, 80.0}, 60.0)});
    EXPECT_TRUE(press({180.0, 100.0}));
    EXPECT_EQ(d->selectedFigures, std::vector<int>{1});
    EXPECT_EQ(d->selectedSegment, 2);
    EXPECT_EQ(d->pressPoint, QPointF(180.0, 100.0));
    release({180.0, 100.0});

    // Away from every joint the drawing itself is picked, whole.
    EXPECT_TRUE(press({200.0, 125.0}));
    EXPECT_EQ(d->selectedFigures, std::vector<int>{2});
    EXPECT_EQ(d->selectedSegment, -1);
    release({200.0, 125.0});
}

TEST_F(DirectorMouse, ControlClickTogglesTheTemporaryRootWithoutAnUndoStep)
{
    setFigures({mouseArmFigure(1)});
    press({180.0, 100.0}, {.controlOnly = true});
    EXPECT_EQ(figure(1).tempRootSegment, 2);
    EXPECT_FALSE(d->dragEnabled);
    move({200.0, 150.0});
    release({200.0, 150.0});
    EXPECT_EQ(mouseTip(figure(1), 2), QPointF(180.0, 100.0));
    press({180.0, 100.0}, {.controlOnly = true});
    release({180.0, 100.0});
    EXPECT_EQ(figure(1).tempRootSegment, -1);
    EXPECT_EQ(undoCount(), 0u);
}

TEST_F(DirectorMouse, TemporaryRootCannotBeTheSoleRootSegment)
{
    setFigures({mouseArmFigure(1)});
    press({140.0, 100.0}, {.controlOnly = true});
    release({140.0, 100.0});
    EXPECT_EQ(figure(1).tempRootSegment, -1);
}

TEST_F(DirectorMouse, ControlAltPressReRootsTheFigureAtTheSegment)
{
    setFigures({mouseArmFigure(1)});
    press({180.0, 100.0}, {.altControl = true});
    EXPECT_EQ(d->selectedFigures, std::vector<int>{1});
    EXPECT_EQ(d->selectedSegment, -1);
    EXPECT_EQ(figure(1).location, QPointF(180.0, 100.0));
    release({180.0, 100.0});
    // Every tip stays where it was.
    std::vector<QPointF> tips;
    for (const Segment& s : figure(1).segments)
        tips.push_back(mouseTip(figure(1), s.id));
    for (double x : {100.0, 140.0, 220.0, 260.0})
        EXPECT_NE(std::find(tips.begin(), tips.end(), QPointF(x, 100.0)), tips.end()) << x;
}

namespace {

// Every control point of the segment's ink where the canvas shows it.
std::vector<QPointF> mouseInkScenePoints(const Figure& figure, const Segment& segment)
{
    const DrawingInkPlacement placement =
        computeDrawingInkPlacement(figure, segment, &Utilities::instance());
    std::vector<QPointF> points;
    for (const DrawingStroke& stroke : segment.drawingStrokes)
        for (const ThickCubic& c : stroke.curves)
            for (const QPointF& p : {c.p0, c.cp1, c.cp2, c.p3})
                points.push_back(segmentUsesLocalInk(segment)
                                     ? drawingInkLocalToWorld(placement, p, &segment)
                                     : p);
    return points;
}

const Segment* mouseInkedSegment(const Figure& figure)
{
    for (const Segment& s : figure.segments)
        if (!s.drawingStrokes.empty())
            return &s;
    return nullptr;
}

} // namespace

// Re-rooting a two-bone drawing with Control+Alt on the tip of its second bone: the chain turns
// round, and whichever bone carries the ink now runs from its old tip back to its old base (for
// the first bone, whose new start is its old end, that is the way back to its old root). Its
// ink, kept in the bone's own space with its handles and rest box as they were, shows where it
// showed before. The ink bends off the bone on one side only, so a mirrored restore would show;
// at figure scale 2 the bone's vector is kept in figure units.
TEST_F(DirectorMouse, ControlAltReRootingADrawingLeavesItsInkWhereItShows)
{
    // A bone's thickness is its ink's width across: the re-rooted bone keeps its own, so the
    // ink shows as wide as before.
    struct Row
    {
        int inkedBone;
        double scale;
        double thickness;
    };
    for (const Row row : {Row{2, 1.0, 1.0}, Row{2, 2.0, 1.0}, Row{1, 1.0, 1.0}, Row{1, 2.0, 1.0},
                          Row{2, 1.0, 2.5}, Row{1, 2.0, 2.5}}) {
        SCOPED_TRACE(testing::Message() << "ink on bone " << row.inkedBone << ", scale "
                                        << row.scale << ", thickness " << row.thickness);
        SetUp();
        Figure arm = vktest::armFigure(1, QPointF(100.0, 100.0), 2);
        arm.scale = row.scale;
        const QPointF base = row.inkedBone == 1 ? arm.location : mouseTip(arm, 1);
        const QPointF tip = mouseTip(arm, row.inkedBone);
        const QPointF pressed = mouseTip(arm, 2);
        // Drawn onto the bone while it is selected: fitted to the bone, stored in its space.
        const QPointF along = (tip - base) / 40.0;
        const QPointF across(-along.y(), along.x());
        const auto at = [&](double a, double c) { return base + a * along + c * across; };
        DrawingStroke stroke;
        ThickCubic first;
        first.p0 = at(6.0, -4.0);
        first.cp1 = at(12.0, -14.0);
        first.cp2 = at(20.0, -12.0);
        first.p3 = at(26.0, -6.0);
        ThickCubic second = first;
        second.p0 = first.p3;
        second.cp1 = at(29.0, -4.0);
        second.cp2 = at(34.0, -1.0);
        second.p3 = at(37.0, 0.0);
        stroke.curves = {first, second};
        stroke.thickness = 4.0;
        stroke.hasThickness = true;
        addDrawingStrokeToFigure(arm, stroke, &Utilities::instance(), row.inkedBone, false, -1);
        // Then made thicker, as the Thickness field does.
        for (Segment& bone : arm.segments)
            if (bone.id == row.inkedBone)
                bone.thickness = row.thickness;
        const Segment& drawn = arm.getSegment(row.inkedBone);
        ASSERT_TRUE(segmentUsesLocalInk(drawn));
        const std::vector<QPointF> shown = mouseInkScenePoints(arm, drawn);
        const QPointF startHandle = drawn.imageStartPoint;
        const QPointF endHandle = drawn.imageEndPoint;
        const QRectF rest = drawn.inkRestBounds;
        setFigures({arm});

        press(pressed, {.altControl = true});
        release(pressed);

        const Figure& rerooted = figure(1);
        EXPECT_EQ(rerooted.location, pressed);
        const Segment* inked = mouseInkedSegment(rerooted);
        ASSERT_NE(inked, nullptr);
        EXPECT_TRUE(segmentUsesLocalInk(*inked));
        const QPointF inkedBase =
            inked->parent < 0 ? rerooted.location : mouseTip(rerooted, inked->parent);
        const QPointF inkedTip = mouseTip(rerooted, inked->id);
        EXPECT_NEAR(inkedBase.x(), tip.x(), 1e-9);
        EXPECT_NEAR(inkedBase.y(), tip.y(), 1e-9);
        EXPECT_NEAR(inkedTip.x(), base.x(), 1e-9);
        EXPECT_NEAR(inkedTip.y(), base.y(), 1e-9);
        EXPECT_NEAR(inked->location.x(), (base.x() - tip.x()) / row.scale, 1e-9);
        EXPECT_NEAR(inked->location.y(), (base.y() - tip.y()) / row.scale, 1e-9);
        EXPECT_EQ(inked->imageStartPoint, startHandle);
        EXPECT_EQ(inked->imageEndPoint, endHandle);
        EXPECT_EQ(inked->inkRestBounds, rest);
        EXPECT_EQ(inked->thickness, row.thickness);
        const std::vector<QPointF> after = mouseInkScenePoints(rerooted, *inked);
        ASSERT_EQ(after.size(), shown.size());
        for (std::size_t i = 0; i < shown.size(); ++i) {
            EXPECT_NEAR(after[i].x(), shown[i].x(), 1e-9) << i;
            EXPECT_NEAR(after[i].y(), shown[i].y(), 1e-9) << i;
        }
    }
}

namespace {

// How many of 72 points on a circle of radius 5 about `centre` the bone's outline covers.
int mouseOutlineCover(const Figure& figure, const Segment& bone, const QPointF& centre)
{
    const QPainterPath outline = Utilities::instance().buildSegmentPath(figure, bone).filledPath;
    int inside = 0;
    for (int i = 0; i < 72; ++i) {
        const double a = i * M_PI / 36.0;
        inside += outline.contains(centre + 5.0 * QPointF(std::cos(a), std::sin(a))) ? 1 : 0;
    }
    return inside;
}

} // namespace

// A figure of one bent, tapered bone with a two-colour paint, re-rooted at its tip with
// Control+Alt or with Change Root: the bone is only turned round, so its thin end, its thick end
// and each colour of its paint stay at their own end of the arc.
TEST_F(DirectorMouse, ReRootingALoneBentBoneKeepsEachEndsLook)
{
    for (const bool byCommand : {false, true}) {
        SCOPED_TRACE(byCommand ? "Change Root" : "Control+Alt press");
        SetUp();
        Figure figure1;
        figure1.id = 1;
        figure1.location = QPointF(100.0, 100.0);
        figure1.thickness = 20.0;
        Segment bone;
        bone.id = 1;
        bone.location = QPointF(100.0, 0.0);
        bone.bendy = true;
        bone.curve = 40.0;
        bone.taperStart = 0.1;
        bone.taperEnd = 1.0;
        bone.setGradient(GradientData::twoColor(Qt::red, Qt::blue, 0));
        bone.setLengthAndAngle();
        figure1.addSegment(bone);
        setFigures({figure1});
        const QPointF root = figure1.location;
        const QPointF tip = mouseTip(figure(1), 1);
        // Half the taper's 2-unit width at the root, the full 20 at the tip.
        ASSERT_LT(mouseOutlineCover(figure(1), figure(1).segments[0], root), 20);
        ASSERT_GT(mouseOutlineCover(figure(1), figure(1).segments[0], tip), 60);

        if (byCommand) {
            d->selectedFigures = {1};
            d->selectedSegment = 1;
            vktest::userMessages().yesNoAnswers = {true};
            d->changeFigureRoot();
        } else {
            press(tip, {.altControl = true});
            release(tip);
        }

        const Figure& turned = figure(1);
        ASSERT_EQ(turned.segments.size(), 1u);
        ASSERT_NEAR(turned.location.x(), tip.x(), 1e-9);
        ASSERT_NEAR(turned.location.y(), tip.y(), 1e-9);
        const Segment& after = turned.segments[0];
        EXPECT_LT(mouseOutlineCover(turned, after, root), 20) << "at the old root";
        EXPECT_GT(mouseOutlineCover(turned, after, tip), 60) << "at the old tip";
        // The paint now runs from the old tip, so it starts with the colour that was there.
        ASSERT_TRUE(after.gradient.hasGradient());
        EXPECT_EQ(after.gradient.stops.front().color, QColor(Qt::blue));
        EXPECT_EQ(after.gradient.stops.back().color, QColor(Qt::red));
        EXPECT_EQ(undoCount(), 1u);
    }
}

// Control+Alt on the far tip of an arm drawn in the figure's green, one bone of which has a red
// of its own: the chain turns round and each bone moves to another entry, but every bone is still
// drawn in the colour it had, the red one red and the others in the figure's colour.
TEST_F(DirectorMouse, ControlAltReRootingKeepsEachBonesColour)
{
    Figure arm = mouseArmFigure(1);
    arm.color = QColor(0, 160, 0);
    Segment& red = arm.segments[static_cast<std::size_t>(arm.getSegmentPosition(2))];
    red.setColor(Qt::red);
    red.useSegmentColor = true;
    setFigures({arm});
    // Each bone by the x of its two ends, with the colour it is drawn in.
    const auto drawn = [](const Figure& f) {
        std::map<std::pair<int, int>, QColor> colours;
        for (const Segment& s : f.segments) {
            const QPointF base = s.parent < 0 ? f.location : mouseTip(f, s.parent);
            const QPointF tip = mouseTip(f, s.id);
            const int a = static_cast<int>(std::lround(base.x()));
            const int b = static_cast<int>(std::lround(tip.x()));
            colours[{std::min(a, b), std::max(a, b)}] =
                s.useSegmentColor ? s.getColor() : f.getColor();
        }
        return colours;
    };
    const std::map<std::pair<int, int>, QColor> expected = {{{100, 140}, QColor(0, 160, 0)},
                                                            {{140, 180}, QColor(Qt::red)},
                                                            {{180, 220}, QColor(0, 160, 0)},
                                                            {{220, 260}, QColor(0, 160, 0)}};
    ASSERT_EQ(drawn(figure(1)), expected);

    press({260.0, 100.0}, {.altControl = true});
    release({260.0, 100.0});

    ASSERT_EQ(figure(1).location, QPointF(260.0, 100.0));
    EXPECT_EQ(drawn(figure(1)), expected);
}

// A drawing of one bent bone re-rooted with Control+Alt at its tip: the bone keeps its id and
// its handles and is only turned round, so its ink, kept in the bone's own space, shows where it
// showed before (up to the arc's own rounding).
TEST_F(DirectorMouse, ControlAltReRootingALoneBentDrawingLeavesItsInkWhereItShows)
{
    Figure drawing = vktest::armFigure(1, QPointF(100.0, 100.0), 1);
    drawing.segments[0].bendy = true;
    drawing.segments[0].curve = 30.0;
    const QPointF base = drawing.location;
    const QPointF tip = mouseTip(drawing, 1);
    const QPointF along = (tip - base) / std::hypot(tip.x() - base.x(), tip.y() - base.y());
    const QPointF across(-along.y(), along.x());
    const auto at = [&](double a, double c) { return base + a * along + c * across; };
    DrawingStroke stroke;
    ThickCubic span;
    span.p0 = at(4.0, -3.0);
    span.cp1 = at(10.0, -12.0);
    span.cp2 = at(18.0, -10.0);
    span.p3 = at(30.0, -2.0);
    stroke.curves = {span};
    stroke.thickness = 4.0;
    stroke.hasThickness = true;
    addDrawingStrokeToFigure(drawing, stroke, &Utilities::instance(), 1, false, -1);
    ASSERT_TRUE(segmentUsesLocalInk(drawing.segments[0]));
    const std::vector<QPointF> shown = mouseInkScenePoints(drawing, drawing.segments[0]);
    setFigures({drawing});

    press(tip, {.altControl = true});
    release(tip);

    const Figure& rerooted = figure(1);
    ASSERT_EQ(rerooted.segments.size(), 1u);
    EXPECT_EQ(rerooted.segments[0].id, 1);
    EXPECT_NEAR(rerooted.location.x(), tip.x(), 1e-9);
    EXPECT_NEAR(rerooted.location.y(), tip.y(), 1e-9);
    const std::vector<QPointF> after = mouseInkScenePoints(rerooted, rerooted.segments[0]);
    ASSERT_EQ(after.size(), shown.size());
    for (std::size_t i = 0; i < shown.size(); ++i) {
        EXPECT_NEAR(after[i].x(), shown[i].x(), 1e-4) << i;
        EXPECT_NEAR(after[i].y(), shown[i].y(), 1e-4) << i;
    }
}

// Control+Alt at the third tip of an arm whose second bone shows a picture sequence: that bone
// moves to another entry, and the picture change on the diamond after the key still reaches it.
TEST_F(DirectorMouse, ControlAltReRootingTakesTheFollowingImageChangesToTheirBones)
{
    ImageGroup mouths;
    mouths.GroupId = 5;
    mouths.ImageIds = {501, 502, 503};
    d->imageGroups = {mouths};
    Figure arm = mouseArmFigure(1);
    arm.segments[static_cast<std::size_t>(arm.getSegmentPosition(2))].imageGroupId = 5;
    setFigures({arm});
    const int key = d->currentFrame;
    Frame diamond;
    diamond.clipOnlyChange = true;
    ClipChange change;
    change.figureId = 1;
    change.segmentId = 2;
    change.imageIndex = 2;
    diamond.clipChanges.push_back(change);
    d->layers[std::size_t(d->activeLayer)].frames[key + 2] = diamond;
    ASSERT_EQ(d->getImageIndex(key + 2, 0, d->activeLayer, 1, 2, -1), 2);

    press({220.0, 100.0}, {.altControl = true});
    release({220.0, 100.0});

    ASSERT_EQ(figure(1).location, QPointF(220.0, 100.0));
    int shows = -1;
    for (const Segment& s : figure(1).segments)
        if (s.imageGroupId == 5)
            shows = s.id;
    ASSERT_NE(shows, -1);
    EXPECT_EQ(d->getImageIndex(key + 2, 0, d->activeLayer, 1, shows, -1), 2);
    EXPECT_EQ(d->getImageIndex(key, 0, d->activeLayer, 1, shows, -1), 0);
    Undo::instance().undoIt();
    EXPECT_EQ(d->layers[std::size_t(d->activeLayer)].frames.at(key + 2).clipChanges[0].segmentId,
              2);
}

// A figure hung on another keeps its root: Control+Alt on one of its bones says so and leaves
// the figure, the undo history and the document as they were.
TEST_F(DirectorMouse, ControlAltPressOnAnAttachedFigureIsRefusedAndRecordsNothing)
{
    Figure rider = mouseArmFigure(2);
    rider.location = QPointF(260.0, 100.0);
    rider.attachedFigure = 1;
    rider.attachedSegment = 4;
    setFigures({mouseArmFigure(1), rider});
    const auto bones = figure(2).segments;
    DirectorUtilitiesScene scene(d);
    Utilities::instance().scene = &scene;
    RecordingUserMessages& messages = vktest::userMessages();
    messages.clear();
    press({340.0, 100.0}, {.altControl = true});
    release({340.0, 100.0});
    Utilities::instance().scene = nullptr;

    ASSERT_EQ(messages.texts().size(), 1u);
    EXPECT_EQ(messages.texts()[0], "Can't change the root node of a figure\n"
                                   "while it is attached to another figure.");
    EXPECT_EQ(figure(2).location, QPointF(260.0, 100.0));
    ASSERT_EQ(figure(2).segments.size(), bones.size());
    for (std::size_t i = 0; i < bones.size(); ++i) {
        EXPECT_EQ(figure(2).segments[i].id, bones[i].id) << i;
        EXPECT_EQ(figure(2).segments[i].parent, bones[i].parent) << i;
        EXPECT_EQ(figure(2).segments[i].location, bones[i].location) << i;
    }
    EXPECT_EQ(figure(2).attachedFigure, 1);
    EXPECT_EQ(undoCount(), 0u);
    EXPECT_FALSE(d->sceneModified);
}

TEST_F(DirectorMouse, AltPressRipsTheSegmentOffAndTheDragCarriesIt)
{
    setFigures({mouseArmFigure(1)});
    press({220.0, 100.0}, {.altOnly = true});
    ASSERT_EQ(frame().figures.size(), 2u);
    const int ripped = d->selectedFigures.at(0);
    EXPECT_NE(ripped, 1);
    EXPECT_EQ(d->selectedSegment, -1);
    EXPECT_EQ(figure(1).segments.size(), 2u);
    EXPECT_EQ(figure(ripped).segments.size(), 2u);
    const QPointF start = figure(ripped).location;
    move({230.0, 130.0});
    release({230.0, 130.0});
    EXPECT_EQ(figure(ripped).location, start + QPointF(10.0, 30.0));
    EXPECT_EQ(undoCount(), 1u);
}

TEST_F(DirectorMouse, FigureDragLandsAsOneUndoStep)
{
    setFigures({mouseArmFigure(1)});
    press({100.0, 100.0});
    EXPECT_EQ(d->selectedSegment, -1);
    for (double x = 110.0; x <= 150.0; x += 10.0) {
        vktest::clock().advance(20);
        move({x, 120.0});
    }
    EXPECT_TRUE(d->dragging);
    release({150.0, 120.0});
    EXPECT_FALSE(d->dragging);
    EXPECT_EQ(figure(1).location, QPointF(150.0, 120.0));
    EXPECT_EQ(mouseTip(figure(1), 4), QPointF(310.0, 120.0));
    ASSERT_EQ(undoCount(), 1u);
    EXPECT_FALSE(Undo::instance().isPending());
}

// The frame-stepping keys wait for the canvas gesture to end: the drag's undo record belongs to
// the key it started on, and closing it on another key would lose the other key's edits to Undo
// and copy them into the first at Redo.
TEST_F(DirectorMouse, StepsBetweenKeysWaitForTheDragToEnd)
{
    const struct
    {
        const char* name;
        void (Director::*step)(bool);
        int start; // the key the drag starts on; the step would leave it for the other
    } steps[] = {
        {"next frame", &Director::nextFrame, 0},   {"previous frame", &Director::previousFrame, 5},
        {"next key", &Director::nextKeyframe, 0},  {"previous key", &Director::previousKeyframe, 5},
        {"first frame", &Director::firstFrame, 5}, {"last frame", &Director::lastFrame, 0}};
    for (const auto& c : steps) {
        SCOPED_TRACE(c.name);
        SetUp();
        Layer& layer = d->layers[std::size_t(d->activeLayer)];
        layer.frames[0].figures = {mouseArmFigure(1)};
        layer.frames[5].figures = {mouseArmFigure(1)};
        Utilities::instance().setUsedFigureId(1);
        const int other = c.start == 0 ? 5 : 0;
        d->setPlayheadAt(c.start, true, true);
        ASSERT_EQ(d->currentFrame, c.start);

        press({100.0, 100.0});
        move({120.0, 110.0});
        (d->*c.step)(false);
        EXPECT_EQ(d->currentFrame, c.start);
        move({150.0, 120.0});
        release({150.0, 120.0});
        EXPECT_EQ(layer.frames[c.start].findFigure(1)->location, QPointF(150.0, 120.0));
        EXPECT_EQ(layer.frames[other].findFigure(1)->location, QPointF(100.0, 100.0));
        ASSERT_EQ(undoCount(), 1u);
        Undo::instance().undoIt();
        EXPECT_EQ(layer.frames[c.start].findFigure(1)->location, QPointF(100.0, 100.0));
        EXPECT_EQ(layer.frames[other].findFigure(1)->location, QPointF(100.0, 100.0));

        // Once released, the step goes ahead.
        (d->*c.step)(false);
        EXPECT_EQ(d->currentFrame, other);
    }
}

TEST_F(DirectorMouse, DragReleasedWhereItStartedCommitsNothing)
{
    setFigures({mouseArmFigure(1)});
    press({100.0, 100.0});
    move({140.0, 130.0});
    vktest::clock().advance(20);
    move({100.0, 100.0});
    release({100.0, 100.0});
    EXPECT_EQ(figure(1).location, QPointF(100.0, 100.0));
    EXPECT_EQ(undoCount(), 0u);
    EXPECT_FALSE(Undo::instance().isPending());
}

TEST_F(DirectorMouse, GrabbedDrawingMovedOntoItsOldLocationStillLandsAsAnUndoStep)
{
    // The press moves pressPoint onto the figure's location (0, 0); a release there is still a
    // real move of the figure, which was grabbed at (60, 60).
    setFigures({mouseDrawingFigure(2, {40.0, 40.0}, 60.0)});
    press({60.0, 60.0});
    ASSERT_EQ(d->selectedFigures, std::vector<int>{2});
    EXPECT_EQ(d->pressPoint, QPointF(0.0, 0.0));
    move({30.0, 30.0});
    vktest::clock().advance(20);
    move({0.0, 0.0});
    release({0.0, 0.0});
    EXPECT_EQ(figure(2).location, QPointF(-60.0, -60.0));
    EXPECT_EQ(undoCount(), 1u);
}

TEST_F(DirectorMouse, RubberBandSelectsFiguresWhoseLocationLiesInside)
{
    Figure a = mouseArmFigure(1);
    Figure b = mouseArmFigure(2);
    b.location = QPointF(100.0, 300.0);
    setFigures({a, b});
    struct Case
    {
        QPointF from, to;
        std::vector<int> selected;
    };
    const Case cases[] = {
        {{50.0, 50.0}, {120.0, 150.0}, {1}},
        {{120.0, 350.0}, {50.0, 50.0}, {1, 2}}, // up and to the left
        {{50.0, 100.0}, {150.0, 100.0}, {}},    // no height holds nothing
    };
    for (const Case& c : cases) {
        d->selectedFigures.clear();
        press(c.from);
        move(c.to);
        release(c.to);
        EXPECT_EQ(d->selectedFigures, c.selected);
    }
    EXPECT_EQ(undoCount(), 0u);
}

TEST_F(DirectorMouse, ToolObjectSeesTheEventFirst)
{
    struct Consuming : Tool
    {
        using Tool::Tool;
        bool onMousePress(const ToolInputEvent& e) override
        {
            presses.push_back(e);
            return true;
        }
        bool onMouseRelease(const ToolInputEvent&) override { return ++releases, true; }
        std::vector<ToolInputEvent> presses;
        int releases = 0;
    };
    setFigures({mouseArmFigure(1)});
    auto owned = std::make_unique<Consuming>(d);
    Consuming* tool = owned.get();
    d->tools[11] = std::move(owned);
    d->setActiveTool(11);
    d->toolModifiersOverride = ToolModifiers{true, false, true};
    EXPECT_TRUE(press({180.0, 100.0}));
    ASSERT_EQ(tool->presses.size(), 1u);
    EXPECT_EQ(tool->presses[0].scenePos, QPointF(180.0, 100.0));
    EXPECT_TRUE(tool->presses[0].modifiers.control);
    EXPECT_TRUE(tool->presses[0].modifiers.shift);
    EXPECT_FALSE(tool->presses[0].modifiers.alt);
    EXPECT_TRUE(d->selectedFigures.empty());
    release({180.0, 100.0});
    EXPECT_EQ(tool->releases, 1);
    EXPECT_FALSE(d->mousePressed);
}

TEST_F(DirectorMouse, TemporaryRootApplyAndRestoreKeepIdsAndFlags)
{
    Figure arm = mouseArmFigure(1);
    arm.segments[0].anchor = true;
    arm.segments[1].smart = true;
    arm.segments[1].setStatic(true);
    arm.tempRootSegment = 3;
    // A polyfill through the root point, the temporary root's tip and the last tip.
    Polyfill fill;
    fill.id = 1;
    for (const int id : {-1, 3, 4})
        fill.addSegmentId(id);
    arm.polyfills.push_back(fill);
    arm.insertPolyfillMarker(1, static_cast<int>(arm.segments.size()));
    Figure rider;
    rider.id = 7;
    rider.attachedFigure = 1;
    rider.attachedSegment = 3;
    setFigures({arm, rider});
    d->selectedFigures = {1};

    ASSERT_TRUE(d->applyTempRoot(1));
    EXPECT_EQ(figure(1).location, QPointF(220.0, 100.0));
    EXPECT_NE(d->tempRootLinkSegments.at(1), -1);
    EXPECT_FALSE(figure(1).getSegment(1).anchor);
    d->restoreTempRoot(1);

    EXPECT_TRUE(d->tempRootLinkSegments.empty());
    EXPECT_EQ(figure(1).location, QPointF(100.0, 100.0));
    for (int s = 1; s <= 4; ++s) {
        const Segment seg = figure(1).getSegment(s);
        EXPECT_EQ(seg.parent, s == 1 ? -1 : s - 1) << s;
        EXPECT_EQ(mouseTip(figure(1), s), QPointF(100.0 + 40.0 * s, 100.0)) << s;
    }
    EXPECT_TRUE(figure(1).getSegment(1).anchor);
    EXPECT_TRUE(figure(1).getSegment(2).smart);
    EXPECT_TRUE(figure(1).getSegment(2).isStatic);
    EXPECT_EQ(figure(7).attachedSegment, 3);
    ASSERT_EQ(figure(1).polyfills.size(), 1u);
    EXPECT_EQ(figure(1).polyfills[0].segmentIds, (QList<int>{-1, 3, 4}));
}

TEST_F(DirectorMouse, RootQueries)
{
    Figure arm = mouseArmFigure(1);
    setFigures({arm});
    d->selectedFigures = {1};
    struct Case
    {
        int segment;
        bool tempRoot, changeRoot, ripOff;
    };
    // The sole root segment can neither be the temporary root nor be ripped off; a child can.
    const Case cases[] = {
        {1, false, false, false}, {3, true, true, true}, {-1, false, false, false}};
    for (const Case& c : cases) {
        d->selectedSegment = c.segment;
        EXPECT_EQ(d->canSetFigureTempRoot(), c.tempRoot) << c.segment;
        EXPECT_EQ(d->canChangeFigureRoot(), c.changeRoot) << c.segment;
        EXPECT_EQ(d->canRipOffSelectedSegment(), c.ripOff) << c.segment;
    }
    // An attached figure gets no temporary root.
    frame().figures[0].attachedFigure = 9;
    d->selectedSegment = 3;
    EXPECT_FALSE(d->canSetFigureTempRoot());
    EXPECT_TRUE(d->canRipOffSelectedSegment());
    // With two figures selected no root command applies, even to a child segment.
    frame().figures[0].attachedFigure = -1;
    frame().figures.push_back(mouseArmFigure(2));
    d->selectedFigures = {1, 2};
    EXPECT_EQ(d->selectedSegmentForRootCommands(), -1);
    EXPECT_FALSE(d->canSetFigureTempRoot());
    EXPECT_FALSE(d->canChangeFigureRoot());
    EXPECT_FALSE(d->canRipOffSelectedSegment());
}

// The figure attached to the selection: with no segment selected the one hung at the root, not
// one hung on a segment; with a segment selected the one hung there.
TEST_F(DirectorMouse, TheAttachedFigureOfTheSelectionIsTheOneOnItsSegmentOrItsRoot)
{
    Figure onSegment;
    onSegment.id = 7;
    onSegment.attachedFigure = 1;
    onSegment.attachedSegment = 3;
    Figure atRoot;
    atRoot.id = 8;
    atRoot.attachedFigure = 1;
    atRoot.attachedSegment = -1;
    setFigures({mouseArmFigure(1), onSegment, atRoot});
    d->selectedFigures = {1};
    const struct
    {
        int segment;
        int attached;
    } cases[] = {{-1, 8}, {3, 7}, {2, -1}};
    for (const auto& c : cases) {
        d->selectedSegment = c.segment;
        EXPECT_EQ(d->getAttachedFigureForSelection(), c.attached) << c.segment;
    }
}

// A polyfill's draw-order entry hangs at the root but is no bone: the root commands judge a figure
// with one by its bones alone, as if the polyfill were not there.
TEST_F(DirectorMouse, RootQueriesCountBonesNotPolyfillEntries)
{
    const auto withPolyfill = [](Figure f) {
        Polyfill fill;
        fill.id = 1;
        fill.addSegmentId(-1);
        fill.addSegmentId(f.segments.back().id);
        f.polyfills.push_back(fill);
        f.insertPolyfillMarker(1, static_cast<int>(f.segments.size()));
        return f;
    };
    Figure oneBone;
    oneBone.id = 1;
    oneBone.location = QPointF(100.0, 100.0);
    Segment bone;
    bone.id = 1;
    bone.location = QPointF(40.0, 0.0);
    bone.setLengthAndAngle();
    oneBone.addSegment(bone);
    const struct
    {
        const char* name;
        Figure figure;
        int segment;
        bool tempRoot, changeRoot, ripOff;
    } cases[] = {
        {"one bone", oneBone, 1, false, true, false},
        {"one bone and a polyfill", withPolyfill(oneBone), 1, false, true, false},
        {"the arm's root bone and a polyfill", withPolyfill(mouseArmFigure(1)), 1, false, false,
         false},
        {"the arm's third bone and a polyfill", withPolyfill(mouseArmFigure(1)), 3, true, true,
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setFigures({c.figure});
        d->selectedFigures = {1};
        d->selectedSegment = c.segment;
        EXPECT_EQ(d->canSetFigureTempRoot(), c.tempRoot);
        EXPECT_EQ(d->canChangeFigureRoot(), c.changeRoot);
        EXPECT_EQ(d->canRipOffSelectedSegment(), c.ripOff);
    }
}

// An edit target that names no cubic is no target: the root commands act on the segment of the
// active ink, here the arm's third bone, not on the target's root bone.
TEST_F(DirectorMouse, AnIncompleteEditTargetLeavesTheRootCommandsToTheActiveInk)
{
    setFigures({mouseArmFigure(1)});
    d->selectedFigures = {1};
    d->selectedSegment = -1;
    d->activeDrawingStrokeIndex = 0;
    d->activeInkSegmentId = 3;
    d->drawingStrokeEditTarget.segmentId = 1;
    d->drawingStrokeEditTarget.strokeIndex = 0;
    d->drawingStrokeEditTarget.cubicIndex = -1;
    d->drawingStrokeEditTarget.kind = 0;
    EXPECT_EQ(d->activeBehaviorSegmentId(), 3);
    EXPECT_EQ(d->selectedSegmentForRootCommands(), 3);
    EXPECT_TRUE(d->canSetFigureTempRoot());
}

TEST_F(DirectorMouse, SegmentBodyPressArmsTipAndGrabAngle)
{
    setFigures({mouseArmFigure(1)});
    // Beside the fourth bone (from (220, 100) to (260, 100)), away from its joints and its
    // middle point.
    press({250.0, 104.0});
    ASSERT_EQ(d->selectedSegment, 4);
    EXPECT_EQ(d->pressPoint, QPointF(260.0, 100.0));
    EXPECT_EQ(d->grabOffset, QPointF(-10.0, 4.0));
    EXPECT_TRUE(d->grabAngleValid);
    EXPECT_DOUBLE_EQ(d->grabAngleOffset, 0.0 - std::atan2(4.0, 30.0));
    // The geometry sees the same grab through the running scene.
    UtilitiesScene* scene = d->utilitiesScene.get();
    EXPECT_TRUE(scene->grabAngleOffsetActive());
    EXPECT_DOUBLE_EQ(scene->grabAngleOffset(), d->grabAngleOffset);
    EXPECT_EQ(scene->sceneGrabbedFigureId(), 1);
    release({250.0, 104.0});
    EXPECT_FALSE(scene->grabAngleOffsetActive());
}

TEST_F(DirectorMouse, SoloRotateIsDecidedByEachDragStep)
{
    setFigures({mouseArmFigure(1)});
    UtilitiesScene* scene = d->utilitiesScene.get();
    press({260.0, 100.0});
    d->handleMouseMove({260.0, 120.0}, false, false, true, false, false); // Shift+Alt
    EXPECT_TRUE(scene->soloRotateDragMode());
    d->handleMouseMove({260.0, 130.0}, false, false, false, false, false);
    EXPECT_FALSE(scene->soloRotateDragMode());
    d->moveDragModes[1] = true; // the tool option "Solo Rotate"
    d->handleMouseMove({260.0, 140.0}, false, false, false, false, false);
    EXPECT_TRUE(scene->soloRotateDragMode());
    release({260.0, 140.0});
}

// Dragging a joint of the arm with the move tool and the drag's keys: Shift+Alt+Control turns the
// bone to the nearest 15 degrees and its children with it; Shift+Alt turns the bone alone, its
// children keeping their angles; Shift on a selected bone turns the whole figure about its root.
TEST_F(DirectorMouse, DragKeysSnapTurnAloneOrTurnAboutTheRoot)
{
    constexpr double fifteen = 0.26179939;
    struct Row
    {
        const char* keys;
        QPointF pressed;
        QPointF to;
        bool shift, shiftAlt, shiftAltControl;
        double firstAngle, secondAngle;
    };
    const QPointF root(100.0, 100.0);
    const QPointF atPoint3 = root + 40.0 * QPointF(std::cos(0.3), std::sin(0.3));
    const Row rows[] = {
        {"Shift+Alt+Control", {140.0, 100.0}, atPoint3, false, false, true, fifteen, fifteen},
        {"Shift+Alt", {140.0, 100.0}, atPoint3, false, true, false, 0.3, 0.0},
        {"Shift", {260.0, 100.0}, {100.0, 260.0}, true, false, false, M_PI / 2.0, M_PI / 2.0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.keys);
        SetUp();
        setFigures({mouseArmFigure(1)});
        press(row.pressed);
        ASSERT_NE(d->selectedSegment, -1);
        const QPointF halfway = (row.pressed + row.to) / 2.0;
        for (const QPointF& p : {halfway, row.to}) {
            vktest::clock().advance(20);
            d->handleMouseMove(p, row.shift, false, row.shiftAlt, row.shiftAltControl, false);
        }
        release(row.to);
        const Figure& arm = figure(1);
        EXPECT_NEAR(arm.getSegment(1).angle, row.firstAngle, 1e-9);
        EXPECT_NEAR(arm.getSegment(2).angle, row.secondAngle, 1e-9);
        EXPECT_EQ(arm.location, root) << "the root stays";
        EXPECT_EQ(undoCount(), 1u);
    }
    // Turned about the root, the pressed tip lies where the pointer let go.
    const QPointF tip = mouseTip(figure(1), 4);
    EXPECT_NEAR(tip.x(), 100.0, 1e-9);
    EXPECT_NEAR(tip.y(), 260.0, 1e-9);
}

TEST_F(DirectorMouse, GrabbedFigureIsThePickedOneAmongTheSelection)
{
    Figure b = mouseArmFigure(2);
    b.location = QPointF(100.0, 300.0);
    setFigures({mouseArmFigure(1), b});
    UtilitiesScene* scene = d->utilitiesScene.get();
    d->selectedFigures = {1, 2};
    EXPECT_EQ(scene->sceneGrabbedFigureId(), 1);
    // A press on the root of an already selected figure keeps the whole selection.
    press({100.0, 300.0});
    EXPECT_EQ(d->selectedFigures, (std::vector<int>{1, 2}));
    EXPECT_EQ(scene->sceneGrabbedFigureId(), 2);
    vktest::clock().advance(20);
    move({110.0, 310.0});
    release({110.0, 310.0});
    // Both move with the pointer, the grabbed one onto it.
    EXPECT_EQ(figure(2).location, QPointF(110.0, 310.0));
    EXPECT_EQ(figure(1).location, QPointF(110.0, 110.0));
    EXPECT_EQ(undoCount(), 1u);
}

TEST_F(DirectorMouse, PickAcrossLayersSwitchesToTheVisibleLayerHit)
{
    setFigures({});
    d->layers.push_back(d->layers[0]);
    d->layers.push_back(d->layers[0]);
    Figure hidden = mouseArmFigure(3);
    d->layers[1].frames.at(d->currentFrame).figures = {mouseArmFigure(2)};
    d->layers[2].frames.at(d->currentFrame).figures = {hidden};
    d->layers[1].visible = false;
    d->pickAcrossLayers = true;
    // Layer 1 is hidden: the figure of layer 2 under the point is picked, and its layer made
    // the current one.
    press({180.0, 100.0});
    release({180.0, 100.0});
    EXPECT_EQ(d->activeLayer, 2);
    EXPECT_EQ(d->selectedFigures, std::vector<int>{3});
    EXPECT_EQ(d->selectedSegment, 2);

    d->activeLayer = 0;
    d->selectedFigures.clear();
    d->layers[2].visible = false;
    // With both hidden nothing is searched.
    press({180.0, 100.0});
    release({180.0, 100.0});
    EXPECT_EQ(d->activeLayer, 0);
    EXPECT_TRUE(d->selectedFigures.empty());
}

TEST_F(DirectorMouse, PickAcrossLayersPassesOverALockedLayer)
{
    setFigures({});
    d->layers.push_back(d->layers[0]);
    d->layers.push_back(d->layers[0]);
    d->layers[1].frames.at(d->currentFrame).figures = {mouseArmFigure(2)};
    d->layers[2].frames.at(d->currentFrame).figures = {mouseArmFigure(3)};
    d->layers[1].locked = true;
    d->pickAcrossLayers = true;
    // Layer 1 is locked: what the keys would then edit is never picked there; layer 2's is.
    press({180.0, 100.0});
    release({180.0, 100.0});
    EXPECT_EQ(d->activeLayer, 2);
    EXPECT_EQ(d->selectedFigures, std::vector<int>{3});

    d->activeLayer = 0;
    d->selectedFigures.clear();
    d->layers[2].locked = true;
    press({180.0, 100.0});
    release({180.0, 100.0});
    EXPECT_EQ(d->activeLayer, 0);
    EXPECT_TRUE(d->selectedFigures.empty());
}

// A canvas shown at a zoom: what the pointer covers on the screen covers 1 / zoom in the scene.
struct MouseZoomedCanvas : vktest::FakeViewer
{
    double zoom = 1.0;
    double sceneLengthFromScreenPixels(double px) const override { return px / zoom; }
};

// The reach of a press around a joint is the same on the screen at every zoom: 12 pixels, so 12
// scene units at zoom 1, 6 at zoom 2 and 24 at zoom 0.5. A press past the arm's last tip
// (260, 100) within that reach grabs the tip itself; beyond it, the bone's body (12 scene units
// about the bone, whatever the zoom) takes the press and holds the bone where it was pressed,
// and past both nothing is picked.
TEST_F(DirectorMouse, TheJointReachIsInScreenPixels)
{
    struct Row
    {
        double zoom;
        double past;
        int selected;
        bool byTheBody;
    };
    for (const Row row : {Row{1.0, 7.0, 4, false}, Row{2.0, 5.0, 4, false}, Row{2.0, 7.0, 4, true},
                          Row{0.5, 18.0, 4, false}, Row{1.0, 18.0, -1, false}}) {
        SCOPED_TRACE(testing::Message() << "zoom " << row.zoom << ", " << row.past << " past");
        SetUp();
        MouseZoomedCanvas canvas;
        canvas.zoom = row.zoom;
        d->setViewer(&canvas);
        setFigures({mouseArmFigure(1)});
        const QPointF at(260.0 + row.past, 100.0);
        press(at);
        EXPECT_EQ(d->selectedSegment, row.selected);
        if (row.selected != -1) {
            // A joint is held at the tip itself; the body keeps where on it the press was.
            EXPECT_EQ(d->grabOffset,
                      row.byTheBody ? at - QPointF(260.0, 100.0) : QPointF(-1.0, -1.0));
            EXPECT_EQ(d->pressPoint, QPointF(260.0, 100.0));
        }
        release(at);
        d->setViewer(nullptr);
    }
}

// A canvas whose clips are drawn over their whole segments' boxes: any press is on a clip's ink.
struct ClipInkEverywhereViewer : vktest::FakeViewer
{
    bool clipSegmentInkContains(const Figure&, const Segment& segment,
                                const QPointF&) const override
    {
        return segment.segGroupId != -1;
    }
};

// A press on the clip that a segment of an arm on another layer shows grabs that segment by its
// tip, as a press on the same layer does: the drag turns it from where it was, with no jump.
TEST_F(DirectorMouse, AClipBodyPickedOnAnotherLayerIsGrabbedWhereItWasPressed)
{
    ClipInkEverywhereViewer canvas;
    d->setViewer(&canvas);
    setFigures({});
    d->layers.push_back(d->layers[0]);
    Figure arm = mouseArmFigure(2);
    arm.segments[1].segGroupId = 5; // the second bone, from (140, 100) to (180, 100)
    d->layers[1].frames.at(d->currentFrame).figures = {arm};
    d->pickAcrossLayers = true;

    // Far from every joint and bone of the arm: only the clip's ink is under the point.
    const QPointF pressAt(160.0, 150.0);
    press(pressAt);
    ASSERT_EQ(d->activeLayer, 1);
    ASSERT_EQ(d->selectedFigures, std::vector<int>{2});
    EXPECT_EQ(d->selectedSegment, 2);
    EXPECT_EQ(d->grabOffset, pressAt - QPointF(180.0, 100.0));

    // Each step turns the bone about its base (140, 100) toward the pointer less the grab, its
    // 40 units kept: the tip starts from where it was, (180, 100), and never leaps.
    for (int step = 1; step <= 3; ++step) {
        vktest::clock().advance(20);
        const QPointF pointer = pressAt + QPointF(0.0, 10.0 * step);
        move(pointer);
        const QPointF toward = pointer - (pressAt - QPointF(180.0, 100.0)) - QPointF(140.0, 100.0);
        const QPointF expected =
            QPointF(140.0, 100.0) + toward * (40.0 / std::hypot(toward.x(), toward.y()));
        const Figure& moved = *d->layers[1].frames.at(d->currentFrame).findFigure(2);
        const QPointF tip = mouseTip(moved, 2);
        EXPECT_NEAR(tip.x(), expected.x(), 1e-6) << step;
        EXPECT_NEAR(tip.y(), expected.y(), 1e-6) << step;
        EXPECT_EQ(moved.location, QPointF(100.0, 100.0)) << step;
    }
    // The last step is a 3-4-5 triangle: the tip at (140 + 32, 100 + 24).
    EXPECT_EQ(mouseTip(*d->layers[1].frames.at(d->currentFrame).findFigure(2), 2),
              QPointF(172.0, 124.0));
    release(pressAt + QPointF(0.0, 30.0));
    d->setViewer(nullptr);
}

TEST_F(DirectorMouse, AttachModeTakesTwoClicksAndOneUndoStep)
{
    Figure rider = mouseArmFigure(2);
    rider.location = QPointF(100.0, 300.0);
    setFigures({mouseArmFigure(1), rider});
    d->attachFigureMode = true;
    // A first click off every root keeps the mode without a source.
    press({400.0, 400.0});
    release({400.0, 400.0});
    EXPECT_EQ(d->attachSourceFigureId, -1);
    press({100.0, 300.0});
    release({100.0, 300.0});
    EXPECT_EQ(d->attachSourceFigureId, 2);
    // The source itself is no target.
    press({180.0, 300.0});
    release({180.0, 300.0});
    EXPECT_TRUE(d->attachFigureMode);
    EXPECT_EQ(undoCount(), 0u);
    press({180.0, 100.0});
    release({180.0, 100.0});
    EXPECT_FALSE(d->attachFigureMode);
    EXPECT_EQ(d->attachSourceFigureId, -1);
    EXPECT_EQ(figure(2).attachedFigure, 1);
    EXPECT_EQ(d->selectedFigures, std::vector<int>{2});
    EXPECT_EQ(undoCount(), 1u);
}

// Rider 2 hangs on the last tip of figure 1 (260, 100) and figure 3 on the last tip of rider 2
// (420, 100). Hanging 2 on a bone of 3 would close a loop: it is refused and 2 keeps its host.
TEST_F(DirectorMouse, AttachModeRefusalKeepsTheOldHost)
{
    Figure rider = mouseArmFigure(2);
    rider.location = QPointF(260.0, 100.0);
    rider.attachedFigure = 1;
    rider.attachedSegment = 4;
    Figure end = mouseArmFigure(3);
    end.location = QPointF(420.0, 100.0);
    end.attachedFigure = 2;
    end.attachedSegment = 4;
    setFigures({mouseArmFigure(1), rider, end});
    DirectorUtilitiesScene scene(d);
    Utilities::instance().scene = &scene;
    RecordingUserMessages& messages = vktest::userMessages();
    messages.clear();
    d->attachFigureMode = true;
    press({260.0, 100.0});
    release({260.0, 100.0});
    ASSERT_EQ(d->attachSourceFigureId, 2);
    press({500.0, 100.0});
    release({500.0, 100.0});
    Utilities::instance().scene = nullptr;

    ASSERT_EQ(messages.texts().size(), 1u);
    EXPECT_EQ(messages.texts()[0], "This figure is already attached to the target figure.");
    EXPECT_EQ(figure(2).attachedFigure, 1);
    EXPECT_EQ(figure(2).attachedSegment, 4);
    EXPECT_EQ(figure(2).location, QPointF(260.0, 100.0));
    EXPECT_EQ(figure(3).attachedFigure, 2);
    EXPECT_EQ(undoCount(), 0u);
    EXPECT_FALSE(d->sceneModified);
    // Still hung on 1: moving 1 carries 2, and 3 with it.
    Figure moved = figure(1);
    moved.location += QPointF(0.0, 50.0);
    frame().findFigureMutable(1)->location = moved.location;
    Utilities::instance().moveAttached(moved, -1);
    EXPECT_EQ(figure(2).location, QPointF(260.0, 150.0));
    EXPECT_EQ(figure(3).location, QPointF(420.0, 150.0));
}

TEST_F(DirectorMouse, JoinModeCancelChangesNothing)
{
    Figure other = mouseArmFigure(2);
    other.location = QPointF(100.0, 300.0);
    setFigures({mouseArmFigure(1), other});
    // Switched on as the bar's Join toggle does; it ends an attach under way.
    d->attachFigureMode = true;
    d->topBarJoinFiguresModeChanged(true);
    ASSERT_FALSE(d->attachFigureMode);
    press({100.0, 300.0});
    release({100.0, 300.0});
    ASSERT_EQ(d->joinSourceFigureId, 2);
    // Cancel: the join is dropped and the mode stays. The question opens over the main window.
    vktest::FakeMainWindow host;
    QWidget window;
    host.dialogOwner = &window;
    d->setMainWindow(&host);
    vktest::userMessages().yesNoAnswers.push_back(false);
    press({180.0, 100.0});
    release({180.0, 100.0});
    d->setMainWindow(nullptr);
    ASSERT_EQ(vktest::userMessages().shown.size(), 1u);
    EXPECT_EQ(vktest::userMessages().shown[0].title, "Join Figures");
    EXPECT_EQ(vktest::userMessages().shown[0].parent, &window);
    EXPECT_EQ(vktest::userMessages().shown[0].buttons, RecordingUserMessages::Buttons::YesCancel);
    EXPECT_FALSE(vktest::userMessages().shown[0].yesIsDefault);
    EXPECT_TRUE(vktest::userMessages().shown[0].noIcon);
    EXPECT_TRUE(vktest::userMessages().shown[0].text.endsWith("\n\nContinue?"));
    EXPECT_TRUE(d->joinFiguresMode);
    EXPECT_EQ(d->joinSourceFigureId, 2);
    EXPECT_EQ(frame().figures.size(), 2u);
    EXPECT_EQ(undoCount(), 0u);

    // Yes merges the source into the figure under the point in one undo step.
    vktest::userMessages().yesNoAnswers.push_back(true);
    press({180.0, 100.0});
    release({180.0, 100.0});
    EXPECT_FALSE(d->joinFiguresMode);
    EXPECT_EQ(d->joinSourceFigureId, -1);
    EXPECT_EQ(frame().figures.size(), 1u);
    EXPECT_EQ(undoCount(), 1u);
}

// A drawing joined onto the far tip of an arm: its bone now hangs from that tip, and the ink
// drawn in scene coordinates along it goes with it by the same step, so it still lies along its
// bone.
TEST_F(DirectorMouse, JoiningADrawingTakesItsInkToTheMergePoint)
{
    Figure drawing = mouseDrawingFigure(2, {400.0, 290.0}, 20.0);
    drawing.location = QPointF(400.0, 300.0);
    drawing.segments[0].location = QPointF(30.0, 0.0);
    drawing.segments[0].setLengthAndAngle();
    ASSERT_FALSE(segmentUsesLocalInk(drawing.segments[0]));
    const std::vector<QPointF> drawn = mouseInkScenePoints(drawing, drawing.segments[0]);
    setFigures({mouseArmFigure(1), drawing});
    d->joinFiguresMode = true;
    press({400.0, 300.0});
    release({400.0, 300.0});
    ASSERT_EQ(d->joinSourceFigureId, 2);
    vktest::userMessages().yesNoAnswers.push_back(true);
    press({260.0, 100.0});
    release({260.0, 100.0});

    ASSERT_EQ(frame().figures.size(), 1u);
    const Figure& joined = figure(1);
    const Segment* inked = mouseInkedSegment(joined);
    ASSERT_NE(inked, nullptr);
    EXPECT_EQ(inked->parent, 4);
    EXPECT_EQ(mouseTip(joined, inked->id), QPointF(290.0, 100.0));
    // The bone's start went from (400, 300) to the arm's tip at (260, 100).
    const QPointF step(-140.0, -200.0);
    const std::vector<QPointF> after = mouseInkScenePoints(joined, *inked);
    ASSERT_EQ(after.size(), drawn.size());
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        EXPECT_NEAR(after[i].x(), drawn[i].x() + step.x(), 1e-9) << i;
        EXPECT_NEAR(after[i].y(), drawn[i].y() + step.y(), 1e-9) << i;
    }
    EXPECT_EQ(undoCount(), 1u);
}

// An undo that takes away a selected figure keeps the others selected. What the selection names
// inside the first figure (the segment, by an id numbered per figure) goes when another figure
// becomes first; a segment the undo took away goes and leaves its figure selected.
TEST_F(DirectorMouse, UndoKeepsTheSelectedFiguresItLeavesAndDropsWhatNamedTheGoneOnes)
{
    const struct
    {
        const char* name;
        bool addsFigure; // the undone edit added figure 3, else segment 5 to figure 1
        std::vector<int> selected;
        int segment;
        std::vector<int> selectedAfter;
        int segmentAfter;
    } cases[] = {
        {"first figure gone", true, {3, 1}, 2, {1}, -1},
        {"another figure gone", true, {1, 3}, 2, {1}, 2},
        {"selected segment gone", false, {1}, 5, {1}, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Undo::instance().clearAll();
        setFigures({mouseArmFigure(1), vktest::armFigure(2, QPointF(100.0, 300.0))});
        Undo::instance().startUndoChangeFrame(frame(), d->currentFrame, d->activeLayer, 1);
        if (c.addsFigure) {
            frame().figures.push_back(vktest::armFigure(3, QPointF(100.0, 200.0)));
        } else {
            Segment bone;
            bone.id = 5;
            bone.parent = 4;
            bone.location = QPointF(40.0, 0.0);
            bone.setLengthAndAngle();
            frame().findFigureMutable(1)->addSegment(bone);
        }
        Undo::instance().finalizeFrameChangeUndo(frame());
        d->selectedFigures = c.selected;
        d->selectedSegment = c.segment;
        Undo::instance().undoIt();
        EXPECT_EQ(d->selectedFigures, c.selectedAfter);
        EXPECT_EQ(d->selectedSegment, c.segmentAfter);
    }
}

TEST_F(DirectorMouse, ShiftControlPressOnAnAttachedRootDetachesAndGrabsIt)
{
    Figure rider = mouseArmFigure(2);
    rider.location = QPointF(180.0, 100.0);
    rider.attachedFigure = 1;
    rider.attachedSegment = 2;
    rider.segments[0].location = QPointF(0.0, 40.0);
    rider.segments[0].setLengthAndAngle();
    setFigures({mouseArmFigure(1), rider});
    press({180.0, 100.0}, {.shiftControl = true});
    EXPECT_EQ(d->selectedFigures, std::vector<int>{2});
    EXPECT_EQ(d->selectedSegment, -1);
    EXPECT_EQ(figure(2).attachedFigure, -1);
    EXPECT_TRUE(d->pressOnSelection);
    EXPECT_EQ(d->pressPoint, QPointF(180.0, 100.0));
    release({180.0, 100.0});
}

TEST_F(DirectorMouse, GestureOpenWhenPlaybackStartsEndsAtItsRelease)
{
    setFigures({mouseArmFigure(1)});
    press({100.0, 100.0});
    d->playing = true;
    move({150.0, 150.0});
    release({150.0, 150.0});
    EXPECT_EQ(figure(1).location, QPointF(100.0, 100.0));
    d->playing = false;
    EXPECT_FALSE(d->mousePressed);
    // The next press is a new gesture, not a swallowed second press.
    press({180.0, 100.0});
    EXPECT_EQ(d->selectedSegment, 2);
    release({180.0, 100.0});
    EXPECT_EQ(undoCount(), 0u);
}

TEST_F(DirectorMouse, RotateDragTurnsAboutTheTemporaryRootAndRestoresTheFigure)
{
    Figure arm = mouseArmFigure(1);
    arm.tempRootSegment = 2;
    setFigures({arm});
    d->moveDragModes[0] = true; // "Rotate"
    press({100.0, 100.0});
    EXPECT_EQ(d->tempRootLinkSegments.count(1), 1u);
    vktest::clock().advance(20);
    move({180.0, 20.0});
    vktest::clock().advance(20);
    move({180.0, 60.0});
    release({180.0, 60.0});

    EXPECT_TRUE(d->tempRootLinkSegments.empty());
    EXPECT_EQ(figure(1).tempRootSegment, 2);
    // The temporary root stayed put while everything else turned about it.
    const QPointF pivot = mouseTip(figure(1), 2);
    EXPECT_NEAR(pivot.x(), 180.0, 1e-6);
    EXPECT_NEAR(pivot.y(), 100.0, 1e-6);
    EXPECT_NE(figure(1).location, QPointF(100.0, 100.0));
    for (int s = 1; s <= 4; ++s) {
        const Segment seg = figure(1).getSegment(s);
        EXPECT_EQ(seg.parent, s == 1 ? -1 : s - 1) << s;
        EXPECT_NEAR(seg.length, 40.0, 1e-6) << s;
    }
    EXPECT_EQ(figure(1).segments.size(), 4u);
    EXPECT_EQ(undoCount(), 1u);
}

} // namespace

namespace {

// One 40-unit bone from `at` in the direction `bone`.
Figure mouseStick(int id, const QPointF& at, const QPointF& bone)
{
    Figure figure;
    figure.id = id;
    figure.location = at;
    Segment s;
    s.id = 1;
    s.location = bone;
    s.setLengthAndAngle();
    figure.addSegment(s);
    return figure;
}

TEST_F(DirectorMouse, EachRotationOfSeveralFiguresTurnsAboutItsOwnSelectionsCentre)
{
    setFigures({mouseStick(1, {100.0, 100.0}, {40.0, 0.0}),
                mouseStick(2, {300.0, 100.0}, {40.0, 0.0}),
                mouseStick(3, {300.0, 300.0}, {40.0, 0.0})});
    const auto rubberBand = [this](const QPointF& from, const QPointF& to) {
        press(from);
        vktest::clock().advance(20);
        move(to);
        release(to);
    };
    const auto rotateDrag = [this](const QPointF& from, const QPointF& to) {
        press(from, {.shiftOnly = true});
        vktest::clock().advance(20);
        d->handleMouseMove(to, true, false, false, false, false);
        d->handleMouseRelease(to, false, false, false, false);
    };

    // Figures 1 and 2 span x 100..340 on y 100: they turn about (220, 100). Figure 1's root,
    // dragged to straight above that centre, turns the pair a quarter turn clockwise on screen.
    rubberBand({50.0, 50.0}, {310.0, 150.0});
    ASSERT_EQ(d->selectedFigures, (std::vector<int>{1, 2}));
    rotateDrag({100.0, 100.0}, {220.0, -20.0});
    EXPECT_NEAR(figure(1).location.x(), 220.0, 1e-9);
    EXPECT_NEAR(figure(1).location.y(), -20.0, 1e-9);
    EXPECT_NEAR(figure(2).location.x(), 220.0, 1e-9);
    EXPECT_NEAR(figure(2).location.y(), 180.0, 1e-9);

    // Figure 2 now spans (220, 180)..(220, 220) and figure 3 (300, 300)..(340, 300): the second
    // pair's centre is (280, 240), not the first pair's (220, 100).
    rubberBand({200.0, 150.0}, {350.0, 350.0});
    ASSERT_EQ(d->selectedFigures, (std::vector<int>{2, 3}));
    rotateDrag({300.0, 300.0}, {380.0, 240.0});
    // Figure 3's root keeps its distance from the centre and lies on the ray to the pointer.
    const double radius = std::hypot(300.0 - 280.0, 300.0 - 240.0);
    EXPECT_NEAR(figure(3).location.x(), 280.0 + radius, 1e-9);
    EXPECT_NEAR(figure(3).location.y(), 240.0, 1e-9);
}

} // namespace

namespace {

// The scene without the selection and the editing position, which a click may change.
DirectorSnapshot mouseSceneState()
{
    return takeDirectorSnapshotWithout(
        {QStringLiteral("lastClicked"), QStringLiteral("selected"), QStringLiteral("thumbnails")});
}

TEST_F(DirectorMouse, AClickOnAFigureWithATemporaryRootLeavesItAsItWas)
{
    // Ids, parents and colours come back from a re-root and a re-root back, but not the bones'
    // exact numbers; a turned arm shows it.
    Figure arm = mouseArmFigure(1);
    for (Segment& s : arm.segments) {
        s.angle = 0.3;
        s.buildLocation();
    }
    setFigures({arm});
    // Control-click sets the temporary root at the second joint (a setting, no undo step).
    const QPointF joint = mouseTip(figure(1), 2);
    press(joint, {.controlOnly = true});
    release(joint);
    ASSERT_EQ(figure(1).tempRootSegment, 2);
    const DirectorSnapshot before = mouseSceneState();

    // A plain click on the last joint re-roots the figure for a drag that does not come.
    const QPointF end = mouseTip(figure(1), 4);
    press(end);
    release(end);
    EXPECT_TRUE(d->tempRootLinkSegments.empty());
    EXPECT_TRUE(sameDirectorState(before, mouseSceneState()));
    EXPECT_EQ(undoCount(), 0u);
}

TEST_F(DirectorMouse, AnEditToolClickOnAJointChangesNothing)
{
    // A length a file gave that differs from the bone's vector in its last digits.
    Figure arm = mouseArmFigure(1);
    arm.segments[1].length = 40.000000000001;
    setFigures({arm});
    d->setActiveTool(1);
    const DirectorSnapshot before = mouseSceneState();
    press({180.0, 100.0});
    ASSERT_EQ(d->selectedSegment, 2);
    release({180.0, 100.0});
    EXPECT_EQ(d->lastClicked, 3);
    EXPECT_TRUE(sameDirectorState(before, mouseSceneState()));
    EXPECT_EQ(undoCount(), 0u);
}

} // namespace

namespace {

TEST_F(DirectorMouse, ReRootingKeepsTheBonesInTheFiguresColour)
{
    Figure arm = mouseArmFigure(1);
    arm.setColor(Qt::red);
    setFigures({arm});
    press({180.0, 100.0}, {.altControl = true});
    d->handleMouseRelease({180.0, 100.0}, false, true, false, false);
    ASSERT_EQ(figure(1).location, QPointF(180.0, 100.0));
    for (const Segment& s : figure(1).segments) {
        EXPECT_FALSE(s.useSegmentColor) << s.id;
        EXPECT_EQ(s.useSegmentColor ? s.getColor() : figure(1).getColor(), QColor(Qt::red)) << s.id;
    }
}

} // namespace

namespace {

// The edit tool on the square of mouseDrawingFigure(2, {40, 40}, 60): its anchors sit at
// (40, 40), (100, 40), (100, 100) and (40, 100), the figure at the origin, so scene and stored
// points are the same.
class DirectorStrokePointDrag : public DirectorMouse
{
protected:
    void SetUp() override
    {
        DirectorMouse::SetUp();
        setFigures({mouseDrawingFigure(2, {40.0, 40.0}, 60.0)});
        d->setActiveTool(1);
    }
    const std::vector<ThickCubic>& square()
    {
        return figure(2).segments[0].drawingStrokes[0].curves;
    }
    // Clears any selection, selects the drawing with a click inside its square, then presses
    // on p, as a person picks the drawing before grabbing one of its points.
    void grab(const QPointF& p)
    {
        press({400.0, 400.0});
        release({400.0, 400.0});
        press({70.0, 70.0});
        release({70.0, 70.0});
        press(p);
    }
};

TEST_F(DirectorStrokePointDrag, DraggedAnchorFollowsThePointerAsOneUndoStep)
{
    grab({100.0, 40.0});
    ASSERT_TRUE(d->drawingStrokeEditTarget.isValid());
    // The corner is the right edge's start anchor (the top edge's end is the same point).
    ASSERT_EQ(d->drawingStrokeEditTarget.kind, 0);
    ASSERT_EQ(d->drawingStrokeEditTarget.cubicIndex, 1);
    const std::size_t undosBefore = undoCount();
    move({105.0, 35.0});
    move({110.0, 30.0});
    release({110.0, 30.0});
    // The corner between the top edge and the right edge moved; both cubics meet there.
    EXPECT_EQ(square()[0].p3, QPointF(110.0, 30.0));
    EXPECT_EQ(square()[1].p0, QPointF(110.0, 30.0));
    // The right edge's out-handle moved with the anchor by the same (10, -10), to (110, 50).
    // The joint is smooth (no corner flag), so the top edge's in-handle is turned to sit
    // opposite it about the anchor, keeping its 20 units: (110, 30) - (0, 20).
    EXPECT_EQ(square()[1].cp1, QPointF(110.0, 50.0));
    EXPECT_EQ(square()[0].cp2, QPointF(110.0, 10.0));
    // The far corners stayed.
    EXPECT_EQ(square()[0].p0, QPointF(40.0, 40.0));
    EXPECT_EQ(square()[2].p0, QPointF(100.0, 100.0));
    EXPECT_EQ(undoCount(), undosBefore + 1);
    Undo::instance().undoIt();
    EXPECT_EQ(square()[0].p3, QPointF(100.0, 40.0));
    EXPECT_EQ(square()[1].p0, QPointF(100.0, 40.0));
}

TEST_F(DirectorStrokePointDrag, PointerJitterUnderFourUnitsLeavesTheStrokeAlone)
{
    grab({100.0, 40.0});
    ASSERT_TRUE(d->drawingStrokeEditTarget.isValid());
    const std::vector<ThickCubic> before = square();
    move({102.0, 42.0}); // 2.83 units from the press
    release({102.0, 42.0});
    ASSERT_EQ(square().size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(square()[i].p0, before[i].p0);
        EXPECT_EQ(square()[i].p3, before[i].p3);
    }
}

TEST_F(DirectorStrokePointDrag, CurvePieceIsBentFromItsShapeAtThePress)
{
    // Two drags of the same piece of the top edge: one straight to the end point, one through
    // a detour. Each step starts from the strokes as they were at the press, so both end alike.
    // The piece is pressed away from the middle of the edge, where the transform box around the
    // square has its edge handle.
    const QPointF onEdge(62.0, 40.0);
    const QPointF end(62.0, 10.0);
    grab(onEdge);
    ASSERT_EQ(d->drawingStrokeEditTarget.kind, 4);
    move(end);
    release(end);
    const std::vector<ThickCubic> direct = square();
    Undo::instance().undoIt();
    EXPECT_EQ(square()[0].cp1, QPointF(60.0, 40.0));

    grab(onEdge);
    ASSERT_EQ(d->drawingStrokeEditTarget.kind, 4);
    move({20.0, -50.0});
    move(end);
    release(end);
    ASSERT_EQ(square().size(), direct.size());
    for (std::size_t i = 0; i < direct.size(); ++i) {
        EXPECT_EQ(square()[i].p0, direct[i].p0) << i;
        EXPECT_EQ(square()[i].cp1, direct[i].cp1) << i;
        EXPECT_EQ(square()[i].cp2, direct[i].cp2) << i;
        EXPECT_EQ(square()[i].p3, direct[i].p3) << i;
    }
    // The piece did bend: its handles left the straight edge.
    EXPECT_LT(direct[0].cp1.y() + direct[0].cp2.y(), 80.0);
}

// Alt on a handle of a smooth anchor breaks the corner at the press; the break belongs to the
// gesture's step, dragged or not. The press is on the right edge's out-handle at (100, 60) of the
// anchor at (100, 40), picked by a click first.
TEST_F(DirectorStrokePointDrag, AnAltPressOnAHandleBreaksTheCornerInsideTheGesturesStep)
{
    const auto cornerAtTheAnchor = [&] { return square()[0].cornerP3 || square()[1].cornerP0; };
    for (const bool drag : {true, false}) {
        SCOPED_TRACE(drag ? "dragged" : "clicked");
        grab({100.0, 40.0});
        release({100.0, 40.0});
        ASSERT_EQ(d->drawingStrokeEditTarget.kind, 0);
        ASSERT_FALSE(cornerAtTheAnchor());
        const std::size_t undosBefore = undoCount();
        press({100.0, 60.0}, {.altOnly = true});
        ASSERT_TRUE(d->handleCornerBroken);
        if (drag) {
            move({120.0, 60.0});
            move({130.0, 60.0});
        }
        release(drag ? QPointF(130.0, 60.0) : QPointF(100.0, 60.0));
        EXPECT_TRUE(cornerAtTheAnchor());
        // Broken, the handle moves alone: the opposite handle stays at (80, 40).
        EXPECT_EQ(square()[1].cp1, drag ? QPointF(130.0, 60.0) : QPointF(100.0, 60.0));
        EXPECT_EQ(square()[0].cp2, QPointF(80.0, 40.0));
        EXPECT_EQ(undoCount(), undosBefore + 1);
        Undo::instance().undoIt();
        EXPECT_EQ(square()[1].cp1, QPointF(100.0, 60.0));
        EXPECT_FALSE(cornerAtTheAnchor());
    }
}

// Picking a joint of another figure leaves nothing of the edit before it: a curve piece of the
// square dragged and released keeps its target and the strokes it was bent from, which the pick
// drops along with any broken corner or drag under way.
TEST_F(DirectorStrokePointDrag, AJointPickedAfterACurveDragLeavesNoEditStateBehind)
{
    setFigures({mouseDrawingFigure(2, {40.0, 40.0}, 60.0), vktest::armFigure(1, {300.0, 300.0})});
    grab({62.0, 40.0});
    ASSERT_EQ(d->drawingStrokeEditTarget.kind, 4);
    move({62.0, 30.0});
    release({62.0, 30.0});
    ASSERT_FALSE(d->drawingEditStrokeSnapshots.empty());

    press({340.0, 300.0}); // the tip of the arm's first bone
    EXPECT_EQ(d->selectedFigures, std::vector<int>{1});
    EXPECT_EQ(d->selectedSegment, 1);
    EXPECT_FALSE(d->drawingStrokeEditTarget.isValid());
    EXPECT_TRUE(d->drawingEditStrokeSnapshots.empty());
    EXPECT_FALSE(d->handleCornerBroken);
    EXPECT_FALSE(d->strokeEditDragStarted);
    release({340.0, 300.0});
}

// With the box around the first square, a press inside the other square, away from its outline,
// only switches the box to it: the press holds nothing to drag. A press on an anchor does.
TEST_F(DirectorStrokePointDrag, APressThatSwitchesStrokesHoldsNothingToDrag)
{
    Figure two = mouseDrawingFigure(2, {40.0, 40.0}, 60.0);
    DrawingStroke second = mouseDrawingFigure(9, {140.0, 40.0}, 60.0).segments[0].drawingStrokes[0];
    second.id = QStringLiteral("second");
    two.segments[0].drawingStrokes.push_back(second);
    setFigures({two});
    grab({100.0, 40.0});
    EXPECT_TRUE(d->pressOnSelection);
    move({110.0, 30.0});
    release({110.0, 30.0});
    ASSERT_TRUE(d->strokeTransformShown);
    ASSERT_EQ(d->strokeTransformStrokeIndex, 0);
    const std::size_t steps = undoCount();

    press({170.0, 70.0});
    ASSERT_EQ(d->strokeTransformStrokeIndex, 1);
    EXPECT_FALSE(d->drawingStrokeEditTarget.isValid());
    EXPECT_FALSE(d->pressOnSelection);
    release({170.0, 70.0});
    EXPECT_EQ(undoCount(), steps);
}

// Delete after a press on a handle or a curve piece of one of the drawing's two squares removes
// that square, the stroke pressed, as one step; the drawing and its other square stay.
TEST_F(DirectorStrokePointDrag, DeleteOnAHandleOrACurveRemovesOnlyThatStroke)
{
    const struct
    {
        const char* name;
        std::optional<QPointF> anchorFirst; // picked before the press, to show its handles
        QPointF at;
        int kind;
        QStringList left;
    } cases[] = {
        {"the out-handle of the first square's corner",
         QPointF(100.0, 40.0),
         {100.0, 60.0},
         1,
         {"second"}},
        // The second square's top edge runs (140, 40) to (200, 40): its in-handle is at (180, 40).
        {"the in-handle of the second square's corner",
         QPointF(200.0, 40.0),
         {180.0, 40.0},
         2,
         {"square"}},
        {"a curve piece of the second square", std::nullopt, {162.0, 40.0}, 4, {"square"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Undo::instance().clearAll();
        Figure two = mouseDrawingFigure(2, {40.0, 40.0}, 60.0);
        DrawingStroke second =
            mouseDrawingFigure(9, {140.0, 40.0}, 60.0).segments[0].drawingStrokes[0];
        second.id = QStringLiteral("second");
        two.segments[0].drawingStrokes.push_back(second);
        setFigures({two});
        if (c.anchorFirst) {
            grab(*c.anchorFirst);
            release(*c.anchorFirst);
            ASSERT_TRUE(d->drawingStrokeEditTarget.kind == 0 ||
                        d->drawingStrokeEditTarget.kind == 3);
            press(c.at);
        } else {
            grab(c.at);
        }
        release(c.at);
        ASSERT_EQ(d->drawingStrokeEditTarget.kind, c.kind);

        d->deleteDispatch(false);
        ASSERT_NE(frame().findFigure(2), nullptr);
        QStringList ids;
        for (const DrawingStroke& stroke : figure(2).segments[0].drawingStrokes)
            ids << stroke.id;
        EXPECT_EQ(ids, c.left);
        EXPECT_EQ(undoCount(), 1u);
        Undo::instance().undoIt();
        ASSERT_NE(frame().findFigure(2), nullptr);
        EXPECT_EQ(figure(2).segments[0].drawingStrokes.size(), 2u);
    }
}

// After an anchor drag of the first square has shown the box around it, each press moves the
// box to the drawing stroke it leaves active, or hides it.
TEST_F(DirectorStrokePointDrag, EachPressMovesTheBoxToTheStrokeItLeavesActive)
{
    Figure two = mouseDrawingFigure(2, {40.0, 40.0}, 60.0);
    DrawingStroke second = mouseDrawingFigure(9, {140.0, 40.0}, 60.0).segments[0].drawingStrokes[0];
    second.id = QStringLiteral("second");
    two.segments[0].drawingStrokes.push_back(second);
    const struct
    {
        const char* name;
        QPointF at;
        bool shown;
        int figureId;
        int strokeIndex;
        QPointF centre;
    } cases[] = {
        // On the top edge of the second square, away from the middle of the edge.
        {"a curve of the figure's other stroke", {162.0, 40.0}, true, 2, 1, {170.0, 70.0}},
        {"inside another drawing", {70.0, 270.0}, true, 3, 0, {70.0, 270.0}},
        {"empty canvas", {400.0, 400.0}, false, -1, -1, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setFigures({two, mouseDrawingFigure(3, {40.0, 240.0}, 60.0)});
        grab({100.0, 40.0});
        move({110.0, 30.0});
        release({110.0, 30.0});
        ASSERT_TRUE(d->strokeTransformShown);
        ASSERT_EQ(d->strokeTransformFigureId, 2);
        ASSERT_EQ(d->strokeTransformStrokeIndex, 0);
        press(c.at);
        release(c.at);
        EXPECT_EQ(d->strokeTransformShown, c.shown);
        EXPECT_EQ(d->strokeTransformFigureId, c.figureId);
        EXPECT_EQ(d->strokeTransformStrokeIndex, c.strokeIndex);
        if (c.shown) {
            EXPECT_NEAR(d->strokeTransformCenter.x(), c.centre.x(), 1e-9);
            EXPECT_NEAR(d->strokeTransformCenter.y(), c.centre.y(), 1e-9);
        }
    }
}

// A timeline effect key selects its figure without a press: a drag on the box still drawn around
// the other drawing's stroke must not transform the stroke of the same segment and index in the
// figure now selected.
TEST_F(DirectorStrokePointDrag, TheBoxOfAnotherFigureDoesNotDragTheSelectedOne)
{
    setFigures(
        {mouseDrawingFigure(2, {40.0, 40.0}, 60.0), mouseDrawingFigure(3, {40.0, 240.0}, 60.0)});
    grab({100.0, 40.0});
    move({110.0, 30.0});
    release({110.0, 30.0});
    ASSERT_EQ(d->strokeTransformFigureId, 2);
    FxClip glow;
    glow.id = 1;
    glow.scope = FxClipScope::Figure;
    glow.figure = 3;
    d->layers[0].fxClips = {glow};
    d->selectFxTimelineKey(1, 0, -1, QStringLiteral("opacity"), 0, 0, 0);
    ASSERT_EQ(d->selectedFigures, std::vector<int>{3});
    ASSERT_TRUE(d->strokeTransformShown);
    const std::vector<ThickCubic> before = figure(3).segments[0].drawingStrokes[0].curves;
    const QPointF corner = d->strokeTransformHandlePoints()[2];
    press(corner);
    move(corner + QPointF(30.0, 30.0));
    release(corner + QPointF(30.0, 30.0));
    const std::vector<ThickCubic>& after = figure(3).segments[0].drawingStrokes[0].curves;
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(after[i].p0, before[i].p0) << i;
        EXPECT_EQ(after[i].p3, before[i].p3) << i;
    }
}

} // namespace

namespace {

// A drawing whose ink lies on two bones: the arm of mouseArmFigure(1) from (100, 100) with a
// filled square on bone 2, (150, 90) to (170, 110), and another on bone 3, (190, 90) to (210, 110).
// The squares are stored in scene space.
Figure mouseRiggedDrawing()
{
    Figure arm = mouseArmFigure(1);
    const Figure first = mouseDrawingFigure(9, {150.0, 90.0}, 20.0);
    const Figure second = mouseDrawingFigure(9, {190.0, 90.0}, 20.0);
    arm.segments[1].drawingStrokes = first.segments.front().drawingStrokes;
    arm.segments[2].drawingStrokes = second.segments.front().drawingStrokes;
    arm.segments[2].drawingStrokes.front().id = QStringLiteral("second");
    return arm;
}

TEST_F(DirectorMouse, DraggedDrawingFigureCarriesItsSceneSpaceInk)
{
    // The square's strokes are stored in scene space, so they must move with the figure.
    setFigures({mouseDrawingFigure(2, {40.0, 40.0}, 60.0)});
    press({60.0, 60.0});
    ASSERT_EQ(d->selectedFigures, std::vector<int>{2});
    move({75.0, 70.0});
    vktest::clock().advance(20);
    move({90.0, 80.0});
    release({90.0, 80.0});
    const DrawingStroke& square = figure(2).segments.front().drawingStrokes.front();
    EXPECT_EQ(figure(2).location, QPointF(30.0, 20.0));
    EXPECT_EQ(square.curves.front().p0, QPointF(70.0, 60.0));
    EXPECT_EQ(square.curves[1].cp1, QPointF(130.0, 80.0));
}

TEST_F(DirectorMouse, InkOfAFigureHangingOnAMovedTipMovesOnce)
{
    // Figure 2 hangs on the tip of the arm's first segment, (140, 100); its square lies in scene
    // space beside that tip. Dragging the arm by (50, 20) carries both by exactly that much.
    Figure hanging = mouseDrawingFigure(2, {150.0, 90.0}, 20.0);
    hanging.location = QPointF(140.0, 100.0);
    hanging.attachedFigure = 1;
    hanging.attachedSegment = 1;
    setFigures({mouseArmFigure(1), hanging});
    press({100.0, 100.0});
    ASSERT_EQ(d->selectedFigures, std::vector<int>{1});
    for (double x = 110.0; x <= 150.0; x += 10.0) {
        vktest::clock().advance(20);
        move({x, 100.0 + (x - 100.0) * 0.4});
    }
    release({150.0, 120.0});
    EXPECT_EQ(figure(1).location, QPointF(150.0, 120.0));
    EXPECT_EQ(figure(2).location, QPointF(190.0, 120.0));
    const DrawingStroke& square = figure(2).segments.front().drawingStrokes.front();
    EXPECT_EQ(square.curves.front().p0, QPointF(200.0, 110.0));
}

TEST_F(DirectorMouse, InkOfAFigureHangingOnACoMovedTipGoesWithIt)
{
    // Two root bones of 40 from (100, 100), one to the right and one down, whose tips move
    // together. Figure 2 hangs on the lower tip, (100, 140), its square (110, 130)-(130, 150) in
    // scene space. Turning the right bone up to (100, 60) moves its tip by (-40, -40); the lower
    // tip goes the same way to (60, 100), so the lower bone now points left: it has turned by a
    // quarter. The hanging figure moves onto that tip and turns with it, its square too: moved by
    // (-40, -40) and turned a quarter about (60, 100), the corner (110, 130) goes to (70, 110) and
    // (130, 130) to (70, 130).
    Figure arms;
    arms.id = 1;
    arms.location = QPointF(100.0, 100.0);
    const QPointF directions[2] = {{40.0, 0.0}, {0.0, 40.0}};
    for (int id = 1; id <= 2; ++id) {
        Segment bone;
        bone.id = id;
        bone.location = directions[id - 1];
        bone.setLengthAndAngle();
        arms.addSegment(bone);
    }
    arms.addCoMoveGroup({1, 2});
    Figure hanging = mouseDrawingFigure(2, {110.0, 130.0}, 20.0);
    hanging.location = QPointF(100.0, 140.0);
    hanging.attachedFigure = 1;
    hanging.attachedSegment = 2;
    setFigures({arms, hanging});
    press({140.0, 100.0});
    ASSERT_EQ(d->selectedFigures, std::vector<int>{1});
    ASSERT_EQ(d->selectedSegment, 1);
    for (int step = 1; step <= 6; ++step) {
        const double angle = -M_PI / 2.0 * step / 6.0;
        vktest::clock().advance(20);
        move({100.0 + 40.0 * std::cos(angle), 100.0 + 40.0 * std::sin(angle)});
    }
    release({100.0, 60.0});

    const QPointF upper = mouseTip(figure(1), 1);
    const QPointF lower = mouseTip(figure(1), 2);
    EXPECT_NEAR(upper.x(), 100.0, 1e-6);
    EXPECT_NEAR(upper.y(), 60.0, 1e-6);
    EXPECT_NEAR(lower.x(), 60.0, 1e-6);
    EXPECT_NEAR(lower.y(), 100.0, 1e-6);
    EXPECT_NEAR(figure(2).location.x(), 60.0, 1e-6);
    EXPECT_NEAR(figure(2).location.y(), 100.0, 1e-6);
    const DrawingStroke& square = figure(2).segments.front().drawingStrokes.front();
    EXPECT_NEAR(square.curves[0].p0.x(), 70.0, 1e-6);
    EXPECT_NEAR(square.curves[0].p0.y(), 110.0, 1e-6);
    EXPECT_NEAR(square.curves[1].p0.x(), 70.0, 1e-6);
    EXPECT_NEAR(square.curves[1].p0.y(), 130.0, 1e-6);
}

TEST_F(DirectorMouse, MoveToolPressOnTheInkOfABoneSelectsThatBone)
{
    setFigures({mouseRiggedDrawing()});
    // Inside the square on bone 3, away from every joint (tips at 140, 180, 220, 260) and from
    // the bone's bend handle (200, 100).
    press({207.0, 93.0});
    ASSERT_EQ(d->selectedFigures, std::vector<int>{1});
    EXPECT_EQ(d->selectedSegment, 3);
    EXPECT_EQ(d->activeInkSegmentId, 3);
    EXPECT_EQ(d->activeDrawingStrokeIndex, 0);
    // The drag turns the bone about its base (180, 100) instead of moving the figure, keeping
    // the angle at which the pointer held it: (27, -7) from the base at the press.
    move({180.0, 140.0});
    release({180.0, 140.0});
    EXPECT_EQ(figure(1).location, QPointF(100.0, 100.0));
    const double turned = M_PI / 2.0 + std::atan2(7.0, 27.0);
    const QPointF tip = mouseTip(figure(1), 3);
    EXPECT_NEAR(tip.x(), 180.0 + 40.0 * std::cos(turned), 1e-6);
    EXPECT_NEAR(tip.y(), 100.0 + 40.0 * std::sin(turned), 1e-6);
}

TEST_F(DirectorMouse, MoveToolPressOnAOneBoneDrawingMakesTheStrokeActiveAwayFromItsLocation)
{
    setFigures({mouseDrawingFigure(2, {40.0, 40.0}, 60.0)});
    press({60.0, 60.0});
    EXPECT_EQ(d->selectedSegment, -1);
    EXPECT_EQ(d->activeInkSegmentId, 1);
    EXPECT_EQ(d->activeDrawingStrokeIndex, 0);
    // Near the figure's location (0, 0) the press only grabs the figure.
    release({60.0, 60.0});
    press({400.0, 400.0});
    release({400.0, 400.0});
    setFigures({mouseDrawingFigure(2, {-20.0, -20.0}, 60.0)});
    press({3.0, 4.0});
    EXPECT_EQ(d->selectedFigures, std::vector<int>{2});
    EXPECT_EQ(d->activeDrawingStrokeIndex, -1);
}

TEST_F(DirectorMouse, AnEditToolPressPicksTheBoilingFillAsTheShownFrameOutlinesIt)
{
    // A small filled square on top of a large one, both wobbling with a boil that changes every
    // frame. On frame 3 the small square's outline is its frame-3 one: a point inside it but
    // outside the frame-0 outline picks the small square, and the reverse picks the large one.
    Figure drawing = mouseDrawingFigure(2, {-60.0, -60.0}, 320.0);
    const Figure small = mouseDrawingFigure(2, {40.0, 40.0}, 120.0);
    drawing.segments[0].drawingStrokes.push_back(small.segments[0].drawingStrokes[0]);
    drawing.wobble = true;
    drawing.wobbleAmplitude = 60.0;
    drawing.wobbleBoil = true;
    drawing.wobbleBoilHoldFrames = 1;
    d->layers[0].frames[3] = Frame();
    d->currentFrame = 3;
    d->playhead = 3;
    setFigures({drawing});
    ASSERT_EQ(d->getFinalFrameNumber(3, d->activeLayer), 3);

    const Segment& ink = figure(2).segments[0];
    const auto ringsAt = [&](int frame) {
        StrokeWobbleParams wobble;
        wobble.amount = drawing.wobbleAmplitude;
        wobble.seed = drawing.id * 1000 + 911;
        wobble.phaseKey = frame;
        return worldFillRingsForStrokeHit(figure(2), ink, ink.drawingStrokes[1], 0.0, &wobble,
                                          &Utilities::instance());
    };
    const auto shown = ringsAt(3);
    const auto first = ringsAt(0);
    // Points near the small square's edges, away from its corners and from its stored outline
    // (a press on the outline itself picks the stroke drawn there), where only the boil phase
    // decides.
    std::optional<QPointF> insideShown;
    std::optional<QPointF> insideFirstOnly;
    for (double t = 70.0; t <= 130.0; t += 1.0) {
        for (double off = -30.0; off <= 30.0; off += 0.5) {
            if (std::abs(off) < 14.0)
                continue;
            for (const QPointF p : {QPointF(t, 40.0 + off), QPointF(t, 160.0 + off),
                                    QPointF(40.0 + off, t), QPointF(160.0 + off, t)}) {
                const bool inShown = fillRingsContainScenePoint(shown, p);
                const bool inFirst = fillRingsContainScenePoint(first, p);
                if (inShown && !inFirst && !insideShown)
                    insideShown = p;
                if (!inShown && inFirst && !insideFirstOnly)
                    insideFirstOnly = p;
            }
        }
    }
    ASSERT_TRUE(insideShown && insideFirstOnly) << "the boil moves no outline";
    d->setActiveTool(1);

    for (const auto& [point, stroke] :
         {std::pair{*insideShown, 1}, std::pair{*insideFirstOnly, 0}}) {
        SCOPED_TRACE(testing::Message() << point.x() << ", " << point.y());
        // A first press selects the drawing, the next picks the stroke under it.
        press({0.0, 250.0});
        release({0.0, 250.0});
        ASSERT_EQ(d->selectedFigures, std::vector<int>{2});
        press(point);
        EXPECT_EQ(d->activeInkSegmentId, 1);
        EXPECT_EQ(d->activeDrawingStrokeIndex, stroke);
        release(point);
        press({1000.0, 1000.0});
        release({1000.0, 1000.0});
    }
}

TEST_F(DirectorMouse, EditToolFirstPressOnAnAnchorOfADrawingGrabsIt)
{
    // Nothing is selected yet: the same press selects the drawing and grabs its corner.
    setFigures({mouseDrawingFigure(2, {40.0, 40.0}, 60.0)});
    d->setActiveTool(1);
    press({100.0, 100.0});
    ASSERT_EQ(d->selectedFigures, std::vector<int>{2});
    ASSERT_TRUE(d->drawingStrokeEditTarget.isValid());
    EXPECT_EQ(d->grabOffset, QPointF(-1.0, -1.0));
    move({110.0, 110.0});
    release({110.0, 110.0});
    const DrawingStroke& square = figure(2).segments.front().drawingStrokes.front();
    EXPECT_EQ(square.curves[2].p0, QPointF(110.0, 110.0));
    EXPECT_EQ(square.curves[1].p3, QPointF(110.0, 110.0));
    EXPECT_EQ(figure(2).location, QPointF(0.0, 0.0));
}

TEST_F(DirectorMouse, BendHandleOfADrawingsBoneIsPickedBeforeTheInkAroundIt)
{
    // Bone 2 runs from (140, 100) to (180, 100); its bend handle, (160, 100), lies inside the
    // square that bone carries.
    setFigures({mouseRiggedDrawing()});
    press({160.0, 100.0});
    ASSERT_EQ(d->selectedFigures, std::vector<int>{1});
    EXPECT_EQ(d->selectedSegment, 2);
    EXPECT_TRUE(d->middlePointDrag);
    EXPECT_EQ(d->activeInkSegmentId, 2);
}

// The bend dot of a lopsided cubic bone stands halfway along the drawn curve, and a press there
// takes the bend handle: the bone lengthened to run from (100, 100) to (200, 100), with controls
// (0, -80) and (10, -80), has its middle at (133.479, 46.312) (summing 200000 chords), while the
// curve's parameter one half, (116.25, 40), 18 units away, is no handle.
TEST_F(DirectorMouse, ThePressThatTakesALopsidedCubicsBendHandleIsHalfwayAlongIt)
{
    for (const auto& [at, onHandle] :
         {std::pair{QPointF(133.479, 46.312), true}, std::pair{QPointF(116.25, 40.0), false}}) {
        SCOPED_TRACE(at.x());
        SetUp();
        Figure bowed = mouseArmFigure(1);
        Segment& first = bowed.segments[0];
        first.location = {100, 0};
        first.setLengthAndAngle();
        first.curveGeometry = 2;
        first.bezierCp1 = {0, -80};
        first.bezierCp2 = {10, -80};
        setFigures({bowed});
        d->setActiveTool(1);
        d->drawMiddleDots = true;
        d->selectedFigures = {1};
        press(at);
        EXPECT_EQ(d->middlePointDrag, onHandle);
        release(at);
    }
}

// A fill made with the fill tool on the joints of a branch is still drawn after Split Figure
// takes the branch off: it is drawn only where its marker stands, so the new figure must hold one.
TEST_F(DirectorMouse, SplitFigureTakesAFillOfTheBranchAlongWithItsDrawPlace)
{
    setFigures({mouseArmFigure(1)});
    d->setActiveTool(5);
    for (const QPointF& joint :
         {QPointF(180.0, 100.0), QPointF(220.0, 100.0), QPointF(260.0, 100.0)}) {
        press(joint);
        release(joint);
    }
    d->finalizePolyfill(true);
    ASSERT_EQ(figure(1).polyfills.size(), 1u);
    const int fill = figure(1).polyfills[0].id;
    ASSERT_GE(figure(1).getPolyfillMarkerPosition(fill), 0);

    d->setActiveTool(0);
    d->selectedFigures = {1};
    d->selectedSegment = 2;
    const std::size_t steps = undoCount();
    d->ripOffSelectedSegment(true);
    ASSERT_EQ(frame().figures.size(), 2u);
    EXPECT_EQ(undoCount(), steps + 1);
    const Figure& branch = frame().figures.back();
    ASSERT_EQ(branch.polyfills.size(), 1u);
    EXPECT_EQ(branch.polyfills[0].id, fill);
    // Drawn above the branch's bones, as it was above the arm's.
    EXPECT_EQ(branch.getPolyfillMarkerPosition(fill), static_cast<int>(branch.segments.size()) - 1);
    // The arm keeps neither the fill nor its marker.
    EXPECT_TRUE(figure(1).polyfills.empty());
    EXPECT_EQ(figure(1).getPolyfillMarkerPosition(fill), -1);
}

// Delete Last Fill Point on a fill of two joints leaves one joint, which outlines nothing: the
// old outline is not drawn or counted any more.
TEST_F(DirectorMouse, DeletingAFillsLastPointButOneLeavesNoOutline)
{
    setFigures({mouseArmFigure(1)});
    d->setActiveTool(5);
    for (const QPointF& joint : {QPointF(180.0, 100.0), QPointF(220.0, 100.0)}) {
        press(joint);
        release(joint);
    }
    d->finalizePolyfill(true);
    ASSERT_EQ(figure(1).polyfills.size(), 1u);
    ASSERT_FALSE(figure(1).polyfills[0].path.isEmpty());
    ASSERT_EQ(d->selectedPolyfill, figure(1).polyfills[0].id);

    d->deleteLastFillPoint(true);
    ASSERT_EQ(figure(1).polyfills.size(), 1u);
    EXPECT_EQ(figure(1).polyfills[0].segmentIds.size(), 1);
    EXPECT_TRUE(figure(1).polyfills[0].path.isEmpty());
    EXPECT_TRUE(figure(1).polyfills[0].points.isEmpty());

    // The next delete takes the fill away.
    d->deleteLastFillPoint(true);
    EXPECT_TRUE(figure(1).polyfills.empty());
}

// Attaching a figure again to the tip it already hangs on ends the attach with nothing changed:
// no undo step and no unsaved change.
TEST_F(DirectorMouse, AttachingAFigureToTheTipItHangsOnRecordsNothing)
{
    Figure hanging;
    hanging.id = 2;
    hanging.setLocation(QPointF(180.0, 100.0));
    Segment down;
    down.id = 1;
    down.setLocation(QPointF(0.0, 40.0));
    down.setLengthAndAngle();
    hanging.addSegment(down);
    hanging.attachedFigure = 1;
    hanging.attachedSegment = 2;
    setFigures({mouseArmFigure(1), hanging});
    d->sceneModified = false;
    d->attachFigureMode = true;

    press({180.0, 100.0}); // the hanging figure's root
    release({180.0, 100.0});
    ASSERT_EQ(d->attachSourceFigureId, 2);
    press({180.0, 100.0}); // the tip of the arm's second segment, where it hangs already
    release({180.0, 100.0});

    EXPECT_FALSE(d->attachFigureMode);
    EXPECT_EQ(d->attachSourceFigureId, -1);
    EXPECT_EQ(figure(2).attachedFigure, 1);
    EXPECT_EQ(figure(2).attachedSegment, 2);
    EXPECT_EQ(d->selectedFigures, std::vector<int>{2});
    EXPECT_EQ(undoCount(), 0u);
    EXPECT_FALSE(Undo::instance().isPending());
    EXPECT_FALSE(d->sceneModified);
}

// A press on the bow of a bone drawn as a cubic picks that bone, however far the bow lies from
// the straight line between its ends.
TEST_F(DirectorMouse, APressOnTheBowOfACubicBonePicksIt)
{
    Figure bowed = mouseArmFigure(1);
    Segment& first = bowed.segments[0]; // (100, 100) to (140, 100)
    first.curveGeometry = 2;
    first.bezierCp1 = {13, 40};
    first.bezierCp2 = {27, 40};
    setFigures({bowed});
    // The cubic's middle: (100 + (3 * 13 + 3 * 27 + 40) / 8, 100 + 6 * 40 / 8) = (120, 130).
    press({120.0, 130.0});
    EXPECT_EQ(d->selectedFigures, std::vector<int>{1});
    release({120.0, 130.0});
}

// A frame added (its key pressed) during a drag makes a copy of the last key the current one. The
// drag's change to the key it started on lands there as a step of its own, and whatever the rest
// of the drag changes is recorded on the new key: undo and redo put each key back and forth
// alone, never one key's figures into the other.
TEST_F(DirectorMouse, AFrameAddedDuringADragKeepsEachKeysChangeOnItsKey)
{
    struct Case
    {
        const char* name;
        int tool;
        bool lastKeyHoldsTheFigure; // the new key's copy holds the dragged figure too
    };
    const Case cases[] = {{"move tool, the last key another drawing", 0, false},
                          {"move tool, the last key the same figure", 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Layer& layer = d->layers[std::size_t(d->activeLayer)];
        layer.frames[0].figures = {mouseArmFigure(1)};
        layer.frames[5].figures = {c.lastKeyHoldsTheFigure ? mouseArmFigure(1) : mouseArmFigure(2)};
        Utilities::instance().setUsedFigureId(2);
        d->setPlayheadAt(0, true, true);
        d->setActiveTool(c.tool);
        d->sceneModified = false;

        press({100.0, 100.0});
        vktest::clock().advance(20);
        move({120.0, 110.0});
        d->newFrame(false);
        ASSERT_EQ(d->currentFrame, 6);
        vktest::clock().advance(20);
        move({150.0, 120.0});
        release({150.0, 120.0});

        EXPECT_FALSE(Undo::instance().isPending());
        EXPECT_TRUE(d->sceneModified);
        ASSERT_NE(layer.frames[0].findFigure(1), nullptr);
        EXPECT_EQ(layer.frames[0].findFigure(1)->location, QPointF(120.0, 110.0));
        const Figure* copied = layer.frames[6].findFigure(c.lastKeyHoldsTheFigure ? 1 : 2);
        ASSERT_NE(copied, nullptr);
        // The copy of the last key went on with the drag where it holds the figure: grabbed at its
        // location, the figure lands under the pointer.
        EXPECT_EQ(copied->location,
                  c.lastKeyHoldsTheFigure ? QPointF(150.0, 120.0) : QPointF(100.0, 100.0));

        // Back through every step, then forward again.
        const std::size_t steps = undoCount();
        for (std::size_t i = 0; i < steps; ++i)
            Undo::instance().undoIt();
        ASSERT_NE(layer.frames[0].findFigure(1), nullptr);
        EXPECT_EQ(layer.frames[0].findFigure(1)->location, QPointF(100.0, 100.0));
        for (std::size_t i = 0; i < steps; ++i)
            Undo::instance().redo();
        ASSERT_EQ(layer.frames[0].figures.size(), 1u);
        ASSERT_NE(layer.frames[0].findFigure(1), nullptr);
        EXPECT_EQ(layer.frames[0].findFigure(1)->location, QPointF(120.0, 110.0));
    }
}

} // namespace
