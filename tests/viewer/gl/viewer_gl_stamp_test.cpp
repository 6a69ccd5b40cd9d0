// The stamp renderer on a real context: each GL path and the painter place the stamps where the
// CPU expansion puts them; the per-stroke records are rebuilt only when the stroke changed.
#include "viewer/viewer.h"

#include "brushes/stamp_brush_gpu.h"
#include "common/test_support.h"
#include "director/core/director.h"
#include "drawing/stamp_placement_entry.h"
#include "model/segment.h"
#include "skin/group_warp.h"
#include "textures/brush_textures.h"

#include <gtest/gtest.h>

#include <QOpenGLFramebufferObject>
#include <QOpenGLPaintDevice>
#include <QOpenGLShaderProgram>
#include <QPainter>
#include <QTest>

#include <cmath>
#include <memory>

namespace {

constexpr int kStampSide = 240;
constexpr int kStampBrush = 100;

// A square tip, opaque everywhere: a stamp covers its whole (turned) square.
QPixmap solidTip()
{
    QPixmap tip(16, 16);
    tip.fill(Qt::white);
    return tip;
}

// Anchors on a grid far enough apart that no two stamps touch, with every jitter that moves,
// turns or resizes a stamp switched on.
StampPlacementEntry jitteredEntry(int leafCount = 1)
{
    StampPlacementEntry e;
    StampBrushParamsGpu& p = e.gpuParams;
    p.brushIndex = kStampBrush;
    p.figureId = 11;
    p.rngSeed = 4;
    p.leafCount = leafCount;
    p.countPerStep = 2;
    p.angleJitter = 40.0f;
    p.scaleJitter = 0.4f;
    p.scatterAmount = 0.3f;
    p.scatterSymmetric = 1;
    p.orientationMode = 1;
    p.palette[0] = 0.2f;
    p.palette[1] = 0.4f;
    p.palette[2] = 0.9f;
    p.palette[3] = 1.0f;
    // Leaves side by side: 0 at the centre, the others a stamp width to each side.
    const float leaves[3][6] = {
        {0, 0, 0, 1, 2.0f, 1}, {-1.5f, 0, 0, 1, 2.0f, 1}, {1.5f, 0, 0, 1, 2.0f, 1}};
    for (int l = 0; l < std::min(leafCount, 3); ++l)
        for (int k = 0; k < 6; ++k)
            p.leafData[std::size_t(l * 6 + k)] = leaves[l][k];
    e.paramsPacked = true;
    int n = 0;
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            StampAnchorGpu a;
            a.anchorPosX = float(45 + col * 75);
            a.anchorPosY = float(45 + row * 75);
            a.tipDiameter = 12.0f;
            a.tangentDeg = float(17 * n);
            a.stampIndex = float(n);
            a.subIdx = float(2 * n);
            a.arcFrac = 0.5f;
            e.anchors.push_back(a);
            ++n;
        }
    e.hasAnchors = true;
    e.contentSignature = stampPlacementContentSignature(e);
    return e;
}

struct Blob
{
    QPointF centre;
    int area = 0;
};

// Covered regions of the image (alpha above half), found by flood fill.
std::vector<Blob> blobsOf(const QImage& image)
{
    std::vector<Blob> blobs;
    std::vector<char> seen(std::size_t(image.width() * image.height()), 0);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const std::size_t at = std::size_t(y * image.width() + x);
            if (seen[at] || image.pixelColor(x, y).alpha() < 128)
                continue;
            Blob b;
            double sx = 0, sy = 0;
            std::vector<QPoint> stack{QPoint(x, y)};
            seen[at] = 1;
            while (!stack.empty()) {
                const QPoint p = stack.back();
                stack.pop_back();
                ++b.area;
                sx += p.x() + 0.5;
                sy += p.y() + 0.5;
                for (const QPoint d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
                    const QPoint q = p + d;
                    if (q.x() < 0 || q.y() < 0 || q.x() >= image.width() || q.y() >= image.height())
                        continue;
                    const std::size_t qa = std::size_t(q.y() * image.width() + q.x());
                    if (seen[qa] || image.pixelColor(q).alpha() < 128)
                        continue;
                    seen[qa] = 1;
                    stack.push_back(q);
                }
            }
            b.centre = QPointF(sx / b.area, sy / b.area);
            blobs.push_back(b);
        }
    return blobs;
}

// Every expected stamp of non-zero size has a blob within a pixel of its centre, of about its
// area, and there are no others.
void expectBlobsAtPlacements(const QImage& image, const std::vector<StampPlacement>& expected,
                             const char* what)
{
    const std::vector<Blob> blobs = blobsOf(image);
    int visible = 0;
    for (const StampPlacement& p : expected) {
        if (p.size * p.scaleX < 2.0f || p.alpha < 0.6f)
            continue;
        ++visible;
        const Blob* nearest = nullptr;
        double best = 1e9;
        for (const Blob& b : blobs) {
            const double d =
                std::hypot(b.centre.x() - p.position.x(), b.centre.y() - p.position.y());
            if (d < best) {
                best = d;
                nearest = &b;
            }
        }
        ASSERT_NE(nearest, nullptr) << what;
        EXPECT_LE(best, 1.0) << what << " stamp at " << p.position.x() << "," << p.position.y();
        const double area = double(p.size) * p.scaleX * p.size * p.scaleY;
        EXPECT_NEAR(nearest->area, area, 0.2 * area + 8) << what;
    }
    EXPECT_EQ(int(blobs.size()), visible) << what;
}

// Two stamps 12 wide on the clip axis, at (0, -40) and (0, 40): as anchors for the GPU path
// (nothing jittered, one opaque palette colour), or as finished placements.
StampPlacementEntry axisStamps(bool anchors)
{
    StampPlacementEntry e;
    for (double y : {-40.0, 40.0}) {
        if (anchors) {
            StampAnchorGpu a;
            a.anchorPosX = 0.0f;
            a.anchorPosY = float(y);
            a.tipDiameter = 12.0f;
            a.stampIndex = float(e.anchors.size());
            a.arcFrac = 0.5f;
            e.anchors.push_back(a);
        } else {
            StampPlacement s;
            s.position = QPointF(0.0, y);
            s.size = 12;
            s.alpha = 1.0f;
            e.placements.push_back(s);
        }
    }
    if (anchors) {
        e.gpuParams.brushIndex = kStampBrush;
        e.gpuParams.figureId = 11;
        e.gpuParams.palette[3] = 1.0f;
        e.paramsPacked = true;
    }
    e.hasAnchors = true;
    e.contentSignature = stampPlacementContentSignature(e);
    return e;
}

// A clip axis from (0, -80) to (0, 80) laid along a polyline spine as a rubber clip lays it.
GroupWarpData polylineWarp(std::initializer_list<QPointF> points)
{
    QPainterPath line(*points.begin());
    for (auto it = std::next(points.begin()); it != points.end(); ++it)
        line.lineTo(*it);
    Segment host;
    host.imageStartPoint = QPointF(0.5, 0.0);
    host.imageEndPoint = QPointF(0.5, 1.0);
    GroupWarpData warp;
    EXPECT_TRUE(GroupWarp::buildRubberClipWarp(line, host, 160.0, 1.0, warp));
    return warp;
}

} // namespace

class StampGl : public ::testing::Test
{
protected:
    void SetUp() override
    {
        d.setViewer(&viewer);
        viewer.resize(320, 240);
        viewer.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&viewer));
        viewer.makeCurrent();
        viewer.ensureStampPrograms();
        ASSERT_TRUE(viewer.stampProgram && viewer.stampProgram->isLinked());
        viewer.textureSourceOverride = [](Viewer::TextureSourceKind kind, int) {
            return kind == Viewer::TextureSourceKind::StampTip ? solidTip() : QPixmap();
        };
        fbo = std::make_unique<QOpenGLFramebufferObject>(kStampSide, kStampSide);
        device = std::make_unique<QOpenGLPaintDevice>(QSize(kStampSide, kStampSide));
        viewer.fxPaintTargetFbo = fbo.get();
        viewer.fxPaintTargetDevice = device.get();
    }
    void TearDown() override
    {
        viewer.fxPaintTargetFbo = nullptr;
        viewer.fxPaintTargetDevice = nullptr;
        viewer.makeCurrent();
        device.reset();
        fbo.reset();
        viewer.doneCurrent();
        d.setViewer(nullptr);
    }

    QImage render(const std::function<bool(QPainter&)>& draw, bool* drawn = nullptr)
    {
        viewer.makeCurrent();
        fbo->bind();
        auto* f = QOpenGLContext::currentContext()->functions();
        f->glViewport(0, 0, kStampSide, kStampSide);
        f->glClearColor(0, 0, 0, 0);
        f->glClear(GL_COLOR_BUFFER_BIT);
        QPainter painter(device.get());
        const bool ok = draw(painter);
        viewer.closeStampNativePainting(painter);
        painter.end();
        if (drawn)
            *drawn = ok;
        return fbo->toImage().convertToFormat(QImage::Format_ARGB32);
    }
    QImage renderGl(const StampPlacementEntry& entry, bool* drawn = nullptr, int warpFlag = 0)
    {
        return render(
            [&](QPainter& p) {
                return viewer.drawStampsGl(p, entry, kStampBrush, 11, 1, warpFlag);
            },
            drawn);
    }
    QImage renderPainter(const StampPlacementEntry& entry)
    {
        QImage image(kStampSide, kStampSide, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        viewer.drawStampPlacementsCpu(painter, entry, kStampBrush, QColor(20, 40, 200));
        painter.end();
        return image.convertToFormat(QImage::Format_ARGB32);
    }

    Director& d = Director::instance();
    Viewer viewer;
    std::unique_ptr<QOpenGLFramebufferObject> fbo;
    std::unique_ptr<QOpenGLPaintDevice> device;
};

TEST_F(StampGl, EveryPathPlacesTheStampsOfTheCpuExpansion)
{
    for (int leaves : {1, 3}) {
        const StampPlacementEntry entry = jitteredEntry(leaves);
        std::vector<StampPlacement> expected;
        StampBrushGpu::expandAnchorsToPlacements(entry.anchors, entry.gpuParams, expected);
        ASSERT_EQ(expected.size(), entry.anchors.size() * std::size_t(leaves));

        viewer.buildStampPrograms(true);
        ASSERT_TRUE(viewer.stampGpuAnchorsSupported);
        bool drawn = false;
        QImage image = renderGl(entry, &drawn);
        ASSERT_TRUE(drawn);
        EXPECT_EQ(viewer.stampLastPath, Viewer::StampGlPath::GpuAnchors);
        expectBlobsAtPlacements(image, expected, "GPU anchors");

        viewer.stampGpuAnchorsSupported = false;
        image = renderGl(entry, &drawn);
        ASSERT_TRUE(drawn);
        EXPECT_EQ(viewer.stampLastPath, Viewer::StampGlPath::Instanced);
        expectBlobsAtPlacements(image, expected, "instanced");

        viewer.makeCurrent();
        viewer.buildStampPrograms(false);
        ASSERT_FALSE(viewer.stampInstancedSupported);
        image = renderGl(entry, &drawn);
        ASSERT_TRUE(drawn);
        EXPECT_EQ(viewer.stampLastPath, Viewer::StampGlPath::Legacy);
        expectBlobsAtPlacements(image, expected, "legacy");

        expectBlobsAtPlacements(renderPainter(entry), expected, "painter");
        viewer.makeCurrent();
        viewer.buildStampPrograms(true);
    }
}

TEST_F(StampGl, AFlippedStampIsMirroredAlikeOnGlAndWithThePainter)
{
    // A tip opaque only in its left half: a flipped stamp covers the right half instead.
    viewer.textureSourceOverride = [](Viewer::TextureSourceKind, int) {
        QPixmap tip(16, 16);
        tip.fill(Qt::transparent);
        QPainter p(&tip);
        p.fillRect(0, 0, 8, 16, Qt::white);
        return tip;
    };
    viewer.stampTipTextures.clear();
    StampPlacementEntry entry;
    StampPlacement s;
    s.position = QPointF(60, 60);
    s.size = 40;
    s.red = s.alpha = 1.0f;
    entry.placements.push_back(s);
    s.position = QPointF(160, 60);
    s.flipX = true;
    entry.placements.push_back(s);
    entry.hasAnchors = true;
    entry.contentSignature = stampPlacementContentSignature(entry);
    viewer.stampGpuAnchorsSupported = false;
    const QImage gl = renderGl(entry);
    EXPECT_EQ(viewer.stampLastPath, Viewer::StampGlPath::Instanced);
    // Without instancing, the corners computed on the CPU.
    viewer.makeCurrent();
    viewer.buildStampPrograms(false);
    const QImage legacy = renderGl(entry);
    EXPECT_EQ(viewer.stampLastPath, Viewer::StampGlPath::Legacy);
    viewer.makeCurrent();
    viewer.buildStampPrograms(true);
    const QImage painted = renderPainter(entry);
    for (const QImage* image : {&gl, &legacy, &painted}) {
        EXPECT_GT(image->pixelColor(50, 60).alpha(), 200);
        EXPECT_EQ(image->pixelColor(70, 60).alpha(), 0);
        EXPECT_EQ(image->pixelColor(150, 60).alpha(), 0);
        EXPECT_GT(image->pixelColor(170, 60).alpha(), 200);
    }
}

TEST_F(StampGl, UnchangedStrokesKeepTheirRecordsAndMovedOnesRebuild)
{
    StampPlacementEntry entry;
    for (int i = 0; i < 4; ++i) {
        StampPlacement s;
        s.position = QPointF(30 + 50 * i, 100);
        s.size = 12;
        s.alpha = 1.0f;
        entry.placements.push_back(s);
    }
    entry.hasAnchors = true;
    entry.contentSignature = 77;
    viewer.stampGpuAnchorsSupported = false;
    renderGl(entry);
    const int built = viewer.stampGlRebuilds;
    renderGl(entry);
    EXPECT_EQ(viewer.stampGlRebuilds, built);
    // Same signature, first stamp moved by 0.0005 + 0.0004: kept.
    entry.placements[0].position += QPointF(0.0005, 0.0004);
    renderGl(entry);
    EXPECT_EQ(viewer.stampGlRebuilds, built);
    // Moved by 0.001 in both: rebuilt.
    entry.placements[0].position += QPointF(0.001, 0.001);
    renderGl(entry);
    EXPECT_EQ(viewer.stampGlRebuilds, built + 1);

    // Two strokes under one key, drawn in turn: each draw rebuilds and shows its own stamps.
    StampPlacementEntry other = entry;
    for (StampPlacement& s : other.placements)
        s.position += QPointF(0, 60);
    other.contentSignature = 78;
    for (int round = 0; round < 2; ++round) {
        const QImage a = renderGl(entry);
        EXPECT_GT(a.pixelColor(80, 100).alpha(), 200);
        EXPECT_EQ(a.pixelColor(80, 160).alpha(), 0);
        const QImage b = renderGl(other);
        EXPECT_GT(b.pixelColor(80, 160).alpha(), 200);
        EXPECT_EQ(b.pixelColor(80, 100).alpha(), 0);
    }
    // The first draw of `entry` finds its own records; the three draws after it each find the
    // other stroke's.
    EXPECT_EQ(viewer.stampGlRebuilds, built + 1 + 3);
}

// Under a rubber clip's warp the stamps lie on its spine, sized by its stretch, on every path;
// bent anew, they follow, also where the first stamp stays put and the stamps mapped on the CPU
// would otherwise keep their records.
TEST_F(StampGl, StampsUnderABentWarpLieOnItsSpineAndFollowANewBend)
{
    // The axis's 160 laid on an L of 320: up from (40, 200) to (40, 40), then right to
    // (200, 40). A stamp at y on the axis goes 2 (y + 80) along the L and is twice as wide:
    // (0, -40) to (40, 120), (0, 40) to (120, 40), 24 wide.
    viewer.groupWarp = polylineWarp({{40, 200}, {40, 40}, {200, 40}});
    auto expected = [](const QPointF& a, const QPointF& b) {
        std::vector<StampPlacement> out(2);
        out[0].position = a;
        out[1].position = b;
        for (StampPlacement& p : out) {
            p.size = 24;
            p.alpha = 1.0f;
        }
        return out;
    };
    const std::vector<StampPlacement> onL = expected({40, 120}, {120, 40});
    // The second leg turned 30 degrees down, as long: the first stamp stays, the second goes 80
    // along it, to (40 + 80 cos 30, 40 + 80 sin 30).
    const std::vector<StampPlacement> onTurnedL = expected({40, 120}, {109.282, 80});
    const GroupWarpData turned = polylineWarp({{40, 200}, {40, 40}, {178.564, 120}});
    const GroupWarpData straightL = viewer.groupWarp;

    bool drawn = false;
    const StampPlacementEntry anchored = axisStamps(true);
    ASSERT_TRUE(viewer.stampGpuAnchorsSupported);
    expectBlobsAtPlacements(renderGl(anchored, &drawn, 1), onL, "GPU anchors");
    ASSERT_TRUE(drawn);
    EXPECT_EQ(viewer.stampLastPath, Viewer::StampGlPath::GpuAnchors);
    viewer.groupWarp = turned;
    expectBlobsAtPlacements(renderGl(anchored, &drawn, 1), onTurnedL, "GPU anchors, turned");

    const StampPlacementEntry placed = axisStamps(false);
    viewer.stampGpuAnchorsSupported = false;
    for (bool instanced : {true, false}) {
        viewer.makeCurrent();
        viewer.buildStampPrograms(instanced);
        viewer.stampGpuAnchorsSupported = false;
        const char* what = instanced ? "instanced" : "legacy";
        viewer.groupWarp = straightL;
        expectBlobsAtPlacements(renderGl(placed, &drawn, 1), onL, what);
        EXPECT_EQ(viewer.stampLastPath,
                  instanced ? Viewer::StampGlPath::Instanced : Viewer::StampGlPath::Legacy);
        const int built = viewer.stampGlRebuilds;
        viewer.groupWarp = turned;
        expectBlobsAtPlacements(renderGl(placed, &drawn, 1), onTurnedL, what);
        EXPECT_EQ(viewer.stampGlRebuilds, built + 1) << what;
        // The same bend again keeps the records.
        renderGl(placed, &drawn, 1);
        EXPECT_EQ(viewer.stampGlRebuilds, built + 1) << what;
    }
    viewer.groupWarp = straightL;
    expectBlobsAtPlacements(renderPainter(placed), onL, "painter");
    viewer.makeCurrent();
    viewer.buildStampPrograms(true);
    viewer.groupWarp = GroupWarpData();
}

TEST_F(StampGl, ImagePaintersAndEmptyEntriesAreLeftToTheCaller)
{
    const StampPlacementEntry entry = jitteredEntry();
    QImage image(50, 50, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    EXPECT_FALSE(viewer.stampGlSupportedForPainter(painter));
    EXPECT_FALSE(viewer.drawStampsGl(painter, entry, kStampBrush, 1, 1, 0));
    painter.end();
    // An entry without stamps counts as drawn.
    bool drawn = false;
    renderGl(StampPlacementEntry(), &drawn);
    EXPECT_TRUE(drawn);
    // A brush without a tip is the painter's (which then draws nothing): a user stamp saved at
    // 130 leaves the slots below it without tips.
    QPixmap tip(8, 8);
    tip.fill(Qt::white);
    ASSERT_EQ(BrushTextures::registerUserStampVariants({tip}, 130, QStringLiteral("Far")), 130);
    ASSERT_TRUE(BrushTextures::stampTipPixmap(120).isNull());
    viewer.textureSourceOverride = nullptr;
    viewer.stampTipTextures.clear();
    render([&](QPainter& p) { return viewer.drawStampsGl(p, entry, 120, 11, 1, 0); }, &drawn);
    EXPECT_FALSE(drawn);
}

// A brush whose tip is a strip of shape cells: each stamp shows its own cell, on every GL path
// and with the painter, also for stamps placed on the CPU without packed brush parameters. Cell
// 0 of the strip here is opaque and cell 1 clear, so a stamp of cell 0 covers its whole square
// and one of cell 1 nothing.
TEST_F(StampGl, EachStampShowsItsOwnShapeCellOnEveryPath)
{
    // A stamp with two shapes, as a project embeds one.
    QPixmap opaque(16, 16);
    opaque.fill(Qt::white);
    QPixmap clear(16, 16);
    clear.fill(Qt::transparent);
    const int brush = BrushTextures::registerProjectStampVariants(
        {opaque, clear}, 100 + BrushTextures::builtinStampCount() + 40, QStringLiteral("Two"));
    ASSERT_GE(brush, 0);
    ASSERT_EQ(BrushTextures::stampShapeVariantCount(brush), 2);
    viewer.textureSourceOverride = nullptr;
    viewer.stampTipTextures.clear();
    StampPlacementEntry entry;
    StampPlacement s;
    s.position = QPointF(60, 60);
    s.size = 40;
    s.red = s.alpha = 1.0f;
    entry.placements.push_back(s);
    s.position = QPointF(160, 60);
    s.shapeVariant = 1;
    entry.placements.push_back(s);
    entry.hasAnchors = true;
    entry.contentSignature = stampPlacementContentSignature(entry);
    auto drawnWith = [&](bool instanced) {
        viewer.makeCurrent();
        viewer.buildStampPrograms(instanced);
        viewer.stampGpuAnchorsSupported = false;
        bool drawn = false;
        const QImage image = render(
            [&](QPainter& p) { return viewer.drawStampsGl(p, entry, brush, 11, 1, 0); }, &drawn);
        EXPECT_TRUE(drawn);
        return image;
    };
    const QImage instanced = drawnWith(true);
    EXPECT_EQ(viewer.stampLastPath, Viewer::StampGlPath::Instanced);
    const QImage legacy = drawnWith(false);
    EXPECT_EQ(viewer.stampLastPath, Viewer::StampGlPath::Legacy);
    QImage painted(kStampSide, kStampSide, QImage::Format_ARGB32_Premultiplied);
    painted.fill(Qt::transparent);
    {
        QPainter painter(&painted);
        viewer.drawStampPlacementsCpu(painter, entry, brush, QColor(20, 40, 200));
    }
    const struct
    {
        const char* path;
        const QImage* image;
    } paths[] = {{"instanced", &instanced}, {"legacy", &legacy}, {"painter", &painted}};
    for (const auto& c : paths) {
        SCOPED_TRACE(c.path);
        // Cell 0 across its whole square, 12 units either side of its centre.
        EXPECT_GT(c.image->pixelColor(48, 60).alpha(), 200);
        EXPECT_GT(c.image->pixelColor(72, 60).alpha(), 200);
        // Cell 1 clear.
        EXPECT_EQ(c.image->pixelColor(148, 60).alpha(), 0);
        EXPECT_EQ(c.image->pixelColor(172, 60).alpha(), 0);
    }
    viewer.makeCurrent();
    viewer.buildStampPrograms(true);
    BrushTextures::clearProjectEmbeddedStamps();
}

// A brush that flips its stamps at random, with a tip opaque only in its top left quarter: the
// stamps the GPU places from the anchors show the quarter mirrored across each axis the CPU
// expansion of the same anchors flips, as the painter shows them.
TEST_F(StampGl, RandomFlipsFromAnchorsMirrorTheTipAsTheCpuExpansionDoes)
{
    viewer.textureSourceOverride = [](Viewer::TextureSourceKind, int) {
        QPixmap tip(16, 16);
        tip.fill(Qt::transparent);
        QPainter p(&tip);
        p.fillRect(0, 0, 8, 8, Qt::white);
        return tip;
    };
    viewer.stampTipTextures.clear();
    StampPlacementEntry entry;
    StampBrushParamsGpu& params = entry.gpuParams;
    params.brushIndex = kStampBrush;
    params.figureId = 11;
    params.randomFlipX = 1;
    params.randomFlipY = 1;
    params.palette[3] = 1.0f;
    entry.paramsPacked = true;
    for (int n = 0; n < 9; ++n) {
        StampAnchorGpu a;
        a.anchorPosX = float(45 + (n % 3) * 75);
        a.anchorPosY = float(45 + (n / 3) * 75);
        a.tipDiameter = 40.0f;
        a.stampIndex = float(n);
        a.subIdx = float(n);
        a.arcFrac = 0.5f;
        entry.anchors.push_back(a);
    }
    entry.hasAnchors = true;
    entry.contentSignature = stampPlacementContentSignature(entry);
    StampPlacementEntry expanded = entry;
    StampBrushGpu::expandAnchorsToPlacements(entry.anchors, params, expanded.placements);
    ASSERT_EQ(expanded.placements.size(), 9u);
    int flippedX = 0;
    int flippedY = 0;
    for (const StampPlacement& p : expanded.placements) {
        flippedX += p.flipX ? 1 : 0;
        flippedY += p.flipY ? 1 : 0;
    }
    // Both ways round along each axis, or the comparison would prove nothing.
    ASSERT_GT(flippedX, 0);
    ASSERT_LT(flippedX, 9);
    ASSERT_GT(flippedY, 0);
    ASSERT_LT(flippedY, 9);

    viewer.buildStampPrograms(true);
    ASSERT_TRUE(viewer.stampGpuAnchorsSupported);
    bool drawn = false;
    const QImage gl = renderGl(entry, &drawn);
    ASSERT_TRUE(drawn);
    EXPECT_EQ(viewer.stampLastPath, Viewer::StampGlPath::GpuAnchors);
    const QImage painted = renderPainter(expanded);
    // Each 40-wide stamp covers the 20-wide quarter on the side its flips say, nothing else.
    for (const QImage* image : {&gl, &painted}) {
        SCOPED_TRACE(image == &gl ? "GPU anchors" : "painter");
        for (const StampPlacement& p : expanded.placements) {
            SCOPED_TRACE(QStringLiteral("stamp at %1,%2")
                             .arg(p.position.x())
                             .arg(p.position.y())
                             .toStdString());
            const int sx = p.flipX ? 1 : -1;
            const int sy = p.flipY ? 1 : -1;
            const QPoint c = p.position.toPoint();
            EXPECT_GT(image->pixelColor(c + QPoint(10 * sx, 10 * sy)).alpha(), 200);
            EXPECT_EQ(image->pixelColor(c + QPoint(-10 * sx, 10 * sy)).alpha(), 0);
            EXPECT_EQ(image->pixelColor(c + QPoint(10 * sx, -10 * sy)).alpha(), 0);
            EXPECT_EQ(image->pixelColor(c + QPoint(-10 * sx, -10 * sy)).alpha(), 0);
        }
    }
}
