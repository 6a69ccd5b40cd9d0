#pragma once

#include "model/gradient.h"
#include "model/fill_texture_settings.h"

#include <QColor>

class QIcon;
class QPainter;
class QPainterPath;
class QPixmap;
class QRectF;
class QSize;

// The fill paint mode. Automatic is resolved by normalizeFillPaintData; stored data may hold
// any of the three.
enum FillPaintMode {
    FillPaintSolid = 0,
    FillPaintGradient = 1,
    FillPaintAutomatic = 2, // gradient when the paint has more than one stop, else solid
};

// How an area is painted: a colour or gradient, a mode and an optional texture.
struct FillPaintData
{
    GradientData gradient{QColor(0, 0, 0)};
    int mode = FillPaintSolid;
    FillTextureSettings texture;

    // Fills the path with the paint: the gradient (or colour) spread over `rect`, with the
    // texture laid over it by its strength: coloured over a solid colour, multiplied into a
    // gradient. The texture's pattern is anchored at the painter's origin.
    void fillPath(QPainter& painter, const QPainterPath& path, const QRectF& rect) const;
    // A swatch of the paint over a checkerboard.
    static QIcon previewIcon(const QSize& size, const FillPaintData& data);
};

// Whether the index names a fill texture: a generated texture (1..49), a shipped fill texture, a
// user tile or a project tile.
bool isFillTextureIndex(int index);
// The texture of the settings with its brightness, contrast and saturation applied (the source
// itself without adjustments); null when the index names no fill texture or has no pixels.
QPixmap adjustedFillTexturePixmap(const FillTextureSettings& settings);
// The adjusted texture coloured by the fill colour by the texture's colour rule; null when there
// is no adjusted texture.
QPixmap tintedFillTexturePixmap(const FillTextureSettings& settings, const QColor& colour);
// The adjusted and coloured pictures kept since start (one fill of a large tile costs several
// milliseconds, and the canvas repaints often); cleared by the registry's reset.
int fillTexturePixmapCacheSize();
void clearFillTexturePixmapCache();

// Resolves the mode in place: automatic becomes gradient or solid by the stop count, and a
// gradient mode over a one-stop paint becomes solid. Other values are left alone.
void normalizeFillPaintData(FillPaintData& data);
