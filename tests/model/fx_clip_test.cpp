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
    EXPECT_TRUE(real(3, 1) == real(3, 2));
    FxValue p1 = real(1, 2), p2 = real(1, 3);
    p1.kind = p2.kind = 4;
    EXPECT_FALSE(p1 == p2);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE(real(nan) == real(nan));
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
