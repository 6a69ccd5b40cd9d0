// The character workspace: the scene put aside while a character part's clip is on the stage,
// showing a part (unpacking) and writing the stage back into its clip (packing), and the names
// parts and clips share.
#include "director/clips/character_art.h"
#include "director/clips/character_handles_preview.h"
#include "director/clips/character_stage_edits.h"
#include "director/core/director.h"
#include "director/core/links.h"
#include "director/project/clip_edits_finish.h"
#include "director/undo/undo.h"
#include "drawing/drawing_stroke_edit.h"
#include "geometry/drawing_stroke_split.h"
#include "model/figure.h"
#include "model/frame.h"
#include "model/group.h"
#include "model/next_free_id.h"
#include "tools/tool.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace {

// True when the two rectangles agree to about six significant digits, the precision of the
// numbers in a project file.
bool sameArtBoundsAsWritten(const QRectF& a, const QRectF& b)
{
    const auto same = [](double x, double y) {
        // The file keeps three decimals, and bounds measured again from art read back at that
        // precision move by a few thousandths (a height's two edges round apart).
        return std::abs(x - y) <= std::max(0.005, 1e-5 * std::max(std::abs(x), std::abs(y)));
    };
    return same(a.x(), b.x()) && same(a.y(), b.y()) && same(a.width(), b.width()) &&
           same(a.height(), b.height());
}

Frame emptyKey(int tweenType)
{
    Frame frame;
    frame.tweenType = tweenType;
    return frame;
}

} // namespace

Character* Director::mutableCharacterById(int id)
{
    for (Character& character : characters)
        if (character.id == id)
            return &character;
    return nullptr;
}

const Character* Director::characterById(int id) const
{
    for (const Character& character : characters)
        if (character.id == id)
            return &character;
    return nullptr;
}

int Director::nextCharacterId() const
{
    std::vector<int> used;
    for (const Character& character : characters)
        used.push_back(character.id);
    return nextFreeId(used);
}

QString Director::clipDisplayName(int clipId) const
{
    const int position = getGroupPosition(clipId);
    if (position < 0)
        return tr("Clip");
    return defaultPartNameForGroup(groups[static_cast<std::size_t>(position)]);
}

void Director::setClipName(int clipId, const QString& name)
{
    const QString text = name.trimmed();
    if (text.isEmpty())
        return;
    const int position = getGroupPosition(clipId);
    if (position < 0)
        return;
    Group& clip = groups[static_cast<std::size_t>(position)];
    if (clip.name == text) {
        bool differed = false;
        for (Character& character : characters)
            for (CharacterPart& part : character.parts)
                if (part.groupId == clipId && part.name != text) {
                    part.name = text;
                    differed = true;
                }
        if (!differed)
            return;
    } else {
        clip.name = text;
        for (Character& character : characters)
            for (CharacterPart& part : character.parts)
                if (part.groupId == clipId)
                    part.name = text;
    }
    if (characterWorkspaceActive && activeCharacterPart >= 0 &&
        !characterPartStageLayers().empty()) {
        const Character* character = activeCharacter();
        if (character && activeCharacterPart < static_cast<int>(character->parts.size()) &&
            character->parts[static_cast<std::size_t>(activeCharacterPart)].groupId == clipId)
            characterPartStageLayers().front().name = text;
    }
    setSceneDirty();
    updateProperties();
}

void Director::ensureDefaultCharacter()
{
    if (characters.empty()) {
        createNewCharacter();
        return;
    }
    if (!activeCharacter())
        activeCharacterId = characters.front().id;
}

std::vector<Layer>& Director::characterPartStageLayers()
{
    // A clip opened inside the workspace puts the part's stage aside as its outermost level.
    if (editingClip && !clipEditStack.empty() && !clipEditStack.front().parentWasEditing)
        return clipEditStack.front().layers;
    return layers;
}

const std::vector<Layer>& Director::characterPartStageLayers() const
{
    if (editingClip && !clipEditStack.empty() && !clipEditStack.front().parentWasEditing)
        return clipEditStack.front().layers;
    return layers;
}

void Director::finishClipEditsForCharacterWorkspace()
{
    if (!characterWorkspaceActive || !editingClip)
        return;
    finishEveryClipEdit(*this);
    // Finishing the outermost edit hands the stage back as if it were the scene: inside the
    // workspace the stage is the active part's clip again.
    const Character* character = activeCharacter();
    if (character && activeCharacterPart >= 0 &&
        activeCharacterPart < static_cast<int>(character->parts.size()))
        editedClipGroupId = character->parts[static_cast<std::size_t>(activeCharacterPart)].groupId;
}

void Director::refreshCharacterWorkspace()
{
    if (!characterWorkspaceActive)
        return;
    unpackActiveCharacterPart();
    Undo::instance().clearAll();
    refreshShownCharacterHandles(*this);
    if (viewer)
        viewer->invalidateOnions();
    updateProperties();
    updateViews(false);
}

void Director::enterCharacterWorkspace()
{
    if (characterWorkspaceActive) {
        emit characterWorkspaceChanged();
        return;
    }
    // Every open clip edit ends first: the scene put aside must be the scene, not an outer clip.
    finishEveryClipEdit(*this);
    // The morph sliders start at rest on the part, as they do on entering a clip.
    clearEditedClipMorphPreview();

    // Thumbnails the scene still owes are drawn before they wait aside: a save in the workspace
    // writes them as they are kept.
    flushPendingThumbnails();
    stashedStageLayers = layers;
    stageLayersSetAside = true;
    // The part's keys get thumbnails of their own while it is on the stage: the scene's wait
    // aside with its layers, so that saving here still writes the scene's and leaving shows
    // them again as they were.
    stashedStageThumbnails = std::move(thumbnails);
    thumbnails.clear();
    stashedOwedThumbnailFrames = std::move(owedThumbnailFrames);
    owedThumbnailFrames.clear();
    if (pendingThumbnailFrame >= 0)
        stashedOwedThumbnailFrames.insert(pendingThumbnailFrame);
    pendingThumbnailFrame = -1;
    stashedStageThumbnailsStale = false;
    savedScenePlayhead = playhead;
    savedSceneFrame = currentFrame;
    savedSceneLayer = activeLayer;
    savedSceneFigureId = selectedFigures.empty() ? -1 : selectedFigures.front();
    // A visit starts with nothing shown: the document reset by a New or Open keeps no record.
    forgetShownCharacterHandles(*this);
    characterWorkspaceActive = true;
    morphAuthoring.syncStrokeTopologyHooks();

    if (characters.empty())
        createNewCharacter();
    else if (!activeCharacter())
        activeCharacterId = characters.front().id;

    Character* character = activeCharacter();
    if (character && character->parts.empty()) {
        addBlankClipToActiveCharacter();
    } else {
        if (character) {
            const int count = static_cast<int>(character->parts.size());
            if (character->activePart < 0 || character->activePart >= count)
                character->activePart = count - 1;
            activeCharacterPart = character->activePart;
        } else {
            activeCharacterPart = -1;
        }
        unpackActiveCharacterPart();
    }
    Undo::instance().clearAll();
    refreshShownCharacterHandles(*this);
    if (viewer)
        viewer->invalidateOnions();
    updateProperties();
    updateViews(false);
    emit characterWorkspaceChanged();
}

void Director::leaveCharacterWorkspace()
{
    if (!characterWorkspaceActive)
        return;
    if (morphShapeEditKey >= 0)
        commitMorphShapeEdit();
    finishClipEditsForCharacterWorkspace();
    // Slider values moved between keys (with no session) belong to the part, not to the scene.
    clearEditedClipMorphPreview();
    forgetShownCharacterHandles(*this);
    // Only a part edited on the stage is fitted again: leaving must not change the clip of a part
    // the user did not touch.
    packActiveCharacterPart(characterStageHoldsEdits(*this), false);

    layers = stashedStageLayers;
    stageLayersSetAside = false;
    characterWorkspaceActive = false;
    activeCharacterPart = -1;
    editedClipGroupId = -1;
    morphAuthoring.syncStrokeTopologyHooks();
    activeLayer = std::max(std::min(savedSceneLayer, static_cast<int>(layers.size()) - 1), 0);
    const int total = getTotalFrameCount();
    const int last = total < 2 ? 0 : total - 1;
    selectedFigures.clear();
    selectedSegment = -1;
    setPlayheadAt(std::clamp(savedScenePlayhead, 0, last), true, false);
    invalidateFinalFrameCache();
    invalidateLivePhysicsPreviewCache();
    runtimePhysics.clear();
    // The thumbnails showed the part's keys: the scene's come back as they were. Those of frames
    // the workspace changed (a part the scene shows, a character put on the scene) and those of
    // keys that had none are rendered again from the event loop.
    thumbnails = std::move(stashedStageThumbnails);
    stashedStageThumbnails.clear();
    owedThumbnailFrames = std::move(stashedOwedThumbnailFrames);
    stashedOwedThumbnailFrames.clear();
    pendingThumbnailFrame = -1;
    std::vector<int> due;
    if (activeLayer >= 0 && activeLayer < static_cast<int>(layers.size()))
        for (int key : layers[static_cast<std::size_t>(activeLayer)].getKeyframePositions()) {
            const auto shown = thumbnails.find(key);
            if (stashedStageThumbnailsStale || shown == thumbnails.end() || shown->second.isNull())
                due.push_back(key);
        }
    stashedStageThumbnailsStale = false;
    if (!due.empty())
        deferThumbnailUpdates(due);

    Undo::instance().clearAll();
    if (viewer)
        viewer->invalidateOnions();
    updateProperties();
    updateViews(false);
    emit characterWorkspaceChanged();
}

bool characterStageHoldsEdits(const Director& director)
{
    if (!director.characterStageEdited)
        return false;
    const Undo& history = Undo::instance();
    if (history.isPending())
        return true;
    // Every step pushed after the unpack has a newer serial than the one noted then. Only steps
    // taken there and all undone give the stage back as it was unpacked; an edit that took no
    // step is an edit still.
    const quint64 unpacked = director.characterStageUnpackedSerial;
    const auto newer = [unpacked](const UndoItem& step) { return step.historySerial > unpacked; };
    const auto& done = history.undos();
    const auto& undone = history.redos();
    const bool stepStillDone = !done.empty() && newer(done.back());
    const bool stepUndone = std::any_of(undone.begin(), undone.end(), newer);
    return stepStillDone || !stepUndone;
}

void Director::unpackActiveCharacterPart()
{
    // The part's drawings are a clip's: channels on them lock their strokes' anchors as in a clip
    // edit.
    morphAuthoring.syncStrokeTopologyHooks();
    const Character* character = activeCharacter();
    const bool validPart = character && activeCharacterPart >= 0 &&
                           activeCharacterPart < static_cast<int>(character->parts.size());
    const int tween = defaultEndFrameTweenType();
    // The working thumbnails are the part's alone (the scene's wait aside): those of the part
    // shown before would stand for keys this one does not have.
    if (sceneSetAsideForCharacter()) {
        thumbnails.clear();
        owedThumbnailFrames.clear();
        pendingThumbnailFrame = -1;
    }
    if (!validPart) {
        layers.clear();
        layers.emplace_back();
        layers.back().name = tr("Character");
        layers.back().visible = true;
        layers.back().frames[0] = emptyKey(tween);
        activeLayer = 0;
        currentFrame = 0;
        playhead = 0;
        displayFrame = 0;
        selectedFrames = {0};
        selectedFigures.clear();
        activeFigureId = -1;
        selectedSegment = -1;
        // No part is shown, so no clip is being authored on the stage.
        editedClipGroupId = -1;
        invalidateFinalFrameCache();
        invalidateLivePhysicsPreviewCache();
        return;
    }
    const CharacterPart part = character->parts[static_cast<std::size_t>(activeCharacterPart)];
    const QString partName = part.name.isEmpty() ? tr("Clip") : part.name;
    layers.clear();
    activeLayer = 0;
    editedClipGroupId = part.groupId;
    const int position = getGroupPosition(part.groupId);
    if (position < 0) {
        layers.emplace_back();
        layers.back().name = partName;
        layers.back().frames[0] = emptyKey(tween);
    } else {
        const Group& clip = groups[static_cast<std::size_t>(position)];
        layers = clip.layers;
        if (layers.empty())
            layers.emplace_back();
        if (!clip.hasPoses())
            layers.front().frames[0] = emptyKey(tween);
        for (Layer& layer : layers)
            if (layer.name.isEmpty())
                layer.name = partName;
        if (std::abs(part.offset.x()) > 1e-12 || std::abs(part.offset.y()) > 1e-12) {
            for (std::size_t l = 0; l < layers.size(); ++l)
                for (auto& entry : layers[l].frames) {
                    Frame& frame = entry.second;
                    const std::vector<int> ids = frame.getFigureIds();
                    for (int id : ids) {
                        Figure* figure = frame.findFigureMutable(id);
                        if (!figure)
                            continue;
                        figure->setLocation(figure->location + part.offset);
                        translateFigureDrawingStrokes(*figure, part.offset);
                        clearFigureRenderCaches(*figure);
                        buildRenderItems(frame, static_cast<int>(l), id, false);
                    }
                }
        }
    }
    currentFrame = 0;
    displayFrame = 0;
    playhead = 0;
    selectedFrames = {0};
    selectedFigures.clear();
    activeFigureId = -1;
    selectedSegment = -1;
    invalidateFinalFrameCache();
    invalidateLivePhysicsPreviewCache();
    runtimePhysics.clear();
    // One thumbnail per key of the part's clip, by key: counting keys would name frames that
    // are not keys when the clip's keys are spaced out.
    std::set<int> keys;
    for (const Layer& layer : layers)
        for (const auto& entry : layer.frames)
            keys.insert(entry.first);
    for (int key : keys)
        updateThumbnail(key);
    characterStageEdited = false;
    characterStageUnpackedSerial = Undo::instance().historySerial();
}

namespace {

// The union of the usable art bounds of the figures on the stage (the part's working copy).
QRectF liveCharacterLayerWorldBounds(const Director& d)
{
    const std::vector<Layer>& stage = d.characterPartStageLayers();
    if (stage.empty() || !d.utilities)
        return QRectF();
    QRectF result;
    for (const Layer& layer : stage)
        for (const auto& entry : layer.frames)
            for (const Figure& figure : entry.second.figures) {
                const QRectF art = figureArtBounds(figure, d.utilities);
                if (isUsableArtRect(art))
                    result = result.isNull() ? art : result.united(art);
            }
    return isUsableArtRect(result) ? result : QRectF();
}

} // namespace

void Director::packActiveCharacterPart(bool refit, bool force)
{
    if (!characterWorkspaceActive || activeCharacterPart < 0)
        return;
    if (morphShapeEditKey >= 0)
        commitMorphShapeEdit();
    Character* character = activeCharacter();
    if (!character || activeCharacterPart >= static_cast<int>(character->parts.size()))
        return;
    CharacterPart& part = character->parts[static_cast<std::size_t>(activeCharacterPart)];
    const int position = getGroupPosition(part.groupId);
    const std::vector<Layer>& stage = characterPartStageLayers();
    if (position < 0 || stage.empty())
        return;

    const QRectF live = liveCharacterLayerWorldBounds(*this);
    // Art read back from a file sits a rounding away from where it was drawn: bounds that agree
    // with the stored ones to the file's precision keep them, so saving an opened character
    // writes what the first save wrote.
    if (isUsableArtRect(live) && !sameArtBoundsAsWritten(live, part.artBounds))
        part.artBounds = live;
    Group& clip = groups[static_cast<std::size_t>(position)];
    // Unpacking shows a layer without a name under the part's name: that name is not the
    // clip's, and packing keeps the layer nameless.
    std::vector<bool> namelessBefore;
    for (const Layer& layer : clip.layers)
        namelessBefore.push_back(layer.name.isEmpty());
    clip.layers = stage;
    const QString shownName = part.name.isEmpty() ? tr("Clip") : part.name;
    for (std::size_t l = 0; l < clip.layers.size() && l < namelessBefore.size(); ++l)
        if (namelessBefore[l] && clip.layers[l].name == shownName)
            clip.layers[l].name.clear();
    for (Layer& layer : clip.layers)
        for (auto& entry : layer.frames)
            translateFrameContent(entry.second, -part.offset, false);
    if (!clip.hasPoses()) {
        if (clip.layers.empty())
            clip.layers.emplace_back();
        clip.layers.front().frames[0] = Frame();
    }
    clip.pruneMissingLookTargets();
    bool refitted = false;
    if (refit) {
        const QRectF art = live.translated(-part.offset);
        if (characterArtCallsForRefit(clip, art, force)) {
            refitPackedCharacterGroupToBounds(clip, art);
            refitted = true;
        }
    }
    bool renamedChannels = false;
    // Instances of the part on the scene follow the channels renamed while it was shown; the
    // renames are spent, so that packing again carries none of them twice.
    if (!editingClip && !morphAuthoring.pendingMorphRenames.empty()) {
        applyMorphRenamesToScene();
        morphAuthoring.pendingMorphRenames.clear();
        renamedChannels = true;
    }
    // The clip's content changed under the same structure: resolved frames must be made again.
    clearMorphCache();
    // A refit moves the part's content and its instances together: the scene looks the same, and
    // only an edit or a rename leaves the scene's kept pictures behind what it shows.
    const bool edited = renamedChannels || characterStageHoldsEdits(*this);
    if (edited)
        noteClipChangedWhileSceneAside(part.groupId);
    if (edited || refitted)
        setSceneDirty();
    characterStageEdited = false;
}

void Director::packAllCharacterParts(bool refit)
{
    Character* character = activeCharacter();
    if (!character || !characterWorkspaceActive || character->parts.empty())
        return;
    const int remembered = activeCharacterPart;
    const int count = static_cast<int>(character->parts.size());
    if (remembered >= 0 && remembered < count)
        packActiveCharacterPart(refit, false);
    for (int i = 0; i < count; ++i) {
        if (i == remembered)
            continue;
        if (Character* c = activeCharacter())
            c->activePart = i;
        activeCharacterPart = i;
        unpackActiveCharacterPart();
        packActiveCharacterPart(refit, false);
    }
    if (Character* c = activeCharacter())
        c->activePart = remembered;
    activeCharacterPart = remembered;
    unpackActiveCharacterPart();
}
