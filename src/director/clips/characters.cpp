// Characters: the part offset that the history writes back, the lock of the active part, the
// handles of a part in the world, and moving or turning all content of a frame.
#include "director/clips/character_handles_preview.h"
#include "director/core/director.h"

#include "director/clips/clips.h"

#include "drawing/drawing_stroke_edit.h"
#include "geometry/drawing_ink_placement.h"
#include "geometry/drawing_spine.h"
#include "geometry/drawing_stroke_samples.h"
#include "geometry/drawing_stroke_split.h"
#include "model/figure.h"
#include "model/frame.h"

#include <QTransform>

#include <cmath>
#include <utility>

namespace {

// The index of the layer that holds the frame, found by address; the active layer otherwise.
int layerHoldingFrame(const Director& d, const Frame& frame)
{
    // The match is by address, so the caller must pass a reference to the frame stored in the
    // director's layers. A copy, or a frame held elsewhere, matches nothing and gets the active
    // layer.
    for (std::size_t i = 0; i < d.layers.size(); ++i)
        for (const auto& [key, held] : d.layers[i].frames)
            if (&held == &frame)
                return static_cast<int>(i);
    return d.activeLayer;
}

// Runs the step on every figure of the frame, with the index of the layer that holds it.
template <typename Step> void eachFrameFigure(const Director& d, Frame& frame, Step step)
{
    const int layer = layerHoldingFrame(d, frame);
    // The ids are listed first and each figure is looked up again just before its step, so no
    // pointer is carried from one step to the next and an id that is no longer found is skipped.
    const std::vector<int> ids = frame.getFigureIds();
    for (int id : ids)
        if (Figure* figure = frame.findFigureMutable(id))
            step(*figure, layer);
}

// Takes the cosine and sine ready made, so one pair serves all points of a turn. With c = 0 and s
// = 1, the point (3, 0) about (1, 0) becomes (1, 2).
QPointF turnedAbout(const QPointF& point, const QPointF& centre, double c, double s)
{
    const QPointF v = point - centre;
    return centre + QPointF(v.x() * c - v.y() * s, v.x() * s + v.y() * c);
}

} // namespace

void Director::setCharacterPartOffset(int partIndex, const QPointF& offset)
{
    for (Character& character : characters) {
        if (character.id != activeCharacterId)
            continue;
        if (partIndex < 0 || partIndex >= static_cast<int>(character.parts.size()))
            return;
        QPointF& current = character.parts[static_cast<std::size_t>(partIndex)].offset;
        // An offset that is equal within tolerance returns before the scene is marked dirty or
        // repainted, so writing the same value twice has no effect.
        if (clipPointsFuzzyEqual(current, offset))
            return;
        current = offset;
        setSceneDirty();
        if (viewer)
            viewer->repaintCanvas();
        return;
    }
}

// Whatever cannot be resolved counts as unlocked: a closed workspace, no active part, an unknown
// character or an index past the last part.
bool Director::isActiveCharacterPartLocked() const
{
    if (!characterWorkspaceActive || activeCharacterPart < 0)
        return false;
    for (const Character& character : characters) {
        if (character.id != activeCharacterId)
            continue;
        if (activeCharacterPart >= static_cast<int>(character.parts.size()))
            return false;
        return character.parts[static_cast<std::size_t>(activeCharacterPart)].locked;
    }
    return false;
}

// The pointer leads into the characters list, so look it up again after that list changes rather
// than keeping it. It is null when no character has the active id.
Character* Director::activeCharacter()
{
    for (Character& character : characters)
        if (character.id == activeCharacterId)
            return &character;
    return nullptr;
}

const Character* Director::activeCharacter() const
{
    for (const Character& character : characters)
        if (character.id == activeCharacterId)
            return &character;
    return nullptr;
}

void Director::translateFrameContent(Frame& frame, const QPointF& offset, bool refreshCaches)
{
    if (std::abs(offset.x()) <= 1e-12 && std::abs(offset.y()) <= 1e-12)
        return;
    eachFrameFigure(*this, frame, [&](Figure& figure, int layer) {
        const int id = figure.id;
        figure.setLocation(figure.location + offset);
        translateFigureDrawingStrokes(figure, offset);
        // Without the refresh, the caches below keep entries made at the old place, and dealing
        // with them is left to the caller. The director's caches are addressed by layer and figure
        // id, the viewer's by figure id alone.
        if (refreshCaches) {
            clearFigureRenderCaches(figure);
            invalidateDrawingStrokePathCacheForFigure(layer, id);
            invalidateDrawingStampCacheForFigure(layer, id);
            invalidateStampPlacementCacheForFigure(layer, id);
            if (viewer) {
                viewer->invalidateDrawingStrokeGlCacheForFigure(id);
                viewer->invalidateFigureFillGlCacheForFigure(id);
                viewer->clearStampGlCacheForFigure(id);
            }
        }
        // Rebuilding the render items also drops the figure's ink outline, so a move that keeps
        // the other caches never leaves an outline where the ink was.
        buildRenderItems(frame, layer, id, false);
    });
}

namespace {

// Turns every segment below the parent by the angle (radians), each from its current direction.
void rotateSegmentDescendants(Figure& figure, int parentId, double angle)
{
    // The recursion ends at segments that no other names as parent, so the parent links must form
    // a tree. Reading through as_const avoids mutable access to the shared segment list for
    // segments that are passed over.
    for (std::size_t i = 0; i < figure.segments.size(); ++i) {
        if (std::as_const(figure.segments)[i].parent != parentId)
            continue;
        Segment& child = figure.segments[i];
        // The current direction comes from the location vector, not from the stored angle, which
        // may be out of date. A child at (0, 10) points at pi/2, so a turn of pi/2 gives it the
        // angle pi.
        child.angle = std::atan2(child.location.y(), child.location.x()) + angle;
        child.rotateSkinPicture(angle);
        child.buildLocation();
        rotateSegmentDescendants(figure, child.id, angle);
    }
}

} // namespace

void Director::rotateFrameContentAroundPoint(Frame& frame, const QPointF& centre, double angle)
{
    // A NaN or infinite angle would spoil every coordinate it touched, so it is refused before
    // anything changes.
    if (!std::isfinite(angle) || std::abs(angle) <= 1e-12)
        return;
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    eachFrameFigure(*this, frame, [&](Figure& figure, int layer) {
        figure.setLocation(turnedAbout(figure.location, centre, c, s));
        // A text figure without segments has no vectors to turn, so its own rotation takes the
        // angle. That field is in degrees: a turn of pi/2 adds about 90.
        if (figure.segments.empty() && !figure.text.isEmpty())
            figure.rotation += angle * 57.295779513;
        for (std::size_t i = 0; i < figure.segments.size(); ++i) {
            if (std::as_const(figure.segments)[i].parent != -1)
                continue;
            Segment& root = figure.segments[i];
            // A root's location is a vector from the figure's location, which has already been
            // turned about the centre. The vector is therefore turned about the origin; using the
            // centre again would shift it twice.
            root.setLocation(turnedAbout(root.location, QPointF(), c, s));
            root.rotateSkinPicture(angle);
            root.getUpdatedAngle();
            rotateSegmentDescendants(figure, root.id, angle);
        }
        if (figureHasDrawingStrokes(figure)) {
            for (std::size_t i = 0; i < figure.segments.size(); ++i) {
                const Segment& held = std::as_const(figure.segments)[i];
                // Strokes in local ink are left out of this turn about the frame's centre.
                if (held.drawingStrokes.empty() || segmentUsesLocalInk(held))
                    continue;
                rotateSegmentDrawingStrokes(figure, figure.segments[i], centre, angle);
            }
            clearFigureRenderCaches(figure);
            invalidateDrawingStrokePathCacheForFigure(layer, figure.id);
            invalidateDrawingStampCacheForFigure(layer, figure.id);
            invalidateStampPlacementCacheForFigure(layer, figure.id);
            if (viewer) {
                viewer->invalidateDrawingStrokeGlCacheForFigure(figure.id);
                viewer->invalidateFigureFillGlCacheForFigure(figure.id);
                viewer->clearStampGlCacheForFigure(figure.id);
            }
        }
        if (!figure.fillPath.isEmpty()) {
            QTransform turn;
            // QTransform applies the call made last first: the path is moved so that the centre is
            // at the origin, turned, then moved back. With centre (10, 0) and a quarter turn, (12,
            // 0) goes to (10, 2).
            turn.translate(centre.x(), centre.y());
            turn.rotateRadians(angle);
            turn.translate(-centre.x(), -centre.y());
            figure.fillPath = turn.map(figure.fillPath);
        }
        buildRenderItems(frame, layer, figure.id, false);
    });
}

// On false, start and end keep the values the caller gave them, so the result must be checked
// before they are used.
bool Director::characterPartHandleWorld(int partIndex, QPointF& start, QPointF& end) const
{
    const Character* character = activeCharacter();
    if (!character || partIndex < 0 || partIndex >= static_cast<int>(character->parts.size()))
        return false;
    const CharacterPart& part = character->parts[static_cast<std::size_t>(partIndex)];
    const int position = getGroupPosition(part.groupId);
    if (position < 0)
        return false;
    // While the clip handles tool shows handles worked out from the art, those are the ones.
    if (const WorkedOutPartHandles* worked = shownWorkedOutHandles(*this, partIndex)) {
        workedOutHandleWorld(*worked, start, end);
        return true;
    }
    const Group& clip = groups[static_cast<std::size_t>(position)];
    // The clip's handle is brought into local points and then shifted by the part's offset.
    // characterBones builds its starts and ends the same way, so the two must change together.
    start = clip.handleLocalPoint(clip.handleStart) + part.offset;
    end = clip.handleLocalPoint(clip.handleEnd) + part.offset;
    return true;
}
