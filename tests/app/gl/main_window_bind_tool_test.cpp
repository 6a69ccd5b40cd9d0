// The Bone tool in the shown window: chosen from its command with a skinned picture's segment
// selected, and a click on the picture, it shows the rig (bones, joints, influence handles) on the
// canvas and the tool's bind controls on the options bar. The grab is kept as a test artefact.
#include "app/main_window.h"

#include "app/command_table_checks.h"
#include "canvas_window_support.h"
#include "common/test_support.h"
#include "director/core/director.h"
#include "model/figure.h"
#include "model/frame.h"
#include "model/image.h"
#include "model/image_group.h"
#include "model/layer.h"
#include "panels/top_bar.h"
#include "viewer/viewer.h"
#include "widgets/segmented_toggle.h"
#include "widgets/slider_edit.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>
#include <QOpenGLFramebufferObject>
#include <QPainter>
#include <QPushButton>
#include <QTest>

#include <cmath>

namespace {

using cmdtest::command;

constexpr QRgb kPictureGrey = qRgb(90, 90, 90);
const QColor kBoundBone(255, 196, 48);

// A grey 200 x 400 picture on host 1, which runs from (0, -100) to (0, 100): half a unit per
// picture pixel. Bone 2 hangs from the host's tip up to (0, 0), bone 3 from there up to
// (0, -80); both are bound with their joints on the picture where the figure has them, so the
// rest pose the tool shows is the figure as it stands.
void putSkinnedPicture(Director& d)
{
    QPixmap picture(200, 400);
    picture.fill(QColor(kPictureGrey));
    canvaswin::putPicture(d, picture);
    d.layers.at(std::size_t(d.activeLayer))
        .frames[d.currentFrame]
        .figures.push_back(canvaswin::boneToolFigure());
    d.selectedFigures = {7};
    d.selectedSegment = 1;
    d.invalidateFinalFrameCache();
}

bool near(QRgb pixel, const QColor& colour, int tolerance)
{
    return std::abs(qRed(pixel) - colour.red()) <= tolerance &&
           std::abs(qGreen(pixel) - colour.green()) <= tolerance &&
           std::abs(qBlue(pixel) - colour.blue()) <= tolerance;
}

TEST(MainWindowBindTool, ClickingASkinnedPictureShowsItsRigAndTheBindControls)
{
    MainWindow window;
    window.resize(1400, 900);
    ASSERT_TRUE(cmdtest::showActive(window));
    Director& d = Director::instance();
    putSkinnedPicture(d);
    Viewer* viewer = window.viewerWidget();
    ASSERT_NE(viewer, nullptr);

    command("bind_tool")->trigger();
    ASSERT_EQ(d.currentTool, 20);
    const canvaswin::CanvasMap map(*viewer);
    // A click on the picture, between the joints.
    QTest::mouseClick(viewer, Qt::LeftButton, Qt::NoModifier, map.toWidget({25, 40}));
    QTest::qWait(50);
    viewer->update();
    QTest::qWait(50);

    EXPECT_EQ(d.skinHostFigureId, 7);
    EXPECT_EQ(d.skinHostSegmentId, 1);
    const std::vector<SkinOverlayBone> bones = d.skinBindOverlay();
    ASSERT_EQ(bones.size(), 2u);
    for (const SkinOverlayBone& bone : bones)
        EXPECT_TRUE(bone.influenceShown) << bone.segmentId;

    // The window with the canvas's own frame buffer, read back after its next paint (the
    // window grab leaves the GL canvas out), laid over its place.
    QImage canvas;
    viewer->paintFinishedHook = [&] {
        const QSize pixels = viewer->size() * viewer->devicePixelRatioF();
        QOpenGLFramebufferObject copy(pixels);
        auto* f = QOpenGLContext::currentContext()->extraFunctions();
        f->glBindFramebuffer(GL_READ_FRAMEBUFFER, viewer->defaultFramebufferObject());
        f->glBindFramebuffer(GL_DRAW_FRAMEBUFFER, copy.handle());
        f->glBlitFramebuffer(0, 0, pixels.width(), pixels.height(), 0, 0, pixels.width(),
                             pixels.height(), GL_COLOR_BUFFER_BIT, GL_NEAREST);
        f->glBindFramebuffer(GL_FRAMEBUFFER, viewer->defaultFramebufferObject());
        canvas = copy.toImage(true).convertToFormat(QImage::Format_RGB32);
    };
    viewer->update();
    const bool painted = QTest::qWaitFor([&] { return !canvas.isNull(); }, 5000);
    viewer->paintFinishedHook = nullptr;
    ASSERT_TRUE(painted);
    QImage grab = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QPoint canvasAt = viewer->mapTo(&window, QPoint(0, 0));
    {
        QPainter painter(&grab);
        painter.drawImage(canvasAt, canvas);
    }
    grab.save(vktest::artefactPath(QStringLiteral("bind_tool_overlay.png")));
    const auto pixelAt = [&](const QPointF& scene) {
        return grab.pixel(canvasAt + map.toWidget(scene));
    };
    // The picture shows, the joints and the influence handles sit on it in the bound colour.
    EXPECT_TRUE(near(pixelAt({-30, -60}), QColor(kPictureGrey), 12));
    for (const SkinOverlayBone& bone : bones) {
        EXPECT_TRUE(near(pixelAt(bone.end), kBoundBone, 40)) << "end of bone " << bone.segmentId;
        EXPECT_TRUE(near(pixelAt(bone.influenceCentre), kBoundBone, 40))
            << "influence of bone " << bone.segmentId;
    }

    TopBar* bar = window.topBarWidget();
    ASSERT_NE(bar, nullptr);
    // Shown and usable: the row is built, none of it is a placeholder.
    for (QWidget* control : {static_cast<QWidget*>(bar->bindAddBoneButton),
                             static_cast<QWidget*>(bar->bindChainModeToggle),
                             static_cast<QWidget*>(bar->bindSolverToggle),
                             static_cast<QWidget*>(bar->bindDeleteButton),
                             static_cast<QWidget*>(bar->bindDeleteChildrenButton),
                             static_cast<QWidget*>(bar->bindPaintRigidButton),
                             static_cast<QWidget*>(bar->bindMeshEdgeSlider),
                             static_cast<QWidget*>(bar->bindScopeLabel)}) {
        EXPECT_TRUE(control->isVisible()) << control->objectName().toStdString();
        EXPECT_TRUE(control->isEnabled()) << control->objectName().toStdString();
    }
    // Add Bone is armed with the tool, and its tool tip says how a bone is added.
    EXPECT_TRUE(bar->bindAddBoneButton->isChecked());
    EXPECT_EQ(bar->bindAddBoneButton->toolTip(),
              QStringLiteral("Drag on the picture to pull out a bone. Drag the white root joint "
                             "to move the root."));
    EXPECT_EQ(bar->bindScopeLabel->text(), QStringLiteral("Rig: this frame"));
    EXPECT_EQ(bar->bindMeshEdgeSlider->getValue(), 24.0);

    // The mesh solver: the host starts on the default solver, shown as "Flexi"; a click on the
    // "Image" segment stores the flexi flag on the host, a click on "Flexi" clears it again.
    const auto hostSolver = [&] {
        return d.layers.at(std::size_t(d.activeLayer))
            .frames[d.currentFrame]
            .figures.front()
            .getSegment(1)
            .flexiSolver;
    };
    SegmentedToggle* solver = bar->bindSolverToggle;
    ASSERT_FALSE(hostSolver());
    EXPECT_EQ(solver->segmentText(solver->currentIndex()), QStringLiteral("Flexi"));
    const QPoint onImage(solver->width() * 3 / 4, solver->height() / 2);
    const QPoint onFlexi(solver->width() / 4, solver->height() / 2);
    ASSERT_EQ(solver->segmentText(solver->indexAt(onImage)), QStringLiteral("Image"));
    QTest::mouseClick(solver, Qt::LeftButton, Qt::NoModifier, onImage);
    EXPECT_TRUE(hostSolver());
    EXPECT_EQ(solver->segmentText(solver->currentIndex()), QStringLiteral("Image"));
    QTest::mouseClick(solver, Qt::LeftButton, Qt::NoModifier, onFlexi);
    EXPECT_FALSE(hostSolver());
    EXPECT_EQ(solver->segmentText(solver->currentIndex()), QStringLiteral("Flexi"));
}

// A bound picture older than picture frames, drawn on the canvas, keeps its data: painting the
// canvas writes nothing into the scene.
TEST(MainWindowBindTool, PaintingTheCanvasLeavesAnOlderBindingAlone)
{
    MainWindow window;
    window.resize(1200, 800);
    ASSERT_TRUE(cmdtest::showActive(window));
    Director& d = Director::instance();
    putSkinnedPicture(d);
    d.selectedFigures = {7};
    const bool modifiedBefore = d.sceneModified;
    Viewer* viewer = window.viewerWidget();
    viewer->update();
    QTest::qWait(100);
    viewer->repaint();
    const Figure* figure = d.currentKeyframeFrame()->findFigure(7);
    ASSERT_NE(figure, nullptr);
    EXPECT_FALSE(std::as_const(figure->segments)[0].hasPicture);
    EXPECT_EQ(d.sceneModified, modifiedBefore);
    // Nor in what the canvas was handed to draw.
    const Frame shown = d.getFinalFrame(d.currentFrame, d.activeLayer, false);
    const Figure* drawn = shown.findFigure(7);
    ASSERT_NE(drawn, nullptr);
    EXPECT_FALSE(std::as_const(drawn->segments)[0].hasPicture);
}

} // namespace
