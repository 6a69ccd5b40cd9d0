#include "panels/fx_panel_rows.h"

#include "fx_panel_test_cards.h"

#include "app/startup.h"
#include "panels/scene_fx_cards.h"

#include <QAction>
#include <QApplication>
#include <QGridLayout>
#include <QHelpEvent>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QToolTip>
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
            n += card->dropLine && !card->dropLine->isHidden() ? 1 : 0;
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

// The program's window owns Escape as the shortcut of its Cancel command; the key pressed during
// a drag must still reach the grip and end the drag, not fire the window's command.
TEST(FxGripHandle, EscapeCancelsTheDrag)
{
    CardStack stack(2);
    QAction cancel(&stack.container);
    cancel.setShortcut(QKeySequence(Qt::Key_Escape));
    cancel.setShortcutContext(Qt::WindowShortcut);
    stack.container.addAction(&cancel);
    QSignalSpy cancels(&cancel, &QAction::triggered);
    stack.container.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&stack.container));

    FxGripHandle* grip = CardStack::grip(stack.cards[0]);
    QSignalSpy drops(stack.cards[0], &FxWidget::dropMoveRequested);
    pressGrip(grip, gripCentre(grip));
    moveGrip(grip, stack.cards[1]->mapToGlobal(QPoint(50, 5)));
    ASSERT_EQ(stack.visibleLines(), 1);
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClick(focus, Qt::Key_Escape);
    EXPECT_EQ(cancels.count(), 0);
    EXPECT_FALSE(grip->dragging);
    EXPECT_EQ(stack.visibleLines(), 0);
    EXPECT_EQ(grip->cursor().shape(), Qt::OpenHandCursor);
    EXPECT_EQ(grip->focusPolicy(), Qt::NoFocus);
    releaseGrip(grip, stack.cards[1]->mapToGlobal(QPoint(50, 5)));
    EXPECT_EQ(drops.count(), 0);

    // Without a drag Escape stays the window's.
    stack.container.setFocus();
    QTest::keyClick(&stack.container, Qt::Key_Escape);
    EXPECT_EQ(cancels.count(), 1);
}

// An emitter card not running at the playhead stays in the stack hidden, with the place it had
// when it was last shown; the card now shown in that place is the one a drag there aims at.
TEST(FxGripHandle, AHiddenCardIsNoDropTarget)
{
    QWidget container;
    auto* layout = new QVBoxLayout(&container);
    layout->setSpacing(6);
    std::vector<TestSceneCard*> cards;
    for (int i = 0; i < 3; ++i) {
        auto* card = new TestSceneCard(SceneFxGrain, &container);
        card->stackIndex = i;
        layout->addWidget(card);
        cards.push_back(card);
    }
    layout->addStretch(1);
    // The middle card is the tallest, so its old place covers all of the last card once hidden.
    cards[1]->setFixedHeight(cards[2]->sizeHint().height() + 60);
    container.setGeometry(40, 40, 320, 700);
    container.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&container));
    QApplication::processEvents();
    cards[1]->hide();
    QApplication::processEvents();
    ASSERT_EQ(cards[2]->geometry().top(), cards[1]->geometry().top());

    FxGripHandle* grip = CardStack::grip(cards[0]);
    QSignalSpy drops(cards[0], &SceneFxWidget::dropMoveRequested);
    pressGrip(grip, gripCentre(grip));
    const QPoint lowerHalf = cards[2]->mapToGlobal(QPoint(50, cards[2]->height() - 4));
    moveGrip(grip, lowerHalf);
    EXPECT_EQ(grip->hoverTarget, cards[2]);
    ASSERT_NE(cards[2]->dropLine, nullptr);
    EXPECT_FALSE(cards[2]->dropLine->isHidden());
    releaseGrip(grip, lowerHalf);
    ASSERT_EQ(drops.count(), 1);
    EXPECT_EQ(drops.front().at(1).value<SceneFxWidget*>(), cards[2]);
    EXPECT_FALSE(drops.front().at(2).toBool());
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
    EXPECT_TRUE(!scene->dropLine || scene->dropLine->isHidden());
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

// The program's look (style sheet and font) for the life of the object.
class ScopedProgramSheet
{
public:
    ScopedProgramSheet()
    {
        registerInterFonts();
        QApplication::setFont(programFont());
        qApp->setStyleSheet(programStyleSheet());
    }
    ~ScopedProgramSheet()
    {
        qApp->setStyleSheet(m_sheet);
        QApplication::setFont(m_font);
    }

private:
    QString m_sheet = qApp->styleSheet();
    QFont m_font = QApplication::font();
};

// A slider row with a key bar, as the cards build it, in a body of the given width.
struct CaptionRowFixture
{
    QWidget body;
    QGridLayout* grid = new QGridLayout(&body);
    FxFieldRow parts;
    FxPropertyKeyBar* bar = nullptr;

    CaptionRowFixture(const QString& caption, int width)
    {
        grid->setContentsMargins(0, 0, 0, 0);
        parts = beginFxFieldRow(grid, caption);
        auto* slider = new SliderEdit(parts.controlParent);
        slider->setToolTip(QStringLiteral("What it does"));
        bar = new FxPropertyKeyBar(parts.header);
        finishFxFieldRow(parts, 0, slider, bar);
        grid->setRowStretch(1, 1); // the row keeps its own height, as in a card
        body.resize(width, 120);
        body.show();
        QApplication::processEvents();
    }
};

// The caption is painted where, and as, a label of the caption's text and face would be: its
// size is the label's, the key bar keeps the line's 8-pixel spacing after it when the row is
// narrow, and sits at the right end when the row is wide.
TEST(FxFieldRowCaption, TakesThePlaceOfALabelOfItsTextInTheProgramsLook)
{
    ScopedProgramSheet look;
    struct Case
    {
        const char* caption;
        int width;
    };
    const Case cases[] = {{"Radius", 260}, {"Evolution Speed", 260}, {"Evolution Speed", 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.caption) + " at " + std::to_string(c.width));
        CaptionRowFixture row(QString::fromLatin1(c.caption), c.width);
        QLabel label(QString::fromLatin1(c.caption));
        label.setFont(row.parts.rowWidget->captionFont());
        const QSize labelSize = label.sizeHint();
        const QRect caption = row.parts.rowWidget->captionRect();
        EXPECT_EQ(caption.left(), 0);
        EXPECT_EQ(caption.top(), 4); // the row's top margin
        EXPECT_GE(caption.width(), labelSize.width());
        EXPECT_EQ(caption.height(), std::max(labelSize.height(), row.bar->height()));
        const int rowWidth = row.parts.rowWidget->width();
        if (labelSize.width() + 8 + row.bar->width() <= rowWidth)
            EXPECT_EQ(row.bar->geometry().right(), rowWidth - 1);
        else
            EXPECT_EQ(row.bar->x(), labelSize.width() + 8);
        EXPECT_GE(row.bar->x(), caption.right() + 1 + 8);
    }
}

// Rendered, the row's caption is the picture of a label of that text, face and dimmed white on
// the same ground.
TEST(FxFieldRowCaption, PaintsLikeALabelInTheDimmedWhite)
{
    ScopedProgramSheet look;
    CaptionRowFixture row(QStringLiteral("Strength"), 260);
    const QRect caption = row.parts.rowWidget->captionRect();
    ASSERT_FALSE(caption.isEmpty());
    QImage painted(caption.size(), QImage::Format_ARGB32_Premultiplied);
    painted.fill(QColor(0x30, 0x30, 0x30));
    row.parts.rowWidget->render(&painted, QPoint(), QRegion(caption),
                                QWidget::DrawWindowBackground);

    // What a label draws: its text, left and vertically centred in its rectangle.
    QImage expected(caption.size(), QImage::Format_ARGB32_Premultiplied);
    expected.fill(QColor(0x30, 0x30, 0x30));
    {
        QPainter painter(&expected);
        painter.setFont(row.parts.rowWidget->captionFont());
        painter.setPen(QColor(235, 235, 235, 168));
        painter.drawText(QRect(QPoint(), caption.size()), Qt::AlignLeft | Qt::AlignVCenter,
                         QStringLiteral("Strength"));
    }

    EXPECT_EQ(painted, expected);
    int inked = 0;
    for (int y = 0; y < painted.height(); ++y)
        for (int x = 0; x < painted.width(); ++x)
            inked += painted.pixelColor(x, y) != QColor(0x30, 0x30, 0x30) ? 1 : 0;
    EXPECT_GT(inked, 20);
}

// Hovering the caption shows the control's tool tip; hovering the row elsewhere shows none.
TEST(FxFieldRowCaption, HoveringTheCaptionShowsTheControlsTip)
{
    CaptionRowFixture row(QStringLiteral("Strength"), 260);
    FxFieldRowWidget* widget = row.parts.rowWidget;
    const QRect caption = widget->captionRect();
    ASSERT_FALSE(caption.isEmpty());
    QToolTip::hideText();
    const QPoint over = caption.center();
    QHelpEvent onCaption(QEvent::ToolTip, over, widget->mapToGlobal(over));
    QApplication::sendEvent(widget, &onCaption);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), QStringLiteral("What it does"));

    const QPoint below(caption.center().x(), widget->height() - 1); // the row's bottom margin
    QHelpEvent elsewhere(QEvent::ToolTip, below, widget->mapToGlobal(below));
    QApplication::sendEvent(widget, &elsewhere);
    EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }));
}

// A new face for the card measures the caption again: its place grows with a wider face.
TEST(FxFieldRowCaption, ANewFaceMeasuresTheCaptionAgain)
{
    CaptionRowFixture row(QStringLiteral("Evolution Speed"), 100);
    QFont wide = row.body.font();
    wide.setLetterSpacing(QFont::AbsoluteSpacing, 3.0);
    row.body.setFont(wide);
    QApplication::processEvents();
    QLabel label(QStringLiteral("Evolution Speed"));
    label.setFont(row.parts.rowWidget->captionFont());
    // The caption keeps its own spacing (0.2 pixel, kept by the font to a 64th).
    EXPECT_NEAR(row.parts.rowWidget->captionFont().letterSpacing(), 0.2, 1.0 / 64);
    EXPECT_EQ(row.bar->x(), label.sizeHint().width() + 8);
}

// The card's body: the grey line at its top, then the fields 4 pixels below it inside the grid's
// 2-pixel margin; a card whose only row is hidden shows the line and the margin alone.
TEST(FxCardBody, TheLineSitsAboveTheFieldsAndAnEmptyBodyIsTheLineAlone)
{
    ScopedFxPanelDirector scoped;
    TestGlowCard card;
    card.resize(260, 200);
    card.show();
    QApplication::processEvents();
    const QImage body = card.bodyWidget->grab().toImage();
    EXPECT_EQ(body.pixelColor(body.width() / 2, 0), QColor(120, 120, 120));
    QWidget* firstRow = card.fieldsGrid->itemAt(0)->widget();
    ASSERT_NE(firstRow, nullptr);
    EXPECT_EQ(firstRow->y(), 1 + 4 + 2);

    InvertSceneFxWidget invert; // its tween row is hidden
    invert.resize(260, 100);
    invert.show();
    QApplication::processEvents();
    EXPECT_EQ(invert.bodyWidget->sizeHint().height(), 1 + 2);
}

} // namespace
