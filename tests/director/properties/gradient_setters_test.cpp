// The gradient switch, second colour and direction of a polyfill, of a text fill and of the
// background keys, and the background paint written whole from its popup.
#include "director/core/director.h"
#include "director/undo/undo.h"
#include "model/gradient_presets.h"

#include "director/director_fakes.h"
#include "director/director_snapshot.h"
#include "director/director_test_scene.h"

#include <gtest/gtest.h>

#include <QGradient>

#include <functional>

namespace {

// Text figure 1 filled solid red, with polyfill 7 (solid green) so that both targets exist.
Figure grdTextFigure()
{
    Figure figure;
    figure.id = 1;
    figure.setText(QStringLiteral("Hi"));
    figure.color = QColor(Qt::red);
    // The text colour is held twice, in color and as the single stop of textGradient, so both
    // start red.
    figure.textGradient = GradientData::solid(QColor(Qt::red));
    Polyfill fill;
    fill.id = 7;
    fill.setColor(QColor(Qt::green));
    figure.polyfills.push_back(fill);
    return figure;
}

// Reduces a paint to its colours in stop order: one entry for a solid paint, two for a two-colour
// gradient. Stop positions, type and angle are left out and need checks of their own.
std::vector<QColor> grdStopColors(const GradientData& paint)
{
    std::vector<QColor> colors;
    for (const GradientStop& stop : paint.stops)
        colors.push_back(stop.color);
    return colors;
}

// Fixture with keys 0 and 10, both selected and each holding its own copy of the figure. The
// selection decides what a gradient setter edits: polyfill 7 when selectedPolyfill names it,
// otherwise the text fill of the selected figure, and the background when no figure is selected.
class GradientSetters : public ::testing::Test
{
protected:
    void SetUp() override
    {
        d.layers.assign(1, Layer());
        d.layers[0].frames[0] = vktest::frameOf({grdTextFigure()});
        d.layers[0].frames[10] = vktest::frameOf({grdTextFigure()});
        d.activeLayer = 0;
        d.currentFrame = 0;
        d.playhead = 0;
        d.selectedFrames = {0, 10};
        d.selectedFigures = {1};
        d.selectedPolyfill = -1;
        d.selectedSegment = -1;
        d.selectedSegments.clear();
        // No background key is selected. Tests that want one set the row to 3 and the kind to 2,
        // and place the playhead on the key.
        d.selectedPropRow = -1;
        d.propSelectionKind = 0;
        d.onTweenFrame = false;
    }

    // Gives direct access to the live figure, so tests can preset paints and links without going
    // through a setter or recording a step.
    Figure& figure(int key) { return *d.layers[0].frames.at(key).findFigureMutable(1); }
    const GradientData& textFill(int key) { return figure(key).textGradient; }
    const GradientData& polyfillPaint(int key) { return figure(key).polyfills.at(0).gradient; }
    std::size_t undoCount() const { return Undo::instance().undos().size(); }
    // Leaves selectedFrames alone, so after SetUp a background edit still has keys 0 and 10 as its
    // targets.
    void selectBackground()
    {
        d.selectedFigures.clear();
        d.selectedPolyfill = -1;
    }
    // Returns the paint of a key lying exactly on the frame, not the background shown there.
    // Without such a key it returns a default paint, so use backgroundKeyAt to tell a missing key
    // from a plain one.
    GradientData backgroundAt(int frame)
    {
        const auto key = d.sceneKeys.snapshotAt(frame).background;
        return key ? key->paint : GradientData();
    }
    bool backgroundKeyAt(int frame) { return d.sceneKeys.snapshotAt(frame).background.has_value(); }

    vktest::DirectorRig rig;
    Director& d = Director::instance();
};

const QColor kRed(Qt::red);
const QColor kBlue(Qt::blue);

TEST_F(GradientSetters, ASolidTextFillSwitchedOnRecolouredAndOffRunsRedRedThenRedBlueThenRed)
{
    // Switching on doubles the only stop, red to red, so the text looks the same until a second
    // colour is picked. Switching off keeps the first stop and drops the blue.
    d.useGradientChanged(true);
    EXPECT_EQ(grdStopColors(textFill(0)), (std::vector<QColor>{kRed, kRed}));
    d.gradientColorChanged(kBlue);
    EXPECT_EQ(grdStopColors(textFill(0)), (std::vector<QColor>{kRed, kBlue}));
    EXPECT_EQ(grdStopColors(textFill(10)), (std::vector<QColor>{kRed, kBlue}));
    d.useGradientChanged(false);
    EXPECT_EQ(grdStopColors(textFill(0)), (std::vector<QColor>{kRed}));
    // The polyfill of the same figure was never the target.
    EXPECT_EQ(grdStopColors(polyfillPaint(0)), (std::vector<QColor>{QColor(Qt::green)}));
}

TEST_F(GradientSetters, AGradientColourOnASolidTextFillKeepsItsTypeAndAngle)
{
    // The paint has a direction here but still one stop. Picking the second colour must add a stop
    // without falling back to a default type or angle.
    figure(0).textGradient.setDirection(3); // linear at 180 degrees
    d.gradientColorChanged(kBlue);
    EXPECT_EQ(grdStopColors(textFill(0)), (std::vector<QColor>{kRed, kBlue}));
    EXPECT_EQ(textFill(0).type, 0);
    EXPECT_DOUBLE_EQ(textFill(0).angle, 180.0);
}

TEST_F(GradientSetters, AnInvalidGradientColourKeepsTheFillAndItsLinkYetRecordsAStep)
{
    figure(0).textGradientLink.linked = true;
    figure(0).textGradientLink.swatchId = QStringLiteral("s1");
    const std::size_t count = undoCount();
    // A default-made QColor is invalid. The setter must neither add a stop nor cut the swatch
    // link, yet the step count still grows by one.
    d.gradientColorChanged(QColor());
    EXPECT_EQ(grdStopColors(textFill(0)), (std::vector<QColor>{kRed}));
    EXPECT_TRUE(figure(0).textGradientLink.linked);
    EXPECT_EQ(undoCount(), count + 1);

    // The same for a selected polyfill: its paint and its link stay.
    d.selectedPolyfill = 7;
    Polyfill& fill = figure(0).polyfills.at(0);
    // Starts from two stops, so the check would also notice the blue being lost or replaced.
    fill.gradient = GradientData::twoColor(QColor(Qt::green), kBlue, 0);
    fill.gradientLink.linked = true;
    fill.gradientLink.swatchId = QStringLiteral("s2");
    d.gradientColorChanged(QColor());
    EXPECT_EQ(grdStopColors(polyfillPaint(0)), (std::vector<QColor>{QColor(Qt::green), kBlue}));
    EXPECT_TRUE(figure(0).polyfills.at(0).gradientLink.linked);
}

TEST_F(GradientSetters, DirectionCodesSetTypeAndAngleAndClampOutOfRangeCodes)
{
    struct Case
    {
        int code;
        int type;
        double angle; // expected angle; the radial cases keep the 33 degrees they start with
    };
    // Codes 0 to 3 are linear at 90, 270, 0 and 180 degrees; 4 and 5 are radial and leave the
    // angle alone. Out of range, 9 acts as 5 and -1 as 0.
    const Case cases[] = {{3, 0, 180.0}, {0, 0, 90.0}, {1, 0, 270.0}, {2, 0, 0.0},
                          {4, 1, 33.0},  {5, 1, 33.0}, {9, 1, 33.0},  {-1, 0, 90.0}};
    for (const Case& c : cases) {
        // Each case starts radial at 33 degrees, so a linear code has to change the type, and an
        // angle that was wrongly touched shows.
        figure(0).textGradient = GradientData::twoColor(kRed, kBlue, 4);
        figure(0).textGradient.angle = 33.0;
        d.gradientDirectionChanged(c.code);
        EXPECT_EQ(textFill(0).type, c.type) << c.code;
        EXPECT_DOUBLE_EQ(textFill(0).angle, c.angle) << c.code;
        // Codes from 6 up also pick a preset, whose stops replace red and blue: 9 is preset 3,
        // counted from 0. The colours are therefore compared up to code 5 only.
        if (c.code <= 5) {
            EXPECT_EQ(grdStopColors(textFill(0)), (std::vector<QColor>{kRed, kBlue})) << c.code;
        }
    }
}

TEST_F(GradientSetters, APresetEntryPaintsThePresetsStops)
{
    // List index 6 is the first named gradient: Qt's first preset in value order. Its direction
    // clamps like any code above 5.
    d.gradientDirectionChanged(6);
    // Code 6 does two things: as a direction it is limited to 5, which gives type 1, radial, and
    // as a list entry it is 6 - 6 = 0, the first preset.
    EXPECT_EQ(textFill(0).type, 1);
    const QGradient first(QGradient::WarmFlame);
    ASSERT_GE(first.stops().size(), 2);
    // The sizes must match before the loop indexes both lists. In Qt's stops the second member of
    // each pair is the colour.
    ASSERT_EQ(textFill(0).stops.size(), static_cast<std::size_t>(first.stops().size()));
    for (int i = 0; i < first.stops().size(); ++i)
        EXPECT_EQ(textFill(0).stops[static_cast<std::size_t>(i)].color, first.stops()[i].second);
    EXPECT_EQ(figure(0).color, first.stops().front().second) << "the text colour follows";
}

TEST_F(GradientSetters, APresetListOfQtsNamedGradientsWithTheFriendlierNames)
{
    EXPECT_EQ(GradientPresets::count(), 168);
    EXPECT_EQ(GradientPresets::name(0), QStringLiteral("WarmFlame"));
    QStringList names;
    for (int i = 0; i < GradientPresets::count(); ++i)
        names << GradientPresets::name(i);
    EXPECT_FALSE(names.contains(QStringLiteral("YoungPassion")));
    EXPECT_TRUE(names.contains(QStringLiteral("Youth")));
    EXPECT_TRUE(names.contains(QStringLiteral("EightyFour")));
    // Valid indexes run from 0 to 167, so 168 is the first one past the end. Both that and -1 give
    // an empty list of stops.
    EXPECT_TRUE(GradientPresets::stops(168).empty());
    EXPECT_TRUE(GradientPresets::stops(-1).empty());
}

TEST_F(GradientSetters, WithAPolyfillSelectedOnlyItsPaintChangesAndEachKeyUndoesAndRedoes)
{
    d.selectedPolyfill = 7;
    const DirectorSnapshot before = takeDirectorSceneSnapshot();
    // A polyfill differs from a text fill here: while it is solid, the picked colour adds no stop.
    // It becomes the second stop when the gradient is switched on, giving green to blue instead of
    // green to green.
    d.gradientColorChanged(kBlue); // remembered while the fill is solid
    EXPECT_EQ(grdStopColors(polyfillPaint(0)), (std::vector<QColor>{QColor(Qt::green)}));
    d.useGradientChanged(true);
    EXPECT_EQ(grdStopColors(polyfillPaint(0)), (std::vector<QColor>{QColor(Qt::green), kBlue}));
    EXPECT_EQ(grdStopColors(polyfillPaint(10)), (std::vector<QColor>{QColor(Qt::green), kBlue}));
    d.gradientDirectionChanged(2);
    EXPECT_DOUBLE_EQ(polyfillPaint(10).angle, 0.0);
    EXPECT_EQ(grdStopColors(textFill(0)), (std::vector<QColor>{kRed})) << "text fill untouched";
    const DirectorSnapshot after = takeDirectorSceneSnapshot();
    // One undo for each of the three setter calls, colour pick included, has to lead back to the
    // first snapshot, and three redos to the last.
    for (int i = 0; i < 3; ++i)
        Undo::instance().undoIt();
    EXPECT_TRUE(sameDirectorState(before, takeDirectorSceneSnapshot()));
    for (int i = 0; i < 3; ++i)
        Undo::instance().redo();
    EXPECT_TRUE(sameDirectorState(after, takeDirectorSceneSnapshot()));
}

TEST_F(GradientSetters, AnyOfTheThreeSettersUnlinksASwatchLinkedTextFill)
{
    const std::function<void()> edits[] = {
        [&] { d.useGradientChanged(true); },
        [&] { d.gradientColorChanged(kBlue); },
        [&] { d.gradientDirectionChanged(1); },
    };
    for (const auto& edit : edits) {
        // The previous edit cleared the link, so it is set again before each one. A direct edit
        // must clear both the flag and the swatch id, or the fill would keep a trace of a swatch
        // it no longer matches.
        figure(0).textGradientLink.linked = true;
        figure(0).textGradientLink.swatchId = QStringLiteral("s1");
        edit();
        EXPECT_FALSE(figure(0).textGradientLink.linked);
        EXPECT_TRUE(figure(0).textGradientLink.swatchId.isEmpty());
    }
}

TEST_F(GradientSetters, AFigureOfSegmentsWithoutPolyfillChangesAndRecordsNothing)
{
    Segment bone;
    bone.id = 1;
    // With a segment the figure no longer counts as text, so its text fill is no target. Polyfill
    // 7 is still there but not selected, which leaves the setter nothing to edit on either key.
    figure(0).segments.push_back(bone);
    figure(10).segments.push_back(bone);
    const std::size_t count = undoCount();
    d.useGradientChanged(true);
    EXPECT_EQ(grdStopColors(textFill(0)), (std::vector<QColor>{kRed}));
    EXPECT_EQ(undoCount(), count);
}

// ---- the background -------------------------------------------------------------------------

TEST_F(GradientSetters, WithNoFigureTheSwitchEditsTheBackgroundKeysOfBothSelectedKeysInOneStep)
{
    selectBackground();
    // Only key 0 gets a background key here. Frame 10 shows the same red, so the setter has to
    // create a key there from it before adding the second stop.
    d.sceneKeys.backgroundAt(0).paint = GradientData::solid(kRed);
    const DirectorSnapshot before = takeDirectorSceneSnapshot();
    const std::size_t count = undoCount();
    d.useGradientChanged(true);
    EXPECT_EQ(grdStopColors(backgroundAt(0)), (std::vector<QColor>{kRed, kRed}));
    ASSERT_TRUE(backgroundKeyAt(10)) << "a key made from the background shown at 10";
    EXPECT_EQ(backgroundAt(10).stops.size(), 2u);
    EXPECT_EQ(undoCount(), count + 1);
    Undo::instance().undoIt();
    EXPECT_TRUE(sameDirectorState(before, takeDirectorSceneSnapshot()));
    // Undoing the single step must remove the created key altogether, not just restore its paint.
    EXPECT_FALSE(backgroundKeyAt(10));
}

TEST_F(GradientSetters, ASelectedBackgroundKeyIsEditedAtThePlayheadOnly)
{
    selectBackground();
    d.sceneKeys.backgroundAt(10).paint = GradientData::twoColor(kRed, kBlue, 0);
    // Frames 0 and 10 are both still selected, but a selected background key takes precedence and
    // limits the edit to the playhead.
    d.selectedPropRow = 3;
    d.propSelectionKind = 2;
    d.playhead = 10;
    // Remembers whether frame 0 has a key instead of assuming it, so the later check only asks
    // that the edit left this as it was.
    const bool keyAtZero = backgroundKeyAt(0);
    d.gradientDirectionChanged(3);
    EXPECT_DOUBLE_EQ(backgroundAt(10).angle, 180.0);
    EXPECT_EQ(backgroundKeyAt(0), keyAtZero) << "frame 0 is not a target";
    d.gradientColorChanged(QColor(Qt::yellow));
    // The paint already had two stops, so yellow replaces the blue and does not become a third.
    EXPECT_EQ(grdStopColors(backgroundAt(10)), (std::vector<QColor>{kRed, QColor(Qt::yellow)}));
}

TEST_F(GradientSetters, WithAFigureSelectedTheBackgroundPaintChangesNothing)
{
    const DirectorSnapshot before = takeDirectorSceneSnapshot();
    const std::size_t count = undoCount();
    // Both forms are tried, since a dragging call that is refused must not leave a step open
    // either.
    d.backgroundGradientChanged(GradientData::solid(kBlue), false);
    d.backgroundGradientChanged(GradientData::solid(kBlue), true);
    EXPECT_TRUE(sameDirectorState(before, takeDirectorSceneSnapshot()));
    EXPECT_EQ(undoCount(), count);
    EXPECT_FALSE(Undo::instance().isPending());
}

TEST_F(GradientSetters, ADragOnTheSelectedBackgroundKeyIsOneStepBetweenThePaintsBeforeAndAfter)
{
    selectBackground();
    d.sceneKeys.backgroundAt(10).paint = GradientData::solid(kRed);
    d.sceneKeys.backgroundAt(10).paintLink.linked = true;
    d.sceneKeys.backgroundAt(10).paintLink.swatchId = QStringLiteral("s1");
    d.selectedPropRow = 3;
    d.propSelectionKind = 2;
    d.playhead = 10;
    const DirectorSnapshot before = takeDirectorSceneSnapshot();
    const std::size_t count = undoCount();
    // Calls with true write to the scene at once but keep the step open; the call with false
    // writes the final paint and closes it. Undo then goes back to the red before the first call,
    // skipping both greys.
    d.backgroundGradientChanged(GradientData::solid(QColor(10, 10, 10)), true);
    d.backgroundGradientChanged(GradientData::solid(QColor(20, 20, 20)), true);
    EXPECT_EQ(backgroundAt(10).primaryColor(), QColor(20, 20, 20)) << "shown while dragging";
    const GradientData last = GradientData::twoColor(kBlue, QColor(Qt::yellow), 2);
    d.backgroundGradientChanged(last, false);
    EXPECT_EQ(grdStopColors(backgroundAt(10)), grdStopColors(last));
    // Painting by hand also cuts the swatch link that was set on the key above.
    EXPECT_FALSE(d.sceneKeys.snapshotAt(10).background->paintLink.linked);
    ASSERT_EQ(undoCount(), count + 1);
    const DirectorSnapshot after = takeDirectorSceneSnapshot();
    Undo::instance().undoIt();
    EXPECT_TRUE(sameDirectorState(before, takeDirectorSceneSnapshot()));
    EXPECT_EQ(backgroundAt(10).primaryColor(), kRed);
    Undo::instance().redo();
    EXPECT_TRUE(sameDirectorState(after, takeDirectorSceneSnapshot()));
}

TEST_F(GradientSetters, BetweenKeysTheFirstDragCallAddsAKeyAtThePlayheadThatUndoRemoves)
{
    d.setPlayheadAt(5, true, false);
    selectBackground();
    // Frame 5 has no key, so the first dragging call creates one and the closing call repaints it.
    // Both belong to one step, so a single undo removes the key and does not stop at blue.
    d.backgroundGradientChanged(GradientData::solid(kBlue), true);
    EXPECT_TRUE(backgroundKeyAt(5));
    d.backgroundGradientChanged(GradientData::solid(kRed), false);
    EXPECT_EQ(backgroundAt(5).primaryColor(), kRed);
    Undo::instance().undoIt();
    EXPECT_FALSE(backgroundKeyAt(5));
}

// The panel's gradient controls on the background, with the playhead resting between keys: each
// adds a key at the playhead as one step, and one undo takes that key away again.
TEST_F(GradientSetters, BetweenKeysEachGradientControlAddsAKeyAtThePlayheadThatUndoRemoves)
{
    const struct
    {
        const char* name;
        std::function<void(Director&)> edit;
    } cases[] = {
        {"use gradient", [](Director& dd) { dd.useGradientChanged(true); }},
        {"second colour", [](Director& dd) { dd.gradientColorChanged(QColor(Qt::yellow)); }},
        {"direction", [](Director& dd) { dd.gradientDirectionChanged(3); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set up again in every round, because the edit and its undo have run in between.
        d.setPlayheadAt(5, true, false);
        selectBackground();
        // Confirms the starting point: a key left over from the previous round would make the
        // check after the edit pass on its own.
        ASSERT_FALSE(backgroundKeyAt(5));
        // Taken after the playhead has moved, so the comparison after undo covers the edit alone.
        const DirectorSnapshot before = takeDirectorSceneSnapshot();
        const std::size_t count = undoCount();
        c.edit(d);
        EXPECT_TRUE(backgroundKeyAt(5));
        EXPECT_EQ(undoCount(), count + 1);
        Undo::instance().undoIt();
        EXPECT_FALSE(backgroundKeyAt(5));
        EXPECT_TRUE(sameDirectorState(before, takeDirectorSceneSnapshot()));
    }
}

TEST_F(GradientSetters, WithTwoKeysSelectedAndNoBackgroundKeyBothGetThePaintInOneStep)
{
    selectBackground();
    const std::size_t count = undoCount();
    // No background key is selected and neither frame has one, so the paint goes to both selected
    // frames and creates a key on each.
    d.backgroundGradientChanged(GradientData::solid(kBlue), false);
    EXPECT_EQ(backgroundAt(0).primaryColor(), kBlue);
    EXPECT_EQ(backgroundAt(10).primaryColor(), kBlue);
    EXPECT_EQ(undoCount(), count + 1);
    // The one step lists both frames it covers, 0 before 10.
    EXPECT_EQ(Undo::instance().undos().back().propKeyFrames, (std::vector<int>{0, 10}));
}

} // namespace
