// "Morph from Frames" on the canvas menu, as a person meets it: right-click a segment that shows
// a clip. It is offered only while a clip is being made (a clip edit, or a part on the Character
// workspace's stage), and only for a clip with two frames or more to morph between.
#include "app/main_window.h"

#include "common/shown_window.h"
#include "common/test_support.h"
#include "director/core/commands.h"
#include "director/core/director.h"
#include "geometry/utilities.h"
#include "model/figure.h"
#include "model/group.h"
#include "model/segment.h"
#include "viewer/viewer.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <functional>

namespace {

constexpr int kTwoFrameClip = 40;
constexpr int kOneFrameClip = 41;

// A clip whose one layer holds a plain one-segment figure on each of `frames` keys.
Group morphMenuClip(int id, int frames)
{
    Group clip;
    clip.id = id;
    clip.length = 100.0;
    clip.width = 100.0;
    clip.layers.assign(1, Layer());
    for (int k = 0; k < frames; ++k) {
        Segment line;
        line.id = 1;
        line.angle = M_PI / 2.0;
        line.length = 100.0 + 10.0 * k;
        line.buildLocation();
        Figure drawn;
        drawn.id = 60;
        drawn.segments.push_back(line);
        clip.layers[0].frames[k].figures.push_back(drawn);
    }
    return clip;
}

// Figure `id` at (x, -150) whose one segment runs 300 straight down, its tip at (x, 150), and
// shows the clip `clipId`.
Figure morphMenuHolder(int id, double x, int clipId)
{
    Segment holder;
    holder.id = 1;
    holder.angle = M_PI / 2.0;
    holder.length = 300.0;
    holder.buildLocation();
    holder.segGroupId = clipId;
    Figure figure;
    figure.id = id;
    figure.setLocation(QPointF(x, -150.0));
    figure.segments.push_back(holder);
    return figure;
}

// Puts the two clip holders on the key shown: figure 1 on the left shows the two-frame clip,
// figure 2 on the right the one-frame clip.
void putHolders(Director& d)
{
    Frame* key = d.currentKeyframeFrame();
    ASSERT_NE(key, nullptr);
    key->figures = {morphMenuHolder(1, -200.0, kTwoFrameClip),
                    morphMenuHolder(2, 200.0, kOneFrameClip)};
    Utilities::instance().setUsedFigureId(2);
    d.updateViews(false);
    QCoreApplication::processEvents();
}

// Right-clicks the scene point on the canvas and gives the texts of the menu that opens, closed
// again with nothing chosen; empty when no menu opened.
QStringList canvasMenuTextsAt(Viewer& viewer, const QPointF& scene)
{
    QStringList texts;
    QTimer reader;
    QObject::connect(&reader, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (QAction* action : menu->actions())
            if (!action->isSeparator())
                texts << action->text();
        menu->close();
    });
    reader.start(10);
    QTest::mouseClick(&viewer, Qt::RightButton, {}, viewer.canvasPointToWidget(scene).toPoint());
    QTest::qWait(100);
    QCoreApplication::processEvents();
    return texts;
}

const QString kMorphEntry = QStringLiteral("Morph from Frames");

} // namespace

TEST(CanvasMenuMorphWindow, OfferedForAClipOfTwoFramesOrMoreWhileAClipIsMade)
{
    MainWindow window;
    ASSERT_TRUE(vktest::showWindow(window));
    Director& d = Director::instance();
    Viewer* viewer = window.viewerWidget();
    ASSERT_NE(viewer, nullptr);
    registeredCommand("move_tool")->trigger();
    d.groups = {morphMenuClip(kTwoFrameClip, 2), morphMenuClip(kOneFrameClip, 1)};

    struct Stage
    {
        const char* name;
        bool authoring;
        std::function<void()> enter;
        std::function<void()> leave;
    };
    const Stage stages[] = {
        {"the scene", false, [] {}, [] {}},
        {"a clip edit", true, [] { registeredCommand("new_blank_clip")->trigger(); },
         [] { registeredCommand("cancel_edit_group")->trigger(); }},
        {"a part on the character stage", true,
         [&window] { window.setWorkspaceMode(MainWindow::Character); },
         [&window] { window.setWorkspaceMode(MainWindow::Animation); }},
    };
    for (const Stage& stage : stages) {
        SCOPED_TRACE(stage.name);
        stage.enter();
        QCoreApplication::processEvents();
        putHolders(d);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());

        const QStringList twoFrames = canvasMenuTextsAt(*viewer, QPointF(-200.0, 150.0));
        ASSERT_FALSE(twoFrames.isEmpty()) << "no menu opened";
        EXPECT_EQ(d.selectedFigures, std::vector<int>{1});
        EXPECT_EQ(d.selectedSegment, 1);
        EXPECT_EQ(twoFrames.contains(kMorphEntry), stage.authoring);

        // One frame is nothing to morph between.
        const QStringList oneFrame = canvasMenuTextsAt(*viewer, QPointF(200.0, 150.0));
        ASSERT_FALSE(oneFrame.isEmpty()) << "no menu opened";
        EXPECT_EQ(d.selectedFigures, std::vector<int>{2});
        EXPECT_FALSE(oneFrame.contains(kMorphEntry));

        stage.leave();
        QCoreApplication::processEvents();
    }
}
