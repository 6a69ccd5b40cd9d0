/*
 * Turns an eye design into an animated clip: a single figure whose segments carry filled strokes,
 * plus morph channels that store differences from the open, level rest pose. buildGeneratedEyeClip
 * drives it all: it lays the eyes out in a square, adds eye, look pivot, pupil and, for the Lids
 * style, lid segments, and collects blink and lid changes in EyeClipChannels as it goes. The
 * stroke and delta helpers feed it, and a delta refers to its stroke and segment by id, so the ids
 * used on both sides must agree. The finished figure and channels are copied into one frame on one
 * layer, which replaces whatever layers the clip had.
 */
#include "face/generated_eye_clip.h"

#include "geometry/stroke_model.h"
#include "model/figure.h"
#include "model/frame.h"
#include "model/gradient.h"
#include "model/group.h"
#include "model/layer.h"
#include "model/segment.h"

#include <algorithm>
#include <cmath>

namespace {

// The eye drawing's ink box: the layout square scaled to 1024 units.
constexpr double kEyeBox = 1024.0;
// The radius, in the pupil's 1024 box, that the largest pupil or iris half axis gets.
constexpr double kPupilBoxRadius = 430.08;

// Puts the handles at one third and two thirds of the way, which makes the cubic a straight line
// run at even speed: from (0, 0) to (9, 0) they sit at x = 3 and x = 6.
ThickCubic eyeClipStraightSpan(const QPointF& a, const QPointF& b)
{
    ThickCubic span;
    span.p0 = a;
    span.cp1 = a + (b - a) / 3.0;
    span.cp2 = a + (b - a) * 2.0 / 3.0;
    span.p3 = b;
    return span;
}

// Scales about the origin, so positions and sizes change together. The list is taken by value and
// the caller's spans stay as they were.
std::vector<ThickCubic> scaledSpans(std::vector<ThickCubic> spans, double factor)
{
    for (ThickCubic& s : spans) {
        s.p0 *= factor;
        s.cp1 *= factor;
        s.cp2 *= factor;
        s.p3 *= factor;
    }
    return spans;
}

// The floor of 0.5 on both half axes keeps a vanishing iris or pupil from collapsing into a point
// or a line.
std::vector<ThickCubic> ellipseAbout(const QPointF& centre, double rx, double ry)
{
    return eyeEllipseSpans(centre, std::max(0.5, rx), std::max(0.5, ry));
}

// The location is the offset from the parent's end to this segment's end; a parent of -1 marks the
// root. It has to be set before setLengthAndAngle, which takes no arguments and works from what
// the segment already holds.
Segment eyeClipSegment(int id, int parent, const QPointF& location)
{
    Segment segment;
    segment.id = id;
    segment.parent = parent;
    segment.location = location;
    segment.thickness = 0.0;
    segment.setLengthAndAngle();
    return segment;
}

// The box is in the strokes' own units, while start and end are fractions of it: (0.5, 0) to (0.5,
// 1) runs the bone down the middle from top to bottom.
void makeInkSegment(Segment& segment, const QSizeF& box, const QPointF& start, const QPointF& end)
{
    segment.inkLocalSpace = true;
    segment.inkRestBounds = QRectF(QPointF(0.0, 0.0), box);
    segment.imageStartPoint = start;
    segment.imageEndPoint = end;
}

// Signed differences, so adding them to the first colour gives the second. From (255, 252, 246) to
// (214, 156, 128) they are -41, -96 and -118, with alpha unchanged when both are opaque.
MorphColorDelta colorChange(const QColor& from, const QColor& to)
{
    MorphColorDelta d;
    d.red = to.red() - from.red();
    d.green = to.green() - from.green();
    d.blue = to.blue() - from.blue();
    d.alpha = to.alpha() - from.alpha();
    return d;
}

// Changes the fill and leaves the outline alone: cubicCount states how many spans the stroke has,
// but no cubic deltas are added. The single stop at position 0 is enough because makeEyeStroke
// gives its strokes solid fills.
MorphStrokeDelta fillChangeDelta(const QString& id, int cubicCount, const MorphColorDelta& change)
{
    MorphStrokeDelta delta;
    delta.id = id;
    delta.cubicCount = cubicCount;
    MorphGradientStopDelta stop;
    stop.position = 0.0;
    stop.color = change;
    delta.fillGradient.stops.push_back(stop);
    delta.fillGradient.angle = 0.0;
    return delta;
}

// What the clip holds per channel while it is built.
struct EyeClipChannels
{
    // One list per channel, shared by both eyes of a pair, so that one channel value moves them
    // together. A list that stays empty yields no channel.
    std::vector<MorphSegmentDelta> blink;
    std::vector<MorphSegmentDelta> upperLid;
    std::vector<MorphSegmentDelta> lowerLid;
    std::vector<MorphSegmentDelta> angleDown;
    std::vector<MorphSegmentDelta> angleUp;
};

} // namespace

// A closed, solidly filled outline. Negative widths become 0, and the iris, pupil, shine and pixel
// cells pass 0 because their fill alone makes the shape.
DrawingStroke makeEyeStroke(const QString& id, const std::vector<ThickCubic>& spans,
                            const QColor& line, const QColor& fill, double width)
{
    DrawingStroke stroke;
    stroke.id = id;
    stroke.curves = spans;
    stroke.color = line;
    stroke.hasColor = true;
    stroke.thickness = std::max(0.0, width);
    stroke.hasThickness = true;
    stroke.filled = true;
    stroke.closed = true;
    stroke.fillGradient = GradientData::solid(fill);
    stroke.hasFillGradient = true;
    stroke.fillPaintMode = FillPaintSolid;
    stroke.hasFillPaintMode = true;
    return stroke;
}

// Runs clockwise on screen from the top left corner, each span starting where the last one ended.
// The result has four spans, the count the pixel blink deltas rely on.
std::vector<ThickCubic> rectangleSpans(const QRectF& rect)
{
    return {
        eyeClipStraightSpan(rect.topLeft(), rect.topRight()),
        eyeClipStraightSpan(rect.topRight(), rect.bottomRight()),
        eyeClipStraightSpan(rect.bottomRight(), rect.bottomLeft()),
        eyeClipStraightSpan(rect.bottomLeft(), rect.topLeft()),
    };
}

// Pairs the spans by index, so both outlines must list theirs in the same order and from the same
// starting point; spans beyond the shorter list are ignored. End points are stored as plain
// offsets, handles as changes of angle and length.
MorphStrokeDelta eyeStrokeDelta(const QString& id, const std::vector<ThickCubic>& base,
                                const std::vector<ThickCubic>& target)
{
    MorphStrokeDelta delta;
    delta.id = id;
    const std::size_t count = std::min(base.size(), target.size());
    delta.cubicCount = std::int32_t(count);
    for (std::size_t k = 0; k < count; ++k) {
        const ThickCubic& a = base[k];
        const ThickCubic& b = target[k];
        MorphCubicDelta c;
        c.p0 = b.p0 - a.p0;
        c.p3 = b.p3 - a.p3;
        double angleA = 0.0, lengthA = 0.0, angleB = 0.0, lengthB = 0.0;
        // Handles are measured against the span's own chord, p0 to p3 for the first and p3 to p0
        // for the second, so a handle's change is kept apart from the movement of the end points.
        thickCubicHandlePolar(a.cp1 - a.p0, a.p3 - a.p0, angleA, lengthA);
        thickCubicHandlePolar(b.cp1 - b.p0, b.p3 - b.p0, angleB, lengthB);
        c.cp1Angle = shortestAngleDelta(angleA, angleB);
        c.cp1Length = lengthB - lengthA;
        thickCubicHandlePolar(a.cp2 - a.p3, a.p0 - a.p3, angleA, lengthA);
        thickCubicHandlePolar(b.cp2 - b.p3, b.p0 - b.p3, angleB, lengthB);
        c.cp2Angle = shortestAngleDelta(angleA, angleB);
        c.cp2Length = lengthB - lengthA;
        delta.cubics.push_back(c);
    }
    return delta;
}

void addEyeMorphStop(MorphChannel& channel, double position, int figureId,
                     const std::vector<MorphSegmentDelta>& segments)
{
    if (segments.empty())
        return;
    MorphStop stop;
    stop.position = position;
    MorphFigureDelta figure;
    figure.id = figureId;
    figure.segments = segments;
    stop.target.figures.push_back(figure);
    channel.stops.push_back(stop);
    // Keeps the stops in rising position whatever order they are added in; stops at equal
    // positions stay in the order they were added.
    std::stable_sort(
        channel.stops.begin(), channel.stops.end(),
        [](const MorphStop& a, const MorphStop& b) { return a.position < b.position; });
}

// Builds a channel from 0 to 1 with one stop, at 1. The rest pose at 0 needs no stop because the
// segments already hold it. With no deltas no channel is added, which is why the Flatten and Pixel
// styles get no lid channels.
void addEyeMorphChannel(Frame& drawing, const QString& name, int figureId,
                        const std::vector<MorphSegmentDelta>& segments)
{
    if (segments.empty())
        return;
    MorphChannel channel;
    channel.name = name;
    channel.minimum = 0.0;
    channel.maximum = 1.0;
    addEyeMorphStop(channel, 1.0, figureId, segments);
    drawing.morphChannels.push_back(channel);
}

void buildGeneratedEyeClip(Group& clip, int figureId, double size, EyeStyle style,
                           const GeneratedEyeLook& look, bool pair)
{
    // Works on a clamped copy, so the sizes below are derived from numbers in range and the
    // caller's look is untouched.
    GeneratedEyeLook l = look;
    l.clampSettings();
    const double length = std::max(1.0, size);
    // The layout square never gets smaller than 1024 units. r converts lengths at the requested
    // size into layout units: a size of 256 gives a unit of 1024 and r = 4, while sizes from 1024
    // up give r = 1.
    const double unit = std::max(kEyeBox, length);
    const double r = unit / length;
    const double lidWidth = std::max(0.0, l.thickness * unit / 100.0);
    // How far a shut lid passes the midline. With thickness 1.5 and r = 4 it is the larger of 2.1
    // and 3, so 3.
    const double overlap = std::max(0.35 * l.thickness * r, 0.75 * r);
    // Takes layout units to the fixed 1024 box that holds the sclera. A unit of 2048 gives 0.5.
    const double cz = kEyeBox / unit;
    const EyeLayout layout =
        layoutGeneratedEyes(l, pair ? EyePlacement::Pair : EyePlacement::Single, unit);

    Figure figure;
    figure.id = figureId;
    // Centres the layout square on the clip's origin: the root bone starts at its top middle and
    // ends at its bottom middle.
    figure.location = QPointF(0.0, -unit / 2.0);

    EyeClipChannels channels;
    std::vector<int> lookTargets;

    for (std::size_t i = 0; i < layout.eyes.size(); ++i) {
        const EyeGeometry& eye = layout.eyes[i];
        // Ids step by ten per eye: the first eye uses 1 to 7 and the second 11 to 17. Deltas and
        // look targets refer to these numbers, so a new segment needs a free offset below 10.
        const int base = 10 * int(i);
        const int eyeId = base + 1;
        const QString eyeText = QString::number(eyeId);

        // The eye: sclera (or cells), clipping what hangs from it.
        Segment eyeSegment = eyeClipSegment(eyeId, -1, QPointF(0.0, unit));
        eyeSegment.clipsChildren = true;
        MorphSegmentDelta eyeBlink;
        eyeBlink.id = eyeId;
        if (style == EyeStyle::Pixel) {
            // Cells keep their layout coordinates, so the box is the full unit and not the 1024
            // box used for the sclera.
            makeInkSegment(eyeSegment, QSizeF(unit, unit), QPointF(0.5, 0.0), QPointF(0.5, 1.0));
            const std::vector<PixelEyeCell> cells = pixelEyeCells(eye);
            for (std::size_t k = 0; k < cells.size(); ++k) {
                const PixelEyeCell& cell = cells[k];
                const QColor open = cell.edge ? l.lineColor : l.scleraColor;
                // Shut, the cells take the lid colour with a line across the middle. Edge cells
                // have the line colour in both states, so their change is zero and no delta is
                // stored for them.
                const QColor shut = (cell.edge || cell.middle) ? l.lineColor : l.lidColor;
                const QString id = QStringLiteral("px-%1-%2").arg(eyeId).arg(k);
                eyeSegment.drawingStrokes.push_back(
                    makeEyeStroke(id, rectangleSpans(cell.rect()), l.lineColor, open, 0.0));
                const MorphColorDelta change = colorChange(open, shut);
                if (!change.isZero())
                    eyeBlink.strokes.push_back(fillChangeDelta(id, 4, change));
            }
        } else {
            makeInkSegment(eyeSegment, QSizeF(kEyeBox, kEyeBox), QPointF(0.5, 0.0),
                           QPointF(0.5, 1.0));
            eyeSegment.clipMaskMode = 1;
            const std::vector<ThickCubic> sclera =
                scaledSpans(eyeEllipseSpans(QPointF(eye.cx, eye.cy), eye.rx, eye.ry), cz);
            const double scleraWidth = l.thickness * kEyeBox / 100.0;
            eyeSegment.drawingStrokes.push_back(makeEyeStroke(QStringLiteral("sclera-") + eyeText,
                                                              sclera, l.lineColor, l.scleraColor,
                                                              scleraWidth));
            if (style == EyeStyle::Flatten) {
                const double cyb = eye.cy * cz;
                for (const DrawingStroke& stroke : eyeSegment.drawingStrokes) {
                    if (stroke.id.isEmpty())
                        continue;
                    // Largest vertical distance of a control point from the eye's midline, which
                    // sets how far the outline must be squashed.
                    double reach = 0.0;
                    for (const ThickCubic& s : stroke.curves)
                        for (const QPointF& p : {s.p0, s.cp1, s.cp2, s.p3})
                            reach = std::max(reach, std::fabs(p.y() - cyb));
                    // Leaves a flat shape 0.72 of the outline width high: a width of 15.36 and a
                    // reach of 400 give about 0.0138, and 800 times that is about 11. The cap at 1
                    // keeps a thin shape from growing, and a reach near zero skips the division.
                    const double squash =
                        reach < 1e-6
                            ? 0.0
                            : std::min(1.0, std::max(0.0, stroke.thickness) * 0.72 / (2.0 * reach));
                    std::vector<ThickCubic> flat = stroke.curves;
                    for (ThickCubic& s : flat)
                        for (QPointF* p : {&s.p0, &s.cp1, &s.cp2, &s.p3})
                            p->setY(cyb + (p->y() - cyb) * squash);
                    eyeBlink.strokes.push_back(eyeStrokeDelta(stroke.id, stroke.curves, flat));
                }
            }
        }
        // The segment is copied into the figure here, so its strokes and flags have to be complete
        // by this point. Parents are added before their children.
        figure.segments.push_back(eyeSegment);
        if (!eyeBlink.strokes.empty())
            channels.blink.push_back(eyeBlink);

        // The look pivot ends at the eye centre; the pupils hang from it.
        const int pivotId = base + 2;
        // The eye bone ends at the bottom middle of the square, so the offset goes back up from
        // there. With a unit of 1024 and an eye at (512, 512) it is (0, -512).
        figure.segments.push_back(
            eyeClipSegment(pivotId, eyeId, QPointF(eye.cx - unit / 2.0, eye.cy - unit)));
        lookTargets.push_back(pivotId);

        const int pupilId = base + 3;
        Segment pupil = eyeClipSegment(pupilId, pivotId, QPointF());
        pupil.clipToParent = true;
        double reach = 0.0;
        if (style == EyeStyle::Pixel) {
            // The box covers the larger of iris and pupil on each axis, even when the iris is
            // hidden, and stays in layout units.
            const double ax = std::max(eye.irisRx, eye.pupilRx);
            const double ay = std::max(eye.irisRy, eye.pupilRy);
            const QSizeF box(std::max(0.5, 2.0 * ax), std::max(0.5, 2.0 * ay));
            makeInkSegment(pupil, box, QPointF(0.5, 0.5), QPointF(0.5, 1.0));
            const QPointF c(box.width() / 2.0, box.height() / 2.0);
            if (l.showIris)
                pupil.drawingStrokes.push_back(
                    makeEyeStroke(QStringLiteral("iris-") + eyeText,
                                  rectangleSpans(QRectF(c - QPointF(eye.irisRx, eye.irisRy),
                                                        c + QPointF(eye.irisRx, eye.irisRy))),
                                  l.irisColor, l.irisColor, 0.0));
            pupil.drawingStrokes.push_back(
                makeEyeStroke(QStringLiteral("pupil-") + eyeText,
                              rectangleSpans(QRectF(c - QPointF(eye.pupilRx, eye.pupilRy),
                                                    c + QPointF(eye.pupilRx, eye.pupilRy))),
                              l.pupilColor, l.pupilColor, 0.0));
            if (l.showShine) {
                const double s = std::max(0.05, 0.38 * std::min(eye.pupilRx, eye.pupilRy));
                const QPointF corner =
                    c + QPointF(-0.32 * eye.pupilRx, -0.36 * eye.pupilRy) - QPointF(s, s);
                pupil.drawingStrokes.push_back(
                    makeEyeStroke(QStringLiteral("shine-") + eyeText,
                                  rectangleSpans(QRectF(corner, QSizeF(2.0 * s, 2.0 * s))),
                                  l.shineColor, l.shineColor, 0.0));
            }
            reach = box.height() / 2.0;
        } else {
            // Fits the largest half axis shown to kPupilBoxRadius, so small pupils are also drawn
            // at full detail in the 1024 box. A hidden iris does not count, and the 0.05 floor
            // keeps the division for k finite.
            double radius = std::max(eye.pupilRx, eye.pupilRy);
            if (l.showIris)
                radius = std::max({radius, eye.irisRx, eye.irisRy});
            radius = std::max(radius, 0.05);
            const double k = kPupilBoxRadius / radius;
            makeInkSegment(pupil, QSizeF(kEyeBox, kEyeBox), QPointF(0.5, 0.5), QPointF(0.5, 1.0));
            const QPointF c(kEyeBox / 2.0, kEyeBox / 2.0);
            if (l.showIris)
                pupil.drawingStrokes.push_back(
                    makeEyeStroke(QStringLiteral("iris-") + eyeText,
                                  ellipseAbout(c, k * eye.irisRx, k * eye.irisRy), l.irisColor,
                                  l.irisColor, 0.0));
            pupil.drawingStrokes.push_back(
                makeEyeStroke(QStringLiteral("pupil-") + eyeText,
                              ellipseAbout(c, k * eye.pupilRx, k * eye.pupilRy), l.pupilColor,
                              l.pupilColor, 0.0));
            if (l.showShine) {
                const double s =
                    std::max(0.5, k * std::max(0.05, 0.38 * std::min(eye.pupilRx, eye.pupilRy)));
                const QPointF centre = c + k * QPointF(-0.32 * eye.pupilRx, -0.36 * eye.pupilRy);
                pupil.drawingStrokes.push_back(makeEyeStroke(QStringLiteral("shine-") + eyeText,
                                                             eyeEllipseSpans(centre, s, s),
                                                             l.shineColor, l.shineColor, 0.0));
            }
            // Length of half the box in layout units, which undoes the scaling by k. A radius of
            // 100 gives k = 4.3008 and a reach of about 119.05, and 512 / 119.05 is 4.3008 again.
            reach = radius * (kEyeBox / 2.0) / kPupilBoxRadius;
        }
        // The bone runs from the eye centre straight down to the box's bottom edge. Length and
        // angle are set again because the segment was created with a zero location.
        pupil.location = QPointF(0.0, reach);
        pupil.setLengthAndAngle();
        // No lid covers a pixel eye, so the blink takes the alpha of iris, pupil and shine down to
        // zero, or the pupil would stay visible on the shut eye.
        if (style == EyeStyle::Pixel) {
            MorphSegmentDelta fade;
            fade.id = pupilId;
            for (const DrawingStroke& stroke : pupil.drawingStrokes) {
                if (stroke.id.isEmpty() || stroke.fillGradient.stops.empty())
                    continue;
                MorphColorDelta gone;
                gone.alpha = -stroke.fillGradient.stops.front().color.alpha();
                if (gone.isZero())
                    continue;
                fade.strokes.push_back(
                    fillChangeDelta(stroke.id, std::int32_t(stroke.curves.size()), gone));
            }
            if (!fade.strokes.empty())
                channels.blink.push_back(fade);
        }
        figure.segments.push_back(pupil);

        if (style != EyeStyle::Lids)
            continue;
        const double g =
            std::max(0.0, l.thickness * r) * 0.5 + 0.16 * std::min(eye.rx, eye.ry) + 1.0;
        // Distance from the midline at which an open lid's edge rests, beyond the eye's half
        // height by the gap g.
        const double reachC = eye.ry + std::max(0.0, g);
        // The lower lid is added before the upper one, although its ids are higher. d is the
        // direction away from the midline, -1 for up and 1 for down.
        for (bool upper : {false, true}) {
            const double d = upper ? -1.0 : 1.0;
            const int pivot = base + (upper ? 4 : 6);
            const int lidId = base + (upper ? 5 : 7);
            const GeneratedLidShape lid = generatedLidShape(eye, upper, 0.0);

            // Closing moves this pivot while the lid angle reshapes the lid's stroke, so the two
            // channels act on separate segments and can be combined.
            Segment lidPivot =
                eyeClipSegment(pivot, eyeId, QPointF(eye.cx - unit / 2.0, d * reachC - unit / 2.0));
            lidPivot.dontRotateChildren = true;
            figure.segments.push_back(lidPivot);

            Segment lidSegment = eyeClipSegment(lidId, pivot, lid.tipOffset);
            makeInkSegment(lidSegment, QSizeF(lid.width, lid.height), lid.pivotFraction,
                           lid.tipFraction);
            lidSegment.clipToParent = true;
            lidSegment.drawOver = true;
            lidSegment.ignoreFillOnly = true;
            const QString lidStrokeId = QStringLiteral("lid-%1").arg(lidId);
            lidSegment.drawingStrokes.push_back(
                makeEyeStroke(lidStrokeId, lid.spans, l.lineColor, l.lidColor, lidWidth));
            figure.segments.push_back(lidSegment);

            MorphSegmentDelta close;
            close.id = pivot;
            // Carries the lid back over the midline by the overlap. With reachC 400 and overlap 3
            // the upper edge moves from -400 to 3 and the lower from 400 to -3, so no gap opens
            // between them. The same delta goes into Blink and into the lid's own channel, which
            // lets one lid close alone.
            close.location = QPointF(0.0, -d * (overlap + reachC));
            channels.blink.push_back(close);
            (upper ? channels.upperLid : channels.lowerLid).push_back(close);

            // Both tilts are stored as differences from the level outline. Only the spans of the
            // tilted shapes are used; box, pivot and bone remain those of the level lid.
            MorphSegmentDelta down;
            down.id = lidId;
            down.strokes.push_back(
                eyeStrokeDelta(lidStrokeId, lid.spans, generatedLidShape(eye, upper, -1.0).spans));
            channels.angleDown.push_back(down);
            MorphSegmentDelta up;
            up.id = lidId;
            up.strokes.push_back(
                eyeStrokeDelta(lidStrokeId, lid.spans, generatedLidShape(eye, upper, 1.0).spans));
            channels.angleUp.push_back(up);
        }
    }

    Frame drawing;
    drawing.figures.push_back(figure);
    addEyeMorphChannel(drawing, QStringLiteral("Blink"), figureId, channels.blink);
    addEyeMorphChannel(drawing, QStringLiteral("Upper Lid"), figureId, channels.upperLid);
    addEyeMorphChannel(drawing, QStringLiteral("Lower Lid"), figureId, channels.lowerLid);
    // Built by hand because this channel runs from -1 to 1 with a stop at each end, and its rest
    // pose lies at 0 in the middle.
    if (!channels.angleDown.empty() || !channels.angleUp.empty()) {
        MorphChannel angle;
        angle.name = QStringLiteral("Lid Angle");
        angle.minimum = -1.0;
        angle.maximum = 1.0;
        addEyeMorphStop(angle, -1.0, figureId, channels.angleDown);
        addEyeMorphStop(angle, 1.0, figureId, channels.angleUp);
        drawing.morphChannels.push_back(angle);
    }

    Layer layer;
    layer.name = QStringLiteral("Layer 1");
    // Copies the frame, so the figure and all channels must be in it before this line.
    layer.frames[0] = drawing;

    clip.layers.clear();
    clip.layers.push_back(layer);
    clip.x = 0.0;
    clip.y = 0.0;
    // The clip takes the layout unit as its side, not the requested size: a size of 256 still
    // gives a clip of 1024 by 1024.
    clip.length = unit;
    clip.width = unit;
    clip.handleStart = QPointF(0.5, 0.0);
    clip.handleEnd = QPointF(0.5, 1.0);
    // The look pivots, one per eye, so that both pupils of a pair can follow the same look.
    clip.lookTargets = lookTargets;
    clip.name = QStringLiteral("Eyes");
}
