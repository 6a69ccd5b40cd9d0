/*
 * Hands each clip change of the clip-only frames after a key to a callback, and collects the
 * frames it changed as before and after copies.
 */
#include "model/following_diamonds.h"

#include "model/layer.h"

RepointedDiamonds
repointClipChangesOnFollowingDiamonds(Layer& layer, int key, int nextContent,
                                      const std::function<bool(ClipChange&)>& repoint)
{
    RepointedDiamonds out;
    for (auto it = layer.frames.upper_bound(key); it != layer.frames.end(); ++it) {
        if (nextContent != key && it->first >= nextContent)
            break;
        Frame& diamond = it->second;
        if (!diamond.clipOnlyChange)
            continue;
        Frame copy(diamond);
        bool changed = false;
        // The callback is the left operand so that it runs for every change, even after one has
        // reported true.
        for (ClipChange& change : diamond.clipChanges)
            changed = repoint(change) || changed;
        if (changed) {
            out.keys.push_back(it->first);
            out.before.push_back(std::move(copy));
            out.after.push_back(Frame(diamond));
        }
    }
    return out;
}
