// The layer column's input: presses on the expander, badge, lock, colour strip and eye, layer
// reordering by drag, the effect-opacity slider and number scrub, the sound-clip volume, the
// inline opacity editor and the row menu.
#include "timeline/at_layer_panel.h"

#include "director/core/commands.h"
#include "director/core/director.h"
#include "timeline/advanced_timeline.h"
#include "timeline/rename_line_edit.h"

#include <QAction>
#include <QApplication>
#include <QColorDialog>
#include <QContextMenuEvent>
#include <QIntValidator>
#include <QMenu>
#include <QMouseEvent>

#include <algorithm>
#include <cmath>

namespace {

int layerInputRound(double v)
{
    return int(std::lround(v));
}

QPoint wholePixel(const QPointF& p)
{
    return QPoint(layerInputRound(p.x()), layerInputRound(p.y()));
}

bool layerInList(const Director& d, int layer)
{
    return layer >= 0 && layer < int(d.layers.size());
}

} // namespace

int ATLayerPanel::rowAtPoint(const QPoint& pos) const
{
    const int contentY = pos.y() + m_verticalOffset;
    if (contentY < -27)
        return -1;
    const int row = contentY / kTimelineRowHeight;
    return row < timelineRowCount(m_owner) ? row : -1;
}

QColor ATLayerPanel::askLayerColor(const QColor& initial)
{
    return QColorDialog::getColor(initial, this, tr("Layer Color"));
}

QAction* ATLayerPanel::execMenu(QMenu& menu, const QPoint& globalPos)
{
    return menu.exec(globalPos);
}

void ATLayerPanel::switchToVisibleLayer(int layer)
{
    Director& d = Director::instance();
    if (layerInList(d, layer) && layer != d.activeLayer && d.getLayerVisible(layer)) {
        d.switchLayer(layer);
        emit activeLayerChanged();
    }
}

int ATLayerPanel::sliderPercentAt(int row, const TimelineRow& t, int x) const
{
    const QRect T = sliderTrackRect(row, t);
    const int tw = T.width();
    if (tw < 2)
        return 0;
    return std::clamp(layerInputRound(double(x - T.left()) / tw * 100.0), 0, 100);
}

int ATLayerPanel::volumeAt(int row, const TimelineRow& t, int x) const
{
    const QRect T = sliderTrackRect(row, t);
    const int tw = T.width();
    if (tw <= 0)
        return 0;
    return std::clamp(layerInputRound(double(x - T.left()) * 120.0 / tw), 0, 120);
}

void ATLayerPanel::applyOpacityPercent(int layer, int percent)
{
    Director::instance().layerFxOpacitySet(layer, percent / 100.0, true);
}

void ATLayerPanel::beginOpacitySliderDrag(int layer, int row, const QPoint& point)
{
    m_opacityDragLayer = layer;
    m_opacitySliderDrag = true;
    m_opacityDragChanged = true;
    if (!m_mouseGrabbed) {
        grabMouse();
        m_mouseGrabbed = true;
    }
    applyOpacityPercent(layer, sliderPercentAt(row, timelineRowAt(row, m_owner), point.x()));
    update();
}

int ATLayerPanel::layerFxRowOf(int layer) const
{
    const std::vector<TimelineRow> rows = timelineRows(m_owner);
    for (int r = 0; r < int(rows.size()); ++r)
        if (rows[std::size_t(r)].kind == TimelineRowKind::LayerFx &&
            rows[std::size_t(r)].layer == layer)
            return r;
    return -1;
}

void ATLayerPanel::commitOpacityDrag()
{
    const int layer = m_opacityDragLayer;
    if (layer < 0)
        return;
    Director& d = Director::instance();
    double value = layerFxOpacityPercent(layer) / 100.0;
    if (layerInList(d, layer)) {
        // The key at the playhead holds the exact value the live steps wrote.
        const auto& keys = d.layers[std::size_t(layer)].layerFxKeyframes;
        const auto it = keys.find(d.playhead);
        if (it != keys.end())
            value = it->second.stackOpacity;
    }
    d.layerFxOpacitySet(layer, value, false);
}

void ATLayerPanel::endOpacityDrag()
{
    if (m_opacitySliderDrag || m_opacityDragChanged)
        commitOpacityDrag();
    m_opacityDragLayer = -1;
    m_opacitySliderDrag = m_opacityValueDrag = m_opacityDragChanged = false;
    if (m_mouseGrabbed) {
        releaseMouse();
        m_mouseGrabbed = false;
    }
    update();
}

void ATLayerPanel::endVolumeDrag()
{
    // The volume the live steps left on the dragged clip closes the step: the sound panel's clip
    // may be another one, or none, and its volume would undo the drag.
    Director& d = Director::instance();
    const SoundClip* clip = d.soundClipById(m_volumeDragClipId);
    int current = clip ? clip->keyframe.volume : d.getCurrentVolume();
    if (current < 0)
        current = 85;
    d.setSoundClipVolume(m_volumeDragClipId, current, false);
    m_volumeDragClipId = -1;
    m_volumeDragRow = -1;
}

void ATLayerPanel::pressEye(int row, const TimelineRow& t)
{
    Director& d = Director::instance();
    bool state = false;
    if (t.kind == TimelineRowKind::SceneSection) {
        switch (SceneSection(t.section)) {
        case SceneSection::Camera:
            d.setViewerCameraVisible(!d.viewerCameraVisible);
            state = d.viewerCameraVisible;
            break;
        case SceneSection::Sound:
            if (QAction* mute = Commands::instance().getActionById(QStringLiteral("mute")))
                mute->activate(QAction::Trigger);
            state = d.soundOn;
            break;
        case SceneSection::Background:
            d.setViewerBackgroundVisible(!d.viewerBackgroundVisible);
            state = d.viewerBackgroundVisible;
            break;
        case SceneSection::Fx:
            d.setViewerFxVisible(!d.viewerFxVisible);
            state = d.viewerFxVisible;
            break;
        default:
            break;
        }
    } else {
        d.toggleLayer(t.layer);
        state = d.getLayerVisible(t.layer);
    }
    update();
    emit visibilityToggled(row, state);
}

void ATLayerPanel::clearLayerDrag()
{
    m_dragPressRow = m_dragLayer = m_dropSlot = -1;
    m_layerDragActive = false;
}

void ATLayerPanel::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // Every press starts afresh: a layer drag left prepared without its release must not move a
    // layer at the release of a press on an eye, a lock or an expander.
    clearLayerDrag();
    Director& d = Director::instance();
    const QPoint pos = wholePixel(event->position());
    const int r = rowAtPoint(pos);
    if (r < 0)
        return;
    const TimelineRow t = timelineRowAt(r, m_owner);
    const bool fxRow = t.kind == TimelineRowKind::FxItem || t.kind == TimelineRowKind::FxProperty;

    // 1. Expander.
    if (expanderRect(r, t).contains(pos)) {
        if (t.kind == TimelineRowKind::Layer)
            m_owner->setLayerFxTimelineExpanded(t.layer,
                                                !m_owner->isLayerFxTimelineExpanded(t.layer));
        else if (t.kind == TimelineRowKind::SceneSection && t.section == int(SceneSection::Fx))
            m_owner->setSceneFxTimelineExpanded(!m_owner->isSceneFxTimelineExpanded());
        else if (t.kind == TimelineRowKind::SceneSection && t.section == int(SceneSection::Sound))
            m_owner->setSoundTimelineExpanded(!m_owner->isSoundTimelineExpanded());
        else if (t.kind == TimelineRowKind::FxItem && !t.item.propertyKeys.isEmpty()) {
            const QString key = fxItemExpandKey(t.item);
            m_owner->setFxClipTimelineExpanded(key, !m_owner->isFxClipTimelineExpanded(key));
        }
        update();
        return;
    }
    if (t.kind == TimelineRowKind::Layer) {
        // 2. Opacity badge.
        if (showsOpacityBadge(t) && opacityBadgeRect(r).contains(pos)) {
            m_owner->setLayerFxTimelineExpanded(t.layer, true);
            update();
            return;
        }
        // 3. Lock.
        if (lockRect(r).contains(pos)) {
            if (layerInList(d, t.layer)) {
                Layer& layer = d.layers[std::size_t(t.layer)];
                layer.locked = !layer.locked;
                if (layer.locked && t.layer == d.activeLayer) {
                    d.selectedFigures.clear();
                    d.selectedSegments.clear();
                    d.activeDrawingStrokeIndex = -1;
                    d.activeInkSegmentId = -1;
                    d.clearStrokeTransform();
                    // The panels and the status bar no longer speak of a selection.
                    d.updateProperties();
                    d.updateViews(false);
                } else if (t.layer == d.activeLayer) {
                    // The effects page greys while its layer is locked: it takes edits again.
                    d.updateProperties();
                }
                d.setSceneDirty();
            }
            update();
            return;
        }
        // 4. Colour strip.
        if (pos.x() <= 6) {
            if (layerInList(d, t.layer)) {
                const QColor current = d.layers[std::size_t(t.layer)].color;
                const QColor chosen = askLayerColor(current.isValid() ? current : Qt::white);
                // OK on the colour the layer has is no edit, as Cancel is not.
                if (chosen.isValid() && chosen != current) {
                    d.layers[std::size_t(t.layer)].color = chosen;
                    d.setSceneDirty();
                    update();
                }
            }
            return;
        }
    }
    // 5. Eye or speaker.
    if (t.kind != TimelineRowKind::LayerFx && !fxRow && t.kind != TimelineRowKind::Wind &&
        eyeRect(r).contains(pos)) {
        pressEye(r, t);
        return;
    }
    switch (t.kind) {
    case TimelineRowKind::FxItem:
    case TimelineRowKind::FxProperty:
        // 6. A layer's effect rows.
        if (t.item.scope != FxTimelineScope::Scene && t.layer >= 0) {
            d.switchLayer(t.layer);
            update();
            emit activeLayerChanged();
        }
        return;
    case TimelineRowKind::LayerFx:
        // 7. Opacity slider, number scrub, or the row's layer.
        if (sliderBandRect(r, t).contains(pos)) {
            switchToVisibleLayer(t.layer);
            beginOpacitySliderDrag(t.layer, r, pos);
        } else if (sliderValueRect(r).contains(pos)) {
            switchToVisibleLayer(t.layer);
            m_opacityDragLayer = t.layer;
            m_opacityDragStartPercent = layerFxOpacityPercent(t.layer);
            m_opacityDragPressX = pos.x();
            m_opacitySliderDrag = false;
            m_opacityValueDrag = true;
            m_opacityDragChanged = false;
            if (!m_mouseGrabbed) {
                grabMouse();
                m_mouseGrabbed = true;
            }
        } else {
            d.switchLayer(t.layer);
            update();
            emit activeLayerChanged();
        }
        return;
    case TimelineRowKind::Layer:
        // 8. A layer drag is prepared.
        m_dragPressRow = r;
        m_dragLayer = t.layer;
        m_dragPressPos = pos;
        m_layerDragActive = false;
        m_dropSlot = -1;
        d.switchLayer(t.layer);
        update();
        emit activeLayerChanged();
        return;
    case TimelineRowKind::SoundClip:
        // 9. The clip is selected; its band or number starts a volume drag.
        d.selectSoundClip(t.soundClipId);
        if (sliderBandRect(r, t).contains(pos) || sliderValueRect(r).contains(pos)) {
            m_volumeDragClipId = t.soundClipId;
            m_volumeDragRow = r;
            d.setSoundClipVolume(t.soundClipId, volumeAt(r, t, pos.x()), true);
        }
        update();
        return;
    default:
        return;
    }
}

void ATLayerPanel::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint pos = wholePixel(event->position());
    const bool leftHeld = event->buttons() & Qt::LeftButton;
    Director& d = Director::instance();

    // 1. Volume drag.
    if (m_volumeDragClipId >= 0) {
        if (leftHeld)
            d.setSoundClipVolume(
                m_volumeDragClipId,
                volumeAt(m_volumeDragRow, timelineRowAt(m_volumeDragRow, m_owner), pos.x()), true);
        else
            endVolumeDrag();
        update();
        return;
    }
    // 2. Opacity drag.
    if (m_opacityDragLayer >= 0) {
        if (leftHeld && m_opacitySliderDrag) {
            const int row = layerFxRowOf(m_opacityDragLayer);
            if (row < 0)
                return;
            applyOpacityPercent(m_opacityDragLayer,
                                sliderPercentAt(row, timelineRowAt(row, m_owner), pos.x()));
            m_opacityDragChanged = true;
            update();
            return;
        }
        if (leftHeld && m_opacityValueDrag) {
            if (std::abs(pos.x() - m_opacityDragPressX) <= 1 && !m_opacityDragChanged)
                return;
            m_opacityDragChanged = true;
            applyOpacityPercent(
                m_opacityDragLayer,
                std::clamp(m_opacityDragStartPercent + (pos.x() - m_opacityDragPressX), 0, 100));
            update();
            return;
        }
        if (!leftHeld)
            endOpacityDrag();
    }
    // A layer drag prepared by a press whose release never came (a message box took it when
    // the layer was hidden) is dropped: no insertion line follows a pointer with no button
    // held, and the next release elsewhere moves no layer.
    if (m_dragPressRow >= 0 && !leftHeld) {
        const bool shown = m_layerDragActive;
        clearLayerDrag();
        if (shown)
            update();
    }
    // 3. Layer drag start.
    if (m_dragPressRow >= 0 && !m_layerDragActive &&
        std::abs(pos.y() - m_dragPressPos.y()) >= QApplication::startDragDistance())
        m_layerDragActive = true;
    // 4. The drop slot: the block boundary nearest to the pointer.
    if (m_layerDragActive) {
        const int L = timelineLayerRowCount();
        const int contentY = pos.y() + m_verticalOffset;
        int best = 0;
        int bestDistance = std::abs(contentY);
        int rows = 0;
        for (int i = 1; i <= L; ++i) {
            rows += 1 + layerChildRowCount(L - i, m_owner);
            const int distance = std::abs(kTimelineRowHeight * rows - contentY);
            if (distance < bestDistance) {
                best = i;
                bestDistance = distance;
            }
        }
        if (best != m_dropSlot) {
            m_dropSlot = best;
            update();
        }
        return;
    }
    // 5. Hover.
    const int hover = rowAtPoint(pos);
    if (hover != m_hoverRow) {
        m_hoverRow = hover;
        update();
    }
}

void ATLayerPanel::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    Director& d = Director::instance();
    if (m_opacityDragLayer >= 0) {
        endOpacityDrag();
    } else if (m_volumeDragClipId >= 0) {
        endVolumeDrag();
    } else {
        const int L = timelineLayerRowCount();
        if (m_layerDragActive && m_dropSlot >= 0 && m_dragLayer >= 0) {
            int target = L - 1 - m_dropSlot;
            if (m_dropSlot > L - 1 - m_dragLayer)
                target += 1;
            // The open effect rows follow the layer through the Director's move, its undo and
            // its redo alike.
            if (target != m_dragLayer)
                d.moveContentLayer(m_dragLayer, target);
        }
        clearLayerDrag();
    }
    update();
}

void ATLayerPanel::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    m_hoverRow = -1;
    if (m_layerDragActive) {
        clearLayerDrag();
    }
    update();
}

void ATLayerPanel::hideEvent(QHideEvent* event)
{
    if (m_opacityDragLayer >= 0) {
        endOpacityDrag();
    } else if (m_mouseGrabbed) {
        m_opacitySliderDrag = m_opacityValueDrag = m_opacityDragChanged = false;
        releaseMouse();
        m_mouseGrabbed = false;
        update();
    }
    QWidget::hideEvent(event);
}

void ATLayerPanel::contextMenuEvent(QContextMenuEvent* event)
{
    // A right press while the left button drags an opacity, a volume or a layer: the menu would
    // take the left release, and a layer it duplicated or deleted would shift the index the
    // drag commits to.
    if (m_opacityDragLayer >= 0 || m_volumeDragClipId >= 0 || m_dragPressRow >= 0) {
        event->accept();
        return;
    }
    const int r = rowAtPoint(event->pos());
    if (r < 0)
        return;
    const TimelineRow t = timelineRowAt(r, m_owner);
    if (t.kind != TimelineRowKind::Layer)
        return;
    Director& d = Director::instance();
    QMenu menu(this);
    QAction* duplicate = menu.addAction(tr("Duplicate Layer"));
    menu.addSeparator();
    QAction* remove = menu.addAction(tr("Delete Layer"));
    remove->setEnabled(d.layers.size() > 1);
    QAction* chosen = execMenu(menu, event->globalPos());
    if (chosen && chosen == duplicate)
        d.duplicateContentLayer(t.layer);
    else if (chosen && chosen == remove && remove->isEnabled())
        d.deleteContentLayer(t.layer);
    event->accept();
}

void ATLayerPanel::beginOpacityValueEdit(int layer, int row)
{
    if (m_inlineEditor) {
        releaseInlineEditor();
        if (m_opacityEditLayer >= 0)
            m_opacityEditLayer = -1;
        else
            m_renameRow = -1;
        update();
    }
    const int R = width() - 1;
    const QPoint g = mapToGlobal(QPoint(R - 31, kTimelineRowHeight * row - m_verticalOffset + 2));
    m_opacityEditLayer = layer;

    RenameLineEdit* editor = openInlineEditor(
        QRect(g, QPoint(g.x() + 25, g.y() + 23)), QString::number(layerFxOpacityPercent(layer)),
        &ATLayerPanel::cancelOpacityValueEdit, &ATLayerPanel::commitOpacityValueEdit);
    editor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    editor->setValidator(new QIntValidator(0, 100, editor));
    update();
}

void ATLayerPanel::cancelOpacityValueEdit()
{
    m_opacityEditLayer = -1;
}

void ATLayerPanel::commitOpacityValueEdit()
{
    if (!m_inlineEditor || m_opacityEditLayer < 0)
        return;
    bool valid = false;
    const int number = m_inlineEditor->text().trimmed().toInt(&valid, 10);
    // The editor opens on the percent shown, which is rounded: closed untouched it must not write
    // that rounded value as a key.
    const bool typed = m_inlineEditor->isModified();
    const int layer = m_opacityEditLayer;
    releaseInlineEditor();
    m_opacityEditLayer = -1;
    if (valid && typed)
        Director::instance().layerFxOpacitySet(layer, std::clamp(number, 0, 100) / 100.0, false);
    update();
}
