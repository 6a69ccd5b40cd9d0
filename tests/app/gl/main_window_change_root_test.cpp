// Change Root from the options bar of the shown window: the question tells what the change does to
// the figure's other keys, and it does just that.
#include "app/main_window.h"

#include "common/shown_window.h"
#include "common/test_support.h"
#include "director/core/commands.h"
#include "director/core/director.h"
#include "director/undo/undo.h"
#include "model/figure.h"
#include "model/frame.h"
#include "model/layer.h"
#include "panels/top_bar.h"
#include "seams/recording_user_messages.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QPushButton>
#include <QTest>

#include <utility>
#include <vector>

namespace {

void pressRootCommand(const char* id)
{
    QAction* action = registeredCommand(id);
    ASSERT_NE(action, nullptr) << id;
    ASSERT_TRUE(action->isEnabled()) << id;
    action->trigger();
    QCoreApplication::processEvents();
}

// Each segment's id with its parent's, in the figure's order.
std::vector<std::pair<int, int>> rootLinks(const Frame& key, int figureId)
{
    std::vector<std::pair<int, int>> links;
    if (const Figure* figure = key.findFigure(figureId))
        for (const Segment& s : figure->segments)
            links.emplace_back(s.id, s.parent);
    return links;
}

TEST(ChangeRootWindow, TheQuestionSaysTheOtherKeysFollowAndTheyDo)
{
    MainWindow window;
    ASSERT_TRUE(vktest::showWindow(window));
    Director& d = Director::instance();
    RecordingUserMessages& messages = vktest::userMessages();
    messages.clear();

    // A stick figure on two keys, a bone of its far end selected with the move tool.
    pressRootCommand("new_vrel");
    pressRootCommand("new_frame");
    pressRootCommand("first_frame");
    pressRootCommand("move_tool");
    ASSERT_EQ(d.selectedFigures.size(), 1u);
    const int figureId = d.selectedFigures.front();
    const Layer& layer = d.layers[static_cast<std::size_t>(d.activeLayer)];
    ASSERT_EQ(layer.frames.size(), 2u);
    const int firstKey = layer.frames.begin()->first;
    const int secondKey = std::next(layer.frames.begin())->first;
    const std::vector<std::pair<int, int>> before = rootLinks(layer.frames.at(firstKey), figureId);
    ASSERT_EQ(rootLinks(layer.frames.at(secondKey), figureId), before);
    d.selectedSegment =
        std::as_const(d.currentKeyframeFrame()->findFigure(figureId)->segments).back().id;
    d.updateTopBar();
    QCoreApplication::processEvents();
    QPushButton* button = window.topBarWidget()->changeRootButton;
    ASSERT_TRUE(button->isVisible());
    ASSERT_TRUE(button->isEnabled());

    messages.yesNoAnswers = {true};
    const std::size_t steps = Undo::instance().undos().size();
    QTest::mouseClick(button, Qt::LeftButton);
    QCoreApplication::processEvents();

    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown.front().title, QStringLiteral("Change Root"));
    EXPECT_EQ(messages.shown.front().buttons, RecordingUserMessages::Buttons::YesCancel);
    EXPECT_TRUE(messages.shown.front().noIcon);
    EXPECT_EQ(messages.shown.front().parent, &window) << "the question floats free of the window";
    EXPECT_EQ(messages.shown.front().text,
              QStringLiteral("Changing the figure's root renumbers its segment IDs. Figure effects "
                             "stay with this figure. The figure's other keyframes on this layer "
                             "that hold this segment change their root the same way, so its "
                             "tweens still line up.\n\nContinue?"));
    const std::vector<std::pair<int, int>> rerooted =
        rootLinks(layer.frames.at(firstKey), figureId);
    EXPECT_NE(rerooted, before) << "the root did not change";
    EXPECT_EQ(rootLinks(layer.frames.at(secondKey), figureId), rerooted)
        << "the other key kept its old root";
    EXPECT_EQ(Undo::instance().undos().size(), steps + 1);

    // One undo gives both keys back.
    pressRootCommand("undo");
    EXPECT_EQ(rootLinks(layer.frames.at(firstKey), figureId), before);
    EXPECT_EQ(rootLinks(layer.frames.at(secondKey), figureId), before);
}

// Set Temp Root and Split Figure from the options bar of the shown window: the first sets and
// clears the figure's temporary root with no undo step, the second moves the selected bone and
// the bones below it into a figure of their own as one step.
TEST(ChangeRootWindow, TempRootAndSplitFigureButtonsDoWhatTheySay)
{
    MainWindow window;
    ASSERT_TRUE(vktest::showWindow(window));
    Director& d = Director::instance();
    vktest::userMessages().clear();
    pressRootCommand("new_vrel");
    pressRootCommand("move_tool");
    ASSERT_EQ(d.selectedFigures.size(), 1u);
    const int figureId = d.selectedFigures.front();
    const Figure& made = *d.currentKeyframeFrame()->findFigure(figureId);
    const std::size_t bones = made.segments.size();
    // A bone with no children: the figure's last one.
    const int leaf = std::as_const(made.segments).back().id;
    d.selectedSegment = leaf;
    d.updateTopBar();
    QCoreApplication::processEvents();

    QPushButton* temp = window.topBarWidget()->tempRootButton;
    ASSERT_TRUE(temp->isVisible());
    ASSERT_TRUE(temp->isEnabled());
    const std::size_t steps = Undo::instance().undos().size();
    QTest::mouseClick(temp, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(d.currentKeyframeFrame()->findFigure(figureId)->tempRootSegment, leaf);
    EXPECT_EQ(temp->toolTip(), QStringLiteral("Clear the temporary root for the selected figure"));
    QTest::mouseClick(temp, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(d.currentKeyframeFrame()->findFigure(figureId)->tempRootSegment, -1);
    EXPECT_EQ(temp->toolTip(), QStringLiteral("Set temporary figure root"));
    EXPECT_EQ(Undo::instance().undos().size(), steps) << "the temporary root makes no step";

    d.selectedFigures = {figureId};
    d.selectedSegment = leaf;
    d.updateTopBar();
    QCoreApplication::processEvents();
    QPushButton* split = window.topBarWidget()->splitFigureButton;
    ASSERT_TRUE(split->isVisible());
    ASSERT_TRUE(split->isEnabled());
    QTest::mouseClick(split, Qt::LeftButton);
    QCoreApplication::processEvents();
    const Frame& key = *d.currentKeyframeFrame();
    ASSERT_EQ(key.figures.size(), 2u);
    EXPECT_EQ(key.findFigure(figureId)->segments.size(), bones - 1);
    EXPECT_EQ(Undo::instance().undos().size(), steps + 1);
    pressRootCommand("undo");
    EXPECT_EQ(d.currentKeyframeFrame()->figures.size(), 1u);
}

} // namespace
