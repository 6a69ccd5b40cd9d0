// Pictures bound to skin bones, drawn as a mesh over the picture whose vertices the skin solver
// moves with the bones; and the warm-up that solves a frame's out-of-date meshes together before
// the frame is drawn.
#include "viewer/viewer.h"

#include "director/core/director.h"
#include "geometry/utilities.h"
#include "model/figure.h"
#include "model/frame.h"
#include "model/group.h"
#include "model/image.h"
#include "model/image_group.h"
#include "model/segment.h"
#include "platform/content_signature.h"
#include "skin/skin_mesh_services.h"
#include "skin/skin_needs_deform.h"
#include "viewer/clip_skin_mesh.h"
#include "viewer/image_mesh_draw.h"
#include "viewer/skinned_image_mesh.h"
#include "viewer/viewer_clip_content_state.h"

#include <QCoreApplication>
#include <QOpenGLBuffer>
#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>
#include <QOpenGLShaderProgram>
#include <QOpenGLTexture>
#include <QOpenGLVertexArrayObject>
#include <QPainter>
#include <QPointer>
#include <QThreadPool>
#include <QVector2D>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <exception>
#include <memory>
#include <utility>

namespace {

std::vector<SkinImageMeshCacheEntry>& skinImageMeshSlots()
{
    static std::vector<SkinImageMeshCacheEntry> meshSlots;
    return meshSlots;
}

quint64 skinImageUseClock = 0;
// The frame holds open, and the use stamp at which the outermost one began.
int skinImageFrameHolds = 0;
quint64 skinImageFrameStart = 0;

quint64 skinImageKey(const Figure& figure, const Segment& segment)
{
    return (quint64(quint32(figure.id)) << 32) | quint32(segment.id);
}

// The flip pose: the picture's reference line at rest and live alike.
SkinBonePose skinImageFlipPose(const Segment& segment, const SkinArtSpace& space)
{
    SkinBonePose pose;
    pose.segmentId = -1;
    pose.restStart = pose.liveStart = skinUvToArt(segment.imageStartPoint, space);
    pose.restEnd = pose.liveEnd = skinUvToArt(segment.imageEndPoint, space);
    skinFinalizePose(pose);
    return pose;
}

quint64 skinImageBoneOrderSignature(const Figure& figure, const std::vector<SkinBonePose>& poses)
{
    quint64 h = 1469598103934665603ULL;
    for (const SkinBonePose& pose : poses)
        if (!pose.isHost)
            h = signatureFold(h, quint64(qint64(figure.getSegmentPosition(pose.segmentId))));
    return h;
}

// What a worker solving a clip's mesh was asked, to tell on its return whether the owner still
// waits for its answer.
struct SkinClipBackgroundSolve
{
    quint64 key = 0;
    quint64 ticket = 0;
    quint64 signature = 0;
    quint64 painted = 0;
    bool flipH = false;
    bool flipV = false;
    std::uint64_t meshStamp = 0;
};

quint64 skinClipBackgroundClock = 0;

// The clips a worker solves now, by owner key, with the ticket of their solve.
std::vector<std::pair<quint64, quint64>>& skinClipBackgroundTickets()
{
    static std::vector<std::pair<quint64, quint64>> tickets;
    return tickets;
}

std::vector<std::pair<quint64, quint64>>::iterator skinClipBackgroundTicket(quint64 key)
{
    auto& tickets = skinClipBackgroundTickets();
    return std::find_if(tickets.begin(), tickets.end(),
                        [key](const std::pair<quint64, quint64>& t) { return t.first == key; });
}

// Back on the GUI thread: the solution cache takes the answer while the owner's last solution of
// the same mesh still stands in for it (a thumbnail or a new mesh since makes it moot); the
// canvas then draws again.
void finishSkinClipBackgroundSolve(const QPointer<Viewer>& canvas,
                                   const SkinClipBackgroundSolve& asked,
                                   const std::shared_ptr<const SkinMesh>& mesh,
                                   std::vector<QPointF> solved)
{
    const auto ticket = skinClipBackgroundTicket(asked.key);
    if (ticket == skinClipBackgroundTickets().end() || ticket->second != asked.ticket)
        return;
    skinClipBackgroundTickets().erase(ticket);
    if (skinMeshSolutionStandsIn(asked.key, mesh.get(), asked.meshStamp)) {
        if (!solved.empty() && solved.size() == mesh->vertices.size()) {
            skinRememberMeshSolution(asked.key, asked.signature, asked.painted, asked.flipH,
                                     asked.flipV, mesh.get(), asked.meshStamp, std::move(solved));
            ++skinImageMeshCounters().clipSolves;
            ++skinImageMeshCounters().backgroundSolves;
        } else {
            // Failed: the stand-in ends and the next paint asks for the solve again.
            skinStopMeshSolutionStandIn(asked.key);
        }
    }
    if (canvas)
        canvas->update();
}

// Solves the clip's job on a worker of the global pool, on copies of what it reads and a share
// of its mesh.
void startSkinClipBackgroundSolve(Viewer* viewer, std::shared_ptr<const SkinMesh> mesh,
                                  SkinMeshSolveJob job, const SkinClipBackgroundSolve& asked)
{
    const auto ticket = skinClipBackgroundTicket(asked.key);
    if (ticket != skinClipBackgroundTickets().end())
        ticket->second = asked.ticket;
    else
        skinClipBackgroundTickets().emplace_back(asked.key, asked.ticket);
    job.mesh = nullptr;
    auto work = std::make_shared<SkinMeshSolveJob>(std::move(job));
    QPointer<Viewer> canvas(viewer);
    QThreadPool::globalInstance()->start([mesh, work, asked, canvas] {
        auto solved = std::make_shared<std::vector<QPointF>>();
        try {
            skinSolveMesh(work->poses, *mesh, work->hasFlipPose ? &work->flipPose : nullptr,
                          work->flipH, work->flipV, *solved, &work->rigidity,
                          work->hasSpace ? &work->space : nullptr, work->solveKey);
        } catch (...) {
            solved->clear();
        }
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [canvas, asked, mesh, solved] {
                finishSkinClipBackgroundSolve(canvas, asked, mesh, std::move(*solved));
            },
            Qt::QueuedConnection);
    });
}

// A skinned clip segment of the layer being drawn: queues its solve unless the solution cache
// holds one for the clip's mesh and the pose. On the live canvas, a solve that must build its
// solver's set-up first goes to a worker while the clip's last solution shows.
void queueSkinnedClipWarmJob(Viewer& viewer, const Figure& figure, const Segment& segment,
                             std::vector<SkinMeshSolveJob>& jobs,
                             std::vector<SkinWarmJobInfo>& infos,
                             std::vector<std::shared_ptr<const SkinMesh>>& heldMeshes)
{
    Director& d = *viewer.director;
    Utilities& utilities = Utilities::instance();
    if (d.skinPlacingOn(figure.id, segment.id) ||
        utilities.shouldHideRubberSegment(figure, segment))
        return;
    const int clipPosition = d.getGroupPosition(segment.segGroupId);
    if (clipPosition < 0 || clipPosition >= static_cast<int>(d.groups.size()))
        return;
    const Group& clip = d.groups[std::size_t(clipPosition)];
    if (!clip.hasPoses())
        return;
    int baseFrame = 0;
    int offset = 0;
    int motionFrame = -1;
    if (!d.motionPaintQuery(viewer.currentDrawLayer, viewer.currentDrawFrame, baseFrame, offset,
                            motionFrame))
        return;
    Frame clipFrame;
    int clipFrameIndex = 0;
    if (!d.resolveClipInstanceDisplay(viewer.currentDrawLayer, baseFrame, offset, figure.id,
                                      segment.id, clip.id, clipFrame, clipFrameIndex, motionFrame))
        return;
    SkinArtSpace space;
    space.mode = 1;
    space.side = std::max(clip.length, clip.width);
    std::vector<SkinBonePose> poses;
    if (!skinBuildPoses(figure, segment, space, utilities, poses) || poses.empty())
        return;
    const quint64 key = skinImageKey(figure, segment);
    std::shared_ptr<const SkinMesh> held;
    const ClipContentFrameScope measured(viewer, clip, clipFrameIndex);
    const SkinMesh* mesh =
        getOrBuildSegmentSkinMesh(viewer, &d, clipFrame, key, space.side, segment.meshEdge, &held);
    if (!mesh || mesh->vertices.empty())
        return;
    SkinWarmJobInfo info;
    info.clip = true;
    info.signature =
        skinRestSignature(poses, segment.flippedH, segment.flippedV) ^ skinLiveSignature(poses);
    info.rigiditySignature = skinRigiditySignature(segment.rigidity);
    info.flipH = segment.flippedH;
    info.flipV = segment.flippedV;
    info.meshStamp = mesh->stamp;
    if (skinHasMeshSolution(key, info.signature, info.rigiditySignature, info.flipH, info.flipV,
                            mesh, info.meshStamp, static_cast<int>(mesh->vertices.size())))
        return;
    const bool liveCanvas = viewer.paintsLiveCanvas();
    if (!liveCanvas) {
        // Pictures and exports show every change solved.
        skinStopMeshSolutionStandIn(key);
    } else if (skinClipBackgroundTicket(key) != skinClipBackgroundTickets().end() &&
               skinShowLastMeshSolution(key, mesh, info.meshStamp)) {
        return; // a worker solves it already
    }
    SkinMeshSolveJob job;
    job.poses = poses;
    job.mesh = mesh;
    // Mirrored about the host, the last pose of the list (a host of no length has none).
    job.hasFlipPose = poses.back().isHost;
    if (job.hasFlipPose)
        job.flipPose = poses.back();
    job.flipH = segment.flippedH;
    job.flipV = segment.flippedV;
    job.rigidity = segment.rigidity;
    job.hasSpace = true;
    job.space = space;
    job.solveKey = key;
    if (liveCanvas && held &&
        skinSolveBuildsSetup(job.poses, *mesh, job.flipH, job.flipV, &job.rigidity, key) &&
        skinShowLastMeshSolution(key, mesh, info.meshStamp)) {
        SkinClipBackgroundSolve asked;
        asked.key = key;
        asked.ticket = ++skinClipBackgroundClock;
        asked.signature = info.signature;
        asked.painted = info.rigiditySignature;
        asked.flipH = info.flipH;
        asked.flipV = info.flipV;
        asked.meshStamp = info.meshStamp;
        startSkinClipBackgroundSolve(&viewer, std::move(held), std::move(job), asked);
        return;
    }
    jobs.push_back(std::move(job));
    infos.push_back(info);
    // Held until the batch is done: a later clip of the frame may take over its cache entry.
    heldMeshes.push_back(std::move(held));
}

} // namespace

SkinImageMeshResolution skinImageMeshResolution(double meshEdge, int pictureWidth,
                                                int pictureHeight)
{
    SkinImageMeshResolution r;
    r.cellSize = std::clamp(std::isfinite(meshEdge) ? meshEdge : 24.0, 10.0, 32.0);
    const int f = std::max(1, static_cast<int>(std::lround(r.cellSize)));
    r.columns = std::clamp(pictureWidth / f, 16, 96);
    r.rows = std::clamp(pictureHeight / f, 16, 96);
    return r;
}

int findSkinImageMeshSlot(quint64 key)
{
    std::vector<SkinImageMeshCacheEntry>& meshSlots = skinImageMeshSlots();
    for (std::size_t i = 0; i < meshSlots.size(); ++i)
        if (meshSlots[i].inUse && meshSlots[i].key == key)
            return static_cast<int>(i);
    std::size_t chosen = meshSlots.size();
    if (meshSlots.size() >= kSkinImageMeshSlots) {
        for (std::size_t i = 0; i < meshSlots.size(); ++i) {
            if (skinImageFrameHolds > 0 && meshSlots[i].useStamp > skinImageFrameStart)
                continue;
            if (chosen == meshSlots.size() || meshSlots[i].useStamp < meshSlots[chosen].useStamp)
                chosen = i;
        }
        if (chosen == meshSlots.size())
            return -1;
        meshSlots[chosen] = SkinImageMeshCacheEntry();
    } else {
        meshSlots.emplace_back();
    }
    meshSlots[chosen].inUse = true;
    meshSlots[chosen].key = key;
    return static_cast<int>(chosen);
}

SkinImageMeshFrameHold::SkinImageMeshFrameHold()
{
    if (skinImageFrameHolds++ == 0)
        skinImageFrameStart = skinImageUseClock;
}

SkinImageMeshFrameHold::~SkinImageMeshFrameHold()
{
    --skinImageFrameHolds;
}

SkinImageMeshCacheEntry& skinImageMeshSlot(int index)
{
    return skinImageMeshSlots()[static_cast<std::size_t>(index)];
}

void stampSkinImageMeshSlot(int index)
{
    skinImageMeshSlot(index).useStamp = ++skinImageUseClock;
}

SkinImageMeshCounters& skinImageMeshCounters()
{
    static SkinImageMeshCounters counters;
    return counters;
}

int skinImageMeshSlotCount()
{
    return static_cast<int>(skinImageMeshSlots().size());
}

namespace {

quint64 skinImageBackgroundClock = 0;

// What a worker solving a picture's mesh was asked, to tell on its return whether the slot still
// wants its answer.
struct SkinImageBackgroundSolve
{
    quint64 key = 0;
    quint64 ticket = 0;
    quint64 rest = 0;
    quint64 live = 0;
    quint64 painted = 0;
    std::uint64_t meshStamp = 0;
};

// Back on the GUI thread: the slot takes the solution unless it was dropped, rebuilt or bound
// anew since; the canvas then draws again.
void finishSkinImageBackgroundSolve(const QPointer<Viewer>& canvas,
                                    const SkinImageBackgroundSolve& asked,
                                    const std::vector<QPointF>& solved)
{
    for (SkinImageMeshCacheEntry& slot : skinImageMeshSlots()) {
        if (!slot.inUse || slot.key != asked.key || slot.backgroundTicket != asked.ticket)
            continue;
        slot.backgroundTicket = 0;
        if (slot.restSignature == asked.rest && slot.baseMesh.stamp == asked.meshStamp &&
            !solved.empty() && solved.size() == slot.baseMesh.vertices.size()) {
            slot.solvedVertices = solved;
            slot.solvedLiveSignature = asked.live;
            slot.solvedRigiditySignature = asked.painted;
            slot.vertexStream.clear();
            ++skinImageMeshCounters().solves;
            ++skinImageMeshCounters().backgroundSolves;
        }
        break;
    }
    if (canvas)
        canvas->update();
}

// Solves the job on a worker of the global pool (which the application waits for when it ends),
// on copies of everything it reads.
void startSkinImageBackgroundSolve(Viewer* viewer, SkinImageMeshCacheEntry& slot,
                                   SkinMeshSolveJob job, const SkinImageBackgroundSolve& asked)
{
    slot.backgroundTicket = asked.ticket;
    auto mesh = std::make_shared<const SkinMesh>(slot.baseMesh);
    auto work = std::make_shared<SkinMeshSolveJob>(std::move(job));
    QPointer<Viewer> canvas(viewer);
    QThreadPool::globalInstance()->start([mesh, work, asked, canvas] {
        auto solved = std::make_shared<std::vector<QPointF>>();
        try {
            skinSolveMesh(work->poses, *mesh, work->hasFlipPose ? &work->flipPose : nullptr,
                          work->flipH, work->flipV, *solved, &work->rigidity,
                          work->hasSpace ? &work->space : nullptr, work->solveKey);
        } catch (...) {
            // Nothing to show: the next paint solves it where it is drawn.
            solved->clear();
        }
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [canvas, asked, solved] { finishSkinImageBackgroundSolve(canvas, asked, *solved); },
            Qt::QueuedConnection);
    });
}

} // namespace

void buildSkinImageBaseMesh(SkinImageMeshCacheEntry& slot, quint64 key, const QPixmap& picture,
                            int columns, int rows, const SkinArtSpace& space, double cellSize,
                            quint64 restSignature)
{
    Q_UNUSED(space);
    // 1. Reused while the picture and the grid hold; a new rest pose only drops the solve.
    if (slot.key == key && slot.pictureKey == quint64(picture.cacheKey()) &&
        slot.columns == columns && slot.rows == rows && std::abs(slot.cellSize - cellSize) <= 0.1 &&
        !slot.baseMesh.vertices.empty()) {
        // The last solution stays as the one to show until the new one is solved.
        if (slot.restSignature != restSignature) {
            slot.restSignature = restSignature;
            slot.solvedLiveSignature = 0;
        }
        return;
    }
    // 2. The alpha of the picture.
    QImage image = picture.toImage();
    if (image.format() != QImage::Format_ARGB32 &&
        image.format() != QImage::Format_ARGB32_Premultiplied)
        image = image.convertToFormat(QImage::Format_ARGB32);
    const int w = image.width();
    const int h = image.height();
    std::vector<std::uint8_t> alpha(std::size_t(std::max(w, 0)) * std::size_t(std::max(h, 0)));
    for (int y = 0; y < h; ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < w; ++x)
            alpha[std::size_t(y) * std::size_t(w) + std::size_t(x)] = std::uint8_t(qAlpha(line[x]));
    }
    slot.artWidth = std::max(1.0, double(w));
    slot.artHeight = std::max(1.0, double(h));
    // 3-4. The silhouette, else a grid over the cells that hold the picture.
    if (!skinBuildSilhouetteMesh(alpha, w, h, cellSize, slot.baseMesh)) {
        slot.cellMask.assign(std::size_t(std::max(rows, 0)) * std::size_t(std::max(columns, 0)), 0);
        slot.vertexMask.assign(
            std::size_t(std::max(rows + 1, 0)) * std::size_t(std::max(columns + 1, 0)), 0);
        bool any = false;
        if (!image.isNull() && columns >= 1 && rows >= 1) {
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    if (alpha[std::size_t(y) * std::size_t(w) + std::size_t(x)] <= 16)
                        continue;
                    const int row = std::min(y * rows / h, rows - 1);
                    const int column = std::min(x * columns / w, columns - 1);
                    slot.cellMask[std::size_t(row) * std::size_t(columns) + std::size_t(column)] =
                        1;
                    any = true;
                }
        }
        if (!any) {
            std::fill(slot.cellMask.begin(), slot.cellMask.end(), 1);
            std::fill(slot.vertexMask.begin(), slot.vertexMask.end(), 1);
        } else {
            // Dilate so that the mesh reaches past soft edges.
            const double c = std::min(double(h) / rows, double(w) / columns);
            const int radius = std::clamp(
                static_cast<int>(std::ceil(std::max(1.25 * c, 12.0) / std::max(1.0, c))), 1, 6);
            const std::vector<std::uint8_t> set = slot.cellMask;
            for (int r = 0; r < rows; ++r)
                for (int col = 0; col < columns; ++col) {
                    if (!set[std::size_t(r) * std::size_t(columns) + std::size_t(col)])
                        continue;
                    for (int dr = -radius; dr <= radius; ++dr)
                        for (int dc = -radius; dc <= radius; ++dc) {
                            const int rr = r + dr;
                            const int cc = col + dc;
                            if (dr * dr + dc * dc > radius * radius || rr < 0 || rr >= rows ||
                                cc < 0 || cc >= columns)
                                continue;
                            slot.cellMask[std::size_t(rr) * std::size_t(columns) +
                                          std::size_t(cc)] = 1;
                        }
                }
            for (int r = 0; r < rows; ++r)
                for (int col = 0; col < columns; ++col) {
                    if (!slot.cellMask[std::size_t(r) * std::size_t(columns) + std::size_t(col)])
                        continue;
                    for (int vr : {r, r + 1})
                        for (int vc : {col, col + 1})
                            slot.vertexMask[std::size_t(vr) * std::size_t(columns + 1) +
                                            std::size_t(vc)] = 1;
                }
        }
        skinMakeGridMesh(0.0, 0.0, slot.artWidth, slot.artHeight, columns, rows, &slot.vertexMask,
                         &slot.cellMask, slot.baseMesh);
    }
    slot.key = key;
    slot.pictureKey = quint64(picture.cacheKey());
    slot.columns = columns;
    slot.rows = rows;
    slot.cellSize = cellSize;
    slot.restSignature = restSignature;
    slot.solvedLiveSignature = 0;
    slot.solvedVertices.clear();
    // A worker still solving solves the mesh that was here: its answer is not for this one, even
    // when the vertex counts agree (every picture's mesh has the same build stamp).
    slot.backgroundTicket = 0;
    // The stream lies over the mesh it was built from.
    slot.vertexStream.clear();
}

bool Viewer::drawSkinnedImageMeshGl(QPainter& painter, const Figure& figure, const Segment& segment,
                                    const QPixmap& picture, const QColor& tint)
{
    if (!tint.isValid() || picture.isNull() || !director ||
        director->skinPlacingOn(figure.id, segment.id) || !skinNeedsDeform(segment))
        return false;
    // 2. The poses come from the skin service.
    SkinArtSpace space;
    space.size = QPointF(std::max(1, picture.width()), std::max(1, picture.height()));
    std::vector<SkinBonePose> poses;
    if (!skinBuildPoses(figure, segment, space, Utilities::instance(), poses))
        return false;
    const SkinImageMeshResolution grid =
        skinImageMeshResolution(segment.meshEdge, picture.width(), picture.height());
    const bool flipped = segment.flippedH || segment.flippedV;
    const SkinBonePose flipPose = skinImageFlipPose(segment, space);
    const quint64 key = skinImageKey(figure, segment);
    const int slotIndex = findSkinImageMeshSlot(key);
    // Every slot is held by the frame's other pictures: this one is built and solved here alone.
    SkinImageMeshCacheEntry unkept;
    if (slotIndex >= 0)
        stampSkinImageMeshSlot(slotIndex);
    SkinImageMeshCacheEntry& slot = slotIndex >= 0 ? skinImageMeshSlot(slotIndex) : unkept;
    const quint64 rest = skinRestSignature(poses, segment.flippedH, segment.flippedV);
    const quint64 live = skinLiveSignature(poses);
    if (context() && QOpenGLContext::currentContext() != context())
        makeCurrent();
    ensureImageRubberMeshGlObjects();
    QOpenGLContext* glContext = QOpenGLContext::currentContext();
    if (!glContext || !imageMeshBuffer || !imageMeshBuffer->isCreated() || !imageMeshVao ||
        !imageMeshVao->isCreated() || !alphaBlendProgram || !alphaBlendProgram->isLinked())
        return false;
    QOpenGLExtraFunctions* gl = glContext->extraFunctions();
    endStampNativePainting(painter);
    painter.beginNativePainting();
    const quint64 view = rubberImageViewSignature(painter);
    const quint64 boneOrder = skinImageBoneOrderSignature(figure, poses);
    const quint64 rigidity = skinRigiditySignature(segment.rigidity);
    // 7-11. The stream is rebuilt only when the pose, view, grid, rigidity, bone order or the
    // picture moved: another picture of the same size (a mouth shape, a hand pose) has its own
    // outline, and a mesh edge changed within the same grid its own cells.
    const bool streamCurrent =
        slot.key == key && slot.restSignature == rest && slot.streamLiveSignature == live &&
        slot.streamViewSignature == view && slot.columns == grid.columns &&
        slot.rows == grid.rows && std::abs(slot.cellSize - grid.cellSize) <= 0.1 &&
        slot.streamPictureKey == quint64(picture.cacheKey()) &&
        slot.streamRigiditySignature == rigidity && slot.streamBoneOrderSignature == boneOrder &&
        !slot.vertexStream.empty();
    if (!streamCurrent) {
        buildSkinImageBaseMesh(slot, key, picture, grid.columns, grid.rows, space, grid.cellSize,
                               rest);
        GLint viewport[4] = {0, 0, 1, 1};
        gl->glGetIntegerv(GL_VIEWPORT, viewport);
        const double vw = std::max(1, viewport[2]);
        const double vh = std::max(1, viewport[3]);
        // Painted rigidity changes the solve, not the pose: it is solved again for it too. While
        // a worker solves it, the canvas shows the last solution (pictures and exports wait).
        const bool workerSolving = slot.backgroundTicket != 0 && paintsLiveCanvas() &&
                                   slot.solvedVertices.size() == slot.baseMesh.vertices.size();
        if (!workerSolving &&
            (slot.solvedLiveSignature != live || slot.solvedRigiditySignature != rigidity ||
             slot.solvedVertices.size() != slot.baseMesh.vertices.size())) {
            skinSolveMesh(poses, slot.baseMesh, flipped ? &flipPose : nullptr, segment.flippedH,
                          segment.flippedV, slot.solvedVertices, &segment.rigidity, &space, key);
            slot.solvedLiveSignature = live;
            slot.solvedRigiditySignature = rigidity;
            ++skinImageMeshCounters().solves;
        }
        const QTransform device = painter.deviceTransform();
        const double meshWidth = std::max(slot.baseMesh.width, 1e-6);
        const double meshHeight = std::max(slot.baseMesh.height, 1e-6);
        std::vector<std::uint32_t> order = slot.baseMesh.triangles;
        skinOrderTrianglesForOverlap(slot.baseMesh, poses, order);
        slot.vertexStream.clear();
        slot.vertexStream.reserve(order.size() * 4);
        const std::size_t count =
            std::min(slot.solvedVertices.size(), slot.baseMesh.vertices.size());
        for (std::size_t t = 0; t + 2 < order.size(); t += 3) {
            if (order[t] >= count || order[t + 1] >= count || order[t + 2] >= count)
                continue;
            for (std::size_t k = 0; k < 3; ++k) {
                const std::uint32_t v = order[t + k];
                const QPointF d = device.map(slot.solvedVertices[v]);
                const QPointF base = slot.baseMesh.vertices[v];
                slot.vertexStream.push_back(float(2.0 * (d.x() - viewport[0]) / vw - 1.0));
                slot.vertexStream.push_back(float(1.0 - 2.0 * (d.y() - viewport[1]) / vh));
                slot.vertexStream.push_back(float((base.x() - slot.baseMesh.originX) / meshWidth));
                slot.vertexStream.push_back(float((base.y() - slot.baseMesh.originY) / meshHeight));
            }
        }
        slot.streamLiveSignature = live;
        slot.streamViewSignature = view;
        slot.streamRigiditySignature = rigidity;
        slot.streamBoneOrderSignature = boneOrder;
        slot.streamPictureKey = slot.pictureKey;
        ++skinImageMeshCounters().streamBuilds;
    }
    const int bytes = static_cast<int>(slot.vertexStream.size() * sizeof(float));
    if (bytes < 4) {
        painter.endNativePainting();
        return false;
    }
    QOpenGLTexture* texture = rubberImageTextureForPixmap(picture);
    if (!texture) {
        painter.endNativePainting();
        return false;
    }
    drawImageMeshStream(gl, alphaBlendProgram, imageMeshVao, imageMeshBuffer, texture,
                        slot.vertexStream.data(), bytes, static_cast<float>(tint.alpha() / 255.0));
    // The shared buffer holds another mesh now.
    rubberImageMeshCache = RubberImageMeshCache();
    painter.endNativePainting();
    return true;
}

void Viewer::warmSkinnedFigures(const std::vector<SkinWarmLayer>& layers)
{
    if (inGroupContent || !director || layers.empty())
        return;
    // What this pass queues keeps its slot until the frame is drawn.
    const SkinImageMeshFrameHold hold;
    Director& d = *director;
    Utilities& utilities = Utilities::instance();
    std::vector<SkinMeshSolveJob> jobs;
    std::vector<SkinWarmJobInfo> infos;
    std::vector<std::shared_ptr<const SkinMesh>> heldClipMeshes;
    const int savedLayer = currentDrawLayer;
    const bool liveCanvas = paintsLiveCanvas();
    // Every skinned picture and clip whose solve is out of date, gathered so that the solver
    // runs them side by side instead of one by one while the frame is drawn.
    for (const SkinWarmLayer& warm : layers) {
        currentDrawLayer = warm.layer;
        for (const Figure& figure : warm.figures) {
            for (const Segment& segment : figure.segments) {
                if (!skinNeedsDeform(segment))
                    continue;
                if (segment.imageGroupId == -1 && segment.segGroupId >= 0) {
                    queueSkinnedClipWarmJob(*this, figure, segment, jobs, infos, heldClipMeshes);
                    continue;
                }
                if (segment.imageGroupId == -1 || d.skinPlacingOn(figure.id, segment.id) ||
                    utilities.shouldHideRubberSegment(figure, segment))
                    continue;
                const int group = d.getImageGroupPosition(segment.imageGroupId);
                if (group < 0 || group >= static_cast<int>(d.imageGroups.size()))
                    continue;
                int baseFrame = 0;
                int offset = 0;
                int motionFrame = -1;
                if (!d.motionPaintQuery(currentDrawLayer, currentDrawFrame, baseFrame, offset,
                                        motionFrame))
                    continue;
                const int index = d.getImageIndex(baseFrame, offset, currentDrawLayer, figure.id,
                                                  segment.id, motionFrame);
                const std::vector<int>& ids = d.imageGroups[std::size_t(group)].ImageIds;
                if (index < 0 || index >= static_cast<int>(ids.size()))
                    continue;
                const int position = d.getImagePosition(ids[std::size_t(index)]);
                if (position < 0 || position >= static_cast<int>(d.images.size()))
                    continue;
                Image& image = d.images[std::size_t(position)];
                const QPixmap picture = image.ClearImage && image.checkTransparentImage()
                                            ? image.transparentPixmap
                                            : imagePixelsForPaint(image.pixmap);
                if (picture.isNull())
                    continue;
                SkinArtSpace space;
                space.size = QPointF(std::max(1, picture.width()), std::max(1, picture.height()));
                std::vector<SkinBonePose> poses;
                if (!skinBuildPoses(figure, segment, space, utilities, poses))
                    continue;
                const SkinImageMeshResolution grid =
                    skinImageMeshResolution(segment.meshEdge, picture.width(), picture.height());
                const quint64 key = skinImageKey(figure, segment);
                const quint64 rest = skinRestSignature(poses, segment.flippedH, segment.flippedV);
                const quint64 live = skinLiveSignature(poses);
                const int slotIndex = findSkinImageMeshSlot(key);
                if (slotIndex < 0)
                    continue; // every slot holds a picture of this frame: drawn on its own
                stampSkinImageMeshSlot(slotIndex);
                SkinImageMeshCacheEntry& slot = skinImageMeshSlot(slotIndex);
                buildSkinImageBaseMesh(slot, key, picture, grid.columns, grid.rows, space,
                                       grid.cellSize, rest);
                const quint64 painted = skinRigiditySignature(segment.rigidity);
                if (slot.baseMesh.vertices.empty() ||
                    (slot.solvedLiveSignature == live && slot.solvedRigiditySignature == painted &&
                     slot.solvedVertices.size() == slot.baseMesh.vertices.size()))
                    continue;
                // A worker solves it already: the last solution shows until it is back.
                const bool lastShown =
                    liveCanvas && slot.solvedVertices.size() == slot.baseMesh.vertices.size();
                if (lastShown && slot.backgroundTicket != 0)
                    continue;
                SkinMeshSolveJob job;
                job.poses = poses;
                job.flipH = segment.flippedH;
                job.flipV = segment.flippedV;
                if (segment.flippedH || segment.flippedV) {
                    job.hasFlipPose = true;
                    job.flipPose = skinImageFlipPose(segment, space);
                }
                job.rigidity = segment.rigidity;
                job.hasSpace = true;
                job.space = space;
                job.solveKey = key;
                // A new rest pose or new paint builds the solver's set-up first, which takes
                // longer than a frame on a large picture: a worker does it while the canvas
                // shows the last solution.
                if (lastShown && skinSolveBuildsSetup(job.poses, slot.baseMesh, job.flipH,
                                                      job.flipV, &job.rigidity, key)) {
                    SkinImageBackgroundSolve asked;
                    asked.key = key;
                    asked.ticket = ++skinImageBackgroundClock;
                    asked.rest = rest;
                    asked.live = live;
                    asked.painted = painted;
                    asked.meshStamp = slot.baseMesh.stamp;
                    startSkinImageBackgroundSolve(this, slot, std::move(job), asked);
                    continue;
                }
                jobs.push_back(std::move(job));
                SkinWarmJobInfo info;
                info.slot = slotIndex;
                info.liveSignature = live;
                info.signature = rest ^ live;
                info.rigiditySignature = painted;
                info.flipH = segment.flippedH;
                info.flipV = segment.flippedV;
                infos.push_back(info);
            }
        }
    }
    currentDrawLayer = savedLayer;
    if (jobs.empty())
        return;
    // Image jobs are pointed at their meshes once every slot exists.
    for (std::size_t i = 0; i < jobs.size(); ++i)
        if (!infos[i].clip)
            jobs[i].mesh = &skinImageMeshSlot(infos[i].slot).baseMesh;
    // A solve that fails leaves its job without a result and the batch goes on; the others are
    // kept, and the frame's drawing solves the failed mesh itself.
    try {
        skinSolveMeshJobs(jobs);
    } catch (const std::exception& e) {
        qWarning("A skinned figure was not solved ahead of drawing: %s", e.what());
    } catch (...) {
        qWarning("A skinned figure was not solved ahead of drawing.");
    }
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        const SkinWarmJobInfo& info = infos[i];
        if (!jobs[i].mesh || jobs[i].result.size() != jobs[i].mesh->vertices.size())
            continue;
        if (info.clip) {
            skinRememberMeshSolution(jobs[i].solveKey, info.signature, info.rigiditySignature,
                                     info.flipH, info.flipV, jobs[i].mesh, info.meshStamp,
                                     std::move(jobs[i].result));
            ++skinImageMeshCounters().clipSolves;
            continue;
        }
        SkinImageMeshCacheEntry& slot = skinImageMeshSlot(info.slot);
        slot.solvedVertices = std::move(jobs[i].result);
        slot.solvedLiveSignature = info.liveSignature;
        slot.solvedRigiditySignature = info.rigiditySignature;
        ++skinImageMeshCounters().solves;
    }
}
