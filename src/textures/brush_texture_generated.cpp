// The textures and stamp tips the program draws itself. Fixed seeds, a fixed generator and fixed
// hashes make every run on every machine produce the same pixels, so drawings that name these
// indexes look the same everywhere.
#include "textures/brush_texture_tables.h"
#include "textures/brush_textures.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// The tiling textures use this side; 8 and 16 pixel halftone cells and the 4 pixel diagonal divide
// it evenly, which keeps their patterns continuous across tile edges.
constexpr int kTextureSide = 128;
// The stamp tips use this side. Many literals below, such as the centre 32, are tied to it.
constexpr int kTipSide = 64;

// The linear congruential generator of Numerical Recipes; a draw is in 0..1.
class Draws
{
public:
    explicit Draws(std::uint32_t seed) : m_state(seed) {}
    // Every call advances the state, so adding, dropping or reordering a draw changes all the
    // pixels after it. Only the low 16 bits are used, which repeat after 65536 draws. Both ends
    // are included: a draw of 1 times 128 gives 128, which wrap() turns into 0.
    double next()
    {
        m_state = m_state * 1664525u + 1013904223u;
        return double(m_state % 65536u) / 65535.0;
    }

private:
    std::uint32_t m_state;
};

// Depends only on the position and seed, so pixels can be visited in any order. The unsigned
// arithmetic wraps by definition, and dividing by 2 to the 32nd keeps the result below 1.
double textureHash(int x, int y, std::uint32_t seed)
{
    std::uint32_t h = seed + std::uint32_t(x) * 374761393u + std::uint32_t(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return double(h ^ (h >> 16)) / 4294967296.0;
}

// Mixes its inputs differently from textureHash and keeps 24 bits, so swapping the two would
// change the tips. The shifted part has only 16 bits, so the result also stays below 1.
double stampHash(int x, int y, std::uint32_t seed)
{
    std::uint32_t h = (std::uint32_t(y) * 668265263u) ^ seed ^ (std::uint32_t(x) * 374761393u);
    h = (h ^ (h >> 13)) * 1274126177u;
    return double((h & 0xFFFFFFu) ^ (h >> 16)) / 16777216.0;
}

// Expects t within 0 to 1, which halftone ensures by clamping; 0.25 becomes 0.15625 and 0.5 stays
// 0.5.
double smoothstep(double t)
{
    return t * t * (3.0 - 2.0 * t);
}

// An alpha mask: every pixel white, the pattern in its alpha.
class AlphaMask
{
public:
    // Start opaque to carve a pattern out of white, or transparent to build one up.
    AlphaMask(int side, bool opaque) : m_image(side, side, QImage::Format_ARGB32_Premultiplied)
    {
        m_image.fill(opaque ? 0xFFFFFFFFu : 0u);
    }
    int alpha(int x, int y) const { return qAlpha(line(y)[x]); }
    void setAlpha(int x, int y, int a)
    {
        // The clamp matters: patterns may pass negative values, which would otherwise turn into
        // large alphas once shifted.
        line(y)[x] = (quint32(std::clamp(a, 0, 255)) << 24) | 0xFFFFFFu;
    }
    int side() const { return m_image.width(); }
    // The pixels are kept as straight white with the pattern in alpha; a premultiplied picture
    // of them has each colour channel at most its alpha, as painters and blending expect.
    QPixmap pixmap() const
    {
        QImage straight = m_image;
        // Relabels the copy without touching its pixels, because the image is declared
        // premultiplied while holding straight white. Without this the conversion would have
        // nothing to do; with it, 0x80FFFFFF becomes 0x80808080.
        straight.reinterpretAsFormat(QImage::Format_ARGB32);
        return QPixmap::fromImage(straight.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    }

private:
    QRgb* line(int y) { return reinterpret_cast<QRgb*>(m_image.scanLine(y)); }
    const QRgb* line(int y) const
    {
        return reinterpret_cast<const QRgb*>(m_image.constScanLine(y));
    }
    QImage m_image;
};

// The added 512 is a multiple of 128 that keeps the sum positive, since % keeps the sign of a
// negative number. Offset -5 at centre 2 gives 509 % 128 = 125, three pixels in from the far edge.
int wrap(int offset, int centre)
{
    return (offset + centre + 512) % kTextureSide;
}

// Visits every offset within the reach of (cx, cy), rows outer, with its wrapped pixel.
template <typename Visit> void forEachWrappedOffset(int cx, int cy, int reach, Visit&& visit)
{
    // As long as the reach stays below 64, no pixel is visited twice; the largest one used here is
    // 38, in nebula.
    for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx)
            visit(dx, dy, wrap(dx, cx), wrap(dy, cy));
}

// Thins round spots out of an opaque tile. Each spot multiplies the alpha already there, so
// overlaps get thinner without dropping below zero; a strength of 120/255 takes the centre from
// 255 to about 135 and fades to no change at the radius.
QPixmap speckles()
{
    AlphaMask mask(kTextureSide, true);
    Draws draws(0xCAFE1234u);
    for (int n = 0; n < 420; ++n) {
        const int cx = int(draws.next() * 128);
        const int cy = int(draws.next() * 128);
        const double radius = draws.next() * 3.5 + 1.0;
        const double k = double(int(draws.next() * 230 + 10)) / 255.0;
        forEachWrappedOffset(cx, cy, int(std::ceil(radius)), [&](int dx, int dy, int x, int y) {
            const double r = std::sqrt(double(dx * dx + dy * dy));
            if (r <= radius)
                mask.setAlpha(x, y,
                              std::max(0, int(mask.alpha(x, y) * (1.0 - (1.0 - r / radius) * k))));
        });
    }
    return mask.pixmap();
}

// Every fourth diagonal is faint, with alpha 30 to 89, and the others are dense, with 200 to 254.
// The seeds differ by one, so the two groups get separate noise.
QPixmap diagonal()
{
    AlphaMask mask(kTextureSide, true);
    for (int y = 0; y < kTextureSide; ++y) {
        for (int x = 0; x < kTextureSide; ++x) {
            if ((x + y) % 4 == 0)
                mask.setAlpha(x, y, std::min(255, int(textureHash(x, y, 0xB00C5EEDu) * 60 + 30)));
            else
                mask.setAlpha(x, y, std::min(255, int(textureHash(x, y, 0xB00C5EEEu) * 55 + 200)));
        }
    }
    return mask.pixmap();
}

// Adds 24 soft ellipses that wrap round the tile. The strength falls with the square of the
// distance: halfway out, a blob of strength 200 adds 0.5 * 0.5 * 200 = 50. Overlaps build up and
// stop at 255.
QPixmap nebula()
{
    AlphaMask mask(kTextureSide, false);
    Draws draws(0xD1ABEEF0u);
    for (int n = 0; n < 24; ++n) {
        const int cx = int(draws.next() * 128);
        const int cy = int(draws.next() * 128);
        const double rx = draws.next() * 28 + 10;
        const double ry = draws.next() * 28 + 10;
        const int k = int(draws.next() * 120 + 100);
        const int reach = int(std::ceil(std::max(rx, ry)));
        forEachWrappedOffset(cx, cy, reach, [&](int dx, int dy, int x, int y) {
            const double w = std::sqrt((dx / rx) * (dx / rx) + (dy / ry) * (dy / ry));
            if (w <= 1.0)
                mask.setAlpha(x, y, std::min(255, mask.alpha(x, y) + int((1 - w) * k * (1 - w))));
        });
    }
    return mask.pixmap();
}

// Lowers each pixel by 0 to 60, giving alphas of 195 to 255. The noise comes from the running
// sequence, so the row-by-row order is part of the result.
QPixmap grain()
{
    AlphaMask mask(kTextureSide, true);
    Draws draws(0xA3C7E1B2u);
    for (int y = 0; y < kTextureSide; ++y) {
        for (int x = 0; x < kTextureSide; ++x)
            mask.setAlpha(x, y, 255 - int(draws.next() * 60));
    }
    return mask.pixmap();
}

QPixmap stripes()
{
    AlphaMask mask(kTextureSide, true);
    for (int y = 0; y < kTextureSide; ++y) {
        // Twelve periods per tile, so the texture repeats without a seam.
        const double base = std::sin(y * 0.5890486225480862 + 0.17499967459589244) * 0.5 + 0.5;
        for (int x = 0; x < kTextureSide; ++x) {
            const double v = textureHash(x, y, 0xFEED0FAEu);
            // The noise shifts each pixel by up to 0.15 of full strength. The floor of 140
            // flattens the troughs of the wave, so the gaps between stripes stay partly opaque.
            mask.setAlpha(x, y, int(std::clamp((v * 0.15 + base) * 255.0, 140.0, 255.0)));
        }
    }
    return mask.pixmap();
}

// Dots in cells of `cell` pixels with radius `radius`; inverse: holes in white.
QPixmap halftone(double cell, double radius, bool inverse)
{
    // The starting fill does not show, as each pixel is set below.
    AlphaMask mask(kTextureSide, inverse);
    const double half = cell / 2.0;
    for (int y = 0; y < kTextureSide; ++y) {
        for (int x = 0; x < kTextureSide; ++x) {
            // Measures from the pixel's middle to the middle of its cell. With cell 8 and radius
            // 3.2, pixel (3, 3) is 0.707 away, so t is 0.779, the smoothed value 0.875 and the
            // alpha 223; even the densest pixels of that dot are not fully opaque.
            const double dx = std::fmod(x + 0.5, cell) - half;
            const double dy = std::fmod(y + 0.5, cell) - half;
            const double t = std::clamp(1.0 - std::hypot(dx, dy) / radius, 0.0, 1.0);
            const double s = inverse ? 1.0 - smoothstep(t) : smoothstep(t);
            mask.setAlpha(x, y, std::clamp(int(s * 255 + 0.5), 0, 255));
        }
    }
    return mask.pixmap();
}

QPixmap transparentTip()
{
    return brush_textures_detail::transparentStampTip();
}

// Draws one upright leaf, an ellipse with half axes 14.08 and 28.16, whose squares are the
// divisors in t. Pixels outside keep alpha 0.
QPixmap foliage()
{
    AlphaMask mask(kTipSide, false);
    for (int y = 0; y < kTipSide; ++y) {
        for (int x = 0; x < kTipSide; ++x) {
            const int j = x - 32;
            const double t = j * j / 198.2464 + (y - 32) * (y - 32) / 792.9856;
            if (t > 1.0)
                continue;
            const double n = stampHash(x, y, 0xF01A6E7Bu);
            // Brightens the middle column: the value is 1 at j = 0, about 0.72 one pixel aside and
            // 0.65 from two pixels on, where the cap applies.
            const double vein = 1.0 - std::min(0.35, 4.0 * std::abs(j) / 14.08);
            // Full strength up to t = 0.8, then a linear fade to the rim. There the noise term can
            // push the sum below zero, which setAlpha turns into 0.
            const double edge = std::min(1.0, (1.0 - t) * 5.0);
            mask.setAlpha(x, y, int(255 * (-0.15 * n + (0.75 + 0.25 * vein) * edge)));
        }
    }
    return mask.pixmap();
}

// Seven vertical strands, spread from about x 6.4 to 57.6 with a small shift each, fading from top
// to bottom. Strands add up where they meet, capped at 255.
QPixmap bristle()
{
    AlphaMask mask(kTipSide, false);
    Draws draws(0xB4157EC1u);
    for (int m = 0; m < 7; ++m) {
        const double baseX = (draws.next() - 0.5) * 64 * 0.04 + (m / 6.0 * 0.8 + 0.1) * 64;
        const double u = draws.next() * 1.5 + 1.2;
        const int a = int(draws.next() * 95 + 160);
        for (int y = 2; y <= 61; ++y) {
            const double fade = 1.0 - (y / 64.0) * (y / 64.0);
            // One draw per row makes the strand wobble slightly. It is taken before any column is
            // skipped, so clipping at the border does not disturb the later draws.
            const int x = int((draws.next() - 0.5) * 0.6 + baseX);
            for (int offset = -2; offset <= 2; ++offset) {
                const int distance = std::abs(offset);
                if ((distance == 1 && u < 1.0) || (distance == 2 && u < 2.0))
                    continue;
                // Tips are stamped singly and do not tile, so what falls outside is dropped
                // instead of wrapped.
                const int column = x + offset;
                if (column < 0 || column >= kTipSide)
                    continue;
                // Falls from 1 on the strand to 0 at distance u; the test above skips columns
                // beyond that, where the weight would be negative.
                const double weight = 1.0 - distance / u;
                mask.setAlpha(column, y,
                              std::min(255, mask.alpha(column, y) + int(weight * fade * a)));
            }
        }
    }
    return mask.pixmap();
}

// A triangle standing on the middle of the tip: its point, half the width of its foot, and the
// alpha at the foot.
struct Blade
{
    double tipX, tipY, halfWidth;
    int alpha;
};

// Each blade fades along its own length, from its alpha at baseY to nothing at the point. Blades
// are painted over one another in array order and grow denser where they share the foot. The count
// must match the array passed in.
QPixmap grass(const Blade* blades, int count, double baseY)
{
    QImage image(kTipSide, kTipSide, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < count; ++i) {
        const Blade& b = blades[i];
        QLinearGradient gradient(QPointF(32, baseY), QPointF(b.tipX, b.tipY));
        gradient.setColorAt(0, QColor(255, 255, 255, b.alpha));
        gradient.setColorAt(1, QColor(255, 255, 255, 0));
        painter.setBrush(gradient);
        const QPointF triangle[] = {QPointF(32 - b.halfWidth, baseY), QPointF(b.tipX, b.tipY),
                                    QPointF(32 + b.halfWidth, baseY)};
        painter.drawPolygon(triangle, 3);
    }
    // Painting has to be finished before the image is turned into a pixmap.
    painter.end();
    return QPixmap::fromImage(image);
}

// Soft dots added into the tip: centre, radius and strength per dot.
void addDot(AlphaMask& mask, int cx, int cy, double radius, int k)
{
    // The strength is k at the centre and 0 at the radius. Parts of a dot beyond the tip are cut
    // off.
    const int reach = int(std::ceil(radius));
    for (int y = cy - reach; y <= cy + reach; ++y) {
        for (int x = cx - reach; x <= cx + reach; ++x) {
            if (x < 0 || y < 0 || x >= kTipSide || y >= kTipSide)
                continue;
            const double r = std::hypot(double(x - cx), double(y - cy));
            if (r > radius)
                continue;
            mask.setAlpha(x, y, std::min(255, mask.alpha(x, y) + int((1.0 - r / radius) * k)));
        }
    }
}

QPixmap spatter()
{
    AlphaMask mask(kTipSide, false);
    Draws draws(0x05EA77E4u);
    for (int n = 0; n < 60; ++n) {
        double ox = 0;
        double oy = 0;
        // Draws points from the square until one lies in the circle of radius 29.44. The number of
        // tries varies from dot to dot but is the same in every run, because the sequence is
        // fixed.
        do {
            ox = (draws.next() - 0.5) * 64;
            oy = (draws.next() - 0.5) * 64;
        } while (std::hypot(ox, oy) > 29.44);
        const double radius = draws.next() * 3.5 + 1.0;
        // Dots grow weaker towards the rim and vanish there, which leaves the stamp without a hard
        // outline.
        const int k = int((draws.next() * 105 + 150) * (1.0 - std::hypot(ox, oy) / 29.44));
        addDot(mask, int(ox + 32), int(oy + 32), radius, k);
    }
    return mask.pixmap();
}

// Paints the listed leaves in white, so the tip carries their shape in its alpha. Sharing
// drawStampLeaf keeps it in step with the same leaves drawn in another colour.
QPixmap denseFoliage()
{
    QImage image(kTipSide, kTipSide, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const StampLeafLayout* leaves = BrushTextures::stampLeafLayouts(105);
    for (int i = 0; i < BrushTextures::stampLeafCount(105); ++i)
        drawStampLeaf(painter, leaves[i], Qt::white);
    painter.end();
    return QPixmap::fromImage(image);
}

QPixmap cloudPuff()
{
    // Centre offsets and radii are fractions of the 64 pixel tip, measured from a point slightly
    // below its middle.
    struct Puff
    {
        double cx, cy, rx, ry;
        int alpha;
    };
    constexpr Puff kPuffs[] = {{0, 0, 0.4, 0.3, 228},          {-0.17, -0.09, 0.28, 0.22, 190},
                               {0.18, -0.08, 0.26, 0.21, 185}, {-0.08, 0.11, 0.22, 0.16, 165},
                               {0.1, 0.1, 0.2, 0.15, 160},     {0, -0.18, 0.2, 0.17, 170}};
    QImage image(kTipSide, kTipSide, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    for (const Puff& puff : kPuffs) {
        const QPointF centre(puff.cx * 64 + 32, puff.cy * 64 + 33.92);
        const double rx = puff.rx * 64;
        const double ry = puff.ry * 64;
        // The gradient is a circle of the longer radius, so on the shorter axis the ellipse ends
        // before the fade does. For the first puff, 25.6 by 19.2, the top edge lies at 0.75 of the
        // gradient and still has an alpha of about 82.
        QRadialGradient gradient(centre, std::max(rx, ry));
        gradient.setColorAt(0, QColor(255, 255, 255, puff.alpha));
        gradient.setColorAt(0.5, QColor(255, 255, 255, int(puff.alpha * 0.72)));
        gradient.setColorAt(1, QColor(255, 255, 255, 0));
        painter.setBrush(gradient);
        painter.drawEllipse(centre, rx, ry);
    }
    painter.end();
    return QPixmap::fromImage(image);
}

QPixmap denseGrit()
{
    AlphaMask mask(kTipSide, false);
    Draws draws(0xD4E5F617u);
    for (int n = 0; n < 110; ++n) {
        // The square root spreads the grains evenly over the disc; a plain draw would crowd them
        // at the centre. A draw of 0.25 gives half the full radius, 14.08.
        const double c = std::sqrt(draws.next()) * 28.16;
        const double angle = draws.next() * 2 * M_PI;
        const double radius = draws.next() * 2 + 0.5;
        const int k = int((draws.next() * 155 + 100) * (1.0 - c / 28.16));
        addDot(mask, int(std::cos(angle) * c + 32), int(std::sin(angle) * c + 32), radius, k);
    }
    return mask.pixmap();
}

// A round glow with a brighter core of radius 8.96. At the centre the alpha is 240 less up to 12
// of noise; at 13.44, half the radius, fall is 0.25 and the core is gone, so it is about 42 less
// the same noise.
QPixmap blossom()
{
    AlphaMask mask(kTipSide, false);
    for (int y = 0; y < kTipSide; ++y) {
        for (int x = 0; x < kTipSide; ++x) {
            const double d = std::hypot(double(x - 32), double(y - 32));
            if (d > 26.88)
                continue;
            const double n = stampHash(x, y, 0xB10550ABu);
            const double core = std::max(0.0, 1.0 - d / 8.96);
            const double fall = (1.0 - d / 26.88) * (1.0 - d / 26.88);
            mask.setAlpha(x, y,
                          std::clamp(int(240 * (-0.05 * n + (0.7 + 0.3 * core) * fall)), 0, 240));
        }
    }
    return mask.pixmap();
}

} // namespace

// Works in the units of a 64 pixel tip, so a caller wanting another size has to scale the painter
// first. Position is a fraction of the tip measured from its middle, and the angle is in degrees.
// The painter's state is restored at the end.
void drawStampLeaf(QPainter& painter, const StampLeafLayout& leaf, const QColor& colour)
{
    const double rx = leaf.scaleX * 4.48;
    const double ry = leaf.scaleY * 11.52;
    const int a = int(colour.alpha() * leaf.alpha);
    painter.save();
    painter.translate((leaf.x + 0.5) * 64, (leaf.y + 0.5) * 64);
    painter.rotate(leaf.angle);
    // The radius is the leaf's half length, so a narrow leaf keeps firm sides while its ends fade
    // out.
    QRadialGradient gradient(QPointF(0, 0), ry);
    QColor stop = colour;
    stop.setAlpha(a);
    gradient.setColorAt(0, stop);
    stop.setAlpha(int(0.82 * a));
    gradient.setColorAt(0.55, stop);
    stop.setAlpha(0);
    gradient.setColorAt(1, stop);
    painter.setPen(Qt::NoPen);
    painter.setBrush(gradient);
    painter.drawEllipse(QRectF(-rx, -ry, 2 * rx, 2 * ry));
    QColor vein(colour.red(), colour.green(), colour.blue(), int(a * 0.28));
    // The vein is at least 0.6 wide so that it stays visible on thin leaves; with scaleX 1 it is
    // 4.48 * 0.25 = 1.12.
    painter.setPen(QPen(vein, std::max(0.6, rx * 0.25)));
    painter.setBrush(Qt::NoBrush);
    painter.drawLine(QPointF(0, -0.85 * ry), QPointF(0, 0.85 * ry));
    painter.restore();
}

namespace brush_textures_detail {

std::vector<QPixmap> makeGeneratedTextures()
{
    // The position in this list is the texture's index, so entries must not be reordered; the
    // first is a null pixmap. The halftone radii are below half their cells, which keeps
    // neighbouring dots apart.
    return {QPixmap(),
            speckles(),
            diagonal(),
            nebula(),
            grain(),
            stripes(),
            halftone(8, 3.2, false),
            halftone(16, 6.8, false),
            halftone(8, 3.15, true)};
}

std::vector<QPixmap> makeGeneratedStampTips()
{
    constexpr Blade kGrass[] = {
        {20.48, 3.2, 2.5, 220}, {32.0, 1.28, 3.0, 255}, {43.52, 3.84, 2.5, 210}};
    constexpr Blade kDenseGrass[] = {{15.36, 2.56, 1.4, 165},
                                     {24.32, 1.28, 1.9, 210},
                                     {32.0, 0.0, 2.4, 255},
                                     {39.68, 1.28, 1.9, 210},
                                     {48.64, 2.56, 1.4, 165}};
    // Here too the order is fixed. The transparent entries hold their places so that the tips
    // after them keep their indexes.
    return {foliage(),       transparentTip(),
            bristle(),       grass(kGrass, 3, 58.88),
            spatter(),       denseFoliage(),
            cloudPuff(),     transparentTip(),
            denseGrit(),     grass(kDenseGrass, 5, 61.44),
            blossom(),       transparentTip(),
            transparentTip()};
}

} // namespace brush_textures_detail
