// The morphs panel on an edited clip and on a selected clip instance: its rows and their titles,
// the mode line with Solo and Reset, stop drags, the nested clip's section, closing the floating
// window, and the commands behind its dialogs, menus and the in-place rename.
#include "panels/morphs_panel.h"

#include "common/morph_stop_bar_clicks.h"
#include "common/test_support.h"
#include "director/core/director.h"
#include "director/undo/undo.h"
#include "geometry/utilities.h"
#include "model/group.h"
#include "seams/recording_user_messages.h"
#include "widgets/morph_stop_bar.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <memory>

namespace morphspaneltest {

// Group ids, not positions. SetUp stores the two clips as d.groups = {edited, nested}, so the
// tests reach clip 7 as d.groups[0] and clip 9 as d.groups[1].
constexpr int kEdited = 7;
constexpr int kNested = 9;
constexpr int kNestedHost = 2; // the edited clip's figure whose segment shows the nested clip

const QString kSmile = QStringLiteral("Smile");
const QString kBlink = QStringLiteral("Blink");

// Builds a channel whose stops sit at the given positions in the given order, each with an empty
// target. That is enough for tests that look at rows, values and positions; a test that needs a
// stop to move a stroke has to fill in the targets itself.
MorphChannel channel(const QString& name, std::vector<double> stops = {}, double minimum = 0.0,
                     double maximum = 1.0)
{
    MorphChannel c;
    c.name = name;
    c.minimum = minimum;
    c.maximum = maximum;
    for (double position : stops)
        c.stops.push_back(MorphStop{position, {}});
    return c;
}

// Every key made here has the same two figures: figures[0] is the ink with id 1, figures[1] is the
// host with id 2 whose one segment shows the nested clip. Tests index by these positions but
// select by the ids, so changing the order here breaks lines such as figures[1].segments[0].
Frame keyWith(std::vector<MorphChannel> channels)
{
    Frame key;
    Figure ink;
    ink.id = 1;
    Segment bone;
    bone.id = 1;
    ink.segments.push_back(bone);
    key.figures.push_back(ink);
    Figure host;
    host.id = kNestedHost;
    Segment shows;
    shows.id = 1;
    shows.segGroupId = kNested;
    host.segments.push_back(shows);
    key.figures.push_back(host);
    key.morphChannels = std::move(channels);
    return key;
}

// Runs `step` on the first modal dialog or popup of type T that opens after this call.
template <typename T> void whenOpened(std::function<void(T*)> step)
{
    // The counter and the function live on the heap because this call returns before anything has
    // opened; the polls run later from timers, and each timer gets its own copy of the function
    // that still has to share one count.
    auto tries = std::make_shared<int>(0);
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [step, tries, poll] {
        // A menu is found as the active popup and a dialog as the active modal widget. The cast
        // also yields null for a window of another type, so a waiter for a dialog passes over a
        // menu that is open and keeps polling.
        T* open = qobject_cast<T*>(QApplication::activePopupWidget());
        if (!open)
            open = qobject_cast<T*>(QApplication::activeModalWidget());
        if (open) {
            step(open);
            return;
        }
        // Gives up without a failure after 400 polls at 5 ms, about two seconds. A test therefore
        // has to check something that `step` changes, or a window that did not open goes
        // unnoticed.
        if (++*tries < 400)
            QTimer::singleShot(5, *poll);
    };
    // Nothing is polled until an event loop runs. Opening a dialog or menu blocks the caller in
    // its own loop, so this must be called before the click that opens the window; called after
    // it, the step would come too late.
    QTimer::singleShot(0, *poll);
}

// Chooses the entry as a person does with the keyboard: highlighted, then Return.
void chooseMenuEntry(QMenu* menu, const QString& text)
{
    for (QAction* action : menu->actions())
        if (action->text() == text) {
            // Return triggers the highlighted action, so the entry has to be made active before
            // the key is sent.
            menu->setActiveAction(action);
            QTest::keyClick(menu, Qt::Key_Return);
            return;
        }
    // The code that opened the menu is still waiting for an answer. Closing the menu lets it
    // return, so a missing entry ends in a reported failure rather than a hanging test.
    menu->close();
    ADD_FAILURE() << "no entry " << text.toStdString();
}

// Every test works on the process-wide Director, Undo and message recorder, and only the panel is
// new each time. SetUp therefore writes the state the tests depend on, and TearDown puts back what
// a test may have changed. Tests write the model's fields directly and then call
// refreshFromSelection(), since a plain field write does not tell the panel anything.
class MorphsPanelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        messages.clear();
        // The flag decides whether a close event is accepted, and one test turns it on, so it is
        // reset both here and in TearDown.
        Utilities::setApplicationQuitting(false);
        Group nested;
        nested.id = kNested;
        nested.layers.assign(1, Layer());
        nested.layers[0].frames[0] = Frame();
        nested.layers[0].frames[0].morphChannels = {channel(QStringLiteral("Look"), {1.0})};
        Group edited;
        edited.id = kEdited;
        // The edited clip's group gets just an empty layer. While the clip is being edited its
        // drawings are the ones in d.layers, which is where the tests put channels and keys.
        edited.layers.assign(1, Layer());
        d.groups = {edited, nested};
        d.layers.assign(1, Layer());
        d.layers[0].frames[0] = keyWith({channel(kSmile, {1.0}), channel(kBlink, {1.0})});
        d.activeLayer = 0;
        d.playhead = 0;
        d.currentFrame = 0;
        d.selectedFrames = {0};
        d.selectedFigures.clear();
        d.selectedSegment = -1;
        d.selectedSegments.clear();
        d.editingClip = true;
        d.editedClipGroupId = kEdited;
        panel = std::make_unique<MorphsPanel>();
        panel->resize(300, 500);
        // The director receives a raw pointer while the fixture keeps ownership, which is why
        // TearDown takes the pointer back before it destroys the panel.
        d.setMorphsPanel(panel.get());
        // The panel has to be shown, because isVisible() on a child is false as long as its window
        // is hidden and many tests ask exactly that.
        panel->show();
        panel->refreshFromSelection();
    }
    void TearDown() override
    {
        // The order matters: the session is closed while the director still has its panel and the
        // clip is still marked as edited, then the panel is unregistered, and only then destroyed.
        // Destroying it first would leave the director with a dangling pointer.
        d.morphAuthoring.closeMorphAuthoringSession();
        d.setMorphsPanel(nullptr);
        panel.reset();
        d.editingClip = false;
        d.editedClipGroupId = -1;
        d.selectedFigures.clear();
        d.selectedSegment = -1;
        d.morphAuthoring.pendingMorphRenames.clear();
        Undo::instance().clearAll();
        Utilities::setApplicationQuitting(false);
    }

    const MorphsPanel::Row& row(const QString& name)
    {
        // The result refers to the panel's own row, not a copy. Tests fetch it again after a
        // refresh or a command, since the rows may have been rebuilt by then.
        const MorphsPanel::Row* found = panel->rowByName(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        // A missing row is recorded as a failure, but the function still has to return a
        // reference. The static empty row outlives the call, so the reference stays valid.
        static const MorphsPanel::Row none;
        return found ? *found : none;
    }
    QStringList rowNames() const
    {
        QStringList names;
        for (const MorphsPanel::Row& r : panel->channelRows())
            names << r.name;
        return names;
    }
    QStringList headerTexts() const
    {
        QStringList texts;
        // Relies on every header being a QLabel; the cast is unchecked, so another widget type
        // among the headers would need a change here.
        for (QWidget* header : panel->headers())
            texts << static_cast<QLabel*>(header)->text();
        return texts;
    }
    void selectNestedClip()
    {
        // Figure 2 and segment 1 are ids. The helper selects the host whatever its segment shows,
        // so tests that point segGroupId at the edited clip use it to select that one instead.
        d.selectedFigures = {kNestedHost};
        d.selectedSegment = 1;
        panel->refreshFromSelection();
    }
    // A press on the bar where `value` lies, a move to `to` with the button held, and (unless
    // told not to) the release there.
    void scrub(MorphStopBar* bar, double value, double to, bool releaseAfter = true)
    {
        const QPoint from = vktest::morphStopBarPointFor(*bar, value);
        const QPoint at = vktest::morphStopBarPointFor(*bar, to);
        QTest::mousePress(bar, Qt::LeftButton, Qt::AltModifier, from);
        // The move is built by hand to say that no button changed (NoButton) while the left one is
        // still held. sendEvent delivers it at once, so the bar has handled the drag step when
        // scrub() returns and a caller can look at the state before the release.
        QMouseEvent move(QEvent::MouseMove, QPointF(at), bar->mapToGlobal(QPointF(at)),
                         Qt::NoButton, Qt::LeftButton, Qt::AltModifier);
        QApplication::sendEvent(bar, &move);
        if (releaseAfter)
            QTest::mouseRelease(bar, Qt::LeftButton, Qt::AltModifier, at);
    }
    bool filterDoubleClick(QLabel* title)
    {
        QMouseEvent click(QEvent::MouseButtonDblClick, QPointF(5, 5),
                          title->mapToGlobal(QPointF(5, 5)), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        // Calls the panel's filter directly and returns its verdict: true means the panel took the
        // double-click, false that it would go on to the label. The cast is there because
        // eventFilter is public in QObject.
        return static_cast<QObject*>(panel.get())->eventFilter(title, &click);
    }

    Director& d = Director::instance();
    RecordingUserMessages& messages = vktest::userMessages();
    std::unique_ptr<MorphsPanel> panel;
};

// ---- rows and titles ----------------------------------------------------------------------------

TEST(MorphsPanelTitles, TheValueFollowsTheNameWithAtMostTwoDecimals)
{
    struct Case
    {
        double value;
        const char* title;
    };
    // Values very close to zero count as rest and leave the bare name, on either side: 0.00004 and
    // -0.00009 both give "Smile", with no "-0". Otherwise two spaces and the rounded value follow,
    // without trailing zeros: 0.333 becomes "0.33" and 1.0 becomes "1".
    for (const Case& c :
         {Case{0.00004, "Smile"}, Case{0.5, "Smile  0.5"}, Case{-0.25, "Smile  -0.25"},
          Case{1.0, "Smile  1"}, Case{0.333, "Smile  0.33"}, Case{-0.00009, "Smile"}})
        EXPECT_EQ(MorphsPanel::rowTitleFor(kSmile, c.value), QString::fromUtf8(c.title)) << c.value;
}

TEST_F(MorphsPanelTest, EditingListsEveryChannelWithHandlesAndADeleteButton)
{
    EXPECT_TRUE(panel->inEditingMode());
    EXPECT_EQ(rowNames(), (QStringList{kSmile, kBlink}));
    for (const MorphsPanel::Row& r : panel->channelRows()) {
        EXPECT_TRUE(r.bar->handlesVisible());
        EXPECT_EQ(r.bar->stops(), std::vector<double>{1.0});
        ASSERT_NE(r.deleteButton, nullptr);
        EXPECT_EQ(r.deleteButton->accessibleName(), QStringLiteral("Delete Morph"));
        // No nested clip is selected, so there is nothing a channel could drive and the rows come
        // without that button.
        EXPECT_EQ(r.driveButton, nullptr);
        EXPECT_TRUE(r.title->toolTip().startsWith(QStringLiteral("Double-click to rename.")));
    }
    EXPECT_TRUE(panel->addMorphButton()->isVisible());
    EXPECT_TRUE(panel->modeLine()->isVisible());
    EXPECT_EQ(panel->modeText()->text(), QStringLiteral("Editing the drawing"));
    EXPECT_FALSE(panel->resetMorphButton()->isEnabled());
    EXPECT_FALSE(panel->emptyText()->isVisible());

    d.layers[0].frames[0].morphChannels.clear();
    panel->refreshFromSelection();
    EXPECT_TRUE(panel->channelRows().empty());
    EXPECT_EQ(panel->emptyText()->text(), QStringLiteral("No morphs on this drawing yet."));
    EXPECT_TRUE(panel->emptyText()->isVisible());
}

TEST_F(MorphsPanelTest, AChannelTheShownDrawingLacksIsGreyAndKeepsItsValue)
{
    // Frown exists only on the key at frame 4, while the playhead stays at 0. It still gets a row,
    // because the list covers the channels of the clip's drawings and not just those of the one
    // showing.
    d.layers[0].frames[4] = keyWith({channel(QStringLiteral("Frown"), {1.0})});
    panel->refreshFromSelection();
    const MorphsPanel::Row& frown = row(QStringLiteral("Frown"));
    EXPECT_FALSE(frown.onCurrentDrawing);
    EXPECT_EQ(frown.title->styleSheet(), QStringLiteral("color: #808080;"));
    EXPECT_EQ(frown.title->toolTip(),
              QStringLiteral("The drawing showing right now doesn't define \"Frown\", so this "
                             "value is remembered but has no effect until a drawing that does "
                             "comes up."));
    EXPECT_TRUE(row(kSmile).title->styleSheet().isEmpty());
    // Its slider still works, and the value stays with the clip's sliders.
    vktest::clickMorphStopBarAt(frown.bar, 1.0);
    // The value is stored by channel name in the clip's preview map and not on a drawing, so it
    // can be kept although the shown drawing has no such channel.
    EXPECT_EQ(d.morphAuthoring.editedClipMorphPreview.at(QStringLiteral("Frown")), 1.0);
    const MorphsPanel::Row& after = row(QStringLiteral("Frown"));
    EXPECT_EQ(after.title->text(), QStringLiteral("Frown  1"));
    EXPECT_EQ(after.bar->value(), 1.0);
}

// Another layer made active, its drawing at the same frame lacking a channel: the row turns grey.
TEST_F(MorphsPanelTest, MakingAnotherLayerActiveGreysTheChannelsItsDrawingLacks)
{
    d.layers[0].frames[0].morphChannels.push_back(channel(QStringLiteral("Frown"), {}));
    d.layers.emplace_back();
    d.layers[1].frames[0] = keyWith({channel(kSmile, {1.0}), channel(kBlink, {1.0})});
    panel->refreshFromSelection();
    // Checks the starting point: Frown is on layer 0's drawing and its row is not grey yet.
    // Without this the grey row found below could have been there before the layer changed.
    ASSERT_TRUE(row(QStringLiteral("Frown")).onCurrentDrawing);

    ASSERT_TRUE(d.switchLayer(1));
    panel->refreshFromSelection();
    const MorphsPanel::Row& frown = row(QStringLiteral("Frown"));
    EXPECT_FALSE(frown.onCurrentDrawing);
    EXPECT_EQ(frown.title->styleSheet(), QStringLiteral("color: #808080;"));
    EXPECT_TRUE(frown.title->toolTip().startsWith(
        QStringLiteral("The drawing showing right now doesn't define \"Frown\"")));
    EXPECT_TRUE(row(kSmile).onCurrentDrawing);
}

TEST_F(MorphsPanelTest, AMovedSliderRetitlesItsRowAndArmsIt)
{
    MorphStopBar* bar = row(kSmile).bar;
    // The release is held back so that the following checks see the state in the middle of the
    // drag. The pointer kept in `bar` is later compared with the row's bar: a rebuild would
    // destroy the widget that is handling the mouse.
    scrub(bar, 0.0, 0.5, false);
    EXPECT_NEAR(bar->value(), 0.5, 0.01);
    // Compared exactly, because the map should hold the very value the bar shows. The comparison
    // with 0.5 needs a tolerance, since the pointer can only rest on whole pixels.
    EXPECT_EQ(d.morphAuthoring.editedClipMorphPreview.at(kSmile), bar->value());
    EXPECT_EQ(row(kSmile).title->text(), QStringLiteral("Smile  0.5"));
    EXPECT_EQ(row(kSmile).title->styleSheet(), QStringLiteral("color: #A86ADD;"));
    EXPECT_EQ(row(kSmile).bar, bar) << "a drag never rebuilds the rows";
    EXPECT_TRUE(bar->isArmed());
    EXPECT_EQ(panel->modeText()->text(), QStringLiteral("Editing Smile"));
    QTest::mouseRelease(bar, Qt::LeftButton, Qt::AltModifier,
                        vktest::morphStopBarPointFor(*bar, 0.5));
    EXPECT_TRUE(d.morphSessionActive);
    EXPECT_TRUE(panel->resetMorphButton()->isEnabled());
}

TEST_F(MorphsPanelTest, DraggingAStopMovesTheSliderWithItAndTheReleaseEndsTheMove)
{
    d.layers[0].frames[0].morphChannels = {channel(kSmile, {0.5, 1.0})};
    panel->refreshFromSelection();
    MorphStopBar* bar = row(kSmile).bar;
    const QPoint stop(static_cast<int>(std::lround(bar->xForPosition(0.5))), 25);
    QTest::mousePress(bar, Qt::LeftButton, {}, stop);
    // Makes sure the press at this height picked up the first stop. If it had moved the slider
    // instead, the rest of the test would check an ordinary scrub.
    ASSERT_EQ(bar->draggedStop(), 0);
    const int x = static_cast<int>(std::lround(bar->xForPosition(0.75)));
    QMouseEvent move(QEvent::MouseMove, QPointF(x, 25), bar->mapToGlobal(QPointF(x, 25)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(bar, &move);
    // The value the bar really reached, which whole pixels may put slightly off 0.75. The stop,
    // the preview and the final stop list are all compared with this number, so they must agree
    // exactly with each other.
    const double moved = bar->value();
    EXPECT_NEAR(moved, 0.75, 0.01);
    const MorphChannel& smile = d.layers[0].frames[0].morphChannels[0];
    EXPECT_EQ(smile.stops[0].position, moved) << "the stop moved in the drawing";
    EXPECT_EQ(d.morphAuthoring.editedClipMorphPreview.at(kSmile), moved);
    EXPECT_EQ(d.morphAuthoring.armedMorphChannel, kSmile);
    // Cleared in mid-drag, after the stop has already moved, so that only the release can set it
    // again.
    d.sceneModified = false;
    QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(x, 25));
    EXPECT_TRUE(d.sceneModified) << "the release finishes the move";
    EXPECT_EQ(row(kSmile).bar->stops(), (std::vector<double>{moved, 1.0}));
    EXPECT_EQ(row(kSmile).bar->draggedStop(), -1);
}

TEST_F(MorphsPanelTest, AStopsRemoveButtonTakesItOffTheDrawing)
{
    d.layers[0].frames[0].morphChannels = {channel(kSmile, {0.5, 1.0})};
    panel->refreshFromSelection();
    MorphStopBar* bar = row(kSmile).bar;
    // The button is looked up by the stop's position, 0.5, not by its index in the list.
    const QRectF remove = bar->removeButtonRect(0.5);
    QTest::mouseClick(bar, Qt::LeftButton, {}, remove.center().toPoint());
    const MorphChannel& smile = d.layers[0].frames[0].morphChannels[0];
    ASSERT_EQ(smile.stops.size(), 1u);
    EXPECT_EQ(smile.stops[0].position, 1.0);
    EXPECT_EQ(row(kSmile).bar->stops(), std::vector<double>{1.0});
}

TEST_F(MorphsPanelTest, TheModeLineCountsTheOtherSlidersAsSoonAsOneLeavesRest)
{
    vktest::clickMorphStopBarAt(row(kSmile).bar, 1.0);
    // Smile is the only slider away from rest, so there is nothing to count and Solo stays hidden.
    EXPECT_EQ(panel->modeText()->text(), QStringLiteral("Editing Smile"));
    EXPECT_FALSE(panel->soloMorphButton()->isVisible());
    // Mid-drag: the line changes before the release.
    scrub(row(kBlink).bar, 0.0, 0.5, false);
    // Smile is still at 1 while Blink, now the armed channel, has reached 0.5. The count leaves
    // the armed one out, which makes it one other.
    EXPECT_EQ(panel->modeText()->text(), QStringLiteral("Editing Blink · 1 other showing"));
    EXPECT_TRUE(panel->soloMorphButton()->isVisible());
    QTest::mouseRelease(row(kBlink).bar, Qt::LeftButton, Qt::AltModifier,
                        vktest::morphStopBarPointFor(*row(kBlink).bar, 0.5));
    const double blink = row(kBlink).bar->value();
    EXPECT_NEAR(blink, 0.5, 0.01);
    panel->soloMorphButton()->click();
    // Solo keeps the armed entry and drops the rest: {Smile 1, Blink 0.5} becomes {Blink 0.5}. A
    // channel missing from the map is at rest, so Smile's title goes back to its bare name.
    EXPECT_EQ(d.morphAuthoring.editedClipMorphPreview, (MorphWeightMap{{kBlink, blink}}));
    EXPECT_EQ(row(kSmile).title->text(), kSmile);
    EXPECT_FALSE(panel->soloMorphButton()->isVisible());
    panel->resetMorphButton()->click();
    EXPECT_TRUE(d.morphAuthoring.editedClipMorphPreview.empty());
    EXPECT_EQ(panel->modeText()->text(), QStringLiteral("Editing the drawing"));
}

TEST_F(MorphsPanelTest, SoloWithoutAnArmedChannelDoesNothing)
{
    // A blend with nothing armed: the sliders are set behind the panel's back.
    d.morphAuthoring.editedClipMorphPreview = {{kSmile, 0.0}, {kBlink, 0.0}};
    const MorphWeightMap before = d.morphAuthoring.editedClipMorphPreview;
    // Called directly, so the result does not depend on the button being shown. Comparing the
    // whole map would also catch an entry that was removed although its value is zero.
    panel->onSoloClicked();
    EXPECT_EQ(d.morphAuthoring.editedClipMorphPreview, before);
}

TEST_F(MorphsPanelTest, ANestedClipAddsDriveButtonsAndItsOwnSection)
{
    selectNestedClip();
    EXPECT_EQ(headerTexts(),
              (QStringList{QStringLiteral("This clip"), QStringLiteral("Selected clip")}));
    // The edited clip's own channels come first and the nested clip's follow; the list runs across
    // both sections.
    EXPECT_EQ(rowNames(), (QStringList{kSmile, kBlink, QStringLiteral("Look")}));
    for (const QString& name : {kSmile, kBlink}) {
        ASSERT_NE(row(name).driveButton, nullptr);
        EXPECT_EQ(row(name).driveButton->text(), QStringLiteral("→"));
        EXPECT_EQ(row(name).driveButton->accessibleName(), QStringLiteral("Drive Selected Clip"));
    }
    const MorphsPanel::Row& look = row(QStringLiteral("Look"));
    EXPECT_TRUE(look.instanceRow);
    EXPECT_FALSE(look.bar->handlesVisible());
    EXPECT_EQ(look.driveButton, nullptr);
    EXPECT_EQ(look.deleteButton, nullptr);

    // Without channels of its own the nested clip has no section.
    d.groups[1].layers[0].frames[0].morphChannels.clear();
    panel->refreshFromSelection();
    EXPECT_EQ(headerTexts(), QStringList{QStringLiteral("This clip")});
    EXPECT_EQ(rowNames(), (QStringList{kSmile, kBlink}));
    // The drive buttons depend on a nested clip being selected, not on it having channels, so they
    // stay when its section goes.
    EXPECT_NE(row(kSmile).driveButton, nullptr);
}

TEST_F(MorphsPanelTest, ClosingTheFloatingWindowHidesItUnlessTheProgramQuits)
{
    QSignalSpy closing(panel.get(), &MorphsPanel::closeRequested);
    QCloseEvent close;
    QApplication::sendEvent(panel.get(), &close);
    // An event starts out accepted, so false here means that the panel refused it. It asks for the
    // hiding through closeRequested instead; the second event, sent while quitting, is accepted
    // and the count stays at 1.
    EXPECT_FALSE(close.isAccepted());
    EXPECT_EQ(closing.count(), 1);
    Utilities::setApplicationQuitting(true);
    QCloseEvent quitting;
    QApplication::sendEvent(panel.get(), &quitting);
    EXPECT_TRUE(quitting.isAccepted());
    EXPECT_EQ(closing.count(), 1);
}

TEST_F(MorphsPanelTest, DockingSwapsTheFloatButtonForTheOptionsMenu)
{
    EXPECT_TRUE(panel->floatButton()->isVisible());
    EXPECT_FALSE(panel->optionsButton()->isVisible());
    EXPECT_EQ(panel->floatButton()->toolTip(), QStringLiteral("Dock this panel"));
    panel->setDocked(true);
    EXPECT_FALSE(panel->floatButton()->isVisible());
    EXPECT_TRUE(panel->optionsButton()->isVisible());
    EXPECT_TRUE(panel->property("docked").toBool());
    QSignalSpy toggle(panel.get(), &MorphsPanel::dockToggleRequested);
    // click() also works on a hidden button as long as it is enabled, so the signal can be checked
    // while the panel is docked.
    panel->floatButton()->click();
    EXPECT_EQ(toggle.count(), 1);
}

TEST_F(MorphsPanelTest, OutsideEditingTheSelectedClipsWeightsAreShownWithoutHandles)
{
    d.editingClip = false;
    // The scene: a figure whose segment shows the edited clip, which now has the channels.
    d.groups[0].layers[0].frames[0] = keyWith({channel(kSmile, {1.0})});
    d.layers[0].frames[0] = keyWith({});
    // keyWith() points the host at clip 9. Here it has to show clip 7, whose channels were just
    // put into d.groups[0], because d.layers now stands for the scene and no longer for the clip's
    // drawings.
    d.layers[0].frames[0].figures[1].segments[0].segGroupId = kEdited;
    d.layers[0].frames[0].figures[1].segments[0].morphWeights = {{kSmile, 0.25}};
    selectNestedClip();
    EXPECT_FALSE(panel->inEditingMode());
    EXPECT_FALSE(panel->addMorphButton()->isVisible());
    EXPECT_FALSE(panel->modeLine()->isVisible());
    ASSERT_EQ(rowNames(), QStringList{kSmile});
    EXPECT_FALSE(row(kSmile).bar->handlesVisible());
    EXPECT_EQ(row(kSmile).deleteButton, nullptr);
    EXPECT_EQ(row(kSmile).title->text(), QStringLiteral("Smile  0.25"));
    // Outside editing a double-click on a title goes on to the label.
    EXPECT_FALSE(filterDoubleClick(row(kSmile).title));
    EXPECT_EQ(panel->openRenameEditor(), nullptr);
}

// A bar that drives a clip instance's weight (outside editing, or the selected nested clip's
// section while editing) previews the weight during the drag, keying nothing; the release drops
// the preview and keys the weight under the pointer at the playhead.
TEST_F(MorphsPanelTest, AnInstanceBarPreviewsWhileDraggedAndKeysOnRelease)
{
    struct Case
    {
        const char* what;
        bool editing;
        QString channel;
        MorphWeightMap before;
    };
    const Case cases[] = {
        {"selected clip while editing", true, QStringLiteral("Look"), {}},
        {"outside editing", false, kSmile, {{kSmile, 0.25}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        d.editingClip = c.editing;
        // The first case uses the fixture as it is. The second turns d.layers into a scene that
        // shows the edited clip, as in the test above; it must stay last, since nothing changes
        // the drawings back between the cases.
        if (!c.editing) {
            d.groups[0].layers[0].frames[0] = keyWith({channel(kSmile, {1.0})});
            d.layers[0].frames[0] = keyWith({});
            d.layers[0].frames[0].figures[1].segments[0].segGroupId = kEdited;
        }
        d.layers[0].frames[0].figures[1].segments[0].morphWeights = c.before;
        selectNestedClip();
        const MorphsPanel::Row& r = row(c.channel);
        ASSERT_NE(r.bar, nullptr);
        EXPECT_FALSE(r.bar->handlesVisible());
        MorphStopBar* bar = r.bar;
        // The value is asked of the bar for the same pixel and modifier that the drag uses. The
        // point for 0.75 is rounded to whole pixels, so comparing with 0.75 itself at 1e-9 could
        // fail.
        const double expected =
            bar->scrubPositionFor(vktest::morphStopBarPointFor(*bar, 0.75).x(), Qt::AltModifier);
        // Used only while the button is held, to show that the stored key keeps its weights. After
        // the release the segment is looked up afresh instead of trusting this reference across
        // the edit.
        const Segment& keyed = std::as_const(d.layers[0].frames.at(0)).figures[1].segments[0];

        scrub(bar, 0.5, 0.75, false);
        EXPECT_EQ(d.morphWeightPreview.figureId, kNestedHost);
        EXPECT_EQ(d.morphWeightPreview.segmentId, 1);
        ASSERT_EQ(d.morphWeightPreview.weights.count(c.channel), 1u);
        EXPECT_NEAR(d.morphWeightPreview.weights.at(c.channel), expected, 1e-9);
        EXPECT_EQ(keyed.morphWeights, c.before) << "a drag keys nothing";

        QTest::mouseRelease(bar, Qt::LeftButton, Qt::AltModifier,
                            vktest::morphStopBarPointFor(*bar, 0.75));
        EXPECT_TRUE(d.morphWeightPreview.weights.empty());
        // Checked in two ways: the weight the director reports for layer 0 at frame 0, and below
        // it the weight stored in the key itself.
        const MorphWeightMap now = d.getMorphWeightsAt(0, 0, kNestedHost, 1);
        ASSERT_EQ(now.count(c.channel), 1u);
        EXPECT_NEAR(now.at(c.channel), expected, 1e-9);
        EXPECT_NEAR(std::as_const(d.layers[0].frames.at(0))
                        .figures[1]
                        .segments[0]
                        .morphWeights.at(c.channel),
                    expected, 1e-9);
        // The next case rewrites the drawings directly, so the undo records of this one are
        // dropped first.
        Undo::instance().clearAll();
    }
}

// ---- commands -----------------------------------------------------------------------------------

TEST_F(MorphsPanelTest, AddMorphAddsTheNamedChannelWithItsRangeAndRefusesDuplicates)
{
    struct Case
    {
        QString name;
        int range;
        bool added;
    };
    // The name is trimmed before it is judged. Only blanks means no name, and nothing is added or
    // said; " Frown " becomes "Frown" with range entry 1, which is -1 to 1; "Smile" is already
    // there and gives a message.
    for (const Case& c : {Case{QStringLiteral("   "), 0, false},
                          Case{QStringLiteral(" Frown "), 1, true}, Case{kSmile, 0, false}}) {
        messages.clear();
        // Counted anew for each case, because the channel added by the second one is still there
        // in the third.
        const std::size_t before = d.layers[0].frames[0].morphChannels.size();
        // Capturing by reference works because the click below returns only after the dialog has
        // closed, so `c` is still alive when the step runs.
        whenOpened<QDialog>([&](QDialog* dialog) {
            EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Add Morph"));
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("MorphName"));
            auto* range = dialog->findChild<QComboBox*>(QStringLiteral("MorphRange"));
            ASSERT_NE(name, nullptr);
            ASSERT_NE(range, nullptr);
            EXPECT_TRUE(name->text().isEmpty());
            EXPECT_EQ(name->placeholderText(), QStringLiteral("Eyes Closed"));
            name->setText(c.name);
            range->setCurrentIndex(c.range);
            dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        });
        panel->addMorphButton()->click();
        EXPECT_EQ(d.layers[0].frames[0].morphChannels.size(), before + (c.added ? 1 : 0))
            << c.name.toStdString();
        const bool duplicate = c.name == kSmile;
        ASSERT_EQ(messages.shown.size(), duplicate ? 1u : 0u) << c.name.toStdString();
        if (duplicate) {
            EXPECT_EQ(messages.shown[0].title, QStringLiteral("Add Morph"));
            EXPECT_EQ(messages.shown[0].text,
                      QStringLiteral("This drawing already has a morph called \"Smile\"."));
        }
    }
    const MorphChannel& frown = d.layers[0].frames[0].morphChannels.back();
    EXPECT_EQ(frown.name, QStringLiteral("Frown"));
    EXPECT_EQ(frown.minimum, -1.0);
    EXPECT_EQ(frown.maximum, 1.0);
    EXPECT_NE(panel->rowByName(QStringLiteral("Frown")), nullptr);
}

TEST_F(MorphsPanelTest, DeleteAsksFirstAndOnlyYesDeletes)
{
    // Queues the answer the recorder gives to the next question. With No the rows must stay as
    // they were, and No is also what the question offers as its default.
    messages.yesNoAnswers = {false};
    row(kBlink).deleteButton->click();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("Delete Morph"));
    EXPECT_FALSE(messages.shown[0].yesIsDefault);
    EXPECT_EQ(rowNames(), (QStringList{kSmile, kBlink}));
    messages.yesNoAnswers = {true};
    row(kBlink).deleteButton->click();
    EXPECT_EQ(rowNames(), QStringList{kSmile});
}

TEST_F(MorphsPanelTest, RenameInPlaceCommitsEscapesAndIgnoresNoChange)
{
    // A double-click on the title opens the editor in its place.
    EXPECT_TRUE(filterDoubleClick(row(kSmile).title));
    QLineEdit* editor = panel->openRenameEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), kSmile);
    // isVisibleTo() asks about the title's own state within the panel: it is hidden while the
    // editor stands in its place and shown again once the editor closes.
    EXPECT_FALSE(row(kSmile).title->isVisibleTo(panel.get()));
    // The same name closes it without a call.
    const std::size_t records = Undo::instance().undos().size();
    editor->setText(QStringLiteral(" Smile "));
    panel->finishRenameChannel(true);
    EXPECT_EQ(panel->openRenameEditor(), nullptr);
    EXPECT_TRUE(row(kSmile).title->isVisibleTo(panel.get()));
    EXPECT_EQ(Undo::instance().undos().size(), records);
    // An empty one as well.
    panel->beginRenameChannel(kSmile);
    panel->openRenameEditor()->setText(QStringLiteral("  "));
    panel->finishRenameChannel(true);
    EXPECT_EQ(rowNames(), (QStringList{kSmile, kBlink}));
    // Escape cancels.
    panel->beginRenameChannel(kSmile);
    panel->openRenameEditor()->setText(QStringLiteral("Grin"));
    QTest::keyClick(panel->openRenameEditor(), Qt::Key_Escape);
    EXPECT_EQ(panel->openRenameEditor(), nullptr);
    EXPECT_EQ(rowNames(), (QStringList{kSmile, kBlink}));
    EXPECT_TRUE(messages.shown.empty());
    // A name another drawing's channel has is refused with a message.
    panel->beginRenameChannel(kSmile);
    // Blink is the second channel of the same drawing here, so a clash within one drawing is
    // refused in the same way.
    panel->openRenameEditor()->setText(kBlink);
    panel->finishRenameChannel(true);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("Rename Morph"));
    EXPECT_EQ(messages.shown[0].text,
              QStringLiteral("Couldn't rename to \"Blink\" — a morph by that name already "
                             "exists on one of this clip's drawings."));
}

TEST_F(MorphsPanelTest, LeavingTheEditorCommitsAndADoubleClickElsewhereCommitsFirst)
{
    panel->activateWindow();
    // Focus events reach only widgets of the active window. If the window did not become active,
    // moving the focus below would not make the editor commit, so the test stops here.
    ASSERT_TRUE(QTest::qWaitForWindowActive(panel.get()));
    ASSERT_TRUE(filterDoubleClick(row(kSmile).title));
    panel->openRenameEditor()->setText(QStringLiteral("Grin"));
    // Clicking elsewhere takes the focus away from the editor.
    panel->addMorphButton()->setFocusPolicy(Qt::StrongFocus);
    panel->addMorphButton()->setFocus();
    EXPECT_EQ(panel->openRenameEditor(), nullptr);
    EXPECT_EQ(rowNames(), (QStringList{QStringLiteral("Grin"), kBlink}));

    // A rename open on Grin; a double-click on Blink commits it before Blink's editor opens.
    panel->beginRenameChannel(QStringLiteral("Grin"));
    panel->openRenameEditor()->setText(QStringLiteral("Beam"));
    ASSERT_TRUE(filterDoubleClick(row(kBlink).title));
    // Shows that the commit came first: Beam is already in the drawing when Blink's editor is
    // open.
    EXPECT_EQ(d.layers[0].frames[0].morphChannels[0].name, QStringLiteral("Beam"));
    ASSERT_NE(panel->openRenameEditor(), nullptr);
    EXPECT_EQ(panel->openRenameEditor()->text(), kBlink);
    // One entry for each rename, Smile to Grin and Grin to Beam; the two are not merged into a
    // single step.
    EXPECT_EQ(d.morphAuthoring.pendingMorphRenames.size(), 2u);
}

TEST_F(MorphsPanelTest, ChoosingTheLinkedChildAgainChangesNothingButRefreshes)
{
    selectNestedClip();
    whenOpened<QMenu>([](QMenu* menu) { chooseMenuEntry(menu, QStringLiteral("Look")); });
    row(kSmile).driveButton->click();
    EXPECT_EQ(d.morphAuthoring.editedClipLinkedChildChannel(kSmile, kNestedHost, 1),
              QStringLiteral("Look"));
    const std::vector<MorphLink> links = d.groups[0].morphLinks;
    // A value changed behind the panel's back shows once the menu is answered.
    d.morphAuthoring.editedClipMorphPreview[kBlink] = 0.5;
    // Stays false if the menu has no "Look" entry, so the later check covers both a missing entry
    // and an unmarked one.
    bool checked = false;
    whenOpened<QMenu>([&](QMenu* menu) {
        for (QAction* action : menu->actions())
            if (action->text() == QStringLiteral("Look"))
                checked = action->isChecked();
        chooseMenuEntry(menu, QStringLiteral("Look"));
    });
    row(kSmile).driveButton->click();
    EXPECT_TRUE(checked);
    EXPECT_EQ(d.groups[0].morphLinks, links);
    EXPECT_EQ(row(kBlink).title->text(), QStringLiteral("Blink  0.5"));
    // "Don't drive" removes the link.
    whenOpened<QMenu>([](QMenu* menu) { chooseMenuEntry(menu, QStringLiteral("Don't drive")); });
    row(kSmile).driveButton->click();
    EXPECT_TRUE(d.morphAuthoring.editedClipLinkedChildChannel(kSmile, kNestedHost, 1).isEmpty());
}

TEST_F(MorphsPanelTest, CopyInAOneDrawingClipOnlyExplains)
{
    bool chooserOpened = false;
    // A safeguard in case a chooser does open: it would block the call below, so the timer notes
    // it and closes it. The message itself is recorded and opens no window.
    QTimer::singleShot(50, [&] {
        if (QWidget* open = QApplication::activeModalWidget()) {
            chooserOpened = true;
            open->close();
        }
    });
    panel->onCopyChannelClicked(kSmile);
    // Gives the 50 ms timer time to fire before its result is read, and before the local variable
    // it refers to goes out of scope.
    QTest::qWait(100);
    EXPECT_FALSE(chooserOpened);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, QStringLiteral("Copy Morph"));
    EXPECT_EQ(messages.shown[0].text,
              QStringLiteral("This layer of the clip only has one drawing, so there's nowhere to "
                             "copy to."));
}

TEST_F(MorphsPanelTest, ARowsContextMenuCopiesTheChannelToTheChosenDrawing)
{
    d.layers[0].frames[4] = keyWith({});
    d.layers[0].frames[9] = keyWith({});
    panel->refreshFromSelection();
    QStringList offered;
    // Two waiters are active at once. The menu opens first and is handled by the one registered
    // below; its entry then opens the chooser, which this one has been polling for.
    whenOpened<QInputDialog>([&](QInputDialog* chooser) {
        EXPECT_EQ(chooser->windowTitle(), QStringLiteral("Copy Morph"));
        offered = chooser->comboBoxItems();
        chooser->setTextValue(QStringLiteral("Drawing 10"));
        chooser->accept();
    });
    whenOpened<QMenu>(
        [](QMenu* menu) { chooseMenuEntry(menu, QStringLiteral("Copy to Another Drawing…")); });
    QWidget* widget = row(kSmile).widget;
    // Emits the signal a right click would cause, without depending on the platform's way of
    // opening context menus.
    emit widget->customContextMenuRequested(QPoint(5, 5));
    // The names count from 1, so the keys at frames 4 and 9 are "Drawing 5" and "Drawing 10".
    // Frame 0, where the channel comes from, is not offered.
    EXPECT_EQ(offered, (QStringList{QStringLiteral("Drawing 5"), QStringLiteral("Drawing 10")}));
    ASSERT_EQ(d.layers[0].frames[9].morphChannels.size(), 1u);
    EXPECT_EQ(d.layers[0].frames[9].morphChannels[0].name, kSmile);
    EXPECT_TRUE(d.layers[0].frames[4].morphChannels.empty());
}

// Between two drawings there is no drawing to add a morph to: Add Morph is off and says why.
TEST_F(MorphsPanelTest, AddMorphIsOffBetweenDrawingsAndSaysWhy)
{
    d.layers[0].frames[6] = keyWith({});
    // The drawings are at frames 0 and 6, so frame 3 still shows the one from frame 0 but holds no
    // key of its own. Both position fields are moved together, as in SetUp.
    d.playhead = d.currentFrame = 3;
    panel->refreshFromSelection();
    EXPECT_FALSE(panel->addMorphButton()->isEnabled());
    EXPECT_EQ(panel->addMorphButton()->toolTip(),
              QStringLiteral("Move the playhead onto a drawing of the clip to add a morph there"));
    d.playhead = d.currentFrame = 6;
    panel->refreshFromSelection();
    EXPECT_TRUE(panel->addMorphButton()->isEnabled());
    EXPECT_EQ(panel->addMorphButton()->toolTip(),
              QStringLiteral("Create a new morph on this drawing"));
}

// The copy goes to a drawing of the layer being edited: keys of the clip's other layers are not
// offered.
TEST_F(MorphsPanelTest, TheCopyChooserOffersOnlyTheEditedLayersDrawings)
{
    d.layers[0].frames[4] = keyWith({});
    d.layers.emplace_back();
    d.layers[1].frames[0] = keyWith({});
    // Would turn up as "Drawing 8" if the chooser looked at all layers.
    d.layers[1].frames[7] = keyWith({});
    panel->refreshFromSelection();
    QStringList offered;
    whenOpened<QInputDialog>([&](QInputDialog* chooser) {
        offered = chooser->comboBoxItems();
        chooser->reject();
    });
    panel->onCopyChannelClicked(kSmile);
    EXPECT_EQ(offered, (QStringList{QStringLiteral("Drawing 5")}));
}

// A channel whose shape moves a stroke the chosen drawing does not have: nothing is copied and
// the message names that cause.
TEST_F(MorphsPanelTest, ACopyOntoADrawingSharingNoStrokesIsRefusedWithItsCause)
{
    // Both drawings get the same straight stroke, 30 units long, on the ink figure. They differ
    // only in the stroke's id, so the refusal can only come from matching by id.
    const auto withStroke = [](const QString& id) {
        Frame key = keyWith({});
        DrawingStroke stroke;
        stroke.id = id;
        ThickCubic span;
        span.p0 = QPointF(0, 0);
        span.cp1 = QPointF(10, 0);
        span.cp2 = QPointF(20, 0);
        span.p3 = QPointF(30, 0);
        stroke.curves = {span};
        key.figures[0].segments[0].drawingStrokes = {stroke};
        return key;
    };
    // The ids and the count must fit the source drawing: figure 1, segment 1, stroke "line" with
    // one cubic. Otherwise the channel would not apply there either. The shape moves both ends of
    // the line by 25 in y.
    MorphStrokeDelta lowered;
    lowered.id = QStringLiteral("line");
    lowered.cubicCount = 1;
    lowered.cubics.resize(1);
    lowered.cubics[0].p0 = lowered.cubics[0].p3 = QPointF(0, 25);
    MorphSegmentDelta segment;
    segment.id = 1;
    segment.strokes = {lowered};
    MorphFigureDelta figure;
    figure.id = 1;
    figure.segments = {segment};
    MorphChannel jaw = channel(QStringLiteral("Jaw"));
    // Written out instead of passing a position to channel(), whose stops have empty targets. The
    // copy is judged by the strokes its shapes move, so this stop has to carry a real one.
    jaw.stops = {MorphStop{1.0, MorphTarget{{figure}, {}}}};
    d.layers[0].frames[0] = withStroke(QStringLiteral("line"));
    d.layers[0].frames[0].morphChannels = {jaw};
    d.layers[0].frames[4] = withStroke(QStringLiteral("other"));
    panel->refreshFromSelection();
    whenOpened<QInputDialog>([](QInputDialog* chooser) {
        chooser->setTextValue(QStringLiteral("Drawing 5"));
        chooser->accept();
    });
    panel->onCopyChannelClicked(QStringLiteral("Jaw"));
    EXPECT_TRUE(d.layers[0].frames[4].morphChannels.empty()) << "an empty channel was copied";
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text,
              QStringLiteral("Couldn't copy \"Jaw\" — that drawing has no strokes in common with "
                             "this one, so none of its shapes can be made there."));
}

} // namespace morphspaneltest
