/*
 * Tests queries on a figure's bones: whether the figure lies off the canvas, whether it is all
 * circles, whether its bones form plain chains, and how they are put into path order. The last
 * test pins the figure that makeVrel builds, bone by bone. Figures are assembled from bones given
 * as id, parent id and offset from the parent's tip, where parent -1 means the bone starts at the
 * figure's location. Calls go through the object that u() hands out; one test clears its host
 * pointer for a while and then puts it back.
 */
#include "director/core/director.h"
#include "geometry/utilities.h"

#include "common/test_support.h"
#include "fresh_utilities.h"
#include "geometry_test_figures.h"

#include <gtest/gtest.h>

using geomtest::bone;
using geomtest::figureWith;
using geomtest::near;
using geomtest::u;

namespace {
// Centred on the origin, with x from -960 to 960 and y from -540 to 540. The x values below are
// chosen against these edges.
const QRectF kCanvas(-960, -540, 1920, 1080);

// Keeps the stored order, so comparing the result checks the sequence as well as which bones are
// there.
std::vector<int> idsOf(const Figure& f)
{
    std::vector<int> ids;
    for (const Segment& s : f.segments)
        ids.push_back(s.id);
    return ids;
}
} // namespace

TEST(FigureChecks, OutOfBounds)
{
    // A location inside the canvas is never out of bounds.
    EXPECT_FALSE(u().checkOutOfBounds(figureWith({bone(1, -1, {5000, 0})}), kCanvas));
    // Outside, with a bone passing through the canvas but no tip inside it.
    EXPECT_FALSE(u().checkOutOfBounds(figureWith({bone(1, -1, {3000, 0})}, {-1500, 0}), kCanvas));
    // A tip exactly e to the right of the right edge: the overlap test is strict.
    Figure f = figureWith({bone(1, -1, {-100, 0})}, {1060.5, 0});
    // The tip is at 1060.5 - 100 = 960.5, half a unit past the edge at 960, and still counts as
    // out. Moved by 0.01 to 960.49 it counts as inside.
    EXPECT_TRUE(u().checkOutOfBounds(f, kCanvas));
    f.location.rx() -= 0.01;
    EXPECT_FALSE(u().checkOutOfBounds(f, kCanvas));
    // Nothing at all, outside.
    EXPECT_TRUE(u().checkOutOfBounds(figureWith({}, {5000, 5000}), kCanvas));
    // There are no bones and the location is 10 left of the edge, so only the width of the word
    // can bring this figure onto the canvas.
    Figure text = figureWith({}, {-970, 0});
    text.text = QStringLiteral("Hello");
    EXPECT_FALSE(u().checkOutOfBounds(text, kCanvas));
    text.location = QPointF(-3000, 0);
    EXPECT_TRUE(u().checkOutOfBounds(text, kCanvas));
    // Turned text turns about its location: half a turn swings the word, which runs rightwards
    // from there, to the other side.
    struct Turned
    {
        double x;
        double rotation;
        bool out;
    };
    // From -970 the upright word runs in over the left edge and half a turn takes it away; from
    // 965, beyond the right edge, it is the other way round. A full turn must give the same answer
    // as none.
    for (const Turned& t :
         {Turned{-970, 0, false}, Turned{-970, 180, true}, Turned{-970, 360, false},
          Turned{965, 0, true}, Turned{965, 180, false}}) {
        SCOPED_TRACE(testing::Message() << t.x << " turned " << t.rotation);
        text.location = QPointF(t.x, 0);
        text.rotation = t.rotation;
        EXPECT_EQ(u().checkOutOfBounds(text, kCanvas), t.out);
    }
    text.rotation = 0;
    // The scene's canvas, and without a scene the size of a new scene.
    EXPECT_TRUE(u().checkOutOfBounds(figureWith({}, {961, 0})));
    EXPECT_FALSE(u().checkOutOfBounds(figureWith({}, {959, 0})));
    UtilitiesHost* scene = u().host;
    // The same two points must give the same answers without a host. These expectations do not end
    // the test when they fail, so the line that restores the pointer is still reached.
    u().host = nullptr;
    EXPECT_TRUE(u().checkOutOfBounds(figureWith({}, {961, 0})));
    EXPECT_FALSE(u().checkOutOfBounds(figureWith({}, {959, 0})));
    u().host = scene;
}

TEST(FigureChecks, AllCircles)
{
    // With no segments there is nothing to contradict the answer, so an empty figure passes.
    EXPECT_TRUE(u().isAllCircles(figureWith({})));
    Segment circle = bone(1, -1, {0, 50});
    circle.type = 1;
    Segment inked = bone(2, -1, {50, 0});
    // One default-made stroke, without curves, is enough for a straight bone to be accepted; the
    // plain bone 3 below makes the check fail.
    inked.drawingStrokes.emplace_back();
    EXPECT_TRUE(u().isAllCircles(figureWith({circle, inked})));
    EXPECT_FALSE(u().isAllCircles(figureWith({circle, bone(3, -1, {1, 1})})));
}

TEST(FigureChecks, SequentialFiguresAndTheirEnds)
{
    const Figure chain = figureWith({bone(1, -1, {10, 0}), bone(2, 1, {10, 0}), bone(3, 2, {10, 0}),
                                     bone(4, 3, {10, 0}), bone(5, 4, {10, 0})});
    EXPECT_TRUE(u().segmentsAreAllSequential(chain));
    EXPECT_EQ(u().findEnds(chain), std::vector<int>{5});
    // Two chains that start at the location still count as sequential, and each gives one end, in
    // the order 2, 4. A third root or a fork does not pass.
    const Figure two = figureWith(
        {bone(1, -1, {10, 0}), bone(2, 1, {10, 0}), bone(3, -1, {-10, 0}), bone(4, 3, {-10, 0})});
    EXPECT_TRUE(u().segmentsAreAllSequential(two));
    EXPECT_EQ(u().findEnds(two), (std::vector<int>{2, 4}));
    EXPECT_FALSE(u().segmentsAreAllSequential(
        figureWith({bone(1, -1, {1, 0}), bone(2, -1, {0, 1}), bone(3, -1, {1, 1})})));
    const Figure fork = figureWith({bone(1, -1, {1, 0}), bone(2, 1, {0, 1}), bone(3, 1, {1, 1})});
    EXPECT_FALSE(u().segmentsAreAllSequential(fork));
    EXPECT_TRUE(u().segmentsAreAllSequential(figureWith({})));
    // Bones 2 and 3 both hang from 1, so there is no single path, and the order stays as it was.
    EXPECT_EQ(idsOf(u().reorderSegments(fork)), (std::vector<int>{1, 2, 3}));

    // Draw-order markers are not bones.
    Figure marked = chain;
    marked.polyfills.emplace_back();
    marked.polyfills.back().id = 0;
    // The marker is an entry in the segments list itself, so both the chain check and the search
    // for ends have to pass over it.
    marked.insertPolyfillMarker(0, 0);
    EXPECT_TRUE(u().segmentsAreAllSequential(marked));
    EXPECT_EQ(u().findEnds(marked), std::vector<int>{5});
}

TEST(FigureChecks, ReorderIntoPathOrder)
{
    const Figure tipFirst =
        figureWith({bone(3, 2, {10, 0}), bone(2, 1, {10, 0}), bone(1, -1, {10, 0})});
    EXPECT_EQ(idsOf(u().reorderSegments(tipFirst)), (std::vector<int>{1, 2, 3}));
    // Branches a1, a2 and b1, b2: out along b, back along a.
    const Figure two = figureWith({bone(11, -1, {10, 0}), bone(12, 11, {10, 0}),
                                   bone(21, -1, {-10, 0}), bone(22, 21, {-10, 0})});
    EXPECT_EQ(idsOf(u().reorderSegments(two)), (std::vector<int>{21, 22, 12, 11}));
    // A chain that never reaches a root is left as it is.
    const Figure broken = figureWith({bone(2, 1, {10, 0}), bone(3, 2, {10, 0})});
    EXPECT_EQ(idsOf(u().reorderSegments(broken)), (std::vector<int>{2, 3}));
}

TEST(DefaultStickFigure, TipsAndStructure)
{
    const Figure f = u().makeVrel();
    // Stops the test on a wrong count, since the loop and the fixed indices up to 10 below would
    // otherwise read past the end.
    ASSERT_EQ(f.segments.size(), 11u);
    const QPointF tips[] = {{47.5, 82.272},     {-47.5, 82.272},   {63.997, 175.829},
                            {-63.997, 175.829}, {0, -80},          {0, -160},
                            {-60.104, -99.896}, {60.104, -99.896}, {-105.104, -21.954},
                            {105.104, -21.954}, {0, -230}};
    for (int i = 0; i < 11; ++i) {
        const Segment& s = f.segments[static_cast<size_t>(i)];
        EXPECT_EQ(s.id, i + 1);
        // getOffset gives the tip in figure space, so a wrong parent or offset also shows in the
        // bones further out. The tolerance matches tips written to three decimals.
        EXPECT_TRUE(near(u().getOffset(f, s, false), tips[i], 5e-4))
            << (i + 1) << geomtest::str(u().getOffset(f, s, false));
    }
    EXPECT_EQ(f.scale, 1.0);
    EXPECT_EQ(f.thickness, 22.0);
    EXPECT_EQ(f.location, QPointF(0, 0));
    EXPECT_EQ(f.segments[10].type, 1);
    EXPECT_TRUE(f.segments[10].filled);
    EXPECT_DOUBLE_EQ(f.segments[4].length, 80);
    EXPECT_DOUBLE_EQ(f.segments[4].angle, std::atan2(-80.0, 0.0));
    // Bone 11 runs from the tip of bone 6 at (0, -160) to (0, -230), hence 70.
    EXPECT_DOUBLE_EQ(f.segments[10].length, 70);

    std::vector<int> roots, childrenOf6;
    for (const Segment& s : f.segments) {
        if (s.parent == -1)
            roots.push_back(s.id);
        if (s.parent == 6)
            childrenOf6.push_back(s.id);
    }
    EXPECT_EQ(roots, (std::vector<int>{1, 2, 5}));
    EXPECT_EQ(childrenOf6, (std::vector<int>{7, 8, 11}));

    const Figure next = u().makeVrel();
    EXPECT_EQ(next.id, f.id + 1);
    // Figure ids go on counting from one call to the next, while bone ids start again at 1 in each
    // figure.
    EXPECT_EQ(next.segments.back().id, 11);
}
