// The segment behaviour, clipping, dynamics and look rows: what Director's refresh shows in them,
// the pick of a clip target on the canvas, the scene-context row of clip editing and the
// "Adjust Handles" dialog.
#include "panels/properties.h"

#include "director/core/canvas_pick_signals.h"
#include "director/core/commands.h"
#include "director/core/director.h"
#include "panels/shortcut_store.h"
#include "widgets/image_handles_dialog.h"
#include "widgets/segmented_toggle.h"
#include "widgets/slider_edit.h"
#include "widgets/title_trailing_group_box.h"
#include "widgets/xy_pad_widget.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QSignalBlocker>

#include <algorithm>
#include <cmath>

namespace {

// A check box, button or checkable group, set without raising its signal.
template <typename Checkable> void showChecked(Checkable* box, bool on)
{
    // A null box is accepted here, so the update methods below can pass a row's pointer on without
    // a check of their own.
    if (!box)
        return;
    // Without the blocker a refresh would act like a click: showing clipToParentBox as off, for
    // one, would run its toggled handler and end a running pick.
    const QSignalBlocker blocker(box);
    box->setChecked(on);
}

void showToggleIndex(SegmentedToggle* toggle, int index)
{
    // As in showChecked, a null toggle is skipped.
    if (!toggle)
        return;
    const QSignalBlocker blocker(toggle);
    toggle->setCurrentIndex(index);
}

QString segmentItemText(int id)
{
    return Properties::tr("Segment %1").arg(id);
}

// Finds a row by the id stored as its item data, not by its text, and returns -1 when there is
// none. The "Ancestor" row carries -1 as its id, so looking up -1 there finds row 0.
int itemWithId(const QComboBox* box, int id)
{
    for (int i = 0; i < box->count(); ++i)
        if (box->itemData(i).toInt() == id)
            return i;
    return -1;
}

} // namespace

// Static and smart lock each other out: showing one as on disables the other's box but leaves its
// check mark alone.
void Properties::updateStatic(bool on)
{
    showChecked(c.staticBox, on);
    if (c.smartBox)
        c.smartBox->setEnabled(!on);
}

// The mirror of updateStatic. Each of the two methods sets its own check mark and the other box's
// enabled state, so they can run in either order.
void Properties::updateSmart(bool on)
{
    showChecked(c.smartBox, on);
    if (c.staticBox)
        c.staticBox->setEnabled(!on);
}

void Properties::updateAnchor(bool on)
{
    showChecked(c.anchorBox, on);
}

void Properties::updateFixedAngle(bool on)
{
    showChecked(c.fixedAngleBox, on);
}

void Properties::updateDontRotateChildren(bool on)
{
    showChecked(c.dontRotateChildrenBox, on);
}

void Properties::updateStretch(bool on)
{
    showChecked(c.stretchBox, on);
}

void Properties::updateDrawOver(bool on)
{
    showChecked(c.drawOverBox, on);
}

// The bend value can be edited only while rubber is on; updateRubberBend still shows the value
// when it is off.
void Properties::updateRubber(bool on)
{
    showChecked(c.rubberBox, on);
    if (c.rubberBend)
        c.rubberBend->setEnabled(on);
}

void Properties::updateRubberBend(double value)
{
    if (!c.rubberBend)
        return;
    const QSignalBlocker blocker(c.rubberBend);
    c.rubberBend->setValue(value);
}

// The mask rows matter only to a segment that clips its children, so they appear and disappear
// with that flag.
void Properties::updateClipsChildren(bool on)
{
    showChecked(c.clipsChildrenBox, on);
    if (c.clipMaskRow)
        c.clipMaskRow->setVisible(on);
    if (c.clipMaskOnlyBox)
        c.clipMaskOnlyBox->setVisible(on);
}

void Properties::updateClipMaskOnly(bool on)
{
    showChecked(c.clipMaskOnlyBox, on);
}

void Properties::updateIgnoreFillOnly(bool on)
{
    showChecked(c.ignoreFillOnlyBox, on);
}

void Properties::updateClipMaskMode(int mode)
{
    // Any mode other than 1 falls back to the first button.
    showToggleIndex(c.clipMaskMode, mode == 1 ? 1 : 0);
}

void Properties::updateCapStyle(int style)
{
    // The style is held to the three buttons: -1 shows button 0 and 7 shows button 2.
    showToggleIndex(c.capStyle, std::clamp(style, 0, 2));
}

void Properties::updateSegmentBendMode(bool bendy)
{
    showToggleIndex(c.bendStyle, bendy ? 1 : 0);
}

void Properties::updateFlippedV(bool on)
{
    showChecked(c.flipV, on);
}

void Properties::updateFlippedH(bool on)
{
    showChecked(c.flipH, on);
}

// Refreshes the clipping rows for one segment and rebuilds the target list from its figure. It
// also records which segment the panel now shows, which the pick handlers rely on.
void Properties::updateClipToParent(bool clip, int target, const Figure& figure, int segmentId)
{
    showChecked(c.clipToParentBox, clip);
    if (c.clipTargetRow)
        c.clipTargetRow->setVisible(clip);
    if (c.ignoreFillOnlyBox)
        c.ignoreFillOnlyBox->setVisible(clip);
    // Stored ahead of the early return for a missing target box, so the ids are current even then.
    m_clipOwnSegment = segmentId;
    m_clipOwnFigure = figure.id;
    // A pick started for another segment would give its target to this one.
    if (m_clipPickOwner && *m_clipPickOwner != std::pair(figure.id, segmentId))
        cancelClipWindowPickFromPanel();
    if (!c.clipTarget)
        return;
    // Clearing and refilling move the current row, and each move would otherwise be reported as a
    // new target chosen by the user.
    const QSignalBlocker blocker(c.clipTarget);
    c.clipTarget->clear();
    // Row 0 stands for no particular segment, hence the id -1, which no segment row can be
    // mistaken for.
    c.clipTarget->addItem(tr("Ancestor"), -1);
    for (const Segment& segment : figure.segments)
        if (!segment.polyfillMarker && segment.id != segmentId)
            c.clipTarget->addItem(segmentItemText(segment.id), segment.id);
    // A target no longer in the figure stays selectable.
    if (target >= 0 && itemWithId(c.clipTarget, target) < 0)
        c.clipTarget->addItem(segmentItemText(target), target);
    // With segments 1, 2 and 3 and the panel on 2, the rows are Ancestor, Segment 1 and Segment 3;
    // target 3 selects row 2. A negative target without a row, such as -2, gives -1 from the
    // lookup and is raised to row 0.
    c.clipTarget->setCurrentIndex(std::max(0, itemWithId(c.clipTarget, target)));
}

void Properties::clipWindowPickClicked()
{
    ViewerLink* canvas = Director::instance().viewer;
    if (!canvas)
        return;
    // Connected at the click, because the canvas is reached through Director and may be absent
    // earlier. The unique flag keeps repeated clicks from stacking connections, which would handle
    // one pick several times.
    connect(&canvas->pickSignals(), &CanvasPickSignals::clipWindowPickFinished, this,
            &Properties::onClipWindowPickFinished, Qt::UniqueConnection);
    connect(&canvas->pickSignals(), &CanvasPickSignals::clipWindowPicked, this,
            &Properties::onClipWindowPicked, Qt::UniqueConnection);
    // The owner and the button text are set after this call. Should starting raise the finished
    // signal for an earlier pick, that handler's reset comes first and does not wipe the new
    // pick's state.
    canvas->startClipWindowPick(m_clipOwnSegment);
    m_clipPickOwner = std::pair(m_clipOwnFigure, m_clipOwnSegment);
    if (c.clipPick)
        c.clipPick->setText(tr("Picking…"));
}

// Takes the segment picked on the canvas as the clip target. A negative id and the segment's own
// id are ignored, since a segment cannot be clipped by itself.
void Properties::onClipWindowPicked(int segmentId)
{
    if (!c.clipTarget || segmentId < 0 || segmentId == m_clipOwnSegment)
        return;
    // A page without the clipping rows has no segment for the target.
    if (c.clipping && c.clipping->isHidden())
        return;
    // The list may lack the picked segment, as updateClipToParent leaves some out; a row is added
    // so that it can be selected.
    if (itemWithId(c.clipTarget, segmentId) < 0)
        c.clipTarget->addItem(segmentItemText(segmentId), segmentId);
    const int at = itemWithId(c.clipTarget, segmentId);
    // A combo box raises no change signal when its current row is set again, so that case is
    // reported by hand. Otherwise the row change does the reporting, which is why no signal
    // blocker is used here.
    if (at == c.clipTarget->currentIndex())
        emit clipTargetChangedSignal(segmentId);
    else
        c.clipTarget->setCurrentIndex(at);
}

// Runs both from the canvas signal and directly from cancelClipWindowPickFromPanel. A second run
// in a row changes nothing.
void Properties::onClipWindowPickFinished()
{
    m_clipPickOwner.reset();
    if (c.clipPick)
        c.clipPick->setText(tr("Pick"));
}

void Properties::cancelClipWindowPickFromPanel()
{
    if (Director::instance().viewer)
        Director::instance().viewer->cancelClipWindowPick();
    // Called directly as well, so the button and the owner are reset even when there is no canvas
    // to raise the finished signal.
    onClipWindowPickFinished();
}

// ---- dynamics and look -------------------------------------------------------------------------

// The preview button is always live: the dynamics preview needs nothing the command's own state
// could lack, and a button greyed by another control's state would not say why.
void Properties::syncLiveDynamicsPreviewToolTip()
{
    if (!c.livePreview)
        return;
    QAction* command = Commands::instance().getActionById(QStringLiteral("toggle_live_dynamics"));
    c.livePreview->setEnabled(true);
    const QString base = tr("Move the figure on the stage to test these settings. Does not "
                            "change keys. Escape turns it off.");
    // The tool tip is built anew on each call from the command's action, so it follows a changed
    // shortcut at the next refresh.
    c.livePreview->setToolTip(ShortcutStore::formatToolTipWithShortcut(base, command));
}

void Properties::updateLiveDynamicsEnabled(bool on)
{
    if (!c.livePreview)
        return;
    showChecked(c.livePreview, on);
    syncLiveDynamicsPreviewToolTip();
}

void Properties::updateDynamics(bool on, double weight, double tension, double damping)
{
    // Without the dynamics group nothing below runs, the preview button's refresh included.
    if (!c.dynamics)
        return;
    showChecked(c.dynamics, on);
    const std::pair<SliderEdit*, double> values[] = {
        {c.dynamicsWeight, weight}, {c.dynamicsTension, tension}, {c.dynamicsDamping, damping}};
    for (const auto& [slider, value] : values) {
        if (!slider)
            continue;
        // One blocker per slider, released at the end of each pass; a missing slider is skipped
        // without holding up the others.
        const QSignalBlocker blocker(slider);
        slider->setValue(value);
    }
    // The preview state belongs to Director, not to the segment, so it is read there instead of
    // being passed in.
    updateLiveDynamicsEnabled(Director::instance().liveDynamicsActive);
}

void Properties::updateLookTarget(bool visible, bool checked)
{
    if (!c.lookTarget)
        return;
    // The check mark is set even when the box is about to be hidden, so it is right once the box
    // is shown again.
    showChecked(c.lookTarget, checked);
    c.lookTarget->setVisible(visible);
}

// Gives the pad the proportions of the range: the longer side is 72 and the shorter one follows,
// but not below 28. Half sizes 200 by 100 give 72 by 36, 50 by 100 give 36 by 72, and 400 by 100
// would give a height of 18, raised to 28.
QSize Properties::lookPadSize(double halfWidth, double halfHeight)
{
    // The floor of 1 keeps the ratio finite when a side is zero or negative.
    const double w = std::max(1.0, halfWidth);
    const double h = std::max(1.0, halfHeight);
    const double ratio = w / h;
    if (ratio >= 1.0)
        return QSize(72, std::max(28, static_cast<int>(std::floor(72.0 / ratio + 0.5))));
    return QSize(std::max(28, static_cast<int>(std::lround(72.0 * ratio))), 72);
}

// Call this after refreshMorphRows or hideMorphRows: it reads the flag they set, and both can hide
// the group that the pad needs visible.
void Properties::updateLookPad(bool visible, const QPointF& offset, double halfWidth,
                               double halfHeight)
{
    if (!c.lookPad)
        return;
    // The same floor as in lookPadSize, so the range from -w to w is not empty for a flat or
    // missing size.
    const double w = std::max(1.0, halfWidth);
    const double h = std::max(1.0, halfHeight);
    {
        const QSignalBlocker blocker(c.lookPad);
        // The limits go in before the value, so the offset is not set against those of an earlier
        // selection.
        c.lookPad->setRangeX(-w, w);
        c.lookPad->setRangeY(-h, h);
        c.lookPad->setPadSize(lookPadSize(w, h));
        // The pad's vertical axis points up, the canvas's down.
        c.lookPad->setValue(offset.x(), -offset.y());
        c.lookPad->setVisible(visible);
    }
    if (!c.morphs)
        return;
    // Without morph rows in use (none, or the Morphs panel shows the channels) the group holds
    // the pad alone, titled after it: rows built for an earlier selection stay out of sight.
    const bool padAlone = !m_morphRowsActive;
    if (visible) {
        if (padAlone) {
            for (const MorphRow& row : m_morphRows)
                row.widget->hide();
            c.morphMore->hide();
            // refreshMorphRows puts the "Morphs" title back once it has rows to show.
            c.morphs->setBaseTitle(tr("Look"));
        }
        c.morphs->show();
    } else if (padAlone) {
        // Hidden only when the pad was the sole content; active morph rows keep the group on
        // screen without the pad.
        c.morphs->hide();
    }
}

// ---- clip editing and image handles -----------------------------------------------------------

void Properties::connectBehaviourRows()
{
    // Call once, after the rows are built. The connections are not unique, so a second call would
    // make one click open the handles dialog twice.
    connect(c.clipPick, &QPushButton::clicked, this, &Properties::clipWindowPickClicked);
    // Unticking the box hides the pick row, so a pick left running would have no visible button to
    // show it.
    connect(c.clipToParentBox, &QCheckBox::toggled, this, [this](bool on) {
        if (!on)
            cancelClipWindowPickFromPanel();
    });
    connect(c.showSceneContext, &QCheckBox::toggled, this, [this](bool on) {
        Director::instance().setShowClipEditSceneContext(on);
        c.sceneContextOpacity->setEnabled(on);
    });
    connect(c.sceneContextOpacity, &SliderEdit::valueChanged, this, [](double value, bool) {
        // The fraction is cut off, so 40.9 is stored as 40. The drag flag is ignored, which lets
        // the scene follow the slider while it moves.
        Director::instance().setClipEditSceneContextOpacity(static_cast<int>(value));
    });
    connect(c.adjustHandles, &QPushButton::clicked, this, &Properties::openAdjustHandlesDialog);
}

void Properties::setImageHandlesDialogRunner(ImageHandlesDialogRunner runner)
{
    // A stored runner stands in for the modal dialog; storing an empty one brings the dialog back.
    m_imageHandlesRunner = std::move(runner);
}

void Properties::openAdjustHandlesDialog()
{
    QPixmap picture;
    QPointF start;
    QPointF end;
    // Fills the picture and both handles; false means there is nothing to edit and no dialog
    // opens.
    if (!Director::instance().getSelectedImageSegmentHandleData(picture, start, end))
        return;
    // The runner or the dialog overwrites start and end, so the shown positions are copied for the
    // comparison at the end.
    const QPointF shownStart = start;
    const QPointF shownEnd = end;
    bool accepted = false;
    if (m_imageHandlesRunner) {
        accepted = m_imageHandlesRunner(picture, start, end);
    } else {
        ImageHandlesDialog dialog(picture, start, end, this);
        accepted = dialog.exec() == QDialog::Accepted;
        // Read back even after a cancel; the accepted flag keeps those values from being sent.
        start = dialog.getStartHandle();
        end = dialog.getEndHandle();
    }
    // Saved with the handles where they were shown, the segment is as it was: no undo step and
    // no unsaved change.
    if (accepted && (start != shownStart || end != shownEnd))
        emit imageHandlesChangedSignal(start, end);
}
