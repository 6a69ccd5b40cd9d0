// The tool eyedropper, the polyfill fill paint and the tool options of the pen, line and shape
// tools.
#include "director/core/director.h"

#include "common/test_support.h"
#include "director/undo/undo.h"
#include "director/director_fakes.h"
#include "model/polyfill.h"
#include "tools/pen_tool.h"

#include <gtest/gtest.h>

namespace {

// These are tool ids, not tool groups. A test writes one to currentTool and then reads the profile
// of the group that tool belongs to: 4 goes with DrawGroup, 11 with BucketGroup, 17 with PenGroup.
constexpr int kSetterDrawTool = 4;
constexpr int kSetterFillTool = 5;
constexpr int kSetterBucketTool = 11;
constexpr int kSetterPenTool = 17;

// The director is a singleton that outlives a single test, so the constructor rebuilds the scene:
// one layer with empty keys at 0, 5 and 9, the playhead on 0.
struct ToolSetterFixture : ::testing::Test
{
    // Members are built in declaration order, so the rig stands before the constructor body edits
    // the director.
    vktest::DirectorRig rig{true};
    Director& d = Director::instance();

    ToolSetterFixture()
    {
        d.layers.assign(1, Layer());
        d.activeLayer = 0;
        d.currentFrame = 0;
        d.playhead = 0;
        for (int key : {0, 5, 9})
            d.layers[0].frames[key] = Frame();
    }

    // Figure 1 with polyfill 2 on the keys given.
    void putPolyfillFigure(std::initializer_list<int> keys)
    {
        // The figure list of the key is replaced, not extended, so a second call leaves one figure
        // 1 per key.
        for (int key : keys) {
            Figure f;
            f.id = 1;
            Segment s;
            s.id = 1;
            s.location = QPointF(10, 0);
            f.addSegment(s);
            Polyfill p;
            p.id = 2;
            p.addSegmentId(-1);
            p.addSegmentId(1);
            f.polyfills.push_back(p);
            d.layers[0].frames[key].figures = {f};
        }
    }
    QColor polyfillColorAt(int key)
    {
        // The key must hold figure 1 with a polyfill, since nothing is checked here. The lookup
        // would also insert a missing key, so a test that counts keys must not ask for one that is
        // absent.
        return d.layers[0].frames[key].findFigure(1)->polyfills[0].getGradient().primaryColor();
    }
};

TEST_F(ToolSetterFixture, ThePickedColourKeepsTheToolColoursTransparency)
{
    d.currentTool = kSetterDrawTool;
    // The eyedropper takes red, green and blue from the pick and alpha from the tool: (200, 10,
    // 20) over alpha 128 gives (200, 10, 20, 128).
    d.profile(DrawGroup).brush.color = QColor(0, 0, 0, 128);
    d.toolColorLinks[DrawGroup] = ColorLink{true, QStringLiteral("swatch")};
    d.applyToolEyedropperColor(QColor(200, 10, 20));
    EXPECT_EQ(d.profile(DrawGroup).brush.color, QColor(200, 10, 20, 128));
    EXPECT_FALSE(d.toolColorLinks[DrawGroup].linked);

    // An invalid colour, as from a pick that hit nothing, must leave the last good one in place.
    d.applyToolEyedropperColor(QColor());
    EXPECT_EQ(d.profile(DrawGroup).brush.color, QColor(200, 10, 20, 128));

    d.currentTool = kSetterPenTool;
    d.applyToolEyedropperColor(QColor(1, 2, 3));
    EXPECT_EQ(d.profile(PenGroup).brush.color, QColor(1, 2, 3));

    d.currentTool = kSetterBucketTool;
    // The bucket paints with its fill gradient, so the pick has to land there and not in
    // brush.color. Its alpha of 64 is kept in the same way.
    d.profile(BucketGroup).brush.fillGradient = GradientData::solid(QColor(9, 9, 9, 64));
    d.applyToolEyedropperColor(QColor(50, 60, 70));
    EXPECT_EQ(d.profile(BucketGroup).brush.fillGradient.primaryColor(), QColor(50, 60, 70, 64));
}

TEST_F(ToolSetterFixture, WithoutAPolyfillTheFillToolDefaultChangesAndLosesItsLink)
{
    putPolyfillFigure({0});
    d.currentTool = kSetterFillTool;
    // Stroke links and fill links share one array: the fill link of a group sits 7 places after
    // its stroke link.
    d.toolColorLinks[7 + PolyfillGroup] = ColorLink{true, QStringLiteral("s")};
    d.applyToolEyedropperColor(QColor(0, 255, 0));
    EXPECT_EQ(d.profile(PolyfillGroup).brush.fillGradient.primaryColor(), QColor(0, 255, 0));
    EXPECT_EQ(d.polyfillToolColor, QColor(0, 255, 0));
    EXPECT_FALSE(d.toolColorLinks[7 + PolyfillGroup].linked);
    EXPECT_NE(polyfillColorAt(0), QColor(0, 255, 0));
    // Changing a tool default is no edit of the scene, so it leaves no undo step.
    EXPECT_TRUE(Undo::instance().undos().empty());

    // With the fill tool and no polyfill selected the setter never touches the scene.
    d.polyfillGradientChanged(GradientData::solid(QColor(1, 1, 1)));
    EXPECT_NE(polyfillColorAt(0), QColor(1, 1, 1));
    EXPECT_EQ(d.profile(PolyfillGroup).brush.fillPaintMode, 1);
}

TEST_F(ToolSetterFixture, APickedPolyfillColourReachesEverySelectedKeyAsOneStep)
{
    putPolyfillFigure({0, 9});
    d.currentTool = kSetterFillTool;
    d.selectedFigures = {1};
    d.selectedPolyfill = 2;
    d.selectedFrames = {0, 5, 9, 12}; // 5 lacks the figure, 12 is not a key
    d.applyToolEyedropperColor(QColor(255, 0, 0));
    EXPECT_EQ(polyfillColorAt(0), QColor(255, 0, 0));
    EXPECT_EQ(polyfillColorAt(9), QColor(255, 0, 0));
    // Frame 12 is selected but has no key, and the setter must skip it instead of creating one.
    EXPECT_EQ(d.layers[0].frames.count(12), 0u);
    // Both keys change in one recorded step, so the single undo below has to restore both of them.
    ASSERT_EQ(Undo::instance().undos().size(), 1u);
    Undo::instance().undoIt();
    EXPECT_NE(polyfillColorAt(0), QColor(255, 0, 0));
    EXPECT_NE(polyfillColorAt(9), QColor(255, 0, 0));
}

TEST_F(ToolSetterFixture, AnotherToolEditsNoPolyfillWithoutASelectedOneAndRecordsNothing)
{
    putPolyfillFigure({0});
    d.currentTool = 0;
    d.selectedFigures = {1};
    d.selectedPolyfill = -1;
    d.selectedFrames = {0};
    // Cleared first, so that the true read at the end can come only from the setter. It marks the
    // scene modified even though no polyfill was found to edit.
    d.sceneModified = false;
    d.polyfillGradientChanged(GradientData::solid(QColor(1, 2, 3)));
    EXPECT_NE(polyfillColorAt(0), QColor(1, 2, 3));
    EXPECT_TRUE(Undo::instance().undos().empty());
    EXPECT_TRUE(d.sceneModified);
}

TEST_F(ToolSetterFixture, ShapeOptionsAreClampedAndStoredUnlessTransient)
{
    MemorySettingsAccess& store = rig.mainWindow.store;
    d.topBarShapeStarPointsChanged(2.6, false);
    EXPECT_EQ(d.shapeStarPoints, 3);
    // The slider sends fractions while the count is whole: 7.5 is rounded up to 8, and the rounded
    // value is what the settings receive.
    d.topBarShapeStarPointsChanged(7.5, false);
    EXPECT_EQ(d.shapeStarPoints, 8);
    EXPECT_EQ(store.getSettingValueInt(QStringLiteral("tools/shape/starpoints")), 8);
    // A transient call still clamps, here 120 to 90, but writes nothing to the settings.
    d.topBarShapeStarIndentChanged(120.0, true);
    EXPECT_EQ(d.shapeStarIndent, 90.0);
    EXPECT_FALSE(store.hasSettingValue(QStringLiteral("tools/shape/starindent")));
    // The clamped value is stored, not the raw one: -5 is saved as 0.
    d.topBarShapePointRoundingChanged(-5.0, false);
    EXPECT_EQ(d.shapePointRounding, 0.0);
    EXPECT_EQ(store.getSettingValueDouble(QStringLiteral("tools/shape/pointrounding")), 0.0);
}

// A shape slider's drag steps redraw the canvas only; its release refreshes the timeline too.
TEST_F(ToolSetterFixture, ShapeSliderDragStepsLeaveTheTimelineAlone)
{
    using Setter = void (Director::*)(double, bool);
    const struct
    {
        const char* name;
        Setter setter;
        double value;
    } sliders[] = {
        {"point rounding", &Director::topBarShapePointRoundingChanged, 40.0},
        {"star indent", &Director::topBarShapeStarIndentChanged, 30.0},
        {"star points", &Director::topBarShapeStarPointsChanged, 7.0},
    };
    for (const auto& slider : sliders) {
        SCOPED_TRACE(slider.name);
        // The counter runs on from row to row, so it is read afresh before each slider.
        const int before = rig.timeline.refreshCount;
        (d.*slider.setter)(slider.value, true);
        (d.*slider.setter)(slider.value + 1.0, true);
        EXPECT_EQ(rig.timeline.refreshCount, before);
        (d.*slider.setter)(slider.value + 1.0, false);
        // The release repeats the value of the last drag step, as 40, 41, 41 for point rounding.
        // The refresh therefore has to follow from the release itself, not from a changed value.
        EXPECT_EQ(rig.timeline.refreshCount, before + 1);
    }
}

// The two brush-by-index setters are reached by name; the figure one gives the selected figure
// that preset brush.
TEST_F(ToolSetterFixture, TheBrushByIndexSettersAnswerToTheirNames)
{
    putPolyfillFigure({0});
    d.selectedFigures = {1};
    d.selectedFrames = {0};
    // invokeMethod returns false when no invokable method has this name and argument type, so a
    // renamed or hidden setter fails here at run time.
    EXPECT_TRUE(QMetaObject::invokeMethod(&d, "setDrawingStrokeBrushTexture", Q_ARG(int, 2)));
    ASSERT_TRUE(QMetaObject::invokeMethod(&d, "setFigureBrushTexture", Q_ARG(int, 5)));
    EXPECT_EQ(d.layers[0].frames[0].findFigure(1)->figureBrush.index,
              d.strokeBrushPresetForIndex(5).index);
}

TEST_F(ToolSetterFixture, TurningAutoCurveOnReshapesTheOpenPenPath)
{
    // This goes through setActiveTool, where the tests above write currentTool directly, because
    // the pen object has to be activated before it gets events.
    d.setActiveTool(kSetterPenTool);
    d.profile(PenGroup).ink.autoCurve = false;
    PenTool* pen = d.penTool();
    // Press and release share one position, so these are clicks without a drag. The middle anchor
    // has a neighbour on both sides and forms a corner, which gives the automatic curve something
    // to bend.
    for (const QPointF& p : {QPointF(0, 0), QPointF(30, 0), QPointF(60, 30)}) {
        ToolInputEvent e;
        e.scenePos = p;
        pen->onMousePress(e);
        pen->onMouseRelease(e);
    }
    // Handles are kept as scene positions, so an out handle equal to its anchor means no curve.
    EXPECT_EQ(pen->anchors[1].outHandle, QPointF(30, 0));
    d.penAutoCurveToggled(true);
    EXPECT_TRUE(d.profile(PenGroup).ink.autoCurve);
    EXPECT_NE(pen->anchors[1].outHandle, QPointF(30, 0));
    // Strength zero puts the handle back on its anchor although automatic curves stay on, so the
    // strength setter reshapes the open path as well.
    d.penAutoCurveStrengthChanged(0.0, false);
    EXPECT_EQ(pen->anchors[1].outHandle, QPointF(30, 0));
}

} // namespace
