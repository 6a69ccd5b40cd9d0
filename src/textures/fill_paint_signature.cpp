#include "textures/fill_paint_signature.h"

#include "model/fill_paint_data.h"

#include <bit>

namespace {

void combine(std::uint64_t& h, std::uint64_t v)
{
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
}

std::uint64_t bits(double v)
{
    return std::bit_cast<std::uint64_t>(v);
}

} // namespace

std::uint64_t fillPaintDataSignature(const FillPaintData& paint)
{
    std::uint64_t h = std::uint64_t(std::int64_t(paint.mode));
    const FillTextureSettings& t = paint.texture;
    combine(h, std::uint64_t(std::int64_t(t.index)));
    combine(h, bits(t.scale));
    combine(h, bits(t.scaleX));
    combine(h, bits(t.scaleY));
    combine(h, bits(t.rotation));
    combine(h, t.tintWithFillColor ? 1u : 0u);
    combine(h, bits(t.brightness));
    combine(h, bits(t.contrast));
    combine(h, bits(t.saturation));
    combine(h, bits(t.strength));
    return h ^ paint.gradient.signature();
}
