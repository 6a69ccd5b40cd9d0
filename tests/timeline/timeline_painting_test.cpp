// What the track area and the layer column paint, checked at chosen pixels.
#include "common/test_support.h"
#include "director/core/director.h"
#include "timeline/advanced_timeline.h"
#include "timeline/at_layer_panel.h"
#include "timeline/at_track_content.h"
#include "timeline/timeline_rows.h"
#include "timeline_test_scene.h"

#include <QCoreApplication>
#include <QImage>
#include <QScrollArea>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace {

QImage renderWidget(QWidget* widget)
{
    QImage image(widget->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    widget->render(&image);
    return image;
}

QColor pixelAt(const QImage& image, int x, int y)
{
    return QColor::fromRgba(image.pixel(x, y));
}

// Colours compared by their 8-bit channels (a lighter or darker colour keeps its HSV form).
QRgb rgbOf(const QColor& c)
{
    return c.rgba();
}

// The brightest grey level found in the rectangle (text and glyphs on a dark background).
int brightestIn(const QImage& image, const QRect& rect)
{
    int best = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            best = std::max(best, pixelAt(image, x, y).red());
    return best;
}

// Where the shown track area (what the window last painted) differs from a paint of all of it.
int differingPixels(const QImage& shown, const QImage& full)
{
    if (shown.size() != full.size())
        return -1;
    int n = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            n += (shown.pixel(x, y) & 0xffffff) != (full.pixel(x, y) & 0xffffff);
    return n;
}

} // namespace

// Playback repaints only the columns the playhead leaves and enters: what the window shows after
// each frame must still be what a paint of the whole track area gives, through a loop back to the
// start, a change of the rows the playhead brings (the effect rows follow the stack shown at the
// playhead) and an edit made while playing.
TEST(TrackPainting, PlaybackShowsWhatAWholePaintShows)
{
    Director& d = Director::instance();
    vktest::setTimelineLayers(d, 3, {0, 4, 8});
    FigureFx blur;
    blur.type = FigureFxBlur;
    FigureFx glow;
    glow.type = FigureFxGlow;
    d.layers[0].layerFxKeyframes[0].fxStack = {glow};
    d.layers[0].layerFxKeyframes[6].fxStack = {blur, glow};
    // Scene effect and wind keys with spans between them: the FX row's bars cross columns whose
    // repaint does not reach their start key.
    SceneFx grain;
    grain.type = SceneFxGrain;
    grain.tweenType = 1;
    d.sceneKeys.fxKeys[0] = {grain};
    d.sceneKeys.fxKeys[8] = {grain};
    d.sceneKeys.windKeys[0].tweenType = 1;
    d.sceneKeys.windKeys[8] = WindKeyframe();
    AdvancedTimeline timeline;
    d.setTimelines(nullptr, &timeline);
    timeline.setLayerFxTimelineExpanded(0, true);
    timeline.resize(900, 400);
    timeline.show();
    QCoreApplication::processEvents();
    ATTrackContent* tracks = timeline.trackContent();
    const std::vector<TimelineRow> rowsAtStart = timelineRows(&timeline);

    d.playing = true;
    const int frames[] = {1, 2, 3, 4, 5, 6, 7, 8, 0, 1};
    for (int f : frames) {
        d.showPlaybackFrame(f);
        QCoreApplication::processEvents();
        const QImage shown = vktest::screenGrab(*tracks);
        ASSERT_FALSE(shown.isNull());
        EXPECT_EQ(differingPixels(shown, renderWidget(tracks)), 0) << "frame " << f;
        // The playhead column is lit on the shown frame's column and on no other.
        EXPECT_EQ(rgbOf(pixelAt(shown, f * 16 + 2, 2)), rgbOf(QColor(50, 50, 30))) << f;
        EXPECT_NE(rgbOf(pixelAt(shown, ((f + 5) % 9) * 16 + 2, 2)), rgbOf(QColor(50, 50, 30)));
        // From the key at 6 on, the effect rows come in that key's order.
        EXPECT_EQ(timelineRows(&timeline) != rowsAtStart, f >= 6) << f;
    }

    // An edit while playing: a key added on the top layer shows with the next frame.
    d.layers[2].frames[2] = vktest::timelineKeyWithFigure(999);
    timeline.refresh();
    d.showPlaybackFrame(2);
    QCoreApplication::processEvents();
    const QImage shown = vktest::screenGrab(*tracks);
    EXPECT_EQ(differingPixels(shown, renderWidget(tracks)), 0);
    EXPECT_EQ(rgbOf(pixelAt(shown, 2 * 16 + 5, 14)), rgbOf(QColor(53, 208, 239).darker(130)));
    d.playing = false;
    d.setTimelines(nullptr, nullptr);
}

// The same while the view scrolls along with the playhead: the window scrolls what it showed and
// paints the strip that comes into view with the playhead's columns.
TEST(TrackPainting, PlaybackThatScrollsShowsWhatAWholePaintShows)
{
    Director& d = Director::instance();
    vktest::setTimelineLayers(d, 3, {0});
    for (int k = 3; k < 120; k += 3)
        for (Layer& layer : d.layers)
            layer.frames[k] = vktest::timelineKeyWithFigure(k + 1);
    AdvancedTimeline timeline;
    d.setTimelines(nullptr, &timeline);
    timeline.resize(500, 300);
    timeline.show();
    QCoreApplication::processEvents();
    ATTrackContent* tracks = timeline.trackContent();
    QWidget* viewport = timeline.trackScrollArea()->viewport();
    QScrollBar* horizontal = timeline.trackScrollArea()->horizontalScrollBar();

    d.playing = true;
    for (int f = 1; f <= 60; ++f) {
        d.showPlaybackFrame(f);
        QCoreApplication::processEvents();
        if (f % 10 != 0)
            continue;
        const QImage shown = vktest::screenGrab(*viewport);
        ASSERT_FALSE(shown.isNull());
        const QImage whole = renderWidget(tracks);
        const QRect visible(
            QPoint(horizontal->value(), 0),
            QSize(viewport->width(), std::min(viewport->height(), tracks->height())));
        EXPECT_EQ(
            differingPixels(shown.copy(QRect(QPoint(0, 0), visible.size())), whole.copy(visible)),
            0)
            << "frame " << f;
    }
    EXPECT_GT(horizontal->value(), 0) << "the view followed the playhead";
    d.playing = false;
    d.setTimelines(nullptr, nullptr);
}

TEST(TrackPainting, ALayerWithoutAValidColourPaintsInTheDefaultColour)
{
    Director& d = Director::instance();
    vktest::setTimelineLayers(d, 1, {0, 2});
    d.layers[0].color = QColor();
    AdvancedTimeline timeline;
    const QImage tracks = renderWidget(timeline.trackContent());
    // The key at frame 2 is filled with the darker shade of the layer colour.
    EXPECT_EQ(rgbOf(pixelAt(tracks, 2 * 16 + 8, 14)), rgbOf(QColor(53, 208, 239).darker(130)));
    // The current layer's colour strip in the column.
    const QImage column = renderWidget(timeline.layerPanel());
    EXPECT_EQ(rgbOf(pixelAt(column, 1, 14)), rgbOf(QColor(53, 208, 239).lighter(130)));
}

TEST(TrackPainting, TweenSpansNeedATweenAndContent)
{
    struct Case
    {
        const char* what;
        bool figures;
        bool clipChange;
        int x; // a pixel of the span's height in the first key's span
        bool span;
    };
    const Case cases[] = {
        {"a key with figures", true, false, 2 * 16 + 8, true},
        {"an empty key", false, false, 2 * 16 + 8, false},
        {"a clip change starts its span at the key", false, true, 1, true},
        {"a key's own column stays clear", true, false, 1, false},
    };
    for (const Case& c : cases) {
        Director::resetInstance();
        Director& d = Director::instance();
        vktest::setTimelineLayers(d, 1, {0, 5});
        Frame& first = d.layers[0].frames[0];
        if (!c.figures)
            first.figures.clear();
        first.clipOnlyChange = c.clipChange;
        d.playhead = 9; // keep the playhead column out of the way
        d.layers[0].frames[9] = vktest::timelineKeyWithFigure(50);
        AdvancedTimeline timeline;
        timeline.trackContent()->setHighlightFrame(9);
        const QImage image = renderWidget(timeline.trackContent());
        const QColor inBar = pixelAt(image, c.x, 13);
        const QColor above = pixelAt(image, c.x, 6);
        EXPECT_EQ(inBar != above, c.span) << c.what;
    }
}

TEST(TrackPainting, DiamondsScaleWithTheFrameWidthUpToACap)
{
    struct Case
    {
        int width;
        int dy;      // rows above the diamond's centre
        bool inside; // whether that pixel lies in the diamond
    };
    // Side min(22, width - 6): 2 px at 8, 10 px at 16, 22 px at 40 (not 34).
    const Case cases[] = {{8, 2, false}, {16, 2, true}, {40, 9, true}, {40, 13, false}};
    for (const Case& c : cases) {
        Director::resetInstance();
        Director& d = Director::instance();
        vktest::setTimelineLayers(d, 1, {0, 2});
        d.layers[0].color = QColor(200, 40, 40);
        d.layers[0].frames[2].clipOnlyChange = true; // the last key: a diamond without a span
        setTimelineFrameWidth(c.width);
        AdvancedTimeline timeline;
        const QImage image = renderWidget(timeline.trackContent());
        const int cx = 2 * c.width + c.width / 2;
        const QColor fill = QColor(200, 40, 40).lighter(150);
        EXPECT_EQ(rgbOf(pixelAt(image, cx, 14 - c.dy)) == rgbOf(fill), c.inside)
            << "width " << c.width;
    }
}

// At an odd frame width the diamond sits on its column's centre, 2 x 11 + 5.5 = 27.5 here, the
// middle of pixel 27: the pixels either side of it, 27 - k and 27 + k, are painted alike.
TEST(TrackPainting, ADiamondIsCentredInAColumnOfOddWidth)
{
    Director::resetInstance();
    Director& d = Director::instance();
    vktest::setTimelineLayers(d, 1, {0, 2});
    d.layers[0].color = QColor(200, 40, 40);
    d.layers[0].frames[2].clipOnlyChange = true;
    setTimelineFrameWidth(11);
    AdvancedTimeline timeline;
    const QImage image = renderWidget(timeline.trackContent());
    for (int k = 1; k <= 3; ++k)
        EXPECT_EQ(rgbOf(pixelAt(image, 27 - k, 14)), rgbOf(pixelAt(image, 27 + k, 14))) << k;
    setTimelineFrameWidth(16);
}

TEST(TrackPainting, EffectClipBarsRunToTheEndWhenOpen)
{
    struct Case
    {
        int start;
        int end;
        double x;
        double width;
    };
    // 20 frames of 16 px.
    const Case cases[] = {
        {3, -1, 48, 17 * 16},                     // open: to the last frame
        {3, 1, 48, 17 * 16},                      // an end before the start counts as open
        {3, 7, 48, 5 * 16},   {-4, 2, 0, 3 * 16}, // starts at 0 at the earliest
        {5, 5, 80, 16},                           // one frame
        {19, 40, 304, 16},                        // cut at the end of the timeline
    };
    for (const Case& c : cases) {
        double x = 0.0;
        double width = 0.0;
        fxClipBarSpan(c.start, c.end, 20, 16, x, width);
        EXPECT_EQ(x, c.x) << c.start << ".." << c.end;
        EXPECT_EQ(width, c.width) << c.start << ".." << c.end;
    }
    EXPECT_EQ(fxClipTrimHandleWidth(20), 5);
    EXPECT_EQ(fxClipTrimHandleWidth(36), 6);
    EXPECT_EQ(fxClipTrimHandleWidth(200), 8);
}

// The bar the track area paints on a layer effect's row covers exactly the frames of its clip: an
// open end (or an end before the start) runs to the last frame, a start below 0 begins at 0, and
// an end past the timeline is cut at its last frame.
TEST(TrackPainting, EffectClipBarsArePaintedOverTheirFrames)
{
    Director::resetInstance();
    Director& d = Director::instance();
    vktest::setTimelineLayers(d, 1, {0, 19}); // 20 frames of 16 px
    d.playhead = 0;
    AdvancedTimeline timeline;
    timeline.resize(600, 300);
    timeline.setLayerFxTimelineExpanded(0, true);
    const auto paintClip = [&](int in, int out) {
        FxClip clip;
        clip.id = 1;
        clip.scope = FxClipScope::Layer;
        clip.type = 0;
        clip.layer = 0;
        clip.in = in;
        clip.out = out;
        d.layers[0].fxClips = {clip};
        d.layers[0].nextFxClipId = 2;
        timeline.refresh();
        ATTrackContent* tracks = timeline.trackContent();
        tracks->resize(20 * 16, tracks->height());
        return renderWidget(tracks);
    };
    // What each column shows without the bar: a clip on the last frame alone, or on the first
    // alone for the last column.
    const QImage lastOnly = paintClip(19, 19);
    const QImage firstOnly = paintClip(0, 0);
    const int row = vktest::timelineRowOf(&timeline, TimelineRowKind::FxItem, 0);
    ASSERT_GE(row, 0);
    // Near the bar's top edge (y + 8 .. y + 19), clear of the key diamonds and span bars.
    const int y = row * kTimelineRowHeight + 10;
    const auto background = [&](int f) {
        return pixelAt(f == 19 ? firstOnly : lastOnly, f * 16 + 4, y);
    };
    struct Case
    {
        int in;
        int out;
        int first;
        int last; // the frames the bar covers
    };
    const Case cases[] = {{3, -1, 3, 19}, {3, 1, 3, 19}, {3, 7, 3, 7},
                          {-4, 2, 0, 2},  {5, 5, 5, 5},  {19, 40, 19, 19}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.in << ".." << c.out);
        const QImage image = paintClip(c.in, c.out);
        for (int f = 0; f < 20; ++f) {
            const bool covered = f >= c.first && f <= c.last;
            EXPECT_EQ(pixelAt(image, f * 16 + 4, y) != background(f), covered) << "frame " << f;
        }
    }
}

// With the scene effects open and a wind key at frame 3 of 20, the Wind row's bar runs from 3 to
// the timeline's last frame, since wind has no end; past it the row is bare. Without wind keys
// there is no Wind row at all.
TEST(TrackPainting, TheWindBarRunsToTheEndOfTheTimeline)
{
    Director::resetInstance();
    Director& d = Director::instance();
    vktest::setTimelineLayers(d, 1, {0, 19}); // 20 frames of 16 px
    d.playhead = 0;
    AdvancedTimeline timeline;
    timeline.resize(600, 300);
    timeline.setSceneFxTimelineExpanded(true);
    timeline.refresh();
    EXPECT_LT(vktest::timelineRowOf(&timeline, TimelineRowKind::Wind), 0);
    const QImage bare = renderWidget(timeline.trackContent());

    d.sceneKeys.windKeys[3] = WindKeyframe();
    timeline.refresh();
    const int row = vktest::timelineRowOf(&timeline, TimelineRowKind::Wind);
    ASSERT_GE(row, 0);
    const QImage image = renderWidget(timeline.trackContent());
    // Near the bar's top (y + 8 .. y + 19), clear of the key diamond at frame 3; the row's
    // background is the one the bare paint gives the same row index.
    const int y = row * kTimelineRowHeight + 10;
    for (int f = 0; f < 24; ++f) {
        const bool covered = f >= 3 && f <= 19;
        EXPECT_EQ(pixelAt(image, f * 16 + 4, y) != pixelAt(bare, f * 16 + 4, y), covered)
            << "frame " << f;
    }
}

// Past the last frame the grid goes on in dashes up to the widget's right edge: each boundary
// there is drawn, and the columns between stay bare.
TEST(TrackPainting, DashedGridLinesRunPastTheEndToTheRightEdge)
{
    Director& d = Director::instance();
    vktest::setTimelineLayers(d, 1, {0, 9}); // 10 frames of 16 px
    d.playhead = 0;
    AdvancedTimeline timeline;
    timeline.resize(900, 200);
    timeline.show();
    QCoreApplication::processEvents();
    timeline.refresh();
    ATTrackContent* tracks = timeline.trackContent();
    ASSERT_GT(tracks->width(), 16 * 30);
    const QImage image = tracks->grab().toImage();
    const int row = vktest::timelineRowOf(&timeline, TimelineRowKind::Layer, 0);
    const int top = row * kTimelineRowHeight;
    const QColor background = pixelAt(image, 10 * 16 + 8, top + 13);
    // Clear of the separator at the row's foot, which antialiasing spreads a pixel up.
    const auto drawnDown = [&](int x) {
        for (int y = top + 1; y < top + 26; ++y)
            if (pixelAt(image, x, y) != background)
                return true;
        return false;
    };
    int boundaries = 0;
    for (int b = 11; b * 16 + 8 < tracks->width(); ++b, ++boundaries) {
        // A 1 px line on a boundary at x = 16 b, antialiased, marks the columns either side.
        EXPECT_TRUE(drawnDown(b * 16) || drawnDown(b * 16 - 1)) << "boundary " << b;
        EXPECT_FALSE(drawnDown(b * 16 + 8)) << "between " << b << " and " << b + 1;
    }
    EXPECT_GT(boundaries, 20);
}

TEST(TrackPainting, OverlappingSoundClipsTakeTwoLanes)
{
    // 12 fps; clip 1 covers frames 0..9, clip 2 starts inside it, clip 3 after both.
    const std::vector<SoundClipItem> items =
        layoutSoundClipSpans({{2, 4, 10}, {1, 0, 10}, {3, 20, 4}, {4, 30, 0}}, 56, 16, 12);
    ASSERT_EQ(items.size(), 3u); // no duration, no clip
    EXPECT_EQ(items[0].clipId, 1);
    EXPECT_EQ(items[0].lane, 0);
    EXPECT_EQ(items[1].clipId, 2);
    EXPECT_EQ(items[1].lane, 1);
    EXPECT_EQ(items[2].lane, 0); // lane 0 is free again at frame 20
    // Two lanes of 22 / 2 = 11 px inside the row.
    EXPECT_EQ(items[0].top, 56 + 3);
    EXPECT_EQ(items[0].bottom, 56 + 3 + 11 - 2);
    EXPECT_EQ(items[1].top, 56 + 3 + 11);
    EXPECT_EQ(items[0].left, 0);
    EXPECT_EQ(items[0].right, 10 * 16 - 1);
    EXPECT_EQ(items[1].left, 4 * 16);
    // Overlapping neighbours never share a colour. Worked by hand from the palette's HSV
    // distance: clip 1 has no neighbour and takes colour 0; clip 2 overlaps it and takes the
    // colour farthest from 0, which is 7; clip 3 starts 10 and 6 frames after the two end, within
    // the 18 frames (fps 12 + 6) that make neighbours, and takes 4, farthest from both.
    EXPECT_NE(items[0].colorIndex, items[1].colorIndex);
    EXPECT_EQ(items[0].colorIndex, 0);
    EXPECT_EQ(items[1].colorIndex, 7);
    EXPECT_EQ(items[2].colorIndex, 4);

    // Equal starts go by id, whatever the order they come in.
    const std::vector<SoundClipItem> tied = layoutSoundClipSpans({{8, 0, 3}, {5, 0, 3}}, 0, 16, 12);
    ASSERT_EQ(tied.size(), 2u);
    EXPECT_EQ(tied[0].clipId, 5);

    // Five lanes are 4 px each.
    std::vector<SoundClipSpan> stacked;
    for (int i = 0; i < 5; ++i)
        stacked.push_back({i + 1, 0, 10});
    const std::vector<SoundClipItem> five = layoutSoundClipSpans(stacked, 0, 16, 12);
    EXPECT_EQ(five[4].lane, 4);
    EXPECT_EQ(five[4].top, 3 + 4 * 4);
    EXPECT_EQ(five[4].bottom, five[4].top + 2);
}

TEST(TrackPainting, SideRoundedPathsRoundOneSideOnly)
{
    const QRectF bar(10, 20, 8, 12);
    const QPainterPath left = sideRoundedRectPath(bar, true);
    const QPainterPath right = sideRoundedRectPath(bar, false);
    // Radius min(6, min(8, 3)) = 3: the rounded corners are cut, the square ones are not.
    EXPECT_FALSE(left.contains(QPointF(10.2, 20.2)));
    EXPECT_TRUE(left.contains(QPointF(17.8, 20.2)));
    EXPECT_TRUE(right.contains(QPointF(10.2, 20.2)));
    EXPECT_FALSE(right.contains(QPointF(17.8, 31.8)));
}

TEST(LayerColumnPainting, AHiddenLayersNameAndEyeAreDimmed)
{
    Director& d = Director::instance();
    vktest::setTimelineLayers(d, 2);
    d.layers[0].name = QStringLiteral("HHHH");
    d.layers[1].name = QStringLiteral("HHHH");
    d.layers[1].visible = false;
    AdvancedTimeline timeline;
    timeline.resize(600, 300);
    ATLayerPanel* column = timeline.layerPanel();
    column->resize(column->width(), 200);
    const QImage image = renderWidget(column);
    // Row 0 shows layer 1 (hidden), row 1 layer 0 (visible); neither is hovered.
    const TimelineRow hidden = timelineRowAt(0, &timeline);
    const TimelineRow shown = timelineRowAt(1, &timeline);
    const QRect hiddenLabel(QPoint(18, 0), QPoint(column->labelRight(0, hidden) - 1, 27));
    const QRect shownLabel(QPoint(20, 28), QPoint(column->labelRight(1, shown) - 1, 55));
    // Text is antialiased: its brightest pixels come near its colour, never past it.
    EXPECT_LE(brightestIn(image, hiddenLabel), 100);
    EXPECT_GE(brightestIn(image, hiddenLabel), 85);
    EXPECT_LE(brightestIn(image, shownLabel), 200);
    EXPECT_GE(brightestIn(image, shownLabel), 170);
    // The open eye's pupil is grey 140; a closed eye is never brighter than grey 70.
    EXPECT_EQ(brightestIn(image, column->eyeRect(1)), 140);
    EXPECT_LE(brightestIn(image, column->eyeRect(0)), 70);
}

TEST(LayerColumnPainting, TheOpacityBadgeShowsOnlyBelowFullOpacity)
{
    Director& d = Director::instance();
    vktest::setTimelineLayers(d, 1);
    AdvancedTimeline timeline;
    ATLayerPanel* column = timeline.layerPanel();
    TimelineRow row = timelineRowAt(0, &timeline);
    EXPECT_FALSE(column->showsOpacityBadge(row));
    EXPECT_EQ(column->labelRight(0, row), 82);

    d.layers[0].layerFxKeyframes[0].stackOpacity = 0.5;
    EXPECT_EQ(ATLayerPanel::layerFxOpacityPercent(0), 50);
    EXPECT_TRUE(column->showsOpacityBadge(row));
    EXPECT_EQ(column->labelRight(0, row), 60);

    // An expanded layer shows its opacity on its effect row instead.
    timeline.setLayerFxTimelineExpanded(0, true);
    EXPECT_FALSE(column->showsOpacityBadge(row));
    EXPECT_EQ(ATLayerPanel::layerFxOpacityPercent(5), 100);
}

// What the column paints of the badge: its number in grey 170 only below full opacity, and the
// layer's name cut short of it.
TEST(LayerColumnPainting, TheOpacityBadgeIsPaintedAndTheNameStopsShortOfIt)
{
    Director& d = Director::instance();
    vktest::setTimelineLayers(d, 1);
    AdvancedTimeline timeline;
    timeline.resize(600, 300);
    ATLayerPanel* column = timeline.layerPanel();
    column->resize(column->width(), 100);
    const QRect badge = column->opacityBadgeRect(0);
    ASSERT_EQ(badge, QRect(QPoint(64, 7), QPoint(83, 20)));
    // Between the label box's end with the badge (60) and the badge's digits, right-aligned.
    const QRect gap(QPoint(60, 7), QPoint(66, 20));
    struct Case
    {
        const char* name;
        double opacity;
        bool expanded;
        int badgeLow, badgeHigh; // brightest grey in the badge
        int gapLow, gapHigh;     // brightest grey between the name's end and the digits
    };
    const Case cases[] = {
        {"L0", 1.0, false, 0, 99, 0, 99},    // full opacity: no badge
        {"L0", 0.5, false, 150, 170, 0, 99}, // "50" in grey 170
        {"L0", 0.5, true, 0, 99, 0, 99},     // expanded: on the effect row instead
        // A long name runs on to 82 without the badge, and stops before 60 with it.
        {"HHHHHHHHHHHHHHHHHHHHHHHH", 1.0, false, 0, 255, 170, 200},
        {"HHHHHHHHHHHHHHHHHHHHHHHH", 0.5, false, 150, 170, 0, 99},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << " " << c.opacity << " " << c.expanded);
        d.layers[0].name = QString::fromLatin1(c.name);
        d.layers[0].layerFxKeyframes[0].stackOpacity = c.opacity;
        timeline.setLayerFxTimelineExpanded(0, c.expanded);
        const QImage image = renderWidget(column);
        const int inBadge = brightestIn(image, badge);
        EXPECT_GE(inBadge, c.badgeLow);
        EXPECT_LE(inBadge, c.badgeHigh);
        const int inGap = brightestIn(image, gap);
        EXPECT_GE(inGap, c.gapLow);
        EXPECT_LE(inGap, c.gapHigh);
    }
}

TEST(LayerColumnPainting, RowGeometryAtTheColumnsWidth)
{
    Director& d = Director::instance();
    vktest::setTimelineLayers(d, 2);
    d.activeLayer = 1;
    AdvancedTimeline timeline;
    ATLayerPanel* column = timeline.layerPanel();
    const TimelineRow current = timelineRowAt(0, &timeline); // layer 1, current
    const TimelineRow other = timelineRowAt(1, &timeline);
    EXPECT_EQ(column->eyeRect(0), QRect(QPoint(104, 7), QPoint(121, 20)));
    EXPECT_EQ(column->lockRect(1), QRect(QPoint(86, 35), QPoint(99, 48)));
    EXPECT_EQ(column->opacityBadgeRect(0), QRect(QPoint(64, 7), QPoint(83, 20)));
    EXPECT_EQ(column->expanderRect(0, current), QRect(QPoint(7, 9), QPoint(16, 18)));
    EXPECT_EQ(column->expanderRect(1, other), QRect(QPoint(5, 37), QPoint(14, 46)));
    EXPECT_EQ(column->sliderTrackRect(0, current).left(), 31);
    EXPECT_EQ(column->sliderTrackRect(1, other), QRect(QPoint(29, 40), QPoint(95, 43)));
    // A sound clip row's label box is a single pixel: its slider starts at 29.
    TimelineRow sound;
    sound.kind = TimelineRowKind::SoundClip;
    EXPECT_EQ(ATLayerPanel::rowIndent(sound, 1), 30);
    EXPECT_EQ(column->labelRight(3, sound), 25);
    TimelineRow wind;
    wind.kind = TimelineRowKind::Wind;
    EXPECT_EQ(ATLayerPanel::rowIndent(wind, 2), 42);
}
