/*
 * Tests a layer's lock flag and, when set, announces the refusal and returns true.
 */
#include "director/edit/layer_lock.h"

#include "director/core/director.h"

bool layerLocked(const Director& d, int layer)
{
    // An index out of range, such as -1, counts as unlocked.
    return layer >= 0 && layer < static_cast<int>(d.layers.size()) &&
           d.layers[static_cast<std::size_t>(layer)].locked;
}

bool refuseLockedLayerEdit(Director& d, int layer)
{
    if (!layerLocked(d, layer))
        return false;
    emit d.transientStatusMessage(QObject::tr("This layer is locked."), 4000);
    return true;
}
