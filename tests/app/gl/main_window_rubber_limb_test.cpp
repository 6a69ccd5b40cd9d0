// Make Rubber Limb from the shown window, through its real dialog: the number typed there cuts the
// selected bone into that many rubber pieces as one step; Escape leaves the figure alone.
#include "app/main_window.h"

#include "common/shown_window.h"
#include "common/test_support.h"
#include "director/core/commands.h"
#include "director/core/director.h"
#include "director/undo/undo.h"
#include "model/figure.h"
#include "model/frame.h"
#include "seams/recording_user_messages.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <set>

namespace {

// An ASSERT here returns only from this helper, so the calling test runs on after a failed lookup.
// For a command that opens a modal dialog, trigger() comes back only once the dialog has closed.
void runCommand(const char* id)
{
    QAction* action = registeredCommand(id);
    ASSERT_NE(action, nullptr) << id;
    ASSERT_TRUE(action->isEnabled()) << id;
    action->trigger();
    QCoreApplication::processEvents();
}

int rubberPieces(const Figure& figure)
{
    int n = 0;
    for (const Segment& s : figure.segments)
        n += s.rubber ? 1 : 0;
    return n;
}

TEST(RubberLimbWindow, TheDialogsNumberCutsTheBoneAndEscapeChangesNothing)
{
    MainWindow window;
    ASSERT_TRUE(vktest::showWindow(window));
    Director& d = Director::instance();
    vktest::userMessages().clear();
    runCommand("new_vrel");
    runCommand("move_tool");
    ASSERT_EQ(d.selectedFigures.size(), 1u);
    const int figureId = d.selectedFigures.front();
    // Looks the figure up by id on every call, so no reference is kept across a command or an undo
    // that may replace its data.
    const auto figure = [&]() -> const Figure& {
        return *std::as_const(*d.currentKeyframeFrame()).findFigure(figureId);
    };
    const std::size_t bones = figure().segments.size();
    // A line bone (the head is an ellipse, which the command refuses).
    int leaf = -1;
    // Without a break the last match wins. Requiring a parent leaves out root bones, and leaf
    // stays -1 if nothing fits, which the assertion below catches.
    for (const Segment& s : figure().segments)
        if (s.type == 0 && !s.isStatic && !s.polyfillMarker && s.parent >= 0)
            leaf = s.id;
    ASSERT_GE(leaf, 0);

    // What one answer to the dialog should change: 3 pieces means added = 2, because the selected
    // bone stays on as the first piece, and steps = 1, because the whole cut is a single undo
    // entry.
    struct Row
    {
        const char* name;
        bool accept;
        std::size_t added;
        int steps;
    };
    // A copy, not a reference: the cut shortens this bone, and the lengths are later compared with
    // the uncut one.
    const Segment original = figure().getSegment(leaf);
    std::set<int> idsBefore;
    for (const Segment& s : figure().segments)
        idsBefore.insert(s.id);
    QSignalSpy said(&d, &Director::transientStatusMessage);
    // Escape has to come first: both rows count from the same uncut figure, and nothing is undone
    // between them.
    for (const Row& row : {Row{"Escape", false, 0, 0}, Row{"3 pieces", true, 2, 1}}) {
        SCOPED_TRACE(row.name);
        said.clear();
        d.selectedFigures = {figureId};
        d.selectedSegment = leaf;
        d.selectedFrames = {d.currentFrame}; // the key, as a click on its cell picks it
        const std::size_t steps = Undo::instance().undos().size();
        bool seen = false;
        QTimer poll;
        poll.setInterval(20);
        // Runs inside the dialog's own event loop while runCommand is still blocked in trigger(),
        // so the timer must be started before the command.
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QDialog* dialog = nullptr;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* candidate = qobject_cast<QDialog*>(w);
                    candidate && candidate->isVisible() &&
                    candidate->windowTitle() == QStringLiteral("Make Rubber Limb"))
                    dialog = candidate;
            if (!dialog)
                return;
            // Stopped before the dialog is answered, so that no later tick answers it a second
            // time.
            poll.stop();
            seen = dialog->windowTitle() == QStringLiteral("Make Rubber Limb");
            if (!row.accept) {
                QTest::keyClick(dialog, Qt::Key_Escape);
                return;
            }
            auto* field = dialog->findChild<QLineEdit*>();
            if (field) {
                // Typing then replaces the number already in the field instead of adding a digit
                // to it.
                field->selectAll();
                QTest::keyClicks(field, QStringLiteral("3"));
            }
            // Without a button box the dialog is rejected, so the blocked command returns and the
            // checks below fail rather than the test hanging.
            auto* box = dialog->findChild<QDialogButtonBox*>();
            if (box)
                box->button(QDialogButtonBox::Ok)->click();
            else
                dialog->reject();
        });
        poll.start();
        runCommand("make_rubber_limb");
        poll.stop();
        EXPECT_TRUE(seen) << "the dialog did not open";
        EXPECT_EQ(figure().segments.size(), bones + row.added);
        // The new pieces are rubber; the bone they hang from stays plain.
        EXPECT_EQ(rubberPieces(figure()), row.accept ? 2 : 0);
        EXPECT_EQ(Undo::instance().undos().size(), steps + std::size_t(row.steps));
        if (!row.accept) {
            EXPECT_EQ(said.count(), 0);
            continue;
        }
        ASSERT_EQ(said.count(), 1);
        EXPECT_EQ(said.first().at(0).toString(),
                  QStringLiteral("Rubber limb created (3 segments)."));
        EXPECT_EQ(said.first().at(1).toInt(), 4000);
        // The bone and the two new pieces share its length in three, along its angle.
        int pieces = 0;
        // Passes over the bones that were there before, except the cut one, which leaves leaf and
        // the two new ids: 3 pieces.
        for (const Segment& s : figure().segments) {
            if (s.id != leaf && idsBefore.count(s.id))
                continue;
            ++pieces;
            EXPECT_NEAR(s.length, original.length / 3.0, 1e-9) << s.id;
            EXPECT_NEAR(s.angle, original.angle, 1e-9) << s.id;
        }
        EXPECT_EQ(pieces, 3);
    }
    // A single undo must take back both added pieces, since the cut was recorded as one step.
    runCommand("undo");
    EXPECT_EQ(figure().segments.size(), bones);
    EXPECT_EQ(rubberPieces(figure()), 0);
}

} // namespace
