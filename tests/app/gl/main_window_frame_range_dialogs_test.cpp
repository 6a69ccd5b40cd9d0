// The figure commands that ask for a range of keys, answered in their own dialog over the whole
// window: what the dialog offers, what typing into it and pressing its buttons does to the keys,
// and that one Undo takes the keys back.
#include "app/main_window.h"

#include "app/command_table_checks.h"
#include "common/shown_window.h"
#include "common/test_support.h"
#include "director/core/director.h"
#include "director/director_test_scene.h"
#include "director/undo/undo.h"
#include "geometry/utilities.h"
#include "model/figure.h"
#include "model/layer.h"
#include "panels/status_bar.h"
#include "seams/recording_user_messages.h"
#include "widgets/frame_tween_dialogs.h"
#include "widgets/numeric_line_edit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <utility>
#include <vector>

using cmdtest::command;

namespace {

// What the open frame-range dialog showed before it was answered.
struct RangeDialogSeen
{
    bool opened = false;
    QWidget* parent = nullptr;
    QString title;
    QString fromCaption;
    QString toCaption;
    QString fromText;
    QString toText;
    bool noteShown = false;
    QString note;
    bool extraShown = false;
    QString extraCaption;
    QString extraText;
    bool checkShown = false;
    QString checkText;
    bool checked = false;
    // The least and most each field takes.
    std::pair<double, double> fromRange;
    std::pair<double, double> toRange;
    std::pair<double, double> extraRange;
};

// How to answer it: the texts typed into the fields (an empty text leaves a field as it is),
// whether to tick the check box, and the button pressed.
struct RangeDialogAnswer
{
    QString from;
    QString to;
    QString extra;
    bool tick = false;
    QString button = QStringLiteral("OK");
};

// From and To typed, OK pressed.
RangeDialogAnswer typedRange(const char* from, const char* to)
{
    RangeDialogAnswer answer;
    answer.from = QString::fromLatin1(from);
    answer.to = QString::fromLatin1(to);
    return answer;
}

QPushButton* rangeDialogButton(QDialog* dialog, const QString& text)
{
    for (QPushButton* button : dialog->findChildren<QPushButton*>())
        if (button->text() == text)
            return button;
    return nullptr;
}

void typeIntoRangeField(NumericLineEdit* field, const QString& text)
{
    if (text.isEmpty())
        return;
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, text);
}

// Answers the next frame-range dialog once it is open, as a person would: reads what it shows,
// types, ticks, and presses the button with the mouse.
void answerRangeDialog(QWidget& window, const RangeDialogAnswer& answer, RangeDialogSeen& seen)
{
    seen = RangeDialogSeen();
    QTimer::singleShot(0, &window, [answer, &seen] {
        auto* popup = qobject_cast<FrameRangePopup*>(QApplication::activeModalWidget());
        ASSERT_NE(popup, nullptr);
        seen.opened = true;
        seen.parent = popup->parentWidget();
        seen.title = popup->windowTitle();
        seen.fromCaption = popup->fromCaption->text();
        seen.toCaption = popup->toCaption->text();
        seen.fromText = popup->fromField->text();
        seen.toText = popup->toField->text();
        seen.noteShown = popup->note->isVisible();
        seen.note = popup->note->text();
        seen.extraShown = popup->extraField->isVisible() && popup->extraCaption->isVisible();
        seen.extraCaption = popup->extraCaption->text();
        seen.extraText = popup->extraField->text();
        seen.checkShown = popup->checkBox->isVisible();
        seen.checkText = popup->checkBox->text();
        seen.checked = popup->checkBox->isChecked();
        popup->fromField->getRange(seen.fromRange.first, seen.fromRange.second);
        popup->toField->getRange(seen.toRange.first, seen.toRange.second);
        popup->extraField->getRange(seen.extraRange.first, seen.extraRange.second);

        typeIntoRangeField(popup->fromField, answer.from);
        typeIntoRangeField(popup->toField, answer.to);
        typeIntoRangeField(popup->extraField, answer.extra);
        if (answer.tick)
            QTest::mouseClick(popup->checkBox, Qt::LeftButton, Qt::NoModifier,
                              QPoint(6, popup->checkBox->height() / 2));
        QPushButton* pressed = rangeDialogButton(popup, answer.button);
        ASSERT_NE(pressed, nullptr);
        QTest::mousePress(pressed, Qt::LeftButton);
        if (popup->isVisible())
            popup->reject(); // the press did nothing: end the question all the same
    });
}

Layer& activeLayerOf(Director& d)
{
    return d.layers[static_cast<std::size_t>(d.activeLayer)];
}

// A figure of one bone of 40 to the right of its root at `at`.
Figure oneBone(int id, QPointF at)
{
    return vktest::armFigure(id, at, 1);
}

std::vector<int> figureIdsOf(const Frame& frame)
{
    std::vector<int> ids;
    for (const Figure& figure : frame.figures)
        ids.push_back(figure.id);
    return ids;
}

void selectFigures(Director& d, int key, std::vector<int> ids)
{
    d.currentFrame = key;
    d.playhead = key;
    d.onTweenFrame = false;
    d.selectedFrames = {key};
    d.selectedFigures = std::move(ids);
    d.activeFigureId = d.selectedFigures.front();
    d.selectedSegment = -1;
    d.lastClicked = 2;
    d.updateProperties();
    QApplication::processEvents();
}

// ---- cycles --------------------------------------------------------------------------------

// Keys at frames 0, 3, 6 and 9 (positions 1 to 4). Figure 1 stands at x 0 and 10 in the first
// two and at 77 in the last two. Figure 2 stands at x 5 and 15 in the first two, in front of
// figure 1 in the third (at x 99), and not at all in the fourth.
struct CycleScene
{
    Director& d = Director::instance();

    CycleScene()
    {
        Layer& layer = activeLayerOf(d);
        layer.frames.clear();
        layer.frames[0] = vktest::frameOf({oneBone(1, {0, 0}), oneBone(2, {5, 0})});
        layer.frames[3] = vktest::frameOf({oneBone(1, {10, 0}), oneBone(2, {15, 0})});
        layer.frames[6] = vktest::frameOf({oneBone(2, {99, 0}), oneBone(1, {77, 0})});
        layer.frames[9] = vktest::frameOf({oneBone(1, {77, 0})});
        Utilities::instance().setUsedFigureId(2);
        selectFigures(d, 3, {1, 2});
    }

    double xOf(int key, int id) const
    {
        const Figure* figure = activeLayerOf(d).frames.at(key).findFigure(id);
        return figure ? figure->location.x() : -1e9;
    }
};

TEST(MainWindowFrameRangeDialogs, CreateCycleAsksInItsDialogAndCarriesTheFiguresOn)
{
    MainWindow window;
    ASSERT_TRUE(vktest::showActiveWindow(window));
    CycleScene scene;
    Director& d = scene.d;
    RecordingUserMessages& messages = vktest::userMessages();
    messages.shown.clear();
    const std::size_t records = Undo::instance().undos().size();

    // Cycle positions 1 to 2 once, with momentum.
    RangeDialogSeen seen;
    answerRangeDialog(window, {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("1"), true},
                      seen);
    command("create_cycle")->trigger();
    QApplication::processEvents();
    ASSERT_TRUE(seen.opened);
    EXPECT_EQ(seen.parent, &window);
    EXPECT_EQ(seen.title, QStringLiteral("Create Cycle"));
    EXPECT_EQ(seen.fromCaption, QStringLiteral("Cycle Start:"));
    EXPECT_EQ(seen.toCaption, QStringLiteral("Cycle End:"));
    EXPECT_EQ(seen.fromText, QStringLiteral("1"));
    EXPECT_EQ(seen.toText, QStringLiteral("2")) << "the current key (frame 3) is the 2nd key";
    EXPECT_TRUE(seen.extraShown);
    EXPECT_EQ(seen.extraCaption, QStringLiteral("Repeat:"));
    EXPECT_EQ(seen.extraText, QStringLiteral("1"));
    EXPECT_TRUE(seen.checkShown);
    EXPECT_EQ(seen.checkText, QStringLiteral("Include Momentum"));
    EXPECT_FALSE(seen.checked);
    // Start and end run over the four key positions, Repeat from 1 to 500.
    EXPECT_EQ(seen.fromRange, std::make_pair(1.0, 4.0));
    EXPECT_EQ(seen.toRange, std::make_pair(1.0, 4.0));
    EXPECT_EQ(seen.extraRange, std::make_pair(1.0, 500.0));

    // L = 2 - 1 + 1 = 2, the written positions are 0-based 2 to 2 + 1 * 2 - 1 = 3, that is the
    // keys at frames 6 and 9. Figure 1: v = 10 - 0, m = v + v / (L - 1) = 20, so its poses x 0
    // and 10 land at 20 and 30. Figure 2: v = 15 - 5 = 10, m = 20: 5 -> 25 and 15 -> 35.
    EXPECT_DOUBLE_EQ(scene.xOf(6, 1), 20.0);
    EXPECT_DOUBLE_EQ(scene.xOf(9, 1), 30.0);
    EXPECT_DOUBLE_EQ(scene.xOf(6, 2), 25.0);
    EXPECT_DOUBLE_EQ(scene.xOf(9, 2), 35.0);
    // Replaced where it stood in the drawing order; the key that lacked it gets it added.
    EXPECT_EQ(figureIdsOf(activeLayerOf(d).frames.at(6)), (std::vector<int>{2, 1}));
    EXPECT_EQ(figureIdsOf(activeLayerOf(d).frames.at(9)), (std::vector<int>{1, 2}));
    // The cycle keys themselves, the selection and the current key stay.
    EXPECT_DOUBLE_EQ(scene.xOf(0, 1), 0.0);
    EXPECT_DOUBLE_EQ(scene.xOf(3, 1), 10.0);
    EXPECT_EQ(d.selectedFigures, (std::vector<int>{1, 2}));
    EXPECT_EQ(d.currentFrame, 3);
    EXPECT_TRUE(messages.shown.empty());
    ASSERT_EQ(Undo::instance().undos().size(), records + 1) << "one step for every written key";

    // Cancel changes nothing, whatever was typed.
    answerRangeDialog(window,
                      {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), true,
                       QStringLiteral("Cancel")},
                      seen);
    command("create_cycle")->trigger();
    QApplication::processEvents();
    ASSERT_TRUE(seen.opened);
    EXPECT_DOUBLE_EQ(scene.xOf(6, 1), 20.0);
    EXPECT_DOUBLE_EQ(scene.xOf(9, 1), 30.0);
    EXPECT_EQ(Undo::instance().undos().size(), records + 1);

    // A start that is not below the end is refused with its message.
    answerRangeDialog(window, typedRange("2", "2"), seen);
    command("create_cycle")->trigger();
    QApplication::processEvents();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(
        messages.shown[0].text,
        QStringLiteral("The to frame should be higher than the from frame.\nPlease try again."));
    EXPECT_EQ(Undo::instance().undos().size(), records + 1);

    // One Undo takes both written keys back.
    Undo::instance().undoIt();
    QApplication::processEvents();
    EXPECT_DOUBLE_EQ(scene.xOf(6, 1), 77.0);
    EXPECT_DOUBLE_EQ(scene.xOf(6, 2), 99.0);
    EXPECT_DOUBLE_EQ(scene.xOf(9, 1), 77.0);
    EXPECT_EQ(figureIdsOf(activeLayerOf(d).frames.at(9)), std::vector<int>{1});
}

// Keys 6 and 9 already hold the poses of keys 0 and 3: the cycle of positions 1 to 2, once and
// without momentum, writes each pose where it already stands, so it records no step and leaves
// the scene unmodified.
TEST(MainWindowFrameRangeDialogs, ACycleThatWritesEveryPoseWhereItStandsRecordsNothing)
{
    MainWindow window;
    ASSERT_TRUE(vktest::showActiveWindow(window));
    CycleScene scene;
    Director& d = scene.d;
    Layer& layer = activeLayerOf(d);
    layer.frames[6] = layer.frames.at(0);
    layer.frames[9] = layer.frames.at(3);
    d.sceneModified = false;
    window.updateTitle();
    const std::size_t records = Undo::instance().undos().size();

    RangeDialogSeen seen;
    answerRangeDialog(window, {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("1")},
                      seen);
    command("create_cycle")->trigger();
    QApplication::processEvents();
    ASSERT_TRUE(seen.opened);

    EXPECT_DOUBLE_EQ(scene.xOf(6, 1), 0.0);
    EXPECT_DOUBLE_EQ(scene.xOf(9, 1), 10.0);
    EXPECT_DOUBLE_EQ(scene.xOf(6, 2), 5.0);
    EXPECT_DOUBLE_EQ(scene.xOf(9, 2), 15.0);
    EXPECT_EQ(Undo::instance().undos().size(), records);
    EXPECT_FALSE(d.sceneModified);
    EXPECT_FALSE(window.windowTitle().endsWith(QLatin1Char('*')))
        << window.windowTitle().toStdString();
}

// ---- frame-range figure commands -------------------------------------------------------------

// Keys at frames 0, 5 and 10 (timeline frames 1, 6 and 11). Host figure 1 has two bones of 40;
// hat figure 2 hangs on the tip of the host's bone 1.
// Key 0: host at (0, 0), so bone 1 ends at (40, 0), where the hat stands.
// Key 5: host at (50, 20), bone 1 ends at (90, 20), hat there.
// Key 10: the host alone, at (100, 0).
struct HostAndHatScene
{
    Director& d = Director::instance();

    static Figure hatOn(QPointF at)
    {
        Figure hat = oneBone(2, at);
        hat.attachedFigure = 1;
        hat.attachedSegment = 1;
        return hat;
    }

    explicit HostAndHatScene(std::vector<int> selected)
    {
        Layer& layer = activeLayerOf(d);
        layer.frames.clear();
        layer.frames[0] = vktest::frameOf({vktest::armFigure(1, {0, 0}, 2), hatOn(QPointF(40, 0))});
        layer.frames[5] =
            vktest::frameOf({vktest::armFigure(1, {50, 20}, 2), hatOn(QPointF(90, 20))});
        layer.frames[10] = vktest::frameOf({vktest::armFigure(1, {100, 0}, 2)});
        Utilities::instance().setUsedFigureId(2);
        selectFigures(d, 0, std::move(selected));
    }

    Frame& key(int frame) { return activeLayerOf(d).frames.at(frame); }
};

// The four range dialogs show the layer's keys as timeline frames and their own title and note;
// a To below the From is refused with its message and changes nothing.
TEST(MainWindowFrameRangeDialogs, EachRangeDialogOffersTheKeysAndRefusesABackwardRange)
{
    MainWindow window;
    ASSERT_TRUE(vktest::showActiveWindow(window));
    struct Case
    {
        const char* command;
        const char* title;
        const char* note;
    };
    const Case cases[] = {
        {"copy_to_frames", "Copy To Frames",
         "Copies the selected figures from the current keyframe into every keyframe within the "
         "range."},
        {"copy_position_to_frames", "Copy Position To Frame Range",
         "Moves the selected figures to this position in every keyframe within the range."},
        {"replace_in_frames", "Replace Figure",
         "Replaces the selected figures in every keyframe within the range with the ones from "
         "the current keyframe."},
        {"delete_from_frames", "Delete From Frames",
         "Deletes the selected figures from every keyframe within the range."},
    };
    RecordingUserMessages& messages = vktest::userMessages();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        HostAndHatScene scene({1});
        const auto keysBefore = activeLayerOf(scene.d).frames;
        messages.shown.clear();
        const std::size_t records = Undo::instance().undos().size();

        RangeDialogSeen seen;
        answerRangeDialog(window, typedRange("11", "6"), seen);
        command(c.command)->trigger();
        QApplication::processEvents();

        ASSERT_TRUE(seen.opened);
        EXPECT_EQ(seen.parent, &window);
        EXPECT_EQ(seen.title, QString::fromUtf8(c.title));
        EXPECT_TRUE(seen.noteShown);
        EXPECT_EQ(seen.note, QString::fromUtf8(c.note));
        EXPECT_EQ(seen.fromCaption, QStringLiteral("From Timeline Frame:"));
        EXPECT_EQ(seen.toCaption, QStringLiteral("To Timeline Frame:"));
        // First key 0 and last key 10, shown 1-based.
        EXPECT_EQ(seen.fromText, QStringLiteral("1"));
        EXPECT_EQ(seen.toText, QStringLiteral("11"));
        EXPECT_FALSE(seen.extraShown);
        EXPECT_FALSE(seen.checkShown);

        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(
            messages.shown[0].text,
            QStringLiteral("The from frame can't be higher than the to frame.\nPlease try again."));
        EXPECT_EQ(Undo::instance().undos().size(), records);
        for (const auto& [frame, key] : keysBefore)
            EXPECT_EQ(figureIdsOf(scene.key(frame)), figureIdsOf(key)) << frame;
    }
}

// Copy To Frames from 6 to 6 acts on the key at frame 5 only, which already holds the host: the
// host's copy gets a new id there. A hat copied with its host keeps hanging on the host's copy;
// a hat copied alone is made free.
TEST(MainWindowFrameRangeDialogs, CopyToFramesKeepsAnAttachmentOnlyAmongTheCopies)
{
    MainWindow window;
    ASSERT_TRUE(vktest::showActiveWindow(window));
    struct Case
    {
        const char* name;
        std::vector<int> selected;
        std::size_t figuresAt5;
        bool hatOnTheNewHost;
    };
    const Case cases[] = {
        {"host and hat", {1, 2}, 4, true},
        {"hat alone", {2}, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HostAndHatScene scene(c.selected);
        const std::size_t records = Undo::instance().undos().size();

        RangeDialogSeen seen;
        answerRangeDialog(window, typedRange("6", "6"), seen);
        command("copy_to_frames")->trigger();
        QApplication::processEvents();
        ASSERT_TRUE(seen.opened);

        Frame& key5 = scene.key(5);
        ASSERT_EQ(key5.figures.size(), c.figuresAt5);
        EXPECT_EQ(scene.key(10).figures.size(), 1u) << "outside the range";
        EXPECT_EQ(scene.key(0).figures.size(), 2u) << "the current key is never a target";
        // The copies are appended after the two figures the key held.
        const Figure& hatCopy = key5.figures.back();
        EXPECT_NE(hatCopy.id, 1);
        if (c.hatOnTheNewHost) {
            const Figure& hostCopy = key5.figures[2];
            EXPECT_NE(hostCopy.id, 1) << "id 1 is taken in that key";
            EXPECT_NE(hostCopy.id, hatCopy.id);
            EXPECT_EQ(hatCopy.attachedFigure, hostCopy.id);
            EXPECT_EQ(hatCopy.attachedSegment, 1);
            // Both copies stand where they stood in key 0: the host's copy at (0, 0), the hat
            // on its bone's tip at (40, 0).
            EXPECT_EQ(hostCopy.location, QPointF(0, 0));
            EXPECT_EQ(hatCopy.location, QPointF(40, 0));
        } else {
            EXPECT_EQ(hatCopy.attachedFigure, -1);
            EXPECT_EQ(hatCopy.attachedSegment, -1);
            EXPECT_EQ(hatCopy.location, QPointF(40, 0));
        }
        // The hat that already hung on the host in key 5 still does.
        const Figure* oldHat = key5.findFigure(2);
        ASSERT_NE(oldHat, nullptr);
        EXPECT_EQ(oldHat->attachedFigure, 1);

        ASSERT_EQ(Undo::instance().undos().size(), records + 1);
        Undo::instance().undoIt();
        QApplication::processEvents();
        EXPECT_EQ(figureIdsOf(scene.key(5)), (std::vector<int>{1, 2}));
    }
}

// Copy Position with the hat selected: in key 5 the hat hangs on the host, so the host (and with
// it the hat) moves by the hat's displacement d = (40, 0) - (90, 20) = (-50, -20): the host from
// (50, 20) to (0, 0), the hat back onto its tip at (40, 0).
TEST(MainWindowFrameRangeDialogs, CopyPositionOfAHangingFigureMovesItsHost)
{
    MainWindow window;
    ASSERT_TRUE(vktest::showActiveWindow(window));
    HostAndHatScene scene({2});
    const std::size_t records = Undo::instance().undos().size();

    RangeDialogSeen seen;
    answerRangeDialog(window, typedRange("6", "11"), seen);
    command("copy_position_to_frames")->trigger();
    QApplication::processEvents();
    ASSERT_TRUE(seen.opened);

    const Figure* host = scene.key(5).findFigure(1);
    const Figure* hat = scene.key(5).findFigure(2);
    ASSERT_NE(host, nullptr);
    ASSERT_NE(hat, nullptr);
    EXPECT_EQ(host->location, QPointF(0, 0));
    EXPECT_EQ(hat->location, QPointF(40, 0));
    EXPECT_EQ(hat->attachedFigure, 1);
    // Key 10 has no hat: nothing there moves.
    EXPECT_EQ(scene.key(10).findFigure(1)->location, QPointF(100, 0));
    ASSERT_EQ(Undo::instance().undos().size(), records + 1);

    Undo::instance().undoIt();
    QApplication::processEvents();
    EXPECT_EQ(scene.key(5).findFigure(1)->location, QPointF(50, 20));
}

// Delete From Frames over timeline frames 1 to 6 takes the host out of the current key too, and
// the hat left behind in each key is freed.
TEST(MainWindowFrameRangeDialogs, DeleteFromFramesTakesTheCurrentKeyToo)
{
    MainWindow window;
    ASSERT_TRUE(vktest::showActiveWindow(window));
    HostAndHatScene scene({1});
    const std::size_t records = Undo::instance().undos().size();

    RangeDialogSeen seen;
    answerRangeDialog(window, typedRange("1", "6"), seen);
    command("delete_from_frames")->trigger();
    QApplication::processEvents();
    ASSERT_TRUE(seen.opened);

    for (int frame : {0, 5}) {
        SCOPED_TRACE(frame);
        EXPECT_EQ(figureIdsOf(scene.key(frame)), std::vector<int>{2});
        EXPECT_EQ(scene.key(frame).figures[0].attachedFigure, -1);
    }
    EXPECT_EQ(figureIdsOf(scene.key(10)), std::vector<int>{1});
    ASSERT_EQ(Undo::instance().undos().size(), records + 1);
    Undo::instance().undoIt();
    QApplication::processEvents();
    EXPECT_EQ(figureIdsOf(scene.key(0)), (std::vector<int>{1, 2}));
    EXPECT_EQ(figureIdsOf(scene.key(5)), (std::vector<int>{1, 2}));
}

// Delete From Frames that takes the selected host out of every key, the current one too, leaves
// nothing selected: the status line names no figure, and the next Delete acts on the picked key
// (the origin key is emptied in place, the hat with it) rather than on a figure that is gone.
TEST(MainWindowFrameRangeDialogs, DeleteFromFramesLetsGoOfTheFiguresItTookFromTheCurrentKey)
{
    MainWindow window;
    ASSERT_TRUE(vktest::showActiveWindow(window));
    HostAndHatScene scene({1});
    Director& d = scene.d;
    ASSERT_NE(d.advancedTimeline, nullptr);
    const auto frameLine = [&window]() {
        for (QLabel* label : window.statusBarWidget()->findChildren<QLabel*>())
            if (label->text().contains(QStringLiteral("Frame: ")))
                return label->text();
        return QString();
    };
    ASSERT_TRUE(frameLine().startsWith(QStringLiteral("Figure 1 Selected")))
        << qPrintable(frameLine());

    RangeDialogSeen seen;
    answerRangeDialog(window, typedRange("1", "11"), seen);
    command("delete_from_frames")->trigger();
    QApplication::processEvents();
    ASSERT_TRUE(seen.opened);
    for (int frame : {0, 5})
        ASSERT_EQ(figureIdsOf(scene.key(frame)), std::vector<int>{2});
    ASSERT_TRUE(scene.key(10).figures.empty());

    EXPECT_TRUE(d.selectedFigures.empty());
    EXPECT_EQ(d.lastClicked, 1);
    EXPECT_EQ(frameLine(), QStringLiteral("Layer:  1  |  Frame: 1 of 11  |  00:00:01"));

    const std::size_t records = Undo::instance().undos().size();
    command("delete")->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(scene.key(0).figures.empty()) << "the picked origin key is emptied";
    EXPECT_EQ(figureIdsOf(scene.key(5)), std::vector<int>{2});
    EXPECT_EQ(Undo::instance().undos().size(), records + 1);
}

} // namespace
