// A person draws a stroke on the shown canvas, then takes it back and brings it back again
// (Mesa's software renderer under Xvfb).
#include "viewer/viewer.h"

#include "canvas_draw_fixture.h"
#include "common/test_support.h"
#include "director/core/director.h"
#include "director/undo/undo.h"
#include "drawing/drawing.h"

#include <gtest/gtest.h>

#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>
#include <QOpenGLFramebufferObject>
#include <QTest>

class CanvasDrawUndo : public CanvasDrawFixture
{
protected:
    std::size_t figureCount() const { return d.layers[0].frames.at(0).figures.size(); }
};

TEST_F(CanvasDrawUndo, ADrawnStrokeStaysAfterTheReleaseAndUndoAndRedoTakeItAwayAndBack)
{
    const QColor paper = at(QPoint(640, 400));
    ASSERT_NE(paper, QColor(0, 0, 200));
    QTest::mousePress(&viewer, Qt::LeftButton, Qt::NoModifier, QPoint(510, 400));
    for (int x = 520; x <= 770; x += 10)
        QTest::mouseMove(&viewer, QPoint(x, 400));
    QTest::mouseRelease(&viewer, Qt::LeftButton, Qt::NoModifier, QPoint(770, 400));

    // The stroke is now scene content: one figure, one undo step, drawn in the tool's colour.
    ASSERT_EQ(figureCount(), 1u);
    EXPECT_EQ(Undo::instance().undos().size(), 1u);
    ASSERT_TRUE(paint());
    EXPECT_EQ(at(QPoint(640, 400)), QColor(0, 0, 200));
    EXPECT_EQ(at(QPoint(640, 440)), paper);

    Undo::instance().undoIt();
    EXPECT_EQ(figureCount(), 0u);
    ASSERT_TRUE(paint());
    EXPECT_EQ(at(QPoint(640, 400)), paper);

    Undo::instance().redo();
    EXPECT_EQ(figureCount(), 1u);
    ASSERT_TRUE(paint());
    EXPECT_EQ(at(QPoint(640, 400)), QColor(0, 0, 200));
}
