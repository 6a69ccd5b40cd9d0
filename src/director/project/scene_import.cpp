// Scene import: the figures of another project are copied into the open scene key by key, from
// a key the user picks and into the layers the user picks, with the images and image groups
// they show. Nothing else of the other project comes over.
#include "director/clips/clip_pose.h"
#include "director/core/director.h"

#include "director/clips/clip_id_remap.h"
#include "director/core/links.h"
#include "director/core/thumbnail_keys.h"
#include "director/edit/layer_lock.h"
#include "director/undo/layer_map_snapshot.h"
#include "director/undo/undo.h"
#include "geometry/utilities.h"
#include "model/figure.h"
#include "model/scene_defaults.h"
#include "project/scene_load.h"
#include "seams/user_messages.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>
#include <limits>
#include <map>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

namespace {

int mappedId(const std::map<int, int>& ids, int id)
{
    const auto it = ids.find(id);
    return it == ids.end() ? id : it->second;
}

// Closes the wait note however the import ends.
struct WaitNote
{
    MainWindowLink* window;
    ~WaitNote()
    {
        if (window)
            window->showWaitMessage(QString());
    }
};

// Where an import writes, worked out before any figure is placed.
struct ImportPlacement
{
    // Frame f of the imported scene lies at frame f + shift of this one.
    int shift = 0;
    // Per scene layer, the frames it takes imported figures at.
    std::vector<std::set<int>> writeFrames;
    std::set<int> keysAddedTo;
    bool keysAdded = false;
};

// Gives every scene layer a key wherever it takes a key of the loaded layers it receives, at the
// imported scene's own timing, its first key at `importKey`. Past the current layer's last key,
// every layer with keys gets the key, as a copy of its own last key with the default tween type;
// past a receiving layer's own last key, that layer alone does; between two of its keys, the
// layer gets a key holding what it showed there, so its own animation plays as before. A
// receiving layer also takes imported figures at each of its keys that lies inside the span of a
// loaded layer it receives: there they show as they would between their own keys.
ImportPlacement makeImportKeys(Director& d, const std::vector<Layer>& loaded, int participating,
                               int importKey, int target)
{
    ImportPlacement placed;
    placed.writeFrames.resize(d.layers.size());
    const auto destinationOf = [target](int l) { return target >= 0 ? target : l; };
    int first = std::numeric_limits<int>::max();
    for (int l = 0; l < participating; ++l)
        if (!loaded[size_t(l)].frames.empty())
            first = std::min(first, loaded[size_t(l)].frames.begin()->first);
    if (first == std::numeric_limits<int>::max())
        return placed;
    placed.shift = importKey - first;

    std::set<int> all;
    for (int l = 0; l < participating; ++l)
        for (const auto& entry : loaded[size_t(l)].frames) {
            placed.writeFrames[size_t(destinationOf(l))].insert(entry.first + placed.shift);
            all.insert(entry.first + placed.shift);
        }

    const int tween = SceneDefaults::defaultInterpolation(d.settings());
    const auto addKey = [&](int layer, int key, Frame frame) {
        d.layers[size_t(layer)].frames[key] = std::move(frame);
        placed.keysAddedTo.insert(layer);
        placed.keysAdded = true;
    };
    const auto holdOfLast = [&](int layer) {
        Frame copy = d.layers[size_t(layer)].frames.rbegin()->second;
        copy.tweenType = tween;
        return copy;
    };
    // Keys inside a layer's span first, all of them resolved before any is added: each holds what
    // the layer showed there.
    std::vector<std::tuple<int, int, Frame>> inside;
    for (int t = 0; t < int(d.layers.size()); ++t) {
        const auto& frames = d.layers[size_t(t)].frames;
        for (int key : placed.writeFrames[size_t(t)]) {
            if (frames.empty() || key > frames.rbegin()->first || frames.count(key))
                continue;
            // The span's drawing key, not a clip-change diamond inside it, gives the curve.
            const int content = d.getBaseFrameAndOffset(key, t, true).first;
            const Frame& base =
                content >= 0 ? frames.at(content) : std::prev(frames.upper_bound(key))->second;
            Frame shown = d.getFinalFrame(key, t, true);
            keepWhatTheFrameShows(d, t, key, shown);
            shown.tweenType = base.tweenType;
            inside.emplace_back(t, key, std::move(shown));
        }
    }
    for (auto& [t, key, frame] : inside)
        addKey(t, key, std::move(frame));
    const auto& current = d.layers[size_t(d.activeLayer)].frames;
    int last = current.empty() ? -1 : current.rbegin()->first;
    for (int key : all) {
        if (key <= last)
            continue;
        for (int l = 0; l < int(d.layers.size()); ++l) {
            const auto& frames = d.layers[size_t(l)].frames;
            if (!frames.empty() && key > frames.rbegin()->first)
                addKey(l, key, holdOfLast(l));
        }
        last = key;
    }
    for (int t = 0; t < int(d.layers.size()); ++t) {
        auto& frames = d.layers[size_t(t)].frames;
        for (int key : placed.writeFrames[size_t(t)]) {
            if (frames.empty()) // an empty layer starts at frame 0, as every layer with keys does
                addKey(t, 0, Frame());
            if (!frames.count(key))
                addKey(t, key, holdOfLast(t));
        }
    }

    for (int l = 0; l < participating; ++l) {
        const auto& source = loaded[size_t(l)].frames;
        if (source.empty())
            continue;
        const int t = destinationOf(l);
        const int from = source.begin()->first + placed.shift;
        const int to = source.rbegin()->first + placed.shift;
        const auto& frames = d.layers[size_t(t)].frames;
        for (auto it = frames.lower_bound(from); it != frames.end() && it->first <= to; ++it)
            placed.writeFrames[size_t(t)].insert(it->first);
    }
    if (placed.keysAdded)
        d.invalidateFinalFrameCache();
    return placed;
}

// The figures a loaded layer shows at its frame `frame`: the key there, the in-between of the
// span holding it (resolved for scene layer `layer`), nothing before its first key or after its
// last.
std::vector<Figure> shownInImport(const Director& d, const Layer& loaded, int frame, int layer)
{
    const auto& frames = loaded.frames;
    if (frames.empty() || frame < frames.begin()->first || frame > frames.rbegin()->first)
        return {};
    auto base = std::prev(frames.upper_bound(frame));
    if (base->first == frame)
        return std::vector<Figure>(base->second.figures.begin(), base->second.figures.end());
    // A key that only changes clips ends no span, as the scene's own frames are resolved.
    while (base != frames.begin() && base->second.clipOnlyChange)
        --base;
    auto next = std::next(base);
    while (next != frames.end() && next->second.clipOnlyChange)
        ++next;
    if (next == frames.end())
        return std::vector<Figure>(base->second.figures.begin(), base->second.figures.end());
    const double t =
        Director::getTweenStepPercentage(next->first - base->first - 1, frame - base->first,
                                         base->second.tweenType, base->second.tweenStepAmount);
    const Frame between = d.tweenFrames(base->second, next->second, t, layer, true);
    return std::vector<Figure>(between.figures.begin(), between.figures.end());
}

} // namespace

void Director::importScene(bool)
{
    // A locked part takes no figures: it says so before any file is asked for.
    if (refuseLockedCharacterPartEdit(*this))
        return;
    const QString remembered = lastBrowseFolder;
    const QString folder = !remembered.isEmpty() && QDir(remembered).exists()
                               ? remembered
                               : QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    QWidget* const parent = mainWindow ? mainWindow->dialogParent() : nullptr;
    const QString path = installedUserMessages().askOpenFileName(
        parent, tr("Import Scene"), folder, tr("Project Files(*.vkproj)"));
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        // Shown as written, like the other refusal below: neither is translated.
        installedUserMessages().showMessage(QStringLiteral("Please choose a project file."));
        return;
    }
    updateBrowseFolder(QFileInfo(path).absolutePath());

    if (activeLayer < 0 || activeLayer >= int(layers.size()))
        return;
    int frameNumber = currentFrame + 1;
    int mode = 0;
    if (!mainWindow || !mainWindow->askImportScene(currentFrame + 1, frameNumber, mode))
        return;
    const int importKey = std::clamp(frameNumber, 1, currentFrame + 1) - 1;
    // Modes 1 to 3 name a scene layer; one the scene lacks is refused before anything changes.
    if (mode < 0 || mode > 3)
        return;
    if (mode > 0 && mode - 1 >= int(layers.size())) {
        installedUserMessages().showMessage(
            tr("The scene has no Layer %1 to import to. Add the layer or choose another.")
                .arg(mode));
        return;
    }
    if (layers[size_t(activeLayer)].frames.empty()) {
        installedUserMessages().showMessage(
            tr("The current layer has no key to import to. Add a key first."));
        return;
    }

    if (mainWindow)
        mainWindow->showWaitMessage(tr("Importing Scene. Please wait.    "));
    const WaitNote note{mainWindow};

    SceneLoad load;
    QString error;
    if (!loadXml(path, load, &error)) {
        // The wait note alone going away would read as an import that brought nothing.
        installedUserMessages().showWarning(parent, tr("Import Scene"),
                                            tr("The scene could not be imported:\n%1\n\n%2")
                                                .arg(QDir::toNativeSeparators(path), error));
        return;
    }
    std::vector<Layer>& loaded = load.layers.layers;
    const auto noFigures = [] {
        // Shown as written, like the other refusals: not translated.
        installedUserMessages().showMessage(QStringLiteral(
            "No figures found in the selected scene.  Please check the scene and try again."));
    };
    if (loaded.empty() || loaded.front().frames.empty()) {
        noFigures();
        return;
    }
    // Into one layer every imported layer goes; into the original layers those the scene has.
    const int participating =
        mode > 0 ? int(loaded.size()) : int(std::min(loaded.size(), layers.size()));
    bool anyFigure = false;
    for (int l = 0; l < participating; ++l) {
        const auto& frames = loaded[size_t(l)].frames;
        anyFigure = anyFigure || (!frames.empty() && !frames.begin()->second.figures.empty());
    }
    if (!anyFigure) {
        noFigures();
        return;
    }
    const int target = mode > 0 ? mode - 1 : -1;
    const auto destinationOf = [target](int l) { return target >= 0 ? target : l; };
    // A locked layer takes nothing: refused before anything of the scene changes.
    for (int l = 0; l < participating; ++l)
        if (!loaded[size_t(l)].frames.empty() && refuseLockedLayerEdit(*this, destinationOf(l)))
            return;

    // The stamps and tiles the other project carries join this one's, and its figures and clips
    // follow those that had to move.
    embeddedStamps.adoptCarried(std::move(load.embeddedStamps), userStampRegistry, loaded,
                                load.groups);
    embeddedTextures.adoptCarried(std::move(load.embeddedTextures), userTileTextureRegistry, loaded,
                                  load.groups);

    // The keys of each participating loaded layer in key order; key j is the j-th of them.
    std::vector<std::vector<Frame*>> loadedKeys(static_cast<std::size_t>(participating));
    int keyCount = 0;
    for (int l = 0; l < participating; ++l) {
        for (auto& entry : loaded[size_t(l)].frames)
            loadedKeys[size_t(l)].push_back(&entry.second);
        keyCount = std::max(keyCount, int(loadedKeys[size_t(l)].size()));
    }
    const auto loadedKey = [&loadedKeys](int layer, int j) -> Frame* {
        const auto& keys = loadedKeys[size_t(layer)];
        return j >= 0 && j < int(keys.size()) ? keys[size_t(j)] : nullptr;
    };

    const int previousLayer = activeLayer;
    std::vector<LayerMapSnapshot> before;
    for (int l = 0; l < int(layers.size()); ++l)
        before.push_back(captureLayerMapSnapshot(l));
    const ImportPlacement placed = makeImportKeys(*this, loaded, participating, importKey, target);

    const std::map<int, int> imageIds = mergeImagesByData(load.images);
    std::map<int, int> groupIds;
    for (ImageGroup group : load.imageGroups) {
        for (int& id : group.ImageIds)
            id = mappedId(imageIds, id);
        const int id = getNextImageGroupId();
        groupIds.emplace(group.GroupId, id);
        group.GroupId = id;
        imageGroups.push_back(group);
    }

    Utilities& u = utilities ? *utilities : Utilities::instance();
    std::map<int, int> figureIds;
    for (int j = 0; j < keyCount; ++j)
        for (int l = 0; l < participating; ++l)
            if (Frame* frame = loadedKey(l, j))
                for (Figure& figure : frame->figures) {
                    const auto it = figureIds.find(figure.id);
                    if (it != figureIds.end()) {
                        figure.id = it->second;
                        continue;
                    }
                    const int id = u.getNextFigureId();
                    figureIds.emplace(figure.id, id);
                    figure.id = id;
                }
    for (int j = 0; j < keyCount; ++j)
        for (int l = 0; l < participating; ++l)
            if (Frame* frame = loadedKey(l, j))
                for (Figure& figure : frame->figures) {
                    if (figure.attachedFigure != -1)
                        figure.attachedFigure = mappedId(figureIds, figure.attachedFigure);
                    for (Segment& segment : figure.segments)
                        if (segment.imageGroupId != -1)
                            segment.imageGroupId = mappedId(groupIds, segment.imageGroupId);
                }

    // Segments that show a clip of the imported scene bring that clip along under a new id:
    // the id as stored names a clip of the other project, or another clip of this one. The
    // clip's figures get fresh ids as well: the stored ones are not counted by this project's
    // id counter, so a figure drawn later could be handed one of them.
    std::map<int, int> clipIds;
    std::map<int, int> clipFigureIds;
    std::vector<Group> clips;
    int nextClip = getNextGroupId();
    const auto bringClip = [&](auto& self, int storedId) -> int {
        const auto known = clipIds.find(storedId);
        if (known != clipIds.end())
            return known->second;
        const auto source = std::find_if(load.groups.begin(), load.groups.end(),
                                         [storedId](const Group& g) { return g.id == storedId; });
        if (source == load.groups.end())
            return -1;
        const int id = nextClip++;
        clipIds.emplace(storedId, id);
        Group clip = *source;
        clip.id = id;
        const std::size_t at = clips.size();
        clips.push_back(clip);
        std::vector<Layer> inner = clips[at].layers;
        for (Layer& layer : inner)
            for (auto& entry : layer.frames)
                for (Figure& figure : entry.second.figures)
                    for (Segment& segment : figure.segments) {
                        if (segment.segGroupId != -1)
                            segment.segGroupId = self(self, segment.segGroupId);
                        if (segment.imageGroupId != -1)
                            segment.imageGroupId = mappedId(groupIds, segment.imageGroupId);
                    }
        // Bringing the nested clips above grows `clips`: only now is clips[at] stable.
        clips[at].layers = std::move(inner);
        giveClipFreshFigureIds(clips[at], clipFigureIds, *this);
        return id;
    };
    for (int j = 0; j < keyCount; ++j)
        for (int l = 0; l < participating; ++l)
            if (Frame* frame = loadedKey(l, j))
                for (Figure& figure : frame->figures)
                    for (Segment& segment : figure.segments)
                        if (segment.segGroupId != -1)
                            segment.segGroupId = bringClip(bringClip, segment.segGroupId);

    const std::vector<Group> groupsBefore = groups;
    groups.insert(groups.end(), clips.begin(), clips.end());
    if (!clips.empty())
        clearMorphCache();

    // Each scene layer takes, at every frame it writes, the drawing each of its loaded layers
    // shows at the same place in the imported scene's own timing: a key, an in-between, or
    // nothing outside that layer's keys.
    std::vector<std::pair<int, int>> written; // layer, key
    for (int t = 0; t < int(layers.size()); ++t) {
        const std::set<int>& frames = placed.writeFrames[size_t(t)];
        if (frames.empty())
            continue;
        activeLayer = t;
        for (int key : frames) {
            for (int l = 0; l < participating; ++l)
                if (destinationOf(l) == t)
                    for (const Figure& figure :
                         shownInImport(*this, loaded[size_t(l)], key - placed.shift, t))
                        addFigure(figure, true, key, false, false, false, false, -1);
            written.emplace_back(t, key);
        }
    }
    activeLayer = previousLayer;
    // The in-betweens cached before the figures came are stale: cleared before any key is drawn.
    invalidateFinalFrameCache();
    std::set<int> shown;
    for (const auto& [layer, key] : written)
        for (int k : thumbnailKeysShowingKey(*this, layer, key))
            shown.insert(k);
    updateThumbnails(*this, std::vector<int>(shown.begin(), shown.end()));
    if (placed.keysAdded)
        invalidateSoundTrackCache();

    // One step: the keys of every layer the import changed, the clips brought along with the
    // last of them.
    Undo& undo = Undo::instance();
    std::vector<int> changed;
    for (int l = 0; l < int(layers.size()); ++l)
        if (!placed.writeFrames[size_t(l)].empty() || placed.keysAddedTo.count(l))
            changed.push_back(l);
    for (std::size_t i = 0; i < changed.size(); ++i) {
        const int layer = changed[i];
        const LayerMapSnapshot& was = before[size_t(layer)];
        LayerMapSnapshot now = captureLayerMapSnapshot(layer);
        undo.addReplaceLayerUndo(was.keys, was.frames, std::move(now.keys), std::move(now.frames),
                                 layer, PropKeyframeStore(), PropKeyframeStore(), false, {}, {}, {},
                                 {}, SoundClipStore(), SoundClipStore(), false);
        const bool last = i + 1 == changed.size();
        if (last && !clips.empty())
            undo.addGroups(groupsBefore, groups);
        if (changed.size() > 1)
            undo.setUndoPosition(last ? 1 : (i == 0 ? 3 : 2));
    }

    if (viewer)
        viewer->invalidateOnions();
    updateViews(false);
    updateProperties();
    setSceneDirty();

    // Imported layers beyond the scene's own had no layer to go to.
    const bool leftOut =
        std::any_of(loaded.begin() + participating, loaded.end(), [](const Layer& l) {
            return std::any_of(l.frames.begin(), l.frames.end(),
                               [](const auto& entry) { return !entry.second.figures.empty(); });
        });
    if (leftOut)
        installedUserMessages().showMessage(
            tr("The imported scene has more layers than this one: the figures of its layers after "
               "Layer %1 were left out. Import to one layer to keep them.")
                .arg(participating));
}
