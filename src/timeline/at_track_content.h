#pragma once

#include "model/prop_keyframe_store.h"
#include "model/sound_clip_store.h"
#include "timeline/timeline_rows.h"

#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QRectF>
#include <QWidget>

#include <cstdint>
#include <map>
#include <set>
#include <vector>

class AdvancedTimeline;
class Director;
class QAction;
class QMenu;
class QPainter;
class TSoundTrack;

enum class TrackDragMode : int {
    None = 0,
    RangeSelect = 1,
    Clicked = 2,
    LayerKeyDrag = 3,
    KeyDrag = 4,
    SoundClipDrag = 5,
    FxClipTrim = 6,
};

// Which part of a sound clip a press took.
enum class SoundClipHit : int {
    None = 0,
    Body = 1,
    LeftEdge = 2,
    RightEdge = 3,
    FadeIn = 4,
    FadeOut = 5
};

// One sound clip laid out in a sound row; the rectangle is inclusive, in content pixels.
struct SoundClipItem
{
    int clipId = -1;
    int startFrame = 0;
    int endFrame = 0; // exclusive
    int lane = 0;
    int colorIndex = 0;
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// What the lane layout needs to know of a clip.
struct SoundClipSpan
{
    int clipId = -1;
    int startFrame = 0;
    int durationFrames = 0;
};

// Lanes, colours and rectangles of the clips of one sound row (spans of no duration are left
// out). fps is the scene's frame rate; it sets how near two clips must be to count as neighbours
// for the choice of colours.
std::vector<SoundClipItem> layoutSoundClipSpans(std::vector<SoundClipSpan> spans, int rowY,
                                                int frameWidth, int fps);

// The closed outline of a rectangle with its two left or two right corners rounded.
QPainterPath sideRoundedRectPath(const QRectF& rect, bool roundLeft);

// The pixel span of an effect clip bar: x and width from its start and end (-1 or an end before
// the start run to the end of the timeline), at least one frame wide.
void fxClipBarSpan(int start, int end, int total, int frameWidth, double& x, double& width);
// The width of each trim handle of a bar that wide.
double fxClipTrimHandleWidth(double barWidth);

// The frames of the keys an effect row shows: an item's keyed properties and emitter keys (its
// stack's keys when it has neither), or one property's keys; with the tween of the key that starts
// each span when asked.
std::set<int> collectFxItemKeyFrames(const FxTimelineItem& item,
                                     std::map<int, int>* tweens = nullptr);
std::set<int> collectFxPropertyKeyFrames(const FxTimelineItem& item, const QString& propertyKey,
                                         std::map<int, int>* tweens = nullptr);
std::set<int> collectWindKeyFrames();

// The advanced timeline's track area: one track per row, one column per frame, in content
// coordinates (the scroll area moves the widget). Painting only reads the scene.
class ATTrackContent : public QWidget
{
    Q_OBJECT
public:
    explicit ATTrackContent(AdvancedTimeline* owner);

    static const QColor& soundClipPalette(int index);

    // Gives the widget its fixed size: 32 frames of room behind the active layer's end, 16
    // behind the playhead when that lies further out, and one track per row.
    void resizeToContent();

    // Asks for the repaint a move of the shown frame needs. In playback only the columns of the
    // frame shown last and of the new one change, unless the rows did (the effect rows follow the
    // stack at the playhead), a motion take is writing keys or the view scrolled along with the
    // playhead (the scrolled picture would keep the columns painted before it moved): then all.
    void playheadMoved(bool scrolled);

    int highlightFrame() const { return m_highlightFrame; }
    void setHighlightFrame(int frame) { m_highlightFrame = frame; }
    TrackDragMode dragMode() const { return m_dragMode; }

    std::vector<SoundClipItem> layoutSoundClipItems(int rowY, int frameWidth, int clipFilter) const;

    // The cached waveform picture of a clip, rebuilt when the clip's sound or size changed.
    const QImage& ensureClipWaveformImage(int clipId, const TSoundTrack* track,
                                          const QSize& size) const;

    // Which part of a laid-out clip the point takes (None off the clip and for clips under 8 px),
    // and the clip a press in a sound row takes with its part; false when none.
    SoundClipHit hitTestSoundClipItem(const SoundClipItem& item, const QPoint& point) const;
    bool hitTestSoundClips(const QPoint& point, int rowY, int frameWidth, int clipFilter,
                           SoundClipItem& item, SoundClipHit& hit) const;
    // 1 on the start edge of an effect clip bar, 2 on its end edge, 0 elsewhere.
    static int hitTestFxClipTrim(const QPoint& point, int rowY, int frameWidth, int start, int end,
                                 int total);
    // The layer-effect key at the frame or next to it (the frame before first); -1 when none.
    static int findLayerFxKeyNear(int layer, int frame);

signals:
    void frameSelected(int totalFrame);
    void activeLayerChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    // Runs a context menu and gives the chosen action (null when none); tests answer it without a
    // blocking menu.
    virtual QAction* execMenu(QMenu& menu, const QPoint& globalPos);

private:
    struct WaveformCacheEntry
    {
        std::uint64_t cacheKey = 0;
        // The track drawn: a stand-in and the processed clip that replaces it share the key.
        const void* track = nullptr;
        QSize size;
        QImage image;
    };

    struct PaintContext;
    void paintRow(QPainter& p, const PaintContext& c, int row, const TimelineRow& t);
    void paintLayerRow(QPainter& p, const PaintContext& c, int y, int layer);
    void paintLayerFxRow(QPainter& p, const PaintContext& c, int y, int layer);
    void paintFxItemRow(QPainter& p, const PaintContext& c, int y, const TimelineRow& t);
    void paintWindRow(QPainter& p, const PaintContext& c, int y);
    void paintSectionRow(QPainter& p, const PaintContext& c, int y, int section);
    void paintSoundClips(QPainter& p, const PaintContext& c, int y, int clipFilter,
                         bool inSectionRow);
    void drawKeyDiamond(QPainter& p, int x, int y, const QColor& fill, const QColor& outline,
                        Qt::PenStyle style, double penWidth) const;
    void drawKeySquare(QPainter& p, int x, int y, const QColor& fill, const QColor& outline,
                       Qt::PenStyle style, double penWidth) const;
    void drawSpanBar(QPainter& p, int fromFrame, int toFrame, int y0, int y1,
                     const QColor& fill) const;
    void drawSoundFadeShading(QPainter& p, const SoundClipItem& item, const SoundClip& clip,
                              const QColor& base) const;
    void drawSoundFadeHandles(QPainter& p, const SoundClipItem& item, const SoundClip& clip) const;
    void drawClipWaveform(QPainter& p, const SoundClipItem& item, const QRect& exposed);

    // Pointer handling.
    void beginFrameRangeSelection(int frame);
    void beginKeyDrag(int frame);
    void beginLayerFxKeyDrag(int layer, int frame);
    void clickedAt(int frame);
    void applyFrameRangeSelection();
    bool pressSceneSection(const TimelineRow& t, int c, const QPoint& point, int rowY);
    void pressFxRow(const TimelineRow& t, int c, const QPoint& point, int rowY);
    void pressLayerRow(const TimelineRow& t, int c, const QPoint& point, int rowY,
                       Qt::KeyboardModifiers modifiers);
    void beginSoundClipDrag(const SoundClipItem& item, SoundClipHit hit, int c, bool keepFades);
    void moveSoundClipDrag(int f);
    void moveFxClipTrim(int f);
    void moveLayerKeyDrag(int f, Qt::KeyboardModifiers modifiers);
    void releaseKeyDrag();
    void hoverAt(const QPoint& point);
    void dropLostGesture();
    void cancelGesture();
    void commitSoundClipDrag();
    void resetSoundClipDrag();
    void cancelSoundClipDrag();
    void commitFxClipTrim();
    void cancelFxClipTrim();
    void resetFxClipTrim();
    void clearKeyDrag();

    AdvancedTimeline* m_owner = nullptr;
    Director* m_director = nullptr;
    TrackDragMode m_dragMode = TrackDragMode::None;
    int m_highlightFrame = 0;
    int m_rangeAnchor = 0;
    int m_rangeCurrent = 0;
    QPoint m_pressPos;
    bool m_dragArmed = false;
    // Feedback of the drags.
    struct LayerDrop
    {
        int insertionIndex = -1;
        int targetFrame = -1;
        bool duplicate = false;
        bool ripple = false;
    } m_layerDrop;
    struct KeyDrag
    {
        int propertyKind = -1;
        int originFrame = -1;
        int targetFrame = -1;
        int layerFxLayer = -1;
        int clipChangeLayer = -1;
        bool wind = false;
        // A drag on the effects row takes the wind key of its frame along only where that row
        // draws the wind keys.
        bool withWind = true;
        int fxClipId = -1;
        int fxLayer = -1;
        int emitterId = -1;
        int fxType = -1;
        int occurrence = -1;
        QString propertyKey;
    } m_keyDrag;
    struct SoundDrag
    {
        SoundClipHit hit = SoundClipHit::None;
        int clipId = -1;
        int startAtPress = 0;
        int currentStart = 0;
        int endAtPress = 0;
        SoundClip clip;
        SoundClipStore store;
        int fadeInAtPress = -1;
        int fadeOutAtPress = -1;
        int pressFrame = 0;
    } m_soundDrag;
    struct FxTrim
    {
        int side = 0; // 1 start edge, 2 end edge
        int fxClipId = -1;
        int layer = -1;
        int emitterId = -1;
        int emitterKeyFrame = -1;
        PropKeyframeFrameSnapshot keySnapshot;
        bool sceneClip = false;
        int start = 0;
        int end = -1;
        std::vector<FxClip> clipsBefore;
        int clipCounterBefore = 0;
    } m_fxTrim;
    mutable std::map<int, WaveformCacheEntry> m_waveformCache;
    // What the last paint showed, for the playhead's partial repaints.
    std::vector<TimelineRow> m_paintedRows;
    int m_paintedPlayhead = -1;
    int m_paintedFrameWidth = 0;
};
