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
