// The track area's context menu: the entries of the row and frame under the pointer, then the
// frame or marker commands shared with the other timeline views.
#include "timeline/at_track_content.h"

#include "director/core/commands.h"
#include "director/core/director.h"
#include "stopmotion/stop_motion_session.h"
#include "timeline/advanced_timeline.h"
#include "timeline/frame_command_menus.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>

#include <algorithm>

namespace {

// Whether the menu treats the row as a layer's: layer rows, layer effect rows and the rows of
// effects that are not the scene's.
bool trackMenuIsLayerRow(const TimelineRow& t)
{
    switch (t.kind) {
    case TimelineRowKind::Layer:
    case TimelineRowKind::LayerFx:
        return true;
    case TimelineRowKind::FxItem:
    case TimelineRowKind::FxProperty:
        return !t.item.isScene;
    default:
        return false;
    }
}

} // namespace

void ATTrackContent::contextMenuEvent(QContextMenuEvent* event)
{
    Director& d = *m_director;
    event->ignore();
    if (d.playing)
        return;
    // A right press while the left button drags a key, a clip or a range would open a menu that
    // takes the left release, leaving the drag's live edit in the scene with no undo step. A
    // left press held on a layer key, not yet moved far enough to drag, is such a gesture too:
    // its release would never come, and the key drag would stay armed.
    if ((m_dragMode != TrackDragMode::None && m_dragMode != TrackDragMode::Clicked) ||
        m_dragArmed) {
        event->accept();
        return;
    }
    const QPoint pos = event->pos();
    if (pos.y() < 0)
        return;
    const int frame = std::max(0, pos.x() / timelineFrameWidth());
    const TimelineRow t = timelineRowAt(pos.y() / kTimelineRowHeight, m_owner);
    if (t.kind == TimelineRowKind::None)
        return;
    const bool layerRow = trackMenuIsLayerRow(t);
    const int layer = layerRow ? t.layer : -1;

    m_highlightFrame = frame;
    const int previousLayer = d.activeLayer;
    if (!prepareFrameContextMenu(d, frame, layer))
        return;
    if (d.activeLayer != previousLayer) {
        update();
        emit activeLayerChanged();
    }

    QMenu menu(window());
    QAction* deleteClipChange = nullptr;
    QAction* deleteSound = nullptr;
    if (t.kind == TimelineRowKind::Layer && d.isClipOnlyDiamondAt(d.activeLayer, frame) &&
        d.selectClipOnlyDiamond(d.activeLayer, frame)) {
        deleteClipChange = menu.addAction(tr("Delete Clip Change"));
        menu.addSeparator();
    }
    if (t.kind == TimelineRowKind::SoundClip) {
        deleteSound = menu.addAction(tr("Delete Sound"));
        menu.addSeparator();
    }
    const bool soundRow =
        t.kind == TimelineRowKind::SoundClip ||
        (t.kind == TimelineRowKind::SceneSection && t.section == int(SceneSection::Sound));
    // The split command is the window's shared action: its state here is for this menu only, and
    // the menu only ever narrows it (a command greyed for good stays greyed here).
    QAction* split = nullptr;
    bool splitWasEnabled = false;
    if (layerRow) {
        appendFrameCommandMenuItems(&menu, d);
        appendCaptureCameraMenuItems(menu);
    } else if (soundRow) {
        split = Commands::instance().getActionById(QStringLiteral("split_audio"));
        if (split) {
            splitWasEnabled = split->isEnabled();
            split->setEnabled(splitWasEnabled && !d.soundClipsCoveringAbs(frame).empty());
            menu.addAction(split);
            menu.addSeparator();
        }
        appendMarkerMenuItems(&menu, d);
    } else {
        appendMarkerMenuItems(&menu, d);
    }

    QAction* chosen = execMenu(menu, event->globalPos());
    if (split)
        split->setEnabled(splitWasEnabled);
    if (chosen && chosen == deleteClipChange)
        d.deleteClipOnlyDiamond(d.activeLayer, frame);
    else if (chosen && chosen == deleteSound && t.soundClipId >= 0)
        d.deleteSoundClip(t.soundClipId);
    event->accept();
}

QAction* ATTrackContent::execMenu(QMenu& menu, const QPoint& globalPos)
{
    return menu.exec(globalPos);
}
