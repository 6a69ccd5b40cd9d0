// Stand-ins for canvas operations whose features are not in yet; each is replaced by the real
// one when it arrives.
#include "textures/brush_textures.h"
#include "viewer/viewer.h"

// Pending: the ink mesh renderer. Stamp brushes never use it; the others may unless blocked.
bool Viewer::canUseLiveInkGlPreview(int brushIndex, bool blocked, bool groupWarpActive)
{
    if (blocked || groupWarpActive)
        return false;
    return brushIndex < 100 || BrushTextures::isBundledTile(brushIndex) ||
           BrushTextures::isUserTile(brushIndex) ||
           BrushTextures::isProjectEmbeddedTile(brushIndex);
}

// Pending: the ink mesh renderer. Until it draws, every caller takes its painter form.
bool Viewer::drawInkMeshGl(QPainter&, const DrawingStrokeMesh&, const QColor&, int, int, quint64,
                           quint64, const QMatrix4x4*, const DrawingInkPlacement*, const Segment*,
                           int, const StrokeBrushSettings*, bool, const GradientData*,
                           const QRectF*, const FillTextureSettings*, const QColor*, const QPointF*,
                           bool)
{
    return false;
}
