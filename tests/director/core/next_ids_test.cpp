// New ids follow the largest in use, and a document that already holds the largest int (a file
// can) still gets new ids that no picture, clip, group or character has: never a wrap to a
// negative id, never one handed out twice.
#include "director/core/director.h"

#include "common/test_support.h"
#include "model/character.h"
#include "model/figure.h"
#include "model/group.h"
#include "model/image.h"
#include "model/image_group.h"
#include "model/next_free_id.h"

#include <gtest/gtest.h>

#include <QImage>

#include <climits>
#include <set>

namespace {

TEST(NextFreeId, FollowsTheLargestAndFillsTheSmallestGapOnlyAtTheTop)
{
    struct Case
    {
        const char* name;
        std::vector<int> used;
        int first;
        int next;
    };
    const Case cases[] = {
        {"nothing in use", {}, 1, 1},
        {"nothing in use, from 0", {}, 0, 0},
        {"after the largest, gaps kept", {1, 5}, 1, 6},
        {"negative ids do not count", {-4}, 1, 1},
        {"the largest int: the smallest free", {INT_MAX, 1, 2, 4}, 1, 3},
        {"the largest int, from 0", {INT_MAX, 1}, 0, 0},
        {"the largest int and a dense start", {1, 2, 3, INT_MAX}, 1, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(nextFreeId(c.used, c.first), c.next);
    }
}

TEST(NextIds, ADocumentHoldingTheLargestIntStillGetsFreshIds)
{
    vktest::DirectorRig rig;
    Director& d = Director::instance();
    d.layers.assign(1, Layer());
    d.layers[0].frames[0] = Frame();
    d.activeLayer = 0;
    d.currentFrame = 0;

    Image held;
    held.ImageId = INT_MAX;
    d.images = {held};
    // Two pictures dropped on the canvas, one after the other.
    QImage red(8, 6, QImage::Format_ARGB32);
    red.fill(Qt::red);
    QImage blue(8, 6, QImage::Format_ARGB32);
    blue.fill(Qt::blue);
    d.imageDragged(red, QPointF(0, 0));
    d.imageDragged(blue, QPointF(10, 0));
    std::set<int> ids;
    for (const Image& image : d.images) {
        EXPECT_GT(image.ImageId, 0);
        ids.insert(image.ImageId);
    }
    EXPECT_EQ(ids.size(), d.images.size()) << "every picture keeps an id of its own";
    EXPECT_EQ(d.images.size(), 3u);

    ImageGroup group;
    group.GroupId = INT_MAX;
    d.imageGroups = {group};
    EXPECT_EQ(d.getNextImageGroupId(), 1);

    Group clip;
    clip.id = INT_MAX;
    d.groups = {clip};
    EXPECT_EQ(d.getNextGroupId(), 0);

    Character character;
    character.id = INT_MAX;
    d.characters = {character};
    EXPECT_EQ(d.nextCharacterId(), 1);

    d.images.clear();
    d.imageGroups.clear();
    d.groups.clear();
    d.characters.clear();
}

} // namespace
