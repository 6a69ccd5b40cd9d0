#include "fx/aura_charge_sprite.h"

#include <array>

namespace {

constexpr std::array<const char*, kAuraChargeSpriteCount> kAuraChargeSpriteRefs = {
    "builtin:softcircle", "builtin:glow",    "builtin:spark",     "builtin:star",
    "builtin:circle",     "builtin:square",  "builtin:diamond",   "builtin:line",
    "builtin:rainstreak", "builtin:snowdot", "builtin:snowflake", "builtin:smokepuff",
    "builtin:cartoonpuff"};

} // namespace

QString auraChargeSpriteRef(int index)
{
    if (index < 0 || index >= kAuraChargeSpriteCount)
        index = 0;
    return QString::fromLatin1(kAuraChargeSpriteRefs[static_cast<size_t>(index)]);
}

int auraChargeSpriteIndex(const QString& ref)
{
    for (int i = 0; i < kAuraChargeSpriteCount; ++i) {
        if (ref == QLatin1String(kAuraChargeSpriteRefs[static_cast<size_t>(i)]))
            return i;
    }
    return 0;
}
