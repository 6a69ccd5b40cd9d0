// The character workspace on the canvas: the other parts of the character under and over the part
// being edited, and the bones and handle dots the clip handles tool shows.
#include "viewer/viewer.h"

#include "common/test_support.h"
#include "director/core/director.h"
#include "model/character.h"
#include "model/figure.h"
#include "model/group.h"
#include "model/image.h"
#include "model/image_group.h"
#include "model/segment.h"
#include "model/stroke_brush_settings.h"
#include "viewer_test_line.h"

#include <gtest/gtest.h>

#include <QPainter>

#include <functional>

namespace {

// A clip 100 units across whose first pose is a horizontal line 40 units long at its centre;
// its handles are (0, -50) and (0, 50) in its own coordinates.
Group characterPartClip(int id, const QColor& colour)
{
    Group clip;
    clip.id = id;
    clip.length = 100.0;
    clip.width = 100.0;
    clip.layers.assign(1, Layer());
    const Figure f = viewerTestLine(1, QPointF(-20, 0), 40.0, 6.0, colour);
    clip.layers[0].frames[0].figures.push_back(f);
    return clip;
}

bool nearRgb(const QColor& c, const QColor& want, int tolerance = 40)
{
    return std::abs(c.red() - want.red()) <= tolerance &&
           std::abs(c.green() - want.green()) <= tolerance &&
           std::abs(c.blue() - want.blue()) <= tolerance;
}

} // namespace

// Three parts side by side at x -100, 0 and 100 (black, red, blue); the middle one is edited.
// The canvas is 400 x 300 at zoom 1 with the scene origin at its centre.
class CharacterOverlays : public ::testing::Test
{
protected:
    void SetUp() override
    {
        viewer.setSceneSize(400, 300);
        viewer.zoom = 1.0;
        viewer.quantizedZoom = 1.0;
        viewer.origin = QPointF(200, 150);
        d.groups.push_back(characterPartClip(11, Qt::black));
        d.groups.push_back(characterPartClip(12, Qt::red));
        d.groups.push_back(characterPartClip(13, Qt::blue));
        Character character;
        character.id = 4;
        for (int i = 0; i < 3; ++i) {
            CharacterPart part;
            part.groupId = 11 + i;
            part.offset = QPointF(-100 + 100 * i, 0);
            character.parts.push_back(part);
        }
        d.characters = {character};
        d.activeCharacterId = 4;
        d.activeCharacterPart = 1;
        d.characterWorkspaceActive = true;
        d.currentTool = 18;
    }

    CharacterPart& part(int i) { return d.characters[0].parts[std::size_t(i)]; }

    QImage draw(const std::function<void(QPainter&)>& body)
    {
        QImage image(400, 300, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        body(painter);
        painter.end();
        return image;
    }
    QImage neighbours(bool above)
    {
        return draw([&](QPainter& p) { viewer.drawCharacterNeighborClips(p, above); });
    }
    QImage handles()
    {
        return draw([&](QPainter& p) { viewer.drawCharacterClipHandleOverlays(p); });
    }
    // The line of the part at x: at widget (200 + x, 150).
    QColor lineOf(const QImage& image, int x) { return image.pixelColor(200 + x, 150); }

    Director& d = Director::instance();
    Viewer viewer;
};

TEST_F(CharacterOverlays, PartsBeforeTheEditedOneLieUnderAndThoseAfterItOver)
{
    QImage under = neighbours(false);
    EXPECT_TRUE(nearRgb(lineOf(under, -100), Qt::black));
    EXPECT_EQ(lineOf(under, 0), QColor(Qt::white));
    EXPECT_EQ(lineOf(under, 100), QColor(Qt::white));
    QImage over = neighbours(true);
    EXPECT_EQ(lineOf(over, -100), QColor(Qt::white));
    EXPECT_EQ(lineOf(over, 0), QColor(Qt::white));
    EXPECT_TRUE(nearRgb(lineOf(over, 100), Qt::blue));

    // With no part unpacked every visible part lies over the scene; a hidden one nowhere.
    d.activeCharacterPart = -1;
    part(2).visible = false;
    under = neighbours(false);
    over = neighbours(true);
    EXPECT_EQ(lineOf(under, -100), QColor(Qt::white));
    EXPECT_TRUE(nearRgb(lineOf(over, -100), Qt::black));
    EXPECT_TRUE(nearRgb(lineOf(over, 0), Qt::red));
    EXPECT_EQ(lineOf(over, 100), QColor(Qt::white));

    // Outside the character workspace nothing.
    d.characterWorkspaceActive = false;
    EXPECT_EQ(lineOf(neighbours(true), -100), QColor(Qt::white));
}

TEST_F(CharacterOverlays, AClipWithoutPosesIsNoNeighbourButKeepsItsHandles)
{
    d.groups[2].layers[0].frames.clear();
    EXPECT_EQ(lineOf(neighbours(true), 100), QColor(Qt::white));
    // Its first handle at (100, -50): an orange dot at alpha 160 (not the edited part) on white,
    // looked at beside the bone's tip.
    const auto over = [](int c) { return (c * 160 + 255 * 95) / 255; };
    EXPECT_TRUE(nearRgb(handles().pixelColor(303, 100), QColor(over(255), over(127), over(0)), 12));
}

TEST_F(CharacterOverlays, HandleDotsKeepTheirScreenSizeWithAFloor)
{
    // At zoom 1 the dots are 5 units (5 pixels) in radius; at zoom 4 the floor of 3 units
    // (12 pixels) holds, where 5 pixels would be 1.25 units.
    const struct
    {
        double zoom;
        double pixelsOut;
        bool coloured;
    } cases[] = {{1.0, 3.0, true}, {1.0, 8.0, false}, {4.0, 9.0, true}, {4.0, 16.0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zoom);
        SCOPED_TRACE(c.pixelsOut);
        viewer.zoom = c.zoom;
        viewer.quantizedZoom = c.zoom;
        // The edited part's second handle at (0, 50) lands on widget (200, 150).
        viewer.origin = QPointF(200, 150 - 50 * c.zoom);
        const QImage image = handles();
        const QPointF centre(200, 150);
        EXPECT_TRUE(nearRgb(image.pixelColor(centre.toPoint()), QColor(210, 0, 0)));
        EXPECT_EQ(nearRgb(image.pixelColor((centre + QPointF(c.pixelsOut, 0)).toPoint()),
                          QColor(210, 0, 0)),
                  c.coloured);
    }
}

TEST_F(CharacterOverlays, HiddenPartsShowNoHandlesExceptTheEditedOne)
{
    part(0).visible = false;
    part(1).visible = false;
    const QImage image = handles();
    EXPECT_EQ(image.pixelColor(100, 100), QColor(Qt::white));
    EXPECT_TRUE(nearRgb(image.pixelColor(200, 100), QColor(255, 127, 0)));
    // The edited part's bone between its handles: grey, over white.
    EXPECT_LT(image.pixelColor(200, 120).red(), 230);
}

TEST_F(CharacterOverlays, HandlesShowOnlyWithTheClipHandlesToolOutsidePlaybackAndPreview)
{
    const QPoint dot(200, 100);
    ASSERT_TRUE(nearRgb(handles().pixelColor(dot), QColor(255, 127, 0)));
    const std::vector<std::pair<const char*, std::function<void(bool)>>> switches = {
        {"another tool", [&](bool on) { d.currentTool = on ? 0 : 18; }},
        {"playing", [&](bool on) { viewer.paintPlaying = on; }},
        {"final frame preview", [&](bool on) { viewer.previewFrameShown = on; }},
        {"image render", [&](bool on) { viewer.renderingToImage = on; }},
        {"no character", [&](bool on) { d.activeCharacterId = on ? 99 : 4; }},
    };
    for (const auto& [name, set] : switches) {
        SCOPED_TRACE(name);
        set(true);
        EXPECT_EQ(handles().pixelColor(dot), QColor(Qt::white));
        set(false);
    }
}

// A part drawn with its figure's brush (the lively-ink brush without jitter, an even band): its
// outlines are built once for the part where it stands, not again at every paint, and again when
// the part moves.
TEST_F(CharacterOverlays, ABrushDrawnPartBuildsItsOutlinesOnceWhereItStands)
{
    Figure& line = d.groups[2].layers[0].frames[0].figures[0];
    line.figureBrush = StrokeBrushSettings::defaultsForIndex(52);
    line.figureBrush.hasWidthJitterAmount = true;
    line.figureBrush.widthJitterAmount = 0.0;

    const std::uint64_t before = d.brushOutlineBuilds;
    QImage over = neighbours(true);
    EXPECT_EQ(d.brushOutlineBuilds, before + 1) << "one bone, one outline";
    // The band runs from x = 80 to 120, 6 wide: 2 off its line is inside, 5 is not.
    EXPECT_TRUE(nearRgb(over.pixelColor(300, 152), Qt::blue));
    EXPECT_EQ(over.pixelColor(300, 155), QColor(Qt::white));
    EXPECT_EQ(lineOf(over, 125), QColor(Qt::white));
    neighbours(true);
    EXPECT_EQ(d.brushOutlineBuilds, before + 1) << "an unchanged part keeps its outline";

    part(2).offset = QPointF(100, 40);
    over = neighbours(true);
    EXPECT_EQ(d.brushOutlineBuilds, before + 2);
    EXPECT_TRUE(nearRgb(over.pixelColor(300, 190), Qt::blue));
    EXPECT_EQ(lineOf(over, 100), QColor(Qt::white));
}

// The outlines kept for brush-drawn parts go with what they were built for: a figure its clip no
// longer holds, a part taken out of the character, a deleted clip, and all of them when the
// workspace closes.
TEST_F(CharacterOverlays, OutlinesOfGonePartsAndFiguresAreDropped)
{
    for (Group& clip : d.groups) {
        Figure& line = clip.layers[0].frames[0].figures[0];
        line.figureBrush = StrokeBrushSettings::defaultsForIndex(52);
    }
    d.activeCharacterPart = -1; // every part is a neighbour
    const auto paint = [&] {
        neighbours(false);
        neighbours(true);
    };
    using Key = std::pair<int, int>;
    const auto keys = [&] {
        std::vector<Key> out;
        for (const auto& entry : viewer.neighborClipBrushOutlines)
            out.push_back(entry.first);
        return out;
    };
    paint();
    ASSERT_EQ(keys(), (std::vector<Key>{{11, 1}, {12, 1}, {13, 1}}));

    struct Step
    {
        const char* edit;
        std::function<void()> apply;
        std::vector<Key> kept;
    };
    const std::vector<Step> steps = {
        {"the figure of clip 13 is replaced by figure 7",
         [&] { d.groups[2].layers[0].frames[0].figures[0].id = 7; },
         {{11, 1}, {12, 1}, {13, 7}}},
        {"the part of clip 12 leaves the character",
         [&] { d.characters[0].parts.erase(d.characters[0].parts.begin() + 1); },
         {{11, 1}, {13, 7}}},
        {"clip 11 is deleted", [&] { d.groups.erase(d.groups.begin()); }, {{13, 7}}},
        {"the workspace closes", [&] { d.characterWorkspaceActive = false; }, {}},
    };
    for (const Step& step : steps) {
        step.apply();
        paint();
        EXPECT_EQ(keys(), step.kept) << step.edit;
    }
}

TEST(CharacterPartHandles, WorldPositionsAreTheClipHandlesPlusThePartOffset)
{
    Director& d = Director::instance();
    Group clip = characterPartClip(11, Qt::black);
    clip.length = 200.0;
    clip.width = 50.0;
    clip.handleStart = QPointF(0.25, 0.0);
    clip.handleEnd = QPointF(0.5, 1.0);
    d.groups.push_back(clip);
    Character character;
    character.id = 4;
    character.parts.push_back({11, "", false, false, QPointF(10, 20), {}});
    character.parts.push_back({55, "", true, false, QPointF(), {}});
    d.characters = {character};
    d.activeCharacterId = 4;
    d.characterWorkspaceActive = true;

    QPointF start(-1, -1), end(-1, -1);
    // Size 200 (the larger of length and width): (0.25 - 0.5) x 200 = -50, (0 - 0.5) x 200 = -100.
    ASSERT_TRUE(d.characterPartHandleWorld(0, start, end)); // hidden parts answer too
    EXPECT_EQ(start, QPointF(-40, -80));
    EXPECT_EQ(end, QPointF(10, 120));
    // A missing clip, a part out of range, no active character: false, outputs untouched.
    start = end = QPointF(-1, -1);
    EXPECT_FALSE(d.characterPartHandleWorld(1, start, end));
    EXPECT_FALSE(d.characterPartHandleWorld(2, start, end));
    d.activeCharacterId = -1;
    EXPECT_FALSE(d.characterPartHandleWorld(0, start, end));
    EXPECT_EQ(start, QPointF(-1, -1));
    EXPECT_TRUE(d.inferActiveCharacterHandleLinks().empty());
    EXPECT_TRUE(d.inferActiveCharacterRootClusters().empty());
}

TEST_F(CharacterOverlays, ANeighbourPartShowsThePictureOfItsClip)
{
    // Character part 2 (at x = 100) holds a picture bone: a 10 x 10 blue picture whose reference
    // line runs down its middle, laid along a 40-long bone from (80, 0) to (120, 0) with its index
    // set in the clip. The scene layer knows nothing of that figure.
    QImage art(10, 10, QImage::Format_ARGB32_Premultiplied);
    art.fill(Qt::blue);
    Image picture;
    picture.ImageId = 21;
    picture.pixmap = QPixmap::fromImage(art);
    d.images = {picture};
    ImageGroup pictures;
    pictures.GroupId = 5;
    pictures.ImageIds = {21};
    d.imageGroups = {pictures};
    Figure& f = d.groups[2].layers[0].frames[0].figures[0];
    f.segments[0].imageGroupId = 5;
    f.segments[0].imageIndex = 0;
    f.segments[0].imageStartPoint = QPointF(0.5, 0.0);
    f.segments[0].imageEndPoint = QPointF(0.5, 1.0);
    d.layers.assign(1, Layer());
    viewer.currentDrawLayer = 0;
    viewer.currentDrawFrame = 0;

    // The picture is scaled to the bone's 40 (4 x) and so spans 20 each side of it: blue at
    // (100, 15), where the 6-thick line alone would leave white.
    const QImage over = neighbours(true);
    d.images.clear();
    d.imageGroups.clear();
    EXPECT_TRUE(nearRgb(over.pixelColor(300, 165), Qt::blue))
        << over.pixelColor(300, 165).name().toStdString();
    EXPECT_TRUE(nearRgb(over.pixelColor(300, 150), Qt::blue))
        << over.pixelColor(300, 150).name().toStdString();
}
