// The tool option slots: what each stores, clamped how, and when it reaches the settings.
#include "director/core/director.h"

#include "director/director_fakes.h"
#include "director/director_snapshot.h"
#include "director/undo/undo.h"
#include "model/polyfill.h"
#include "panels/color_picker_popup.h"
#include "panels/top_bar.h"
#include "seams/manual_clock.h"
#include "seams/memory_settings_access.h"
#include "widgets/saturation_value_picker.h"
#include "widgets/slider_edit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <QTest>

#include <functional>

namespace {

// Tool numbers as Director holds them in currentTool. The tests choose a tool by assigning these,
// so each must agree with the number Director's own slots compare against; a mismatch would send
// an option into another tool's profile and fail the checks there.
constexpr int kOptDrawTool = 4;
constexpr int kOptLineTool = 2;
constexpr int kOptFillTool = 5;
constexpr int kOptEraserTool = 12;
constexpr int kOptBlobTool = 13;
constexpr int kOptSculptTool = 14;
constexpr int kOptShapeTool = 15;
constexpr int kOptPencilTool = 16;
constexpr int kOptWidthTool = 19;
constexpr int kOptPenTool = 17;

// Gives each test a scene of one empty frame and an empty settings store, then lets it call
// Director's slots directly. Director is a singleton, so whatever a test depends on, currentTool
// above all, has to be set by that test.
struct ToolOptionSlots : ::testing::Test
{
    // Must stay declared before store, which is a reference into this rig's main window and is
    // bound while the members are initialised in order.
    vktest::DirectorRig rig{true};
    Director& d = Director::instance();
    MemorySettingsAccess& store = rig.mainWindow.store;

    ToolOptionSlots()
    {
        d.layers.assign(1, Layer());
        d.activeLayer = 0;
        d.currentFrame = 0;
        d.playhead = 0;
        d.layers[0].frames[0] = Frame();
        // Cleared last, so that a key found later was written by the test itself. The checks that
        // a key is absent depend on this.
        store.clear();
    }
};

// The second argument tells a drag step (true) from a release (false). Steps change only the
// profile in memory; the release also writes and syncs.
TEST_F(ToolOptionSlots, AThicknessDragFollowsEveryStepAndWritesOnceAtRelease)
{
    d.currentTool = kOptDrawTool;
    // Syncs are compared with a starting count, here and in the other tests, because setup may
    // already have caused some.
    const int syncsBefore = store.syncCount();
    for (double step : {12.0, 14.0, 17.0}) {
        d.topBarThicknessChanged(step, true);
        EXPECT_EQ(d.profile(DrawGroup).brush.thickness, step);
    }
    EXPECT_FALSE(store.hasSettingValue(QStringLiteral("tools/draw/thickness")));
    EXPECT_EQ(store.syncCount(), syncsBefore);
    d.topBarThicknessChanged(18.0, false);
    EXPECT_EQ(store.getSettingValueDouble(QStringLiteral("tools/draw/thickness")), 18.0);
    // The filled key was never touched here, so its presence shows that a release writes the
    // group's settings together and not just the value that moved.
    EXPECT_TRUE(store.hasSettingValue(QStringLiteral("tools/draw/filled")));
    EXPECT_EQ(store.syncCount(), syncsBefore + 1);
}

// One slot serves several tools, so each row gives a tool, the value sent, the value expected
// after that tool's limits, and the key it is saved under. For example, 350 under the blob tool is
// held at 300 in the blob profile, while 5000 under the eraser is kept whole in a field of
// Director.
TEST_F(ToolOptionSlots, ThicknessGoesWhereTheActiveToolKeepsIt)
{
    const struct
    {
        int tool;
        double sent;
        double stored;
        const char* key;
        // A reader per row is needed because some thicknesses sit in a profile and others are
        // plain fields of Director.
        std::function<double(const Director&)> read;
    } cases[] = {
        {kOptBlobTool, 350, 300, "tools/blob/thickness",
         [](const Director& x) { return x.profile(BlobGroup).brush.thickness; }},
        {kOptEraserTool, 5000, 5000, "draw/eraserthickness",
         [](const Director& x) { return x.eraserThickness; }},
        {kOptSculptTool, 2000, 1500, "draw/sculptthickness",
         [](const Director& x) { return x.sculptThickness; }},
        {kOptWidthTool, -4, 0, "draw/widththickness",
         [](const Director& x) { return x.widthThickness; }},
        {kOptLineTool, 33, 33, "tools/segment/thickness",
         [](const Director& x) { return x.profile(SegmentGroup).brush.thickness; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tool);
        d.currentTool = c.tool;
        d.topBarThicknessChanged(c.sent, false);
        // Memory and store are both compared with the limited value, so a slot that limited one
        // and saved the raw number in the other would fail.
        EXPECT_EQ(c.read(d), c.stored);
        EXPECT_EQ(store.getSettingValueDouble(QString::fromLatin1(c.key)), c.stored);
    }
}

TEST_F(ToolOptionSlots, PrecisionSmoothingAndStabilisationPickTheirProfileByTool)
{
    // The line tool edits the draw profile, not its own segment profile.
    d.currentTool = kOptLineTool;
    // Kept to prove that the segment profile is left alone: 55 is held at 40 and lands in the draw
    // profile, although this same tool keeps its thickness in the segment profile.
    const double segmentBefore = d.profile(SegmentGroup).ink.precision;
    d.topBarPrecisionChanged(55, false);
    EXPECT_EQ(d.profile(DrawGroup).ink.precision, 40.0);
    EXPECT_EQ(d.profile(SegmentGroup).ink.precision, segmentBefore);
    EXPECT_EQ(store.getSettingValueDouble(QStringLiteral("tools/draw/precision")), 40.0);

    d.currentTool = kOptPencilTool;
    // The pencil has a narrower precision range than the draw profile: 0.5 is raised to 1 and 25
    // is lowered to 20.
    for (const auto& [sent, stored] : {std::pair{0.5, 1.0}, std::pair{25.0, 20.0}}) {
        d.topBarPrecisionChanged(sent, false);
        EXPECT_EQ(d.profile(PencilGroup).ink.precision, stored);
    }
    // The blob keeps what it is sent.
    d.currentTool = kOptBlobTool;
    // 75 lies above the 40 that limits the draw profile, so this fails if the blob is ever given
    // the same ceiling.
    d.topBarPrecisionChanged(75, false);
    EXPECT_EQ(d.profile(BlobGroup).ink.precision, 75.0);

    d.currentTool = kOptDrawTool;
    // The slot takes a double and stores a whole number by dropping the fraction: 99.9 becomes 99,
    // where rounding would give 100. Then -3 is raised to 0 and 250 lowered to 100. The sent
    // values need their decimal point, since the braced list must hold pairs of one type.
    for (const auto& [sent, stored] :
         {std::pair{99.9, 99}, std::pair{-3.0, 0}, std::pair{250.0, 100}}) {
        d.topBarStabilizationChanged(sent, false);
        EXPECT_EQ(d.profile(DrawGroup).ink.stabilization, stored) << sent;
    }
    EXPECT_EQ(store.getSettingValueInt(QStringLiteral("tools/draw/stabilization")), 100);

    // Smoothing under the sculpt and width tools is their strength.
    d.currentTool = kOptSculptTool;
    // Above the range, so the strength stops at 100, and the saved value is the limited one.
    d.topBarStrokeSmoothingChanged(120, false);
    EXPECT_EQ(d.sculptStrength, 100.0);
    EXPECT_EQ(store.getSettingValueDouble(QStringLiteral("draw/sculptstrength")), 100.0);
    d.currentTool = kOptWidthTool;
    // Sent as a drag step, so the strength changes in memory while its key stays absent.
    d.topBarStrokeSmoothingChanged(30, true);
    EXPECT_EQ(d.widthStrength, 30.0);
    EXPECT_FALSE(store.hasSettingValue(QStringLiteral("draw/widthstrength")));
}

TEST_F(ToolOptionSlots, WholeNumberOptionsRoundOrTruncateThenClamp)
{
    // 2.5 becomes 3, so this option does not simply drop its fraction as the chain length below
    // does. The stored radius ends between 2 and 36: 1.4 gives 2 and 40 gives 36.
    for (const auto& [sent, stored] : {std::pair{1.4, 2}, std::pair{2.5, 3}, std::pair{40.0, 36}}) {
        d.topBarDrawSnapRadiusChanged(sent, false);
        EXPECT_EQ(d.drawSnapRadius, stored) << sent;
    }
    EXPECT_EQ(store.getSettingValueInt(QStringLiteral("draw/snapradius")), 36);
    // 9.99 gives 9: the fraction is dropped, where rounding would give 10.
    d.topBarIkChainLengthChanged(9.99, false);
    EXPECT_EQ(d.ikChainLength, 9);
    EXPECT_EQ(store.getSettingValueInt(QStringLiteral("ik/chainlength")), 9);
    // 10 is below the smallest reach and is raised to 50.
    d.topBarCharacterPlaceholderReachChanged(10, false);
    EXPECT_EQ(d.characterPlaceholderReach, 50);
    // A drag step is limited just as a release is, 150.7 to 100, but nothing is saved.
    d.topBarEraserStabilizationChanged(150.7, true);
    EXPECT_EQ(d.eraserStabilization, 100);
    EXPECT_FALSE(store.hasSettingValue(QStringLiteral("draw/eraserstabilization")));
    // The gap size is kept as a double, unlike the whole numbers above, and is held at 20.
    d.topBarBucketGapSizeChanged(25, false);
    EXPECT_EQ(d.bucketGapSize, 20.0);
    EXPECT_EQ(store.getSettingValueDouble(QStringLiteral("draw/bucketgapsize")), 20.0);
}

// The same slot writes eraserMode or sculptMode depending on the current tool, and the two treat
// an unknown mode differently: 7 becomes 5 for the eraser but 0 for the sculpt tool.
TEST_F(ToolOptionSlots, TheModeTravelsToTheEraserOrTheSculptTool)
{
    d.currentTool = kOptEraserTool;
    d.topBarEraserModeChanged(3);
    EXPECT_EQ(d.eraserMode, 3);
    d.topBarEraserModeChanged(7);
    EXPECT_EQ(d.eraserMode, 5);
    EXPECT_EQ(store.getSettingValueInt(QStringLiteral("draw/erasermode")), 5);
    d.currentTool = kOptSculptTool;
    d.topBarEraserModeChanged(2);
    EXPECT_EQ(d.sculptMode, 2);
    d.topBarEraserModeChanged(7);
    EXPECT_EQ(d.sculptMode, 0);
    // Still 5 from the eraser part, which shows that the two sculpt calls did not leak into the
    // eraser's mode.
    EXPECT_EQ(d.eraserMode, 5);
    EXPECT_EQ(store.getSettingValueInt(QStringLiteral("draw/sculptmode")), 0);
}

TEST_F(ToolOptionSlots, InkFlagsGoToTheProfileTheToolNames)
{
    // The eraser's pressure is its own, under its own key.
    d.currentTool = kOptEraserTool;
    // A copy, not a reference, so the comparison below sees any change the eraser's toggle might
    // make to the draw profile.
    const ToolSettingsProfile drawBefore = d.profile(DrawGroup);
    d.topBarPressureChanged(false);
    EXPECT_FALSE(d.eraserPressure);
    EXPECT_TRUE(store.hasSettingValue(QStringLiteral("draw/eraserpressure")));
    EXPECT_FALSE(store.hasSettingValue(QStringLiteral("tools/draw/pressure")));
    EXPECT_EQ(d.profile(DrawGroup), drawBefore);
    // The pencil's pressure toggle edits the draw profile.
    d.currentTool = kOptPencilTool;
    d.topBarPressureChanged(false);
    EXPECT_FALSE(d.profile(DrawGroup).ink.pressure);
    // Behind with the shape tool: the draw profile, not the segment profile.
    d.currentTool = kOptShapeTool;
    d.topBarDrawBehindChanged(true);
    EXPECT_TRUE(d.profile(DrawGroup).ink.behind);
    EXPECT_FALSE(d.profile(SegmentGroup).ink.behind);
    // Tool 11 belongs to the bucket group, so the flag set here must land in the bucket's profile
    // and not in the draw profile that the shape tool used.
    d.currentTool = 11;
    d.topBarDrawBehindChanged(true);
    EXPECT_TRUE(d.profile(BucketGroup).ink.behind);
    d.currentTool = kOptPencilTool;
    // Unlike its pressure, the pencil's static flag does go into the pencil's own profile and key.
    // The flags are routed one by one, so a change to one route must not be assumed to fit the
    // others.
    d.topBarStaticChanged(false);
    EXPECT_FALSE(d.profile(PencilGroup).ink.isStatic);
    EXPECT_TRUE(store.hasSettingValue(QStringLiteral("tools/pencil/static")));
}

// Fill and stroke colour follow the line tool's segment profile, whereas its precision goes to the
// draw profile.
TEST_F(ToolOptionSlots, FillOptionsOfTheActiveProfileAndAStrokeColourThatIsNotSaved)
{
    d.currentTool = kOptLineTool;
    d.drawFillToggled(true);
    EXPECT_TRUE(d.profile(SegmentGroup).brush.filled);
    EXPECT_TRUE(store.getSettingValueBool(QStringLiteral("tools/segment/filled")));
    d.drawFillColorChanged(QColor(10, 20, 30));
    EXPECT_EQ(d.profile(SegmentGroup).brush.fillGradient.primaryColor(), QColor(10, 20, 30));
    // A plain colour sets paint mode 0. The gradient with a second stop below switches the same
    // profile to mode 1, so the mode follows from the kind of fill that was sent.
    EXPECT_EQ(d.profile(SegmentGroup).brush.fillPaintMode, 0);
    GradientData two = GradientData::solid(QColor(0, 0, 0));
    two.stops.push_back(GradientStop{1.0, QColor(255, 255, 255)});
    d.drawFillGradientChanged(two);
    EXPECT_EQ(d.profile(SegmentGroup).brush.fillPaintMode, 1);
    // A tool's stroke colour lives only while the program runs: the line tool draws with it,
    // and the profiles read back from the store at the next start have the default black again.
    d.drawColorChanged(QColor(1, 2, 3));
    EXPECT_EQ(d.profile(SegmentGroup).brush.color, QColor(1, 2, 3));
    EXPECT_EQ(d.activeProfile().brush.color, QColor(1, 2, 3));
    // The segment group has been saved by now, so the reload that follows does read stored values
    // for it. The black colour therefore comes from the colour being left out of the store, not
    // from an empty one.
    EXPECT_TRUE(store.hasSettingValue(QStringLiteral("tools/segment/thickness")));
    d.loadToolSettingsProfiles();
    EXPECT_EQ(d.profile(SegmentGroup).brush.color, QColor(0, 0, 0));
}

TEST_F(ToolOptionSlots, BrushTexturesBecomeTheProjectPresetAndTheToolsBrush)
{
    d.currentTool = kOptShapeTool;
    StrokeBrushSettings brush;
    // A negative index is turned into 0 before use, so the profile and the preset at index 0 both
    // receive this brush and its spacing of 0.7.
    brush.index = -2;
    brush.hasSpacing = true;
    brush.spacing = 0.7;
    d.topBarBrushTextureChanged(brush);
    EXPECT_EQ(d.profile(SegmentGroup).ink.brush.index, 0);
    EXPECT_EQ(d.profile(SegmentGroup).ink.brush.spacing, 0.7);
    EXPECT_EQ(d.strokeBrushPresetForIndex(0).spacing, 0.7);
    // The preset is part of the project and not only a tool setting, so changing it marks the
    // scene as modified.
    EXPECT_TRUE(d.sceneModified);
    // The pencil takes it into its own profile.
    d.currentTool = kOptPencilTool;
    brush.index = 2;
    d.topBarBrushTextureChanged(brush);
    EXPECT_EQ(d.profile(PencilGroup).ink.brush.index, 2);
}

// These slots take no drag argument: a toggle has no intermediate steps, so each call both changes
// the field and saves it.
TEST_F(ToolOptionSlots, SnapAndBucketTogglesAreWrittenAtOnce)
{
    d.topBarDrawSnapChanged(true);
    EXPECT_TRUE(d.drawSnap);
    EXPECT_TRUE(store.getSettingValueBool(QStringLiteral("draw/snap")));
    d.topBarBucketHoleChanged(true);
    d.topBarBucketHairlinesChanged(true);
    EXPECT_TRUE(d.bucketHoles && d.bucketHairlines);
    EXPECT_TRUE(store.getSettingValueBool(QStringLiteral("draw/bucketholes")));
    EXPECT_TRUE(store.getSettingValueBool(QStringLiteral("draw/buckethairlines")));
}

// The pen's curve strength, dragged on the options bar: unlike the other sliders, each step is
// written at once, so a drag that never reaches its release still leaves its strength stored.
// A value past the slider's end is held at 100.
// A drag of the pen's curve strength slider curves the pen with each step at once, and writes the
// store, flushing it to disk, once at the release.
TEST_F(ToolOptionSlots, ThePenCurveStrengthIsLiveAtEveryStepOfADragAndWrittenAtTheRelease)
{
    d.currentTool = kOptPenTool;
    TopBar bar;
    const QString key = QStringLiteral("tools/pen/autocurvestrength");
    // Driving the inner QSlider instead of calling the slot puts the bar's own press and release
    // handling under test, along with its conversion from slider positions to strengths.
    QSlider* knob = bar.penAutoCurveStrengthSlider->slider();
    // The state before the drag is recorded rather than assumed empty, so the checks in the loop
    // hold whether or not the key already exists.
    const bool storedBefore = store.hasSettingValue(key);
    const double before = store.getSettingValueDouble(key);
    const int syncsBefore = store.syncCount();
    // Marks the handle as held, as a mouse press would. Without it the value changes below would
    // not count as steps of a drag.
    knob->setSliderDown(true);
    for (double value : {40.0, 25.0, 70.0}) {
        knob->setValue(bar.penAutoCurveStrengthSlider->valueToSliderPosition(value));
        EXPECT_EQ(d.profile(PenGroup).ink.autoCurveStrength, value);
        EXPECT_EQ(store.hasSettingValue(key), storedBefore) << "not written while dragging";
        EXPECT_EQ(store.getSettingValueDouble(key), before) << "not written while dragging";
        EXPECT_EQ(store.syncCount(), syncsBefore);
    }
    // Letting go of the handle is what triggers the write. The value does not change here, so the
    // save must not depend on a further value change.
    knob->setSliderDown(false);
    EXPECT_EQ(d.profile(PenGroup).ink.autoCurveStrength, 70.0);
    EXPECT_EQ(store.getSettingValueDouble(key), 70.0);
    EXPECT_EQ(store.syncCount(), syncsBefore + 1);
    EXPECT_TRUE(store.hasSettingValue(QStringLiteral("tools/pen/autocurve")));

    // Emitted directly because the slider itself cannot go past its end. This way 150 reaches
    // Director, whose own limit brings it down to 100.
    emit bar.penAutoCurveStrengthChanged(150.0, false);
    EXPECT_EQ(d.profile(PenGroup).ink.autoCurveStrength, 100.0);
    EXPECT_EQ(store.getSettingValueDouble(key), 100.0);
}

// A figure with one polyfill on key 0, selected under the fill tool.
struct PolyfillColourDrag : ToolOptionSlots
{
    PolyfillColourDrag()
    {
        // The ids tie the scene to the selection below: figure 1, polyfill 2 and frame 0. A change
        // to one of them here must be repeated in the selection and in shown().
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
        d.layers[0].frames[0].figures = {f};
        d.currentTool = kOptFillTool;
        d.selectedFigures = {1};
        d.selectedPolyfill = 2;
        d.selectedFrames = {0};
        // Cleared again after the scene is built, so keys found by a test come from the test.
        store.clear();
    }
    // Reads the colour from the scene and not from the tool profile. It needs figure 1 to be
    // present on frame 0 with the polyfill as its first, so it must not be called after either is
    // removed.
    QColor shown() const
    {
        return d.layers[0].frames.at(0).findFigure(1)->polyfills[0].getGradient().primaryColor();
    }
};

// Three live steps and a release must collapse into one undo entry. The entry has to span from
// before the first step to the released colour, which the snapshots check in both directions.
TEST_F(PolyfillColourDrag, ADragRecoloursLiveAndMakesOneStep)
{
    const DirectorSnapshot before = takeDirectorSceneSnapshot();
    const std::size_t steps = Undo::instance().undos().size();
    const int syncs = store.syncCount();
    for (int g : {50, 100, 150}) {
        d.topBarPolyfillColorChanged(QColor(0, g, 0), true);
        EXPECT_EQ(shown(), QColor(0, g, 0));
    }
    d.topBarPolyfillColorChanged(QColor(0, 200, 0), false);
    EXPECT_EQ(shown(), QColor(0, 200, 0));
    EXPECT_EQ(Undo::instance().undos().size(), steps + 1);
    // The release must close the entry the drag opened; a pending one would let later edits merge
    // into this step.
    EXPECT_FALSE(Undo::instance().isPending());
    EXPECT_EQ(store.syncCount(), syncs);
    // Taken before the undo, so that the redo can be compared with the state the drag really left.
    const DirectorSnapshot after = takeDirectorSceneSnapshot();

    Undo::instance().undoIt();
    EXPECT_TRUE(sameDirectorState(before, takeDirectorSceneSnapshot()));
    Undo::instance().redo();
    EXPECT_TRUE(sameDirectorState(after, takeDirectorSceneSnapshot()));
}

TEST_F(PolyfillColourDrag, ASingleColourIsOneStepAndWithoutSelectionOnlyTheProfile)
{
    const std::size_t steps = Undo::instance().undos().size();
    // Without a second argument the call counts as a complete change, so it makes its own undo
    // entry at once.
    d.topBarPolyfillColorChanged(QColor(9, 9, 9));
    EXPECT_EQ(shown(), QColor(9, 9, 9));
    EXPECT_EQ(Undo::instance().undos().size(), steps + 1);

    // With no polyfill selected the colour goes to the fill tool's profile: the polyfill stays at
    // 9, 9, 9, no undo entry is added, and the polyfill group's keys are written instead.
    d.selectedPolyfill = -1;
    d.topBarPolyfillColorChanged(QColor(1, 1, 1));
    EXPECT_EQ(shown(), QColor(9, 9, 9));
    EXPECT_EQ(Undo::instance().undos().size(), steps + 1);
    EXPECT_TRUE(store.hasSettingValue(QStringLiteral("tools/polyfill/thickness")));
    EXPECT_TRUE(store.hasSettingValue(QStringLiteral("tools/polyfill/filled")));
}

// The real options bar in Director's care, shown with the tool's options as the window shows
// them when the tool is chosen, and the clock the colour popups pace their drags by.
struct BarPopupDrag
{
    // The member order matters. The clock exists before it is installed, and it is installed
    // before the bar and its popups are built. Destruction runs in reverse, so the bar is gone
    // before the clock it was built under.
    ManualClock clock;
    Clock* previous = installClock(&clock);
    TopBar bar;

    // The bar is attached before the tool is activated, and then the option row of that tool is
    // shown. Only the three tools listed have a row here; any other would leave the bar without
    // its swatches chosen.
    BarPopupDrag(int tool)
    {
        Director& d = Director::instance();
        d.setTopBar(&bar);
        d.setActiveTool(tool);
        if (tool == kOptDrawTool)
            bar.showDrawToolOptions();
        else if (tool == kOptBlobTool)
            bar.showBlobToolOptions();
        else if (tool == kOptFillTool)
            bar.showPolyfillToolOptions();
        bar.show();
        // Lets the pending show and layout events run, so that the swatches are visible and can be
        // clicked.
        QApplication::processEvents();
    }
    // Open popups are dismissed while the bar is still attached. Director then lets go of the bar,
    // and the earlier clock is put back, both before the members they point to are destroyed.
    ~BarPopupDrag()
    {
        for (ColorPickerPopup* popup : {bar.colorPopup(), bar.fillPopup()})
            if (popup->isVisible())
                popup->dismiss();
        Director::instance().setTopBar(nullptr);
        installClock(previous);
    }

    // Clicks the swatch and drags across the opened popup's colour square: a press, `moves`
    // paced moves and the release. `step` runs after the press and after each move.
    ColorPickerPopup* dragIn(QPushButton* swatch, ColorPickerPopup* popup, int moves,
                             const std::function<void(const QColor&)>& step)
    {
        EXPECT_TRUE(swatch->isVisible());
        QTest::mouseClick(swatch, Qt::LeftButton);
        EXPECT_TRUE(popup->isVisible());
        auto* square = popup->findChild<SaturationValuePicker*>();
        EXPECT_NE(square, nullptr);
        // The expectation above records a failure but does not stop. A fatal assertion cannot be
        // used in a function that returns a value, so the null case has to leave by hand.
        if (!square)
            return popup;
        // Qt reports the buttons still held after an event, so a release carries none while a
        // press or move carries the left one. sendEvent delivers synchronously, so the effect is
        // in place when step runs.
        const auto send = [square](QEvent::Type type, const QPoint& at) {
            QMouseEvent event(type, QPointF(at), square->mapToGlobal(QPointF(at)), Qt::LeftButton,
                              type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                              Qt::NoModifier);
            QApplication::sendEvent(square, &event);
        };
        send(QEvent::MouseButtonPress, QPoint(30, 30));
        step(popup->fillPaint().gradient.primaryColor());
        for (int i = 1; i <= moves; ++i) {
            // Moves the clock on by one throttle interval, so each move is due for delivery and
            // none is held back as too early.
            clock.advance(ColorPickerPopup::kColorDragThrottleMs);
            send(QEvent::MouseMove, QPoint(30 + 15 * i, 30 + 8 * i));
            step(popup->fillPaint().gradient.primaryColor());
        }
        // Released where the last move ended, for example at (90, 62) after four moves, so the
        // release adds no new colour. step is not called for it; callers check the final state
        // themselves.
        send(QEvent::MouseButtonRelease, QPoint(30 + 15 * moves, 30 + 8 * moves));
        return popup;
    }
};

// A polyfill's two-stop fill dragged in the bar's popup: the canvas follows every step, the
// drag is one undo step, and one undo gives back the fill from before it.
TEST_F(PolyfillColourDrag, AGradientDraggedInTheBarsPopupIsOneUndoStep)
{
    GradientData twoStops = GradientData::solid(QColor(200, 0, 0));
    twoStops.stops.push_back(GradientStop{1.0, QColor(0, 0, 200)});
    // Set directly on the scene, past the slots, so that preparing the fill creates no undo entry.
    d.layers[0].frames[0].figures[0].polyfills[0].setGradient(twoStops);
    const GradientData original =
        d.layers[0].frames.at(0).findFigure(1)->polyfills[0].getGradient();
    ASSERT_EQ(original.stops.size(), 2u);
    // This local hides the fixture's member of the same name for the rest of the test. The counts
    // below are taken after it, so activating the tool and opening the bar are not charged to the
    // drag.
    BarPopupDrag rig(kOptFillTool);
    // Activating the tool must not have dropped the selection, or the drag would edit the tool's
    // profile instead of the polyfill.
    ASSERT_EQ(d.selectedPolyfill, 2);
    const std::size_t steps = Undo::instance().undos().size();
    const int syncs = store.syncCount();

    ColorPickerPopup* popup =
        rig.dragIn(rig.bar.colorButton, rig.bar.colorPopup(), 4, [this](const QColor& shownNow) {
            EXPECT_EQ(shown(), shownNow) << "the canvas follows the drag";
        });
    const GradientData released = popup->fillPaint().gradient;
    // Dragging one stop's colour must keep the other stop, and the colour must really have moved;
    // otherwise the checks that follow would pass without proving anything.
    ASSERT_EQ(released.stops.size(), 2u);
    ASSERT_NE(released.primaryColor(), original.primaryColor());
    EXPECT_EQ(shown(), released.primaryColor());
    EXPECT_EQ(Undo::instance().undos().size(), steps + 1) << "one drag, one undo step";
    EXPECT_EQ(store.syncCount(), syncs) << "a polyfill's fill is no tool setting";

    Undo::instance().undoIt();
    EXPECT_EQ(d.layers[0].frames.at(0).findFigure(1)->polyfills[0].getGradient(), original);
}

// A tool's own colour or fill dragged in the bar's popups: the tool uses each step at once, and
// the settings store is written once, at the release.
TEST_F(ToolOptionSlots, AToolsColourDraggedInTheBarIsLiveAndWrittenAtTheRelease)
{
    GradientData twoStops = GradientData::solid(QColor(200, 0, 0));
    twoStops.stops.push_back(GradientStop{1.0, QColor(0, 0, 200)});
    // One row per colour source: which tool, which swatch to click, what to set up beforehand, and
    // how to read the colour the tool would use now.
    struct Row
    {
        const char* name;
        int tool;
        bool fillSwatch;
        std::function<void()> prepare;
        std::function<QColor()> live;
    };
    const Row rows[] = {
        {"stroke colour", kOptDrawTool, false, [] {},
         [this] { return d.profile(DrawGroup).brush.color; }},
        {"fill paint", kOptDrawTool, true, [this] { d.profile(DrawGroup).brush.filled = true; },
         [this] { return d.profile(DrawGroup).brush.fillGradient.primaryColor(); }},
        {"blob paint", kOptBlobTool, false, [] {},
         [this] { return d.profile(BlobGroup).brush.fillGradient.primaryColor(); }},
        {"fill tool's colour", kOptFillTool, false,
         [this] {
             // The gradient and the paint mode are set as a pair here and in the next row, so the
             // popup opens on a solid fill in one and on a two-stop gradient in the other.
             d.profile(PolyfillGroup).brush.fillGradient = GradientData::solid(QColor(0, 90, 0));
             d.profile(PolyfillGroup).brush.fillPaintMode = FillPaintSolid;
         },
         [this] { return d.profile(PolyfillGroup).brush.fillGradient.primaryColor(); }},
        {"fill tool's gradient", kOptFillTool, false,
         [this, twoStops] {
             d.profile(PolyfillGroup).brush.fillGradient = twoStops;
             d.profile(PolyfillGroup).brush.fillPaintMode = FillPaintGradient;
         },
         [this] { return d.profile(PolyfillGroup).brush.fillGradient.primaryColor(); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Runs before the bar is built, so the bar and its popup start from the prepared profile.
        row.prepare();
        // Built anew for each row. Its destructor closes the popups and detaches the bar before
        // the next row prepares its profile.
        BarPopupDrag rig(row.tool);
        QPushButton* swatch = row.fillSwatch ? rig.bar.fillButton : rig.bar.colorButton;
        // The blob tool's paint is opened from the colour button but edited in the fill popup, so
        // the popup cannot be derived from the swatch alone.
        ColorPickerPopup* popup =
            row.fillSwatch || row.tool == kOptBlobTool ? rig.bar.fillPopup() : rig.bar.colorPopup();
        const int syncs = store.syncCount();
        // Numbers the steps in failure messages: 0 is the press and 1 to 3 are the moves.
        int seen = 0;
        rig.dragIn(swatch, popup, 3, [&](const QColor& shownNow) {
            EXPECT_EQ(row.live(), shownNow) << "step " << seen << " is in use";
            EXPECT_EQ(store.syncCount(), syncs) << "step " << seen << " is not written";
            ++seen;
        });
        EXPECT_EQ(row.live(), popup->fillPaint().gradient.primaryColor());
        EXPECT_EQ(store.syncCount(), syncs + 1) << "written once, at the release";
    }
}

} // namespace
