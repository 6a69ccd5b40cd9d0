/*
 * Renders the level meter into an image and compares its columns with tables of expected colours,
 * which pins down bar length, peak line and colour thresholds to the pixel. The image starts in a
 * colour the meter does not use, and columnColour reduces each column to one colour or reports it
 * as uneven. A separate test shows the meter on screen and counts paint events, to make sure that
 * unchanged values cost no repaint.
 */
#include "widgets/audio_levels_display.h"

#include "common/test_support.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTest>

#include <limits>
#include <vector>

namespace {

// Must differ from all the colours the meter draws, or a column left unpainted would pass for a
// painted one.
const QColor kUntouched(255, 0, 255);
const QColor kPeakLine(64, 64, 64);
const QColor kYellow(204, 205, 0);
const QColor kOrange(255, 115, 0);

// What the meter paints, over a colour it never uses, so that unpainted pixels show.
QImage meterImage(AudioLevelsDisplay& meter)
{
    QImage image(meter.size(), QImage::Format_RGB32);
    image.fill(kUntouched);
    // The empty flags matter: render's default includes DrawWindowBackground, which would cover
    // the fill and hide the fact that nothing was painted.
    meter.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    return image;
}

// The colour of column x (every row painted alike).
QColor columnColour(const QImage& image, int x)
{
    // Row 0 is the reference for the rows below. The invalid colour returned on a mismatch equals
    // none of the expected ones, so an uneven column fails the caller's comparison without a check
    // of its own.
    const QColor top = image.pixelColor(x, 0);
    for (int y = 1; y < image.height(); ++y)
        if (image.pixelColor(x, y) != top)
            return QColor(); // invalid: the column is not uniform
    return top;
}

// Both ends count: {0, 89} is 90 columns, the bar of level 0.3 (0.3 x 300).
struct Span
{
    int from;
    int to; // inclusive
    QColor colour;
};

// The spans have to join without a gap, since a column that no span names is not compared.
struct MeterCase
{
    const char* name;
    double level;
    double peak;
    std::vector<Span> spans; // cover 0..299
};

class CountPaints : public QObject
{
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        // False lets the event travel on to the meter; true would swallow the paint being counted.
        return false;
    }
};

} // namespace

TEST(AudioLevelsDisplay, IsAFixed300By20BarThatStartsAtZero)
{
    AudioLevelsDisplay meter;
    EXPECT_EQ(meter.minimumSize(), QSize(300, 20));
    EXPECT_EQ(meter.maximumSize(), QSize(300, 20));
    EXPECT_EQ(meter.level(), 0.0);
    EXPECT_EQ(meter.peak(), 0.0);
}

TEST(AudioLevelsDisplay, PaintsLevelColourBlackRestAndThePeak)
{
    // The line shows from the first column past the bar: peak 0.5 lands on 150, right after a bar
    // of 0 to 149, while peak 0.2 lands on 60, inside a bar of 90, and is hidden. Peaks 0.994
    // (298.2) and 0.995 (298.5) both truncate to 298, yet one is a line and the other the red
    // block, so that choice depends on the value and not on the pixel.
    const QColor green(Qt::green);
    const QColor red(Qt::red);
    const QColor black(Qt::black);
    const double kInf = std::numeric_limits<double>::infinity();
    const double kNan = std::numeric_limits<double>::quiet_NaN();
    // Bar length = level x 300 truncated; peak position = peak x 300 truncated.
    const MeterCase cases[] = {
        {"level 0.3, peak inside the bar", 0.3, 0.2, {{0, 89, green}, {90, 299, black}}},
        {"level 0.2, peak line at 180",
         0.2,
         0.6,
         {{0, 59, green}, {60, 179, black}, {180, 180, kPeakLine}, {181, 299, black}}},
        {"0.5 turns yellow",
         0.5,
         0.5,
         {{0, 149, kYellow}, {150, 150, kPeakLine}, {151, 299, black}}},
        {"0.749 is still yellow", 0.749, 0.0, {{0, 223, kYellow}, {224, 299, black}}},
        {"0.75 turns orange", 0.75, 0.0, {{0, 224, kOrange}, {225, 299, black}}},
        {"0.949 is still orange", 0.949, 0.0, {{0, 283, kOrange}, {284, 299, black}}},
        {"0.95 turns red", 0.95, 0.0, {{0, 284, red}, {285, 299, black}}},
        {"peak 0.995 is four red columns",
         0.2,
         0.995,
         {{0, 59, green}, {60, 295, black}, {296, 299, red}}},
        {"peak 0.994 is a line",
         0.2,
         0.994,
         {{0, 59, green}, {60, 297, black}, {298, 298, kPeakLine}, {299, 299, black}}},
        {"level 0 shows the peak line at the left edge",
         0.0,
         0.0,
         {{0, 0, kPeakLine}, {1, 299, black}}},
        // A 16-bit sample of -32768 measures 32768 / 32767.
        {"a level over full scale fills the bar",
         32768.0 / 32767,
         32768.0 / 32767,
         {{0, 299, red}}},
        // A float capture chunk can measure inf or nan; the meter stays within its bar.
        {"an infinite level fills the bar", kInf, 0.2, {{0, 299, red}}},
        {"a huge level fills the bar", 1e300, 0.2, {{0, 299, red}}},
        {"an infinite peak is four red columns",
         0.2,
         kInf,
         {{0, 59, green}, {60, 295, black}, {296, 299, red}}},
        {"a far negative peak is not drawn", 0.2, -1e300, {{0, 59, green}, {60, 299, black}}},
        {"a nan level and peak read as silence", kNan, kNan, {{0, 0, kPeakLine}, {1, 299, black}}},
        {"no level paints nothing", -1.0, -1.0, {{0, 299, kUntouched}}},
        {"an infinitely negative level paints nothing", -kInf, 0.5, {{0, 299, kUntouched}}},
        {"no level hides the peak as well", -1.0, 0.5, {{0, 299, kUntouched}}},
    };
    for (const MeterCase& c : cases) {
        SCOPED_TRACE(c.name);
        AudioLevelsDisplay meter;
        // The meter is not shown here, so it gets its size by hand; meterImage sizes the image
        // from it.
        meter.resize(300, 20);
        meter.setLevel(c.level, c.peak);
        const QImage image = meterImage(meter);
        // ASSERT leaves the whole test at the first wrong column, so one wrong bar does not print
        // hundreds of failures; the trace names the case.
        for (const Span& span : c.spans)
            for (int x = span.from; x <= span.to; ++x)
                ASSERT_EQ(columnColour(image, x), span.colour) << "column " << x;
    }
}

TEST(AudioLevelsDisplay, ColourThresholds)
{
    // A threshold belongs to the colour above it: 0.4999 is green, 0.5 is already yellow.
    EXPECT_EQ(AudioLevelsDisplay::levelColor(0.0), QColor(Qt::green));
    EXPECT_EQ(AudioLevelsDisplay::levelColor(0.4999), QColor(Qt::green));
    EXPECT_EQ(AudioLevelsDisplay::levelColor(0.5), kYellow);
    EXPECT_EQ(AudioLevelsDisplay::levelColor(0.75), kOrange);
    EXPECT_EQ(AudioLevelsDisplay::levelColor(0.95), QColor(Qt::red));
}

TEST(AudioLevelsDisplay, EqualValuesCauseNoRepaint)
{
    AudioLevelsDisplay meter;
    CountPaints counter;
    meter.installEventFilter(&counter);
    meter.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&meter));
    // Paints caused by showing the window must be over before the starting count is taken.
    QApplication::processEvents();
    const int settled = counter.paints;

    // These are the values a new meter starts with, so nothing changes.
    meter.setLevel(0.0, 0.0);
    QApplication::processEvents();
    EXPECT_EQ(counter.paints, settled);

    // Repaints requested through update() are merged until events run, so events are processed
    // after each call to keep one change apart from the next.
    meter.setLevel(0.4, 0.6);
    QApplication::processEvents();
    EXPECT_EQ(counter.paints, settled + 1);
    meter.setLevel(0.4, 0.6);
    QApplication::processEvents();
    EXPECT_EQ(counter.paints, settled + 1);

    // A change of the peak alone repaints.
    meter.setLevel(0.4, 0.7);
    QApplication::processEvents();
    EXPECT_EQ(counter.paints, settled + 2);
}
