// When the bones bound to a picture segment bend its picture.
#include "skin/skin_needs_deform.h"

#include "model/segment.h"

#include <gtest/gtest.h>

namespace {

// Bones with id 4 are the host's own entries, and their ends are compared with these two image
// points.
Segment pictureHost()
{
    Segment host;
    host.id = 4;
    host.imageStartPoint = QPointF(0.5, 0.0);
    host.imageEndPoint = QPointF(0.5, 1.0);
    return host;
}

SkinBone deformBone(int id, QPointF start, QPointF end, bool included = true)
{
    SkinBone b;
    b.id = id;
    b.start = start;
    b.end = end;
    b.included = included;
    return b;
}

} // namespace

// In the 0.001 case the end shifts by 0.0005 in x and in y, and the two add up to the limit. In
// the last case the first entry is 0.3 off and would bend the picture if it counted.
TEST(SkinNeedsDeform, OnlyBonesThatMoveOrOthersBendThePicture)
{
    struct Case
    {
        const char* name;
        std::vector<SkinBone> bones;
        bool deforms;
    } cases[] = {
        {"no bones", {}, false},
        {"the host alone, unmoved", {deformBone(4, {0.5, 0.0}, {0.5, 1.0})}, false},
        // City-block distance in picture fractions: 0.001 is still unmoved, 0.0011 is moved.
        {"the host moved by 0.001", {deformBone(4, {0.5, 0.0}, {0.5005, 0.9995})}, false},
        {"the host moved by 0.0011", {deformBone(4, {0.5011, 0.0}, {0.5, 1.0})}, true},
        {"another bone",
         {deformBone(4, {0.5, 0.0}, {0.5, 1.0}), deformBone(9, {0, 0}, {1, 1})},
         true},
        {"another bone left out", {deformBone(9, {0, 0}, {1, 1}, false)}, false},
        {"a bone without an id", {deformBone(-1, {0, 0}, {1, 1})}, false},
        // Several entries of the host: the last one decides.
        {"the host's last entry unmoved",
         {deformBone(4, {0.2, 0.0}, {0.5, 1.0}), deformBone(4, {0.5, 0.0}, {0.5, 1.0})},
         false},
    };
    for (const Case& c : cases) {
        // A fresh host for each row keeps bones from carrying over. EXPECT lets the later rows run
        // after a failure, and the name tells which row failed.
        Segment host = pictureHost();
        host.skinBones = c.bones;
        EXPECT_EQ(skinNeedsDeform(host), c.deforms) << c.name;
    }
}
