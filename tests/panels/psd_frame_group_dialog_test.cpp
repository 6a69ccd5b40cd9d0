// The dialog that asks which folders of an imported Photoshop document become frame sets: its
// cards and loose drawings, the summary line, frame order by drag and drop, and its answer.
#include "panels/psd_frame_group_dialog.h"

#include "media/psd_import.h"
#include "media/psd_test_writer.h"

#include "common/test_support.h"

#include <QApplication>
#include <QDrag>
#include <QDropEvent>
#include <QFile>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// Builds an import result top of the stack first: every folder or drawing added lies below the
// ones added before it.
struct PsdDocumentBuilder
{
    PsdImportResult result;
    int nextRecord = 10000;

    int folder(const QString& name, int parent = -1, bool visible = true, bool candidate = true)
    {
        PsdFolder folder;
        folder.id = int(result.folders.size());
        folder.parentId = parent;
        folder.recordIndex = nextRecord--;
        folder.name = name;
        folder.visible = visible;
        folder.frameCandidate = candidate;
        result.folders.push_back(folder);
        if (parent < 0)
            result.rootFolderIds.push_back(folder.id);
        else
            result.folders[std::size_t(parent)].childFolderIds.push_back(folder.id);
        return folder.id;
    }

    int drawing(const QString& name, int folder = -1, bool visible = true,
                const QImage& image = QImage())
    {
        PsdPixelLayer pixel;
        pixel.id = int(result.pixels.size());
        pixel.folderId = folder;
        pixel.recordIndex = nextRecord--;
        pixel.name = name;
        pixel.visible = visible;
        pixel.image = image;
        result.pixels.push_back(pixel);
        if (folder < 0)
            result.rootPixelIds.push_back(pixel.id);
        else
            result.folders[std::size_t(folder)].pixelIds.push_back(pixel.id);
        return pixel.id;
    }
};

namespace {

QList<QLabel*> labelsWithText(const QWidget& root, const QString& text)
{
    QList<QLabel*> found;
    for (QLabel* label : root.findChildren<QLabel*>()) {
        if (label->text() == text)
            found << label;
    }
    return found;
}

int separatorCount(const QWidget& root)
{
    int count = 0;
    for (QFrame* frame : root.findChildren<QFrame*>()) {
        if (frame->frameShape() == QFrame::HLine)
            ++count;
    }
    return count;
}

QStringList texts(const std::vector<QLabel*>& labels)
{
    QStringList out;
    for (const QLabel* label : labels)
        out << label->text();
    return out;
}

// The pixel ids of a strip's thumbnails in layout order.
std::vector<int> stripOrder(const PsdFrameGroupDialog::FrameSet& set)
{
    std::vector<int> ids;
    for (int i = 0; i < set.stripLayout->count(); ++i) {
        if (QWidget* widget = set.stripLayout->itemAt(i)->widget())
            ids.push_back(widget->property("psdPixelId").toInt());
    }
    return ids;
}

// Delivers a drag over the strip and its drop as the window system would: the application
// hands a drop only to the widget that accepted the drag's entry.
bool dropOnStrip(FrameStrip* strip, const QByteArray& payload, int x)
{
    QMimeData mime;
    mime.setData(kPsdFrameMimeType, payload);
    QDragEnterEvent enter(QPoint(x, 40), Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    enter.setAccepted(false);
    QCoreApplication::sendEvent(strip, &enter);
    QDropEvent drop(QPointF(x, 40), Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    drop.setAccepted(false);
    QCoreApplication::sendEvent(strip, &drop);
    return drop.isAccepted();
}

bool enterStrip(FrameStrip* strip, const QByteArray& payload)
{
    QMimeData mime;
    mime.setData(kPsdFrameMimeType, payload);
    QDragEnterEvent enter(QPoint(10, 10), Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    enter.setAccepted(false);
    QCoreApplication::sendEvent(strip, &enter);
    return enter.isAccepted();
}

FrameStrip* stripOf(const PsdFrameGroupDialog::FrameSet& set)
{
    return qobject_cast<FrameStrip*>(set.stripLayout->parentWidget());
}

} // namespace

TEST(PsdFrameGroupDialog, TwoCandidateFoldersWithNothingLooseShowTwoCardsAndOneSeparator)
{
    PsdDocumentBuilder doc;
    const int eyes = doc.folder("Eyes");
    doc.drawing("open", eyes);
    doc.drawing("shut", eyes);
    const int mouth = doc.folder("Mouth");
    doc.drawing("a", mouth);
    doc.drawing("o", mouth);

    PsdFrameGroupDialog dialog(doc.result, "face.psd");
    ASSERT_EQ(dialog.sets.size(), 2u);
    EXPECT_EQ(dialog.sets[0].folderId, eyes);
    EXPECT_EQ(dialog.sets[1].folderId, mouth);
    EXPECT_EQ(dialog.looseCount, 0);
    EXPECT_EQ(separatorCount(dialog), 1);
    EXPECT_TRUE(labelsWithText(dialog, "Also in this file").isEmpty());
    EXPECT_EQ(labelsWithText(dialog, "face.psd").size(), 1);
    EXPECT_EQ(dialog.windowTitle(), "Import drawings");
    // Every card starts in parts mode.
    for (const auto& set : dialog.sets) {
        EXPECT_TRUE(set.asPartsButton->isChecked());
        EXPECT_FALSE(set.asFramesButton->isChecked());
        EXPECT_EQ(set.hintLabel->text(), "Each visible drawing becomes its own clip.");
    }
    EXPECT_TRUE(dialog.markedFolderIds().empty());
}

TEST(PsdFrameGroupDialog, CountLabelsSayHowManyDrawingsAndWhetherTheFolderIsHidden)
{
    PsdDocumentBuilder doc;
    const int hidden = doc.folder("Hands", -1, /*visible=*/false);
    for (int i = 0; i < 3; ++i)
        doc.drawing(QStringLiteral("hand %1").arg(i), hidden);
    const int single = doc.folder("");
    doc.drawing("only", single);

    PsdFrameGroupDialog dialog(doc.result, "hands.psd");
    ASSERT_EQ(dialog.sets.size(), 2u);
    EXPECT_EQ(labelsWithText(dialog, "3 drawings, folder is hidden").size(), 1);
    EXPECT_EQ(labelsWithText(dialog, "1 drawing").size(), 1);
    // A folder without a name is called "Untitled".
    EXPECT_EQ(dialog.sets[1].name, "Untitled");
}

// As parts, the drawings of a hidden folder are left out as the import leaves them out, though
// each drawing is shown on its own: with one loose drawing beside them, one clip comes in.
TEST(PsdFrameGroupDialog, AHiddenFoldersDrawingsAreLeftOutAsParts)
{
    PsdDocumentBuilder doc;
    const int hidden = doc.folder("Hands", -1, /*visible=*/false);
    for (int i = 0; i < 3; ++i)
        doc.drawing(QStringLiteral("hand %1").arg(i), hidden);
    doc.drawing("head");

    PsdFrameGroupDialog dialog(doc.result, "hands.psd");
    ASSERT_EQ(dialog.sets.size(), 1u);
    ASSERT_NE(dialog.sets[0].asPartsButton, nullptr);
    dialog.sets[0].asPartsButton->click();
    EXPECT_EQ(dialog.summaryText(), "The drawing comes in as its own clip.");
    for (QLabel* tag : dialog.sets[0].tagLabels)
        EXPECT_EQ(tag->text(), "Left out");
}

class PsdFrameGroupSummaryTest : public ::testing::Test
{
protected:
    // One card "Mouth" of four drawings, the third hidden, and two loose drawings.
    void SetUp() override
    {
        mouth = doc.folder("Mouth");
        doc.drawing("a", mouth);
        doc.drawing("e", mouth);
        doc.drawing("m", mouth, /*visible=*/false);
        doc.drawing("o", mouth);
        doc.drawing("head");
        doc.drawing("body");
    }

    PsdDocumentBuilder doc;
    int mouth = -1;
};

TEST_F(PsdFrameGroupSummaryTest, FollowsTheModeButtons)
{
    PsdFrameGroupDialog dialog(doc.result, "mouth.psd");
    ASSERT_EQ(dialog.sets.size(), 1u);
    EXPECT_EQ(dialog.looseCount, 2);
    EXPECT_EQ(dialog.sets[0].visibleCount, 3);
    EXPECT_EQ(dialog.summaryLabel->text(), "All 5 drawings come in as their own clips.");

    dialog.sets[0].asFramesButton->click();
    EXPECT_EQ(dialog.summaryLabel->text(), "Mouth (4 frames). 2 other drawings stay separate.");
    EXPECT_EQ(dialog.markedFolderIds(), std::vector<int>{mouth});
    EXPECT_EQ(dialog.sets[0].hintLabel->text(), "One clip, in this order. Drag to reorder.");

    dialog.sets[0].asPartsButton->click();
    EXPECT_EQ(dialog.summaryLabel->text(), "All 5 drawings come in as their own clips.");
    EXPECT_TRUE(dialog.markedFolderIds().empty());
}

TEST_F(PsdFrameGroupSummaryTest, HiddenFramesAreTaggedAndOnlyFramesAreNumbered)
{
    PsdFrameGroupDialog dialog(doc.result, "mouth.psd");
    const auto& set = dialog.sets[0];
    // The default order: top-most visible drawing first, then the rest top to bottom.
    EXPECT_EQ(set.frames, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(set.hidden, (std::vector<bool>{false, false, true, false}));
    EXPECT_EQ(texts(set.numberLabels), QStringList({"", "", "", ""}));
    EXPECT_EQ(texts(set.tagLabels), QStringList({"", "", "Left out", ""}));

    dialog.sets[0].asFramesButton->click();
    EXPECT_EQ(texts(set.numberLabels), QStringList({"1", "2", "3", "4"}));
    EXPECT_EQ(texts(set.tagLabels), QStringList({"", "", "Hidden", ""}));
}

// The sentence for every combination of frame sets and loose numbers.
TEST(PsdFrameGroupDialog, SummarySentencesCoverEveryCount)
{
    struct Case
    {
        int looseDrawings;
        bool asFrames;
        const char* expected;
    };
    const Case cases[] = {
        {0, false, "All 2 drawings come in as their own clips."},
        {0, true, "Lid (2 frames)."},
        {1, true, "Lid (2 frames). 1 other drawing stays separate."},
        {3, true, "Lid (2 frames). 3 other drawings stay separate."},
    };
    for (const Case& c : cases) {
        PsdDocumentBuilder doc;
        const int lid = doc.folder("Lid");
        doc.drawing("up", lid);
        doc.drawing("down", lid);
        for (int i = 0; i < c.looseDrawings; ++i)
            doc.drawing(QStringLiteral("loose %1").arg(i));
        PsdFrameGroupDialog dialog(doc.result, "lid.psd");
        if (c.asFrames)
            dialog.sets[0].asFramesButton->click();
        EXPECT_EQ(dialog.summaryText(), c.expected) << c.looseDrawings << " " << c.asFrames;
    }

    // Everything hidden, in parts mode: nothing comes in.
    PsdDocumentBuilder hidden;
    const int lid = hidden.folder("Lid");
    hidden.drawing("up", lid, false);
    hidden.drawing("down", lid, false);
    hidden.drawing("loose", -1, false);
    PsdFrameGroupDialog nothing(hidden.result, "hidden.psd");
    EXPECT_EQ(nothing.summaryText(), "Nothing visible will be imported. Hidden drawings stay out "
                                     "unless their folder is set to frames.");

    // One visible drawing in parts mode.
    PsdDocumentBuilder one;
    const int pair = one.folder("Pair");
    one.drawing("shown", pair);
    one.drawing("not shown", pair, false);
    PsdFrameGroupDialog single(one.result, "one.psd");
    EXPECT_EQ(single.summaryText(), "The drawing comes in as its own clip.");
}

// Loose drawings: visible, under visible folders only, and not directly in a candidate folder.
TEST(PsdFrameGroupDialog, LooseDrawingsLeaveOutHiddenOnesAndFrameCandidates)
{
    PsdDocumentBuilder doc;
    const int card = doc.folder("Card");
    doc.drawing("in card 1", card);
    doc.drawing("in card 2", card);
    const int nested = doc.folder("Nested", card, true, /*candidate=*/false);
    doc.drawing("below card", nested);
    const int hiddenFolder = doc.folder("Off", -1, /*visible=*/false, /*candidate=*/false);
    const int underHidden = doc.folder("Under off", hiddenFolder, true, false);
    doc.drawing("under hidden", underHidden);
    doc.drawing("hidden loose", -1, /*visible=*/false);
    doc.drawing("top level");
    const int inner = doc.folder("Inner card", nested);
    doc.drawing("inner 1", inner);
    doc.drawing("inner 2", inner);

    PsdFrameGroupDialog dialog(doc.result, "mixed.psd");
    ASSERT_EQ(dialog.sets.size(), 2u);
    // The walk reaches the inner card through the first card's subfolder.
    EXPECT_EQ(dialog.sets[0].name, "Card");
    EXPECT_EQ(dialog.sets[1].name, "Inner card");
    EXPECT_EQ(dialog.looseCount, 2); // "below card" and "top level"
    // Loose names are elided to the cell; their tooltips carry them whole.
    QStringList looseNames;
    for (QLabel* label : dialog.findChildren<QLabel*>()) {
        if (!label->toolTip().isEmpty())
            looseNames << label->toolTip();
    }
    EXPECT_EQ(looseNames, QStringList({"below card", "top level"}));
    EXPECT_EQ(labelsWithText(dialog, "Also in this file").size(), 1);
    // Two cards and the loose section: two separators.
    EXPECT_EQ(separatorCount(dialog), 2);
}

// Six loose drawings a row: the k-th (from 0) sits in row k / 6, column k % 6.
TEST(PsdFrameGroupDialog, LooseDrawingsFillTheGridSixToARow)
{
    PsdDocumentBuilder doc;
    for (int i = 0; i < 60; ++i)
        doc.drawing(QStringLiteral("d%1").arg(i));
    PsdFrameGroupDialog dialog(doc.result, "many.psd");
    EXPECT_EQ(dialog.looseCount, 60);

    QGridLayout* grid = dialog.findChild<QGridLayout*>();
    ASSERT_NE(grid, nullptr);
    const auto cellOf = [&](const QString& name) {
        for (int i = 0; i < grid->count(); ++i) {
            QWidget* cell = grid->itemAt(i)->widget();
            for (QLabel* label : cell->findChildren<QLabel*>()) {
                if (label->toolTip() == name) {
                    int row = -1, column = -1, rows = 0, columns = 0;
                    grid->getItemPosition(i, &row, &column, &rows, &columns);
                    return std::pair{row, column};
                }
            }
        }
        return std::pair{-1, -1};
    };
    EXPECT_EQ(cellOf("d0"), std::pair(0, 0));
    EXPECT_EQ(cellOf("d5"), std::pair(0, 5));
    EXPECT_EQ(cellOf("d6"), std::pair(1, 0));
    EXPECT_EQ(cellOf("d54"), std::pair(9, 0));
    EXPECT_EQ(cellOf("d56"), std::pair(9, 2));
}

// The thumbnail: the drawing fitted and centred on a checkerboard of 4-pixel cells.
TEST(PsdFrameGroupDialog, ThumbnailsFitTheDrawingOnACheckerboard)
{
    PsdDocumentBuilder doc;
    const int folder = doc.folder("Tall");
    QImage tall(10, 20, QImage::Format_ARGB32);
    tall.fill(Qt::red);
    doc.drawing("tall", folder, true, tall);
    doc.drawing("empty", folder);
    PsdFrameGroupDialog dialog(doc.result, "tall.psd");
    ASSERT_EQ(dialog.devicePixelRatioF(), 1.0);

    const auto imageOf = [&](int frame) {
        QWidget* thumb = dialog.sets[0].stripLayout->itemAt(frame)->widget();
        return thumb->findChild<QLabel*>("thumb")->pixmap().toImage();
    };
    const QImage drawn = imageOf(0);
    ASSERT_EQ(drawn.size(), QSize(72, 72));
    // 10 x 20 fits 72 x 72 as 36 x 72, left edge at (72 - 36) / 2 = 18.
    EXPECT_EQ(drawn.pixelColor(18, 0), QColor(Qt::red));
    EXPECT_EQ(drawn.pixelColor(53, 71), QColor(Qt::red));
    EXPECT_EQ(drawn.pixelColor(17, 0), QColor(255, 255, 255)); // cell (4, 0): even
    EXPECT_EQ(drawn.pixelColor(54, 0), QColor(214, 214, 214)); // cell (13, 0): odd
    const QImage empty = imageOf(1);
    EXPECT_EQ(empty.pixelColor(0, 0), QColor(255, 255, 255));
    EXPECT_EQ(empty.pixelColor(4, 0), QColor(214, 214, 214));
    EXPECT_EQ(empty.pixelColor(4, 4), QColor(255, 255, 255));
}

// Read from a file, the layers are held encoded: the thumbnails come from the reader's own, a
// large layer's as well as a small one's.
TEST(PsdFrameGroupDialog, ThumbnailsOfAFileReadFromDiskShowItsLayers)
{
    psdtest::TestDocument doc;
    doc.width = 1200;
    doc.height = 1400;
    doc.layers = {
        psdtest::divider(),
        psdtest::solidLayer("small", 5, 5, 25, 15, 0, 0, 255, 255, psdtest::Rle),
        psdtest::solidLayer("large", 0, 0, 600, 1200, 255, 0, 0, 255, psdtest::ZipPredicted),
        psdtest::folder("Tall")};
    const QString path = vktest::testTempDir() + QStringLiteral("/thumbs.psd");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(psdtest::writePsd(doc));
    }
    const PsdImportResult result = importPsdLayers(path);
    ASSERT_TRUE(result.errorText.isEmpty()) << result.errorText.toStdString();
    ASSERT_EQ(result.pixels.size(), 2u);
    for (const PsdPixelLayer& layer : result.pixels)
        ASSERT_TRUE(layer.image.isNull()) << "the reader kept decoded pixels";
    PsdFrameGroupDialog dialog(result, "thumbs.psd");
    ASSERT_EQ(dialog.devicePixelRatioF(), 1.0);
    ASSERT_EQ(dialog.sets.size(), 1u);
    const auto imageOf = [&](int frame) {
        QWidget* thumb = dialog.sets[0].stripLayout->itemAt(frame)->widget();
        return thumb->findChild<QLabel*>("thumb")->pixmap().toImage();
    };
    // The top-most layer is the first frame. 600 x 1200 fits 72 x 72 as 36 x 72 from x = 18;
    // 20 x 10 as 72 x 36 from y = 18.
    const QImage large = imageOf(0);
    ASSERT_EQ(large.size(), QSize(72, 72));
    EXPECT_EQ(large.pixelColor(36, 36), QColor(Qt::red));
    EXPECT_EQ(large.pixelColor(20, 2), QColor(Qt::red));
    EXPECT_EQ(large.pixelColor(2, 36), QColor(214, 214, 214)); // cell (0, 9): odd
    const QImage small = imageOf(1);
    ASSERT_EQ(small.size(), QSize(72, 72));
    EXPECT_EQ(small.pixelColor(36, 36), QColor(Qt::blue));
    EXPECT_EQ(small.pixelColor(2, 20), QColor(Qt::blue));
    EXPECT_EQ(small.pixelColor(36, 2), QColor(214, 214, 214)); // cell (9, 0): odd
}

class PsdFrameDragTest : public ::testing::Test
{
protected:
    // One card of A, B, C, D (pixel ids 0 to 3), laid out in a shown dialog.
    void SetUp() override
    {
        const int folder = doc.folder("Blink");
        for (const char* name : {"A", "B", "C", "D"})
            doc.drawing(name, folder);
        build();
    }

    // A fresh dialog of the document.
    void build()
    {
        dialog = std::make_unique<PsdFrameGroupDialog>(doc.result, "blink.psd");
        dialog->show();
        QCoreApplication::processEvents();
        strip = stripOf(dialog->sets[0]);
        ASSERT_NE(strip, nullptr);
    }

    QString order() const
    {
        QString names;
        for (int id : dialog->sets[0].frames)
            names += QChar('A' + id);
        return names;
    }

    PsdDocumentBuilder doc;
    std::unique_ptr<PsdFrameGroupDialog> dialog;
    FrameStrip* strip = nullptr;
};

TEST_F(PsdFrameDragTest, ThumbnailsSitSeventyTwoPixelsWideTenApart)
{
    const int centres[] = {35, 117, 199, 281};
    for (int i = 0; i < 4; ++i) {
        const QRect g = dialog->sets[0].stripLayout->itemAt(i)->widget()->geometry();
        EXPECT_EQ((g.left() + g.right()) / 2, centres[i]) << i;
    }
}

// A drop lands before the first thumbnail whose centre is at or right of the drop point, the
// dragged frame's own place not counted; right of every centre, it ends last.
TEST_F(PsdFrameDragTest, DropsMoveTheFrameToTheGapUnderThePointer)
{
    struct Case
    {
        char frame;
        int x;
        const char* expected;
    };
    const Case cases[] = {
        {'D', 60, "ADBC"},  {'D', 0, "DABC"},   {'D', 400, "ABCD"}, {'D', 282, "ABCD"},
        {'A', 250, "BCAD"}, {'A', 150, "BACD"}, {'A', 282, "BCDA"}, {'B', 10, "BACD"},
        {'C', 117, "ACBD"}, {'A', 20, "ABCD"},
    };
    for (const Case& c : cases) {
        build();
        const bool accepted = dropOnStrip(strip, encodePsdFramePayload(0, c.frame - 'A'), c.x);
        EXPECT_TRUE(accepted) << c.frame << "@" << c.x;
        EXPECT_EQ(order(), c.expected) << c.frame << "@" << c.x;
        // The strip, the numbers and the answer follow the same order.
        EXPECT_EQ(stripOrder(dialog->sets[0]), dialog->sets[0].frames);
        EXPECT_EQ(dialog->frameOrder(dialog->sets[0].folderId), dialog->sets[0].frames);
    }
}

TEST_F(PsdFrameDragTest, MovedFramesKeepTheirLabelsAndAreRenumbered)
{
    doc.result.pixels[1].visible = false; // B hidden
    build();
    dialog->sets[0].asFramesButton->click();
    ASSERT_TRUE(dropOnStrip(strip, encodePsdFramePayload(0, 1), 400));
    EXPECT_EQ(order(), "ACDB");
    EXPECT_EQ(dialog->sets[0].hidden, (std::vector<bool>{false, false, false, true}));
    EXPECT_EQ(texts(dialog->sets[0].numberLabels), QStringList({"1", "2", "3", "4"}));
    EXPECT_EQ(texts(dialog->sets[0].tagLabels), QStringList({"", "", "", "Hidden"}));
    // Moves change no count: the summary stays.
    EXPECT_EQ(dialog->summaryText(), "Blink (4 frames).");
}

TEST_F(PsdFrameDragTest, FramesOfOtherCardsAndOtherDataAreRefused)
{
    EXPECT_TRUE(enterStrip(strip, encodePsdFramePayload(0, 3)));
    EXPECT_FALSE(enterStrip(strip, encodePsdFramePayload(1, 3)));
    EXPECT_FALSE(dropOnStrip(strip, encodePsdFramePayload(1, 3), 60));
    EXPECT_FALSE(dropOnStrip(strip, QByteArray("\0\0\0", 3), 60));
    EXPECT_FALSE(enterStrip(strip, QByteArray("\0\0\0", 3)));
    QMimeData text;
    text.setText("D");
    QDragEnterEvent enter(QPoint(60, 40), Qt::MoveAction, &text, Qt::LeftButton, Qt::NoModifier);
    enter.setAccepted(false);
    QCoreApplication::sendEvent(strip, &enter);
    EXPECT_FALSE(enter.isAccepted());
    EXPECT_EQ(order(), "ABCD");
}

TEST_F(PsdFrameDragTest, MoveFrameIgnoresIndexesItCannotHonour)
{
    const int bad[][3] = {{1, 0, 1}, {0, -1, 1}, {0, 1, -1}, {0, 4, 0}, {0, 0, 4}, {0, 2, 2}};
    for (const auto& b : bad) {
        dialog->moveFrame(b[0], b[1], b[2]);
        EXPECT_EQ(order(), "ABCD") << b[0] << b[1] << b[2];
    }
    EXPECT_TRUE(dialog->frameOrder(12345).empty());
}

TEST(PsdFramePayload, IsTwoBigEndianIntegers)
{
    EXPECT_EQ(encodePsdFramePayload(1, 258), QByteArray("\0\0\0\1\0\0\1\2", 8));
    int set = 0, pixel = 0;
    ASSERT_TRUE(decodePsdFramePayload(QByteArray("\0\0\0\2\xff\xff\xff\xfe", 8), &set, &pixel));
    EXPECT_EQ(set, 2);
    EXPECT_EQ(pixel, -2);
    EXPECT_FALSE(decodePsdFramePayload(QByteArray("\0\0\0\2\0", 5), &set, &pixel));
}

// A drag starts only once the pointer moved the start-drag distance with the left button held.
TEST_F(PsdFrameDragTest, ADragStartsAfterTheStartDragDistance)
{
    struct Started
    {
        QByteArray payload;
        QPoint hotSpot;
        QSize pixmapSize;
        Qt::DropActions actions;
    };
    std::vector<Started> started;
    FrameThumb::setDragRunner([&](QDrag& drag, Qt::DropActions actions) {
        started.push_back({drag.mimeData()->data(kPsdFrameMimeType), drag.hotSpot(),
                           drag.pixmap().size(), actions});
        return Qt::MoveAction;
    });
    auto* thumb = qobject_cast<FrameThumb*>(dialog->sets[0].stripLayout->itemAt(2)->widget());
    ASSERT_NE(thumb, nullptr);
    const int distance = QApplication::startDragDistance();
    const auto send = [&](QEvent::Type type, QPointF at, Qt::MouseButton button,
                          Qt::MouseButtons held) {
        QMouseEvent event(type, at, thumb->mapToGlobal(at), button, held, Qt::NoModifier);
        QCoreApplication::sendEvent(thumb, &event);
    };
    send(QEvent::MouseButtonPress, QPointF(30, 30), Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(thumb->pressPos, QPoint(30, 30));
    send(QEvent::MouseMove, QPointF(30 + distance - 1, 30), Qt::NoButton, Qt::LeftButton);
    EXPECT_TRUE(started.empty());
    // Without the left button held nothing starts, however far the pointer goes.
    send(QEvent::MouseMove, QPointF(30 + 5 * distance, 30), Qt::NoButton, Qt::NoButton);
    EXPECT_TRUE(started.empty());
    send(QEvent::MouseMove, QPointF(30, 30 + distance), Qt::NoButton, Qt::LeftButton);
    FrameThumb::setDragRunner({});
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].payload, encodePsdFramePayload(0, 2));
    EXPECT_EQ(started[0].pixmapSize, QSize(72, 72));
    EXPECT_EQ(started[0].hotSpot, QPoint(36, 36));
    EXPECT_EQ(started[0].actions, Qt::DropActions(Qt::MoveAction));
}

// The modal question as the import asks it: Cancel leaves the caller's lists alone, Import
// hands back the frame sets and their orders.
TEST(ChoosePsdFrameGroups, CancelLeavesTheOutputsAndImportFillsThem)
{
    PsdDocumentBuilder doc;
    const int eyes = doc.folder("Eyes");
    doc.drawing("open", eyes);
    doc.drawing("half", eyes);
    doc.drawing("shut", eyes);
    const int mouth = doc.folder("Mouth");
    doc.drawing("a", mouth);
    doc.drawing("o", mouth);

    std::vector<int> chosen{99};
    QHash<int, std::vector<int>> orders{{99, {1, 2}}};
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<PsdFrameGroupDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->sets[0].asFramesButton->click();
        dialog->reject();
    });
    EXPECT_FALSE(choosePsdFrameGroups(nullptr, doc.result, "face.psd", chosen, orders));
    EXPECT_EQ(chosen, std::vector<int>{99});
    EXPECT_EQ(orders.size(), 1);
    EXPECT_EQ(orders.value(99), (std::vector<int>{1, 2}));

    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<PsdFrameGroupDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->sets[1].asFramesButton->click();
        dialog->moveFrame(1, 1, 0);
        const auto buttons = dialog->findChildren<QPushButton*>();
        for (QPushButton* button : buttons) {
            if (button->text() == "Import")
                button->click();
        }
    });
    EXPECT_TRUE(choosePsdFrameGroups(nullptr, doc.result, "face.psd", chosen, orders));
    EXPECT_EQ(chosen, std::vector<int>{mouth});
    ASSERT_EQ(orders.size(), 1);
    EXPECT_EQ(orders.value(mouth), (std::vector<int>{4, 3}));
}

// Links a damaged file could hold: a folder inside itself, ids past the end. Each folder is walked
// once and unknown ids are skipped.
TEST(PsdFrameGroupDialog, DamagedFolderLinksAreWalkedOnceAndUnknownIdsSkipped)
{
    PsdDocumentBuilder doc;
    const int loop = doc.folder("Loop");
    doc.drawing("one", loop);
    doc.drawing("two", loop);
    doc.result.folders[std::size_t(loop)].childFolderIds.push_back(loop);
    doc.result.folders[std::size_t(loop)].childFolderIds.push_back(77);
    doc.result.rootFolderIds.push_back(-3);
    doc.result.rootPixelIds.push_back(500);
    doc.drawing("loose");

    PsdFrameGroupDialog dialog(doc.result, "damaged.psd");
    ASSERT_EQ(dialog.sets.size(), 1u);
    EXPECT_EQ(dialog.sets[0].frames.size(), 2u);
    EXPECT_EQ(dialog.looseCount, 1);
    EXPECT_EQ(dialog.summaryText(), "All 3 drawings come in as their own clips.");
}
