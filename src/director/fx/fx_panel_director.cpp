/*
 * Keeps one process-wide pointer to the installed implementation and falls back to a
 * function-local link to the Director, built on first use, whenever that pointer is null.
 */
#include "director/fx/fx_panel_director.h"

#include "director/core/director.h"
#include "director/fx/fx_panel_link.h"

namespace {

FxPanelDirector* g_installedFxPanelDirector = nullptr;

} // namespace

int FxPanelDirector::playheadFrame() const
{
    return Director::instance().playhead;
}

FxPanelDirector& fxPanelDirector()
{
    static DirectorFxPanelLink directorLink;
    return g_installedFxPanelDirector ? *g_installedFxPanelDirector : directorLink;
}

void setFxPanelDirector(FxPanelDirector* director)
{
    g_installedFxPanelDirector = director;
}
