// Switching Rubber off again: the world ink of a drawing segment is carried from the spine it had
// when Rubber went on to where its spine stands now, local ink is left to follow its spine, and
// the record of the spines is forgotten either way.
#include "director/core/director.h"

#include "director/director_fakes.h"
#include "director/director_test_scene.h"
#include "geometry/drawing_ink_placement.h"
#include "geometry/drawing_spine.h"
#include "geometry/utilities.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

// An upper arm from the origin down to the elbow at (0, 100) and a forearm on to (100, 100)
// with one ink line along it, in world space, or in a 40 x 40 rest space when `local`.
Figure rubberOffArm(bool local)
{
    Figure figure;
    figure.id = 1;
    Segment upper;
    upper.id = 1;
    upper.location = QPointF(0.0, 100.0);
    upper.setLengthAndAngle();
    figure.addSegment(upper);
    Segment forearm;
    forearm.id = 2;
    forearm.parent = 1;
    forearm.location = QPointF(100.0, 0.0);
    forearm.setLengthAndAngle();
    if (local) {
        forearm.inkLocalSpace = true;
        forearm.inkRestBounds = QRectF(0.0, 0.0, 40.0, 40.0);
        forearm.imageStartPoint = QPointF(0.5, 0.0);
        forearm.imageEndPoint = QPointF(0.5, 1.0);
        forearm.drawingStrokes.push_back(vktest::strokeAt({0.0, 20.0}, 40.0, "a"));
    } else {
        forearm.drawingStrokes.push_back(vktest::strokeAt({0.0, 100.0}, 100.0, "a"));
    }
    figure.addSegment(forearm);
    return figure;
}

struct RubberOffCase
{
    const char* name;
    bool local;
    // What happens to the limb while Rubber is on.
    std::function<void(Figure&)> move;
    // World ink only: whether it is carried.
    bool carried;
};

void PrintTo(const RubberOffCase& c, std::ostream* os)
{
    *os << c.name;
}

class RubberOffInk : public ::testing::TestWithParam<RubberOffCase>
{
protected:
    void SetUp() override
    {
        d.layers.assign(1, Layer());
        d.layers[0].frames[0] = vktest::frameOf({rubberOffArm(GetParam().local)});
        d.activeLayer = 0;
        d.currentFrame = 0;
        d.selectedFrames = {0};
        d.selectedFigures = {1};
        d.selectedSegment = 1;
    }
    Figure& arm() { return *d.layers[0].frames.at(0).findFigureMutable(1); }
    Segment& forearm() { return arm().segments[1]; }

    vktest::DirectorRig rig;
    Director& d = Director::instance();
};

TEST_P(RubberOffInk, TheInkIsCarriedFromTheRecordedSpineAndTheRecordIsDropped)
{
    const RubberOffCase& c = GetParam();
    Utilities* u = &Utilities::instance();
    d.setSegmentRubber(true);
    ASSERT_TRUE(arm().segments[0].rubber);
    ASSERT_EQ(d.rubberSpineSnapshots.count(1), 1u) << "Rubber on records the drawing spines";
    // Where the forearm's spine stood when Rubber went on: from the elbow to its end handle.
    const QPointF oldRoot = drawingSpineRoot(arm(), forearm(), u);
    const QPointF oldTip = drawingSegmentHandleWorldPoint(arm(), forearm(), false);
    const auto before = forearm().drawingStrokes;
    const QPointF oldStartHandle = drawingSegmentHandleWorldPoint(arm(), forearm(), true);
    const QPointF oldEndHandle = drawingSegmentHandleWorldPoint(arm(), forearm(), false);

    c.move(arm());
    const QPointF newRoot = drawingSpineRoot(arm(), forearm(), u);
    const QPointF newTip = u->getOffset(arm(), forearm(), false);
    d.setSegmentRubber(false);
    ASSERT_FALSE(arm().segments[0].rubber);
    EXPECT_EQ(d.rubberSpineSnapshots.count(1), 0u) << "Rubber off forgets the record";

    const auto& after = forearm().drawingStrokes;
    ASSERT_EQ(after.size(), before.size());
    const ThickCubic& was = before[0].curves[0];
    const ThickCubic& is = after[0].curves[0];
    if (!c.carried) {
        EXPECT_EQ(is.p0, was.p0);
        EXPECT_EQ(is.p3, was.p3);
        return;
    }
    // The similarity that takes the old spine onto the new one: turned by the angle between
    // them, scaled by their lengths' ratio, about the roots.
    const QPointF a = oldTip - oldRoot;
    const QPointF b = newTip - newRoot;
    const double turn = std::atan2(b.y(), b.x()) - std::atan2(a.y(), a.x());
    const double scale = std::hypot(b.x(), b.y()) / std::hypot(a.x(), a.y());
    auto carry = [&](const QPointF& p) {
        const QPointF v = p - oldRoot;
        return newRoot + scale * QPointF(v.x() * std::cos(turn) - v.y() * std::sin(turn),
                                         v.x() * std::sin(turn) + v.y() * std::cos(turn));
    };
    for (const auto& [got, source] : {std::pair{is.p0, was.p0}, std::pair{is.p3, was.p3}}) {
        const QPointF want = carry(source);
        EXPECT_NEAR(got.x(), want.x(), 1e-6);
        EXPECT_NEAR(got.y(), want.y(), 1e-6);
    }
    EXPECT_GT(std::abs(is.p3.x() - was.p3.x()) + std::abs(is.p3.y() - was.p3.y()), 1.0)
        << "the ink moved with its spine";
    // The handles still mark the points of the ink they marked: carried as the ink was.
    for (const auto& [start, was] :
         {std::pair{true, oldStartHandle}, std::pair{false, oldEndHandle}}) {
        SCOPED_TRACE(start ? "start handle" : "end handle");
        const QPointF got = drawingSegmentHandleWorldPoint(arm(), forearm(), start);
        const QPointF want = carry(was);
        EXPECT_NEAR(got.x(), want.x(), 1e-6);
        EXPECT_NEAR(got.y(), want.y(), 1e-6);
    }
}

// The upper arm swung a quarter turn: from (0, 100) to (100, 0), so the elbow moves there.
void swingUpperArm(Figure& figure)
{
    figure.segments[0].location = QPointF(100.0, 0.0);
    figure.segments[0].setLengthAndAngle();
}

// The forearm turned a quarter turn about the elbow, to point down: its flat ink stands upright,
// so fractions of the old bounds would name other points of it.
void turnForearm(Figure& figure)
{
    figure.segments[1].location = QPointF(0.0, 100.0);
    figure.segments[1].setLengthAndAngle();
}

INSTANTIATE_TEST_SUITE_P(
    WorldAndLocalInk, RubberOffInk,
    ::testing::Values(RubberOffCase{"world-ink-limb-moved", false, swingUpperArm, true},
                      RubberOffCase{"world-ink-forearm-turned", false, turnForearm, true},
                      RubberOffCase{"world-ink-limb-still", false, [](Figure&) {}, false},
                      RubberOffCase{"local-ink-limb-moved", true, swingUpperArm, false}),
    [](const ::testing::TestParamInfo<RubberOffCase>& info) {
        std::string name = info.param.name;
        for (char& ch : name)
            if (ch == '-')
                ch = '_';
        return name;
    });

} // namespace
