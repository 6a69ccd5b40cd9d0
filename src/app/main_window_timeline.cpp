// The timeline's two forms and its height under the canvas: per workspace, around clip editing,
// and cut to what its content needs.
#include "app/main_window.h"

#include "director/core/director.h"
#include "panels/properties.h"
#include "seams/user_messages.h"
#include "timeline/controls.h"
#include "timeline/timeline.h"

#include <QAction>
#include <QCoreApplication>
#include <QSplitter>

#include <algorithm>
#include <limits>

namespace {

// Why a scene cannot be shown by the classic timeline; empty when it can.
QString classicTimelineRefusal(const Director& director)
{
    // The checks run in turn and the first obstacle found is the only one reported. Past this one
    // there is at most one layer, so the active layer's keyframes are all that the later test has
    // to compare with.
    if (director.layers.size() >= 2)
        return QCoreApplication::translate(
            "MainWindow", "The classic timeline does not support multiple layers.\nRemove all "
                          "layers except one before switching.");
    if (director.hasClipOnlyDiamonds())
        return QCoreApplication::translate(
            "MainWindow",
            "This scene has clip changes placed between keyframes (shown as diamonds on the "
            "advanced timeline).\n\nThe classic timeline can't display those. Remove them, or "
            "turn them into full keyframes, before switching.");
    std::vector<int> keyframes;
    // An active layer out of range leaves the list empty, and then any property that counts is
    // enough for a refusal.
    if (director.activeLayer >= 0 && director.activeLayer < int(director.layers.size()))
        keyframes = director.layers[std::size_t(director.activeLayer)].getKeyframePositions();
    const PropKeyframeStore& keys = director.sceneKeys;
    for (int frame : keys.allAbsFrames()) {
        bool counts = keys.hasCameraAt(frame) || keys.hasSoundAt(frame) || keys.hasFxAt(frame) ||
                      keys.hasWindAt(frame);
        if (!counts && keys.hasBackgroundAt(frame)) {
            // A plain opaque white background without an image is what an empty key shows.
            const BackgroundKeyframe& background = keys.backgroundKeys.at(frame);
            counts = background.backgroundId >= 0 || background.paint.hasGradient() ||
                     background.paint.primaryColor() != QColor(255, 255, 255, 255);
        }
        // With keyframes at 1, 10 and 20, a camera key at 10 passes, while one at 12 refuses the
        // switch.
        if (counts && std::find(keyframes.begin(), keyframes.end(), frame) == keyframes.end())
            return QCoreApplication::translate(
                "MainWindow",
                "One or more camera, sound, background, FX, or wind properties are set on "
                "frames that don't align with a keyframe.\n\nMove or remove those properties "
                "before switching to the classic timeline.");
    }
    return {};
}

} // namespace

// Returns whether the requested mode was applied. A refused switch to classic keeps the advanced
// mode and returns false; asking for advanced returns true. Without checkScene neither the refusal
// nor the move of the playhead takes place.
bool MainWindow::applyAdvancedTimelineMode(bool advanced, bool checkScene)
{
    bool result = advanced;
    if (!advanced && checkScene) {
        const QString refusal = classicTimelineRefusal(*director);
        if (!refusal.isEmpty()) {
            installedUserMessages().showWarning(this, tr("Cannot switch to Classic Timeline"),
                                                refusal);
            result = true;
        } else {
            // The classic strip shows keyframes only: the playhead moves onto the nearest one.
            std::vector<int> keyframes;
            if (director->activeLayer >= 0 && director->activeLayer < int(director->layers.size()))
                keyframes =
                    director->layers[std::size_t(director->activeLayer)].getKeyframePositions();
            const int p = director->playhead;
            if (!keyframes.empty()) {
                int target = p;
                if (keyframes.back() < p) {
                    target = keyframes.back();
                } else {
                    // Needs the positions in ascending order. With keys at 1, 10 and 20, playhead
                    // 14 goes to 10, 15 is a tie and also goes to 10, 16 goes to 20, and 25 was
                    // already sent to 20 above. A playhead before the first key has no earlier one
                    // and stays put.
                    auto next = std::upper_bound(keyframes.begin(), keyframes.end(), p);
                    if (next != keyframes.begin()) {
                        const int base = *std::prev(next);
                        // Between two keys: the strictly nearer one, the earlier on a tie.
                        if (base < p && next != keyframes.end())
                            target = (*next - p < p - base) ? *next : base;
                        else if (base < p)
                            target = base;
                    }
                }
                // A settled step onto that key, not a scrub; frames chosen together stay chosen.
                if (target != p) {
                    const auto at = std::find(keyframes.begin(), keyframes.end(), target);
                    // The director is given the position in the keyframe list, not the frame
                    // number: frame 20 in the list 1, 10, 20 is passed as 2.
                    director->setCurrentFrame(int(at - keyframes.begin()), false);
                }
            }
        }
    }
    // Runs after a refusal too, so that a command the user has just unchecked goes back to the
    // mode still in force.
    setCheckedSilently(registeredCommand("advanced_timeline"), result);
    if (timeline)
        timeline->setAdvancedMode(result);
    if (controls)
        controls->setAdvancedMode(result);
    if (properties)
        properties->setAdvancedMode(result);
    // Needs the timeline's new mode, which decides between a fixed and an adjustable height.
    syncTimelineSplitter();
    updateSetting(QStringLiteral("timeline/advancedmode"), result);
    return result == advanced;
}

// The height both panes share. It is summed in a wider type so that the addition cannot overflow
// an int. Before a layout the sizes may add up to 0, and the splitter's own height is used. The
// splitter must exist.
int MainWindow::timelineSplitterTotal() const
{
    const QList<int> sizes = mainSplitter->sizes();
    long long sum = 0;
    for (int size : sizes)
        sum += size;
    if (sum > 0 && sum <= std::numeric_limits<int>::max())
        return int(sum);
    return std::max(0, mainSplitter->height());
}

// The canvas pane gets the rest: a total of 800 with a height of 180 gives 620 and 180. Callers
// check beforehand that there are two panes and a positive total.
void MainWindow::applyTimelineHeight(int total, int height)
{
    mainSplitter->setSizes({total - height, height});
}

// Reads the setting once. From then on the member is the current value, so methods that assign it
// also set the flag; otherwise a later load would replace it with the stored one.
void MainWindow::loadCharacterTimelineHeight()
{
    if (characterTimelineHeightLoaded)
        return;
    const int stored = getSettingValueInt(QStringLiteral("timeline/characterheight"));
    if (stored > 0)
        characterTimelineHeight = stored;
    characterTimelineHeightLoaded = true;
}

void MainWindow::syncTimelineSplitter()
{
    if (!mainSplitter || !timeline)
        return;
    const bool advanced = timeline->isAdvancedMode();
    // Handle 1 is the one between the two panes. Disabling it keeps the classic timeline at its
    // minimum height.
    if (mainSplitter->count() > 1)
        if (QSplitterHandle* handle = mainSplitter->handle(1))
            handle->setEnabled(advanced);
    if (mainSplitter->sizes().size() < 2)
        return;
    const int total = timelineSplitterTotal();
    if (total <= 0)
        return;
    int height = timeline->minimumHeight();
    if (advanced) {
        if (m_workspaceMode == Character) {
            loadCharacterTimelineHeight();
            height = characterTimelineHeight;
        } else {
            height = advancedTimelineHeight;
        }
        // The height is looked for in three places: the one remembered for the workspace, the
        // stored advanced height, and the size hint. The character workspace falls back on the
        // same advanced setting while it has no height of its own.
        if (height < 1)
            height = getSettingValueInt(QStringLiteral("timeline/advancedheight"));
        if (height < 1)
            height = timeline->sizeHint().height();
        // With a stored 240 and limits of 120 and 200 the result is 200. The cut value is not
        // written back, so the remembered height survives a content that is small for the moment.
        height = std::max(std::min(height, timeline->maximumHeight()), timeline->minimumHeight());
    }
    applyTimelineHeight(total, height);
}

void MainWindow::rememberTimelineSplitterHeight(bool forCharacter)
{
    if (!timeline || !timeline->isAdvancedMode() || !mainSplitter)
        return;
    // A height kept from before a clip edit takes precedence, since the splitter then shows the
    // height used for the clip.
    int height = preClipTimelineHeight;
    if (height <= 0) {
        const QList<int> sizes = mainSplitter->sizes();
        height = sizes.size() >= 2 ? sizes[1] : 0;
    }
    if (height <= 0)
        return;
    if (forCharacter) {
        // An unchanged height is not written again. The character height must also count as
        // loaded, so that an equal but unloaded value still gets marked and stored.
        if (height == characterTimelineHeight && characterTimelineHeightLoaded)
            return;
        characterTimelineHeight = height;
        characterTimelineHeightLoaded = true;
        updateSettingInt(QStringLiteral("timeline/characterheight"), height);
    } else {
        if (height == advancedTimelineHeight)
            return;
        advancedTimelineHeight = height;
        updateSettingInt(QStringLiteral("timeline/advancedheight"), height);
    }
}

// Saves the height of the workspace being left and queues the one for the workspace being entered;
// the splitter itself is moved later by restoreTimelineHeightForWorkspace. Only switches into or
// out of the character workspace matter, as the others share one height.
void MainWindow::prepareTimelineHeightForWorkspaceSwitch(int from, int to)
{
    if ((from == Character) == (to == Character))
        return;
    auto clearPending = [this] {
        pendingWorkspaceTimelineHeight = 0;
        workspaceTimelineHeightPending = false;
    };
    if (!timeline || !timeline->isAdvancedMode()) {
        clearPending();
        return;
    }
    // Loading comes first, so that the stored character height is known before it is compared or
    // queued.
    loadCharacterTimelineHeight();
    rememberTimelineSplitterHeight(from == Character);
    int candidate = 0;
    if (to == Character) {
        candidate = characterTimelineHeight;
    } else if (advancedTimelineHeight > 0) {
        pendingWorkspaceTimelineHeight = advancedTimelineHeight;
        workspaceTimelineHeightPending = true;
        pendingTimelineHeightForCharacter = false;
        return;
    } else {
        candidate = getSettingValueInt(QStringLiteral("timeline/advancedheight"));
        advancedTimelineHeight = candidate;
    }
    // Zero means that no height is known for the target. Nothing is queued then, and the splitter
    // stays as it is.
    if (candidate > 0) {
        pendingWorkspaceTimelineHeight = candidate;
        workspaceTimelineHeightPending = true;
        pendingTimelineHeightForCharacter = to == Character;
    } else {
        clearPending();
    }
}

void MainWindow::restoreTimelineHeightForWorkspace()
{
    if (pendingWorkspaceTimelineHeight > 0 && mainSplitter && timeline &&
        timeline->isAdvancedMode()) {
        const QList<int> sizes = mainSplitter->sizes();
        const int total = timelineSplitterTotal();
        if (sizes.size() < 2 || total <= 0)
            return; // kept pending
        // The limits are the maximum, then the minimum, then the shared total: a pending 400 with
        // a maximum of 350 and a total of 300 ends at 300.
        const int height =
            std::min(std::max(std::min(pendingWorkspaceTimelineHeight, timeline->maximumHeight()),
                              timeline->minimumHeight()),
                     total);
        applyTimelineHeight(total, height);
        const bool forCharacter = pendingTimelineHeightForCharacter;
        pendingWorkspaceTimelineHeight = 0;
        workspaceTimelineHeightPending = false;
        // The height kept for a clip edit is dropped as well; fitTimelineSplitterToContent looks
        // at it first and would otherwise put it over the one just applied.
        preClipTimelineHeight = 0;
        clipTimelineHeightPending = false;
        if (forCharacter) {
            characterTimelineHeight = height;
            characterTimelineHeightLoaded = true;
            updateSettingInt(QStringLiteral("timeline/characterheight"), height);
        } else {
            advancedTimelineHeight = height;
            updateSettingInt(QStringLiteral("timeline/advancedheight"), height);
        }
        return;
    }
    // Reached with nothing pending or without an advanced timeline, where a queued height has no
    // use.
    pendingWorkspaceTimelineHeight = 0;
    workspaceTimelineHeightPending = false;
}

void MainWindow::restoreTimelineHeightAfterClipEdit()
{
    if (preClipTimelineHeight > 0 && mainSplitter && timeline && timeline->isAdvancedMode()) {
        const QList<int> sizes = mainSplitter->sizes();
        const int total = timelineSplitterTotal();
        if (sizes.size() < 2 || total <= 0)
            return; // kept
        const int height =
            std::min(std::max(std::min(preClipTimelineHeight, timeline->maximumHeight()),
                              timeline->minimumHeight()),
                     total);
        applyTimelineHeight(total, height);
        preClipTimelineHeight = 0;
        clipTimelineHeightPending = false;
        // The height belongs to the workspace in which the clip edit began, which may not be the
        // one shown now.
        if (preClipWorkspace == Character) {
            characterTimelineHeight = height;
            characterTimelineHeightLoaded = true;
            updateSettingInt(QStringLiteral("timeline/characterheight"), height);
        } else {
            advancedTimelineHeight = height;
            updateSettingInt(QStringLiteral("timeline/advancedheight"), height);
        }
        return;
    }
    preClipTimelineHeight = 0;
    clipTimelineHeightPending = false;
}

// Has to be called before the clip edit begins. A height already kept is not replaced, so a
// repeated call cannot put the clip's own height in its place.
void MainWindow::rememberPreClipTimelineHeight()
{
    if (preClipTimelineHeight >= 1 || !director || director->editingClip || !mainSplitter ||
        !timeline || !timeline->isAdvancedMode())
        return;
    const QList<int> sizes = mainSplitter->sizes();
    if (sizes.size() >= 2 && sizes[1] > 0) {
        preClipTimelineHeight = sizes[1];
        preClipWorkspace = m_workspaceMode;
    }
}

// Only marks the kept height as due; the next fitTimelineSplitterToContent applies it. With no
// height kept, or in classic mode, both values are cleared.
void MainWindow::markPreClipTimelineHeightForRestore()
{
    if (timeline && timeline->isAdvancedMode() && preClipTimelineHeight > 0) {
        clipTimelineHeightPending = true;
    } else {
        preClipTimelineHeight = 0;
        clipTimelineHeightPending = false;
    }
}

// Does one thing per call, in this order: the height due after a clip edit, the height queued for
// a workspace, or a cut to the timeline's maximum. It does not enlarge a timeline that is below
// its maximum.
void MainWindow::fitTimelineSplitterToContent()
{
    if (!mainSplitter || !timeline || !timeline->isAdvancedMode())
        return;
    if (clipTimelineHeightPending) {
        restoreTimelineHeightAfterClipEdit();
        return;
    }
    const bool inCharacter = director && director->characterWorkspaceActive;
    // A queued height waits until the director is on the matching side of the switch, so that a
    // character height is not applied to another workspace.
    if (workspaceTimelineHeightPending && pendingTimelineHeightForCharacter == inCharacter) {
        restoreTimelineHeightForWorkspace();
        return;
    }
    const QList<int> sizes = mainSplitter->sizes();
    if (sizes.size() < 2)
        return;
    const int maximum = timeline->maximumHeight();
    if (sizes[1] <= maximum)
        return;
    // Sizes of 500 and 300 with a maximum of 220 become 580 and 220: the canvas gains what the
    // timeline gives up.
    mainSplitter->setSizes({sizes[0] + sizes[1] - maximum, maximum});
    if (preClipTimelineHeight > 0 || (director && director->editingClip))
        return; // heights are not remembered while a clip is edited
    if (inCharacter) {
        characterTimelineHeight = maximum;
        characterTimelineHeightLoaded = true;
        updateSettingInt(QStringLiteral("timeline/characterheight"), maximum);
    } else {
        advancedTimelineHeight = maximum;
        updateSettingInt(QStringLiteral("timeline/advancedheight"), maximum);
    }
}

void MainWindow::onMainSplitterMoved()
{
    // While a clip is edited its own height is not remembered, also when the advanced timeline
    // came on only after the edit began (no height was kept for after the edit then).
    const bool clipEdited = preClipTimelineHeight > 0 || (director && director->editingClip);
    if (clipEdited || !timeline || !timeline->isAdvancedMode())
        return;
    const QList<int> sizes = mainSplitter->sizes();
    // A collapsed timeline reports 0. Storing that would lose the last height, since 0 stands for
    // "none remembered" elsewhere.
    if (sizes.size() < 2 || sizes[1] <= 0)
        return;
    if (m_workspaceMode == Character) {
        characterTimelineHeight = sizes[1];
        // Marked as loaded, so that loadCharacterTimelineHeight does not read the setting over the
        // height just taken.
        characterTimelineHeightLoaded = true;
        updateSettingInt(QStringLiteral("timeline/characterheight"), sizes[1]);
    } else {
        advancedTimelineHeight = sizes[1];
        updateSettingInt(QStringLiteral("timeline/advancedheight"), sizes[1]);
    }
}
