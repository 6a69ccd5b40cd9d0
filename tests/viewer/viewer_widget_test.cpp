// The canvas widget as a whole, never shown (this platform has no OpenGL): its starting state,
// the session buttons, the scene and export sizes and the caches it empties.
#include "viewer/viewer.h"

#include "common/test_support.h"
#include "director/core/director.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QSignalSpy>
#include <QSurfaceFormat>

#include <cmath>
#include <limits>

namespace {

// Dropping by figure compares the figureId inside the entry and not the cache key, so the rest of
// the entry can keep its defaults.
StampGlEntry stampEntryOfFigure(int figureId)
{
    StampGlEntry entry;
    entry.figureId = figureId;
    return entry;
}

} // namespace

TEST(ViewerWidget, UntilAFrameIsRenderedTheSceneImageIsWhiteAtTheSceneSize)
{
    Viewer viewer;
    viewer.setSceneSize(640, 360);
    // setSceneSize is followed by updateImageSize, the pair used throughout these tests to get an
    // image of the new size.
    viewer.updateImageSize();
    const QImage blank = viewer.sceneImage();
    ASSERT_EQ(blank.size(), QSize(640, 360));
    EXPECT_EQ(blank.format(), QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(blank.pixelColor(320, 180), QColor(Qt::white));
    // Handed over, it leaves nothing behind: the next ask is for a rendered frame.
    EXPECT_EQ(viewer.takeSceneImage().size(), QSize(640, 360));
    // Taking the image moves it out, so sceneImage returns null afterwards instead of an outdated
    // picture. Callers have to be ready for a null image here.
    EXPECT_TRUE(viewer.sceneImage().isNull());
    // A new scene size starts white again.
    viewer.setSceneSize(320, 200);
    viewer.updateImageSize();
    EXPECT_EQ(viewer.sceneImage().size(), QSize(320, 200));
    // The last pixel is checked so that a fill covering only part of the new size would be
    // noticed.
    EXPECT_EQ(viewer.sceneImage().pixelColor(319, 199), QColor(Qt::white));
}

// Nothing but the constructor has run here, so these are the values other code may count on before
// the first getScale or paint. scaleKnown is false because no fit has been computed yet, and the
// zoom of 1.0 is only a starting value.
TEST(ViewerWidget, ANewCanvasStartsWithTheDefaultSceneAndView)
{
    Viewer viewer;
    EXPECT_EQ(viewer.objectName(), QStringLiteral("Viewer"));
    EXPECT_EQ(viewer.sceneImage().size(), QSize(1920, 1080));
    EXPECT_EQ(viewer.sceneImage().format(), QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(viewer.sceneImage().pixelColor(0, 0), QColor(Qt::white));
    EXPECT_EQ(viewer.sceneImage().pixelColor(1919, 1079), QColor(Qt::white));
    EXPECT_EQ(viewer.zoom, 1.0);
    EXPECT_EQ(viewer.exportPixelScale, 1.0);
    EXPECT_TRUE(viewer.fxPreviewShown);
    EXPECT_FALSE(viewer.previewFrameShown);
    EXPECT_FALSE(viewer.cameraPreviewShown);
    EXPECT_FALSE(viewer.scaleKnown);
    EXPECT_EQ(viewer.scenePoint, QPointF(200, 200));
    EXPECT_EQ(viewer.onionTintColor, QColor(60, 60, 60));
    EXPECT_EQ(viewer.minimumSize(), QSize(600, 350));
    EXPECT_EQ(viewer.focusPolicy(), Qt::StrongFocus);
    EXPECT_TRUE(viewer.acceptDrops());
    EXPECT_TRUE(viewer.hasMouseTracking());
    EXPECT_EQ(viewer.accessibleName(), QStringLiteral("Animation canvas"));
    EXPECT_EQ(viewer.director, &Director::instance());
    // (-1, -1) is an invalid QSize and so cannot be mistaken for a real size.
    EXPECT_EQ(viewer.interactiveFxSize, QSize(-1, -1));
    // isVisible would be false for any child of a widget that is not shown, so isVisibleTo is
    // used: it tells whether the button would appear together with the canvas.
    EXPECT_FALSE(viewer.addStrokesButton->isVisibleTo(&viewer));
    EXPECT_FALSE(viewer.finishButton->isVisibleTo(&viewer));
    EXPECT_FALSE(viewer.endLiveDynamicsButton->isVisibleTo(&viewer));

    // As the widget is never shown, this is the format the constructor asks for, not what a driver
    // granted.
    const QSurfaceFormat format = viewer.format();
    EXPECT_EQ(format.renderableType(), QSurfaceFormat::OpenGL);
    EXPECT_EQ(std::make_pair(format.majorVersion(), format.minorVersion()), std::make_pair(4, 1));
    EXPECT_EQ(format.profile(), QSurfaceFormat::CoreProfile);
    EXPECT_EQ(format.depthBufferSize(), 24);
    EXPECT_EQ(format.samples(), 8);
    EXPECT_EQ(format.stencilBufferSize(), 8);
}

// The scale never goes below 0.01. Zero, negative values and a scale too small for one pixel all
// end there, and so does NaN, which compares false with every number and needs a check that still
// catches it. At 0.01 the output is 19 x 11, so no export can have an empty side.
TEST(ViewerWidget, ExportSizesFollowTheExportPixelScale)
{
    const struct
    {
        double scale;
        double stored;
        int width;
        int height;
    } cases[] = {
        {0.5, 0.5, 960, 540},   {0.0, 0.01, 19, 11}, // 19.2 and 10.8 to the nearest integer
        {-3.0, 0.01, 19, 11},   {std::numeric_limits<double>::quiet_NaN(), 0.01, 19, 11},
        {2.0, 2.0, 3840, 2160}, {1.0 / 3840, 0.01, 19, 11},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scale);
        Viewer viewer;
        viewer.setExportPixelScale(c.scale);
        EXPECT_DOUBLE_EQ(viewer.exportPixelScale, c.stored);
        EXPECT_EQ(viewer.exportOutputWidth(), c.width);
        EXPECT_EQ(viewer.exportOutputHeight(), c.height);
        // Outside an image pass the scene size counts, whatever the scale.
        EXPECT_EQ(viewer.imagePassPixelWidth(), 1920);
        EXPECT_EQ(viewer.imagePassPixelHeight(), 1080);
        // The flag is raised by hand in place of a real image pass. From here the pass sizes
        // switch from the scene to the scaled export size.
        viewer.renderingToImage = true;
        EXPECT_EQ(viewer.imagePassPixelWidth(), c.width);
        EXPECT_EQ(viewer.imagePassPixelHeight(), c.height);
    }
}

// 1.5 becomes 2 and 2.5 becomes 3. The second value tells the rules apart, as rounding halves to
// even would give 2.
TEST(ViewerWidget, HalvesOfExportPixelsRoundAwayFromZero)
{
    Viewer viewer;
    viewer.setSceneSize(3, 5);
    viewer.setExportPixelScale(0.5); // 1.5 and 2.5
    EXPECT_EQ(viewer.exportOutputWidth(), 2);
    EXPECT_EQ(viewer.exportOutputHeight(), 3);
}

TEST(ViewerWidget, ANewSceneSizeGetsANewImageAndANewFit)
{
    Viewer viewer;
    viewer.resize(1000, 600);
    // The first fit makes the scale known; without it the later check that scaleKnown is false
    // would hold from the start and prove nothing.
    viewer.getScale();
    viewer.effectCache.insert(QStringLiteral("k"), QPixmap(), 64);
    viewer.setSceneSize(800, 600);
    viewer.updateImageSize();
    EXPECT_EQ(viewer.sceneImage().size(), QSize(800, 600));
    EXPECT_FALSE(viewer.scaleKnown);
    // The cached effects were made for the old scene, so their byte count has to return to zero
    // along with them.
    EXPECT_EQ(viewer.effectCache.bytesInUse, 0);
    viewer.getScale();
    // The ratios are 980 / 800 = 1.225 and 580 / 600 = 0.967, so the height now decides, where the
    // default scene on this widget is limited by its width.
    EXPECT_DOUBLE_EQ(viewer.zoom, std::min(980.0 / 800, 580.0 / 600));
}

namespace {

// The geometry the row rule gives for the visible buttons, computed from their size hints.
std::vector<QRect> expectedRow(int widgetWidth,
                               const std::vector<std::pair<QPushButton*, int>>& row)
{
    std::vector<QSize> sizes;
    int total = 0;
    for (const auto& [button, minWidth] : row) {
        const QSize hint = button->sizeHint();
        // Each button is at least minWidth wide and 30 high; a larger hint, from a longer text or
        // a bigger font, wins.
        sizes.emplace_back(std::max(hint.width(), minWidth), std::max(hint.height(), 30));
        // The size is appended first, so the count exceeds 1 from the second button on and the gap
        // of 8 is added only between buttons. Widths of 80 and 140 make 228.
        total += sizes.back().width() + (sizes.size() > 1 ? 8 : 0);
    }
    // In a widget 600 wide that row starts at (600 - 228) / 2 = 186, and its second button at 186
    // + 80 + 8 = 274.
    int x = (widgetWidth - total) / 2;
    // A row wider than the widget would start at a negative x; it is put at 0 so that its first
    // button stays reachable.
    if (x < 1)
        x = 0;
    std::vector<QRect> rects;
    for (const QSize& s : sizes) {
        rects.emplace_back(QPoint(x, 10), s);
        x += s.width() + 8;
    }
    return rects;
}

} // namespace

TEST(ViewerWidget, TheFinishButtonAloneIsCentredAtTheTop)
{
    Director& d = Director::instance();
    Viewer viewer;
    viewer.resize(1000, 600);
    // Writing the id directly emits no signal, so the buttons are brought up to date by the
    // explicit call that follows.
    d.multiStrokeFigureId = 3;
    viewer.syncViewerDrawingSessionButtons();
    ASSERT_TRUE(viewer.finishButton->isVisibleTo(&viewer));
    EXPECT_FALSE(viewer.addStrokesButton->isVisibleTo(&viewer));
    EXPECT_FALSE(viewer.endLiveDynamicsButton->isVisibleTo(&viewer));
    EXPECT_EQ(viewer.finishButton->geometry(), expectedRow(1000, {{viewer.finishButton, 80}})[0]);

    // With a hint below the minimums (a small font), the minimums decide: 80 x 30, centred.
    QFont small = viewer.finishButton->font();
    small.setPixelSize(6);
    viewer.finishButton->setFont(small);
    // These two assertions guard the premise: should the style still give larger hints at 6
    // pixels, the test stops here instead of failing on the geometry. With the minimums in force,
    // x is (1000 - 80) / 2 = 460.
    ASSERT_LE(viewer.finishButton->sizeHint().width(), 80);
    ASSERT_LE(viewer.finishButton->sizeHint().height(), 30);
    viewer.syncViewerDrawingSessionButtons();
    EXPECT_EQ(viewer.finishButton->geometry(), QRect(460, 10, 80, 30));
}

// This one goes through the real connections: the Director's state changes show and hide the
// buttons, and clicks on them change the Director. The canvas has to be registered with setViewer
// first.
TEST(ViewerWidget, TheButtonsFollowTheDirectorAndActOnIt)
{
    Director& d = Director::instance();
    Viewer viewer;
    d.setViewer(&viewer);
    viewer.resize(600, 400);

    d.setLiveDynamicsEnabled(true);
    ASSERT_TRUE(viewer.endLiveDynamicsButton->isVisibleTo(&viewer));
    d.multiStrokeFigureId = 5;
    // The id was written directly, so the signal is emitted by hand to make the canvas lay its
    // buttons out again.
    emit d.multiStrokeBuildSessionChanged();
    ASSERT_TRUE(viewer.finishButton->isVisibleTo(&viewer));
    // The finish button comes first, then the one for live dynamics. The hidden third button takes
    // no room in the row.
    const auto row =
        expectedRow(600, {{viewer.finishButton, 80}, {viewer.endLiveDynamicsButton, 140}});
    EXPECT_EQ(viewer.finishButton->geometry(), row[0]);
    EXPECT_EQ(viewer.endLiveDynamicsButton->geometry(), row[1]);
    EXPECT_EQ(viewer.finishButton->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(viewer.finishButton->toolTip(),
              QStringLiteral("Stop adding strokes to this figure (Esc)"));
    EXPECT_EQ(viewer.endLiveDynamicsButton->accessibleName(),
              QStringLiteral("End live dynamics preview"));

    // The spy is created after the emission above, so it counts only what the click causes:
    // exactly one signal, with the id back at -1.
    QSignalSpy ended(&d, &Director::multiStrokeBuildSessionChanged);
    viewer.finishButton->click();
    EXPECT_EQ(d.multiStrokeFigureId, -1);
    EXPECT_EQ(ended.count(), 1);
    EXPECT_FALSE(viewer.finishButton->isVisibleTo(&viewer));

    viewer.endLiveDynamicsButton->click();
    EXPECT_FALSE(d.liveDynamicsActive);
    EXPECT_FALSE(viewer.endLiveDynamicsButton->isVisibleTo(&viewer));

    // With no build running, finishing says it did nothing.
    EXPECT_FALSE(d.endMultiStrokeFigureBuild());
    // The count is still 1: a call that ends nothing does not emit, so listeners are not woken for
    // no reason.
    EXPECT_EQ(ended.count(), 1);
    // The Director outlives the canvas on this stack and must not keep a pointer to it.
    d.setViewer(nullptr);
}

// setViewer is not called here, so the canvas has to learn of the switch through its own link to
// the Director.
TEST(ViewerWidget, TheQualitySwitchReachesTheCanvas)
{
    Director& d = Director::instance();
    Viewer viewer;
    EXPECT_TRUE(viewer.interactiveHighQuality());
    d.toggleHighQuality(false);
    EXPECT_FALSE(viewer.interactiveHighQuality());
}

TEST(ViewerWidget, StampCachesAreDroppedWholeOrPerFigure)
{
    Director& d = Director::instance();
    Viewer viewer;
    d.setViewer(&viewer);
    viewer.stampGlCache.insert(1, stampEntryOfFigure(7));
    viewer.stampGlCache.insert(2, stampEntryOfFigure(8));
    viewer.effectCache.insert(QStringLiteral("fx"), QPixmap(), 100);

    d.invalidateStampPlacementCacheForFigure(0, 7);
    // The entry under key 1 belongs to figure 7 and is gone; key 2, for figure 8, survives.
    EXPECT_EQ(viewer.stampGlCache.size(), 1);
    EXPECT_TRUE(viewer.stampGlCache.contains(2));

    d.invalidateFinalFrameCache();
    EXPECT_TRUE(viewer.stampGlCache.isEmpty());
    EXPECT_EQ(viewer.effectCache.bytesInUse, 100); // only the stamp data goes

    // The stamp cache is filled again so that clearEffectCache can be seen to empty it too. It is
    // the wider of the two calls: dropping the final frames leaves the effects alone, while this
    // one clears both.
    viewer.stampGlCache.insert(3, stampEntryOfFigure(9));
    viewer.clearEffectCache();
    EXPECT_TRUE(viewer.stampGlCache.isEmpty());
    EXPECT_EQ(viewer.effectCache.bytesInUse, 0);
    EXPECT_TRUE(viewer.effectCache.pixmaps.isEmpty());
    d.setViewer(nullptr);
}

// One canvas runs through all rows, so their order matters. The fit leaves the rotation at 0, then
// 30 and 60 are each a real change; repeating an angle would return early and say nothing about
// the cache.
TEST(ViewerWidget, ViewChangesThatChangeScaleDropTheEffectCache)
{
    Viewer viewer;
    viewer.resize(1000, 600);
    viewer.getScale();
    const struct
    {
        const char* name;
        std::function<void(Viewer&)> act;
        bool drops;
    } cases[] = {
        {"fit", [](Viewer& v) { v.fitViewer(); }, true},
        {"rotation", [](Viewer& v) { v.setViewRotation(30); }, true},
        {"rotation without settling", [](Viewer& v) { v.applyViewRotation(60, v.origin, false); },
         false},
        {"pan", [](Viewer& v) { v.applyCanvasPanDelta(QPointF(3, 3)); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The entry is put back before each action because the row before may have dropped it.
        viewer.effectCache.insert(QStringLiteral("fx"), QPixmap(), 100);
        c.act(viewer);
        // A pan moves the picture without changing its scale, so the effects stay usable. The
        // rotation without settling keeps them as well, which spares a turn in progress from
        // rebuilding them at every step.
        EXPECT_EQ(viewer.effectCache.contains(QStringLiteral("fx")), !c.drops);
    }
}
