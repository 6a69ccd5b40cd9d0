// A box that may fall, previewed for 48 frames in the "Physics Preview" dialog the command opens
// and applied, rests on the canvas floor at the last new key, on the canvas as in the scene.
#include "app/main_window.h"

#include "common/shown_window.h"
#include "common/test_support.h"
#include "director/core/commands.h"
#include "director/core/director.h"
#include "model/figure.h"
#include "model/layer.h"
#include "model/segment.h"
#include "panels/physics_preview_dialog.h"
#include "viewer/viewer.h"
#include "widgets/numeric_line_edit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>

namespace {

Segment physicsBakeBone(int id, int parent, QPointF location)
{
    Segment s;
    s.id = id;
    s.parent = parent;
    s.setLocation(location);
    s.setLengthAndAngle();
    return s;
}

// A square of four 120-long bones, its top left corner at `corner`.
Figure physicsBakeBox(QPointF corner)
{
    Figure box;
    box.id = 1;
    box.location = corner;
    box.physicsEnabled = true;
    box.addSegment(physicsBakeBone(1, -1, {120, 0}));
    box.addSegment(physicsBakeBone(2, 1, {0, 120}));
    box.addSegment(physicsBakeBone(3, 2, {-120, 0}));
    box.addSegment(physicsBakeBone(4, 3, {0, -120}));
    return box;
}

// The lowest point of the figure's bones in the scene.
double physicsBakeLowest(const Figure& figure)
{
    double lowest = figure.location.y();
    QPointF at = figure.location;
    for (const Segment& s : figure.segments) {
        at += s.location; // each bone hangs on the one before it
        lowest = std::max(lowest, at.y());
    }
    return lowest;
}

TEST(PhysicsBakeWindow, ABoxPreviewedAndAppliedRestsOnTheFloorAtTheLastNewKey)
{
    MainWindow window;
    ASSERT_TRUE(vktest::showWindow(window));
    Director& d = Director::instance();
    ASSERT_FALSE(d.layers.empty());
    Layer& layer = d.layers.front();
    layer.frames.clear();
    Frame key;
    key.figures.push_back(physicsBakeBox({-60.0, 200.0}));
    layer.frames[0] = key;
    d.activeLayer = 0;
    d.setPhysicsCanvasBoundsEnabled(true);
    d.setPlayheadAt(0, true, false);
    const double floor = d.getCanvasRect().bottom();

    bool applied = false;
    QTimer drive;
    drive.setSingleShot(true);
    QObject::connect(&drive, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<PhysicsPreviewDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            ADD_FAILURE() << "the command opened no preview dialog";
            if (QWidget* other = QApplication::activeModalWidget())
                other->close();
            return;
        }
        // Beside the canvas, not over the figure.
        const QRect canvasOnScreen(window.viewerWidget()->mapToGlobal(QPoint(0, 0)),
                                   window.viewerWidget()->size());
        EXPECT_FALSE(dialog->frameGeometry().intersects(canvasOnScreen))
            << "the dialog covers the canvas";
        EXPECT_TRUE(dialog->playButton->isEnabled()) << "the scene plays before a Preview";
        dialog->frameCount->setText(QStringLiteral("48"));
        QTest::mouseClick(dialog->previewButton, Qt::LeftButton);
        // The simulation runs on a worker: the dialog answers meanwhile.
        QElapsedTimer waited;
        waited.start();
        while (dialog->previewRunning() && waited.elapsed() < 20000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        ASSERT_FALSE(dialog->previewRunning());
        EXPECT_TRUE(dialog->applyButton->isEnabled());
        EXPECT_TRUE(dialog->playButton->isEnabled());
        QTest::mouseClick(dialog->applyButton, Qt::LeftButton);
        applied = !dialog->isVisible();
    });
    drive.start(0);
    ASSERT_NE(registeredCommand("generate_physics_frames"), nullptr);
    registeredCommand("generate_physics_frames")->trigger();
    ASSERT_TRUE(applied);

    // 48 new keys after the first: the last one shows the box lying on the floor.
    ASSERT_EQ(layer.frames.size(), 49u);
    const int last = layer.frames.rbegin()->first;
    const Figure& rested = layer.frames.at(last).getFigure(1);
    EXPECT_NEAR(physicsBakeLowest(rested), floor, 8.0) << "the box does not lie on the floor";
    EXPECT_GT(physicsBakeLowest(rested), physicsBakeLowest(key.figures.front()) + 100.0);

    d.setPlayheadAt(last, true, false);
    Viewer* viewer = window.viewerWidget();
    ASSERT_NE(viewer, nullptr);
    viewer->update();
    QTest::qWait(400);
    const QImage grab = vktest::screenGrab(*viewer, QStringLiteral("physics-box-on-floor.png"));
    // On screen: the canvas is the light area; the box's dark bones end at its lower edge.
    QRect canvas;
    QRect box;
    for (int y = 0; y < grab.height(); ++y)
        for (int x = 0; x < grab.width(); ++x) {
            const QColor c = grab.pixelColor(x, y);
            if (qGray(c.rgb()) > 200)
                canvas |= QRect(x, y, 1, 1);
        }
    ASSERT_TRUE(canvas.isValid());
    for (int y = canvas.top() + 2; y < canvas.bottom() - 1; ++y)
        for (int x = canvas.left() + 2; x < canvas.right() - 1; ++x)
            if (qGray(grab.pixelColor(x, y).rgb()) < 60)
                box |= QRect(x, y, 1, 1);
    ASSERT_TRUE(box.isValid()) << "no box on the canvas";
    EXPECT_LE(canvas.bottom() - box.bottom(), std::max(4, canvas.height() / 50))
        << "the box is drawn above the floor";
}

} // namespace
