/*
 * Paints paths with a solid or gradient fill and an optional texture, and draws the previews of
 * such fills. A texture's picture passes through stages: the registry's pixmap is adjusted for
 * brightness, contrast and saturation, then coloured, then put in a brush whose transform carries
 * scale and rotation. fillPathWithPaint decides by colour mode and strength whether the texture
 * masks the paint, multiplies into a gradient or is laid over as a brush. Adjusted, coloured, mask
 * and tone pictures share one static cache that has no lock, so calls must stay on one thread, as
 * the registry requires too.
 */
#include "textures/fill_paint_drawing.h"

#include "textures/brush_textures.h"

#include <QBrush>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QRectF>
#include <QSize>
#include <QTransform>

#include <algorithm>
#include <bit>
#include <cmath>
#include <map>
#include <tuple>
#include <utility>

namespace {

double clamp01(double v)
{
    return std::clamp(v, 0.0, 1.0);
}

QColor opaqueBlackWhenInvalid(const QColor& colour)
{
    return colour.isValid() ? colour : QColor(0, 0, 0);
}

// What an adjusted, coloured, mask or tone picture was made from. The slot revision tells a tile
// from the one a later project put under the same index; the last value is the strength a mask or
// tone was made for (0 for the others).
using PixmapCacheKey = std::tuple<int, int, quint64, std::uint64_t, std::uint64_t, std::uint64_t,
                                  bool, QRgb, bool, std::uint64_t>;

constexpr std::size_t kMaxCachedFillPixmaps = 64;

std::map<PixmapCacheKey, QPixmap>& pixmapCache()
{
    static std::map<PixmapCacheKey, QPixmap> cache;
    return cache;
}

// The kinds are 0 adjusted, 1 coloured, 2 mask and 3 tone. The doubles enter as bit patterns, so
// the map's ordering holds even for NaN; the price is that 0.0 and -0.0 get separate entries. The
// tint flag counts for kind 1 alone, since the other pictures do not depend on it. Scale and
// rotation stay out because they live in the brush transform, so changing them reuses the same
// picture.
PixmapCacheKey cacheKey(int kind, const FillTextureSettings& s, const QColor* colour,
                        double strength = 0.0)
{
    return {kind,
            s.index,
            BrushTextures::tileRevision(s.index),
            std::bit_cast<std::uint64_t>(s.brightness),
            std::bit_cast<std::uint64_t>(s.contrast),
            std::bit_cast<std::uint64_t>(s.saturation),
            kind == 1 && s.tintWithFillColor,
            colour ? colour->rgba() : 0u,
            colour && colour->isValid(),
            std::bit_cast<std::uint64_t>(strength)};
}

// Clearing drops every entry, whatever its kind, and invalidates iterators a caller got from an
// earlier find. The 65th picture therefore starts a cache of one. Callers should go on with the
// returned pixmap and not look the key up again.
QPixmap remember(const PixmapCacheKey& key, const QPixmap& pixmap)
{
    auto& cache = pixmapCache();
    // A colour tween asks for a new colour every frame: start over rather than grow without end.
    if (cache.size() >= kMaxCachedFillPixmaps)
        cache.clear();
    cache[key] = pixmap;
    return pixmap;
}

QPixmap adjustUncached(const FillTextureSettings& settings, const QPixmap& source)
{
    // The format without premultiplied alpha gives the true colour of translucent pixels, so the
    // arithmetic below needs no division by alpha.
    QImage image = source.toImage().convertToFormat(QImage::Format_ARGB32);
    const double b = settings.brightness;
    const double c = settings.contrast;
    const double s = settings.saturation;
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = line[x];
            if (qAlpha(p) == 0)
                continue;
            double ch[3] = {qRed(p) / 255.0, qGreen(p) / 255.0, qBlue(p) / 255.0};
            // Brightness scales first and is clamped, then contrast spreads the value around 0.5.
            // With brightness 1.5 and contrast 2, a channel of 102 goes from 0.4 to 0.6 and then
            // to 0.7. Swapping the two steps would give another result.
            for (double& v : ch)
                v = clamp01((clamp01(v * b) - 0.5) * c + 0.5);
            // Saturation moves each channel away from or towards this luma: 0 gives a grey
            // picture, 1 changes nothing, and a pixel that is already grey stays as it is because
            // its channels equal the luma. Alpha is carried over untouched.
            const double luma = 0.2126 * ch[0] + 0.7152 * ch[1] + 0.0722 * ch[2];
            int out[3];
            for (int k = 0; k < 3; ++k)
                out[k] = int(clamp01(luma + (ch[k] - luma) * s) * 255.0 + 0.5);
            line[x] = qRgba(out[0], out[1], out[2], qAlpha(p));
        }
    }
    return QPixmap::fromImage(image);
}

QPixmap tintUncached(const FillTextureSettings& settings, const QPixmap& adjusted,
                     const QColor& fill)
{
    const int index = settings.index;
    // Textures that keep their colours come first. Without the tint flag the fill colour has no
    // influence on them; with it, each channel and the alpha are multiplied by the fill's.
    if (BrushTextures::userTilePreservesFillColor(index)) {
        if (!settings.tintWithFillColor)
            return adjusted;
        QImage image = adjusted.toImage().convertToFormat(QImage::Format_ARGB32);
        const int fc[4] = {fill.red(), fill.green(), fill.blue(), fill.alpha()};
        for (int y = 0; y < image.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                const QRgb p = line[x];
                if (qAlpha(p) == 0) {
                    line[x] = 0;
                    continue;
                }
                // Adding 127 before dividing by 255 rounds to the nearest value: fill 128 on texel
                // 200 gives (25600 + 127) / 255 = 100. An opaque white fill leaves the texel
                // exactly as it was.
                line[x] = qRgba((fc[0] * qRed(p) + 127) / 255, (fc[1] * qGreen(p) + 127) / 255,
                                (fc[2] * qBlue(p) + 127) / 255, (fc[3] * qAlpha(p) + 127) / 255);
            }
        }
        return QPixmap::fromImage(image);
    }
    if (BrushTextures::userTileUsesOpaqueFillTint(index)) {
        // The registry tints its own, unadjusted pixels, so its result serves only while there are
        // no photo adjustments. Otherwise the tint is worked out below from the adjusted picture.
        if (!settings.hasPhotoAdjustments())
            return BrushTextures::tintedForFill(index, fill);
        QImage image = adjusted.toImage().convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < image.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                const QRgb p = line[x];
                if (qAlpha(p) == 0) {
                    line[x] = 0;
                    continue;
                }
                // The red channel alone serves as the brightness that scales the fill colour;
                // green and blue are not read.
                const int grey = qRed(p);
                line[x] =
                    qRgba((fill.red() * grey + 127) / 255, (fill.green() * grey + 127) / 255,
                          (fill.blue() * grey + 127) / 255, (fill.alpha() * qAlpha(p) + 127) / 255);
            }
        }
        return QPixmap::fromImage(image);
    }
    // A generated texture is an alpha mask: the fill colour wherever it shows.
    QImage image(adjusted.size(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it must be cleared before the texture is drawn;
    // SourceIn then takes its coverage from what is there.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.drawPixmap(0, 0, adjusted);
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(image.rect(), fill);
    painter.end();
    return QPixmap::fromImage(image);
}

// The adjusted texture lightened towards white by 1 - s, for multiplying into a gradient.
QPixmap lightenedTowardsWhite(const QPixmap& adjusted, double s)
{
    // At full strength the lift below would change nothing, so the conversion is skipped. At
    // strength 0 every visible texel would turn white, which leaves a gradient unchanged when
    // multiplied. In between, a channel of 55 at strength 0.5 becomes 255 - 100 = 155.
    if (adjusted.isNull() || s >= 0.999999)
        return adjusted;
    QImage image = adjusted.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = line[x];
            if (qAlpha(p) == 0)
                continue;
            const auto lift = [s](int c) { return 255 - int((255 - c) * s); };
            line[x] = qRgba(lift(qRed(p)), lift(qGreen(p)), lift(qBlue(p)), qAlpha(p));
        }
    }
    return QPixmap::fromImage(image);
}

// The mask and the tone pictures fillPathMaskedByTexture lays over a fill, made once per
// texture and strength: every repaint of every fill on the texture asks for them.
std::pair<QPixmap, QPixmap> maskAndTonePixmaps(const FillTextureSettings& texture,
                                               const QPixmap& adjusted, double s)
{
    const PixmapCacheKey maskKey = cacheKey(2, texture, nullptr, s);
    const PixmapCacheKey toneKey = cacheKey(3, texture, nullptr, s);
    const auto& cache = pixmapCache();
    const auto keptMask = cache.find(maskKey);
    const auto keptTone = cache.find(toneKey);
    // Both pictures must be present. They are stored one after the other, and a clearing of the
    // cache between the two can leave the tone without its mask, in which case both are made
    // again.
    if (keptMask != cache.end() && keptTone != cache.end())
        return {keptMask->second, keptTone->second};
    const QImage texels = adjusted.toImage().convertToFormat(QImage::Format_ARGB32);
    QImage mask(texels.size(), QImage::Format_ARGB32);
    QImage tone(texels.size(), QImage::Format_ARGB32);
    for (int y = 0; y < texels.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(texels.constScanLine(y));
        auto* kept = reinterpret_cast<QRgb*>(mask.scanLine(y));
        auto* lifted = reinterpret_cast<QRgb*>(tone.scanLine(y));
        for (int x = 0; x < texels.width(); ++x) {
            const QRgb p = in[x];
            const auto lift = [s](int c) { return 255 - int((255 - c) * s); };
            // At strength 1 this is the texel's own alpha, at 0 it is 255 and nothing is thinned.
            // Alpha 55 at strength 0.5 gives 255 - 100 + 0.5, stored as 155.
            kept[x] = qRgba(255, 255, 255, int(255.0 - (255 - qAlpha(p)) * s + 0.5));
            // A fully transparent texel has no meaningful colour, so it becomes white, the neutral
            // value for multiplying; its thinning comes from the mask alone.
            lifted[x] = qAlpha(p) == 0 ? qRgb(255, 255, 255)
                                       : qRgb(lift(qRed(p)), lift(qGreen(p)), lift(qBlue(p)));
        }
    }
    // The local copies matter: storing the tone may clear the cache and with it the mask just
    // stored, but the pair returned still holds both.
    const QPixmap maskPixmap = remember(maskKey, QPixmap::fromImage(mask));
    const QPixmap tonePixmap = remember(toneKey, QPixmap::fromImage(tone));
    return {maskPixmap, tonePixmap};
}

// A texture that is only a pattern of coverage (the generated ones) thins the paint as a mask
// does: under each texel of alpha a the paint keeps 255 - (255 - a) x s of its alpha, and its
// colours are multiplied by the texel's (adjusted) colour lightened towards white by s. The paint
// is laid on a layer of its own first, so that the mask thins it and not what lies beneath.
void fillPathMaskedByTexture(QPainter& painter, const QPainterPath& path, const QBrush& base,
                             const FillTextureSettings& texture, double s)
{
    const QPixmap adjusted = adjustedFillTexturePixmap(texture);
    if (adjusted.isNull()) {
        painter.fillPath(path, base);
        return;
    }
    const bool toned = texture.hasPhotoAdjustments();
    const auto [mask, tone] = maskAndTonePixmaps(texture, adjusted, s);
    const QTransform world = painter.combinedTransform();
    // The layer covers the path's bounds in device coordinates, rounded outwards and cut to the
    // device, so a path zoomed far beyond the window costs no more than a layer of the device's
    // size. A path wholly outside leaves an empty area and nothing to draw.
    QRect area = world.map(path).boundingRect().toAlignedRect();
    if (QPaintDevice* device = painter.device())
        area &= QRect(0, 0, device->width(), device->height());
    if (area.isEmpty())
        return;
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    // On a device with ratio 2, an area of 100 by 50 gets a layer of 200 by 100 pixels. Setting
    // the same ratio on the layer keeps the drawing code in unscaled coordinates.
    QImage layer(area.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    layer.setDevicePixelRatio(ratio);
    layer.fill(Qt::transparent);
    {
        QPainter on(&layer);
        on.setRenderHints(painter.renderHints());
        // The world transform applies first, then the shift to the layer's corner: with the area
        // starting at (30, 40), device point (35, 42) lands on (5, 2). The pattern thus stays
        // anchored to the painter's coordinates and does not jump when the area is cut
        // differently.
        on.setTransform(world * QTransform::fromTranslate(-area.left(), -area.top()));
        on.fillPath(path, base);
        // The margin is in path units and extends past the bounds, because pixels that the path's
        // edge covers only in part can reach outside them.
        const QRectF covered = path.boundingRect().adjusted(-2.0, -2.0, 2.0, 2.0);
        if (toned) {
            on.setCompositionMode(QPainter::CompositionMode_Multiply);
            QBrush pattern(tone);
            pattern.setTransform(fillTextureBrushTransform(texture));
            on.fillRect(covered, pattern);
        }
        // DestinationIn keeps the layer's colours and multiplies its alpha by the mask's, which is
        // why the mask's own white is never seen.
        on.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        QBrush thinning(mask);
        thinning.setTransform(fillTextureBrushTransform(texture));
        on.fillRect(covered, thinning);
    }
    painter.save();
    // The layer is already in device coordinates, so the transform must go or it would be applied
    // twice. The caller's clip and opacity remain in force for this one draw.
    painter.resetTransform();
    painter.drawImage(area.topLeft(), layer);
    painter.restore();
}

QBrush checkerboardBrush()
{
    QPixmap tile(12, 12);
    tile.fill(QColor(245, 245, 245));
    QPainter painter(&tile);
    painter.fillRect(0, 0, 6, 6, QColor(220, 220, 220));
    painter.fillRect(6, 6, 6, 6, QColor(220, 220, 220));
    painter.end();
    return QBrush(tile);
}

// Previews draw their swatch 1 pixel in from the left and top and 2 from the right and bottom.
QRectF swatchRect(const QSize& size)
{
    return QRectF(1.0, 1.0, size.width() - 3.0, size.height() - 3.0);
}

void outlineSwatch(QPainter& painter, const QRectF& swatch)
{
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(42, 42, 42, 170), 1.0));
    painter.drawRoundedRect(swatch, 6.0, 6.0, Qt::AbsoluteSize);
}

} // namespace

// A range test for the low indexes: 9 to 49 pass although the registry generates only 1 to 8. A
// true answer does not promise pixels, so callers still check the pixmap for null.
bool isFillTextureIndex(int index)
{
    return index > 0 &&
           (index < 50 || BrushTextures::isBundledFillTexture(index) ||
            BrushTextures::isUserTile(index) || BrushTextures::isProjectEmbeddedTile(index));
}

QPixmap adjustedFillTexturePixmap(const FillTextureSettings& settings)
{
    if (!isFillTextureIndex(settings.index))
        return QPixmap();
    const QPixmap source = BrushTextures::pixmap(settings.index);
    // Without adjustments the registry's pixmap is handed on directly and takes no room in the
    // cache.
    if (source.isNull() || !settings.hasPhotoAdjustments())
        return source;
    const PixmapCacheKey key = cacheKey(0, settings, nullptr);
    const auto found = pixmapCache().find(key);
    if (found != pixmapCache().end())
        return found->second;
    return remember(key, adjustUncached(settings, source));
}

QPixmap tintedFillTexturePixmap(const FillTextureSettings& settings, const QColor& colour)
{
    const QPixmap adjusted = adjustedFillTexturePixmap(settings);
    if (adjusted.isNull())
        return QPixmap();
    const QColor fill = opaqueBlackWhenInvalid(colour);
    // The key uses the substituted colour, so an invalid colour and opaque black share one entry.
    const PixmapCacheKey key = cacheKey(1, settings, &fill);
    const auto found = pixmapCache().find(key);
    if (found != pixmapCache().end())
        return found->second;
    return remember(key, tintUncached(settings, adjusted, fill));
}

int fillTexturePixmapCacheSize()
{
    return int(pixmapCache().size());
}

// Not needed for correct pictures when a tile slot changes, since the slot revision is part of the
// key; entries for the old revision merely stay until the cache is cleared.
void clearFillTexturePixmapCache()
{
    pixmapCache().clear();
}

QTransform fillTextureBrushTransform(const FillTextureSettings& settings)
{
    // A factor of exactly 0 counts as 1, so an axis left at zero does not collapse the pattern.
    const double sx = settings.scaleX == 0.0 ? 1.0 : settings.scaleX;
    const double sy = settings.scaleY == 0.0 ? 1.0 : settings.scaleY;
    const double d = BrushTextures::tileRepeatDenominator(settings.index);
    QTransform transform;
    // Qt puts each later call in front, so a point is scaled first and rotated afterwards, and
    // unequal scales stretch the tile along its own axes. With scale 64, factors of 1 and a repeat
    // of 128, the factor is 0.5 and a 128 pixel tile covers 64 units.
    transform.rotate(settings.rotation);
    transform.scale(settings.scale * sx / d, settings.scale * sy / d);
    return transform;
}

QBrush texturedFillBrush(const FillTextureSettings& settings, const QColor& colour)
{
    const QColor fill = opaqueBlackWhenInvalid(colour);
    if (!isFillTextureIndex(settings.index))
        return QBrush(fill);
    const QPixmap coloured = tintedFillTexturePixmap(settings, fill);
    if (coloured.isNull())
        return QBrush(fill);
    QBrush brush(coloured);
    brush.setTransform(fillTextureBrushTransform(settings));
    return brush;
}

QPixmap fillTexturePreviewPixmap(const FillTextureSettings& settings, const QColor& colour,
                                 const QSize& size)
{
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF swatch = swatchRect(size);
    painter.setPen(Qt::NoPen);
    painter.setBrush(checkerboardBrush());
    painter.drawRoundedRect(swatch, 6.0, 6.0, Qt::AbsoluteSize);
    if (isFillTextureIndex(settings.index)) {
        const QPixmap coloured = tintedFillTexturePixmap(settings, opaqueBlackWhenInvalid(colour));
        if (!coloured.isNull()) {
            QBrush brush(coloured);
            brush.setTransform(fillTextureBrushTransform(settings));
            painter.fillRect(swatch, brush);
        }
    } else if (colour.isValid()) {
        painter.setBrush(colour);
        painter.drawRoundedRect(swatch, 6.0, 6.0, Qt::AbsoluteSize);
    }
    outlineSwatch(painter, swatch);
    painter.end();
    return pixmap;
}

void fillPathWithPaint(const FillPaintData& data, QPainter& painter, const QPainterPath& path,
                       const QRectF& rect)
{
    if (path.isEmpty())
        return;
    // Works on a copy, so that settling the mode leaves the caller's data as it was.
    FillPaintData paint = data;
    normalizeFillPaintData(paint);
    const FillTextureSettings& texture = paint.texture;
    const QBrush base = paint.gradient.toBrush(rect);
    // Without a texture the gradient paints as it is; the mode is not consulted.
    if (texture.index <= 0) {
        painter.fillPath(path, base);
        return;
    }
    const QColor colour = paint.gradient.primaryColor();
    const int colourMode =
        BrushTextures::effectiveFillTextureColorMode(texture.index, texture.tintWithFillColor);
    const double s = std::clamp(texture.strength, 0.0, 1.0);
    if (s <= 0.0) {
        painter.fillPath(path, base);
        return;
    }
    if (colourMode == 0) {
        fillPathMaskedByTexture(painter, path, base, texture, s);
        return;
    }
    // Colour modes 1 and 3 multiply the texture into the gradient. Mode 2 shows the texture's own
    // colours, so it goes on to the brush below, where the gradient shows only through transparent
    // texels or at partial strength.
    if (paint.mode == FillPaintGradient && paint.gradient.hasGradient() && colourMode != 2) {
        QRectF area = rect;
        // Written as a negated comparison so that NaN sizes also fall back to the path's bounds.
        // The gradient itself was already built from the rect passed in.
        if (!(area.width() > 0.0) || !(area.height() > 0.0))
            area = path.boundingRect();
        const QPixmap multiplier = lightenedTowardsWhite(adjustedFillTexturePixmap(texture), s);
        if (multiplier.isNull()) {
            painter.fillPath(path, base);
            return;
        }
        painter.save();
        painter.setClipPath(path, Qt::IntersectClip);
        painter.fillRect(area, base);
        painter.setCompositionMode(QPainter::CompositionMode_Multiply);
        QBrush pattern(multiplier);
        pattern.setTransform(fillTextureBrushTransform(texture));
        painter.fillRect(area, pattern);
        painter.restore();
        return;
    }
    const QBrush textured = texturedFillBrush(texture, colour);
    if (s >= 0.999999) {
        painter.fillPath(path, textured);
        return;
    }
    painter.save();
    painter.setClipPath(path, Qt::IntersectClip);
    painter.fillPath(path, base);
    // Multiplies into the opacity already set, so a painter faded to 0.5 draws a texture of
    // strength 0.5 at 0.25. On an opaque painter, base 200 under an opaque texel of 100 at
    // strength 0.25 gives 175.
    painter.setOpacity(painter.opacity() * s);
    painter.fillPath(path, textured);
    painter.restore();
}

QIcon fillPaintPreviewIcon(const QSize& size, const FillPaintData& data)
{
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF swatch = swatchRect(size);
    painter.setPen(Qt::NoPen);
    painter.setBrush(checkerboardBrush());
    painter.drawRoundedRect(swatch, 6.0, 6.0, Qt::AbsoluteSize);
    FillPaintData paint = data;
    normalizeFillPaintData(paint);
    QPainterPath rounded;
    // The same corner radius as the checkerboard's keeps the paint inside the swatch. Passing the
    // swatch as the rect spreads the gradient over the whole icon, and the outline comes last so
    // that the paint cannot cover it.
    rounded.addRoundedRect(swatch, 6.0, 6.0, Qt::AbsoluteSize);
    fillPathWithPaint(paint, painter, rounded, swatch);
    outlineSwatch(painter, swatch);
    painter.end();
    return QIcon(pixmap);
}
