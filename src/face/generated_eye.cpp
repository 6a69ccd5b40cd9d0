/*
 * Lays out one or two eyes in a square, turns them into cubic outlines, pixel cells and lid
 * shapes, and paints them with QPainter. layoutGeneratedEyes clamps a copy of the look and yields
 * one EyeGeometry per eye, from which the shape builders work. paintGeneratedEye lays out at a
 * fixed size of 100, scales the result into the target rectangle, and then paints each eye from
 * the white inwards, followed by outline and lids.
 */
#include "face/generated_eye.h"

#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>

#include <algorithm>
#include <cmath>

namespace {

// Handle length, as a fraction of the radius, with which one cubic approximates a quarter circle.
constexpr double kEllipseKappa = 0.5522847498307936;

bool eyeColorShows(const QColor& color)
{
    // A default QColor() is invalid yet reports full alpha, so the alpha test alone would let it
    // through as black.
    return color.isValid() && color.alpha() > 0;
}

ThickCubic eyeSpan(const QPointF& a, const QPointF& b, const QPointF& c, const QPointF& d)
{
    ThickCubic span;
    span.p0 = a;
    span.cp1 = b;
    span.cp2 = c;
    span.p3 = d;
    return span;
}

ThickCubic straightEyeSpan(const QPointF& a, const QPointF& b)
{
    // Handles at one and two thirds of the way keep the cubic straight and evenly paced.
    return eyeSpan(a, a + (b - a) / 3.0, a + (b - a) * 2.0 / 3.0, b);
}

QPainterPath pathOfSpans(const std::vector<ThickCubic>& spans)
{
    // Only the first span's p0 is read. Each later span starts where the previous one ended, so
    // the spans must be passed in connected order.
    QPainterPath path;
    if (spans.empty())
        return path;
    path.moveTo(spans.front().p0);
    for (const ThickCubic& span : spans)
        path.cubicTo(span.cp1, span.cp2, span.p3);
    path.closeSubpath();
    return path;
}

EyeGeometry eyeAt(const GeneratedEyeLook& look, int side, double x, double radius, double unit,
                  double shapeFactor)
{
    const double maxR = 0.46 * unit;
    EyeGeometry eye;
    eye.side = side;
    eye.rx = std::max(0.5, radius);
    eye.ry = std::max(0.35, eye.rx * shapeFactor);
    // A tall eye is capped by height, and the width is then recomputed to keep the ratio. With
    // unit 100, radius 21 and shapeFactor 2.6, ry would be 54.6, so it becomes 46 and rx becomes
    // about 17.7.
    if (eye.ry > maxR) {
        eye.ry = maxR;
        eye.rx = std::max(0.5, maxR / std::max(0.05, shapeFactor));
    }
    eye.cx = x;
    eye.cy = 0.5 * unit;

    // Dividing one radius by q and multiplying the other keeps the pupil's area while its shape
    // changes. The height to width ratio is q squared: 1/6 at pupilShape 0, 1 at 0.5 and 6 at 1.
    const double q = std::sqrt(std::pow(6.0, (std::min(1.0, look.pupilShape) - 0.5) * 2.0));
    const double m = std::min(eye.rx, eye.ry);
    const double base = std::max(0.04, 0.264 * m * look.pupilSize);
    eye.pupilRx = base / q;
    eye.pupilRy = base * q;
    const double xMax = std::max(0.04, 0.98 * eye.rx);
    const double yMax = std::max(0.04, 0.98 * eye.ry);
    // Each limit scales both radii, so the pupil keeps its proportions. The second step can only
    // shrink, so it cannot undo the first. The closing floor of 0.04 works per radius and may
    // alter the ratio of a tiny pupil.
    if (eye.pupilRx > xMax) {
        const double f = xMax / eye.pupilRx;
        eye.pupilRx *= f;
        eye.pupilRy *= f;
    }
    if (eye.pupilRy > yMax) {
        const double f = yMax / eye.pupilRy;
        eye.pupilRx *= f;
        eye.pupilRy *= f;
    }
    eye.pupilRx = std::max(0.04, eye.pupilRx);
    eye.pupilRy = std::max(0.04, eye.pupilRy);

    // The iris is a circle sized from the smaller eye radius, so it fits even in a narrow eye. At
    // the largest clamped irisSize, 1.4, it reaches 0.77 of that radius.
    const double ib = 0.55 * m * look.irisSize;
    const double iris = ib < 0.05 ? 0.05 : std::min(ib, 0.92 * m);
    eye.irisRx = iris;
    eye.irisRy = iris;
    return eye;
}

QPainterPath ellipsePath(const QPointF& centre, double rx, double ry)
{
    return pathOfSpans(eyeEllipseSpans(centre, rx, ry));
}

void paintLid(QPainter& painter, const GeneratedLidShape& lid, const QPointF& pivotAt,
              const GeneratedEyeLook& look)
{
    // Shifting by the difference puts the lid's own pivot exactly on pivotAt.
    const QPainterPath path = pathOfSpans(lid.spans).translated(pivotAt - lid.pivot);
    fillAndOutlinePath(painter, path, look.lidColor, look.lineColor, look.thickness);
}

} // namespace

void GeneratedEyeLook::clampSettings()
{
    thickness = std::clamp(thickness, 0.5, 20.0);
    eyeSize = std::clamp(eyeSize, 0.4, 1.4);
    eyeShape = std::clamp(eyeShape, 0.0, 1.0);
    spacing = std::clamp(spacing, 0.25, 0.85);
    pupilSize = std::clamp(pupilSize, 0.2, 4.0);
    pupilShape = std::clamp(pupilShape, 0.0, 1.0);
    irisSize = std::clamp(irisSize, 0.4, 1.4);
}

GeneratedEyeLook defaultGeneratedEyeLook()
{
    return GeneratedEyeLook();
}

EyeLayout layoutGeneratedEyes(const GeneratedEyeLook& look, EyePlacement placement, double size)
{
    // Clamping a copy leaves the caller's look unchanged, and repeating it on an already clamped
    // look has no effect.
    GeneratedEyeLook l = look;
    l.clampSettings();
    EyeLayout layout;
    const double unit = std::max(1.0, size);
    layout.unit = unit;
    // Height to width ratio of the eye: about 0.38 at eyeShape 0, 1 at 0.5 and 2.6 at 1.
    const double shapeFactor = std::pow(2.6, (std::min(1.0, l.eyeShape) - 0.5) * 2.0);
    const double maxR = 0.46 * unit;
    if (placement == EyePlacement::Pair) {
        // The radius is the smallest of three limits: room between the two eyes, room to the outer
        // border, and the wanted size. With unit 100, spacing 0.5 and eyeSize 1 these are 21, 21
        // and 22, giving 21. At spacing 0.85 the border would leave only 3.5, so the floor of 5
        // applies, and the eye still ends at 97.5.
        const double half = l.spacing * unit * 0.5;
        const double radius =
            std::min(std::max(0.05 * unit, 0.42 * l.spacing * unit),
                     std::min(std::max(0.05 * unit, 0.5 * unit - half - 0.04 * unit),
                              0.22 * unit * l.eyeSize));
        layout.eyes.push_back(eyeAt(l, -1, 0.5 * unit - half, radius, unit, shapeFactor));
        layout.eyes.push_back(eyeAt(l, 1, 0.5 * unit + half, radius, unit, shapeFactor));
    } else {
        const double radius = std::min(maxR, 0.38 * unit * l.eyeSize);
        layout.eyes.push_back(eyeAt(l, 0, 0.5 * unit, radius, unit, shapeFactor));
    }
    return layout;
}

std::vector<ThickCubic> eyeEllipseSpans(const QPointF& centre, double rx, double ry)
{
    // Four quarter arcs follow, starting at the right and passing through cy + ry first, each
    // beginning where the last ended. The floor keeps a zero radius from collapsing the outline.
    rx = std::max(rx, 0.05);
    ry = std::max(ry, 0.05);
    const double cx = centre.x();
    const double cy = centre.y();
    const double kx = kEllipseKappa * rx;
    const double ky = kEllipseKappa * ry;
    return {
        eyeSpan(QPointF(cx + rx, cy), QPointF(cx + rx, cy + ky), QPointF(cx + kx, cy + ry),
                QPointF(cx, cy + ry)),
        eyeSpan(QPointF(cx, cy + ry), QPointF(cx - kx, cy + ry), QPointF(cx - rx, cy + ky),
                QPointF(cx - rx, cy)),
        eyeSpan(QPointF(cx - rx, cy), QPointF(cx - rx, cy - ky), QPointF(cx - kx, cy - ry),
                QPointF(cx, cy - ry)),
        eyeSpan(QPointF(cx, cy - ry), QPointF(cx + kx, cy - ry), QPointF(cx + rx, cy - ky),
                QPointF(cx + rx, cy)),
    };
}

std::vector<PixelEyeCell> pixelEyeCells(const EyeGeometry& eye)
{
    std::vector<PixelEyeCell> cells;
    const int columns = 7;
    // Columns are fixed at 7 and the rows follow the eye's proportions, so cells stay roughly
    // square until the limit of 7 rows. For rx 20 and ry 10, 3.5 rounds to 4 rows, with cells
    // about 5.7 by 5.
    const int rows = std::clamp(int(std::lround(7.0 * eye.ry / std::max(0.01, eye.rx))), 2, 7);
    const double cw = 2.0 * eye.rx / columns;
    const double ch = 2.0 * eye.ry / rows;
    const double sx = std::max(0.01, eye.rx);
    const double sy = std::max(0.01, eye.ry);
    for (int i = 0; i < rows; ++i) {
        for (int j = 0; j < columns; ++j) {
            const double x = eye.cx - eye.rx + j * cw;
            const double y = eye.cy - eye.ry + i * ch;
            // The cell's centre in units of the eye radii, so d is 1 on the ellipse. In a 7 by 7
            // grid the corner cell has d of about 1.47 and is dropped, while the third cell of the
            // top row has 0.82 and becomes an edge cell.
            const double mx = (x + cw / 2.0 - eye.cx) / sx;
            const double my = (y + ch / 2.0 - eye.cy) / sy;
            const double d = mx * mx + my * my;
            if (d > 1.0)
                continue;
            PixelEyeCell cell;
            // Growing each cell by 0.2 on every side makes neighbours overlap, which hides seams
            // between them.
            cell.x = x - 0.2;
            cell.y = y - 0.2;
            cell.width = cw + 0.4;
            cell.height = ch + 0.4;
            cell.edge = d > 0.52;
            // Picks the row or rows nearest the centre line: one for an odd row count, two for an
            // even one, whose centres lie half a cell away.
            cell.middle = 0.85 * ch >= std::fabs(y + ch / 2.0 - eye.cy);
            cells.push_back(cell);
        }
    }
    return cells;
}

// The shape is in local coordinates, with the straight sides on a box of w by h and the curved
// edge towards the eye. The curve may leave that box through tilt and sag. The fractions refer to
// the box, and tipOffset is the way from pivot to tip.
GeneratedLidShape generatedLidShape(const EyeGeometry& eye, bool upper, double angle)
{
    GeneratedLidShape lid;
    const double c = std::max(eye.rx, eye.ry);
    const double w = std::max(2.2 * c, 3.0 * eye.rx);
    const double h = 2.6 * c;
    // Mirrors the tilt between the eyes. For a round eye of radius 20 and angle 1, tilt is 6.8:
    // the upper lid's edge ends at h - 6.8 on the left and h + 6.8 on the right, and for side 1
    // the other way round. The lower lid tilts the opposite way by 0.55 of that.
    const double s = eye.side <= 0 ? 1.0 : -1.0;
    const double tilt = angle * 0.34 * std::min(eye.rx, eye.ry);
    const double sag = 0.16 * std::min(eye.rx, eye.ry);
    lid.width = w;
    lid.height = h;
    if (!upper) {
        const double u = 0.55 * s * tilt;
        lid.spans = {
            eyeSpan(QPointF(0.0, u), QPointF(w / 3.0, u / 3.0 - sag),
                    QPointF(2.0 * w / 3.0, -u / 3.0 - sag), QPointF(w, -u)),
            straightEyeSpan(QPointF(w, -u), QPointF(w, h)),
            straightEyeSpan(QPointF(w, h), QPointF(0.0, h)),
            straightEyeSpan(QPointF(0.0, h), QPointF(0.0, u)),
        };
        lid.pivot = QPointF(w / 2.0, 0.0);
        lid.pivotFraction = QPointF(0.5, 0.0);
        lid.tipFraction = QPointF(0.5, 1.0);
        lid.tipOffset = QPointF(0.0, h);
    } else {
        const double e = s * tilt;
        lid.spans = {
            straightEyeSpan(QPointF(0.0, 0.0), QPointF(w, 0.0)),
            straightEyeSpan(QPointF(w, 0.0), QPointF(w, h + e)),
            eyeSpan(QPointF(w, h + e), QPointF(2.0 * w / 3.0, h + e / 3.0 + sag),
                    QPointF(w / 3.0, h - e / 3.0 + sag), QPointF(0.0, h - e)),
            straightEyeSpan(QPointF(0.0, h - e), QPointF(0.0, 0.0)),
        };
        lid.pivot = QPointF(w / 2.0, h);
        lid.pivotFraction = QPointF(0.5, 1.0);
        lid.tipFraction = QPointF(0.5, 0.0);
        lid.tipOffset = QPointF(0.0, -h);
    }
    return lid;
}

void fillAndOutlinePath(QPainter& painter, const QPainterPath& path, const QColor& fill,
                        const QColor& line, double width)
{
    // The fill goes first so that it cannot cover the inner half of the line. An invalid colour
    // skips its pass, which is how callers ask for fill or line alone. Pen and brush stay changed
    // afterwards, so callers that care must save the painter.
    if (path.isEmpty())
        return;
    if (eyeColorShows(fill)) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawPath(path);
    }
    if (width > 0.0 && eyeColorShows(line)) {
        painter.setPen(QPen(line, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(path);
    }
}

void paintGeneratedEye(QPainter& painter, const QRectF& rect, EyeStyle style,
                       EyePlacement placement, const GeneratedEyeLook& look, double blink,
                       double lookX)
{
    if (rect.width() < 2.0 || rect.height() < 2.0)
        return;
    GeneratedEyeLook l = look;
    // layoutGeneratedEyes clamps only its own copy, while the thickness and colours below are read
    // from this one.
    l.clampSettings();
    const EyeLayout layout = layoutGeneratedEyes(l, placement, 100.0);
    QRectF box;
    for (const EyeGeometry& eye : layout.eyes)
        box |= QRectF(eye.cx - eye.rx, eye.cy - eye.ry, 2.0 * eye.rx, 2.0 * eye.ry);
    // Leaves room for the outline, which straddles the eye's edge, plus a margin of 6 layout
    // units.
    const double grow = std::max(1.0, l.thickness) + 6.0;
    box.adjust(-grow, -grow, grow, grow);
    if (box.width() < 1.0 || box.height() < 1.0)
        return;

    painter.save();
    // Set before the transform, so rect still counts in the caller's coordinates. It replaces the
    // caller's clip until the final restore.
    painter.setClipRect(rect, Qt::ReplaceClip);
    const double scale = std::min(rect.width() / box.width(), rect.height() / box.height());
    // Together these calls map the centre of the box to the centre of rect, so the eyes sit in the
    // middle whatever the leftover space.
    painter.translate(rect.center());
    painter.scale(scale, scale);
    painter.translate(-box.center());
    painter.setRenderHint(QPainter::Antialiasing, style != EyeStyle::Pixel);

    const double overlap = std::max(0.35 * l.thickness, 0.75);
    // The pixel style has no half closed state: it stays open until blink is practically 1.
    const bool pixelShut = blink >= 0.9999;

    for (const EyeGeometry& eye : layout.eyes) {
        const QPointF pupilCentre(eye.cx + eye.rx * lookX * 0.55, eye.cy);
        painter.save();
        QPainterPath eyePath;
        // Pixel cells overlap, and the default odd-even rule would punch holes in the clip where
        // two of them meet.
        eyePath.setFillRule(Qt::WindingFill);

        if (style == EyeStyle::Pixel) {
            painter.setPen(Qt::NoPen);
            for (const PixelEyeCell& cell : pixelEyeCells(eye)) {
                QColor color = l.scleraColor;
                if (cell.edge)
                    color = l.lineColor;
                else if (pixelShut)
                    color = cell.middle ? l.lineColor : l.lidColor;
                painter.setBrush(color);
                painter.drawRect(cell.rect());
                eyePath.addRect(cell.rect());
            }
            // Shut pixel eyes show no iris or pupil. The restore must match the save at the top of
            // the loop before moving on.
            if (pixelShut) {
                painter.restore();
                continue;
            }
        } else {
            eyePath.addPath(ellipsePath(QPointF(eye.cx, eye.cy), eye.rx, eye.ry));
            if (style == EyeStyle::Flatten) {
                // At full blink the eye keeps a height of 0.72 of the line thickness. With
                // thickness 4 and ry 20, flat is 0.072 and the height 2.88; at blink 0.5, sy is
                // 0.536.
                const double flat =
                    eye.ry < 1e-6
                        ? 0.0
                        : std::min(1.0, std::max(0.0, l.thickness) * 0.72 / (2.0 * eye.ry));
                const double sy = 1.0 - blink * (1.0 - flat);
                QTransform squash;
                squash.translate(eye.cx, eye.cy);
                squash.scale(1.0, sy);
                squash.translate(-eye.cx, -eye.cy);
                // The path is squashed rather than the painter, so the outline drawn later keeps
                // its full thickness, and the clip shrinks along with the eye.
                eyePath = squash.map(eyePath);
            }
            fillAndOutlinePath(painter, eyePath, l.scleraColor, QColor(), 0.0);
        }

        // This inner save confines the clip to iris, pupil and shine. The outline below needs it
        // gone, or its outer half would be cut off.
        painter.save();
        painter.setClipPath(eyePath, Qt::IntersectClip);
        painter.setPen(Qt::NoPen);
        if (style == EyeStyle::Pixel) {
            if (l.showIris && eyeColorShows(l.irisColor))
                painter.fillRect(QRectF(pupilCentre.x() - eye.irisRx, pupilCentre.y() - eye.irisRy,
                                        2.0 * eye.irisRx, 2.0 * eye.irisRy),
                                 l.irisColor);
            if (eyeColorShows(l.pupilColor))
                painter.fillRect(QRectF(pupilCentre.x() - eye.pupilRx,
                                        pupilCentre.y() - eye.pupilRy, 2.0 * eye.pupilRx,
                                        2.0 * eye.pupilRy),
                                 l.pupilColor);
            if (l.showShine && eyeColorShows(l.shineColor)) {
                const double s = 0.42 * std::min(eye.pupilRx, eye.pupilRy);
                const QPointF corner =
                    pupilCentre + QPointF(-0.35 * eye.pupilRx, -0.4 * eye.pupilRy) - QPointF(s, s);
                painter.fillRect(QRectF(corner, QSizeF(2.0 * s, 2.0 * s)), l.shineColor);
            }
        } else {
            if (l.showIris)
                fillAndOutlinePath(painter, ellipsePath(pupilCentre, eye.irisRx, eye.irisRy),
                                   l.irisColor, QColor(), 0.0);
            fillAndOutlinePath(painter, ellipsePath(pupilCentre, eye.pupilRx, eye.pupilRy),
                               l.pupilColor, QColor(), 0.0);
            if (l.showShine) {
                const double radius = std::max(0.05, 0.38 * std::min(eye.pupilRx, eye.pupilRy));
                const QPointF centre =
                    pupilCentre + QPointF(-0.32 * eye.pupilRx, -0.36 * eye.pupilRy);
                fillAndOutlinePath(painter, ellipsePath(centre, radius, radius), l.shineColor,
                                   QColor(), 0.0);
            }
        }
        painter.restore();

        if (style != EyeStyle::Pixel)
            fillAndOutlinePath(painter, eyePath, QColor(), l.lineColor, l.thickness);

        if (style == EyeStyle::Lids) {
            painter.save();
            QPainterPathStroker stroker;
            stroker.setWidth(l.thickness);
            stroker.setCapStyle(Qt::RoundCap);
            stroker.setJoinStyle(Qt::RoundJoin);
            // The lids may cover the eye and its outline but nothing beyond, so their large bodies
            // stay hidden outside it.
            QPainterPath lidClip = eyePath.united(stroker.createStroke(eyePath));
            painter.setClipPath(lidClip, Qt::IntersectClip);
            // Distance of an open lid's pivot from the eye's centre, allowing for half the outline
            // and the lid's sag. For a round eye of radius 20 and thickness 4, g is 6.2, c is 26.2
            // and overlap 1.4. The upper pivot then moves from cy - 26.2 at blink 0 to cy + 1.4 at
            // blink 1, and the lower one mirrors it, so the closed lids overlap. The upper lid is
            // painted last and lies on top.
            const double g =
                std::max(0.0, l.thickness) * 0.5 + 0.16 * std::min(eye.rx, eye.ry) + 1.0;
            const double c = eye.ry + std::max(0.0, g);
            paintLid(painter, generatedLidShape(eye, false, 0.0),
                     QPointF(eye.cx, eye.cy + c - blink * (c + overlap)), l);
            paintLid(painter, generatedLidShape(eye, true, 0.0),
                     QPointF(eye.cx, eye.cy - c + blink * (c + overlap)), l);
            painter.restore();
        }
        painter.restore();
    }
    painter.restore();
}
