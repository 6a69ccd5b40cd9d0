// Layered-image files imported into the active character: which layers and folders become parts,
// where they stand, frame sets, the blank starter part, and every refusal.
#include "director/character_scene.h"
#include "director/director_snapshot.h"

#include "common/test_support.h"
#include "director/clips/psd_import.h"
#include "media/psd_import.h"
#include "media/psd_test_writer.h"
#include "platform/parallel_tasks.h"
#include "seams/manual_clock.h"
#include "seams/recording_user_messages.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QProgressDialog>
#include <QPushButton>
#include <QSignalSpy>

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <new>
#include <system_error>
#include <thread>

namespace {

using vkchar::CharacterTest;
using vkchar::clipWith;
using vkchar::inkRectFigure;
using vkchar::partFor;

// A QImage of a given size starts with undefined pixels, so the fill is what makes its contents
// known. Red is the default, and the pixel checks on imported layers count on it being opaque.
QImage filled(int w, int h, QColor colour = Qt::red)
{
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

// A document built layer by layer, in the reader's item order.
struct PsdDoc
{
    // Goes straight into importPsdResultToActiveCharacter, so tests built on it exercise the
    // import without a file or its reader.
    PsdImportResult result;

    // The default canvas is 200 x 100. Centring it on the origin shifts a layer by (-100, -50),
    // and the expected positions in the tests are worked out from that shift.
    PsdDoc(int w = 200, int h = 100)
    {
        result.canvasWidth = w;
        result.canvasHeight = h;
    }
    // Returns the folder's id, which is also its index in result.folders; layer() indexes by it,
    // so folders must not be removed or reordered. Nesting is recorded on the child alone, through
    // parentId.
    int folder(const QString& name, bool visible = true, int parent = -1)
    {
        PsdFolder f;
        f.id = static_cast<int>(result.folders.size());
        f.name = name;
        f.visible = visible;
        f.parentId = parent;
        result.folders.push_back(f);
        // Folder ids and layer ids both count from 0, so an entry needs its kind as well: 1 for a
        // folder, 0 for a layer. Without it folder 0 and layer 0 could not be told apart.
        result.stackOrder.push_back({1, f.id});
        return f.id;
    }
    // `folder` must be -1, for a layer outside any folder, or an id that folder() has already
    // returned, because it is used unchecked as an index below. Empty bounds make a layer without
    // pixels.
    int layer(const QString& name, const QRect& bounds, int folder = -1, bool visible = true)
    {
        PsdPixelLayer l;
        l.id = static_cast<int>(result.pixels.size());
        // Record numbers fall as layers are added: the first gets 100, the second 99. The order of
        // the calls is therefore the order from the top of the stack down.
        l.recordIndex = 100 - l.id; // listed top first
        l.folderId = folder;
        l.name = name;
        l.visible = visible;
        l.bounds = bounds;
        // An empty rectangle gets a null image, which is how a test describes a layer with nothing
        // drawn on it.
        l.image = bounds.isEmpty() ? QImage() : filled(bounds.width(), bounds.height());
        result.pixels.push_back(l);
        result.stackOrder.push_back({0, l.id});
        if (folder >= 0) {
            result.folders[static_cast<std::size_t>(folder)].pixelIds.push_back(l.id);
            // A folder becomes a frame candidate with its second layer. Hidden and empty layers
            // count too, so a folder with one visible, one hidden and one blank layer is a
            // candidate.
            result.folders[static_cast<std::size_t>(folder)].frameCandidate =
                result.folders[static_cast<std::size_t>(folder)].pixelIds.size() >= 2;
        }
        return l.id;
    }
};

} // namespace

// The document or file is imported into `d`, and the outcome is read from the character's parts,
// their clips, and the messages recorded along the way. A test that imports several times clears
// the messages in between if it compares the warnings of one import, since they add up.
struct PsdImportTest : CharacterTest
{
    // A reference to the shared recorder, not a copy: what the import reports during a test shows
    // up here at once.
    RecordingUserMessages& messages = vktest::userMessages();
    int chooserCalls = 0;

    // The frame-set question answers with these folders and orders, or cancels.
    void answerFrameSets(std::vector<int> folders, QHash<int, std::vector<int>> orders = {},
                         bool accept = true)
    {
        // The answers are captured by value because the chooser runs later, during the import,
        // when the arguments of answerFrameSets are gone. The fixture is captured by pointer so
        // that the calls can be counted.
        d.psdFrameSetChooser = [this, folders, orders, accept](
                                   const PsdImportResult&, const QString&, std::vector<int>& chosen,
                                   QHash<int, std::vector<int>>& chosenOrders) {
            // Counted before the answer is decided, so a cancelled question counts as asked as
            // well.
            ++chooserCalls;
            // Cancelling leaves both output arguments as they came in; the import has just the
            // returned false to go by.
            if (!accept)
                return false;
            chosen = folders;
            chosenOrders = orders;
            return true;
        };
    }

    // Gives the first figure of the clip's first layer at frame `key`. The layer and frame are
    // looked up with at(), so an absent one throws, while the figure is taken without a check: the
    // frame must hold at least one.
    const Figure& figureOf(const CharacterPart& part, int key = 0)
    {
        return clip(part.groupId).layers.at(0).frames.at(key).figures[0];
    }

    // Title and text are joined as "title: text", so one comparison covers both. Messages of other
    // kinds are passed over, which means an empty list says there was no warning, not that there
    // was no message.
    QStringList warnings() const
    {
        QStringList texts;
        for (const auto& shown : messages.shown)
            if (shown.kind == RecordingUserMessages::Kind::Warning)
                texts << shown.title + QStringLiteral(": ") + shown.text;
        return texts;
    }
};

// Traces one layer through the whole chain: part, clip, figure, segment, image group, image and
// stored bytes.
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
    // The canvas is 200 x 100, so its middle (100, 50) moves to the origin: the corner (10, 20)
    // becomes (-90, -30), and the size stays 100 x 50.
    EXPECT_EQ(part.artBounds, QRectF(-90, -30, 100, 50));
    // Top centre of the layer on the stage: (10 + 50 - 100, 20 - 50). The clip was then fitted
    // to its art, centred on (-40, -5): the figure moved into the clip's own coordinates and the
    // part's offset took the difference, so on the stage it stays where it was.
    const Figure& figure = figureOf(part);
    EXPECT_EQ(figure.location + part.offset, QPointF(-40, -30));
    // The offset is the centre of the art bounds: -90 + 100 / 2 = -40 and -30 + 50 / 2 = -5. In
    // the clip's own coordinates the figure therefore stands at (0, -25), the top centre of a clip
    // 50 high.
    EXPECT_EQ(part.offset, QPointF(-40, -5));
    EXPECT_EQ(clip(part.groupId).width, 100.0);
    EXPECT_EQ(clip(part.groupId).length, 50.0);
    ASSERT_EQ(figure.segments.size(), 1u);
    const Segment& segment = figure.segments[0];
    // The segment runs from the layer's top centre straight down to its bottom edge, so its length
    // is the layer's height and its sideways part is 0.
    EXPECT_NEAR(segment.length, 50.0, 1e-9);
    EXPECT_NEAR(segment.location.x(), 0.0, 1e-9);
    EXPECT_NEAR(segment.location.y(), 50.0, 1e-9);
    EXPECT_EQ(segment.imageIndex, 0);
    // Segments and groups refer to each other by id, not by index, so each step needs a lookup. A
    // negative position means the id was not found; the ASSERT stops the test before that value is
    // used as an index.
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

// The counter for "Layer N" moves on for imported layers without a name. "Head" uses up no number,
// so the second layer is "Layer 1", and the unnamed one inside a shown folder carries on with
// "Layer 2".
TEST_F(PsdImportTest, UnnamedLayersAreCountedAndHiddenOnesSkipped)
{
    PsdDoc doc;
    doc.layer(QStringLiteral("Head"), QRect(0, 0, 10, 10));
    doc.layer(QString(), QRect(20, 0, 10, 10));
    doc.layer(QStringLiteral("Gone"), QRect(40, 0, 10, 10), -1, false);
    const int hidden = doc.folder(QStringLiteral("Hidden"), false);
    // This layer is visible itself; it is left out because its folder is hidden.
    doc.layer(QStringLiteral("Inside"), QRect(60, 0, 10, 10), hidden);
    const int shown = doc.folder(QStringLiteral("Shown"));
    doc.layer(QString(), QRect(80, 0, 10, 10), shown);
    d.importPsdResultToActiveCharacter(doc.result, QStringLiteral("x.psd"));

    QStringList names;
    for (const CharacterPart& part : active().parts)
        names << part.name;
    EXPECT_EQ(names, (QStringList{"Head", "Layer 1", "Layer 2"}));
    // The last part brought in becomes the active one: three parts, so index 2.
    EXPECT_EQ(active().activePart, 2);
}

// The four drawings become the keys 0 to 3 of a single clip. They all get the size of the union,
// so that switching from one key to the next does not move the drawing.
TEST_F(PsdImportTest, AFrameSetFolderBecomesOnePartWithHeldKeysOfTheUnionSize)
{
    PsdDoc doc;
    const int mouth = doc.folder(QStringLiteral("Mouth"));
    const int a = doc.layer(QStringLiteral("A"), QRect(10, 10, 20, 10), mouth);
    // Hidden in the file and yet expected as a key: in a chosen frame set, visibility does not
    // leave a drawing out, unlike for separate parts.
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
    // In the chosen order E, C, B, A. The union starts at (10, 5), so E at (20, 20) lands at (10,
    // 15), C at (15, 5) at (5, 0), B at (40, 10) at (30, 5) and A at (10, 10) at (0, 5).
    const QPoint corners[] = {
        {10, 15}, {5, 0}, {30, 5}, {0, 5}}; // each layer's corner in the union
    // The numbers must come out as 0, 1, 2, 3 without a gap; `key` doubles as the index into the
    // corners.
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
        // The union's top right corner is canvas point (49, 5). B reaches that column but starts
        // at y 10, and C reaches that row but ends at x 19, so this point is transparent in all
        // four keys.
        EXPECT_EQ(pixels.pixelColor(39, 0).alpha(), 0) << key;
        ++key;
    }
}

// One blank layer is enough to give up the whole frame set. The ordinary rules for separate parts
// then apply: "Shut" is hidden and "Blank" has no pixels, which leaves "Open" as the one part.
TEST_F(PsdImportTest, AFrameSetWithAnEmptyLayerFallsBackToSeparateParts)
{
    PsdDoc doc;
    const int eyes = doc.folder(QStringLiteral("Eyes"));
    doc.layer(QStringLiteral("Open"), QRect(0, 0, 10, 10), eyes);
    doc.layer(QStringLiteral("Shut"), QRect(0, 0, 10, 10), eyes, false);
    doc.layer(QStringLiteral("Blank"), QRect(), eyes);
    // No order is given for the chosen folder, so the import has to settle the order of the
    // drawings itself.
    answerFrameSets({eyes});
    d.importPsdResultToActiveCharacter(doc.result, QStringLiteral("eyes.psd"));
    ASSERT_EQ(active().parts.size(), 1u);
    EXPECT_EQ(active().parts[0].name, QStringLiteral("Open"));
}

// An order naming only one drawing of the folder leaves fewer than two frames: no frame set, and
// each drawing of the folder becomes a part of its own.
TEST_F(PsdImportTest, AFrameSetOfOneFrameFallsBackToSeparateParts)
{
    PsdDoc doc;
    const int eyes = doc.folder(QStringLiteral("Eyes"));
    const int left = doc.layer(QStringLiteral("Left"), QRect(0, 0, 10, 10), eyes);
    doc.layer(QStringLiteral("Right"), QRect(20, 0, 10, 10), eyes);
    // The folder is chosen but its order lists one of its two drawings.
    answerFrameSets({eyes}, {{eyes, {left}}});
    d.importPsdResultToActiveCharacter(doc.result, QStringLiteral("eyes.psd"));
    EXPECT_EQ(chooserCalls, 1);
    QStringList names;
    for (const CharacterPart& part : active().parts)
        names << part.name;
    // The test is about which parts appear, not about their order, so the names are sorted before
    // they are compared.
    names.sort();
    EXPECT_EQ(names, (QStringList{QStringLiteral("Left"), QStringLiteral("Right")}));
    for (const CharacterPart& part : active().parts)
        EXPECT_EQ(clip(part.groupId).layers.at(0).frames.size(), 1u) << part.name.toStdString();
}

// No chooser is set here. The folder has two layers and would qualify as a frame set, but with
// nobody to ask, its layers come in one by one.
TEST_F(PsdImportTest, WithoutTheQuestionEveryFolderGivesSeparateParts)
{
    PsdDoc doc;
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
    // The id is taken before the import because the blank part leaves the character, and its clip
    // could not be found through the part afterwards.
    const int blank = active().parts[0].groupId;
    d.importPsdResultToActiveCharacter(doc.result, QStringLiteral("x.psd"));
    ASSERT_EQ(active().parts.size(), 1u);
    EXPECT_EQ(active().parts[0].name, QStringLiteral("Arm"));
    // The blank clip itself stays in the project.
    EXPECT_GE(d.getGroupPosition(blank), 0);

    d.characters.clear();
    // The second half starts over with a part that has ink. Such a part must stay first in the
    // list, with the imported one added behind it and made active.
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
    // Cleared after the setup, so that a true value later can come from nothing but the import.
    d.sceneModified = false;
    // Characters are compared in full, clips by their count, which is enough to catch a clip added
    // before the import gave up.
    const std::vector<Character> characters = d.characters;
    const std::size_t clips = d.groups.size();

    PsdDoc failed;
    failed.result.errorText = QStringLiteral("The Photoshop file could not be read.");
    // A canvas with a width of 0 counts as a file with nothing to import, although it holds a
    // visible layer.
    PsdDoc flat(0, 100);
    flat.layer(QStringLiteral("A"), QRect(0, 0, 10, 10));
    PsdDoc hidden;
    hidden.layer(QStringLiteral("A"), QRect(0, 0, 10, 10), -1, false);
    PsdDoc cancelled;
    // Two layers in one folder make it a frame candidate, so the import has to ask, and the answer
    // set below is to cancel.
    const int set = cancelled.folder(QStringLiteral("Set"));
    cancelled.layer(QStringLiteral("A"), QRect(0, 0, 10, 10), set);
    cancelled.layer(QStringLiteral("B"), QRect(0, 0, 10, 10), set);

    const QString nothing =
        QStringLiteral("Import Photoshop File: This Photoshop file has no visible image layers to "
                       "import.");
    const struct
    {
        // Points into the documents declared above, which must stay in scope until the loop is
        // done.
        const PsdImportResult* result;
        QString warning; // empty: none
    } cases[] = {{&failed.result, "Import Photoshop File: The Photoshop file could not be read."},
                 {&flat.result, nothing},
                 {&hidden.result, nothing},
                 {&cancelled.result, QString()}};
    answerFrameSets({}, {}, false);
    for (const auto& c : cases) {
        // warnings() returns all that has gathered since the last clearing; without this, the
        // second case would also see the warning of the first.
        messages.shown.clear();
        d.importPsdResultToActiveCharacter(*c.result, QStringLiteral("x.psd"));
        EXPECT_EQ(d.characters, characters) << c.warning.toStdString();
        EXPECT_EQ(d.groups.size(), clips);
        EXPECT_FALSE(d.sceneModified);
        EXPECT_EQ(warnings(), c.warning.isEmpty() ? QStringList() : QStringList{c.warning});
    }
    // One of the four documents has a folder that qualifies, and the question came up once for the
    // whole loop.
    EXPECT_EQ(chooserCalls, 1);

    // An empty path does nothing at all.
    d.importPsdToActiveCharacter(QString());
    EXPECT_EQ(d.characters, characters);
}

TEST_F(PsdImportTest, AFrameSetSpanningAHugeAreaIsRefusedWholeWithAMessage)
{
    // Two small layers far apart would need a union image of 100000 x 100000 pixels (40 GB).
    PsdDoc doc(200000, 200000);
    // This layer could be imported without trouble by itself. It is here to show that the refusal
    // covers the whole file: no character, clip or image may remain, not even for this one.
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
    // The message has to name the folder at fault, so that the person knows which frame set to
    // leave out.
    EXPECT_TRUE(warnings()[0].contains(QStringLiteral("Far"))) << warnings()[0].toStdString();
}

TEST_F(PsdImportTest, InTheWorkspaceTheLastPartIsShownOnAFreshHistory)
{
    d.enterCharacterWorkspace();
    // Set up after entering the workspace, so the count covers the import alone. Two parts are
    // added, yet one signal is expected: the import reports once at its end, not once per part.
    QSignalSpy changed(&d, &Director::characterWorkspaceChanged);
    PsdDoc doc;
    doc.layer(QStringLiteral("Arm"), QRect(0, 0, 10, 10));
    doc.layer(QStringLiteral("Leg"), QRect(20, 0, 10, 10));
    d.importPsdResultToActiveCharacter(doc.result, QStringLiteral("x.psd"));
    ASSERT_EQ(active().parts.size(), 2u);
    EXPECT_EQ(d.activeCharacterPart, 1);
    EXPECT_EQ(d.editedClipGroupId, active().parts[1].groupId);
    ASSERT_EQ(d.layers[0].frames.at(0).figures.size(), 1u);
    // The stage now shows the last part's clip. Undo records from what was shown before would
    // apply to the wrong scene, so the history must be empty.
    EXPECT_TRUE(undo.undos().empty());
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(PsdImportTest, AFileOnDiskThatCannotBeReadIsReportedByTheReader)
{
    const QString path = vktest::testTempDir() + QStringLiteral("/broken.psd");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The bytes begin with the format's signature and then stop making sense, so the file gets
    // past a look at the first four bytes and has to fail further on.
    file.write("8BPS broken");
    file.close();
    d.importPsdToActiveCharacter(path);
    EXPECT_TRUE(d.characters.empty());
    ASSERT_EQ(warnings().size(), 1);
    // Just the title is pinned down; the wording after it belongs to the reader.
    EXPECT_TRUE(warnings()[0].startsWith(QStringLiteral("Import Photoshop File: ")));
}

namespace {

// A layered file on disk, as a person picks it: on a 200 x 100 canvas a red "Body" layer of
// 100 x 50 at (10, 20) and an unnamed blue one of 10 x 10 at (150, 0), both deflated.
QString writeTwoLayerFile()
{
    psdtest::TestDocument doc;
    doc.width = 200;
    doc.height = 100;
    // The four numbers after the name are left, top, right and bottom, with right and bottom
    // exclusive: 10, 20, 110, 70 is a layer of 100 x 50. The two layers use different
    // compressions, so one import covers both.
    doc.layers = {psdtest::solidLayer("Body", 10, 20, 110, 70, 200, 10, 30, 255, psdtest::Zip),
                  psdtest::solidLayer("", 150, 0, 160, 10, 0, 0, 250, 255, psdtest::ZipPredicted)};
    const QString path = vktest::testTempDir() + QStringLiteral("/two_layers.psd");
    QFile file(path);
    // An empty path tells the caller that the file could not be opened; the tests assert on it
    // before importing, since importing an empty path does nothing.
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    // The file is not closed by hand: it closes, and its buffer is written out, when `file` goes
    // out of scope on return, before the caller can read it.
    file.write(psdtest::writePsd(doc));
    return path;
}

// Looks through the application's top-level windows, so a test needs no access to the import's own
// dialog. A dialog that exists but is hidden does not count. Widgets may be touched on the
// window's thread alone, so this must not be called from a stage's worker.
QProgressDialog* visibleProgressWindow()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* progress = qobject_cast<QProgressDialog*>(window);
            progress && progress->isVisible())
            return progress;
    return nullptr;
}

// Follows the first segment to its image group and on to the group's first image; null when either
// id is not found. The pointer leads into d.images, so it must not be kept across anything that
// adds or removes images.
const Image* partImage(Director& d, const Figure& figure)
{
    const int groupPosition = d.getImageGroupPosition(figure.segments.at(0).imageGroupId);
    if (groupPosition < 0)
        return nullptr;
    const ImageGroup& group = d.imageGroups[static_cast<std::size_t>(groupPosition)];
    const int imagePosition = d.getImagePosition(group.ImageIds.at(0));
    return imagePosition < 0 ? nullptr : &d.images[static_cast<std::size_t>(imagePosition)];
}

} // namespace

TEST_F(PsdImportTest, AFileOnDiskBecomesPartsWithItsPixelsWhereTheyStood)
{
    const QString path = writeTwoLayerFile();
    ASSERT_FALSE(path.isEmpty());
    d.importPsdToActiveCharacter(path);
    EXPECT_TRUE(warnings().isEmpty()) << warnings().join("; ").toStdString();
    EXPECT_EQ(visibleProgressWindow(), nullptr) << "a read within a second shows no progress";
    ASSERT_EQ(d.characters.size(), 1u);
    ASSERT_EQ(active().parts.size(), 2u);
    struct Expected
    {
        QString name;
        QRectF art;
        QSize size;
        QColor colour;
    };
    // Art bounds: the layer's rectangle with the canvas centred on the origin, (-100, -50).
    const Expected expected[] = {
        {QStringLiteral("Body"), QRectF(-90, -30, 100, 50), QSize(100, 50), QColor(200, 10, 30)},
        {QStringLiteral("Layer 1"), QRectF(50, -50, 10, 10), QSize(10, 10), QColor(0, 0, 250)},
    };
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const CharacterPart& part = active().parts[i];
        EXPECT_EQ(part.name, expected[i].name);
        EXPECT_EQ(part.artBounds, expected[i].art);
        const Figure& figure = figureOf(part);
        // The top centre of the layer on the stage.
        EXPECT_EQ(figure.location + part.offset,
                  QPointF(expected[i].art.center().x(), expected[i].art.top()));
        const Image* image = partImage(d, figure);
        ASSERT_NE(image, nullptr);
        const QImage shown = image->pixmap.toImage();
        EXPECT_EQ(shown.size(), expected[i].size);
        // The shown picture is checked at its last pixel and the stored one at its first, so
        // between them both ends of the rectangle are covered.
        EXPECT_EQ(shown.pixelColor(shown.width() - 1, shown.height() - 1), expected[i].colour);
        const QImage stored = decodeImageBytes(QByteArray::fromBase64(image->ImageData));
        ASSERT_EQ(stored.size(), expected[i].size);
        EXPECT_EQ(stored.pixelColor(0, 0), expected[i].colour);
    }
    EXPECT_EQ(active().activePart, 1);
}

// A file cut short inside its last layer's pixels brings the layers it holds, and says that it
// is damaged and which layers came in.
TEST_F(PsdImportTest, AFileCutShortBringsWhatItHoldsAndSaysSo)
{
    psdtest::TestDocument doc;
    doc.width = 20;
    doc.height = 20;
    // The layers' pixels are written in this order, so the arm's come last and are the ones that a
    // cut at the end of the file destroys.
    doc.layers = {psdtest::solidLayer("Body", 0, 0, 10, 10, 200, 10, 30),
                  psdtest::solidLayer("Arm", 10, 10, 20, 20, 0, 0, 250)};
    const QByteArray whole = psdtest::writePsd(doc);
    // The longest cut that loses the arm: its pixels (4 planes of 2 + 100 bytes), the global mask
    // length and the merged image's compression come last in the file.
    const QByteArray cut = whole.left(whole.size() - 2 - 4 - 4 * 102);
    const QString path = vktest::testTempDir() + QStringLiteral("/cut.psd");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(cut);
    file.close();

    d.importPsdToActiveCharacter(path);
    ASSERT_EQ(d.characters.size(), 1u);
    ASSERT_EQ(active().parts.size(), 1u);
    EXPECT_EQ(active().parts[0].name, "Body");
    EXPECT_EQ(warnings(), QStringList{"Import Photoshop File: “cut.psd” is damaged: only part of "
                                      "it could be read.\n\nThese layers came in:\nBody"});

    // The whole file says nothing of the kind.
    messages.clear();
    // Opening for writing alone empties the file first, so the whole document replaces the cut one
    // under the same name instead of being added to it.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(whole);
    file.close();
    d.importPsdToActiveCharacter(path);
    EXPECT_TRUE(warnings().isEmpty()) << warnings().join("; ").toStdString();
}

TEST_F(PsdImportTest, EachStageShowsProgressAfterASecondAndCancelLeavesTheSceneAsItWas)
{
    const QString path = writeTwoLayerFile();
    ASSERT_FALSE(path.isEmpty());
    struct Case
    {
        const char* name;
        PsdImportStage stage;
        int maximum; // of the progress bar once shown: 0 while the count is not known yet
    };
    // The read is held before it counts its layers; the encoding knows its two frames at once.
    const Case cases[] = {{"reading", PsdImportStage::Reading, 0},
                          {"encoding", PsdImportStage::Encoding, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DirectorSnapshot before = takeDirectorSnapshot(d);
        // Set on the window's thread and read on the worker's, hence atomic.
        std::atomic<bool> release{false};
        bool shownEarly = false;
        QString title;
        QString cancelText;
        // Starts at -1 because 0 is an expected value: a window that was never seen cannot pass
        // for one with an unknown count.
        int maximum = -1;
        bool cancelled = false;
        // The worker is held at the start of the stage; meanwhile the window's own thread turns
        // its event loop, where the clock is moved on and the progress window answered.
        psdImportStageStarting = [&](PsdImportStage stage) {
            // The hook runs for both stages. The one not under test goes straight on, so in the
            // encoding case the reading finishes first.
            if (stage != c.stage)
                return;
            // The hook is on the worker, which must not touch widgets. The queued call hands the
            // lambda to the thread of qApp, where the import keeps handling events while it waits.
            QMetaObject::invokeMethod(
                qApp,
                [&] {
                    // One millisecond short of the delay nothing may show; the next millisecond
                    // reaches it. The test's own clock makes this exact, with no real waiting.
                    vktest::clock().advance(kPsdImportProgressDelayMs - 1);
                    shownEarly = visibleProgressWindow() != nullptr;
                    vktest::clock().advance(1);
                    if (QProgressDialog* progress = visibleProgressWindow()) {
                        title = progress->windowTitle();
                        maximum = progress->maximum();
                        if (auto* button = progress->findChild<QPushButton*>()) {
                            cancelText = button->text();
                            // Clicked while the worker is still held, so the cancel is in place
                            // before the stage gets any further.
                            button->click();
                            cancelled = true;
                        }
                    }
                    // Outside the checks above on purpose: if no window or button was found, the
                    // worker must still be let go, or the test would hang instead of failing.
                    release = true;
                },
                Qt::QueuedConnection);
            while (!release)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        };
        d.importPsdToActiveCharacter(path);
        // The hook refers to variables of this turn of the loop, so it has to be removed before
        // they go out of scope.
        psdImportStageStarting = nullptr;

        EXPECT_FALSE(shownEarly) << "shown before a second";
        EXPECT_TRUE(cancelled) << "no progress window with a Cancel button after a second";
        EXPECT_EQ(title, QStringLiteral("Import Photoshop File"));
        EXPECT_EQ(cancelText, QStringLiteral("Cancel"));
        EXPECT_EQ(maximum, c.maximum);
        EXPECT_EQ(visibleProgressWindow(), nullptr) << "the progress window goes with the stage";
        // Covers the whole state, not just the characters: no clip or image may stay behind from a
        // stage that had already finished when the second one was cancelled.
        EXPECT_TRUE(sameDirectorState(before, takeDirectorSnapshot(d)))
            << "a cancelled import changed the scene";
        EXPECT_TRUE(d.characters.empty());
        EXPECT_TRUE(warnings().isEmpty()) << warnings().join("; ").toStdString();
    }
    // Nothing is left held: the same file then imports in full.
    d.importPsdToActiveCharacter(path);
    ASSERT_EQ(d.characters.size(), 1u);
    EXPECT_EQ(active().parts.size(), 2u);
}

// A stage that runs out of memory on its worker, or whose worker the system will not start, ends
// as a cancelled one does, and the person is told why; the same file then imports in full. Either
// used to end the program.
TEST_F(PsdImportTest, AStageThatFailsOnItsWorkerIsToldAndLeavesTheSceneAsItWas)
{
    const QString path = writeTwoLayerFile();
    ASSERT_FALSE(path.isEmpty());
    for (const PsdImportStage failing : {PsdImportStage::Reading, PsdImportStage::Encoding}) {
        SCOPED_TRACE(int(failing));
        const DirectorSnapshot before = takeDirectorSnapshot(d);
        messages.clear();
        // Thrown on the worker's thread, where an exception that leaves the thread's function
        // would end the program. The import has to catch it there and carry the reason over to the
        // window's thread.
        psdImportStageStarting = [&](PsdImportStage stage) {
            if (stage == failing)
                throw std::bad_alloc();
        };
        d.importPsdToActiveCharacter(path);
        psdImportStageStarting = nullptr;
        EXPECT_TRUE(sameDirectorState(before, takeDirectorSnapshot(d)));
        EXPECT_TRUE(d.characters.empty());
        EXPECT_EQ(visibleProgressWindow(), nullptr);
        EXPECT_EQ(warnings(), QStringList{QStringLiteral(
                                  "Import Photoshop File: The import stopped before its end and "
                                  "changed nothing.\n\nThere was not enough memory.")});
    }
    // The system will start no thread for the stage at all.
    {
        const DirectorSnapshot before = takeDirectorSnapshot(d);
        messages.clear();
        // Stands in for starting a thread and throws what std::thread throws when the system has
        // none to give. It is in force for this block, so the import after it gets its threads
        // again.
        const ScopedParallelThreadStarter noThreads([](std::function<void()>) -> std::thread {
            throw std::system_error(
                std::make_error_code(std::errc::resource_unavailable_try_again));
        });
        d.importPsdToActiveCharacter(path);
        EXPECT_TRUE(sameDirectorState(before, takeDirectorSnapshot(d)));
        EXPECT_TRUE(d.characters.empty());
        EXPECT_EQ(warnings(), QStringList{QStringLiteral(
                                  "Import Photoshop File: The import stopped before its end and "
                                  "changed nothing.\n\nThe system would start no further "
                                  "thread.")});
    }
    messages.clear();
    d.importPsdToActiveCharacter(path);
    ASSERT_EQ(d.characters.size(), 1u);
    EXPECT_EQ(active().parts.size(), 2u);
    EXPECT_TRUE(warnings().isEmpty()) << warnings().join("; ").toStdString();
}

namespace {

// A painted layer: colour and alpha change from pixel to pixel, as in artwork, so the stored
// picture must keep every one. Alpha stays at 40 or more, so the reader keeps the whole rectangle.
QRgb paintedPixel(int canvasX, int canvasY)
{
    return qRgba((canvasX * 7) & 255, (canvasY * 3) & 255, (canvasX ^ canvasY) & 255,
                 40 + (canvasX + 2 * canvasY) % 216);
}

psdtest::TestLayer paintedLayer(const std::string& name, const QRect& r, psdtest::Compression c)
{
    psdtest::TestLayer layer;
    layer.name = name;
    layer.left = r.left();
    layer.top = r.top();
    // QRect::right() is the last column inside the rectangle, one less than the exclusive edge the
    // file wants, so the edge is computed from the width; the bottom is treated the same way.
    layer.right = r.left() + r.width();
    layer.bottom = r.top() + r.height();
    // A QRgb holds alpha, red, green and blue from the high byte down. The shift brings the wanted
    // byte to the bottom and the cast drops the rest.
    const auto channel = [&](int16_t type, int shift) {
        return psdtest::TestChannel{
            type,
            psdtest::plane8(r.width(), r.height(),
                            [&](int x, int y) {
                                return uint8_t(paintedPixel(r.left() + x, r.top() + y) >> shift);
                            }),
            c};
    };
    // Channel type -1 is the transparency; 0, 1 and 2 are red, green and blue.
    layer.channels = {channel(-1, 24), channel(0, 16), channel(1, 8), channel(2, 0)};
    return layer;
}

// The first pixel of `image` that differs from the painted layer at `bounds`, or an empty text.
QString differenceFromPainted(const QImage& picture, const QRect& bounds)
{
    // Brought to plain, not premultiplied, ARGB so that pixels compare exactly. A picture that
    // failed to decode stays null and is reported as "size 0x0" by the check that follows.
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    if (image.size() != bounds.size())
        return QStringLiteral("size %1x%2").arg(image.width()).arg(image.height());
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != paintedPixel(bounds.left() + x, bounds.top() + y))
                return QStringLiteral("pixel (%1, %2)").arg(x).arg(y);
    return QString();
}

} // namespace

TEST_F(PsdImportTest, PartsBuiltFromAFileKeepTheirPixelsThroughASaveAndAnOpen)
{
    // On a 1,200 x 1,200 canvas: a large painted layer whose rows are encoded in several bands,
    // and a small one; both semi-transparent, so that colour under low alpha must survive.
    const QRect arm(10, 20, 1000, 1100);
    const QRect hand(1100, 5, 30, 40);
    psdtest::TestDocument doc;
    doc.width = 1200;
    doc.height = 1200;
    doc.layers = {paintedLayer("Arm", arm, psdtest::ZipPredicted),
                  paintedLayer("Hand", hand, psdtest::Rle)};
    const QString psdPath = vktest::testTempDir() + QStringLiteral("/painted.psd");
    {
        // The block closes the file, and so writes out its buffer, before the import reads it.
        QFile file(psdPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(psdtest::writePsd(doc));
    }
    d.importPsdToActiveCharacter(psdPath);
    EXPECT_TRUE(warnings().isEmpty()) << warnings().join("; ").toStdString();
    ASSERT_EQ(d.characters.size(), 1u);
    ASSERT_EQ(active().parts.size(), 2u);

    struct Expected
    {
        QString name;
        QRect bounds; // on the canvas
    };
    const Expected expected[] = {{QStringLiteral("Arm"), arm}, {QStringLiteral("Hand"), hand}};
    // Run twice, after the import and after the reopening, so both states are held to the same
    // standard. An ASSERT that fails in here leaves just the lambda, not the test.
    const auto checkParts = [&](const char* when, bool onlyTheirFiles) {
        SCOPED_TRACE(when);
        ASSERT_EQ(d.characters.size(), 1u);
        ASSERT_EQ(active().parts.size(), 2u);
        for (std::size_t i = 0; i < 2; ++i) {
            SCOPED_TRACE(i);
            const CharacterPart& part = active().parts[i];
            EXPECT_EQ(part.name, expected[i].name);
            // The canvas centred on the origin: (-600, -600).
            EXPECT_EQ(part.artBounds, QRectF(expected[i].bounds.translated(-600, -600)));
            const Figure& figure = figureOf(part);
            EXPECT_EQ(figure.location + part.offset,
                      QPointF(part.artBounds.center().x(), part.artBounds.top()));
            const Image* image = partImage(d, figure);
            ASSERT_NE(image, nullptr);
            const QByteArray file = QByteArray::fromBase64(image->ImageData);
            EXPECT_EQ(differenceFromPainted(decodeImageBytes(file), expected[i].bounds), QString())
                << "the stored picture";
            EXPECT_EQ(image->contentHash(),
                      QString::fromLatin1(
                          QCryptographicHash::hash(file, QCryptographicHash::Sha1).toHex()));
            // The parts keep only their files until they are looked at, and know their size.
            if (onlyTheirFiles) {
                // These two checks must stand ahead of toImage() below: looking at the picture is
                // what decodes it, and after that they could no longer tell what the import had
                // left.
                EXPECT_TRUE(image->pixmap.holdsEncoded());
                EXPECT_FALSE(image->pixmap.isDecoded()) << "the import kept decoded pixels";
            }
            EXPECT_EQ(image->pixmap.size(), expected[i].bounds.size());
            ASSERT_FALSE(image->pixmap.isNull());
            // The pixmap holds premultiplied colour: compare with the painted pixels in that form.
            QImage painted(expected[i].bounds.size(), QImage::Format_ARGB32);
            for (int y = 0; y < painted.height(); ++y)
                for (int x = 0; x < painted.width(); ++x)
                    painted.setPixel(
                        x, y,
                        paintedPixel(expected[i].bounds.left() + x, expected[i].bounds.top() + y));
            // Premultiplying rounds: red 71 at alpha 40 is held as 11 and would come back as 70.
            // Both sides go through the same conversion, so this loss does not show as a
            // difference, while the stored file is compared exactly above.
            EXPECT_TRUE(
                image->pixmap.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied) ==
                painted.convertToFormat(QImage::Format_ARGB32_Premultiplied))
                << "the shown pixels";
        }
    };
    checkParts("as imported", true);

    const QString project = vktest::testTempDir() + QStringLiteral("/painted.vkproj");
    ASSERT_TRUE(d.saveProjectTo(project));
    // Opened again as a fresh project, from a copy (the open project's own path is not reopened).
    d.characters.clear();
    // The lists are emptied so that what checkParts finds afterwards can only have come from the
    // project file.
    d.groups.clear();
    d.images.clear();
    d.imageGroups.clear();
    d.sceneModified = false;
    // An answer lies ready in case opening asks about unsaved changes.
    vktest::userMessages().saveAnswers = {UserMessages::SaveAnswer::Discard};
    const QString copy = vktest::testTempDir() + QStringLiteral("/painted-copy.vkproj");
    ASSERT_TRUE(QFile::copy(project, copy));
    ASSERT_TRUE(d.openProject(copy));
    // Opened, the parts again keep only their files until they are looked at.
    checkParts("opened again", true);
}

// A frame set read from a file: each key is the union of the folder's layers, showing its layer's
// pixels, exactly as the file holds them, where the layer stood, and nothing elsewhere. Layers
// that fill the union as they stand and layers that must be placed on it both keep every pixel.
TEST_F(PsdImportTest, AFrameSetFromAFileKeepsEachLayersPixelsInItsPlace)
{
    struct Case
    {
        const char* name;
        QRect top, bottom; // the folder's two layers
    };
    const Case cases[] = {
        {"apart", QRect(30, 40, 200, 120), QRect(150, 100, 90, 300)},
        {"on one rectangle", QRect(20, 10, 300, 200), QRect(20, 10, 300, 200)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Another name for the fixture's own Director, not a new one, which is why its lists are
        // cleared at the start of each case. With a character left over from the first case, the
        // second would add to it.
        Director& fresh = d;
        fresh.characters.clear();
        fresh.groups.clear();
        fresh.images.clear();
        fresh.imageGroups.clear();
        psdtest::TestDocument doc;
        doc.width = 400;
        doc.height = 450;
        // The file lists layers from the bottom up: the divider that closes the folder, the lower
        // layer, the upper layer, and last the folder's own record with its name.
        doc.layers = {psdtest::divider(), paintedLayer("Closed", c.bottom, psdtest::ZipPredicted),
                      paintedLayer("Open", c.top, psdtest::Rle), psdtest::folder("Blink")};
        const QString path = vktest::testTempDir() + QStringLiteral("/blink.psd");
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(psdtest::writePsd(doc));
        }
        fresh.psdFrameSetChooser = [](const PsdImportResult& result, const QString&,
                                      std::vector<int>& chosen, QHash<int, std::vector<int>>&) {
            // EXPECT and not ASSERT, because ASSERT returns without a value and this lambda has to
            // return a bool.
            EXPECT_EQ(result.folders.size(), 1u);
            // The file's one folder has id 0. The orders are left untouched, so the keys follow
            // the file's own order from the top down.
            chosen = {0};
            return true;
        };
        fresh.importPsdToActiveCharacter(path);
        EXPECT_TRUE(warnings().isEmpty()) << warnings().join("; ").toStdString();
        ASSERT_EQ(fresh.characters.size(), 1u);
        const Character& character = fresh.characters.front();
        ASSERT_EQ(character.parts.size(), 1u);
        const CharacterPart& part = character.parts[0];
        // For "apart" the union is x 30 to 239 and y 40 to 399, that is 210 x 360. With the 400 x
        // 450 canvas centred on the origin its corner lands at (-170, -185).
        const QRect united = c.top.united(c.bottom);
        EXPECT_EQ(part.artBounds, QRectF(united.translated(-200, -225)));
        const int position = fresh.getGroupPosition(part.groupId);
        ASSERT_GE(position, 0);
        const Layer& layer = fresh.groups[std::size_t(position)].layers.at(0);
        ASSERT_EQ(layer.frames.size(), 2u);
        // The top-most layer is the first key.
        const QRect keyLayers[] = {c.top, c.bottom};
        for (int key = 0; key < 2; ++key) {
            SCOPED_TRACE(key);
            const Image* image = partImage(fresh, layer.frames.at(key).figures.at(0));
            ASSERT_NE(image, nullptr);
            EXPECT_FALSE(image->pixmap.isDecoded()) << "the import kept decoded pixels";
            const QByteArray file = QByteArray::fromBase64(image->ImageData);
            EXPECT_EQ(image->contentHash(),
                      QString::fromLatin1(
                          QCryptographicHash::hash(file, QCryptographicHash::Sha1).toHex()));
            const QImage stored = decodeImageBytes(file).convertToFormat(QImage::Format_ARGB32);
            ASSERT_EQ(stored.size(), united.size());
            // Differences are counted and checked once: with 210 x 360 = 75,600 pixels, a check
            // per pixel could bury the log in failures.
            int wrong = 0;
            for (int y = 0; y < stored.height(); ++y) {
                for (int x = 0; x < stored.width(); ++x) {
                    const QPoint canvas = united.topLeft() + QPoint(x, y);
                    // Outside the key's own layer all four channels must be 0. In the second case
                    // both layers fill the union, so there the transparent branch is not reached.
                    const QRgb expected = keyLayers[key].contains(canvas)
                                              ? paintedPixel(canvas.x(), canvas.y())
                                              : qRgba(0, 0, 0, 0);
                    wrong += stored.pixel(x, y) != expected;
                }
            }
            EXPECT_EQ(wrong, 0) << "pixels differ from the file's";
        }
    }
}

namespace {

// On Linux niceness belongs to the single thread, so the thread's id is passed instead of the
// process's. A higher value means a lower priority, up to 19.
int threadNiceness()
{
    return getpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)));
}

} // namespace

TEST_F(PsdImportTest, EachStageWorksBelowTheWindowsPriority)
{
    const QString path = writeTwoLayerFile();
    ASSERT_FALSE(path.isEmpty());
    const int window = threadNiceness();
    // At 19 there is no higher value left for a worker to take, so the comparison below could not
    // hold.
    if (window >= 19)
        GTEST_SKIP() << "the tests run at the lowest priority already";
    std::map<PsdImportStage, int> stageNiceness;
    // Runs on the stage's worker, so it is that thread's niceness that gets noted. The map is read
    // here after the import has returned.
    psdImportStageStarting = [&](PsdImportStage stage) { stageNiceness[stage] = threadNiceness(); };
    d.importPsdToActiveCharacter(path);
    psdImportStageStarting = nullptr;

    ASSERT_EQ(active().parts.size(), 2u);
    const std::pair<const char*, PsdImportStage> stages[] = {
        {"reading", PsdImportStage::Reading}, {"encoding", PsdImportStage::Encoding}};
    for (const auto& [name, stage] : stages) {
        SCOPED_TRACE(name);
        // Has to come before the lookup below: operator[] would insert 0 for a stage that never
        // ran, and under a window niceness below 0 that would pass.
        ASSERT_EQ(stageNiceness.count(stage), 1u) << "the stage did not run";
        EXPECT_GT(stageNiceness[stage], window);
    }
    // Lowering the priority must be confined to the worker, as an ordinary process may not be
    // allowed to raise it again.
    EXPECT_EQ(threadNiceness(), window) << "the window's own thread must keep its priority";
}
