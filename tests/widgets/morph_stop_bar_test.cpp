// The slider of a morph channel: its range, its pixel scale, snapping, stop drags within their
// bounds, the signals of every gesture, and what it paints for the value, the stops and a
// disabled bar.
#include "widgets/morph_stop_bar.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <memory>

namespace morphstopbartest {

// A bar 231 px wide: the value scale runs over 200 px, from x 15 to x 215.
constexpr int kWidth = 231;
constexpr int kHandleRow = 25; // inside every handle triangle (rows 20 to 28)

std::unique_ptr<MorphStopBar> barOf(double min, double max, std::vector<double> stops = {},
                                    int width = kWidth)
{
    auto bar = std::make_unique<MorphStopBar>();
    bar->setRange(min, max);
    bar->setStops(stops);
    bar->resize(width, bar->height());
    return bar;
}

int xOf(const MorphStopBar& bar, double position)
{
    return static_cast<int>(std::lround(bar.xForPosition(position)));
}

void press(MorphStopBar& bar, QPoint at, Qt::KeyboardModifiers modifiers = {})
{
    QTest::mousePress(&bar, Qt::LeftButton, modifiers, at);
}

void moveHeld(MorphStopBar& bar, QPoint at, Qt::KeyboardModifiers modifiers = {})
{
    QMouseEvent move(QEvent::MouseMove, QPointF(at), bar.mapToGlobal(QPointF(at)), Qt::NoButton,
                     Qt::LeftButton, modifiers);
    QApplication::sendEvent(&bar, &move);
}

void release(MorphStopBar& bar, QPoint at)
{
    QTest::mouseRelease(&bar, Qt::LeftButton, {}, at);
}

// What the bar paints over black, without a background of its own.
QImage paintedOverBlack(MorphStopBar& bar)
{
    QImage image(bar.size(), QImage::Format_ARGB32);
    image.fill(Qt::black);
    bar.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

struct Value
{
    double value;
    bool dragging;
};

std::vector<Value> valuesOf(const QSignalSpy& spy)
{
    std::vector<Value> values;
    for (const QList<QVariant>& call : spy)
        values.push_back({call.at(0).toDouble(), call.at(1).toBool()});
    return values;
}

TEST(MorphStopBar, AnEmptyOrReversedRangeGrowsByOneAndClampsTheValueSilently)
{
    MorphStopBar bar;
    QSignalSpy changed(&bar, &MorphStopBar::valueChanged);
    bar.setValue(0.8);
    bar.setRange(1, 1);
    EXPECT_EQ(bar.minimum(), 1.0);
    EXPECT_EQ(bar.maximum(), 2.0);
    EXPECT_EQ(bar.value(), 1.0);
    bar.setValue(2.5);
    bar.setRange(2, 0);
    EXPECT_EQ(bar.minimum(), 2.0);
    EXPECT_EQ(bar.maximum(), 3.0);
    EXPECT_EQ(bar.value(), 2.0);
    EXPECT_EQ(changed.count(), 0);
}

TEST(MorphStopBar, ANarrowBarMapsEveryPointToTheMinimumAndDrawsAtX15)
{
    for (int width : {31, 20}) {
        auto bar = barOf(0, 1, {}, width);
        EXPECT_LE(bar->trackSpanPx(), 0);
        for (int x : {0, 15, 30, 100})
            EXPECT_EQ(bar->positionFromX(x), 0.0) << width << " " << x;
        bar->setValue(0.7);
        for (double p : {0.0, 0.7, 1.0})
            EXPECT_EQ(bar->xForPosition(p), 15.0);
    }
    // The knob is centred at x 15 (row 12) whatever the value.
    auto bar = barOf(0, 1, {}, 31);
    bar->setValue(1.0);
    const QImage image = paintedOverBlack(*bar);
    EXPECT_EQ(image.pixelColor(15, 12), QColor(0x76, 0x76, 0x76));
}

TEST(MorphStopBar, TheRestHandleSitsUnderZeroInsideTheRange)
{
    auto both = barOf(-1, 1);
    EXPECT_EQ(both->restPosition(), 0.0);
    EXPECT_EQ(both->xForPosition(0.0), 115.0);
    EXPECT_TRUE(both->restHandleAt(QPoint(115, kHandleRow)));
    EXPECT_FALSE(both->restHandleAt(QPoint(15, kHandleRow)));
    auto one = barOf(0, 1);
    EXPECT_EQ(one->xForPosition(one->restPosition()), 15.0);
    EXPECT_TRUE(one->restHandleAt(QPoint(15, kHandleRow)));
    auto above = barOf(2, 5);
    EXPECT_EQ(above->restPosition(), 2.0);
    auto below = barOf(-5, -2);
    EXPECT_EQ(below->restPosition(), -2.0);
}

TEST(MorphStopBar, ScrubbingSnapsWithinFivePixelsAndAltTurnsItOff)
{
    struct Case
    {
        double min, max;
        int x;
        Qt::KeyboardModifiers modifiers;
        double expected;
    };
    // Range 0..1 over 200 px: one pixel is 0.005; the stop 0.5 is at x 115.
    const std::vector<Case> cases{
        {0, 1, 120, {}, 0.5},  // 5 px from the stop
        {0, 1, 121, {}, 0.53}, // 6 px: not snapped
        {0, 1, 110, {}, 0.5},  // 5 px on the other side
        {0, 1, 210, {}, 1.0},  // 5 px from the maximum
        {0, 1, 209, {}, 0.97}, // 6 px
        {0, 1, 15, {}, 0.0},   // the minimum, also the rest: the minimum wins
        {0, 1, 19, {}, 0.0},
        {-1, 1, 119, {}, 0.0}, // 4 px from the rest in the middle
        {-1, 1, 121, {}, 0.06},
        {0, 1, 120, Qt::AltModifier, 0.525}, // Alt: the value under the pointer
        {0, 1, 15, Qt::AltModifier, 0.0},
    };
    for (const Case& c : cases) {
        auto bar = barOf(c.min, c.max, {0.5});
        if (c.min < 0)
            bar->setStops({});
        QSignalSpy changed(bar.get(), &MorphStopBar::valueChanged);
        press(*bar, QPoint(c.x, 12), c.modifiers);
        EXPECT_NEAR(bar->value(), c.expected, 1e-12) << c.x << " in " << c.min << ".." << c.max;
        EXPECT_TRUE(bar->scrubbing());
        ASSERT_EQ(changed.count(), 1);
        EXPECT_TRUE(valuesOf(changed)[0].dragging);
        release(*bar, QPoint(c.x, 12));
    }
    // The candidates' order decides a tie: the stop at the minimum's pixel loses to it.
    auto bar = barOf(0, 1, {0.002});
    EXPECT_EQ(bar->snappedPositionFromX(15), 0.0);
}

TEST(MorphStopBar, ADraggedStopStopsShortOfItsNeighbourAndOfRestWhateverTheModifiers)
{
    auto bar = barOf(0, 1, {0.3, 0.6});
    QSignalSpy moved(bar.get(), &MorphStopBar::stopMoveRequested);
    QSignalSpy finished(bar.get(), &MorphStopBar::stopMoveFinished);
    QSignalSpy changed(bar.get(), &MorphStopBar::valueChanged);
    press(*bar, QPoint(xOf(*bar, 0.3), kHandleRow));
    EXPECT_EQ(bar->draggedStop(), 0);
    EXPECT_EQ(bar->value(), 0.3);
    // Towards the neighbour: half a percent of the range short of it.
    moveHeld(*bar, QPoint(xOf(*bar, 0.9), kHandleRow));
    EXPECT_NEAR(bar->stops()[0], 0.595, 1e-12);
    EXPECT_NEAR(bar->value(), 0.595, 1e-12);
    // Down onto the rest position (the minimum): half a percent above it.
    moveHeld(*bar, QPoint(0, kHandleRow));
    EXPECT_NEAR(bar->stops()[0], 0.005, 1e-12);
    // Near a snap candidate, with and without Alt alike: stops never snap.
    moveHeld(*bar, QPoint(xOf(*bar, 0.6) - 4, kHandleRow), Qt::AltModifier);
    const double withAlt = bar->stops()[0];
    moveHeld(*bar, QPoint(xOf(*bar, 0.2), kHandleRow));
    moveHeld(*bar, QPoint(xOf(*bar, 0.6) - 4, kHandleRow));
    EXPECT_EQ(bar->stops()[0], withAlt);
    EXPECT_NEAR(withAlt, 0.58, 1e-12);
    ASSERT_GE(moved.count(), 3);
    EXPECT_EQ(moved.last().at(0).toInt(), 0);
    release(*bar, QPoint(xOf(*bar, 0.58), kHandleRow));
    EXPECT_EQ(finished.count(), 1);
    EXPECT_EQ(bar->draggedStop(), -1);
    const std::vector<Value> values = valuesOf(changed);
    EXPECT_TRUE(values.front().dragging);
    EXPECT_FALSE(values.back().dragging);
    EXPECT_NEAR(values.back().value, 0.58, 1e-12);

    // A stop below the rest position stays half a percent under it.
    auto both = barOf(-1, 1, {-0.5});
    press(*both, QPoint(xOf(*both, -0.5), kHandleRow));
    moveHeld(*both, QPoint(200, kHandleRow));
    EXPECT_NEAR(both->stops()[0], -0.01, 1e-12);
}

TEST(MorphStopBar, AStopOfAFixedBarOnlyJumpsTheValue)
{
    auto bar = barOf(0, 1, {0.5});
    bar->setStopsEditable(false);
    QSignalSpy changed(bar.get(), &MorphStopBar::valueChanged);
    QSignalSpy moved(bar.get(), &MorphStopBar::stopMoveRequested);
    press(*bar, QPoint(115, kHandleRow));
    EXPECT_EQ(bar->value(), 0.5);
    EXPECT_EQ(bar->draggedStop(), -1);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_FALSE(valuesOf(changed)[0].dragging);
    moveHeld(*bar, QPoint(180, kHandleRow));
    EXPECT_EQ(bar->value(), 0.5);
    EXPECT_EQ(bar->stops(), std::vector<double>{0.5});
    EXPECT_EQ(moved.count(), 0);
    EXPECT_EQ(changed.count(), 1);
}

TEST(MorphStopBar, EveryLeftReleaseReportsTheFinalValue)
{
    auto bar = barOf(0, 1, {0.5});
    bar->setValue(0.25);
    QSignalSpy changed(bar.get(), &MorphStopBar::valueChanged);
    QSignalSpy removed(bar.get(), &MorphStopBar::stopRemoveRequested);
    // The remove button under the stop: x 109.5 to 120.5, rows 33 to 41.
    const QPoint remove(115, 36);
    press(*bar, remove);
    EXPECT_EQ(removed.count(), 1);
    EXPECT_EQ(removed.first().at(0).toInt(), 0);
    EXPECT_EQ(changed.count(), 0);
    release(*bar, remove);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(valuesOf(changed)[0].value, 0.25);
    EXPECT_FALSE(valuesOf(changed)[0].dragging);
    EXPECT_EQ(bar->stops(), std::vector<double>{0.5}) << "the owner removes the stop";

    // A press on the rest handle jumps there and reports no drag; the release reports again.
    press(*bar, QPoint(15, kHandleRow));
    release(*bar, QPoint(15, kHandleRow));
    const std::vector<Value> values = valuesOf(changed);
    ASSERT_EQ(values.size(), 3u);
    EXPECT_EQ(values[1].value, 0.0);
    EXPECT_FALSE(values[1].dragging);
    EXPECT_FALSE(values[2].dragging);
}

TEST(MorphStopBar, AStopAtTheValueIsHighlighted)
{
    auto bar = barOf(0, 1, {0.5});
    const QPoint button(112, 35); // inside the remove button, off its minus sign
    bar->setValue(0.2);
    EXPECT_EQ(paintedOverBlack(*bar).pixelColor(button), QColor(0x40, 0x40, 0x40));
    const QColor plainEdge = paintedOverBlack(*bar).pixelColor(115, 28);
    bar->setValue(0.50009);
    EXPECT_TRUE(bar->isAtValue(0.5));
    const QImage image = paintedOverBlack(*bar);
    EXPECT_EQ(image.pixelColor(button), QColor(0x60, 0x60, 0x60));
    // The triangle's base is outlined in purple instead of dark grey.
    const QColor edge = image.pixelColor(115, 28);
    EXPECT_GT(edge.blue(), edge.green() + 40);
    EXPECT_LT(std::abs(plainEdge.blue() - plainEdge.green()), 8);
    bar->setValue(0.5002);
    EXPECT_FALSE(bar->isAtValue(0.5));
}

TEST(MorphStopBar, ADisabledBarFadesAllButItsTrack)
{
    auto bar = barOf(0, 1, {0.5});
    bar->setValue(0.0);
    const QPoint track(200, 12); // away from the knob, the fill and the handles
    const QPoint knob(15, 12);
    const QPoint restHandle(15, 25);
    const QImage enabled = paintedOverBlack(*bar);
    EXPECT_EQ(enabled.pixelColor(track), QColor(0x26, 0x26, 0x26));
    EXPECT_EQ(enabled.pixelColor(knob), QColor(0x76, 0x76, 0x76));
    EXPECT_EQ(enabled.pixelColor(restHandle), QColor(0x78, 0x78, 0x78));
    bar->setEnabled(false);
    const QImage disabled = paintedOverBlack(*bar);
    EXPECT_EQ(disabled.pixelColor(track), QColor(0x26, 0x26, 0x26));
    // 40 % of the knob over the track, and of the handle over black.
    const auto near = [](QColor actual, int grey) {
        return std::abs(actual.red() - grey) <= 1 && std::abs(actual.green() - grey) <= 1 &&
               std::abs(actual.blue() - grey) <= 1;
    };
    EXPECT_TRUE(near(disabled.pixelColor(knob), 70))
        << disabled.pixelColor(knob).name().toStdString();
    EXPECT_TRUE(near(disabled.pixelColor(restHandle), 48))
        << disabled.pixelColor(restHandle).name().toStdString();
}

TEST(MorphStopBar, TheCompactFormHasNoHandlesAndOnlyScrubs)
{
    auto bar = barOf(0, 1, {0.5});
    bar->setHandlesVisible(false);
    EXPECT_EQ(bar->height(), 24);
    EXPECT_EQ(bar->sizeHint(), QSize(200, 24));
    EXPECT_EQ(bar->stopAt(QPoint(115, 5)), -1);
    EXPECT_EQ(bar->removeButtonAt(QPoint(115, 18)), -1);
    EXPECT_FALSE(bar->restHandleAt(QPoint(15, 5)));
    press(*bar, QPoint(115, 20));
    EXPECT_TRUE(bar->scrubbing());
    EXPECT_EQ(bar->value(), 0.5);
    // The stop is a dot on the track at the knob's row.
    bar->setValue(1.0);
    release(*bar, QPoint(115, 20));
    EXPECT_EQ(paintedOverBlack(*bar).pixelColor(115, 12), QColor(0xC8, 0xC8, 0xC8));
    bar->setHandlesVisible(true);
    EXPECT_EQ(bar->height(), 42);
}

} // namespace morphstopbartest
