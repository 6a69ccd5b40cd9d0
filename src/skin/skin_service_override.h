#pragma once

#include "skin/skin_pose.h"

#include <QPointF>

#include <cstdint>
#include <functional>
#include <vector>

class Figure;
struct Segment;

// Known answers in place of the skin subsystem's rigging, tracing, meshing and solving, for code
// that must be exercised before those exist (and for tests that need an answer they can check).
// While one is installed, each service whose function is set here answers through it; an empty
// function leaves that service to its own body. Install and remove it on the GUI thread while no
// solve batch runs: worker threads of a batch call `solveMesh` concurrently.
struct SkinServiceOverride
{
    std::function<bool(const Figure&, const Segment&, const SkinArtSpace&,
                       std::vector<SkinBonePose>&)>
        buildPoses;
    std::function<bool(const std::vector<std::uint8_t>& alpha, int width, int height,
                       std::vector<std::vector<QPointF>>& outlines)>
        traceAlphaOutline;
    std::function<bool(const std::vector<std::vector<QPointF>>& contours, double cellSize, double x,
                       double y, double width, double height, SkinMesh& out)>
        buildContourMesh;
    std::function<void(const std::vector<SkinBonePose>& poses, const SkinMesh& mesh,
                       std::vector<QPointF>& out)>
        solveMesh;
    std::function<QPointF(const QPointF& point, const std::vector<SkinBonePose>& poses,
                          std::uint64_t key, const SkinMesh* mesh)>
        deformMeshPoint;
};

// Null removes it. The override must outlive its installation.
void setSkinServiceOverride(const SkinServiceOverride* override);
const SkinServiceOverride* skinServiceOverride();

// Installs an override for the lifetime of a scope and puts the previous one back.
class ScopedSkinServiceOverride
{
public:
    explicit ScopedSkinServiceOverride(const SkinServiceOverride& override)
        : m_override(override), m_previous(skinServiceOverride())
    {
        setSkinServiceOverride(&m_override);
    }
    ~ScopedSkinServiceOverride() { setSkinServiceOverride(m_previous); }
    ScopedSkinServiceOverride(const ScopedSkinServiceOverride&) = delete;
    ScopedSkinServiceOverride& operator=(const ScopedSkinServiceOverride&) = delete;

private:
    SkinServiceOverride m_override;
    const SkinServiceOverride* m_previous;
};
