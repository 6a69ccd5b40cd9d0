// What collider shapes cost: the convex pieces of a long outline (the greedy merge is the part
// that grows fastest with the vertex count), and the colliders of an image segment showing a
// 4096 × 4096 picture, its opaque outline traced afresh each time.
#include "director/core/director.h"
#include "physics/physics_collision.h"

#include <benchmark/benchmark.h>

#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <numbers>

namespace {

// A wavy closed outline of n vertices, roughly 400 pixels across, each vertex off the line
// through its neighbours.
QPainterPath wavyOutline(int n)
{
    QPolygonF polygon;
    for (int i = 0; i < n; ++i) {
        const double a = 2.0 * std::numbers::pi * i / n;
        const double r = 200.0 + 12.0 * std::sin(a * 37.0) + 5.0 * std::cos(a * 113.0);
        polygon << QPointF(r * std::cos(a), r * std::sin(a));
    }
    polygon << polygon.front();
    QPainterPath path;
    path.addPolygon(polygon);
    return path;
}

} // namespace

// No simplification: every one of the points reaches the triangulation and the merge.
static void BM_ConvexPiecesOfOutline(benchmark::State& state)
{
    const QPainterPath outline = wavyOutline(int(state.range(0)));
    std::size_t pieces = 0;
    for (auto _ : state) {
        const auto result = PhysicsCollision::convexPiecesFromOutline(outline, 0.0, 4.0, 8);
        pieces = result.size();
        benchmark::DoNotOptimize(result.data());
    }
    state.counters["pieces"] = double(pieces);
}
BENCHMARK(BM_ConvexPiecesOfOutline)->Arg(2000)->Unit(benchmark::kMillisecond);

static void BM_ImageSegmentColliders(benchmark::State& state)
{
    const int side = int(state.range(0));
    QImage picture(side, side, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    {
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(Qt::black);
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(QRectF(side * 0.1, side * 0.05, side * 0.5, side * 0.9));
        painter.drawRect(QRectF(side * 0.55, side * 0.4, side * 0.4, side * 0.2));
        painter.setCompositionMode(QPainter::CompositionMode_Clear);
        painter.drawEllipse(QRectF(side * 0.25, side * 0.3, side * 0.15, side * 0.2));
    }
    Director& d = Director::instance();
    Image image;
    image.ImageId = 5;
    image.pixmap = QPixmap::fromImage(picture);
    d.images.assign(1, image);
    ImageGroup group;
    group.GroupId = 9;
    group.ImageIds = {5};
    d.imageGroups.assign(1, group);
    Segment segment;
    segment.imageGroupId = 9;
    std::size_t polygons = 0;
    for (auto _ : state) {
        d.images[0].opaqueOutlineValid = false;
        d.images[0].opaqueBoundsValid = false;
        const auto result = d.imageSegmentColliderPolygons(segment, {0, 0}, {0, 300});
        polygons = result.size();
        benchmark::DoNotOptimize(result.data());
    }
    state.counters["polygons"] = double(polygons);
}
BENCHMARK(BM_ImageSegmentColliders)->Arg(4096)->Unit(benchmark::kMillisecond);
