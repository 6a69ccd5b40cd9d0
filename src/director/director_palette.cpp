// The project palette; its swatch operations arrive with the colour subsystem.
#include "director/director.h"

void Director::resetProjectPalette()
{
    projectPalette = ColorPalette();
    projectPalette.id = QStringLiteral("project");
    projectPalette.name = QObject::tr("Project");
}
