#include "geometry/ring_triangulation.h"

// The only file that includes CGAL: it is slow to compile and heavy on memory.
#include <CGAL/Constrained_Delaunay_triangulation_2.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Spatial_sort_traits_adapter_2.h>
#include <CGAL/Triangulation_face_base_with_info_2.h>
#include <CGAL/Triangulation_vertex_base_with_info_2.h>
#include <CGAL/property_map.h>
#include <CGAL/spatial_sort.h>

#include <cmath>
#include <limits>

namespace {

using Kernel = CGAL::Exact_predicates_inexact_constructions_kernel;

struct RingVertexInfo
{
    std::uint32_t index = std::numeric_limits<std::uint32_t>::max();
};

// Nesting depth of a face: how many constrained edges separate it from the unbounded face. Odd
// depths are inside the outer ring and outside every hole.
struct RingFaceInfo
{
    int nesting = -1;
};

using RingVertexBase = CGAL::Triangulation_vertex_base_with_info_2<RingVertexInfo, Kernel>;
using RingFaceInfoBase = CGAL::Triangulation_face_base_with_info_2<RingFaceInfo, Kernel>;
using RingFaceBase = CGAL::Constrained_triangulation_face_base_2<Kernel, RingFaceInfoBase>;
using RingTds = CGAL::Triangulation_data_structure_2<RingVertexBase, RingFaceBase>;
// Crossing constraints would need new points, which the contract forbids: such an insertion
// throws instead of constructing the crossing.
using RingCdt = CGAL::Constrained_Delaunay_triangulation_2<
    Kernel, RingTds, CGAL::No_constraint_intersection_requiring_constructions_tag>;

bool ringTriangulationPointsFinite(const std::vector<QPointF>& ring)
{
    for (const QPointF& p : ring) {
        if (!std::isfinite(p.x()) || !std::isfinite(p.y()))
            return false;
    }
    return true;
}

// Inserts one ring's points and its closing chain of constraints. Throws when a constraint
// crosses one already there.
void insertRingIntoCdt(RingCdt& cdt, const std::vector<QPointF>& ring, std::uint32_t firstIndex)
{
    std::vector<RingCdt::Vertex_handle> handles;
    handles.reserve(ring.size());
    RingCdt::Face_handle hint;
    for (std::size_t i = 0; i < ring.size(); ++i) {
        const RingCdt::Vertex_handle v =
            cdt.insert(Kernel::Point_2(ring[i].x(), ring[i].y()), hint);
        if (v->info().index == std::numeric_limits<std::uint32_t>::max())
            v->info().index = firstIndex + std::uint32_t(i);
        hint = v->face();
        handles.push_back(v);
    }
    for (std::size_t i = 0; i < handles.size(); ++i) {
        const RingCdt::Vertex_handle a = handles[i];
        const RingCdt::Vertex_handle b = handles[(i + 1) % handles.size()];
        if (a != b)
            cdt.insert_constraint(a, b);
    }
}

// Flood fill from the unbounded face; crossing a constrained edge raises the nesting by one.
template <typename Cdt> void markRingDomains(Cdt& cdt)
{
    for (auto f = cdt.all_faces_begin(); f != cdt.all_faces_end(); ++f)
        f->info().nesting = -1;
    std::vector<typename Cdt::Edge> border;
    std::vector<typename Cdt::Face_handle> queue;
    const auto fill = [&](typename Cdt::Face_handle start, int nesting) {
        if (start->info().nesting != -1)
            return;
        queue.clear();
        queue.push_back(start);
        while (!queue.empty()) {
            const typename Cdt::Face_handle f = queue.back();
            queue.pop_back();
            if (f->info().nesting != -1)
                continue;
            f->info().nesting = nesting;
            for (int i = 0; i < 3; ++i) {
                const typename Cdt::Face_handle n = f->neighbor(i);
                if (n->info().nesting != -1)
                    continue;
                if (cdt.is_constrained(typename Cdt::Edge(f, i)))
                    border.emplace_back(f, i);
                else
                    queue.push_back(n);
            }
        }
    };
    fill(cdt.infinite_face(), 0);
    for (std::size_t k = 0; k < border.size(); ++k) {
        const typename Cdt::Edge e = border[k];
        const typename Cdt::Face_handle n = e.first->neighbor(e.second);
        if (n->info().nesting == -1)
            fill(n, e.first->info().nesting + 1);
    }
}

std::vector<std::uint32_t> ringCdtTriangles(RingCdt& cdt)
{
    markRingDomains(cdt);
    std::vector<std::uint32_t> out;
    out.reserve(std::size_t(cdt.number_of_faces()) * 3);
    for (auto f = cdt.finite_faces_begin(); f != cdt.finite_faces_end(); ++f) {
        if (f->info().nesting % 2 != 1)
            continue;
        for (int i = 0; i < 3; ++i)
            out.push_back(f->vertex(i)->info().index);
    }
    return out;
}

} // namespace

std::vector<std::uint32_t> triangulateRingsWithHoles(const std::vector<std::vector<QPointF>>& rings)
{
    if (rings.empty() || rings.front().size() < 3 || !ringTriangulationPointsFinite(rings.front()))
        return {};
    std::vector<std::uint32_t> firstIndex(rings.size(), 0);
    std::vector<bool> usable(rings.size(), true);
    std::uint32_t count = 0;
    for (std::size_t r = 0; r < rings.size(); ++r) {
        firstIndex[r] = count;
        count += std::uint32_t(rings[r].size());
        if (r > 0 && (rings[r].size() < 3 || !ringTriangulationPointsFinite(rings[r])))
            usable[r] = false;
    }
    const auto build = [&](RingCdt& cdt, const std::vector<bool>& use) {
        for (std::size_t r = 0; r < rings.size(); ++r) {
            if (use[r])
                insertRingIntoCdt(cdt, rings[r], firstIndex[r]);
        }
    };
    try {
        RingCdt cdt;
        build(cdt, usable);
        return ringCdtTriangles(cdt);
    } catch (const RingCdt::Intersection_of_constraints_exception&) {
    }
    // Some rings cross: keep the outer ring and every hole that fits beside those kept so far.
    std::vector<bool> kept(rings.size(), false);
    kept[0] = true;
    try {
        RingCdt cdt;
        build(cdt, kept);
    } catch (const RingCdt::Intersection_of_constraints_exception&) {
        return {};
    }
    for (std::size_t r = 1; r < rings.size(); ++r) {
        if (!usable[r])
            continue;
        kept[r] = true;
        try {
            RingCdt trial;
            build(trial, kept);
        } catch (const RingCdt::Intersection_of_constraints_exception&) {
            kept[r] = false;
        }
    }
    RingCdt cdt;
    build(cdt, kept);
    return ringCdtTriangles(cdt);
}

namespace {

// Crossing constraints are split at a point the library constructs where they cross.
using DomainCdt =
    CGAL::Constrained_Delaunay_triangulation_2<Kernel, RingTds, CGAL::Exact_predicates_tag>;

} // namespace

bool triangulateConstrainedDomain(
    const std::vector<QPointF>& points,
    const std::vector<std::pair<std::uint32_t, std::uint32_t>>& constraints,
    std::vector<QPointF>& vertices, std::vector<std::uint32_t>& triangles)
{
    vertices.clear();
    triangles.clear();
    if (!ringTriangulationPointsFinite(points) ||
        points.size() >= std::size_t(std::numeric_limits<std::uint32_t>::max()))
        return false;
    for (const auto& [a, b] : constraints) {
        if (a >= points.size() || b >= points.size())
            return false;
    }
    try {
        DomainCdt cdt;
        // Inserted in a spatial order, each point found from the one before: in outline order
        // the points of a long thin outline come as one long line and then its other side, and
        // each of those flips its way across the fan the first side made (quadratic work).
        std::vector<Kernel::Point_2> cgalPoints;
        cgalPoints.reserve(points.size());
        for (const QPointF& p : points)
            cgalPoints.emplace_back(p.x(), p.y());
        std::vector<std::size_t> order(points.size());
        for (std::size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        using PointsByIndex = CGAL::Pointer_property_map<Kernel::Point_2>::type;
        CGAL::spatial_sort(order.begin(), order.end(),
                           CGAL::Spatial_sort_traits_adapter_2<Kernel, PointsByIndex>(
                               CGAL::make_property_map(cgalPoints)));
        std::vector<DomainCdt::Vertex_handle> handles(points.size());
        DomainCdt::Face_handle hint;
        for (const std::size_t i : order) {
            const DomainCdt::Vertex_handle v = cdt.insert(cgalPoints[i], hint);
            hint = v->face();
            handles[i] = v;
        }
        // A point given twice is one vertex: it keeps the smaller index, as the outline order
        // gave it.
        for (std::size_t i = 0; i < handles.size(); ++i)
            if (handles[i]->info().index == std::numeric_limits<std::uint32_t>::max())
                handles[i]->info().index = std::uint32_t(i);
        for (const auto& [a, b] : constraints) {
            if (handles[a] != handles[b])
                cdt.insert_constraint(handles[a], handles[b]);
        }
        vertices = points;
        for (auto v = cdt.finite_vertices_begin(); v != cdt.finite_vertices_end(); ++v) {
            if (v->info().index != std::numeric_limits<std::uint32_t>::max())
                continue;
            v->info().index = std::uint32_t(vertices.size());
            vertices.emplace_back(v->point().x(), v->point().y());
        }
        markRingDomains(cdt);
        triangles.reserve(std::size_t(cdt.number_of_faces()) * 3);
        for (auto f = cdt.finite_faces_begin(); f != cdt.finite_faces_end(); ++f) {
            if (f->info().nesting % 2 != 1)
                continue;
            for (int i = 0; i < 3; ++i)
                triangles.push_back(f->vertex(i)->info().index);
        }
        return true;
    } catch (...) {
        vertices.clear();
        triangles.clear();
        return false;
    }
}
