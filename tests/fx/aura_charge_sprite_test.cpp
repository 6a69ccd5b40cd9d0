/*
 * Pins the table of charge sprites through its count, label, ref and index functions, comparing
 * them with a copy of the table kept here. A ref must lead back to the row it came from, and
 * anything outside the table must land on row 0.
 */
#include "fx/aura_charge_sprite.h"

#include <gtest/gtest.h>

#include <array>

namespace {

// The thirteen charge sprites as the Energy effect offers them: label and stored ref, in order.
struct ChargeSpriteRow
{
    const char* label;
    const char* ref;
};

// A row's position is the index an effect stores in auraChargeSprite, so the order matters as much
// as the text: 3 is the star and 7 the streak.
constexpr std::array<ChargeSpriteRow, 13> kChargeSprites = {{
    {"Soft", "builtin:softcircle"},
    {"Glow", "builtin:glow"},
    {"Spark", "builtin:spark"},
    {"Star", "builtin:star"},
    {"Circle", "builtin:circle"},
    {"Square", "builtin:square"},
    {"Diamond", "builtin:diamond"},
    {"Streak", "builtin:line"},
    {"Rain", "builtin:rainstreak"},
    {"Dot", "builtin:snowdot"},
    {"Snowflake", "builtin:snowflake"},
    {"Smoke", "builtin:smokepuff"},
    {"Puff", "builtin:cartoonpuff"},
}};

TEST(AuraChargeSprites, EveryRowHasItsLabelAndRefAndIsFoundByItsRef)
{
    ASSERT_EQ(auraChargeSpriteCount(), 13);
    for (int i = 0; i < 13; ++i) {
        SCOPED_TRACE(i);
        const ChargeSpriteRow& row = kChargeSprites[static_cast<std::size_t>(i)];
        EXPECT_EQ(auraChargeSpriteLabel(i), QLatin1String(row.label));
        EXPECT_EQ(auraChargeSpriteRef(i), QLatin1String(row.ref));
        EXPECT_EQ(auraChargeSpriteIndex(QLatin1String(row.ref)), i);
    }
}

TEST(AuraChargeSprites, IndexesOutsideTheTableAndUnknownRefsFallBackToTheFirstRow)
{
    for (const int index : {13, -1, 1000}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(auraChargeSpriteRef(index), QStringLiteral("builtin:softcircle"));
        EXPECT_EQ(auraChargeSpriteLabel(index), QStringLiteral("Soft"));
    }
    // The lightning's sprite is no charge sprite; refs match exactly.
    for (const char* ref : {"builtin:glowline", "builtin:Star", "", "builtin:star "}) {
        // Wrong case, an empty ref and a trailing space all give 0, the same answer as the real
        // first row.
        SCOPED_TRACE(ref);
        EXPECT_EQ(auraChargeSpriteIndex(QLatin1String(ref)), 0);
    }
}

} // namespace
