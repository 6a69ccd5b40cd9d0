// Measuring art, re-centring a part's clip box on it, and the default handles from art.
#include "director/character_scene.h"

#include "director/clips/character_art.h"
#include "director/clips/character_handles_preview.h"

namespace {

using vkchar::CharacterTest;
using vkchar::clipWith;
using vkchar::inkRectFigure;
using vkchar::partFor;

void expectPoint(const QPointF& actual, const QPointF& expected)
{
    EXPECT_NEAR(actual.x(), expected.x(), 1e-9);
    EXPECT_NEAR(actual.y(), expected.y(), 1e-9);
}

} // namespace

TEST_F(CharacterTest, ArtCentredInItsBoxIsNotRefittedAndMovedArtIs)
{
    // Art (-20, -40)-(20, 40) in a clip 80 long and 40 wide fits it.
    d.groups = {clipWith(3, {inkRectFigure(31, QRectF(-20, -40, 40, 80))}, 80.0, 40.0)};
    d.groups[0].handleStart = QPointF(0.4, 0.1);
    d.groups[0].handleEnd = QPointF(0.6, 0.9);
    // A scene segment showing the clip, with its picture points in the clip's box.
    Figure instance = inkRectFigure(90, QRectF(0, 0, 10, 10));
    instance.segments[0].segGroupId = 3;
    instance.segments[0].imageStartPoint = QPointF(0.5, 0.0);
    instance.segments[0].imageEndPoint = QPointF(0.5, 1.0);
    d.stashedStageLayers = {vkchar::layerWith({instance})};
    addCharacter({partFor(3, QPointF(7, 8))});

    d.refitPackedCharacterGroup(d.groups[0], false);
    EXPECT_EQ(clip(3).x, 0.0);
    EXPECT_EQ(clip(3).handleStart, QPointF(0.4, 0.1));

    // The same art 3 to the right.
    d.translateFrameContent(d.groups[0].layers[0].frames[0], QPointF(3, 0), false);
    d.refitPackedCharacterGroup(d.groups[0], false);
    const Group& refitted = clip(3);
    const Figure& content = refitted.layers[0].frames.at(0).figures[0];
    EXPECT_EQ(content.segments[0].drawingStrokes[0].curves[0].p0, QPointF(-20, -40));
    EXPECT_EQ(content.location, QPointF(0, 0));
    EXPECT_EQ(refitted.x, 3.0);
    EXPECT_EQ(refitted.y, 0.0);
    EXPECT_EQ(active().parts[0].offset, QPointF(10, 8));
    EXPECT_EQ(refitted.length, 80.0);
    EXPECT_EQ(refitted.width, 40.0);
    expectPoint(refitted.handleStart, QPointF(0.4 - 3.0 / 80.0, 0.1));
    expectPoint(refitted.handleEnd, QPointF(0.6 - 3.0 / 80.0, 0.9));
    const Segment& shown = d.stashedStageLayers[0].frames.at(0).figures[0].segments[0];
    expectPoint(shown.imageStartPoint, QPointF(0.5 - 3.0 / 80.0, 0.0));
}

TEST_F(CharacterTest, DefaultHandlesStayDefaultAndMappedOnesAreLimitedToTheBox)
{
    d.groups = {clipWith(3, {inkRectFigure(31, QRectF(10, 10, 30, 60))}),
                clipWith(4, {inkRectFigure(41, QRectF(10, 10, 30, 60))})};
    d.groups[1].handleStart = QPointF(0.0, 0.0);
    d.groups[1].handleEnd = QPointF(1.0, 1.0);
    d.refitPackedCharacterGroup(d.groups[0], false);
    d.refitPackedCharacterGroup(d.groups[1], false);
    EXPECT_EQ(clip(3).handleStart, QPointF(0.5, 0.0));
    EXPECT_EQ(clip(3).handleEnd, QPointF(0.5, 1.0));
    EXPECT_EQ(clip(3).length, 60.0);
    EXPECT_EQ(clip(3).width, 30.0);
    EXPECT_EQ(QPointF(clip(3).x, clip(3).y), QPointF(25, 40));
    // Old box 10, new 60, centre (25, 40): (0, 0) maps to ((-5 - 25) / 60 + 0.5, (-5 - 40) / 60
    // + 0.5) = (0, -0.25), limited to (0, 0); (1, 1) to (1/6, -1/12 ... ) limited likewise.
    expectPoint(clip(4).handleStart, QPointF(0.0, 0.0));
    expectPoint(clip(4).handleEnd, QPointF((5.0 - 25.0) / 60.0 + 0.5, 0.0));
}

TEST_F(CharacterTest, ArtUnderFourByFourNeverRefits)
{
    d.groups = {clipWith(3, {inkRectFigure(31, QRectF(20, 20, 3.5, 3.5))})};
    const Group before = d.groups[0];
    d.refitPackedCharacterGroup(d.groups[0], true);
    EXPECT_EQ(clip(3).x, before.x);
    EXPECT_EQ(clip(3).length, before.length);
    EXPECT_EQ(clipArtBounds(d.groups[0].layers, d.utilities), QRectF(0, 0, 0, 0));
}

TEST_F(CharacterTest, FigureArtMeasuresInkFillsAndTheBoundingBoxOfImagesAndText)
{
    EXPECT_EQ(figureArtBounds(inkRectFigure(1, QRectF(-3, 4, 20, 2)), d.utilities),
              QRectF(-3, 4, 20, 2));
    EXPECT_EQ(figureArtBounds(inkRectFigure(1, QRectF(0, 0, 3, 3)), d.utilities),
              QRectF(0, 0, 0, 0));
    // A bone without ink measures through the geometry service.
    Figure bone;
    bone.id = 2;
    bone.thickness = 1.0;
    Segment plain;
    plain.id = 1;
    plain.thickness = 4.0;
    plain.setLocation(QPointF(0, 30));
    plain.setLengthAndAngle();
    bone.addSegment(plain);
    const QRectF box = d.utilities->getBoundingBox(bone, Utilities::Artwork).rect;
    ASSERT_TRUE(isUsableArtRect(box));
    EXPECT_EQ(figureArtBounds(bone, d.utilities), box);
    EXPECT_EQ(figureArtBounds(bone, nullptr), QRectF(0, 0, 0, 0));
}

TEST_F(CharacterTest, ANewClipWithATallDrawingGetsAVerticalAxisAndAWideOneAHorizontal)
{
    struct Case
    {
        const char* what;
        QRectF art;
        QPointF worldStart;
        QPointF worldEnd;
    };
    const std::vector<Case> cases{
        {"tall", QRectF(20, 10, 30, 60), QPointF(35, 10), QPointF(35, 70)},
        {"1.06 times wider than tall", QRectF(20, 10, 53, 50), QPointF(20, 35), QPointF(73, 35)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        d.characterWorkspaceActive = false;
        d.characters.clear();
        d.groups = {clipWith(3, {})};
        addCharacter({partFor(3)});
        d.enterCharacterWorkspace();
        // Drawn on the part's stage.
        d.layers[0].frames[0].figures.push_back(inkRectFigure(31, c.art));
        d.initializeDefaultCharacterHandlesFromArt();
        const Group& fitted = clip(3);
        EXPECT_EQ(fitted.length, c.art.height());
        EXPECT_EQ(fitted.width, c.art.width());
        QPointF start, end;
        ASSERT_TRUE(d.characterPartHandleWorld(0, start, end));
        expectPoint(start, c.worldStart);
        expectPoint(end, c.worldEnd);
        EXPECT_EQ(active().parts[0].artBounds, c.art);
        d.leaveCharacterWorkspace();
    }
}

// Which clips that are no longer new get an axis from their art when the tool is switched on:
// handles kept apart along the art stay, a pair collapsed at the origin is replaced, and default
// handles are replaced only when they miss the art.
TEST_F(CharacterTest, OnlyHandlesThatMissTheirArtAreWorkedOutAgain)
{
    struct Case
    {
        const char* what;
        QPointF start, end; // the clip's handles; the clip is 100 long and 40 wide
        QRectF art;         // in clip coordinates, the part at offset 0
        QPointF newStart, newEnd;
    };
    const std::vector<Case> cases{
        // Not the defaults and 100 apart: kept.
        {"apart along the art",
         {0.45, 0.0},
         {0.45, 1.0},
         QRectF(-20, -50, 40, 100),
         {0.45, 0.0},
         {0.45, 1.0}},
        // Not the defaults, 2 apart at the origin: the tall art's axis, top to bottom.
        {"collapsed at the origin",
         {0.5, 0.5},
         {0.52, 0.5},
         QRectF(-20, -50, 40, 100),
         {0.5, 0.0},
         {0.5, 1.0}},
        // The defaults, far from art 100 wide and 40 high at x 200..300: refitted round the art
        // (100 across) and given its axis, left centre to right centre.
        {"defaults beside the art",
         {0.5, 0.0},
         {0.5, 1.0},
         QRectF(200, -20, 100, 40),
         {0.0, 0.5},
         {1.0, 0.5}},
        // The defaults running through the middle of wide art: kept, though the art alone
        // would give a level axis.
        {"defaults through the art",
         {0.5, 0.0},
         {0.5, 1.0},
         QRectF(-50, -20, 100, 40),
         {0.5, 0.0},
         {0.5, 1.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        d.characterWorkspaceActive = false;
        d.characters.clear();
        d.groups = {clipWith(3, {inkRectFigure(31, c.art)}, 100.0, 40.0)};
        d.groups[0].handleStart = c.start;
        d.groups[0].handleEnd = c.end;
        addCharacter({partFor(3)});
        d.enterCharacterWorkspace();
        d.initializeDefaultCharacterHandlesFromArt();
        expectPoint(clip(3).handleStart, c.newStart);
        expectPoint(clip(3).handleEnd, c.newEnd);
        d.leaveCharacterWorkspace();
    }
}

TEST_F(CharacterTest, ArmHandlesStartAtTheEndTowardsTheTorso)
{
    // Every clip still new (10 by 10, default handles), its art in clip coordinates at offset 0.
    d.groups = {clipWith(3, {inkRectFigure(31, QRectF(-10, -30, 20, 60))}),
                clipWith(4, {inkRectFigure(41, QRectF(30, -5, 40, 10))}),
                clipWith(5, {inkRectFigure(51, QRectF(-70, -5, 40, 10))})};
    addCharacter({partFor(3), partFor(4), partFor(5)});
    d.enterCharacterWorkspace();
    d.initializeDefaultCharacterHandlesFromArt();
    QPointF start, end;
    ASSERT_TRUE(d.characterPartHandleWorld(1, start, end));
    expectPoint(start, QPointF(30, 0));
    expectPoint(end, QPointF(70, 0));
    ASSERT_TRUE(d.characterPartHandleWorld(2, start, end));
    expectPoint(start, QPointF(-30, 0));
    expectPoint(end, QPointF(-70, 0));
    // The torso's centre is the character's: on the tie the top end starts.
    ASSERT_TRUE(d.characterPartHandleWorld(0, start, end));
    expectPoint(start, QPointF(0, -30));
    expectPoint(end, QPointF(0, 30));
    EXPECT_EQ(d.activeCharacterPart, 0);

    // Switching the tool on again keeps them.
    const Group arm = clip(4);
    d.unpackActiveCharacterPart();
    d.initializeDefaultCharacterHandlesFromArt();
    EXPECT_EQ(clip(4).handleStart, arm.handleStart);
    EXPECT_EQ(clip(4).handleEnd, arm.handleEnd);
}

// Working the handles out changes nothing, and foresees exactly what switching the clip
// handles tool on writes: a torso with an arm on either side, every clip still new, and a part
// whose art is only on the stage, not yet packed into its clip.
TEST_F(CharacterTest, WorkingHandlesOutChangesNothingAndForeseesWhatTheyBecome)
{
    struct Part
    {
        QPointF start;
        QPointF end;
    };
    const struct
    {
        const char* what;
        std::vector<Group> clips;
        std::vector<CharacterPart> parts;
        QRectF stageArt; // drawn on the active part's stage when not empty
        std::vector<Part> expected;
    } cases[] = {
        {"torso and arms",
         {clipWith(3, {inkRectFigure(31, QRectF(-10, -30, 20, 60))}),
          clipWith(4, {inkRectFigure(41, QRectF(30, -5, 40, 10))}),
          clipWith(5, {inkRectFigure(51, QRectF(-70, -5, 40, 10))})},
         {partFor(3), partFor(4), partFor(5)},
         QRectF(),
         // The character's centre is the torso's: each arm starts at its end towards it.
         {{{0, -30}, {0, 30}}, {{30, 0}, {70, 0}}, {{-30, 0}, {-70, 0}}}},
        {"art drawn on the stage only",
         {clipWith(3, {})},
         {partFor(3)},
         QRectF(20, 10, 30, 60),
         {{{35, 10}, {35, 70}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        d.characterWorkspaceActive = false;
        d.characters.clear();
        d.groups = c.clips;
        addCharacter(c.parts);
        d.enterCharacterWorkspace();
        if (!c.stageArt.isEmpty())
            d.layers[0].frames[0].figures.push_back(inkRectFigure(31, c.stageArt));
        const std::vector<Character> characters = d.characters;
        const std::vector<Group> clips = d.groups;

        const CharacterHandlesPreview preview = workOutCharacterHandles(d);
        EXPECT_EQ(d.characters, characters);
        for (std::size_t i = 0; i < clips.size(); ++i) {
            EXPECT_EQ(d.groups[i].handleStart, clips[i].handleStart);
            EXPECT_EQ(d.groups[i].handleEnd, clips[i].handleEnd);
            EXPECT_EQ(d.groups[i].length, clips[i].length);
            EXPECT_EQ(d.groups[i].x, clips[i].x);
        }
        ASSERT_EQ(preview.parts.size(), c.expected.size());
        for (std::size_t i = 0; i < c.expected.size(); ++i) {
            SCOPED_TRACE(i);
            const WorkedOutPartHandles* worked = preview.forPart(static_cast<int>(i));
            ASSERT_NE(worked, nullptr);
            QPointF start, end;
            workedOutHandleWorld(*worked, start, end);
            expectPoint(start, c.expected[i].start);
            expectPoint(end, c.expected[i].end);
        }

        d.initializeDefaultCharacterHandlesFromArt();
        for (const WorkedOutPartHandles& worked : preview.parts) {
            SCOPED_TRACE(worked.partIndex);
            const Group& written = clip(worked.clipId);
            expectPoint(written.handleStart, worked.handleStart);
            expectPoint(written.handleEnd, worked.handleEnd);
            EXPECT_NEAR(written.length, worked.length, 1e-9);
            EXPECT_NEAR(written.width, worked.width, 1e-9);
            expectPoint(active().parts[static_cast<std::size_t>(worked.partIndex)].offset,
                        worked.partOffset);
        }
        // Written, nothing is left to work out.
        d.unpackActiveCharacterPart();
        EXPECT_TRUE(workOutCharacterHandles(d).parts.empty());
        d.leaveCharacterWorkspace();
    }
}

TEST_F(CharacterTest, TinyArtKeepsItsHandlesAndClip)
{
    d.groups = {clipWith(3, {inkRectFigure(31, QRectF(0, 0, 2, 2))})};
    addCharacter({partFor(3)});
    d.enterCharacterWorkspace();
    const Group before = clip(3);
    d.initializeDefaultCharacterHandlesFromArt();
    EXPECT_EQ(clip(3).handleStart, before.handleStart);
    EXPECT_EQ(clip(3).length, before.length);
    EXPECT_EQ(clip(3).x, before.x);
}

TEST_F(CharacterTest, HandlePreviewAnswersOnlyForAnExistingClip)
{
    d.groups = {clipWith(3, {})};
    d.groups[0].layers.clear();
    QPixmap pixmap(4, 4);
    QPointF start(9, 9), end(9, 9);
    EXPECT_FALSE(d.getClipDefaultHandlePreview(99, pixmap, start, end));
    EXPECT_EQ(start, QPointF(9, 9));
    EXPECT_FALSE(pixmap.isNull());
    EXPECT_TRUE(d.getClipDefaultHandlePreview(3, pixmap, start, end));
    EXPECT_EQ(start, QPointF(0.5, 0.0));
    EXPECT_EQ(end, QPointF(0.5, 1.0));
    EXPECT_TRUE(pixmap.isNull());
}

// Ink kept in its own rest space on a bone of no length cannot be placed yet: measuring or
// refitting the clip gives such a bone a straight downward length as tall as its ink (or as wide,
// for ink with no height), but only for ink 2 or more across.
TEST_F(CharacterTest, UnplacedLocalInkGetsADownwardBoneAsLongAsItsInk)
{
    const auto localInk = [](int id, const QSizeF& rest, const QPointF& at) {
        Figure figure;
        figure.id = id;
        figure.setLocation(at);
        Segment segment;
        segment.id = 1;
        segment.setLocation(QPointF(0.0, 0.0));
        segment.setLengthAndAngle();
        DrawingStroke stroke;
        ThickCubic curve;
        curve.p0 = QPointF(0, 0);
        curve.cp1 = QPointF(0, 0);
        curve.cp2 = QPointF(rest.width(), rest.height());
        curve.p3 = QPointF(rest.width(), rest.height());
        stroke.curves.push_back(curve);
        segment.drawingStrokes.push_back(stroke);
        segment.inkLocalSpace = true;
        segment.inkRestBounds = QRectF(QPointF(0, 0), rest);
        figure.addSegment(segment);
        return figure;
    };
    struct Case
    {
        const char* name;
        QSizeF rest;
        QPointF bone; // after the refit
    } cases[] = {
        {"tall", QSizeF(30, 60), QPointF(0, 60)},
        {"flat", QSizeF(30, 0.0005), QPointF(0, 30)},
        {"too small", QSizeF(1.5, 1.5), QPointF(0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new clip's box, 10 by 10, with the unplaced ink beside a drawing that does not fit
        // the box, so the clip is refitted.
        d.groups = {clipWith(
            3, {inkRectFigure(31, QRectF(-40, -40, 80, 80)), localInk(32, c.rest, QPointF(5, 5))})};
        d.characters.clear();
        addCharacter({partFor(3)});
        d.refitPackedCharacterGroup(d.groups[0], false);
        ASSERT_NE(clip(3).length, 10.0) << "the clip was not refitted";
        const Segment& bone = clip(3).layers[0].frames.at(0).figures[1].segments[0];
        expectPoint(bone.location, c.bone);
    }
}
