// A controller source chooser filled by kind.
#include "widgets/gamepad_combo.h"

#include <QComboBox>

#include <gtest/gtest.h>

namespace {

TEST(GamepadCombo, FillsTheEntriesOfItsKind)
{
    QComboBox combo;
    combo.addItem(QStringLiteral("stale"));
    fillGamepadCombo(&combo, 7);
    ASSERT_EQ(combo.count(), 11);
    EXPECT_EQ(combo.itemText(0), QStringLiteral("None"));
    EXPECT_EQ(combo.itemData(0).toInt(), 0);
    // toInt() also gives 0 for an entry without data, so the type check proves that a real integer
    // is stored.
    EXPECT_EQ(combo.itemData(0).typeId(), QMetaType::Int);

    // Going from 11 entries to 4 shows that a refill replaces the old ones instead of adding to
    // them.
    fillGamepadCombo(&combo, 1);
    EXPECT_EQ(combo.count(), 4);

    fillGamepadCombo(&combo, 9);
    ASSERT_EQ(combo.count(), 2);
    EXPECT_EQ(combo.itemText(0), QStringLiteral("Off"));
    EXPECT_EQ(combo.itemText(1), QStringLiteral("Camera"));

    fillGamepadCombo(nullptr, 7); // nothing to fill
}

} // namespace
