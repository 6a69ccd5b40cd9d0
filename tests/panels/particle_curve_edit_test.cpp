/*
 * Drives the curve editor with synthetic mouse input and checks the stored curve, the combo text
 * and the number of curveChanged signals. The fixture pins the widget size so that curve
 * coordinates map to known canvas pixels, and most tests go through that mapping: they turn a
 * curve point into a pixel, press, move and release there, then read the curve back. Positions are
 * rounded to whole pixels, so tests allow a tolerance or rely on clamped values. A drag must start
 * on the point's present position, which makes the order of drags within a test matter.
 */
#include "panels/particle_curve_edit.h"

#include "combo_list_click.h"

#include "common/test_support.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QSignalSpy>
#include <QTest>

#include <cstdlib>

namespace {
// An editor whose canvas plot is 200 x 52 pixels: a curve point (x, y) sits at
// (6 + 200 x, 58 - 52 y).
class CurveEditTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The width gives 6 + 200 + 6 pixels. The size checks below stop the test when the layout
        // differs, because at() would then point at the wrong pixels.
        edit.setFixedWidth(212);
        edit.show();
        edit.resize(212, 100);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&edit));
        ASSERT_EQ(edit.canvas()->width(), 212);
        ASSERT_EQ(edit.canvas()->height(), 64);
    }
    // Rounds to the nearest pixel: (0.35, 0.7) gives x = 76 and y = 58 - 36.4 = 21.6, so 22. One
    // pixel is 0.005 in x and about 0.019 in y. Values outside 0..1 give pixels beyond the plot,
    // which the clamping tests use.
    QPoint at(double x, double y) const { return QPoint(qRound(6 + 200 * x), qRound(58 - 52 * y)); }
    void drag(const QPoint& from, const QPoint& to)
    {
        QWidget* c = edit.canvas();
        QTest::mousePress(c, Qt::LeftButton, {}, from);
        // Built by hand so that the move carries the left button as held. The changed button is
        // NoButton, since a move presses nothing.
        QMouseEvent move(QEvent::MouseMove, QPointF(to), c->mapToGlobal(QPointF(to)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(c, &move);
        QTest::mouseRelease(c, Qt::LeftButton, {}, to);
    }
    QString shown() const { return edit.presetCombo()->currentText(); }

    ParticleCurveEdit edit;
};

TEST_F(CurveEditTest, EmptyCurveIsLinearWithCornerDots)
{
    EXPECT_EQ(shown(), "Linear");
    EXPECT_TRUE(edit.curve().points.isEmpty());
    // The stored curve stays empty while the canvas works on two points standing for the diagonal,
    // so there is something to draw and grab.
    const QList<QPointF> points = edit.canvas()->workingPoints();
    ASSERT_EQ(points.size(), 2);
    EXPECT_EQ(edit.canvas()->toWidget(points[0]), QPointF(6, 58));
    EXPECT_EQ(edit.canvas()->toWidget(points[1]), QPointF(206, 6));
    const QImage grab = edit.grab().toImage();
    grab.save(vktest::artefactPath("particle_curve_edit.png"));
    // The diagonal passes through the plot centre in the highlight colour.
    const QColor centre = grab.pixelColor(edit.canvas()->mapTo(&edit, QPoint(106, 32)));
    EXPECT_NE(centre, edit.canvas()->palette().color(QPalette::Base));
}

TEST_F(CurveEditTest, DraggingEndsAwayAndBackLeavesLinear)
{
    QSignalSpy spy(&edit, &ParticleCurveEdit::curveChanged);
    drag(at(0, 0), at(0.3, 0.5)); // the first point moves only vertically
    ASSERT_EQ(edit.curve().points.size(), 2);
    EXPECT_DOUBLE_EQ(edit.curve().points[0].x(), 0.0);
    EXPECT_NEAR(edit.curve().points[0].y(), 0.5, 0.01);
    EXPECT_EQ(shown(), "Custom");
    // Each drag starts where the one before left the point. Once both ends are back on the
    // diagonal the stored curve is empty again, not two explicit points, and the four drags give
    // one signal each.
    drag(at(0, 0.5), at(0, 0));
    drag(at(1, 1), at(1, 0.2));
    EXPECT_DOUBLE_EQ(edit.curve().points[1].x(), 1.0);
    drag(at(1, 0.2), at(1, 1.5)); // above the plot: y clamps to 1
    EXPECT_TRUE(edit.curve().points.isEmpty());
    EXPECT_EQ(shown(), "Linear");
    EXPECT_EQ(spy.count(), 4);
}

TEST_F(CurveEditTest, FuzzyPresetShowsItsNameAndVisibleMoveShowsCustom)
{
    ParticleCurve near = presetCurve(1);
    // An offset of 1e-14 is far below a pixel, so the preset must be recognised by a tolerant
    // comparison, not an exact one.
    near.points[1].ry() += 1e-14;
    edit.setCurve(near);
    EXPECT_EQ(shown(), "Ease Out");
    // From y = 21.6 to 20.56 rounds to rows 22 and 21: a single pixel of movement is enough to
    // leave the preset.
    drag(at(0.35, 0.7), at(0.35, 0.72));
    EXPECT_EQ(shown(), "Custom");
}

TEST_F(CurveEditTest, ComboCustomDoesNothingAndSamePresetReapplies)
{
    QSignalSpy spy(&edit, &ParticleCurveEdit::curveChanged);
    edit.setCurve(presetCurve(5));
    EXPECT_EQ(shown(), "Pulse");
    EXPECT_EQ(spy.count(), 0);
    QComboBox& combo = *edit.presetCombo();
    ASSERT_TRUE(paneltest::clickComboListRow(combo, ParticleCurveEdit::kCustomRow));
    EXPECT_EQ(spy.count(), 0);
    EXPECT_EQ(edit.curve(), presetCurve(5));
    // Choosing the row that is already current signals again, although the curve stays the same.
    // Setting the curve from code, as above, signals nothing.
    ASSERT_TRUE(paneltest::clickComboListRow(combo, 5));
    EXPECT_EQ(spy.count(), 1);
    ASSERT_TRUE(paneltest::clickComboListRow(combo, 3));
    EXPECT_EQ(spy.count(), 2);
    EXPECT_EQ(edit.curve(), presetCurve(3));
}

// The line follows the smoothstep between the points, as the emitter applies the curve, not the
// straight chord. "Hold, Then Change" runs from (0.6, 0) to (1, 1): a quarter of the way along,
// at x = 0.7, smoothstep gives 3/16 - 2/64 = 0.15625 where the chord gives 0.25, so the line
// crosses pixel column 6 + 140 = 146 at y = 58 - 52 * 0.15625 = 49.9, not at 58 - 13 = 45.
TEST_F(CurveEditTest, ThePaintedLineFollowsTheSmoothstepBetweenPoints)
{
    ASSERT_TRUE(paneltest::clickComboListRow(*edit.presetCombo(), 4));
    ASSERT_EQ(shown(), "Hold, Then Change");
    ASSERT_EQ(edit.curve(), presetCurve(4));
    const QImage grab = edit.canvas()->grab().toImage();
    const QColor base = edit.canvas()->palette().color(QPalette::Base);
    int inkiest = -1;
    int most = 0;
    // Scans the rows strictly between the plot's top edge at 6 and bottom edge at 58 for the
    // colour furthest from the background. If nothing is painted, inkiest stays -1 and the range
    // check fails.
    for (int y = 7; y < 58; ++y) {
        const QColor c = grab.pixelColor(146, y);
        const int ink = std::abs(c.red() - base.red()) + std::abs(c.green() - base.green()) +
                        std::abs(c.blue() - base.blue());
        if (ink > most) {
            most = ink;
            inkiest = y;
        }
    }
    EXPECT_GE(inkiest, 49);
    EXPECT_LE(inkiest, 51);
    EXPECT_EQ(grab.pixelColor(146, 45), base);
}

TEST_F(CurveEditTest, InnerPointStopsShortOfNeighbour)
{
    edit.setCurve(presetCurve(1)); // (0,0) (0.35,0.7) (1,1)
    // The target lies outside the plot on both axes: x stops 0.01 before the neighbour at 1, and y
    // clamps to 0.
    drag(at(0.35, 0.7), at(1.2, -1));
    ASSERT_EQ(edit.curve().points.size(), 3);
    EXPECT_NEAR(edit.curve().points[1].x(), 0.99, 1e-12);
    EXPECT_DOUBLE_EQ(edit.curve().points[1].y(), 0.0);
    drag(at(0.99, 0), at(-0.5, 0.5));
    EXPECT_NEAR(edit.curve().points[1].x(), 0.01, 1e-12);
}

TEST_F(CurveEditTest, EightPointsAddNothingUntilOneIsRemoved)
{
    ParticleCurve full;
    for (int i = 0; i < 8; ++i)
        full.points << QPointF(i / 7.0, 0.5);
    edit.setCurve(full);
    QWidget* c = edit.canvas();
    // Pixel (26, 11) is about 20 rows above the points at y = 0.5, so the double click lands on
    // empty plot and would add a point if there were room.
    QTest::mouseDClick(c, Qt::LeftButton, {}, at(0.1, 0.9));
    EXPECT_EQ(edit.curve().points.size(), 8);
    QTest::mouseClick(c, Qt::RightButton, {}, at(3 / 7.0, 0.5));
    EXPECT_EQ(edit.curve().points.size(), 7);
    QTest::mouseClick(c, Qt::RightButton, {}, at(0, 0.5)); // an end point stays
    EXPECT_EQ(edit.curve().points.size(), 7);
    QTest::mouseDClick(c, Qt::LeftButton, {}, at(0.1, 0.9));
    EXPECT_EQ(edit.curve().points.size(), 8);
}

TEST_F(CurveEditTest, NewPointStaysInsideTheEnds)
{
    QWidget* c = edit.canvas();
    // Pixel 2 maps to x = (2 - 6) / 200 = -0.02, which is pulled in to 0.01. Pixel 210 maps to
    // 1.02 and becomes 0.99.
    QTest::mouseDClick(c, Qt::LeftButton, {}, QPoint(2, 30)); // left of the plot
    ASSERT_EQ(edit.curve().points.size(), 3);
    EXPECT_DOUBLE_EQ(edit.curve().points[1].x(), 0.01);
    QTest::mouseDClick(c, Qt::LeftButton, {}, QPoint(210, 30));
    ASSERT_EQ(edit.curve().points.size(), 4);
    EXPECT_DOUBLE_EQ(edit.curve().points[2].x(), 0.99);
    EXPECT_DOUBLE_EQ(edit.curve().points.first().x(), 0.0);
    EXPECT_DOUBLE_EQ(edit.curve().points.last().x(), 1.0);
}

TEST_F(CurveEditTest, OnePointCurveEditsAsTheDiagonal)
{
    ParticleCurve one;
    one.points << QPointF(0.5, 0.5);
    edit.setCurve(one);
    // A single point does not make a segment, so the canvas falls back to the two-point diagonal,
    // and the drag below can grab its end at (1, 1).
    EXPECT_EQ(edit.canvas()->workingPoints().size(), 2);
    QSignalSpy spy(&edit, &ParticleCurveEdit::curveChanged);
    drag(at(1, 1), at(1, 0.5));
    EXPECT_EQ(spy.count(), 1);
    EXPECT_GE(edit.curve().points.size(), 2);
}
} // namespace
