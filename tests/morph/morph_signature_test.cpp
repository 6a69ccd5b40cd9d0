#include "morph/morph_signature.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(MorphWeightMapSignature, ThousandthsDecideAndZeroWeightsDropOut)
{
    EXPECT_EQ(morphWeightMapSignature({}), 0u);
    // 0.0004 rounds to no thousandth at all; 0.0006 to one.
    EXPECT_EQ(morphWeightMapSignature({{QStringLiteral("smile"), 0.0004}}), 0u);
    EXPECT_NE(morphWeightMapSignature({{QStringLiteral("smile"), 0.0006}}), 0u);
    // Weights that round to the same thousandths agree; other values or names do not.
    const MorphWeightMap a{{QStringLiteral("smile"), 0.5}, {QStringLiteral("blink"), 0.25}};
    const MorphWeightMap b{{QStringLiteral("smile"), 0.50004}, {QStringLiteral("blink"), 0.2501}};
    EXPECT_EQ(morphWeightMapSignature(a), morphWeightMapSignature(b));
    EXPECT_NE(
        morphWeightMapSignature(a),
        morphWeightMapSignature({{QStringLiteral("smile"), 0.5}, {QStringLiteral("blink"), 0.3}}));
    EXPECT_NE(morphWeightMapSignature({{QStringLiteral("smile"), 0.5}}),
              morphWeightMapSignature({{QStringLiteral("frown"), 0.5}}));
    // A zero weight beside others leaves the fingerprint as without it.
    EXPECT_EQ(
        morphWeightMapSignature({{QStringLiteral("smile"), 0.5}, {QStringLiteral("blink"), 0.0}}),
        morphWeightMapSignature({{QStringLiteral("smile"), 0.5}}));
    // A weight that is not a number counts as none.
    EXPECT_EQ(morphWeightMapSignature({{QStringLiteral("smile"), std::nan("")}}), 0u);
}
