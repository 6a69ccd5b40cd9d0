// Making clips: Convert to Clip puts the selected figures of the selected keys into a new clip
// and an instance in their place; the frame variants save the keys' content as a library item;
// Replace with Clip and New Clip open an empty clip and leave the rest to the end of its edit.
#include "director/clips/clip_pose.h"
#include "director/core/director.h"

#include "director/clips/clips.h"
#include "director/core/links.h"
#include "director/undo/undo.h"
#include "geometry/drawing_stroke_samples.h"
#include "geometry/figure_bounding_box.h"
#include "geometry/utilities.h"
#include "library/library_item_files.h"
#include "model/figure.h"
#include "seams/user_messages.h"

#include <algorithm>
#include <set>
#include <unordered_set>

namespace {

QString clipCycleMessage()
{
    return Director::tr("A clip can't contain itself or one of its ancestors.");
}

// What was missing when a clip would have been made of nothing.
QString nothingToClipMessage(bool fromFrames, bool allFrames)
{
    if (allFrames)
        return Director::tr("There is nothing to make a clip of: no frame holds a figure.");
    if (fromFrames)
        return Director::tr(
            "There is nothing to make a clip of: the selected frames hold no figures.");
    return Director::tr(
        "There is nothing to make a clip of: the selected figures are not on the selected frames.");
}

Group newClip(int id)
{
    Group clip;
    clip.id = id;
    clip.name = Director::tr("Clip %1").arg(id);
    return clip;
}

Layer layerWithEmptyKey()
{
    Layer layer;
    layer.frames[0] = Frame();
    return layer;
}

} // namespace

void Director::createGroup(bool fromFrames, bool allFrames)
{
    if (!fromFrames && selectedFigures.empty())
        return;
    if (!allFrames && selectedFrames.empty())
        return;
    const bool activeValid = activeLayer >= 0 && activeLayer < int(layers.size());
    if (!fromFrames && !activeValid)
        return;

    Group clip = newClip(getNextGroupId());

    // Convert to Clip takes the selected keys of the active layer. A clip of frames takes frames
    // as they play: with all frames every frame from the first key of any layer through the last,
    // else each selected key followed by the in-betweens of its span on the active layer.
    const std::vector<int> keys = allFrames ? std::vector<int>() : selectedFrames;
    std::vector<int> clipFrames;
    if (allFrames) {
        std::set<int> all;
        for (const Layer& layer : layers)
            for (const auto& entry : layer.frames)
                all.insert(entry.first);
        if (!all.empty())
            for (int f = *all.begin(); f <= *all.rbegin(); ++f)
                clipFrames.push_back(f);
    } else if (fromFrames) {
        for (int j : keys) {
            clipFrames.push_back(j);
            const bool isKey = activeValid && layers[size_t(activeLayer)].frames.count(j);
            // A span runs to the next drawing key: a clip-change diamond inside it ends nothing.
            const int next = isKey ? nextContentKeyframeAbs(activeLayer, j) : j;
            const int count =
                !isKey ? 0 : (next != j ? next - j - 1 : getTweenFrames(j, activeLayer));
            for (int k = 1; k <= count; ++k)
                clipFrames.push_back(j + k);
        }
    }

    Utilities& u = utilities ? *utilities : Utilities::instance();
    const auto wouldCycle = [this](const Figure& figure) {
        return std::any_of(figure.segments.begin(), figure.segments.end(), [&](const Segment& s) {
            return s.segGroupId != -1 && clipPlacementWouldCycle(groups, s.segGroupId);
        });
    };
    const auto activeKey = [this, activeValid](int key) -> const Frame* {
        if (!activeValid)
            return nullptr;
        const auto& frames = layers[size_t(activeLayer)].frames;
        const auto it = frames.find(key);
        return it == frames.end() ? nullptr : &it->second;
    };
    // What a layer shows at a frame: its key there, the in-between of the span that holds the
    // frame, or nothing before its first key and after its last.
    // A clip-change diamond holds no drawing: its frame shows the in-between there, with the
    // clips as the keys and diamonds set them.
    const auto shownOnLayer = [this](int frame, int layer) -> std::vector<Figure> {
        const auto& frames = layers[size_t(layer)].frames;
        if (frames.empty() || frame < frames.begin()->first || frame > frames.rbegin()->first)
            return {};
        const auto it = frames.find(frame);
        if (it != frames.end() && !it->second.clipOnlyChange)
            return std::vector<Figure>(it->second.figures.begin(), it->second.figures.end());
        Frame shown = getFinalFrame(frame, layer, true);
        keepWhatTheFrameShows(*this, layer, frame, shown);
        return std::vector<Figure>(shown.figures.begin(), shown.figures.end());
    };

    std::vector<Frame> collected;
    QRectF bounds;
    int insertAt = -1;
    const auto collect = [&](Frame frame) {
        for (const Figure& figure : frame.figures)
            bounds = bounds.united(u.getBoundingBox(figure, Utilities::Artwork).rect);
        if (!frame.figures.empty())
            collected.push_back(std::move(frame));
    };
    for (int f : clipFrames) {
        // Every layer's drawing as it is shown at the frame, layer after layer.
        Frame shown;
        for (int l = 0; l < int(layers.size()); ++l)
            for (Figure& figure : shownOnLayer(f, l)) {
                if (wouldCycle(figure)) {
                    installedUserMessages().showMessage(clipCycleMessage());
                    return;
                }
                shown.figures.push_back(std::move(figure));
            }
        collect(std::move(shown));
    }
    if (!fromFrames)
        for (int j : keys) {
            Frame key;
            std::vector<Frame> between;
            const Frame* source = activeKey(j);
            if (!source)
                continue;
            // The span runs on to the next drawing key, past any clip-change diamond inside it,
            // and its in-betweens tween toward that key, as the scene plays them.
            const int next = nextContentKeyframeAbs(activeLayer, j);
            const int count = next != j ? next - j - 1 : getTweenFrames(j, activeLayer);
            const Frame* end = next != j && count > 0 ? activeKey(next) : nullptr;
            for (int id : selectedFigures) {
                const int position = source->getFigurePosition(id);
                if (position < 0)
                    continue;
                if (insertAt < 0)
                    insertAt = position;
                const Figure& figure = source->figures[size_t(position)];
                if (wouldCycle(figure)) {
                    installedUserMessages().showMessage(clipCycleMessage());
                    return;
                }
                key.figures.push_back(figure);
                const Figure* last = end ? end->findFigure(id) : nullptr;
                if (count <= 0 || !last)
                    continue;
                const Figure endFigure = *last;
                between.resize(size_t(count));
                for (int k = 1; k <= count; ++k) {
                    const double p = getTweenStepPercentage(count, k, source->tweenType, 1);
                    between[size_t(k - 1)].figures.push_back(
                        tweenFigure(figure, endFigure, p, true));
                }
            }
            collect(std::move(key));
            for (Frame& frame : between)
                collect(std::move(frame));
        }
    if (collected.empty()) {
        installedUserMessages().showMessage(nothingToClipMessage(fromFrames, allFrames));
        return;
    }

    // Into clip space: the content's centre becomes the clip's origin.
    const QPointF centre = bounds.topLeft() + QPointF(bounds.width() / 2.0, bounds.height() / 2.0);
    const double side = std::max(bounds.width(), bounds.height());
    for (Frame& frame : collected) {
        translateFrameContent(frame, -centre, true);
        // A drawing's bone follows its ink, wherever it stood before.
        for (Figure& figure : frame.figures)
            if (figureHasDrawingStrokes(figure))
                syncDrawingFigureSpineSegment(figure);
        for (const Figure& figure : frame.figures) {
            std::unordered_set<int> visited;
            buildRenderItemsRecursive(frame, 0, figure.id, false, visited);
        }
    }
    Layer layer;
    if (activeValid)
        layer.name = layers[size_t(activeLayer)].name;
    for (std::size_t i = 0; i < collected.size(); ++i)
        layer.frames[int(i)] = collected[i];
    clip.layers.push_back(std::move(layer));
    clip.x = centre.x();
    clip.y = centre.y();
    clip.length = side;
    clip.width = bounds.width();

    Figure instance;
    instance.id = u.getNextFigureId();
    instance.setLocation(QPointF(centre.x(), centre.y() - side / 2.0));
    Segment shown;
    shown.id = u.getNextSegmentId(instance);
    shown.setLocation(QPointF(0.0, side));
    shown.setLengthAndAngle();
    shown.segGroupId = clip.id;
    shown.imageStartPoint = clip.handleStart;
    shown.imageEndPoint = clip.handleEnd;
    instance.addSegment(shown);

    if (fromFrames) {
        Frame itemFrame;
        itemFrame.figures.push_back(instance);
        // The item carries every clip its frames show, nested ones included, with the
        // image groups all of them use: a placed copy must not point at clips it lacks.
        std::vector<Group> itemClips{clip};
        std::vector<ImageGroup> itemGroups;
        const auto collectFrom = [&](const Group& from) {
            for (const Layer& l : from.layers)
                for (const auto& entry : l.frames)
                    for (const Figure& figure : entry.second.figures)
                        for (const Segment& segment : figure.segments) {
                            if (segment.segGroupId != -1) {
                                const bool have = std::any_of(
                                    itemClips.begin(), itemClips.end(),
                                    [&](const Group& g) { return g.id == segment.segGroupId; });
                                const int at = getGroupPosition(segment.segGroupId);
                                if (!have && at >= 0)
                                    itemClips.push_back(groups[size_t(at)]);
                            }
                            if (segment.imageGroupId == -1)
                                continue;
                            const bool have = std::any_of(
                                itemGroups.begin(), itemGroups.end(), [&](const ImageGroup& g) {
                                    return g.GroupId == segment.imageGroupId;
                                });
                            const int at = getImageGroupPosition(segment.imageGroupId);
                            if (!have && at >= 0)
                                itemGroups.push_back(imageGroups[size_t(at)]);
                        }
        };
        // Clips found while walking are walked in their turn (the list grows as it goes).
        for (std::size_t i = 0; i < itemClips.size(); ++i) {
            const Group walked = itemClips[i];
            collectFrom(walked);
        }
        std::vector<Image> itemImages;
        for (const ImageGroup& group : itemGroups)
            for (int id : group.ImageIds) {
                const bool have = std::any_of(itemImages.begin(), itemImages.end(),
                                              [id](const Image& i) { return i.ImageId == id; });
                const int at = getImagePosition(id);
                if (!have && at >= 0)
                    itemImages.push_back(images[size_t(at)]);
            }
        const LibraryItemSaveResult saved = LibraryItemFiles::saveItem(
            {itemFrame}, itemImages, itemGroups, itemClips, QString(), true, false, QString());
        // A cancelled name prompt needs no word; a file that was not written does.
        if (saved.outcome == LibraryItemSaveResult::Outcome::Failed)
            installedUserMessages().showWarning(
                mainWindow ? mainWindow->dialogParent() : nullptr, tr("Save Frames as a Clip"),
                tr("The clip could not be saved to the library.\n\n%1").arg(saved.error));
        return;
    }

    auto& frames = layers[size_t(activeLayer)].frames;
    std::vector<int> changed;
    std::vector<Frame> before;
    for (int j : keys) {
        const auto it = frames.find(j);
        if (it == frames.end())
            continue;
        changed.push_back(j);
        before.push_back(it->second);
        CowVector<Figure>& figures = it->second.figures;
        figures.erase(std::remove_if(figures.begin(), figures.end(),
                                     [this](const Figure& f) {
                                         return std::find(selectedFigures.begin(),
                                                          selectedFigures.end(),
                                                          f.id) != selectedFigures.end();
                                     }),
                      figures.end());
    }
    groups.push_back(clip);
    std::vector<Frame> after;
    for (int j : changed) {
        Frame& key = frames.at(j);
        const std::size_t at =
            std::min<std::size_t>(size_t(std::max(insertAt, 0)), key.figures.size());
        key.figures.insert(key.figures.begin() + std::ptrdiff_t(at), instance);
        std::unordered_set<int> visited;
        buildRenderItemsRecursive(key, activeLayer, instance.id, false, visited);
        after.push_back(key);
    }
    selectedFigures = {instance.id};
    activeFigureId = instance.id;
    if (viewer)
        viewer->invalidateOnions();
    updateProperties();
    updateViews(false);
    setSceneDirty();
    // The clip list is not part of the record: an undo brings the figures back and the clip
    // stays, unused.
    recordChangedFramesUndo(Undo::instance(), std::move(changed), std::move(before),
                            std::move(after));
}

void Director::replaceWithClipCommand(bool)
{
    // The figure a held press is dragging is not swapped for a clip under the drag.
    if (canvasPressInProgress())
        return;
    if (selectedFigures.empty() || activeLayer < 0 || activeLayer >= int(layers.size()))
        return;
    const auto& frames = layers[size_t(activeLayer)].frames;
    const auto key = frames.find(currentFrame);
    if (key == frames.end())
        return;
    const Figure* figure = nullptr;
    for (const Figure& candidate : key->second.figures)
        if (std::find(selectedFigures.begin(), selectedFigures.end(), candidate.id) !=
            selectedFigures.end()) {
            figure = &candidate;
            break;
        }
    if (!figure)
        return;
    const int segmentId = clipCommandSegmentId(*figure, selectedSegment);
    const int position = figure->getSegmentPosition(segmentId);
    if (position < 0)
        return;
    const int layer = activeLayer;
    const int frame = currentFrame;
    const int figureId = figure->id;
    const double segmentLength = figure->segments[size_t(position)].length;

    Group clip = newClip(getNextGroupId());
    clip.x = figure->location.x();
    clip.y = figure->location.y();
    clip.layers.push_back(layerWithEmptyKey());
    const int clipId = clip.id;
    groups.push_back(clip);
    beginEditMovieClipGroup(clipId, figureId);
    if (editingClip && editedClipGroupId == clipId) {
        pendingClipCreate.replaceSegment = true;
        pendingClipCreate.clipId = clipId;
        pendingClipCreate.layer = layer;
        pendingClipCreate.frame = frame;
        pendingClipCreate.figureId = figureId;
        pendingClipCreate.segmentId = segmentId;
        pendingClipCreate.segmentLength = segmentLength;
    } else {
        const int at = getGroupPosition(clipId);
        if (at >= 0)
            groups.erase(groups.begin() + at);
    }
}

void Director::createBlankClip()
{
    // In the character workspace a new clip becomes a part of the active character.
    if (characterWorkspaceActive) {
        addBlankClipToActiveCharacter();
        return;
    }
    if (refuseLockedCharacterClipEdit())
        return;
    if (activeLayer < 0 || activeLayer >= int(layers.size()) ||
        !layers[size_t(activeLayer)].frames.count(currentFrame))
        return;
    const int layer = activeLayer;
    const int frame = currentFrame;
    Group clip = newClip(getNextGroupId());
    clip.layers.push_back(layerWithEmptyKey());
    const int clipId = clip.id;
    groups.push_back(clip);
    beginEditMovieClipGroup(clipId, -1);
    if (editingClip && editedClipGroupId == clipId) {
        pendingClipCreate.addFigure = true;
        pendingClipCreate.clipId = clipId;
        pendingClipCreate.addFigureLayer = layer;
        pendingClipCreate.addFigureFrame = frame;
    } else {
        const int at = getGroupPosition(clipId);
        if (at >= 0)
            groups.erase(groups.begin() + at);
    }
}
