#include "panels/fx_panel_rows.h"

#include "fx_panel_test_cards.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace fxpaneltest;

namespace {

TEST(FxDropLine, SitsOnTheTopOrBottomEdgeAndFollowsAResize)
{
    QWidget stack;
    auto* card = new TestGlowCard(&stack);
    stack.show();
    card->setFixedHeight(40);
    card->setGeometry(0, 0, 200, 40);
    card->setDropIndicatorVisible(true, false);
    EXPECT_FALSE(card->dropLine->isHidden());
    EXPECT_FALSE(card->dropAbove);
    EXPECT_FALSE(card->dropLine->above);
    EXPECT_EQ(card->dropLine->geometry(), QRect(0, 37, 200, 3));

    card->setFixedHeight(60);
    card->resize(300, 60);
    EXPECT_EQ(card->dropLine->geometry(), QRect(0, 57, 300, 3));

    card->setDropIndicatorVisible(true, true);
    EXPECT_EQ(card->dropLine->geometry(), QRect(0, 0, 300, 3));

    for (int height : {3, 2}) {
        card->setFixedHeight(height);
        card->resize(300, height);
        card->setDropIndicatorVisible(true, false);
        EXPECT_EQ(card->dropLine->geometry(), QRect(0, 0, 300, 3)) << height;
    }

    card->setDropIndicatorVisible(false, false);
    EXPECT_TRUE(card->dropLine->isHidden());
    EXPECT_FALSE(card->dropAbove);
}

// A stack container like the properties panel's: cards in a vertical layout with room above
// the first card, then a stretch.
struct CardStack
{
    QWidget container;
    QVBoxLayout* layout = nullptr;
    std::vector<TestGlowCard*> cards;

    explicit CardStack(int count)
    {
        layout = new QVBoxLayout(&container);
        layout->setContentsMargins(0, 30, 0, 0);
        layout->setSpacing(6);
        for (int i = 0; i < count; ++i) {
            auto* card = new TestGlowCard(&container);
            card->stackIndex = i;
            layout->addWidget(card);
            cards.push_back(card);
        }
        layout->addStretch(1);
        container.setGeometry(40, 40, 320, 560);
        container.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&container));
        QApplication::processEvents();
    }

    static FxGripHandle* grip(QWidget* card) { return findFxGrip(card); }

    // The global position of a point of the container.
    QPoint global(int x, int y) const { return container.mapToGlobal(QPoint(x, y)); }

    int visibleLines() const
    {
        int n = 0;
        for (TestGlowCard* card : cards)
            n += card->dropLine->isHidden() ? 0 : 1;
        return n;
    }
};

// Mouse events sent to the grip, as a press and drag on it deliver them.
void sendGripMouse(FxGripHandle* grip, QEvent::Type type, const QPoint& global,
                   Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, QPointF(grip->mapFromGlobal(global)), QPointF(global), button, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(grip, &event);
}

void pressGrip(FxGripHandle* grip, const QPoint& global)
{
    sendGripMouse(grip, QEvent::MouseButtonPress, global, Qt::LeftButton, Qt::LeftButton);
}

void moveGrip(FxGripHandle* grip, const QPoint& global)
{
    sendGripMouse(grip, QEvent::MouseMove, global, Qt::NoButton, Qt::LeftButton);
}

void releaseGrip(FxGripHandle* grip, const QPoint& global)
{
    sendGripMouse(grip, QEvent::MouseButtonRelease, global, Qt::LeftButton, Qt::NoButton);
}

QPoint gripCentre(FxGripHandle* grip)
{
    return grip->mapToGlobal(QPoint(7, 10));
}

TEST(FxGripHandle, AShortMoveStartsNoDrag)
{
    CardStack stack(2);
    FxGripHandle* grip = CardStack::grip(stack.cards[0]);
    ASSERT_NE(grip, nullptr);
    EXPECT_EQ(grip->cursor().shape(), Qt::OpenHandCursor);
    const int threshold = QApplication::startDragDistance();
    const QPoint start = gripCentre(grip);
    pressGrip(grip, start);
    // Each offset alone, and their straight-line length, stay under the threshold.
    moveGrip(grip, start + QPoint(threshold - 1, 0));
    moveGrip(grip, start + QPoint(threshold / 2, threshold / 2 - 1));
    EXPECT_FALSE(grip->dragging);
    EXPECT_EQ(stack.visibleLines(), 0);
    // The horizontal plus the vertical offset reaches it although the distance does not.
    const int half = (threshold + 1) / 2;
    moveGrip(grip, start + QPoint(half, half));
    EXPECT_TRUE(grip->dragging);
    EXPECT_EQ(grip->cursor().shape(), Qt::ClosedHandCursor);
    releaseGrip(grip, start + QPoint(half, half));
    EXPECT_FALSE(grip->dragging);
    EXPECT_FALSE(grip->pressed);
}

TEST(FxGripHandle, TargetsAboveTheFirstAndBelowTheLastCard)
{
    CardStack stack(3);
    TestGlowCard* first = stack.cards[0];
    TestGlowCard* middle = stack.cards[1];
    TestGlowCard* last = stack.cards[2];
    QSignalSpy drops(middle, &FxWidget::dropMoveRequested);
    FxGripHandle* grip = CardStack::grip(middle);
    pressGrip(grip, gripCentre(grip));

    moveGrip(grip, stack.global(100, first->geometry().top() - 20));
    EXPECT_EQ(grip->hoverTarget, first);
    EXPECT_TRUE(grip->dropBefore);
    EXPECT_FALSE(first->dropLine->isHidden());
    EXPECT_EQ(first->dropLine->geometry().y(), 0);
    EXPECT_EQ(stack.visibleLines(), 1);

    moveGrip(grip, stack.global(100, last->geometry().bottom() + 40));
    EXPECT_EQ(grip->hoverTarget, last);
    EXPECT_FALSE(grip->dropBefore);
    EXPECT_TRUE(first->dropLine->isHidden());
    EXPECT_EQ(last->dropLine->geometry().y(), last->height() - 3);
    EXPECT_EQ(stack.visibleLines(), 1);

    releaseGrip(grip, stack.global(100, last->geometry().bottom() + 40));
    ASSERT_EQ(drops.count(), 1);
    EXPECT_EQ(drops.front().at(0).value<FxWidget*>(), middle);
    EXPECT_EQ(drops.front().at(1).value<FxWidget*>(), last);
    EXPECT_FALSE(drops.front().at(2).toBool());
    EXPECT_EQ(stack.visibleLines(), 0);
}

TEST(FxGripHandle, ExactlyAtHalfHeightDropsAfter)
{
    CardStack stack(2);
    TestGlowCard* target = stack.cards[1];
    FxGripHandle* grip = CardStack::grip(stack.cards[0]);
    QSignalSpy drops(stack.cards[0], &FxWidget::dropMoveRequested);
    pressGrip(grip, gripCentre(grip));
    const int half = target->height() / 2;
    moveGrip(grip, target->mapToGlobal(QPoint(50, half - 1)));
    EXPECT_TRUE(grip->dropBefore);
    moveGrip(grip, target->mapToGlobal(QPoint(50, half)));
    EXPECT_FALSE(grip->dropBefore);
    EXPECT_EQ(target->dropLine->geometry().y(), target->height() - 3);
    releaseGrip(grip, target->mapToGlobal(QPoint(50, half)));
    ASSERT_EQ(drops.count(), 1);
    EXPECT_FALSE(drops.front().at(2).toBool());
}

TEST(FxGripHandle, TheDraggedCardIsNoDropTarget)
{
    CardStack stack(2);
    TestGlowCard* dragged = stack.cards[0];
    FxGripHandle* grip = CardStack::grip(dragged);
    QSignalSpy drops(dragged, &FxWidget::dropMoveRequested);
    pressGrip(grip, gripCentre(grip));
    moveGrip(grip, stack.cards[1]->mapToGlobal(QPoint(50, 5)));
    EXPECT_EQ(stack.visibleLines(), 1);
    moveGrip(grip, dragged->mapToGlobal(QPoint(50, dragged->height() - 5)));
    EXPECT_EQ(grip->hoverTarget, dragged);
    EXPECT_EQ(stack.visibleLines(), 0);
    releaseGrip(grip, dragged->mapToGlobal(QPoint(50, dragged->height() - 5)));
    EXPECT_EQ(drops.count(), 0);
}

TEST(FxGripHandle, EscapeCancelsTheDrag)
{
    CardStack stack(2);
    FxGripHandle* grip = CardStack::grip(stack.cards[0]);
    QSignalSpy drops(stack.cards[0], &FxWidget::dropMoveRequested);
    pressGrip(grip, gripCentre(grip));
    moveGrip(grip, stack.cards[1]->mapToGlobal(QPoint(50, 5)));
    ASSERT_EQ(stack.visibleLines(), 1);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(grip, &escape);
    EXPECT_TRUE(escape.isAccepted());
    EXPECT_FALSE(grip->dragging);
    EXPECT_EQ(stack.visibleLines(), 0);
    EXPECT_EQ(grip->cursor().shape(), Qt::OpenHandCursor);
    EXPECT_EQ(grip->focusPolicy(), Qt::NoFocus);
    releaseGrip(grip, stack.cards[1]->mapToGlobal(QPoint(50, 5)));
    EXPECT_EQ(drops.count(), 0);
}

TEST(FxGripHandle, AReleaseAfterTheHoveredCardIsGoneLooksTheTargetUpAgain)
{
    CardStack stack(3);
    FxGripHandle* grip = CardStack::grip(stack.cards[0]);
    QSignalSpy drops(stack.cards[0], &FxWidget::dropMoveRequested);
    pressGrip(grip, gripCentre(grip));
    moveGrip(grip, stack.cards[1]->mapToGlobal(QPoint(50, 5)));
    const QPoint releaseAt = stack.cards[2]->mapToGlobal(QPoint(50, 4));
    delete stack.cards[1];
    stack.cards.erase(stack.cards.begin() + 1);
    EXPECT_TRUE(grip->hoverTarget.isNull());
    releaseGrip(grip, releaseAt);
    ASSERT_EQ(drops.count(), 1);
    EXPECT_EQ(drops.front().at(1).value<FxWidget*>(), stack.cards[1]);
    EXPECT_TRUE(drops.front().at(2).toBool());
}

TEST(FxGripHandle, ACardOnlyAimsAtCardsOfItsOwnKind)
{
    QWidget container;
    auto* layout = new QVBoxLayout(&container);
    auto* figure = new TestGlowCard(&container);
    auto* scene = new TestSceneCard(SceneFxGrain, &container);
    layout->addWidget(figure);
    layout->addWidget(scene);
    layout->addStretch(1);
    container.setGeometry(0, 0, 300, 560);
    container.show();
    QApplication::processEvents();
    FxGripHandle* grip = CardStack::grip(figure);
    QSignalSpy drops(figure, &FxWidget::dropMoveRequested);
    pressGrip(grip, gripCentre(grip));
    moveGrip(grip, scene->mapToGlobal(QPoint(50, 5)));
    EXPECT_EQ(grip->hoverTarget, figure); // the only figure card is the nearest
    EXPECT_TRUE(scene->dropLine->isHidden());
    releaseGrip(grip, scene->mapToGlobal(QPoint(50, 5)));
    EXPECT_EQ(drops.count(), 0);
}

TEST(FxGripHandle, ACardOutsideAnyStackFindsNoTarget)
{
    TestGlowCard card;
    card.show();
    FxGripHandle* grip = CardStack::grip(&card);
    pressGrip(grip, gripCentre(grip));
    moveGrip(grip, gripCentre(grip) + QPoint(0, 40));
    EXPECT_TRUE(grip->dragging);
    EXPECT_TRUE(grip->hoverTarget.isNull());
    EXPECT_TRUE(grip->dropBefore);
    releaseGrip(grip, gripCentre(grip) + QPoint(0, 40));
    EXPECT_FALSE(grip->dragging);
}

TEST(WidenSliderEdit, SliderRowsGrowWithTheCard)
{
    QWidget holder;
    auto* layout = new QVBoxLayout(&holder);
    auto* card = new TestGlowCard(&holder);
    layout->addWidget(card);
    holder.resize(260, 300);
    holder.show();
    QApplication::processEvents();
    const int narrowEdit = card->strength->width();
    const int narrowSlider = card->strength->slider()->width();
    holder.resize(560, 300);
    QApplication::processEvents();
    EXPECT_GE(card->strength->width() - narrowEdit, 250);
    EXPECT_GE(card->strength->slider()->width() - narrowSlider, 250);
    EXPECT_EQ(card->strength->slider()->maximumWidth(), QWIDGETSIZE_MAX);
}

} // namespace
