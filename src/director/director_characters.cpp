// Characters: the part offset that the history writes back. The character workspace arrives
// with the groups-clips-and-characters subsystem.
#include "director/director.h"

#include "drawing/drawing_spine.h"
#include "drawing/drawing_stroke_edit.h"
#include "drawing/drawing_stroke_split.h"
#include "model/figure.h"
#include "model/frame.h"

#include <cmath>
#include <utility>

namespace {

// The index of the layer that holds the frame, found by address; the active layer otherwise.
int layerHoldingFrame(const Director& d, const Frame& frame)
{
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
    const std::vector<int> ids = frame.getFigureIds();
    for (int id : ids)
        if (Figure* figure = frame.findFigureMutable(id))
            step(*figure, layer);
}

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
        if (std::abs(current.x() - offset.x()) <= 1e-12 &&
            std::abs(current.y() - offset.y()) <= 1e-12)
            return;
        current = offset;
        setSceneDirty();
        if (viewer)
            viewer->repaintCanvas();
        return;
    }
}

void Director::enterCharacterWorkspace()
{
    // Until the workspace exists, entering only raises its flag.
    characterWorkspaceActive = true;
    emit characterWorkspaceChanged();
}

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

void Director::addFigureClipsToActiveCharacter()
{
    // Placeholder: character parts arrive with the character workspace.
}

void Director::addActiveCharacterToStage()
{}

// Parts of the active character other than the active one are found and activated with the
// character workspace's part operations; until then no neighbour is ever hit.
int Director::hitTestCharacterNeighbor(const QPointF&) const
{
    return -1;
}

void Director::activateCharacterPart(int)
{}

void Director::packActiveCharacterPart(bool, bool)
{
    // Placeholder: until the character workspace unpacks a part onto the stage, the part's clip
    // already holds everything there is to pack.
}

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

void Director::unpackActiveCharacterPart()
{
    // Placeholder: the character workspace shows a part's clip layers on the stage; until it
    // exists the stage already shows what there is to edit.
}

void Director::initializeDefaultCharacterHandlesFromArt()
{
    // Placeholder: handles fitted to a part's art bounds come with the character workspace;
    // until then clips keep the handles they have.
}

void Director::translateFrameContent(Frame& frame, const QPointF& offset, bool refreshCaches)
{
    if (std::abs(offset.x()) <= 1e-12 && std::abs(offset.y()) <= 1e-12)
        return;
    eachFrameFigure(*this, frame, [&](Figure& figure, int layer) {
        const int id = figure.id;
        figure.setLocation(figure.location + offset);
        translateFigureDrawingStrokes(figure, offset);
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
        buildRenderItems(frame, layer, id, false);
    });
}

void Director::rotateFrameContentAroundPoint(Frame& frame, const QPointF& centre, double angle)
{
    if (!std::isfinite(angle) || std::abs(angle) <= 1e-12)
        return;
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    eachFrameFigure(*this, frame, [&](Figure& figure, int layer) {
        figure.setLocation(turnedAbout(figure.location, centre, c, s));
        for (std::size_t i = 0; i < figure.segments.size(); ++i) {
            if (std::as_const(figure.segments)[i].polyfillMarker)
                continue;
            Segment& segment = figure.segments[i];
            if (segment.parent < 0) {
                segment.setLocation(turnedAbout(segment.location, QPointF(), c, s));
                segment.setLengthAndAngle();
            }
            segment.rotateSkinPicture(angle);
            if (!std::as_const(segment).drawingStrokes.empty())
                rotateSegmentDrawingStrokes(figure, segment, centre, angle);
        }
        if (!figure.text.isEmpty())
            figure.rotation += angle * 180.0 / M_PI;
        clearFigureRenderCaches(figure);
        buildRenderItems(frame, layer, figure.id, false);
    });
}

bool Director::characterPartHandleWorld(int partIndex, QPointF& start, QPointF& end) const
{
    const Character* character = activeCharacter();
    if (!character || partIndex < 0 || partIndex >= static_cast<int>(character->parts.size()))
        return false;
    const CharacterPart& part = character->parts[static_cast<std::size_t>(partIndex)];
    const int position = getGroupPosition(part.groupId);
    if (position < 0)
        return false;
    const Group& clip = groups[static_cast<std::size_t>(position)];
    start = clip.handleLocalPoint(clip.handleStart) + part.offset;
    end = clip.handleLocalPoint(clip.handleEnd) + part.offset;
    return true;
}

// Pending: the assembly inference (which part hangs on which, and the clusters of unattached
// parts) comes with the character workspace; until then no part is linked and each part is the
// root of its own cluster.
std::vector<CharacterHandleLink> Director::inferActiveCharacterHandleLinks() const
{
    const Character* character = activeCharacter();
    return character ? std::vector<CharacterHandleLink>(character->parts.size())
                     : std::vector<CharacterHandleLink>();
}

std::vector<int> Director::inferActiveCharacterRootClusters() const
{
    std::vector<int> roots;
    if (const Character* character = activeCharacter()) {
        for (int i = 0; i < static_cast<int>(character->parts.size()); ++i)
            roots.push_back(i);
    }
    return roots;
}
