#pragma once

#include <QString>

// What the Delete, ripple-delete and new-frame commands read and call to decide which of the
// specialised operations a press reaches. The program's calls go to Director; tests install a
// recorder to see which operation a context reaches, in which order and with which arguments.
class EditDispatchCalls
{
public:
    // What the dispatchers read.
    struct State
    {
        int tool = 0;
        // The advanced timeline exists and its frame selection has the keyboard.
        bool advancedTimeline = false;
        bool frameSelectionHasKeyboard = false;
        // Timeline selection: kind 2 scene-property key, 3 layer-effect key, 4 clip-only
        // diamond, 5 effect timeline key, 6 wind key, 7 sound clip; anything else is none.
        int selectionKind = 0;
        int propRowType = 0; // kind 2: 1 camera, 2 sound, 3 background, 4 scene effects
        int selectionLayer = -1;
        int selectedKeyFrame = -1;
        int selectedSoundClipId = -1;
        bool figureSelected = false;
        // Drawing-stroke edit target; each part negative when unset.
        int editSegment = -1;
        int editStroke = -1;
        int editAnchor = -1;
        int editAnchorKind = -1;
        int activeDrawingStroke = -1;
        int activeDrawingInkSegmentId = -1;
    };

    virtual ~EditDispatchCalls() = default;

    virtual State state() const;

    virtual bool tryDeleteMotionPath();
    virtual bool refuseLockedCharacterClipEdit();
    virtual void setPropKeyframeFrame(int frame);
    virtual void clearCameraFrame(bool checked);
    virtual void setSound(const QString& name);
    virtual void clearBackground();
    virtual void clearFxRowSelection();
    virtual void clearLayerFxFrame();
    virtual void deleteClipOnlyDiamond(int layer, int frame);
    virtual void deleteFxTimelineKeys();
    virtual void clearWindFrame();
    virtual void deleteSoundClip(int clipId);
    virtual void deleteFrameInPlace(bool ripple);
    virtual bool removeLastPenAnchor();
    virtual void deleteLastFillPoint(bool fromHistory);
    virtual bool deleteDrawingStrokeEditAnchor();
    virtual bool deleteActiveDrawingStroke();
    virtual void deleteSomething(bool fromHistory);

    // The new-frame command.
    virtual int playhead() const;
    virtual int totalLayerFrameCount() const;
    // The advanced timeline's selected absolute frame; negative without a selection.
    virtual int selectedTotalFrame() const;
    virtual void setPlayheadAt(int frame, bool fromHistory, bool fromPlayback);
    virtual void newFrameAtPlayhead(bool fromHistory, bool keepSelection);
    virtual void newFrame(bool fromHistory);
};

// The calls in force: the ones installed last, or the Director's.
EditDispatchCalls& installedEditDispatchCalls();
// Installs `calls` (null: the Director's again) and returns the ones installed before (null for
// the Director's). The caller keeps ownership.
EditDispatchCalls* installEditDispatchCalls(EditDispatchCalls* calls);

// The Delete command: the first step that applies ends it.
void runDeleteDispatch(EditDispatchCalls& calls);
// Ripple delete: timeline keys as Delete, otherwise the tool and selection steps only.
void runRippleDeleteDispatch(EditDispatchCalls& calls);
// A new frame after the advanced timeline's selection (when `advancedShown`) or the classic one.
void runAddFrameDispatch(EditDispatchCalls& calls, bool advancedShown);
