/*
 * Draws the rows of the frame grid and computes the geometry behind them: key frames, effect bars,
 * sound clip lanes and waveforms. A repaint starts in paintEvent, which copies the director's
 * selection and playhead into a PaintContext, walks the timeline rows and hands those in view to
 * paintRow, which picks a painter by row kind. The free helpers turn clips and effect items into
 * frame sets, spans and boxes and touch no painter state. Frames become pixels by multiplying with
 * the frame width, while y runs in rows of kTimelineRowHeight. At its end paintEvent records the
 * rows, playhead and frame width it drew, and playheadMoved compares against that record to choose
 * between a full repaint and two columns.
 */
#include "timeline/at_track_content.h"

#include "director/core/director.h"
#include "fx/fx_type_registry.h"
#include "sound/sound_track.h"
#include "timeline/advanced_timeline.h"

#include <QPaintEvent>
#include <QPainter>
#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>

namespace {

const QColor kTrackDefaultLayerColor(53, 208, 239);
// Marks the place a dragged key came from: while a drag runs, the key at the origin frame is drawn
// in this grey and a dashed copy in the row's colour shows the target.
const QColor kGhostFill(55, 55, 55, 120);
const QColor kGhostOutline(85, 85, 85, 120);
const QColor kDropLine(255, 220, 50);

// Halves round away from zero, so 2.5 gives 3 and -2.5 gives -3.
int trackRound(double v)
{
    return int(std::lround(v));
}

// Replaces the alpha rather than scaling it, so a colour that was already translucent does not get
// fainter. The parameter is a copy and the caller's colour stays as it was.
QColor tint(QColor c, int alpha)
{
    c.setAlpha(alpha);
    return c;
}

// Falls back to the default both for an index outside the layer list and for a layer whose colour
// was not set to a valid one, so callers can derive lighter and darker shades without a check.
QColor trackLayerColor(const Director& d, int layer)
{
    if (layer < 0 || layer >= int(d.layers.size()))
        return kTrackDefaultLayerColor;
    const QColor c = d.layers[std::size_t(layer)].color;
    return c.isValid() ? c : kTrackDefaultLayerColor;
}

// Colour distance of two palette entries in HSV, hue weighed most.
double soundColourDistance(const QColor& a, const QColor& b)
{
    // Hue is a circle from 0 to 1, so a difference above one half is measured the other way round:
    // 0.95 against 0.05 gives 0.9, which folds to 0.1.
    double dh = std::abs(a.hueF() - b.hueF());
    if (dh > 0.5)
        dh = 1.0 - dh;
    const double ds = std::abs(a.saturationF() - b.saturationF());
    const double dv = std::abs(a.valueF() - b.valueF());
    // With the hue difference at most 0.5, the sum cannot exceed 1.2 + 0.5 + 0.35 = 2.05. The
    // colour choice in layoutSoundClipSpans relies on this staying far below its bonus of 100 for
    // an unused colour.
    return 2.4 * dh + 0.5 * ds + 0.35 * dv;
}

struct SectionColours
{
    QColor fill;
    QColor outline;
};

// The section number is read as a PropRowKind; a value without a case of its own gets a neutral
// grey, so the row can still be painted.
SectionColours sectionColours(int section)
{
    switch (PropRowKind(section)) {
    case PropRowKind::Camera:
        return {QColor(40, 150, 110, 210), QColor(80, 200, 150, 240)};
    case PropRowKind::Background:
        return {QColor(160, 110, 40, 210), QColor(210, 160, 70, 240)};
    case PropRowKind::Fx:
        return {QColor(180, 70, 70, 210), QColor(230, 120, 120, 240)};
    case PropRowKind::Sound:
        return {QColor(110, 60, 160, 210), QColor(160, 100, 210, 240)};
    default:
        return {QColor(80, 80, 80, 180), QColor(110, 110, 110, 200)};
    }
}

// The effect clip a row item names, in its owner's clip list.
const FxClip* trackClipOfItem(const Director& d, const FxTimelineItem& item)
{
    // A negative id stands for an item without a clip. Its key frames then come from an emitter or
    // from the effect stacks, as collectFxRowKeyFramesImpl shows.
    if (item.clipId < 0)
        return nullptr;
    const std::vector<FxClip>* clips = nullptr;
    if (item.scope == FxTimelineScope::Scene)
        clips = &d.sceneKeys.sceneFxClips;
    else if (item.layer >= 0 && item.layer < int(d.layers.size()))
        clips = &d.layers[std::size_t(item.layer)].fxClips;
    // Still null when the item is not of scene scope and its layer index lies outside the layer
    // list.
    if (!clips)
        return nullptr;
    // The result points into the director's own vector, so use it at once and do not keep it
    // across a change of the clip list.
    for (const FxClip& clip : *clips)
        if (clip.id == item.clipId)
            return &clip;
    return nullptr;
}

// A template because the emitter's motion, size and area lists may differ in key type; the frame
// member is what they need in common. The set merges keys that share a frame.
template <typename Key>
void trackAppendEmitterFrames(std::set<int>& frames, const std::vector<Key>& keys)
{
    for (const Key& key : keys)
        frames.insert(key.frame);
}

// An empty property key asks for the union of the three lists, which is what an item's own row
// shows. A key that names none of them yields an empty set.
std::set<int> emitterKeyFrames(const SceneFx& emitter, const QString& propertyKey)
{
    std::set<int> frames;
    const bool all = propertyKey.isEmpty();
    if (all || propertyKey == QLatin1String("location"))
        trackAppendEmitterFrames(frames, emitter.emitterMotion);
    if (all || propertyKey == QLatin1String("size"))
        trackAppendEmitterFrames(frames, emitter.emitterSize);
    if (all || propertyKey == QLatin1String("area"))
        trackAppendEmitterFrames(frames, emitter.emitterArea);
    return frames;
}

bool isEmitterKey(const QString& key)
{
    return key == QLatin1String("location") || key == QLatin1String("size") ||
           key == QLatin1String("area");
}

// Occurrences count from zero among the entries of the same type. For types 3, 5, 3 and a search
// for type 3, occurrence 1, the first 3 compares 0 and raises n, the 5 leaves n alone because the
// type test fails first, and the last 3 compares 1 and matches.
template <typename Fx>
bool stackHoldsOccurrence(const std::vector<Fx>& stack, int type, int occurrence)
{
    int n = 0;
    for (const Fx& fx : stack)
        if (fx.type == type && n++ == occurrence)
            return true;
    return false;
}

// Gathers the frames from the clip's properties and the emitter's lists, and falls back to the
// keyed effect stacks when an item row found nothing there. The tween map is filled from clip
// properties alone, so frames from the other two sources have no entry in it.
std::set<int> collectFxRowKeyFramesImpl(const FxTimelineItem& item, bool propertyRow,
                                        const QString& propertyKey, std::map<int, int>* tweens)
{
    const Director& d = Director::instance();
    // Gives addProperty a map to write to when the caller passes none, which spares it a null
    // test.
    std::map<int, int> ignored;
    if (!tweens)
        tweens = &ignored;
    const FxClip* clip = trackClipOfItem(d, item);
    const SceneFx* emitter = findEmitterForFxItem(item);
    std::set<int> frames;
    auto addProperty = [&](const FxProperty& property) {
        for (const FxValueKey& key : property.keys) {
            frames.insert(key.f);
            tweens->emplace(key.f, key.tween); // the first property with a key there decides
        }
    };
    if (clip) {
        // An item row merges the animated properties only, while a property row shows the keys of
        // its property even when that is not animated.
        for (const FxProperty& property : clip->properties)
            if (!propertyRow || property.id == propertyKey)
                if (propertyRow || property.animated)
                    addProperty(property);
    }
    // A property row whose key is not an emitter property skips this block, so the emitter's
    // frames do not appear on rows they do not belong to.
    if (emitter && (!propertyRow || isEmitterKey(propertyKey))) {
        for (int f : emitterKeyFrames(*emitter, propertyRow ? propertyKey : QString()))
            frames.insert(f);
    }
    // Runs for an item row only, and only when the clip and the emitter gave no frame. A property
    // row without keys stays empty.
    if (!propertyRow && frames.empty()) {
        if (item.scope == FxTimelineScope::Scene) {
            for (const auto& [f, stack] : d.sceneKeys.fxKeys)
                if (stackHoldsOccurrence(stack, item.fxType, item.occurrence))
                    frames.insert(f);
        } else if (item.layer >= 0 && item.layer < int(d.layers.size())) {
            const Layer& layer = d.layers[std::size_t(item.layer)];
            // A figure's effect is found by its place in the stack and must also have the expected
            // type, since another figure key may hold a different effect at the same place. The
            // layer and scene branches search by type and occurrence instead.
            if (item.scope == FxTimelineScope::Figure) {
                for (const auto& [f, frame] : layer.frames) {
                    const Figure* fig = frame.findFigure(item.figure);
                    if (fig && int(fig->fxStack.size()) > item.ordinal &&
                        fig->fxStack[std::size_t(item.ordinal)].type == item.fxType)
                        frames.insert(f);
                }
            } else {
                for (const auto& [f, key] : layer.layerFxKeyframes)
                    if (stackHoldsOccurrence(key.fxStack, item.fxType, item.occurrence))
                        frames.insert(f);
            }
        }
    }
    return frames;
}
} // namespace

// ---- free helpers ------------------------------------------------------------------------------

std::set<int> collectFxItemKeyFrames(const FxTimelineItem& item, std::map<int, int>* tweens)
{
    return collectFxRowKeyFramesImpl(item, false, QString(), tweens);
}

std::set<int> collectFxPropertyKeyFrames(const FxTimelineItem& item, const QString& propertyKey,
                                         std::map<int, int>* tweens)
{
    return collectFxRowKeyFramesImpl(item, true, propertyKey, tweens);
}

std::set<int> collectWindKeyFrames()
{
    std::set<int> frames;
    for (const auto& [f, key] : Director::instance().sceneKeys.windKeys)
        frames.insert(f);
    return frames;
}

// Rounds the two corners on one side and leaves the other side square, so a trim handle follows
// the rounded end of its bar and meets the bar's body with a straight edge. The path is closed and
// ready to fill.
QPainterPath sideRoundedRectPath(const QRectF& rect, bool roundLeft)
{
    // The radius is at most 3 and shrinks for a small rectangle, so that the curves do not cross.
    // A handle 5 wide and 12 high gets min(6, min(5, 3)) = 3.
    const double r = std::min(rect.height() / 2.0, std::min(rect.width(), 3.0));
    const double l = rect.left();
    const double t = rect.top();
    const double rt = rect.right();
    const double b = rect.bottom();
    QPainterPath path;
    if (roundLeft) {
        path.moveTo(rt, t);
        path.lineTo(rt, b);
        path.lineTo(l + r, b);
        path.quadTo(l, b, l, b - r);
        path.lineTo(l, t + r);
        path.quadTo(l, t, l + r, t);
    } else {
        path.moveTo(l, t);
        path.lineTo(rt - r, t);
        path.quadTo(rt, t, rt, t + r);
        path.lineTo(rt, b - r);
        path.quadTo(rt, b, rt - r, b);
        path.lineTo(l, b);
    }
    path.closeSubpath();
    return path;
}

// Converts a clip's frame range, whose end is inclusive, to a left edge and a width in pixels. A
// negative end, or one before the start, means the clip runs to the total. With start 4, end 9,
// total 24 and 16 pixels a frame, the exclusive end is 10, x is 64 and the width is 96.
void fxClipBarSpan(int start, int end, int total, int frameWidth, double& x, double& width)
{
    // Clamped before the width is worked out, so a clip that starts before frame 0 loses the part
    // that cannot be shown: start -5 and end 3 cover four frames.
    start = std::max(0, start);
    int endExclusive = (end < 0 || end < start) ? total : std::min(end + 1, total);
    // Keeps at least one frame even for a clip that starts past the total: start 30 with total 24
    // first gives an exclusive end of 24, which this raises to 31.
    endExclusive = std::max(endExclusive, start + 1);
    x = double(start) * frameWidth;
    width = std::max(double(frameWidth), double(endExclusive - start) * frameWidth);
}

double fxClipTrimHandleWidth(double barWidth)
{
    if (barWidth < 30.0)
        return 5.0;
    // The steps meet without a jump: a 30 pixel bar gives 30 / 6 = 5, the same as the fixed width
    // below it, a 36 pixel bar gives 6, and from 48 pixels on the width stays at 8.
    return std::min(8.0, std::max(5.0, barWidth / 6.0));
}

// Works in stages that build on each other: drop empty spans, sort by start, assign lanes, choose
// colours, then compute pixel boxes. The boxes come last because a lane's height depends on how
// many lanes the whole set needed. The result is in start order, not in the order of the input.
std::vector<SoundClipItem> layoutSoundClipSpans(std::vector<SoundClipSpan> spans, int rowY,
                                                int frameWidth, int fps)
{
    spans.erase(std::remove_if(spans.begin(), spans.end(),
                               [](const SoundClipSpan& s) { return s.durationFrames <= 0; }),
                spans.end());
    // Equal starts keep the order of ids, so a layout never depends on the store's order.
    std::stable_sort(
        spans.begin(), spans.end(), [](const SoundClipSpan& a, const SoundClipSpan& b) {
            return a.startFrame != b.startFrame ? a.startFrame < b.startFrame : a.clipId < b.clipId;
        });
    std::vector<SoundClipItem> items;
    std::vector<int> laneEnds;
    for (const SoundClipSpan& span : spans) {
        SoundClipItem item;
        item.clipId = span.clipId;
        item.startFrame = span.startFrame;
        // Exclusive: the first frame after the clip.
        item.endFrame = span.startFrame + span.durationFrames;
        int lane = -1;
        // Takes the first lane that is free by this start. Because the spans come sorted, the last
        // end stored for a lane is enough to know that it is free. Spans 0-10, 5-15 and 10-20 get
        // lanes 0, 1 and 0, since a clip may begin on the very frame where another ends.
        for (std::size_t i = 0; i < laneEnds.size() && lane < 0; ++i)
            if (laneEnds[i] <= item.startFrame)
                lane = int(i);
        if (lane < 0) {
            lane = int(laneEnds.size());
            laneEnds.push_back(item.endFrame);
        } else {
            laneEnds[std::size_t(lane)] = item.endFrame;
        }
        item.lane = lane;
        items.push_back(item);
    }
    // Keeps the threshold positive when the frame rate is zero or negative.
    const int safeFps = std::max(1, fps);
    // About one and a half seconds in frames, with the half rounded down: 36 at 24 fps, 37 at 25
    // fps. Clips no further apart than this count as neighbours and should differ in colour.
    const int threshold = safeFps + safeFps / 2;
    for (std::size_t i = 0; i < items.size(); ++i) {
        SoundClipItem& item = items[i];
        std::vector<int> neighbours;
        // Looks back only, as later items have no colour yet. Each item avoids the colours already
        // given, so the outcome depends on the sort order above.
        for (std::size_t j = 0; j < i; ++j) {
            const SoundClipItem& other = items[j];
            const bool overlap =
                other.startFrame < item.endFrame && item.startFrame < other.endFrame;
            // Earlier items start no later than this one, so when the first case does not apply
            // the spans overlap and the second case gives a negative number, which the test below
            // ignores as a gap.
            const int gap = item.startFrame >= other.endFrame ? item.startFrame - other.endFrame
                                                              : other.startFrame - item.endFrame;
            if (overlap || (gap >= 0 && gap <= threshold))
                neighbours.push_back(other.colorIndex);
        }
        if (neighbours.empty()) {
            // With no neighbour to avoid, the palette is simply cycled by position: item 12 gets
            // colour 2.
            item.colorIndex = int(i % 10);
            continue;
        }
        int best = 0;
        double bestScore = -1.0;
        // Scores each palette entry by its distance to the closest neighbour's colour and keeps
        // the best, which is the entry that stands out most from all neighbours at once.
        for (int k = 0; k < 10; ++k) {
            double nearest = 1000.0;
            bool used = false;
            for (int n : neighbours) {
                nearest =
                    std::min(nearest, soundColourDistance(ATTrackContent::soundClipPalette(k),
                                                          ATTrackContent::soundClipPalette(n)));
                used = used || n == k;
            }
            // The bonus outweighs any colour distance, so a colour already used nearby cannot beat
            // a free one. If the neighbours hold all ten, each entry is at distance 0 from itself,
            // every score is 0 and entry 0 is taken.
            const double score = std::min(1000.0, nearest) + (used ? 0.0 : 100.0);
            // The strict comparison keeps the lower index on a tie, which makes the choice
            // repeatable.
            if (score > bestScore) {
                bestScore = score;
                best = k;
            }
        }
        item.colorIndex = best;
    }
    const int laneCount = int(laneEnds.size());
    // The lanes share 22 pixels: one lane gets 22, two get 11 each, three get 7. The minimum of 4
    // leaves a box of 3 pixels, the least that the clamp in ensureClipWaveformImage can work with.
    const int laneHeight = std::max(4, 22 / std::max(1, laneCount));
    for (SoundClipItem& item : items) {
        item.top = rowY + 3 + item.lane * laneHeight;
        // Inclusive, like the right edge below, and one pixel short of the next lane's top: a lane
        // of 11 pixels at top 3 ends at 12 and the next begins at 14.
        item.bottom = item.top + laneHeight - 2;
        item.left = item.startFrame * frameWidth;
        // Inclusive right edge. Frames 4 to 10 at 16 pixels give left 64 and right 64 + 96 - 1 =
        // 159. Readers of these boxes add 1 to get the width back.
        item.right =
            item.left + std::max(frameWidth, (item.endFrame - item.startFrame) * frameWidth) - 1;
    }
    return items;
}

// ---- the widget --------------------------------------------------------------------------------

struct ATTrackContent::PaintContext
{
    // The values below are taken once per paintEvent and shared by the row painters; only the
    // exposed rectangle changes, when the event's region is painted piece by piece.
    int fw = 16;
    int total = 0;
    int playhead = 0;
    QRect exposed;
    std::vector<int> selection;
    // Says what kind of thing is selected. The painters below read 2 as a key on a section row, 3
    // as one on a layer effect row, 5 as an effect item or property, 6 as wind and 7 as a sound
    // clip; the meaning of selRow and selFrame depends on it.
    int selKind = 0;
    int selRow = -1;
    int selFrame = -1;
    // True for the selection kinds 0, 1 and 4, under which the active layer's row is drawn lit and
    // shows the selected keys' spans.
    bool currentRowLit = false;

    // Takes the left edge of a key's cell and allows a frame width of slack on both sides, so a
    // key next to the exposed area is still drawn with its outline.
    bool keyVisible(int x) const { return x + fw >= exposed.left() && x <= exposed.right() + fw; }
    bool barVisible(double left, double right) const
    {
        // The two extra pixels on the right leave room for the outline's pen.
        return right >= exposed.left() && left <= exposed.right() + 2;
    }
};

ATTrackContent::ATTrackContent(AdvancedTimeline* owner)
    : QWidget(owner), m_owner(owner), m_director(&Director::instance())
{
    // Delivers move events while no button is held as well.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // Needs m_owner, which the initialiser list has set by now, because the height comes from the
    // owner's row count.
    resizeToContent();
}

// Accepts any integer, negative ones included, and returns a reference to a static entry that
// stays valid for the life of the program.
const QColor& ATTrackContent::soundClipPalette(int index)
{
    static const std::array<QColor, 10> palette = {
        QColor(168, 92, 214),  QColor(232, 132, 64),  QColor(80, 180, 200), QColor(214, 88, 158),
        QColor(224, 168, 72),  QColor(120, 118, 220), QColor(236, 112, 96), QColor(96, 200, 140),
        QColor(210, 104, 124), QColor(186, 140, 70)};
    // The remainder of a negative number is negative in C++, hence the second step: -3 % 10 is -3,
    // plus 10 is 7.
    return palette[std::size_t(((index % 10) + 10) % 10)];
}

// Fits the widget to the longest layer, the playhead and the number of rows. It has to run again
// after the frame count, the frame width or the set of rows changes, as painting does not resize.
void ATTrackContent::resizeToContent()
{
    const Director& d = Director::instance();
    const int fw = timelineFrameWidth();
    const int total = std::max(d.getTotalLayerFrameCount(), 1);
    // Room past the last frame: 16 frames, or more when the playhead stands further out. With 100
    // frames and the playhead at 130 the pad is 30, and the width covers 100 + 30 + 16 = 146
    // frames.
    const int pad = std::max(d.playhead - total, 16);
    // Makes a short scene still fill the parent's width, so that the rows reach its right edge.
    const int viewportWidth = parentWidget() ? parentWidget()->width() : 0;
    const int w = std::max(fw * (total + pad + 16), viewportWidth);
    const int h = kTimelineRowHeight * timelineRowCount(m_owner);
    // Compared first, so an unchanged size sets no new constraint and causes no layout work.
    if (w != width())
        setFixedWidth(w);
    if (h != height())
        setFixedHeight(h);
}

// Turns the director's clips into spans and lays them out. A negative filter takes all clips;
// otherwise the filter applies before the layout, so a clip on its own row has no others to share
// lanes with and gets the full height.
std::vector<SoundClipItem> ATTrackContent::layoutSoundClipItems(int rowY, int frameWidth,
                                                                int clipFilter) const
{
    const Director& d = Director::instance();
    std::vector<SoundClipSpan> spans;
    for (const SoundClip& clip : d.soundClips.clips) {
        // A clip without a sound path gets no box and takes up no lane.
        if (clip.keyframe.path.isEmpty() || (clipFilter >= 0 && clip.id != clipFilter))
            continue;
        spans.push_back({clip.id, clip.start, d.soundClipBodyDurationFrames(clip.id)});
    }
    return layoutSoundClipSpans(std::move(spans), rowY, frameWidth, d.fps);
}

// Returns the clip's waveform drawn at exactly the requested size, from the cache where possible.
// The reference points into the cache entry, so it must be used before that entry is erased or
// redrawn. Bad arguments give a shared null image, which the caller tests for.
const QImage& ATTrackContent::ensureClipWaveformImage(int clipId, const TSoundTrack* track,
                                                      const QSize& size) const
{
    static const QImage kEmpty;
    if (clipId < 0 || !track || size.isEmpty())
        return kEmpty;
    WaveformCacheEntry& entry = m_waveformCache[clipId];
    const quint64 key = m_director->soundClipWaveformCacheKey(clipId);
    // All four must match: the key and the track catch a changed sound, the size a new zoom or
    // lane height.
    if (!entry.image.isNull() && entry.cacheKey == key && entry.track == track &&
        entry.size == size)
        return entry.image;
    entry.image = QImage(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels until it is filled.
    entry.image.fill(Qt::transparent);
    // Stored before the early return below, so that a silent or empty track caches its transparent
    // image and is not measured again at each paint.
    entry.cacheKey = key;
    entry.track = track;
    entry.size = size;
    double lo = 0.0;
    double hi = 0.0;
    track->getMinMaxPressure(0, lo, hi);
    const double peak = std::max(std::abs(lo), std::abs(hi));
    const int rate = track->sampleRate();
    // A rate of zero gives a duration of zero instead of a division by zero, and the test below
    // then leaves the image blank.
    const double duration = rate != 0 ? double(track->sampleCount()) / rate : 0.0;
    if (peak <= 0.0 || rate == 0 || duration <= 0.0)
        return entry.image;
    QPainter p(&entry.image);
    p.setPen(QPen(QColor(198, 150, 245, 180), 1));
    const int w = size.width();
    const int h = size.height();
    const double c = (h - 1) / 2.0;
    // Scales the loudest sample to a fixed share of the height, whatever the clip's volume. For a
    // height of 21 the peak reaches 17 * 0.45 = 7.65 pixels from the centre line at 10. The
    // minimum of 2 pixels keeps a low lane readable.
    const double s = std::max(2.0, (h - 4) * 0.45) / peak;
    // Keeps the line one pixel inside the box. std::clamp needs its bounds in order, so the height
    // must be at least 3, which the lane minimum in layoutSoundClipSpans provides.
    auto clampY = [h](double y) { return std::clamp(y, 1.0, double(h - 2)); };
    for (int i = 0; i < w; ++i) {
        double mn = 0.0;
        double mx = 0.0;
        // Column i stands for its own slice of time: in a 200 pixel image of a 4 second clip,
        // column 50 covers 1.00 to 1.02 seconds. The vertical line then runs from the slice's
        // highest to its lowest pressure.
        track->getMinMaxPressure(double(i) / w * duration, double(i + 1) / w * duration, 0, mn, mx);
        p.drawLine(QPointF(i + 0.5, clampY(c - mx * s)), QPointF(i + 0.5, clampY(c - mn * s)));
    }
    return entry.image;
}

// Takes the left edge of the frame's cell and the top of the row, and centres the diamond in the
// 28 pixel row. Its size follows the zoom up to 22: at 16 pixels a frame it is 10 across.
void ATTrackContent::drawKeyDiamond(QPainter& p, int x, int y, const QColor& fill,
                                    const QColor& outline, Qt::PenStyle style,
                                    double penWidth) const
{
    const int fw = timelineFrameWidth();
    const double s = std::min(22, fw - 6);
    const double cx = x + fw / 2.0;
    const double cy = y + 14;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(fill);
    p.setPen(QPen(outline, penWidth, style, Qt::SquareCap, Qt::BevelJoin));
    const QPointF diamond[4] = {
        {cx, cy - s / 2}, {cx + s / 2, cy}, {cx, cy + s / 2}, {cx - s / 2, cy}};
    p.drawPolygon(diamond, 4, Qt::OddEvenFill);
    p.restore();
    // Has to follow the restore, which would bring the old brush back. Painting code after a key
    // can then outline shapes without filling them.
    p.setBrush(Qt::NoBrush);
}

// Unlike the diamond, it keeps its height of 22 and changes only in width with the zoom, 10 pixels
// at 16 a frame. A wind key and an effect key on the same frame therefore stay distinguishable
// when drawn over each other.
void ATTrackContent::drawKeySquare(QPainter& p, int x, int y, const QColor& fill,
                                   const QColor& outline, Qt::PenStyle style, double penWidth) const
{
    const int fw = timelineFrameWidth();
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(fill);
    p.setPen(QPen(outline, penWidth, style, Qt::SquareCap, Qt::BevelJoin));
    p.drawRect(QRectF(x + 3, y + 3, fw - 6, 22));
    p.restore();
    p.setBrush(Qt::NoBrush);
}

void ATTrackContent::drawSpanBar(QPainter& p, int fromFrame, int toFrame, int y0, int y1,
                                 const QColor& fill) const
{
    // A bar over the frames fromFrame .. toFrame - 1, outlined a little lighter.
    const int fw = timelineFrameWidth();
    const int x0 = fromFrame * fw;
    const int x1 = toFrame * fw - 1;
    // Nothing lies between neighbouring keys: after a key at 7 with the next at 8, the range 8 to
    // 8 gives x1 one below x0. Callers may pass such a range.
    if (x1 < x0)
        return;
    p.fillRect(QRect(QPoint(x0, y0), QPoint(x1, y1)), fill);
    p.setPen(QPen(fill.lighter(130), 1));
    p.setBrush(Qt::NoBrush);
    // A one pixel pen makes drawRect cover one pixel more than the rectangle's size to the right
    // and below, so the corner moves in by one to keep the outline on the fill's edge.
    p.drawRect(QRect(QPoint(x0, y0), QPoint(x1 - 1, y1 - 1)));
}

namespace {

// The frame at which the playhead is drawn: 0 without frames, the displayed frame during playback,
// the playhead otherwise. playheadMoved and paintEvent both ask here, so the columns marked for
// repaint are the ones the line leaves and enters.
int trackShownPlayhead(const Director& d)
{
    return d.getFrameCount() < 1 ? 0 : (d.playing ? d.displayFrame : d.playhead);
}

} // namespace

// Keeps playback cheap by repainting only the column the playhead leaves and the one it enters.
// That is correct only as long as everything else on screen is unchanged, which the first test
// checks against what the last paint recorded.
void ATTrackContent::playheadMoved(bool scrolled)
{
    const Director& d = *m_director;
    const int fw = timelineFrameWidth();
    // A negative painted playhead means there is no painted column to go by. The row comparison
    // catches rows that were added, removed or changed since the last paint.
    if (scrolled || !d.playing || d.motionRecording() || m_paintedPlayhead < 0 ||
        m_paintedFrameWidth != fw || timelineRows(m_owner) != m_paintedRows) {
        update();
        return;
    }
    const int playhead = trackShownPlayhead(d);
    if (playhead == m_paintedPlayhead)
        return;
    // The playhead's tinted cells and its line in the middle both lie within one frame width, so
    // this column is enough to clear it. At 16 pixels a frame, a jump from 90 to 0 marks x 1440 to
    // 1455 here and 0 to 15 below.
    update(QRect(m_paintedPlayhead * fw, 0, fw, height()));
    update(QRect(playhead * fw, 0, fw, height()));
}

void ATTrackContent::paintEvent(QPaintEvent* event)
{
    const Director& d = Director::instance();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    PaintContext c;
    c.fw = timelineFrameWidth();
    c.total = d.getTotalLayerFrameCount();
    c.playhead = trackShownPlayhead(d);
    c.selection = d.selectedFrames;
    c.selKind = d.propSelectionKind;
    c.selRow = d.propSelection[Director::SelRow];
    c.selFrame = d.propSelection[Director::SelFrame];
    c.currentRowLit = c.selKind == 0 || c.selKind == 1 || c.selKind == 4;
    // One walk gives every row; rows wholly outside the exposed rectangle would be clipped away.
    std::vector<TimelineRow> rows = timelineRows(m_owner);
    // The playhead's repaints expose two columns apart when it jumps (a loop back to the start):
    // each is painted on its own rather than everything between them.
    const QRegion& region = event->region();
    // A region of two to four rectangles is painted piece by piece. With more pieces the repeated
    // walk over the rows would cost more than it saves, so the bounding rectangle is taken.
    const bool byRect = region.rectCount() > 1 && region.rectCount() <= 4;
    for (const QRect& exposed : byRect ? region : QRegion(event->rect())) {
        c.exposed = exposed;
        for (int r = 0; r < int(rows.size()); ++r) {
            const int y = kTimelineRowHeight * r;
            // The row's last pixel is y + height - 1; a row that merely touches the exposed edge
            // is kept.
            if (y + kTimelineRowHeight - 1 < c.exposed.top() || y > c.exposed.bottom())
                continue;
            paintRow(p, c, r, rows[std::size_t(r)]);
        }
    }
    if (m_dragMode == TrackDragMode::RangeSelect) {
        // A selection may be dragged to the left of where it began, so the two ends are put in
        // order first.
        const int lo = std::min(m_rangeAnchor, m_rangeCurrent);
        const int hi = std::max(m_rangeAnchor, m_rangeCurrent);
        // Covers whole frames, both ends included, over all rows: frames 3 to 5 at 16 pixels run
        // from x 48 to 95.
        const QRect range(QPoint(lo * c.fw, 0),
                          QPoint((hi + 1) * c.fw - 1, kTimelineRowHeight * int(rows.size()) - 1));
        p.fillRect(range, QColor(80, 130, 200, 50));
        p.setPen(QPen(QColor(100, 160, 240, 180), 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(range.adjusted(0, 0, -1, -1));
    }
    // Drawn after the rows and the range selection, so that neither covers it.
    const int px = c.playhead * c.fw + c.fw / 2;
    p.setPen(QPen(Qt::yellow, 1));
    p.drawLine(px, 0, px, height());
    // Stored last, when the rows are no longer needed here. These three values describe what is
    // now on screen, and playheadMoved depends on them being set together.
    m_paintedRows = std::move(rows);
    m_paintedPlayhead = c.playhead;
    m_paintedFrameWidth = c.fw;
}

// Paints one row from back to front in the numbered steps below. The order matters, since each
// step lies over the earlier ones: the selection tints and the playhead column stay beneath the
// grid and the keys, while the drop line and the separator go on top.
void ATTrackContent::paintRow(QPainter& p, const PaintContext& c, int r, const TimelineRow& t)
{
    const Director& d = Director::instance();
    const int y = kTimelineRowHeight * r;
    const int fw = c.fw;
    const bool currentLayerRow = t.kind == TimelineRowKind::Layer && t.layer == d.activeLayer;
    const bool subRow = t.kind == TimelineRowKind::LayerFx || t.kind == TimelineRowKind::FxItem ||
                        t.kind == TimelineRowKind::FxProperty;

    // 1. Background.
    QColor background = (r % 2 == 0) ? QColor(26, 26, 26) : QColor(22, 22, 22);
    // An effect row is selected only if clip, layer, emitter, type and occurrence all agree. The
    // selected property's text then decides between the item and its property rows: an empty text
    // selects the item row itself.
    bool selectedRow = false;
    if (t.kind == TimelineRowKind::SceneSection)
        selectedRow = c.selKind == 2 && c.selRow == t.section;
    else if (t.kind == TimelineRowKind::LayerFx)
        selectedRow = c.selKind == 3 && c.selRow == t.layer;
    else if (t.kind == TimelineRowKind::FxItem || t.kind == TimelineRowKind::FxProperty)
        selectedRow = c.selKind == 5 && d.propSelection[Director::SelClipId] == t.item.clipId &&
                      c.selRow == t.item.layer &&
                      d.propSelection[Director::SelEmitterId] == t.item.emitterId &&
                      d.propSelection[Director::SelFxType] == t.item.fxType &&
                      d.propSelection[Director::SelFxOccurrence] == t.item.occurrence &&
                      (t.kind == TimelineRowKind::FxProperty ? d.propSelectionText == t.propertyKey
                                                             : d.propSelectionText.isEmpty());
    // The lit state wins over the selected one, and both win over the slight lift given to effect
    // rows under the active layer.
    const bool litCurrent = currentLayerRow && c.currentRowLit;
    if (litCurrent)
        background = background.lighter(142);
    else if (selectedRow)
        background = QColor(36, 48, 62);
    else if (subRow && t.layer >= 0 && t.layer == d.activeLayer &&
             t.item.scope != FxTimelineScope::Scene)
        background = background.lighter(128);
    // Only the exposed columns: the rest would be clipped away.
    p.fillRect(QRect(c.exposed.left(), y, c.exposed.width(), 28), background);

    // 2. The selected keys' spans on the current layer.
    if (litCurrent) {
        const Layer& layer = d.layers[std::size_t(d.activeLayer)];
        for (int key : c.selection) {
            // The selection is a plain list of key positions and may hold one at which this layer
            // has no key.
            if (!layer.frames.count(key))
                continue;
            // A key's position in the layer's map is not its frame on the timeline, so it is
            // converted first. A key at final frame 12 with 3 tween frames covers 12 to 15, or x
            // 192 to 255 at 16 pixels a frame.
            const int final = d.getFinalFrameNumber(key, d.activeLayer);
            const int tween = d.getTweenFrames(key, d.activeLayer);
            p.fillRect(QRect(QPoint(final * fw, y), QPoint((final + tween + 1) * fw - 1, y + 27)),
                       QColor(60, 80, 110, 160));
        }
    }
    // 3. The clicked column.
    if (m_highlightFrame >= 0 && m_highlightFrame < c.total &&
        m_dragMode != TrackDragMode::RangeSelect && (litCurrent || selectedRow))
        p.fillRect(QRect(m_highlightFrame * fw, y, fw, 28), QColor(40, 60, 80, 100));
    // 4. The playhead column.
    p.fillRect(QRect(c.playhead * fw, y, fw, 28), QColor(50, 50, 30));
    // 5. Grid, one batch per colour (the lines never overlap).
    QVarLengthArray<QLine, 128> fifths;
    QVarLengthArray<QLine, 128> others;
    // Starts near the first exposed line instead of at frame 0, which keeps a narrow repaint far
    // to the right cheap. The upper bound includes the total, so the last frame gets its closing
    // line.
    for (int i = std::max(0, (c.exposed.left() - 2) / fw); i <= c.total; ++i) {
        const int x = i * fw;
        if (x > c.exposed.right() + 2)
            break;
        if (x < c.exposed.left() - 2)
            continue;
        (i % 5 == 0 ? fifths : others).append(QLine(x, y, x, y + 27));
    }
    p.setPen(QColor(48, 48, 48));
    p.drawLines(fifths.constData(), int(fifths.size()));
    p.setPen(QColor(36, 36, 36));
    p.drawLines(others.constData(), int(others.size()));
    // 6. Content.
    switch (t.kind) {
    case TimelineRowKind::Layer:
        paintLayerRow(p, c, y, t.layer);
        break;
    case TimelineRowKind::LayerFx:
        paintLayerFxRow(p, c, y, t.layer);
        break;
    case TimelineRowKind::FxItem:
    case TimelineRowKind::FxProperty:
        paintFxItemRow(p, c, y, t);
        break;
    case TimelineRowKind::Wind:
        paintWindRow(p, c, y);
        break;
    case TimelineRowKind::SceneSection:
        paintSectionRow(p, c, y, t.section);
        break;
    case TimelineRowKind::SoundClip:
        // The item's own clip id is the filter, and the false marks a clip's own row, where the
        // trim and fade handles show without a selection.
        paintSoundClips(p, c, y, t.soundClipId, false);
        break;
    default:
        break;
    }
    // 7. Past the end.
    if (c.total * fw < width()) {
        // Drawn one by one, so that each line's dash pattern starts at its top.
        p.setPen(QPen(QColor(40, 40, 40), 1, Qt::DashLine));
        // The first line past the end, or the one nearest the exposed left edge, whichever is
        // further right. The multiplication puts it back on a frame boundary.
        const int firstX = std::max(c.total, (c.exposed.left() - 2) / fw) * fw;
        for (int x = firstX; x <= width() && x <= c.exposed.right() + 2; x += fw) {
            if (x >= c.exposed.left() - 2)
                p.drawLine(x, y, x, y + 27);
        }
        // Step 3 covers a clicked column below the total and this one a column at or past it, so
        // the two do not both draw. The dashed box marks an empty cell on the active layer's row.
        if (currentLayerRow && m_highlightFrame >= c.total &&
            m_dragMode != TrackDragMode::RangeSelect) {
            p.fillRect(QRect(m_highlightFrame * fw, y, fw, 28), QColor(40, 60, 80, 120));
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(QColor(80, 110, 140, 160), 1, Qt::DashLine));
            p.drawRoundedRect(QRectF(m_highlightFrame * fw + 3, y + 3, fw - 6, 22), 3, 3);
        }
    }
    // 8. The drop line of a layer key drag spans the whole column.
    if (m_dragMode == TrackDragMode::LayerKeyDrag && m_layerDrop.targetFrame >= 0) {
        // The colour tells what the release will do: duplicating takes precedence over rippling,
        // and the last colour stands for neither.
        const QColor line = m_layerDrop.duplicate ? QColor(120, 220, 160)
                            : m_layerDrop.ripple  ? QColor(100, 180, 255)
                                                  : QColor(255, 180, 0);
        p.setPen(QPen(line, 2));
        p.drawLine(m_layerDrop.targetFrame * fw, y, m_layerDrop.targetFrame * fw, y + 27);
    }
    // 9. Separator.
    p.setPen(QColor(45, 45, 45));
    p.drawLine(0, y + 27, width(), y + 27);
}

// Draws a layer's keys with their tween bars, the preview of a dragged clip key and, while the
// layer's effect rows are collapsed, a thin strip of effect keys along the bottom.
void ATTrackContent::paintLayerRow(QPainter& p, const PaintContext& c, int y, int layerIndex)
{
    const Director& d = Director::instance();
    if (layerIndex < 0 || layerIndex >= int(d.layers.size()))
        return;
    const Layer& layer = d.layers[std::size_t(layerIndex)];
    const int fw = c.fw;
    const QColor base = trackLayerColor(d, layerIndex);
    const QColor dark = base.darker(130);
    const QColor light = base.lighter(130);
    const QColor light120 = base.lighter(120);
    const QColor light180 = base.lighter(180);
    const bool current = layerIndex == d.activeLayer;
    const bool clipDrag =
        m_dragMode == TrackDragMode::KeyDrag && m_keyDrag.clipChangeLayer == layerIndex;
    for (const auto& [key, frame] : layer.frames) {
        const int final = d.getFinalFrameNumber(key, layerIndex);
        const int tween = d.getTweenFrames(key, layerIndex);
        const int x0 = final * fw;
        const int x1 = (final + tween + 1) * fw;
        // Ending the loop here relies on later keys landing on later frames. The test below only
        // skips, because a key left of the exposed area may be followed by visible ones.
        if (x0 > c.exposed.right() + 2 * fw)
            break;
        if (x1 < c.exposed.left())
            continue;
        // The selection holds keys of the active layer, so an equal position on another layer must
        // not light up.
        const bool selected =
            current && std::find(c.selection.begin(), c.selection.end(), key) != c.selection.end();
        const bool clipChange = frame.clipOnlyChange;
        const bool hasFigures = !clipChange && d.getFigureCount(key, layerIndex) > 0;
        if (tween > 0 && (clipChange || hasFigures)) {
            // A clip change has its bar start under the diamond, which is drawn over it
            // afterwards. A key with figures fills its own cell, so there the bar begins one frame
            // later.
            const int start = clipChange ? x0 : x0 + fw;
            if (x1 - 1 >= start) {
                const QColor fill = tint(base, selected ? 200 : 140);
                p.fillRect(QRect(QPoint(start, y + 12), QPoint(x1 - 1, y + 15)), fill);
                p.setPen(QPen(fill.lighter(130), 1));
                p.setBrush(Qt::NoBrush);
                p.drawRect(QRect(QPoint(start, y + 12), QPoint(x1 - 2, y + 14)));
            }
        }
        if (clipChange) {
            if (clipDrag && key == m_keyDrag.originFrame)
                drawKeyDiamond(p, x0, y, kGhostFill, kGhostOutline, Qt::SolidLine, 1.5);
            else if (selected)
                drawKeyDiamond(p, x0, y, base.lighter(150).lighter(120), light180, Qt::SolidLine,
                               1.8);
            else
                drawKeyDiamond(p, x0, y, base.lighter(150), light, Qt::SolidLine, 1.2);
        } else {
            // Three looks for an ordinary key: selected, with figures in the layer's dark shade,
            // and without figures in grey.
            const QColor fill = selected     ? light120
                                : hasFigures ? dark
                                             : QColor(110, 110, 130, 180);
            const QColor outline = selected     ? light180
                                   : hasFigures ? light
                                                : QColor(130, 130, 130, 180);
            p.save();
            p.setBrush(fill);
            p.setPen(QPen(outline, selected ? 1.5 : 1.0));
            p.drawRoundedRect(QRectF(x0 + 3, y + 3, fw - 6, 22), 3, 3);
            p.restore();
        }
    }
    // Nothing is previewed until the key has left its origin, as a drop there moves nothing.
    if (clipDrag && m_keyDrag.targetFrame >= 0 && m_keyDrag.targetFrame != m_keyDrag.originFrame) {
        drawKeyDiamond(p, m_keyDrag.targetFrame * fw, y, base.lighter(150).lighter(130),
                       light.lighter(130), Qt::DashLine, 1.5);
        p.setPen(QPen(kDropLine, 2));
        p.drawLine(m_keyDrag.targetFrame * fw, y, m_keyDrag.targetFrame * fw, y + 27);
    }
    if (!m_owner->isLayerFxTimelineExpanded(layerIndex) && !layer.layerFxKeyframes.empty()) {
        // Lightens the layer's colour without overflow: each channel is capped so that cap plus
        // offset is 255. The default colour 53, 208, 239 becomes 138, 255, 255.
        const QColor strip(std::min(base.red(), 170) + 85, std::min(base.green(), 185) + 70,
                           std::min(base.blue(), 215) + 40, 250);
        // A layer-effect key dragged along the strip of the collapsed layer: with no effect row
        // to show it, the strip ghosts the key's bar and shows where the release puts it.
        const bool stripDrag =
            m_dragMode == TrackDragMode::KeyDrag && m_keyDrag.layerFxLayer == layerIndex;
        // Three pixels high at the foot of the row and two pixels clear of the cell's sides, so
        // bars of neighbouring frames stay apart: 12 pixels wide at 16 a frame.
        const auto stripBar = [&](int f, const QColor& colour) {
            p.fillRect(QRect(QPoint(f * fw + 2, y + 24), QPoint(f * fw + fw - 3, y + 26)), colour);
        };
        for (const auto& [f, key] : layer.layerFxKeyframes) {
            if (f < 0 || f >= c.total || !c.keyVisible(f * fw))
                continue;
            stripBar(f, stripDrag && f == m_keyDrag.originFrame ? kGhostFill : strip);
        }
        const int target = m_keyDrag.targetFrame;
        if (stripDrag && target >= 0 && target != m_keyDrag.originFrame) {
            stripBar(target, strip.lighter(130));
            p.setPen(QPen(kDropLine, 2));
            p.drawLine(target * fw, y, target * fw, y + 27);
        }
    }
}

// Walks the layer's effect keys in order and remembers the previous one, because a span's bar
// belongs to the key that starts it but can be drawn only once the next key is known.
void ATTrackContent::paintLayerFxRow(QPainter& p, const PaintContext& c, int y, int layerIndex)
{
    const Director& d = Director::instance();
    if (layerIndex < 0 || layerIndex >= int(d.layers.size()))
        return;
    const Layer& layer = d.layers[std::size_t(layerIndex)];
    const int fw = c.fw;
    const QColor base = trackLayerColor(d, layerIndex);
    const QColor fill = base.darker(125);
    const QColor outline = base.lighter(135);
    const QColor spanTint = tint(base, 150);
    const bool drag = m_dragMode == TrackDragMode::KeyDrag && m_keyDrag.layerFxLayer == layerIndex;
    int previous = -1;
    int previousTween = 0;
    for (const auto& [f, key] : layer.layerFxKeyframes) {
        if (f >= 0 && f < c.total) {
            // A bar needs a tween on the earlier key and at least one frame between the two. For
            // keys at 4 and 9 it covers frames 5 to 8.
            if (previous >= 0 && previousTween != 0 && f > previous + 1 &&
                c.barVisible((previous + 1) * fw, f * fw - 1)) {
                const bool spanSelected =
                    c.selKind == 3 && c.selRow == layerIndex && c.selFrame == previous;
                drawSpanBar(p, previous + 1, f, y + 12, y + 15,
                            spanSelected ? spanTint.lighter(135) : spanTint);
            }
            if (c.keyVisible(f * fw)) {
                const bool selected = c.selKind == 3 && c.selRow == layerIndex && c.selFrame == f;
                if (drag && f == m_keyDrag.originFrame)
                    drawKeyDiamond(p, f * fw, y, kGhostFill, kGhostOutline, Qt::SolidLine,
                                   selected ? 1.8 : 1.5);
                else if (selected)
                    drawKeyDiamond(p, f * fw, y, fill.lighter(125), outline.lighter(135),
                                   Qt::SolidLine, 1.8);
                else
                    drawKeyDiamond(p, f * fw, y, fill, outline, Qt::SolidLine, 1.2);
            }
        }
        // Updated for keys outside the frame range or the exposed area as well. Otherwise the next
        // bar would start from the wrong key.
        previous = f;
        previousTween = key.stackTweenType;
    }
    if (drag && m_keyDrag.targetFrame >= 0 && m_keyDrag.targetFrame != m_keyDrag.originFrame) {
        drawKeyDiamond(p, m_keyDrag.targetFrame * fw, y, fill.lighter(130), outline.lighter(130),
                       Qt::DashLine, 1.5);
        p.setPen(QPen(kDropLine, 2));
        p.drawLine(m_keyDrag.targetFrame * fw, y, m_keyDrag.targetFrame * fw, y + 27);
    }
}

// Draws an effect item's clip bar with its trim handles, then the key spans, then the diamonds. A
// property row shares the code for spans and keys but has no clip bar.
void ATTrackContent::paintFxItemRow(QPainter& p, const PaintContext& c, int y, const TimelineRow& t)
{
    const Director& d = Director::instance();
    const FxTimelineItem& item = t.item;
    const int fw = c.fw;
    const QColor accent = item.isScene ? sceneFxAccent(item.fxType) : figureFxAccent(item.fxType);
    const bool propertyRow = t.kind == TimelineRowKind::FxProperty;
    if (!propertyRow) {
        double x = 0.0;
        double w = 0.0;
        fxClipBarSpan(item.startFrame, item.endFrame, c.total, fw, x, w);
        if (c.barVisible(x, x + w)) {
            QPainterPath bar;
            bar.addRoundedRect(QRectF(x, y + 8, w, 12), 3, 3);
            p.fillPath(bar, tint(accent, 95));
            p.setPen(QPen(tint(accent, 190), 1));
            p.setBrush(Qt::NoBrush);
            p.drawPath(bar);
            // A bar narrower than this has no trim handles drawn.
            if (w >= 8) {
                const double h = fxClipTrimHandleWidth(w);
                const QColor handle = tint(accent.lighter(130), 230);
                p.fillPath(sideRoundedRectPath(QRectF(x, y + 8, h, 12), true), handle);
                p.fillPath(sideRoundedRectPath(QRectF(x + w - h, y + 8, h, 12), false), handle);
            }
        }
    }
    // Key frames, and the tween of the key that starts each span.
    std::map<int, int> tweens;
    const std::set<int> frames = propertyRow
                                     ? collectFxPropertyKeyFrames(item, t.propertyKey, &tweens)
                                     : collectFxItemKeyFrames(item, &tweens);
    const bool rowSelected =
        c.selKind == 5 && d.propSelection[Director::SelClipId] == item.clipId &&
        c.selRow == item.layer && d.propSelection[Director::SelEmitterId] == item.emitterId &&
        d.propSelection[Director::SelFxType] == item.fxType &&
        d.propSelection[Director::SelFxOccurrence] == item.occurrence &&
        (propertyRow ? d.propSelectionText == t.propertyKey : d.propSelectionText.isEmpty());
    const bool drag =
        m_dragMode == TrackDragMode::KeyDrag && m_keyDrag.fxLayer == item.layer &&
        m_keyDrag.fxType == item.fxType && m_keyDrag.occurrence == item.occurrence &&
        (m_keyDrag.fxClipId == item.clipId ||
         (m_keyDrag.fxClipId < 0 && item.clipId < 0 &&
          (m_keyDrag.emitterId < 0 || m_keyDrag.emitterId == item.emitterId))) &&
        (propertyRow ? m_keyDrag.propertyKey == t.propertyKey : m_keyDrag.propertyKey.isEmpty());
    const QColor fill = accent.darker(110);
    const QColor outline = accent.lighter(140);
    // Copied to a vector so that each frame can be paired with its successor by index.
    const std::vector<int> ordered(frames.begin(), frames.end());
    for (std::size_t i = 0; i + 1 < ordered.size(); ++i) {
        const int a = ordered[i];
        const int b = ordered[i + 1];
        const auto tween = tweens.find(a);
        // No tween entry means that the frame came from an emitter or an effect stack, and no bar
        // is drawn for it.
        if (tween == tweens.end() || tween->second == 0 || a + 1 >= b)
            continue;
        if (!c.barVisible((a + 1) * fw, b * fw - 1))
            continue;
        const QColor span = tint(accent, 140);
        drawSpanBar(p, a + 1, b, y + 12, y + 15,
                    rowSelected && c.selFrame == a ? span.lighter(130) : span);
    }
    // A second pass after all the bars, so the diamonds lie on top of them.
    for (int f : ordered) {
        if (f < 0 || f >= c.total || !c.keyVisible(f * fw))
            continue;
        if (drag && f == m_keyDrag.originFrame)
            drawKeyDiamond(p, f * fw, y, kGhostFill, kGhostOutline, Qt::SolidLine, 1.5);
        else if (rowSelected && c.selFrame == f)
            drawKeyDiamond(p, f * fw, y, fill.lighter(125), outline.lighter(135), Qt::SolidLine,
                           1.8);
        else
            drawKeyDiamond(p, f * fw, y, fill, outline, Qt::SolidLine, 1.2);
    }
    if (drag && m_keyDrag.targetFrame >= 0 && m_keyDrag.targetFrame != m_keyDrag.originFrame) {
        drawKeyDiamond(p, m_keyDrag.targetFrame * fw, y, fill.lighter(130), outline.lighter(130),
                       Qt::DashLine, 1.5);
        p.setPen(QPen(kDropLine, 2));
        p.drawLine(m_keyDrag.targetFrame * fw, y, m_keyDrag.targetFrame * fw, y + 27);
    }
}

void ATTrackContent::paintWindRow(QPainter& p, const PaintContext& c, int y)
{
    const Director& d = Director::instance();
    const auto& wind = d.sceneKeys.windKeys;
    // The bar below starts at the first key, which an empty map does not have.
    if (wind.empty())
        return;
    const int fw = c.fw;
    const QColor accent = windAccent();
    double x = 0.0;
    double w = 0.0;
    // The end of -1 makes the bar run from the first wind key to the end of the scene.
    fxClipBarSpan(wind.begin()->first, -1, c.total, fw, x, w);
    const int xi = int(x);
    const int wi = int(w);
    if (c.barVisible(x, x + w)) {
        p.fillRect(QRect(QPoint(xi, y + 8), QPoint(xi + wi - 1, y + 19)), tint(accent, 95));
        p.setPen(QPen(tint(accent, 190), 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRect(QPoint(xi, y + 8), QPoint(xi + std::max(wi, 1) - 2, y + 18)));
        if (wi >= 8) {
            const int h = int(fxClipTrimHandleWidth(w));
            const QColor handle = tint(accent.lighter(130), 230);
            p.fillRect(QRect(QPoint(xi, y + 8), QPoint(xi + h - 1, y + 19)), handle);
            p.fillRect(QRect(QPoint(xi + wi - h, y + 8), QPoint(xi + wi - 1, y + 19)), handle);
        }
    }
    const QColor fill = accent.darker(110);
    const QColor outline = accent.lighter(140);
    // The dragged key is known here by the wind flag alone, since this row has no item or layer to
    // match.
    const bool drag = m_dragMode == TrackDragMode::KeyDrag && m_keyDrag.wind;
    for (const auto& [f, key] : wind) {
        if (f < 0 || f >= c.total || !c.keyVisible(f * fw))
            continue;
        const bool selected = c.selKind == 6 && c.selFrame == f;
        if (drag && f == m_keyDrag.originFrame)
            drawKeyDiamond(p, f * fw, y, kGhostFill, kGhostOutline, Qt::SolidLine, 1.5);
        else if (selected)
            drawKeyDiamond(p, f * fw, y, fill.lighter(125), outline.lighter(135), Qt::SolidLine,
                           1.8);
        else
            drawKeyDiamond(p, f * fw, y, fill, outline, Qt::SolidLine, 1.2);
    }
    if (drag && m_keyDrag.targetFrame >= 0 && m_keyDrag.targetFrame != m_keyDrag.originFrame) {
        drawKeyDiamond(p, m_keyDrag.targetFrame * fw, y, fill.lighter(130), outline.lighter(130),
                       Qt::DashLine, 1.5);
        p.setPen(QPen(kDropLine, 2));
        p.drawLine(m_keyDrag.targetFrame * fw, y, m_keyDrag.targetFrame * fw, y + 27);
    }
}

// Draws the camera, background, effect or sound section. Camera and background share one routine;
// the effect section may also have to show wind keys, and the sound section shows clips instead of
// keys while its own rows are collapsed.
void ATTrackContent::paintSectionRow(QPainter& p, const PaintContext& c, int y, int section)
{
    const Director& d = Director::instance();
    const int fw = c.fw;
    const SectionColours colours = sectionColours(section);
    const QColor spanTint = tint(colours.fill, 140);
    const bool dragThisRow =
        m_dragMode == TrackDragMode::KeyDrag && m_keyDrag.propertyKind == section;
    auto keyColours = [&](int f, const QColor& a, const QColor& b, QColor& fill, QColor& outline,
                          double& pen) {
        const bool selected = c.selKind == 2 && c.selRow == section && c.selFrame == f;
        fill = selected ? a.lighter(125) : a;
        outline = selected ? b.lighter(135) : b;
        pen = selected ? 1.8 : 1.0;
        // Comes after the selection colours so that the ghost replaces them; the pen width of a
        // selected key is kept.
        if (dragThisRow && f == m_keyDrag.originFrame) {
            fill = kGhostFill;
            outline = kGhostOutline;
        }
    };
    // Generic because the camera and background maps hold different key types. The key type needs
    // a tweenType, and the map must be sorted by frame for the early exit and for taking the next
    // key.
    auto drawKeys = [&](const auto& keys) {
        for (auto it = keys.begin(); it != keys.end(); ++it) {
            const int f = it->first;
            // A span starts to the right of its key, so nothing visible is lost by stopping here.
            // Keys to the left are still visited, because their spans may reach into the exposed
            // area.
            if (f * fw > c.exposed.right() + fw)
                break;
            auto next = std::next(it);
            if (it->second.tweenType != 0 && next != keys.end() &&
                c.barVisible((f + 1) * fw, next->first * fw - 1))
                drawSpanBar(p, f + 1, next->first, y + 12, y + 15, spanTint);
            if (c.keyVisible(f * fw)) {
                QColor fill, outline;
                double pen = 1.0;
                keyColours(f, colours.fill, colours.outline, fill, outline, pen);
                drawKeyDiamond(p, f * fw, y, fill, outline, Qt::SolidLine, pen);
            }
        }
    };
    bool windOriginHere = false;
    bool fxOriginHere = false;
    switch (PropRowKind(section)) {
    case PropRowKind::Camera:
        drawKeys(d.sceneKeys.cameraKeys);
        break;
    case PropRowKind::Background:
        drawKeys(d.sceneKeys.backgroundKeys);
        break;
    case PropRowKind::Fx: {
        const auto& fxKeys = d.sceneKeys.fxKeys;
        const auto& windKeys = d.sceneKeys.windKeys;
        // Wind keys appear here unless the expanded effect section gives them a row of their own,
        // which avoids showing them twice.
        const bool includeWind = !(m_owner->isSceneFxTimelineExpanded() && !windKeys.empty());
        std::set<int> frames;
        for (const auto& [f, key] : fxKeys)
            frames.insert(f);
        if (includeWind)
            for (const auto& [f, key] : windKeys)
                frames.insert(f);
        windOriginHere = includeWind && windKeys.count(m_keyDrag.originFrame) > 0;
        fxOriginHere = fxKeys.count(m_keyDrag.originFrame) > 0;
        const QColor windFill(50, 130, 180, 210);
        const QColor windOutline(90, 180, 220, 240);
        // A span is drawn wherever it crosses the exposed area, whether or not its key's cell
        // is exposed too: a repaint of a few columns (playback) would otherwise cut holes in it.
        for (int f : frames) {
            const bool keyShown = c.keyVisible(f * fw);
            auto wind = windKeys.find(f);
            // Wind comes first, so the effect diamond lies over the wind square on a shared frame.
            // The wind's span bar runs along the foot of the row, clear of the effect's bar in the
            // middle.
            if (includeWind && wind != windKeys.end()) {
                auto next = std::next(wind);
                if (wind->second.tweenType != 0 && next != windKeys.end() &&
                    c.barVisible((f + 1) * fw, next->first * fw - 1))
                    drawSpanBar(p, f + 1, next->first, y + 24, y + 26, QColor(50, 130, 180, 140));
                if (keyShown) {
                    QColor fill, outline;
                    double pen = 1.0;
                    keyColours(f, windFill, windOutline, fill, outline, pen);
                    drawKeySquare(p, f * fw, y, fill, outline, Qt::SolidLine, pen);
                }
            }
            auto fx = fxKeys.find(f);
            if (fx != fxKeys.end()) {
                // A stack has several effects but the row has one bar, so the first entry that has
                // a type and is not an emitter decides whether the span is tweened.
                auto first =
                    std::find_if(fx->second.begin(), fx->second.end(), [](const SceneFx& e) {
                        return e.type != 0 && !isSceneFxEmitterType(e.type);
                    });
                auto next = std::next(fx);
                if (first != fx->second.end() && first->tweenType != 0 && next != fxKeys.end() &&
                    c.barVisible((f + 1) * fw, next->first * fw - 1))
                    drawSpanBar(p, f + 1, next->first, y + 12, y + 15, spanTint);
                if (keyShown) {
                    QColor fill, outline;
                    double pen = 1.0;
                    keyColours(f, colours.fill, colours.outline, fill, outline, pen);
                    drawKeyDiamond(p, f * fw, y, fill, outline, Qt::SolidLine, pen);
                }
            }
        }
        break;
    }
    case PropRowKind::Sound:
        if (!m_owner->isSoundTimelineExpanded())
            paintSoundClips(p, c, y, -1, true);
        break;
    default:
        break;
    }
    const int target = m_keyDrag.targetFrame;
    if (dragThisRow && target >= 0 && target != m_keyDrag.originFrame) {
        // The drop moves every key of the origin frame this row shows: a wind key and an effect
        // key sharing it land together, so both are previewed, the diamond on top as for keys.
        const bool fxRow = PropRowKind(section) == PropRowKind::Fx;
        if (fxRow && windOriginHere)
            drawKeySquare(p, target * fw, y, QColor(50, 130, 180, 210).lighter(130),
                          QColor(90, 180, 220, 240).lighter(130), Qt::DashLine, 1.5);
        // An effect origin that holds a wind key alone previews just the square. In every other
        // case the diamond is drawn.
        if (!fxRow || fxOriginHere || !windOriginHere)
            drawKeyDiamond(p, target * fw, y, colours.fill.lighter(130),
                           colours.outline.lighter(130), Qt::DashLine, 1.5);
        p.setPen(QPen(kDropLine, 2));
        p.drawLine(target * fw, y, target * fw, y + 27);
    }
}

// Serves both the section row, where all clips share the height in lanes, and a clip's own row,
// where the filter leaves one. Each clip is painted as body, outline, trim handles, fade shading,
// fade handles and waveform.
void ATTrackContent::paintSoundClips(QPainter& p, const PaintContext& c, int y, int clipFilter,
                                     bool inSectionRow)
{
    const Director& d = Director::instance();
    // The stored clip id counts only under selection kind 7; otherwise -1 stands for no clip.
    const int selectedClip = (c.selKind == 7) ? d.propSelection[Director::SelSoundClipId] : -1;
    const bool dragging = m_dragMode == TrackDragMode::SoundClipDrag;
    for (const SoundClipItem& item : layoutSoundClipItems(y, c.fw, clipFilter)) {
        if (item.right < c.exposed.left() - 2 || item.left > c.exposed.right() + 2)
            continue;
        const SoundClip* clip = d.soundClipById(item.clipId);
        bool highlighted =
            item.clipId == selectedClip || (dragging && m_soundDrag.clipId == item.clipId);
        // On the section row a clip is also lit when no clip is selected but the section's
        // selected frame is the clip's start, and during a drag whenever its start equals the
        // dragged clip's current one.
        if (inSectionRow) {
            highlighted = item.clipId == selectedClip ||
                          (selectedClip < 0 && c.selKind == 2 && c.selRow == 2 &&
                           c.selFrame == item.startFrame) ||
                          (dragging && m_soundDrag.currentStart == item.startFrame);
        }
        const QColor base = soundClipPalette(item.colorIndex);
        const QRect box(QPoint(item.left, item.top), QPoint(item.right, item.bottom));
        p.fillRect(box, tint(base, highlighted ? 155 : 95));
        p.setBrush(Qt::NoBrush);
        if (highlighted)
            p.setPen(QPen(tint(base.lighter(145), 240), 1.5));
        else
            p.setPen(QPen(tint(base.lighter(125), 180), 1));
        p.drawRect(QRect(QPoint(item.left, item.top), QPoint(item.right - 1, item.bottom - 1)));
        const int width = item.right - item.left + 1;
        const bool handles = !inSectionRow || highlighted;
        if (width >= 8 && handles) {
            // Trim handles are 3 pixels wide below a clip width of 24, then grow from 4 to at most
            // 5, which is reached at 30.
            const int h = width < 24 ? 3 : std::min(5, width / 6);
            const QColor handle = tint(base.lighter(170), 230);
            p.fillRect(QRect(QPoint(item.left, item.top), QPoint(item.left + h - 1, item.bottom)),
                       handle);
            p.fillRect(QRect(QPoint(item.right - h + 1, item.top), QPoint(item.right, item.bottom)),
                       handle);
        }
        if (clip)
            drawSoundFadeShading(p, item, *clip, base);
        // On a clip's own row the fade handles lie over the waveform, where they are grabbed; on
        // the section row, where lanes share the height, the waveform stays on top.
        if (clip && handles && inSectionRow)
            drawSoundFadeHandles(p, item, *clip);
        drawClipWaveform(p, item, c.exposed);
        if (clip && handles && !inSectionRow)
            drawSoundFadeHandles(p, item, *clip);
    }
}

// Shades a triangle at each faded end, with the fade's length drawn to the scale of the clip's
// box. Its slanted side runs from the bottom corner up to the top edge where the fade stops.
void ATTrackContent::drawSoundFadeShading(QPainter& p, const SoundClipItem& item,
                                          const SoundClip& clip, const QColor& base) const
{
    const int fps = Director::instance().fps;
    const int width = item.right - item.left + 1;
    if (width < 4 || fps <= 0)
        return;
    // The clip's length in milliseconds, the unit of the fades: 48 frames at 24 fps are 2000. In a
    // box 768 pixels wide, a fade of 500 then covers 192 pixels.
    const int duration =
        std::max(1, trackRound(std::max(1, item.endFrame - item.startFrame) * 1000.0 / fps));
    auto fadeWidth = [&](int ms) {
        // A fade is cut to the width of the box, and a very short one is still shown 3 pixels
        // wide.
        int w = std::min(width, trackRound(double(ms) * width / duration));
        return w < 4 ? 3 : w;
    };
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(tint(base.lighter(160), 90));
    if (clip.keyframe.fadeInMs > 0) {
        const int w = fadeWidth(clip.keyframe.fadeInMs);
        const QPointF tri[3] = {QPointF(item.left, item.bottom), QPointF(item.left, item.top),
                                QPointF(item.left + w, item.top)};
        p.drawPolygon(tri, 3);
    }
    if (clip.keyframe.fadeOutMs > 0) {
        const int w = fadeWidth(clip.keyframe.fadeOutMs);
        // The right edge is inclusive, so the triangle's outer side lies at right + 1, the true
        // border of the last pixel.
        const QPointF tri[3] = {QPointF(item.right + 1, item.bottom),
                                QPointF(item.right + 1, item.top),
                                QPointF(item.right - w + 1, item.top)};
        p.drawPolygon(tri, 3);
    }
    p.restore();
}

// Draws the two small squares that sit where each fade ends on the clip's top edge, using the same
// scale as the shading.
void ATTrackContent::drawSoundFadeHandles(QPainter& p, const SoundClipItem& item,
                                          const SoundClip& clip) const
{
    const int fps = Director::instance().fps;
    const int width = item.right - item.left + 1;
    if (width < 8)
        return;
    const int duration =
        fps > 0
            ? std::max(1, trackRound(std::max(1, item.endFrame - item.startFrame) * 1000.0 / fps))
            : 1;
    // Without a fade the offset is 0 and the handle rests at the clip's corner, so it is there to
    // be pulled even before a fade exists.
    auto offset = [&](int ms) {
        if (ms <= 0 || width < 4 || fps <= 0)
            return 0;
        return std::max(0, std::min(width, trackRound(double(ms) * width / std::max(1, duration))));
    };
    const int a = offset(clip.keyframe.fadeInMs);
    const int b = offset(clip.keyframe.fadeOutMs);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(35, 35, 40, 230), 1));
    p.setBrush(QColor(248, 246, 252, 245));
    // Eight pixels square, centred on the end of the fade and rising 3 pixels above the clip's
    // top.
    p.drawRoundedRect(QRectF(item.left + a - 4, item.top - 3, 8, 8), 1.5, 1.5);
    p.drawRoundedRect(QRectF(item.right - b - 4, item.top - 3, 8, 8), 1.5, 1.5);
    p.restore();
}

void ATTrackContent::drawClipWaveform(QPainter& p, const SoundClipItem& item, const QRect& exposed)
{
    const TSoundTrack* track = m_director->getSoundClipWaveformTrack(item.clipId);
    if (!track || track->sampleCount() <= 0) {
        // Drops the cached picture along with the track, so an image of the earlier sound is
        // neither kept in memory nor shown later.
        m_waveformCache.erase(item.clipId);
        return;
    }
    const QRect box(QPoint(item.left, item.top), QPoint(item.right, item.bottom));
    // Only the exposed part is copied, which matters during playback, when a long clip is
    // repainted one or two columns at a time.
    const QRect visible = box & exposed;
    if (visible.isEmpty())
        return;
    const QImage& image = ensureClipWaveformImage(item.clipId, track, box.size());
    if (image.isNull())
        return;
    p.save();
    p.setClipRect(visible);
    // The image has the size of the box, so pixels map one to one and the source only needs
    // shifting by the box's corner. For a box starting at x 100 and an exposed area starting at
    // 150, copying starts at image column 50.
    p.drawImage(visible.topLeft(), image, QRect(visible.topLeft() - box.topLeft(), visible.size()));
    p.restore();
}
