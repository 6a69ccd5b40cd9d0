/*
 * Turns a mouth pose and a look into strokes appended to a Segment, in one of several designs: a
 * parametric outline, contoured lips, a pixel staircase or a row of bars. The pose is first
 * adjusted by the look and then reduced to a half width, a rise above the mouth line and a drop
 * below it. Points are sampled from these at t from -1 (left corner) to 1 (right corner), with y
 * growing downward. Strokes are appended back to front, so fills come before tongue and teeth, and
 * the line comes last.
 */
#include "face/mouth_designs.h"

#include "face/mouth_strokes.h"
#include "model/segment.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// How far the upper lip rises per unit of open when not rounded: 4, up to 18 with upperLift 1.
double upperLiftBase(const GeneratedMouthLook& look)
{
    return 4.0 + 14.0 * std::clamp(look.upperLift, 0.0, 1.0);
}

// Limits the three values that the look adjustment leaves alone. The pose is taken by value, so
// the caller's copy stays as it was.
MouthPose clampedOwnValues(MouthPose pose)
{
    pose.tongue = std::clamp(pose.tongue, 0.0, 1.0);
    pose.press = std::clamp(pose.press, 0.0, 1.0);
    pose.lowerLip = std::clamp(pose.lowerLip, 0.0, 1.0);
    return pose;
}

// The draw functions pass the pose as it was before the look adjustment, so a look that scales
// open cannot switch a mouth between its shut and open drawing.
bool mouthIsShut(const MouthPose& ownPose)
{
    // A lower lip of 0.3 or more is also what makes the teeth show, so such a pose counts as open
    // even when open is 0.
    return ownPose.lowerLip < 0.3 && ownPose.open < 0.08;
}

// Draws a short stroke across the line at each inner point, square to the chord between its two
// neighbours. The end points have one neighbour and get no stitch, so nine points give at most
// seven stitches.
void addCrossStitches(Segment& segment, const QList<QPointF>& points, const MouthPen& pen,
                      double length)
{
    if (points.size() < 3)
        return;
    for (qsizetype k = 1; k + 1 < points.size(); ++k) {
        const QPointF d = points[k + 1] - points[k - 1];
        const double norm = std::hypot(d.x(), d.y());
        // Neighbours that coincide give no direction, and dividing by their distance would give
        // unusable points.
        if (norm < 1e-6)
            continue;
        // Swapping the components and negating one turns the chord by 90 degrees. For d = (10, 0)
        // and length 9 this is (0, 4.5), so the stitch reaches 4.5 to either side of the point.
        const QPointF across = QPointF(-d.y(), d.x()) / norm * (length / 2.0);
        addMouthLineStroke(segment, {points[k] - across, points[k] + across}, pen,
                           0.7 * pen.thickness);
    }
}

// Adds thin creases beside the corners of a smiling mouth and a short line below an open one. The
// caller says whether the open drawing was used, because the adjusted pose alone does not tell.
void addMouthAccents(Segment& segment, const MouthGeometry& g, bool open, const MouthPen& pen)
{
    const double width = 0.6 * pen.thickness;
    const double smile = g.pose.smile;
    if (smile > 0.2) {
        // Creases appear at 60% size just above smile 0.2 and reach full size at 0.7. A smile of
        // 0.45 gives 0.6 + 0.4 * 0.5 = 0.8.
        const double k = 0.6 + 0.4 * std::min(2.0 * (smile - 0.2), 1.0);
        const double s = k * g.scale;
        const double hw = g.halfWidth;
        const double leftY = g.curve(-1.0) * g.scale;
        const double rightY = g.curve(1.0) * g.scale;
        addMouthLineStroke(segment,
                           {QPointF(-hw - 2.0 * s, leftY - 4.5 * s),
                            QPointF(-hw - 4.5 * s, leftY - 0.5 * s),
                            QPointF(-hw - 2.5 * s, leftY + 3.5 * s)},
                           pen, width);
        addMouthLineStroke(segment,
                           {QPointF(hw + 2.0 * s, rightY - 4.5 * s),
                            QPointF(hw + 4.5 * s, rightY - 0.5 * s),
                            QPointF(hw + 2.5 * s, rightY + 3.5 * s)},
                           pen, width);
    }
    if (open && g.pose.open > 0.25) {
        QList<QPointF> under;
        // Three points that run parallel to the middle of the jaw, 6 scaled units below it.
        for (double t : {-0.25, 0.0, 0.25})
            under.append(QPointF(t * g.halfWidth, g.jaw(t) + 6.0 * g.scale));
        addMouthLineStroke(segment, under, pen, width);
    }
}

// Places count triangles side by side between t = -span and span, with their bases on the lip and
// their tips pointing into the opening. Both tooth rows of an open Grimfang mouth come from here.
void buildToothRow(Segment& segment, const MouthGeometry& g, int count, bool upperRow, double span,
                   double maxHeight, double fraction, const QColor& color)
{
    // Tooth width in units of t. Five teeth over a span of 0.86 are 0.344 wide each, so the first
    // runs from -0.86 to -0.516.
    const double e = 2.0 * span / count;
    for (int i = 0; i < count; ++i) {
        const double left = i * e - span;
        const double middle = left + e / 2.0;
        const double right = left + e;
        const double gap = std::max(g.jaw(middle) - g.upper(middle), 0.0);
        // The height follows the opening at the tooth's middle up to a cap. With a gap of 20,
        // fraction 0.5, maxHeight 10 and scale 1.05 it is min(10, 10.5) = 10.
        const double h = std::min(gap * fraction, maxHeight * g.scale);
        // Teeth too small to read are left out. The gap narrows towards the corners, so the outer
        // teeth vanish first as the mouth closes.
        if (h < 0.75)
            continue;
        QList<QPointF> tooth;
        if (upperRow)
            tooth = {QPointF(left * g.halfWidth, g.upper(left)),
                     QPointF(middle * g.halfWidth, g.upper(middle) + h),
                     QPointF(right * g.halfWidth, g.upper(right))};
        else
            tooth = {QPointF(left * g.halfWidth, g.jaw(left)),
                     QPointF(middle * g.halfWidth, g.jaw(middle) - h),
                     QPointF(right * g.halfWidth, g.jaw(right))};
        addFilledMouthShape(segment, tooth, color, true);
    }
}

// The half width, rise and drop that the grid designs (Pixel, LED) share.
struct GridMouthMeasures
{
    MouthPose pose; // adjusted
    double halfWidth = 0.0;
    // Rise and drop are the distances from the mouth line at t = 0; the designs shrink them
    // towards the corners.
    double rise = 0.0;
    double drop = 0.0;

    double curve(double t) const
    {
        return mouthLineCurve(t, pose.smile, pose.smirk, pose.round, pose.press);
    }
};

// Uses the same formulas as drawParametricMouth with all style factors at 1. A change to one set
// of formulas needs the same change in the other to keep the designs in step.
GridMouthMeasures gridMouthMeasures(const GeneratedMouthLook& look, const MouthPose& pose)
{
    GridMouthMeasures m;
    m.pose = clampedOwnValues(adjustedMouthPose(pose, look));
    const MouthPose& p = m.pose;
    const double lift = upperLiftBase(look);
    // Starts from 34 and lets wide stretch it while press and round narrow it. Wide 1 alone gives
    // 51, round 1 alone 19.72.
    m.halfWidth = (1.0 + 0.5 * p.wide) * (1.0 - 0.12 * p.press) * (1.0 - 0.42 * p.round) * 34.0;
    // Round blends the look's lift towards 18. With a lift of 4, round 0.5 and open 1 the rise is
    // 11. The lowerLip term does not depend on open, so a tucked lip still leaves room above the
    // line.
    m.rise = ((18.0 - lift) * p.round + lift) * p.open + 4.0 * p.lowerLip;
    // A fully raised lower lip keeps a quarter of the drop: open 0.2 with round 0 falls from 4.4
    // to 1.1.
    m.drop = (1.0 - 0.75 * p.lowerLip) * (22.0 - 4.0 * p.round) * p.open;
    return m;
}

// Traces columns first to last, both included, as one closed staircase: along the tops from left
// to right, then back along the bottoms. Columns are 6 wide and x0 is the left edge of column 0,
// even when first is larger. Equal neighbouring heights would repeat a point, which the append
// helper skips.
QList<QPointF> pixelColumnOutline(int first, int last, double x0, const std::vector<double>& tops,
                                  const std::vector<double>& bottoms)
{
    QList<QPointF> points;
    for (int i = first; i <= last; ++i) {
        appendPointUnlessRepeated(points, QPointF(x0 + 6.0 * i, tops[i]));
        appendPointUnlessRepeated(points, QPointF(x0 + 6.0 * (i + 1), tops[i]));
    }
    for (int j = last; j >= first; --j) {
        appendPointUnlessRepeated(points, QPointF(x0 + 6.0 * (j + 1), bottoms[j]));
        appendPointUnlessRepeated(points, QPointF(x0 + 6.0 * j, bottoms[j]));
    }
    return points;
}

} // namespace

// The result is not scaled, unlike halfWidth, lift and jawDrop, which already contain the scale.
// Code that places points must multiply it by scale, as upper and jaw do.
double MouthGeometry::curve(double t) const
{
    return mouthLineCurve(t, pose.smile, pose.smirk, pose.round, pose.press);
}

double MouthGeometry::upper(double t) const
{
    // Half an ellipse above the mouth line: the full lift at t = 0 and none at the corners. The
    // max keeps the root valid if t lands slightly outside -1..1.
    return curve(t) * scale - std::sqrt(std::max(1.0 - t * t, 0.0)) * lift;
}

double MouthGeometry::jaw(double t) const
{
    const double r = std::sqrt(std::max(1.0 - t * t, 0.0));
    // Squareness blends the round profile r into the straight one, 1 - |t|. At t = 0.5 the jaw
    // drops by 0.866 of jawDrop when round and by 0.5 when fully square. Both profiles are 1 at
    // the middle and 0 at the corners, so depth and corners do not move.
    return ((1.0 - std::fabs(t) - r) * squareness + r) * jawDrop + curve(t) * scale;
}

// Styles without a case, Stitched among them, keep the defaults of MouthShapeParams.
MouthShapeParams parametricMouthParams(int style)
{
    MouthShapeParams p;
    switch (style) {
    case GeneratedMouthBean:
        p.smileScale = 0.85;
        p.outlinePoints = 10;
        break;
    case GeneratedMouthToothy:
        p.forceTeeth = true;
        p.forceTongue = true;
        break;
    case GeneratedMouthGrimfang:
        p.scale = 1.05;
        p.liftScale = 1.15;
        p.jawScale = 1.1;
        p.forceTongue = true;
        break;
    case GeneratedMouthTriangle:
        p.outlinePoints = 16;
        // Scale also multiplies lift and jaw, so the jaw factor here comes to 0.5 * 1.5 = 0.75.
        p.scale = 0.5;
        p.liftScale = 0.3;
        p.jawScale = 1.5;
        p.squareness = 1.0;
        p.tongueWidth = 0.45;
        p.tongueBase = 0.25;
        p.forceTongue = true;
        break;
    case GeneratedMouthBig:
        p.smileScale = 0.8;
        p.outlinePoints = 16;
        p.scale = 1.1;
        p.liftScale = 0.15;
        p.jawScale = 1.5;
        p.tongueWidth = 0.85;
        p.tongueBase = 0.38;
        p.forceTongue = true;
        break;
    default:
        break;
    }
    return p;
}

// Picks out the styles that need drawing steps of their own. Bean, Toothy and Big differ by their
// numbers alone and so count as Plain.
ParametricMouthMode parametricMouthMode(int style)
{
    switch (style) {
    case GeneratedMouthGrimfang:
        return ParametricMouthMode::Grimfang;
    case GeneratedMouthTriangle:
        return ParametricMouthMode::Triangle;
    case GeneratedMouthStitched:
        return ParametricMouthMode::Stitched;
    default:
        return ParametricMouthMode::Plain;
    }
}

// Draws a shut mouth as one open line and returns early. Otherwise it samples a closed outline and
// adds tongue, teeth and stitches as the style and pose ask.
void drawParametricMouth(Segment& segment, const MouthShapeParams& params, ParametricMouthMode mode,
                         const GeneratedMouthLook& look, const MouthPose& pose)
{
    MouthPen pen = mouthPenFromLook(look);
    const double lift = upperLiftBase(look);
    const double taper = std::clamp(look.taper, 0.0, 1.0);

    MouthGeometry g;
    g.pose = clampedOwnValues(adjustedMouthPose(pose, look, params.smileScale));
    const MouthPose& p = g.pose;
    g.scale = params.scale;
    g.squareness = params.squareness;
    g.halfWidth = params.scale * (1.0 - 0.12 * p.press) * (1.0 - 0.42 * p.round) * 34.0 *
                  (1.0 + 0.5 * p.wide);
    g.lift = params.scale * params.liftScale *
             (4.0 * p.lowerLip + ((18.0 - lift) * p.round + lift) * p.open);
    g.jawDrop = (1.0 - 0.75 * p.lowerLip) * (22.0 - 4.0 * p.round) * p.open * params.jawScale *
                params.scale;

    const bool showTeeth = pose.lowerLip >= 0.3 || params.forceTeeth;
    const bool showTongue = pose.tongue > 0.05 || params.forceTongue;

    if (mouthIsShut(pose)) {
        // Pressing thickens the line by up to 35%, so thickness 4 becomes 5.4 at press 1. The pen
        // itself is changed, so the stitches and accents below follow.
        pen.thickness *= 1.0 + 0.35 * p.press;
        const double w = pen.thickness;
        QList<QPointF> line;
        for (int k = 0; k <= 8; ++k) {
            const double t = -1.0 + 0.25 * k;
            line.append(QPointF(t * g.halfWidth, g.curve(t) * g.scale));
        }
        // The two fangs are centred at t = -0.4 and 0.4 and hang 7 scaled units. They are appended
        // before the line so that it covers their bases.
        if (mode == ParametricMouthMode::Grimfang) {
            for (double sign : {-1.0, 1.0}) {
                const double a = sign * 0.49;
                const double b = sign * 0.4;
                const double c = sign * 0.31;
                const QList<QPointF> fang{
                    QPointF(a * g.halfWidth, g.curve(a) * g.scale),
                    QPointF(b * g.halfWidth, 7.0 * g.scale + g.curve(b) * g.scale),
                    QPointF(c * g.halfWidth, g.curve(c) * g.scale)};
                segment.drawingStrokes.push_back(makeMouthStroke(
                    straightMouthCubics(mouthPointsToInk(segment, fang), true), pen.line,
                    look.teeth, true, StrokeBrushSettings(), 0.35 * w, true));
            }
        }
        std::vector<ThickCubic> spans = openMouthSplineCubics(mouthPointsToInk(segment, line));
        taperMouthCubics(spans, line, false, taper);
        segment.drawingStrokes.push_back(
            makeMouthStroke(spans, pen.line, pen.fill, false, look.brush, w, false));
        if (mode == ParametricMouthMode::Stitched)
            addCrossStitches(segment, line, pen, 9.0 * g.scale);
        if (look.accents)
            addMouthAccents(segment, g, false, pen);
        return;
    }

    const int n = std::max(params.outlinePoints, 3);
    QList<QPointF> outline;
    for (int k = 0; k < n; ++k) {
        // Angle 0 is the right corner. Since y grows downward, the first half turn follows the jaw
        // to the left corner and the second returns along the upper lip. With 16 points, k = 4 is
        // the jaw's middle and k = 12 the upper lip's.
        const double angle = 2.0 * std::numbers::pi * k / n;
        const double c = std::cos(angle);
        const double s = std::sin(angle);
        outline.append(QPointF(g.halfWidth * c, s >= 0.0 ? g.jaw(c) : g.upper(c)));
    }
    std::vector<ThickCubic> spans = closedMouthSplineCubics(mouthPointsToInk(segment, outline));

    // With tongue or teeth inside, the fill has to lie below them and the line above, which takes
    // two strokes. Otherwise a single stroke carries both.
    const bool layered = mode == ParametricMouthMode::Grimfang ||
                         mode == ParametricMouthMode::Triangle || showTeeth || showTongue;
    if (layered) {
        if (pen.fillVisible)
            segment.drawingStrokes.push_back(
                makeMouthStroke(spans, pen.fill, pen.fill, true, StrokeBrushSettings(), 0.5, true));
        if (showTongue) {
            const double tw = params.tongueWidth;
            // The share of the opening's height that the tongue fills at its middle. The default
            // base of 0.3 gives 0.85 at tongue 1, and Big's 0.38 gives 0.93, so the tip stays
            // below the upper lip.
            const double th = params.tongueBase + 0.55 * p.tongue;
            QList<QPointF> tongue;
            for (int k = 0; k <= 8; ++k) {
                const double u = -tw + k * tw / 4.0;
                tongue.append(QPointF(u * g.halfWidth, g.jaw(u)));
            }
            // Returns over the tongue's top from right to left. It starts at 0.75 of the width and
            // ends at -0.75, because at the full width the height is 0 and the points would repeat
            // the jaw's.
            for (int k = 0; k < 7; ++k) {
                const double u = 0.75 * tw - k * tw / 4.0;
                const double jaw = g.jaw(u);
                const double ratio = u / tw;
                tongue.append(QPointF(u * g.halfWidth,
                                      jaw - (jaw - g.upper(u)) * th *
                                                std::sqrt(std::max(1.0 - ratio * ratio, 0.0))));
            }
            addFilledMouthShape(segment, tongue, look.tongue, false);
        }
        if (mode == ParametricMouthMode::Grimfang) {
            buildToothRow(segment, g, 5, true, 0.86, 10.0, 0.5, look.teeth);
            buildToothRow(segment, g, 4, false, 0.7, 8.0, 0.35, look.teeth);
        } else if (showTeeth) {
            QList<QPointF> band;
            for (int k = 0; k <= 8; ++k) {
                const double t = -0.9 + 0.225 * k;
                band.append(QPointF(t * g.halfWidth, g.upper(t)));
            }
            for (int k = 0; k <= 8; ++k) {
                const double t = 0.9 - 0.225 * k;
                // The band is 7 scaled units deep but stops at the jaw, so the teeth do not stick
                // out of a barely open mouth.
                band.append(
                    QPointF(t * g.halfWidth, std::min(g.jaw(t), g.upper(t) + 7.0 * g.scale)));
            }
            addFilledMouthShape(segment, band, look.teeth, false);
        }
        // A single tooth right of the middle, between t = 0.3 and 0.54. It takes 45% of the gap up
        // to 4 units and is dropped below 0.75.
        if (mode == ParametricMouthMode::Triangle && p.open > 0.15) {
            const double b = std::min(0.45 * (g.jaw(0.42) - g.upper(0.42)), 4.0);
            if (b >= 0.75)
                addFilledMouthShape(segment,
                                    {QPointF(0.3 * g.halfWidth, g.upper(0.3)),
                                     QPointF(0.42 * g.halfWidth, g.upper(0.42) + b),
                                     QPointF(0.54 * g.halfWidth, g.upper(0.54))},
                                    look.teeth, true);
        }
        // Tapering changes the spans, so it comes after the fill stroke has been made from them.
        taperMouthCubics(spans, outline, true, taper);
        segment.drawingStrokes.push_back(
            makeMouthStroke(spans, pen.line, pen.fill, false, look.brush, pen.thickness, true));
    } else {
        taperMouthCubics(spans, outline, true, taper);
        segment.drawingStrokes.push_back(makeMouthStroke(spans, pen.line, pen.fill, pen.fillVisible,
                                                         look.brush, pen.thickness, true));
    }

    if (mode == ParametricMouthMode::Stitched) {
        QList<QPointF> top;
        QList<QPointF> bottom;
        for (int k = 0; k <= 8; ++k) {
            const double t = -1.0 + 0.25 * k;
            top.append(QPointF(t * g.halfWidth, g.upper(t)));
            bottom.append(QPointF(t * g.halfWidth, g.jaw(t)));
        }
        addCrossStitches(segment, top, pen, 9.0 * g.scale);
        addCrossStitches(segment, bottom, pen, 9.0 * g.scale);
    }
    if (look.accents)
        addMouthAccents(segment, g, true, pen);
}

// Lets the contour helpers draw the lips, then adds a highlight halfway between the outer and
// inner contours.
void drawCartoonLipsMouth(Segment& segment, const GeneratedMouthLook& look, const MouthPose& pose)
{
    const MouthPose adjusted = adjustedMouthPose(pose, look);
    QList<QPointF> outer;
    QList<QPointF> inner;
    buildMouthContours(adjusted, outer, inner, 1.7, 2.0);
    drawContourMouth(segment, outer, inner, adjusted, look);

    // Rounds the point count down to even. With 13 outer points m is 12, and the highlight joins
    // the midpoints at indexes 9 and 8. The check below keeps both contours within range.
    const qsizetype m = (outer.size() / 2) * 2;
    if (m < 4 || inner.size() < m)
        return;
    const QPointF from = (outer[m - 3] + inner[m - 3]) / 2.0;
    const QPointF to = (outer[m - 4] + inner[m - 4]) / 2.0;
    MouthPen shine = mouthPenFromLook(look);
    shine.line = QColor(255, 255, 255, 210);
    addMouthLineStroke(segment, {from, to}, shine, std::max(0.8 * look.thickness, 1.0));
}

// Snaps the mouth to columns 6 wide and cell edges 6 apart, then draws the columns as one
// staircase outline.
void drawPixelMouth(Segment& segment, const GeneratedMouthLook& look, const MouthPose& pose)
{
    const MouthPen pen = mouthPenFromLook(look);
    const GridMouthMeasures m = gridMouthMeasures(look, pose);
    // A half width of 34 gives round(11.33) = 11 columns, and x0 = -33 centres them. At least
    // three are kept so that the teeth, which skip both end columns, have one left.
    const int n = std::max(3, int(std::lround(2.0 * m.halfWidth / 6.0)));
    const double x0 = -3.0 * n;
    std::vector<double> tops(n);
    std::vector<double> bottoms(n);
    const bool shut = mouthIsShut(pose);
    for (int i = 0; i < n; ++i) {
        const double t = std::clamp((x0 + 6.0 * i + 3.0) / m.halfWidth, -1.0, 1.0);
        const double c = m.curve(t);
        if (shut) {
            // A shut mouth is one cell high. A curve value of 4 snaps to 6, so that column runs
            // from 3 to 9.
            const double q = 6.0 * std::round(c / 6.0);
            tops[i] = q - 3.0;
            bottoms[i] = q + 3.0;
        } else {
            const double r = std::sqrt(std::max(1.0 - t * t, 0.0));
            // Rounding outward keeps the cells from cutting into the opening: a top of -10 becomes
            // -12 and a bottom of 1.1 becomes 6. If both edges land on the same grid line, the max
            // below still leaves one cell.
            tops[i] = 6.0 * std::floor((c - m.rise * r) / 6.0);
            bottoms[i] = std::max(6.0 * std::ceil((c + m.drop * r) / 6.0), tops[i] + 6.0);
        }
    }
    const QList<QPointF> outline = pixelColumnOutline(0, n - 1, x0, tops, bottoms);
    if (shut) {
        addMouthPolygonStroke(segment, outline, pen.line, pen.line, 0.5);
        return;
    }
    if (pen.fillVisible)
        addMouthPolygonStroke(segment, outline, pen.fill, pen.fill, 0.5);
    if (m.pose.lowerLip >= 0.3 && n >= 3) {
        std::vector<double> teethBottoms(n);
        for (int i = 0; i < n; ++i)
            teethBottoms[i] = std::min(bottoms[i], tops[i] + 6.0);
        addMouthPolygonStroke(segment, pixelColumnOutline(1, n - 2, x0, tops, teethBottoms),
                              look.teeth, look.teeth, 0.5);
    }
    addMouthPolygonStroke(segment, outline, pen.line, QColor(), pen.thickness);
}

// Draws nine separate bars whose heights follow the opening in whole cells, like a level meter.
void drawLedMouth(Segment& segment, const GeneratedMouthLook& look, const MouthPose& pose)
{
    const MouthPen pen = mouthPenFromLook(look);
    const GridMouthMeasures m = gridMouthMeasures(look, pose);
    // For a half width of 34 the pitch is 7.56, a bar 4.68 wide and a cell 3.75 high.
    const double pitch = 2.0 * m.halfWidth / 9.0;
    const double barWidth = 0.62 * pitch;
    const double cell = 0.8 * barWidth;
    // A hidden fill or line borrows the other's colour, so the bars remain visible when one of the
    // two is switched off.
    const QColor lit = pen.fillVisible ? pen.fill : pen.line;
    const bool lineShows = pen.line.alpha() > 0;
    const QColor edge = lineShows ? pen.line : lit;
    const double edgeWidth = lineShows ? pen.thickness : 0.5;
    const bool shut = mouthIsShut(pose);
    for (int i = 0; i < 9; ++i) {
        // Bar centres lie symmetrically about 0 with bar 4 in the middle. The outer ones sit at t
        // = -8/9 and 8/9, short of the corners, so they still open a little.
        const double x = (i + 0.5) * pitch - m.halfWidth;
        const double t = x / m.halfWidth;
        const double c = m.curve(t);
        double centre = c;
        double height = cell;
        if (!shut) {
            const double r = std::sqrt(std::max(1.0 - t * t, 0.0));
            const double top = c - m.rise * r;
            const double bottom = c + m.drop * r;
            centre = (top + bottom) / 2.0;
            // An opening of 20 with cells of 3.75 rounds to 5 cells, 18.7 high. The bar stays
            // centred on the opening, and it is at least one cell high.
            height = cell * std::max(std::round((bottom - top) / cell), 1.0);
        }
        const double l = x - barWidth / 2.0;
        const double r = x + barWidth / 2.0;
        const double t0 = centre - height / 2.0;
        const double t1 = centre + height / 2.0;
        const QList<QPointF> corners{QPointF(l, t0), QPointF(r, t0), QPointF(r, t1),
                                     QPointF(l, t1)};
        DrawingStroke bar =
            makeMouthStroke(straightMouthCubics(mouthPointsToInk(segment, corners), true), edge,
                            lit, true, StrokeBrushSettings(), edgeWidth, true);
        // Mitred joins keep the corners of the bars sharp.
        bar.joinStyle = StrokeJoinMiter;
        segment.drawingStrokes.push_back(bar);
    }
}
