// The settings of a tween span picked where a person picks them (the curve and step lists of the
// control bar, the frame count of the properties panel): a pick that leaves every key as it was
// records nothing and leaves the scene unmodified; one that changes a key is one step.
#include "director/core/director.h"

#include "common/test_support.h"
#include "director/director_fakes.h"
#include "director/director_test_scene.h"
#include "director/undo/undo.h"
#include "panels/properties.h"
#include "timeline/controls.h"
#include "widgets/slider_edit.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QTest>

namespace {

struct SpanSettingPicks : ::testing::Test
{
    vktest::DirectorRig rig;
    Director& d = Director::instance();
    Controls bar;
    Properties panel;

    SpanSettingPicks()
    {
        // Keys 0 (Linear, step 1) and 10 of the active layer, 9 frames between them.
        d.layers.assign(1, Layer());
        d.layers[0].frames[0] = vktest::frameOf({vktest::armFigure(1, QPointF(0, 0))}, 1);
        d.layers[0].frames[10] = vktest::frameOf({vktest::armFigure(1, QPointF(90, 0))}, 1);
        d.activeLayer = 0;
        d.currentFrame = 0;
        d.playhead = 0;
        d.selectedFrames = {0};
        d.sceneModified = false;
        panel.connectEditSignals(&d);
        bar.resize(700, 36);
        bar.setAdvancedMode(true);
        bar.show();
        bar.onTweenStateUpdated(9, 1, 1);
        QCoreApplication::processEvents();
    }

    std::size_t steps() const { return Undo::instance().undos().size(); }
    const Frame& key(int frame) const { return d.layers[0].frames.at(frame); }

    // One step down the list with the keyboard, as a person picks the next entry.
    static void pickNext(QComboBox* combo)
    {
        combo->setFocus();
        QTest::keyClick(combo, Qt::Key_Down);
        QCoreApplication::processEvents();
    }
};

// In-betweens selected (frames 3 to 6, no key among them): a curve or a step picked in the bar
// has no key to set.
TEST_F(SpanSettingPicks, APickForInBetweensAloneRecordsNothingAndLeavesTheSceneUnmodified)
{
    d.selectedFrames = {3, 4, 5, 6};
    const std::size_t before = steps();
    for (QComboBox* combo : {bar.interpolationCombo(), bar.stepCombo()}) {
        SCOPED_TRACE(combo == bar.stepCombo() ? "step" : "curve");
        pickNext(combo);
        EXPECT_EQ(steps(), before);
        EXPECT_FALSE(d.sceneModified);
        EXPECT_EQ(key(0).tweenType, 1);
        EXPECT_EQ(key(0).tweenStepAmount, 1);
        EXPECT_EQ(d.layers[0].frames.size(), 2u) << "no in-between is made a key";
    }

    // The key itself selected: the next pick sets it, as one step.
    d.selectedFrames = {0};
    pickNext(bar.interpolationCombo());
    EXPECT_EQ(key(0).tweenType, bar.interpolationCombo()->currentIndex());
    EXPECT_NE(key(0).tweenType, 1);
    EXPECT_EQ(steps(), before + 1);
    EXPECT_TRUE(d.sceneModified);
}

// The panel's frame count committed with the count the span already has moves nothing; another
// count moves the next key and is one step.
TEST_F(SpanSettingPicks, TheSpanLengthTheKeyAlreadyHasMovesNothing)
{
    SliderEdit* count = panel.controls().addFrames;
    const std::size_t before = steps();
    count->setValueAndNotify(9);
    EXPECT_EQ(steps(), before);
    EXPECT_FALSE(d.sceneModified);
    EXPECT_EQ(d.layers[0].frames.count(10), 1u);

    count->setValueAndNotify(4);
    EXPECT_EQ(d.layers[0].frames.count(5), 1u) << "4 in-betweens: the next key at 0 + 4 + 1";
    EXPECT_EQ(d.layers[0].frames.count(10), 0u);
    EXPECT_EQ(steps(), before + 1);
    EXPECT_TRUE(d.sceneModified);
}

// Keys 0, 5 and 10 with the first and the last selected: the first already has 4 in-betweens and
// the last has no span to give them, so committing 4 changes nothing and records nothing.
TEST_F(SpanSettingPicks, TheLastKeyInTheSelectionDoesNotCountAsMoved)
{
    d.layers[0].frames[5] = vktest::frameOf({vktest::armFigure(1, QPointF(45, 0))}, 1);
    d.selectedFrames = {0, 10};
    SliderEdit* count = panel.controls().addFrames;
    const std::size_t before = steps();
    count->setValueAndNotify(4);
    EXPECT_EQ(steps(), before);
    EXPECT_FALSE(d.sceneModified);
    std::vector<int> keys;
    for (const auto& entry : d.layers[0].frames)
        keys.push_back(entry.first);
    EXPECT_EQ(keys, (std::vector<int>{0, 5, 10}));

    // A count that the first key lacks still moves the keys behind it, as one step.
    count->setValueAndNotify(2);
    keys.clear();
    for (const auto& entry : d.layers[0].frames)
        keys.push_back(entry.first);
    EXPECT_EQ(keys, (std::vector<int>{0, 3, 8}));
    EXPECT_EQ(steps(), before + 1);
    EXPECT_TRUE(d.sceneModified);
}

} // namespace
