// A clip with a "Smile" channel in the window: opened from a file it shows at rest; raising the
// channel's weight in the properties panel bends the mouth on the canvas and in the frame's
// thumbnail; saved and opened again, the channel, the weight and the bent mouth are still there.
#include "app/main_window.h"

#include "common/morph_stop_bar_clicks.h"
#include "common/shown_window.h"
#include "common/test_support.h"
#include "director/core/commands.h"
#include "director/core/director.h"
#include "panels/properties.h"
#include "seams/recording_user_messages.h"
#include "viewer/viewer.h"
#include "widgets/morph_stop_bar.h"
#include "widgets/title_trailing_group_box.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QOpenGLContext>
#include <QOpenGLExtraFunctions>
#include <QOpenGLFramebufferObject>
#include <QTest>

namespace {

QAction* morphWindowCommand(const char* id)
{
    QAction* action = registeredCommand(id);
    EXPECT_NE(action, nullptr) << id;
    return action;
}

void openInWindow(const QString& path)
{
    RecordingUserMessages& messages = vktest::userMessages();
    messages.saveAnswers = {UserMessages::SaveAnswer::Discard};
    messages.fileAnswers = {path};
    morphWindowCommand("open")->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(Director::instance().getFilePath(), path);
}

// The scene (400 by 400, its origin in the middle) holds figure 1 at (0, -150) whose segment
// runs 300 straight down and shows clip 6 (100 by 100, handles at its top and bottom middle):
// clip point (x, y) lies at scene (3x, 3y). The clip's mouth runs from (-40, -10) to (40, -10),
// 10 thick; "Smile" at 1 moves its middle down 30 (older file form: control points moved,
// anchors and handles alike), to clip (0, 20).
const QPointF kMouthAtRest(0.0, -30.0);
const QPointF kMouthSmiling(0.0, 60.0);

// The canvas as its next paint leaves it, read back from its frame buffer.
QImage canvasImage(Viewer& viewer)
{
    QImage image;
    viewer.paintFinishedHook = [&viewer, &image] {
        const qreal ratio = viewer.devicePixelRatioF();
        const QSize pixels = viewer.size() * ratio;
        QOpenGLFramebufferObject copy(pixels);
        auto* f = QOpenGLContext::currentContext()->extraFunctions();
        f->glBindFramebuffer(GL_READ_FRAMEBUFFER, viewer.defaultFramebufferObject());
        f->glBindFramebuffer(GL_DRAW_FRAMEBUFFER, copy.handle());
        f->glBlitFramebuffer(0, 0, pixels.width(), pixels.height(), 0, 0, pixels.width(),
                             pixels.height(), GL_COLOR_BUFFER_BIT, GL_NEAREST);
        f->glBindFramebuffer(GL_FRAMEBUFFER, viewer.defaultFramebufferObject());
        image = copy.toImage(true);
    };
    viewer.update();
    EXPECT_TRUE(QTest::qWaitFor([&image] { return !image.isNull(); }, 5000));
    viewer.paintFinishedHook = nullptr;
    return image;
}

bool inkAt(const QImage& image, const QPointF& widgetPoint)
{
    const QPoint p = widgetPoint.toPoint();
    if (!image.rect().contains(p))
        return false;
    return qGray(image.pixel(p)) < 100;
}

// The darkest row of the thumbnail's middle column.
int darkestRowInMiddle(const QImage& thumbnail)
{
    int best = -1;
    int darkest = 256;
    const int x = thumbnail.width() / 2;
    for (int y = 0; y < thumbnail.height(); ++y) {
        const int g = qGray(thumbnail.pixel(x, y));
        if (g < darkest) {
            darkest = g;
            best = y;
        }
    }
    return best;
}

} // namespace

TEST(MorphWindow, ASmileOpensAtRestBendsTheClipWhenRaisedAndSurvivesSavingAndOpening)
{
    MainWindow window;
    ASSERT_TRUE(vktest::showWindow(window));
    Director& d = Director::instance();
    Viewer* viewer = window.viewerWidget();
    ASSERT_NE(viewer, nullptr);

    const QString folder = vktest::testTempDir() + QStringLiteral("/morph-window");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString source = folder + QStringLiteral("/smile.vkproj");
    QFile::remove(source);
    ASSERT_TRUE(QFile::copy(vktest::fixturePath(QStringLiteral("project/smile_clip.xml")), source));
    QFile::setPermissions(source, QFile::ReadOwner | QFile::WriteOwner);
    openInWindow(source);

    // At rest.
    QImage image = canvasImage(*viewer);
    image.save(vktest::artefactPath(QStringLiteral("morph_window_rest.png")));
    EXPECT_TRUE(inkAt(image, viewer->canvasPointToWidget(kMouthAtRest)));
    EXPECT_FALSE(inkAt(image, viewer->canvasPointToWidget(kMouthSmiling)));
    ASSERT_TRUE(d.thumbnails.count(0));
    const int restRow = darkestRowInMiddle(d.thumbnails.at(0).toImage());

    // The properties panel lists the channels while the Morphs panel is closed.
    QAction* morphsPanel = morphWindowCommand("morphs_panel_toggle");
    if (morphsPanel->isChecked())
        morphsPanel->trigger();
    ASSERT_FALSE(morphsPanel->isChecked());

    // Select the clip segment with the edit tool and a click on its end joint (a click on what
    // it shows takes the whole one-segment figure), then raise "Smile" in the properties panel.
    morphWindowCommand("edit_tool")->trigger();
    QTest::mouseClick(viewer, Qt::LeftButton, {},
                      viewer->canvasPointToWidget(QPointF(0.0, 150.0)).toPoint());
    QCoreApplication::processEvents();
    ASSERT_EQ(d.selectedFigures, std::vector<int>{1});
    ASSERT_EQ(d.selectedSegment, 1);
    Properties* panel = window.propertiesPanel();
    ASSERT_EQ(panel->morphRows().size(), 1u);
    const Properties::MorphRow& row = panel->morphRows().front();
    EXPECT_EQ(row.name, QStringLiteral("Smile"));
    EXPECT_TRUE(panel->controls().morphs->isVisible());
    vktest::clickMorphStopBarAt(row.bar, row.bar->maximum());
    QCoreApplication::processEvents();

    const MorphWeightMap keyed = d.getMorphWeightsAt(0, 0, 1, 1);
    ASSERT_EQ(keyed.count(QStringLiteral("Smile")), 1u);
    EXPECT_DOUBLE_EQ(keyed.at(QStringLiteral("Smile")), 1.0);
    image = canvasImage(*viewer);
    EXPECT_TRUE(inkAt(image, viewer->canvasPointToWidget(kMouthSmiling)));
    EXPECT_FALSE(inkAt(image, viewer->canvasPointToWidget(kMouthAtRest)));
    const QImage smiling = image;
    smiling.save(vktest::artefactPath(QStringLiteral("morph_window_smiling_canvas.png")));
    // The frame's thumbnail (72 high, the scene scaled by 72 / 400): the middle of the mouth
    // moved 90 scene units down, about 16 rows.
    ASSERT_TRUE(d.thumbnails.count(0));
    EXPECT_NEAR(darkestRowInMiddle(d.thumbnails.at(0).toImage()) - restRow, 16, 3);
    // Kept for a person to look at.
    window.grab().save(vktest::artefactPath(QStringLiteral("morph_window_smiling.png")));

    // Saved and opened again.
    const QString saved = folder + QStringLiteral("/smile_saved.vkproj");
    QFile::remove(saved);
    vktest::userMessages().fileAnswers = {saved};
    morphWindowCommand("save_as")->trigger();
    QCoreApplication::processEvents();
    ASSERT_EQ(d.getFilePath(), saved);
    openInWindow(source);
    EXPECT_FALSE(inkAt(canvasImage(*viewer), viewer->canvasPointToWidget(kMouthSmiling)));
    openInWindow(saved);
    ASSERT_EQ(d.groups.size(), 1u);
    const Frame* clipKey = d.groups[0].keyAt(0, 0);
    ASSERT_NE(clipKey, nullptr);
    ASSERT_EQ(clipKey->morphChannels.size(), 1u);
    EXPECT_EQ(clipKey->morphChannels[0].name, QStringLiteral("Smile"));
    const MorphWeightMap reopened = d.getMorphWeightsAt(0, 0, 1, 1);
    ASSERT_EQ(reopened.count(QStringLiteral("Smile")), 1u);
    EXPECT_DOUBLE_EQ(reopened.at(QStringLiteral("Smile")), 1.0);
    // The same bent mouth, to the pixel: the older handle changes were kept in the file.
    image = canvasImage(*viewer);
    EXPECT_TRUE(inkAt(image, viewer->canvasPointToWidget(kMouthSmiling)));
    image.save(vktest::artefactPath(QStringLiteral("morph_window_reopened_canvas.png")));
    ASSERT_EQ(image.size(), smiling.size());
    // Around the mouth only: the joint markers show the selection, which opening clears.
    const QRect mouth = QRectF(viewer->canvasPointToWidget(QPointF(-150.0, -80.0)),
                               viewer->canvasPointToWidget(QPointF(150.0, 100.0)))
                            .toAlignedRect()
                            .intersected(image.rect());
    int differing = 0;
    for (int y = mouth.top(); y <= mouth.bottom(); ++y)
        for (int x = mouth.left(); x <= mouth.right(); ++x)
            differing += qGray(image.pixel(x, y)) / 16 != qGray(smiling.pixel(x, y)) / 16;
    EXPECT_LT(differing, 20) << "pixels that changed after saving and opening again";
}
