// The tweening rows, the clip frame index, the clip editing switch, the background library and
// the inline morph rows of the properties panel.
#include "panels/properties.h"

#include "director/core/commands.h"
#include "director/core/director.h"
#include "director/undo/undo.h"
#include "panels/backgrounds.h"
#include "widgets/morph_stop_bar.h"
#include "widgets/slider_edit.h"
#include "widgets/title_trailing_group_box.h"

#include "common/morph_stop_bar_clicks.h"
#include "common/test_support.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QStyleOptionSlider>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <memory>

namespace {

// Gives each test a new panel that is not registered with the Director. Tests drive it through its
// update calls or by emitting a widget's signal, then read the result from the controls or a spy.
class PropertiesClipRows : public ::testing::Test
{
protected:
    void SetUp() override { panel = std::make_unique<Properties>(); }
    const Properties::Controls& c() const { return panel->controls(); }
    std::unique_ptr<Properties> panel;
    // Bound once, when the fixture is made. A fixture that resets the Director has to fetch it
    // again instead, as PropertiesClipIndexDrag does.
    Director& d = Director::instance();
};

TEST_F(PropertiesClipRows, TheAddFramesSliderSendsOnceAtRelease)
{
    QSignalSpy spy(panel.get(), &Properties::tweenFramesChangedSignal);
    // The second argument, true, means that the slider is still being dragged. None of these three
    // values may be sent on.
    for (double v : {3.0, 7.0, 12.0})
        emit c().addFrames->valueChanged(v, true);
    EXPECT_EQ(spy.count(), 0);
    // The slider is put at 12 first, so its own value and the one announced at release agree.
    c().addFrames->setValue(12);
    emit c().addFrames->valueChanged(12.0, false);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toInt(), 12);
}

TEST_F(PropertiesClipRows, TheInterpolationTypeIsClampedToTheList)
{
    // 20 is past the end of the list and selects the last entry; -3 is below it and selects the
    // first.
    panel->updateInterpolationType(20);
    EXPECT_EQ(c().interpolation->currentText(), QStringLiteral("Wiggle"));
    panel->updateInterpolationType(-3);
    EXPECT_EQ(c().interpolation->currentText(), QStringLiteral("Hold"));
    QSignalSpy spy(panel.get(), &Properties::interpolationChangedSignal);
    // An index of -1 leaves the combo box without a current item. The panel sends 0 in its place,
    // so no receiver gets a negative type.
    c().interpolation->setCurrentIndex(-1);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toInt(), 0) << "no current item sends Hold";
}

TEST_F(PropertiesClipRows, TheImageIndexRowReadsNextOrTheFrameAndHidesBelowTwoFrames)
{
    panel->show();
    // The slider stands one above the stored index, since position 0 is taken by "Next": -1 is
    // shown as 0, and 2 as 3. The label counts the same way.
    panel->updateImageIndex(-1, 5);
    EXPECT_EQ(c().indexLabel->text(), QStringLiteral("Index: Next"));
    EXPECT_TRUE(c().index->isVisibleTo(panel.get()));
    EXPECT_EQ(c().index->getValue(), 0.0);
    panel->updateImageIndex(2, 5);
    EXPECT_EQ(c().indexLabel->text(), QStringLiteral("Index: 3"));
    EXPECT_EQ(c().index->getValue(), 3.0);
    // Two separate reasons to hide the row: a clip of one frame has nothing to choose from, and an
    // index below -1 hides it even with nine frames.
    for (auto [index, count] : {std::pair{0, 1}, std::pair{-2, 9}}) {
        // Brings the row back first, so that the next call is what hides it.
        panel->updateImageIndex(2, 5);
        panel->updateImageIndex(index, count);
        EXPECT_FALSE(c().index->isVisibleTo(panel.get())) << index << " " << count;
        EXPECT_FALSE(c().indexLabel->isVisibleTo(panel.get())) << index << " " << count;
    }
}

TEST_F(PropertiesClipRows, MovingTheIndexSliderSendsTheStoredIndexAndRelabels)
{
    panel->updateImageIndex(-1, 5);
    QSignalSpy spy(panel.get(), &Properties::clipIndexChanged);
    // The way back subtracts the one again: position 4 sends index 3 and position 0 sends -1. The
    // label changes with the slider, with no refresh from outside.
    emit c().index->valueChanged(4.0, false);
    EXPECT_EQ(spy.last().at(0).toInt(), 3);
    EXPECT_EQ(c().indexLabel->text(), QStringLiteral("Index: 4"));
    emit c().index->valueChanged(0.0, true);
    EXPECT_EQ(spy.last().at(0).toInt(), -1);
    // The signal's second argument passes on whether the slider is still being dragged.
    EXPECT_TRUE(spy.last().at(1).toBool());
    EXPECT_EQ(c().indexLabel->text(), QStringLiteral("Index: Next"));
}

TEST_F(PropertiesClipRows, ShowSoundsFalseShowsTheClipEditingButtonsWithTheDirectorsContext)
{
    panel->show();
    // Set before the switch, because showSounds(false) reads both values from the Director into
    // the row: the box comes up unchecked, the slider stands at 60, and it is disabled because the
    // context is off.
    d.showClipEditSceneContext = false;
    d.clipEditSceneContextOpacity = 60;
    panel->showSounds(false);
    EXPECT_TRUE(c().finishClipEdit->isVisibleTo(panel.get()));
    EXPECT_TRUE(c().cancelClipEdit->isVisibleTo(panel.get()));
    EXPECT_TRUE(c().morphPanel->isVisibleTo(panel.get()));
    EXPECT_FALSE(c().showSceneContext->isChecked());
    EXPECT_EQ(c().sceneContextOpacity->getValue(), 60.0);
    EXPECT_FALSE(c().sceneContextOpacity->isEnabled());
    // The sound panel and the clip editing buttons replace each other, and showSounds(true) below
    // swaps them back.
    EXPECT_FALSE(panel->soundPanelAvailable());
    panel->showSounds(true);
    EXPECT_FALSE(c().finishClipEdit->isVisibleTo(panel.get()));
    EXPECT_FALSE(c().cancelClipEdit->isVisibleTo(panel.get()));
    EXPECT_TRUE(panel->soundPanelAvailable());
}

TEST_F(PropertiesClipRows, AddBackgroundMakesTheLibraryWhichFindsTheNewPictureInItsFolder)
{
    ASSERT_TRUE(QDir().mkpath(Backgrounds::folder()));
    const QString first = Backgrounds::folder() + QStringLiteral("/background1.png");
    const QString second = Backgrounds::folder() + QStringLiteral("/background2.png");
    // Both pictures are in the folder before the library exists. Each QFile closes at the end of
    // its pass through the loop, so the data is on disk when the library reads it.
    for (const QString& path : {first, second}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(vktest::solidPng(Qt::red, 2, 2));
    }
    // The library is made on first use, not together with the panel.
    EXPECT_EQ(panel->backgroundLibrary(), nullptr);
    // The library can find this picture while reading its folder and is also handed it by name,
    // yet it must list it once.
    panel->addBackground(second);
    ASSERT_NE(panel->backgroundLibrary(), nullptr);
    EXPECT_EQ(panel->backgroundLibrary()->items().count(second), 1) << "listed once";
    // Once the library exists, a later picture is imported into it.
    const QString third = Backgrounds::folder() + QStringLiteral("/background3.png");
    QFile file(third);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(vktest::solidPng(Qt::red, 2, 2));
    // Closed by hand because this QFile lives until the end of the test, and its buffered bytes
    // must be on disk before the import reads them.
    file.close();
    panel->addBackground(third);
    EXPECT_EQ(panel->backgroundLibrary()->items().count(third), 1);
    // The folder is shared with other tests, so the pictures are taken out again.
    for (const QString& path : {first, second, third})
        QFile::remove(path);
}

TEST_F(PropertiesClipRows, TheChooseImageButtonOpensTheBackgroundLibraryWhereASavedFrameAddsOneTile)
{
    ASSERT_TRUE(QDir().mkpath(Backgrounds::folder()));
    panel->show();
    // click() does nothing on a disabled button, so it is enabled here whatever the scene has
    // selected.
    c().chooseImage->setEnabled(true);
    c().chooseImage->click();
    ASSERT_NE(panel->backgroundLibrary(), nullptr);
    EXPECT_TRUE(panel->backgroundLibrary()->isVisible());
    // The folder may already hold pictures, so the new tile is counted from this number.
    const int before = int(panel->backgroundLibrary()->getTiles().size());
    // What "Make Background From Frame" leaves in the folder before handing it on.
    const QString saved = Backgrounds::folder() + QStringLiteral("/frame_shot.png");
    QImage frame(640, 360, QImage::Format_RGB32);
    frame.fill(Qt::blue);
    ASSERT_TRUE(frame.save(saved));
    panel->addBackground(saved);
    EXPECT_EQ(int(panel->backgroundLibrary()->getTiles().size()), before + 1);
    EXPECT_EQ(panel->backgroundLibrary()->items().count(saved), 1);
    // The thumbnail has the picture's own file name inside the "thumbs" folder. 640 by 360 reduced
    // to a quarter gives 160 by 90.
    EXPECT_EQ(QImage(Backgrounds::folder() + QStringLiteral("/thumbs/frame_shot.png")).size(),
              QSize(160, 90));
    panel->backgroundLibrary()->hide();
    QFile::remove(saved);
    QFile::remove(Backgrounds::folder() + QStringLiteral("/thumbs/frame_shot.png"));
}

// ---- the clip index slider dragged at a key --------------------------------------------------

// Figure 7's segment 1 shows clip 50, five frames long, on keys 0 and 10 of the active layer
// with no clip frame fixed (-1); a second layer runs to frame 20. The playhead is on key 10 with
// the segment selected, and the panel is the Director's.
class PropertiesClipIndexDrag : public ::testing::Test
{
protected:
    // A plain method instead of SetUp, so a test can build the scene again for each of its cases.
    void start()
    {
        // The old panel goes before the Director and the undo stack are reset, so it is not left
        // alive while they are replaced. The reset also empties the stack, which lets tests
        // compare its size with fixed numbers.
        panel.reset();
        Director::resetInstance();
        Undo::resetInstance();
        Director& d = Director::instance();
        Group clip;
        clip.id = 50;
        clip.layers.assign(1, Layer());
        clip.layers[0].frames[0] = Frame();
        // A last key on frame 4 makes the clip five frames long, so its indices run from 0 to 4.
        clip.layers[0].frames[4] = Frame();
        d.groups = {clip};
        Figure figure;
        figure.id = 7;
        Segment segment;
        segment.id = 1;
        segment.segGroupId = 50;
        figure.segments.push_back(segment);
        Frame key;
        key.figures.push_back(figure);
        d.layers.assign(2, Layer());
        // Both keys receive their own copy of the frame, so fixing a clip frame on one does not
        // change the other.
        d.layers[0].frames[0] = key;
        d.layers[0].frames[10] = key;
        d.layers[1].frames[0] = Frame();
        // Extends the scene past the active layer's last key, which gives the playhead somewhere
        // to stand beyond frame 10.
        d.layers[1].frames[20] = Frame();
        d.activeLayer = 0;
        d.setPlayheadAt(10, true, false);
        panel = std::make_unique<Properties>();
        panel->show();
        d.setProperties(panel.get());
        // Comes last, when the panel is shown and registered, so that it can pick up the selected
        // segment and show the index slider.
        d.selectClipSwapSegment(7, 1);
    }
    void TearDown() override
    {
        Director::instance().setProperties(nullptr);
        panel.reset();
    }

    // Returns the clip frame fixed for the segment on that key, or -1 when none is. Figure 7 and
    // segment 1 are the only ones on a key, so both are at position 0.
    int clipFrameAt(int key) const
    {
        const Frame& frame = Director::instance().layers[0].frames.at(key);
        return std::as_const(frame.figures)[0].segments[0].segGroupFrame;
    }

    // Presses the index slider's handle, pulls it past its right end (the last clip frame, 4),
    // runs `meanwhile` with the button still down, and releases it there.
    void dragIndexToTheEnd(const std::function<void()>& meanwhile = {})
    {
        QSlider* slider = panel->controls().index->slider();
        ASSERT_TRUE(slider->isVisible());
        // The option is filled in by hand because QSlider's own initStyleOption() is protected.
        // The style needs it to say where the handle is, and a press beside the handle would not
        // start a drag.
        QStyleOptionSlider option;
        option.initFrom(slider);
        option.orientation = slider->orientation();
        option.minimum = slider->minimum();
        option.maximum = slider->maximum();
        option.sliderPosition = slider->sliderPosition();
        option.sliderValue = slider->value();
        const QPointF start =
            slider->style()
                ->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, slider)
                .center();
        // The 50 extra pixels run past the end of the slider, so the value stops at its maximum:
        // position 5, which is stored as clip frame 4.
        const QPointF end = start + QPointF(slider->width() + 50.0, 0.0);
        // Sends the event straight to the slider, so each one has been handled before the next is
        // built.
        auto send = [slider](QEvent::Type type, const QPointF& at, Qt::MouseButtons buttons) {
            QMouseEvent event(type, at, slider->mapToGlobal(at), Qt::LeftButton, buttons,
                              Qt::NoModifier);
            QCoreApplication::sendEvent(slider, &event);
        };
        send(QEvent::MouseButtonPress, start, Qt::LeftButton);
        // Two moves give the drag an intermediate value as well as the last, so a single undo step
        // has to cover more than one change.
        send(QEvent::MouseMove, (start + end) / 2.0, Qt::LeftButton);
        send(QEvent::MouseMove, end, Qt::LeftButton);
        if (meanwhile)
            meanwhile();
        // The released button is named as the cause, but it is no longer among those held down.
        send(QEvent::MouseButtonRelease, end, Qt::NoButton);
        // Lets queued work run before the caller checks the scene.
        QCoreApplication::processEvents();
    }

    std::unique_ptr<Properties> panel;
};

TEST_F(PropertiesClipIndexDrag, OnAKeyTheDragIsOneStep)
{
    start();
    Director& d = Director::instance();
    dragIndexToTheEnd();
    EXPECT_EQ(clipFrameAt(10), 4);
    // The stack started empty, so this one step holds the press, both moves and the release.
    EXPECT_EQ(Undo::instance().undos().size(), 1u);
    EXPECT_FALSE(Undo::instance().isPending());
    // One undo goes straight back to -1 and does not stop at the value from the middle of the
    // drag.
    Undo::instance().undoIt();
    EXPECT_EQ(clipFrameAt(10), -1);
    // The flag must not stay set after the release, or the next drag could be taken for part of
    // this one.
    EXPECT_FALSE(d.clipSliderUndoOpen);
}

// The drag on key 10 is cut short by the playhead leaving it, a second drag follows on key 0:
// each drag keeps a step of its own, and undoing them puts each key back as it was.
TEST_F(PropertiesClipIndexDrag, AReleaseAwayFromTheKeyStillEndsItsStep)
{
    struct Case
    {
        const char* name;
        int playheadMovedTo;
        // The release's own step: a new diamond at an in-between playhead.
        bool releaseMakesADiamond;
    };
    // Past the active layer's last key the selection empties and the release finds nothing to
    // write; on the in-between 9 it writes a new diamond there.
    for (const Case& c : {Case{"selection emptied", 15, false}, Case{"in-between", 9, true}}) {
        // Each case starts from a new scene and an empty undo stack, so the step counts below are
        // absolute.
        start();
        Director& d = Director::instance();
        Undo& undo = Undo::instance();
        // The playhead moves after the slider has reached its end but before the button is
        // released, so key 10 has its new clip frame while the release happens elsewhere.
        dragIndexToTheEnd([&] { d.setPlayheadAt(c.playheadMovedTo, true, false); });
        EXPECT_EQ(clipFrameAt(10), 4) << c.name;
        EXPECT_FALSE(undo.isPending()) << c.name;
        EXPECT_FALSE(d.clipSliderUndoOpen) << c.name;
        // With the playhead on 9 there are two steps, the drag on key 10 and the new diamond. With
        // it on 15 the release writes nothing, so the drag's step is the only one.
        const std::size_t firstDrag = c.releaseMakesADiamond ? 2u : 1u;
        EXPECT_EQ(undo.undos().size(), firstDrag) << c.name;
        EXPECT_EQ(d.layers[0].frames.count(9), c.releaseMakesADiamond ? 1u : 0u) << c.name;

        d.setPlayheadAt(0, true, false);
        // Selected again because moving the playhead to 15 emptied the selection, and the slider
        // needs a segment to act on.
        d.selectClipSwapSegment(7, 1);
        dragIndexToTheEnd();
        EXPECT_EQ(clipFrameAt(0), 4) << c.name;
        // Had the first drag's step been left open, this drag could have joined it and the count
        // would not grow.
        EXPECT_EQ(undo.undos().size(), firstDrag + 1) << c.name;

        undo.undoIt();
        EXPECT_EQ(clipFrameAt(0), -1) << c.name << ": the second drag undone";
        EXPECT_EQ(clipFrameAt(10), 4) << c.name << ": the first drag stays";
        // Steps come off newest first, so the diamond on 9 has to be undone before the first drag
        // can be.
        if (c.releaseMakesADiamond) {
            undo.undoIt();
            EXPECT_EQ(d.layers[0].frames.count(9), 0u) << c.name;
        }
        undo.undoIt();
        EXPECT_EQ(clipFrameAt(10), -1) << c.name << ": the first drag undone";
        EXPECT_EQ(clipFrameAt(0), -1) << c.name;
    }
}

// ---- the inline morph rows --------------------------------------------------------------------

class ClipRowsFakeMorphsPanel : public MorphsPanelLink
{
public:
    // Does nothing, because the tests only need the panel to count as open or closed, which they
    // choose through `shown`.
    void refreshFromSelection() override {}
    bool isShown() const override { return shown; }
    bool shown = false;
};

// Figure 1 holds clip segment 1 showing clip 50, whose one key carries the channels named.
class PropertiesMorphRows : public ::testing::Test
{
protected:
    void SetUp() override
    {
        d.layers.assign(1, Layer());
        Figure figure;
        figure.id = 1;
        Segment clipSegment;
        clipSegment.id = 1;
        clipSegment.segGroupId = 50;
        figure.segments.push_back(clipSegment);
        Frame frame;
        frame.figures.push_back(figure);
        d.layers[0].frames[0] = frame;
        d.activeLayer = 0;
        d.currentFrame = 0;
        d.playhead = 0;
        d.selectedFrames = {0};
        d.selectedFigures = {1};
        d.selectedSegment = 1;
        d.selectedSegments.clear();
        // Creates clip 50 itself, so the segment above has a clip to refer to before the panel is
        // built.
        setChannels({"a", "b", "c", "d", "e", "f"});
        panel = std::make_unique<Properties>();
        panel->show();
    }
    void TearDown() override
    {
        // The fake Morphs panels are locals of the tests and no longer exist here. The Director's
        // pointer is cleared first, before any later step could use it.
        d.setMorphsPanel(nullptr);
        d.setProperties(nullptr);
        panel.reset();
    }
    // Replaces the whole clip and not just its channels. It does not refresh the panel, so the
    // caller does that afterwards. An empty list leaves a key without channels.
    void setChannels(std::initializer_list<const char*> names)
    {
        Group clip;
        clip.id = 50;
        clip.layers.assign(1, Layer());
        Frame key;
        for (const char* name : names) {
            MorphChannel channel;
            // Only the name is set; range and stops keep their defaults.
            channel.name = QString::fromLatin1(name);
            key.morphChannels.push_back(channel);
        }
        clip.layers[0].frames[0] = key;
        d.groups.assign(1, clip);
    }
    const Properties::Controls& c() const { return panel->controls(); }
    // Lists the rows the panel has built, in order, including those currently out of sight.
    QStringList rowNames() const
    {
        QStringList names;
        for (const auto& row : panel->morphRows())
            names << row.name;
        return names;
    }

    Director& d = Director::instance();
    std::unique_ptr<Properties> panel;
};

TEST_F(PropertiesMorphRows, SixChannelsShowFourRowsAndTwoMoreFourShowNoMoreButton)
{
    panel->refreshMorphRows();
    EXPECT_TRUE(c().morphs->isVisibleTo(panel.get()));
    // At most four rows are built. The other 6 - 4 = 2 channels are counted on the button.
    EXPECT_EQ(rowNames(), (QStringList{"a", "b", "c", "d"}));
    EXPECT_TRUE(c().morphMore->isVisibleTo(panel.get()));
    EXPECT_EQ(c().morphMore->text(), QStringLiteral("2 more…"));
    EXPECT_EQ(c().morphs->baseTitle(), QStringLiteral("Morphs"));
    // Exactly four channels fit, so the limit is inclusive and no "0 more…" button appears.
    setChannels({"a", "b", "c", "d"});
    panel->refreshMorphRows();
    EXPECT_EQ(rowNames().size(), 4);
    EXPECT_FALSE(c().morphMore->isVisibleTo(panel.get()));
}

TEST_F(PropertiesMorphRows, NoChannelsNoTargetOrAVisibleMorphsPanelHideTheGroup)
{
    ClipRowsFakeMorphsPanel morphs;
    morphs.shown = true;
    d.setMorphsPanel(&morphs);
    panel->refreshMorphRows();
    EXPECT_FALSE(c().morphs->isVisibleTo(panel.get()));
    morphs.shown = false;
    panel->refreshMorphRows();
    EXPECT_TRUE(c().morphs->isVisibleTo(panel.get())) << "shown again once the panel is hidden";

    // The clip still has its channels here, so the missing target alone hides the group. The
    // segment is then selected again, so that in the last check only the missing channels can.
    d.selectedSegment = -1;
    panel->refreshMorphRows();
    EXPECT_FALSE(c().morphs->isVisibleTo(panel.get()));
    d.selectedSegment = 1;
    setChannels({});
    panel->refreshMorphRows();
    EXPECT_FALSE(c().morphs->isVisibleTo(panel.get()));
}

// A clip with look targets and channels, shown while the Morphs panel is open: the group holds
// the look pad alone, titled "Look"; the channel rows the panel built before stay out of sight,
// and come back once the Morphs panel is closed.
TEST_F(PropertiesMorphRows, WithTheMorphsPanelOpenTheGroupShowsTheLookPadAlone)
{
    d.groups[0].lookTargets = {7};
    d.setProperties(panel.get());
    ClipRowsFakeMorphsPanel morphs;
    // The fake starts out closed, so the first update builds the channel rows that are later
    // expected to disappear.
    d.setMorphsPanel(&morphs);
    d.updateProperties();
    ASSERT_EQ(rowNames().size(), 4);
    ASSERT_TRUE(c().morphs->isVisibleTo(panel.get()));
    EXPECT_EQ(c().morphs->baseTitle(), QStringLiteral("Morphs"));
    // The panel's button follows the title at once, not only at the next resize.
    panel->show();
    // Kept as the button's place behind the longer title "Morphs". It must move left for "Look"
    // and come back to exactly this position.
    const int morphsX = c().morphTitleButton->x();

    morphs.shown = true;
    d.updateProperties();
    EXPECT_TRUE(c().morphs->isVisibleTo(panel.get()));
    EXPECT_TRUE(c().lookPad->isVisibleTo(panel.get()));
    EXPECT_EQ(c().morphs->baseTitle(), QStringLiteral("Look"));
    EXPECT_LT(c().morphTitleButton->x(), morphsX) << "after the shorter title";
    // The rows stay in morphRows() while they are hidden, so each widget has to be asked whether
    // it is visible.
    for (const auto& row : panel->morphRows())
        EXPECT_FALSE(row.widget->isVisibleTo(panel.get())) << row.name.toStdString();
    EXPECT_FALSE(c().morphMore->isVisibleTo(panel.get()));

    morphs.shown = false;
    d.updateProperties();
    EXPECT_EQ(c().morphs->baseTitle(), QStringLiteral("Morphs"));
    EXPECT_EQ(c().morphTitleButton->x(), morphsX);
    for (const auto& row : panel->morphRows())
        EXPECT_TRUE(row.widget->isVisibleTo(panel.get())) << row.name.toStdString();
    EXPECT_TRUE(c().morphMore->isVisibleTo(panel.get()));
}

TEST_F(PropertiesMorphRows, TheLabelShowsTheWeightWithThreeSignificantDigits)
{
    struct Case
    {
        double weight;
        const char* label;
    };
    // A weight of 0 shows the name alone, and so does 0.00005, which is close enough to count as
    // 0. 1.23456 is cut to three digits, 1.23.
    const Case cases[] = {{0.0, "a"}, {0.25, "a  0.25"}, {1.23456, "a  1.23"}, {0.00005, "a"}};
    for (const Case& k : cases) {
        // The preview is addressed to the selected segment: layer 0, figure 1, segment 1. It
        // supplies the weight without any being stored on the key.
        d.morphWeightPreview.layer = 0;
        d.morphWeightPreview.figureId = 1;
        d.morphWeightPreview.segmentId = 1;
        d.morphWeightPreview.weights = {{QStringLiteral("a"), k.weight}};
        panel->refreshMorphRows();
        ASSERT_FALSE(panel->morphRows().empty());
        EXPECT_EQ(panel->morphRows().front().label->text(), QString::fromUtf8(k.label)) << k.weight;
    }
    // The Director outlives the test, and a preview left here would show up in the rows of later
    // ones.
    d.morphWeightPreview = Director::MorphWeightPreview();
}

TEST_F(PropertiesMorphRows, ChannelNamesAreShownAsPlainText)
{
    setChannels({"<b>x</b>"});
    panel->refreshMorphRows();
    ASSERT_EQ(panel->morphRows().size(), 1u);
    // By default a QLabel guesses whether its text is rich text and would show this name as a bold
    // x without its tags.
    EXPECT_EQ(panel->morphRows().front().label->textFormat(), Qt::PlainText);
}

TEST_F(PropertiesMorphRows, RangeAndStopsComeFromTheClipsKeysWithNearStopsMerged)
{
    Group clip;
    clip.id = 50;
    clip.layers.assign(1, Layer());
    MorphChannel first;
    first.name = QStringLiteral("a");
    first.minimum = -1.0;
    first.maximum = 2.0;
    first.stops = {MorphStop{0.5, {}}};
    // The copy has the same name and range, so both keys describe one channel and differ only in
    // their stops.
    MorphChannel second = first;
    // 0.50005 lies only 0.00005 from the first key's 0.5, so the two merge and 0.5 remains. 1.5 is
    // far enough away to stay a stop of its own.
    second.stops = {MorphStop{0.50005, {}}, MorphStop{1.5, {}}};
    MorphChannel unused;
    unused.name = QStringLiteral("b");
    clip.layers[0].frames[0].morphChannels = {first, unused};
    clip.layers[0].frames[4].morphChannels = {second};
    d.groups.assign(1, clip);
    panel->refreshMorphRows();
    ASSERT_EQ(panel->morphRows().size(), 2u);
    const MorphStopBar* bar = panel->morphRows()[0].bar;
    EXPECT_EQ(bar->minimum(), -1.0);
    EXPECT_EQ(bar->maximum(), 2.0);
    EXPECT_EQ(bar->stops(), (std::vector<double>{0.5, 1.5}));
    // Channel "b" sets no range and no stops, so its bar runs from 0 to 1 without marks.
    const MorphStopBar* plain = panel->morphRows()[1].bar;
    EXPECT_EQ(plain->minimum(), 0.0);
    EXPECT_EQ(plain->maximum(), 1.0);
    EXPECT_TRUE(plain->stops().empty());
}

TEST_F(PropertiesMorphRows, ADraggedRowPreviewsOnlyAndItsReleaseKeysThePlayheadOnce)
{
    d.setProperties(panel.get());
    panel->refreshMorphRows();
    ASSERT_FALSE(panel->morphRows().empty());
    // Remembered so the end of the test can tell a row that was kept from one that was built anew.
    QWidget* rowWidget = panel->morphRows().front().widget;
    MorphStopBar* bar = panel->morphRows().front().bar;
    bar->setFixedWidth(231); // a span of 200 px: x 115 is 0.5
    bar->resize(231, bar->height());
    const std::size_t count = Undo::instance().undos().size();
    // The press lands where the bar shows 0, at x 15. The move to x 115 covers 100 of the 200
    // pixels, which is 0.5.
    const QPoint start = vktest::morphStopBarPointFor(*bar, 0.0);
    const QPoint middle(115, start.y());
    QTest::mousePress(bar, Qt::LeftButton, Qt::AltModifier, start);
    // Built by hand because QTest::mouseMove() takes neither buttons nor modifiers. The held
    // button belongs in the second button argument; the first is empty for a move.
    QMouseEvent drag(QEvent::MouseMove, QPointF(middle), bar->mapToGlobal(QPointF(middle)),
                     Qt::NoButton, Qt::LeftButton, Qt::AltModifier);
    QApplication::sendEvent(bar, &drag);
    EXPECT_EQ(Undo::instance().undos().size(), count) << "a drag records nothing";
    EXPECT_DOUBLE_EQ(d.morphWeightPreview.weights[QStringLiteral("a")], 0.5);
    // The compact bar has no handles, and a refresh mid-drag leaves the dragged bar alone.
    EXPECT_FALSE(bar->handlesVisible());
    // A value the bar does not have, so a refresh that wrote to the dragged bar would move it to
    // 0.9. The preview is put back to 0.5 before the release.
    d.morphWeightPreview.weights[QStringLiteral("a")] = 0.9;
    panel->refreshMorphRows();
    EXPECT_DOUBLE_EQ(bar->value(), 0.5);
    d.morphWeightPreview.weights[QStringLiteral("a")] = 0.5;
    QTest::mouseRelease(bar, Qt::LeftButton, Qt::AltModifier, middle);
    EXPECT_EQ(Undo::instance().undos().size(), count + 1);
    EXPECT_TRUE(d.morphWeightPreview.weights.empty()) << "the preview is dropped";
    // Reads the weight back from the scene, so the 0.5 comes from the key and not from the preview
    // that was just dropped.
    const MorphWeightMap stored = d.getMorphWeightsAt(0, 0, 1, 1);
    ASSERT_EQ(stored.count(QStringLiteral("a")), 1u);
    EXPECT_DOUBLE_EQ(stored.at(QStringLiteral("a")), 0.5);
    ASSERT_FALSE(panel->morphRows().empty());
    // Building the rows anew at this point would replace the bar while its own release is still
    // being handled.
    EXPECT_EQ(panel->morphRows().front().widget, rowWidget) << "the row kept its widgets";
}

TEST_F(PropertiesMorphRows, TheTitleButtonOpensTheMorphsPanelOnlyWhenItIsClosed)
{
    QAction toggle;
    // The checked state stands for the panel being open, and it is what the button looks at before
    // it triggers the action.
    toggle.setCheckable(true);
    // The action has to be registered under this id, since the button has no other link to it.
    Commands::instance().addAction(&toggle, "morphs_panel_toggle", ShortcutCategory::View);
    QSignalSpy triggered(&toggle, &QAction::triggered);
    c().morphTitleButton->click();
    EXPECT_EQ(triggered.count(), 1);
    EXPECT_TRUE(toggle.isChecked());
    c().morphTitleButton->click();
    // A second trigger would have unchecked the action and so closed the panel.
    EXPECT_EQ(triggered.count(), 1) << "already open";
}

} // namespace
