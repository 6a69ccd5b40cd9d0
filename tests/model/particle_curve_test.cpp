/*
 * Checks that curves compare their points with a small tolerance, and that the order of the
 * operands does not matter.
 */
#include "model/particle_curve.h"

#include "common/test_support.h"

#include <gtest/gtest.h>

TEST(ParticleCurveTest, FuzzyPointEquality)
{
    struct Case
    {
        QList<QPointF> a;
        QList<QPointF> b;
        bool equal;
    };
    // Next to 0 the tolerance is absolute: 1e-13 passes, 1e-11 does not. Elsewhere it is relative,
    // so the same 1e-13 is too much at 1e-5 but negligible at 1.
    const Case cases[] = {
        {{}, {}, true},
        {{QPointF(0, 0)}, {}, false},
        {{QPointF(0, 0)}, {QPointF(1e-13, 0)}, true},
        {{QPointF(0, 0)}, {QPointF(1e-11, 0)}, false},
        {{QPointF(1e-5, 1)}, {QPointF(1e-5 + 1e-13, 1)}, false},
        {{QPointF(0.5, 1)}, {QPointF(0.5, 1 + 1e-13)}, true},
        {{QPointF(0, 0), QPointF(1, 1)}, {QPointF(0, 0), QPointF(1, 0.5)}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParticleCurve{c.a} == ParticleCurve{c.b}, c.equal);
        EXPECT_EQ(ParticleCurve{c.b} == ParticleCurve{c.a}, c.equal);
    }
}
