// The emitter key rows wired to a small stand-in panel, driven through their buttons.
#include "director/core/director.h"
#include "panels/emitter_motion_row.h"
#include "widgets/numeric_line_edit.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

namespace {

// The parts of an emitter panel the rows use: the effect loaded last, the edit frame, getFx,
// setFx (which refreshes the rows) and the changed announcement.
class MotionRowPanel : public QWidget
{
public:
    // The rows are wired with pointers to the panel's members, so they work with whatever effect
    // and frame the panel holds when a button is clicked. A test may therefore change either one
    // between clicks.
    MotionRowPanel()
    {
        motion = new EmitterMotionRow(this);
        size = new EmitterMotionRow(this, "Animate size", "size tip");
        area = new EmitterMotionRow(this, "Animate area", "area tip");
        wireMotionRow(this, motion, &MotionRowPanel::workingFx, &MotionRowPanel::editFrame);
        wireSizeRow(this, size, &MotionRowPanel::workingFx, &MotionRowPanel::editFrame);
        wireAreaRow(this, area, &MotionRowPanel::workingFx, &MotionRowPanel::editFrame);
    }
    SceneFx getFx() const { return workingFx; }
    void setFx(const SceneFx& fx)
    {
        // The effect is stored before the rows are refreshed, because each row's state is worked
        // out from the stored keys and the edit frame.
        workingFx = fx;
        syncEmitterRowState(motion, workingFx.emitterMotion, editFrame);
        syncEmitterRowState(size, workingFx.emitterSize, editFrame);
        syncEmitterRowState(area, workingFx.emitterArea, editFrame);
    }
    // Counts the announced edits, so a test can tell an edit from a mere move between keys.
    void changed() { ++changes; }

    SceneFx workingFx;
    int editFrame = 0;
    int changes = 0;
    EmitterMotionRow* motion = nullptr;
    EmitterMotionRow* size = nullptr;
    EmitterMotionRow* area = nullptr;
};

// An effect with static values and no keys. The values differ from each other, so a mix-up of axes
// or of start and end would show.
SceneFx motionParticles()
{
    SceneFx fx;
    fx.type = SceneFxParticles;
    fx.particlePosX = 0.25;
    fx.particlePosY = -0.5;
    fx.particleSizeStart = 8;
    fx.particleSizeEnd = 2;
    return fx;
}

TEST(EmitterMotionRowTest, AnimateOnAndOffKeepsTheValue)
{
    MotionRowPanel panel;
    panel.editFrame = 4;
    panel.setFx(motionParticles());
    EXPECT_FALSE(panel.motion->keyButton->isEnabled());
    EXPECT_EQ(panel.motion->animateButton->text(), "Animate location");
    EXPECT_EQ(panel.size->animateButton->toolTip(), "size tip");

    panel.motion->animateButton->click();
    ASSERT_EQ(panel.workingFx.emitterMotion.size(), 1u);
    const EmitterMotionKey key = panel.workingFx.emitterMotion[0];
    EXPECT_EQ(key.frame, 4);
    EXPECT_EQ(key.startX, 0.25);
    EXPECT_EQ(key.startY, -0.5);
    EXPECT_EQ(key.endX, 0.0);
    EXPECT_TRUE(panel.motion->animateButton->isChecked());
    EXPECT_EQ(panel.motion->keyButton->text(), "◆");
    // Labels count frames from one, so the key at frame 4 reads "Key 5".
    EXPECT_EQ(panel.motion->keyStatusLabel->text(), "Key 5");
    EXPECT_EQ(panel.changes, 1);

    // A second key, then off at a frame between: the blended value becomes static.
    panel.workingFx.emitterMotion.push_back({14, 1.25, 0.5, 0, 0});
    // Frame 9 is halfway between the keys at 4 and 14. X blends from 0.25 to 1.25 and gives 0.75;
    // Y blends from -0.5 to 0.5 and gives 0. With no key on this frame, the label shows the number
    // of keys.
    panel.editFrame = 9;
    panel.setFx(panel.workingFx);
    EXPECT_EQ(panel.motion->keyStatusLabel->text(), "2 keys");
    panel.motion->animateButton->click();
    EXPECT_TRUE(panel.workingFx.emitterMotion.empty());
    EXPECT_DOUBLE_EQ(panel.workingFx.particlePosX, 0.75);
    EXPECT_DOUBLE_EQ(panel.workingFx.particlePosY, 0.0);
    EXPECT_FALSE(panel.motion->animateButton->isChecked());
    EXPECT_EQ(panel.motion->keyStatusLabel->text(), "");
}

TEST(EmitterMotionRowTest, ToggleKeyRemovesOnlyKeyOrInsertsBlend)
{
    MotionRowPanel panel;
    SceneFx fx = motionParticles();
    fx.emitterSize = {{2, 10, 4}};
    panel.editFrame = 2;
    panel.setFx(fx);
    EXPECT_EQ(panel.size->keyStatusLabel->text(), "Key 3");
    // Removing the only key must not lose its values: 10 and 4 become the static sizes in place of
    // 8 and 2.
    panel.size->keyButton->click();
    EXPECT_TRUE(panel.workingFx.emitterSize.empty());
    EXPECT_EQ(panel.workingFx.particleSizeStart, 10);
    EXPECT_EQ(panel.workingFx.particleSizeEnd, 4);

    fx.emitterArea = {{0, 0.1, 0.2}, {10, 0.5, 1.0}};
    panel.editFrame = 5;
    panel.setFx(fx);
    // Frame 5 has no key, so the button inserts one between the two others, in frame order.
    // Halfway from 0.1 to 0.5 is 0.3 and from 0.2 to 1.0 is 0.6.
    panel.area->keyButton->click();
    ASSERT_EQ(panel.workingFx.emitterArea.size(), 3u);
    EXPECT_EQ(panel.workingFx.emitterArea[1].frame, 5);
    EXPECT_DOUBLE_EQ(panel.workingFx.emitterArea[1].width, 0.3);
    EXPECT_DOUBLE_EQ(panel.workingFx.emitterArea[1].height, 0.6);
    EXPECT_EQ(panel.workingFx.emitterArea[2].frame, 10);

    // Before the first key the first key applies, after the last the last.
    panel.editFrame = -3;
    // The clicks change only the panel's copy, so loading fx again brings back its two original
    // keys.
    panel.setFx(fx);
    panel.area->animateButton->click();
    EXPECT_DOUBLE_EQ(panel.workingFx.particleAreaWidth, 0.1);
    panel.editFrame = 40;
    panel.setFx(fx);
    panel.area->animateButton->click();
    EXPECT_DOUBLE_EQ(panel.workingFx.particleAreaHeight, 1.0);
}

TEST(EmitterMotionRowTest, NavigationAndLabels)
{
    MotionRowPanel panel;
    SceneFx fx = motionParticles();
    fx.emitterMotion = {{0, 0, 0, 0, 0}, {10, 1, 1, 0, 0}};
    panel.editFrame = 10;
    panel.setFx(fx);
    // The edit frame is on the last key, so there is nothing to go forward to.
    EXPECT_FALSE(panel.motion->nextKeyButton->isEnabled());
    EXPECT_TRUE(panel.motion->previousKeyButton->isEnabled());
    EXPECT_EQ(panel.motion->keyStatusLabel->text(), "Key 11");
    Director& director = Director::instance();
    director.playhead = 10;
    panel.motion->previousKeyButton->click();
    // Navigation moves the director's playhead to the key at frame 0. It is not an edit, so the
    // keys stay as they are and no change is announced.
    EXPECT_EQ(director.playhead, 0);
    EXPECT_EQ(panel.changes, 0);
    EXPECT_EQ(panel.workingFx.emitterMotion, fx.emitterMotion);

    fx.emitterMotion = {{1, 0, 0, 0, 0}, {4, 0, 0, 0, 0}, {8, 0, 0, 0, 0}};
    panel.editFrame = 2;
    panel.setFx(fx);
    EXPECT_EQ(panel.motion->keyStatusLabel->text(), "3 keys");
    // From frame 2, between the keys at 1 and 4, the next key is the one at 4.
    panel.motion->nextKeyButton->click();
    EXPECT_EQ(director.playhead, 4);
    // Keeps only the key at frame 1. The edit frame is still 2, so the label shows a count, now in
    // the singular.
    fx.emitterMotion.resize(1);
    panel.setFx(fx);
    EXPECT_EQ(panel.motion->keyStatusLabel->text(), "1 key");
}

TEST(EmitterMotionRowTest, DoubleClickRestoresCompactField)
{
    NumericLineEdit field;
    field.setRange(0, 100);
    field.setValue(12);
    field.installEventFilter(new CompactFieldReset(&field, 12));
    field.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&field));
    // Moved off the start value before the spy exists, so the spy records only what the double
    // click causes.
    field.setValue(55);
    QSignalSpy spy(&field, &NumericLineEdit::valueChanged);
    QTest::mouseDClick(&field, Qt::LeftButton);
    // More than one signal is allowed. Only the last one has to carry the restored value.
    ASSERT_GE(spy.count(), 1);
    EXPECT_EQ(spy.last().at(0).toDouble(), 12);
    EXPECT_FALSE(spy.last().at(1).toBool());
    EXPECT_EQ(field.getValue(), 12);
    // A double click in a line edit normally selects the text under it, so the reset has to leave
    // no selection behind.
    EXPECT_FALSE(field.hasSelectedText());
}

} // namespace
