// Layered-image files imported into the active character: which layers and folders become parts,
// where they stand, frame sets, the blank starter part, and every refusal.
#include "character_scene.h"

#include "common/test_support.h"
#include "media/psd_import.h"
#include "seams/recording_user_messages.h"

#include <QSignalSpy>

namespace {

using vkchar::CharacterTest;
using vkchar::clipWith;
using vkchar::inkRectFigure;
using vkchar::partFor;

// The image is one opaque colour throughout, so a pixel with alpha 0 in an imported picture can
// only come from padding added around the layer. The default red is what the decoded-pixel check
// looks for.
QImage filled(int w, int h, QColor colour = Qt::red)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

// A document built layer by layer, in the reader's item order.
struct PsdDoc
{
    // The result is filled in directly, so the tests exercise the import itself without encoding
    // and parsing a real file.
    PsdImportResult result;

    // With the default canvas of 200 by 100 the centre is at (100, 50). The expected stage
    // positions in the tests are canvas positions minus that point.
    PsdDoc(int w = 200, int h = 100)
    {
        result.canvasWidth = w;
        result.canvasHeight = h;
    }
    // Returns the folder's id, which is also its index in result.folders. Pass it to layer() to
    // put layers inside, so a folder has to be made before its layers.
    int folder(const QString& name, bool visible = true, int parent = -1)
    {
        PsdFolder f;
        f.id = static_cast<int>(result.folders.size());
        f.name = name;
        f.visible = visible;
        f.parentId = parent;
        result.folders.push_back(f);
        // The first number of a stack entry tells the kind: 1 for a folder, 0 for a pixel layer.
        // The second is the id within that kind, so folder 0 and layer 0 can both be present.
        result.stackOrder.push_back({1, f.id});
        return f.id;
    }
    // A folder of -1 leaves the layer at the top level. Any other value must be an id returned by
    // folder(), because it is used as an index without a range check.
    int layer(const QString& name, const QRect& bounds, int folder = -1, bool visible = true)
    {
        PsdPixelLayer l;
        l.id = static_cast<int>(result.pixels.size());
        // Falls by one per layer added: 100 for the first, 99 for the second.
        l.recordIndex = 100 - l.id; // listed top first
        l.folderId = folder;
        l.name = name;
        l.visible = visible;
        l.bounds = bounds;
        // Empty bounds give a null image, which is how a test makes a layer without pixels.
        l.image = bounds.isEmpty() ? QImage() : filled(bounds.width(), bounds.height());
        result.pixels.push_back(l);
        result.stackOrder.push_back({0, l.id});
        if (folder >= 0) {
            result.folders[static_cast<std::size_t>(folder)].pixelIds.push_back(l.id);
            // Worked out again after each layer, so the folder becomes a candidate with its second
            // one. Hidden and empty layers count too, since only the number of ids matters.
            result.folders[static_cast<std::size_t>(folder)].frameCandidate =
                result.folders[static_cast<std::size_t>(folder)].pixelIds.size() >= 2;
        }
        return l.id;
    }
};

} // namespace

struct PsdImportTest : CharacterTest
{
    RecordingUserMessages& messages = vktest::userMessages();
    // Counts calls of the chooser installed by answerFrameSets; it stays 0 in a test that installs
    // none.
    int chooserCalls = 0;

    // The frame-set question answers with these folders and orders, or cancels.
    void answerFrameSets(std::vector<int> folders, QHash<int, std::vector<int>> orders = {},
                         bool accept = true)
    {
        // The answers are captured by value because the chooser runs later, during the import,
        // when the arguments of answerFrameSets are gone. The document and the name it is handed
        // are ignored, so every import gets the same answer.
        d.psdFrameSetChooser = [this, folders, orders, accept](
                                   const PsdImportResult&, const QString&, std::vector<int>& chosen,
                                   QHash<int, std::vector<int>>& chosenOrders) {
            // Counted before the accept check, so a cancelled question is counted as well.
            // Cancelling leaves both output arguments untouched.
            ++chooserCalls;
            if (!accept)
                return false;
            chosen = folders;
            chosenOrders = orders;
            return true;
        };
    }

    // Gives the first figure on the clip's first layer at the given key. A missing layer or key
    // throws through at(), but the key must hold at least one figure, as that index is not
    // checked.
    const Figure& figureOf(const CharacterPart& part, int key = 0)
    {
        return clip(part.groupId).layers.at(0).frames.at(key).figures[0];
    }

    // Joins title and text as "title: text", so one comparison covers both. Messages of other
    // kinds are left out.
    QStringList warnings() const
    {
        QStringList texts;
        for (const auto& shown : messages.shown)
            if (shown.kind == RecordingUserMessages::Kind::Warning)
                texts << shown.title + QStringLiteral(": ") + shown.text;
        return texts;
    }
};

TEST_F(PsdImportTest, ALayerStandsWhereItWasOnTheCanvasCentredOnTheOrigin)
{
    PsdDoc doc;
    doc.layer(QStringLiteral("Arm"), QRect(10, 20, 100, 50));
    d.importPsdResultToActiveCharacter(doc.result, QStringLiteral("body.psd"));

    ASSERT_EQ(d.characters.size(), 1u);
    ASSERT_EQ(active().parts.size(), 1u);
    const CharacterPart& part = active().parts[0];
    EXPECT_EQ(part.name, QStringLiteral("Arm"));
    EXPECT_EQ(clip(part.groupId).name, QStringLiteral("Arm"));
    // The layer's corner (10, 20) minus the canvas centre (100, 50) gives (-90, -30); the size
    // stays 100 by 50.
    EXPECT_EQ(part.artBounds, QRectF(-90, -30, 100, 50));
    // Top centre of the layer on the stage: (10 + 50 - 100, 20 - 50). The clip was then fitted
    // to its art, centred on (-40, -5): the figure moved into the clip's own coordinates and the
    // part's offset took the difference, so on the stage it stays where it was.
    const Figure& figure = figureOf(part);
    // With the offset (-40, -5) this puts the figure at (0, -25) in the clip: the top centre of
    // art 100 by 50 centred on the origin.
    EXPECT_EQ(figure.location + part.offset, QPointF(-40, -30));
    EXPECT_EQ(part.offset, QPointF(-40, -5));
    EXPECT_EQ(clip(part.groupId).width, 100.0);
    EXPECT_EQ(clip(part.groupId).length, 50.0);
    ASSERT_EQ(figure.segments.size(), 1u);
    const Segment& segment = figure.segments[0];
    // The picture hangs on a single bone running straight down from the top centre, as long as the
    // layer is high.
    EXPECT_NEAR(segment.length, 50.0, 1e-9);
    EXPECT_NEAR(segment.location.x(), 0.0, 1e-9);
    EXPECT_NEAR(segment.location.y(), 50.0, 1e-9);
    EXPECT_EQ(segment.imageIndex, 0);
    // Segments and groups refer to pictures by id, not by index. Each id is turned into a position
    // that is checked for being negative first, since the cast to size_t would make -1 a huge
    // index.
    const int groupPosition = d.getImageGroupPosition(segment.imageGroupId);
    ASSERT_GE(groupPosition, 0);
    const ImageGroup& images = d.imageGroups[static_cast<std::size_t>(groupPosition)];
    ASSERT_EQ(images.ImageIds.size(), 1u);
    const int imagePosition = d.getImagePosition(images.ImageIds[0]);
    ASSERT_GE(imagePosition, 0);
    const Image& image = d.images[static_cast<std::size_t>(imagePosition)];
    EXPECT_EQ(image.pixmap.size(), QSize(100, 50));
    // The embedded data decodes to the same pixels.
    const QImage decoded = decodeImageBytes(QByteArray::fromBase64(image.ImageData));
    ASSERT_FALSE(decoded.isNull());
    EXPECT_EQ(decoded.size(), QSize(100, 50));
    EXPECT_EQ(decoded.pixelColor(3, 3), QColor(Qt::red));
    EXPECT_EQ(clip(part.groupId).layers[0].frames.size(), 1u);
    EXPECT_EQ(active().activePart, 0);
    EXPECT_TRUE(d.sceneModified);
    EXPECT_TRUE(warnings().isEmpty()) << warnings().join("; ").toStdString();
}

TEST_F(PsdImportTest, UnnamedLayersAreCountedAndHiddenOnesSkipped)
{
    PsdDoc doc;
    doc.layer(QStringLiteral("Head"), QRect(0, 0, 10, 10));
    doc.layer(QString(), QRect(20, 0, 10, 10));
    doc.layer(QStringLiteral("Gone"), QRect(40, 0, 10, 10), -1, false);
    // The folder is hidden but the layer in it is visible, so this covers visibility passed down
    // from the folder.
    const int hidden = doc.folder(QStringLiteral("Hidden"), false);
    doc.layer(QStringLiteral("Inside"), QRect(60, 0, 10, 10), hidden);
    const int shown = doc.folder(QStringLiteral("Shown"));
    doc.layer(QString(), QRect(80, 0, 10, 10), shown);
    d.importPsdResultToActiveCharacter(doc.result, QStringLiteral("x.psd"));

    QStringList names;
    for (const CharacterPart& part : active().parts)
        names << part.name;
    // Only unnamed layers use up a number: "Head" comes first, yet the next one is "Layer 1". The
    // count runs on into folders, giving "Layer 2" inside "Shown".
    EXPECT_EQ(names, (QStringList{"Head", "Layer 1", "Layer 2"}));
    EXPECT_EQ(active().activePart, 2);
}

TEST_F(PsdImportTest, AFrameSetFolderBecomesOnePartWithHeldKeysOfTheUnionSize)
{
    PsdDoc doc;
    const int mouth = doc.folder(QStringLiteral("Mouth"));
    const int a = doc.layer(QStringLiteral("A"), QRect(10, 10, 20, 10), mouth);
    // Hidden, yet expected as a key below: in a chosen frame set hidden layers are frames too.
    const int b = doc.layer(QStringLiteral("B"), QRect(40, 10, 10, 30), mouth, false);
    const int c = doc.layer(QStringLiteral("C"), QRect(15, 5, 5, 5), mouth);
    const int e = doc.layer(QStringLiteral("E"), QRect(20, 20, 10, 10), mouth);
    // The user's order, not the reader's.
    answerFrameSets({mouth}, {{mouth, {e, c, b, a}}});
    d.importPsdResultToActiveCharacter(doc.result, QStringLiteral("face.psd"));

    EXPECT_EQ(chooserCalls, 1);
    ASSERT_EQ(active().parts.size(), 1u);
    const CharacterPart& part = active().parts[0];
    EXPECT_EQ(part.name, QStringLiteral("Mouth"));
    // Union of the four: x 10..49, y 5..39.
    EXPECT_EQ(part.artBounds, QRectF(10 - 100, 5 - 50, 40, 35));
    const Layer& layer = clip(part.groupId).layers.at(0);
    ASSERT_EQ(layer.frames.size(), 4u);
    int key = 0;
    // Listed in the user's order E, C, B, A, relative to the union's corner (10, 5). E at (20, 20)
    // gives (10, 15) and B at (40, 10) gives (30, 5).
    const QPoint corners[] = {
        {10, 15}, {5, 0}, {30, 5}, {0, 5}}; // each layer's corner in the union
    for (const auto& [number, frame] : layer.frames) {
        EXPECT_EQ(number, key);
        EXPECT_EQ(frame.tweenType, 0);
        const Segment& segment = frame.figures[0].segments[0];
        const ImageGroup& group =
            d.imageGroups[static_cast<std::size_t>(d.getImageGroupPosition(segment.imageGroupId))];
        const Image& image =
            d.images[static_cast<std::size_t>(d.getImagePosition(group.ImageIds[0]))];
        const QImage pixels = image.pixmap.toImage();
        EXPECT_EQ(pixels.size(), QSize(40, 35));
        EXPECT_EQ(pixels.pixelColor(corners[key]).alpha(), 255) << key;
        // This is canvas point (49, 5). Only B reaches that column and it starts at y 10, so the
        // point must be transparent in all four frames.
        EXPECT_EQ(pixels.pixelColor(39, 0).alpha(), 0) << key;
        ++key;
    }
}

TEST_F(PsdImportTest, AFrameSetWithAnEmptyLayerFallsBackToSeparateParts)
{
    PsdDoc doc;
    const int eyes = doc.folder(QStringLiteral("Eyes"));
    doc.layer(QStringLiteral("Open"), QRect(0, 0, 10, 10), eyes);
    doc.layer(QStringLiteral("Shut"), QRect(0, 0, 10, 10), eyes, false);
    doc.layer(QStringLiteral("Blank"), QRect(), eyes);
    answerFrameSets({eyes});
    d.importPsdResultToActiveCharacter(doc.result, QStringLiteral("eyes.psd"));
    ASSERT_EQ(active().parts.size(), 1u);
    // As separate parts the layers fall under the usual rules again: "Shut" is hidden and "Blank"
    // has no pixels, which leaves "Open".
    EXPECT_EQ(active().parts[0].name, QStringLiteral("Open"));
}

TEST_F(PsdImportTest, WithoutTheQuestionEveryFolderGivesSeparateParts)
{
    PsdDoc doc;
    // Two layers make this folder a frame set candidate, but the test installs no chooser to pick
    // it.
    const int eyes = doc.folder(QStringLiteral("Eyes"));
    doc.layer(QStringLiteral("Left"), QRect(0, 0, 10, 10), eyes);
    doc.layer(QStringLiteral("Right"), QRect(20, 0, 10, 10), eyes);
    d.importPsdResultToActiveCharacter(doc.result, QStringLiteral("eyes.psd"));
    EXPECT_EQ(active().parts.size(), 2u);
}

TEST_F(PsdImportTest, AFreshBlankStarterPartGivesWayButADrawnOneStays)
{
    PsdDoc doc;
    doc.layer(QStringLiteral("Arm"), QRect(0, 0, 10, 10));
    d.createNewCharacter();
    const int blank = active().parts[0].groupId;
    d.importPsdResultToActiveCharacter(doc.result, QStringLiteral("x.psd"));
    ASSERT_EQ(active().parts.size(), 1u);
    EXPECT_EQ(active().parts[0].name, QStringLiteral("Arm"));
    // The blank clip itself stays in the project.
    EXPECT_GE(d.getGroupPosition(blank), 0);

    // The second half starts from a character whose only part has a drawn figure. The new part is
    // added behind it and becomes the active one.
    d.characters.clear();
    d.groups = {clipWith(3, {inkRectFigure(31, QRectF(0, 0, 20, 20))})};
    addCharacter({partFor(3)});
    d.importPsdResultToActiveCharacter(doc.result, QStringLiteral("x.psd"));
    ASSERT_EQ(active().parts.size(), 2u);
    EXPECT_EQ(active().parts[0].groupId, 3);
    EXPECT_EQ(active().activePart, 1);
}

TEST_F(PsdImportTest, RefusalsChangeNothing)
{
    d.groups = {clipWith(3, {inkRectFigure(31, QRectF(0, 0, 20, 20))})};
    addCharacter({partFor(3)});
    d.sceneModified = false;
    const std::vector<Character> characters = d.characters;
    const std::size_t clips = d.groups.size();

    PsdDoc failed;
    failed.result.errorText = QStringLiteral("The PSD file could not be read.");
    // A canvas of width 0 is refused with the same message as a document without visible layers,
    // although its layer is visible and has pixels.
    PsdDoc flat(0, 100);
    flat.layer(QStringLiteral("A"), QRect(0, 0, 10, 10));
    PsdDoc hidden;
    hidden.layer(QStringLiteral("A"), QRect(0, 0, 10, 10), -1, false);
    PsdDoc cancelled;
    const int set = cancelled.folder(QStringLiteral("Set"));
    cancelled.layer(QStringLiteral("A"), QRect(0, 0, 10, 10), set);
    cancelled.layer(QStringLiteral("B"), QRect(0, 0, 10, 10), set);

    const QString nothing =
        QStringLiteral("Import Photoshop File: This Photoshop file has no visible image layers to "
                       "import.");
    const struct
    {
        const PsdImportResult* result;
        QString warning; // empty: none
    } cases[] = {{&failed.result, "Import Photoshop File: The PSD file could not be read."},
                 {&flat.result, nothing},
                 {&hidden.result, nothing},
                 {&cancelled.result, QString()}};
    answerFrameSets({}, {}, false);
    for (const auto& c : cases) {
        // Cleared on each turn so that warnings() holds only what this case produced.
        messages.shown.clear();
        d.importPsdResultToActiveCharacter(*c.result, QStringLiteral("x.psd"));
        EXPECT_EQ(d.characters, characters) << c.warning.toStdString();
        EXPECT_EQ(d.groups.size(), clips);
        EXPECT_FALSE(d.sceneModified);
        EXPECT_EQ(warnings(), c.warning.isEmpty() ? QStringList() : QStringList{c.warning});
    }
    // Only the cancelled document has a folder with two layers, so four imports ask once.
    // Cancelling is also the one refusal without a warning.
    EXPECT_EQ(chooserCalls, 1);

    // An empty path does nothing at all.
    d.importPsdToActiveCharacter(QString());
    EXPECT_EQ(d.characters, characters);
}

TEST_F(PsdImportTest, AFrameSetSpanningAHugeAreaIsRefusedWholeWithAMessage)
{
    // Two small layers far apart would need a union image of 100000 x 100000 pixels (40 GB).
    PsdDoc doc(200000, 200000);
    // This layer could be imported by itself. It is here to show that the oversized set stops the
    // whole import, leaving no part, clip or picture behind.
    doc.layer(QStringLiteral("Loose"), QRect(0, 0, 10, 10));
    const int far = doc.folder(QStringLiteral("Far"));
    doc.layer(QStringLiteral("A"), QRect(0, 0, 10, 10), far);
    doc.layer(QStringLiteral("B"), QRect(99990, 99990, 10, 10), far);
    answerFrameSets({far});
    d.importPsdResultToActiveCharacter(doc.result, QStringLiteral("far.psd"));
    EXPECT_TRUE(d.characters.empty());
    EXPECT_TRUE(d.groups.empty());
    EXPECT_TRUE(d.images.empty());
    ASSERT_EQ(warnings().size(), 1);
    EXPECT_TRUE(warnings()[0].contains(QStringLiteral("Far"))) << warnings()[0].toStdString();
}

TEST_F(PsdImportTest, InTheWorkspaceTheLastPartIsShownOnAFreshHistory)
{
    d.enterCharacterWorkspace();
    // Set up after entering the workspace, so that only signals sent during the import are
    // counted: one for both parts together.
    QSignalSpy changed(&d, &Director::characterWorkspaceChanged);
    PsdDoc doc;
    doc.layer(QStringLiteral("Arm"), QRect(0, 0, 10, 10));
    doc.layer(QStringLiteral("Leg"), QRect(20, 0, 10, 10));
    d.importPsdResultToActiveCharacter(doc.result, QStringLiteral("x.psd"));
    ASSERT_EQ(active().parts.size(), 2u);
    EXPECT_EQ(d.activeCharacterPart, 1);
    EXPECT_EQ(d.editedClipGroupId, active().parts[1].groupId);
    // The stage layers now hold the figure of the last part's clip, and showing it has left
    // nothing to undo.
    ASSERT_EQ(d.layers[0].frames.at(0).figures.size(), 1u);
    EXPECT_TRUE(undo.undos().empty());
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(PsdImportTest, AFileOnDiskThatCannotBeReadIsReportedByTheReader)
{
    const QString path = vktest::testTempDir() + QStringLiteral("/broken.psd");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The bytes begin with the PSD signature but no valid header follows, so the file opens and
    // the failure comes from reading its contents.
    file.write("8BPS broken");
    file.close();
    d.importPsdToActiveCharacter(path);
    EXPECT_TRUE(d.characters.empty());
    ASSERT_EQ(warnings().size(), 1);
    EXPECT_TRUE(warnings()[0].startsWith(QStringLiteral("Import Photoshop File: ")));
}
