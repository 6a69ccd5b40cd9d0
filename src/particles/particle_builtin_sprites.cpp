// The built-in sprite sets, painted in memory: pure white, only their alpha varies, so that the
// tint gives them the particle colour.
#include "particles/particle_sprites.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

namespace {

ParticleSpriteSet builtinSet(const QString& ref, const QString& name, int w, int h, int columns,
                             int rows, int frames)
{
    ParticleSpriteSet set;
    set.ref = ref;
    set.name = name;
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
    return (p + 0.5) / n * 2.0 - 1.0;
}

// 1 up to t = 0, falling smoothly to 0 at t = 1.
double spriteFalloff(double t)
{
    const double c = std::clamp(t, 0.0, 1.0);
    return 1.0 - c * c * (3.0 - 2.0 * c);
}

// Every pixel of a cell from a coverage function of (u, v).
template <typename Coverage> void paintCoverage(QImage& sheet, const QRect& cell, Coverage coverage)
{
    for (int y = 0; y < cell.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(sheet.scanLine(cell.top() + y));
        for (int x = 0; x < cell.width(); ++x) {
            const double a = coverage(spriteUnit(x, cell.width()), spriteUnit(y, cell.height()));
            const int A = std::clamp(int(std::lround(std::clamp(a, 0.0, 1.0) * 255.0)), 0, 255);
            line[cell.left() + x] = qRgba(A, A, A, A);
        }
    }
}

template <typename Draw> void paintVector(QImage& sheet, Draw draw)
{
    QPainter p(&sheet);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    draw(p);
}

double softDotCoverage(double u, double v)
{
    const double r = std::sqrt(u * u + v * v);
    if (r >= 1.0)
        return 0.0;
    return std::pow(1.0 - r, 1.6) * spriteFalloff((r - 0.9) / (1.0 - 0.9));
}

} // namespace

void paintBuiltinParticleSprites(const std::function<void(ParticleSpriteSet)>& add)
{
    {
        ParticleSpriteSet s =
            builtinSet(ParticleSprites::kCircle, QStringLiteral("Circle"), 64, 64, 1, 1, 1);
        paintVector(s.sheet, [](QPainter& p) { p.drawEllipse(QRectF(0.5, 0.5, 63, 63)); });
        add(std::move(s));
    }
    {
        ParticleSpriteSet s =
            builtinSet(ParticleSprites::kSquare, QStringLiteral("Square"), 64, 64, 1, 1, 1);
        s.sheet.fill(Qt::white);
        add(std::move(s));
    }
    {
        ParticleSpriteSet s =
            builtinSet(ParticleSprites::kDiamond, QStringLiteral("Diamond"), 64, 64, 1, 1, 1);
        paintVector(s.sheet, [](QPainter& p) {
            p.drawPolygon(QPolygonF({{32, 0.5}, {63.5, 32}, {32, 63.5}, {0.5, 32}}),
                          Qt::OddEvenFill);
        });
        add(std::move(s));
    }
    {
        ParticleSpriteSet s =
            builtinSet(ParticleSprites::kLine, QStringLiteral("Streak"), 64, 16, 1, 1, 1);
        paintVector(s.sheet, [](QPainter& p) {
            p.drawRoundedRect(QRectF(0.5, 0.5, 63, 15), 7.5, 7.5, Qt::AbsoluteSize);
        });
        add(std::move(s));
    }
    {
        ParticleSpriteSet s =
            builtinSet(ParticleSprites::kSoftCircle, QStringLiteral("Soft Dot"), 64, 64, 1, 1, 1);
        paintCoverage(s.sheet, s.sheet.rect(), softDotCoverage);
        add(std::move(s));
    }
    {
        ParticleSpriteSet s =
            builtinSet(ParticleSprites::kGlow, QStringLiteral("Glow"), 64, 64, 1, 1, 1);
        paintCoverage(s.sheet, s.sheet.rect(), [](double u, double v) {
            const double d = u * u + v * v;
            return std::exp(-5.0 * d) * spriteFalloff((std::sqrt(d) - 0.8) / (1.0 - 0.8));
        });
        add(std::move(s));
    }
    {
        ParticleSpriteSet s =
            builtinSet(ParticleSprites::kSpark, QStringLiteral("Spark"), 64, 64, 1, 1, 1);
        paintCoverage(s.sheet, s.sheet.rect(), [](double u, double v) {
            const double d = u * u + v * v;
            const double au = std::abs(u);
            const double av = std::abs(v);
            const double peak =
                std::max({std::exp(-28.0 * d), 0.35 * std::exp(-6.0 * d),
                          std::pow(std::max(0.0, 1.0 - au), 1.5) * std::exp(-38.0 * av),
                          std::pow(std::max(0.0, 1.0 - av), 1.5) * std::exp(-38.0 * au)});
            return spriteFalloff((std::sqrt(d) - 0.92) / (1.0 - 0.92)) * peak;
        });
        add(std::move(s));
    }
    {
        ParticleSpriteSet s =
            builtinSet(ParticleSprites::kStar, QStringLiteral("Star"), 64, 64, 1, 1, 1);
        paintVector(s.sheet, [](QPainter& p) {
            QPolygonF star;
            for (int i = 0; i < 10; ++i) {
                const double theta = i * M_PI / 5.0 - M_PI / 2.0;
                const double radius = i % 2 == 0 ? 31.5 : 13.0;
                star << QPointF(32 + radius * std::cos(theta), 33.5 + radius * std::sin(theta));
            }
            p.drawPolygon(star, Qt::OddEvenFill);
        });
        add(std::move(s));
    }
    {
        ParticleSpriteSet s =
            builtinSet(ParticleSprites::kRainStreak, QStringLiteral("Rain Streak"), 64, 8, 1, 1, 1);
        paintCoverage(s.sheet, s.sheet.rect(), [](double u, double v) {
            const double t = (u + 1.0) / 2.0;
            const double w = 0.65 * t + 0.35;
            return std::pow(t, 1.4) * std::exp(-2.2 * v * v / (w * w)) *
                   spriteFalloff((t - 0.93) / (1.0 - 0.93));
        });
        add(std::move(s));
    }
    {
        ParticleSpriteSet s =
            builtinSet(ParticleSprites::kSnowDot, QStringLiteral("Snow Dot"), 64, 64, 1, 1, 1);
        paintCoverage(s.sheet, s.sheet.rect(), [](double u, double v) {
            const double r = std::sqrt(u * u + v * v);
            return std::max(spriteFalloff((r - 0.35) / 0.27),
                            0.45 * spriteFalloff((r - 0.4) / 0.6));
        });
        add(std::move(s));
    }
    // Pending: the snowflake arms, the seeded smoke and cartoon puffs and the glow line come with
    // the rest of the built-in sprites; until then each of their cells holds a soft dot, with the
    // sheet sizes and grids the sets keep.
    struct Placeholder
    {
        const QString& ref;
        const char* name;
        int w, h, columns, rows;
    };
    const Placeholder placeholders[] = {
        {ParticleSprites::kSnowflake, "Snowflake", 256, 64, 4, 1},
        {ParticleSprites::kSmokePuff, "Smoke Puff", 256, 256, 2, 2},
        {ParticleSprites::kCartoonPuff, "Cartoon Puff", 256, 256, 2, 2},
        {ParticleSprites::kGlowLine, "Glow Line", 64, 128, 1, 2},
    };
    for (const Placeholder& ph : placeholders) {
        ParticleSpriteSet s = builtinSet(ph.ref, QString::fromLatin1(ph.name), ph.w, ph.h,
                                         ph.columns, ph.rows, ph.columns * ph.rows);
        const int cw = ph.w / ph.columns;
        const int chh = ph.h / ph.rows;
        for (int r = 0; r < ph.rows; ++r)
            for (int c = 0; c < ph.columns; ++c)
                paintCoverage(s.sheet, QRect(c * cw, r * chh, cw, chh), softDotCoverage);
        add(std::move(s));
    }
}
