#include "model/linked_paint.h"

#include <gtest/gtest.h>

namespace {

const GradientData& swatchPaint()
{
    static const GradientData paint = GradientData::twoColor(Qt::blue, Qt::white, 0);
    return paint;
}

const GradientData* onlySwatchA(const ColorLink& link)
{
    return link.swatchId == "a" ? &swatchPaint() : nullptr;
}

// Puts a lookup in place for one test and gives the program's back afterwards.
class ScopedLookup
{
public:
    explicit ScopedLookup(LinkedPaint::Lookup lookup) : m_previous(LinkedPaint::setLookup(lookup))
    {}
    ~ScopedLookup() { LinkedPaint::setLookup(m_previous); }

private:
    LinkedPaint::Lookup m_previous;
};

} // namespace

TEST(LinkedPaintTest, SlotsFollowWhatTheLookupFindsAndKeepTheirOwnPaintOtherwise)
{
    const GradientData stored(Qt::red);
    const ColorLink toA{true, "a"};
    const ColorLink toB{true, "b"};
    {
        const ScopedLookup none(nullptr);
        EXPECT_EQ(&LinkedPaint::gradientRef(toA, stored), &stored);
        EXPECT_EQ(LinkedPaint::color(toA, Qt::green), QColor(Qt::green));
    }
    const ScopedLookup stub(&onlySwatchA);
    // The swatch's own paint, not a copy: callers read it through the reference.
    EXPECT_EQ(&LinkedPaint::gradientRef(toA, stored), &swatchPaint());
    EXPECT_EQ(LinkedPaint::color(toA, Qt::green), QColor(Qt::blue));
    EXPECT_EQ(&LinkedPaint::gradientRef(toB, stored), &stored);
    EXPECT_EQ(LinkedPaint::color(toB, Qt::green), QColor(Qt::green));
}
