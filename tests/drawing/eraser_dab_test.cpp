/*
 * Runs single eraser dabs against small frames and checks what ink is left, mode by mode. Helpers
 * build ink or line figures and a dab in two matching forms, a circle and a path; eraseOnce then
 * hands both to eraseHitFigures with the ids the caller names as hit, so no hit test takes part.
 * Two tests run the same dabs on twin frames, one using what earlier calls left behind and one
 * with that displaced first, so the order of calls inside their loops matters. The last test
 * compares line erasing through the frame with trimming the plain stroke list directly.
 */
#include "drawing/eraser_dab.h"

#include "drawing/drawing_ink_eraser.h"
#include "drawing_test_helpers.h"
#include "geometry/drawing_ink_placement.h"
#include "geometry/drawing_stroke_samples.h"
#include "geometry/utilities.h"
#include "model/figure.h"
#include "model/frame.h"

#include <QPainterPath>

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <stdexcept>

namespace {

using drawingtest::lineSpan;
using drawingtest::lineStroke;
using drawingtest::strokeOf;

Figure inkFigureOf(int id, std::vector<DrawingStroke> strokes)
{
    Utilities::instance().setUsedFigureId(id);
    return drawingtest::inkSegmentFigure(id, 4.0, std::move(strokes));
}

// A segment stores its end as a step from the figure's location, not as a point: a line from (100,
// 0) to (100, 50) gets location (100, 0) and step (0, 50). The length and angle are set after the
// step they belong to.
Figure lineFigure(int id, QPointF from, QPointF to)
{
    Utilities::instance().setUsedFigureId(id);
    Figure f;
    f.id = id;
    f.thickness = 4.0;
    f.location = from;
    Segment s;
    s.id = 1;
    s.location = to - from;
    s.setLengthAndAngle();
    f.segments.push_back(s);
    return f;
}

// One dab in the two forms eraseHitFigures takes. They have to describe the same disc, or the
// outcome would depend on which form a mode uses.
struct DabArea
{
    EraserCircle circle;
    QPainterPath path;
};

DabArea dabAround(QPointF centre, double size)
{
    DabArea d;
    // Full pressure makes the radius half the size, so size 6 gives 3. The ellipse reads the
    // radius back from the circle, which keeps both forms equal even where the radius is raised to
    // its minimum of half a unit.
    d.circle = EraserCircle::fromPoint(centre, 1.0, size);
    d.path.setFillRule(Qt::WindingFill);
    d.path.addEllipse(centre, d.circle.radius, d.circle.radius);
    return d;
}

// Applies one dab at full pressure and returns the ids of the figures it changed. The hit set is
// the caller's claim: figures left out of it can still bound a cut, as the crossing strokes do in
// the intersection tests.
std::set<int> eraseOnce(Frame& frame, QPointF centre, std::set<int> hit, int mode,
                        double size = 6.0)
{
    const DabArea d = dabAround(centre, size);
    // Trimming is asked for in the line and standard modes only; the other modes used here pass
    // false.
    const bool trim = mode == EraserModeLines || mode == EraserModeStandard;
    return eraseHitFigures(frame, d.path, hit, trim, d.circle, mode);
}

// Reads the first segment's ink. The result refers into the frame, so it must not be used after
// another erase, and the stroke index is not checked.
const std::vector<ThickCubic>& inkCurves(const Frame& frame, int figureId, int stroke = 0)
{
    const Figure* f = frame.findFigure(figureId);
    // An erased figure is no longer in the frame; throwing fails the test with a message instead
    // of following a null pointer.
    if (!f)
        throw std::runtime_error("figure missing");
    return f->segments[0].drawingStrokes[static_cast<std::size_t>(stroke)].curves;
}

// With no crossing to stop at, the part to remove runs from one end of the stroke to the other,
// far beyond the 6 wide dab. The figure has no other ink, so it leaves the frame too.
TEST(EraserToIntersection, AStrokeCrossingNothingGoesWhole)
{
    Frame frame;
    frame.figures.push_back(inkFigureOf(1, {lineStroke(QPointF(0, 0), QPointF(300, 0))}));
    const std::set<int> changed = eraseOnce(frame, QPointF(150, 0), {1}, EraserModeToIntersection);
    EXPECT_EQ(changed, std::set<int>{1});
    EXPECT_TRUE(frame.figures.empty());
}

// Dabs keep the sampled curves of the strokes they did not change for the next dab. On random
// keys, a drag of dabs (the key changing under it, some strokes moved by a hair between dabs)
// leaves exactly the ink that the same dabs leave with nothing kept from one to the next.
TEST(EraserToIntersection, KeptCurvesEraseWhatFreshlySampledCurvesErase)
{
    // Compares figure ids, stroke counts and spans without any tolerance, since the two runs
    // should do identical arithmetic. Sizes are checked first because the loops index both sides
    // by the same number.
    const auto sameInk = [](const Frame& a, const Frame& b) {
        if (a.figures.size() != b.figures.size())
            return false;
        for (std::size_t f = 0; f < a.figures.size(); ++f) {
            const Segment& sa = a.figures[f].segments[0];
            const Segment& sb = b.figures[f].segments[0];
            if (a.figures[f].id != b.figures[f].id ||
                sa.drawingStrokes.size() != sb.drawingStrokes.size())
                return false;
            for (std::size_t k = 0; k < sa.drawingStrokes.size(); ++k)
                if (!sameSpansExactly(sa.drawingStrokes[k].curves, sb.drawingStrokes[k].curves))
                    return false;
        }
        return true;
    };
    // Counts changed figures over all seeds, so that the test cannot pass merely because every dab
    // missed.
    int erased = 0;
    for (unsigned seed = 1; seed <= 5; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 rng(seed);
        Frame kept;
        std::uniform_real_distribution<double> at(-150.0, 150.0);
        for (int f = 1; f <= 2; ++f) {
            std::vector<DrawingStroke> strokes;
            for (int i = 0; i < 20; ++i)
                strokes.push_back(
                    drawingtest::randomInkStroke(rng, QPointF(at(rng), at(rng)), i, 50.0));
            kept.figures.push_back(inkFigureOf(f, strokes));
        }
        // Copied only once both figures are in place, so the two runs start from the same ink.
        Frame fresh = kept;
        for (int dab = 0; dab < 10; ++dab) {
            const QPointF centre(at(rng), at(rng));
            // Dabs 2, 5 and 8 first nudge one control point, in both frames alike. Samples kept
            // from the dab before then no longer fit that stroke and have to be taken again.
            if (dab % 3 == 2) {
                // A move far below the tolerance of QPointF comparisons.
                for (Frame* frame : {&kept, &fresh}) {
                    Figure& figure = frame->figures[0];
                    // Earlier dabs may have erased all the strokes of this figure, and then there
                    // is nothing to nudge.
                    if (!figure.segments[0].drawingStrokes.empty())
                        figure.segments[0].drawingStrokes[0].curves.front().cp1 += QPointF(1e-9, 0);
                }
            }
            erased += int(eraseOnce(kept, centre, {1, 2}, EraserModeToIntersection, 20.0).size());
            // Sampling an empty key leaves nothing kept for the fresh run.
            Frame empty;
            // This call has to stand between the other two: without it the fresh run could pick up
            // the samples the kept run has just left.
            eraseOnce(empty, centre, {1, 2}, EraserModeToIntersection, 20.0);
            eraseOnce(fresh, centre, {1, 2}, EraserModeToIntersection, 20.0);
            // Stops at the first difference, as every later dab would start from unequal ink.
            ASSERT_TRUE(sameInk(kept, fresh)) << dab;
        }
    }
    EXPECT_GT(erased, 10);
}

// A dab asks twice whether a fill meets it and keeps the last answer; the lines it misses move
// over whole. On random keys of a fill and lines, dabs in the fill, line and standard modes leave
// the same ink as the same dabs with that answer forgotten before each erase.
TEST(EraserDabModes, AKeptFillAnswerErasesWhatAFreshOneErases)
{
    int changed = 0;
    for (unsigned seed = 1; seed <= 4; ++seed) {
        SCOPED_TRACE(seed);
        std::mt19937 rng(seed);
        std::uniform_real_distribution<double> at(-120.0, 120.0);
        Frame kept;
        // A square outline 200 wide with a hole 120 wide, which leaves a band of ink 40 wide on
        // each side.
        DrawingStroke fill =
            strokeOf({lineSpan({-100, -100}, {100, -100}), lineSpan({100, -100}, {100, 100}),
                      lineSpan({100, 100}, {-100, 100}), lineSpan({-100, 100}, {-100, -100})});
        fill.filled = true;
        fill.closed = true;
        // A hole: dabs inside it meet the fill's box but not the fill.
        fill.holeContours.push_back({lineSpan({-60, -60}, {-60, 60}), lineSpan({-60, 60}, {60, 60}),
                                     lineSpan({60, 60}, {60, -60}),
                                     lineSpan({60, -60}, {-60, -60})});
        kept.figures.push_back(inkFigureOf(1, {fill}));
        std::vector<DrawingStroke> lines;
        for (int i = 0; i < 15; ++i)
            lines.push_back(drawingtest::randomInkStroke(rng, QPointF(at(rng), at(rng)), i, 60.0));
        kept.figures.push_back(inkFigureOf(2, lines));
        Frame fresh = kept;
        std::uniform_real_distribution<double> dabAt(-130.0, 130.0);
        for (int dab = 0; dab < 9; ++dab) {
            const QPointF centre(dabAt(rng), dabAt(rng));
            // Dabs 0, 3 and 6 erase fills, dabs 1, 4 and 7 erase lines, and dabs 2, 5 and 8 erase
            // both.
            const int mode = dab % 3 == 0   ? EraserModeFills
                             : dab % 3 == 1 ? EraserModeLines
                                            : EraserModeStandard;
            const DabArea d = dabAround(centre, 30.0);
            const bool trim = mode != EraserModeFills;
            // The broad phase asks first, as the gesture does.
            for (Frame* frame : {&kept, &fresh})
                for (const Figure& figure : frame->figures)
                    filledDrawingStrokesHitPath(figure.segments[0].drawingStrokes.toStdVector(),
                                                d.path, figure.thickness, 1.0, nullptr);
            // The kept frame is erased before any other path is asked about, so an answer held for
            // this path can be used here.
            changed += int(eraseHitFigures(kept, d.path, {1, 2}, trim, d.circle, mode).size());
            // A question about another path (one inside the fill) replaces the kept answer.
            const DabArea elsewhere = dabAround(QPointF(-80, 0), 4.0);
            // The other path spans x from -82 to -78, within the band from -100 to -60 that the
            // fill has at the start. Its answer can therefore differ from the one for the dab, and
            // using it by mistake would show in the ink.
            for (const Figure& figure : fresh.figures)
                filledDrawingStrokesHitPath(figure.segments[0].drawingStrokes.toStdVector(),
                                            elsewhere.path, figure.thickness, 1.0, nullptr);
            eraseHitFigures(fresh, d.path, {1, 2}, trim, d.circle, mode);
            ASSERT_EQ(kept.figures.size(), fresh.figures.size());
            for (std::size_t f = 0; f < kept.figures.size(); ++f) {
                const CowVector<DrawingStroke>& a = kept.figures[f].segments[0].drawingStrokes;
                const CowVector<DrawingStroke>& b = fresh.figures[f].segments[0].drawingStrokes;
                // A fatal check, because the loop below indexes both lists up to the size of the
                // first.
                ASSERT_EQ(a.size(), b.size()) << dab;
                for (std::size_t k = 0; k < a.size(); ++k) {
                    EXPECT_EQ(a[k].filled, b[k].filled);
                    EXPECT_TRUE(sameSpansExactly(a[k].curves, b[k].curves)) << dab << " " << k;
                }
            }
        }
    }
    // Guards against a run in which the dabs changed next to nothing and equality proved little.
    EXPECT_GT(changed, 8);
}

// The dab at x = 150 lies between crossings at 100 and 200, so ink is removed out to both of them,
// not just under the dab.
TEST(EraserToIntersection, AStrokeCrossedTwiceLosesOnlyThePartBetween)
{
    // Straight, and bowed (sampled densely); either way x runs evenly along the span.
    for (const double bow : {0.0, 3.0}) {
        DrawingStroke line = lineStroke(QPointF(0, 0), QPointF(300, 0));
        line.curves[0].cp1 += QPointF(0, bow);
        line.curves[0].cp2 += QPointF(0, bow);
        Frame frame;
        frame.figures.push_back(inkFigureOf(1, {line}));
        frame.figures.push_back(inkFigureOf(2, {lineStroke(QPointF(100, -50), QPointF(100, 50)),
                                                lineStroke(QPointF(200, -50), QPointF(200, 50))}));
        // Halfway along, the curve has risen by three quarters of the control offset: (3 * 3 + 3 *
        // 3) / 8 = 2.25 for a bow of 3. Scaling by 0.75 puts the dab's centre on the ink in both
        // cases.
        const std::set<int> changed =
            eraseOnce(frame, QPointF(150, bow * 0.75), {1}, EraserModeToIntersection);
        EXPECT_EQ(changed, std::set<int>{1}) << bow;
        // Both remaining parts stay in the one stroke, as two spans with a gap from 100 to 200.
        // Code that walks the spans of an erased stroke cannot assume that each begins where the
        // last one ended.
        const std::vector<ThickCubic>& curves = inkCurves(frame, 1);
        ASSERT_EQ(curves.size(), 2u) << bow;
        // The stroke's own ends are not cut and must stay put to 1e-6, while the cut ends may be
        // off by up to one unit from the true crossing.
        EXPECT_NEAR(curves[0].p0.x(), 0.0, 1e-6);
        EXPECT_NEAR(curves[0].p3.x(), 100.0, 1.0) << bow;
        EXPECT_NEAR(curves[1].p0.x(), 200.0, 1.0) << bow;
        EXPECT_NEAR(curves[1].p3.x(), 300.0, 1e-6);
        // The crossing strokes are untouched.
        EXPECT_EQ(frame.findFigure(2)->segments[0].drawingStrokes.size(), 2u);
    }
}

// A closed square 0..100 crossed by a vertical stroke at x = 50, at (50, 0) and (50, 100). The
// part on the contact's side goes; what is left is one open stroke from crossing to crossing.
TEST(EraserToIntersection, ALoopCrossedTwiceKeepsOneOpenStroke)
{
    // The square's spans start and end at (0, 0). A contact at x = 0 removes the part holding that
    // seam; a contact at x = 100 keeps it, so the remaining stroke has to run on across the seam,
    // from (50, 100) round by (0, 0) to (50, 0).
    for (const QPointF contact : {QPointF(0, 50), QPointF(100, 50)}) {
        DrawingStroke square = strokeOf({lineSpan(QPointF(0, 0), QPointF(100, 0)),
                                         lineSpan(QPointF(100, 0), QPointF(100, 100)),
                                         lineSpan(QPointF(100, 100), QPointF(0, 100)),
                                         lineSpan(QPointF(0, 100), QPointF(0, 0))});
        square.closed = true;
        Frame frame;
        frame.figures.push_back(inkFigureOf(1, {square}));
        frame.figures.push_back(inkFigureOf(2, {lineStroke(QPointF(50, -30), QPointF(50, 130))}));
        ASSERT_EQ(eraseOnce(frame, contact, {1}, EraserModeToIntersection), std::set<int>{1});
        const Figure* f = frame.findFigure(1);
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(f->segments[0].drawingStrokes.size(), 1u);
        const DrawingStroke& left = f->segments[0].drawingStrokes[0];
        EXPECT_FALSE(left.closed);
        ASSERT_FALSE(left.curves.empty());
        // The kept part is joined end to end and runs between the two crossings, on the side
        // away from the contact.
        for (std::size_t i = 1; i < left.curves.size(); ++i)
            EXPECT_LT(drawingtest::dist(left.curves[i - 1].p3, left.curves[i].p0), 1e-6);
        const QPointF a = left.curves.front().p0;
        const QPointF b = left.curves.back().p3;
        EXPECT_NEAR(a.x(), 50.0, 1.0) << contact.x();
        EXPECT_NEAR(b.x(), 50.0, 1.0) << contact.x();
        // Either crossing may come first, so only the distance between them is checked: from y = 0
        // to y = 100.
        EXPECT_NEAR(std::abs(a.y() - b.y()), 100.0, 1.0);
        // The product is positive when a span ends on the contact's side of x = 50. For a contact
        // at x = 100 the limit means x below 50.02, and for one at x = 0 it means x above 49.98.
        for (const ThickCubic& c : left.curves)
            EXPECT_LT((c.p3.x() - 50.0) * (contact.x() - 50.0), 1.0) << contact.x();
    }
}

// The stroke runs right, up, left and down through its own first span at (50, 0): the loop
// between the two passes through that point goes, the rest stays.
TEST(EraserToIntersection, AStrokeCrossingItselfIsBoundByItsOwnCrossings)
{
    Frame frame;
    frame.figures.push_back(
        inkFigureOf(1, {strokeOf({lineSpan(QPointF(0, 0), QPointF(100, 0)),
                                  lineSpan(QPointF(100, 0), QPointF(100, 50)),
                                  lineSpan(QPointF(100, 50), QPointF(50, 50)),
                                  lineSpan(QPointF(50, 50), QPointF(50, -50))})}));
    // No other figure is present, so the only bounds are the two passes through (50, 0). The dab
    // on the right side at (100, 25) takes the whole loop between them.
    ASSERT_EQ(eraseOnce(frame, QPointF(100, 25), {1}, EraserModeToIntersection), std::set<int>{1});
    const std::vector<ThickCubic>& curves = inkCurves(frame, 1);
    ASSERT_FALSE(curves.empty());
    // The first and last points of the stroke lie outside the loop and are not cut.
    EXPECT_EQ(curves.front().p0, QPointF(0, 0));
    EXPECT_EQ(curves.back().p3, QPointF(50, -50));
    // The limits rule out what belonged to the loop: its right side at x = 100 and its top at y =
    // 50. What remains is the run from (0, 0) to (50, 0) and the one down to (50, -50).
    for (const ThickCubic& c : curves) {
        EXPECT_LT(c.p0.x(), 51.0);
        EXPECT_LT(c.p3.x(), 51.0);
        EXPECT_LT(c.p3.y(), 1.0);
    }
}

// The dab at x = 150 lies between the crossing at 100 and the free end at 200, so the line loses
// that end. The segment is kept with its step shortened from (200, 0) to (100, 0), and no further
// figure is added.
TEST(EraserToIntersection, AStraightSegmentIsCutAtTheCrossing)
{
    Frame frame;
    frame.figures.push_back(lineFigure(1, QPointF(0, 0), QPointF(200, 0)));
    frame.figures.push_back(inkFigureOf(2, {lineStroke(QPointF(100, -50), QPointF(100, 50))}));
    ASSERT_EQ(eraseOnce(frame, QPointF(150, 0), {1}, EraserModeToIntersection), std::set<int>{1});
    const Figure* f = frame.findFigure(1);
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->segments.size(), 1u);
    EXPECT_NEAR(f->segments[0].location.x(), 100.0, 1e-6);
    EXPECT_EQ(frame.figures.size(), 2u);
}

// The arguments after the spans are the first and last span index, then the parameter where the
// first span starts and the one where the last span ends. A corner flag survives only at an end
// that is the span's own, with parameter 0 or 1; a cut falls inside a span, where there was no
// corner.
TEST(EraserToIntersection, CutEndsKeepNoCornerFlag)
{
    ThickCubic c = lineSpan(QPointF(0, 0), QPointF(90, 0));
    c.cornerP0 = true;
    c.cornerP3 = true;
    // Three copies of one span, not joined end to end. That is enough here, as only counts and
    // flags are checked on the chain.
    const std::vector<ThickCubic> chain{c, c, c};

    const std::vector<ThickCubic> middle = extractCubicSpan({c}, 0, 0, 0.25, 0.75);
    ASSERT_EQ(middle.size(), 1u);
    EXPECT_FALSE(middle[0].cornerP0);
    EXPECT_FALSE(middle[0].cornerP3);
    // The span is 90 long and evenly parametrised, so a quarter is at 22.5 and three quarters at
    // 67.5.
    EXPECT_NEAR(middle[0].p0.x(), 22.5, 1e-9);
    EXPECT_NEAR(middle[0].p3.x(), 67.5, 1e-9);

    const std::vector<ThickCubic> head = extractCubicSpan(chain, 0, 1, 0.0, 0.5);
    ASSERT_EQ(head.size(), 2u);
    EXPECT_TRUE(head[0].cornerP0); // the stroke's own start, not a cut
    EXPECT_FALSE(head[1].cornerP3);

    const std::vector<ThickCubic> tail = extractCubicSpan(chain, 1, 2, 0.5, 1.0);
    ASSERT_EQ(tail.size(), 2u);
    EXPECT_FALSE(tail[0].cornerP0);
    EXPECT_TRUE(tail[1].cornerP3);

    // A first index after the last, or a last index past the end (3 with three spans), gives an
    // empty result.
    EXPECT_TRUE(extractCubicSpan(chain, 2, 1, 0.0, 1.0).empty());
    EXPECT_TRUE(extractCubicSpan(chain, 0, 3, 0.0, 1.0).empty());
}

// The dab's centre lies inside the fill and on the line, and both figures are named as hit, so the
// mode alone decides which one changes.
TEST(EraserDabModes, FilledAndLineInkAreErasedOnlyByTheirModes)
{
    DrawingStroke fill = strokeOf(
        {lineSpan(QPointF(0, 0), QPointF(100, 0)), lineSpan(QPointF(100, 0), QPointF(100, 100)),
         lineSpan(QPointF(100, 100), QPointF(0, 100)), lineSpan(QPointF(0, 100), QPointF(0, 0))});
    fill.filled = true;
    fill.closed = true;
    const DrawingStroke line = lineStroke(QPointF(0, 50), QPointF(100, 50));
    struct Case
    {
        int mode;
        bool fillChanges;
        bool lineChanges;
    };
    for (const Case c : {Case{EraserModeFills, true, false}, Case{EraserModeLines, false, true},
                         Case{EraserModeStandard, true, true}}) {
        Frame frame;
        frame.figures.push_back(inkFigureOf(1, {fill}));
        frame.figures.push_back(inkFigureOf(2, {line}));
        const std::set<int> changed = eraseOnce(frame, QPointF(50, 50), {1, 2}, c.mode, 10.0);
        EXPECT_EQ(changed.count(1) == 1, c.fillChanges) << c.mode;
        EXPECT_EQ(changed.count(2) == 1, c.lineChanges) << c.mode;
        // Being absent from the changed ids is not enough: ink the mode passes over must also keep
        // its exact spans.
        if (!c.lineChanges) {
            EXPECT_EQ(inkCurves(frame, 2), line.curves) << c.mode;
        }
    }
}

TEST(EraserDabModes, FillsLeaveSegmentFiguresAndFigureModeRemovesEachOnce)
{
    {
        Frame frame;
        frame.figures.push_back(lineFigure(1, QPointF(0, 0), QPointF(100, 0)));
        EXPECT_TRUE(eraseOnce(frame, QPointF(50, 0), {1}, EraserModeFills).empty());
        EXPECT_EQ(frame.figures.size(), 1u);
    }
    Frame frame;
    frame.figures.push_back(lineFigure(1, QPointF(0, 0), QPointF(100, 0)));
    frame.figures.push_back(inkFigureOf(2, {lineStroke(QPointF(0, 5), QPointF(100, 5))}));
    // Figure 3 hangs on the end of figure 1 and is not in the hit set. When figure 1 goes, it has
    // to stay and have its link reset to -1, or it would name a figure the frame no longer has.
    Figure hung = lineFigure(3, QPointF(100, 0), QPointF(100, 50));
    hung.attachedFigure = 1;
    hung.attachedSegment = 1;
    frame.figures.push_back(hung);
    // Id 99 belongs to no figure; it is skipped and must not be reported as changed.
    EXPECT_EQ(eraseOnce(frame, QPointF(50, 0), {1, 2, 99}, EraserModeFigure),
              (std::set<int>{1, 2}));
    ASSERT_EQ(frame.figures.size(), 1u);
    EXPECT_EQ(frame.figures[0].id, 3);
    EXPECT_EQ(frame.figures[0].attachedFigure, -1);
}

TEST(EraserDabModes, SegmentModeRemovesHitSegmentsWhole)
{
    Frame frame;
    frame.figures.push_back(lineFigure(1, QPointF(0, 0), QPointF(100, 0)));
    EXPECT_EQ(eraseOnce(frame, QPointF(50, 0), {1}, EraserModeSegment), std::set<int>{1});
    EXPECT_TRUE(frame.figures.empty());
}

} // namespace

namespace {

// A stroke record has no equality of its own; these are what trimming touches.
bool sameTrimmedStrokes(const CowVector<DrawingStroke>& a, const std::vector<DrawingStroke>& b)
{
    // Strokes are compared pairwise by position, so a changed order counts as a difference.
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < b.size(); ++i) {
        const DrawingStroke& x = a[i];
        const DrawingStroke& y = b[i];
        if (!sameSpansExactly(x.curves, y.curves) || x.id != y.id || x.filled != y.filled ||
            x.closed != y.closed || x.thickness != y.thickness || x.hasThickness != y.hasThickness)
            return false;
    }
    return true;
}

} // namespace

// A line dab trims only the strokes it reaches and leaves the others shared: the strokes that come
// out are those that trimming the whole list (under the path, then under the circle) gives, with
// strokes without spans dropped when anything changed and a filled stroke passed over.
TEST(EraserDabModes, LineDabTrimsLikeTheWholeList)
{
    std::mt19937 rng(3131);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    int changedRounds = 0;
    for (int round = 0; round < 60; ++round) {
        std::vector<DrawingStroke> strokes;
        // The random factor stays below 1, so this gives 2 to 31 strokes; the length below gives 1
        // to 5 joined spans.
        const int count = 2 + int(unit(rng) * 30);
        for (int i = 0; i < count; ++i) {
            std::vector<ThickCubic> spans;
            QPointF at(200.0 * unit(rng), 200.0 * unit(rng));
            const int length = 1 + int(unit(rng) * 5);
            for (int k = 0; k < length; ++k) {
                const QPointF next = at + QPointF(80.0 * unit(rng) - 40.0, 80.0 * unit(rng) - 40.0);
                ThickCubic span = lineSpan(at, next, 0.2 + 1.5 * unit(rng));
                span.pressure1 = 0.2 + 1.5 * unit(rng);
                spans.push_back(span);
                at = next;
            }
            DrawingStroke s = strokeOf(spans);
            s.id = QString("line-%1").arg(i);
            // In rounds 0, 3, 6 and so on, strokes 0, 4, 8 and so on are marked closed, although
            // their spans need not return to the start.
            s.closed = round % 3 == 0 && i % 4 == 0;
            strokes.push_back(s);
        }
        // A stroke without spans, put at a random place before the last stroke, shows whether
        // empty strokes are dropped exactly when something changed.
        DrawingStroke empty;
        empty.id = "empty";
        strokes.insert(strokes.begin() + int(unit(rng) * double(strokes.size())), empty);
        // The line dab must pass over this fill even where it covers it. It also keeps the figure
        // from running out of ink when every line is erased.
        DrawingStroke fill = strokeOf(
            {lineSpan({0, 0}, {50, 0}), lineSpan({50, 0}, {50, 50}), lineSpan({50, 50}, {0, 0})});
        fill.filled = true;
        fill.closed = true;
        fill.id = "fill";
        strokes.push_back(fill);

        Frame frame;
        frame.figures.push_back(inkFigureOf(1, strokes));
        // Taken before the dab: it feeds the direct trimming and is the expected result when
        // nothing changes.
        const Figure before = frame.figures[0];
        ASSERT_FALSE(segmentUsesLocalInk(before.segments[0]));
        // Sizes from 4 to just under 64 give radii from 2 to just under 32, so some dabs miss the
        // lines and others reach many.
        const DabArea d =
            dabAround(QPointF(200.0 * unit(rng), 200.0 * unit(rng)), 4.0 + 60.0 * unit(rng));

        // The whole list trimmed under the path, then under the circle.
        std::vector<DrawingStroke> whole = before.segments[0].drawingStrokes.toStdVector();
        DrawingInkEraserContext ctx;
        ctx.segment = &before.segments[0];
        // The context points to its own copy of the figure, as the original is const. Both have to
        // outlive the two erase calls that use the context.
        Figure context = before;
        ctx.figure = &context;
        bool wholeChanged =
            eraseDrawingStrokes(whole, d.path, before.thickness, before.scale, &ctx);
        // The circle works on the list the path has already trimmed. It is a call of its own
        // because joining the two with || would skip the circle whenever the path had changed
        // something.
        if (eraseDrawingStrokes(whole, d.circle, before.thickness, before.scale, &ctx))
            wholeChanged = true;

        std::vector<int> changedIds;
        const bool changed = eraseLineInkOfFigure(frame, 1, d.path, changedIds, d.circle);
        EXPECT_EQ(changed, wholeChanged) << round;
        changedRounds += changed ? 1 : 0;
        const Figure* after = frame.findFigure(1);
        ASSERT_NE(after, nullptr) << round; // the filled stroke always stays
        const CowVector<DrawingStroke>& kept = after->segments[0].drawingStrokes;
        // Without a change, every stroke must still be there as before, the empty one included.
        if (wholeChanged)
            EXPECT_TRUE(sameTrimmedStrokes(kept, whole)) << round;
        else
            EXPECT_TRUE(sameTrimmedStrokes(kept, before.segments[0].drawingStrokes.toStdVector()))
                << round;
    }
    // Both outcomes have to occur: more than 10 rounds that erase something and at least one that
    // leaves the ink alone.
    EXPECT_GT(changedRounds, 10);
    EXPECT_LT(changedRounds, 60);
}
