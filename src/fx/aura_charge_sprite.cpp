#include "fx/aura_charge_sprite.h"

#include "particles/particle_sprites.h"

#include <QCoreApplication>

#include <array>

namespace {

struct AuraChargeSpriteRow
{
    const char* label;
    const QString* ref;
};

// The glow line is left out: the lightning draws with it, charge never does.
const std::array<AuraChargeSpriteRow, kAuraChargeSpriteCount> kAuraChargeSpriteRows = {{
    {QT_TRANSLATE_NOOP("SegmentAuraFxWidget", "Soft"), &ParticleSprites::kSoftCircle},
    {QT_TRANSLATE_NOOP("SegmentAuraFxWidget", "Glow"), &ParticleSprites::kGlow},
    {QT_TRANSLATE_NOOP("SegmentAuraFxWidget", "Spark"), &ParticleSprites::kSpark},
    {QT_TRANSLATE_NOOP("SegmentAuraFxWidget", "Star"), &ParticleSprites::kStar},
    {QT_TRANSLATE_NOOP("SegmentAuraFxWidget", "Circle"), &ParticleSprites::kCircle},
    {QT_TRANSLATE_NOOP("SegmentAuraFxWidget", "Square"), &ParticleSprites::kSquare},
    {QT_TRANSLATE_NOOP("SegmentAuraFxWidget", "Diamond"), &ParticleSprites::kDiamond},
    {QT_TRANSLATE_NOOP("SegmentAuraFxWidget", "Streak"), &ParticleSprites::kLine},
    {QT_TRANSLATE_NOOP("SegmentAuraFxWidget", "Rain"), &ParticleSprites::kRainStreak},
    {QT_TRANSLATE_NOOP("SegmentAuraFxWidget", "Dot"), &ParticleSprites::kSnowDot},
    {QT_TRANSLATE_NOOP("SegmentAuraFxWidget", "Snowflake"), &ParticleSprites::kSnowflake},
    {QT_TRANSLATE_NOOP("SegmentAuraFxWidget", "Smoke"), &ParticleSprites::kSmokePuff},
    {QT_TRANSLATE_NOOP("SegmentAuraFxWidget", "Puff"), &ParticleSprites::kCartoonPuff},
}};

const AuraChargeSpriteRow& auraChargeSpriteRow(int index)
{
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
    // Shown in the aura card's particle list, in the card's context.
    return QCoreApplication::translate("SegmentAuraFxWidget", auraChargeSpriteRow(index).label);
}

int auraChargeSpriteIndex(const QString& ref)
{
    for (int i = 0; i < kAuraChargeSpriteCount; ++i) {
        if (ref == *kAuraChargeSpriteRows[static_cast<size_t>(i)].ref)
            return i;
    }
    return 0;
}
