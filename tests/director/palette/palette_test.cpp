/*
 * Checks how colours bound to swatches of the project palette behave as the Director adds,
 * updates, removes, resets, saves and opens them. A slot in the scene keeps a ColorLink holding a
 * swatch id beside a stored colour of its own: reading it resolves the id through the active
 * palette, and the stored colour answers when the id is not found. Tool profiles hold plain values
 * instead, which an update has to write. The fixture puts a small scene on the Director singleton,
 * and tests that bind through the Director set the selection first, because it decides which
 * object receives the swatch.
 */
#include "director/core/director.h"

#include "color/color_swatch_naming.h"
#include "color/linked_color_resolver.h"
#include "common/test_support.h"
#include "director/undo/undo.h"
#include "director/director_fakes.h"
#include "director/director_test_scene.h"
#include "model/fx_types.h"
#include "model/polyfill.h"
#include "particles/fx_color_slots.h"
#include "seams/recording_user_messages.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

namespace {

// Linked slots follow the scene's palette; a new project brings a fresh palette, after which a
// slot whose swatch is gone shows its own colour again.
TEST(DirectorPalette, LinkedSlotsFollowTheScenesPaletteAcrossANewProject)
{
    vktest::DirectorRig rig(true);
    Director& d = Director::instance();
    ASSERT_EQ(LinkedColorResolver::activeProjectPalette(), &d.projectPalette);

    PaletteSwatch sky;
    sky.id = QStringLiteral("sky");
    sky.paint = GradientData(QColor(10, 20, 30));
    d.projectPalette.swatches << sky;
    // The segment belongs to no figure or layer, so its link can reach a colour only through the
    // palette the resolver reports as active.
    Segment segment;
    segment.color = QColor(Qt::black);
    segment.colorLink = ColorLink{true, QStringLiteral("sky")};
    EXPECT_EQ(segment.getColor(), QColor(10, 20, 30));

    // The paint is changed directly in the swatch and nothing tells the segment, so the new colour
    // can appear only if the link is resolved on each read.
    d.projectPalette.swatches[0].paint = GradientData(QColor(40, 50, 60));
    EXPECT_EQ(segment.getColor(), QColor(40, 50, 60));

    // The palette object stays at the same address and only its content goes. The segment still
    // links to "sky", finds no such swatch, and getColor() falls back from (40, 50, 60) to the
    // stored black.
    d.clearProject(640, 480);
    EXPECT_EQ(LinkedColorResolver::activeProjectPalette(), &d.projectPalette);
    EXPECT_TRUE(LinkedColorResolver::activeProjectPalette()->swatches.isEmpty());
    EXPECT_EQ(segment.getColor(), QColor(Qt::black));
}

} // namespace

namespace {

// A figure with one line segment (id 1) and one polyfill (id 7), plain colours throughout.
Figure paletteFigure(int id)
{
    Figure figure;
    figure.id = id;
    figure.color = QColor(Qt::black);
    Segment segment;
    // Ids are not positions: this segment is selected with selectedSegment = 1 but read back as
    // segments[0]. The polyfill below is likewise selected as 7 and read as polyfills[0].
    segment.id = 1;
    segment.location = QPointF(20.0, 0.0);
    segment.length = 20.0;
    segment.color = QColor(Qt::black);
    segment.fillColor = QColor(Qt::white);
    figure.segments.push_back(segment);
    Polyfill polyfill;
    polyfill.id = 7;
    figure.polyfills.push_back(polyfill);
    return figure;
}

// Fixture for a scene of one layer whose only key, at frame 0, holds figure 1, with nothing
// selected at the start.
class ProjectSwatches : public ::testing::Test
{
protected:
    // Replaces the layers and clears the selection, but does not itself reset the palette, the
    // tool links or the groups. One test calls it again for each of its cases, so it must stay
    // repeatable within a single test.
    void SetUp() override
    {
        d.layers.assign(1, Layer());
        d.layers[0].frames[0] = vktest::frameOf({paletteFigure(1)});
        d.activeLayer = 0;
        d.currentFrame = 0;
        d.playhead = 0;
        d.selectedFrames.clear();
        d.selectedFigures.clear();
        // -1 stands for no selection here and in the tests below, which set it again to move from
        // one kind of object to another.
        d.selectedSegment = -1;
        d.selectedPolyfill = -1;
        d.setActiveTool(4);
    }

    // Looks the figure up afresh on each call, so it can be used again after an operation that may
    // replace the layers or frames. It needs key 0 of layer 0 to hold figure 1: at() throws
    // without the key, and the pointer found is dereferenced unchecked.
    Figure& figure() { return *d.layers[0].frames.at(0).findFigureMutable(1); }

    // Declared before the reference below, so the rig is fully constructed by the time
    // Director::instance() is first called here.
    vktest::DirectorRig rig{true};
    Director& d = Director::instance();
};

TEST_F(ProjectSwatches, ResetEmptiesThePaletteAndTurnsEveryToolLinkOff)
{
    // Every entry is switched on with an id that no swatch has, so a reset that skipped one of
    // them would show in the loop further down.
    for (ColorLink& link : d.toolColorLinks)
        link = ColorLink{true, QStringLiteral("gone")};
    // An unusual colour, to show that the reset drops the tool's link while the colour itself
    // stays.
    d.profile(DrawGroup).brush.color = QColor(1, 2, 3);
    d.addProjectLinkedSwatch(GradientData(QColor(Qt::red)), QStringLiteral("Red"));
    // Adding a swatch marks the scene as modified, so the flag is cleared here; otherwise the
    // check that a reset leaves it alone could not pass.
    d.sceneModified = false;
    // Created after the swatch was added, so the single signal counted belongs to the reset.
    QSignalSpy changed(&d, &Director::projectPaletteChanged);

    d.resetProjectPalette();

    EXPECT_EQ(d.projectPalette.id, QStringLiteral("project"));
    EXPECT_EQ(d.projectPalette.name, QStringLiteral("Project Colors"));
    EXPECT_FALSE(d.projectPalette.builtIn);
    EXPECT_TRUE(d.projectPalette.swatches.isEmpty());
    for (const ColorLink& link : d.toolColorLinks)
        EXPECT_EQ(link, ColorLink());
    EXPECT_EQ(d.profile(DrawGroup).brush.color, QColor(1, 2, 3));
    EXPECT_FALSE(d.sceneModified);
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(ProjectSwatches, AddingAppendsALinkedSwatchWithAUniqueName)
{
    QSignalSpy changed(&d, &Director::projectPaletteChanged);
    const QString red =
        d.addProjectLinkedSwatch(GradientData(QColor(255, 0, 0)), QStringLiteral("Red"));
    // The name is trimmed before it is compared: "  Red " becomes "Red", which is taken, so the
    // swatch is stored as "Red 2". An identical paint is no obstacle; only names have to differ.
    const QString second =
        d.addProjectLinkedSwatch(GradientData(QColor(255, 0, 0)), QStringLiteral("  Red "));
    // The expected name is worked out below from the first two swatches only, the palette as it
    // stood before this add. With the third included, its own name would count as taken.
    const QString blank =
        d.addProjectLinkedSwatch(GradientData(QColor(0, 0, 255)), QStringLiteral("   "));

    // The id is a UUID in text form without braces: 32 hex digits and 4 hyphens make 36
    // characters, where the braced form would have 38.
    EXPECT_EQ(red.size(), 36);
    EXPECT_FALSE(red.contains(QLatin1Char('{')));
    EXPECT_NE(red, second);
    ASSERT_EQ(d.projectPalette.swatches.size(), 3);
    EXPECT_EQ(d.projectPalette.swatches.last().id, blank);
    for (const PaletteSwatch& swatch : std::as_const(d.projectPalette.swatches))
        EXPECT_EQ(swatch.kind, PaletteSwatch::Linked);
    EXPECT_EQ(d.projectPalette.swatches[0].name, QStringLiteral("Red"));
    EXPECT_EQ(d.projectPalette.swatches[1].name, QStringLiteral("Red 2"));
    // A blank name gets the name suggested for the paint.
    EXPECT_EQ(d.projectPalette.swatches[2].name,
              ColorSwatchNaming::suggestSwatchName(GradientData(QColor(0, 0, 255)),
                                                   d.projectPalette.swatches.mid(0, 2)));
    EXPECT_TRUE(d.sceneModified);
    EXPECT_EQ(changed.count(), 3);
    // Adding binds nothing and records nothing.
    EXPECT_TRUE(Undo::instance().undos().empty());
}

TEST_F(ProjectSwatches, UpdatingNamesAndRecoloursWithoutWritingBoundSlots)
{
    const QString id =
        d.addProjectLinkedSwatch(GradientData(QColor(255, 0, 0)), QStringLiteral("Red"));
    d.addProjectLinkedSwatch(GradientData(QColor(0, 255, 0)), QStringLiteral("Green"));
    d.selectedFigures = {1};
    d.setActiveTool(12); // the eraser: target 0 reaches the selected figure
    d.applyProjectLinkedSwatch(id, LinkedColorTarget::StrokeColor);
    ASSERT_EQ(figure().getColor(), QColor(255, 0, 0));
    // The stored field is kept apart from getColor(): the update must change what the link
    // resolves to, from red to (0, 0, 200), without touching this value.
    const QColor stored = figure().color;
    // The tool links are set by hand and no colour is written with them, so the tool colours
    // checked after the update must come from the update itself.
    d.toolColorLinks[DrawGroup] = ColorLink{true, id};
    d.toolColorLinks[7 + PolyfillGroup] = ColorLink{true, id};

    QSignalSpy changed(&d, &Director::projectPaletteChanged);
    // An unknown id is refused with false and emits no signal, so listeners are not told of a
    // change that did not happen.
    EXPECT_FALSE(d.updateProjectLinkedSwatch(QStringLiteral("nope"), GradientData(QColor(Qt::blue)),
                                             QString()));
    EXPECT_EQ(changed.count(), 0);

    // A name of nothing but spaces means "keep the current one": the paint changes and the swatch
    // is still called "Red".
    EXPECT_TRUE(
        d.updateProjectLinkedSwatch(id, GradientData(QColor(0, 0, 200)), QStringLiteral(" ")));
    EXPECT_EQ(d.projectPalette.swatches[0].name, QStringLiteral("Red"));
    EXPECT_EQ(figure().getColor(), QColor(0, 0, 200));
    EXPECT_EQ(figure().color, stored);
    // These are plain fields read without any lookup, so the update has to write the colour into
    // them, unlike the figure above.
    EXPECT_EQ(d.profile(DrawGroup).brush.color, QColor(0, 0, 200));
    EXPECT_EQ(d.profile(PolyfillGroup).brush.fillGradient.primaryColor(), QColor(0, 0, 200));
    EXPECT_EQ(d.polyfillToolColor, QColor(0, 0, 200));
    EXPECT_EQ(changed.count(), 1);

    // Its own name again is no clash; another swatch's name is.
    EXPECT_TRUE(
        d.updateProjectLinkedSwatch(id, GradientData(QColor(0, 0, 200)), QStringLiteral("Red")));
    EXPECT_EQ(d.projectPalette.swatches[0].name, QStringLiteral("Red"));
    EXPECT_TRUE(
        d.updateProjectLinkedSwatch(id, GradientData(QColor(0, 0, 200)), QStringLiteral("Green")));
    EXPECT_EQ(d.projectPalette.swatches[0].name, QStringLiteral("Green 2"));
}

TEST_F(ProjectSwatches, RemovalLeavesBoundSlotsAsTheyLookedAndUnlinked)
{
    const QString id =
        d.addProjectLinkedSwatch(GradientData(QColor(200, 10, 10)), QStringLiteral("Rust"));
    Segment& segment = figure().segments[0];
    segment.applyLinkedFillColor(id, GradientData(QColor(200, 10, 10)));
    segment.fillColor = QColor(Qt::white); // what a dangling link would fall back to
    // The key sits at frame 5 while the current frame is 0, so the removal has to go through the
    // background keys and not just the one on show. Its stored white differs from the swatch, as
    // the segment's does.
    BackgroundKeyframe& key = d.sceneKeys.backgroundAt(5);
    key.paint = GradientData(QColor(Qt::white));
    key.paintLink = ColorLink{true, id};
    // A clip's layer holds a bound stroke too.
    Group clip;
    clip.layers.assign(1, Layer());
    Figure inClip = paletteFigure(3);
    inClip.colorLink = ColorLink{true, id};
    clip.layers[0].frames[0] = vktest::frameOf({inClip});
    // The group is copied in, so the result is read later through d.groups.back(); the local clip
    // would still show the link.
    d.groups.push_back(clip);
    // Effects: a glow bound through its own slot, and a blur whose outline fields name the swatch.
    FigureFx glow;
    glow.type = FigureFxGlow;
    glow.glowColorLink = ColorLink{true, id};
    FigureFx blur;
    blur.type = FigureFxBlur;
    blur.outlineColorLink = ColorLink{true, id};
    figure().fxStack = {glow, blur};
    const FigureFx blurBefore = blur;
    d.toolColorLinks[DrawGroup] = ColorLink{true, id};
    d.updateViews(false);
    // Counted once the set-up is complete, so only a step recorded by the removal could change the
    // number.
    const qsizetype undoSteps = static_cast<qsizetype>(Undo::instance().undos().size());

    EXPECT_FALSE(d.removeProjectLinkedSwatch(QStringLiteral("nope")));
    EXPECT_TRUE(d.removeProjectLinkedSwatch(id));

    // Looked up again rather than read through the earlier reference, so the check does not rely
    // on the removal editing the figure in place.
    const Segment& after = figure().segments[0];
    EXPECT_FALSE(after.fillColorLink.linked);
    // The removal must copy the swatch's paint into the stored colour before it unlinks. Clearing
    // the link alone would give the white set above instead of (200, 10, 10).
    EXPECT_EQ(after.getFillColor(), QColor(200, 10, 10));
    const BackgroundKeyframe& keyAfter = d.sceneKeys.backgroundKeys.at(5);
    EXPECT_FALSE(keyAfter.paintLink.linked);
    EXPECT_EQ(keyAfter.paint.primaryColor(), QColor(200, 10, 10));
    const Figure& clipFigure = *d.groups.back().layers[0].frames.at(0).findFigure(3);
    EXPECT_FALSE(clipFigure.colorLink.linked);
    EXPECT_EQ(clipFigure.getColor(), QColor(200, 10, 10));
    EXPECT_FALSE(figure().fxStack[0].glowColorLink.linked);
    EXPECT_EQ(resolveFigureFxGradient(figure().fxStack[0], FxColorSlotGlow).primaryColor(),
              QColor(200, 10, 10));
    // The outline link is not a slot that a blur colours itself with, so the removal passes it by
    // and the effect stays equal to its earlier copy, the id of the removed swatch included.
    EXPECT_TRUE(figure().fxStack[1] == blurBefore);
    // Tool links are not unlinked by a removal, unlike the scene's slots: this one goes on naming
    // a swatch that no longer exists.
    EXPECT_EQ(d.toolColorLinks[DrawGroup], (ColorLink{true, id}));

    // No step recorded: undo does not bring the links back.
    EXPECT_EQ(static_cast<qsizetype>(Undo::instance().undos().size()), undoSteps);
    Undo::instance().undoIt();
    EXPECT_FALSE(figure().segments[0].fillColorLink.linked);
    EXPECT_FALSE(d.sceneKeys.backgroundKeys.at(5).paintLink.linked);
}

// Linked colours and the palette go through the real writer and reader.
TEST_F(ProjectSwatches, LinkedColoursSurviveSaveAndOpen)
{
    const QString id =
        d.addProjectLinkedSwatch(GradientData(QColor(12, 120, 220)), QStringLiteral("Sea"));
    d.selectedFigures = {1};
    // applyProjectLinkedSwatch takes no object, only a kind of slot, so the selection must name
    // the segment before the call.
    d.selectedSegment = 1;
    d.setActiveTool(0);
    d.applyProjectLinkedSwatch(id, LinkedColorTarget::SegmentFillColor);
    // The polyfill's fill follows the swatch too, its outline another one.
    const QString outline =
        d.addProjectLinkedSwatch(GradientData(QColor(200, 30, 40)), QStringLiteral("Brick"));
    d.selectedSegment = -1;
    d.selectedPolyfill = 7;
    d.applyProjectLinkedSwatch(id, LinkedColorTarget::PolyfillFill);
    d.applyProjectLinkedSwatch(outline, LinkedColorTarget::PolyfillOutline);
    ASSERT_EQ(figure().polyfills[0].gradientLink, (ColorLink{true, id}));
    ASSERT_EQ(figure().polyfills[0].strokeLink, (ColorLink{true, outline}));
    d.selectedPolyfill = -1;
    d.selectedFigures.clear();
    // With the figures deselected, the selected frame is what the background binding works on; it
    // leaves a background key at frame 0.
    d.selectedFrames = {0};
    d.applyProjectLinkedSwatch(id, LinkedColorTarget::Background);
    ASSERT_TRUE(d.sceneKeys.backgroundKeys.count(0));

    const QString path = vktest::testTempDir() + QStringLiteral("/linked.vkproj");
    ASSERT_TRUE(d.saveProjectTo(path));
    // A scripted reply for any question about unsaved changes while the project is cleared and
    // opened, as nobody is there to answer it.
    vktest::userMessages().saveAnswers = {UserMessages::SaveAnswer::Discard};
    d.clearProject(640, 480);
    // Makes sure the old swatches are gone first, so those found after opening can only have come
    // from the file.
    ASSERT_TRUE(d.projectPalette.swatches.isEmpty());
    ASSERT_TRUE(d.openProject(path));

    ASSERT_EQ(d.projectPalette.swatches.size(), 2);
    // Links refer to swatches by id, so the file has to bring back the very same id; a newly made
    // one would leave the links pointing at nothing.
    EXPECT_EQ(d.projectPalette.swatches[0].id, id);
    EXPECT_EQ(d.projectPalette.swatches[0].name, QStringLiteral("Sea"));
    const Figure* opened = d.layers.at(0).frames.at(0).findFigure(1);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->segments[0].fillColorLink, (ColorLink{true, id}));
    ASSERT_EQ(opened->polyfills.size(), 1u);
    EXPECT_EQ(opened->polyfills[0].gradientLink, (ColorLink{true, id}));
    EXPECT_EQ(opened->polyfills[0].strokeLink, (ColorLink{true, outline}));
    EXPECT_EQ(opened->polyfills[0].getColor(), QColor(12, 120, 220));
    // strokeGradient is a stored field read without a lookup, so the outline's own paint must
    // carry the colour of "Brick" too, not just the link to it.
    EXPECT_EQ(opened->polyfills[0].strokeGradient.primaryColor(), QColor(200, 30, 40));
    EXPECT_EQ(d.sceneKeys.backgroundKeys.at(0).paintLink, (ColorLink{true, id}));
    // The colours checked so far could also come from stored copies. Changing the swatch after
    // opening and seeing (1, 2, 3) in both the segment and the polyfill shows that the links still
    // work.
    d.updateProjectLinkedSwatch(id, GradientData(QColor(1, 2, 3)), QString());
    EXPECT_EQ(d.layers.at(0).frames.at(0).findFigure(1)->segments[0].getFillColor(),
              QColor(1, 2, 3));
    EXPECT_EQ(d.layers.at(0).frames.at(0).findFigure(1)->polyfills[0].getColor(), QColor(1, 2, 3));
}

// A segment whose own paint was set aside (Segment Color unticked) keeps it set aside after a
// save and an open, whether that paint is a gradient of its own or a linked swatch.
TEST_F(ProjectSwatches, SegmentColorLeftOffStaysOffAfterSaveAndOpen)
{
    const struct
    {
        const char* name;
        bool linked;
    } cases[] = {{"own gradient", false}, {"linked swatch", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework runs SetUp once per test, but the first case ends with an opened project
        // in place, so the second needs the scene built again.
        SetUp();
        d.selectedFrames = {0};
        d.selectedFigures = {1};
        d.selectedSegment = 1;
        d.setActiveTool(0);
        const GradientData paint =
            GradientData::twoColor(QColor(200, 20, 20), QColor(20, 20, 200), 2);
        if (c.linked) {
            const QString id = d.addProjectLinkedSwatch(paint, QStringLiteral("Dusk"));
            d.applyProjectLinkedSwatch(id, LinkedColorTarget::SegmentStrokeGradient);
            ASSERT_TRUE(figure().segments[0].gradientLink.linked);
        } else {
            d.setSegmentGradient(paint);
        }
        // Both ways of giving the segment a paint switch its own colour on, so it is the toggle
        // below that turns it off.
        ASSERT_TRUE(figure().segments[0].useSegmentColor);
        d.toggleUseSegmentColor(false);
        ASSERT_FALSE(figure().segments[0].useSegmentColor);

        // QString::number turns the flag into 0 or 1, which gives each case its own file, such as
        // segment-color-1.vkproj for the linked one, so neither can read what the other saved.
        const QString path = vktest::testTempDir() + QStringLiteral("/segment-color-") +
                             QString::number(c.linked) + QStringLiteral(".vkproj");
        ASSERT_TRUE(d.saveProjectTo(path));
        vktest::userMessages().saveAnswers = {UserMessages::SaveAnswer::Discard};
        d.clearProject(640, 480);
        ASSERT_TRUE(d.openProject(path));

        const Figure* opened = d.layers.at(0).frames.at(0).findFigure(1);
        ASSERT_NE(opened, nullptr);
        // The flag has to be stored in its own right: the paint or the link is still there after
        // opening, so a reader that inferred the flag from either would switch the segment's
        // colour back on.
        EXPECT_FALSE(opened->segments[0].useSegmentColor);
        EXPECT_EQ(opened->segments[0].gradientLink.linked, c.linked);
        EXPECT_TRUE(opened->segments[0].getGradient().hasGradient());
    }
}

} // namespace
