// The built-in sprite sets, painted in memory: pure white, only their alpha varies, so that the
// tint gives them the particle colour.
#include "particles/particle_sim.h"
#include "particles/particle_sprites.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

// The name stays English in the sprite files and in the chooser alike: built-in sprite names are
// not translated.
ParticleSpriteSet builtinSet(const QString& ref, const char* name, int w, int h, int columns,
                             int rows, int frames)
{
    ParticleSpriteSet set;
    set.ref = ref;
    set.name = QString::fromLatin1(name);
    // The size given is that of the whole sheet, so one cell measures w / columns by h / rows: 256
    // x 64 with 4 columns and 1 row gives 64 x 64 cells. A new QImage holds uninitialised memory,
    // and the vector shapes are blended over what is there, so the transparent fill must come
    // first.
    set.sheet = QImage(w, h, QImage::Format_ARGB32_Premultiplied);
    set.sheet.fill(Qt::transparent);
    set.columns = columns;
    set.rows = rows;
    set.frameCount = frames;
    return set;
}

// (p + 0.5) / n mapped onto (-1, 1).
double spriteUnit(int p, int n)
{
    // The half samples pixel centres and keeps the result symmetric: with n = 64, pixel 0 gives
    // -0.984 and pixel 63 gives +0.984.
    return (p + 0.5) / n * 2.0 - 1.0;
}

// 1 up to t = 0, falling smoothly to 0 at t = 1.
double spriteFalloff(double t)
{
    // Callers pass (r - start) / width, which is negative inside the start radius and above 1
    // outside the end. Without the clamp the cubic would leave the range 0 to 1 there. Halfway, t
    // = 0.5 gives 0.5.
    const double c = std::clamp(t, 0.0, 1.0);
    return 1.0 - c * c * (3.0 - 2.0 * c);
}

// Every pixel of a cell from a coverage function of (u, v).
template <typename Coverage> void paintCoverage(QImage& sheet, const QRect& cell, Coverage coverage)
{
    for (int y = 0; y < cell.height(); ++y) {
        // The cast relies on the 32-bit format chosen in builtinSet, and the cell must lie inside
        // the sheet, as no bounds are checked here.
        auto* line = reinterpret_cast<QRgb*>(sheet.scanLine(cell.top() + y));
        for (int x = 0; x < cell.width(); ++x) {
            const double a = coverage(spriteUnit(x, cell.width()), spriteUnit(y, cell.height()));
            const int A = std::clamp(int(std::lround(std::clamp(a, 0.0, 1.0) * 255.0)), 0, 255);
            // In a premultiplied format the colour channels are already scaled by alpha, so white
            // at alpha A is A in all four. Writing 255 for the colours would be an invalid pixel.
            // The value replaces the old pixel instead of blending with it.
            line[cell.left() + x] = qRgba(A, A, A, A);
        }
    }
}

template <typename Draw> void paintVector(QImage& sheet, Draw draw)
{
    // The painter lives only for this call, so it has finished with the sheet before the caller
    // moves the set away.
    QPainter p(&sheet);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    draw(p);
}

double softDotCoverage(double u, double v)
{
    const double r = std::sqrt(u * u + v * v);
    // The corners of the cell lie beyond r = 1, where 1 - r is negative and pow with a fractional
    // exponent would yield NaN.
    if (r >= 1.0)
        return 0.0;
    return std::pow(1.0 - r, 1.6) * spriteFalloff((r - 0.9) / (1.0 - 0.9));
}

// One snowflake frame in cell k: a faint glow disc, six arms with side branches that differ per
// frame, and for the last frame a filled hexagon in the centre.
void paintSnowflake(QPainter& p, int k)
{
    // Cells are 64 pixels wide in a single row, so frame 2 is centred on (160, 32). The painter
    // has no clipping, so everything drawn must stay within 32 pixels of the centre: the longest
    // reach is an arm of 27.52 plus half the pen width, 29.62 at most.
    const QPointF c(64.0 * k + 32.0, 32.0);
    QRadialGradient disc(c, 26.88);
    disc.setColorAt(0.0, QColor(255, 255, 255, 70));
    disc.setColorAt(1.0, QColor(255, 255, 255, 0));
    // All frames share one painter, and the previous frame leaves its white pen set, which would
    // outline this disc.
    p.setPen(Qt::NoPen);
    p.setBrush(disc);
    p.drawEllipse(QRectF(c.x() - 26.88, c.y() - 26.88, 53.76, 53.76));

    QPen pen(Qt::white, k == 3 ? 4.2 : 3.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);

    struct Branch
    {
        double at, length;
    };
    // Indexed by frame: distance of the fork from the centre along the arm, then branch length,
    // both in pixels. The last frame has no branches, so its angle of 0.0 has no effect.
    static const std::vector<Branch> branches[4] = {
        {{15.136, 8.96}}, {{10.4576, 7.04}, {19.264, 5.76}}, {{17.0624, 10.88}}, {}};
    static const double angles[4] = {0.9, 0.8, 1.1, 0.0};
    const double phi = angles[k];
    for (int j = 0; j < 6; ++j) {
        // The offset of 30 degrees puts arms at 30, 90, 150 degrees and so on, so two of them
        // stand vertical.
        const double theta = j * M_PI / 3.0 + M_PI / 6.0;
        const QPointF d(std::cos(theta), std::sin(theta));
        p.drawLine(c, c + 27.52 * d);
        for (const Branch& b : branches[k]) {
            const QPointF at = c + b.at * d;
            for (const double turn : {phi, -phi}) {
                // The arm direction rotated by turn. Using +phi and -phi gives a pair of branches
                // mirrored across the arm.
                const QPointF r(d.x() * std::cos(turn) - d.y() * std::sin(turn),
                                d.y() * std::cos(turn) + d.x() * std::sin(turn));
                p.drawLine(at, at + b.length * r);
            }
        }
    }
    if (k == 3) {
        // The pen is still set, so the outline widens the hexagon by 2.1 pixels. Its corners use
        // the same angles as the arms and lie on them.
        p.setBrush(Qt::white);
        QPolygonF hexagon;
        for (int j = 0; j < 6; ++j) {
            const double theta = j * M_PI / 3.0 + M_PI / 6.0;
            hexagon << c + 12.8 * QPointF(std::cos(theta), std::sin(theta));
        }
        p.drawPolygon(hexagon, Qt::OddEvenFill);
    }
}

double spriteRand(quint32 seed)
{
    return ParticleSim::rand01(seed);
}

double spriteSmooth(double t)
{
    // Not clamped, so t must be in 0 to 1, as the fractions from valueNoise are. The slope is zero
    // at both ends, which hides the lattice lines in the noise.
    return t * t * (3.0 - 2.0 * t);
}

// Smooth value noise over the integer lattice, one random value per corner.
double valueNoise(double px, double py, quint32 seed)
{
    // Floor, not truncation, because coordinates do go below zero: the top row of a smoke cell
    // gives 3.2 * -0.992 + 3 = -0.175, which must become cell -1 with fraction 0.825.
    const double fx = std::floor(px);
    const double fy = std::floor(py);
    const int ix = int(fx);
    const int iy = int(fy);
    auto corner = [seed](int i, int j) {
        // Converting to unsigned first makes negative indices and the large products wrap in a
        // defined way. Neighbouring squares compute the same seed for a shared corner, so the
        // noise joins without seams.
        return spriteRand((quint32(i) * 73856093u) ^ (quint32(j) * 19349663u) ^ seed);
    };
    const double sx = spriteSmooth(px - fx);
    const double sy = spriteSmooth(py - fy);
    auto lerp = [](double a, double b, double t) { return a + (b - a) * t; };
    return lerp(lerp(corner(ix, iy), corner(ix + 1, iy), sx),
                lerp(corner(ix, iy + 1), corner(ix + 1, iy + 1), sx), sy);
}

// A soft smoke cloud of 6 to 9 overlapping blobs, roughened by two octaves of noise.
void paintSmokePuff(QImage& sheet, const QRect& cell, int k)
{
    // Frame seeds are 977 apart while the offsets added for the blobs below stay under 100, so no
    // two frames share a blob seed.
    const quint32 s = 0x5A0E0000u + 977u * quint32(k);
    struct Blob
    {
        double x, y, radius, weight;
    };
    std::vector<Blob> blobs;
    // A draw of 0.5 gives 6 + 2 = 8 blobs. The upper limit of 9 holds for draws below 1.
    const int n = 6 + int(std::floor(4.0 * spriteRand(s)));
    for (int i = 0; i < n; ++i) {
        const quint32 q = quint32(i);
        const double alpha = 2.0 * M_PI * spriteRand(s + 10u + q);
        // The square root spreads the centres evenly over the disc's area; a plain draw would
        // crowd them in the middle.
        const double dist = 0.38 * std::sqrt(spriteRand(s + 40u + q));
        blobs.push_back({dist * std::cos(alpha), dist * std::sin(alpha),
                         0.22 + 0.16 * spriteRand(s + 70u + q),
                         0.55 + 0.45 * spriteRand(s + 90u + q)});
    }
    paintCoverage(sheet, cell, [&](double x, double y) {
        double density = 0.0;
        for (const Blob& b : blobs) {
            const double dx = x - b.x;
            const double dy = y - b.y;
            // Gaussian blob: at a distance of one radius it has dropped to exp(-1.6), about 0.2 of
            // its weight.
            density += b.weight * std::exp(-1.6 * (dx * dx + dy * dy) / (b.radius * b.radius));
        }
        const double g1 = valueNoise(3.2 * x + 7.0, 3.2 * y + 3.0, s);
        const double g2 = valueNoise(7.0 * x + 1.0, 7.0 * y + 5.0, s + 1u);
        // The coarse noise counts for 65 percent and the fine noise for 35. For noise from 0 to 1,
        // the density is scaled by 0.6 to 1.5.
        const double m = (0.65 * g1 + 0.35 * g2) * 0.9 + 0.6;
        // The exponential saturates, so overlapping blobs approach full opacity without exceeding
        // it. Density 1 with m = 1 gives 0.63 * 0.95 = 0.60. The falloff reaches zero at radius
        // 0.98, which keeps the puff from being cut off at the cell border.
        return (1.0 - std::exp(-density * m)) *
               spriteFalloff((std::sqrt(x * x + y * y) - 0.7) / 0.28) * 0.95;
    });
}

// A hard-edged cartoon cloud: the union of a central circle and 4 to 6 lobes.
void paintCartoonPuff(QImage& sheet, const QRect& cell, int k)
{
    const quint32 t = 0xC0A70000u + 613u * quint32(k);
    struct Circle
    {
        double x, y, radius;
    };
    std::vector<Circle> circles{{0.0, 0.08, 0.5}};
    const int m = 4 + int(std::floor(3.0 * spriteRand(t)));
    for (int i = 0; i < m; ++i) {
        const quint32 q = quint32(i);
        // Lobes are evenly spaced, then shifted by up to 0.6 radians. Even with 6 lobes the
        // spacing is 1.05, so they keep their order around the circle.
        const double alpha = 2.0 * M_PI * i / m + 0.6 * spriteRand(t + 5u + q);
        const double dist = 0.32 + 0.1 * spriteRand(t + 20u + q);
        circles.push_back({dist * std::cos(alpha), 0.85 * dist * std::sin(alpha),
                           0.24 + 0.14 * spriteRand(t + 35u + q)});
    }
    paintCoverage(sheet, cell, [&](double x, double y) {
        // Signed distance to the union: negative inside at least one circle, zero on the outline,
        // positive outside. Infinity is the neutral start for the minimum.
        double e = std::numeric_limits<double>::infinity();
        for (const Circle& c : circles)
            e = std::min(e, std::hypot(x - c.x, y - c.y) - c.radius);
        // A 128 pixel cell spans 2 units, so 64 converts the distance to pixels and the edge ramp
        // is one pixel wide: 0.5 on the outline, 1 from half a pixel inside. Lobes reach at most
        // 0.42 + 0.38 = 0.80, so the fade from 0.94 does not touch them.
        return std::clamp(0.5 - 64.0 * e, 0.0, 1.0) *
               spriteFalloff((std::sqrt(x * x + y * y) - 0.94) / (1.0 - 0.94));
    });
}

} // namespace

// Hands each finished set to add by move, in the order written here, before the function returns.
// The callback must not be empty, or std::function throws.
void paintBuiltinParticleSprites(const std::function<void(ParticleSpriteSet)>& add)
{
    {
        ParticleSpriteSet s = builtinSet(ParticleSprites::kCircle, "Circle", 64, 64, 1, 1, 1);
        // The half pixel margin leaves room for the antialiased edge inside the sheet.
        paintVector(s.sheet, [](QPainter& p) { p.drawEllipse(QRectF(0.5, 0.5, 63, 63)); });
        add(std::move(s));
    }
    {
        ParticleSpriteSet s = builtinSet(ParticleSprites::kSquare, "Square", 64, 64, 1, 1, 1);
        s.sheet.fill(Qt::white);
        add(std::move(s));
    }
    {
        ParticleSpriteSet s = builtinSet(ParticleSprites::kDiamond, "Diamond", 64, 64, 1, 1, 1);
        paintVector(s.sheet, [](QPainter& p) {
            p.drawPolygon(QPolygonF({{32, 0.5}, {63.5, 32}, {32, 63.5}, {0.5, 32}}),
                          Qt::OddEvenFill);
        });
        add(std::move(s));
    }
    {
        ParticleSpriteSet s = builtinSet(ParticleSprites::kLine, "Streak", 64, 16, 1, 1, 1);
        paintVector(s.sheet, [](QPainter& p) {
            p.drawRoundedRect(QRectF(0.5, 0.5, 63, 15), 7.5, 7.5, Qt::AbsoluteSize);
        });
        add(std::move(s));
    }
    {
        ParticleSpriteSet s = builtinSet(ParticleSprites::kSoftCircle, "Soft Dot", 64, 64, 1, 1, 1);
        paintCoverage(s.sheet, s.sheet.rect(), softDotCoverage);
        add(std::move(s));
    }
    {
        ParticleSpriteSet s = builtinSet(ParticleSprites::kGlow, "Glow", 64, 64, 1, 1, 1);
        paintCoverage(s.sheet, s.sheet.rect(), [](double u, double v) {
            const double d = u * u + v * v;
            // The Gaussian alone would still be about 0.007 at r = 1; the falloff brings it to
            // exactly zero there.
            return std::exp(-5.0 * d) * spriteFalloff((std::sqrt(d) - 0.8) / (1.0 - 0.8));
        });
        add(std::move(s));
    }
    {
        ParticleSpriteSet s = builtinSet(ParticleSprites::kSpark, "Spark", 64, 64, 1, 1, 1);
        paintCoverage(s.sheet, s.sheet.rect(), [](double u, double v) {
            const double d = u * u + v * v;
            const double au = std::abs(u);
            const double av = std::abs(v);
            // The brightest of a tight core, a wide faint halo, a horizontal ray and a vertical
            // ray. Taking the maximum instead of the sum keeps the centre at 1 rather than
            // clipping a broad patch to white.
            const double peak =
                std::max({std::exp(-28.0 * d), 0.35 * std::exp(-6.0 * d),
                          std::pow(std::max(0.0, 1.0 - au), 1.5) * std::exp(-38.0 * av),
                          std::pow(std::max(0.0, 1.0 - av), 1.5) * std::exp(-38.0 * au)});
            return spriteFalloff((std::sqrt(d) - 0.92) / (1.0 - 0.92)) * peak;
        });
        add(std::move(s));
    }
    {
        ParticleSpriteSet s = builtinSet(ParticleSprites::kStar, "Star", 64, 64, 1, 1, 1);
        paintVector(s.sheet, [](QPainter& p) {
            QPolygonF star;
            for (int i = 0; i < 10; ++i) {
                const double theta = i * M_PI / 5.0 - M_PI / 2.0;
                // Even points are tips and odd ones notches. The first angle is -90 degrees, which
                // points up because y grows downwards.
                const double radius = i % 2 == 0 ? 31.5 : 13.0;
                star << QPointF(32 + radius * std::cos(theta), 33.5 + radius * std::sin(theta));
            }
            p.drawPolygon(star, Qt::OddEvenFill);
        });
        add(std::move(s));
    }
    {
        ParticleSpriteSet s =
            builtinSet(ParticleSprites::kRainStreak, "Rain Streak", 64, 8, 1, 1, 1);
        paintCoverage(s.sheet, s.sheet.rect(), [](double u, double v) {
            const double t = (u + 1.0) / 2.0;
            // The streak widens from 0.35 at the left end to 1 at the right, where it is also
            // brightest; t runs from 0 to 1 along it.
            const double w = 0.65 * t + 0.35;
            return std::pow(t, 1.4) * std::exp(-2.2 * v * v / (w * w)) *
                   spriteFalloff((t - 0.93) / (1.0 - 0.93));
        });
        add(std::move(s));
    }
    {
        ParticleSpriteSet s = builtinSet(ParticleSprites::kSnowDot, "Snow Dot", 64, 64, 1, 1, 1);
        paintCoverage(s.sheet, s.sheet.rect(), [](double u, double v) {
            const double r = std::sqrt(u * u + v * v);
            // A solid dot up to r = 0.35 that fades out by 0.62, over a halo of 0.45 that
            // continues to the rim.
            return std::max(spriteFalloff((r - 0.35) / 0.27),
                            0.45 * spriteFalloff((r - 0.4) / 0.6));
        });
        add(std::move(s));
    }
    {
        ParticleSpriteSet s =
            builtinSet(ParticleSprites::kSnowflake, "Snowflake", 256, 64, 4, 1, 4);
        paintVector(s.sheet, [](QPainter& p) {
            for (int k = 0; k < 4; ++k)
                paintSnowflake(p, k);
        });
        add(std::move(s));
    }
    {
        ParticleSpriteSet s =
            builtinSet(ParticleSprites::kSmokePuff, "Smoke Puff", 256, 256, 2, 2, 4);
        // Frames run row by row: k = 1 is top right, k = 2 bottom left at (0, 128).
        for (int k = 0; k < 4; ++k)
            paintSmokePuff(s.sheet, QRect((k % 2) * 128, (k / 2) * 128, 128, 128), k);
        add(std::move(s));
    }
    {
        ParticleSpriteSet s =
            builtinSet(ParticleSprites::kCartoonPuff, "Cartoon Puff", 256, 256, 2, 2, 4);
        for (int k = 0; k < 4; ++k)
            paintCartoonPuff(s.sheet, QRect((k % 2) * 128, (k / 2) * 128, 128, 128), k);
        add(std::move(s));
    }
    {
        // A horizontal glowing band and its round end cap, drawn by the light effects.
        ParticleSpriteSet s = builtinSet(ParticleSprites::kGlowLine, "Glow Line", 64, 128, 1, 2, 2);
        // Shared by both frames so that they match where they meet: on the cap's vertical centre
        // line u is 0, and hypot(0, v) equals the band's abs(v).
        auto glow = [](double r) {
            return std::exp(-4.5 * r * r) * spriteFalloff((r - 0.85) / (1.0 - 0.85));
        };
        // The band ignores u, so its profile is the same in every column and it can be stretched
        // lengthwise without a visible change.
        paintCoverage(s.sheet, QRect(0, 0, 64, 64),
                      [&glow](double, double v) { return glow(std::abs(v)); });
        paintCoverage(s.sheet, QRect(0, 64, 64, 64),
                      [&glow](double u, double v) { return glow(std::hypot(u, v)); });
        add(std::move(s));
    }
}
