// Library items: saving the selected figures with the clips, image groups and images they use,
// and inserting an item into the scene with every id it brings remapped so that none collides.
#include "director/core/director.h"

#include "director/library/library_items.h"

#include "director/clips/clip_id_remap.h"
#include "director/core/links.h"
#include "director/undo/undo.h"
#include "geometry/utilities.h"
#include "library/library_item_files.h"
#include "model/clip_cycles.h"
#include "model/clipboard.h"
#include "model/figure.h"
#include "platform/parallel_tasks.h"
#include "project/project_save.h"
#include "project/scene_snapshot.h"
#include "seams/user_messages.h"
#include "stopmotion/motion_paths_xml.h"

#include <QFileInfo>
#include <QXmlStreamWriter>

#include <algorithm>
#include <exception>
#include <map>
#include <memory>
#include <optional>
#include <unordered_set>
#include <utility>

std::function<void()> libraryItemSnapshotTaking;

namespace {

// Whether a clip's library path and an item path name one file. A save keeps the folder's path as
// it was given, which may pass through a link; a drop hands the file's own path, with every link
// resolved. Letter case is ignored as before, for the same spelling.
bool sameLibraryFile(const QString& stored, const QString& item)
{
    if (stored.compare(item, Qt::CaseInsensitive) == 0)
        return true;
    const QString canonical = QFileInfo(stored).canonicalFilePath();
    return !canonical.isEmpty() && canonical == QFileInfo(item).canonicalFilePath();
}

bool contains(const std::vector<int>& ids, int id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

bool haveClip(const std::vector<Group>& clips, int id)
{
    return std::any_of(clips.begin(), clips.end(), [id](const Group& g) { return g.id == id; });
}

bool haveImageGroup(const std::vector<ImageGroup>& groups, int id)
{
    return std::any_of(groups.begin(), groups.end(),
                       [id](const ImageGroup& g) { return g.GroupId == id; });
}

// Item files are read by the program's Director, without touching the open scene.
class DirectorLibraryItemHost : public LibraryItemHost
{
public:
    bool readItemScene(const QString& path, SceneLoad& load) override
    {
        return Director::instance().loadXml(path, load);
    }
    QPixmap storedCover(const QString& path) override { return Director::loadCoverThumbnail(path); }
    QPixmap firstStoredThumbnail(const QString& path) override
    {
        return Director::getFirstThumbnail(path);
    }
};

// The id `id` maps to through the ordered pairs (the first pair wins); `id` itself without one.
int mapped(const std::map<int, int>& ids, int id)
{
    const auto it = ids.find(id);
    return it == ids.end() ? id : it->second;
}

// The stamps and tiles the item carries join the open project's, and the item's frames and clips
// follow those that had to move. The frames stand in a layer of their own for the rewrite.
void adoptItemStampsAndTiles(Director& d, LibraryItemRead& item, std::vector<Frame>& frames,
                             std::vector<Group>& clips)
{
    std::vector<Layer> wrapped(1);
    for (std::size_t i = 0; i < frames.size(); ++i)
        wrapped[0].frames.emplace(int(i), std::move(frames[i]));
    d.embeddedStamps.adoptCarried(std::move(item.carriedStamps), d.userStampRegistry, wrapped,
                                  clips);
    d.embeddedTextures.adoptCarried(std::move(item.carriedTiles), d.userTileTextureRegistry,
                                    wrapped, clips);
    for (std::size_t i = 0; i < frames.size(); ++i)
        frames[i] = std::move(wrapped[0].frames.at(int(i)));
}

} // namespace

void Director::saveToLibrary(bool overwrite, QString& path)
{
    if (selectedFigures.empty() || activeLayer < 0 || activeLayer >= int(layers.size())) {
        path.clear();
        return;
    }
    libraryItemBindings.clear();
    libraryItemBindingsInUse = false;
    Utilities& u = utilities ? *utilities : Utilities::instance();
    const auto& frames = layers[size_t(activeLayer)].frames;
    const auto keyFrame = [&frames](int key) -> const Frame* {
        const auto it = frames.find(key);
        return it == frames.end() ? nullptr : &it->second;
    };

    std::vector<int> referenced;
    bool connected = false;
    for (int key : selectedFrames) {
        const Frame* frame = keyFrame(key);
        if (!frame)
            continue;
        for (int id : selectedFigures) {
            if (frame->getFigurePosition(id) < 0)
                continue;
            const std::vector<int> set = u.getAllConnectedIds(*frame, id);
            connected = connected || set.size() > 1;
            for (int member : set)
                if (const Figure* figure = frame->findFigure(member))
                    for (const Segment& segment : figure->segments)
                        if (segment.segGroupId != -1 && !contains(referenced, segment.segGroupId))
                            referenced.push_back(segment.segGroupId);
        }
    }

    std::vector<int> keys = selectedFrames;
    if (referenced.size() == 1 && !connected) {
        // A figure showing one clip: the first selected key that shows it is the item.
        for (int key : selectedFrames) {
            const Frame* frame = keyFrame(key);
            const bool shows =
                frame &&
                std::any_of(frame->figures.begin(), frame->figures.end(), [&](const Figure& f) {
                    return std::any_of(f.segments.begin(), f.segments.end(), [&](const Segment& s) {
                        return s.segGroupId == referenced.front();
                    });
                });
            if (shows) {
                keys = {key};
                break;
            }
        }
    }

    std::vector<Frame> itemFrames;
    std::vector<Group> itemClips;
    std::vector<ImageGroup> itemGroups;
    const auto collectImageGroup = [&](int id) {
        const int at = getImageGroupPosition(id);
        if (id != -1 && at >= 0 && !haveImageGroup(itemGroups, id))
            itemGroups.push_back(imageGroups[size_t(at)]);
    };
    const auto collectClip = [&](int id) {
        const int at = getGroupPosition(id);
        if (id != -1 && at >= 0 && !haveClip(itemClips, id))
            itemClips.push_back(groups[size_t(at)]);
    };
    for (int key : keys) {
        const Frame* frame = keyFrame(key);
        if (!frame)
            continue;
        std::vector<int> set;
        for (int id : selectedFigures)
            if (frame->getFigurePosition(id) >= 0)
                for (int member : u.getAllConnectedIds(*frame, id))
                    if (!contains(set, member))
                        set.push_back(member);
        Frame item;
        for (const Figure& figure : frame->figures) {
            if (!contains(set, figure.id))
                continue;
            Figure copy = figure;
            for (const Segment& segment : copy.segments) {
                collectClip(segment.segGroupId);
                collectImageGroup(segment.imageGroupId);
            }
            if (!contains(set, copy.attachedFigure))
                copy.attachedFigure = -1;
            item.figures.push_back(std::move(copy));
        }
        itemFrames.push_back(std::move(item));
    }
    for (bool added = true; added;) {
        added = false;
        const std::size_t before = itemClips.size();
        // The ids are taken before any clip is added: adding one moves the list, and with it
        // the layers being read.
        std::vector<int> shown;
        for (std::size_t i = 0; i < before; ++i)
            for (const Layer& layer : itemClips[i].layers)
                for (const auto& entry : layer.frames)
                    for (const Figure& figure : entry.second.figures)
                        for (const Segment& segment : figure.segments)
                            if (!contains(shown, segment.segGroupId))
                                shown.push_back(segment.segGroupId);
        for (int id : shown)
            collectClip(id);
        added = itemClips.size() > before;
    }
    for (const Group& clip : itemClips)
        for (const Layer& layer : clip.layers)
            for (const auto& entry : layer.frames)
                for (const Figure& figure : entry.second.figures)
                    for (const Segment& segment : figure.segments)
                        if (segment.segGroupId != -1 &&
                            clipWouldCycle(itemClips, clip.id, segment.segGroupId, {})) {
                            installedUserMessages().showMessage(
                                tr("Can't save to the library: a clip contains itself or one of "
                                   "its ancestors."));
                            path.clear();
                            return;
                        }
    for (const Group& clip : itemClips)
        for (const Layer& layer : clip.layers)
            for (const auto& entry : layer.frames)
                for (const Figure& figure : entry.second.figures)
                    for (const Segment& segment : figure.segments)
                        collectImageGroup(segment.imageGroupId);
    std::vector<Image> itemImages;
    for (const ImageGroup& group : itemGroups)
        for (int id : group.ImageIds) {
            if (std::any_of(itemImages.begin(), itemImages.end(),
                            [id](const Image& i) { return i.ImageId == id; }))
                continue;
            for (const Image& image : images)
                if (image.ImageId == id)
                    itemImages.push_back(image);
        }

    const LibraryItemSaveResult saved = LibraryItemFiles::saveItem(
        itemFrames, itemImages, itemGroups, itemClips, QString(), true, overwrite, path);
    // A cancelled name prompt needs no word; a file that was not written does.
    if (saved.outcome == LibraryItemSaveResult::Outcome::Failed)
        installedUserMessages().showWarning(
            mainWindow ? mainWindow->dialogParent() : nullptr, tr("Add to Library"),
            tr("The item could not be saved to the library.\n\n%1").arg(saved.error));
    path = saved.outcome == LibraryItemSaveResult::Outcome::Saved ? saved.path : QString();
    if (path.isEmpty())
        return;
    // The clips now name the written file, and the project stores that link.
    bool relinked = false;
    for (int id : referenced) {
        const int at = getGroupPosition(id);
        if (at >= 0 && groups[size_t(at)].path != path) {
            groups[size_t(at)].path = path;
            relinked = true;
        }
    }
    if (relinked)
        setSceneDirty();
}

int Director::addFigureFromLibrary(const QString& path, const QPointF& point)
{
    if (refuseLockedCharacterClipEdit())
        return -1;
    // Between keys the canvas shows an in-between: the item would land on the key before it.
    if (onTweenFrame) {
        warnTweenAction();
        return -1;
    }
    Utilities& u = utilities ? *utilities : Utilities::instance();
    if (path == QLatin1String("vrel")) {
        Figure figure = u.makeVrel();
        figure.id = u.getNextFigureId();
        figure.setLocation(point);
        const int id = addFigure(figure, true, -1, true, false, false, false, -1);
        updateViews(false);
        updateProperties();
        setSceneDirty();
        return id;
    }
    if (!QFileInfo(path).isFile()) {
        installedUserMessages().showMessage(
            tr("The selected library item could not be found.\nPlease verify that the library "
               "item exists and restart Vellumkin."));
        return -1;
    }
    if (activeLayer < 0 || activeLayer >= int(layers.size()) ||
        layers[size_t(activeLayer)].frames.empty())
        return -1;
    DirectorLibraryItemHost host;
    LibraryItemRead item = LibraryItemFiles::loadFile(path, false, host);
    if (item.content.frames.empty())
        return -1;
    std::vector<Image> itemImages = std::move(item.content.images);
    std::vector<ImageGroup> itemGroups = std::move(item.content.imageGroups);
    std::vector<Frame> itemFrames = std::move(item.content.frames);
    std::vector<Group> itemClips = std::move(item.content.groups);
    // The item's bindings wait under its own figure ids until the insertion maps them; only an
    // insertion sets them.
    libraryItemBindings = std::move(item.content.bindings);
    libraryItemBindingsInUse = true;

    for (Group& clip : itemClips)
        clip.path = path;

    // Clips: an item holding one clip that came from this very file refreshes that clip; the
    // others get new ids.
    std::map<int, int> clipIds;
    int next = getNextGroupId();
    for (Group& clip : itemClips) {
        const Group* existing = nullptr;
        if (itemClips.size() == 1)
            for (const Group& scene : groups)
                if (!scene.path.isEmpty() && sameLibraryFile(scene.path, clip.path)) {
                    existing = &scene;
                    break;
                }
        const int id = existing ? existing->id : next++;
        clipIds.emplace(clip.id, id);
        clip.id = id;
    }
    const auto remapClipRefs = [&](Frame& frame) {
        for (Figure& figure : frame.figures)
            for (Segment& segment : figure.segments)
                if (segment.segGroupId != -1)
                    segment.segGroupId = mapped(clipIds, segment.segGroupId);
    };
    for (Frame& frame : itemFrames)
        remapClipRefs(frame);
    for (Group& clip : itemClips)
        for (Layer& layer : clip.layers)
            for (auto& entry : layer.frames)
                remapClipRefs(entry.second);

    // Checked on the ids the clips will have in the scene: the ids stored in the item may name
    // unrelated scene clips. Nothing has changed yet. Only a stage that is a clip can be refused.
    const bool stageIsClip = editingClip || (characterWorkspaceActive && editedClipGroupId >= 0);
    if (stageIsClip && !itemClips.empty()) {
        std::vector<Group> check = itemClips;
        for (const Group& scene : groups)
            if (!haveClip(check, scene.id))
                check.push_back(scene);
        for (const Group& clip : itemClips)
            if (clipPlacementWouldCycle(check, clip.id)) {
                installedUserMessages().showMessage(
                    tr("A clip can't contain itself or one of its ancestors."));
                return -1;
            }
    }

    adoptItemStampsAndTiles(*this, item, itemFrames, itemClips);

    // Item frame i goes to the i-th key from the current one: keys spaced apart stay as they are,
    // and the frames past the layer's last key get keys of their own right after it.
    const int count = int(itemFrames.size());
    std::vector<int> targetKeys;
    {
        const auto& current = layers[size_t(activeLayer)].frames;
        for (auto it = current.lower_bound(currentFrame);
             it != current.end() && int(targetKeys.size()) < count; ++it)
            targetKeys.push_back(it->first);
    }
    const int missing = count - int(targetKeys.size());
    const int lastKey = layers[size_t(activeLayer)].frames.rbegin()->first;
    const bool appended = missing > 0 && appendKeysForInsertion(lastKey + 1, missing);
    for (int i = 1; i <= missing; ++i)
        targetKeys.push_back(lastKey + i);

    const std::map<int, int> imageIds = mergeImagesByData(itemImages);
    std::map<int, int> groupIds;
    for (ImageGroup& group : itemGroups) {
        for (int& id : group.ImageIds)
            id = mapped(imageIds, id);
        const auto same =
            std::find_if(imageGroups.begin(), imageGroups.end(),
                         [&](const ImageGroup& g) { return g.ImageIds == group.ImageIds; });
        if (same != imageGroups.end()) {
            groupIds.emplace(group.GroupId, same->GroupId);
            continue;
        }
        const int id = getNextImageGroupId();
        groupIds.emplace(group.GroupId, id);
        group.GroupId = id;
        imageGroups.push_back(group);
    }

    // Every clip's figures are numbered before any clip is remapped, so that a reference from one
    // item clip to a figure of another is translated too.
    std::map<int, int> clipFigureIds;
    for (const Group& clip : itemClips)
        assignFreshFigureIds(clip.layers, clipFigureIds, *this);
    for (Group& clip : itemClips) {
        for (Layer& layer : clip.layers)
            for (auto& entry : layer.frames)
                for (Figure& figure : entry.second.figures)
                    for (Segment& segment : figure.segments)
                        if (segment.imageGroupId != -1)
                            segment.imageGroupId = mapped(groupIds, segment.imageGroupId);
        giveClipFreshFigureIds(clip, clipFigureIds, *this);
    }

    // A refreshed clip is replaced in place; the rest join the clip list. Both are part of the
    // undo step, so that an undo also takes back a refresh of a clip the scene shows.
    const std::vector<Group> groupsBefore = groups;
    // A new clip takes the next free id, which a clip since undone or deleted may have had: the
    // frames resolved for that clip must not stand for this one.
    if (!itemClips.empty())
        clearMorphCache();
    for (const Group& clip : itemClips) {
        const int at = getGroupPosition(clip.id);
        if (at >= 0) {
            Group& scene = groups[size_t(at)];
            scene.layers = clip.layers;
            scene.morphLinks = clip.morphLinks;
            for (Layer& layer : scene.layers)
                for (auto& entry : layer.frames)
                    for (const int id : entry.second.getFigureIds()) {
                        std::unordered_set<int> visited;
                        buildRenderItemsRecursive(entry.second, 0, id, false, visited);
                    }
        } else {
            groups.push_back(clip);
        }
    }

    std::map<int, int> figureIds;
    std::vector<std::pair<int, int>> figurePairs;
    for (const Frame& frame : itemFrames)
        for (const Figure& figure : frame.figures)
            if (!figureIds.count(figure.id)) {
                const int id = u.getNextFigureId();
                figureIds.emplace(figure.id, id);
                figurePairs.emplace_back(figure.id, id);
            }
    for (const auto& [from, to] : figurePairs) {
        const auto binding = libraryItemBindings.find(from);
        if (binding == libraryItemBindings.end())
            continue;
        MotionBinding copy = binding->second;
        copy.figure = to;
        motionBindings[to] = copy;
    }
    for (Frame& frame : itemFrames)
        for (Figure& figure : frame.figures) {
            if (figure.attachedFigure == -1)
                continue;
            const auto it = figureIds.find(figure.attachedFigure);
            if (it != figureIds.end()) {
                figure.attachedFigure = it->second;
            } else {
                figure.attachedFigure = -1;
                figure.attachedSegment = -1;
            }
        }
    // The attachment chain of the first frame is walked on the ids as they now are.
    for (Frame& frame : itemFrames)
        for (Figure& figure : frame.figures)
            figure.id = figureIds.at(figure.id);

    std::vector<int> keys;
    std::vector<Frame> before;
    std::vector<Frame> after;
    QPointF reference(-10000.0, -10000.0);
    bool referenceSet = false;
    int last = -1;
    auto& frames = layers[size_t(activeLayer)].frames;
    for (int i = 0; i < count; ++i) {
        const int key = targetKeys[size_t(i)];
        if (!frames.count(key))
            continue;
        before.push_back(frames.at(key));
        const Frame& source = itemFrames[size_t(i)];
        for (const Figure& original : source.figures) {
            if (i == 0 && !referenceSet) {
                const Figure* root = &original;
                // The chain is bounded by the frame's size, so a cyclic one cannot hang.
                for (std::size_t guard = 0;
                     root->attachedFigure != -1 && guard < source.figures.size(); ++guard) {
                    const Figure* up = source.findFigure(root->attachedFigure);
                    if (!up)
                        break;
                    root = up;
                }
                reference = root->location;
                referenceSet = true;
            }
            Figure figure = original;
            figure.setLocation(figure.location - reference + point);
            for (Segment& segment : figure.segments)
                if (segment.imageGroupId != -1)
                    segment.imageGroupId = mapped(groupIds, segment.imageGroupId);
            const int id = addFigure(figure, true, key, false, false, false, false, -1);
            if (id >= 0)
                last = id;
        }
        Frame& target = frames.at(key);
        u.fixConnectedLocations(target, activeLayer, true, false);
        after.push_back(target);
        updateThumbnail(key);
        keys.push_back(key);
    }
    recordChangedFramesUndo(Undo::instance(), std::move(keys), std::move(before), std::move(after));
    Undo::instance().addGroups(groupsBefore, groups);
    if (appended)
        Undo::instance().setUndoPosition(1);
    updateViews(false);
    updateProperties();
    setSceneDirty();
    return last;
}

bool Director::writeLibraryItemFile(const LibraryItemFileParts& item, const QString& path,
                                    QString* error)
{
    // The snapshot takes the images and clips from the staging record: the item's stand there
    // for this one snapshot, and the scene's come back before anything else can read them, also
    // when taking the snapshot fails.
    struct KeptScene
    {
        // Everything is copied before anything is exchanged, so that a copy that fails leaves
        // the scene as it was.
        KeptScene(Director& director, const LibraryItemFileParts& item)
            : d(director), images(item.images), imageGroups(item.imageGroups), groups(item.groups),
              stamps(director.embeddedStamps), textures(director.embeddedTextures)
        {
            d.usedImages.swap(images);
            d.usedImageGroups.swap(imageGroups);
            d.usedGroups.swap(groups);
        }
        ~KeptScene()
        {
            d.usedImages.swap(images);
            d.usedImageGroups.swap(imageGroups);
            d.usedGroups.swap(groups);
            d.embeddedStamps = std::move(stamps);
            d.embeddedTextures = std::move(textures);
        }
        KeptScene(const KeptScene&) = delete;
        KeptScene& operator=(const KeptScene&) = delete;
        Director& d;
        std::vector<Image> images;
        std::vector<ImageGroup> imageGroups;
        std::vector<Group> groups;
        // The snapshot gathers the stamps and tiles the item's strokes use into the project's
        // own records; the scene keeps those its strokes use.
        ProjectEmbeddedStamps stamps;
        ProjectEmbeddedTextures textures;
    };
    // Memory that runs out while the item is gathered or written fails the item like a full
    // disk: nothing of the scene changes and the person is told why.
    try {
        std::optional<SceneSnapshot> snapshot;
        {
            const KeptScene kept(*this, item);
            if (libraryItemSnapshotTaking)
                libraryItemSnapshotTaking();
            snapshot.emplace(buildSceneSnapshot(item.layers, true, path, false, &item.previewReel));
        }
        // The item's icon is its only thumbnail and its cover; the scene's never go into an
        // item.
        snapshot->thumbnails.clear();
        snapshot->thumbnails[0] = item.icon.toImage();
        snapshot->cover = item.icon.toImage();
        if (item.bindings)
            snapshot->motionBindings = *item.bindings;
        // An item holds the item: never the project's capture folder, capture camera, capture
        // options or timing paths. Its stop-motion part is the empty timing-paths block every
        // file carries.
        QByteArray noStopMotion;
        {
            QXmlStreamWriter writer(&noStopMotion);
            writeMotionPathsElement(writer, {});
            writer.writeEndDocument();
        }
        snapshot->stopMotionSectionsXml = noStopMotion;
        return saveSceneSnapshot(*snapshot, error);
    } catch (...) {
        if (error)
            *error = workerFailureReason(std::current_exception());
        return false;
    }
}
