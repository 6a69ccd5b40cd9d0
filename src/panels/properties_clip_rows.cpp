// The "Background" and "Tweening" groups, the rows of an image or clip segment, the clip editing
// buttons, and the inline morph rows of a selected movie clip.
#include "panels/properties.h"
#include "widgets/user_number.h"

#include "director/properties/caddy_target.h"
#include "director/core/commands.h"
#include "director/core/director.h"
#include "model/interpolation_options.h"
#include "morph/morph_channel_names.h"
#include "panels/backgrounds.h"
#include "widgets/morph_stop_bar.h"
#include "widgets/slider_edit.h"
#include "widgets/title_trailing_group_box.h"
#include "widgets/xy_pad_widget.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

// ---- background -------------------------------------------------------------------------------

void Properties::showBackgrounds()
{
    // Made on first use and without a parent, so it opens as a window of its own and Qt does not
    // delete it along with this panel.
    if (!m_backgrounds)
        m_backgrounds = new Backgrounds(nullptr);
    m_backgrounds->show();
}

// Makes the library aware of a new picture without showing it.
void Properties::addBackground(const QString& path)
{
    // A library made now finds the new picture in its folder scan.
    if (m_backgrounds)
        m_backgrounds->importFile(path, true);
    else
        m_backgrounds = new Backgrounds(nullptr);
}

// ---- tweening ---------------------------------------------------------------------------------

void Properties::updateTweenFrames(int frames)
{
    // The blocker keeps a refresh from being taken for an edit of the frame count.
    const QSignalBlocker block(c.addFrames);
    c.addFrames->setValue(frames);
}

void Properties::updateInterpolationType(int code)
{
    const QSignalBlocker block(c.interpolation);
    // The code serves directly as the row number, so the entries must stand in the order of the
    // codes; the clamp deals with codes outside them.
    c.interpolation->setCurrentIndex(InterpolationOptions::clampTweenType(code));
}

void Properties::clearTweenGroupBox()
{
    m_framePageShown = false;
    c.tweening->hide();
}

// ---- image and clip segment rows --------------------------------------------------------------

void Properties::onIndexSliderChanged(double value, bool dragging)
{
    // 0 is "next"; the frames shown from 1 are stored from 0.
    const int shown = static_cast<int>(std::lround(value));
    // A slider value of 3 reads "Index: 3" and is sent as 2, while 0 reads "Index: Next" and is
    // sent as -1. Rounding comes first, so 2.6 counts as 3.
    c.indexLabel->setText(shown <= 0 ? tr("Index: Next") : tr("Index: %1").arg(shown));
    emit clipIndexChanged(shown <= 0 ? -1 : shown - 1, dragging);
}

void Properties::updateImageIndex(int index, int count)
{
    if (!c.index)
        return;
    // An index of -2 means no index row at all, unlike -1, which means "next". With fewer than two
    // frames there is nothing to choose between.
    if (index == -2 || count < 2) {
        c.indexLabel->hide();
        c.index->hide();
        return;
    }
    c.indexRow->show();
    c.indexLabel->show();
    c.index->show();
    {
        const QSignalBlocker block(c.index);
        // With 5 frames the slider runs from 0 to 5: stored index 4 sits at 5, and -1 sits at 0.
        // The range is set first so that the value fits the new count.
        c.index->setRange(0, count);
        c.index->setValue(index >= 0 ? index + 1 : 0);
    }
    // The label is written here because the slider's change signal is held back above.
    c.indexLabel->setText(index < 0 ? tr("Index: Next") : tr("Index: %1").arg(index + 1));
}

void Properties::updateBlendFrames(bool visible, bool checked)
{
    if (!c.blendFrames)
        return;
    const QSignalBlocker block(c.blendFrames);
    c.blendFrames->setChecked(checked);
    c.blendFrames->setVisible(visible);
}

// ---- clip editing -----------------------------------------------------------------------------

void Properties::showSounds(bool show)
{
    // A clip edit ended inside the character workspace is back on a part, which has no sound.
    syncSoundPanelAvailable(!show, Director::instance().characterWorkspaceActive);
    // These widgets belong to clip editing and take the opposite visibility of the sounds.
    QWidget* const clipEditing[] = {c.finishClipEdit, c.cancelClipEdit,   c.morphPanel,
                                    c.clipEditRow,    c.showSceneContext, c.sceneContextRow};
    for (QWidget* widget : clipEditing)
        widget->setVisible(!show);
    // The scene-context values below matter only while their rows are visible.
    if (show)
        return;
    const Director& d = Director::instance();
    {
        // Without the blockers, showing Director's values would run the handlers from
        // connectBehaviourRows and write them straight back.
        const QSignalBlocker block(c.showSceneContext);
        c.showSceneContext->setChecked(d.showClipEditSceneContext);
    }
    {
        const QSignalBlocker block(c.sceneContextOpacity);
        c.sceneContextOpacity->setValue(d.clipEditSceneContextOpacity);
    }
    // Set by hand, since the blocked toggle does not reach the handler that normally enables the
    // slider.
    c.sceneContextOpacity->setEnabled(d.showClipEditSceneContext);
}

// ---- inline morph rows ------------------------------------------------------------------------

void Properties::hideMorphRows()
{
    // The rows themselves are kept, so a later refresh with the same channel names can reuse them.
    // updateLookPad reads this flag to tell whether the pad has the group to itself.
    m_morphRowsActive = false;
    c.morphs->hide();
}

// Shows up to four morph channels of the selected clip. The row widgets are rebuilt only when the
// names change; ranges, stops and weights are refreshed on each run. Every early exit hides the
// group and clears the active flag.
void Properties::refreshMorphRows()
{
    Director& d = Director::instance();
    const auto hideGroup = [this] {
        m_morphRowsActive = false;
        c.morphs->hide();
    };
    // The open Morphs panel already shows the channels, so the inline copy gives way.
    if (d.morphsPanel && d.morphsPanel->isShown())
        return hideGroup();
    const Director::CaddyTarget target = d.resolveCaddyTarget();
    if (!target.valid || target.isImageGroup)
        return hideGroup();
    const int clipAt = d.getGroupPosition(target.targetId);
    if (clipAt < 0)
        return hideGroup();
    const Group& clip = d.groups[static_cast<std::size_t>(clipAt)];
    const QStringList all = morphChannelNames(clip);
    if (all.isEmpty())
        return hideGroup();
    const QStringList kept = all.mid(0, 4);

    // The comparison covers order as well as names. During a commit the old rows stay, even if the
    // names differ, because one of their bars is still delivering its signal; a later refresh then
    // rebuilds them.
    if (kept != m_morphShownNames && !m_morphCommitting) {
        auto* layout = static_cast<QVBoxLayout*>(c.morphs->layout());
        for (MorphRow& row : m_morphRows) {
            layout->removeWidget(row.widget);
            // Deletion waits for the event loop, so the row is hidden now to keep it from
            // lingering over the new ones.
            row.widget->hide();
            // Later: the row's own bar may be the one whose signal runs now.
            row.widget->deleteLater();
        }
        m_morphRows.clear();
        m_morphShownNames = kept;
        // New rows go right below the look pad: with the pad at 0 they take places 1, 2 and so on.
        // If the pad is not in this layout they start at the top.
        const int padAt = layout->indexOf(c.lookPad);
        int insertAt = padAt < 0 ? 0 : padAt + 1;
        for (const QString& name : kept) {
            MorphRow row;
            row.name = name;
            row.widget = new QWidget(c.morphs);
            auto* rowLayout = new QVBoxLayout(row.widget);
            rowLayout->setContentsMargins(0, 0, 0, 0);
            rowLayout->setSpacing(0);
            // Channel names are the user's text: shown as plain text, never as markup.
            row.label = new QLabel(name, row.widget);
            row.label->setTextFormat(Qt::PlainText);
            row.bar = new MorphStopBar(row.widget);
            row.bar->setHandlesVisible(false);
            row.bar->setArmed(true);
            rowLayout->addWidget(row.label);
            rowLayout->addWidget(row.bar);
            // The name is captured by value, so the handler does not depend on the MorphRow entry,
            // which is copied into the list and may move there.
            connect(row.bar, &MorphStopBar::valueChanged, this,
                    [this, name](double value, bool dragging) {
                        onInlineMorphWeightChanged(name, value, dragging);
                    });
            layout->insertWidget(insertAt++, row.widget);
            m_morphRows.push_back(row);
        }
    }

    const MorphWeightMap weights =
        d.getMorphWeightsAt(d.playhead, target.layer, target.figureId, target.segmentId);
    // Stops are gathered from every frame of every layer in the clip that has the channel. The
    // range is not merged: the last matching frame visited decides it, and 0 to 1 stands when none
    // matches.
    for (const MorphRow& row : m_morphRows) {
        double minimum = 0.0;
        double maximum = 1.0;
        std::vector<double> stops;
        for (const Layer& layer : clip.layers) {
            for (const auto& [key, frame] : layer.frames) {
                for (const MorphChannel& channel : frame.morphChannels) {
                    if (channel.name != row.name)
                        continue;
                    minimum = channel.minimum;
                    maximum = channel.maximum;
                    for (const MorphStop& stop : channel.stops)
                        stops.push_back(stop.position);
                    // Leaves only the channel loop, so one channel of this name counts per frame
                    // and the search goes on with the next frame.
                    break;
                }
            }
        }
        // Sorting puts near-equal stops side by side, which the merge below needs because it
        // compares each stop only with the last one kept. Stops 0.5, 0, 0.5 and 0.00005 end up as
        // 0 and 0.5.
        std::sort(stops.begin(), stops.end());
        std::vector<double> merged;
        for (double stop : stops)
            if (merged.empty() || std::abs(stop - merged.back()) > 0.0001)
                merged.push_back(stop);
        const auto found = weights.find(row.name);
        // A channel without an entry at the playhead counts as weight 0.
        double weight = found == weights.end() ? 0.0 : found->second;
        {
            const QSignalBlocker block(row.bar);
            row.bar->setRange(minimum, maximum);
            row.bar->setStops(merged);
            // While the user drags, the bar's own value wins and goes into the label; setting the
            // stored weight would pull the handle away from the mouse.
            if (row.bar->isUserDragging())
                weight = row.bar->value();
            else
                row.bar->setValue(weight);
        }
        // A weight within 0.0001 of zero is left out, so an idle channel shows just its name.
        row.label->setText(std::abs(weight) < 0.0001
                               ? row.name
                               : tr("%1  %2").arg(row.name, userNumber(weight, 'g', 3)));
        row.widget->show();
    }
    // Counted against the rows that exist, which can differ from the kept names during a commit.
    // Seven channels with four rows leave 3 for the "more" text.
    const int more = static_cast<int>(all.size()) - static_cast<int>(m_morphRows.size());
    c.morphMore->setVisible(more > 0);
    if (more > 0)
        c.morphMore->setText(tr("%n more…", nullptr, more));
    c.morphs->setBaseTitle(tr("Morphs"));
    m_morphRowsActive = true;
    c.morphs->show();
}

// A drag only updates a preview; the final value, sent with dragging off, is what gets stored at
// the playhead.
void Properties::onInlineMorphWeightChanged(const QString& name, double value, bool dragging)
{
    Director& d = Director::instance();
    // Resolved again at each signal, so the value goes to the current target and not to the one
    // the row was built for.
    const Director::CaddyTarget target = d.resolveCaddyTarget();
    if (!target.valid || target.isImageGroup)
        return;
    if (dragging) {
        d.setMorphWeightPreview(target.layer, target.figureId, target.segmentId, name, value);
        return;
    }
    // Storing the weight may refresh this panel before the call returns. The flag makes
    // refreshMorphRows keep its widgets meanwhile, among them the bar whose signal led here.
    m_morphCommitting = true;
    d.clearMorphWeightPreview();
    d.setMorphWeightAtPlayhead(target.layer, target.figureId, target.segmentId, name, value);
    m_morphCommitting = false;
}

void Properties::openMorphsPanel()
{
    QAction* action = Commands::instance().getActionById(QStringLiteral("morphs_panel_toggle"));
    // Triggering a checked toggle would close the panel, so an open one is left alone.
    if (action && !action->isChecked())
        action->trigger();
}
