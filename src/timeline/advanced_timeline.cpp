/*
 * Builds the layered timeline from a frame ruler, a layer column, a scrolling track area and a
 * vertical scroll bar, and keeps them aligned. The scroll area's own bars hold the scroll
 * position, and their signals pass it on to the ruler, the layer column and the visible bar.
 * Playhead and playing state are read from Director, while this class holds which effect, scene
 * and sound rows are open. Changes to the open rows go through syncTrackContentGeometry, which
 * sizes the tracks, then the height limits, then checks the scroll value. Layer moves, inserts and
 * removals must be reported here, because open rows are remembered by layer index.
 */
#include "timeline/advanced_timeline.h"
#include "timeline/timeline.h"

#include "director/core/commands.h"
#include "director/core/director.h"
#include "timeline/at_layer_panel.h"
#include "timeline/at_scrub_bar.h"
#include "timeline/at_track_content.h"
#include "timeline/timeline_rows.h"

#include <QAction>
#include <QHBoxLayout>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QShowEvent>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// The ruler starts this far from the left and the tracks start at the layer panel's right edge, so
// the panel must be equally wide for both to begin at the same x.
constexpr int kLayerColumnWidth = 130;
// Also counted in sizeHint, so changing it moves the maximum height of the timeline too.
constexpr int kRulerHeight = 22;

} // namespace

AdvancedTimeline::AdvancedTimeline(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("advancedTimeline"));
    setAccessibleName(tr("Advanced Timeline"));
    setAccessibleDescription(tr("Advanced multi-layer timeline view."));
    setContentsMargins(0, 0, 0, 0);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    m_corner = new QWidget(this);
    m_corner->setFixedSize(kLayerColumnWidth, kRulerHeight);
    m_corner->setContentsMargins(0, 0, 0, 0);
    auto* cornerLayout = new QHBoxLayout(m_corner);
    cornerLayout->setContentsMargins(6, 1, 6, 1);
    cornerLayout->setSpacing(6);
    m_addButton = new QToolButton(m_corner);
    m_addButton->setFixedSize(24, 24);
    m_addButton->setContentsMargins(0, 0, 0, 0);
    m_addButton->setIcon(QIcon(QStringLiteral(":/Resources/add.png")));
    m_addButton->setIconSize(QSize(18, 18));
    m_addButton->setToolTip(tr("Add Content Layer"));
    m_addButton->setFocusPolicy(Qt::StrongFocus);
    connect(m_addButton, &QToolButton::clicked, this,
            [] { Director::instance().addContentLayer(); });
    m_frameWidthSlider = new QSlider(Qt::Horizontal, m_corner);
    m_frameWidthSlider->setRange(kTimelineMinFrameWidth, kTimelineMaxFrameWidth);
    // Set while valueChanged is still unconnected: onFrameWidthChanged uses the scroll area and
    // the track content, which do not exist yet at this point.
    m_frameWidthSlider->setValue(timelineFrameWidth());
    m_frameWidthSlider->setSingleStep(1);
    m_frameWidthSlider->setPageStep(4);
    m_frameWidthSlider->setToolTip(tr("Adjust frame width"));
    cornerLayout->addWidget(m_addButton);
    cornerLayout->addWidget(m_frameWidthSlider);

    m_scrubBar = new ATScrubBar(this);
    m_layerPanel = new ATLayerPanel(this);
    m_trackContent = new ATTrackContent(this);
    m_trackScroll = new QScrollArea(this);
    // The scroll area takes ownership of the content and, not being told to resize it, leaves its
    // size alone. That is why resizeToContent has to be called whenever rows, frames or the frame
    // width change.
    m_trackScroll->setWidget(m_trackContent);
    m_trackScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Hidden, but still in charge: this bar keeps the real vertical range and value, and
    // m_verticalBar only mirrors it.
    m_trackScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_trackScroll->setContentsMargins(0, 0, 0, 0);
    m_trackScroll->setFrameShape(QFrame::NoFrame);
    m_verticalBar = new QScrollBar(Qt::Vertical, this);
    m_verticalBar->setRange(0, 0);
    auto* filler = new QWidget(this);
    // As wide as the vertical bar below it, so that the ruler ends where the track viewport ends.
    filler->setFixedSize(m_verticalBar->sizeHint().width(), kRulerHeight);
    QPalette fillerPalette = filler->palette();
    fillerPalette.setColor(QPalette::All, QPalette::Window, QColor(28, 28, 28));
    filler->setPalette(fillerPalette);
    filler->setAutoFillBackground(true);
    // The program's style sheet gives every plain widget its grey, over any palette: the corner
    // above the scroll bar keeps the ruler's dark by a rule of its own.
    filler->setStyleSheet(QStringLiteral("background-color: rgb(28, 28, 28);"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* top = new QHBoxLayout;
    top->setContentsMargins(0, 0, 0, 0);
    top->setSpacing(0);
    top->addWidget(m_corner, 0);
    top->addWidget(m_scrubBar, 1);
    top->addWidget(filler, 0);
    auto* bottom = new QHBoxLayout;
    bottom->setContentsMargins(0, 0, 0, 0);
    bottom->setSpacing(0);
    bottom->addWidget(m_layerPanel, 0);
    bottom->addWidget(m_trackScroll, 1);
    bottom->addWidget(m_verticalBar, 0);
    layout->addLayout(top, 0);
    layout->addLayout(bottom, 1);

    m_trackContent->resizeToContent();

    QScrollBar* horizontal = m_trackScroll->horizontalScrollBar();
    QScrollBar* hiddenVertical = m_trackScroll->verticalScrollBar();
    connect(horizontal, &QScrollBar::valueChanged, this, [this](int v) {
        m_scrubBar->setHorizontalOffset(v);
        m_scrubBar->update();
    });
    // The two vertical bars set each other. This ends after one round, because a scroll bar emits
    // valueChanged only when its value really changes.
    connect(m_verticalBar, &QScrollBar::valueChanged, this, [this, hiddenVertical](int v) {
        hiddenVertical->setValue(v);
        m_layerPanel->setVerticalOffset(v);
        m_layerPanel->update();
    });
    // The scroll area sets its bar's range before its page step, so the page is taken from the
    // viewport itself, here and whenever the viewport changes size with the range unchanged.
    connect(hiddenVertical, &QScrollBar::rangeChanged, this, [this](int lo, int hi) {
        m_verticalBar->setRange(lo, hi);
        syncVerticalBarSteps();
    });
    m_trackScroll->viewport()->installEventFilter(this);
    connect(hiddenVertical, &QScrollBar::valueChanged, this, [this](int v) {
        m_layerPanel->setVerticalOffset(v);
        m_layerPanel->update();
        m_verticalBar->setValue(v);
    });
    connect(m_layerPanel, &ATLayerPanel::wheelScrolled, this, [hiddenVertical](int delta) {
        // A positive delta scrolls up by a quarter of it: 120 lowers the value by 30. The bar
        // clamps the result to its range, and its valueChanged then moves the layer column and the
        // visible bar.
        hiddenVertical->setValue(hiddenVertical->value() - delta / 4);
    });
    connect(m_scrubBar, &ATScrubBar::scrubEnded, this, [this] {
        Director& d = Director::instance();
        // Ended before the playhead is read, so the highlight lands on the frame the scrub leaves
        // behind; a negative playhead is highlighted as frame 0.
        d.endScrub();
        m_trackContent->setHighlightFrame(std::max(0, d.playhead));
        m_trackContent->update();
        m_scrubBar->update();
    });
    connect(m_layerPanel, &ATLayerPanel::visibilityToggled, this,
            [this](int, bool) { m_trackContent->update(); });
    connect(m_layerPanel, &ATLayerPanel::activeLayerChanged, this, [this] {
        m_trackContent->update();
        m_layerPanel->update();
    });
    connect(m_trackContent, &ATTrackContent::activeLayerChanged, this, [this] {
        m_layerPanel->update();
        m_trackContent->update();
    });
    // The Sound row shows whether sound is muted.
    if (QAction* mute = Commands::instance().getActionById(QStringLiteral("mute"))) {
        // The panel is the context object, so these connections end with it, however long the
        // action lives.
        connect(mute, &QAction::changed, m_layerPanel, [this] { m_layerPanel->update(); });
        connect(mute, &QAction::triggered, m_layerPanel, [this] { m_layerPanel->update(); });
    }
    connect(m_trackContent, &ATTrackContent::frameSelected, this,
            [this](int) { m_trackContent->update(); });
    syncLayerFxTimelineExpandSize();
    connect(m_frameWidthSlider, &QSlider::valueChanged, this,
            &AdvancedTimeline::onFrameWidthChanged);
    syncTrackContentGeometry();
    syncVerticalBarSteps();
}

void AdvancedTimeline::syncVerticalBarSteps()
{
    // The visible bar stands in for the scroll area's own: its arrows and wheel step as far as
    // the tracks' own wheel does, and a page is the rows the viewport shows.
    m_verticalBar->setSingleStep(m_trackScroll->verticalScrollBar()->singleStep());
    // The page step also determines the length of the bar's handle, which shows what share of the
    // rows is visible.
    m_verticalBar->setPageStep(m_trackScroll->viewport()->height());
}

bool AdvancedTimeline::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_trackScroll->viewport() && event->type() == QEvent::Resize)
        syncVerticalBarSteps();
    // The base class answers false, so the resize is only observed here and still reaches the
    // viewport.
    return QWidget::eventFilter(watched, event);
}

AdvancedTimeline::~AdvancedTimeline() = default;

void AdvancedTimeline::repaintChildren()
{
    m_trackContent->update();
    m_layerPanel->update();
    m_scrubBar->update();
}

// Tells this widget and each ancestor's layout that size hints may have changed. The window is the
// last one told, as isWindow is tested only after the body has run for it.
void AdvancedTimeline::updateGeometryUpwards()
{
    for (QWidget* w = this; w; w = w->isWindow() ? nullptr : w->parentWidget())
        w->updateGeometry();
}

// The order matters: the flags are sized and the default keyframe ensured before the geometry is
// measured, and the content has its new width before scrolling, since the bar's maximum depends on
// it. During a run the view is left alone, and updatePlayhead follows the displayed frame.
void AdvancedTimeline::refresh()
{
    syncLayerFxTimelineExpandSize();
    Director& d = Director::instance();
    d.ensureDefaultPropKeyframe();
    syncTrackContentGeometry();
    updateGeometryUpwards();
    if (!d.playing)
        scrollToTotalFrame(d.playhead);
    repaintChildren();
}

// For changes that alter neither the rows nor the ruler: nothing is measured or scrolled.
void AdvancedTimeline::repaintTracks()
{
    m_layerPanel->update();
    m_trackContent->update();
}

void AdvancedTimeline::updatePlayhead()
{
    const Director& d = Director::instance();
    // Taken before scrolling, so that the comparison below can tell the track content whether the
    // view moved along with the playhead.
    const int scrolled = m_trackScroll->horizontalScrollBar()->value();
    if (d.getFrameCount() > 0)
        scrollToTotalFrame(d.playing ? d.displayFrame : d.playhead);
    m_trackContent->playheadMoved(m_trackScroll->horizontalScrollBar()->value() != scrolled);
    m_scrubBar->update();
    // The layer column shows each layer's effect opacity at the playhead; a jump (a marker, a
    // focused frame) moves it without a full refresh. During a run the playhead stays put.
    if (!Director::instance().playing)
        m_layerPanel->update();
}

// Scrolls only when the frame's centre comes within three frames of a viewport edge, and then just
// far enough to restore that margin. With frames 20 wide, a viewport of 400 and the bar at 0,
// frame 50 has x = 1010, beyond 340, so the bar goes to 1010 + 60 - 400 = 670. Going back to frame
// 2 gives x = 50, below 730, and 50 - 60 is raised to 0.
void AdvancedTimeline::scrollToTotalFrame(int totalFrame)
{
    const int w = timelineFrameWidth();
    const int x = totalFrame * w + w / 2;
    const int margin = 3 * w;
    QScrollBar* bar = m_trackScroll->horizontalScrollBar();
    const int v = bar->value();
    const int viewport = m_trackScroll->viewport()->width();
    if (x < v + margin)
        bar->setValue(std::max(0, x - margin));
    else if (x > v + viewport - margin)
        bar->setValue(std::min(x + margin - viewport, bar->maximum()));
}

// This is the frame highlighted in the tracks, which is kept apart from the Director's playhead.
int AdvancedTimeline::getSelectedTotalFrame() const
{
    return m_trackContent->highlightFrame();
}

// An index without a flag counts as closed; testBit must not be asked beyond the array, which can
// lag behind the layer count until the next sync.
bool AdvancedTimeline::isLayerFxTimelineExpanded(int layer) const
{
    return layer >= 0 && layer < m_layerFxExpanded.size() && m_layerFxExpanded.testBit(layer);
}

void AdvancedTimeline::setLayerFxTimelineExpanded(int layer, bool expanded)
{
    // Gives a newly added layer its flag first; otherwise the range check below would turn it
    // away.
    syncLayerFxTimelineExpandSize();
    if (layer < 0 || layer >= m_layerFxExpanded.size())
        return;
    m_layerFxExpanded.setBit(layer, expanded);
    applyTimelineExpandGeometry();
}

// The scene and sound flags belong to no layer, so remapLayerExpandState leaves them alone.
void AdvancedTimeline::setSceneFxTimelineExpanded(bool expanded)
{
    m_sceneFxExpanded = expanded;
    applyTimelineExpandGeometry();
}

void AdvancedTimeline::setSoundTimelineExpanded(bool expanded)
{
    m_soundExpanded = expanded;
    applyTimelineExpandGeometry();
}

bool AdvancedTimeline::isFxClipTimelineExpanded(const QString& key) const
{
    return m_expandedFxKeys.contains(key);
}

// A key can carry a layer index, so stored keys are rewritten when layers move. An empty key is
// ignored.
void AdvancedTimeline::setFxClipTimelineExpanded(const QString& key, bool expanded)
{
    if (key.isEmpty())
        return;
    if (expanded)
        m_expandedFxKeys.insert(key);
    else
        m_expandedFxKeys.remove(key);
    applyTimelineExpandGeometry();
}

void AdvancedTimeline::reorderLayerFxExpandState(int from, int to)
{
    syncLayerFxTimelineExpandSize();
    const int count = m_layerFxExpanded.size();
    // Both positions must name existing layers; a move onto itself changes nothing.
    if (from < 0 || from == to || from >= count || to < 0 || to >= count)
        return;
    remapLayerExpandState([from, to](int i) { return indexAfterMove(i, from, to); });
    updateGeometry();
}

void AdvancedTimeline::layerMoved(int from, int to)
{
    reorderLayerFxExpandState(from, to);
}

// Call this once timelineLayerRowCount already includes the new layer, or the last layer's flag
// falls outside the new array and is lost. Inserting at 1 with layers 0 and 2 open leaves 0 and 3
// open, and the new layer closed.
void AdvancedTimeline::layerInserted(int index)
{
    remapLayerExpandState([index](int i) { return i >= index ? i + 1 : i; });
    updateGeometryUpwards();
}

// Removing layer 1 while 1 and 3 are open drops the first and turns 3 into 2. Call it before
// anything that syncs the flag array, such as refresh, because shortening the array cuts off the
// last flag, not the removed layer's.
void AdvancedTimeline::layerRemoved(int index)
{
    remapLayerExpandState([index](int i) { return i == index ? -1 : i > index ? i - 1 : i; });
    updateGeometryUpwards();
}

void AdvancedTimeline::remapLayerExpandState(const std::function<int(int)>& newIndex)
{
    // The open rows of a layer are named by its index: they go where the layer went, so they
    // neither close on it nor open on the layer now at its old index; a removed layer's are
    // dropped.
    const int count = timelineLayerRowCount();
    // Filled from the old array instead of edited in place, so a flag already moved is not read
    // again as another layer's.
    QBitArray flags(count);
    for (int i = 0; i < m_layerFxExpanded.size(); ++i) {
        const int j = m_layerFxExpanded.testBit(i) ? newIndex(i) : -1;
        if (j >= 0 && j < count)
            flags.setBit(j);
    }
    m_layerFxExpanded = flags;
    // A new set for the same reason: renaming layer 1's key to layer 2 in place could collide with
    // layer 2's own key before that one moves on.
    QSet<QString> keys;
    for (const QString& key : std::as_const(m_expandedFxKeys)) {
        // A negative layer means that the key belongs to no layer, and it is kept as it is.
        const int layer = fxItemExpandKeyLayer(key);
        if (layer < 0)
            keys.insert(key);
        else if (const int j = newIndex(layer); j >= 0)
            keys.insert(fxItemExpandKeyOnLayer(key, j));
    }
    m_expandedFxKeys = std::move(keys);
    // Runs after both the flags and the keys are replaced, so the geometry is measured from the
    // new state.
    syncTrackContentGeometry();
    m_trackContent->update();
    m_layerPanel->update();
}

// Matches the array to the layer count by position only, adding or cutting at the end. It cannot
// know which layer came or went; layerInserted and layerRemoved handle that.
void AdvancedTimeline::syncLayerFxTimelineExpandSize()
{
    const int count = timelineLayerRowCount();
    if (m_layerFxExpanded.size() != count)
        m_layerFxExpanded.resize(count); // new bits are false
}

void AdvancedTimeline::syncTrackContentGeometry()
{
    m_trackContent->resizeToContent();
    updateHeightConstraints();
    m_layerPanel->update();
    m_scrubBar->update();
    // Checked last, since both the content size and the height cap can shorten the scroll range.
    QScrollBar* vertical = m_trackScroll->verticalScrollBar();
    if (vertical->value() > vertical->maximum())
        vertical->setValue(vertical->maximum());
}

// The common last step of the expand setters; unlike a plain geometry sync it also notifies the
// ancestors, since opening or closing rows changes the preferred height.
void AdvancedTimeline::applyTimelineExpandGeometry()
{
    syncTrackContentGeometry();
    updateGeometryUpwards();
    m_trackContent->update();
    m_layerPanel->update();
}

// The height at which every row shows without scrolling, also used as the maximum height. Five
// rows of, say, 24 pixels with a 17 pixel bar give 120 + 22 + 17 = 159. The width is simply the
// current one, and 17 stands in for the bar while there is no scroll area.
QSize AdvancedTimeline::sizeHint() const
{
    const int bar = m_trackScroll ? m_trackScroll->horizontalScrollBar()->sizeHint().height() : 17;
    return {width(), kTimelineRowHeight * timelineRowCount(this) + kRulerHeight + bar};
}

// Does not depend on the row count, so a timeline with many layers can still be made small and
// scrolled.
QSize AdvancedTimeline::minimumSizeHint() const
{
    const int bar = m_trackScroll ? m_trackScroll->horizontalScrollBar()->sizeHint().height() : 17;
    return {200, 50 + bar};
}

void AdvancedTimeline::updateHeightConstraints()
{
    setMinimumHeight(minimumSizeHint().height());
    setMaximumHeight(sizeHint().height());
    if (height() > maximumHeight())
        resize(width(), maximumHeight());
    // The panel that holds this timeline follows the same limits.
    for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
        // The nearest Timeline ends the search even when it is not ready yet; in that case its
        // height is not touched from here.
        if (auto* container = qobject_cast<Timeline*>(w)) {
            if (container->isHeightConstraintsReady())
                container->syncCurrentModeHeight();
            break;
        }
    }
}

// Leaves the height limits alone: updateHeightConstraints can itself resize this widget, which
// would lead back into this handler.
void AdvancedTimeline::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_trackContent->resizeToContent();
    m_layerPanel->update();
    m_scrubBar->update();
    QScrollBar* vertical = m_trackScroll->verticalScrollBar();
    if (vertical->value() > vertical->maximum())
        vertical->setValue(vertical->maximum());
}

void AdvancedTimeline::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The viewport may only get its laid-out size around the time of showing, so the content is
    // measured again.
    m_trackContent->resizeToContent();
}

// Keeps the same frame at the left edge while zooming. Scrolled to 300 with frames 20 wide, the
// ratio is 15 frames; at a width of 30 the bar goes to 450.
void AdvancedTimeline::onFrameWidthChanged(int value)
{
    const int oldWidth = timelineFrameWidth();
    QScrollBar* horizontal = m_trackScroll->horizontalScrollBar();
    // Must be computed before the new width is set; a width of 0 gives ratio 0 instead of a
    // division by zero.
    const double ratio = oldWidth > 0 ? double(horizontal->value()) / oldWidth : 0.0;
    setTimelineFrameWidth(value);
    // Comes before the bar is set, because the old, narrower content could clamp the new scroll
    // value.
    m_trackContent->resizeToContent();
    horizontal->setValue(int(std::lround(timelineFrameWidth() * ratio)));
    repaintChildren();
    updateGeometry();
}
