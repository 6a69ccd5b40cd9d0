// The frame picker: its cells for a clip, a click, the thumbnail sizes and columns, closing.
#include "panels/keyframe_caddy_panel.h"

#include "common/slider_drags.h"
#include "common/test_support.h"
#include "director/core/director.h"
#include "seams/manual_clock.h"
#include "widgets/slider_edit.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSlider>
#include <QStyle>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A figure on key 0 whose segment 1 shows clip 6 of five frames (keys 0 to 4), selected.
void caddyClipScene(Director& d, int clipFrames)
{
    Figure figure;
    figure.id = 4;
    Segment segment;
    segment.id = 1;
    segment.segGroupId = 6;
    figure.segments.push_back(segment);
    d.layers.assign(1, Layer());
    d.layers[0].frames[0].figures = {figure};
    Group clip;
    clip.id = 6;
    clip.layers.resize(1);
    for (int i = 0; i < clipFrames; ++i)
        clip.layers[0].frames[i] = Frame();
    d.groups = {clip};
    d.activeLayer = 0;
    d.playhead = 0;
    d.selectedFigures = {4};
    d.selectedSegment = 1;
}

class FramePicker : public ::testing::Test
{
protected:
    void SetUp() override { Director::resetInstance(); }
    void TearDown() override
    {
        panel.reset();
        Director::resetInstance();
    }
    void makePanel()
    {
        panel = std::make_unique<KeyframeCaddyPanel>();
        panel->resize(300, 400);
    }
    std::unique_ptr<KeyframeCaddyPanel> panel;
};

TEST_F(FramePicker, WithoutAClipOrImageSegmentItShowsTheHint)
{
    makePanel();
    panel->show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(panel->hint()->isVisible());
    EXPECT_FALSE(panel->scroller()->isVisible());
    EXPECT_TRUE(panel->cellList().empty());
}

TEST_F(FramePicker, AFiveFrameClipGivesSixCellsAndACellSetsTheFrame)
{
    Director& d = Director::instance();
    caddyClipScene(d, 5);
    makePanel();
    const auto& cells = panel->cellList();
    ASSERT_EQ(cells.size(), 6u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(cells[i]->text(), QString::number(i + 1));
        EXPECT_EQ(cells[i]->property("caddyIndex").toInt(), i);
    }
    EXPECT_EQ(cells[5]->text(), QStringLiteral("Next"));
    EXPECT_EQ(cells[5]->property("caddyIndex").toInt(), -1);

    cells[2]->click();
    EXPECT_EQ(d.currentSegmentClipSettingAtPlayhead(0, 4, 1, false), 2);
    // The same clip again: the cells stay, only the highlight follows.
    const int rebuilds = panel->rebuildCount();
    panel->refreshFromSelection();
    EXPECT_EQ(panel->rebuildCount(), rebuilds);
    EXPECT_EQ(cells[2]->styleSheet(), QString::fromLatin1(KeyframeCaddyPanel::selectedCellStyle()));
    EXPECT_EQ(cells[1]->styleSheet(), QString::fromLatin1(KeyframeCaddyPanel::normalCellStyle()));

    // Next leaves the segment without a fixed frame, and is the lit cell then.
    cells[5]->click();
    EXPECT_EQ(d.currentSegmentClipSettingAtPlayhead(0, 4, 1, false), -1);
    panel->refreshFromSelection();
    EXPECT_EQ(panel->rebuildCount(), rebuilds);
    EXPECT_EQ(cells[5]->styleSheet(), QString::fromLatin1(KeyframeCaddyPanel::selectedCellStyle()));
    EXPECT_EQ(cells[2]->styleSheet(), QString::fromLatin1(KeyframeCaddyPanel::normalCellStyle()));
}

TEST_F(FramePicker, ThumbnailSizesAreHeldTo48To200)
{
    makePanel();
    QSignalSpy changes(panel.get(), &KeyframeCaddyPanel::thumbnailSizeChanged);
    panel->setThumbnailSize(20);
    EXPECT_EQ(panel->thumbnailSize(), 48);
    panel->setThumbnailSize(500);
    EXPECT_EQ(panel->thumbnailSize(), 200);
    panel->setThumbnailSize(200);
    ASSERT_EQ(changes.count(), 2);
    EXPECT_EQ(changes[0][0].toInt(), 48);
    EXPECT_EQ(changes[1][0].toInt(), 200);
}

TEST_F(FramePicker, ColumnsFollowTheViewportWidth)
{
    Director& d = Director::instance();
    caddyClipScene(d, 5);
    makePanel();
    panel->scroller()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    panel->show();
    QCoreApplication::processEvents();
    // With 96-pixel thumbnails a column takes 96 + 18 pixels.
    struct Case
    {
        int viewport;
        int columns;
    };
    for (const Case c : {Case{200, 1}, Case{500, 4}}) {
        SCOPED_TRACE(c.viewport);
        const int chrome = panel->scroller()->width() - panel->scroller()->viewport()->width();
        panel->scroller()->setFixedWidth(c.viewport + chrome);
        QCoreApplication::processEvents();
        ASSERT_EQ(panel->scroller()->viewport()->width(), c.viewport);
        EXPECT_EQ(panel->fittedThumbnailSize(), 96);
        EXPECT_EQ(panel->columnCount(), c.columns);
        EXPECT_EQ(panel->cellList().front()->size(), QSize(108, 126));
    }
}

TEST_F(FramePicker, AResizeRebuildsTheGridOnceItSettles)
{
    Director& d = Director::instance();
    caddyClipScene(d, 5);
    ManualClock& clock = vktest::clock();
    makePanel();
    panel->setThumbnailSize(200);
    panel->show();
    QCoreApplication::processEvents();
    clock.advance(1000);
    const int before = panel->rebuildCount();
    const int fittedBefore = panel->fittedThumbnailSize();
    // A drag narrowing the panel a few pixels at a time, down to a scroll area of 150 px (the
    // panel's margins are 8 px on each side).
    for (int w = 300; w > 166; w -= 4) {
        panel->resize(w, 400);
        QCoreApplication::processEvents();
        clock.advance(16);
    }
    panel->resize(166, 400);
    QCoreApplication::processEvents();
    EXPECT_EQ(panel->rebuildCount(), before);
    EXPECT_EQ(panel->fittedThumbnailSize(), fittedBefore);
    clock.advance(1000);
    ASSERT_EQ(panel->scroller()->width(), 150);
    // What the scroll area leaves beside a scroll bar and the cell's 28 px: 107 with a 15 px bar.
    const int extent =
        panel->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, panel.get());
    EXPECT_EQ(panel->rebuildCount(), before + 1);
    EXPECT_EQ(panel->fittedThumbnailSize(), 150 - extent - 28);
    EXPECT_EQ(static_cast<int>(panel->slider()->getValue()), 150 - extent - 28);
    EXPECT_EQ(panel->cellList().front()->iconSize(), QSize(150 - extent - 28, 150 - extent - 28));
    EXPECT_EQ(panel->thumbnailSize(), 200);

    // Widened, they grow back up to the size asked for.
    panel->resize(400, 400);
    QCoreApplication::processEvents();
    clock.advance(1000);
    EXPECT_EQ(panel->fittedThumbnailSize(), 200);
    EXPECT_EQ(static_cast<int>(panel->slider()->getValue()), 200);
}

// An image group's pictures are scaled into the square keeping their shape, centred on light
// grey; an image the group names but the scene lacks is the grey square alone.
TEST_F(FramePicker, AnImageGroupsPicturesAreCentredOnGrey)
{
    Director& d = Director::instance();
    d.layers.assign(1, Layer());
    Image wide;
    wide.ImageId = 100;
    QPixmap red(40, 20);
    red.fill(Qt::red);
    wide.pixmap = red;
    d.images = {wide};
    ImageGroup group;
    group.GroupId = 50;
    group.ImageIds = {100, 999};
    d.imageGroups = {group};
    Figure figure;
    figure.id = 4;
    Segment segment;
    segment.id = 1;
    segment.imageGroupId = 50;
    figure.segments.push_back(segment);
    d.layers[0].frames[0].figures = {figure};
    d.activeLayer = 0;
    d.playhead = 0;
    d.selectedFigures = {4};
    d.selectedSegment = 1;
    makePanel();
    ASSERT_EQ(panel->cellList().size(), 3u);
    const QColor grey(235, 235, 235);
    const QImage picture = panel->cellList()[0]->icon().pixmap(QSize(96, 96)).toImage();
    ASSERT_EQ(picture.size(), QSize(96, 96));
    // 40 by 20 fits 96 px as 96 by 48, from y 24 to 71.
    EXPECT_EQ(picture.pixelColor(48, 10), grey);
    EXPECT_EQ(picture.pixelColor(48, 23), grey);
    EXPECT_EQ(picture.pixelColor(48, 24), QColor(Qt::red));
    EXPECT_EQ(picture.pixelColor(2, 71), QColor(Qt::red));
    EXPECT_EQ(picture.pixelColor(48, 72), grey);
    const QImage missing = panel->cellList()[1]->icon().pixmap(QSize(96, 96)).toImage();
    ASSERT_EQ(missing.size(), QSize(96, 96));
    for (const QPoint p : {QPoint(0, 0), QPoint(48, 48), QPoint(95, 95)})
        EXPECT_EQ(missing.pixelColor(p), grey) << p.x() << "," << p.y();
}

// Opened on the hint, the panel fits the cells of a clip picked later to its own width: the hidden
// grid's stale size plays no part.
TEST_F(FramePicker, ACellsFitIsTheShownPanelsOnceAClipIsPicked)
{
    Director& d = Director::instance();
    makePanel();
    d.keyframeCaddy = panel.get();
    panel->show();
    QCoreApplication::processEvents();
    vktest::clock().advance(1000);
    ASSERT_TRUE(panel->hint()->isVisible());
    EXPECT_EQ(panel->fittedThumbnailSize(), 96);

    // A pick on the canvas refreshes the properties, and the shown picker with them.
    caddyClipScene(d, 5);
    d.updateProperties();
    QCoreApplication::processEvents();
    ASSERT_EQ(panel->cellList().size(), 6u);
    EXPECT_EQ(panel->fittedThumbnailSize(), 96);
    EXPECT_EQ(static_cast<int>(panel->slider()->getValue()), 96);
    EXPECT_EQ(panel->cellList().front()->size(), QSize(108, 126));
    // The 300 px panel less its 8 px margins and the scroll area's frame: 114 px a column.
    const int viewport = panel->scroller()->viewport()->width();
    ASSERT_GT(viewport, 2 * 114);
    EXPECT_EQ(panel->columnCount(), viewport / 114);
    d.keyframeCaddy = nullptr;
}

// A scroll bar that comes with a long clip narrows the viewport, and the columns follow, so none
// is cut at the right.
TEST_F(FramePicker, TheColumnsMakeRoomForTheScrollBarALongClipBrings)
{
    Director& d = Director::instance();
    caddyClipScene(d, 30);
    panel = std::make_unique<KeyframeCaddyPanel>();
    // Three 114 px columns fit beside no scroll bar, two beside one.
    const int chrome = 16 + 2 * panel->scroller()->frameWidth();
    const int extent =
        panel->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, panel.get());
    panel->resize(3 * 114 + extent / 2 + chrome, 400);
    panel->show();
    QCoreApplication::processEvents();
    ASSERT_TRUE(panel->scroller()->verticalScrollBar()->isVisible());
    const int viewport = panel->scroller()->viewport()->width();
    ASSERT_LT(viewport, 3 * 114);
    EXPECT_EQ(panel->columnCount(), 2);
    for (const QToolButton* cell : panel->cellList())
        EXPECT_LT(cell->geometry().right(), viewport) << cell->text().toStdString();
}

// Shown after the selection changed while it was hidden, and so left out of the refreshes, the
// panel shows the selection as it is now.
TEST_F(FramePicker, ShownItShowsTheSelectionAsItIsNow)
{
    Director& d = Director::instance();
    makePanel();
    d.keyframeCaddy = panel.get();
    ASSERT_TRUE(panel->cellList().empty());
    caddyClipScene(d, 5);
    d.updateProperties();
    panel->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(panel->cellList().size(), 6u);
    EXPECT_FALSE(panel->hint()->isVisible());
    d.keyframeCaddy = nullptr;
}

// The size slider: nothing changes while its handle is dragged; the release asks for the size
// and rebuilds the grid at it.
TEST_F(FramePicker, TheSizeSliderActsOnItsRelease)
{
    Director& d = Director::instance();
    caddyClipScene(d, 5);
    makePanel();
    panel->resize(500, 400);
    panel->show();
    QCoreApplication::processEvents();
    vktest::clock().advance(1000);
    QSlider* slider = panel->slider()->slider();
    ASSERT_TRUE(slider->isVisible());
    QSignalSpy changes(panel.get(), &KeyframeCaddyPanel::thumbnailSizeChanged);
    const int rebuilds = panel->rebuildCount();
    const int span = slider->maximum() - slider->minimum();
    int shown = 0;
    vktest::dragSliderHandle(slider, slider->minimum() + span * (150 - 48) / (200 - 48), [&] {
        ASSERT_TRUE(slider->isSliderDown());
        shown = static_cast<int>(panel->slider()->getValue());
        ASSERT_NEAR(shown, 150, 3);
        EXPECT_EQ(changes.count(), 0);
        EXPECT_EQ(panel->thumbnailSize(), 96);
        EXPECT_EQ(panel->rebuildCount(), rebuilds);
    });
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes[0][0].toInt(), shown);
    EXPECT_EQ(panel->thumbnailSize(), shown);
    EXPECT_EQ(panel->fittedThumbnailSize(), shown);
    EXPECT_EQ(panel->rebuildCount(), rebuilds + 1);
    EXPECT_EQ(panel->cellList().front()->iconSize(), QSize(shown, shown));
}

TEST_F(FramePicker, ClosingTheFloatingWindowOnlyAsks)
{
    makePanel();
    panel->show();
    QSignalSpy asks(panel.get(), &KeyframeCaddyPanel::closeRequested);
    QCloseEvent event;
    QCoreApplication::sendEvent(panel.get(), &event);
    EXPECT_FALSE(event.isAccepted());
    EXPECT_EQ(asks.count(), 1);
    EXPECT_TRUE(panel->isVisible());
}

} // namespace
