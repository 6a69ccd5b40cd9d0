// The text page's setters: text, font and style of text figures, and the outline that any figure
// has, over the selected keyframes, with their undo steps.
#include "director/core/director.h"
#include "director/undo/undo.h"
#include "viewer/viewer_figure_bounds.h"

#include "director/director_fakes.h"
#include "director/director_snapshot.h"
#include "director/director_test_scene.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// A figure without segments that setText turns into a text figure. Font, style and outline keep
// their defaults, which later tests rely on as the unchanged values.
Figure txtTextFigure(int id, const QString& text)
{
    Figure figure;
    figure.id = id;
    figure.setText(text);
    return figure;
}

// The counterpart: a figure made of one segment and no text, which the text, font and style
// setters must leave alone.
Figure txtBoneFigure(int id)
{
    Figure figure;
    figure.id = id;
    Segment bone;
    bone.id = 1;
    bone.location = QPointF(20.0, 0.0);
    bone.length = 20.0;
    figure.segments.push_back(bone);
    return figure;
}

// Keys 0 and 6 hold text figures 1 and 2; key 12 holds only figure 2. All three are selected,
// figures 1 and 2 too (1 is the primary figure).
class TextSetters : public ::testing::Test
{
protected:
    // Key 12 lacks figure 1 on purpose of the checks below: a setter that reaches only the primary
    // figure records keys 0 and 6, while one that reaches all selected figures records key 12 as
    // well.
    void SetUp() override
    {
        d.layers.assign(1, Layer());
        d.layers[0].frames[0] =
            vktest::frameOf({txtTextFigure(1, QStringLiteral("one")), txtTextFigure(2, "two")});
        d.layers[0].frames[6] =
            vktest::frameOf({txtTextFigure(1, QStringLiteral("one")), txtTextFigure(2, "two")});
        d.layers[0].frames[12] = vktest::frameOf({txtTextFigure(2, QStringLiteral("two"))});
        d.activeLayer = 0;
        d.currentFrame = 0;
        d.selectedFrames = {0, 6, 12};
        d.selectedFigures = {1, 2};
        d.selectedSegment = -1;
        d.selectedSegments.clear();
    }

    // Read-only access, so the tests can change figures only through the setters or by replacing a
    // whole frame. The key and the figure must both exist.
    const Figure& figure(int key, int id) const
    {
        return *d.layers[0].frames.at(key).findFigure(id);
    }
    std::size_t undoCount() const { return Undo::instance().undos().size(); }

    vktest::DirectorRig rig;
    Director& d = Director::instance();
};

// An empty text isn't stored as such; the placeholder takes its place. Figure 2 is selected too
// but keeps its text, and key 12, without figure 1, isn't recorded.
TEST_F(TextSetters, AnEmptiedTextStoresThePlaceholderAsOneStepInTheKeysThatHoldThePrimaryFigure)
{
    const std::size_t before = undoCount();
    d.textChanged(QString());
    EXPECT_EQ(figure(0, 1).text, QStringLiteral("Insert Text Here"));
    EXPECT_EQ(figure(6, 1).text, QStringLiteral("Insert Text Here"));
    EXPECT_EQ(figure(0, 2).text, QStringLiteral("two")) << "only the primary figure";
    EXPECT_EQ(figure(12, 2).text, QStringLiteral("two"));
    ASSERT_EQ(undoCount(), before + 1);
    EXPECT_EQ(Undo::instance().undos().back().changedFrameIndices, (std::vector<int>{0, 6}));
}

// Each keystroke arrives as a separate call with the full text so far. Consecutive calls for the
// same figure extend the last step and keep its starting state, so one undo goes from "one!"
// straight back to "one" and skips "o" and "on".
TEST_F(TextSetters, TypingInTheSameFigureFoldsIntoOneStepThatUndoesToTheTextBeforeTyping)
{
    const DirectorSnapshot before = takeDirectorSceneSnapshot();
    const std::size_t count = undoCount();
    for (const char* typed : {"o", "on", "one!"})
        d.textChanged(QString::fromLatin1(typed));
    EXPECT_EQ(figure(6, 1).text, QStringLiteral("one!"));
    EXPECT_EQ(undoCount(), count + 1);
    const DirectorSnapshot after = takeDirectorSceneSnapshot();
    Undo::instance().undoIt();
    EXPECT_TRUE(sameDirectorState(before, takeDirectorSceneSnapshot()));
    Undo::instance().redo();
    EXPECT_TRUE(sameDirectorState(after, takeDirectorSceneSnapshot()));
}

TEST_F(TextSetters, TypingAfterAnotherStepStartsANewStep)
{
    d.textChanged(QStringLiteral("a"));
    // An outline step now lies on top of the typing step. Folding the next keystroke into the
    // older one would put the changes out of order, so a new step is needed.
    d.strokeTextChanged(true);
    const std::size_t count = undoCount();
    d.textChanged(QStringLiteral("ab"));
    EXPECT_EQ(undoCount(), count + 1);
    // And after an undo the next keystroke is a step of its own too.
    Undo::instance().undoIt();
    // Read afresh after the undo, so the expectation doesn't depend on how undoing changes the
    // list.
    const std::size_t afterUndo = undoCount();
    d.textChanged(QStringLiteral("abc"));
    EXPECT_EQ(undoCount(), afterUndo + 1);
}

// Text, font and style need a text figure, while the outline applies to any kind. On a figure of
// segments the first three record nothing yet still refresh the views.
TEST_F(TextSetters,
       OnAFigureOfSegmentsTextFontAndStyleChangeNothingButStillRefreshWhileTheOutlineChanges)
{
    d.layers[0].frames[0] = vktest::frameOf({txtBoneFigure(1)});
    d.selectedFrames = {0};
    d.selectedFigures = {1};
    const std::size_t count = undoCount();
    const DirectorSnapshot before = takeDirectorSceneSnapshot();
    const std::function<void()> textOnly[] = {
        [&] { d.textChanged(QStringLiteral("x")); },
        [&] { d.fontChanged(QStringLiteral("Serif")); },
        [&] { d.fontStyleChanged(3); },
    };
    for (const auto& edit : textOnly) {
        // Cleared in each round, so that every setter has to cause a refresh of its own.
        rig.viewer.calls.clear();
        edit();
        EXPECT_FALSE(rig.viewer.calls.isEmpty()) << "the views are still refreshed";
    }
    EXPECT_EQ(undoCount(), count);
    EXPECT_TRUE(sameDirectorState(before, takeDirectorSceneSnapshot()));

    d.strokeTextChanged(true);
    d.strokeWidthChanged(9, false);
    d.strokeColorChanged(QColor(Qt::green));
    EXPECT_TRUE(figure(0, 1).strokeText);
    EXPECT_EQ(figure(0, 1).textStrokeWidth, 9);
    EXPECT_EQ(figure(0, 1).textStrokeGradient.primaryColor(), QColor(Qt::green));
    // One step for each of the three outline edits. They don't fold together the way keystrokes
    // do.
    EXPECT_EQ(undoCount(), count + 3);
}

// Both figures are selected and both are text, so any difference comes from the reach of the
// setter: the outline width goes to all selected figures, the rest to the first one only.
TEST_F(TextSetters, OfTwoTextFiguresOnlyThePrimaryChangesExceptTheOutlineWidth)
{
    GradientData blue(QColor(Qt::blue));
    d.textChanged(QStringLiteral("new"));
    d.fontChanged(QStringLiteral("Serif"));
    d.fontStyleChanged(2);
    d.strokeTextChanged(true);
    d.strokeColorChanged(QColor(Qt::red));
    // Follows the plain red on purpose of order: both setters write the same outline paint, so the
    // later blue is what remains.
    d.strokeGradientChanged(blue);
    d.strokeWidthChanged(11, false);
    for (int key : {0, 6}) {
        const Figure& first = figure(key, 1);
        EXPECT_EQ(first.text, QStringLiteral("new"));
        EXPECT_EQ(first.font, QStringLiteral("Serif"));
        EXPECT_EQ(first.fontStyle, 2);
        EXPECT_TRUE(first.strokeText);
        EXPECT_EQ(first.textStrokeGradient.primaryColor(), QColor(Qt::blue));
        EXPECT_EQ(first.textStrokeWidth, 11);
    }
    // Key 12 is included here because figure 2 is in it, though figure 1 isn't. Apart from the
    // width, the expected values are the defaults of a new figure.
    for (int key : {0, 6, 12}) {
        const Figure& second = figure(key, 2);
        EXPECT_EQ(second.text, QStringLiteral("two"));
        EXPECT_EQ(second.font, QStringLiteral("Segoe UI"));
        EXPECT_EQ(second.fontStyle, 0);
        EXPECT_FALSE(second.strokeText);
        EXPECT_EQ(second.textStrokeGradient.primaryColor(), QColor(1, 200, 200));
        EXPECT_EQ(second.textStrokeWidth, 11) << "the width reaches every selected figure";
    }
}

// Each style as the canvas draws the text: 3 bold italic, 2 italic at normal weight, 1 bold
// upright, and 0 after 3 clears both.
TEST_F(TextSetters, EachStyleDrawsItsWeightAndSlant)
{
    // The rows run in order on the same figure, so each style must also undo the one before. Going
    // from 3 to 2 has to drop the bold, and from 2 to 1 the italic.
    const struct
    {
        int style;
        bool bold;
        bool italic;
    } cases[] = {
        {3, true, true}, {2, false, true}, {1, true, false}, {3, true, true}, {0, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        d.fontStyleChanged(c.style);
        EXPECT_EQ(figure(0, 1).fontStyle, c.style);
        // Looks at the font built for drawing, not just at the stored number, so a style that is
        // saved but never applied would fail.
        const QFont drawn = textFigureCanvasFont(figure(0, 1), 1.0);
        EXPECT_EQ(drawn.weight(), c.bold ? QFont::Bold : QFont::Normal);
        EXPECT_EQ(drawn.italic(), c.italic);
    }
}

// A default-constructed QColor is invalid. The setter then keeps the current outline paint, but
// still records a step, so the history grows without a visible change.
TEST_F(TextSetters, AnInvalidOutlineColourKeepsThePaintButIsStillAStep)
{
    const std::size_t count = undoCount();
    d.strokeColorChanged(QColor());
    EXPECT_EQ(figure(0, 1).textStrokeGradient.primaryColor(), QColor(1, 200, 200));
    EXPECT_EQ(undoCount(), count + 1);
}

// Calls with true are stages of a drag and the one with false ends it, so 6, 7, 8 and 9 together
// make one step. Undoing it returns to the width from before the 6, not to 8.
TEST_F(TextSetters, AnOutlineWidthDragIsOneStepThatUndoesToTheWidthBeforeTheDrag)
{
    const DirectorSnapshot before = takeDirectorSceneSnapshot();
    const std::size_t count = undoCount();
    for (int width : {6, 7, 8})
        d.strokeWidthChanged(width, true);
    // The dragged width is already in the scene, in the other selected figure and key too, before
    // the drag ends.
    EXPECT_EQ(figure(6, 2).textStrokeWidth, 8);
    d.strokeWidthChanged(9, false);
    EXPECT_EQ(figure(12, 2).textStrokeWidth, 9);
    ASSERT_EQ(undoCount(), count + 1);
    // All three keys are recorded, since the width also reaches figure 2, the only figure in key
    // 12.
    EXPECT_EQ(Undo::instance().undos().back().changedFrameIndices, (std::vector<int>{0, 6, 12}));
    const DirectorSnapshot after = takeDirectorSceneSnapshot();
    Undo::instance().undoIt();
    EXPECT_TRUE(sameDirectorState(before, takeDirectorSceneSnapshot()));
    Undo::instance().redo();
    EXPECT_TRUE(sameDirectorState(after, takeDirectorSceneSnapshot()));
}

TEST_F(TextSetters, EveryRecordingSetterUndoesAndRedoes)
{
    // The edits run one after another on the same scene, each starting from the redone state of
    // the one before. Each value must therefore differ from what is already there.
    const std::pair<const char*, std::function<void()>> edits[] = {
        {"text", [&] { d.textChanged(QStringLiteral("x")); }},
        {"font", [&] { d.fontChanged(QStringLiteral("Serif")); }},
        {"style", [&] { d.fontStyleChanged(1); }},
        {"outline", [&] { d.strokeTextChanged(true); }},
        {"width", [&] { d.strokeWidthChanged(3, false); }},
        {"colour", [&] { d.strokeColorChanged(QColor(Qt::red)); }},
        {"paint", [&] { d.strokeGradientChanged(GradientData::twoColor(Qt::red, Qt::blue, 2)); }},
    };
    for (const auto& [name, edit] : edits) {
        const DirectorSnapshot before = takeDirectorSceneSnapshot();
        edit();
        const DirectorSnapshot after = takeDirectorSceneSnapshot();
        // Guards against an edit without effect, for which the undo and redo comparisons would
        // hold trivially.
        EXPECT_FALSE(sameDirectorState(before, after)) << name;
        Undo::instance().undoIt();
        EXPECT_TRUE(sameDirectorState(before, takeDirectorSceneSnapshot())) << name;
        Undo::instance().redo();
        EXPECT_TRUE(sameDirectorState(after, takeDirectorSceneSnapshot())) << name;
    }
}

// These three slots accept their arguments and do nothing: state and undo count are the same
// afterwards, even with text figures selected.
TEST_F(TextSetters, TheThreeEmptySlotsTouchNeitherSceneNorHistory)
{
    const DirectorSnapshot before = takeDirectorSnapshot();
    const std::size_t count = undoCount();
    d.fontStrokeColorChanged(QColor(Qt::red));
    d.fontGradientColorChanged(QColor(Qt::red));
    d.fontStrokeWidthChanged(4);
    EXPECT_TRUE(sameDirectorState(before, takeDirectorSnapshot()));
    EXPECT_EQ(undoCount(), count);
}

TEST_F(TextSetters, NothingSelectedChangesAndRecordsNothing)
{
    // The keyframes stay selected; only the figures are cleared. The setters that follow include
    // one for the primary figure's text and one that reaches all selected figures, so both kinds
    // meet an empty selection.
    d.selectedFigures.clear();
    const DirectorSnapshot before = takeDirectorSceneSnapshot();
    const std::size_t count = undoCount();
    d.textChanged(QStringLiteral("x"));
    d.strokeWidthChanged(3, false);
    d.strokeTextChanged(true);
    EXPECT_TRUE(sameDirectorState(before, takeDirectorSceneSnapshot()));
    EXPECT_EQ(undoCount(), count);
}

} // namespace
