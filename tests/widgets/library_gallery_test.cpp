// The thumbnail gallery, offscreen: its grid under headings, the search filter, the mouse and
// arrow keys, tooltips, and the shared playback on the manual clock.
#include "widgets/library_gallery.h"

#include "seams/manual_clock.h"

#include "common/test_support.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHelpEvent>
#include <QPalette>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextDocument>
#include <QToolTip>

#include <vector>

namespace {

using Item = LibraryGallery::Item;

Item cell(int key, const char* label, float seconds = 0.0f)
{
    return Item{key, QString::fromUtf8(label), QString(), QString(), seconds};
}

Item heading(const char* label)
{
    return Item{-1, QString::fromUtf8(label), QString(), QString(), 0.0f};
}

std::vector<Item> cells(int count)
{
    std::vector<Item> items;
    for (int i = 0; i < count; ++i)
        items.push_back(cell(i, "Cell"));
    return items;
}

// The spots of the cells (not headings) of a layout, by key.
QRect cellRect(const LibraryGallery& g, int width, int key)
{
    for (const LibraryGallery::Spot& s : g.layoutSpots(width))
        if (!s.heading && g.cells()[std::size_t(s.index)].key == key)
            return s.cell;
    return QRect();
}

std::vector<QPixmap> frames(int count)
{
    return std::vector<QPixmap>(std::size_t(count), QPixmap(8, 8));
}

// Counts the paint events a widget receives.
struct PaintCounter : QObject
{
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// ---- layout ------------------------------------------------------------------------------------

TEST(LibraryGalleryLayout, FourCellsARowAtWidth200)
{
    LibraryGallery g;
    g.setItems(cells(5));
    const std::vector<LibraryGallery::Spot> spots = g.layoutSpots(200);
    ASSERT_EQ(spots.size(), 5u);
    // (200 - 22) / 4 = 44 wide; 44 + 16 = 60 high; columns 44 + 6 apart from x = 2.
    const int xs[] = {2, 52, 102, 152};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(spots[std::size_t(i)].cell, QRect(xs[i], 2, 44, 60));
        EXPECT_EQ(spots[std::size_t(i)].thumb, QRect(xs[i] + 2, 4, 40, 40));
        EXPECT_EQ(spots[std::size_t(i)].label, QRect(xs[i] + 4, 44, 36, 16));
        EXPECT_FALSE(spots[std::size_t(i)].heading);
    }
    // The second row is 44 + 22 = 66 lower.
    EXPECT_EQ(spots[4].cell, QRect(2, 68, 44, 60));
    EXPECT_EQ(g.layoutHeight(200), 68 + 59 + 2);
}

TEST(LibraryGalleryLayout, ANarrowWidthIsLaidOutAs26)
{
    LibraryGallery g;
    g.setItems(cells(2));
    // (26 - 22) / 4 = 1 wide; the side is at least 5, so cells are 21 high with 1 x 1 thumbs.
    const std::vector<LibraryGallery::Spot> spots = g.layoutSpots(10);
    ASSERT_EQ(spots.size(), 2u);
    EXPECT_EQ(spots[0].cell, QRect(2, 2, 1, 21));
    EXPECT_EQ(spots[0].thumb.size(), QSize(1, 1));
    EXPECT_EQ(spots[1].cell.left(), 2 + 7);
    EXPECT_EQ(g.layoutSpots(10).size(), g.layoutSpots(26).size());
    EXPECT_EQ(spots[1].cell, g.layoutSpots(26)[1].cell);
}

TEST(LibraryGalleryLayout, AHeadingClosesAnOpenRowFirst)
{
    struct Case
    {
        int before;     // cells before the heading
        int headingTop; // where the heading lands
        const char* why;
    };
    const Case cases[] = {
        {0, 2, "first thing in the gallery"},
        {4, 2 + 66, "after a full row only its own 24 are added"},
        {2, 2 + 66, "after a row of two the row is closed first"},
        {5, 2 + 66 + 66, "after a row of one"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        std::vector<Item> items = cells(c.before);
        items.push_back(heading("Move"));
        items.push_back(cell(100, "After"));
        LibraryGallery g;
        g.setItems(items);
        const std::vector<LibraryGallery::Spot> spots = g.layoutSpots(200);
        ASSERT_EQ(spots.size(), std::size_t(c.before + 2));
        const LibraryGallery::Spot& h = spots[std::size_t(c.before)];
        EXPECT_TRUE(h.heading);
        EXPECT_EQ(h.label, QRect(2, c.headingTop, 196, 20));
        EXPECT_EQ(cellRect(g, 200, 100).top(), c.headingTop + 24);
        EXPECT_EQ(cellRect(g, 200, 100).left(), 2);
    }
}

// ---- the filter --------------------------------------------------------------------------------

std::vector<Item> groupedActions()
{
    return {heading("Move"), cell(0, "Walk"),    cell(1, "Walk formal"), heading("Idle"),
            cell(2, "Idle"), cell(3, "Talking"), heading("Jump"),        cell(4, "Jump start")};
}

QStringList shownLabels(const LibraryGallery& g)
{
    QStringList out;
    for (const LibraryGallery::Spot& s : g.layoutSpots(200))
        out << g.cells()[std::size_t(s.index)].label;
    return out;
}

TEST(LibraryGalleryFilter, MatchesCaseInsensitivelyAndDropsEmptyHeadings)
{
    struct Case
    {
        const char* filter;
        QStringList shown;
    };
    const Case cases[] = {
        {"WALK", {"Move", "Walk", "Walk formal"}},
        {"  walk formal ", {"Move", "Walk formal"}},
        {"talk", {"Idle", "Talking"}},
        {"nothing like it", {}},
        {"", {"Move", "Walk", "Walk formal", "Idle", "Idle", "Talking", "Jump", "Jump start"}},
    };
    LibraryGallery g;
    g.setItems(groupedActions());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filter);
        g.setFilter(QString::fromUtf8(c.filter));
        EXPECT_EQ(shownLabels(g), c.shown);
    }
}

TEST(LibraryGalleryFilter, AHeadingWithoutVisibleCellsTakesNoSpace)
{
    LibraryGallery g;
    g.setItems(groupedActions());
    g.setFilter(QStringLiteral("talk"));
    // "Move" and "Jump" are gone: "Idle" leads at the top, its one cell right below it.
    const std::vector<LibraryGallery::Spot> spots = g.layoutSpots(200);
    ASSERT_EQ(spots.size(), 2u);
    EXPECT_EQ(spots[0].label.top(), 2);
    EXPECT_EQ(spots[1].cell.top(), 26);
    EXPECT_EQ(g.layoutHeight(200), 26 + 59 + 2);
    g.setFilter(QStringLiteral("zzz"));
    EXPECT_TRUE(g.layoutSpots(200).empty());
    EXPECT_EQ(g.layoutHeight(200), 4);
    EXPECT_EQ(g.currentIndex(), -1);
}

TEST(LibraryGalleryFilter, AFilteredOutCurrentCellPassesToTheFirstVisibleOnce)
{
    LibraryGallery g;
    g.setItems(groupedActions());
    g.setCurrentIndex(3); // "Talking"
    ASSERT_EQ(g.currentIndex(), 3);
    QSignalSpy changed(&g, &LibraryGallery::currentIndexChanged);
    g.setFilter(QStringLiteral("walk"));
    EXPECT_EQ(g.currentIndex(), 0);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toInt(), 0);
    // Still visible: kept, and nothing is emitted.
    g.setFilter(QStringLiteral("wal"));
    g.setFilter(QStringLiteral("wal"));
    EXPECT_EQ(changed.count(), 1);
}

TEST(LibraryGallerySelection, NewItemsSelectTheFirstCellAndReportIt)
{
    LibraryGallery g;
    EXPECT_EQ(g.currentIndex(), -1);
    QSignalSpy changed(&g, &LibraryGallery::currentIndexChanged);
    g.setItems(groupedActions());
    EXPECT_EQ(g.currentIndex(), 0);
    EXPECT_EQ(changed.count(), 1);
    // The same current key after new items: no signal.
    g.setItems(groupedActions());
    EXPECT_EQ(changed.count(), 1);
    // A key that is not there resolves to the first visible cell; a quiet select emits nothing.
    g.selectVisible(4, false);
    EXPECT_EQ(g.currentIndex(), 4);
    g.setCurrentIndex(77);
    EXPECT_EQ(g.currentIndex(), 0);
    EXPECT_EQ(changed.count(), 2);
    g.setItems({});
    EXPECT_EQ(g.currentIndex(), -1);
    EXPECT_EQ(changed.count(), 3);
}

// ---- mouse and keys ----------------------------------------------------------------------------

TEST(LibraryGallerySelection, ArrowKeysMoveThroughTheVisibleCells)
{
    struct Case
    {
        int from;
        Qt::Key key;
        int to;
        bool emits;
    };
    const Case cases[] = {
        {4, Qt::Key_Right, 4, false}, // the last cell
        {0, Qt::Key_Left, 0, false},  // the first cell
        {2, Qt::Key_Down, 4, true},   // the third of five: four on, the fifth
        {3, Qt::Key_Down, 4, true},   // past the end: the last
        {4, Qt::Key_Up, 0, true},     {1, Qt::Key_Up, 0, true},
        {1, Qt::Key_Right, 2, true},  {1, Qt::Key_Left, 0, true},
    };
    LibraryGallery g;
    g.resize(200, 200);
    g.setItems(cells(5));
    for (const Case& c : cases) {
        SCOPED_TRACE(QTest::toString(c.from));
        g.setCurrentIndex(c.from);
        QSignalSpy changed(&g, &LibraryGallery::currentIndexChanged);
        QTest::keyClick(&g, c.key);
        EXPECT_EQ(g.currentIndex(), c.to);
        EXPECT_EQ(changed.count(), c.emits ? 1 : 0);
    }
}

TEST(LibraryGallerySelection, UpAndDownCountFourPlacesAcrossHeadings)
{
    LibraryGallery g;
    g.resize(200, 400);
    g.setItems(groupedActions());
    g.setCurrentIndex(1);
    QTest::keyClick(&g, Qt::Key_Down); // list 0 1 2 3 4: from position 1 to 4
    EXPECT_EQ(g.currentIndex(), 4);
}

TEST(LibraryGallerySelection, ClicksSelectCellsButNotHeadingsOrEmptySpace)
{
    LibraryGallery g;
    g.resize(200, 300);
    g.setItems(groupedActions());
    g.show();
    QSignalSpy changed(&g, &LibraryGallery::currentIndexChanged);
    const QRect talking = cellRect(g, 200, 3);
    QTest::mouseClick(&g, Qt::LeftButton, Qt::NoModifier, talking.center());
    EXPECT_EQ(g.currentIndex(), 3);
    EXPECT_EQ(changed.count(), 1);

    const std::vector<LibraryGallery::Spot> spots = g.layoutSpots(200);
    QTest::mouseClick(&g, Qt::LeftButton, Qt::NoModifier, spots[0].label.center()); // "Move"
    QTest::mouseClick(&g, Qt::LeftButton, Qt::NoModifier, QPoint(190, 40)); // beside "Walk formal"
    EXPECT_EQ(g.currentIndex(), 3);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(g.spotAt(spots[0].label.center()), -1);
}

// ---- tooltips ----------------------------------------------------------------------------------

bool sendToolTip(LibraryGallery& g, QPoint at)
{
    QHelpEvent help(QEvent::ToolTip, at, g.mapToGlobal(at));
    const bool handled = QApplication::sendEvent(&g, &help);
    return handled && help.isAccepted();
}

TEST(LibraryGalleryToolTip, ACellShowsItsTipAndAHeadingHidesAnyTip)
{
    LibraryGallery g;
    g.resize(200, 300);
    std::vector<Item> items = groupedActions();
    items[2].toolTip = QStringLiteral("Walk formal \u2014 30 frames at this frame rate.");
    g.setItems(items);
    g.show();

    EXPECT_TRUE(sendToolTip(g, cellRect(g, 200, 1).center()));
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), items[2].toolTip);
    // A cell without a tip of its own shows its label.
    EXPECT_TRUE(sendToolTip(g, cellRect(g, 200, 0).center()));
    EXPECT_EQ(QToolTip::text(), QStringLiteral("Walk"));

    EXPECT_TRUE(sendToolTip(g, g.layoutSpots(200)[0].label.center()));
    // The tip fades out shortly after it is told to hide.
    for (int i = 0; i < 100 && QToolTip::isVisible(); ++i)
        QTest::qWait(20);
    EXPECT_FALSE(QToolTip::isVisible());
}

TEST(LibraryGalleryToolTip, NamesThatLookLikeMarkupShowAsTyped)
{
    LibraryGallery g;
    g.resize(200, 100);
    g.setItems({cell(0, "<b>Bold</b> & <i>wave</i>"), cell(1, "Plain")});
    g.show();
    ASSERT_TRUE(sendToolTip(g, cellRect(g, 200, 0).center()));
    QTextDocument shown;
    shown.setHtml(QToolTip::text());
    EXPECT_EQ(shown.toPlainText().trimmed(), QStringLiteral("<b>Bold</b> & <i>wave</i>"));
    ASSERT_TRUE(sendToolTip(g, cellRect(g, 200, 1).center()));
    EXPECT_EQ(QToolTip::text(), QStringLiteral("Plain"));
}

// ---- playback ----------------------------------------------------------------------------------

TEST(LibraryGalleryPlayback, TicksAdvanceOnlyAfterShortGaps)
{
    ManualClock& clock = vktest::clock();
    LibraryGallery g;
    g.setItems({cell(0, "Walk", 1.0f)});
    g.setItemFrames(0, frames(10));
    const LibraryGallery::Cell& walk = g.cells()[0];

    g.advancePlayback(1.0); // the first tick only sets the start
    EXPECT_DOUBLE_EQ(g.playbackTime(), 0.0);
    clock.advance(100);
    g.advancePlayback(1.0);
    EXPECT_NEAR(g.playbackTime(), 0.1, 1e-12);
    EXPECT_EQ(g.frameFor(walk), 1);
    clock.advance(600); // the page was hidden
    g.advancePlayback(1.0);
    EXPECT_NEAR(g.playbackTime(), 0.1, 1e-12);
    clock.advance(33);
    g.advancePlayback(1.0);
    EXPECT_NEAR(g.playbackTime(), 0.133, 1e-12);
    clock.advance(500); // exactly half a second still counts
    g.advancePlayback(2.0);
    EXPECT_NEAR(g.playbackTime(), 1.133, 1e-12);
    EXPECT_EQ(g.frameFor(walk), 1); // the second cycle: 0.133 of it
    clock.advance(40);
    g.advancePlayback(-1.0); // a negative rate holds
    EXPECT_NEAR(g.playbackTime(), 1.133, 1e-12);
}

TEST(LibraryGalleryPlayback, StillCellsShowTheirFirstFrame)
{
    ManualClock& clock = vktest::clock();
    LibraryGallery g;
    g.setItems({cell(0, "One frame", 1.0f), cell(1, "No length", 0.0f), cell(2, "Walk", 0.5f)});
    g.setItemFrames(0, frames(1));
    g.setItemFrames(1, frames(10));
    g.setItemFrames(2, frames(10));
    g.advancePlayback(1.0);
    clock.advance(370);
    g.advancePlayback(1.0);
    EXPECT_EQ(g.frameFor(g.cells()[0]), 0);
    EXPECT_EQ(g.frameFor(g.cells()[1]), 0);
    EXPECT_EQ(g.frameFor(g.cells()[2]), 7); // 0.37 / 0.5 = 0.74 of ten frames
}

TEST(LibraryGalleryPlayback, RepaintsOnlyWhenTheTimeAdvanced)
{
    ManualClock& clock = vktest::clock();
    LibraryGallery g;
    g.resize(200, 100);
    g.setItems({cell(0, "Walk", 1.0f)});
    g.setItemFrames(0, frames(10));
    g.show();
    PaintCounter counter;
    g.installEventFilter(&counter);
    QCoreApplication::processEvents();
    counter.paints = 0;

    g.advancePlayback(1.0);
    QCoreApplication::processEvents();
    EXPECT_EQ(counter.paints, 0) << "the first tick";
    clock.advance(600);
    g.advancePlayback(1.0);
    QCoreApplication::processEvents();
    EXPECT_EQ(counter.paints, 0) << "a long gap";
    clock.advance(33);
    g.advancePlayback(1.0);
    QCoreApplication::processEvents();
    EXPECT_EQ(counter.paints, 1) << "a tick that moved the time";
}

// ---- the scroll area ---------------------------------------------------------------------------

TEST(LibraryGalleryScroll, TheGalleryTakesItsLayoutsHeightInThePreparedArea)
{
    QScrollArea area;
    prepareLibraryScroll(&area);
    prepareLibraryScroll(nullptr);
    EXPECT_EQ(area.objectName(), QStringLiteral("MotionLibrary"));
    EXPECT_EQ(area.frameShape(), QFrame::NoFrame);
    EXPECT_TRUE(area.widgetResizable());
    EXPECT_EQ(area.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(area.alignment(), Qt::AlignHCenter | Qt::AlignTop);
    EXPECT_TRUE(area.viewport()->autoFillBackground());
    EXPECT_EQ(area.viewport()->palette().color(QPalette::Inactive, QPalette::Window),
              QColor(43, 43, 43));

    auto* g = new LibraryGallery();
    g->setItems(cells(40)); // ten rows
    area.setWidget(g);
    area.resize(220, 150);
    area.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(g->height(), g->layoutHeight(g->width()));
    EXPECT_GT(area.verticalScrollBar()->maximum(), 0);

    // Choosing the last cell scrolls it into view.
    g->setCurrentIndex(39);
    const QRect last = cellRect(*g, g->width(), 39);
    const int top = area.verticalScrollBar()->value();
    EXPECT_GT(top, 0);
    EXPECT_GE(last.center().y(), top);
    EXPECT_LE(last.center().y(), top + area.viewport()->height());
}

// ---- painting ----------------------------------------------------------------------------------

// The lightest pixel of a rectangle of the picture, and whether every pixel there is a grey.
QColor lightestIn(const QImage& image, const QRect& rect, bool* allGrey = nullptr)
{
    QColor best(0, 0, 0);
    if (allGrey)
        *allGrey = true;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (allGrey && !(c.red() == c.green() && c.green() == c.blue()))
                *allGrey = false;
            if (c.lightness() > best.lightness())
                best = c;
        }
    return best;
}

// The columns of a rectangle that hold a pixel lighter than `lightness`.
std::pair<int, int> columnsLighterThan(const QImage& image, const QRect& rect, int lightness)
{
    int first = -1;
    int last = -1;
    for (int x = rect.left(); x <= rect.right(); ++x)
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            if (image.pixelColor(x, y).lightness() > lightness) {
                if (first < 0)
                    first = x;
                last = x;
                break;
            }
    return {first, last};
}

// `share` of the pen colour over `under`, as an antialiased edge covering that much of a pixel.
QColor over(const QColor& pen, const QColor& under, double share)
{
    return QColor::fromRgbF(float(pen.redF() * share + under.redF() * (1 - share)),
                            float(pen.greenF() * share + under.greenF() * (1 - share)),
                            float(pen.blueF() * share + under.blueF() * (1 - share)));
}

void expectNear(const QColor& seen, const QColor& wanted, int tolerance)
{
    EXPECT_NEAR(seen.red(), wanted.red(), tolerance) << seen.name().toStdString();
    EXPECT_NEAR(seen.green(), wanted.green(), tolerance) << seen.name().toStdString();
    EXPECT_NEAR(seen.blue(), wanted.blue(), tolerance) << seen.name().toStdString();
}

// A heading, the current cell and a cell with a picture, a long name and a detail, painted at
// width 422: cells (422 - 22) / 4 = 100 wide and 116 high under the 24 of the heading.
TEST(LibraryGalleryPainting, ColoursOutlinesPictureAndTheLabelSplitWithItsDetail)
{
    LibraryGallery g;
    g.resize(422, 10);
    QPixmap red(8, 8);
    red.fill(Qt::red);
    g.setItems({heading("Poses"), cell(1, "Walk"),
                Item{2, QStringLiteral("Stretching out slowly"), QStringLiteral("2.5 s"), QString(),
                     0.0f}});
    g.setItemFrames(2, {red});
    ASSERT_EQ(g.currentIndex(), 1);
    ASSERT_EQ(g.height(), 143); // the cells' bottom edge 141, plus 2
    const QImage shot = g.grab().toImage();
    ASSERT_EQ(shot.size(), QSize(422, 143));

    const QColor background(0x2b, 0x2b, 0x2b);
    EXPECT_EQ(shot.pixelColor(0, 0), background);
    EXPECT_EQ(shot.pixelColor(300, 80), background) << "right of the two cells";

    // The heading x 2 to 419, y 2 to 21: grey text at #8a8a8a at its lightest.
    bool grey = false;
    const QColor headingInk = lightestIn(shot, QRect(2, 2, 418, 20), &grey);
    EXPECT_TRUE(grey);
    expectNear(headingInk, QColor(0x8a, 0x8a, 0x8a), 6);
    const auto headingColumns = columnsLighterThan(shot, QRect(2, 2, 418, 20), 0x40);
    EXPECT_LE(headingColumns.first, 4) << "left-aligned";

    // The current cell x 2 to 101: #3c2a4e inside (its thumbnail has no picture); its outline,
    // 1.5 wide on x = 3, covers three quarters of pixel 3 over the fill and of pixel 2 over the
    // background.
    const QColor currentFill(0x3c, 0x2a, 0x4e);
    const QColor currentLine(0x7b, 0x2c, 0xbf);
    EXPECT_EQ(shot.pixelColor(50, 60), currentFill);
    EXPECT_EQ(shot.pixelColor(4, 131), currentFill);
    expectNear(shot.pixelColor(3, 80), over(currentLine, currentFill, 0.75), 10);
    expectNear(shot.pixelColor(2, 80), over(currentLine, background, 0.75), 10);

    // The other cell x 108 to 207: #333333, its 1.0 outline on x = 109 half over each side.
    const QColor fill(0x33, 0x33, 0x33);
    const QColor line(0x4a, 0x4a, 0x4a);
    EXPECT_EQ(shot.pixelColor(110, 131), fill);
    expectNear(shot.pixelColor(109, 80), over(line, fill, 0.5), 6);
    expectNear(shot.pixelColor(108, 80), over(line, background, 0.5), 6);
    // Its picture scaled into the thumbnail x 110 to 205, y 28 to 123.
    for (const QPoint& p : {QPoint(110, 28), QPoint(205, 123), QPoint(158, 76)})
        EXPECT_EQ(shot.pixelColor(p), QColor(Qt::red)) << p.x() << "," << p.y();
    EXPECT_NE(shot.pixelColor(206, 76), QColor(Qt::red));
    EXPECT_NE(shot.pixelColor(158, 124), QColor(Qt::red));

    // Its label line x 112 to 203, y 124 to 139: the detail takes its width plus 3 at the right
    // in #a8a8a8; the name fills the rest in #f3f3f3, cut with an ellipsis before the detail.
    QFont font = g.font();
    font.setPixelSize(11);
    const QFontMetrics metrics(font);
    const int split = 203 - (metrics.horizontalAdvance(QStringLiteral("2.5 s")) + 3);
    ASSERT_GT(metrics.horizontalAdvance(QStringLiteral("Stretching out slowly")), split - 112)
        << "the name must be too long to fit";
    const QRect nameArea(112, 124, split - 112 + 1, 16);
    const QRect detailArea(split + 1, 124, 203 - split, 16);
    const QColor nameInk = lightestIn(shot, nameArea, &grey);
    EXPECT_TRUE(grey);
    expectNear(nameInk, QColor(0xf3, 0xf3, 0xf3), 12);
    const QColor detailInk = lightestIn(shot, detailArea, &grey);
    EXPECT_TRUE(grey);
    expectNear(detailInk, QColor(0xa8, 0xa8, 0xa8), 2);
    const auto nameColumns = columnsLighterThan(shot, nameArea, 0xb0);
    EXPECT_LE(nameColumns.first, 114) << "left-aligned";
    EXPECT_GE(nameColumns.second, split - 14) << "the cut name fills its part";
    const auto detailColumns = columnsLighterThan(shot, detailArea, 0x50);
    EXPECT_GE(detailColumns.second, 201) << "right-aligned";
    EXPECT_GT(detailColumns.first, split + 2);
    // Nothing of the label line leaks past its right end: x 204 is the fill left of the outline
    // (the rounded rectangle is 207 - 108 - 2 = 97 wide from x 109, its line on x 206), above the
    // corner's curve, which starts 7 above the cell's bottom.
    EXPECT_EQ(lightestIn(shot, QRect(204, 124, 1, 10)), fill);
    expectNear(shot.pixelColor(205, 131), over(line, fill, 0.5), 6);
    expectNear(shot.pixelColor(206, 131), over(line, background, 0.5), 6);
}

} // namespace
