/*
 * Checks how effect values and clips compare, and how a clip's range and keys move when frames are
 * inserted or removed. The kind of a value decides which of its members count in a comparison, and
 * clip equality builds on that, adding the order of properties and the tween of each key.
 */
#include "model/fx_clip.h"

#include <QVariant>

#include <gtest/gtest.h>

#include <limits>

namespace {

FxValue real(double v, double y = 0)
{
    FxValue value;
    value.v = v;
    value.y = y;
    return value;
}

FxValue integer(int i)
{
    FxValue value;
    value.kind = 1;
    value.intValue = i;
    return value;
}

FxProperty property(const QString& id, double v)
{
    FxProperty p;
    p.id = id;
    p.staticValue = real(v);
    return p;
}

} // namespace

TEST(FxClip, ValueEqualityFollowsTheKind)
{
    EXPECT_FALSE(real(3) == integer(3));
    // The second coordinate is ignored for a real value but counts for kind 4 below.
    EXPECT_TRUE(real(3, 1) == real(3, 2));
    FxValue p1 = real(1, 2), p2 = real(1, 3);
    p1.kind = p2.kind = 4;
    EXPECT_FALSE(p1 == p2);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE(real(nan) == real(nan));
    // For the unlisted kind 9 no member is compared, so values with different content are equal.
    FxValue odd1 = real(1), odd2 = integer(2);
    odd1.kind = odd2.kind = 9;
    EXPECT_TRUE(odd1 == odd2);
    FxValue c1, c2;
    c1.kind = c2.kind = 3;
    c2.color = QColor(1, 0, 0);
    EXPECT_FALSE(c1 == c2);
    EXPECT_EQ(FxValue().color, QColor(0, 0, 0));
}

TEST(FxClip, ClipEquality)
{
    FxClip a;
    a.properties = {property("glowStrength", 1), property("glowBlurRadius", 2)};
    FxClip b = a;
    EXPECT_TRUE(a == b);
    std::swap(b.properties[0], b.properties[1]);
    EXPECT_FALSE(a == b);

    b = a;
    a.properties[0].keys = {{3, real(1), 1}};
    b.properties[0].keys = {{3, real(1), 2}};
    EXPECT_FALSE(a == b);
    b.properties[0].keys[0].tween = 1;
    EXPECT_TRUE(a == b);
    b.stack = 4;
    EXPECT_FALSE(a == b);

    const std::vector<FxClip> list{a, b};
    const QVariant variant = QVariant::fromValue(list);
    EXPECT_TRUE(variant.value<std::vector<FxClip>>() == list);
}

TEST(FxClips, ShiftMovesRangeAndKeys)
{
    FxClip clip;
    clip.in = 10;
    clip.out = 20;
    // The range start, 10, lies before frame 15 and stays. The end, 20, would move to -10 and is
    // held at 0.
    shiftFxClipFrames(clip, 15, -30);
    EXPECT_EQ(clip.in, 10);
    EXPECT_EQ(clip.out, 0);

    FxClip open;
    open.in = 10;
    // An end of -1 is kept as it is and never shifted, although the start moves from 10 to 15.
    open.out = -1;
    shiftFxClipFrames(open, 0, 5);
    EXPECT_EQ(open.in, 15);
    EXPECT_EQ(open.out, -1);

    FxClip keyed;
    FxProperty p;
    p.id = "blurRadius";
    FxValue a, b;
    a.v = 1;
    b.v = 2;
    p.keys = {{5, a, 1}, {10, b, 3}};
    keyed.properties = {p, FxProperty{}};
    FxClip unchanged = keyed;
    shiftFxClipFrames(unchanged, 0, 0);
    EXPECT_TRUE(unchanged == keyed);

    // The key at 10 moves to 5, where another key already stands. The moved key wins, with its
    // value 2 and tween 3, so one key is left for that frame.
    shiftFxClipFrames(keyed, 10, -5);
    ASSERT_EQ(keyed.properties[0].keys.size(), 1u);
    EXPECT_EQ(keyed.properties[0].keys[0].f, 5);
    EXPECT_EQ(keyed.properties[0].keys[0].value.v, 2);
    EXPECT_EQ(keyed.properties[0].keys[0].tween, 3);
    // The flag was not set above; a property that has keys leaves the shift marked as animated,
    // and one without keys does not.
    EXPECT_TRUE(keyed.properties[0].animated);
    EXPECT_FALSE(keyed.properties[1].animated);
}
