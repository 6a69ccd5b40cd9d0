// The rectangle a figure can touch: its scene bounds from everything it draws, mapped to device
// pixels and grown by the reach of its effects, for the offscreen figure passes.
#include "viewer/viewer_figure_bounds.h"

#include "director/core/director.h"
#include "geometry/drawing_ink_bounds.h"
#include "geometry/drawing_stroke_samples.h"
#include "geometry/utilities.h"
#include "model/figure.h"
#include "model/image.h"
#include "model/image_group.h"
#include "model/polyfill.h"
#include "model/render_item.h"
#include "model/segment.h"
#include "textures/brush_textures.h"
#include "viewer/viewer.h"

#include <QFont>
#include <QGraphicsBlurEffect>
#include <QGraphicsDropShadowEffect>
#include <QPainter>
#include <QPainterPathStroker>

#include <cmath>

// Only a rectangle with both sizes zero is dropped, so the 50 x 0 box of a level line still
// extends the bounds. Callers rely on the drop: a lookup that fails returns a null rectangle,
// which would otherwise pull the bounds towards the origin.
void uniteBounds(QRectF& accumulated, bool& hasBounds, const QRectF& rect)
{
    if (rect.width() == 0.0 && rect.height() == 0.0)
        return;
    if (hasBounds) {
        accumulated = accumulated | rect;
    } else {
        accumulated = rect;
        hasBounds = true;
    }
}

QFont textFigureCanvasFont(const Figure& figure, double scale)
{
    QFont font(figure.font, textFigurePointSize(scale), -1, false);
    // Style 1 is bold, 2 italic and 3 both, so 3 has to pass both tests; any other value leaves
    // the font plain.
    if (figure.fontStyle == 1 || figure.fontStyle == 3)
        font.setWeight(QFont::Bold);
    if (figure.fontStyle == 2 || figure.fontStyle == 3)
        font.setItalic(true);
    return font;
}

QRectF getStrokedBounds(const QPainterPath& path, double width, int capStyle)
{
    // The all-zero result is what uniteBounds ignores, so an empty path adds nothing to a figure.
    if (path.isEmpty())
        return QRectF(0.0, 0.0, 0.0, 0.0);
    return Utilities::strokedPathBounds(path, width, capStyle);
}

QPainterPath unitePathWithRoundStroke(const QPainterPath& path, double width)
{
    if (width <= 0.0 || path.isEmpty())
        return path;
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(Qt::RoundCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    // The stroke is centred on the path's edge, so a width of 6 grows the shape by 3 on each side.
    // The union treats both paths as areas, and an open path counts as closed.
    QPainterPath united = path.united(stroker.createStroke(path));
    united.setFillRule(Qt::WindingFill);
    return united;
}

namespace {

// Measures what a graphics effect adds around a rectangle; the effects are never drawn.
class BlurBoundsEffect : public QGraphicsBlurEffect
{
public:
    explicit BlurBoundsEffect(double radius)
    {
        setBlurHints(QGraphicsBlurEffect::QualityHint);
        setBlurRadius(radius);
    }
    // Qt's own effect class answers how far it reaches, so the margin follows Qt's rule instead of
    // a copy of it here.
    QRectF measure(const QRectF& rect) const { return boundingRectFor(rect); }
};

class DropShadowBoundsEffect : public QGraphicsDropShadowEffect
{
public:
    DropShadowBoundsEffect(double radius, const QPointF& offset)
    {
        setBlurRadius(radius);
        setOffset(offset);
    }
    // Qt returns the source rectangle united with its shifted, blurred shadow. With a zero offset
    // this becomes an even margin on all sides, which is how the glow and bloom cases use it.
    QRectF measure(const QRectF& rect) const { return boundingRectFor(rect); }
};

constexpr double kBoundsRadiansPerDegree = 3.14159265358979323846 / 180.0;

// Grows the rectangle both ways along one axis. A radius of 10 at 30 degrees adds about 8.66 left
// and right and 5 above and below.
QRectF growDirectional(const QRectF& rect, double radius, double degrees)
{
    const double t = degrees * kBoundsRadiansPerDegree;
    // The absolute values make opposite directions equal: 150 degrees would otherwise give a
    // negative dx and shrink the rectangle.
    const double dx = std::abs(std::cos(t)) * radius;
    const double dy = std::abs(std::sin(t)) * radius;
    return rect.adjusted(-dx, -dy, dx, dy);
}

// Decides which width getFigureBounds strokes with. A bendy segment counts as untapered whatever
// its taper values, so it is measured with its full pen width.
bool segmentIsTapered(const Segment& s)
{
    return (s.taperStart != 1.0 || s.taperEnd != 1.0 || s.taperMiddle != 1.0) && !s.bendy;
}

} // namespace

// Finds the picture, then lets Utilities place a rectangle of its pixel size. Each failed lookup
// returns a null rectangle, which uniteBounds skips, so a missing picture leaves the figure's
// other bounds intact.
QRectF Viewer::getImageBounds(const Figure& figure, const Segment& segment, bool useViewerImages)
{
    Utilities& utilities = Utilities::instance();
    if (useViewerImages) {
        const auto group =
            std::find_if(previewImageGroups.begin(), previewImageGroups.end(),
                         [&](const ImageGroup& g) { return g.GroupId == segment.imageGroupId; });
        if (group == previewImageGroups.end())
            return QRectF();
        // An index of -1 means the segment made no choice and shows the group's first picture.
        const int index = segment.imageIndex == -1 ? 0 : segment.imageIndex;
        if (index < 0 || index >= static_cast<int>(group->ImageIds.size()))
            return QRectF();
        const int imageId = group->ImageIds[static_cast<std::size_t>(index)];
        const auto image = std::find_if(previewImages.begin(), previewImages.end(),
                                        [&](const Image& i) { return i.ImageId == imageId; });
        if (image == previewImages.end() || image->pixmap.isNull())
            return QRectF();
        return utilities.imageSegmentBoundsForPicture(figure, segment,
                                                      QSizeF(image->pixmap.size()));
    }
    // The picture the segment shows now: inside a clip the segment's own choice, elsewhere the
    // one the frame's motion painting picks, as the picture pass draws it.
    Director* d = director;
    if (!d)
        return QRectF();
    const int group = d->getImageGroupPosition(segment.imageGroupId);
    if (group < 0 || group >= static_cast<int>(d->imageGroups.size()))
        return QRectF();
    const std::vector<int>& ids = d->imageGroups[static_cast<std::size_t>(group)].ImageIds;
    int index = -1;
    if (inGroupContent) {
        index = segment.imageIndex == -1 ? 0 : segment.imageIndex;
    } else {
        int baseFrame = 0;
        int offset = 0;
        int motionFrame = -1;
        // The answer depends on the layer and frame being drawn, so currentDrawLayer and
        // currentDrawFrame must already be set for this figure. The query fills the three values
        // that getImageIndex needs next.
        if (!d->motionPaintQuery(currentDrawLayer, currentDrawFrame, baseFrame, offset,
                                 motionFrame))
            return QRectF();
        index = d->getImageIndex(baseFrame, offset, currentDrawLayer, figure.id, segment.id,
                                 motionFrame);
    }
    // This also catches an index left at -1 and an empty picture list, before the value is used as
    // a subscript.
    if (index < 0 || index >= static_cast<int>(ids.size()))
        return QRectF();
    const int position = d->getImagePosition(ids[static_cast<std::size_t>(index)]);
    if (position < 0 || position >= static_cast<int>(d->images.size()))
        return QRectF();
    Image& image = d->images[static_cast<std::size_t>(position)];
    // Measures the same pixmap that is chosen for showing: the transparent variant stands in only
    // when the image asks for it and the check succeeds.
    const QPixmap& pixmap =
        image.ClearImage && image.checkTransparentImage() ? image.transparentPixmap : image.pixmap;
    if (pixmap.isNull())
        return QRectF();
    return utilities.imageSegmentBoundsForPicture(figure, segment, QSizeF(pixmap.size()));
}

// Collects text, fill and polyfills first, then measures the segments in exactly one of three
// ways: ink strokes, figure brush outlines, or plain segment paths. The first two return early.
// The result is in scene units and without effects; getFigurePixmapBounds maps and grows it.
QRectF Viewer::getFigureBounds(const Figure& figure, bool useViewerImages)
{
    Utilities& utilities = Utilities::instance();
    const double scale = figure.scale;
    const bool hasSegments = !figure.segments.empty();
    const double outline = figure.strokeText ? figure.textStrokeWidth * scale : 0.0;
    // Starting from a 1 x 1 square at the location, with the flag already raised, means the result
    // is never empty and always includes the figure's location.
    QRectF bounds(figure.location, QSizeF(1.0, 1.0));
    bool has = true;

    if (!hasSegments && !figure.text.isEmpty()) {
        QPainterPath text;
        text.addText(0.0, 0.0, textFigureCanvasFont(figure, scale), figureShownText(figure));
        QTransform place;
        place.translate(figure.location.x(), figure.location.y());
        // QTransform applies the later call first, so the text turns about its own baseline start
        // and is then moved to the location. Swapping the two calls would swing it around the
        // scene origin.
        place.rotate(figure.rotation);
        const QPainterPath placed = place.map(text);
        uniteBounds(bounds, has, placed.boundingRect());
        if (figure.strokeText)
            uniteBounds(bounds, has, getStrokedBounds(placed, outline, 0));
    }

    const bool inked = figureHasDrawingStrokes(figure);
    // These are the conditions under which drawFigure fills: ink needs a fill path, and a figure
    // made only of circles is not filled. The two must change together.
    if (figure.filled &&
        ((inked && !figure.fillPath.isEmpty()) || (!inked && !utilities.isAllCircles(figure))))
        uniteBounds(bounds, has, figure.fillPath.boundingRect());

    for (const Polyfill& polyfill : figure.polyfills) {
        uniteBounds(bounds, has, polyfill.path.boundingRect());
        if (polyfill.strokePath)
            uniteBounds(bounds, has,
                        getStrokedBounds(polyfill.path, polyfill.strokeWidth * scale, 0));
    }

    if (inked) {
        for (const Segment& s : figure.segments) {
            if (!s.drawingStrokes.empty())
                uniteBounds(bounds, has, drawingSegmentInkBounds(figure, s));
        }
        return bounds;
    }
    const double segmentOutline = figure.strokeText && hasSegments ? outline : 0.0;
    // A figure brush draws each segment as its brush outline, grown by the figure outline; a
    // stamp brush places its tips along the same outline and draws no figure outline.
    if (director && director->figureUsesBrushStroke(figure)) {
        const int brush = figure.figureBrush.index;
        // An index above 99 alone does not mean a stamp, since tiles can have such indices too;
        // drawFigureBrushStrokes splits the brushes by the same test.
        const bool stamp = brush > 99 && !BrushTextures::isBundledTile(brush) &&
                           !BrushTextures::isUserTile(brush) &&
                           !BrushTextures::isProjectEmbeddedTile(brush);
        const double margin = stamp ? 0.0 : segmentOutline;
        for (const Segment& s : figure.segments) {
            if (!director->segmentContributesToFigureBrush(figure, s))
                continue;
            QPainterPath path = director->buildBrushSegmentOutline(figure, s);
            if (path.isEmpty())
                continue;
            if (margin > 0.0)
                path = unitePathWithRoundStroke(path, margin);
            uniteBounds(bounds, has, path.boundingRect());
        }
        return bounds;
    }
    for (const Segment& s : figure.segments) {
        // A marker only holds a polyfill's place in the draw order; the polyfill itself was
        // measured above.
        if (s.polyfillMarker)
            continue;
        if (s.imageGroupId != -1) {
            uniteBounds(bounds, has, getImageBounds(figure, s, useViewerImages));
            continue;
        }
        // For example, a segment thickness of 10, figure thickness 1, scale 2 and outline 4 give a
        // pen of 24, reaching 12 to each side of the path.
        const double width = s.thickness * figure.thickness * scale + segmentOutline;
        if (s.type == 1) {
            const RenderItem item = utilities.buildEllipsePath(figure, s);
            // The ellipse is mapped to the canvas before it is stroked, because the width already
            // includes the figure's scale and must not go through the transform as well.
            const QPainterPath placed = item.localToCanvas().map(item.strokedPath);
            uniteBounds(bounds, has, placed.boundingRect());
            uniteBounds(bounds, has, getStrokedBounds(placed, width, 0));
            continue;
        }
        const RenderItem item = utilities.buildSegmentPath(figure, s);
        // A tapered segment draws its filled outline; the others stroke their centre line.
        const QPainterPath& path = item.filledPath.isEmpty() ? item.strokedPath : item.filledPath;
        uniteBounds(bounds, has, path.boundingRect());
        // A tapered outline already contains the segment's thickness, so only the text outline
        // width is added to it, and only when that is on.
        if (!segmentIsTapered(s))
            uniteBounds(bounds, has, getStrokedBounds(path, width, s.capStyle));
        else if (figure.strokeText)
            uniteBounds(bounds, has, getStrokedBounds(path, outline, s.capStyle));
    }
    return bounds;
}

// Returns the device pixels needed for the figure's offscreen pixmap, or an empty rectangle when
// nothing would show. cutCorner is cleared first, so every early return reports no cut.
QRect Viewer::getFigurePixmapBounds(QPainter& painter, const Figure& figure, bool useViewerImages,
                                    QPointF* cutCorner)
{
    if (cutCorner)
        *cutCorner = QPointF();
    QPaintDevice* device = painter.device();
    const int deviceWidth = device ? device->width() : width();
    const int deviceHeight = device ? device->height() : height();
    for (const Segment& s : figure.segments) {
        // A figure holding a clip is not measured: it gets the whole device. The corners are
        // inclusive, so a device 800 wide runs from 0 to 799.
        if (s.segGroupId != -1)
            return QRect(QPoint(0, 0), QPoint(deviceWidth - 1, deviceHeight - 1));
    }
    painter.save();
    // The transform is set only to map the bounds; save and restore give the caller's painter back
    // unchanged.
    setPainterTransform(painter, false);
    QRectF rect =
        painter.transform().mapRect(getFigureBounds(figure, useViewerImages)).normalized();
    painter.restore();
    rect.adjust(-4.0, -4.0, 4.0, 4.0);

    const bool cameraMode =
        previewFrameShown || renderingToImage || cameraPreviewShown || paintPlaying;
    // Turns effect sizes into device pixels. An export at pixel scale 2 with camera zoom 1.5 and
    // the other factors 1 gives 3, so a blur of 10 reaches 30 pixels. The editor's zoom is left
    // out of exports.
    const double r = currentGroupEffectScale() * (renderingToImage ? 1.0 : zoom) * figure.scale *
                     (cameraMode ? cameraZoom : 1.0) * (renderingToImage ? exportPixelScale : 1.0);
    const double theta0 = cameraMode ? cameraRotation : renderingThumbnail ? 0.0 : -viewRotation;
    // Effects are applied in stack order, each growing the rectangle the previous one left, so a
    // blur after an outline also covers the outline.
    for (const FigureFx& fx : figure.fxStack) {
        if (!fx.enabled || !fx.inRange)
            continue;
        switch (fx.type) {
        case FigureFxBlur: {
            const double radius = fx.blurRadius * r;
            // Only a plain directional blur stretches along one axis; zoom and spin blurs are
            // measured with the even margin.
            if (fx.blurDirectional && !fx.blurZoom && !fx.blurSpin)
                rect = growDirectional(rect, radius, fx.blurAngle + theta0);
            else
                rect = BlurBoundsEffect(radius).measure(rect);
            break;
        }
        case FigureFxGlow:
            rect = DropShadowBoundsEffect(fx.glowBlurRadius * r, QPointF()).measure(rect);
            break;
        case FigureFxOutline: {
            // Outside grows by the width, centre by half of it, inside not at all.
            const double grow = fx.outlinePosition == 0   ? fx.outlineWidth * r
                                : fx.outlinePosition == 2 ? fx.outlineWidth * r / 2.0
                                                          : 0.0;
            rect.adjust(-grow, -grow, grow, grow);
            break;
        }
        case FigureFxDropShadow: {
            // An inner shadow adds no reach outside the figure.
            if (fx.dropInner)
                break;
            double x = fx.dropXOffset * r;
            double y = fx.dropYOffset * r;
            if (theta0 != 0.0) {
                const double t = theta0 * kBoundsRadiansPerDegree;
                // Turns the offset with the view: at a theta0 of 90 degrees, an offset of (10, 0)
                // becomes (0, -10).
                const double rx = x * std::cos(t) + y * std::sin(t);
                const double ry = y * std::cos(t) - x * std::sin(t);
                x = rx;
                y = ry;
            }
            rect = DropShadowBoundsEffect((fx.dropBlurRadius + fx.dropSpread) * r, QPointF(x, y))
                       .measure(rect);
            break;
        }
        case FigureFxDirectionalBlur:
            rect = growDirectional(rect, fx.motionBlurLength * r, fx.motionBlurAngle + theta0);
            break;
        case FigureFxTurbulentDisplace: {
            const double grow = std::max(fx.turbAmount, 0.0) * r;
            rect.adjust(-grow, -grow, grow, grow);
            break;
        }
        case FigureFxBloom:
            if (!fx.bloomLimitOverflow)
                rect = DropShadowBoundsEffect(fx.bloomRadius * r, QPointF()).measure(rect);
            break;
        case FigureFxWave: {
            const double grow = std::abs(fx.waveHeight) * r;
            rect.adjust(-grow, -grow, grow, grow);
            break;
        }
        default:
            break;
        }
    }
    // Tested after the effects have grown the rectangle, so a figure beyond the edge whose shadow
    // or blur reaches the device is still kept.
    if (!rect.intersects(QRectF(0.0, 0.0, deviceWidth - 1, deviceHeight - 1)))
        return QRect();
    // The pixmap holds the figure without its effects and is drawn at its place, so no pixel of
    // it outside the device is ever seen: the rest is cut, or one long bone or a wide blur would
    // ask for a pixmap of gigabytes. A pixel of margin keeps the edges exactly as uncut.
    const QRectF kept(-1.0, -1.0, deviceWidth + 2.0, deviceHeight + 2.0);
    if (kept.contains(rect))
        return rect.toAlignedRect();
    const QRect shown = rect.intersected(kept).toAlignedRect();
    // Tells the caller how many pixels were removed at the left and top. With rect.x() at -300.5,
    // the uncut pixmap would start at -301 and the cut one starts at -1, so x is 300. The floor
    // matches the rounding of toAlignedRect, and an uncut side gives 0.
    if (cutCorner)
        *cutCorner = QPointF(shown.x() - std::floor(rect.x()), shown.y() - std::floor(rect.y()));
    return shown;
}
