/*
 * Checks the defaults of a mouth setup and its list of roles, which is indexed by frame and grows
 * on demand.
 */
#include "model/mouth_setup.h"

#include <gtest/gtest.h>

TEST(MouthSetup, DefaultsAndRoles)
{
    MouthSetup setup;
    EXPECT_FALSE(setup.configured);
    EXPECT_EQ(setup.kind, 0);
    EXPECT_EQ(setup.shapeSet, 0);
    EXPECT_TRUE(setup.roles.isEmpty());
    EXPECT_TRUE(setup.cueFrames.empty());
    EXPECT_TRUE(setup.morphStops.isEmpty());
    EXPECT_EQ(setup, MouthSetup());

    EXPECT_EQ(setup.roleAt(-1), 0);
    setup.setRole(-1, 3);
    EXPECT_TRUE(setup.roles.isEmpty());
    // Setting index 5 on an empty list pads indexes 0 to 4 with role 0; a negative index is
    // ignored.
    setup.setRole(5, 3);
    EXPECT_EQ(setup.roles, QList<int>({0, 0, 0, 0, 0, 3}));
    EXPECT_EQ(setup.roleAt(6), 0);
    EXPECT_EQ(setup.roleAt(5), 3);
    // Role 0 means unset, so searching for it finds nothing even though frames 0 to 4 hold it.
    EXPECT_EQ(setup.frameWithRole(0), -1);
    EXPECT_EQ(setup.frameWithRole(3), 5);
    EXPECT_EQ(setup.frameWithRole(4), -1);

    MouthSetup other = setup;
    other.morphStops.append({0.5, "jawOpen"});
    EXPECT_FALSE(other == setup);
}
