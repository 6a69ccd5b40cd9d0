/*
 * Hands out the installed FxPanelDirector, or a shared placeholder while none is set; the pointer
 * is stored, not owned, and null restores the placeholder.
 */
#include "fx/fx_panel_director.h"

#include "director/director.h"

namespace {

FxPanelDirector* g_installedFxPanelDirector = nullptr;

} // namespace

int FxPanelDirector::playheadFrame() const
{
    return Director::instance().playhead;
}

FxPanelDirector& fxPanelDirector()
{
    static FxPanelDirector placeholder;
    return g_installedFxPanelDirector ? *g_installedFxPanelDirector : placeholder;
}

void setFxPanelDirector(FxPanelDirector* director)
{
    g_installedFxPanelDirector = director;
}
