#pragma once

#include "skin/skin_pose.h"

#include <QPixmap>
#include <QtGlobal>

#include <cstdint>
#include <vector>

// The meshes of skinned pictures: at most 16 slots, least recently drawn reused first.
constexpr std::size_t kSkinImageMeshSlots = 16;

struct SkinImageMeshCacheEntry
{
    quint64 key = 0;
    quint64 restSignature = 0;
    int columns = 0;
    int rows = 0;
    double cellSize = 0.0;
    double artWidth = 1.0;
    double artHeight = 1.0;
    SkinMesh baseMesh; // picture pixel coordinates
    quint64 pictureKey = 0;
    std::vector<std::uint8_t> cellMask;   // rows x columns, when the base mesh is a grid
    std::vector<std::uint8_t> vertexMask; // (rows + 1) x (columns + 1)
    quint64 solvedLiveSignature = 0;
    quint64 solvedRigiditySignature = 0; // the painted cells the solve was made with
    std::vector<QPointF> solvedVertices; // scene coordinates
    quint64 streamLiveSignature = 0;
    quint64 streamViewSignature = 0;
    quint64 streamRigiditySignature = 0;
    quint64 streamBoneOrderSignature = 0;
    quint64 streamPictureKey = 0;    // the picture whose base mesh the stream was built over
    std::vector<float> vertexStream; // x, y (device), u, v per vertex; 3 per triangle
    // A solve that has to build its solver's set-up first runs on a worker while the canvas draws
    // the last solution; this names it (0: none running).
    quint64 backgroundTicket = 0;
    bool inUse = false;
    quint64 useStamp = 0;
};

// The grid of a picture: the mesh edge clamped to [10, 32], and the picture's size in cells of
// the nearest whole edge, each clamped to [16, 96].
struct SkinImageMeshResolution
{
    double cellSize = 24.0;
    int columns = 16;
    int rows = 16;
};
SkinImageMeshResolution skinImageMeshResolution(double meshEdge, int pictureWidth,
                                                int pictureHeight);

// The slot of a key, claiming one (a new one, or the least recently stamped) on a miss. While a
// frame is held (below), a slot stamped since the hold began is not taken: -1 when every slot is.
int findSkinImageMeshSlot(quint64 key);
// Holds the slots that a frame's warm-up and drawing use until the frame is drawn: with more
// skinned pictures on screen than slots, a picture that finds them all held is built and solved
// for its draw alone, instead of taking a slot that a picture of the same frame was solved into,
// which would have every picture built and solved again in every frame. Holds nest; the
// outermost one counts.
class SkinImageMeshFrameHold
{
public:
    SkinImageMeshFrameHold();
    ~SkinImageMeshFrameHold();
    SkinImageMeshFrameHold(const SkinImageMeshFrameHold&) = delete;
    SkinImageMeshFrameHold& operator=(const SkinImageMeshFrameHold&) = delete;
};
SkinImageMeshCacheEntry& skinImageMeshSlot(int index);
void stampSkinImageMeshSlot(int index);
int skinImageMeshSlotCount();
// Makes the slot's base mesh current for the picture and grid: the alpha silhouette, or a grid
// over the cells the picture covers (grown a little), or the full grid for an empty picture.
void buildSkinImageBaseMesh(SkinImageMeshCacheEntry& slot, quint64 key, const QPixmap& picture,
                            int columns, int rows, const SkinArtSpace& space, double cellSize,
                            quint64 restSignature);

// One queued solve of the warm-up, beside its job: where its result goes. Image jobs fill their
// slot; clip jobs go to the solver's solution cache under the signatures and the mesh's stamp.
struct SkinWarmJobInfo
{
    bool clip = false;
    int slot = -1;             // image jobs
    quint64 liveSignature = 0; // image jobs
    quint64 signature = 0;     // rest XOR live
    quint64 rigiditySignature = 0;
    bool flipH = false;
    bool flipV = false;
    quint64 meshStamp = 0; // clip jobs: the build stamp of the clip's mesh
};

// How often meshes were solved and streams built (tests).
struct SkinImageMeshCounters
{
    int solves = 0;
    int streamBuilds = 0;
    int clipSolves = 0; // clip solves of the warm-up, stored in the solution cache
    // Solves that came back from a worker (also in `solves` for images, `clipSolves` for clips).
    int backgroundSolves = 0;
};
SkinImageMeshCounters& skinImageMeshCounters();
