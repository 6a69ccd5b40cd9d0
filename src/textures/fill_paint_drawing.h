#pragma once

#include "model/fill_paint_data.h"
#include "model/fill_texture_settings.h"

class QBrush;
class QColor;
class QIcon;
class QPainter;
class QPainterPath;
class QPixmap;
class QRectF;
class QSize;
class QTransform;

// Fill paints and fill textures drawn with the textures of the brush registry.

// Fills the path with the paint: the gradient (or colour) spread over `rect`, with the texture
// laid over it by its strength: coloured over a solid colour, multiplied into a gradient. The
// texture's pattern is anchored at the painter's origin.
void fillPathWithPaint(const FillPaintData& paint, QPainter& painter, const QPainterPath& path,
                       const QRectF& rect);
// A swatch of the paint over a checkerboard.
QIcon fillPaintPreviewIcon(const QSize& size, const FillPaintData& data);

// The pattern transform of the texture: rotated by `rotation`, then scaled so that one repeat
// spans `scale` (times scaleX / scaleY, 0 read as 1) along the texture's longer side.
QTransform fillTextureBrushTransform(const FillTextureSettings& settings);
// A pattern brush of the texture adjusted and coloured by the fill colour (an invalid colour
// counts as opaque black), or a solid brush of the colour when there is no texture to draw.
QBrush texturedFillBrush(const FillTextureSettings& settings, const QColor& colour);
// A swatch of the settings over a checkerboard, for pickers and libraries.
QPixmap fillTexturePreviewPixmap(const FillTextureSettings& settings, const QColor& colour,
                                 const QSize& size);

// Whether the index names a fill texture: a generated texture (1..49), a shipped fill texture, a
// user tile or a project tile.
bool isFillTextureIndex(int index);
// The texture of the settings with its brightness, contrast and saturation applied (the source
// itself without adjustments); null when the index names no fill texture or has no pixels.
QPixmap adjustedFillTexturePixmap(const FillTextureSettings& settings);
// The adjusted texture coloured by the fill colour by the texture's colour rule; null when there
// is no adjusted texture.
QPixmap tintedFillTexturePixmap(const FillTextureSettings& settings, const QColor& colour);
// The adjusted and coloured pictures, and the masks and tones of generated textures, kept since
// start (one fill of a large tile costs several milliseconds, and the canvas repaints often);
// cleared by the registry's reset.
int fillTexturePixmapCacheSize();
void clearFillTexturePixmapCache();
