/*
 * Checks the built-in looks of the generated mouth against one expected row per style number, and
 * then how far two looks may differ and still count as equal. Both tests start from
 * defaultGeneratedMouthLook. The second measures small changes from whatever style 3 gives, so it
 * does not depend on the values in the table.
 */
#include "face/generated_mouth.h"

#include <gtest/gtest.h>

TEST(GeneratedMouth, DefaultLooks)
{
    struct Row
    {
        double thickness;
        QColor line, fill, inside, teeth, tongue;
    };
    const QColor ink(20, 16, 18), teeth(250, 250, 244), tongue(222, 96, 112);
    const Row rows[11] = {
        {1.1, QColor(146, 34, 44), QColor(192, 54, 66), ink, teeth, tongue},
        {1.375, ink, QColor(20, 16, 18, 0), ink, teeth, tongue},
        {1.375, ink, ink, ink, teeth, tongue},
        {2.25, ink, QColor(72, 20, 30), ink, teeth, tongue},
        {2.25, ink, QColor(58, 12, 22), ink, QColor(246, 242, 220), tongue},
        {1.5, QColor(48, 26, 30), QColor(150, 42, 54), ink, teeth, QColor(236, 118, 128)},
        {2.0, ink, QColor(36, 8, 14), ink, teeth, QColor(214, 70, 92)},
        {1.5, ink, QColor(214, 36, 58), QColor(34, 10, 14), teeth, tongue},
        {1.75, QColor(44, 32, 30), ink, ink, teeth, tongue},
        {1.0, ink, QColor(40, 200, 120), ink, teeth, tongue},
        {0.75, QColor(20, 16, 18, 0), QColor(60, 220, 255), ink, teeth, tongue},
    };
    // The style number is the row index, so the order of the rows is part of the expectation. A
    // new style needs a row, and both counts of 11 must rise with it.
    for (int style = 0; style < 11; ++style) {
        const GeneratedMouthLook look = defaultGeneratedMouthLook(style);
        const Row& row = rows[style];
        EXPECT_EQ(look.thickness, row.thickness) << style;
        EXPECT_EQ(look.line, row.line) << style;
        EXPECT_EQ(look.fill, row.fill) << style;
        EXPECT_EQ(look.inside, row.inside) << style;
        EXPECT_EQ(look.teeth, row.teeth) << style;
        EXPECT_EQ(look.tongue, row.tongue) << style;
        EXPECT_EQ(look.brush.index, 0);
        EXPECT_EQ(look.exaggerate, 1.0);
        EXPECT_EQ(look.maxOpen, 1.0);
        EXPECT_EQ(look.smirk, 1.0);
        EXPECT_FALSE(look.accents);
    }
    // Numbers off either end, one past the last row and below zero, fall back to style 0.
    EXPECT_TRUE(defaultGeneratedMouthLook(11) == defaultGeneratedMouthLook(0));
    EXPECT_TRUE(defaultGeneratedMouthLook(-3) == defaultGeneratedMouthLook(0));
}

TEST(GeneratedMouth, LookEqualityTolerance)
{
    const GeneratedMouthLook base = defaultGeneratedMouthLook(3);
    GeneratedMouthLook look = base;
    look.mood += 0.00009;
    look.thickness -= 0.00009;
    EXPECT_TRUE(generatedMouthLookEquals(look, base));
    look.mood = base.mood + 0.001;
    EXPECT_FALSE(generatedMouthLookEquals(look, base));
    // Starting again from the base leaves the brush as the one difference, so the failed match
    // cannot come from the mood.
    look = base;
    look.brush.index = 2;
    EXPECT_FALSE(generatedMouthLookEquals(look, base));
    look = base;
    // One step of alpha, 255 to 254, is enough: colours get no tolerance.
    look.tongue.setAlpha(254);
    EXPECT_FALSE(generatedMouthLookEquals(look, base));
}
