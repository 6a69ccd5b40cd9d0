// The project palette; its swatch operations arrive with the colour subsystem.
#include "director/director.h"

#include "color/linked_color_resolver.h"

void Director::resetProjectPalette()
{
    projectPalette = ColorPalette();
    projectPalette.id = QStringLiteral("project");
    projectPalette.name = QObject::tr("Project");
}

// Every linked colour slot resolves against this one palette, so a swatch edit or a new project
// shows in every slot on its next read.
ColorPalette* LinkedColorResolver::activeProjectPalette()
{
    return &Director::instance().projectPalette;
}

// Tool colours are not linked to palette swatches yet, so the profile's own paints are the
// resolved ones.
GradientData Director::resolvedToolStrokeGradient(ToolSettingsGroup group) const
{
    return GradientData::solid(profile(group).brush.color);
}

FillPaintData Director::resolvedToolFillPaint(ToolSettingsGroup group) const
{
    const ToolBrushSettings& brush = profile(group).brush;
    FillPaintData paint;
    paint.gradient = brush.fillGradient;
    paint.mode = brush.fillPaintMode;
    paint.texture = brush.fillTexture;
    return paint;
}
