// The character workspace on the canvas: the character's other parts drawn around the part being
// edited, and with the clip handles tool each part's bone, handle dots and the links and clusters
// inferred between the parts.
#include "viewer/viewer.h"
#include "viewer/viewer_clip_content_state.h"

#include "director/core/director.h"
#include "geometry/drawing_stroke_samples.h"
#include "geometry/drawing_stroke_split.h"
#include "geometry/utilities.h"
#include "model/character.h"
#include "model/figure.h"
#include "model/frame.h"
#include "model/group.h"
#include "model/segment.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <set>

namespace {

double characterOverlayLength(const QPointF& v)
{
    return std::hypot(v.x(), v.y());
}

using NeighborClipOutlines = std::map<std::pair<int, int>, BrushOutlineCacheEntry>;

// Drops the outlines of clips that are no longer a part of the character on show, or no longer
// exist: the outlines are kept only for what can be drawn again.
void dropOutlinesOfFormerParts(NeighborClipOutlines& outlines, const Director& d,
                               const Character& character)
{
    // Visibility is not asked here: hiding a part keeps its outlines, and only leaving the
    // character or losing its group drops them.
    std::set<int> parts;
    for (const CharacterPart& part : character.parts)
        if (d.getGroupPosition(part.groupId) >= 0)
            parts.insert(part.groupId);
    std::erase_if(outlines,
                  [&parts](const auto& entry) { return !parts.count(entry.first.first); });
}

// Drops the outlines of the clip's figures that its first pose no longer holds (all of them for a
// clip without poses).
void dropOutlinesOfFormerClipFigures(NeighborClipOutlines& outlines, int clipId, const Frame* pose)
{
    // Keys sort by clip id and then by figure id, so the smallest int as figure id finds the
    // clip's first entry, and the loop stops at the next clip's.
    auto it = outlines.lower_bound({clipId, std::numeric_limits<int>::min()});
    while (it != outlines.end() && it->first.first == clipId) {
        const bool held = pose && pose->findFigure(it->first.second);
        it = held ? std::next(it) : outlines.erase(it);
    }
}

} // namespace

// Draws one side of the active part per call, in list order: with part 1 of three active, above =
// false draws part 0 and above = true draws part 2. Both calls share one outline cache, which is
// why it is pruned by the character's part list and not by what this call draws.
void Viewer::drawCharacterNeighborClips(QPainter& painter, bool above)
{
    // Without a character on show no outline can be drawn again, so the whole cache goes, not just
    // single clips.
    if (!director || !director->characterWorkspaceActive || !director->activeCharacter()) {
        neighborClipBrushOutlines.clear();
        return;
    }
    Director& d = *director;
    const Character* character = d.activeCharacter();
    dropOutlinesOfFormerParts(neighborClipBrushOutlines, d, *character);
    painter.save();
    setPainterTransform(painter, false);
    const int active = d.activeCharacterPart;
    Utilities& utilities = Utilities::instance();
    for (int i = 0; i < static_cast<int>(character->parts.size()); ++i) {
        const CharacterPart& part = character->parts[static_cast<std::size_t>(i)];
        if (i == active || !part.visible)
            continue;
        // With no part unpacked every visible part lies over the scene.
        if (above ? !(i > active) : !(i < active))
            continue;
        // A part names its clip by id, and the position is looked up anew for each part. A
        // negative one means the group is not there, and the part is skipped before the viewer's
        // state is touched.
        const int position = d.getGroupPosition(part.groupId);
        if (position < 0)
            continue;
        const Group& clip = d.groups[static_cast<std::size_t>(position)];
        if (!clip.hasPoses()) {
            dropOutlinesOfFormerClipFigures(neighborClipBrushOutlines, clip.id, nullptr);
            continue;
        }

        // The part is drawn as the content of its clip at its first pose, unscaled: its
        // pictures and nested clips are chosen from the clip, not from the scene layer, and its
        // overlays are its own.
        ClipInstanceState kept = ClipInstanceState::save(*this);
        // This has to come before groupOverlaysLocal is set below, because that flag is part of
        // what it saves.
        ClipOverlayState keptOverlays = ClipOverlayState::setAside(*this);
        heldClipFrame = 0;
        clipContentGroup = &clip;
        inGroupContent = true;
        groupContentWarped = false;
        groupOverlaysLocal = true;
        groupInstanceTransform = GroupInstanceTransform{};

        // The pose stays in a local for the whole loop, since the pruning takes its address and
        // the loop refers to its figures.
        const Frame pose = clip.firstPose();
        dropOutlinesOfFormerClipFigures(neighborClipBrushOutlines, clip.id, &pose);
        const QPointF offset = part.offset;
        const bool moved = std::abs(offset.x()) > 1e-9 || std::abs(offset.y()) > 1e-9;
        for (const Figure& original : pose.figures) {
            // The offset and the render items are written into this copy, not into the pose's own
            // figure.
            Figure copy = original;
            copy.setLocation(copy.location + offset);
            // The stroke path the figure came with belongs to its place before the offset, so it
            // is emptied and marked invalid rather than drawn there.
            copy.drawingStrokePath = QPainterPath();
            copy.drawingStrokePathValid = false;
            if (figureHasDrawingStrokes(copy))
                translateFigureDrawingStrokes(copy, offset);
            // The fill path has coordinates of its own that a new location does not shift, so it
            // is mapped separately, unless the offset is practically zero.
            if (!copy.fillPath.isEmpty() && moved)
                copy.fillPath =
                    QTransform::fromTranslate(offset.x(), offset.y()).map(copy.fillPath);
            if (d.figureUsesBrushStroke(copy)) {
                // The key pairs the clip with the figure, so equal figure ids in two clips get
                // separate outlines. The first use creates an empty entry, and a std::map keeps
                // its address valid while others are added.
                d.assignBrushFigureRenderItems(copy,
                                               &neighborClipBrushOutlines[{clip.id, copy.id}]);
            } else {
                for (Segment& segment : copy.segments) {
                    if (segment.polyfillMarker)
                        continue;
                    segment.renderItem = utilities.getRenderItem(copy, segment);
                }
            }
            drawFigure(painter, copy, false, false, false, false, -1);
        }

        // Both states go back only after the last figure, in the reverse order of saving. An early
        // exit added between the saving and this point would leave the viewer drawing the scene as
        // clip content.
        keptOverlays.restore(*this);
        kept.restore(*this);
    }
    painter.restore();
}

// Handles, links and roots are gathered once and then painted in four passes, each over the one
// before: bones, cluster lines, links and finally the dots, which therefore cover the line ends.
void Viewer::drawCharacterClipHandleOverlays(QPainter& painter)
{
    if (!director || !director->characterWorkspaceActive ||
        director->currentTool != kClipHandlesTool)
        return;
    if (renderingToImage || renderingThumbnail || paintPlaying || previewFrameShown ||
        layerFxCallbackActive)
        return;
    const Director& d = *director;
    const Character* character = d.activeCharacter();
    if (!character)
        return;
    const std::vector<CharacterHandleLink> links = d.inferActiveCharacterHandleLinks();
    const std::vector<int> roots = d.inferActiveCharacterRootClusters();
    const int active = d.activeCharacterPart;
    const int count = static_cast<int>(character->parts.size());

    const double k = (cameraPreviewShown || previewFrameShown) ? cameraZoom : 1.0;
    // The lower bound keeps the divisions by s below finite even at zoom 0.
    const double s = std::max(zoom * k, 0.001);
    const double dashedWidth = std::max(2.5 / s, 2.0);
    const double partWidth = std::max(1.25 / s, 1.0);
    const double dotWidth = std::max(1.0 / s, 0.8);
    // Dividing by the zoom holds the dot at 5 pixels until the scene-unit minimum takes over: at s
    // = 0.5 the radius is 10 units, while at s = 4 the quotient 1.25 gives way to 3, and the dot
    // grows on screen. The widths above work the same way.
    const double r = std::max(5.0 / s, 3.0);

    struct Handles
    {
        // While this is false the two points mean nothing, and every pass below skips the part.
        bool known = false;
        QPointF first;
        QPointF second;
    };
    std::vector<Handles> handles(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        Handles& h = handles[static_cast<std::size_t>(i)];
        h.known = d.characterPartHandleWorld(i, h.first, h.second);
    }
    const auto shown = [&](int i) {
        // The part being edited counts as shown even when it is switched off.
        return character->parts[static_cast<std::size_t>(i)].visible || i == active;
    };
    const auto linkOf = [&](int i) {
        // The list may be shorter than the parts, and an index past its end gets a default link
        // instead of an out-of-range read.
        return i < static_cast<int>(links.size()) ? links[static_cast<std::size_t>(i)]
                                                  : CharacterHandleLink();
    };

    painter.save();
    setPainterTransform(painter, false);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const auto dashedPen = [&](const QColor& colour) {
        QPen pen(colour, dashedWidth, Qt::DashLine, Qt::SquareCap, Qt::BevelJoin);
        // Qt measures the pattern in pen widths, so the dashes scale with the line: at width 2.5
        // they are 10 long with gaps of 7.5, before the square caps lengthen each dash.
        pen.setDashPattern({4.0, 3.0});
        return pen;
    };
    const QPen green = dashedPen(QColor(40, 190, 70, 230));
    const QPen yellow = dashedPen(QColor(255, 210, 0, 230));

    // Bones: a narrow kite from the first handle to the second.
    for (int i = 0; i < count; ++i) {
        const Handles& h = handles[static_cast<std::size_t>(i)];
        if (!shown(i) || !h.known)
            continue;
        const QPointF ab = h.second - h.first;
        const double length = characterOverlayLength(ab);
        // Bones under 2 pixels are left out, which also keeps a zero length out of the division
        // below.
        if (length < 2.0 / s)
            continue;
        const QPointF dir = ab / length;
        // The kite is widest at c, near the first handle, and p is the bone's direction turned a
        // quarter, scaled to half the width. At s = 1 a bone of length 100 has c 12 along and
        // reaches 7 to each side; one of length 20 has 5 and 4, so short bones keep their shape.
        const QPointF c = h.first + std::min(12.0 / s, 0.25 * length) * dir;
        const QPointF p = std::min(7.0 / s, 0.2 * length) * QPointF(-dir.y(), dir.x());
        const bool isActive = i == active;
        painter.setPen(QPen(QColor(35, 35, 35, isActive ? 220 : 120), partWidth, Qt::SolidLine,
                            Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(QColor(90, 90, 90, isActive ? 110 : 60));
        painter.drawPolygon(QPolygonF({h.first, c + p, h.second, c - p}), Qt::OddEvenFill);
    }

    // Clusters: the unlinked parts that share a root hang on the root's first handle.
    painter.setBrush(Qt::NoBrush);
    const auto unlinked = [&](int i) { return linkOf(i).kind == 0; };
    // Counts the unlinked parts under each root. With roots 0, 0, 2 and no links the counts are 2,
    // 0, 1, so only root 0 gets a line, from its first handle to part 1's.
    std::vector<int> members(static_cast<std::size_t>(count), 0);
    for (int i = 0; i < count && i < static_cast<int>(roots.size()); ++i) {
        const int root = roots[static_cast<std::size_t>(i)];
        if (unlinked(i) && root >= 0 && root < count)
            ++members[static_cast<std::size_t>(root)];
    }
    painter.setPen(green);
    for (int root = 0; root < count; ++root) {
        if (members[static_cast<std::size_t>(root)] < 2 ||
            !handles[static_cast<std::size_t>(root)].known)
            continue;
        for (int i = 0; i < count && i < static_cast<int>(roots.size()); ++i) {
            if (i == root || !unlinked(i) || roots[static_cast<std::size_t>(i)] != root ||
                !handles[static_cast<std::size_t>(i)].known)
                continue;
            painter.drawLine(handles[static_cast<std::size_t>(root)].first,
                             handles[static_cast<std::size_t>(i)].first);
        }
    }

    // Links from a part's first handle to the end or start of the part it hangs on.
    for (int i = 0; i < count; ++i) {
        const CharacterHandleLink link = linkOf(i);
        // Kind 0 was handled with the clusters, and the target is checked here because it indexes
        // the handles next.
        if (link.kind < 1 || link.kind > 3 || link.target < 0 || link.target >= count)
            continue;
        const Handles& from = handles[static_cast<std::size_t>(i)];
        const Handles& to = handles[static_cast<std::size_t>(link.target)];
        if (!from.known || !to.known)
            continue;
        painter.setPen(link.kind == 1 ? green : yellow);
        // Kinds 1 and 2 end on the target's second handle and differ only in colour; kind 3 ends
        // on its first.
        painter.drawLine(from.first, link.kind == 3 ? to.first : to.second);
    }

    // Handle dots: orange on the first handle, red on the second.
    for (int i = 0; i < count; ++i) {
        const Handles& h = handles[static_cast<std::size_t>(i)];
        if (!shown(i) || !h.known)
            continue;
        const int alpha = i == active ? 255 : 160;
        painter.setPen(
            QPen(QColor(0, 0, 0, alpha), dotWidth, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        painter.setBrush(QColor(255, 127, 0, alpha));
        painter.drawEllipse(h.first, r, r);
        painter.setBrush(QColor(210, 0, 0, alpha));
        // Drawn after the first handle's dot, so where the two coincide the red one is on top.
        painter.drawEllipse(h.second, r, r);
    }
    painter.restore();
}
