/*
 * Passes each call of the effect cards on to the Director singleton with its arguments unchanged,
 * and hands any result straight back. The link has no data of its own and looks the Director up
 * afresh on each call, so one shared link can serve all the cards. Checks of the index, the
 * selection and layer locks happen on the Director's side.
 */
#include "director/fx/fx_panel_link.h"

#include "director/core/director.h"

namespace {

Director& fxLinkDirector()
{
    return Director::instance();
}

} // namespace

void DirectorFxPanelLink::toggleFigureFxPropertyAnimated(int stackIndex, const QString& id)
{
    fxLinkDirector().toggleFigureFxPropertyAnimated(stackIndex, id);
}

void DirectorFxPanelLink::toggleLayerFxPropertyAnimated(int stackIndex, const QString& id)
{
    fxLinkDirector().toggleLayerFxPropertyAnimated(stackIndex, id);
}

void DirectorFxPanelLink::toggleSceneFxPropertyAnimated(int stackIndex, const QString& id)
{
    fxLinkDirector().toggleSceneFxPropertyAnimated(stackIndex, id);
}

// For a property that is not animated yet, the Director treats this as switching its animation on,
// which sets the first key at the playhead.
void DirectorFxPanelLink::toggleFigureFxPropertyKey(int stackIndex, const QString& id)
{
    fxLinkDirector().toggleFigureFxPropertyKey(stackIndex, id);
}

void DirectorFxPanelLink::toggleLayerFxPropertyKey(int stackIndex, const QString& id)
{
    fxLinkDirector().toggleLayerFxPropertyKey(stackIndex, id);
}

void DirectorFxPanelLink::toggleSceneFxPropertyKey(int stackIndex, const QString& id)
{
    fxLinkDirector().toggleSceneFxPropertyKey(stackIndex, id);
}

// The Director takes a negative direction as the previous key and anything else, 0 included, as
// the next one.
void DirectorFxPanelLink::gotoFigureFxPropertyKey(int stackIndex, const QString& id, int direction)
{
    fxLinkDirector().gotoFigureFxPropertyKey(stackIndex, id, direction);
}

void DirectorFxPanelLink::gotoLayerFxPropertyKey(int stackIndex, const QString& id, int direction)
{
    fxLinkDirector().gotoLayerFxPropertyKey(stackIndex, id, direction);
}

void DirectorFxPanelLink::gotoSceneFxPropertyKey(int stackIndex, const QString& id, int direction)
{
    fxLinkDirector().gotoSceneFxPropertyKey(stackIndex, id, direction);
}

// The pointer leads into the Director's own clip list, so an edit that changes the clips can leave
// it dangling.
const FxProperty* DirectorFxPanelLink::figureFxPropertyAt(int stackIndex, const QString& id) const
{
    return fxLinkDirector().figureFxPropertyAt(stackIndex, id);
}

const FxProperty* DirectorFxPanelLink::layerFxPropertyAt(int stackIndex, const QString& id) const
{
    return fxLinkDirector().layerFxPropertyAt(stackIndex, id);
}

const FxProperty* DirectorFxPanelLink::sceneFxPropertyAt(int stackIndex, const QString& id) const
{
    return fxLinkDirector().sceneFxPropertyAt(stackIndex, id);
}

bool DirectorFxPanelLink::sceneFxEntryUsesPropertyKeys(int stackIndex) const
{
    return fxLinkDirector().sceneFxEntryUsesPropertyKeys(stackIndex);
}

bool DirectorFxPanelLink::layerFxEntryUsesPropertyKeys(int stackIndex) const
{
    return fxLinkDirector().layerFxEntryUsesPropertyKeys(stackIndex);
}

bool DirectorFxPanelLink::figureFxEntryUsesPropertyKeys(int stackIndex) const
{
    return fxLinkDirector().figureFxEntryUsesPropertyKeys(stackIndex);
}

void DirectorFxPanelLink::setActiveFxColorAddress(const FxColorAddress& address)
{
    fxLinkDirector().setActiveFxColorAddress(address);
}
