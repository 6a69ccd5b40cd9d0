// The editing keys of the selection reach the scene through the window's commands.
#include "app/main_window.h"

#include "app/command_table_checks.h"
#include "common/test_support.h"
#include "director/core/director.h"
#include "director/undo/undo.h"
#include "geometry/utilities.h"
#include "model/figure.h"

#include <gtest/gtest.h>

#include <QKeySequence>
#include <QTest>

namespace {

Figure keysArm(int id, const QPointF& at)
{
    Figure figure;
    figure.id = id;
    figure.location = at;
    for (int s = 1; s <= 2; ++s) {
        Segment bone;
        bone.id = s;
        bone.parent = s == 1 ? -1 : s - 1;
        bone.location = QPointF(30.0, 0.0);
        bone.setLengthAndAngle();
        figure.addSegment(bone);
    }
    return figure;
}

} // namespace

TEST(SelectionKeys, ArrowAndEditingKeysChangeTheScene)
{
    MainWindow window;
    ASSERT_TRUE(cmdtest::showActive(window));
    Director& d = Director::instance();
    Frame& key = d.layers[std::size_t(d.activeLayer)].frames[d.currentFrame];
    key.figures = {keysArm(1, {100, 100}), keysArm(2, {300, 100})};
    Utilities::instance().setUsedFigureId(2);
    auto figure = [&d]() -> const Figure& {
        return *d.layers[std::size_t(d.activeLayer)].frames.at(d.currentFrame).findFigure(1);
    };
    d.selectedFrames = {d.currentFrame};
    d.selectedFigures = {1};
    d.selectedSegment = -1;
    d.lastClicked = 2;

    auto press = [&window](const char* sequence) {
        QTest::keySequence(&window, QKeySequence::fromString(QString::fromLatin1(sequence),
                                                             QKeySequence::PortableText));
    };
    press("Alt+Left");
    EXPECT_NEAR(figure().location.x(), 99.8, 1e-9);
    press("Ctrl+Alt+Down");
    EXPECT_NEAR(figure().location.y(), 110.0, 1e-9);

    press("Shift+F"); // bring to front
    const auto& figures = d.layers[std::size_t(d.activeLayer)].frames.at(d.currentFrame).figures;
    EXPECT_EQ(std::as_const(figures).back().id, 1);

    d.selectedSegment = 2;
    press("Shift+Up"); // snap up
    EXPECT_NEAR(figure().getSegment(2).location.x(), 0.0, 1e-9);
    EXPECT_NEAR(figure().getSegment(2).location.y(), -30.0, 1e-9);
    press("Ctrl+D"); // duplicate segment
    EXPECT_GE(figure().getSegmentPosition(3), 0);
    // The two nudges in a row make one step; z-order, snap and duplicate one each.
    EXPECT_EQ(Undo::instance().undos().size(), 4u);
}

// Undo and redo of a key's nudge give the frames that tween toward that key their pose again,
// not the one cached while the nudged key was showing.
TEST(SelectionKeys, UndoingANudgeRedrawsTheFramesTweeningTowardTheKey)
{
    MainWindow window;
    ASSERT_TRUE(cmdtest::showActive(window));
    Director& d = Director::instance();
    auto& frames = d.layers[std::size_t(d.activeLayer)].frames;
    frames.clear();
    for (const auto& [number, x] : {std::pair{0, 0.0}, std::pair{6, 60.0}}) {
        Frame key;
        key.tweenType = 1; // linear
        key.figures = {keysArm(1, {x, 0.0})};
        frames[number] = key;
    }
    d.invalidateFinalFrameCache();
    d.currentFrame = 6;
    d.selectedFrames = {6};
    d.selectedFigures = {1};
    d.selectedSegment = -1;
    d.lastClicked = 2;
    const auto midway = [&d] {
        return d.getFinalFrame(3, d.activeLayer, false).findFigure(1)->location.x();
    };
    EXPECT_NEAR(midway(), 30.0, 1e-9);

    // A big nudge moves the key 10 to the right: frame 3 lies halfway to it.
    QTest::keySequence(&window, QKeySequence(QStringLiteral("Ctrl+Alt+Right")));
    ASSERT_NEAR(frames.at(6).findFigure(1)->location.x(), 70.0, 1e-9);
    EXPECT_NEAR(midway(), 35.0, 1e-9);
    QTest::keySequence(&window, QKeySequence(QStringLiteral("Ctrl+Z")));
    ASSERT_NEAR(frames.at(6).findFigure(1)->location.x(), 60.0, 1e-9);
    EXPECT_NEAR(midway(), 30.0, 1e-9);
    QTest::keySequence(&window, QKeySequence(QStringLiteral("Ctrl+Shift+Z")));
    ASSERT_NEAR(frames.at(6).findFigure(1)->location.x(), 70.0, 1e-9);
    EXPECT_NEAR(midway(), 35.0, 1e-9);
}
