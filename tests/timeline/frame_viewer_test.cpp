#include "timeline/frame_viewer.h"

#include "capture/stop_motion.h"
#include "director/core/director.h"
#include "director/director_fakes.h"
#include "director/undo/undo.h"
#include "model/timeline_marker.h"
#include "seams/recording_user_messages.h"
#include "sound/sound_output_device.h"
#include "sound/sound_track.h"
#include "sound/sound_track_writer_wav.h"
#include "stopmotion/capture_session_link.h"
#include "stopmotion/stop_motion_session.h"
#include "timeline_test_scene.h"

#include "common/test_support.h"
#include "seams/manual_clock.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMediaPlayer>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

QPixmap solidThumb(int w, int h, QColor colour)
{
    QPixmap pm(w, h);
    pm.fill(colour);
    return pm;
}

bool nearColour(QRgb px, QColor want, int tolerance = 40)
{
    return std::abs(qRed(px) - want.red()) <= tolerance &&
           std::abs(qGreen(px) - want.green()) <= tolerance &&
           std::abs(qBlue(px) - want.blue()) <= tolerance;
}

// Antialiased one-pixel lines on whole coordinates cover two pixels at half strength: accept
// either pixel when it leans clearly to the colour.
bool lineColourAt(const QImage& img, int x0, int y0, int x1, int y1, QColor want)
{
    for (QPoint p : {QPoint(x0, y0), QPoint(x1, y1)}) {
        const QRgb px = img.pixel(p);
        const auto leans = [](int have, int wanted) {
            return wanted > 128 ? have > 100 : have < 80;
        };
        if (leans(qRed(px), want.red()) && leans(qGreen(px), want.green()) &&
            leans(qBlue(px), want.blue()))
            return true;
    }
    return false;
}

void sendStripMouse(QWidget* w, QEvent::Type type, QPoint pos, Qt::MouseButton button,
                    Qt::MouseButtons buttons, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QMouseEvent event(type, QPointF(pos), w->mapToGlobal(QPointF(pos)), button, buttons, mods);
    QCoreApplication::sendEvent(w, &event);
}

// The same with the pointer there too, as a person's is: the strip reads the cursor during drags.
void pointStripMouse(QWidget* w, QEvent::Type type, QPoint pos, Qt::MouseButton button,
                     Qt::MouseButtons buttons, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QCursor::setPos(w->mapToGlobal(pos));
    sendStripMouse(w, type, pos, button, buttons, mods);
}

} // namespace

// A strip in a 300 px scroll area over one layer whose keys are given per test.
class FrameStrip : public ::testing::Test
{
protected:
    void SetUp() override
    {
        area.resize(300, 140);
        strip = new FrameViewer(&area);
        area.setWidget(strip);
        area.show();
        QCoreApplication::processEvents();
    }

    void keys(std::initializer_list<int> frames)
    {
        vktest::setTimelineLayers(d, 1, frames);
        strip->updateSize();
    }

    QImage paint()
    {
        strip->updateSize();
        return strip->grab().toImage();
    }

    Director& d = Director::instance();
    QScrollArea area;
    FrameViewer* strip = nullptr;
};

// A strip whose context menus are counted instead of shown.
class MenuCountingStrip : public FrameViewer
{
public:
    using FrameViewer::FrameViewer;
    int menusShown = 0;

protected:
    void execMenu(QMenu&, const QPoint&) override { ++menusShown; }
};

// The strip's context menu, asked for by the platform right after a right press, in a shown
// window: keys on 0, 11 and 20, so key 0 has 10 in-betweens and its knob stands 20 px up.
class FrameStripMenu : public ::testing::Test
{
protected:
    void SetUp() override
    {
        vktest::setTimelineLayers(d, 1, {0, 11, 20});
        d.thumbnails[0] = solidThumb(64, 72, Qt::darkGray);
        area.resize(300, 140);
        strip = new MenuCountingStrip(&area);
        area.setWidget(strip);
        area.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&area));
        strip->updateSize();
        window = area.windowHandle();
        ASSERT_NE(window, nullptr);
    }
    QPoint inWindow(QPoint p) const { return strip->mapTo(&area, p); }

    Director& d = Director::instance();
    QScrollArea area;
    MenuCountingStrip* strip = nullptr;
    QWindow* window = nullptr;
    static constexpr int H = FrameViewer::kStripHeight;
};

// A right click while the left button drags a tween knob opens no menu, which would take the
// left release; with the drag let go, a right click opens it.
TEST_F(FrameStripMenu, NoMenuOpensWhileTheLeftButtonDrags)
{
    const QPoint knob(10 + 64 + 4 + 1, H - 5 - 20);
    QTest::mousePress(window, Qt::LeftButton, {}, inWindow(knob));
    QTest::mouseMove(window, inWindow({knob.x(), H - 5 - 37}));
    QTest::mouseClick(window, Qt::RightButton, {}, inWindow({knob.x(), H - 5 - 37}));
    EXPECT_EQ(strip->menusShown, 0);
    QTest::mouseRelease(window, Qt::LeftButton, {}, inWindow({knob.x(), H - 5 - 37}));
    EXPECT_EQ(d.getTweenFrames(0, 0), 18);

    QTest::mouseClick(window, Qt::RightButton, {}, inWindow({104, 60}));
    EXPECT_EQ(strip->menusShown, 1);
}

// A right click in the band opens no menu; during playback a right click on a key still opens the
// frame menu, and the selection stays as it was.
TEST_F(FrameStripMenu, TheBandOpensNoMenuAndPlaybackKeepsTheSelection)
{
    QTest::mouseClick(window, Qt::RightButton, {}, inWindow({104, 10}));
    EXPECT_EQ(strip->menusShown, 0);

    d.setFrameSelectionAbsKeys({0}, false);
    ASSERT_EQ(d.selectedFrames, (std::vector<int>{0}));
    d.playing = true;
    QTest::mouseClick(window, Qt::RightButton, {}, inWindow({104, 60}));
    d.playing = false;
    EXPECT_EQ(strip->menusShown, 1);
    EXPECT_EQ(d.selectedFrames, (std::vector<int>{0}));
}

// A right press in key 0's tween column at its knob arms a knob drag, and the menu it opens takes
// its release: a later plain drag over the thumbnails must not set key 0's in-betweens.
TEST_F(FrameStripMenu, AMenuOpenedInATweenColumnLeavesNoKnobDragArmed)
{
    const QPoint column(10 + 64 + 6, H - 5 - 20);
    QTest::mousePress(window, Qt::RightButton, {}, inWindow(column)); // the menu takes its release
    ASSERT_EQ(strip->menusShown, 1);
    sendStripMouse(strip, QEvent::MouseButtonPress, {104, 60}, Qt::LeftButton, Qt::LeftButton);
    sendStripMouse(strip, QEvent::MouseMove, {2 * 74 + 30, 60}, Qt::NoButton, Qt::LeftButton);
    sendStripMouse(strip, QEvent::MouseButtonRelease, {2 * 74 + 30, 60}, Qt::LeftButton,
                   Qt::NoButton);
    EXPECT_EQ(d.getTweenFrames(0, 0), 10);
    EXPECT_EQ(d.layers[0].frames.size(), 3u);
    EXPECT_EQ(d.layers[0].frames.count(11), 1u);
    // The test's own record of the held right button is let go away from the strip's keys.
    QTest::mouseRelease(window, Qt::RightButton, {}, inWindow({2, 2}));
}

TEST_F(FrameStrip, ANarrowFirstThumbnailKeepsTheCellsWideAndCentresEveryThumbnail)
{
    keys({0, 1});
    d.thumbnails[0] = solidThumb(40, 72, Qt::red);
    d.thumbnails[1] = solidThumb(40, 72, Qt::blue);
    const QImage img = paint();
    EXPECT_EQ(strip->cellWidthValue(), 64);
    EXPECT_EQ(strip->getOneFrameWidth(), 74);
    EXPECT_EQ(strip->thumbnailWidthValue(), 40);
    // Thumbnail area of key 1 starts at 74 + 10; a 40 px picture in a 64 px cell sits 12 px in.
    const int left = 74 + 10 + 12;
    EXPECT_TRUE(nearColour(img.pixel(left + 1, 50), Qt::blue));
    EXPECT_TRUE(nearColour(img.pixel(left + 38, 50), Qt::blue));
    EXPECT_FALSE(nearColour(img.pixel(left - 2, 50), Qt::blue));
    EXPECT_FALSE(nearColour(img.pixel(left + 41, 50), Qt::blue));
    EXPECT_TRUE(nearColour(img.pixel(10 + 12 + 20, 50), Qt::red));
}

// Keys whose thumbnails are owed are drawn from the event loop once the strip shows them: first
// those in the scroll area's view, after a scroll those scrolled to, never the ones out of view.
TEST_F(FrameStrip, OwedThumbnailsAreDrawnForTheKeysInView)
{
    vktest::FakeViewer canvas;
    d.setViewer(&canvas);
    d.setTimelines(strip, nullptr);
    keys({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19});
    d.currentFrame = 0;
    d.thumbnails[0] = solidThumb(64, 72, Qt::red);
    std::vector<int> owed;
    for (int key = 1; key < 20; ++key)
        owed.push_back(key);
    d.deferThumbnailUpdates(owed);
    // The keys whose 74 px cells reach into the viewport from `left` on.
    const auto keysInView = [&](int left, int first) {
        std::vector<int> inView;
        for (int key = first; key < 20; ++key)
            if (74 * key < left + area.viewport()->width() && 74 * key + 74 > left)
                inView.push_back(key);
        return inView;
    };
    const std::vector<int> firstView = keysInView(0, 1);
    ASSERT_FALSE(firstView.empty());
    ASSERT_LT(firstView.back(), 9);
    vktest::clock().advance(0);
    EXPECT_EQ(canvas.renderedFrames, firstView);

    area.horizontalScrollBar()->setValue(740);
    ASSERT_EQ(area.horizontalScrollBar()->value(), 740);
    paint();
    vktest::clock().advance(0);
    std::vector<int> both = firstView;
    for (int key : keysInView(740, 1))
        both.push_back(key);
    EXPECT_EQ(canvas.renderedFrames, both);
    for (int key = firstView.back() + 1; key < 9; ++key)
        EXPECT_TRUE(d.thumbnailPending(key)) << key;

    d.setTimelines(nullptr, nullptr);
    d.setViewer(nullptr);
}

TEST_F(FrameStrip, AnEmptyLayerFillsItsParentAndShowsThePlayheadAtTen)
{
    vktest::setTimelineLayers(d, 1, {});
    strip->updateSize();
    EXPECT_EQ(strip->width(), area.viewport()->width());
    const QImage img = strip->grab().toImage();
    EXPECT_TRUE(lineColourAt(img, 9, 60, 10, 60, Qt::yellow));
    EXPECT_TRUE(nearColour(img.pixel(40, 60), QColor(20, 20, 20), 4));
}

TEST_F(FrameStrip, TweenKnobsStopRisingAtFortyFiveFrames)
{
    // Key 0 has 45 in-betweens, key 46 has 60.
    keys({0, 46, 107});
    d.thumbnails[0] = solidThumb(64, 72, Qt::darkGray);
    const QImage img = paint();
    const int H = FrameViewer::kStripHeight;
    const int knobY = H - 5 - 90;
    for (int slot : {0, 1}) {
        const int stem = slot * 74 + 10 + 64 + 4;
        SCOPED_TRACE(slot);
        EXPECT_TRUE(nearColour(img.pixel(stem, knobY), Qt::cyan, 60));
        // Below the knob there is only the stem, not another knob.
        EXPECT_FALSE(nearColour(img.pixel(stem - 2, knobY + 8), Qt::cyan, 60));
    }
}

// The tween counts read as their numbers at the knob's side: 45 and 60 in full, 150 four pixels
// further left; a key without in-betweens has a grey knob on the rest line and no stem or count.
TEST_F(FrameStrip, TweenCountsAreWrittenBesideTheirKnobs)
{
    keys({0, 46, 107, 258}); // 45, 60, 150 and no in-betweens
    d.thumbnails[0] = solidThumb(64, 72, Qt::darkGray);
    d.selectedFrames.clear();
    const QImage img = paint();
    const int H = FrameViewer::kStripHeight;
    const int yt = 22 + 72 + 12; // the label baseline under a 72 px thumbnail
    const auto right = [](int n) { return n * 74 + 10 + 64; };
    // The count's corner of the cell, under the thumbnail and left of the stem.
    const auto countBox = [&](int n) {
        return QRect(QPoint(right(n) - 22, 94), QPoint(right(n) - 1, H - 1));
    };
    struct Case
    {
        int key;
        const char* text;
        int x;
    };
    for (const Case& c : {Case{0, "45", right(0) - 16}, Case{1, "60", right(1) - 16},
                          Case{2, "150", right(2) - 20}}) {
        SCOPED_TRACE(c.text);
        QImage expected(img.size(), img.format());
        expected.fill(QColor(20, 20, 20));
        {
            QPainter p(&expected);
            p.setRenderHint(QPainter::Antialiasing);
            p.setFont(strip->font());
            p.setPen(QColor(150, 150, 150));
            p.drawText(QPoint(c.x, yt), QString::fromLatin1(c.text));
        }
        const QRect box = countBox(c.key);
        int lit = 0;
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x) {
                ASSERT_TRUE(nearColour(img.pixel(x, y), QColor::fromRgb(expected.pixel(x, y)), 8))
                    << x << "," << y;
                lit += qRed(expected.pixel(x, y)) > 100;
            }
        EXPECT_GT(lit, 10) << "the reference holds the text";
    }

    // No in-betweens: the grey knob sits on the rest line (H - 5); no stem, no count.
    const int s = right(3) + 4;
    EXPECT_TRUE(nearColour(img.pixel(s - 1, H - 5), QColor(80, 80, 80), 12));
    for (int x : {s - 1, s})
        EXPECT_TRUE(nearColour(img.pixel(x, 60), QColor(20, 20, 20), 4)) << "stem at " << x;
    const QRect box = countBox(3);
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            ASSERT_TRUE(nearColour(img.pixel(x, y), QColor(20, 20, 20), 4)) << x << "," << y;
}

// Playback takes the selection's column away; editing a clip in place or in the character
// workspace takes the tween stems, knobs and counts away, and leaves markers and labels.
TEST_F(FrameStrip, PlaybackAndClipEditingLeaveOutTheirParts)
{
    keys({0, 11, 20}); // key 1 (frame 11) has 8 in-betweens
    d.thumbnails[0] = solidThumb(64, 72, Qt::darkGray);
    d.selectedFrames = {0};
    d.timelineMarkers[0] = TimelineMarker{QColor(255, 0, 0)};
    const int H = FrameViewer::kStripHeight;
    const int stem = 74 + 10 + 64 + 4; // key 1's
    struct Case
    {
        const char* what;
        bool playing;
        bool editingClip;
        bool characterWorkspace;
        bool selection;
        bool tweens;
    };
    const Case cases[] = {
        {"as it is", false, false, false, true, true},
        {"playing", true, false, false, false, true},
        {"a clip edited in place", false, true, false, true, false},
        {"the character workspace", false, false, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        d.playing = c.playing;
        d.editingClip = c.editingClip;
        d.characterWorkspaceActive = c.characterWorkspace;
        const QImage img = paint();
        d.playing = d.editingClip = d.characterWorkspaceActive = false;
        // Key 0's column under its thumbnail, clear of its label and count.
        EXPECT_TRUE(nearColour(img.pixel(10 + 30, H - 8),
                               c.selection ? QColor(80, 80, 80) : QColor(20, 20, 20), 4));
        // Key 1's stem (an antialiased line on the pixel edge), knob 16 px up, and count "8".
        const bool stemShown =
            qGreen(img.pixel(stem - 1, 60)) > 50 || qGreen(img.pixel(stem, 60)) > 50;
        EXPECT_EQ(stemShown, c.tweens);
        EXPECT_EQ(nearColour(img.pixel(stem, H - 5 - 16), Qt::cyan, 60), c.tweens);
        int brightest = 0;
        for (int y = 94; y < H; ++y)
            for (int x = 74 + 10 + 64 - 18; x < 74 + 10 + 64; ++x)
                brightest = std::max(brightest, qRed(img.pixel(x, y)));
        EXPECT_EQ(brightest > 100, c.tweens) << "count";
        // Always: key 0's red marker flag and key 2's white label "3".
        EXPECT_TRUE(nearColour(img.pixel(10 + 10, 27), QColor(255, 0, 0), 30));
        int label = 0;
        for (int y = 94; y < H; ++y)
            for (int x = 2 * 74 + 10 + 4; x < 2 * 74 + 10 + 14; ++x)
                label = std::max(label, qRed(img.pixel(x, y)));
        EXPECT_GT(label, 200);
    }
}

// A clip edited in place or the character workspace takes the sound and camera icons and the
// camera line away too.
TEST_F(FrameStrip, ClipEditingLeavesOutTheSoundAndCameraIconsAndTheCameraLine)
{
    keys({0, 11, 20});
    d.thumbnails[0] = solidThumb(64, 72, Qt::darkGray);
    d.soundClips.clips.clear();
    SoundKeyframe clip;
    clip.path = QStringLiteral("/no/such/edit.wav");
    d.soundClips.insert(11, clip);
    d.sceneKeys.cameraAt(11).tweenType = 1;
    d.sceneKeys.cameraAt(20);
    // Key 1's cell: x 84 .. 147 (R 148); its icons 12 px under the picture, the line at y 17.
    const int R = 74 + 10 + 64;
    const QRect sound(R - 48, 22 + 72 + 2, 12, 12);
    const QRect camera(R - 32, 22 + 72 + 2, 12, 12);
    const auto drawn = [](const QImage& img, const QRect& box) {
        int n = 0;
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x)
                n += !nearColour(img.pixel(x, y), QColor(20, 20, 20), 12);
        return n;
    };
    const auto greenLine = [&](const QImage& img) {
        int n = 0;
        for (int x = 74 + 10 + 4; x < R - 4; ++x)
            n += lineColourAt(img, x, 16, x, 17, Qt::green);
        return n;
    };
    struct Case
    {
        const char* what;
        bool editingClip;
        bool characterWorkspace;
        bool shown;
    };
    for (const Case& c :
         {Case{"as it is", false, false, true}, Case{"a clip edited in place", true, false, false},
          Case{"the character workspace", false, true, false}}) {
        SCOPED_TRACE(c.what);
        d.editingClip = c.editingClip;
        d.characterWorkspaceActive = c.characterWorkspace;
        const QImage img = paint();
        d.editingClip = d.characterWorkspaceActive = false;
        EXPECT_EQ(drawn(img, sound) > 10, c.shown) << "sound icon";
        EXPECT_EQ(drawn(img, camera) > 10, c.shown) << "camera icon";
        EXPECT_EQ(greenLine(img) > 40, c.shown) << "camera line";
    }
}

// A camera icon dragged over a key with a camera key of its own shows that key's icon in yellow,
// but not while playing.
TEST_F(FrameStrip, TheYellowDropIconOfACameraDragHidesDuringPlayback)
{
    keys({0, 2, 5});
    d.thumbnails[0] = solidThumb(64, 72, Qt::darkGray);
    d.sceneKeys.cameraAt(2);
    d.sceneKeys.cameraAt(5);
    // Key 2's camera icon, 12 by 12 at its cell's right edge less 32, under its picture.
    const QRect icon(2 * 74 + 10 + 64 - 32, 22 + 72 + 2, 12, 12);
    const auto yellowIn = [&icon](const QImage& img) {
        int n = 0;
        for (int y = icon.top(); y <= icon.bottom(); ++y)
            for (int x = icon.left(); x <= icon.right(); ++x) {
                const QRgb px = img.pixel(x, y);
                n += qRed(px) > 160 && qGreen(px) > 160 && qBlue(px) < 110;
            }
        return n;
    };
    const int plain = yellowIn(paint());
    // Key 1's camera icon takes presses at x 116 .. 127.
    sendStripMouse(strip, QEvent::MouseButtonPress, {74 + 64 - 16, 100}, Qt::LeftButton,
                   Qt::LeftButton);
    sendStripMouse(strip, QEvent::MouseMove, {2 * 74 + 30, 60}, Qt::NoButton, Qt::LeftButton);
    EXPECT_GT(yellowIn(paint()), plain + 5);
    d.playing = true;
    EXPECT_EQ(yellowIn(paint()), plain);
    d.playing = false;
    sendStripMouse(strip, QEvent::MouseButtonRelease, {74 + 64 - 16, 100}, Qt::LeftButton,
                   Qt::NoButton);
}

// The drop marker of a frame drag shows on the half of the key it would land beside, and not
// while playing.
TEST_F(FrameStrip, TheDropMarkerOfAFrameDragHidesDuringPlayback)
{
    keys({0, 11, 20});
    d.thumbnails[0] = solidThumb(64, 72, Qt::darkGray);
    const int H = FrameViewer::kStripHeight;
    sendStripMouse(strip, QEvent::MouseButtonPress, {30, 60}, Qt::LeftButton, Qt::LeftButton);
    sendStripMouse(strip, QEvent::MouseButtonRelease, {30, 60}, Qt::LeftButton, Qt::NoButton);
    ASSERT_EQ(d.selectedFrames, std::vector<int>({0}));
    // Key 0, selected, dragged over key 2: the marker fills key 2's right half under its picture.
    sendStripMouse(strip, QEvent::MouseButtonPress, {30, 60}, Qt::LeftButton, Qt::LeftButton);
    sendStripMouse(strip, QEvent::MouseMove, {2 * 74 + 30, 60}, Qt::NoButton, Qt::LeftButton);
    const QPoint rightHalf(2 * 74 + 10 + 48, H - 8);
    const QPoint leftHalf(2 * 74 + 10 + 16, H - 8);
    QImage img = paint();
    EXPECT_TRUE(nearColour(img.pixel(rightHalf), QColor(180, 30, 180), 4));
    EXPECT_TRUE(nearColour(img.pixel(leftHalf), QColor(20, 20, 20), 4));
    d.playing = true;
    img = paint();
    d.playing = false;
    EXPECT_TRUE(nearColour(img.pixel(rightHalf), QColor(20, 20, 20), 4));
    sendStripMouse(strip, QEvent::MouseButtonRelease, {2 * 74 + 30, 60}, Qt::LeftButton,
                   Qt::NoButton);
}

// A sound icon dragged over a key with a sound of its own shows that key's icon in yellow, but
// not while playing.
TEST_F(FrameStrip, TheYellowDropIconOfASoundDragHidesDuringPlayback)
{
    keys({0, 2, 5});
    d.thumbnails[0] = solidThumb(64, 72, Qt::darkGray);
    d.soundClips.clips.clear();
    SoundKeyframe clip;
    clip.path = QStringLiteral("/no/such/drop.wav");
    d.soundClips.insert(2, clip);
    d.soundClips.insert(5, clip);
    // Key 2's sound icon, 12 by 12 at its cell's right edge less 48, under its picture.
    const QRect icon(2 * 74 + 10 + 64 - 48, 22 + 72 + 2, 12, 12);
    const auto yellowIn = [&icon](const QImage& img) {
        int n = 0;
        for (int y = icon.top(); y <= icon.bottom(); ++y)
            for (int x = icon.left(); x <= icon.right(); ++x) {
                const QRgb px = img.pixel(x, y);
                n += qRed(px) > 160 && qGreen(px) > 160 && qBlue(px) < 110;
            }
        return n;
    };
    const int plain = yellowIn(paint());
    sendStripMouse(strip, QEvent::MouseButtonPress, {74 + 64 - 30, 100}, Qt::LeftButton,
                   Qt::LeftButton);
    sendStripMouse(strip, QEvent::MouseMove, {2 * 74 + 30, 60}, Qt::NoButton, Qt::LeftButton);
    EXPECT_GT(yellowIn(paint()), plain + 5);
    d.playing = true;
    EXPECT_EQ(yellowIn(paint()), plain);
    sendStripMouse(strip, QEvent::MouseButtonRelease, {2 * 74 + 30, 60}, Qt::LeftButton,
                   Qt::NoButton); // playback ends the drag unapplied
    d.playing = false;
    EXPECT_EQ(d.soundClips.clips.size(), 2u);
}

// A first thumbnail with nothing to show ends the paint after the band and the play range: no
// thumbnails, labels or playhead.
TEST_F(FrameStrip, AnEmptyFirstThumbnailPaintsOnlyTheBandAndThePlayRange)
{
    keys({0, 1, 2});
    d.thumbnails.clear();
    d.playRangeStart = 0;
    d.playRangeEnd = 1;
    const QImage img = paint();
    EXPECT_TRUE(nearColour(img.pixel(150, 19), QColor(30, 30, 30), 4)); // the band
    // The range's fill over the band: orange at alpha 55 over grey 30.
    EXPECT_GT(qRed(img.pixel(60, 8)), qBlue(img.pixel(60, 8)) + 30);
    for (int y = 22; y < FrameViewer::kStripHeight; ++y)
        for (int x = 0; x < img.width(); ++x)
            ASSERT_TRUE(nearColour(img.pixel(x, y), QColor(20, 20, 20), 4)) << x << "," << y;
}

TEST_F(FrameStrip, TheCameraSlotPushesLaterKeysOneSlotRight)
{
    keys({0, 1, 2, 3});
    const QColor colours[] = {Qt::red, Qt::green, Qt::blue, Qt::magenta};
    for (int k = 0; k < 4; ++k)
        d.thumbnails[k] = solidThumb(64, 72, colours[k]);
    d.layers[0].role = 1;
    auto& session = StopMotionSession::instance();
    session.setWorkspaceActive(true);
    StopMotion::instance().liveViewState = 2;
    session.setCameraAtAbs(2);
    ASSERT_EQ(strip->stopMotionCameraStripIndex(), 2);
    const QImage img = paint();
    EXPECT_EQ(strip->width(), 5 * 74 + 10);
    EXPECT_TRUE(nearColour(img.pixel(3 * 74 + 10 + 32, 50), Qt::blue));
    EXPECT_TRUE(nearColour(img.pixel(4 * 74 + 10 + 32, 50), Qt::magenta));
    EXPECT_FALSE(nearColour(img.pixel(2 * 74 + 10 + 32, 50), Qt::blue));
    EXPECT_EQ(strip->clampFrameIndex(3 * 74 + 20), 2);
    EXPECT_EQ(strip->clampFrameIndex(4 * 74 + 20), 3);
    // The camera slot itself reads as the key right after it.
    EXPECT_EQ(strip->clampFrameIndex(2 * 74 + 20), 2);
}

// A press on the camera slot moves the playhead to the capture camera, where the key whose span
// holds it is the one selected; a press on the slot after it selects the key drawn there.
TEST_F(FrameStrip, APressOnTheCameraSlotGoesToTheCaptureCamera)
{
    keys({0, 4, 8, 12});
    d.thumbnails[0] = solidThumb(64, 72, Qt::darkGray);
    d.layers[0].role = 1;
    auto& session = StopMotionSession::instance();
    session.setWorkspaceActive(true);
    StopMotion::instance().liveViewState = 2;
    session.setCameraAtAbs(6);
    strip->updateSize();
    ASSERT_EQ(strip->stopMotionCameraStripIndex(), 2);
    const auto click = [&](int slot) {
        const QPoint p(10 + 74 * slot + 20, 60);
        pointStripMouse(strip, QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton);
        pointStripMouse(strip, QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton);
    };
    click(0);
    ASSERT_EQ(d.selectedFrames, (std::vector<int>{0}));
    click(2);
    EXPECT_EQ(d.playhead, 6);
    EXPECT_EQ(d.selectedFrames, (std::vector<int>{4}));
    click(3);
    EXPECT_EQ(d.selectedFrames, (std::vector<int>{8}));
    EXPECT_EQ(d.playhead, 8);
    session.setWorkspaceActive(false);
    StopMotion::instance().liveViewState = 0;
}

// The play range's start handle dragged past its end handle keeps the range in order, and the end
// it passed stays: the dragged handle is the end from there on, and the start again once back.
TEST_F(FrameStrip, ARangeHandleDraggedPastTheOtherKeepsTheRangeOrdered)
{
    keys({0, 1, 2, 3});
    d.thumbnails[0] = solidThumb(64, 72, Qt::darkGray);
    d.setPlayRange(0, 1);
    strip->updateSize();
    const int start = strip->rangeStartX();
    ASSERT_GE(start, 0);
    pointStripMouse(strip, QEvent::MouseButtonPress, {start, 10}, Qt::LeftButton, Qt::LeftButton);
    const auto over = [](int slot) { return QPoint(10 + 74 * slot + 20, 10); };
    pointStripMouse(strip, QEvent::MouseMove, over(2), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(d.playRangeStart, 1);
    EXPECT_EQ(d.playRangeEnd, 2);
    pointStripMouse(strip, QEvent::MouseMove, over(3), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(d.playRangeStart, 1);
    EXPECT_EQ(d.playRangeEnd, 3);
    pointStripMouse(strip, QEvent::MouseMove, over(0), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(d.playRangeStart, 0);
    EXPECT_EQ(d.playRangeEnd, 1);
    pointStripMouse(strip, QEvent::MouseMove, over(2), Qt::NoButton, Qt::LeftButton);
    pointStripMouse(strip, QEvent::MouseButtonRelease, over(2), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(d.playRangeStart, 1);
    EXPECT_EQ(d.playRangeEnd, 2);
}

TEST_F(FrameStrip, LiveViewStartingAndStoppingAddsAndDropsTheCameraSlot)
{
    keys({0, 1, 2, 3});
    d.thumbnails[0] = solidThumb(64, 72, Qt::darkGray);
    d.layers[0].role = 1;
    auto& session = StopMotionSession::instance();
    session.setWorkspaceActive(true);
    session.setCameraAtAbs(2);
    strip->updateSize();
    EXPECT_EQ(strip->width(), 4 * 74 + 10);
    // The hub's state alone tells the strip nothing; the capture hub's signals do.
    StopMotion::instance().liveViewState = 2;
    EXPECT_EQ(strip->width(), 4 * 74 + 10);
    emit StopMotion::instance().liveViewChanged(true);
    EXPECT_EQ(strip->width(), 5 * 74 + 10);
    StopMotion::instance().liveViewState = 0;
    emit StopMotion::instance().liveViewStopped();
    EXPECT_EQ(strip->width(), 4 * 74 + 10);
}

TEST_F(FrameStrip, TheCaptureHubsLiveViewAddsAndDropsTheCameraSlot)
{
    keys({0, 1, 2, 3});
    d.thumbnails[0] = solidThumb(64, 72, Qt::darkGray);
    d.layers[0].role = 1;
    auto& session = StopMotionSession::instance();
    session.setWorkspaceActive(true);
    session.setCameraAtAbs(2);
    strip->updateSize();
    ASSERT_EQ(strip->width(), 4 * 74 + 10);
    // As the main window does: the hub tells the session, then the strip follows its signals.
    SessionCaptureLink::install();
    StopMotion& hub = StopMotion::instance();
    hub.setUsingWebcam(true);
    EXPECT_TRUE(hub.toggleLiveView());
    EXPECT_EQ(strip->width(), 5 * 74 + 10);
    EXPECT_FALSE(hub.toggleLiveView());
    EXPECT_EQ(strip->width(), 4 * 74 + 10);
    hub.setUsingWebcam(false);
}

TEST_F(FrameStrip, PlayRangeEdgesReadKeyPositionsClampedToTheStrip)
{
    // The ends are key positions, never frames: 1 is the second key although no key lies at
    // frame 1, and 2 is the third key although the second lies at frame 2.
    keys({0, 2, 9});
    d.playRangeStart = 1;
    d.playRangeEnd = 2;
    EXPECT_EQ(strip->rangeStartX(), 10 + 74);
    EXPECT_EQ(strip->rangeEndX(), 10 + 2 * 74 + 64);
    d.playRangeStart = 2;
    EXPECT_EQ(strip->rangeStartX(), 10 + 2 * 74);

    keys({0, 4, 9});
    d.playRangeStart = 1;
    d.playRangeEnd = 7; // past the last key: clamped to it
    EXPECT_EQ(strip->rangeStartX(), 10 + 74);
    EXPECT_EQ(strip->rangeEndX(), 10 + 2 * 74 + 64);
    d.playRangeEnd = 0; // before its start: no range
    EXPECT_EQ(strip->rangeStartX(), -1);
    EXPECT_EQ(strip->rangeEndX(), -1);
}

TEST_F(FrameStrip, ARangeSetOverSparseKeysKeepsItsHandlesOnThoseKeys)
{
    // Keys on 0, 2 and 5: the range over the second and third keys is stored as positions 1
    // and 2, and 2 is also the frame of the second key.
    keys({0, 2, 5});
    d.setPlayRange(1, 2);
    EXPECT_EQ(strip->rangeStartX(), 10 + 74);
    EXPECT_EQ(strip->rangeEndX(), 10 + 2 * 74 + 64);
}

TEST_F(FrameStrip, DraggingATweenKnobSetsHalfItsHeightAndAtMostFortyFive)
{
    struct Case
    {
        int aboveRest;
        int expected;
    };
    for (const Case c : {Case{37, 18}, Case{-6, 0}, Case{200, 45}}) {
        SCOPED_TRACE(c.aboveRest);
        keys({0, 11, 20}); // key 0 has 10 in-betweens
        d.thumbnails[0] = solidThumb(64, 72, Qt::darkGray);
        const int H = FrameViewer::kStripHeight;
        const QPoint knob(10 + 64 + 4 + 1, H - 5 - 20);
        sendStripMouse(strip, QEvent::MouseButtonPress, knob, Qt::LeftButton, Qt::LeftButton);
        EXPECT_EQ(strip->tweenDragHeightValue(), 20);
        sendStripMouse(strip, QEvent::MouseMove, {knob.x(), H - 5 - c.aboveRest}, Qt::NoButton,
                       Qt::LeftButton);
        sendStripMouse(strip, QEvent::MouseButtonRelease, {knob.x(), H - 5 - c.aboveRest},
                       Qt::LeftButton, Qt::NoButton);
        EXPECT_EQ(d.getTweenFrames(0, 0), c.expected);
    }
}

// Playback started during a knob drag ends it unapplied: the next plain click on a thumbnail
// leaves the key's in-betweens as they were.
TEST_F(FrameStrip, AKnobDragEndedByPlaybackLeavesTheNextClickPlain)
{
    keys({0, 11, 20}); // key 0 has 10 in-betweens
    d.thumbnails[0] = solidThumb(64, 72, Qt::darkGray);
    const int H = FrameViewer::kStripHeight;
    const QPoint knob(10 + 64 + 4 + 1, H - 5 - 20);
    sendStripMouse(strip, QEvent::MouseButtonPress, knob, Qt::LeftButton, Qt::LeftButton);
    sendStripMouse(strip, QEvent::MouseMove, {knob.x(), H - 5 - 37}, Qt::NoButton, Qt::LeftButton);
    d.playing = true;
    sendStripMouse(strip, QEvent::MouseButtonRelease, {knob.x(), H - 5 - 37}, Qt::LeftButton,
                   Qt::NoButton);
    d.playing = false;
    EXPECT_EQ(d.getTweenFrames(0, 0), 10);
    const QPoint thumbnail(10 + 74 + 20, 30);
    sendStripMouse(strip, QEvent::MouseButtonPress, thumbnail, Qt::LeftButton, Qt::LeftButton);
    sendStripMouse(strip, QEvent::MouseButtonRelease, thumbnail, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(d.getTweenFrames(0, 0), 10) << "the click is a click, not the old knob drag";
}

TEST_F(FrameStrip, ADroppedSelectionLandsBesideTheKeyUnderThePointer)
{
    keys({0, 5, 9});
    int target = -1;
    int frame = -1;
    d.selectedFrames = {0};
    strip->dropDestination(1, target, frame); // right of the selection: after key 1
    EXPECT_EQ(target, 2);
    EXPECT_EQ(frame, 9);
    strip->dropDestination(2, target, frame); // onto the last key: past its span
    EXPECT_EQ(target, 3);
    EXPECT_EQ(frame, 10);
    d.selectedFrames = {9};
    strip->dropDestination(0, target, frame); // left of the selection: before key 0
    EXPECT_EQ(target, 0);
    EXPECT_EQ(frame, 0);
}

// The keys of layer 0 by the figure each holds (key k was made holding figure k + 1), in order.
std::vector<int> stripKeyFigures(const Director& d)
{
    std::vector<int> ids;
    for (const auto& [frame, key] : d.layers[0].frames)
        ids.push_back(key.figures.empty() ? -1 : key.figures.front().id);
    return ids;
}

// The selection dragged with the mouse: pressed on a selected key, moved over another and let go
// there, it lands after a key to its right and before one to its left; onto the last key, past
// its span; let go on the key it was pressed on, nothing moves.
TEST_F(FrameStrip, ASelectionDraggedOntoAKeyLandsBesideIt)
{
    struct Case
    {
        const char* what;
        int pressed; // the slot pressed, selected alone first
        int over;    // the slot let go over
        std::vector<int> order;
        bool recorded;
    };
    // Keys 0, 5, 9 hold figures 1, 6, 10; the first key moved away leaves the layer an empty key
    // at frame 0 (-1).
    const Case cases[] = {
        {"to the right, onto the middle key", 0, 1, {-1, 6, 1, 10}, true},
        {"to the left, onto the first key", 2, 0, {10, 1, 6}, true},
        {"onto the last key", 0, 2, {-1, 6, 10, 1}, true},
        {"back onto its own key", 1, 1, {1, 6, 10}, false},
    };
    const auto at = [](int slot) { return QPoint(10 + 74 * slot + 20, 60); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        keys({0, 5, 9});
        d.thumbnails.clear();
        d.thumbnails[0] = solidThumb(64, 72, Qt::darkGray);
        strip->updateSize();
        pointStripMouse(strip, QEvent::MouseButtonPress, at(c.pressed), Qt::LeftButton,
                        Qt::LeftButton);
        pointStripMouse(strip, QEvent::MouseButtonRelease, at(c.pressed), Qt::LeftButton,
                        Qt::NoButton);
        ASSERT_EQ(d.selectedFrames.size(), 1u);
        const std::size_t undos = Undo::instance().undos().size();
        pointStripMouse(strip, QEvent::MouseButtonPress, at(c.pressed), Qt::LeftButton,
                        Qt::LeftButton);
        for (int x = at(c.pressed).x(); x != at(c.over).x(); x += at(c.over).x() > x ? 8 : -8) {
            pointStripMouse(strip, QEvent::MouseMove, {x, 60}, Qt::NoButton, Qt::LeftButton);
            if (std::abs(at(c.over).x() - x) < 8)
                break;
        }
        pointStripMouse(strip, QEvent::MouseMove, at(c.over), Qt::NoButton, Qt::LeftButton);
        pointStripMouse(strip, QEvent::MouseButtonRelease, at(c.over), Qt::LeftButton,
                        Qt::NoButton);
        EXPECT_EQ(stripKeyFigures(d), c.order);
        EXPECT_EQ(Undo::instance().undos().size(), undos + (c.recorded ? 1 : 0));
    }
}

// Clicks on the strip's keys: a still click on a selected key among several selects it alone;
// Shift extends; Shift with another modifier is a plain click.
TEST_F(FrameStrip, ClicksSelectExtendAndNarrowTheKeys)
{
    keys({0, 5, 9});
    d.thumbnails[0] = solidThumb(64, 72, Qt::darkGray);
    strip->updateSize();
    const auto click = [&](int slot, Qt::KeyboardModifiers mods) {
        const QPoint p(10 + 74 * slot + 20, 60);
        pointStripMouse(strip, QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton, mods);
        pointStripMouse(strip, QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton, mods);
    };
    click(0, Qt::NoModifier);
    EXPECT_EQ(d.selectedFrames, (std::vector<int>{0}));
    click(2, Qt::ShiftModifier);
    EXPECT_EQ(d.selectedFrames, (std::vector<int>{0, 5, 9}));
    click(1, Qt::NoModifier);
    EXPECT_EQ(d.selectedFrames, (std::vector<int>{5})) << "the selected key alone";
    click(2, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(d.selectedFrames, (std::vector<int>{9})) << "Shift with Control is a plain click";
}

// A right press in the band on key 4 sets the range 4..4; dragged to key 1 it is 1..4.
TEST_F(FrameStrip, ARightDragInTheBandDrawsThePlayRange)
{
    keys({0, 1, 2, 3, 4});
    d.thumbnails[0] = solidThumb(64, 72, Qt::darkGray);
    strip->updateSize();
    const auto band = [](int slot) { return QPoint(10 + 74 * slot + 20, 10); };
    area.horizontalScrollBar()->setValue(0);
    strip->resize(10 + 74 * 5 + 20, strip->height());
    pointStripMouse(strip, QEvent::MouseButtonPress, band(4), Qt::RightButton, Qt::RightButton);
    EXPECT_EQ(d.playRangeStart, 4);
    EXPECT_EQ(d.playRangeEnd, 4);
    pointStripMouse(strip, QEvent::MouseMove, band(2), Qt::NoButton, Qt::RightButton);
    pointStripMouse(strip, QEvent::MouseMove, band(1), Qt::NoButton, Qt::RightButton);
    EXPECT_EQ(d.playRangeStart, 1);
    EXPECT_EQ(d.playRangeEnd, 4);
    pointStripMouse(strip, QEvent::MouseButtonRelease, band(1), Qt::RightButton, Qt::NoButton);
    EXPECT_EQ(d.playRangeStart, 1);
    EXPECT_EQ(d.playRangeEnd, 4);
}

TEST_F(FrameStrip, ADoubleClickInTheBandRemovesThePlayRange)
{
    keys({0, 1, 2});
    d.setPlayRange(1, 2);
    ASSERT_EQ(d.playRangeStart, 1);
    sendStripMouse(strip, QEvent::MouseButtonDblClick, {50, 10}, Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(d.playRangeStart, -1);
    EXPECT_EQ(d.playRangeEnd, -1);
}

TEST_F(FrameStrip, DuringPlaybackPressesDoNothingButAReleaseEndsAScrub)
{
    keys({0, 1, 2});
    sendStripMouse(strip, QEvent::MouseButtonPress, {10 + 74 + 20, 10}, Qt::LeftButton,
                   Qt::LeftButton);
    ASSERT_TRUE(strip->isScrubbing());
    EXPECT_EQ(d.currentFrame, 1);
    d.playing = true;
    sendStripMouse(strip, QEvent::MouseButtonPress, {10 + 2 * 74 + 20, 60}, Qt::LeftButton,
                   Qt::LeftButton);
    EXPECT_EQ(d.currentFrame, 1);
    sendStripMouse(strip, QEvent::MouseButtonRelease, {10 + 2 * 74 + 20, 60}, Qt::LeftButton,
                   Qt::NoButton);
    EXPECT_FALSE(strip->isScrubbing());
    EXPECT_FALSE(StopMotionSession::instance().isLiveViewSuspended());
    d.playing = false;
}

TEST_F(FrameStrip, TheCameraSpanLineAsksByTheKeysFrameNotItsPosition)
{
    // Keys on 0, 10, 20; a tweening camera key on 5 and a plain one on 15: only the key on
    // frame 10 lies inside a tweening camera span.
    keys({0, 10, 20});
    d.thumbnails[0] = solidThumb(64, 72, Qt::darkGray);
    d.sceneKeys.cameraAt(5).tweenType = 1;
    d.sceneKeys.cameraAt(15).tweenType = 0;
    const QImage img = paint();
    for (int slot : {0, 1, 2}) {
        const int x = slot * 74 + 10 + 30;
        SCOPED_TRACE(slot);
        EXPECT_EQ(lineColourAt(img, x, 16, x, 17, Qt::green), slot == 1);
    }
}

TEST_F(FrameStrip, SoundAndCameraIconsMoveToTheFrameOfTheKeyTheyAreDroppedOn)
{
    // Keys on 0, 2 and 5: the key at position 2 sits on frame 5, while frame 2 is the key at
    // position 1. Dragging an icon from the second key to the third must land on frame 5.
    struct Case
    {
        const char* what;
        int iconRight; // the icon's press area ends this far left of the cell's right edge
    };
    for (const Case& c : {Case{"sound", 30}, Case{"camera", 14}}) {
        SCOPED_TRACE(c.what);
        keys({0, 2, 5});
        d.thumbnails.clear();
        d.thumbnails[0] = solidThumb(64, 72, Qt::darkGray);
        d.soundClips.clips.clear();
        d.sceneKeys.cameraKeys.clear();
        const bool sound = c.iconRight == 30;
        if (sound) {
            SoundKeyframe clip;
            clip.path = QStringLiteral("/no/such/clip.wav");
            d.soundClips.insert(2, clip);
        } else {
            d.sceneKeys.cameraAt(2);
        }
        strip->updateSize();
        const int pitch = 74;
        const QPoint icon(pitch + 64 - c.iconRight, 100);
        const QPoint third(2 * pitch + 10 + 20, 60);
        sendStripMouse(strip, QEvent::MouseButtonPress, icon, Qt::LeftButton, Qt::LeftButton);
        sendStripMouse(strip, QEvent::MouseMove, third, Qt::NoButton, Qt::LeftButton);
        sendStripMouse(strip, QEvent::MouseButtonRelease, third, Qt::LeftButton, Qt::NoButton);
        if (sound) {
            ASSERT_EQ(d.soundClips.clips.size(), 1u);
            EXPECT_EQ(d.soundClips.clips[0].start, 5);
        } else {
            EXPECT_FALSE(d.sceneKeys.hasCameraAt(2));
            EXPECT_TRUE(d.sceneKeys.hasCameraAt(5));
        }
    }
}

// The sound icon dragged with the mouse, as a person does: pressed on the icon of the key at
// position 1 (frame 2 of keys 0, 2, 5), moved over another key and let go there, the clip starts
// on that key's frame (5 for the third key, not its position 2) as one undo step; let go over its
// own key, nothing moves.
TEST_F(FrameStrip, DraggingASoundIconWithTheMouseMovesItsClipAsOneUndoStep)
{
    struct Case
    {
        const char* name;
        int dropX;     // a point in the cell of the key it is let go over
        int start;     // where the clip starts then
        bool recorded; // one undo step was added
    };
    // Cells are 74 px apart (64 px thumbnails, 10 px gap); the icon's press area of the cell at
    // position 1 is x 100..111, y 96..107.
    const Case cases[] = {
        {"onto the third key", 2 * 74 + 10 + 20, 5, true},
        {"onto the first key", 30, 0, true},
        {"back onto its own key", 74 + 10 + 20, 2, false},
    };
    const QPoint icon(74 + 64 - 30, 100);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        keys({0, 2, 5});
        d.thumbnails.clear();
        d.thumbnails[0] = solidThumb(64, 72, Qt::darkGray);
        d.soundClips.clips.clear();
        SoundKeyframe clip;
        clip.path = QStringLiteral("/no/such/take.wav");
        d.soundClips.insert(2, clip);
        strip->updateSize();
        const std::size_t undosBefore = Undo::instance().undos().size();

        QTest::mousePress(strip, Qt::LeftButton, Qt::NoModifier, icon);
        QTest::mouseMove(strip, QPoint(c.dropX, 60));
        QTest::mouseRelease(strip, Qt::LeftButton, Qt::NoModifier, QPoint(c.dropX, 60));

        ASSERT_EQ(d.soundClips.clips.size(), 1u);
        EXPECT_EQ(d.soundClips.clips[0].start, c.start);
        EXPECT_EQ(Undo::instance().undos().size(), undosBefore + (c.recorded ? 1 : 0));
        if (c.recorded) {
            Undo::instance().undoIt();
            ASSERT_EQ(d.soundClips.clips.size(), 1u);
            EXPECT_EQ(d.soundClips.clips[0].start, 2);
        }
    }
}

// Without an output device the press on a sound icon says so in a message box, which takes the
// press's release. The sound drag it armed ends at the next move without a button: a later plain
// drag from another key with a sound of its own moves no sound.
TEST_F(FrameStrip, ASoundDragWhoseReleaseAMessageTookMovesNoSoundLater)
{
    struct NoOutput : TSoundOutputDevice
    {
        bool installed() const override { return false; }
    } speakers;
    d.soundOutput = &speakers;
    struct OutputBack
    {
        Director& d;
        ~OutputBack() { d.soundOutput = &d.audioDevice; }
    } outputBack{d};
    keys({0, 2, 5});
    d.thumbnails[0] = solidThumb(64, 72, Qt::darkGray);
    d.soundClips.clips.clear();
    SoundKeyframe clip;
    clip.path = vktest::writeTempFile(QStringLiteral("lost.wav"), vktest::silentWav(44100, 4410));
    d.soundClips.insert(2, clip);
    d.soundClips.insert(5, clip);
    strip->updateSize();
    vktest::userMessages().clear();
    sendStripMouse(strip, QEvent::MouseButtonPress, {74 + 64 - 30, 100}, Qt::LeftButton,
                   Qt::LeftButton); // key 1's sound icon; the release went to the message box
    ASSERT_EQ(vktest::userMessages().shown.size(), 1u);
    sendStripMouse(strip, QEvent::MouseMove, {74 + 30, 60}, Qt::NoButton, Qt::NoButton);

    // From key 2's picture over to key 0's.
    const std::size_t undos = Undo::instance().undos().size();
    sendStripMouse(strip, QEvent::MouseButtonPress, {2 * 74 + 30, 60}, Qt::LeftButton,
                   Qt::LeftButton);
    sendStripMouse(strip, QEvent::MouseMove, {30, 60}, Qt::NoButton, Qt::LeftButton);
    sendStripMouse(strip, QEvent::MouseButtonRelease, {30, 60}, Qt::LeftButton, Qt::NoButton);
    ASSERT_EQ(d.soundClips.clips.size(), 2u);
    std::vector<int> starts;
    for (const SoundClip& c : d.soundClips.clips)
        starts.push_back(c.start);
    std::sort(starts.begin(), starts.end());
    EXPECT_EQ(starts, (std::vector<int>{2, 5}));
    EXPECT_EQ(Undo::instance().undos().size(), undos);
}

// With no output device the icon's click tells the person, as the Sound tab's Play does, and the
// player is not started.
TEST_F(FrameStrip, ASoundIconWithoutAnOutputDeviceSaysSo)
{
    const QString file =
        vktest::writeTempFile(QStringLiteral("quiet.wav"), vktest::silentWav(44100, 4410));
    struct NoOutput : TSoundOutputDevice
    {
        bool installed() const override { return false; }
    } speakers;
    d.soundOutput = &speakers;
    keys({0, 2});
    d.soundClips.clips.clear();
    SoundKeyframe clip;
    clip.path = file;
    d.soundClips.insert(2, clip);
    strip->updateSize();
    vktest::userMessages().clear();
    const QPoint icon(74 + 64 - 30, 100);
    sendStripMouse(strip, QEvent::MouseButtonPress, icon, Qt::LeftButton, Qt::LeftButton);
    sendStripMouse(strip, QEvent::MouseButtonRelease, icon, Qt::LeftButton, Qt::NoButton);
    const RecordingUserMessages& messages = vktest::userMessages();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].kind, RecordingUserMessages::Kind::Warning);
    EXPECT_EQ(messages.shown[0].text,
              "The sound cannot be played: no sound output device was found.");
    ASSERT_NE(d.mediaPlayer, nullptr);
    EXPECT_EQ(d.mediaPlayer->playbackState(), QMediaPlayer::StoppedState);
    d.soundOutput = &d.audioDevice;
}

// A click on a key's sound icon plays the whole file of the clip that starts there, through the
// media player on the ffmpeg backend the tests pin; embedded audio reaches it as a file too.
TEST_F(FrameStrip, ASoundIconPlaysItsClipEmbeddedOrNot)
{
    std::unique_ptr<TSoundTrack> tone(TSoundTrack::create(44100, 16, 1, 22050, true, 1));
    auto* v = reinterpret_cast<qint16*>(tone->getBuffer());
    for (int i = 0; i < 22050; ++i)
        v[i] = qint16(8000 * std::sin(i * 0.06));
    const QString file = QDir(QDir::tempPath()).filePath(QStringLiteral("strip-tone.wav"));
    ASSERT_TRUE(TSoundTrackWriter::save(file, tone.get()));
    QFile read(file);
    ASSERT_TRUE(read.open(QIODevice::ReadOnly));
    const QByteArray bytes = read.readAll();
    const QString key =
        QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex());

    struct Case
    {
        const char* name;
        QString ref;
    };
    for (const Case& c : {Case{"a file", file}, Case{"embedded", "vrel-asset:" + key}}) {
        SCOPED_TRACE(c.name);
        keys({0, 2});
        d.soundClips.clips.clear();
        d.embeddedAudio.clear();
        d.registerProjectAudioBytes(key, bytes);
        SoundKeyframe clip;
        clip.path = c.ref;
        d.soundClips.insert(2, clip);
        strip->updateSize();
        // The icon of the key at position 1.
        const QPoint icon(74 + 64 - 30, 100);
        sendStripMouse(strip, QEvent::MouseButtonPress, icon, Qt::LeftButton, Qt::LeftButton);
        sendStripMouse(strip, QEvent::MouseButtonRelease, icon, Qt::LeftButton, Qt::NoButton);
        ASSERT_NE(d.mediaPlayer, nullptr);
        const QString played = d.mediaPlayer->source().toLocalFile();
        ASSERT_FALSE(played.isEmpty());
        QFile heard(played);
        ASSERT_TRUE(heard.open(QIODevice::ReadOnly));
        EXPECT_EQ(heard.readAll(), bytes);
        // The backend reads it as a sound.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                const auto status = d.mediaPlayer->mediaStatus();
                return status == QMediaPlayer::LoadedMedia ||
                       status == QMediaPlayer::BufferingMedia ||
                       status == QMediaPlayer::BufferedMedia || status == QMediaPlayer::EndOfMedia;
            },
            5000));
        EXPECT_EQ(d.mediaPlayer->error(), QMediaPlayer::NoError);
        EXPECT_GT(d.mediaPlayer->duration(), 400);
        d.mediaPlayer->stop();
    }
}
