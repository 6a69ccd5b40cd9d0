#include "drawing/stroke_mesh_detail.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Distance of p from the piece a–b and the parameter of its nearest point (0 at a, 1 at b).
double detailDistanceToPiece(const QPointF& p, const QPointF& a, const QPointF& b, double& u)
{
    const QPointF d = b - a;
    const double len2 = d.x() * d.x() + d.y() * d.y();
    u = 0.0;
    if (len2 > 1e-24)
        u = std::clamp(((p.x() - a.x()) * d.x() + (p.y() - a.y()) * d.y()) / len2, 0.0, 1.0);
    const QPointF q = a + u * d;
    return std::hypot(p.x() - q.x(), p.y() - q.y());
}

} // namespace

int strokeMeshDetailBucket(double pixelsPerUnit)
{
    if (!std::isfinite(pixelsPerUnit) || pixelsPerUnit <= 0.0 || pixelsPerUnit >= 1.0)
        return 0;
    return std::max(int(std::floor(std::log2(pixelsPerUnit))), -16);
}

double strokeMeshDetailTolerance(int bucket)
{
    if (bucket >= 0)
        return 0.0;
    // The bucket holds scales from 2^bucket up to (not including) 2^(bucket + 1).
    return kStrokeMeshDetailPixels / std::ldexp(1.0, bucket + 1);
}

double strokeMeshDetailLargestStretch(const QTransform& transform)
{
    const double a = transform.m11();
    const double b = transform.m21();
    const double c = transform.m12();
    const double d = transform.m22();
    // Singular values of [[a, b], [c, d]]: sqrt((s ± sqrt(s² − 4 det²)) / 2), s the squared sum.
    const double s = a * a + b * b + c * c + d * d;
    const double det = a * d - b * c;
    const double root = std::sqrt(std::max(s * s - 4.0 * det * det, 0.0));
    return std::sqrt(std::max((s + root) / 2.0, 0.0));
}

DrawingStrokeSampleChain simplifyDrawingSampleChain(const DrawingStrokeSampleChain& chain,
                                                    double tolerance,
                                                    std::vector<std::size_t>* kept,
                                                    const std::vector<QPointF>* normals)
{
    const std::size_t n = chain.size();
    // Normals for only some samples leave the others to the band's own choice, which a thinner
    // chain would change: such a chain stays whole.
    const bool partialNormals = normals && !normals->empty() && normals->size() < n;
    if (normals && normals->empty())
        normals = nullptr;
    if (tolerance <= 0.0 || n <= 2 || partialNormals) {
        if (kept) {
            kept->resize(n);
            for (std::size_t i = 0; i < n; ++i)
                (*kept)[i] = i;
        }
        return chain;
    }
    std::vector<char> keep(n, 0);
    keep.front() = 1;
    keep.back() = 1;
    // Split at the sample worst served by the piece between the ends of each open run, until
    // every left-out sample lies within the tolerance.
    std::vector<std::pair<std::size_t, std::size_t>> runs{{0, n - 1}};
    while (!runs.empty()) {
        const auto [first, last] = runs.back();
        runs.pop_back();
        if (last <= first + 1)
            continue;
        const DrawingStrokeSample& a = chain[first];
        const DrawingStrokeSample& b = chain[last];
        const double hwA = std::max(0.5 * a.width, 0.0);
        const double hwB = std::max(0.5 * b.width, 0.0);
        double worst = -1.0;
        std::size_t worstAt = first;
        for (std::size_t k = first + 1; k < last; ++k) {
            const double hw = std::max(0.5 * chain[k].width, 0.0);
            double error = 0.0;
            if (normals) {
                const QPointF& na = (*normals)[first];
                const QPointF& nb = (*normals)[last];
                const QPointF& nk = (*normals)[k];
                for (const double side : {1.0, -1.0}) {
                    double u = 0.0;
                    error = std::max(error, detailDistanceToPiece(chain[k].point + side * hw * nk,
                                                                  a.point + side * hwA * na,
                                                                  b.point + side * hwB * nb, u));
                }
            } else {
                double u = 0.0;
                const double off = detailDistanceToPiece(chain[k].point, a.point, b.point, u);
                error = off + std::abs(hw - (hwA + (hwB - hwA) * u));
            }
            if (error > worst) {
                worst = error;
                worstAt = k;
            }
        }
        if (worst > tolerance) {
            keep[worstAt] = 1;
            runs.push_back({first, worstAt});
            runs.push_back({worstAt, last});
        }
    }
    DrawingStrokeSampleChain out;
    if (kept)
        kept->clear();
    for (std::size_t i = 0; i < n; ++i) {
        if (!keep[i])
            continue;
        out.push_back(chain[i]);
        if (kept)
            kept->push_back(i);
    }
    return out;
}

int strokeMeshDetailArcSteps(double radius, double angle, double tolerance, int fullSteps,
                             int leastSteps)
{
    if (tolerance <= 0.0 || !(radius > 0.0))
        return fullSteps;
    if (tolerance >= radius)
        return std::min(leastSteps, fullSteps);
    // A chord over a step of angle φ lies r·(1 − cos(φ/2)) inside the arc at its middle.
    const double step = 2.0 * std::acos(1.0 - tolerance / radius);
    const int steps = int(std::ceil(std::abs(angle) / step - 1e-9));
    return std::clamp(steps, std::min(leastSteps, fullSteps), fullSteps);
}
