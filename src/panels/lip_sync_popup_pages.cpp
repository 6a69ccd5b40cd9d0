// The Mouth window filling itself for its target each time it is shown, the rules for which page
// and controls show, and putting the motion-capture mouth back on Cancel.
#include "panels/lip_sync_popup.h"

#include "director/core/director.h"
#include "director/motion/motion_queries.h"
#include "face/generated_mouth.h"
#include "face/lip_sync_tables.h"
#include "face/mouth_setup_rules.h"
#include "model/group.h"
#include "motion/motion_binding.h"
#include "panels/create_mouth_dialog.h"
#include "widgets/gamepad_combo.h"
#include "widgets/mouth_key_capture.h"
#include "widgets/mouth_look_widgets.h"
#include "widgets/mouth_shape_slots.h"
#include "widgets/slider_edit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// The combo's item with that data, when found and past the first; else the first.
void showItemWithData(QComboBox* combo, int data)
{
    // With the signals blocked, showing a stored value does not run the slots connected to the
    // combo, so loading a setting never writes it back.
    const QSignalBlocker block(combo);
    const int at = combo->findData(data);
    combo->setCurrentIndex(at > 0 ? at : 0);
}

// Taking an item out of a layout does not delete its widget, so both are deleted here, the widget
// first because it is reached through the item. takeAt(0) returns null once the grid is empty,
// which ends the loop. The deletion is immediate, so a pointer kept to a tile's child dangles
// afterwards.
void clearGrid(QGridLayout* grid)
{
    while (QLayoutItem* item = grid->takeAt(0)) {
        delete item->widget();
        delete item;
    }
}

// What the Thickness slider's double-click restores for each style: the style's own default, as
// in Create Mouth.
double thicknessResetFor(int style)
{
    // A number outside 0 to 10 is pulled to the nearest end: 12 reads as 10, and -3 reads as 0 and
    // so gets 1.1.
    const int s = std::clamp(style, 0, 10);
    return s >= 1 ? defaultGeneratedMouthLook(s).thickness : 1.1;
}

// A free function has no tr of its own, so the text is looked up in the translation context of
// LipSyncPopup.
QString noSoundText()
{
    return LipSyncPopup::tr("No sounds cover the current frame or start later in the scene.");
}

} // namespace

// Works in two modes set by m_forSelection: a mouth for the selected segment, or the live
// motion-capture mouth. The order matters: the target and start frame come first, then the sound
// list, the stored setup, the tiles that depend on the chosen shape set, and last the page rules,
// which read all of these.
void LipSyncPopup::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The playhead, not the active layer's key: between keys the key lies before the playhead,
    // and the sounds and keys would start there.
    m_startFrame = m_director.playhead;
    // Selection mode resolves the target from the selection, the other mode asks for the motion
    // mouth's target. The frame count, tiles and stored setup below all follow from this one
    // value.
    m_mouthTarget =
        m_forSelection ? m_director.resolveCaddyTarget() : m_director.mouthCaddyTarget();
    // Cleared before anything else is known, so a Cancel in selection mode, or with no valid
    // target, finds no snapshot and changes nothing.
    m_motionSnapshotValid = false;
    if (m_mouthTarget.valid) {
        m_frameCount = m_mouthTarget.count;
        // A selected segment with no frames counts as no target. The motion mouth accepts a valid
        // target even when its count is 0, so later code still has to guard against an empty frame
        // range.
        m_hasFrameTarget = m_forSelection ? m_mouthTarget.count > 0 : true;
        if (!m_forSelection) {
            // The group flag and id are kept apart from m_mouthTarget, so that revertMotionSetup
            // writes to the mouth the snapshot was taken from.
            m_snapshotImageGroup = m_mouthTarget.isImageGroup;
            m_snapshotClipId = m_mouthTarget.targetId;
            m_snapshotSetup = m_director.mouthSetupFor(m_snapshotImageGroup, m_snapshotClipId);
            // The binding may be null. The saved values then fall back to off, 0 or empty lists,
            // and Cancel restores those.
            const MotionBinding* binding = motionBinding(m_director);
            m_savedTracksLips = binding && binding->mouthLips;
            m_savedLipStyle = binding ? binding->mouthLipStyle : 0;
            m_savedOpenClosed = binding && binding->mouthOpenClosed;
            m_savedOpenButton = binding ? binding->mouthOpenButton : 0;
            m_savedMouthButtons = binding ? binding->mouthButtons : std::vector<MotionMouthButton>();
            m_savedMouthKeys = binding ? binding->mouthKeys : std::vector<MotionMouthKey>();
            m_savedFrameKeys = binding ? binding->frameKeys : std::vector<MotionFrameKey>();
            // Set last, once each saved field holds a value for this showing.
            m_motionSnapshotValid = true;
        }
    } else {
        m_hasFrameTarget = false;
        m_frameCount = 0;
    }
    m_pages->forSelection = m_forSelection;
    // Needs m_startFrame from above. The number of sounds listed here later decides whether Apply
    // and Play are enabled.
    refreshSoundList();

    // While these flags are up, handlers that test m_updating, such as commitMouthLook and the
    // Open button's combo, return without storing anything. They stay up until the last tile is
    // built.
    m_updating = true;
    m_pages->syncing = true;
    loadSetup();
    // A drawn mouth needs no frames of its own. loadSetup returns early without a frame target, so
    // this case picks the drawn page and its style itself.
    if (m_forSelection && !m_hasFrameTarget && m_director.lipSyncMouthTarget(nullptr, nullptr)) {
        m_pages->restorePage(2);
        if (const MotionBinding* binding = motionBinding(m_director))
            showItemWithData(m_styleCombo, binding->mouthLipStyle);
    }
    // Runs after the style combo has its final value, and also covers the case where loadSetup
    // returned before reaching its own call.
    syncMouthLookControls();
    m_shapeSlots->holdThumbnails();
    // Order matters here: the rebuild guesses drawings from file names, then applySavedPhonemes
    // puts the stored choices over those guesses. The other way round, the guesses could replace
    // what the user had set.
    rebuildShapeSlots();
    applySavedPhonemes();
    m_shapeSlots->releaseThumbnails();
    rebuildCustomSlots();
    m_updating = false;
    m_pages->syncing = false;
    syncPagesState();
    refreshPages();
    updateApplyEnabled();
}

// Gives the first reason Apply cannot run, or an empty string when there is none. The checks go
// from target to sounds to Rhubarb, so with both a segment and a sound lacking, the segment is
// named. In motion mode the result is always empty, and updateApplyEnabled looks at the target
// instead.
QString LipSyncPopup::applyBlocker() const
{
    if (!m_forSelection)
        return QString();
    // Page 2 draws its own mouth and needs a segment to draw on. The other pages need a target
    // with frames to switch between.
    if (page() == 2 ? !m_director.lipSyncMouthTarget(nullptr, nullptr) : !m_hasFrameTarget)
        return page() == 2 ? tr("Select the segment the mouth should be drawn on.")
                           : tr("Select a segment that has images or a movie clip.");
    if (m_soundCombo->count() == 0)
        return noSoundText();
    if (!ensureRhubarbAvailable())
        return tr("Rhubarb was not found next to the app. Place rhubarb (and its res folder) in a "
                  "“rhubarb” folder beside Vellumkin.");
    return QString();
}

// Picks the page and controls from the first case that fits: a stored setup, then a two-frame
// target, then the motion mode default. An unconfigured selection with, say, five frames fits
// none, so the page and picker stay as they were.
void LipSyncPopup::loadSetup()
{
    if (!m_hasFrameTarget)
        return;
    const MouthSetup setup = storedSetup();
    if (setup.configured) {
        // Kinds other than Morph open page 0. The Phonemes picker is for Cues alone, and any other
        // kind gets Custom.
        m_pages->restorePage(setup.kind == MouthSetupKind::Morph ? 1 : 0);
        m_pages->restorePicker(setup.kind != MouthSetupKind::Cues ? MouthSetupPicker::Custom
                                                                  : MouthSetupPicker::Phonemes);
        showItemWithData(m_shapeSetCombo, setup.shapeSet);
    } else if (m_frameCount == 2) {
        // Two frames with nothing stored are taken as a closed and an open drawing, so the set
        // starts at OpenClosed.
        m_pages->restorePage(0);
        m_pages->restorePicker(MouthSetupPicker::Phonemes);
        showItemWithData(m_shapeSetCombo, OpenClosed);
    } else if (!m_forSelection) {
        m_pages->restorePage(0);
        m_pages->restorePicker(MouthSetupPicker::Custom);
    }
    // Comes after the choice above on purpose: when the binding has mouthLips on, page 2 wins over
    // the page the stored setup would show.
    if (!m_forSelection) {
        if (const MotionBinding* binding = motionBinding(m_director)) {
            showItemWithData(m_styleCombo, binding->mouthLipStyle);
            if (binding->mouthLips)
                m_pages->restorePage(2);
        }
    }

    {
        // Clearing and refilling both move the current index, and the block keeps those passing
        // values from reaching the channel combo's slots.
        const QSignalBlocker block(m_channelCombo);
        m_channelCombo->clear();
        // Image groups are not looked up, so they get -1 and an empty list, as does a group that
        // is not found.
        const int at =
            m_mouthTarget.isImageGroup ? -1 : m_director.getGroupPosition(m_mouthTarget.targetId);
        if (at >= 0) {
            QStringList names;
            // A channel may appear on some keyframes and not on others, so all layers and frames
            // are searched. A name met twice is added once, and the list keeps the order of first
            // meeting.
            for (const Layer& layer : m_director.groups[std::size_t(at)].layers) {
                for (const auto& [key, frame] : layer.frames) {
                    for (const MorphChannel& channel : frame.morphChannels) {
                        if (!names.contains(channel.name))
                            names.append(channel.name);
                    }
                }
            }
            m_channelCombo->addItems(names);
        }
        // The stored name has to match exactly, letter case included. If the channel is gone, the
        // combo stays on the item addItems left current.
        if (!setup.morphChannel.isEmpty()) {
            const int found = m_channelCombo->findText(setup.morphChannel,
                                                       Qt::MatchExactly | Qt::MatchCaseSensitive);
            if (found >= 0)
                m_channelCombo->setCurrentIndex(found);
        }
    }
    // An unconfigured target with two frames shows OpenClosed. With five frames, or once
    // configured, the set held in the setup is shown.
    showItemWithData(m_morphSetCombo,
                     !setup.configured && m_frameCount == 2 ? int(OpenClosed) : setup.shapeSet);
    // The set combo was changed with its signals blocked, so the stops are rebuilt by a direct
    // call.
    rebuildMorphStops();
    syncMouthLookControls();
}

// Lists the sounds eligible from m_startFrame on, with the sound's id as the item's data. An empty
// list is a normal result that applyBlocker turns into a message.
void LipSyncPopup::refreshSoundList()
{
    const QSignalBlocker block(m_soundCombo);
    m_soundCombo->clear();
    for (const int id : m_director.lipSyncEligibleSoundStarts(m_startFrame)) {
        QString name = m_director.soundClipDisplayName(id);
        if (name.isEmpty())
            name = tr("Sound");
        const SoundClip* clip = m_director.soundClipById(id);
        // Frames count from 0 inside and from 1 on screen, so a clip starting at 0 reads "frame
        // 1". Both values go through one arg call, so a sound name that contains "%2" is not
        // filled in by the frame number.
        m_soundCombo->addItem(
            tr("%1  (frame %2)").arg(name, QString::number(clip ? clip->start + 1 : 1)), id);
    }
}

// Builds tiles for the set the combo shows now, so that combo must be set beforehand. Stored
// drawings are not applied here; applySavedPhonemes does that afterwards.
void LipSyncPopup::rebuildShapeSlots()
{
    const int set = m_shapeSetCombo->currentData().toInt();
    m_shapeSlots->holdThumbnails();
    m_shapeSlots->setTarget(m_hasFrameTarget, m_frameCount);
    m_shapeSlots->rebuildShapeSlots(shapeKeysForSet(set), shapeNamesForSet(set), m_forSelection);
    // In motion mode the "open" tile also carries a combo for the gamepad button that holds the
    // mouth open. Sets without that key get no such combo.
    if (!m_forSelection) {
        const QList<MouthShapeSlots::ShapeSlot>& tiles = m_shapeSlots->shapeSlots();
        for (int i = 0; i < tiles.size(); ++i) {
            if (tiles.at(i).key != QStringLiteral("open"))
                continue;
            auto* combo = new QComboBox;
            fillGamepadCombo(combo, 7);
            combo->setToolTip(tr("Holds the open drawing while pressed. Release shows Closed."));
            const MotionBinding* binding = motionBinding(m_director);
            // The stored button is shown before the slot is connected, so building the tile does
            // not count as a choice by the user.
            showItemWithData(combo, binding ? binding->mouthOpenButton : 0);
            connect(combo, &QComboBox::currentIndexChanged, this, [this, combo] {
                if (!m_updating)
                    setMotionMouthOpenButton(m_director, combo->currentData().toInt());
            });
            m_shapeSlots->setSlotExtra(i, combo);
        }
    }
    // One name per frame, in frame order, so a name's place in the list is the frame index it can
    // be mapped to.
    if (m_hasFrameTarget) {
        QStringList names;
        for (int i = 0; i < m_frameCount; ++i)
            names.append(m_director.lipSyncFrameSourceName(m_mouthTarget, i));
        m_shapeSlots->applyFilenameShapeMapping(names);
    }
    m_shapeSlots->releaseThumbnails();
}

// Lays the stored cue drawings over the tiles. With no configured setup or no cues it returns, and
// the mapping made from file names stands.
void LipSyncPopup::applySavedPhonemes()
{
    if (!m_hasFrameTarget)
        return;
    const MouthSetup setup = storedSetup();
    if (!setup.configured || setup.cueFrames.empty())
        return;
    for (MouthShapeSlots::ShapeSlot& slot : m_shapeSlots->shapeSlots()) {
        // A key with no entry, or with a negative one, leaves the slot as it was. A saved index
        // past the end is pulled back: 7 on a target that now has five frames becomes 4. The count
        // is tested first because std::clamp must not get an upper bound of -1 under a lower bound
        // of 0.
        const auto found = setup.cueFrames.find(slot.key);
        if (found != setup.cueFrames.end() && found->second >= 0)
            slot.index = m_frameCount <= 0 ? 0 : std::clamp(found->second, 0, m_frameCount - 1);
    }
    // The indexes were written straight into the slots, so the pictures have to be refreshed
    // separately.
    m_shapeSlots->refreshSlotThumbnails();
}

// Makes one tile per frame, in frame order. Entry i of m_roleCombos, and in motion mode of
// m_keyButtons, therefore belongs to frame i, and refreshMouthKeyLabels relies on that.
void LipSyncPopup::rebuildCustomSlots()
{
    // A running key capture holds the frame index, not a tile, so it goes on across the rebuild.
    clearGrid(m_customGrid);
    // clearGrid has just deleted the widgets these lists point to, so both are emptied before any
    // early return.
    m_roleCombos.clear();
    m_keyButtons.clear();
    if (!m_hasFrameTarget || m_frameCount <= 0)
        return;
    const MouthSetup setup = storedSetup();
    // At most four columns, fewer for a smaller target. With six frames, index 5 lands in row 5 /
    // 4 = 1 and column 5 % 4 = 1. The early return above keeps the divisor from being 0.
    const int columns = std::min(m_frameCount, 4);
    for (int i = 0; i < m_frameCount; ++i) {
        auto* tile = new QWidget(m_customArea);
        auto* layout = new QVBoxLayout(tile);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* thumb = new QLabel(tile);
        thumb->setFixedSize(112, 112);
        thumb->setPixmap(m_director.lipSyncThumbnail(m_mouthTarget, i, QSize(112, 112)));
        layout->addWidget(thumb, 0, Qt::AlignHCenter);
        layout->addWidget(new QLabel(tr("Frame %1").arg(i + 1), tile));
        auto* combo = new QComboBox(tile);
        // The role is the entry's index; the English name rides along as its key.
        for (const QString& role : mouthRoleNames())
            combo->addItem(tr(role.toLatin1().constData()), role);
        // Set before the connect below, so filling in the stored role does not call onRoleChanged.
        combo->setCurrentIndex(std::clamp(setup.roleAt(i), 0, 5));
        connect(combo, &QComboBox::currentIndexChanged, this,
                [this, i](int role) { onRoleChanged(i, role); });
        layout->addWidget(combo);
        m_roleCombos.append(combo);
        if (!m_forSelection) {
            auto* key = new QToolButton(tile);
            key->setText(tr("Key"));
            key->setToolTip(tr("Press, then a key. Hold this key to show this frame. Escape "
                               "clears it."));
            // Any capture already running is ended before this frame's starts. The ellipsis goes
            // on last and marks the button that is waiting for a key.
            connect(key, &QToolButton::clicked, this, [this, i, key] {
                m_keyCapture->endCapture();
                m_keyCapture->startFrameCapture(i);
                key->setText(QStringLiteral("…"));
            });
            layout->addWidget(key);
            m_keyButtons.append(key);
        }
        m_customGrid->addWidget(tile, i / columns, i % columns, Qt::AlignTop);
    }
    // The buttons were made with a plain "Key" text; this puts the labels for the bound keys on
    // them.
    if (!m_forSelection)
        refreshMouthKeyLabels();
}

// Writes the bound key on the frame buttons and on the morph stop buttons. Code 0 stands for no
// binding or no match, and where several entries match, the first in the list is shown.
void LipSyncPopup::refreshMouthKeyLabels()
{
    const MotionBinding* binding = motionBinding(m_director);
    for (int i = 0; i < m_keyButtons.size(); ++i) {
        int code = 0;
        if (binding) {
            for (const MotionFrameKey& key : binding->frameKeys) {
                if (key.frame == i) {
                    code = key.key;
                    break;
                }
            }
        }
        m_keyButtons.at(i)->setText(mouthKeyLabel(code));
    }
    for (const MorphStopRow& row : std::as_const(m_morphStopRows)) {
        // Rows may come without a key button, and those are skipped.
        if (!row.keyButton)
            continue;
        int code = 0;
        if (binding) {
            for (const MotionMouthKey& key : binding->mouthKeys) {
                // Positions are floating-point numbers, so they are compared with a tolerance: 0.5
                // and 0.50005 count as the same stop, 0.5 and 0.5002 do not.
                if (std::abs(key.pos - row.position) < 1e-4) {
                    code = key.key;
                    break;
                }
            }
        }
        row.keyButton->setText(mouthKeyLabel(code));
    }
}

// Derives button states, visible areas and the hint from page(), picker() and the mode, so it has
// to run again after any of them changes. It leaves the enabled state of Apply to
// updateApplyEnabled.
void LipSyncPopup::refreshPages()
{
    const int p = page();
    const int k = picker();
    m_drawingsButton->setChecked(p == 0);
    m_morphButton->setChecked(p == 1);
    m_generatedButton->setChecked(p == 2);
    m_phonemesButton->setChecked(k == MouthSetupPicker::Phonemes);
    m_customButton->setChecked(k == MouthSetupPicker::Custom);
    m_generatedButton->show();
    // The picker matters on page 0 alone. On pages 1 and 2 both flags are false, whatever was
    // picked before.
    const bool phonemes = p == 0 && k == MouthSetupPicker::Phonemes;
    const bool custom = p == 0 && k == MouthSetupPicker::Custom;
    m_shapeSetRow->setVisible(p == 0);
    m_shapeSetCombo->setVisible(phonemes);
    m_phonemesBox->setVisible(phonemes);
    m_customArea->setVisible(custom);
    m_morphPage->setVisible(p == 1);
    m_morphSetCombo->setVisible(p == 1 && m_forSelection);
    m_generatedPage->setVisible(p == 2);
    m_soundArea->setVisible(m_forSelection);
    m_applyButton->show();
    m_cancelButton->setText(tr("Cancel"));
    m_cancelButton->setToolTip(
        m_forSelection ? QString()
                       : tr("Put the mouth back to how it was when this window opened."));

    const bool openClosed = m_shapeSetCombo->currentData().toInt() == OpenClosed;
    QString text;
    // The first matching case wins. The drawn mouth in selection mode is tested before the missing
    // frame target because it can work without frames; further down, the motion mode cases precede
    // the selection ones, which do not test the mode again.
    if (p == 2 && m_forSelection)
        text = tr("Apply draws this mouth on the selected segment for every frame of the sound. No "
                  "camera needed.");
    else if (!m_hasFrameTarget)
        text = tr("Choose a segment that has images or a clip.");
    else if (!m_forSelection && phonemes && openClosed)
        text = tr("Closed is the resting mouth. Open is the talking mouth. A button holds Open "
                  "while it is pressed.");
    else if (!m_forSelection && phonemes)
        text = tr("Choose the sounds you have. Off skips one, and the camera uses the closest "
                  "drawing. A wide mouth uses the open drawing.");
    else if (!m_forSelection && custom)
        text = tr("A missing shape uses the closest drawing. A wide mouth uses Open.");
    else if (!m_forSelection)
        text = tr("Follow and Record use this live.");
    else if (phonemes && openClosed)
        text = tr("Closed is the resting mouth. Open is every other sound.");
    else if (phonemes)
        text = tr("Off skips a sound. Apply uses the closest drawing you did set.");
    else if (custom)
        text = tr("A I uses Open. E uses Smile. O, U, and W Q use Round. M B P uses Closed. "
                  "Several sounds can share one drawing.");
    else if (p == 1 && openClosed)
        text = tr("Assign Closed and Open. Rest and M B P use Closed. Every other sound uses "
                  "Open.");
    else if (p == 1)
        text = tr("Assign each stop to a sound. A frame switches when the sound reaches that "
                  "stop. A drawing blends into it.");
    // Whatever keeps Apply off is said on every page, in place of the page's own hint, and in
    // Apply's tool tip.
    const QString blocker = applyBlocker();
    setStatus(blocker.isEmpty() ? text : blocker);
    m_applyButton->setToolTip(m_forSelection ? blocker
                                             : tr("Keep this mouth for Follow and Record."));
}

// Keeps the buttons in step with the target and the sound list. In motion mode Apply needs a
// target but no sound, and Play is off.
void LipSyncPopup::updateApplyEnabled()
{
    const bool sounds = m_soundCombo->count() > 0;
    if (!m_forSelection) {
        m_applyButton->setEnabled(m_hasFrameTarget);
        m_playButton->setEnabled(false);
        return;
    }
    // The same target test as in applyBlocker, so a disabled Apply and its tool tip give the same
    // reason. Change the two together.
    const bool target =
        page() == 2 ? m_director.lipSyncMouthTarget(nullptr, nullptr) : m_hasFrameTarget;
    // The Rhubarb check comes last, so this line skips it when the target or the sounds are
    // lacking.
    m_applyButton->setEnabled(target && sounds && ensureRhubarbAvailable());
    m_applyButton->setToolTip(applyBlocker());
    // Play needs a sound but neither a target nor Rhubarb.
    m_playButton->setEnabled(sounds);
}

// Style number that is always within 0 to 10, for looking up and storing looks. An item without
// data reads as 0.
int LipSyncPopup::shownStyle() const
{
    return std::clamp(m_styleCombo->currentData().toInt(), 0, 10);
}

// Loads the stored look of the shown style into the controls, and decides which rows that style
// offers. mouthLookFromControls is the way back, so a field added to one usually needs adding to
// the other.
void LipSyncPopup::syncMouthLookControls()
{
    // The combo and the slider are pointers that may still be null, and nothing can be loaded
    // before both exist.
    if (!m_styleCombo || !m_thickness)
        return;
    // The raw value v decides most row visibility, while the clamped s picks the look, so a value
    // outside the range still finds a valid style.
    const int v = m_styleCombo->currentData().toInt();
    const int s = shownStyle();
    const GeneratedMouthLook look = m_director.generatedMouthLook(GeneratedMouthStyle(s));
    // These six have no control that holds their value, so they are kept in members, and
    // mouthLookFromControls reads them from there.
    m_line = look.line;
    m_fill = look.fill;
    m_inside = look.inside;
    m_teeth = look.teeth;
    m_tongue = look.tongue;
    m_brush = look.brush;

    setLookRowShown(QStringLiteral("Inside"), v <= 0 || v == 7);
    setLookRowShown(QStringLiteral("Teeth"), v < 10);
    setLookRowShown(QStringLiteral("Tongue"), v < 9);
    // The number is a bit mask over styles: 382 = 2 + 4 + 8 + 16 + 32 + 64 + 256, so bits 1 to 6
    // and 8 are set. Style 6 gives 382 >> 6 = 5, which is odd, so the row is on; style 7 gives 2,
    // which is even, so it is off.
    setLookRowShown(QStringLiteral("Accents"), ((382 >> s) & 1) != 0);
    for (QWidget* widget : std::as_const(m_lookRowWidgets))
        widget->setVisible(v > 0);
    if (v > 0) {
        setLookRowShown(QStringLiteral("Upper lip"), v != 7);
        // True for styles 1 to 6 and 8. Style 9 keeps the Upper lip row but not this one.
        setLookRowShown(QStringLiteral("Taper"), v >= 1 && v <= 8 && v != 7);
        m_poseMeter->setVisible(!m_forSelection);
        m_cameraHint->setVisible(!m_forSelection);
    }

    // Sets both the double-click value and the current one. Blocking the signals keeps a
    // half-loaded set of sliders from being stored as the look.
    const auto setSlider = [](SliderEdit* slider, double reset, double value) {
        const QSignalBlocker block(slider);
        slider->setDefaultValue(reset);
        slider->setValue(value);
    };
    {
        const QSignalBlocker block(m_accentsBox);
        m_accentsBox->setChecked(look.accents);
    }
    setSlider(m_thickness, thicknessResetFor(s), look.thickness);
    setSlider(m_exaggerate, 1.0, look.exaggerate);
    setSlider(m_maxOpen, 1.0, look.maxOpen);
    setSlider(m_upperLip, 0.0, look.upperLift);
    setSlider(m_taper, 0.0, look.taper);
    setSlider(m_smirk, 1.0, look.smirk);
    setSlider(m_mood, 0.0, look.mood);
    showItemWithData(m_timingCombo, m_director.mouthHold());

    const MotionBinding* binding = motionBinding(m_director);
    const bool openClosed = binding && binding->mouthOpenClosed;
    {
        const QSignalBlocker block(m_openClosedBox);
        m_openClosedBox->setChecked(openClosed);
    }
    showItemWithData(m_openButtonCombo, binding ? binding->mouthOpenButton : 0);
    m_openButtonCombo->setVisible(openClosed && !m_forSelection);
    refreshMouthSwatches();
    // The preview is optional, so its pointer is tested here and in commitMouthLook.
    if (m_lookPreview)
        m_lookPreview->setLook(s, look, openClosed);
}

// Starts from the stored look, so that a field without a control here keeps its value when the
// result is written back.
GeneratedMouthLook LipSyncPopup::mouthLookFromControls() const
{
    GeneratedMouthLook look = m_director.generatedMouthLook(GeneratedMouthStyle(shownStyle()));
    look.thickness = m_thickness->getValue();
    look.line = m_line;
    look.fill = m_fill;
    look.inside = m_inside;
    look.teeth = m_teeth;
    look.tongue = m_tongue;
    look.brush = m_brush;
    look.exaggerate = m_exaggerate->getValue();
    look.maxOpen = m_maxOpen->getValue();
    look.upperLift = m_upperLip->getValue();
    look.taper = m_taper->getValue();
    look.accents = m_accentsBox->isChecked();
    look.smirk = m_smirk->getValue();
    look.mood = m_mood->getValue();
    return look;
}

// Stores the controls under the style now shown. After a style change, syncMouthLookControls must
// therefore run first, or the previous style's values would be stored under the new one.
void LipSyncPopup::commitMouthLook()
{
    if (m_updating)
        return;
    const GeneratedMouthLook look = mouthLookFromControls();
    m_director.setGeneratedMouthLook(GeneratedMouthStyle(shownStyle()), look);
    if (m_lookPreview)
        m_lookPreview->setLook(shownStyle(), look, m_openClosedBox->isChecked());
}

// Puts back the binding fields and the mouth setup saved by showEvent. It does nothing without a
// valid snapshot.
void LipSyncPopup::revertMotionSetup()
{
    if (!m_motionSnapshotValid)
        return;
    // Dropped before the restoring starts, so a second call, or one made while the setters run,
    // returns at once.
    m_motionSnapshotValid = false;
    m_director.setMouthLipStyle(GeneratedMouthStyle(m_savedLipStyle));
    m_director.setMouthTracksLips(m_savedTracksLips);
    setMotionMouthOpenClosed(m_director, m_savedOpenClosed);
    setMotionMouthOpenButton(m_director, m_savedOpenButton);
    restoreMotionMouthControls(m_director, m_savedMouthButtons, m_savedMouthKeys,
                               m_savedFrameKeys);
    // Compares against the setup as it stands now and writes only on a difference, so a Cancel
    // with nothing changed does not store the setup again.
    const MouthSetup now = m_director.mouthSetupFor(m_snapshotImageGroup, m_snapshotClipId);
    if (!mouthSetupsMatch(now, m_snapshotSetup))
        m_director.setMouthSetupFor(m_snapshotImageGroup, m_snapshotClipId, m_snapshotSetup);
}
