// Scene import: the figures of another project are copied into the open scene key by key, from
// a key the user picks and into the layers the user picks, with the images and image groups
// they show. Nothing else of the other project comes over.
#include "director/core/director.h"

#include "director/clips/clip_id_remap.h"
#include "director/core/links.h"
#include "director/edit/layer_lock.h"
#include "director/undo/undo.h"
#include "geometry/utilities.h"
#include "model/figure.h"
#include "project/scene_load.h"
#include "seams/user_messages.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>
#include <map>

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

} // namespace

void Director::importScene(bool)
{
    const QString remembered = lastBrowseFolder;
    const QString folder = !remembered.isEmpty() && QDir(remembered).exists()
                               ? remembered
                               : QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    const QString path = installedUserMessages().askOpenFileName(
        nullptr, tr("Import Scene"), folder, tr("Project Files(*.vkproj)"));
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
        installedUserMessages().showWarning(nullptr, tr("Import Scene"),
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
    const int keyCount = int(loaded.front().frames.size());
    const int participating = int(std::min(loaded.size(), layers.size()));
    const auto loadedKey = [&loaded](int layer, int j) -> Frame* {
        // Key j of a loaded layer is its j-th key in key order.
        auto& frames = loaded[size_t(layer)].frames;
        if (j < 0 || j >= int(frames.size()))
            return nullptr;
        return &std::next(frames.begin(), j)->second;
    };
    bool anyFigure = false;
    for (int l = 0; l < participating; ++l)
        if (const Frame* first = loadedKey(l, 0))
            anyFigure = anyFigure || !first->figures.empty();
    if (!anyFigure) {
        noFigures();
        return;
    }
    // Nothing is brought in while a layer it would write to is locked.
    for (int l = 0; l < participating; ++l)
        if (refuseLockedLayerEdit(*this, mode > 0 ? mode - 1 : l))
            return;

    // The stamps and tiles the other project carries join this one's, and its figures and clips
    // follow those that had to move.
    embeddedStamps.adoptCarried(std::move(load.embeddedStamps), userStampRegistry, loaded,
                                load.groups);
    embeddedTextures.adoptCarried(std::move(load.embeddedTextures), userTileTextureRegistry, loaded,
                                  load.groups);

    const int previousLayer = activeLayer;
    const int target = mode > 0 ? mode - 1 : -1;
    // The keys of the layers the import writes to, before it.
    const auto keysOf = [this, importKey, keyCount](int layer) {
        std::vector<int> keys;
        const auto& frames = layers[size_t(layer)].frames;
        for (int j = 0; j < keyCount; ++j)
            if (frames.count(importKey + j))
                keys.push_back(importKey + j);
        return keys;
    };
    const bool appended = appendKeysForInsertion(importKey, keyCount);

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

    std::vector<int> undoLayers;
    if (target >= 0)
        undoLayers.push_back(target);
    else
        for (int l = 0; l < participating; ++l)
            undoLayers.push_back(l);
    std::vector<std::vector<int>> keysBefore;
    std::vector<std::vector<Frame>> framesBefore;
    for (int layer : undoLayers) {
        keysBefore.push_back(keysOf(layer));
        std::vector<Frame> copies;
        for (int key : keysBefore.back())
            copies.push_back(layers[size_t(layer)].frames.at(key));
        framesBefore.push_back(std::move(copies));
    }

    for (int j = 0; j < keyCount; ++j) {
        const int key = importKey + j;
        for (int l = 0; l < participating; ++l) {
            activeLayer = target >= 0 ? target : l;
            if (const Frame* frame = loadedKey(l, j))
                for (const Figure& figure : frame->figures)
                    addFigure(figure, true, key, false, false, false, false, -1);
        }
        updateThumbnail(key);
    }
    activeLayer = previousLayer;

    // One step: a changed-frames record per layer written to, the clips brought along with
    // the last of them.
    Undo& undo = Undo::instance();
    for (std::size_t i = 0; i < undoLayers.size(); ++i) {
        const int layer = undoLayers[i];
        std::vector<Frame> after;
        for (int key : keysBefore[i])
            after.push_back(layers[size_t(layer)].frames.at(key));
        undo.addChangedFramesUndo(keysBefore[i], framesBefore[i], std::move(after), layer, -1,
                                  QPointF(), QPointF());
        const bool first = i == 0 && !appended;
        const bool last = i + 1 == undoLayers.size();
        if (last && !clips.empty())
            undo.addGroups(groupsBefore, groups);
        if (undoLayers.size() > 1 || appended)
            undo.setUndoPosition(last ? 1 : (first ? 3 : 2));
    }

    if (viewer)
        viewer->invalidateOnions();
    updateViews(false);
    updateProperties();
    setSceneDirty();
}
