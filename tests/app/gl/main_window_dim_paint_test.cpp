// Dim Other Layers and Dim Fills as the canvas shows them: the commands of the View menu fade the
// other layers, or the fills, on the shown canvas, and turned off again show them whole.
#include "app/main_window.h"
#include "director/core/commands.h"
#include "director/core/director.h"
#include "model/figure.h"
#include "model/gradient.h"
#include "model/polyfill.h"
#include "model/segment.h"
#include "viewer/viewer.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>
#include <QOpenGLFramebufferObject>
#include <QTest>

#include <cstdlib>

namespace {

// A bone 16 units thick from scene (x, -60) straight down 120 units, in the colour given.
Figure dimmedUprightBar(int id, double x, const QColor& colour)
{
    Figure bar;
    bar.id = id;
    bar.location = QPointF(x, -60);
    bar.thickness = 16.0;
    bar.setColor(colour);
    Segment bone;
    bone.id = 1;
    bone.location = QPointF(0, 120);
    bone.setLengthAndAngle();
    bar.addSegment(bone);
    return bar;
}

bool dimTestNear(const QColor& a, const QColor& b, int tolerance)
{
    return std::abs(a.red() - b.red()) <= tolerance &&
           std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

std::string dimTestDescribe(const QColor& c)
{
    return QStringLiteral("(%1, %2, %3)").arg(c.red()).arg(c.green()).arg(c.blue()).toStdString();
}

class DimPaint : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window.resize(1280, 800);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        viewer = window.viewerWidget();
        ASSERT_NE(viewer, nullptr);
        viewer->paintFinishedHook = [this] { readBack(); };
    }
    void TearDown() override
    {
        if (viewer)
            viewer->paintFinishedHook = nullptr;
    }
    void readBack()
    {
        const qreal ratio = viewer->devicePixelRatioF();
        const QSize pixels = viewer->size() * ratio;
        QOpenGLFramebufferObject copy(pixels);
        auto* f = QOpenGLContext::currentContext()->extraFunctions();
        f->glBindFramebuffer(GL_READ_FRAMEBUFFER, viewer->defaultFramebufferObject());
        f->glBindFramebuffer(GL_DRAW_FRAMEBUFFER, copy.handle());
        f->glBlitFramebuffer(0, 0, pixels.width(), pixels.height(), 0, 0, pixels.width(),
                             pixels.height(), GL_COLOR_BUFFER_BIT, GL_NEAREST);
        f->glBindFramebuffer(GL_FRAMEBUFFER, viewer->defaultFramebufferObject());
        image = copy.toImage(true);
        ++reads;
    }
    // Paints and waits until the other layers' accumulator has finished its rebuild.
    bool paint()
    {
        const int before = reads;
        viewer->update();
        if (!QTest::qWaitFor([&] { return reads > before; }, 5000))
            return false;
        for (int i = 0; i < 100; ++i) {
            if (!viewer->onionContinueQueued)
                return true;
            const int runs = viewer->onionContinueRuns;
            const int read = reads;
            if (!QTest::qWaitFor([&] { return viewer->onionContinueRuns > runs && reads > read; },
                                 5000))
                return false;
        }
        return false;
    }
    QColor atScene(QPointF scene) const
    {
        return image.pixelColor(viewer->canvasPointToWidget(scene).toPoint());
    }
    static QAction* command(const char* id)
    {
        return Commands::instance().getActionById(QString::fromLatin1(id));
    }

    MainWindow window;
    Director& d = Director::instance();
    Viewer* viewer = nullptr;
    QImage image;
    int reads = 0;
};

// Layer 0 holds a blue bar; the current layer 1 a black bar with a red fill square beside it.
TEST_F(DimPaint, DimOtherLayersFadesOnlyTheOtherLayersAndDimFillsOnlyTheFills)
{
    d.layers.assign(2, Layer());
    d.layers[0].frames[0] = Frame();
    d.layers[1].frames[0] = Frame();
    d.sceneKeys.backgroundAt(0).paint = GradientData(QColor(255, 255, 255));
    d.layers[0].frames[0].figures.push_back(dimmedUprightBar(1, -80, QColor(0, 0, 255)));
    Figure current = dimmedUprightBar(2, 80, QColor(0, 0, 0));
    Polyfill fill;
    fill.id = 1;
    fill.addSegmentId(current.segments[0].id);
    fill.addSegmentId(current.segments[0].id);
    fill.setColor(QColor(255, 0, 0, 255));
    fill.path.addRect(-40, -30, 60, 60); // in scene units, between the two bars
    current.polyfills.push_back(fill);
    current.syncPolyfillMarkersFromDrawOrder();
    d.layers[1].frames[0].figures.push_back(current);
    d.activeLayer = 1;
    viewer->invalidateOnions();

    QAction* dim = command("dim");
    QAction* dimFills = command("dim_fills");
    ASSERT_NE(dim, nullptr);
    ASSERT_NE(dimFills, nullptr);
    ASSERT_FALSE(dim->isChecked());
    ASSERT_FALSE(dimFills->isChecked());

    // Expected colours over the white scene: the other layer at 0.99, or 0.3 when dimmed; the
    // fill at its own alpha 255, or at most 128 when fills are dimmed.
    const QColor blueWhole(3, 3, 255);
    const QColor blueDimmed(179, 179, 255); // 255 x 0.7
    const QColor redWhole(255, 0, 0);
    const QColor redDimmed(255, 127, 127); // 255 x (1 - 128 / 255)
    const QColor black(0, 0, 0);
    const QPointF otherLayer(-80, 0);
    const QPointF fillOnly(-10, 0);
    const QPointF currentBar(80, 20); // clear of the joint marks at its ends
    const struct
    {
        const char* name;
        bool dimOn;
        bool dimFillsOn;
        QColor other;
        QColor fillColour;
    } cases[] = {
        {"neither", false, false, blueWhole, redWhole},
        {"Dim Other Layers", true, false, blueDimmed, redWhole},
        {"both", true, true, blueDimmed, redDimmed},
        {"Dim Fills", false, true, blueWhole, redDimmed},
        {"neither again", false, false, blueWhole, redWhole},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (dim->isChecked() != c.dimOn)
            dim->trigger();
        if (dimFills->isChecked() != c.dimFillsOn)
            dimFills->trigger();
        ASSERT_TRUE(paint());
        EXPECT_TRUE(dimTestNear(atScene(otherLayer), c.other, 6))
            << dimTestDescribe(atScene(otherLayer));
        EXPECT_TRUE(dimTestNear(atScene(fillOnly), c.fillColour, 6))
            << dimTestDescribe(atScene(fillOnly));
        // The current layer's bone is neither: black whatever is dimmed.
        EXPECT_TRUE(dimTestNear(atScene(currentBar), black, 6))
            << dimTestDescribe(atScene(currentBar));
    }
}

} // namespace
