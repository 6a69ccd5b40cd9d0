/*
 * Folds a paint's mode and texture settings into one 64-bit value and mixes in the gradient's own
 * signature last. A setting left out here would let two different paints count as equal.
 */
#include "textures/fill_paint_signature.h"

#include "model/fill_paint_data.h"
#include "platform/content_signature.h"

#include <bit>

std::uint64_t fillPaintDataSignature(const FillPaintData& paint)
{
    std::uint64_t h = std::uint64_t(std::int64_t(paint.mode));
    const FillTextureSettings& t = paint.texture;
    foldSignature(h, std::uint64_t(std::int64_t(t.index)));
    foldSignatureDouble(h, t.scale);
    foldSignatureDouble(h, t.scaleX);
    foldSignatureDouble(h, t.scaleY);
    foldSignatureDouble(h, t.rotation);
    foldSignature(h, t.tintWithFillColor ? 1u : 0u);
    foldSignatureDouble(h, t.brightness);
    foldSignatureDouble(h, t.contrast);
    foldSignatureDouble(h, t.saturation);
    foldSignatureDouble(h, t.strength);
    return h ^ paint.gradient.signature();
}
