/*
 * Paints the layer column row by row, gives the rectangles that painting and mouse input share,
 * and runs the popup editor behind layer renaming and opacity typing. A paint asks timelineRows
 * for the current rows, then paintRow reads the Director for state, places the label between
 * expanderRect and labelRight, and draws glyphs or a slider. Presses are tested against the same
 * rectangle methods, so moving one moves the drawing and its hit area together. An edit runs from
 * openInlineEditor to a commit or cancel, both of which close the popup through
 * releaseInlineEditor. Row positions depend on the scroll offset and on the owner's expand state.
 */
#include "timeline/at_layer_panel.h"

#include "director/core/director.h"
#include "fx/fx_property_names.h"
#include "fx/fx_type_registry.h"
#include "timeline/advanced_timeline.h"
#include "timeline/rename_line_edit.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

const QColor kDefaultLayerColor(53, 208, 239);

// Falls back to the default colour both for an index outside the list and for a layer whose stored
// colour is invalid. The optional flag reports only whether the index was in the list, so a listed
// layer with no valid colour still sets it to true.
QColor layerColorOr(const Director& d, int layer, bool* valid = nullptr)
{
    const bool inList = layer >= 0 && layer < int(d.layers.size());
    const QColor c = inList ? d.layers[std::size_t(layer)].color : QColor();
    if (valid)
        *valid = inList;
    return c.isValid() ? c : kDefaultLayerColor;
}

// Wind and SoundClip rows are left out on purpose of the callers: paintRow darkens them by naming
// them separately, but gives them no layer colour strip.
bool isSubRow(TimelineRowKind k)
{
    return k == TimelineRowKind::LayerFx || k == TimelineRowKind::FxItem ||
           k == TimelineRowKind::FxProperty;
}

// Halves go away from zero, as std::lround does: 33.5 becomes 34.
int roundHalfAway(double v)
{
    return int(std::lround(v));
}

QPen glyphPen(const QColor& c, double width, Qt::PenCapStyle cap = Qt::SquareCap)
{
    return QPen(c, width, Qt::SolidLine, cap, Qt::BevelJoin);
}

QColor gray(int g)
{
    return QColor(g, g, g);
}

} // namespace

// The fixed width makes the right-aligned rectangles constant: width() - 1 is 129, so the eye
// spans x 104 to 121. Mouse tracking delivers moves with no button held, which mouseMoveEvent
// needs for the hover row and for dropping a layer drag whose release never came.
ATLayerPanel::ATLayerPanel(AdvancedTimeline* owner) : QWidget(owner), m_owner(owner)
{
    setFixedWidth(130);
    setMouseTracking(true);
    setCursor(Qt::ArrowCursor);
    m_soundOnIcon = QIcon(QStringLiteral(":/Resources/sound_on.svg"));
    m_soundOffIcon = QIcon(QStringLiteral(":/Resources/sound_off.svg"));
}

// Both corners are inclusive, as QRect's two-point constructor takes them, so this box is 18 by 14
// pixels. The other rectangles here are built the same way.
QRect ATLayerPanel::eyeRect(int row) const
{
    const int r = width() - 1;
    const int y0 = rowTop(row);
    return QRect(QPoint(r - 25, y0 + 7), QPoint(r - 8, y0 + 20));
}

QRect ATLayerPanel::lockRect(int row) const
{
    const int r = width() - 1;
    const int y0 = rowTop(row);
    return QRect(QPoint(r - 43, y0 + 7), QPoint(r - 30, y0 + 20));
}

// Sits left of the lock, at x 64 to 83 in the 130-pixel column. The badge is optional, so callers
// test showsOpacityBadge first, and labelRight shortens the label only while it shows.
QRect ATLayerPanel::opacityBadgeRect(int row) const
{
    const int r = width() - 1;
    const int y0 = rowTop(row);
    return QRect(QPoint(r - 65, y0 + 7), QPoint(r - 46, y0 + 20));
}

QRect ATLayerPanel::sliderValueRect(int row) const
{
    const int r = width() - 1;
    const int y0 = rowTop(row);
    return QRect(QPoint(r - 29, y0), QPoint(r - 8, y0 + 27));
}

// The left edge moves two pixels right on the active layer while the right edge stays put: x 29 to
// 95 (67 wide) normally, 31 to 95 (65 wide) when active. The minimum of 16 keeps the track from
// collapsing in a narrow panel. sliderPercentAt and volumeAt convert the pointer with this same
// rectangle, so a change here changes the values a drag writes.
QRect ATLayerPanel::sliderTrackRect(int row, const TimelineRow& t) const
{
    const int r = width() - 1;
    const int y0 = rowTop(row);
    const int c = (t.layer >= 0 && t.layer == Director::instance().activeLayer) ? 1 : 0;
    return QRect(QPoint(29 + 2 * c, y0 + 12),
                 QPoint(28 + 2 * c + std::max(r - 62 - 2 * c, 16), y0 + 15));
}

// Stretches the four-pixel track to the full row height, giving presses a larger target. It keeps
// the track's columns, so a press inside it maps to a position on the track.
QRect ATLayerPanel::sliderBandRect(int row, const TimelineRow& t) const
{
    const QRect track = sliderTrackRect(row, t);
    const int y0 = rowTop(row);
    return QRect(QPoint(track.left(), y0), QPoint(track.right(), y0 + 27));
}

// A row that cannot expand gets a null rectangle, which contains no point and is empty.
// mousePressEvent therefore falls through to its later tests, and drawExpander returns without
// drawing. An effect item has an expander only when it has property keys to show.
QRect ATLayerPanel::expanderRect(int row, const TimelineRow& t) const
{
    const int y0 = rowTop(row);
    switch (t.kind) {
    case TimelineRowKind::Layer: {
        // The active layer's strip is five pixels wide (x 0 to 4) instead of three, so its
        // expander moves from x 5 to x 7 to stay clear of it.
        const int c = t.layer == Director::instance().activeLayer ? 1 : 0;
        return QRect(QPoint(5 + 2 * c, y0 + 9), QPoint(14 + 2 * c, y0 + 18));
    }
    case TimelineRowKind::SceneSection:
        if (t.section == int(SceneSection::Fx) || t.section == int(SceneSection::Sound))
            return QRect(QPoint(8, y0 + 9), QPoint(17, y0 + 18));
        return QRect();
    case TimelineRowKind::FxItem:
        if (!t.item.propertyKeys.isEmpty()) {
            const int i = rowIndent(t, 1);
            return QRect(QPoint(i, y0 + 9), QPoint(i + 9, y0 + 18));
        }
        return QRect();
    default:
        return QRect();
    }
}

// Level 1 starts at 29 for a layer's rows, 31 if that layer is active, and 30 for wind, scene
// effects and rows without a layer. Level 2 adds 12, so a property of the active layer starts at
// 43. Effect rows take the layer from their item, other rows from the row itself.
int ATLayerPanel::rowIndent(const TimelineRow& t, int level)
{
    int indent = 29;
    const bool sceneItem =
        (t.kind == TimelineRowKind::FxItem || t.kind == TimelineRowKind::FxProperty) &&
        t.item.scope == FxTimelineScope::Scene;
    const int layer = (t.kind == TimelineRowKind::FxItem || t.kind == TimelineRowKind::FxProperty)
                          ? t.item.layer
                          : t.layer;
    if (t.kind == TimelineRowKind::Wind || layer < 0 || sceneItem)
        indent = 30;
    else if (layer == Director::instance().activeLayer)
        indent = 31;
    return level >= 2 ? indent + 12 : indent;
}

// Reads the opacity resolved at the playhead, so the result can change from frame to frame. An
// unknown layer counts as fully opaque. The value is rounded: 0.996 gives 100, which shows no
// badge, while 0.994 gives 99 and does. commitOpacityDrag reads the key itself for that reason, to
// keep the exact value.
int ATLayerPanel::layerFxOpacityPercent(int layer)
{
    const Director& d = Director::instance();
    if (layer < 0 || layer >= int(d.layers.size()))
        return 100;
    const double opacity = d.getResolvedLayerFxState(d.playhead, layer).opacity;
    return std::clamp(roundHalfAway(opacity * 100.0), 0, 100);
}

// The badge stands in for the opacity row while the layer is collapsed; once expanded, the slider
// row shows the number instead.
bool ATLayerPanel::showsOpacityBadge(const TimelineRow& t) const
{
    return t.kind == TimelineRowKind::Layer && !m_owner->isLayerFxTimelineExpanded(t.layer) &&
           layerFxOpacityPercent(t.layer) < 100;
}

// Gives the x where the label must stop, four pixels before the next element on the row. At the
// fixed width a layer label ends at 82, or at 60 when the opacity badge takes its place beside the
// lock.
int ATLayerPanel::labelRight(int row, const TimelineRow& t) const
{
    const int r = width() - 1;
    switch (t.kind) {
    case TimelineRowKind::Layer:
        return showsOpacityBadge(t) ? r - 65 - 4 : r - 43 - 4;
    case TimelineRowKind::SceneSection:
        return eyeRect(row).left() - 4;
    case TimelineRowKind::SoundClip:
        return sliderTrackRect(row, t).left() - 4;
    default:
        return r - 9;
    }
}

// Decides the text colour and the on or off form of the eye and speaker. Rows that are neither
// layers nor scene sections have no switch of their own and count as on.
bool ATLayerPanel::rowIsOn(const TimelineRow& t) const
{
    const Director& d = Director::instance();
    if (t.kind == TimelineRowKind::Layer)
        return d.getLayerVisible(t.layer);
    if (t.kind != TimelineRowKind::SceneSection)
        return true;
    switch (SceneSection(t.section)) {
    case SceneSection::Camera:
        return d.viewerCameraVisible;
    case SceneSection::Background:
        return d.viewerBackgroundVisible;
    case SceneSection::Fx:
        return d.viewerFxVisible;
    case SceneSection::Sound:
        // The window keeps the sound switch; without a window sound counts as on.
        return !d.mainWindow || d.soundOn;
    default:
        return true;
    }
}

void ATLayerPanel::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // One walk gives every row; rows wholly outside the exposed rectangle would be clipped away.
    const QRect exposed = event->rect();
    const std::vector<TimelineRow> rows = timelineRows(m_owner);
    for (int r = 0; r < int(rows.size()); ++r) {
        const int y0 = rowTop(r);
        if (y0 + kTimelineRowHeight - 1 < exposed.top() || y0 > exposed.bottom())
            continue;
        paintRow(p, r, rows[std::size_t(r)]);
    }
    // Drawn after the rows because their backgrounds reach this last column and would cover the
    // line.
    const int right = width() - 1;
    p.setPen(QColor(50, 50, 50));
    p.drawLine(right, 0, right, height());
    paintDragFeedback(p);
}

// Works in content order: background, separator, strip, then the left part, which fixes the label
// start N, and finally label, glyphs and slider. The row index matters beyond position: its parity
// picks the background shade, and it is compared with the hover and rename rows.
void ATLayerPanel::paintRow(QPainter& p, int r, const TimelineRow& t)
{
    const Director& d = Director::instance();
    const int W = width();
    const int R = W - 1;
    const int y0 = rowTop(r);
    const bool currentLayer = t.layer >= 0 && t.layer == d.activeLayer;

    // 1. Background.
    QColor background = (r % 2 == 0) ? QColor(26, 26, 26) : QColor(22, 22, 22);
    if (t.kind == TimelineRowKind::Layer && currentLayer)
        background = background.lighter(112);
    else if (isSubRow(t.kind) || t.kind == TimelineRowKind::Wind ||
             t.kind == TimelineRowKind::SoundClip)
        background = background.darker(108);
    p.fillRect(QRect(QPoint(0, y0), QPoint(R, y0 + 27)), background);

    // 2. Separator.
    p.setPen(QColor(45, 45, 45));
    p.drawLine(0, y0 + 27, W, y0 + 27);

    // 3. Colour strip.
    const bool sceneItem = isSubRow(t.kind) && t.kind != TimelineRowKind::LayerFx &&
                           t.item.scope == FxTimelineScope::Scene;
    if ((t.kind == TimelineRowKind::Layer || (isSubRow(t.kind) && !sceneItem)) && t.layer >= 0 &&
        t.layer < int(d.layers.size())) {
        QColor strip = layerColorOr(d, t.layer);
        // QColor::lighter with a factor below 100 darkens, so inactive layers get a dimmed strip
        // and the active one a brighter strip.
        strip = currentLayer ? strip.lighter(130) : strip.lighter(80);
        const int x2 = t.kind == TimelineRowKind::Layer ? (currentLayer ? 4 : 2) : 1;
        p.fillRect(QRect(QPoint(0, y0), QPoint(x2, y0 + 27)), strip);
    }

    // 4. State and text colour.
    const bool on = rowIsOn(t);
    const QColor textColor = on ? QColor(200, 200, 200) : QColor(100, 100, 100);
    p.setPen(textColor);

    // 5. Label box end, 6. left part and label start.
    const int O = labelRight(r, t);
    // Stays 8 for sections without an expander, such as Camera and Background; the cases below
    // replace it where something is drawn to the left of the label.
    int N = 8;
    const QRect expander = expanderRect(r, t);
    switch (t.kind) {
    case TimelineRowKind::Layer: {
        bool hasContent = false;
        if (t.layer >= 0 && t.layer < int(d.layers.size())) {
            const Layer& layer = d.layers[std::size_t(t.layer)];
            // The expander is tinted when the layer has effect keys or clips. Failing that, the
            // effects of its selected figure count, looked up in the frame active at the playhead;
            // a missing frame or figure means no content.
            hasContent = !layer.layerFxKeyframes.empty() || !layer.fxClips.empty();
            const int figure = selectedFigureOfLayer(t.layer);
            if (!hasContent && figure >= 0) {
                const Frame* frame = layer.getActiveFrame(d.playhead);
                const Figure* fig = frame ? frame->findFigure(figure) : nullptr;
                hasContent = fig && !fig->fxStack.empty();
            }
        }
        // drawExpander leaves its own pen and brush on the painter, so the state is saved around
        // the call to keep the row's text pen.
        p.save();
        drawExpander(p, expander, m_owner->isLayerFxTimelineExpanded(t.layer), hasContent);
        p.restore();
        N = expander.right() + 4;
        break;
    }
    case TimelineRowKind::SceneSection:
        if (t.section == int(SceneSection::Fx)) {
            const bool hasContent = !d.sceneKeys.fxKeys.empty() ||
                                    !d.sceneKeys.sceneFxClips.empty() ||
                                    !d.sceneKeys.windKeys.empty();
            p.save();
            drawExpander(p, expander, m_owner->isSceneFxTimelineExpanded(), hasContent);
            p.restore();
            N = expander.right() + 4;
        } else if (t.section == int(SceneSection::Sound)) {
            p.save();
            drawExpander(p, expander, m_owner->isSoundTimelineExpanded(), !d.soundClips.empty());
            p.restore();
            N = expander.right() + 4;
        }
        break;
    case TimelineRowKind::LayerFx:
        N = rowIndent(t, 1);
        break;
    case TimelineRowKind::FxItem: {
        if (!expander.isEmpty()) {
            p.save();
            drawExpander(p, expander, m_owner->isFxClipTimelineExpanded(fxItemExpandKey(t.item)),
                         true);
            p.restore();
        }
        const int i = rowIndent(t, 1);
        if (i + 27 <= O) {
            // The swatch follows the ten-pixel expander, at i + 12, and the label starts three
            // pixels after it. When the swatch would pass the label's end it is dropped and the
            // label begins at the indent.
            const QPixmap icon = t.item.isScene ? sceneFxSwatch(t.item.fxType, QSize(16, 16))
                                                : figureFxSwatch(t.item.fxType, QSize(16, 16));
            p.drawPixmap(QRectF(i + 12, y0 + 6, 16, 16), icon, QRectF(icon.rect()));
            N = i + 31;
        } else {
            N = i;
        }
        break;
    }
    case TimelineRowKind::FxProperty:
        N = rowIndent(t, 2);
        break;
    case TimelineRowKind::Wind: {
        const int i = rowIndent(t, 1);
        if (i + 15 <= O) {
            const QPixmap icon = windSwatch(QSize(16, 16));
            p.drawPixmap(QRectF(i, y0 + 6, 16, 16), icon, QRectF(icon.rect()));
            N = i + 19;
        } else {
            N = i;
        }
        break;
    }
    case TimelineRowKind::SoundClip:
        N = rowIndent(t, 1);
        break;
    default:
        break;
    }
    // The box is exactly max(O - N, 1) pixels wide, since the right corner is inclusive. For an
    // inactive layer without a badge, N is 18 and O is 82, giving x 18 to 81, 64 pixels. If N
    // passes O the width stays 1, and the check for 8 pixels below then skips the text.
    const QRect labelBox(QPoint(N, y0), QPoint(N + std::max(O - N, 1) - 1, y0 + 27));

    // 7. Label.
    if (r != m_renameRow) {
        QString text;
        switch (t.kind) {
        case TimelineRowKind::Layer:
            if (t.layer >= 0 && t.layer < int(d.layers.size()))
                text = d.layers[std::size_t(t.layer)].name;
            // The default label is computed from the index and not stored: an unnamed layer at
            // index 0 reads "Layer 1" and changes its number when it is moved.
            if (text.isEmpty())
                text = tr("Layer %1").arg(t.layer + 1);
            break;
        case TimelineRowKind::FxItem:
            text = t.item.isScene ? FxTypeRegistry::sceneFxTypeLabel(t.item.fxType)
                                  : FxTypeRegistry::figureFxTypeLabel(t.item.fxType);
            break;
        case TimelineRowKind::FxProperty:
            text = fxPropertyDisplayName(t.propertyKey);
            break;
        case TimelineRowKind::Wind:
            text = tr("Wind");
            break;
        case TimelineRowKind::SoundClip:
            text = d.soundClipDisplayName(t.soundClipId);
            if (text.isEmpty())
                text = tr("Sound");
            break;
        case TimelineRowKind::SceneSection:
            switch (SceneSection(t.section)) {
            case SceneSection::Camera:
                text = tr("Camera");
                break;
            case SceneSection::Background:
                text = tr("Background");
                break;
            case SceneSection::Fx:
                text = tr("FX");
                break;
            case SceneSection::Sound:
                text = tr("Sound");
                break;
            default:
                break;
            }
            break;
        default:
            break;
        }
        if (!text.isEmpty() && labelBox.width() >= 8) {
            p.setFont(font());
            p.setPen(textColor);
            const QString elided =
                p.fontMetrics().elidedText(text, Qt::ElideRight, labelBox.width());
            p.drawText(labelBox, Qt::AlignLeft | Qt::AlignVCenter, elided);
        }
    }

    // 8. Glyphs.
    if (t.kind == TimelineRowKind::Layer || t.kind == TimelineRowKind::SceneSection) {
        // Hover is kept per row, not per glyph, so the pointer anywhere on the row brightens its
        // glyphs.
        const bool hover = r == m_hoverRow;
        if (t.kind == TimelineRowKind::SceneSection && t.section == int(SceneSection::Sound))
            drawSpeakerGlyph(p, eyeRect(r), on, hover);
        else
            drawEyeGlyph(p, eyeRect(r), on, hover);
        if (t.kind == TimelineRowKind::Layer) {
            const bool locked = t.layer >= 0 && t.layer < int(d.layers.size()) &&
                                d.layers[std::size_t(t.layer)].locked;
            drawLockGlyph(p, lockRect(r), locked, hover);
            if (showsOpacityBadge(t))
                drawOpacityBadge(p, opacityBadgeRect(r), layerFxOpacityPercent(t.layer));
        }
    }

    // 9. Sliders.
    if (t.kind == TimelineRowKind::LayerFx) {
        bool inList = false;
        const QColor fill = layerColorOr(d, t.layer, &inList);
        // The number is left out while the inline editor is open for this layer, because the popup
        // sits over the same spot.
        drawSliderRow(p, r, t, layerFxOpacityPercent(t.layer), 100,
                      inList ? fill : kDefaultLayerColor, t.layer != m_opacityEditLayer);
    } else if (t.kind == TimelineRowKind::SoundClip) {
        const SoundClip* clip = d.soundClipById(t.soundClipId);
        // Volume runs to 120, matching the range volumeAt returns, so 120 fills the whole track. A
        // clip that cannot be found is drawn at 85, the value endVolumeDrag also falls back to.
        drawSliderRow(p, r, t, clip ? clip->keyframe.volume : 85, 120, QColor(160, 110, 210), true);
    }
}

// Draws an outlined triangle pointing down when expanded and right when collapsed. The centre
// comes from integer division, so it lands on a whole pixel: a box from 5 to 14 has its centre at
// 9.
void ATLayerPanel::drawExpander(QPainter& p, const QRect& rect, bool expanded, bool hasContent)
{
    if (rect.isEmpty())
        return;
    QColor c = hasContent ? QColor(230, 210, 140) : QColor(120, 120, 120);
    if (expanded)
        c = c.lighter(118);
    p.setPen(glyphPen(c, 1.35));
    p.setBrush(Qt::NoBrush);
    const double cx = (rect.left() + rect.right()) / 2;
    const double cy = (rect.top() + rect.bottom()) / 2;
    const double s = 0.32 * std::min(rect.width(), rect.height());
    QPolygonF shape;
    if (expanded)
        shape << QPointF(cx - s, cy - 0.55 * s) << QPointF(cx + s, cy - 0.55 * s)
              << QPointF(cx, cy + 0.65 * s);
    else
        shape << QPointF(cx - 0.55 * s, cy - s) << QPointF(cx - 0.55 * s, cy + s)
              << QPointF(cx + 0.65 * s, cy);
    p.drawPolygon(shape);
}

// The outline is two quadratic curves from the left corner to the right and back. Their control
// points lie three pixels outside the box, but such a curve only reaches halfway to its control
// point, so the eye stays within it. An open eye gets a filled pupil, a closed one a slash. Hover
// has no effect on a closed eye.
void ATLayerPanel::drawEyeGlyph(QPainter& p, const QRect& rect, bool on, bool hover)
{
    const QColor c = !on ? gray(70) : (hover ? gray(200) : gray(140));
    const double cx = (rect.left() + rect.right()) / 2;
    const double cy = (rect.top() + rect.bottom()) / 2;
    p.setPen(glyphPen(c, 1.2));
    p.setBrush(Qt::NoBrush);
    QPainterPath outline(QPointF(rect.left() + 1, cy));
    outline.quadTo(QPointF(cx, rect.top() - 3), QPointF(rect.right() - 1, cy));
    outline.quadTo(QPointF(cx, rect.bottom() + 3), QPointF(rect.left() + 1, cy));
    p.drawPath(outline);
    if (on) {
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        p.drawEllipse(QRectF(cx - 3.5, cy - 3.5, 7, 7));
    } else {
        p.drawLine(QPointF(cx - 4, cy + 4), QPointF(cx + 4, cy - 4));
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(glyphPen(c, 1.2));
}

void ATLayerPanel::drawSpeakerGlyph(QPainter& p, const QRect& rect, bool on, bool hover)
{
    const QColor c = !on ? gray(70) : (hover ? gray(200) : gray(140));
    const double cx = (rect.left() + rect.right()) / 2;
    const double cy = (rect.top() + rect.bottom()) / 2;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawRect(QRectF(cx - 4, cy - 2.5, 4, 5));
    const QPointF cone[4] = {{cx, cy - 2.5}, {cx + 3, cy - 5}, {cx + 3, cy + 5}, {cx, cy + 2.5}};
    p.drawPolygon(cone, 4);
    p.setBrush(Qt::NoBrush);
    p.setPen(glyphPen(c, 1.2, Qt::RoundCap));
    if (on) {
        QPainterPath arcs(QPointF(cx + 4.5, cy - 2.5));
        arcs.quadTo(QPointF(cx + 6.5, cy), QPointF(cx + 4.5, cy + 2.5));
        // moveTo starts a separate curve; without it the two sound waves would be joined by a
        // line.
        arcs.moveTo(QPointF(cx + 7, cy - 4.5));
        arcs.quadTo(QPointF(cx + 9.5, cy), QPointF(cx + 7, cy + 4.5));
        p.drawPath(arcs);
    } else {
        p.drawLine(QPointF(cx + 4, cy - 3.5), QPointF(cx + 9, cy + 3.5));
        p.drawLine(QPointF(cx + 9, cy - 3.5), QPointF(cx + 4, cy + 3.5));
    }
    p.restore();
}

// The shackle is the upper half of a circle, as drawArc counts in sixteenths of a degree. Locked,
// it sits over a tinted body; unlocked, it is shifted three pixels right and two up, and the body
// is hollow. Only the locked form reacts to hover.
void ATLayerPanel::drawLockGlyph(QPainter& p, const QRect& rect, bool locked, bool hover)
{
    const QColor c = !locked ? gray(100) : (hover ? gray(200) : gray(140));
    const int cx = (rect.left() + rect.right()) / 2;
    const int cy = (rect.top() + rect.bottom()) / 2;
    p.setPen(glyphPen(c, 1.2));
    const QRect body(QPoint(cx - 4, cy - 1), QPoint(cx + 3, cy + 4));
    if (locked) {
        QColor fill = c;
        fill.setAlpha(60);
        p.setBrush(fill);
        p.drawRect(body);
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(cx - 3, cy - 4, 6, 6), 0, 180 * 16);
    } else {
        p.setBrush(Qt::NoBrush);
        p.drawRect(body);
        p.drawArc(QRectF(cx, cy - 6, 6, 6), 0, 180 * 16);
    }
}

void ATLayerPanel::drawOpacityBadge(QPainter& p, const QRect& rect, int percent)
{
    p.save();
    QFont f = p.font();
    f.setPixelSize(10);
    p.setFont(f);
    p.setPen(gray(170));
    p.drawText(rect, Qt::AlignRight | Qt::AlignVCenter, QString::number(percent));
    p.restore();
}

// Expects a scale above zero, since both the fill and the knob divide by it. The callers pass 100
// for opacity and 120 for volume.
void ATLayerPanel::drawSliderRow(QPainter& p, int row, const TimelineRow& t, int value, int scale,
                                 const QColor& fillColor, bool showNumber)
{
    p.save();
    p.setPen(Qt::NoPen);
    const QRect T = sliderTrackRect(row, t);
    const int tw = T.width();
    const int th = T.height();
    p.setBrush(QColor(48, 48, 48));
    p.drawRoundedRect(QRectF(T.left(), T.top(), tw, th), 2, 2);
    // Capped at the track width so a value above the scale cannot draw past the end. On a 67-pixel
    // track, 50 of 100 gives 33.5, rounded to 34 pixels.
    const int f = std::min(tw, roundHalfAway(double(tw) * value / scale));
    if (f > 0) {
        QColor fill = fillColor;
        fill.setAlpha(210);
        p.setBrush(fill);
        p.drawRoundedRect(QRectF(T.left(), T.top(), f, th), 2, 2);
    }
    p.setBrush(QColor(175, 175, 175));
    // The knob is 12 pixels wide, so its left edge may travel only the track width less 12 and the
    // knob stays inside the track. With 67 pixels the travel is 55, and 50 percent puts it 28
    // pixels in. Taking at least 12 first keeps the travel from going negative.
    const int travel = std::max(tw, 12) - 12;
    const int offset = std::max(0, std::min(travel, roundHalfAway(double(travel) * value / scale)));
    const int cy = (T.top() + T.bottom()) / 2;
    p.drawEllipse(QRect(QPoint(T.left() + offset, cy - 6), QPoint(T.left() + offset + 11, cy + 5)));
    if (showNumber) {
        QFont font = p.font();
        font.setPixelSize(11);
        p.setFont(font);
        p.setPen(QColor(200, 200, 200));
        p.drawText(sliderValueRect(row), Qt::AlignRight | Qt::AlignVCenter, QString::number(value));
    }
    p.restore();
}

void ATLayerPanel::paintDragFeedback(QPainter& p)
{
    // Shown only while a layer drag runs and the pointer has picked a drop slot.
    if (!m_layerDragActive || m_dropSlot < 0)
        return;
    const int W = width();
    const int R = W - 1;
    const int top = kTimelineRowHeight * m_dragPressRow - m_verticalOffset;
    // The veil over the dragged layer's row stops one pixel short of the right edge, leaving the
    // divider line as it is.
    p.fillRect(QRect(QPoint(0, top), QPoint(W - 2, top + 27)), QColor(0, 0, 0, 100));
    const int L = timelineLayerRowCount();
    // Layers are listed from the highest index down, so the block position mirrors the index. The
    // slots just above and just below the dragged block leave it where it is and show no line.
    // With 4 layers and layer 2 dragged, the position is 1 and slots 1 and 2 show nothing; slot 3
    // is a real move, which mouseReleaseEvent turns into index 1.
    const int position = L - 1 - m_dragLayer;
    if (m_dropSlot == position || m_dropSlot == position + 1)
        return;
    // Adds up the rows of the blocks above the slot, each being one layer row plus its open child
    // rows. This must count as mouseMoveEvent does when it picks the slot, or the line would
    // appear away from the chosen boundary. Counting from zero relies on the layer blocks being
    // the first rows of the timeline.
    int rows = 0;
    for (int block = 0; block < m_dropSlot && block < L; ++block)
        rows += 1 + layerChildRowCount(L - 1 - block, m_owner);
    // Clamped so that a boundary scrolled out of view still shows its line at the panel's edge.
    const int y = std::clamp(kTimelineRowHeight * rows - m_verticalOffset, 0, height() - 1);
    p.setPen(QPen(QColor(90, 160, 255), 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    p.drawLine(2, y, R - 2, y);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(90, 160, 255));
    const QPoint tri[3] = {{2, y - 4}, {2, y + 4}, {7, y}};
    p.drawPolygon(tri, 3);
}

// The panel does not scroll itself: it passes the vertical delta on through the signal. Accepting
// the event keeps it from also going to the parent widget.
void ATLayerPanel::wheelEvent(QWheelEvent* event)
{
    emit wheelScrolled(event->angleDelta().y());
    event->accept();
}

// A double click on the opacity number opens its editor, and one on the free part of a layer row
// starts a rename. The first click has already gone through press and release; on the number it
// writes no key, because endOpacityDrag commits a number scrub only after a change. The x limit of
// 7 leaves out the colour strip, which mousePressEvent handles up to x 6.
void ATLayerPanel::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint pos(int(std::lround(event->position().x())),
                     int(std::lround(event->position().y())));
    const int contentY = pos.y() + m_verticalOffset;
    if (contentY < -27)
        return;
    const int row = contentY / kTimelineRowHeight;
    if (row >= timelineRowCount(m_owner))
        return;
    const TimelineRow t = timelineRowAt(row, m_owner);
    if (t.kind == TimelineRowKind::LayerFx && sliderValueRect(row).contains(pos)) {
        beginOpacityValueEdit(t.layer, row);
        return;
    }
    if (t.kind == TimelineRowKind::Layer && !eyeRect(row).contains(pos) &&
        !lockRect(row).contains(pos) && pos.x() >= 7 && !expanderRect(row, t).contains(pos))
        beginLayerRename(row);
}

// The editor is created without a parent, so Qt does not delete it along with the panel, and its
// callbacks hold a pointer to this panel. It has to be detached here.
ATLayerPanel::~ATLayerPanel()
{
    releaseInlineEditor();
}

// Closes the editor without committing; callers must read its text beforehand and reset their own
// row or layer marker themselves. Does nothing when no editor is open.
void ATLayerPanel::releaseInlineEditor()
{
    if (!m_inlineEditor)
        return;
    RenameLineEdit* editor = m_inlineEditor;
    // The member and the callbacks are cleared before hide(), because hiding a focused editor can
    // bring a focus-out, which would otherwise run the commit while the editor is being closed.
    m_inlineEditor = nullptr;
    editor->onCancel = nullptr;
    editor->onFocusOut = nullptr;
    editor->hide();
    // Deletion is deferred because a commit can run from the editor's own returnPressed signal,
    // and deleting it there would destroy the sender during its emission.
    editor->deleteLater();
}

void ATLayerPanel::beginLayerRename(int row)
{
    releaseInlineEditor();
    const Director& d = Director::instance();
    const TimelineRow t = timelineRowAt(row, m_owner);
    if (t.kind != TimelineRowKind::Layer || t.layer < 0 || t.layer >= int(d.layers.size()))
        return;
    const QString name = d.layers[std::size_t(t.layer)].name;
    const QString text = name.isEmpty() ? tr("Layer %1").arg(t.layer + 1) : name;
    const int r = width() - 1;
    // The editor starts where paintRow starts the label, four pixels after the expander. For an
    // inactive layer that is x 18, so w is 86 and the editor, six pixels narrower, covers 80
    // pixels.
    const int left = std::min(r - 37, expanderRect(row, t).right() + 4);
    const int w = std::max(r - left - 25, 26);
    // A popup is a top-level window, so its geometry is in screen coordinates.
    const QPoint g = mapToGlobal(QPoint(left, kTimelineRowHeight * row - m_verticalOffset + 1));
    // Makes paintRow leave out this row's label while the editor is over it.
    m_renameRow = row;

    openInlineEditor(QRect(g, QPoint(g.x() + w - 7, g.y() + 25)), text,
                     &ATLayerPanel::cancelLayerRename, &ATLayerPanel::commitLayerRename);
    update();
}

// Only resets the marker; the cancel callback set in openInlineEditor closes the editor and
// repaints.
void ATLayerPanel::cancelLayerRename()
{
    m_renameRow = -1;
}

// Shared by the layer rename and the opacity edit, which differ only in the two member functions
// passed in. Return and loss of focus both lead to the commit, so it may be called twice for one
// edit; the commit functions therefore return at once when no editor is set.
RenameLineEdit* ATLayerPanel::openInlineEditor(const QRect& geometry, const QString& text,
                                               void (ATLayerPanel::*cancelled)(),
                                               void (ATLayerPanel::*commit)())
{
    auto* editor = new RenameLineEdit;
    editor->setWindowFlags(Qt::Popup | Qt::FramelessWindowHint);
    editor->setGeometry(geometry);
    // setText also clears QLineEdit's modified flag, which commitOpacityValueEdit relies on to
    // tell a typed number from the one offered.
    editor->setText(text);
    editor->selectAll();
    editor->setStyleSheet(QStringLiteral(
        "QLineEdit { background: #3a3a3a; color: #d0d0d0; border: 1px solid #5a7ab0; "
        "border-radius: 2px; padding: 0px 2px; }"));
    // Set before the editor is shown, so that a commit triggered from then on finds it.
    m_inlineEditor = editor;
    editor->onCancel = [this, cancelled] {
        releaseInlineEditor();
        (this->*cancelled)();
        update();
    };
    editor->onFocusOut = [this, commit] { (this->*commit)(); };
    connect(editor, &QLineEdit::returnPressed, this, commit);
    editor->show();
    editor->setFocus(Qt::OtherFocusReason);
    return editor;
}

void ATLayerPanel::commitLayerRename()
{
    if (!m_inlineEditor)
        return;
    Director& d = Director::instance();
    const QString text = m_inlineEditor->text().trimmed();
    // Only the row was remembered, so it is turned back into a layer now. If it is no longer a
    // layer row the text is dropped, and the editor still closes below.
    const int layer = isLayerRow(m_renameRow, m_owner) ? rowLayer(m_renameRow, m_owner) : -1;
    if (layer >= 0 && layer < int(d.layers.size())) {
        // The editor offers the default label for a layer without a name: left as offered, the
        // layer keeps no name, so its label goes on following its place in the stack.
        QString& name = d.layers[std::size_t(layer)].name;
        const QString offered = name.isEmpty() ? tr("Layer %1").arg(layer + 1) : name;
        // The offered text is trimmed like the typed one, so a name with outer spaces that was
        // left untouched is not counted as an edit. Clearing the field of a named layer stores an
        // empty name, which brings back the numbered default label; on an unnamed layer it changes
        // nothing.
        if (text != offered.trimmed() && text != name) {
            name = text;
            d.setSceneDirty();
        }
    }
    releaseInlineEditor();
    m_renameRow = -1;
    update();
}
