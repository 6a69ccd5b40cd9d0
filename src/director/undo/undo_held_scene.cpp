/*
 * Gathers what the undo history and the clipboard hold into plain lists of layers and groups, so
 * that one predicate can judge them the same way as the open scene. anySceneStateUses asks about
 * the open layer lists first, in place, and builds the copies only if none of those answers yes.
 * Both collectors append without clearing, which lets their results share one list and be asked
 * about in a single call.
 */
#include "director/undo/undo_held_scene.h"

#include "director/core/director.h"
#include "director/undo/undo.h"
#include "model/clipboard.h"

#include <deque>

void collectUndoHeldScene(const Undo& undo, std::vector<Layer>& layers, std::vector<Group>& groups)
{
    Layer frames;
    // The running key keeps frames apart that had the same number: two records of frame 5 may land
    // at keys 3 and 4, where keeping 5 would let one replace the other.
    int key = 0;
    const auto addFrame = [&frames, &key](const Frame& frame) { frames.frames[key++] = frame; };
    const auto addFrames = [&addFrame](const std::vector<Frame>& list) {
        for (const Frame& frame : list)
            addFrame(frame);
    };
    const auto addState = [&layers, &groups](const CharacterClipsState& state) {
        groups.insert(groups.end(), state.groups.begin(), state.groups.end());
        layers.insert(layers.end(), state.sceneLayers.begin(), state.sceneLayers.end());
        layers.insert(layers.end(), state.stageLayers.begin(), state.stageLayers.end());
    };
    for (const std::deque<UndoItem>* records : {&undo.undos(), &undo.redos()}) {
        for (const UndoItem& record : *records) {
            addFrame(record.frameBefore);
            addFrame(record.frameAfter);
            addFrames(record.changedFramesBefore);
            addFrames(record.changedFramesAfter);
            addFrames(record.storedFrames);
            layers.push_back(record.layer);
            groups.insert(groups.end(), record.groupsBefore.begin(), record.groupsBefore.end());
            groups.insert(groups.end(), record.groupsAfter.begin(), record.groupsAfter.end());
            addState(record.characterClipsBefore);
            addState(record.characterClipsAfter);
        }
    }
    layers.push_back(std::move(frames));
}

void collectClipboardHeldScene(const Clipboard& clipboard, std::vector<Layer>& layers)
{
    if (clipboard.figures.empty() && clipboard.frames.empty())
        return;
    Layer held;
    int key = 0;
    // Figures, if there are some, take key 0: with figures and three frames the keys are 0 to 3,
    // without figures 0 to 2.
    if (!clipboard.figures.empty())
        held.frames[key++].figures = clipboard.figures;
    for (const Frame& frame : clipboard.frames)
        held.frames[key++] = frame;
    layers.push_back(std::move(held));
}

bool anySceneStateUses(const Director& d, const SceneStateQuestion& uses)
{
    std::vector<const std::vector<Layer>*> open{&d.layers, &d.mainLayers()};
    for (const ClipEditStackEntry& level : d.clipEditStack)
        open.push_back(&level.layers);
    for (const std::vector<Layer>* layers : open)
        if (uses(*layers, d.groups))
            return true;
    std::vector<Layer> held;
    std::vector<Group> groups;
    collectUndoHeldScene(Undo::instance(), held, groups);
    collectClipboardHeldScene(Clipboard::instance(), held);
    return uses(held, groups);
}
