// The parts of the active character: removing, ordering, showing and locking them, making one the
// active part, and finding a neighbouring part under a point on the stage.
#include "director/core/director.h"

#include "director/clips/character_handles_preview.h"
#include "director/core/links.h"
#include "director/edit/layer_lock.h"
#include "director/undo/undo.h"
#include "drawing/drawing_stroke_edit.h"
#include "geometry/drawing_stroke_split.h"
#include "geometry/figure_bounding_box.h"
#include "geometry/utilities.h"
#include "model/figure.h"
#include "model/frame.h"
#include "model/group.h"
#include "model/image.h"
#include "model/image_group.h"

#include <algorithm>

namespace {

// Edits the active character's list of parts while keeping its activePart and the Director's
// activeCharacterPart on the same part. Removing or switching a part in the workspace packs the
// stage, changes the index, unpacks and clears the undo history, whose steps belong to the stage
// that was replaced. Reordering leaves the stage alone, as the same part stays on it, and only
// works out the handles again. Later parts in the list take precedence when a point is tested, and
// the locks set here are what the refuse functions ask about before an edit.
bool validPartIndex(const Character* character, int index)
{
    return character && index >= 0 && index < static_cast<int>(character->parts.size());
}

} // namespace

void Director::removeActiveCharacterPart(int partIndex)
{
    Character* character = activeCharacter();
    if (!validPartIndex(character, partIndex))
        return;
    if (characterWorkspaceActive) {
        finishClipEditsForCharacterWorkspace();
        // The stage holds the active part's unpacked edits: they go back into its clip whichever
        // part is removed, or removing another part would lose them.
        packActiveCharacterPart(true, false);
        // Finishing and packing ran in between, so the character and the index are checked again
        // before the erase.
        character = activeCharacter();
        if (!validPartIndex(character, partIndex))
            return;
    }
    // Only the list entry goes; the clip it shows stays in groups.
    character->parts.erase(character->parts.begin() + partIndex);
    const int count = static_cast<int>(character->parts.size());
    if (count == 0) {
        character->activePart = -1;
        activeCharacterPart = -1;
        // With no part left, a tool that needs a character's clip has nothing to work on, so tool
        // 0 takes over.
        if (characterWorkspaceActive && toolRequiresCharacterClip(currentTool))
            setActiveTool(0);
    } else {
        // Another part removed keeps the active part active (it may move up by one).
        int active = character->activePart;
        // Of four parts with index 2 active, removing 2 leaves 2, now the part that followed;
        // removing 0 gives 1; removing 3 changes nothing. When the last part was active and is
        // removed, the new last one takes over. The count here is already the reduced one, so an
        // old index equal to it was still valid.
        if (active == partIndex || active < 0 || active > count)
            active = std::min(partIndex, count - 1);
        else if (active > partIndex)
            --active;
        character->activePart = active;
        activeCharacterPart = active;
    }
    setSceneDirty();
    if (characterWorkspaceActive) {
        // With no part left this puts an empty placeholder layer on the stage.
        unpackActiveCharacterPart();
        Undo::instance().clearAll();
        refreshShownCharacterHandles(*this);
        updateProperties();
        updateViews(false);
    }
    emit characterWorkspaceChanged();
}

void Director::reorderActiveCharacterParts(int from, int to)
{
    Character* character = activeCharacter();
    if (!validPartIndex(character, from) || !validPartIndex(character, to) || from == to)
        return;
    // Copied out before the erase destroys it. The target index counts in the finished list:
    // moving 0 to 2 in A B C D gives B C A D.
    CharacterPart moved = character->parts[static_cast<std::size_t>(from)];
    character->parts.erase(character->parts.begin() + from);
    character->parts.insert(character->parts.begin() + to, moved);
    int a = character->activePart;
    // The active index follows its part. Moving 0 to 2 shifts an active 1 down to 0, and moving 3
    // to 1 shifts an active 1 up to 2; parts outside the moved span keep their index.
    if (a == from)
        a = to;
    else if (from < a && a <= to)
        a -= 1;
    else if (to <= a && a < from)
        a += 1;
    character->activePart = a;
    activeCharacterPart = a;
    // The worked-out handles are kept per place in the list.
    if (characterWorkspaceActive)
        refreshShownCharacterHandles(*this);
    setSceneDirty();
    if (viewer)
        viewer->repaintCanvas();
    emit characterWorkspaceChanged();
}

// Takes the part indices as rows in the reverse of list order, so the first row names the part
// that goes last in the list. Unlike reorderActiveCharacterParts, it emits no
// characterWorkspaceChanged.
void Director::applyCharacterPartVisualOrder(const std::vector<int>& rows)
{
    Character* character = activeCharacter();
    if (!character || character->parts.empty() || rows.size() != character->parts.size())
        return;
    const int count = static_cast<int>(rows.size());
    // The rows must name each part exactly once. An index out of range or given twice ends the
    // call before anything has changed, or a part would be lost and another doubled.
    std::vector<bool> seen(rows.size(), false);
    for (int row : rows) {
        if (row < 0 || row >= count || seen[static_cast<std::size_t>(row)])
            return;
        seen[static_cast<std::size_t>(row)] = true;
    }
    std::vector<CharacterPart> reordered(rows.size());
    int active = character->activePart;
    bool moved = false;
    for (int i = 0; i < count; ++i) {
        // With three parts and rows 0, 2, 1, part 0 goes to place 2, part 2 to place 1 and part 1
        // to place 0. Rows 2, 1, 0 are the present order and count as no move.
        const int place = count - 1 - i;
        const int source = rows[static_cast<std::size_t>(i)];
        reordered[static_cast<std::size_t>(place)] =
            character->parts[static_cast<std::size_t>(source)];
        if (source != place)
            moved = true;
        // Compared with the old index, which stays unchanged in the character until the loop is
        // done.
        if (source == character->activePart)
            active = place;
    }
    if (!moved)
        return;
    character->parts = std::move(reordered);
    character->activePart = active;
    activeCharacterPart = active;
    if (characterWorkspaceActive)
        refreshShownCharacterHandles(*this);
    setSceneDirty();
    if (viewer)
        viewer->repaintCanvas();
}

void Director::setCharacterPartVisible(int partIndex, bool visible)
{
    Character* character = activeCharacter();
    if (!validPartIndex(character, partIndex))
        return;
    CharacterPart& part = character->parts[static_cast<std::size_t>(partIndex)];
    // Setting the state it already has must not mark the scene modified.
    if (part.visible == visible)
        return;
    part.visible = visible;
    setSceneDirty();
    if (viewer)
        viewer->repaintCanvas();
}

void Director::setCharacterPartLocked(int partIndex, bool locked)
{
    Character* character = activeCharacter();
    if (!validPartIndex(character, partIndex))
        return;
    CharacterPart& part = character->parts[static_cast<std::size_t>(partIndex)];
    if (part.locked == locked)
        return;
    part.locked = locked;
    // Locking the part on the stage drops its selection, active figure and stroke transform, so no
    // later command finds a target chosen before the lock. Unlocking does not bring the selection
    // back.
    if (locked && partIndex == activeCharacterPart) {
        selectedFigures.clear();
        selectedSegments.clear();
        selectedSegment = -1;
        activeFigureId = -1;
        activeDrawingStrokeIndex = -1;
        clearStrokeTransform();
    }
    setSceneDirty();
    if (viewer)
        viewer->repaintCanvas();
}

bool Director::refuseLockedCharacterClipEdit()
{
    // Every editing command passes here: a locked active layer refuses it as a locked part does.
    return refuseLockedLayerEdit(*this, activeLayer) || refuseLockedCharacterPartEdit(*this);
}

// True means the edit is refused and the caller must stop; the user has then already been told
// through the status message.
bool refuseLockedCharacterPartEdit(Director& d)
{
    // The workspace never sets editingClip: the lock alone decides.
    if (!d.isActiveCharacterPartLocked())
        return false;
    emit d.transientStatusMessage(Director::tr("This clip is locked."), 4000);
    return true;
}

// Puts another part on the stage. Call it only in the workspace: unpacking replaces the layers
// without checking for it.
void Director::activateCharacterPart(int partIndex)
{
    Character* character = activeCharacter();
    if (!validPartIndex(character, partIndex) || partIndex == activeCharacterPart)
        return;
    finishClipEditsForCharacterWorkspace();
    // The sliders are the part's: the next part starts at rest, as a clip does when opened, and
    // the part left is packed from its rest drawing.
    clearEditedClipMorphPreview();
    // Packs while activeCharacterPart still names the part being left; after the index changed,
    // its drawings would go into the next part's clip.
    packActiveCharacterPart(true, false);
    character = activeCharacter();
    if (!validPartIndex(character, partIndex))
        return;
    character->activePart = partIndex;
    activeCharacterPart = partIndex;
    unpackActiveCharacterPart();
    // The recorded steps were taken on the previous part's drawings and would not fit the stage as
    // it is now.
    Undo::instance().clearAll();
    refreshShownCharacterHandles(*this);
    if (viewer)
        viewer->invalidateOnions();
    updateProperties();
    updateViews(false);
    emit characterWorkspaceChanged();
}

// Returns the index of the part under the point, or -1. The active part and hidden or locked ones
// are skipped, and of overlapping parts the one latest in the list wins.
int Director::hitTestCharacterNeighbor(const QPointF& point) const
{
    const Character* character = activeCharacter();
    if (!character)
        return -1;
    Utilities& u = utilities ? *utilities : Utilities::instance();
    for (int i = static_cast<int>(character->parts.size()) - 1; i >= 0; --i) {
        const CharacterPart& part = character->parts[static_cast<std::size_t>(i)];
        if (i == activeCharacterPart || !part.visible || part.locked)
            continue;
        const int position = getGroupPosition(part.groupId);
        if (position < 0)
            continue;
        const Group& clip = groups[static_cast<std::size_t>(position)];
        if (!clip.hasPoses())
            continue;
        // Only the clip's first pose is tested, whatever frame the stage is on.
        const Frame pose = clip.firstPose();
        QRectF area;
        for (const Figure& source : pose.figures) {
            // World ink does not follow the location: it moves with the copy, or the part would
            // be hit where its clip's own coordinates put it.
            Figure moved = source;
            moved.setLocation(source.location + part.offset);
            translateFigureDrawingStrokes(moved, part.offset);
            clearFigureRenderCaches(moved);
            area = area.united(u.getBoundingBox(moved, Utilities::Artwork).rect);
            for (const Segment& segment : moved.segments) {
                if (segment.imageGroupId < 0)
                    continue;
                const ImageGroup* group = nullptr;
                for (const ImageGroup& candidate : imageGroups)
                    if (candidate.GroupId == segment.imageGroupId) {
                        group = &candidate;
                        break;
                    }
                if (!group)
                    continue;
                // A negative image index counts as 0, while one past the end of the group adds
                // nothing to the area.
                const int index = std::max(segment.imageIndex, 0);
                if (index >= static_cast<int>(group->ImageIds.size()))
                    continue;
                const int imageId = group->ImageIds[static_cast<std::size_t>(index)];
                for (const Image& image : images)
                    if (image.ImageId == imageId && !image.pixmap.isNull()) {
                        const QSizeF size = image.pixmap.size();
                        // An image hangs from the figure's location, centred sideways with its top
                        // edge there: 100 by 40 at (50, 20) covers x 0 to 100 and y 20 to 60.
                        area = area.united(QRectF(moved.location.x() - size.width() / 2.0,
                                                  moved.location.y(), size.width(), size.height()));
                        break;
                    }
            }
        }
        // The test uses the bounding rectangle, not the ink, widened by 8 on each side so that
        // near misses count: an area from 0 to 100 is hit from -8 to 108. A part whose area has no
        // width or no height is never hit.
        if (area.width() > 0.0 && area.height() > 0.0 &&
            area.adjusted(-8.0, -8.0, 8.0, 8.0).contains(point))
            return i;
    }
    return -1;
}

// Sends one paint to the setter that belongs to the tool in use, passing the dragging flag along.
// Tools without linked colours ignore it.
void Director::applyCharacterToolFillPaint(const FillPaintData& paint, bool dragging)
{
    constexpr int kFillTool = 5;
    constexpr int kBucketTool = 11;
    constexpr int kBlobTool = 13;
    if (!toolSupportsLinkedColors(currentTool))
        return;
    switch (currentTool) {
    case kBlobTool:
        drawFillPaintChanged(paint, dragging);
        break;
    case kBucketTool: {
        // The bucket fills with one colour; its texture settings stay as they were.
        FillPaintData solid = paint;
        solid.gradient = GradientData::solid(paint.gradient.primaryColor());
        solid.mode = FillPaintSolid;
        drawFillPaintChanged(solid, dragging);
        break;
    }
    case kFillTool:
        // The gradient and the plain colour have separate setters for this tool, and only a paint
        // with a gradient goes to the first.
        if (paint.gradient.hasGradient())
            polyfillGradientChanged(paint.gradient, dragging);
        else
            topBarPolyfillColorChanged(paint.gradient.primaryColor(), dragging);
        break;
    default:
        // The remaining tools take a single colour, so a gradient is reduced to its primary one.
        drawColorChanged(paint.gradient.primaryColor(), dragging);
        break;
    }
}

// Wraps a plain colour as a solid paint, so that colour and paint changes share the same choice of
// setter per tool.
void Director::applyCharacterToolColor(const QColor& color)
{
    FillPaintData paint;
    paint.mode = FillPaintSolid;
    paint.gradient = GradientData::solid(color);
    applyCharacterToolFillPaint(paint);
}
