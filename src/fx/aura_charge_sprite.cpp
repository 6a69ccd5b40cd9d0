/*
 * Keeps one table that links each charge sprite index to its label and reference text, and answers
 * lookups in both directions. The row order is the index, so moving a row changes which sprite a
 * stored index means.
 */
#include "fx/aura_charge_sprite.h"

#include "particles/particle_sprites.h"

#include <array>

namespace {

struct AuraChargeSpriteRow
{
    const char* label;
    // Holding an address instead of a copy keeps the table right even if it is set up before the
    // strings themselves.
    const QString* ref;
};

// The glow line is left out: the lightning draws with it, charge never does.
const std::array<AuraChargeSpriteRow, kAuraChargeSpriteCount> kAuraChargeSpriteRows = {{
    {"Soft", &ParticleSprites::kSoftCircle},
    {"Glow", &ParticleSprites::kGlow},
    {"Spark", &ParticleSprites::kSpark},
    {"Star", &ParticleSprites::kStar},
    {"Circle", &ParticleSprites::kCircle},
    {"Square", &ParticleSprites::kSquare},
    {"Diamond", &ParticleSprites::kDiamond},
    {"Streak", &ParticleSprites::kLine},
    {"Rain", &ParticleSprites::kRainStreak},
    {"Dot", &ParticleSprites::kSnowDot},
    {"Snowflake", &ParticleSprites::kSnowflake},
    {"Smoke", &ParticleSprites::kSmokePuff},
    {"Puff", &ParticleSprites::kCartoonPuff},
}};

const AuraChargeSpriteRow& auraChargeSpriteRow(int index)
{
    // Checked before the cast, which would turn -1 into a huge array index; both -1 and 13 give
    // the first row.
    if (index < 0 || index >= kAuraChargeSpriteCount)
        index = 0;
    return kAuraChargeSpriteRows[static_cast<size_t>(index)];
}

} // namespace

int auraChargeSpriteCount()
{
    return kAuraChargeSpriteCount;
}

QString auraChargeSpriteRef(int index)
{
    return *auraChargeSpriteRow(index).ref;
}

QString auraChargeSpriteLabel(int index)
{
    // Plain text under every language, like the built-in sprite names the labels stand for.
    return QString::fromLatin1(auraChargeSpriteRow(index).label);
}

int auraChargeSpriteIndex(const QString& ref)
{
    for (int i = 0; i < kAuraChargeSpriteCount; ++i) {
        if (ref == *kAuraChargeSpriteRows[static_cast<size_t>(i)].ref)
            return i;
    }
    // The same answer as for the first sprite's own text, so callers cannot tell an unknown text
    // from it.
    return 0;
}
