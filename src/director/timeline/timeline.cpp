// Frame and layer editing: the Delete dispatch and the marker and frame-range commands. Keys are
// deleted in timeline/key_delete.cpp, copied and pasted in timeline/clipboard.cpp and moved in
// timeline/key_moves.cpp.
#include "director/core/director.h"
#include "director/edit/edit_dispatch.h"
#include "director/timeline/frame_range_question.h"
#include "director/timeline/key_content.h"
#include "director/undo/undo.h"
#include "geometry/utilities.h"
#include "seams/user_messages.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <set>

bool Director::checkHasMarkers() const
{
    return !timelineMarkers.empty();
}

namespace {

// A press or drag on the canvas edits the key it started on, with its undo record open there: a
// figure command over the keys run before the release would change them under the gesture (and
// a range dialog would take the release). These commands wait for it.
bool figureCommandsWaitForCanvasGesture(const Director& d)
{
    return d.canvasPressInProgress();
}

} // namespace

void Director::centerFigure(bool)
{
    if (figureCommandsWaitForCanvasGesture(*this))
        return;
    if (onTweenFrame) {
        warnTweenAction();
        return;
    }
    if (selectedFigures.empty() || activeLayer < 0 ||
        activeLayer >= static_cast<int>(layers.size()))
        return;
    auto& frames = layers[static_cast<std::size_t>(activeLayer)].frames;
    const auto current = frames.find(currentFrame);
    if (current == frames.end() || !current->second.findFigure(selectedFigures.front()))
        return;
    Frame& frame = current->second;
    Undo& undo = Undo::instance();
    undo.startUndoChangeFrame(frame, currentFrame, activeLayer, 1);
    bool moved = false;
    for (int id : selectedFigures) {
        Figure* figure = frame.findFigureMutable(id);
        // Attached figures stay with their hosts; a centred one has nowhere to go.
        if (!figure || figure->attachedFigure >= 0 || figure->location == QPointF(0.0, 0.0))
            continue;
        figure->setLocation(QPointF(0.0, 0.0));
        const Figure host = *figure;
        utilities->moveAttached(host, -1);
        buildRenderItems(frame, activeLayer, id, false);
        moved = true;
    }
    updateThumbnail(currentFrame);
    updateViews(false);
    // Nothing moved: the open record would wait for an undo that has nothing to undo.
    if (!moved) {
        undo.discardPending();
        return;
    }
    undo.finalizeFrameChangeUndo(frames.at(currentFrame));
    setSceneDirty();
}

void Director::deleteDispatch(bool)
{
    // Delete takes what is picked, the figure under a held drag among it: it waits for the
    // release, as the key commands do.
    if (figureCommandsWaitForCanvasGesture(*this))
        return;
    runDeleteDispatch(installedEditDispatchCalls());
}

void Director::rippleDeleteDispatch(bool)
{
    if (figureCommandsWaitForCanvasGesture(*this))
        return;
    runRippleDeleteDispatch(installedEditDispatchCalls());
}

bool Director::hasClipOnlyDiamonds() const
{
    for (const Layer& layer : layers)
        for (const auto& [key, frame] : layer.frames)
            if (frame.clipOnlyChange)
                return true;
    return false;
}

// ---- timeline markers -------------------------------------------------------------------------

namespace {

// The frames a marker command edits: the selected frames (two or more), else the frame shown.
std::vector<int> markerEditAbsFrames(const Director& d)
{
    if (d.selectedFrames.size() >= 2) {
        // A range reaching past the active layer's last key names that key once per frame of the
        // longer layer. Each frame is edited once, in the order first picked: a repeat would record
        // as its "before" what the first edit wrote, and Undo would put that back.
        std::vector<int> frames;
        std::set<int> seen;
        frames.reserve(d.selectedFrames.size());
        for (int frame : d.selectedFrames) {
            const int abs = d.getFinalFrameNumber(frame, d.activeLayer);
            if (seen.insert(abs).second)
                frames.push_back(abs);
        }
        return frames;
    }
    // During playback and scrubbing, or between keys, the marker goes on the frame being shown.
    return {d.playing || d.scrubbing || d.onTweenFrame ? d.displayFrame : d.playhead};
}

} // namespace

bool Director::hasMarkerAtAbs(int frame) const
{
    return timelineMarkers.count(frame) > 0;
}

QColor Director::markerColorAtAbs(int frame) const
{
    const auto it = timelineMarkers.find(frame);
    return it == timelineMarkers.end() ? QColor(Qt::black) : it->second.color;
}

namespace {

std::optional<TimelineMarker> markerStateAt(const std::map<int, TimelineMarker>& markers, int frame)
{
    const auto it = markers.find(frame);
    if (it == markers.end())
        return std::nullopt;
    return it->second;
}

// Applies `change` to each frame's marker and records the whole as one undo step.
void writeMarkers(Director& d, const std::vector<int>& frames,
                  const std::function<void(int frame)>& change)
{
    std::vector<int> edited;
    std::vector<std::optional<TimelineMarker>> before;
    std::vector<std::optional<TimelineMarker>> after;
    for (int frame : frames) {
        edited.push_back(frame);
        before.push_back(markerStateAt(d.timelineMarkers, frame));
        change(frame);
        after.push_back(markerStateAt(d.timelineMarkers, frame));
    }
    // A colour every marker already has changes nothing: no step, nothing to save.
    if (before == after)
        return;
    Undo::instance().addChangedTimelineMarkersUndo(std::move(edited), std::move(before),
                                                   std::move(after));
    d.setSceneDirty();
    d.updateViews(false);
}

} // namespace

void Director::toggleMarker(bool)
{
    const std::vector<int> frames = markerEditAbsFrames(*this);
    if (frames.empty())
        return;
    // The first frame decides for all of them.
    const bool remove = hasMarkerAtAbs(frames.front());
    writeMarkers(*this, frames, [this, remove](int frame) {
        if (remove)
            timelineMarkers.erase(frame);
        else
            timelineMarkers[frame] = TimelineMarker{QColor(Qt::green)};
    });
}

namespace {

void setMarkerColor(Director& d, const QColor& color)
{
    const std::vector<int> frames = markerEditAbsFrames(d);
    if (frames.empty())
        return;
    writeMarkers(d, frames, [&d, color](int frame) { d.timelineMarkers[frame].color = color; });
}

} // namespace

void Director::nextMarkerColor(bool)
{
    const std::vector<int> frames = markerEditAbsFrames(*this);
    if (frames.empty())
        return;
    static const Qt::GlobalColor cycle[] = {Qt::green,   Qt::red,  Qt::blue,  Qt::yellow, Qt::cyan,
                                            Qt::magenta, Qt::gray, Qt::black, Qt::white};
    const QColor current = markerColorAtAbs(frames.front());
    QColor next(Qt::green);
    const int count = static_cast<int>(std::size(cycle));
    for (int i = 0; i < count; ++i)
        if (QColor(cycle[i]) == current) {
            next = QColor(cycle[(i + 1) % count]);
            break;
        }
    setMarkerColor(*this, next);
}

void Director::greenMarker(bool)
{
    setMarkerColor(*this, Qt::green);
}
void Director::redMarker(bool)
{
    setMarkerColor(*this, Qt::red);
}
void Director::blueMarker(bool)
{
    setMarkerColor(*this, Qt::blue);
}
void Director::yellowMarker(bool)
{
    setMarkerColor(*this, Qt::yellow);
}
void Director::cyanMarker(bool)
{
    setMarkerColor(*this, Qt::cyan);
}
void Director::magentaMarker(bool)
{
    setMarkerColor(*this, Qt::magenta);
}
void Director::grayMarker(bool)
{
    setMarkerColor(*this, Qt::gray);
}
void Director::blackMarker(bool)
{
    setMarkerColor(*this, Qt::black);
}
void Director::whiteMarker(bool)
{
    setMarkerColor(*this, Qt::white);
}

void Director::clearAllMarkers(bool)
{
    if (timelineMarkers.empty()) {
        updateViews(false);
        return;
    }
    std::vector<int> frames;
    for (const auto& [frame, marker] : timelineMarkers)
        frames.push_back(frame);
    writeMarkers(*this, frames, [this](int frame) { timelineMarkers.erase(frame); });
}

namespace {

// A jump moves the playhead lightly, as a scrub does, but nothing repaints after it: the canvas
// would go on showing the frame the jump left.
void jumpToMarker(Director& d, int frame)
{
    d.focusAbsoluteFrame(frame, true);
    if (d.viewer)
        d.viewer->repaintCanvas();
}

} // namespace

void Director::nextMarker(bool)
{
    if (playing || timelineMarkers.empty())
        return;
    const int reference = scrubbing || onTweenFrame ? displayFrame : playhead;
    const auto it = timelineMarkers.upper_bound(reference);
    if (it != timelineMarkers.end())
        jumpToMarker(*this, it->first);
}

void Director::previousMarker(bool)
{
    if (playing || timelineMarkers.empty())
        return;
    const int reference = scrubbing || onTweenFrame ? displayFrame : playhead;
    const auto it = timelineMarkers.lower_bound(reference);
    if (it != timelineMarkers.begin())
        jumpToMarker(*this, std::prev(it)->first);
}

void Director::setPhysicsStartMarker(bool)
{
    setPhysicsStartMarkerExplicit(playhead, !getPhysicsStartMarkerAtAbs(playhead));
}

void Director::setPhysicsEndMarker(bool)
{
    setPhysicsEndMarkerExplicit(playhead, !getPhysicsEndMarkerAtAbs(playhead));
}

// ---- cycles ----------------------------------------------------------------------------------

namespace {

// The text that marks where a cycle stops for a figure.
const QString kCycleSkipText = QStringLiteral("_SKIP_");

// Adds figures to keys without making them the selection: the range commands leave the selection
// as it was. Each figure added selects itself and refreshes the panel and the status line, so
// they are refreshed again once the selection is back, or they would show the last figure added
// (or, when that one got a new id, no figure at all). Figures the command took out of the current
// key are no longer there to select; with none left, the keys the person picked are what the next
// Delete or Copy acts on, as after deleting the figures on the canvas.
struct SelectionKeeper
{
    Director& d;
    std::vector<int> figures = d.selectedFigures;
    int active = d.activeFigureId;
    int clicked = d.lastClicked;
    int segment = d.selectedSegment;
    ~SelectionKeeper()
    {
        d.selectedFigures = figures;
        d.activeFigureId = active;
        d.lastClicked = clicked;
        d.selectedSegment = segment;
        d.verifyFigureSelection();
        if (d.selectedFigures.empty() && !figures.empty() && (clicked == 2 || clicked == 3))
            d.lastClicked = 1;
    }
};

// The layer's keys that hold figures, in frame order: every key but the clip-only diamonds.
std::vector<int> cycleContentKeys(const Layer& layer)
{
    std::vector<int> keys;
    for (const auto& [key, frame] : layer.frames)
        if (!frame.clipOnlyChange)
            keys.push_back(key);
    return keys;
}

} // namespace

void Director::createCycle(bool)
{
    if (figureCommandsWaitForCanvasGesture(*this) || selectedFigures.empty() || activeLayer < 0 ||
        activeLayer >= static_cast<int>(layers.size()))
        return;
    int longest = 0;
    for (const Layer& layer : layers)
        longest = std::max(longest, static_cast<int>(cycleContentKeys(layer).size()));
    if (longest <= 0)
        return;
    // Cycle positions count the keys that hold figures: a clip-only diamond shows its base key,
    // so a pose written into it would never show and the figure would seem absent from it.
    const std::vector<int> contentKeys = cycleContentKeys(layers[std::size_t(activeLayer)]);

    FrameRangeQuestion question;
    question.title = tr("Create Cycle");
    question.fromCaption = tr("Cycle Start:");
    question.toCaption = tr("Cycle End:");
    question.minimum = 1;
    question.maximum = longest;
    question.from = 1;
    question.to =
        static_cast<int>(std::upper_bound(contentKeys.begin(), contentKeys.end(), currentFrame) -
                         contentKeys.begin());
    question.to = std::max(question.to, 1);
    question.showExtra = true;
    question.extraCaption = tr("Repeat:");
    question.extraMinimum = 1;
    question.extraMaximum = 500;
    question.extra = 1;
    question.showCheck = true;
    question.checkText = tr("Include Momentum");
    if (!askFrameRange || !askFrameRange(question))
        return;
    const int start = question.from;
    const int end = question.to;
    const int repeat = question.extra;
    if (start >= end) {
        installedUserMessages().showMessage(
            tr("The to frame should be higher than the from frame.\nPlease try again."));
        return;
    }
    const int length = end - start + 1;
    // Positions E .. W (0-based): the repetitions after the cycle, within the longest layer.
    const int last = std::min(end + std::max(repeat, 0) * length - 1, longest - 1);
    auto& frames = layers[static_cast<std::size_t>(activeLayer)].frames;
    // The cycle only writes into keys that exist: an active layer without keys has nowhere to
    // put the copies, and every selected figure is reported as not cycled.
    std::vector<int> positions;
    if (!contentKeys.empty())
        for (int p = end; p <= last; ++p)
            positions.push_back(p);

    // Past the layer's last key every position is that key.
    const auto keyAt = [&](int position) {
        return contentKeys[std::size_t(std::clamp(position, 0, int(contentKeys.size()) - 1))];
    };
    std::vector<Frame> before;
    for (int p : positions)
        before.push_back(frames.at(keyAt(p)));

    SelectionKeeper keeper{*this};
    const std::vector<int> figureIds = selectedFigures;
    bool someSkipped = false;
    bool wrote = false;
    for (int figureId : figureIds) {
        std::vector<Figure> copies;
        for (int p = start - 1; p <= end - 1; ++p) {
            // A position outside the layer's keys holds no pose: the look-up would give the first
            // or the last key instead and count its pose twice.
            if (p < 0 || p >= static_cast<int>(contentKeys.size()))
                continue;
            const auto key = frames.find(keyAt(p));
            if (key == frames.end())
                continue;
            if (const Figure* figure = key->second.findFigure(figureId))
                copies.push_back(*figure);
        }
        if (static_cast<int>(copies.size()) < length) {
            someSkipped = true;
            continue;
        }
        QPointF momentum(0.0, 0.0);
        if (question.checked) {
            const QPointF v = copies.back().location - copies.front().location;
            momentum = v + v / double(length - 1);
        }
        int repetition = 1;
        QPointF offset = momentum;
        std::size_t u = 0;
        for (int p : positions) {
            const Figure& copy = copies[u];
            // A skip marker holds this figure's keys from here to the end of the range.
            if (copy.text == kCycleSkipText)
                break;
            Figure placed = copy;
            placed.setLocation(copy.location + offset);
            const int key = keyAt(p);
            Frame& frame = frames.at(key);
            const int at = frame.getFigurePosition(figureId);
            if (at >= 0) {
                frame.figures[static_cast<std::size_t>(at)] = placed;
                // The copy came with the render items of the key it was taken from; moved by the
                // momentum, it is drawn from its own place.
                buildRenderItems(frame, activeLayer, figureId, false);
            } else {
                addFigure(placed, true, key, false, false, false, true, -1);
            }
            wrote = true;
            if (++u == copies.size()) {
                u = 0;
                ++repetition;
                offset = momentum * repetition;
            }
        }
    }

    std::vector<int> keys;
    std::vector<Frame> changedBefore;
    std::vector<Frame> after;
    for (std::size_t i = 0; i < positions.size(); ++i) {
        const int key = keyAt(positions[i]);
        Frame& frame = frames.at(key);
        utilities->fixConnectedLocations(frame, activeLayer, true, false);
        updateThumbnail(key);
        // A key that already held every pose written into it is no part of the step.
        if (sameKeyContent(before[i], frame))
            continue;
        keys.push_back(key);
        changedBefore.push_back(before[i]);
        after.push_back(frame);
    }
    if (someSkipped)
        installedUserMessages().showMessage(
            tr("One or more figures could not be cycled.\nFigures should appear on every frame of "
               "the cycle range."));
    if (viewer)
        viewer->invalidateOnions();
    updateViews(false);
    // Every figure skipped, or every pose already where the cycle puts it: nothing changed,
    // nothing to undo or to save.
    if (!wrote || keys.empty())
        return;
    setSceneDirty();
    Undo::instance().addChangedFramesUndo(keys, changedBefore, after, activeLayer, -1, QPointF(),
                                          QPointF());
}

// ---- frame-range figure commands ----------------------------------------------------------------

namespace {

// The dialog of the four range commands over the active layer's keys; false (and nothing asked)
// without a selected figure or a key, or when cancelled or refused.
bool askFigureFrameRange(Director& d, const QString& title, const QString& note,
                         std::vector<int>& keys)
{
    if (figureCommandsWaitForCanvasGesture(d) || d.selectedFigures.empty() || d.activeLayer < 0 ||
        d.activeLayer >= static_cast<int>(d.layers.size()))
        return false;
    const auto& frames = d.layers[static_cast<std::size_t>(d.activeLayer)].frames;
    if (frames.empty())
        return false;
    const int first = frames.begin()->first;
    const int last = std::prev(frames.end())->first;
    FrameRangeQuestion question;
    question.title = title;
    question.note = note;
    question.fromCaption = Director::tr("From Timeline Frame:");
    question.toCaption = Director::tr("To Timeline Frame:");
    question.minimum = 1;
    question.maximum = last + 1;
    question.from = first + 1;
    question.to = last + 1;
    if (!d.askFrameRange || !d.askFrameRange(question))
        return false;
    if (question.to < question.from) {
        installedUserMessages().showMessage(
            Director::tr("The from frame can't be higher than the to frame.\nPlease try again."));
        return false;
    }
    keys.clear();
    // A clip-only diamond holds no figures and shows its base key: it takes no copies.
    for (const auto& [key, frame] : frames)
        if (key >= question.from - 1 && key <= question.to - 1 && !frame.clipOnlyChange)
            keys.push_back(key);
    return true;
}

// The range commands' common run: `act` edits one key's frame; one undo step for them all.
void applyToFigureFrames(Director& d, const std::vector<int>& keys, bool includeCurrent,
                         const std::function<void(Frame& frame, int key)>& act, bool thumbnailFirst)
{
    auto& frames = d.layers[static_cast<std::size_t>(d.activeLayer)].frames;
    std::vector<int> noted;
    std::vector<Frame> before;
    std::vector<Frame> after;
    SelectionKeeper keeper{d};
    for (int key : keys) {
        if (!includeCurrent && key == d.currentFrame)
            continue;
        const auto it = frames.find(key);
        if (it == frames.end())
            continue;
        before.push_back(it->second);
        act(it->second, key);
        // The action may have added figures: look the frame up again.
        Frame& frame = frames.at(key);
        // Only a key the command changed gets its picture drawn again.
        const bool acted = !sameKeyContent(before.back(), frame);
        if (thumbnailFirst && acted)
            d.updateThumbnail(key);
        d.utilities->fixConnectedLocations(frame, d.activeLayer, true, false);
        // A key the command left as it was (the figure already there, or not in it) is no part
        // of the step.
        if (sameKeyContent(before.back(), frame)) {
            before.pop_back();
            continue;
        }
        if (!thumbnailFirst || !acted)
            d.updateThumbnail(key);
        after.push_back(frame);
        noted.push_back(key);
    }
    if (d.viewer)
        d.viewer->invalidateOnions();
    d.updateViews(false);
    if (noted.empty())
        return;
    d.setSceneDirty();
    Undo::instance().addChangedFramesUndo(noted, before, after, d.activeLayer, -1, QPointF(),
                                          QPointF());
}

// Copies of the selected figures in the current key, in selection order.
std::vector<Figure> selectedFigureCopies(const Director& d)
{
    std::vector<Figure> copies;
    const auto& frames = d.layers[static_cast<std::size_t>(d.activeLayer)].frames;
    const auto current = frames.find(d.currentFrame);
    if (current == frames.end())
        return copies;
    for (int id : d.selectedFigures)
        if (const Figure* figure = current->second.findFigure(id))
            copies.push_back(*figure);
    return copies;
}

// Adds the copies to a key as new figures. A copy attached to a figure outside the copies (and
// outside `hosts`, figures the same command places in the key) is made free; one attached to
// another copy follows that copy when it gets a new id here.
void addFigureCopiesToKey(Director& d, std::vector<Figure> copies, int key,
                          const std::vector<int>& hosts = {})
{
    std::set<int> ids(hosts.begin(), hosts.end());
    for (const Figure& copy : copies)
        ids.insert(copy.id);
    for (Figure& copy : copies)
        if (copy.attachedFigure >= 0 && !ids.count(copy.attachedFigure)) {
            copy.attachedFigure = -1;
            copy.attachedSegment = -1;
        }
    std::vector<std::pair<int, int>> renamed; // (old id, new id)
    std::vector<int> added;
    for (const Figure& copy : copies) {
        const int id = d.addFigure(copy, true, key, false, false, false, true, -1);
        if (id < 0)
            continue;
        added.push_back(id);
        if (id != copy.id)
            renamed.emplace_back(copy.id, id);
    }
    Frame& frame = d.layers[static_cast<std::size_t>(d.activeLayer)].frames.at(key);
    for (const auto& [oldId, newId] : renamed)
        for (int id : added)
            if (Figure* figure = frame.findFigureMutable(id);
                figure && figure->attachedFigure == oldId)
                figure->attachedFigure = newId;
}

} // namespace

void Director::copyToAllFrames(bool)
{
    if (figureCommandsWaitForCanvasGesture(*this) || selectedFigures.empty() || activeLayer < 0 ||
        activeLayer >= static_cast<int>(layers.size()))
        return;
    const auto& frames = layers[static_cast<std::size_t>(activeLayer)].frames;
    if (frames.empty())
        return;
    // The key the figures come from already holds them: with no other key there is nothing to
    // copy, no step and no change to save.
    std::vector<int> keys;
    for (const auto& [key, frame] : frames)
        if (key != currentFrame && !frame.clipOnlyChange)
            keys.push_back(key);
    if (keys.empty())
        return;
    const std::vector<Figure> copies = selectedFigureCopies(*this);
    applyToFigureFrames(
        *this, keys, false, [&](Frame&, int key) { addFigureCopiesToKey(*this, copies, key); },
        false);
}

void Director::copyToFrames(bool)
{
    std::vector<int> keys;
    if (!askFigureFrameRange(*this, tr("Copy To Frames"),
                             tr("Copies the selected figures from the current keyframe into every "
                                "keyframe within the range."),
                             keys))
        return;
    const std::vector<Figure> copies = selectedFigureCopies(*this);
    applyToFigureFrames(
        *this, keys, false, [&](Frame&, int key) { addFigureCopiesToKey(*this, copies, key); },
        false);
}

void Director::copyPositionToFrames(bool)
{
    std::vector<int> keys;
    if (!askFigureFrameRange(*this, tr("Copy Position To Frame Range"),
                             tr("Moves the selected figures to this position in every keyframe "
                                "within the range."),
                             keys))
        return;
    const std::vector<Figure> copies = selectedFigureCopies(*this);
    applyToFigureFrames(
        *this, keys, false,
        [&](Frame& frame, int key) {
            for (const Figure& copy : copies) {
                Figure* figure = frame.findFigureMutable(copy.id);
                if (!figure)
                    continue;
                const QPointF delta = copy.location - figure->location;
                const int root =
                    copy.attachedFigure < 0 ? copy.id : utilities->getAttachedRoot(frame, copy.id);
                Figure* moved = figure;
                if (root == copy.id || copy.attachedFigure < 0) {
                    figure->setLocation(copy.location);
                } else {
                    moved = frame.findFigureMutable(root);
                    if (!moved)
                        continue;
                    moved->setLocation(moved->location + delta);
                }
                const Figure host = *moved;
                utilities->moveAttached(host, key);
                buildRenderItems(frame, activeLayer, host.id, false);
            }
        },
        false);
}

void Director::replaceInFrames(bool)
{
    std::vector<int> keys;
    if (!askFigureFrameRange(*this, tr("Replace Figure"),
                             tr("Replaces the selected figures in every keyframe within the range "
                                "with the ones from the current keyframe."),
                             keys))
        return;
    const auto& frames = layers[static_cast<std::size_t>(activeLayer)].frames;
    const auto current = frames.find(currentFrame);
    if (current == frames.end())
        return;
    // The selected figures with every figure connected to them.
    std::vector<int> ids;
    for (int id : selectedFigures)
        for (int connected : utilities->getAllConnectedIds(current->second, id))
            if (std::find(ids.begin(), ids.end(), connected) == ids.end())
                ids.push_back(connected);
    std::vector<Figure> copies;
    for (int id : ids)
        if (const Figure* figure = current->second.findFigure(id))
            copies.push_back(*figure);
    applyToFigureFrames(
        *this, keys, false,
        [&](Frame& frame, int key) {
            // With figures to add, a replaced host's items are built once they hang on it.
            const bool adding = std::any_of(copies.begin(), copies.end(), [&](const Figure& c) {
                return frame.getFigurePosition(c.id) < 0;
            });
            std::vector<Figure> missing;
            std::vector<int> replaced;
            for (const Figure& copy : copies) {
                const int at = frame.getFigurePosition(copy.id);
                if (at < 0) {
                    missing.push_back(copy);
                    continue;
                }
                Frame& target = layers[static_cast<std::size_t>(activeLayer)].frames.at(key);
                Figure placed = copy;
                placed.setLocation(target.figures[static_cast<std::size_t>(at)].location);
                target.figures[static_cast<std::size_t>(at)] = placed;
                utilities->moveAttached(placed, key);
                if (!adding)
                    buildRenderItems(target, activeLayer, placed.id, false);
                replaced.push_back(placed.id);
            }
            if (!adding)
                return;
            // A figure the key lacked comes in attached as it is in the current key, to a host
            // replaced here or added with it, and sits on that host.
            addFigureCopiesToKey(*this, std::move(missing), key, replaced);
            Frame& target = layers[static_cast<std::size_t>(activeLayer)].frames.at(key);
            for (int id : replaced)
                if (const Figure* host = target.findFigure(id)) {
                    const Figure moved = *host;
                    utilities->moveAttached(moved, key);
                    buildRenderItems(target, activeLayer, id, false);
                }
        },
        false);
}

void Director::deleteFromFrames(bool)
{
    std::vector<int> keys;
    if (!askFigureFrameRange(*this, tr("Delete From Frames"),
                             tr("Deletes the selected figures from every keyframe within the "
                                "range."),
                             keys))
        return;
    const std::vector<int> ids = selectedFigures;
    applyToFigureFrames(
        *this, keys, true,
        [&](Frame& frame, int) {
            for (int id : ids) {
                const int at = frame.getFigurePosition(id);
                if (at < 0)
                    continue;
                frame.figures.erase(frame.figures.begin() + at);
                for (std::size_t i = 0; i < frame.figures.size(); ++i)
                    if (frame.figures[i].attachedFigure == id)
                        utilities->clearAttachedFigure(frame.figures[i]);
            }
        },
        true);
}
