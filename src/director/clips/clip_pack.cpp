// Writing the stage back into the edited clip, re-based on its content when the edit finishes,
// and completing the clip creation (Replace with Clip, New Clip) that waited for the edit.
#include "director/core/director.h"

#include "geometry/figure_bounding_box.h"
#include "geometry/utilities.h"
#include "model/figure.h"
#include "model/frame.h"
#include "model/group.h"
#include "model/segment.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace {

// The union of the artwork boxes of the figures, starting from an empty rectangle.
QRectF figuresArtworkBox(const CowVector<Figure>& figures, QRectF box = QRectF())
{
    Utilities& u = Utilities::instance();
    for (const Figure& figure : figures)
        box = box.united(u.getBoundingBox(figure, Utilities::Artwork).rect);
    return box;
}

// Every instance of the clip among the layers keeps showing its content where it did after the
// content moved by -shift and the clip's square went from side `before` to side `after`.
void remapClipInstances(std::vector<Layer>& layers, int clipId, const QPointF& shift, double before,
                        double after)
{
    const auto map = [&](QPointF& handle) {
        handle = QPointF(((handle.x() - 0.5) * before - shift.x()) / after + 0.5,
                         ((handle.y() - 0.5) * before - shift.y()) / after + 0.5);
    };
    for (Layer& layer : layers)
        for (auto& entry : layer.frames) {
            const Frame& key = entry.second;
            for (std::size_t f = 0; f < key.figures.size(); ++f) {
                const Figure& figure = key.figures[f];
                for (std::size_t s = 0; s < figure.segments.size(); ++s) {
                    if (figure.segments[s].segGroupId != clipId)
                        continue;
                    // Only the instances are written: the rest of the key stays shared.
                    Segment& instance = entry.second.figures[f].segments[s];
                    map(instance.imageStartPoint);
                    map(instance.imageEndPoint);
                }
            }
        }
}

} // namespace

void Director::packEditedMovieClip(bool rebase)
{
    // The stack is empty while clip editing only flags the clip without putting its layers on
    // the stage: the stage then holds the scene, which must never be written into the clip.
    if (!editingClip || clipEditStack.empty() || layers.empty())
        return;
    applyMorphRenamesToScene();
    const int index = getGroupPosition(editedClipGroupId);
    if (index < 0)
        return;
    Group& clip = groups[static_cast<std::size_t>(index)];
    clip.layers = layers;
    clip.pruneMissingLookTargets();
    // Frames resolved from the clip's content before the edit would still match it by keys.
    clearMorphCache();
    noteClipChangedWhileSceneAside(clip.id);
    if (!rebase)
        clipEditWrittenBySave = true;
    if (!rebase || clip.layers.empty())
        return;

    QRectF box;
    for (const Layer& layer : clip.layers)
        for (const auto& entry : layer.frames)
            box = figuresArtworkBox(entry.second.figures, box);
    if (box.width() <= 0.0 || box.height() <= 0.0)
        return;
    const double before = std::max(clip.width, clip.length);
    const double half = before / 2.0;
    const bool pending = pendingClipCreate.replaceSegment || pendingClipCreate.addFigure;
    // Content within one unit of the clip's square stays where it is.
    if (box.left() >= -1.0 - half && box.right() <= half + 1.0 && box.top() >= -1.0 - half &&
        box.bottom() <= half + 1.0 && before > 1e-6 && !pending)
        return;

    const QPointF centre = box.center();
    for (Layer& layer : clip.layers)
        for (auto& entry : layer.frames)
            translateFrameContent(entry.second, -centre, true);
    clip.x += centre.x();
    clip.y += centre.y();
    clip.length = box.height();
    clip.width = box.width();
    // A clip made by this edit has no instance yet.
    if (before <= 1e-6 || pending)
        return;
    const double after = std::max(box.width(), box.height());
    if (after <= 1e-6)
        return;
    if (std::hypot(centre.x(), centre.y()) <= 0.001 && std::abs(after - before) <= 0.001)
        return;
    const int clipId = clip.id;
    // The scene waits aside in the character workspace's own place while a part is on the stage.
    std::vector<Layer>& scene =
        characterWorkspaceActive && stageLayersSetAside ? stashedStageLayers : stashedSceneLayers;
    remapClipInstances(scene, clipId, centre, before, after);
    for (Group& other : groups)
        remapClipInstances(other.layers, clipId, centre, before, after);
    // The levels that enclose this edit become the stage again when it finishes: their
    // instances follow as well, or they would jump when the enclosing clip is packed.
    for (ClipEditStackEntry& entry : clipEditStack)
        remapClipInstances(entry.layers, clipId, centre, before, after);
    // The copies kept for Cancel Editing follow too: cancelling an enclosing edit must not
    // bring back handles that named the clip's content before it moved.
    remapClipInstances(clipEditLayersBackup, clipId, centre, before, after);
    for (ClipEditStackEntry& entry : clipEditStack)
        remapClipInstances(entry.layersBackup, clipId, centre, before, after);
    // The dimmed context behind each level is its own copy of the stage that level was opened
    // from: its instances follow, or they would show displaced behind the enclosing edit.
    remapClipInstances(clipEditContextLayers, clipId, centre, before, after);
    for (ClipEditStackEntry& entry : clipEditStack)
        remapClipInstances(entry.contextLayers, clipId, centre, before, after);
}

void Director::placePendingClipInstance(int clipIndex, bool skipNewFigure)
{
    const PendingClipCreate& pending = pendingClipCreate;
    Utilities& u = utilities ? *utilities : Utilities::instance();
    const auto stageKey = [this](int layer, int frame) -> Frame* {
        if (layer < 0 || layer >= static_cast<int>(layers.size()))
            return nullptr;
        auto& frames = layers[static_cast<std::size_t>(layer)].frames;
        const auto it = frames.find(frame);
        return it == frames.end() ? nullptr : &it->second;
    };

    // Replace with Clip: the segment shows the clip from its first frame.
    Frame* key = pending.replaceSegment ? stageKey(pending.layer, pending.frame) : nullptr;
    Figure* figure = key ? key->findFigureMutable(pending.figureId) : nullptr;
    const int position = figure ? figure->getSegmentPosition(pending.segmentId) : -1;
    if (position >= 0) {
        Segment& segment = figure->segments[static_cast<std::size_t>(position)];
        segment.segGroupId = pending.clipId;
        segment.segGroupFrame = 0;
        segment.clearImages();
        const int at = getGroupPosition(pending.clipId);
        if (at >= 0) {
            const Group& clip = groups[static_cast<std::size_t>(at)];
            if (pending.segmentLength > 1e-9) {
                figure->setLocation(QPointF(clip.x, clip.y - pending.segmentLength / 2.0));
                u.changeLength(*figure, segment, pending.segmentLength);
            } else {
                figure->setLocation(QPointF(clip.x, clip.y - clip.length / 2.0));
                segment.setLocation(QPointF(0.0, clip.length));
                segment.setLengthAndAngle();
            }
        }
        std::unordered_set<int> visited;
        buildRenderItemsRecursive(*key, pending.layer, pending.figureId, false, visited);
        setSceneDirty();
    }

    // New Clip: a figure with one segment as long as the clip's larger side shows it.
    if (skipNewFigure || clipIndex < 0 || clipIndex >= static_cast<int>(groups.size()) ||
        !pending.addFigure)
        return;
    Frame* target = stageKey(pending.addFigureLayer, pending.addFigureFrame);
    if (!target)
        return;
    Group& clip = groups[static_cast<std::size_t>(clipIndex)];
    double side = std::max(clip.width, clip.length);
    if (side <= 1e-9 || (side <= 10.000001 && clip.hasPoses())) {
        // A clip still at (or below) the default size measures its first key.
        const QRectF box = figuresArtworkBox(clip.firstPose().figures);
        const double measured = std::max(box.width(), box.height());
        if (measured > side + 1e-6) {
            clip.length = std::max(box.height(), clip.length);
            clip.width = std::max(box.width(), clip.width);
            side = measured;
        }
    }
    if (side <= 1e-9)
        side = std::max(clip.length, 1.0);

    Figure holder;
    holder.id = u.getNextFigureId();
    holder.setLocation(QPointF(clip.x, clip.y - side / 2.0));
    Segment shown;
    shown.id = u.getNextSegmentId(holder);
    shown.setLocation(QPointF(0.0, side));
    shown.setLengthAndAngle();
    shown.segGroupId = clip.id;
    shown.imageStartPoint = clip.handleStart;
    shown.imageEndPoint = clip.handleEnd;
    holder.addSegment(shown);
    const int id = holder.id;
    target->figures.push_back(std::move(holder));
    std::unordered_set<int> visited;
    buildRenderItemsRecursive(*target, pending.addFigureLayer, id, false, visited);
    selectedFigures = {id};
    activeFigureId = id;
    setSceneDirty();
}
