/*
 * Checks the rows two functions put into a combo box: one leaves the row number as the id, the
 * other stores ids as item data.
 */
#include "widgets/interpolation_combo.h"

#include "common/test_support.h"

#include <QComboBox>

#include <gtest/gtest.h>

TEST(InterpolationComboTest, PoseComboIndexIsPresetId)
{
    InterpolationOptions::populatePoseInterpolationCombo(nullptr);
    QComboBox combo;
    // If this row survived, the count would be 18, so filling must clear the combo first.
    combo.addItem("stale");
    InterpolationOptions::populatePoseInterpolationCombo(&combo);
    ASSERT_EQ(combo.count(), 17);
    EXPECT_EQ(combo.itemText(0), "Hold");
    EXPECT_EQ(combo.itemText(16), "Wiggle");
    EXPECT_FALSE(combo.itemData(3).isValid());
}

TEST(InterpolationComboTest, MotionPathComboCarriesIdsAndCustom)
{
    InterpolationOptions::populateMotionPathInterpolationCombo(nullptr);
    QComboBox combo;
    combo.addItem("stale");
    InterpolationOptions::populateMotionPathInterpolationCombo(&combo);
    ASSERT_EQ(combo.count(), 13);
    // Ids 9 to 12 are skipped, so row and id differ from row 9, which holds 13.
    const int ids[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 13, 14, 15, -1};
    for (int i = 0; i < 13; ++i)
        EXPECT_EQ(combo.itemData(i).toInt(), ids[i]) << i;
    EXPECT_EQ(combo.itemText(9), "Stepped");
    EXPECT_EQ(combo.itemText(12), "Custom");
}
