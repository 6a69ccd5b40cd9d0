/*
 * Checks the id list of an image group, its conversion to and from comma-separated text, and what
 * a copy takes along.
 */
#include "model/image_group.h"

#include <gtest/gtest.h>

TEST(ImageGroup, IdListAndItsTextForm)
{
    ImageGroup group;
    EXPECT_TRUE(group.ImageIds.empty());
    EXPECT_FALSE(group.mouthSetup.configured);
    EXPECT_EQ(group.getImageIdAtIndex(0), -1);
    EXPECT_EQ(group.getImageIdString(), "");

    EXPECT_TRUE(group.addImageId(5, false));
    // The flag permits duplicates: without it a second 5 is refused, with it the id is appended
    // again.
    EXPECT_FALSE(group.addImageId(5, false));
    EXPECT_TRUE(group.addImageId(5, true));
    EXPECT_TRUE(group.addImageId(9, false));
    EXPECT_EQ(group.getImageIdString(), "5,5,9");
    EXPECT_EQ(group.getImageIdAtIndex(-1), -1);
    EXPECT_EQ(group.getImageIdAtIndex(3), -1);
    EXPECT_EQ(group.getImageIdAtIndex(2), 9);
    // With duplicates in the list, the first position is reported.
    EXPECT_EQ(group.getImageIdIndex(5), 0);
    EXPECT_EQ(group.getImageIdIndex(7), -1);
    EXPECT_TRUE(group.includesImage(9));

    struct Case
    {
        QString text;
        std::vector<int> ids;
    };
    // Empty text gives no ids, but an empty or unreadable piece between commas becomes 0, so later
    // ids keep their positions.
    const Case cases[] = {
        {"5,5,9", {5, 5, 9}}, {"", {}}, {"4,,6", {4, 0, 6}}, {"7,x", {7, 0}}, {"12", {12}}};
    for (const Case& c : cases) {
        ImageGroup parsed;
        parsed.setImageIdsFromString(c.text);
        EXPECT_EQ(parsed.ImageIds, c.ids) << c.text.toStdString();
    }

    // A list longer than the bound keeps its first kMaxImageIds ids.
    QString longList = QStringLiteral("3");
    // One id more than the bound in total, so exactly one is dropped.
    longList += QStringLiteral(",8").repeated(ImageGroup::kMaxImageIds);
    ImageGroup bounded;
    bounded.setImageIdsFromString(longList);
    ASSERT_EQ(bounded.ImageIds.size(), std::size_t(ImageGroup::kMaxImageIds));
    EXPECT_EQ(bounded.ImageIds.front(), 3);
    EXPECT_EQ(bounded.ImageIds.back(), 8);
}

TEST(ImageGroup, CopiesCarryEverything)
{
    ImageGroup parent;
    ImageGroup group;
    group.setParent(&parent);
    group.GroupId = 4;
    group.addImageId(3, false);
    group.mouthSetup.configured = true;
    group.mouthSetup.setRole(0, 1);
    ImageGroup copy(group);
    // The parent link is the exception: a copy starts without one.
    EXPECT_EQ(copy.parent(), nullptr);
    EXPECT_EQ(copy.GroupId, 4);
    EXPECT_EQ(copy.ImageIds, group.ImageIds);
    EXPECT_EQ(copy.mouthSetup, group.mouthSetup);
    group.setParent(nullptr);
}
