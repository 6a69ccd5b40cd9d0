// The colour picker's eyedropper over the canvas on a real X server: the colour picked is the one
// the canvas reports as displayed, read through its own frame buffer, not a grab of the widget.
#include "panels/color_picker_popup.h"

#include "director/core/director.h"
#include "viewer/viewer.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QOpenGLFunctions>
#include <QOpenGLWidget>
#include <QSignalSpy>
#include <QTest>

namespace {

// A canvas whose displayed colour is known to the test and differs from anything it paints.
class ReportingCanvas : public Viewer
{
public:
    using Viewer::Viewer;
    QColor sampleDisplayedColorAt(const QPoint& widgetPos) override
    {
        asked.push_back(widgetPos);
        return reported;
    }
    QColor reported{12, 34, 56};
    std::vector<QPoint> asked;
};

// An OpenGL widget that is not the canvas: it clears to one colour.
class ClearedGlPanel : public QOpenGLWidget
{
public:
    using QOpenGLWidget::QOpenGLWidget;

protected:
    void paintGL() override
    {
        QOpenGLFunctions* f = context()->functions();
        f->glClearColor(0.2f, 0.4f, 0.6f, 1.0f);
        f->glClear(GL_COLOR_BUFFER_BIT);
    }
};

void pressAndReleaseOnCanvas(QWidget* canvas, const QPoint& local)
{
    const QPointF global = canvas->mapToGlobal(QPointF(local));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(local), global, Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(canvas, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(local), global, Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(canvas, &release);
}

template <typename Canvas> class CanvasPickWindow
{
public:
    CanvasPickWindow()
    {
        window.setGeometry(40, 40, 500, 360);
        canvas->setGeometry(10, 10, 400, 300);
        window.show();
    }
    QWidget window;
    Canvas* canvas = new Canvas(&window);
};

} // namespace

TEST(CanvasEyeDropper, APickOverTheCanvasTakesTheColourItDisplays)
{
    Director::instance().highQuality = false;
    CanvasPickWindow<Viewer> view;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view.window));
    view.canvas->repaint();
    QCoreApplication::processEvents();
    const QPoint local(200, 150);
    const QColor displayed = view.canvas->sampleDisplayedColorAt(local);
    ASSERT_TRUE(displayed.isValid());

    ColorPickerPopup popup;
    popup.setGradient(GradientData::solid(QColor(1, 2, 3, 140)));
    QSignalSpy primary(&popup, &ColorPickerPopup::primaryColorChanged);
    popup.startStandaloneEyeDropper();
    pressAndReleaseOnCanvas(view.canvas, local);
    EXPECT_FALSE(popup.isEyeDropperActive());
    ASSERT_EQ(primary.count(), 1);
    QColor expected = displayed;
    expected.setAlpha(140);
    EXPECT_EQ(primary.last().at(0).value<QColor>(), expected);
}

TEST(CanvasEyeDropper, TheCanvasIsAskedAtTheWidgetPointAndNeverGrabbed)
{
    CanvasPickWindow<ReportingCanvas> view;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view.window));
    ColorPickerPopup popup;
    popup.setGradient(GradientData::solid(QColor(1, 2, 3)));
    popup.startStandaloneEyeDropper();
    pressAndReleaseOnCanvas(view.canvas, QPoint(123, 45));
    ASSERT_EQ(view.canvas->asked.size(), 1u);
    EXPECT_EQ(view.canvas->asked.front(), QPoint(123, 45));
    EXPECT_EQ(popup.fillPaint().gradient.primaryColor(), QColor(12, 34, 56));

    // Nothing displayed there: the pick changes nothing but still ends.
    view.canvas->reported = QColor();
    popup.startStandaloneEyeDropper();
    pressAndReleaseOnCanvas(view.canvas, QPoint(10, 10));
    EXPECT_FALSE(popup.isEyeDropperActive());
    EXPECT_EQ(popup.fillPaint().gradient.primaryColor(), QColor(12, 34, 56));
}

TEST(CanvasEyeDropper, AnotherOpenGlWidgetIsReadFromItsOwnPixels)
{
    CanvasPickWindow<ClearedGlPanel> view;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view.window));
    ColorPickerPopup popup;
    popup.setGradient(GradientData::solid(QColor(1, 2, 3)));
    popup.startStandaloneEyeDropper();
    pressAndReleaseOnCanvas(view.canvas, QPoint(50, 60));
    // 0.2, 0.4 and 0.6 of 255, within a rounding step.
    const QColor picked = popup.fillPaint().gradient.primaryColor();
    EXPECT_NEAR(picked.red(), 51, 1);
    EXPECT_NEAR(picked.green(), 102, 1);
    EXPECT_NEAR(picked.blue(), 153, 1);
    EXPECT_EQ(picked.alpha(), 255);
}
