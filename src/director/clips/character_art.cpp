// Character art: measuring the ink of figures and clips, re-centring a part's clip box on its art,
// and the default handles a part's clip gets from its art.
#include "director/clips/character_art.h"

#include "director/core/director.h"
#include "drawing/drawing_stroke_edit.h"
#include "geometry/drawing_ink_bounds.h"
#include "geometry/drawing_ink_placement.h"
#include "geometry/drawing_stroke_split.h"
#include "geometry/figure_bounding_box.h"
#include "geometry/utilities.h"
#include "model/figure.h"
#include "model/frame.h"
#include "model/group.h"
#include "model/layer.h"
#include "model/segment.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>
#include <utility>

namespace {

bool nearPoint(const QPointF& a, const QPointF& b, double tolerance)
{
    return std::abs(a.x() - b.x()) <= tolerance && std::abs(a.y() - b.y()) <= tolerance;
}

// Handles are box fractions, so this pair runs from top centre to bottom centre whatever the box's
// size. Nothing marks a pair as untouched: one placed there by hand counts as default too.
bool hasDefaultHandles(const Group& clip)
{
    return nearPoint(clip.handleStart, QPointF(0.5, 0.0), 0.001) &&
           nearPoint(clip.handleEnd, QPointF(0.5, 1.0), 0.001);
}

bool fuzzySame(double a, double b)
{
    // Beside zero the relative test below would accept exact equality alone, because the smaller
    // magnitude is 0. The absolute limit lets 0 and 1e-13 count as the same.
    if (a == 0.0 || b == 0.0)
        return std::abs(a - b) <= 1e-12;
    return std::abs(a - b) * 1e12 <= std::min(std::abs(a), std::abs(b));
}

bool fuzzySamePoint(const QPointF& a, const QPointF& b)
{
    return fuzzySame(a.x(), b.x()) && fuzzySame(a.y(), b.y());
}

// A box fraction after the clip's content moved by -shift and its box went from side `before` to
// side `after`: the same point of the art.
QPointF remapBoxFraction(const QPointF& p, const QPointF& shift, double before, double after)
{
    // The fraction becomes a distance from the box's middle, is shifted, then is divided by the
    // new side. With p.x 0.75, before 100, shift 10 and after 50: 25 - 10 = 15, and 15 / 50 + 0.5
    // = 0.8. The caller must make sure that `after` is not zero.
    return QPointF(((p.x() - 0.5) * before - shift.x()) / after + 0.5,
                   ((p.y() - 0.5) * before - shift.y()) / after + 0.5);
}

// Re-centring a clip's box on art measured in its coordinates: the content moves by -shift and the
// box's side goes from `before` to `after`.
struct ClipBoxRefit
{
    QPointF shift;
    double before = 0.0;
    double after = 0.0;

    // Whether box fractions (handles, segments showing the clip) need re-expressing: both boxes
    // have a size and the box moved or changed size.
    bool movesBoxFractions() const
    {
        // The floor on `after` also guards the division in remapBoxFraction, so callers test this
        // before they remap anything.
        return after > 1e-6 && before > 1e-6 &&
               (std::hypot(shift.x(), shift.y()) > 0.001 || std::abs(after - before) > 0.001);
    }
};

ClipBoxRefit clipBoxRefit(const Group& clip, const QRectF& art)
{
    // Fractions on both axes refer to a square whose side is the longer of the two sides: a clip
    // 40 wide and 100 long gives before = 100. Work this out while the clip still has its old
    // length and width, as the refit overwrites them.
    return {art.center(), std::max(clip.length, clip.width), std::max(art.width(), art.height())};
}

// The clip's handles in the refitted box: the default pair stays the default pair, any other
// keeps pointing at the same art, clamped to the box.
std::pair<QPointF, QPointF> clipHandlesAfterRefit(const Group& clip, const ClipBoxRefit& refit)
{
    if (hasDefaultHandles(clip))
        return {QPointF(0.5, 0.0), QPointF(0.5, 1.0)};
    const auto remap = [&refit](const QPointF& p) {
        const QPointF q = remapBoxFraction(p, refit.shift, refit.before, refit.after);
        return QPointF(std::clamp(q.x(), 0.0, 1.0), std::clamp(q.y(), 0.0, 1.0));
    };
    return {remap(clip.handleStart), remap(clip.handleEnd)};
}

// Segments that show the clip keep their image points as fractions of its box, so a new box would
// make them point at other art unless they are re-expressed. Unlike the clip's own handles these
// are not clamped, and may end up outside 0 to 1.
void remapClipSegments(std::vector<Layer>& layers, int clipId, const QPointF& shift, double before,
                       double after)
{
    for (Layer& layer : layers)
        for (auto& entry : layer.frames) {
            const Frame& key = entry.second;
            for (std::size_t f = 0; f < key.figures.size(); ++f) {
                const Figure& figure = key.figures[f];
                for (std::size_t s = 0; s < figure.segments.size(); ++s) {
                    if (figure.segments[s].segGroupId != clipId)
                        continue;
                    // The search reads through the const key; mutable access is taken for a
                    // matching segment alone.
                    Segment& shown = entry.second.figures[f].segments[s];
                    shown.imageStartPoint =
                        remapBoxFraction(shown.imageStartPoint, shift, before, after);
                    shown.imageEndPoint =
                        remapBoxFraction(shown.imageEndPoint, shift, before, after);
                }
            }
        }
}

} // namespace

// The test looks at each side, not at the area: a sliver 0.5 by 30 passes, while a 4 by 4 dot and
// a flat line of height 0 do not.
bool isUsableArtRect(const QRectF& rect)
{
    return rect.width() > 0.0 && rect.height() > 0.0 && (rect.width() > 4.0 || rect.height() > 4.0);
}

void normalizeUnplacedLocalInkSegment(const Figure& figure, Segment& segment, Utilities* utilities)
{
    if (!utilities || segment.drawingStrokes.empty() || !segmentUsesLocalInk(segment))
        return;
    const DrawingInkPlacement placement = computeDrawingInkPlacement(figure, segment, utilities);
    const double w = segment.inkRestBounds.width();
    const double h = segment.inkRestBounds.height();
    // Ink that already has a placement keeps its bone, and so does ink under 2 units on both
    // sides.
    if (placement.active || std::max(w, h) < 2.0)
        return;
    // The bone takes the ink's height, except for practically flat ink, which would give a bone of
    // no length: ink 30 wide and 0 high gives (0, 30), ink 30 wide and 10 high gives (0, 10). The
    // length and angle are set again after the location they belong to.
    segment.setLocation(h <= 0.001 && w > h ? QPointF(0.0, w) : QPointF(0.0, h));
    segment.setLengthAndAngle();
}

// Two collections run side by side: `result` unites the rectangles of segments with local ink,
// while the minima and maxima gather points of other strokes and of the fill region. They are
// joined after the loop, and the geometry service's bounding box is tried if the outcome is still
// not usable.
QRectF figureArtBounds(const Figure& figure, Utilities* utilities)
{
    QRectF result;
    const auto unite = [&result](const QRectF& rect) {
        // Each rectangle is judged alone, so a local ink speck of 3 by 3 is dropped even when
        // other specks lie far from it. Collected points are judged together, once all are in.
        if (isUsableArtRect(rect))
            result = result.isNull() ? rect : result.united(rect);
    };
    double minX = std::numeric_limits<double>::infinity();
    double minY = minX;
    double maxX = -minX;
    double maxY = -minX;
    bool collected = false;
    const auto collect = [&](const QPointF& p) {
        minX = std::min(minX, p.x());
        minY = std::min(minY, p.y());
        maxX = std::max(maxX, p.x());
        maxY = std::max(maxY, p.y());
        collected = true;
    };
    // A cubic stays inside the hull of its four control points, so collecting these covers the
    // curve without solving for its extremes. The box can be larger than the curve itself.
    const auto collectCurve = [&](const ThickCubic& c) {
        collect(c.p0);
        collect(c.cp1);
        collect(c.cp2);
        collect(c.p3);
    };
    bool segmentWithoutStrokes = false;
    for (const Segment& segment : figure.segments) {
        if (segment.drawingStrokes.empty()) {
            segmentWithoutStrokes = true;
            continue;
        }
        if (segmentUsesLocalInk(segment)) {
            const QRectF rest = segment.inkRestBounds;
            if (utilities && rest.width() >= 0.001 && rest.height() >= 0.001) {
                QRectF placed;
                const DrawingInkPlacement placement =
                    computeDrawingInkPlacement(figure, segment, utilities);
                if (placement.active) {
                    // A placement may turn the ink, so all four corners are mapped and boxed
                    // again; two opposite corners would not bound a rotated rectangle.
                    const QPointF corners[4] = {rest.topLeft(), rest.topRight(), rest.bottomLeft(),
                                                rest.bottomRight()};
                    double x0 = std::numeric_limits<double>::infinity(), y0 = x0, x1 = -x0,
                           y1 = -x0;
                    for (const QPointF& corner : corners) {
                        const QPointF w = drawingInkLocalToWorld(placement, corner, &segment);
                        x0 = std::min(x0, w.x());
                        y0 = std::min(y0, w.y());
                        x1 = std::max(x1, w.x());
                        y1 = std::max(y1, w.y());
                    }
                    placed = QRectF(QPointF(x0, y0), QPointF(x1, y1));
                } else {
                    // Without an active placement the ink is not turned or scaled, just moved to
                    // the segment's spine root.
                    placed = rest.translated(drawingSpineRoot(figure, segment, utilities));
                }
                if (isUsableArtRect(placed)) {
                    unite(placed);
                    continue;
                }
            }
            // Reached without the geometry service, when the rest bounds are thinner than 0.001,
            // or when the placed rectangle is not usable.
            unite(drawingSegmentInkBounds(figure, segment));
            continue;
        }
        for (const DrawingStroke& stroke : segment.drawingStrokes) {
            for (const ThickCubic& curve : stroke.curves)
                collectCurve(curve);
            for (const std::vector<ThickCubic>& chain : stroke.holeContours)
                for (const ThickCubic& curve : chain)
                    collectCurve(curve);
        }
    }
    if (!figure.fillPath.isEmpty()) {
        const QRectF fill = figure.fillPath.boundingRect();
        if (fill.width() > 0.0 && fill.height() > 0.0) {
            collect(fill.topLeft());
            collect(fill.bottomRight());
        }
    }
    // The flag keeps the starting infinities out of the result when no stroke point and no fill
    // was collected.
    if (collected)
        unite(QRectF(QPointF(minX, minY), QPointF(maxX, maxY)).normalized());
    if (isUsableArtRect(result))
        return result;
    // This comes last on purpose of order: a figure with usable ink is measured by that ink, even
    // if some of its segments have no strokes. Figures without segments get here if they hold
    // text.
    if (utilities &&
        (segmentWithoutStrokes || (figure.segments.empty() && !figure.text.isEmpty()))) {
        const QRectF box = utilities->getBoundingBox(figure, Utilities::Artwork).rect;
        if (isUsableArtRect(box))
            return box;
    }
    return QRectF(0.0, 0.0, 0.0, 0.0);
}

QRectF clipArtBounds(const std::vector<Layer>& layers, Utilities* utilities)
{
    QRectF result;
    for (const Layer& layer : layers)
        for (const auto& entry : layer.frames)
            for (const Figure& source : entry.second.figures) {
                // The copy is what lets the bones be straightened for measuring without changing
                // the clip. The segment passed on belongs to the figure passed with it, so each
                // call sees the segments normalised before it.
                Figure figure = source;
                if (utilities)
                    for (std::size_t i = 0; i < figure.segments.size(); ++i)
                        normalizeUnplacedLocalInkSegment(figure, figure.segments[i], utilities);
                clearFigureRenderCaches(figure);
                const QRectF art = figureArtBounds(figure, utilities);
                if (isUsableArtRect(art))
                    result = result.isNull() ? art : result.united(art);
            }
    return isUsableArtRect(result) ? result : QRectF(0.0, 0.0, 0.0, 0.0);
}

namespace {

// Whether art measured in clip coordinates calls for re-centring the clip's box on it.
bool artCallsForRefit(const Group& clip, const QRectF& art, bool force)
{
    // The box is taken as a square of side m around the origin, with 1 unit of slack. The centre
    // test catches what the edges miss: for a 100 by 100 clip, art of the same size centred at
    // (0.8, 0.8) reaches 50.8, within 51, but its centre lies 1.13 from the origin.
    const double m = std::max(clip.length, clip.width);
    const double h = m / 2.0;
    return std::abs(clip.width - art.width()) > 1.0 || std::abs(clip.length - art.height()) > 1.0 ||
           force || art.left() < -(h + 1.0) || art.right() > h + 1.0 || art.top() < -(h + 1.0) ||
           art.bottom() > h + 1.0 || m <= 1e-6 ||
           std::hypot(art.center().x(), art.center().y()) > 1.0;
}

} // namespace

bool characterArtCallsForRefit(const Group& clip, const QRectF& art, bool force)
{
    return isUsableArtRect(art) && artCallsForRefit(clip, art, force);
}

// Forcing skips the size and position limits but not the need for usable art, so a clip without
// art keeps its box.
void Director::refitPackedCharacterGroup(Group& clip, bool force)
{
    const QRectF art = clipArtBounds(clip.layers, utilities);
    if (characterArtCallsForRefit(clip, art, force))
        refitPackedCharacterGroupToBounds(clip, art);
}

// The content moves by -c while the clip's position and the part's offset move by +c, so the art
// stays put in the character: with art centred at (10, 0), figures go 10 left and the offset 10
// right. The rectangle must describe the clip's present content in clip coordinates; passing the
// same one twice would shift the content twice.
void Director::refitPackedCharacterGroupToBounds(Group& clip, const QRectF& art)
{
    if (!isUsableArtRect(art))
        return;
    const ClipBoxRefit refit = clipBoxRefit(clip, art);
    const QPointF c = refit.shift;

    for (Layer& layer : clip.layers)
        for (auto& entry : layer.frames) {
            Frame& frame = entry.second;
            const std::vector<int> ids = frame.getFigureIds();
            for (int id : ids) {
                Figure* figure = frame.findFigureMutable(id);
                if (!figure)
                    continue;
                // clipArtBounds normalises its copies in the same way, so the content moved here
                // matches the content that was measured.
                if (utilities)
                    for (std::size_t i = 0; i < figure->segments.size(); ++i)
                        normalizeUnplacedLocalInkSegment(*figure, figure->segments[i], utilities);
                // Location and strokes take the same shift to stay together. The caches go before
                // the render items are rebuilt, so that these come from the moved figure.
                figure->setLocation(figure->location - c);
                translateFigureDrawingStrokes(*figure, -c);
                clearFigureRenderCaches(*figure);
                buildRenderItems(frame, 0, id, false);
            }
        }
    clip.x += c.x();
    clip.y += c.y();
    clip.length = art.height();
    clip.width = art.width();

    if (Character* character = activeCharacter())
        for (CharacterPart& part : character->parts)
            if (part.groupId == clip.id) {
                part.offset += c;
                break;
            }

    // Stage layers and other clips may show this clip, so both are searched. The refit values were
    // taken before the box changed, and the handles are read before the new pair is assigned.
    if (refit.movesBoxFractions()) {
        remapClipSegments(stashedStageLayers, clip.id, c, refit.before, refit.after);
        for (Group& other : groups)
            remapClipSegments(other.layers, clip.id, c, refit.before, refit.after);
        std::tie(clip.handleStart, clip.handleEnd) = clipHandlesAfterRefit(clip, refit);
    }
    // Resolved clip frames are keyed by structure, not content: moved content must not show the
    // frames resolved before.
    clearMorphCache();
}

namespace {

// The part's clip art moved by its offset, else the stored art bounds when usable, else an empty
// rectangle. The active part of the open workspace is measured on the stage, which holds its
// clip's content moved by the part's offset together with any edit not packed yet.
QRectF measuredPartArtWorld(const Director& d, int index, const CharacterPart& part,
                            bool activeOnStage)
{
    if (d.utilities) {
        QRectF art;
        if (activeOnStage && d.characterWorkspaceActive && index == d.activeCharacterPart) {
            art = clipArtBounds(d.characterPartStageLayers(), d.utilities);
        } else {
            const int position = d.getGroupPosition(part.groupId);
            if (position >= 0)
                art =
                    clipArtBounds(d.groups[static_cast<std::size_t>(position)].layers, d.utilities)
                        .translated(part.offset);
        }
        if (isUsableArtRect(art))
            return art;
    }
    // Stored art bounds are already in character coordinates, so the part's offset is not added
    // here.
    return isUsableArtRect(part.artBounds) ? part.artBounds : QRectF();
}

// `part` indexes the character's part list, not the survey's: parts whose clip is not found get no
// entry, so the two can differ. `art` includes the part's offset.
struct PartArtSurvey
{
    int part = -1;
    QRectF art;
    bool needsHandles = false;
};

struct CharacterArtSurvey
{
    std::vector<PartArtSurvey> parts;
    QPointF centre;
};

// Which parts of the character have no handles worth keeping, with their art and the centre of
// the character's art. Reads only.
CharacterArtSurvey surveyCharacterArt(const Director& d, const Character& character,
                                      bool activeOnStage)
{
    CharacterArtSurvey survey;
    QPointF centreSum;
    int centres = 0;
    for (int i = 0; i < static_cast<int>(character.parts.size()); ++i) {
        const CharacterPart& part = character.parts[static_cast<std::size_t>(i)];
        const int position = d.getGroupPosition(part.groupId);
        if (position < 0)
            continue;
        const Group& clip = d.groups[static_cast<std::size_t>(position)];
        PartArtSurvey entry;
        entry.part = i;
        entry.art = measuredPartArtWorld(d, i, part, activeOnStage);
        const QRectF& art = entry.art;
        const bool usable = isUsableArtRect(art);
        const QPointF a = clip.handleLocalPoint(clip.handleStart) + part.offset;
        const QPointF b = clip.handleLocalPoint(clip.handleEnd) + part.offset;
        const double ab = std::hypot(b.x() - a.x(), b.y() - a.y());
        if (hasDefaultHandles(clip)) {
            // Default handles on a box this close to 10 by 10 need replacing whatever the art is,
            // so an entry can ask for handles without having usable art; callers test the art
            // first.
            if (std::abs(clip.length - 10.0) <= 0.51 && std::abs(clip.width - 10.0) <= 0.51) {
                entry.needsHandles = true;
            } else if (usable) {
                // The default axis is a vertical line, and a QRectF of zero width intersects
                // nothing. Widening it by 12 makes the overlap test work and adds some tolerance.
                const QRectF axis = QRectF(a, b).normalized().adjusted(-12.0, -12.0, 12.0, 12.0);
                // For art 100 wide and 200 high, the handles are replaced when they are under 40
                // apart, or when their midpoint is off the art's centre by more than 16 across (15
                // is below the floor) or 30 down.
                entry.needsHandles = !axis.intersects(art) ||
                                     std::max(clip.length, clip.width) <= 10.51 ||
                                     ab < 0.2 * std::max(art.width(), art.height()) ||
                                     std::abs((a.x() + b.x()) / 2.0 - art.center().x()) >
                                         std::max(0.15 * art.width(), 16.0) ||
                                     std::abs((a.y() + b.y()) / 2.0 - art.center().y()) >
                                         std::max(0.15 * art.height(), 16.0);
            }
        } else if (usable) {
            // Handles that differ from the default pair are given up only when they are short and
            // both ends also lie within 24 of the character's origin. Short handles placed farther
            // out are kept.
            entry.needsHandles =
                ab <= 10.51 && std::hypot(a.x(), a.y()) < 24.0 && std::hypot(b.x(), b.y()) < 24.0;
        }
        if (usable) {
            centreSum += art.center();
            ++centres;
        }
        survey.parts.push_back(entry);
    }
    // A plain mean of the art centres, not weighted by size: centres (0, 0) and (100, 40) give
    // (50, 20). Parts without usable art do not count, and with none at all the centre is the
    // origin.
    survey.centre = centres > 0 ? centreSum / centres : QPointF();
    return survey;
}

// A part whose clip already fits its art and whose handles are worth keeping stays as it is.
bool partLeftAlone(const Group& clip, const QRectF& local, bool needsHandles)
{
    // These limits mirror artCallsForRefit with the tests reversed, so change both together.
    // `local` is the art with the part's offset taken away.
    const double m = std::max(clip.width, clip.length);
    const bool sizeFits = std::abs(clip.width - local.width()) <= 1.0 &&
                          std::abs(clip.length - local.height()) <= 1.0;
    const double reach = m / 2.0 + 1.0;
    return sizeFits && m > 1e-6 && !needsHandles && local.left() >= -reach &&
           local.right() <= reach && local.top() >= -reach && local.bottom() <= reach &&
           std::hypot(local.center().x(), local.center().y()) <= 1.0;
}

// The handle axis laid on art centred on the clip's origin: top to bottom centre, or left to
// right centre for wide art, starting at the end nearer the character's centre; normalised with
// the clip's extent `side`. False when the two would lie under 0.04 apart.
bool artHandleAxis(const QRectF& art, const QPointF& offset, const QPointF& centre, double side,
                   QPointF& start, QPointF& end)
{
    const double w = art.width();
    const double h = art.height();
    QPointF p, q;
    // Art needs to be more than 5% wider than high to get a sideways axis: 104 by 100 still runs
    // top to bottom, 106 by 100 runs left to right.
    if (w <= 1.05 * h) {
        p = QPointF(0.0, -h / 2.0);
        q = QPointF(0.0, h / 2.0);
    } else {
        p = QPointF(-w / 2.0, 0.0);
        q = QPointF(w / 2.0, 0.0);
    }
    // Only the art's size is used, and its centre is taken to be at `offset`, so pass the part's
    // offset as it is after the refit. When both ends are equally near the centre, the top or left
    // one starts.
    const QPointF worldP = offset + p;
    const QPointF worldQ = offset + q;
    const bool pNearer = std::hypot(worldP.x() - centre.x(), worldP.y() - centre.y()) <=
                         std::hypot(worldQ.x() - centre.x(), worldQ.y() - centre.y());
    const QPointF startLocal = pNearer ? p : q;
    const QPointF endLocal = pNearer ? q : p;
    // For art 40 by 100 with side 100, (0, -50) becomes (0.5, 0) and (0, 50) becomes (0.5, 1). The
    // 10 replaces a vanishing side to avoid dividing by zero.
    const double s = side <= 1e-9 ? 10.0 : side;
    const auto normalised = [s](const QPointF& point) {
        return QPointF(std::clamp(point.x() / s + 0.5, 0.0, 1.0),
                       std::clamp(point.y() / s + 0.5, 0.0, 1.0));
    };
    start = normalised(startLocal);
    end = normalised(endLocal);
    // Both outputs are already written when this is false, so the caller must drop them.
    return std::hypot(end.x() - start.x(), end.y() - start.y()) >= 0.04;
}

} // namespace

bool Director::getClipDefaultHandlePreview(int clipId, QPixmap& pixmap, QPointF& start,
                                           QPointF& end)
{
    if (getGroupPosition(clipId) < 0)
        return false;
    if (characterWorkspaceActive) {
        const Character* character = activeCharacter();
        // Asking about the clip of the part being edited packs that part first, so the preview
        // includes what is on the stage. This means the call can change the document.
        if (character && activeCharacterPart >= 0 &&
            activeCharacterPart < static_cast<int>(character->parts.size()) &&
            character->parts[static_cast<std::size_t>(activeCharacterPart)].groupId == clipId)
            packActiveCharacterPart(true, false);
    }
    const int position = getGroupPosition(clipId);
    if (position < 0)
        return false;
    const Group& clip = groups[static_cast<std::size_t>(position)];
    start = clip.handleStart;
    end = clip.handleEnd;
    // Without a viewer or poses the pixmap stays null, yet the result is true and the handles are
    // valid; callers have to check the pixmap separately.
    pixmap = QPixmap();
    if (viewer && clip.hasPoses()) {
        Figure holder;
        holder.id = 1;
        Segment shown;
        shown.id = 1;
        // A temporary one-segment figure shows the clip by its own handles. The floor of 10 keeps
        // the bone from having no length when the clip's box is empty.
        shown.setLocation(QPointF(0.0, std::max({clip.length, clip.width, 10.0})));
        shown.setLengthAndAngle();
        shown.segGroupId = clip.id;
        shown.imageStartPoint = clip.handleStart;
        shown.imageEndPoint = clip.handleEnd;
        holder.addSegment(shown);
        pixmap = viewer->renderGroupFrameToPixmap(clip, holder, 0, 512);
    }
    return true;
}

void Director::initializeDefaultCharacterHandlesFromArt()
{
    Character* character = activeCharacter();
    if (!character || !utilities || !characterWorkspaceActive)
        return;
    const int remembered = activeCharacterPart;
    // Packing brings stage edits into the clip, which is why the survey below can read clips alone
    // and is told not to measure the stage.
    if (remembered >= 0 && remembered < static_cast<int>(character->parts.size()))
        packActiveCharacterPart(false, false);
    character = activeCharacter();
    if (!character)
        return;

    // The survey is finished before any clip changes, so every part is judged against the same
    // character centre, whatever order the parts are fitted in.
    const CharacterArtSurvey survey = surveyCharacterArt(*this, *character, false);
    bool changed = false;
    for (const PartArtSurvey& entry : survey.parts) {
        if (!isUsableArtRect(entry.art))
            continue;
        character = activeCharacter();
        if (!character)
            break;
        CharacterPart& part = character->parts[static_cast<std::size_t>(entry.part)];
        // The measured art is kept as the part's art bounds.
        part.artBounds = entry.art;
        const int position = getGroupPosition(part.groupId);
        if (position < 0)
            continue;
        Group& clip = groups[static_cast<std::size_t>(position)];
        // The survey's art is in character coordinates; the fit test and the refit work in the
        // clip's own.
        const QRectF local = entry.art.translated(-part.offset);
        if (partLeftAlone(clip, local, entry.needsHandles))
            continue;
        refitPackedCharacterGroupToBounds(clip, local);
        // The refit moved the part's offset with the clip's origin; the art stays where it is.
        part.artBounds = entry.art;
        if (!entry.needsHandles) {
            changed = true;
            continue;
        }
        QPointF start;
        QPointF end;
        // The refit has just updated part.offset, which now equals the art's centre, as
        // artHandleAxis requires. With offset (5, 0) and art centred at (25, 0), the local centre
        // is (20, 0) and the offset becomes (25, 0).
        if (!artHandleAxis(entry.art, part.offset, survey.centre, std::max(clip.width, clip.length),
                           start, end))
            continue;
        if (fuzzySamePoint(start, clip.handleStart) && fuzzySamePoint(end, clip.handleEnd))
            continue;
        clip.handleStart = start;
        clip.handleEnd = end;
        changed = true;
    }

    // The active part is put back in both places that record it, the character and the director.
    if (Character* active = activeCharacter())
        active->activePart = remembered;
    activeCharacterPart = remembered;
    if (changed)
        setSceneDirty();
}

// A dry run of initializeDefaultCharacterHandlesFromArt: the same survey, tests and axis, with the
// outcome written to the preview. A change to the steps there has to be repeated here, or the
// preview will no longer match.
CharacterHandlesPreview workOutCharacterHandles(const Director& d)
{
    CharacterHandlesPreview preview;
    const Character* character = d.activeCharacter();
    if (!character || !d.utilities || !d.characterWorkspaceActive)
        return preview;
    preview.characterId = character->id;
    // Nothing may be packed here, so the active part is measured on the stage to include edits its
    // clip does not have yet.
    const CharacterArtSurvey survey = surveyCharacterArt(d, *character, true);
    for (const PartArtSurvey& entry : survey.parts) {
        if (!isUsableArtRect(entry.art))
            continue;
        const CharacterPart& part = character->parts[static_cast<std::size_t>(entry.part)];
        const int position = d.getGroupPosition(part.groupId);
        if (position < 0)
            continue;
        const Group& clip = d.groups[static_cast<std::size_t>(position)];
        const QRectF local = entry.art.translated(-part.offset);
        if (partLeftAlone(clip, local, entry.needsHandles))
            continue;
        // The clip as the refit leaves it: centred on its art, its box the art's size, with the
        // handles it stores re-expressed in the new box.
        WorkedOutPartHandles worked;
        worked.partIndex = entry.part;
        worked.clipId = clip.id;
        const ClipBoxRefit refit = clipBoxRefit(clip, local);
        worked.length = local.height();
        worked.width = local.width();
        // Matches what the refit does to the part's offset, and gives artHandleAxis the offset it
        // needs.
        worked.partOffset = part.offset + refit.shift;
        worked.handleStart = clip.handleStart;
        worked.handleEnd = clip.handleEnd;
        if (refit.movesBoxFractions())
            std::tie(worked.handleStart, worked.handleEnd) = clipHandlesAfterRefit(clip, refit);
        QPointF start;
        QPointF end;
        // If no axis can be laid, the re-expressed handles stay, as they do in the real run.
        if (entry.needsHandles &&
            artHandleAxis(entry.art, worked.partOffset, survey.centre,
                          std::max(worked.width, worked.length), start, end)) {
            worked.handleStart = start;
            worked.handleEnd = end;
        }
        preview.parts.push_back(worked);
    }
    return preview;
}
