// Filling a character with parts besides one blank clip: the humanoid set of fourteen named blank
// clips, one clip of the project, and every clip a figure shows. None of them records undo; in
// the workspace each packs the part on the stage first and shows the active part afterwards.
// Also the colour that the character column's picker hands to the active tool.
#include "director/core/director.h"
#include "model/figure.h"
#include "model/frame.h"
#include "model/group.h"

#include <QSet>

#include <utility>

namespace {

// Extends a character's list of parts, where a part is a clip id with a name and an offset. The
// three add methods share one course: make sure a character exists, pack the workspace stage if it
// is open, append parts, then make the last part active and refresh. Duplicates are kept out in
// two ways: the humanoid set compares names without regard to case, while the other two compare
// clip ids. Packing comes before the clip list is read or extended, and clip positions and the
// character pointer are looked up after it.
QSet<QString> characterNameSet(const Director& d, const Character& character)
{
    QSet<QString> names;
    for (const CharacterPart& part : character.parts) {
        for (const QString& text : {d.clipDisplayName(part.groupId), part.name}) {
            const QString key = text.trimmed().toLower();
            if (!key.isEmpty())
                names.insert(key);
        }
    }
    return names;
}

// Blank means no figure on any layer or key has a segment or text. A clip without layers, or with
// figures that have neither, counts as blank too.
bool humanoidClipIsBlank(const Group& clip)
{
    for (const Layer& layer : clip.layers)
        for (const auto& entry : layer.frames)
            for (const Figure& figure : entry.second.figures)
                if (!figure.segments.empty() || !figure.text.isEmpty())
                    return false;
    return true;
}

bool characterShowsClip(const Character& character, int clipId)
{
    for (const CharacterPart& part : character.parts)
        if (part.groupId == clipId)
            return true;
    return false;
}

} // namespace

// The order matters: parts are added in this order, and the last name, Head, is the one given to a
// lone blank part.
QStringList Director::humanoidCharacterClipNames() const
{
    return {tr("Left Foot"),       tr("Left Lower Leg"),
            tr("Left Upper Leg"),  tr("Right Foot"),
            tr("Right Lower Leg"), tr("Right Upper Leg"),
            tr("Left Hand"),       tr("Left Lower Arm"),
            tr("Left Upper Arm"),  tr("Right Hand"),
            tr("Right Lower Arm"), tr("Right Upper Arm"),
            tr("Torso"),           tr("Head")};
}

// Without a character the answer is true, because the add method begins by ensuring there is one.
// Otherwise a single missing name is enough.
bool Director::canAddHumanoidClipsToActiveCharacter() const
{
    const Character* character = activeCharacter();
    if (!character)
        return true;
    const QSet<QString> names = characterNameSet(*this, *character);
    for (const QString& name : humanoidCharacterClipNames())
        if (!names.contains(name.toLower()))
            return true;
    return false;
}

void Director::addHumanoidClipsToActiveCharacter()
{
    ensureDefaultCharacter();
    if (characterWorkspaceActive) {
        finishClipEditsForCharacterWorkspace();
        packActiveCharacterPart(true, false);
    }
    Character* character = activeCharacter();
    if (!character)
        return;

    const QStringList names = humanoidCharacterClipNames();
    // A fresh character's lone blank part becomes the head rather than staying an empty extra.
    bool placeholder = false;
    // Only a sole part can be reused, and only if its clip exists, is blank and doesn't already
    // show one of the fourteen names. A blank clip called Left Foot therefore stays the left foot,
    // and thirteen others are added around it.
    if (character->parts.size() == 1) {
        const int position = getGroupPosition(character->parts.front().groupId);
        if (position >= 0) {
            const Group& clip = groups[static_cast<std::size_t>(position)];
            const QString shown = clipDisplayName(clip.id).trimmed();
            bool named = false;
            for (const QString& name : names)
                named = named || shown.compare(name, Qt::CaseInsensitive) == 0;
            placeholder = humanoidClipIsBlank(clip) && !named;
        }
    }

    // Both the clip's shown name and the part's own name count as taken, so a character with a
    // part called "torso" gets the other thirteen and a second run adds nothing.
    QSet<QString> taken = characterNameSet(*this, *character);
    bool changed = false;
    for (int i = 0; i < names.size(); ++i) {
        const QString& name = names[i];
        const QString key = name.toLower();
        if (taken.contains(key))
            continue;
        const bool last = i == names.size() - 1;
        // With a reusable part, the first thirteen names create clips and the fourteenth renames
        // that part, which gives fourteen parts rather than fifteen.
        if (placeholder && last && !character->parts.empty()) {
            setClipName(character->parts.front().groupId, name);
            character = activeCharacter();
            // The reused part still stands at the front. It is moved behind the new ones so that
            // the parts follow the order of the names, and it is copied out first because the
            // erase destroys it.
            if (character->parts.size() > 1) {
                CharacterPart first = character->parts.front();
                character->parts.erase(character->parts.begin());
                character->parts.push_back(std::move(first));
            }
        } else {
            Group clip;
            clip.id = getNextGroupId();
            clip.name = name;
            clip.layers.emplace_back();
            // The clip starts with one empty key at frame 0, so its layer has a frame to draw on.
            clip.layers.back().frames[0] = Frame();
            clip.x = 0.0;
            clip.y = 0.0;
            clip.length = 10.0;
            clip.width = 10.0;
            groups.push_back(clip);
            CharacterPart part;
            part.groupId = clip.id;
            part.name = name;
            character->parts.push_back(part);
        }
        taken.insert(key);
        changed = true;
    }

    // When every name was taken, the active part and the scene's dirty flag stay as they were;
    // only the stage packed above has to be shown again.
    if (!changed) {
        if (characterWorkspaceActive)
            unpackActiveCharacterPart();
        return;
    }
    // The index is kept both in the character and in the director, and the two must agree. For a
    // fresh character it is 13, the Head.
    character->activePart = static_cast<int>(character->parts.size()) - 1;
    activeCharacterPart = character->activePart;
    setSceneDirty();
    refreshCharacterWorkspace();
    emit characterWorkspaceChanged();
}

void Director::addExistingClipToActiveCharacter(int clipId)
{
    ensureDefaultCharacter();
    Character* character = activeCharacter();
    // These checks come before packing, so an unknown clip or one the character already has leaves
    // the stage alone.
    if (!character || getGroupPosition(clipId) < 0 || characterShowsClip(*character, clipId))
        return;
    if (characterWorkspaceActive) {
        finishClipEditsForCharacterWorkspace();
        packActiveCharacterPart(true, false);
    }
    Group& clip = groups[static_cast<std::size_t>(getGroupPosition(clipId))];
    // The default name is written to the project's clip itself, not just to the part, so both
    // carry the same name.
    if (clip.name.trimmed().isEmpty())
        clip.name = defaultPartNameForGroup(clip);
    CharacterPart part;
    part.groupId = clip.id;
    part.name = clip.name;
    // The part takes over the clip's own position: a clip at (120, 80) gives an offset of (120,
    // 80).
    part.offset = QPointF(clip.x, clip.y);
    character = activeCharacter();
    character->parts.push_back(part);
    character->activePart = static_cast<int>(character->parts.size()) - 1;
    activeCharacterPart = character->activePart;
    setSceneDirty();
    refreshCharacterWorkspace();
    emit characterWorkspaceChanged();
}

void Director::addFigureClipsToActiveCharacter()
{
    // In the workspace the selection belongs to the part's stage: the figure is the one that was
    // selected on the scene when the workspace was entered.
    const bool aside = characterWorkspaceActive;
    // In the workspace only the saved figure counts. Outside it the selection comes first, and the
    // saved figure serves when nothing is selected.
    if (aside ? savedSceneFigureId < 0 : selectedFigures.empty() && savedSceneFigureId < 0)
        return;
    ensureDefaultCharacter();

    const std::vector<Layer>& source = aside ? stashedStageLayers : layers;
    const int layerIndex = aside ? savedSceneLayer : activeLayer;
    const int frameNumber = aside ? savedSceneFrame : currentFrame;
    if (layerIndex < 0 || layerIndex >= static_cast<int>(source.size()))
        return;
    const Layer& layer = source[static_cast<std::size_t>(layerIndex)];
    // Only a key exactly on this frame is searched; on an in-between frame nothing is added.
    const auto key = layer.frames.find(frameNumber);
    if (key == layer.frames.end())
        return;
    const int figureId =
        aside || selectedFigures.empty() ? savedSceneFigureId : selectedFigures.front();
    const Figure* figure = key->second.findFigure(figureId);
    if (!figure)
        return;
    // Packing may replace the stage layers, and with them the figure: work on a copy.
    const Figure shown = *figure;

    if (aside) {
        finishClipEditsForCharacterWorkspace();
        packActiveCharacterPart(true, false);
    }
    Character* character = activeCharacter();
    if (!character)
        return;
    bool added = false;
    for (const Segment& segment : shown.segments) {
        // Parts added in this loop are seen by the check as well. Segments showing clips 4, none,
        // 4 and 9, with 9 already in the character, add one part, for clip 4. Clips nested inside
        // those clips are not followed.
        if (segment.segGroupId < 0 || characterShowsClip(*character, segment.segGroupId))
            continue;
        const int position = getGroupPosition(segment.segGroupId);
        if (position < 0)
            continue;
        Group& clip = groups[static_cast<std::size_t>(position)];
        if (clip.name.trimmed().isEmpty())
            clip.name = defaultPartNameForGroup(clip);
        CharacterPart part;
        part.groupId = clip.id;
        part.name = clip.name;
        part.offset = QPointF(clip.x, clip.y);
        character->parts.push_back(part);
        added = true;
    }
    if (!added)
        return;
    character->activePart = static_cast<int>(character->parts.size()) - 1;
    activeCharacterPart = character->activePart;
    setSceneDirty();
    refreshCharacterWorkspace();
    emit characterWorkspaceChanged();
}
