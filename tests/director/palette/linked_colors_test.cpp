/*
 * Binds palette swatches to the colours of tools, figures, segments, texts, polyfills, backgrounds
 * and effects, and checks where each link lands. The route depends on the active tool, the
 * selection and the requested target. A slot holds a link beside its own stored paint: while
 * linked it shows the swatch as it is now, and unlinking writes that shown paint into the slot.
 * Tests therefore tend to link, edit the swatch, then unlink or mix, so that the present paint and
 * the one from link time differ. The director is shared, so the fixture resets it before each
 * test, and the table-driven tests repeat that reset for each row.
 */
#include "director/core/director.h"
#include "director/undo/undo.h"

#include "director/director_fakes.h"
#include "director/director_snapshot.h"
#include "director/director_test_scene.h"
#include "model/fx_types.h"
#include "model/polyfill.h"
#include "particles/fx_color_slots.h"

#include <gtest/gtest.h>

namespace {

using Target = LinkedColorTarget;

// Figure `id`: segment 1 (a line), polyfill 7, optional text; every colour plain black.
Figure linkFigure(int id, const QString& text = QString())
{
    Figure figure;
    figure.id = id;
    figure.text = text;
    Segment segment;
    segment.id = 1;
    segment.location = QPointF(20.0, 0.0);
    // The segment is pushed straight into the list, so its length is set by hand to match: 20 from
    // the origin to (20, 0).
    segment.length = 20.0;
    figure.segments.push_back(segment);
    Polyfill polyfill;
    polyfill.id = 7;
    figure.polyfills.push_back(polyfill);
    return figure;
}

// Keys 0 and 10 of one layer, figure 1 in both; a swatch "Sea" in the palette; the draw tool.
class LinkedColors : public ::testing::Test
{
protected:
    // Table-driven tests call this again for each row, so whatever a row changes in the keys, the
    // selection or the tool has to be reset here. It does not touch the undo stack, and it adds a
    // new swatch each time, with sea holding the id of the latest.
    void SetUp() override
    {
        d.layers.assign(1, Layer());
        // Figure 1 has text at key 0 and none at key 10, which the test on empty texts relies on.
        d.layers[0].frames[0] = vktest::frameOf({linkFigure(1, QStringLiteral("hi"))});
        d.layers[0].frames[10] = vktest::frameOf({linkFigure(1)});
        d.activeLayer = 0;
        d.currentFrame = 0;
        d.playhead = 0;
        d.selectedFrames.clear();
        d.selectedFigures.clear();
        d.selectedSegment = -1;
        d.selectedPolyfill = -1;
        d.setActiveTool(4);
        d.sceneKeys.backgroundKeys.clear();
        sea = d.addProjectLinkedSwatch(GradientData(QColor(10, 100, 200)), QStringLiteral("Sea"));
    }

    // Throws for a missing key instead of creating one, and expects figure 1 to be there. Tests
    // call it again after each step rather than keep the reference, because an undo or an edit may
    // replace the figure it points to.
    Figure& figure(int key) { return *d.layers[0].frames.at(key).findFigureMutable(1); }
    // Comparing with this checks the swatch id as well as the flag, so a slot linked to some other
    // swatch fails.
    ColorLink seaLink() const { return ColorLink{true, sea}; }

    // Declared first, so the rig is in place before the other members and before SetUp uses the
    // director.
    vktest::DirectorRig rig{true};
    Director& d = Director::instance();
    QString sea;
};

TEST_F(LinkedColors, WithNothingSelectedTheToolTakesTheLink)
{
    // With no figure to receive it, the link goes to the active tool's group: the stroke at the
    // group's own index, the fill 7 places further on.
    d.applyProjectLinkedSwatch(sea, Target::StrokeColor);
    d.applyProjectLinkedSwatch(sea, Target::FillPaint);
    EXPECT_EQ(d.toolColorLinks[DrawGroup], seaLink());
    EXPECT_EQ(d.toolColorLinks[7 + DrawGroup], seaLink());
    EXPECT_EQ(d.profile(DrawGroup).brush.color, QColor(10, 100, 200));
    EXPECT_EQ(d.profile(DrawGroup).brush.fillGradient.primaryColor(), QColor(10, 100, 200));
    EXPECT_EQ(d.profile(DrawGroup).brush.fillPaintMode, 0);
    EXPECT_EQ(d.activeToolStrokeColorLink(), seaLink());
    EXPECT_EQ(d.activeColorLinkForTarget(Target::ToolFill), seaLink());
    // Linking a tool is not a scene edit, so there is nothing to undo.
    EXPECT_TRUE(Undo::instance().undos().empty());

    // The text tool takes no linked colours, and nothing is selected: nothing changes.
    d.resetProjectPalette();
    // The reset drops the old swatch, so a new one is needed. With a dead id the calls below would
    // do nothing for another reason than the text tool.
    sea = d.addProjectLinkedSwatch(GradientData(QColor(10, 100, 200)), QString());
    d.setActiveTool(6);
    // The snapshots compare the whole scene, so a change in a slot the test does not name would be
    // noticed too.
    const DirectorSnapshot before = takeDirectorSceneSnapshot();
    d.applyProjectLinkedSwatch(sea, Target::StrokeColor);
    d.applyProjectLinkedSwatch(sea, Target::FillPaint);
    EXPECT_TRUE(sameDirectorState(before, takeDirectorSceneSnapshot()));
    for (const ColorLink& link : d.toolColorLinks)
        EXPECT_FALSE(link.linked);
}

TEST_F(LinkedColors, AnUnknownSwatchIsANoOp)
{
    // With a figure selected there is a slot ready to take the link, so the unknown id is the one
    // thing that stops it.
    d.selectedFigures = {1};
    const DirectorSnapshot before = takeDirectorSceneSnapshot();
    d.applyProjectLinkedSwatch(QStringLiteral("missing"), Target::StrokeColor);
    EXPECT_TRUE(sameDirectorState(before, takeDirectorSceneSnapshot()));
    EXPECT_TRUE(Undo::instance().undos().empty());
}

// Each row: the tool, whether segment 1 is selected, the target, then where the link must land
// and what the target reads back.
struct FigureRoute
{
    const char* name;
    int tool;
    bool segmentSelected;
    Target target;
    // Both functions take the figure as an argument instead of holding it, because undo and redo
    // may replace it between calls. The first reads the raw link, the second the colour after the
    // link has been resolved.
    std::function<ColorLink(const Figure&)> slot;
    std::function<QColor(const Figure&)> shown;
};

TEST_F(LinkedColors, FigureAndSegmentRoutesBindTheRightSlotAndReadItBack)
{
    const auto figureStroke = [](const Figure& f) { return f.getColor(); };
    // The eraser, tool 12, has no links of its own, so its stroke target falls through to the
    // selection. A missing segment sends a segment fill to the figure's stroke, while the fill
    // paint goes to the figure even with a segment selected.
    const FigureRoute routes[] = {
        {"eraser tool stroke -> figure stroke", 12, false, Target::ToolStroke,
         [](const Figure& f) { return f.colorLink; }, figureStroke},
        {"eraser tool stroke -> segment stroke", 12, true, Target::ToolStroke,
         [](const Figure& f) { return f.segments[0].colorLink; },
         [](const Figure& f) { return f.segments[0].getColor(); }},
        {"fill with a segment -> figure fill", 0, true, Target::FillPaint,
         [](const Figure& f) { return f.fillLink; },
         [](const Figure& f) { return f.getFillGradient().primaryColor(); }},
        {"segment fill without a segment -> figure stroke", 0, false, Target::SegmentFillColor,
         [](const Figure& f) { return f.colorLink; }, figureStroke},
        {"segment fill -> segment fill", 0, true, Target::SegmentFillColor,
         [](const Figure& f) { return f.segments[0].fillColorLink; },
         [](const Figure& f) { return f.segments[0].getFillColor(); }},
        {"segment gradient -> segment gradient", 0, true, Target::SegmentStrokeGradient,
         [](const Figure& f) { return f.segments[0].gradientLink; },
         [](const Figure& f) { return f.segments[0].getGradient().primaryColor(); }},
        {"draw tool with a selection -> figure stroke", 4, false, Target::StrokeColor,
         [](const Figure& f) { return f.colorLink; }, figureStroke},
    };
    const QColor red(200, 20, 20);
    for (const FigureRoute& route : routes) {
        SCOPED_TRACE(route.name);
        SetUp();
        // The undo below must take back this row's link and nothing older, and SetUp leaves
        // earlier steps on the stack.
        Undo::instance().clearAll();
        // The tool comes before the selection, because a tool change can drop parts of the
        // selection.
        d.setActiveTool(route.tool);
        d.selectedFigures = {1};
        d.selectedSegment = route.segmentSelected ? 1 : -1;
        const DirectorSnapshot before = takeDirectorSceneSnapshot();
        d.applyProjectLinkedSwatch(sea, route.target);
        EXPECT_EQ(route.slot(figure(0)), seaLink());
        EXPECT_EQ(d.activeColorLinkForTarget(route.target), seaLink());
        // The tool's own links stay off.
        for (const ColorLink& link : d.toolColorLinks)
            EXPECT_FALSE(link.linked);
        // Taken before the undo, so that redo can be compared with the full result and not just
        // with the one slot.
        const DirectorSnapshot after = takeDirectorSceneSnapshot();
        Undo::instance().undoIt();
        EXPECT_TRUE(sameDirectorState(before, takeDirectorSceneSnapshot()));
        Undo::instance().redo();
        EXPECT_TRUE(sameDirectorState(after, takeDirectorSceneSnapshot()));

        // Unlinked after an edit of the swatch, the slot keeps the paint it showed, not the one
        // stored when it was linked, and no longer follows the swatch.
        ASSERT_TRUE(d.updateProjectLinkedSwatch(sea, GradientData(red), QString()));
        // The figure was not touched since it was linked. It turns from (10, 100, 200) to red
        // because the link is resolved on reading.
        ASSERT_EQ(route.shown(figure(0)), red);
        EXPECT_TRUE(d.unlinkLinkedColorTarget(route.target));
        EXPECT_FALSE(route.slot(figure(0)).linked);
        EXPECT_EQ(route.shown(figure(0)), red);
        ASSERT_TRUE(
            d.updateProjectLinkedSwatch(sea, GradientData(QColor(10, 100, 200)), QString()));
        EXPECT_EQ(route.shown(figure(0)), red);
        // Nothing is linked at this target any more, so a second unlink reports that it did
        // nothing.
        EXPECT_FALSE(d.unlinkLinkedColorTarget(route.target));
    }
}

// A segment linked through its stroke paint follows every edit of the swatch, a plain one as a
// gradient one, in its colour as in its paint.
TEST_F(LinkedColors, ASegmentLinkedThroughItsPaintFollowsEditsOfTheSwatch)
{
    const QColor red(200, 20, 20);
    const QColor white(255, 255, 255);
    const struct
    {
        // Both edits have red as their primary colour, so the same colour checks hold for a plain
        // swatch and for a gradient.
        const char* name;
        GradientData edited;
    } cases[] = {
        {"plain swatch", GradientData(red)},
        {"gradient swatch", GradientData::twoColor(red, white, 2)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        d.setActiveTool(0);
        d.selectedFigures = {1};
        d.selectedSegment = 1;
        d.applyProjectLinkedSwatch(sea, Target::SegmentStrokeGradient);
        ASSERT_TRUE(figure(0).segments[0].gradientLink.linked);
        // The link sits in the gradient slot, yet the segment's plain colour has to follow it too.
        EXPECT_EQ(figure(0).segments[0].getColor(), QColor(10, 100, 200));
        ASSERT_TRUE(d.updateProjectLinkedSwatch(sea, c.edited, QString()));
        EXPECT_EQ(figure(0).segments[0].getColor(), red);
        EXPECT_EQ(figure(0).segments[0].getGradient().primaryColor(), red);
        // The properties panel shows the paint the canvas draws, not the one stored at link time.
        d.updateProperties();
        // The comparison covers the whole paint, so for the gradient row the second colour and the
        // direction must arrive as well, not just the red.
        EXPECT_TRUE(rig.properties.shownSegmentPaint == c.edited);
    }
}

TEST_F(LinkedColors, SegmentGradientReadsTheStrokeColourLinkWhenOnlyThatIsOn)
{
    d.setActiveTool(0);
    d.selectedFigures = {1};
    d.selectedSegment = 1;
    d.applyProjectLinkedSwatch(sea, Target::StrokeColor);
    // The stroke colour link has its own slot. Asking for the gradient falls back to it when the
    // gradient slot is off.
    EXPECT_FALSE(figure(0).segments[0].gradientLink.linked);
    EXPECT_EQ(d.activeColorLinkForTarget(Target::SegmentStrokeGradient), seaLink());
}

TEST_F(LinkedColors, TextTargetsSkipEmptyTexts)
{
    d.setActiveTool(0);
    d.selectedFigures = {1};
    d.selectedFrames = {0, 10}; // figure 1 has text at key 0 only
    // Both keys are selected, but only the one with text may take the link. A link on the empty
    // text would stay hidden until someone typed there.
    d.applyProjectLinkedSwatch(sea, Target::TextFill);
    EXPECT_EQ(figure(0).textGradientLink, seaLink());
    EXPECT_FALSE(figure(10).textGradientLink.linked);
    EXPECT_EQ(figure(0).getTextGradient().primaryColor(), QColor(10, 100, 200));
    EXPECT_EQ(d.activeColorLinkForTarget(Target::TextFill), seaLink());
    // Fill and outline of a text have separate links, so linking the fill must not show up at the
    // outline.
    EXPECT_FALSE(d.activeColorLinkForTarget(Target::TextOutline).linked);
}

// The gradient switch, second colour and direction of a linked text fill or polyfill take the
// paint off its swatch: they start from the swatch as it is now, not as it was when linked.
TEST_F(LinkedColors, GradientEditsOfALinkedFillStartFromTheSwatchAsEdited)
{
    const QColor red(200, 20, 20);
    const QColor white(255, 255, 255);
    const struct
    {
        const char* name;
        // A std::function, because the second-colour row captures a local and so cannot be a plain
        // function pointer.
        std::function<void(Director&)> edit;
        // Whether the text's and the polyfill's paint is a gradient afterwards: a polyfill's
        // second colour waits for the switch, a text's makes a gradient at once.
        bool textGradient;
        bool polyfillGradient;
    } edits[] = {
        {"gradient on", [](Director& d) { d.useGradientChanged(true); }, true, true},
        {"second colour", [&](Director& d) { d.gradientColorChanged(white); }, true, false},
        {"direction", [](Director& d) { d.gradientDirectionChanged(2); }, false, false},
    };
    // The same three setters serve both paints, so each edit runs once on a text and once on a
    // polyfill, six runs in all.
    for (const bool text : {true, false}) {
        for (const auto& e : edits) {
            SCOPED_TRACE(std::string(text ? "text: " : "polyfill: ") + e.name);
            SetUp();
            if (text) {
                // A text figure has no segments.
                Figure words;
                words.id = 2;
                words.text = QStringLiteral("hi");
                d.layers[0].frames[0] = vktest::frameOf({words});
            }
            const int id = text ? 2 : 1;
            d.setActiveTool(0);
            d.selectedFigures = {id};
            d.selectedFrames = {0};
            // The selected polyfill decides which paint the setters edit. In the text runs it must
            // be off, as that figure has no polyfill.
            d.selectedPolyfill = text ? -1 : 7;
            d.applyProjectLinkedSwatch(sea, text ? Target::TextFill : Target::PolyfillFill);
            const Figure& linked = *d.layers[0].frames.at(0).findFigure(id);
            ASSERT_TRUE(text ? linked.textGradientLink.linked
                             : linked.polyfills[0].gradientLink.linked);
            // The swatch was blue when linked and is red now. An edit that started from the paint
            // stored at link time would leave (10, 100, 200) as the primary colour.
            ASSERT_TRUE(d.updateProjectLinkedSwatch(sea, GradientData(red), QString()));

            e.edit(d);
            // Looked up again, since the edit may have replaced the figure behind the earlier
            // reference.
            const Figure& edited = *d.layers[0].frames.at(0).findFigure(id);
            const GradientData& paint =
                text ? edited.getTextGradient() : edited.polyfills[0].getGradient();
            EXPECT_EQ(paint.primaryColor(), red);
            // Setting a direction alone must not turn a plain paint into a gradient, hence false
            // for both kinds in that row.
            EXPECT_EQ(paint.hasGradient(), text ? e.textGradient : e.polyfillGradient);
            EXPECT_FALSE(text ? edited.textGradientLink.linked
                              : edited.polyfills[0].gradientLink.linked);
        }
    }
}

// The text page shows the gradient switch, second colour and direction of the paint the text is
// drawn with: a linked swatch's as it is now.
TEST_F(LinkedColors, TheTextPageShowsTheLinkedSwatchsGradient)
{
    Figure words;
    words.id = 2;
    words.text = QStringLiteral("hi");
    d.layers[0].frames[0] = vktest::frameOf({words});
    d.setActiveTool(0);
    d.selectedFigures = {2};
    d.selectedFrames = {0};
    d.applyProjectLinkedSwatch(sea, Target::TextFill);
    const QColor red(200, 20, 20);
    const QColor white(255, 255, 255);
    // The swatch was plain when the text was linked. The gradient, the white and the direction 2
    // expected below can therefore come only from the swatch, not from the text's stored paint.
    ASSERT_TRUE(d.updateProjectLinkedSwatch(sea, GradientData::twoColor(red, white, 2), QString()));
    d.updateProperties();
    EXPECT_TRUE(rig.properties.shownUseGradient);
    EXPECT_EQ(rig.properties.shownGradientColor, white);
    EXPECT_EQ(rig.properties.shownGradientDirection, 2);
}

TEST_F(LinkedColors, PolyfillTargetsNeedASelectedPolyfill)
{
    d.setActiveTool(0);
    d.selectedFigures = {1};
    // The figure has a polyfill but none is selected. The call must not pick one by itself, nor
    // record an empty undo step.
    d.applyProjectLinkedSwatch(sea, Target::PolyfillFill);
    EXPECT_FALSE(figure(0).polyfills[0].gradientLink.linked);
    EXPECT_TRUE(Undo::instance().undos().empty());
    d.selectedPolyfill = 7;
    d.applyProjectLinkedSwatch(sea, Target::PolyfillOutline);
    // The outline link is kept apart from the fill link that was checked above.
    EXPECT_EQ(figure(0).polyfills[0].strokeLink, seaLink());
    EXPECT_EQ(d.activeColorLinkForTarget(Target::PolyfillOutline), seaLink());
    // Unlinked after an edit of the swatch, it keeps the edited colour it showed.
    const QColor red(200, 20, 20);
    ASSERT_TRUE(d.updateProjectLinkedSwatch(sea, GradientData(red), QString()));
    EXPECT_TRUE(d.unlinkLinkedColorTarget(Target::PolyfillOutline));
    EXPECT_FALSE(figure(0).polyfills[0].strokeLink.linked);
    EXPECT_EQ(figure(0).polyfills[0].getStrokeGradient().primaryColor(), red);
}

TEST_F(LinkedColors, BackgroundOnTwoSelectedFramesIsOneStep)
{
    d.setActiveTool(0);
    d.selectedFrames = {0, 10};
    // With no keys at the start, linking has to create them at both selected frames, and undo has
    // to remove them again instead of only clearing their links.
    ASSERT_TRUE(d.sceneKeys.backgroundKeys.empty());
    const DirectorSnapshot before = takeDirectorSceneSnapshot();

    d.applyProjectLinkedSwatch(sea, Target::Background);

    ASSERT_EQ(d.sceneKeys.backgroundKeys.size(), 2u);
    for (int f : {0, 10}) {
        EXPECT_EQ(d.sceneKeys.backgroundKeys.at(f).paintLink, seaLink());
        EXPECT_EQ(d.sceneKeys.backgroundKeys.at(f).paint.primaryColor(), QColor(10, 100, 200));
    }
    ASSERT_EQ(Undo::instance().undos().size(), 1u);
    const DirectorSnapshot after = takeDirectorSceneSnapshot();
    Undo::instance().undoIt();
    EXPECT_TRUE(d.sceneKeys.backgroundKeys.empty());
    EXPECT_TRUE(sameDirectorState(before, takeDirectorSceneSnapshot()));
    // After the redo both keys are linked again, which the steps below build on.
    Undo::instance().redo();
    EXPECT_TRUE(sameDirectorState(after, takeDirectorSceneSnapshot()));

    // Read back only at a key under the playhead; unlinking elsewhere does nothing.
    EXPECT_EQ(d.activeColorLinkForTarget(Target::Background), seaLink());
    // Frame 4 lies between the keys. Drawing there may still use the key at 0, but for linking it
    // counts as having no key.
    d.playhead = 4;
    EXPECT_FALSE(d.activeColorLinkForTarget(Target::Background).linked);
    EXPECT_FALSE(d.unlinkLinkedColorTarget(Target::Background));
    EXPECT_TRUE(d.sceneKeys.backgroundKeys.at(10).paintLink.linked);
    // With a figure selected the background is out of reach.
    d.playhead = 0;
    // The playhead is back on a key, so the selected figure is the only reason for the link to be
    // hidden.
    d.selectedFigures = {1};
    EXPECT_FALSE(d.activeColorLinkForTarget(Target::Background).linked);

    // At the key under the playhead, after an edit of the swatch: that key keeps the edited
    // paint as its own, the other key goes on following the swatch.
    d.selectedFigures.clear();
    d.selectedFrames = {0};
    const QColor red(200, 20, 20);
    ASSERT_TRUE(d.updateProjectLinkedSwatch(sea, GradientData(red), QString()));
    EXPECT_TRUE(d.unlinkLinkedColorTarget(Target::Background));
    EXPECT_FALSE(d.sceneKeys.backgroundKeys.at(0).paintLink.linked);
    EXPECT_EQ(d.sceneKeys.backgroundKeys.at(0).paint.primaryColor(), red);
    // A third colour, unlike the first and the red. If key 0 still followed the swatch, it would
    // turn green here.
    ASSERT_TRUE(d.updateProjectLinkedSwatch(sea, GradientData(QColor(20, 200, 40)), QString()));
    EXPECT_EQ(d.sceneKeys.backgroundKeys.at(0).paint.primaryColor(), red);
    EXPECT_TRUE(d.sceneKeys.backgroundKeys.at(10).paintLink.linked);
}

TEST_F(LinkedColors, BackgroundWithoutFramesOrWithAFigureDoesNothing)
{
    d.setActiveTool(0);
    // No frame is selected here, so there is no place for a background key. The second call has a
    // frame, but the selected figure blocks it.
    d.applyProjectLinkedSwatch(sea, Target::Background);
    d.selectedFrames = {0};
    d.selectedFigures = {1};
    d.applyProjectLinkedSwatch(sea, Target::Background);
    EXPECT_TRUE(d.sceneKeys.backgroundKeys.empty());
    EXPECT_TRUE(Undo::instance().undos().empty());
}

TEST_F(LinkedColors, EffectColourWithoutAnAddressDoesNothing)
{
    FigureFx glow;
    glow.type = FigureFxGlow;
    // The effect exists and its figure is selected, so in the first half the missing address is
    // what stops the link.
    figure(0).fxStack = {glow};
    d.selectedFigures = {1};
    d.setActiveTool(0);
    d.clearActiveFxColorAddress();
    const DirectorSnapshot before = takeDirectorSceneSnapshot();
    d.applyProjectLinkedSwatch(sea, Target::FxColor);
    EXPECT_TRUE(sameDirectorState(before, takeDirectorSceneSnapshot()));
    EXPECT_FALSE(d.activeColorLinkForTarget(Target::FxColor).linked);

    // The address names the glow slot, and the link lands on the first effect in the figure's
    // stack. The fixture does not clear the address, so this test clears it itself before the
    // first half.
    d.setActiveFxColorAddress(FxColorAddress{0, 0, FxColorSlotGlow});
    d.applyProjectLinkedSwatch(sea, Target::FxColor);
    EXPECT_EQ(figure(0).fxStack[0].glowColorLink, seaLink());
    EXPECT_EQ(d.activeColorLinkForTarget(Target::FxColor), seaLink());
    const QColor red(200, 20, 20);
    ASSERT_TRUE(d.updateProjectLinkedSwatch(sea, GradientData(red), QString()));
    EXPECT_TRUE(d.unlinkLinkedColorTarget(Target::FxColor));
    EXPECT_FALSE(figure(0).fxStack[0].glowColorLink.linked);
    // Resolving the slot after the unlink gives the edited red, so the swatch's paint was written
    // into the effect and not merely dropped.
    EXPECT_EQ(resolveFigureFxGradient(figure(0).fxStack[0], FxColorSlotGlow).primaryColor(), red);
}

TEST_F(LinkedColors, UnlinkingAToolLinkWhoseSwatchIsGoneKeepsTheColour)
{
    d.applyProjectLinkedSwatch(sea, Target::ToolStroke);
    d.applyProjectLinkedSwatch(sea, Target::ToolFill);
    // A copy, so that it can be compared with the tool's fill after the unlink.
    const GradientData fill = d.profile(DrawGroup).brush.fillGradient;
    ASSERT_TRUE(d.removeProjectLinkedSwatch(sea));
    EXPECT_EQ(d.activeToolStrokeColorLink(), seaLink()); // left dangling by the removal

    // There is no swatch left to resolve, so unlinking falls back on the colour the tool stored
    // when it was linked and still reports success.
    EXPECT_TRUE(d.unlinkLinkedColorTarget(Target::ToolStroke));
    EXPECT_FALSE(d.toolColorLinks[DrawGroup].linked);
    EXPECT_EQ(d.profile(DrawGroup).brush.color, QColor(10, 100, 200));
    EXPECT_TRUE(d.unlinkLinkedColorTarget(Target::ToolFill));
    EXPECT_FALSE(d.toolColorLinks[7 + DrawGroup].linked);
    EXPECT_TRUE(d.profile(DrawGroup).brush.fillGradient == fill);
}

TEST(LinkedColorTools, OnlyTheDrawingToolsTakeLinkedColours)
{
    // The range runs from -1 up to 21, so that ids at both ends are asked for along with the
    // supported ones.
    for (int tool = -1; tool <= 21; ++tool) {
        const bool expected = tool == 2 || tool == 3 || tool == 4 || tool == 5 || tool == 11 ||
                              tool == 13 || tool == 15 || tool == 16 || tool == 17;
        EXPECT_EQ(Director::toolSupportsLinkedColors(tool), expected) << tool;
    }
    // The smallest int, written as a subtraction because 2147483648 does not fit an int. A lookup
    // that shifts or indexes by the tool id has to refuse it first.
    EXPECT_FALSE(Director::toolSupportsLinkedColors(-2147483647 - 1));
}

TEST_F(LinkedColors, ToolsOfOneGroupShareTheirLinksAndTheEraserHasNone)
{
    d.setActiveTool(2); // line
    d.applyProjectLinkedSwatch(sea, Target::ToolStroke);
    // Links belong to the group, not to the tool, so what the line tool took is seen from tools 3
    // and 15 without linking again.
    for (int tool : {3, 15}) {
        d.setActiveTool(tool);
        EXPECT_EQ(d.activeToolStrokeColorLink(), seaLink()) << tool;
    }
    // The draw tool is in another group and must not see that link. It then takes its own, so that
    // the eraser below is asked while a link of a neighbouring tool is on.
    d.setActiveTool(4);
    EXPECT_FALSE(d.activeToolStrokeColorLink().linked);
    d.applyProjectLinkedSwatch(sea, Target::ToolStroke);
    ASSERT_TRUE(d.activeToolStrokeColorLink().linked);
    d.setActiveTool(12);
    EXPECT_FALSE(d.activeToolStrokeColorLink().linked);
    EXPECT_FALSE(d.activeToolFillColorLink().linked);
}

TEST_F(LinkedColors, TheFillToolsColourFollowsItsFillLink)
{
    d.setActiveTool(5);
    // The constructor supplies the first stop, in red, and the second is added at the far end. The
    // tool's single colour must come from the first stop.
    GradientData twoStops(QColor(Qt::red));
    twoStops.stops.push_back(GradientStop{1.0, QColor(Qt::blue)});
    const QString gradient = d.addProjectLinkedSwatch(twoStops, QString());
    d.applyProjectLinkedSwatch(gradient, Target::ToolFill);
    EXPECT_EQ(d.polyfillToolColor, QColor(Qt::red));
    EXPECT_EQ(d.profile(PolyfillGroup).brush.fillPaintMode, 1);
    // At least one refresh is required. The exact number is left open, since several steps may ask
    // for one.
    EXPECT_GE(rig.topBar.calls.count(QStringLiteral("refreshLinked")), 1);
}

// A paint linked to a swatch at the first key and plain at the next mixes on the in-betweens,
// from the swatch's colour, instead of showing the swatch up to the next key. Keys that show one
// swatch keep following it.
TEST_F(LinkedColors, InBetweensMixALinkedPaintTowardThePlainOne)
{
    const QColor red(220, 30, 30);
    // Halfway from the swatch (10, 100, 200) to red, each channel truncated.
    const QColor halfway(115, 65, 115);
    const struct
    {
        const char* name;
        Target target;
        int segment;
        // Writes the plain colour through the figure's own setter, without going through the
        // director.
        std::function<void(Figure&, const QColor&)> setPlain;
        std::function<QColor(const Figure&)> shown;
    } cases[] = {
        {"figure colour", Target::StrokeColor, -1,
         [](Figure& f, const QColor& c) { f.setColor(c); },
         [](const Figure& f) { return f.getColor(); }},
        {"figure fill", Target::FillPaint, -1,
         [](Figure& f, const QColor& c) { f.setFillGradient(GradientData::solid(c)); },
         [](const Figure& f) { return f.getFillColor(); }},
        {"text fill", Target::TextFill, -1,
         [](Figure& f, const QColor& c) { f.setTextGradient(GradientData::solid(c)); },
         [](const Figure& f) { return f.getTextGradient().primaryColor(); }},
        {"text outline", Target::TextOutline, -1,
         [](Figure& f, const QColor& c) { f.setTextStrokeGradient(GradientData::solid(c)); },
         [](const Figure& f) { return f.getTextStrokeGradient().primaryColor(); }},
        {"segment fill", Target::SegmentFillColor, 1,
         [](Figure& f, const QColor& c) { f.segments[0].setFillColor(c); },
         [](const Figure& f) { return f.segments[0].getFillColor(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // The keys from SetUp are replaced because text targets skip empty texts: here both keys
        // have text, and its outline is switched on. The 1 given to key 0 makes the stretch up to
        // key 10 linear, so frame 5 is exactly half way.
        for (int key : {0, 10}) {
            Figure f = linkFigure(1, QStringLiteral("hi"));
            f.strokeText = true;
            d.layers[0].frames[key] = vktest::frameOf({f}, key == 0 ? 1 : 0); // linear
        }
        d.setActiveTool(0);
        d.selectedFigures = {1};
        d.selectedSegment = c.segment;
        // Only the first key is selected, so that key 10 stays plain and the two ends differ in
        // kind.
        d.selectedFrames = {0};
        d.applyProjectLinkedSwatch(sea, c.target);
        ASSERT_EQ(c.shown(figure(0)), QColor(10, 100, 200));
        c.setPlain(figure(10), red);
        // The figure at key 10 was changed behind the director's back, so frames it has already
        // computed must be dropped by hand.
        d.invalidateFinalFrameCache();

        // Frame 5 of 0 to 10 takes half of each end: 10 and 220 give 115, 100 and 30 give 65, 200
        // and 30 give 115. Holding the swatch up to the next key would give (10, 100, 200)
        // instead.
        const Frame mid = d.getFinalFrame(5, 0, false);
        ASSERT_NE(mid.findFigure(1), nullptr);
        EXPECT_EQ(c.shown(*mid.findFigure(1)), halfway);

        // Both keys linked to the swatch: the in-between follows an edit of it.
        d.selectedFrames = {10};
        d.applyProjectLinkedSwatch(sea, c.target);
        const QColor green(20, 200, 40);
        // Both ends now show the same swatch, so the mix equals it. The temporary frame lives
        // until the end of the statement, and the colour is returned by value.
        EXPECT_EQ(c.shown(*d.getFinalFrame(5, 0, false).findFigure(1)), QColor(10, 100, 200));
        ASSERT_TRUE(d.updateProjectLinkedSwatch(sea, GradientData(green), QString()));
        // No cache is dropped by hand this time: editing a swatch has to make the director compute
        // the in-betweens again.
        EXPECT_EQ(c.shown(*d.getFinalFrame(5, 0, false).findFigure(1)), green);
    }
}

// An effect colour linked to a swatch at the first key and plain at the next mixes on the
// in-betweens as the canvas reads it, from the slot's paint; so does a light's colour, which the
// canvas takes from its paint too.
TEST_F(LinkedColors, InBetweensMixEffectColoursAsTheyShow)
{
    const QColor red(220, 30, 30);
    const QColor halfway(115, 65, 115); // from the swatch (10, 100, 200) to red
    const struct
    {
        const char* name;
        int type;
        int slot;
        // The light row stays unlinked on both keys, which tests mixing from the stored paint
        // alone.
        bool linked;
    } cases[] = {
        {"glow linked", 1, FxColorSlotGlow, true},
        {"bloom linked", 10, FxColorSlotBloom, true},
        {"light plain", 6, FxColorSlotLight, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        for (int key : {0, 10}) {
            Figure f = linkFigure(1);
            FigureFx fx;
            fx.type = c.type;
            // Key 0 gets the swatch's own colour as its stored paint, so the linked rows and the
            // plain row expect the same half-way colour.
            materializeFigureFxColor(fx, c.slot,
                                     GradientData::solid(key == 0 ? QColor(10, 100, 200) : red));
            f.fxStack = {fx};
            d.layers[0].frames[key] = vktest::frameOf({f}, key == 0 ? 1 : 0); // linear
        }
        if (c.linked) {
            d.setActiveTool(0);
            d.selectedFigures = {1};
            d.selectedFrames = {0};
            d.setActiveFxColorAddress(FxColorAddress{0, 0, c.slot});
            d.applyProjectLinkedSwatch(sea, Target::FxColor);
            // The stored paint equals the swatch, so a link that failed to land would still give
            // the right mix. This check is what proves that the row tests a linked slot.
            ASSERT_TRUE(figureFxColorLink(figure(0).fxStack[0], c.slot).linked);
        }
        // The keys were written directly into the layer, so earlier computed frames may no longer
        // match them.
        d.invalidateFinalFrameCache();
        const Frame mid = d.getFinalFrame(5, 0, false);
        ASSERT_NE(mid.findFigure(1), nullptr);
        // Read with the same resolver as for a key, because the mixed colour has to be found where
        // the slot's paint is looked up.
        EXPECT_EQ(resolveFigureFxGradient(mid.findFigure(1)->fxStack[0], c.slot).primaryColor(),
                  halfway);
    }
}

} // namespace
