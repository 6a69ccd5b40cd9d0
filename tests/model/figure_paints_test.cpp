/*
 * Exercises the stroke colour, text fill, shape fill and text outline of a figure through plain
 * setters, linking calls and materialising calls. A linking call stores a fallback paint together
 * with a swatch id, while a materialising call stores a paint and ends the link. Getters look for
 * the swatch when they are read and fall back to the stored paint, so the tests check the raw
 * fields and the getters separately. Stroke colour and text fill are coupled: setting one also
 * changes the other.
 */
#include "model/figure.h"

#include "model_test_support.h"

#include <gtest/gtest.h>

using modeltest::addProjectSwatch;

TEST(FigurePaintsTest, StrokeColourDrivesTheTextFill)
{
    Figure f;
    f.setColor(Qt::red);
    ASSERT_EQ(f.textGradient.stops.size(), 1u);
    EXPECT_EQ(f.textGradient.primaryColor(), QColor(Qt::red));
    EXPECT_EQ(f.getColor(), QColor(Qt::red));

    // With the stops emptied by hand, setColor has no first stop to recolour and must build one
    // again.
    f.textGradient.stops.clear();
    f.setColor(Qt::blue);
    ASSERT_EQ(f.textGradient.stops.size(), 1u);
    EXPECT_EQ(f.textGradient.primaryColor(), QColor(Qt::blue));

    f.setColor(QColor()); // an invalid stroke colour is stored
    EXPECT_FALSE(f.color.isValid());
}

TEST(FigurePaintsTest, InvalidFillAndOutlineColoursChangeNothing)
{
    Figure f;
    f.applyLinkedFillPaint("f", GradientData(Qt::red));
    f.applyLinkedTextStroke("t", GradientData(Qt::blue));
    // Both links are active when the invalid colours arrive, so the setters have to reject them
    // before they unlink or store anything.
    f.setFillColor(QColor());
    f.setTextStrokeColor(QColor());
    EXPECT_TRUE(f.fillLink.linked);
    EXPECT_TRUE(f.textStrokeLink.linked);
    EXPECT_EQ(f.fillGradient.primaryColor(), QColor(Qt::red));

    // A valid colour replaces the paint and ends the link. The swatch id is cleared too, so no
    // stale id is left behind the cleared flag.
    f.setFillColor(Qt::green);
    EXPECT_FALSE(f.fillLink.linked);
    EXPECT_TRUE(f.fillLink.swatchId.isEmpty());
    EXPECT_EQ(f.getFillColor(), QColor(Qt::green));
    f.setTextStrokeColor(Qt::yellow);
    EXPECT_FALSE(f.textStrokeLink.linked);
    EXPECT_EQ(figureTextStrokeColor(f), QColor(Qt::yellow));
}

TEST(FigurePaintsTest, TextGradientSetsTheStrokeColour)
{
    Figure f;
    f.applyLinkedStrokeColor("c", GradientData(Qt::green));
    // The first stop, red, becomes the stroke colour. The check reads the raw field because the
    // stroke link survives this call, and getColor would consult that link.
    f.setTextGradient(GradientData::twoColor(Qt::red, Qt::blue, 0));
    EXPECT_EQ(f.color, QColor(Qt::red));
    EXPECT_TRUE(f.colorLink.linked); // untouched
    EXPECT_EQ(f.textGradient.stops.size(), 2u);

    GradientData empty;
    // A text fill without stops is not stored as it is: it becomes a single stop in red, the
    // stroke colour at that moment.
    empty.stops.clear();
    f.setTextGradient(empty);
    ASSERT_EQ(f.textGradient.stops.size(), 1u);
    EXPECT_EQ(f.textGradient.primaryColor(), QColor(Qt::red));
}

TEST(FigurePaintsTest, PlainSettersKeepThePaintApplyNormalises)
{
    GradientData unsorted;
    // The stops are given in descending order. The plain setter keeps 0.9 in front, while the
    // linking and materialising calls sort them and bring 0.1 to the front.
    unsorted.stops = {{0.9, QColor(Qt::red)}, {0.1, QColor(Qt::blue)}};
    Figure f;
    f.setFillGradient(unsorted);
    EXPECT_EQ(f.fillGradient.stops[0].position, 0.9);
    f.applyLinkedFillPaint("s", unsorted);
    EXPECT_EQ(f.fillGradient.stops[0].position, 0.1);
    EXPECT_TRUE(f.fillLink.linked);
    EXPECT_EQ(f.fillLink.swatchId, "s");
    f.materializeFillPaint(unsorted);
    EXPECT_FALSE(f.fillLink.linked);
    EXPECT_EQ(f.fillGradient.stops[0].position, 0.1);

    GradientData empty;
    empty.stops.clear();
    // An empty paint is replaced by the default of the paint it was meant for: black for the fill,
    // (1, 200, 200) for the text outline, with or without a link.
    f.setFillGradient(empty);
    EXPECT_EQ(f.fillGradient, GradientData(QColor(0, 0, 0)));
    f.setTextStrokeGradient(empty);
    EXPECT_EQ(f.textStrokeGradient, GradientData(QColor(1, 200, 200)));
    f.applyLinkedTextStroke("x", empty);
    EXPECT_EQ(f.textStrokeGradient, GradientData(QColor(1, 200, 200)));
    f.materializeTextStroke(GradientData(Qt::red));
    EXPECT_FALSE(f.textStrokeLink.linked);
}

TEST(FigurePaintsTest, LinkedPaintsResolveWhileTheSwatchExists)
{
    Figure f;
    f.applyLinkedFillPaint("fill", GradientData(Qt::red));
    EXPECT_EQ(f.getFillColor(), QColor(Qt::red)); // no swatch: the stored paint
    // Nothing is called on the figure after the swatch is added, so the new colour can only come
    // from a lookup at read time.
    addProjectSwatch("fill", GradientData::twoColor(Qt::blue, Qt::white, 0));
    EXPECT_EQ(f.getFillColor(), QColor(Qt::blue));
    EXPECT_TRUE(f.getFillGradient().hasGradient());

    // Automatic mode is resolved from the swatch's paint. Its two stops give a gradient, where the
    // stored single red would have given a solid fill.
    f.fillPaintMode = FillPaintAutomatic;
    const FillPaintData data = f.fillPaintData();
    EXPECT_EQ(data.mode, FillPaintGradient);
    EXPECT_EQ(data.gradient.primaryColor(), QColor(Qt::blue));

    f.applyLinkedTextFill("text", GradientData(Qt::green));
    EXPECT_EQ(f.color, QColor(Qt::green));
    addProjectSwatch("text", GradientData(Qt::magenta));
    EXPECT_EQ(f.getTextGradient().primaryColor(), QColor(Qt::magenta));
    f.materializeTextFill(GradientData(Qt::gray));
    EXPECT_FALSE(f.textGradientLink.linked);
    EXPECT_EQ(f.color, QColor(Qt::gray));

    f.applyLinkedStrokeColor("stroke", GradientData(Qt::cyan));
    addProjectSwatch("stroke", GradientData(Qt::darkBlue));
    EXPECT_EQ(f.getColor(), QColor(Qt::darkBlue));
    // Materialising must end the link as well as store the paint, or getColor would go on
    // returning the swatch's dark blue.
    f.materializeStrokeColor(GradientData(Qt::darkGreen));
    EXPECT_FALSE(f.colorLink.linked);
    EXPECT_EQ(f.getColor(), QColor(Qt::darkGreen));
    EXPECT_EQ(f.textGradient.primaryColor(), QColor(Qt::darkGreen));
}

TEST(FigurePaintsTest, FillPaintDataOfANewFigure)
{
    const Figure f;
    const FillPaintData data = f.fillPaintData();
    EXPECT_EQ(data.gradient, GradientData(QColor(0, 0, 0)));
    EXPECT_EQ(data.mode, FillPaintSolid);
    EXPECT_EQ(data.texture.index, 0);
}
