/*
 * Moves figure ids from one numbering to another through an old-to-new map, and scans layers for
 * segments that show a clip. Fresh ids come in two passes: the first fills the map from the
 * figures found in the layers, the second applies it to the same layers. The filling must come
 * first, because an attachment whose target the map lacks is cut. Entries the caller put in the
 * map beforehand are kept, so a figure can be steered to a chosen id.
 */
#include "director/clips/clip_id_remap.h"

#include "director/core/director.h"
#include "geometry/utilities.h"
#include "model/figure.h"

#include <unordered_set>

namespace {

// Looks up once and does not follow chains: with 3 -> 7 and 7 -> 9 in the map, 3 becomes 7.
// Running the same map over the same data twice could therefore move an id again.
void translate(int& id, const std::map<int, int>& ids)
{
    if (id < 0)
        return;
    const auto it = ids.find(id);
    if (it != ids.end())
        id = it->second;
}

void translate32(std::int32_t& id, const std::map<int, int>& ids)
{
    // The copy gives translate() an int to bind to, whatever type std::int32_t is.
    int value = id;
    translate(value, ids);
    id = value;
}

} // namespace

void remapFrameFigureRefs(Frame& frame, const std::map<int, int>& ids)
{
    for (ClipChange& change : frame.clipChanges)
        translate(change.figureId, ids);
    for (MorphChannel& channel : frame.morphChannels) {
        translate32(channel.driver.figureId, ids);
        for (MorphStop& stop : channel.stops)
            for (MorphFigureDelta& delta : stop.target.figures)
                translate32(delta.id, ids);
    }
}

bool clipUsedElsewhereInLayers(const std::vector<Layer>& layers, int clipId, int figureId,
                               int segmentId)
{
    // The exception goes by ids and not by key, so the same segment of the same figure in another
    // key does not count as a use either.
    for (const Layer& layer : layers)
        for (const auto& entry : layer.frames)
            for (const Figure& figure : entry.second.figures)
                for (const Segment& segment : figure.segments)
                    if (segment.segGroupId == clipId &&
                        !(figure.id == figureId && segment.id == segmentId))
                        return true;
    return false;
}

void markClipUseInClipLayers(const std::vector<Layer>& layers, bool& found, bool& result,
                             int clipId, int figureId, int segmentId)
{
    if (found)
        return;
    if (clipUsedElsewhereInLayers(layers, clipId, figureId, segmentId)) {
        found = true;
        result = true;
    }
}

void assignFreshFigureIds(const std::vector<Layer>& layers, std::map<int, int>& ids,
                          Director& director)
{
    // A figure keeps its id from key to key, so only its first appearance draws a new one: figure
    // 4 in keys 0 and 10 takes one id.
    Utilities& u = director.utilities ? *director.utilities : Utilities::instance();
    for (const Layer& layer : layers)
        for (const auto& entry : layer.frames)
            for (const Figure& figure : entry.second.figures)
                if (!ids.count(figure.id))
                    ids.emplace(figure.id, u.getNextFigureId());
}

void remapClipFigureIds(std::vector<Layer>& layers, const std::map<int, int>& ids,
                        Director& director)
{
    for (Layer& layer : layers)
        for (auto& entry : layer.frames) {
            Frame& frame = entry.second;
            for (Figure& figure : frame.figures) {
                translate(figure.id, ids);
                if (figure.attachedFigure != -1) {
                    const auto it = ids.find(figure.attachedFigure);
                    if (it != ids.end()) {
                        figure.attachedFigure = it->second;
                    } else {
                        figure.attachedFigure = -1;
                        figure.attachedSegment = -1;
                    }
                }
            }
            // Runs after the whole frame is renamed, since attachments name figures by id and must
            // already agree with the new ones.
            for (const int id : frame.getFigureIds()) {
                std::unordered_set<int> visited;
                director.buildRenderItemsRecursive(frame, 0, id, false, visited);
            }
            remapFrameFigureRefs(frame, ids);
        }
}

void giveClipFreshFigureIds(Group& clip, std::map<int, int>& ids, Director& director)
{
    assignFreshFigureIds(clip.layers, ids, director);
    remapClipFigureIds(clip.layers, ids, director);
    for (MorphLink& link : clip.morphLinks)
        translate(link.figureId, ids);
}
