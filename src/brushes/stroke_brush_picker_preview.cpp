/*
 * Draws the sample stroke of a brush row, either as points with widths or as a painted pixmap.
 * Both results start from the brush index: it is sorted into a class, and the class sets the
 * sample count, the width formula and the way of painting. The points follow one sine swing and
 * the widths a half sine wave, so the two results describe the same stroke as long as the
 * constants in both places agree. Values a brush leaves open come from the resolved functions and
 * the texture registry. No state is kept between calls.
 */
#include "brushes/stroke_brush_picker_preview.h"

#include "brushes/stroke_brush_resolved.h"
#include "textures/brush_textures.h"

#include <QLineF>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

enum class PickerBrushClass { Plain, Texture, Taper, JitteredTaper, Stamp };

// Tiles are recognised by asking the registry, not by a number range, so the caller has to ask
// before it applies its own ranges.
bool pickerIsTile(int index)
{
    return BrushTextures::isBundledTile(index) || BrushTextures::isUserTile(index) ||
           BrushTextures::isProjectEmbeddedTile(index);
}

PickerBrushClass pickerBrushClass(int index)
{
    // Index 0 and negative indexes both draw as a plain stroke.
    if (index <= 0)
        return PickerBrushClass::Plain;
    // This test has to stay ahead of the ones below: a tile whose index is above 49 would
    // otherwise be taken for a taper or a stamp.
    if (index <= 49 || pickerIsTile(index))
        return PickerBrushClass::Texture;
    // Index 52 lies inside the taper range, so it must be picked out before the general test up to
    // 99.
    if (index == 52)
        return PickerBrushClass::JitteredTaper;
    if (index <= 99)
        return PickerBrushClass::Taper;
    return PickerBrushClass::Stamp;
}

QList<QPointF> pickerSamplePoints(int n, const QSize& size)
{
    QList<QPointF> points;
    const double w = size.width();
    const double h = size.height();
    for (int i = 0; i < n; ++i) {
        // A single point sits at the left end, which also avoids dividing by n - 1 = 0.
        const double x = n > 1 ? double(i) / double(n - 1) : 0.0;
        // The sine is subtracted because y grows downwards, so the stroke swings up first. In a
        // 200 by 40 row x runs from 12 to 188, and a quarter of the way along y is 20 - 11.2 =
        // 8.8.
        points.append(
            QPointF(0.06 * w + 0.88 * w * x, 0.5 * h - 0.28 * h * std::sin(2.0 * M_PI * x)));
    }
    return points;
}

// Each segment stroked on its own, the first with round caps, then merged.
QPainterPath pickerSwellOutline(const QList<QPointF>& p, double halfWidth)
{
    QPainterPath merged;
    const int n = int(p.size());
    // Without two points there is no segment, and n - 1 below could be 0.
    if (n < 2)
        return merged;
    for (int k = 0; k + 1 < n; ++k) {
        QPainterPathStroker stroker;
        // The width is taken at the middle of the segment, so even the end segments have some.
        // With 48 points and a half width of 9, the first segment is about 0.6 wide and the middle
        // one (k = 23) is 18.
        stroker.setWidth(2.0 * halfWidth * std::sin((k + 0.5) / (n - 1) * M_PI));
        stroker.setCapStyle(k == 0 ? Qt::RoundCap : Qt::FlatCap);
        stroker.setJoinStyle(Qt::RoundJoin);
        QPainterPath line(p[k]);
        line.lineTo(p[k + 1]);
        merged.addPath(stroker.createStroke(line));
    }
    // Neighbouring segments overlap at their joins. The winding rule must be set before
    // simplified(), since the odd-even rule would turn those overlaps into holes.
    merged.setFillRule(Qt::WindingFill);
    return merged.simplified();
}

} // namespace

int strokeBrushPickerPreviewSampleCount(int brushIndex)
{
    switch (pickerBrushClass(brushIndex)) {
    case PickerBrushClass::Stamp:
        return 32;
    case PickerBrushClass::Taper:
    case PickerBrushClass::JitteredTaper:
        return 40;
    default:
        return 48;
    }
}

double strokeBrushPickerWidthJitter(int k, double amount, double spacing)
{
    // Converting a double outside the range of the integer type is undefined, so such values,
    // negatives and NaN become 0 before the cast.
    std::uint32_t h = spacing > 0.0 && spacing < 4294967295.0 ? std::uint32_t(spacing) : 0u;
    // The distance between control values is at least 2, which keeps the division and remainder
    // below away from zero.
    if (h < 3)
        h = 2;
    // Mixes the control number into 16 scrambled bits with wrapping unsigned arithmetic and maps
    // them onto 1 - amount to 1 + amount. No random generator is involved, so a repaint gives the
    // same stroke.
    const auto control = [amount](std::uint32_t g) {
        std::uint32_t v = g ^ 0x004C1F03u;
        v *= 0x9E3779B9u;
        v ^= v >> 16;
        v *= 0x85EBCA6Bu;
        v ^= v >> 13;
        const double low = double(v & 0xFFFFu);
        return (low / 65535.0 - 0.5) * 2.0 * amount + 1.0;
    };
    const std::uint32_t position = std::uint32_t(std::max(k, 0));
    const std::uint32_t g = position / h;
    const double p = double(position % h) / double(h);
    const double a = control(g);
    const double b = control(g + 1);
    // The weight p * p * (3 - 2p) has zero slope at both ends, so the curve passes control values
    // without a kink. With h = 4, sample 5 lies between controls 1 and 2 at p = 0.25, and takes
    // about 16% of the second.
    return a + (b - a) * (3.0 - 2.0 * p) * p * p;
}

// Adds one width for each point, so both lists have the same length and can be read by the same
// position.
StrokeBrushPickerPreviewPath
StrokeBrushPickerPreviewPath::build(const StrokeBrushSettings& settings, const QSize& size)
{
    StrokeBrushPickerPreviewPath path;
    const PickerBrushClass kind = pickerBrushClass(settings.index);
    const int n = strokeBrushPickerPreviewSampleCount(settings.index);
    path.points = pickerSamplePoints(n, size);
    const double f = BrushTextures::taperMinFraction(settings.index);
    for (int i = 0; i < n; ++i) {
        const double t = n > 1 ? double(i) / double(n - 1) : 0.0;
        const double s = std::sin(M_PI * t);
        double width = 18.0 * s;
        switch (kind) {
        case PickerBrushClass::Plain:
            break;
        case PickerBrushClass::Texture:
            width = 15.84 * s;
            break;
        case PickerBrushClass::Taper:
            // The fraction f is the width left at the ends: with f = 0.2 the stroke runs from 3.6
            // up towards 18.
            width = 18.0 * (s * (1.0 - f) + f);
            break;
        case PickerBrushClass::JitteredTaper:
            width = 18.0 * s *
                    strokeBrushPickerWidthJitter(i, resolvedWidthJitterAmount(settings),
                                                 resolvedWidthJitterSpacing(settings));
            break;
        case PickerBrushClass::Stamp:
            width = 18.0 * (0.45 + 0.55 * s);
            break;
        }
        path.widths.append(width);
    }
    return path;
}

QPixmap strokeBrushPickerRowPreview(const StrokeBrushSettings& settings, const QColor& tint,
                                    const QSize& size)
{
    // An empty size is raised to one pixel, because a null pixmap cannot be painted on.
    QPixmap pixmap(size.expandedTo(QSize(1, 1)));
    pixmap.fill(Qt::transparent);
    const QColor colour = tint.isValid() ? tint : QColor(30, 30, 30);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    const int index = settings.index;
    const PickerBrushClass kind = pickerBrushClass(index);
    const int n = strokeBrushPickerPreviewSampleCount(index);
    const QList<QPointF> p = pickerSamplePoints(n, size);
    switch (kind) {
    case PickerBrushClass::Plain:
        painter.fillPath(pickerSwellOutline(p, 9.0), colour);
        break;
    case PickerBrushClass::Texture: {
        QBrush brush(colour);
        const QPixmap tinted = BrushTextures::tintedForStroke(index, colour);
        // Without a tinted picture the brush stays a solid fill in the tint.
        if (!tinted.isNull()) {
            brush = QBrush(tinted);
            brush.setTransform(tileBrushTransform(settings));
        }
        painter.fillPath(pickerSwellOutline(p, 7.92), brush);
        break;
    }
    case PickerBrushClass::Taper:
    case PickerBrushClass::JitteredTaper: {
        const double f = BrushTextures::taperMinFraction(index);
        for (int k = 0; k + 1 < n; ++k) {
            const double s = std::sin((k + 0.5) / (n - 1) * M_PI);
            const double w =
                kind == PickerBrushClass::Taper
                    ? s * (1.0 - f) + f
                    : s * strokeBrushPickerWidthJitter(k, resolvedWidthJitterAmount(settings),
                                                       resolvedWidthJitterSpacing(settings));
            QPainterPathStroker stroker;
            stroker.setWidth(18.0 * w);
            stroker.setCapStyle(k == 0 ? Qt::RoundCap : Qt::FlatCap);
            stroker.setJoinStyle(Qt::RoundJoin);
            QPainterPath line(p[k]);
            line.lineTo(p[k + 1]);
            painter.fillPath(stroker.createStroke(line), colour);
        }
        break;
    }
    case PickerBrushClass::Stamp: {
        const QPixmap tip = BrushTextures::stampTipPixmap(index);
        if (tip.isNull() || n < 2)
            break;
        QPixmap tinted(tip.size());
        tinted.fill(Qt::transparent);
        {
            QPainter t(&tinted);
            t.drawPixmap(0, 0, tip);
            // SourceIn keeps the alpha of the tip and replaces its colour. The inner painter ends
            // with this block, before the tinted picture is drawn.
            t.setCompositionMode(QPainter::CompositionMode_SourceIn);
            t.fillRect(tinted.rect(), colour);
        }
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        const double d = 18.0 * resolvedSizeMultiplier(settings);
        // The spacing is a share of the stamp size and counts as at least 0.05. A size of 18 with
        // spacing 0.25 gives a stamp each 4.5 pixels.
        const double step = std::max(resolvedSpacing(settings), 0.05) * d;
        const double tipHeight = tip.height() < 2 ? 1.0 : tip.height();
        const double offset = resolvedAngleOffset(settings);
        const bool align = BrushTextures::stampAlignToTangent(index);
        // A size multiplier of 0 or less (or not a number) gives no step to walk by: no stamps.
        // A positive but tiny one would stamp without end: a row shows at most so many.
        if (!(step > 0.0) || !std::isfinite(step))
            break;
        constexpr int kMaxPreviewStamps = 4096;
        int drawn = 0;
        // Both lengths carry over from segment to segment, so spacing ignores the sample points.
        // With a step of 4.5 and segments 4 long, the first stamp falls in the second segment at v
        // = 0.125 and the next in the third at v = 0.25.
        double next = step; // path length to the next stamp
        double covered = 0.0;
        for (int i = 1; i < n; ++i) {
            const QLineF segment(p[i - 1], p[i]);
            const double length = segment.length();
            while (length > 0.0 && next <= covered + length && drawn < kMaxPreviewStamps) {
                ++drawn;
                const double v = (next - covered) / length;
                const QPointF at = segment.pointAt(v);
                const double scale = 0.45 + 0.55 * std::sin(M_PI * ((i - 1) + v) / (n - 1));
                // atan2 on row coordinates gives angles that grow clockwise on screen, the same
                // sense in which QPainter::rotate turns.
                const double rotation =
                    (align ? std::atan2(segment.dy(), segment.dx()) * 180.0 / M_PI : 0.0) + offset;
                painter.save();
                painter.translate(at);
                painter.rotate(rotation);
                painter.scale(scale * d / tipHeight, scale * d / tipHeight);
                painter.drawPixmap(QPointF(-tipHeight / 2.0, -tipHeight / 2.0), tinted);
                painter.restore();
                next += step;
            }
            covered += length;
        }
        break;
    }
    }
    // Ends painting before the pixmap is handed back, so it is not copied or moved with a painter
    // still active on it.
    painter.end();
    return pixmap;
}
