// The project palette; its swatch operations arrive with the colour subsystem.
#include "director/director.h"

#include "color/linked_color_resolver.h"

void Director::resetProjectPalette()
{
    projectPalette = ColorPalette();
    projectPalette.id = QStringLiteral("project");
    projectPalette.name = tr("Project Colors");
    projectPalette.builtIn = false;
    emit projectPaletteChanged();
}

// Every linked colour slot resolves against this one palette, so a swatch edit or a new project
// shows in every slot on its next read.
ColorPalette* LinkedColorResolver::activeProjectPalette()
{
    return &Director::instance().projectPalette;
}

