/*
 * Applies the Director's stroke and figure brush setters to a small scene of two keys with two
 * figures each, then reads the stored strokes back. The stroke setters write to the active stroke
 * of the selected figures in both selected keys, while the figure brush stays in the current key.
 * Most tests bracket an edit with scene snapshots and compare them after undo and redo. Director
 * and Undo are shared instances, so the fixture rebuilds the scene and the tests compare undo
 * counts relative to a count taken just before the edit.
 */
#include "director/core/director.h"
#include "director/undo/undo.h"

#include "director_fakes.h"
#include "director_snapshot.h"
#include "director_test_scene.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Keys 0 and 6, both selected, each holding ink figures 1 and 2 with strokes "a" and "b" in ink
// segment 1; stroke "b" of figure 1 is the active stroke.
class StrokeBrushSetters : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Replacing the whole layer list drops whatever an earlier scene left in the shared
        // Director, which also lets a test call SetUp again halfway through.
        d.layers.assign(1, Layer());
        for (int key : {0, 6}) {
            // Both keys use the same figure, segment and stroke ids, so an edit over the selected
            // keys can find its counterpart in each.
            std::vector<Figure> figures;
            for (int id : {1, 2}) {
                // Asked for 0 strokes, the builder returns a figure with just its empty ink
                // segment, so "a" lands at index 0 and "b" at index 1.
                Figure f = vktest::inkFigure(id, 0);
                for (const char* strokeId : {"a", "b"})
                    f.segments[0].drawingStrokes.push_back(
                        vktest::strokeAt({0, 0}, 10, QString::fromLatin1(strokeId)));
                figures.push_back(f);
            }
            d.layers[0].frames[key] = vktest::frameOf(figures);
        }
        d.activeLayer = 0;
        d.currentFrame = 0;
        d.selectedFrames = {0, 6};
        d.selectedFigures = {1, 2};
        d.selectedSegment = 1;
        d.activeInkSegmentId = 1;
        // Index 1 is stroke "b"; stroke "a" at index 0 is the control that an edit must leave
        // alone.
        d.activeDrawingStrokeIndex = 1;
    }

    DrawingStroke& stroke(int key, int figureId, int index = 1)
    {
        // The lookup result is dereferenced unchecked, so pass only keys 0 and 6 and figures 1 and
        // 2. The returned reference points into the frame's vectors and is fetched anew for each
        // check, because an edit or undo may replace them.
        Figure& f = *d.layers[0].frames.at(key).findFigureMutable(figureId);
        return f.segments[0].drawingStrokes[static_cast<std::size_t>(index)];
    }
    const Figure& figure(int key, int id) const
    {
        return *d.layers[0].frames.at(key).findFigure(id);
    }
    std::size_t undoCount() const { return Undo::instance().undos().size(); }

    vktest::DirectorRig rig;
    Director& d = Director::instance();
};

TEST_F(StrokeBrushSetters, ANegativeThicknessStoresZeroWithTheOverrideFlagged)
{
    // The second argument is true while a drag is going on and false for a finished edit, as here.
    d.setDrawingStrokeThickness(-3.0, false);
    EXPECT_DOUBLE_EQ(stroke(0, 1).thickness, 0.0);
    EXPECT_TRUE(stroke(0, 1).hasThickness);
    EXPECT_FALSE(stroke(0, 1, 0).hasThickness) << "only the active stroke";
}

TEST_F(StrokeBrushSetters, BrushIndexMinusOneStoresZeroForAStrokeAndAFigure)
{
    StrokeBrushSettings settings;
    settings.index = -1;
    // A start value of 5 shows that the 0 read back was written by the setter and is not simply
    // the default.
    stroke(0, 1).brush.index = 5;
    d.setDrawingStrokeBrushSettings(settings);
    EXPECT_EQ(stroke(0, 1).brush.index, 0);
    EXPECT_TRUE(stroke(0, 1).hasBrush);

    d.layers[0].frames[0].findFigureMutable(1)->figureBrush.index = 4;
    d.setFigureBrushSettings(settings);
    EXPECT_EQ(figure(0, 1).figureBrush.index, 0);
}

TEST_F(StrokeBrushSetters, AOneStopFillGradientGivesSolidModeAndNoTexture)
{
    FillTextureSettings texture;
    texture.index = 3;
    // The stroke starts as a textured gradient, so both the mode and the texture have something to
    // lose when the single stop arrives.
    stroke(0, 1).fillTexture = texture;
    stroke(0, 1).hasFillTexture = true;
    stroke(0, 1).fillPaintMode = FillPaintGradient;
    stroke(0, 1).hasFillPaintMode = true;

    d.setDrawingStrokeFillGradient(GradientData::solid(QColor(Qt::red)));
    const DrawingStroke& s = stroke(0, 1);
    EXPECT_EQ(s.fillPaintMode, static_cast<int>(FillPaintSolid));
    EXPECT_EQ(s.fillTexture, FillTextureSettings()) << "texture reset to none";
    EXPECT_EQ(s.fillTexture.index, 0);
    EXPECT_EQ(s.fillGradient.primaryColor(), QColor(Qt::red));
    EXPECT_TRUE(s.hasFillGradient);
}

TEST_F(StrokeBrushSetters, AnAutomaticPaintWithTwoStopsIsStoredAsGradient)
{
    FillPaintData paint;
    // Two stops cannot be shown as one solid colour, so the automatic mode resolves to gradient
    // before it is stored.
    paint.gradient = GradientData::twoColor(Qt::red, Qt::blue, 2);
    paint.mode = FillPaintAutomatic;
    d.setDrawingStrokeFillPaint(paint, false);
    // Figure 2 in key 6 is neither the first figure nor in the current key, so finding the paint
    // there shows that the edit reached across the selection.
    EXPECT_EQ(stroke(6, 2).fillPaintMode, static_cast<int>(FillPaintGradient));
    EXPECT_EQ(stroke(6, 2).fillGradient.stops.size(), 2u);
}

// Two keys times two figures make four recoloured strokes, yet the undo list grows by one.
TEST_F(StrokeBrushSetters, OneColourEditChangesBothFiguresInEveryKeyAsOneStep)
{
    const DirectorSnapshot before = takeDirectorSceneSnapshot();
    const std::size_t count = undoCount();
    d.setDrawingStrokeColor(QColor(Qt::magenta));
    for (int key : {0, 6})
        for (int id : {1, 2}) {
            EXPECT_EQ(stroke(key, id).color, QColor(Qt::magenta)) << key << id;
            EXPECT_FALSE(stroke(key, id, 0).hasColor) << key << id;
        }
    // A fatal check, since with any other count the undo below would take back a different step.
    ASSERT_EQ(undoCount(), count + 1);
    const DirectorSnapshot after = takeDirectorSceneSnapshot();
    Undo::instance().undoIt();
    EXPECT_TRUE(sameDirectorState(before, takeDirectorSceneSnapshot()));
    Undo::instance().redo();
    EXPECT_TRUE(sameDirectorState(after, takeDirectorSceneSnapshot()));
}

TEST_F(StrokeBrushSetters, TheFigureBrushChangesOnlyTheCurrentKey)
{
    StrokeBrushSettings settings;
    settings.index = 7;
    const DirectorSnapshot before = takeDirectorSceneSnapshot();
    const std::size_t count = undoCount();
    d.setFigureBrushSettings(settings);
    EXPECT_EQ(figure(0, 1).figureBrush.index, 7);
    EXPECT_EQ(figure(0, 2).figureBrush.index, 7);
    // Key 6 is selected too, but a figure brush is not spread over the selected keys the way a
    // stroke edit is.
    EXPECT_EQ(figure(6, 1).figureBrush.index, 0) << "another selected key";
    ASSERT_EQ(undoCount(), count + 1);
    EXPECT_EQ(Undo::instance().undos().back().kind, UndoKind::FrameChange);
    const DirectorSnapshot after = takeDirectorSceneSnapshot();
    Undo::instance().undoIt();
    EXPECT_TRUE(sameDirectorState(before, takeDirectorSceneSnapshot()));
    Undo::instance().redo();
    EXPECT_TRUE(sameDirectorState(after, takeDirectorSceneSnapshot()));

    // The redo put the step back on the list, so count + 1 is the starting point for two calls
    // that must add nothing.
    d.selectedFigures.clear();
    d.setFigureBrushSettings(settings);
    EXPECT_EQ(undoCount(), count + 1) << "no figure selected: nothing";
    d.selectedFigures = {1};
    // Frame 3 lies between keys 0 and 6. Figure 1 is selected again, so the missing key is the
    // condition under test.
    d.currentFrame = 3; // no keyframe there
    d.setFigureBrushSettings(settings);
    EXPECT_EQ(undoCount(), count + 1);
}

TEST_F(StrokeBrushSetters, AFillPaintDragIsOneStepKeepingItsLastDraggedPaint)
{
    const DirectorSnapshot before = takeDirectorSceneSnapshot();
    const std::size_t count = undoCount();
    // Three drag updates share one pending step: red, green, then blue.
    for (const QColor& color : {QColor(Qt::red), QColor(Qt::green), QColor(Qt::blue)}) {
        FillPaintData paint;
        paint.gradient = GradientData::solid(color);
        d.setDrawingStrokeFillPaint(paint, true);
    }
    EXPECT_TRUE(Undo::instance().isPending());
    EXPECT_TRUE(rig.viewer.renderedFrames.empty()) << "no thumbnails while dragging";
    // The release carries yellow, a colour the drag never had, to tell whether the release's own
    // paint is stored. It only closes the step: blue stays.
    FillPaintData release;
    release.gradient = GradientData::solid(QColor(Qt::yellow));
    d.setDrawingStrokeFillPaint(release, false);
    EXPECT_FALSE(Undo::instance().isPending());
    ASSERT_EQ(undoCount(), count + 1);
    EXPECT_EQ(stroke(6, 2).fillGradient.primaryColor(), QColor(Qt::blue));
    // One undo goes back past all three colours to the scene before the drag, not to green.
    Undo::instance().undoIt();
    EXPECT_TRUE(sameDirectorState(before, takeDirectorSceneSnapshot()));
}

// A pending step belongs to the setter that opened it. The thickness call with 5.0 opens one, the
// finished fill paint leaves it pending, and the thickness call with 6.0 closes it.
TEST_F(StrokeBrushSetters, AFillPaintReleaseDoesNotCloseAThicknessDrag)
{
    d.setDrawingStrokeThickness(5.0, true);
    ASSERT_TRUE(Undo::instance().isPending());
    FillPaintData paint;
    paint.gradient = GradientData::solid(QColor(Qt::red));
    d.setDrawingStrokeFillPaint(paint, false);
    EXPECT_TRUE(Undo::instance().isPending()) << "the thickness drag is still open";
    d.setDrawingStrokeThickness(6.0, false);
    EXPECT_FALSE(Undo::instance().isPending());
}

TEST_F(StrokeBrushSetters, EachStrokeSetterUndoesAndRedoesToTheStatesAroundIt)
{
    // Each row pairs a name for the failure trace with one finished edit. A new stroke setter gets
    // the same undo and redo check by adding a row whose edit changes the fixture's scene.
    const std::pair<const char*, std::function<void(Director&)>> rows[] = {
        {"thickness", [](Director& dd) { dd.setDrawingStrokeThickness(4.5, false); }},
        {"brush",
         [](Director& dd) {
             StrokeBrushSettings brush;
             brush.index = 3;
             dd.setDrawingStrokeBrushSettings(brush);
         }},
        {"filled", [](Director& dd) { dd.setDrawingStrokeFilled(true); }},
        {"closed", [](Director& dd) { dd.setDrawingStrokeClosed(true); }},
        {"join", [](Director& dd) { dd.setDrawingStrokeJoinStyle(2); }},
        {"fill gradient",
         [](Director& dd) {
             dd.setDrawingStrokeFillGradient(GradientData::twoColor(Qt::red, Qt::blue, 0));
         }},
        {"fill paint",
         [](Director& dd) {
             FillPaintData paint;
             paint.gradient = GradientData::solid(QColor(Qt::cyan));
             paint.texture.index = 2;
             dd.setDrawingStrokeFillPaint(paint, false);
         }},
    };
    for (const auto& [name, edit] : rows) {
        SCOPED_TRACE(name);
        // Runs the fixture's setup by hand so that each row starts from the same scene and not
        // from the previous row's redone edit. The undo list is not emptied here, hence the fresh
        // count for every row.
        SetUp();
        const DirectorSnapshot before = takeDirectorSceneSnapshot();
        const std::size_t count = undoCount();
        edit(d);
        ASSERT_EQ(undoCount(), count + 1);
        const DirectorSnapshot after = takeDirectorSceneSnapshot();
        // Without this check, an edit that changed nothing would pass the undo and redo
        // comparisons below.
        EXPECT_FALSE(sameDirectorState(before, after));
        Undo::instance().undoIt();
        EXPECT_TRUE(sameDirectorState(before, takeDirectorSceneSnapshot()));
        Undo::instance().redo();
        EXPECT_TRUE(sameDirectorState(after, takeDirectorSceneSnapshot()));
    }
}

} // namespace
