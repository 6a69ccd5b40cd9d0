/*
 * Bends a picture along a centre line by building a textured triangle grid. The centre line is
 * first resampled at even steps, which the point and tangent lookups depend on.
 * buildRubberImageMesh then lays rows across the picture's axis, places each on the line with a
 * width and a normal, turns the normals to one side, and joins neighbouring rows with triangles
 * sorted along the axis. appendRubberImageTriangles writes these out as a vertex stream, split by
 * slab when there are several.
 */
#include "viewer/rubber_image_mesh.h"

#include "geometry/centerline_samples.h"
#include "geometry/rubber_centerline.h"
#include "platform/content_signature.h"

#include <QTransform>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

double rimLength(const QPointF& v)
{
    return std::hypot(v.x(), v.y());
}

double rimDot(const QPointF& a, const QPointF& b)
{
    return a.x() * b.x() + a.y() * b.y();
}

QPointF rimUnitOr(const QPointF& v, const QPointF& fallback)
{
    // Lengths below 1e-9 take the fallback, which avoids dividing by nearly zero.
    const double len = rimLength(v);
    return len < 1e-9 ? fallback : v / len;
}

double rimSignedArea(const RubberImageMeshVertex& a, const RubberImageMeshVertex& b,
                     const RubberImageMeshVertex& c)
{
    // The sign gives the winding, which the choice of diagonal compares. The float coordinates are
    // widened first so that the differences and products are formed in double.
    return 0.5 *
           ((double(b.x) - a.x) * (double(c.y) - a.y) - (double(c.x) - a.x) * (double(b.y) - a.y));
}

RubberImageMeshTriangle rimTriangle(const RubberImageMeshVertex& a, const RubberImageMeshVertex& b,
                                    const RubberImageMeshVertex& c)
{
    RubberImageMeshTriangle t;
    const RubberImageMeshVertex* v[3] = {&a, &b, &c};
    for (int k = 0; k < 3; ++k) {
        t.x[k] = v[k]->x;
        t.y[k] = v[k]->y;
        t.u[k] = v[k]->u;
        t.v[k] = v[k]->v;
    }
    // The mean position along the axis serves both as the sort key and as the test for which slab
    // a triangle belongs to.
    t.key = (a.along + b.along + c.along) / 3.0f;
    return t;
}

} // namespace

namespace RubberImageMeshing {

int resampledSegmentCount(double length)
{
    // About one segment for every two units: 100 gives 120, 500 gives 250 and 2000 gives 640.
    // Clamping before the cast keeps a huge length from overflowing int.
    const double half = std::trunc(0.5 * length);
    return static_cast<int>(std::clamp(half, 120.0, 640.0));
}

RubberCenterlineSamples resampleRubberCenterline(const CenterlineSamples& line, double length)
{
    RubberCenterlineSamples out;
    const std::vector<QPointF>& pts = line.points;
    const std::vector<double>& params = line.params;
    const std::size_t m = std::min(pts.size(), params.size());
    // The negated test also rejects NaN. The empty result makes buildRubberImageMesh return false.
    if (m < 2 || !(length > 1e-6))
        return out;
    out.length = length;
    const int n = resampledSegmentCount(length);
    out.points.reserve(static_cast<std::size_t>(n) + 1);
    for (int i = 0; i <= n; ++i) {
        const double f = static_cast<double>(i) / n;
        // Starts at the last segment because at f = 1 no parameter is greater. With parameters 0,
        // 0.4, 1 and f = 0.5, k is 2 and the weight is 0.1 / 0.6, a sixth of the way. The
        // parameters must ascend.
        std::size_t k = m - 1;
        for (std::size_t j = 1; j < m; ++j) {
            if (params[j] > f) {
                k = j;
                break;
            }
        }
        const double span = params[k] - params[k - 1];
        // Two equal parameters would divide by zero; the earlier point stands for both.
        if (std::abs(span) < 1e-12) {
            out.points.push_back(pts[k - 1]);
            continue;
        }
        const double w = std::clamp((f - params[k - 1]) / span, 0.0, 1.0);
        out.points.push_back(pts[k - 1] + (pts[k] - pts[k - 1]) * w);
    }
    out.startTangent = rimUnitOr(out.points[1] - out.points[0], QPointF(1.0, 0.0));
    out.endTangent = rimUnitOr(
        out.points[out.points.size() - 1] - out.points[out.points.size() - 2], QPointF(1.0, 0.0));
    return out;
}

RubberCenterlineSamples sampleRubberCenterlinePath(const QPainterPath& path)
{
    RubberCenterlineSamples out;
    if (path.isEmpty())
        return out;
    const double length = path.length();
    if (!(length > 1e-6))
        return out;
    out.length = length;
    const int n = resampledSegmentCount(length);
    // The percent of a QPainterPath is not linear in length where it has curves, so each arc
    // length is converted first. Without this the samples would bunch up and
    // rubberCenterlinePointAt would misplace points.
    auto at = [&path](double arc) { return path.pointAtPercent(path.percentAtLength(arc)); };
    for (int i = 0; i <= n; ++i)
        out.points.push_back(at(i * length / n));
    // The chord for the end tangents: length 1 gives 0.05, length 100 gives 0.25 and length 1000
    // gives 2.
    const double c = std::min(std::max(0.25, 0.002 * length), 0.05 * length);
    out.startTangent = rimUnitOr(at(c) - at(0.0), QPointF(1.0, 0.0));
    out.endTangent = rimUnitOr(at(length) - at(length - c), QPointF(1.0, 0.0));
    return out;
}

QPointF rubberCenterlinePointAt(const RubberCenterlineSamples& line, double arc)
{
    const std::size_t m = line.points.size();
    if (m == 0)
        return QPointF();
    if (m == 1 || !(line.length > 0.0))
        return line.points.front();
    // Relies on evenly spaced points. With 5 points over length 100, arc 60 gives x = 2.4, so
    // index 2 and weight 0.4. The weight is not clamped: arc 110 gives index 3 and weight 1.4,
    // continuing the last segment in a straight line.
    const double x = (static_cast<double>(m) - 1.0) * arc / line.length;
    const int index = std::clamp(static_cast<int>(std::floor(x)), 0, static_cast<int>(m) - 2);
    const double w = x - index;
    const QPointF a = line.points[static_cast<std::size_t>(index)];
    const QPointF b = line.points[static_cast<std::size_t>(index) + 1];
    return a + (b - a) * w;
}

bool rubberCenterlineTangentAt(const RubberCenterlineSamples& line, double c, QPointF& out)
{
    const double l = line.length;
    // Half the width of the difference: length 50 gives 1, length 1000 gives 2 and length 30000
    // gives 3. Near either end the difference is one-sided, so it does not reach past the line.
    const double h = std::max(std::max(std::min(0.02 * l, 2.0), 1e-4 * l), 1e-6);
    QPointF d;
    if (c <= h)
        d = rubberCenterlinePointAt(line, c + h) - rubberCenterlinePointAt(line, c);
    else if (c >= l - h)
        d = rubberCenterlinePointAt(line, c) - rubberCenterlinePointAt(line, c - h);
    else
        d = rubberCenterlinePointAt(line, c + h) - rubberCenterlinePointAt(line, c - h);
    // Coincident points give no direction, so an end tangent steps in. If that is zero too, the
    // function returns false and leaves out untouched.
    QPointF t =
        rimLength(d) < 1e-9 ? (c >= l ? line.endTangent : line.startTangent) : d / rimLength(d);
    if (rimLength(t) <= 1e-9)
        return false;
    out = t / rimLength(t);
    return true;
}

double rubberImageTaperAt(double b, double m, double e, double u)
{
    u = std::clamp(u, 0.0, 1.0);
    // The coefficients make a quartic that passes through b at 0, m at 0.5 and e at 1, with zero
    // slope at both ends. For b = 1, m = 0.5, e = 1 they are -8, 16 and -8, and the middle comes
    // to 1 - 2 + 2 - 0.5 = 0.5.
    const double a = 16.0 * m - 11.0 * b - 5.0 * e;
    const double d = 18.0 * b + 14.0 * e - 32.0 * m;
    const double u2 = u * u;
    return b + a * u2 + d * u2 * u + (e - b - d - a) * u2 * u2;
}

bool rubberImageCrossInterval(const QPointF& a, const QPointF& n, double w, double h, double& lo,
                              double& hi)
{
    // Finds the range of s for which a + n * s lies in the picture, by narrowing one interval per
    // axis. From (30, 20) along (0, 1) in a 100 by 50 picture it is -20 to 30, give or take the
    // tolerance.
    lo = -1e300;
    hi = 1e300;
    const double tol = 1e-9;
    auto axis = [&](double origin, double dir, double extent) {
        // A line parallel to this axis's edges never crosses them: it is inside for every s or for
        // none.
        if (std::abs(dir) <= tol)
            return origin >= -tol && origin <= extent + tol;
        const double s1 = (0.0 - origin) / dir;
        const double s2 = (extent - origin) / dir;
        lo = std::max(lo, std::min(s1, s2) - tol);
        hi = std::min(hi, std::max(s1, s2) + tol);
        return true;
    };
    if (!axis(a.x(), n.x(), w) || !axis(a.y(), n.y(), h))
        return false;
    // The interval is empty when the line misses the picture, and still unbounded when n is zero;
    // both fail.
    return hi >= lo && lo > -1e299 && hi < 1e299;
}

bool buildRubberImageMesh(const RubberImageMeshInput& in, const RubberCenterlineSamples& line,
                          const std::function<QPointF(const QPointF&)>& toDevice,
                          RubberImageMesh& mesh, std::uint64_t currentSignature)
{
    // Cleared first, so a caller never finds the previous mesh's triangles after a failure.
    mesh = RubberImageMesh();
    const double width = in.picture.width();
    const double height = in.picture.height();
    const QPointF a = in.imageEnd - in.imageStart;
    const double a2 = rimDot(a, a);
    if (!(a2 > 1e-6) || !(in.axisLength > 0.0) || line.points.size() < 2)
        return false;
    const double lineLength = line.length;

    // QTransform applies the last call to a point first: the axis is turned onto x, thickness
    // scales across it, the flips follow, and then the axis is turned back. Thickness and flips
    // must stay between the two axis rotations to act along and across the axis.
    QTransform t;
    t.translate(in.root.x(), in.root.y());
    t.rotate(in.rotation);
    t.scale(in.scale, in.scale);
    t.rotate(in.axisAngle);
    if (in.flippedH)
        t.scale(1.0, -1.0);
    if (in.flippedV) {
        // Mirrors about the middle of the axis: with a length of 100, x = 10 goes to 90.
        t.translate(in.axisLength / 2.0, 0.0);
        t.scale(-1.0, 1.0);
        t.translate(-in.axisLength / 2.0, 0.0);
    }
    t.scale(1.0, in.thickness);
    t.rotate(-in.axisAngle);

    // The picture's axis turned a quarter, of unit length when axisLength equals the distance
    // between the two image points. The t values are fractions along the axis, and s counts steps
    // of n across it.
    const QPointF n = QPointF(-a.y(), a.x()) / in.axisLength;
    double tMin = 1e300, tMax = -1e300, sMin = 1e300, sMax = -1e300;
    for (const QPointF corner :
         {QPointF(0.0, 0.0), QPointF(width, 0.0), QPointF(0.0, height), QPointF(width, height)}) {
        // The corners may lie beyond the axis ends: a picture 100 wide with its axis from x = 10
        // to x = 90 gives t from -0.125 to 1.125.
        const QPointF q = corner - in.imageStart;
        const double tc = rimDot(q, a) / a2;
        const double sc = rimDot(q, n);
        tMin = std::min(tMin, tc);
        tMax = std::max(tMax, tc);
        sMin = std::min(sMin, sc);
        sMax = std::max(sMax, sc);
    }
    if (!(tMax > tMin) || !(sMax > sMin))
        return false;
    mesh.tMin = tMin;
    mesh.tMax = tMax;
    mesh.sMin = sMin;
    mesh.sMax = sMax;

    // Resolution: a grid of about K cells shaped like the picture, and enough rows along a
    // long chain.
    const double cells = in.reduced ? 1800.0 : 5200.0;
    const double spacing = in.reduced ? 14.0 : 10.0;
    const int chainLo = in.reduced ? 16 : 24, chainHi = in.reduced ? 96 : 144;
    const int alongLo = in.reduced ? 12 : 18, alongHi = in.reduced ? 96 : 160;
    const int acrossLo = in.reduced ? 8 : 10, acrossHi = in.reduced ? 64 : 96;
    const double lengthAlong = std::max(in.axisLength * (tMax - tMin), 1e-6);
    const double crossWidth = std::max(sMax - sMin, 1e-6);
    const double aspect = lengthAlong / crossWidth;
    const double segLength = in.scale * in.axisLength;
    const double stretch = std::max(1.0, lineLength / std::max(1e-6, segLength));
    // Columns times rows comes to about the cell count: aspect 4 with 5200 cells gives 144 by 36.
    // A long line can raise the number of columns but not lower it: length 600, spacing 10 and
    // stretch 2 ask for 120.
    const int columns = static_cast<int>(std::lround(std::sqrt(aspect * cells)));
    const int rowsWanted = static_cast<int>(std::lround(std::sqrt(cells / aspect)));
    const int chainCount =
        std::clamp(static_cast<int>(std::ceil(lineLength / spacing * stretch)), chainLo, chainHi);
    mesh.nAlong =
        std::clamp(std::max(chainCount, std::clamp(columns, alongLo, alongHi)), alongLo, alongHi);
    mesh.nAcross = std::clamp(rowsWanted, acrossLo, acrossHi);
    const int nAlong = mesh.nAlong;
    const int nAcross = mesh.nAcross;

    // Values are folded in a fixed order, so an input that comes to affect the mesh has to be
    // folded here as well, or a change in it would pass for the same mesh.
    std::uint64_t sig = 1469598103934665603ULL;
    foldSignature(sig, static_cast<std::uint64_t>(static_cast<std::int64_t>(in.segmentId)));
    for (const QPointF& p : {in.imageStart, in.imageEnd, a, in.root, in.tip})
        foldSignaturePoint(sig, p);
    for (double v : {in.rotation, in.scale, in.axisAngle, in.axisLength, lineLength, tMin, tMax,
                     sMin, sMax, in.thickness, in.taperStart, in.taperMiddle, in.taperEnd})
        foldSignatureDouble(sig, v);
    foldSignature(sig, static_cast<std::uint64_t>(in.flippedH));
    foldSignature(sig, static_cast<std::uint64_t>(in.flippedV));
    foldSignature(sig, static_cast<std::uint64_t>(nAlong));
    foldSignature(sig, static_cast<std::uint64_t>(nAcross));
    foldSignature(sig, static_cast<std::uint64_t>(in.reduced));
    mesh.signature = sig;
    // On a match the mesh holds its ranges, counts and signature but no rows, vertices or
    // triangles; the caller has to keep those it already has. A current signature of 0 forces a
    // build.
    if (currentSignature != 0 && sig == currentSignature)
        return true;

    // Rows along the picture's axis, each laid across the centre line.
    mesh.rows.assign(static_cast<std::size_t>(nAlong) + 1, RubberImageMeshRow());
    std::vector<QPointF> rowStarts(static_cast<std::size_t>(nAlong) + 1);
    std::vector<double> rowU(static_cast<std::size_t>(nAlong) + 1, 0.0);
    for (int i = 0; i <= nAlong; ++i) {
        RubberImageMeshRow& row = mesh.rows[static_cast<std::size_t>(i)];
        const double tRow = tMin + i * (tMax - tMin) / nAlong;
        const QPointF anchor = in.imageStart + a * tRow;
        rowStarts[static_cast<std::size_t>(i)] = anchor;
        // A vertical flip runs the picture along the line from the other end: tRow 0.25 is placed
        // at u 0.75.
        const double u = in.flippedV ? 1.0 - tRow : tRow;
        rowU[static_cast<std::size_t>(i)] = u;
        // Rows that fail this or a later test are not marked valid, and the loops below pass over
        // them.
        if (!rubberImageCrossInterval(anchor, n, width, height, row.lo, row.hi))
            continue;
        const double arc = lineLength * u;
        const double c = std::clamp(arc, 0.0, lineLength);
        const QPointF centre = rubberCenterlinePointAt(line, c);
        QPointF tangent;
        if (!rubberCenterlineTangentAt(line, c, tangent))
            continue;
        // Subtracting the two mapped points cancels the translation, leaving what one step of n
        // becomes: its length feeds the width and its direction gives the side.
        const QPointF m = t.map(a * u + n) - t.map(a * u);
        const double taper = rubberImageTaperAt(in.taperStart, in.taperMiddle, in.taperEnd, u);
        const double mLen = rimLength(m);
        if (!(mLen * taper > 1e-9) || !(mLen * taper * stretch > 1e-9))
            continue;
        const double along = lineLength > 1e-9 ? segLength / lineLength : 1.0;
        // Overhang beyond the line's ends continues straight along the tangent, at the unstretched
        // scale. With line length 200, segment length 100 and u = 1.125, arc is 225, c is 200 and
        // the row lies 12.5 past the end.
        row.centre = centre + tangent * ((arc - c) * along);
        row.normal = QPointF(-tangent.y(), tangent.x());
        if (rimDot(row.normal, m) < 0.0)
            row.normal = -row.normal;
        row.widthScale = mLen * taper * stretch;
        // Largest where the line runs parallel to the picture's axis, so the side chosen just
        // above is most certain there.
        row.alignment = std::abs(rimDot(row.normal, m));
        row.valid = true;
    }

    // One side for every normal, starting from the row that agrees best with the picture.
    int reference = -1;
    for (int i = 0; i <= nAlong; ++i) {
        const RubberImageMeshRow& row = mesh.rows[static_cast<std::size_t>(i)];
        if (row.valid && (reference < 0 ||
                          row.alignment > mesh.rows[static_cast<std::size_t>(reference)].alignment))
            reference = i;
    }
    if (reference < 0)
        return false;
    // Works outwards, comparing each row with its nearest valid neighbour. Where the line turns by
    // more than a right angle, the test against the picture alone would switch sides and twist the
    // mesh.
    for (int i = reference - 1, next = reference; i >= 0; --i) {
        RubberImageMeshRow& row = mesh.rows[static_cast<std::size_t>(i)];
        if (!row.valid)
            continue;
        if (rimDot(row.normal, mesh.rows[static_cast<std::size_t>(next)].normal) < 0.0)
            row.normal = -row.normal;
        next = i;
    }
    for (int i = reference + 1, prev = reference; i <= nAlong; ++i) {
        RubberImageMeshRow& row = mesh.rows[static_cast<std::size_t>(i)];
        if (!row.valid)
            continue;
        if (rimDot(row.normal, mesh.rows[static_cast<std::size_t>(prev)].normal) < 0.0)
            row.normal = -row.normal;
        prev = i;
    }

    const std::size_t stride = static_cast<std::size_t>(nAlong) + 1;
    // Stored line by line along the axis, so vertex (i, j) is at j * stride + i. Invalid rows keep
    // their places, which keeps the indexing simple.
    mesh.vertices.assign(stride * (static_cast<std::size_t>(nAcross) + 1), RubberImageMeshVertex());
    for (int i = 0; i <= nAlong; ++i) {
        const RubberImageMeshRow& row = mesh.rows[static_cast<std::size_t>(i)];
        if (!row.valid)
            continue;
        for (int j = 0; j <= nAcross; ++j) {
            const double s = row.lo + static_cast<double>(j) / nAcross * (row.hi - row.lo);
            const QPointF d = toDevice(row.centre + row.normal * (row.widthScale * s));
            const QPointF picturePoint = rowStarts[static_cast<std::size_t>(i)] + n * s;
            RubberImageMeshVertex& v =
                mesh.vertices[static_cast<std::size_t>(j) * stride + static_cast<std::size_t>(i)];
            v.x = static_cast<float>(d.x());
            v.y = static_cast<float>(d.y());
            // The tolerance in the crossing interval can put a point just outside the picture, so
            // texture coordinates are clamped. The along value is not, and may fall outside 0 to
            // 1.
            v.u = static_cast<float>(std::clamp(picturePoint.x() / width, 0.0, 1.0));
            v.v = static_cast<float>(std::clamp(picturePoint.y() / height, 0.0, 1.0));
            v.along = static_cast<float>(rowU[static_cast<std::size_t>(i)]);
            v.valid = true;
        }
    }

    // Two triangles per cell, on the diagonal that keeps both facing the same way.
    for (int j = 0; j < nAcross; ++j) {
        for (int i = 0; i < nAlong; ++i) {
            auto at = [&](int ii, int jj) -> const RubberImageMeshVertex& {
                return mesh
                    .vertices[static_cast<std::size_t>(jj) * stride + static_cast<std::size_t>(ii)];
            };
            const RubberImageMeshVertex& p00 = at(i, j);
            const RubberImageMeshVertex& p10 = at(i + 1, j);
            const RubberImageMeshVertex& p11 = at(i + 1, j + 1);
            const RubberImageMeshVertex& p01 = at(i, j + 1);
            // An invalid row therefore leaves a gap on both of its sides.
            if (!p00.valid || !p10.valid || !p11.valid || !p01.valid)
                continue;
            // The first pair splits the cell from p00 to p11, the second from p10 to p01. Areas of
            // opposite sign mean the cell folds over along that diagonal; a zero area agrees with
            // either sign.
            const double a1 = rimSignedArea(p00, p10, p11), a2b = rimSignedArea(p00, p11, p01);
            const double b1 = rimSignedArea(p00, p10, p01), b2 = rimSignedArea(p10, p11, p01);
            auto agree = [](double x, double y) {
                return x == 0.0 || y == 0.0 || (x > 0.0) == (y > 0.0);
            };
            const bool aOk = agree(a1, a2b);
            const bool bOk = agree(b1, b2);
            bool useA;
            // If both diagonals or neither keep the facing, the one whose smaller triangle is
            // larger wins, which avoids slivers: areas 3 and 5 beat 1 and 7.
            if (aOk != bOk)
                useA = aOk;
            else
                useA =
                    std::min(std::abs(a1), std::abs(a2b)) >= std::min(std::abs(b1), std::abs(b2));
            if (useA) {
                mesh.triangles.push_back(rimTriangle(p00, p10, p11));
                mesh.triangles.push_back(rimTriangle(p00, p11, p01));
            } else {
                mesh.triangles.push_back(rimTriangle(p00, p10, p01));
                mesh.triangles.push_back(rimTriangle(p10, p11, p01));
            }
        }
    }
    // Both orders run from the picture's start to its end, since u falls along the picture when it
    // is flipped. The stable sort keeps triangles with equal keys in the order they were built.
    if (in.flippedV)
        std::stable_sort(mesh.triangles.begin(), mesh.triangles.end(),
                         [](const auto& x, const auto& y) { return x.key > y.key; });
    else
        std::stable_sort(mesh.triangles.begin(), mesh.triangles.end(),
                         [](const auto& x, const auto& y) { return x.key < y.key; });
    return true;
}

void appendRubberImageTriangles(const std::vector<RubberImageMeshTriangle>& triangles,
                                const std::vector<RubberClipSlab>& slabs, double length,
                                std::vector<float>& stream,
                                std::vector<RubberImageDrawRange>& ranges)
{
    auto append = [&stream](const RubberImageMeshTriangle& t) {
        for (int k = 0; k < 3; ++k) {
            stream.push_back(t.x[k]);
            stream.push_back(t.y[k]);
            stream.push_back(t.u[k]);
            stream.push_back(t.v[k]);
        }
    };
    // With one slab or none, everything is appended and no range is recorded.
    if (slabs.size() < 2) {
        for (const RubberImageMeshTriangle& t : triangles)
            append(t);
        return;
    }
    // Neighbouring slabs overlap by this margin on each side, so a triangle near a border goes
    // into both and no seam opens. Length 400 gives 0.01; length 100 would give 0.04 and is capped
    // at 0.02.
    const double e = std::min(4.0 / std::max(1.0, length), 0.02);
    for (const RubberClipSlab& slab : slabs) {
        // The end slabs are left open, because overhanging parts of the picture have keys below 0
        // or above 1.
        const double lo = slab.t0 <= 1e-4 ? -10.0 : slab.t0 - e;
        const double hi = slab.t1 >= 0.9999 ? 10.0 : slab.t1 + e;
        // Counted in vertices of four floats, including those already in the stream from earlier
        // calls.
        const int first = static_cast<int>(stream.size() / 4);
        for (const RubberImageMeshTriangle& t : triangles)
            if (t.key >= lo && t.key <= hi)
                append(t);
        const int count = static_cast<int>(stream.size() / 4) - first;
        if (count > 0)
            ranges.push_back(RubberImageDrawRange{slab.segmentId, first, count});
    }
}

} // namespace RubberImageMeshing

namespace RubberImageMeshing {

QSize groupWarpedImageGridSize(const QSizeF& picture, bool reduced)
{
    const double cell = reduced ? 16.0 : 10.0;
    const int most = reduced ? 64 : 128;
    auto count = [&](double extent) {
        // At full detail 250 by 30 gives 25 by 4, the height being raised from 3; an extent of
        // 2000 stops at 128.
        return std::clamp(static_cast<int>(std::ceil(extent / cell)), 4, most);
    };
    return QSize(count(picture.width()), count(picture.height()));
}

} // namespace RubberImageMeshing
