// The part list under the pointer: eye and lock presses, dragging rows by their names, Escape
// during a drag, and the keys of the name editor.
#include "panels/character_part_list_widget.h"

#include "director/core/director.h"
#include "panels/character_panel.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

Group partListClip(int id, const QString& name)
{
    Group clip;
    clip.id = id;
    clip.name = name;
    clip.layers.emplace_back();
    clip.layers.back().frames[0] = Frame();
    return clip;
}

} // namespace

// A panel over parts A, B, C, D (D last, so on top; B active): rows D, C, B, A.
struct PartListTest : ::testing::Test
{
    std::unique_ptr<CharacterPanel> panel;
    CharacterPartListWidget* list = nullptr;

    void SetUp() override
    {
        Director::resetInstance();
        Director& d = Director::instance();
        Character character;
        character.id = 1;
        character.name = QStringLiteral("Hero");
        const QStringList names = {"A", "B", "C", "D"};
        for (int i = 0; i < names.size(); ++i) {
            d.groups.push_back(partListClip(i + 1, names[i]));
            CharacterPart part;
            part.groupId = i + 1;
            part.name = names[i];
            character.parts.push_back(part);
        }
        character.activePart = 1;
        d.characters = {character};
        d.activeCharacterId = 1;
        d.activeCharacterPart = 1;
        panel = std::make_unique<CharacterPanel>();
        panel->resize(300, 400);
        panel->show();
        list = panel->list();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
    }
    void TearDown() override
    {
        panel.reset();
        Director::resetInstance();
    }

    Director& d = Director::instance();
    QRect rect(int row) const { return list->visualRect(list->model()->index(row, 0)); }
    QPoint namePoint(int row) const
    {
        return rect(row).topLeft() + QPoint(80, rect(row).height() / 2);
    }
    QPoint eyePoint(int row) const
    {
        return rect(row).topLeft() + QPoint(10, rect(row).height() / 2);
    }
    QPoint lockPoint(int row) const
    {
        return rect(row).topLeft() + QPoint(30, rect(row).height() / 2);
    }
    QStringList rows() const
    {
        QStringList texts;
        for (int i = 0; i < list->count(); ++i)
            texts << list->item(i)->text();
        return texts;
    }
    void press(const QPoint& at) { QTest::mousePress(list->viewport(), Qt::LeftButton, {}, at); }
    void moveTo(const QPoint& at)
    {
        QMouseEvent move(QEvent::MouseMove, at, list->viewport()->mapToGlobal(at), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(list->viewport(), &move);
    }
    void release(const QPoint& at)
    {
        QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, at);
    }
    void drag(int row, const QPoint& to)
    {
        press(namePoint(row));
        moveTo(namePoint(row) + QPoint(0, QApplication::startDragDistance() + 1));
        moveTo(to);
        release(to);
    }
};

TEST_F(PartListTest, AnEyePressOnTheActiveRowDoesNothing)
{
    ASSERT_EQ(rows(), (QStringList{"D", "C", "B", "A"}));
    press(eyePoint(2));
    release(eyePoint(2));
    EXPECT_EQ(list->item(2)->checkState(), Qt::Checked);
    EXPECT_TRUE(d.characters[0].parts[1].visible);
    EXPECT_EQ(d.activeCharacterPart, 1);
}

TEST_F(PartListTest, AnEyePressOnAnotherRowTogglesThatPartOnly)
{
    press(eyePoint(0));
    release(eyePoint(0));
    EXPECT_FALSE(d.characters[0].parts[3].visible);
    EXPECT_TRUE(d.characters[0].parts[2].visible);
    // Neither the selection nor the active part moved.
    EXPECT_EQ(list->currentRow(), 2);
    EXPECT_EQ(d.activeCharacterPart, 1);
    press(eyePoint(0));
    EXPECT_TRUE(d.characters[0].parts[3].visible);
}

TEST_F(PartListTest, ALockPressTogglesTheLockAndItsTip)
{
    press(lockPoint(0));
    EXPECT_TRUE(d.characters[0].parts[3].locked);
    EXPECT_TRUE(list->item(0)->data(CharacterPanel::LockedRole).toBool());
    EXPECT_EQ(list->item(0)->toolTip(),
              QStringLiteral("Locked — can't be edited or selected on the board."));
    press(lockPoint(0));
    EXPECT_FALSE(d.characters[0].parts[3].locked);
    EXPECT_TRUE(list->item(0)->toolTip().isEmpty());
    press(lockPoint(2));
    press(lockPoint(2));
    EXPECT_EQ(list->item(2)->toolTip(),
              QStringLiteral("The active clip stays visible while you edit it."));
}

// Locking the active part by its row's lock drops everything picked on its stage, the stroke's
// transform box with it; a lock on another row leaves the picks alone.
TEST_F(PartListTest, ALockOnTheActiveRowDropsWhatIsPickedOnTheStage)
{
    const auto pickSomething = [this] {
        d.selectedFigures = {5};
        d.selectedSegments = {{5, 1}, {5, 2}};
        d.selectedSegment = 1;
        d.activeFigureId = 5;
        d.activeDrawingStrokeIndex = 2;
        d.strokeTransformShown = true;
        d.strokeTransformFigureId = 5;
    };
    pickSomething();
    press(lockPoint(0)); // D, not the active part
    EXPECT_EQ(d.selectedFigures, std::vector<int>{5});
    EXPECT_EQ(d.selectedSegment, 1);
    EXPECT_EQ(d.activeDrawingStrokeIndex, 2);
    EXPECT_TRUE(d.strokeTransformShown);

    press(lockPoint(2)); // B, the active part
    ASSERT_TRUE(d.characters[0].parts[1].locked);
    EXPECT_TRUE(d.selectedFigures.empty());
    EXPECT_TRUE(d.selectedSegments.empty());
    EXPECT_EQ(d.selectedSegment, -1);
    EXPECT_EQ(d.activeFigureId, -1);
    EXPECT_EQ(d.activeDrawingStrokeIndex, -1);
    EXPECT_FALSE(d.strokeTransformShown);
}

TEST_F(PartListTest, ADragShorterThanTheThresholdIsAClick)
{
    QSignalSpy moved(list, &CharacterPartListWidget::dragReorderFinished);
    press(namePoint(0));
    moveTo(namePoint(0) + QPoint(0, 1));
    EXPECT_FALSE(list->reorderActive());
    release(namePoint(0) + QPoint(0, 1));
    EXPECT_EQ(moved.count(), 0);
    EXPECT_EQ(rows(), (QStringList{"D", "C", "B", "A"}));
    // The click selected the row and activated its part.
    EXPECT_EQ(d.activeCharacterPart, 3);
}

TEST_F(PartListTest, ADropOnItsOwnPlaceMovesNothing)
{
    QSignalSpy moved(list, &CharacterPartListWidget::dragReorderFinished);
    const QRect own = rect(1);
    const QRect next = rect(2);
    for (const QPoint& at : {QPoint(80, (own.top() + own.bottom()) / 2 + 1),
                             QPoint(80, (next.top() + next.bottom()) / 2 - 1)}) {
        drag(1, at);
        EXPECT_EQ(moved.count(), 0);
        EXPECT_EQ(rows(), (QStringList{"D", "C", "B", "A"}));
        EXPECT_FALSE(list->reorderActive());
        EXPECT_EQ(list->insertRow(), -1);
    }
}

TEST_F(PartListTest, TheTopRowDroppedBelowTheLastGoesToTheBottom)
{
    QSignalSpy moved(list, &CharacterPartListWidget::dragReorderFinished);
    const QPoint below(80, rect(3).bottom() + 20);
    EXPECT_EQ(list->insertionRowAt(below), 4);
    drag(0, below);
    EXPECT_EQ(moved.count(), 1);
    EXPECT_EQ(rows(), (QStringList{"C", "B", "A", "D"}));
    // The panel applied the order: D is now the first part.
    const Character& character = d.characters[0];
    EXPECT_EQ(character.parts[0].name, QStringLiteral("D"));
    EXPECT_EQ(character.parts[3].name, QStringLiteral("C"));
    // The press that began the drag selected the row, which activated its part.
    EXPECT_EQ(character.parts[static_cast<std::size_t>(character.activePart)].name,
              QStringLiteral("D"));
}

TEST_F(PartListTest, EscapeDuringADragKeepsTheOrder)
{
    QSignalSpy moved(list, &CharacterPartListWidget::dragReorderFinished);
    press(namePoint(0));
    moveTo(namePoint(0) + QPoint(0, QApplication::startDragDistance() + 1));
    moveTo(namePoint(3));
    ASSERT_TRUE(list->reorderActive());
    EXPECT_GE(list->insertRow(), 3);
    QTest::keyClick(list, Qt::Key_Escape);
    EXPECT_FALSE(list->reorderActive());
    EXPECT_EQ(list->insertRow(), -1);
    release(namePoint(3));
    EXPECT_EQ(moved.count(), 0);
    EXPECT_EQ(rows(), (QStringList{"D", "C", "B", "A"}));
}

TEST_F(PartListTest, SpaceOnTheActiveRowLeavesItChecked)
{
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Space);
    EXPECT_EQ(list->item(2)->checkState(), Qt::Checked);
    EXPECT_TRUE(d.characters[0].parts[1].visible);
}

TEST_F(PartListTest, ReturnAndEscapeWhileRenamingReachNoApplicationShortcut)
{
    int fired = 0;
    QAction accept(panel.get());
    accept.setShortcuts({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Escape)});
    accept.setShortcutContext(Qt::ApplicationShortcut);
    QObject::connect(&accept, &QAction::triggered, [&fired] { ++fired; });
    panel->addAction(&accept);
    panel->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(panel.get()));

    list->editItem(list->item(0));
    auto* editor = list->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(list->isEditingName());
    // The editor sits on the name, clear of the eye and the lock.
    EXPECT_GE(editor->geometry().left(), rect(0).left() + 46);
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("Hand"));
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(fired, 0);
    // The delegate commits on the next turn of the event loop.
    ASSERT_TRUE(QTest::qWaitFor([&] { return d.groups[3].name == QStringLiteral("Hand"); }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !list->isEditingName(); }));

    list->editItem(list->item(1));
    editor = list->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("Nope"));
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_EQ(fired, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !list->isEditingName(); }));
    EXPECT_EQ(d.groups[2].name, QStringLiteral("C"));

    // Outside the editor the shortcut works, so the test would have seen it.
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(fired, 1);
}

// A hidden part made active shows a checked row, as the active part always does; locking or
// renaming it there must not show it again once another part is active.
TEST_F(PartListTest, AHiddenPartStaysHiddenThroughALockOrARenameWhileActive)
{
    struct Case
    {
        const char* name;
        bool rename;
    };
    for (const Case& c : {Case{"lock", false}, Case{"rename", true}}) {
        SCOPED_TRACE(c.name);
        SetUp();
        // Rows D, C, B, A: B (part 1) is row 2, A (part 0) row 3. The column refreshes the
        // panel after each activation; `refresh` stands in for it.
        const auto click = [this](const QPoint& at) {
            press(at);
            release(at);
            panel->refresh();
        };
        click(namePoint(3));
        ASSERT_EQ(d.activeCharacterPart, 0);
        press(eyePoint(2));
        release(eyePoint(2));
        ASSERT_FALSE(d.characters[0].parts[1].visible);
        click(namePoint(2));
        ASSERT_EQ(d.activeCharacterPart, 1);
        ASSERT_EQ(list->item(2)->checkState(), Qt::Checked);

        if (c.rename) {
            // A double click as the window system sends it: press, release, double click,
            // release.
            press(namePoint(2));
            release(namePoint(2));
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, namePoint(2));
            release(namePoint(2));
            auto* editor = list->viewport()->findChild<QLineEdit*>();
            ASSERT_NE(editor, nullptr);
            editor->selectAll();
            QTest::keyClicks(editor, QStringLiteral("Elbow"));
            QTest::keyClick(editor, Qt::Key_Return);
            ASSERT_TRUE(
                QTest::qWaitFor([&] { return d.groups[1].name == QStringLiteral("Elbow"); }));
            ASSERT_TRUE(QTest::qWaitFor([&] { return !list->isEditingName(); }));
        } else {
            press(lockPoint(2));
            ASSERT_TRUE(d.characters[0].parts[1].locked);
        }
        EXPECT_FALSE(d.characters[0].parts[1].visible);

        click(namePoint(3));
        ASSERT_EQ(d.activeCharacterPart, 0);
        EXPECT_FALSE(d.characters[0].parts[1].visible);
        EXPECT_EQ(list->item(2)->checkState(), Qt::Unchecked);
        TearDown();
    }
}
