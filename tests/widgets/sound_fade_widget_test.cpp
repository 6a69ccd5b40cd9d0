// The fade editor: how fades are held against the clip and against each other, what each handle
// does under the mouse, and what the picture shows. A 216 px wide editor has a 200 px bar from
// x 8 to x 207, so on a 1000 ms clip one pixel is 5 ms; the fade handles' band is y 0..35 and the
// ramp handles' band y 32..49.
#include "widgets/sound_fade_widget.h"

#include "sound/sound_track.h"

#include "common/test_support.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPalette>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <climits>
#include <memory>
#include <string>

namespace {

constexpr int kUnset = INT_MIN;

class FadeEditor : public ::testing::Test
{
protected:
    void SetUp() override
    {
        editor.resize(216, 58);
        editor.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
        ASSERT_EQ(editor.width(), 216);
        editor.setClipDurationMs(1000);
    }
    void press(int x, int y) { QTest::mousePress(&editor, Qt::LeftButton, {}, QPoint(x, y)); }
    void moveTo(int x, int y)
    {
        // A move with the left button held, as a drag sends it.
        QMouseEvent move(QEvent::MouseMove, QPointF(x, y), editor.mapToGlobal(QPointF(x, y)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&editor, &move);
    }
    void release(int x, int y) { QTest::mouseRelease(&editor, Qt::LeftButton, {}, QPoint(x, y)); }
    QVariantList values() const
    {
        return {editor.fadeInMs(), editor.fadeOutMs(), editor.fadeInRampMs(),
                editor.fadeOutRampMs()};
    }

    SoundFadeWidget editor;
};

QVariantList changed(int in, int out, int inRamp, int outRamp, bool dragging)
{
    return {in, out, inRamp, outRamp, dragging};
}

TEST(FadeEditorScale, WithoutAClipLengthTheScaleIsTheLongerFadeAtLeastOneMs)
{
    SoundFadeWidget editor;
    editor.resize(216, 58);
    QSignalSpy spy(&editor, &SoundFadeWidget::fadesChanged);
    editor.setFades(500, 0, 0, 0);
    EXPECT_EQ(editor.fadeInMs(), 1);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.first(), changed(1, 0, 0, 0, false));
}

TEST_F(FadeEditor, FadesAreHeldToTheClipAndApartFromEachOther)
{
    struct Case
    {
        const char* name;
        int width;
        int held[4]; // fades and ramps set first
        int setIn;   // then setFadeInMs, unless kUnset
        int setOut;  // then setFadeOutMs, unless kUnset
        int stored[4];
    };
    const Case cases[] = {
        // The fade-out handle sits at 207: the fade-in handle stops 4 px before, at 203 (975 ms).
        {"fade-in near the end", 216, {0, 0, 0, 0}, 990, kUnset, {975, 0, 0, 0}},
        {"fade-in past the clip", 216, {0, 0, 0, 0}, 5000, kUnset, {975, 0, 0, 0}},
        {"negative fade-in", 216, {200, 0, 50, 0}, -30, kUnset, {0, 0, 0, 0}},
        // Fade-in handle at 108: the fade-out handle may come to 112, 95 px from the end.
        {"fade-out meets the fade-in", 216, {500, 0, 0, 0}, kUnset, 600, {500, 475, 0, 0}},
        {"fade-out that fits", 216, {500, 0, 0, 0}, kUnset, 300, {500, 300, 0, 0}},
        {"a ramp longer than its fade",
         216,
         {300, 400, 900, 0},
         kUnset,
         kUnset,
         {300, 400, 300, 0}},
        // Narrower than 37 px it lays out as 36: a 20 px bar, 50 ms a pixel, the fade-out handle
        // at 27, so the fade-in handle stops at 23.
        {"a narrow editor", 20, {0, 0, 0, 0}, 800, kUnset, {750, 0, 0, 0}},
        {"a narrow editor, fitting", 20, {0, 0, 0, 0}, 500, kUnset, {500, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SoundFadeWidget e;
        e.resize(c.width, 58);
        e.setClipDurationMs(1000);
        e.setFades(c.held[0], c.held[1], c.held[2], c.held[3]);
        if (c.setIn != kUnset)
            e.setFadeInMs(c.setIn);
        if (c.setOut != kUnset)
            e.setFadeOutMs(c.setOut);
        EXPECT_EQ(e.fadeInMs(), c.stored[0]);
        EXPECT_EQ(e.fadeOutMs(), c.stored[1]);
        EXPECT_EQ(e.fadeInRampMs(), c.stored[2]);
        EXPECT_EQ(e.fadeOutRampMs(), c.stored[3]);
    }
}

TEST_F(FadeEditor, AShorterClipOrANarrowerEditorShortensTheFadesAndSaysSo)
{
    editor.setFades(600, 0, 200, 0);
    QSignalSpy spy(&editor, &SoundFadeWidget::fadesChanged);
    editor.setClipDurationMs(500);
    // 500 ms now fill the bar: the fade-in handle stops 4 px before the fade-out handle at 207,
    // 195 px in: 487.5 ms.
    EXPECT_EQ(values(), (QVariantList{488, 0, 200, 0}));
    ASSERT_EQ(spy.count(), 1);
    EXPECT_FALSE(spy.first().at(4).toBool());
    // A narrower editor: a 100 px bar, 5 ms a pixel; the fade-out handle at 107 holds the fade-in
    // handle at 103, 95 px in: 475 ms.
    editor.resize(116, 58);
    QCoreApplication::processEvents();
    EXPECT_EQ(values(), (QVariantList{475, 0, 200, 0}));
    EXPECT_EQ(spy.count(), 2);
}

TEST_F(FadeEditor, DraggingAFadeHandleOutAndBackKeepsTheRampThenShortensIt)
{
    editor.setFades(300, 0, 0, 0); // all ramp; handle at 68
    QSignalSpy spy(&editor, &SoundFadeWidget::fadesChanged);
    press(68, 15);
    EXPECT_TRUE(editor.isDragging());
    moveTo(108, 15); // 500 ms: the old 300 ms stay the ramp, the growth is silence
    EXPECT_EQ(values(), (QVariantList{500, 0, 300, 0}));
    moveTo(48, 15); // 200 ms: the ramp cannot be longer than the fade
    EXPECT_EQ(values(), (QVariantList{200, 0, 200, 0}));
    release(48, 15);
    EXPECT_FALSE(editor.isDragging());
    ASSERT_EQ(spy.count(), 4);
    EXPECT_EQ(spy.at(0), changed(300, 0, 300, 0, true)); // the press takes the whole fade as ramp
    EXPECT_EQ(spy.at(1), changed(500, 0, 300, 0, true));
    EXPECT_EQ(spy.at(2), changed(200, 0, 200, 0, true));
    EXPECT_EQ(spy.at(3), changed(200, 0, 200, 0, false));
}

// Mended: a press a few pixels inside the handle's reach made a short fade at once, which the
// rest of the drag kept as a ramp after a long silence.
TEST_F(FadeEditor, AFadeDrawnOutOfNothingStaysAllRamp)
{
    struct Case
    {
        const char* name;
        int pressX;
        int moveX;
        int fadeIn;
        int fadeOut;
    };
    const Case cases[] = {
        // 3 px inside the fade-in handle at 8: 15 ms at the press, 500 ms at 108.
        {"fade-in", 11, 108, 500, 0},
        // 2 px inside the fade-out handle at 207: 10 ms at the press, 300 ms at 147.
        {"fade-out", 205, 147, 0, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        editor.setFades(0, 0, 0, 0);
        press(c.pressX, 15);
        moveTo(c.moveX, 15);
        release(c.moveX, 15);
        EXPECT_EQ(values(), (QVariantList{c.fadeIn, c.fadeOut, 0, 0}));
    }
}

TEST_F(FadeEditor, ARampHandleDroppedOnItsFadeHandleMakesTheWholeFadeARamp)
{
    editor.setFades(300, 200, 100, 50);
    // Fade-in handle at 68, its ramp handle 20 px left at 48.
    press(48, 40);
    moveTo(80, 40); // past the fade handle: held at it
    release(80, 40);
    EXPECT_EQ(values(), (QVariantList{300, 200, 0, 50}));
    // A ramp of 0 spans the whole fade: its handle now sits at the fade's outer end, x 8, and
    // dragging it from there to 28 gives a 40 px ramp.
    press(8, 40);
    moveTo(28, 40);
    release(28, 40);
    EXPECT_EQ(editor.fadeInRampMs(), 200);
    // Fade-out handle at 167, its ramp end 10 px right at 177.
    press(177, 45);
    moveTo(167, 45);
    release(167, 45);
    EXPECT_EQ(values(), (QVariantList{300, 200, 200, 0}));
}

TEST_F(FadeEditor, APressAwayFromTheHandlesBringsTheNearerOne)
{
    struct Case
    {
        const char* name;
        int fadeOut; // held before the press, ramps 0
        int x;
        int stored[2];
    };
    const Case cases[] = {
        // Handles at 8 and 207.
        {"nearer the fade-in", 0, 100, {460, 0}},
        // Handles at 8 and 206: 107 is as far from both.
        {"a tie goes to the fade-in", 5, 107, {495, 5}},
        {"strictly nearer the fade-out", 5, 108, {0, 495}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        editor.setFades(0, c.fadeOut, 0, 0);
        press(c.x, 20);
        release(c.x, 20);
        EXPECT_EQ(editor.fadeInMs(), c.stored[0]);
        EXPECT_EQ(editor.fadeOutMs(), c.stored[1]);
    }
    // Outside the bar and every handle a press does nothing.
    editor.setFades(0, 0, 0, 0);
    QSignalSpy spy(&editor, &SoundFadeWidget::fadesChanged);
    press(100, 55);
    release(100, 55);
    EXPECT_EQ(spy.count(), 0);
    EXPECT_FALSE(editor.isDragging());
}

TEST_F(FadeEditor, EveryReleaseReportsTheValuesAsFinal)
{
    QSignalSpy spy(&editor, &SoundFadeWidget::fadesChanged);
    press(8, 15); // on the fade-in handle, not moved
    release(8, 15);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.first(), changed(0, 0, 0, 0, false));
}

TEST_F(FadeEditor, ADoubleClickResetsEverythingOnce)
{
    editor.setFades(300, 200, 100, 50);
    QSignalSpy spy(&editor, &SoundFadeWidget::fadesChanged);
    QTest::mouseDClick(&editor, Qt::LeftButton, {}, QPoint(108, 55));
    EXPECT_EQ(values(), (QVariantList{0, 0, 0, 0}));
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.first(), changed(0, 0, 0, 0, false));
    // Nothing left to reset: nothing reported.
    QTest::mouseDClick(&editor, Qt::LeftButton, {}, QPoint(108, 55));
    EXPECT_EQ(spy.count(), 1);
}

TEST_F(FadeEditor, ADisabledEditorIgnoresTheMouse)
{
    editor.setFades(300, 200, 100, 50);
    editor.setEnabled(false);
    QSignalSpy spy(&editor, &SoundFadeWidget::fadesChanged);
    press(68, 15);
    moveTo(120, 15);
    release(120, 15);
    press(100, 20);
    release(100, 20);
    QTest::mouseDClick(&editor, Qt::LeftButton, {}, QPoint(108, 55));
    EXPECT_EQ(values(), (QVariantList{300, 200, 100, 50}));
    EXPECT_EQ(spy.count(), 0);
}

// ---- the picture ------------------------------------------------------------------------------

bool isPlayheadYellow(const QColor& c)
{
    return c.red() > 230 && c.green() > 190 && c.blue() < 90;
}

TEST_F(FadeEditor, ThePlayheadShowsWhereThePreviewIsAndHidesWhenNegative)
{
    editor.setPlayheadMs(500); // x 108
    EXPECT_EQ(editor.playheadMs(), 500);
    EXPECT_TRUE(isPlayheadYellow(editor.grab().toImage().pixelColor(108, 18)));
    editor.setPlayheadMs(-5);
    EXPECT_EQ(editor.playheadMs(), -1);
    const QImage hidden = editor.grab().toImage();
    for (int x = 8; x < 208; ++x)
        ASSERT_FALSE(isPlayheadYellow(hidden.pixelColor(x, 18))) << x;
    // Past the clip it stands at the end.
    editor.setPlayheadMs(4000);
    EXPECT_EQ(editor.playheadMs(), 1000);
}

// A second of stereo in the mix format: a square wave at half scale on one channel only.
std::unique_ptr<TSoundTrack> loudOn(int channel)
{
    std::unique_ptr<TSoundTrack> track(TSoundTrack::create(44100, 32, 2, 44100, true, 1));
    auto* v = reinterpret_cast<qint32*>(track->getBuffer());
    for (int i = 0; i < 44100; ++i)
        v[2 * i + channel] = (i / 50) % 2 ? (1 << 30) : -(1 << 30);
    return track;
}

TEST_F(FadeEditor, AStereoTrackShowsItsFirstChannel)
{
    const QImage empty = editor.grab().toImage();
    const std::unique_ptr<TSoundTrack> left = loudOn(0);
    const std::unique_ptr<TSoundTrack> right = loudOn(1);
    editor.setWaveformTrack(right.get());
    EXPECT_EQ(editor.grab().toImage(), empty) << "the second channel is not drawn";
    editor.setWaveformTrack(left.get());
    const QImage drawn = editor.grab().toImage();
    EXPECT_NE(drawn, empty);
    // The half-scale wave reaches well above and below the bar's middle row (y 17).
    int top = 58;
    int bottom = 0;
    for (int y = 4; y < 32; ++y)
        if (drawn.pixelColor(108, y) != empty.pixelColor(108, y)) {
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    EXPECT_LT(top, 14);
    EXPECT_GT(bottom, 20);
}

TEST_F(FadeEditor, ADragRepaintsWithoutComputingTheWaveformAgain)
{
    const std::unique_ptr<TSoundTrack> left = loudOn(0);
    editor.setWaveformTrack(left.get());
    editor.grab();
    EXPECT_EQ(editor.waveformBuilds(), 1);
    press(8, 15);
    for (int x = 20; x < 120; x += 10) {
        moveTo(x, 15);
        editor.grab();
    }
    release(120, 15);
    editor.setClipDurationMs(800);
    editor.grab();
    EXPECT_EQ(editor.waveformBuilds(), 1);
    editor.resize(300, 58);
    editor.grab();
    EXPECT_EQ(editor.waveformBuilds(), 2) << "a new width draws it again";
}

TEST_F(FadeEditor, TheEnvelopeIsSilentBeforeTheRampAndFullBetweenTheFades)
{
    // Fade-in 300 ms with a 100 ms ramp: silent from x 8 to 48, rising to 68.
    editor.setFades(300, 0, 100, 0);
    const QImage image = editor.grab().toImage();
    const QColor silent = image.pixelColor(30, 20);
    const QColor full = image.pixelColor(150, 20);
    EXPECT_NE(silent, full);
    // Full gain is the envelope's purple over the bar.
    EXPECT_GT(full.blue(), full.green() + 40);
    EXPECT_LT(silent.blue(), silent.green() + 40);
    // The labels name the fades.
    editor.setFades(0, 0, 0, 0);
    EXPECT_NE(editor.grab().toImage(), image);
}

// Disabled, the envelope takes the palette's Midlight and the handles the palette's Mid, outline
// and fill alike; enabled, they keep their own purples and the pale handle fill.
TEST_F(FadeEditor, ADisabledEditorPaintsItsEnvelopeAndHandlesInPaletteColours)
{
    // Fade-in 300 ms with a 100 ms ramp: its handle at x 68, its ramp handle at x 48; fade-out
    // 200 ms from 800 ms: its handle at x 168, its ramp of 50 ms ending at x 178.
    editor.setFades(300, 200, 100, 50);
    const QColor mid(0, 160, 0);
    const QColor midlight(0, 0, 220);
    QPalette palette = editor.palette();
    palette.setColor(QPalette::Disabled, QPalette::Mid, mid);
    palette.setColor(QPalette::Disabled, QPalette::Midlight, midlight);
    palette.setColor(QPalette::Disabled, QPalette::WindowText, QColor(220, 0, 0));
    editor.setPalette(palette);
    struct Spot
    {
        const char* what;
        QPoint at;
        QColor disabled;
    };
    const Spot spots[] = {
        {"envelope between the fades", {118, 10}, midlight},
        {"fade-in handle's line", {68, 20}, mid},
        {"fade-in handle's fill", {67, 12}, mid},
        {"fade-out handle's line", {168, 20}, mid},
        {"fade-in ramp handle", {48, 40}, mid},
        {"fade-out ramp handle", {178, 40}, mid},
    };
    const QImage enabled = editor.grab().toImage();
    editor.setEnabled(false);
    const QImage disabled = editor.grab().toImage();
    for (const Spot& spot : spots) {
        SCOPED_TRACE(spot.what);
        EXPECT_EQ(disabled.pixelColor(spot.at).rgb(), spot.disabled.rgb());
        EXPECT_NE(enabled.pixelColor(spot.at).rgb(), spot.disabled.rgb());
    }
    // Enabled, the ramp handles are filled light purple.
    EXPECT_EQ(enabled.pixelColor(48, 40).rgb(), QColor(214, 180, 250).rgb());
}

} // namespace

TEST(FadeEditorLabels, AreOneSizeSmallerThanTheWidgetsFontAndNoSmallerThanSeven)
{
    // The program's own font is sized in pixels: the fade texts are a pixel smaller then, as a
    // point smaller under a font sized in points, and neither goes below 7 points or 9 pixels.
    struct Case
    {
        double points; // 0: sized in pixels
        int pixels;
        double labelPoints;
        int labelPixels;
    };
    for (const Case& c :
         {Case{9.0, 0, 8.0, -1}, Case{7.5, 0, 7.0, -1}, Case{0, 12, -1, 11}, Case{0, 9, -1, 9}}) {
        SCOPED_TRACE(c.points > 0 ? QString::number(c.points).toStdString() + " pt"
                                  : std::to_string(c.pixels) + " px");
        SoundFadeWidget widget;
        QFont font = widget.font();
        if (c.points > 0)
            font.setPointSizeF(c.points);
        else
            font.setPixelSize(c.pixels);
        widget.setFont(font);
        const QFont label = widget.labelFont();
        if (c.points > 0) {
            EXPECT_DOUBLE_EQ(label.pointSizeF(), c.labelPoints);
        } else {
            EXPECT_EQ(label.pixelSize(), c.labelPixels);
        }
    }
}
