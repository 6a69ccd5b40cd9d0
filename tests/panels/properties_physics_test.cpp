// The physics page: the preview's frame count, the simulation window, a refused live start, the
// body rows and a silent figure refresh, and the explosion editors with their numbering.
#include "panels/properties.h"

#include "director/core/director.h"
#include "director/director_fakes.h"
#include "director/undo/undo.h"
#include "model/figure.h"
#include "panels/physics_explosion_widget.h"
#include "seams/recording_user_messages.h"
#include "widgets/numeric_line_edit.h"
#include "widgets/segmented_toggle.h"
#include "widgets/slider_edit.h"
#include "widgets/xy_pad_widget.h"

#include "common/test_support.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QLayout>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>

#include <limits>
#include <memory>

namespace {

std::vector<PhysicsExplosionWidget*> physicsTabEditors(QWidget* list)
{
    std::vector<PhysicsExplosionWidget*> editors;
    for (int i = 0; i < list->layout()->count(); ++i)
        if (auto* e = qobject_cast<PhysicsExplosionWidget*>(list->layout()->itemAt(i)->widget()))
            editors.push_back(e);
    return editors;
}

class PhysicsTab : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Director::resetInstance();
        Undo::resetInstance();
        panel = std::make_unique<Properties>();
        panel->resize(270, 900);
        panel->show();
        panel->showPhysicsTab();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
    }
    void TearDown() override { panel.reset(); }
    const Properties::TabControls& t() const { return panel->tabControls(); }
    // The live simulation's row and its window are usable as the page opens.
    static void expectUsable(const QWidget* area) { EXPECT_TRUE(area->isEnabled()); }

    Director& d = Director::instance();
    std::unique_ptr<Properties> panel;
};

TEST_F(PhysicsTab, PreviewSendsTheFrameCountOrOne)
{
    const std::pair<const char*, int> rows[] = {{"150", 150}, {"2", 2},    {"1", 1},
                                                {"0", 1},     {"lots", 1}, {"99999999999", 1}};
    t().physicsMode->setCurrentIndex(1);
    ASSERT_TRUE(t().physicsPreview->isVisible());
    ASSERT_TRUE(t().physicsPreview->isEnabled());
    for (const auto& [text, frames] : rows) {
        SCOPED_TRACE(text);
        QSignalSpy spy(panel.get(), &Properties::physicsPreviewRequestedSignal);
        t().physicsFrameCount->setText(QString::fromLatin1(text));
        QTest::mouseClick(t().physicsPreview, Qt::LeftButton);
        ASSERT_EQ(spy.count(), 1);
        EXPECT_EQ(spy.first().at(0).toInt(), frames);
    }
}

TEST_F(PhysicsTab, TheModeSwitchShowsEitherTheInsertRowOrTheLiveRows)
{
    EXPECT_FALSE(t().physicsInsertRow->isVisible());
    EXPECT_TRUE(t().physicsLiveRow->isVisible());
    EXPECT_TRUE(t().physicsWindow->isVisible());
    t().physicsMode->setCurrentIndex(1);
    EXPECT_TRUE(t().physicsInsertRow->isVisible());
    EXPECT_FALSE(t().physicsLiveRow->isVisible());
    EXPECT_FALSE(t().physicsWindow->isVisible());
}

TEST_F(PhysicsTab, EntireSceneDisablesStartAndEnd)
{
    expectUsable(t().physicsWindow);
    d.physicsEntireScene = false;
    panel->refreshPhysicsTimelineUi();
    EXPECT_TRUE(t().physicsStart->isEnabled());
    t().physicsEntireScene->click();
    EXPECT_TRUE(d.physicsEntireScene);
    EXPECT_FALSE(t().physicsStart->isEnabled());
    EXPECT_FALSE(t().physicsEnd->isEnabled());
    t().physicsEntireScene->click();
    EXPECT_FALSE(d.physicsEntireScene);
    EXPECT_TRUE(t().physicsEnd->isEnabled());
}

// Unticking "Entire scene" with the window still at its first 1 to 1 opens it over the whole
// active layer, and the End field shows so.
TEST_F(PhysicsTab, UntickingEntireSceneShowsTheLayersFramesInTheEnd)
{
    Layer layer;
    for (int key : {0, 10, 24})
        layer.frames[key] = Frame();
    d.layers = {layer};
    d.activeLayer = 0;
    d.physicsEntireScene = true;
    d.physicsStartFrameUi = 1;
    d.physicsEndFrameUi = 1;
    d.setProperties(panel.get());
    panel->refreshPhysicsTimelineUi();
    ASSERT_TRUE(t().physicsEntireScene->isChecked());
    t().physicsEntireScene->click();
    EXPECT_FALSE(d.physicsEntireScene);
    // Keys 0 to 24: 25 frames.
    EXPECT_EQ(d.physicsEndFrameUi, 25);
    EXPECT_EQ(t().physicsEnd->text(), QStringLiteral("25"));
    EXPECT_EQ(t().physicsStart->text(), QStringLiteral("1"));
    EXPECT_TRUE(t().physicsEnd->isEnabled());
    d.setProperties(nullptr);
}

TEST_F(PhysicsTab, ARefusedLiveStartLeavesTheButtonUnchecked)
{
    // A window that starts past the scene's last frame has nothing to simulate.
    vktest::FakeMainWindow window;
    d.setMainWindow(&window);
    vktest::userMessages().clear();
    d.physicsEntireScene = false;
    d.physicsStartFrameUi = d.getTotalFrameCount() + 1;
    expectUsable(t().physicsLiveRow);
    QTest::mouseClick(t().livePhysics, Qt::LeftButton);
    EXPECT_FALSE(t().livePhysics->isChecked());
    EXPECT_FALSE(d.livePhysicsEnabled);
    // One refusal, told once: the button set back asks the Director nothing more.
    ASSERT_EQ(vktest::userMessages().shown.size(), 1u);
    EXPECT_EQ(vktest::userMessages().shown[0].title, QStringLiteral("Physics"));
    EXPECT_EQ(vktest::userMessages().shown[0].text,
              QStringLiteral("Physics start frame is past the end of the scene — nothing to "
                             "simulate."));
    d.setMainWindow(nullptr);
}

// A figure selected hides the world bounds, gravity and explosions; the mode switch and the live
// row stay where the person uses them.
TEST_F(PhysicsTab, AFigureSelectedKeepsTheModeSwitchAndTheLiveRow)
{
    Figure figure;
    figure.id = 1;
    panel->updatePhysicsPanel(true, figure);
    EXPECT_TRUE(t().physicsMode->isVisible());
    EXPECT_TRUE(t().physicsLiveRow->isVisible());
    EXPECT_TRUE(t().livePhysics->isVisible());
    EXPECT_FALSE(t().explosionList->isVisible());
}

TEST_F(PhysicsTab, RagdollSendsAFractionAndShowsAPercentage)
{
    Figure figure;
    figure.physicsRagdollAmount = 0.5;
    panel->updatePhysicsPanel(true, figure);
    EXPECT_EQ(t().physicsRagdoll->getValue(), 50);
    QSignalSpy spy(panel.get(), &Properties::physicsRagdollAmountChanged);
    t().physicsRagdoll->setValueAndNotify(35);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_DOUBLE_EQ(spy.first().at(0).toDouble(), 0.35);
}

TEST_F(PhysicsTab, AFigureRefreshShowsItsSettingsAndRaisesNothing)
{
    QSignalSpy enabled(panel.get(), &Properties::physicsEnabledChanged);
    QSignalSpy type(panel.get(), &Properties::physicsBodyTypeChanged);
    QSignalSpy friction(panel.get(), &Properties::physicsFrictionChanged);
    Figure figure;
    figure.physicsEnabled = true;
    figure.physicsBodyType = 2;
    figure.physicsFriction = 0.8;
    figure.physicsLinearVelocity = QPointF(12, -4);
    figure.physicsPinned = true;
    panel->updatePhysicsPanel(true, figure);
    EXPECT_TRUE(t().physicsEnabled->isChecked());
    EXPECT_EQ(t().physicsEnabled->text(), QStringLiteral("Enabled"));
    EXPECT_EQ(t().physicsBodyType->currentData().toInt(), 2);
    EXPECT_DOUBLE_EQ(t().physicsFriction->getValue(), 0.8);
    EXPECT_DOUBLE_EQ(t().physicsVelocityY->getValue(), -4);
    EXPECT_TRUE(t().physicsPinned->isChecked());
    EXPECT_TRUE(t().physicsBodySettings->isVisible());
    EXPECT_FALSE(t().physicsSceneSettings->isVisible());
    // A body type without an item shows no type, not the one shown before; the next figure
    // with a known type shows it again.
    figure.physicsBodyType = 9;
    panel->updatePhysicsPanel(true, figure);
    EXPECT_EQ(t().physicsBodyType->currentIndex(), -1);
    EXPECT_TRUE(t().physicsBodyType->currentText().isEmpty());
    figure.physicsBodyType = 2;
    panel->updatePhysicsPanel(true, figure);
    EXPECT_EQ(t().physicsBodyType->currentData().toInt(), 2);
    EXPECT_EQ(enabled.count() + type.count() + friction.count(), 0);

    EXPECT_TRUE(t().physicsBodySettings->isEnabled()) << "a figure's settings are live";
    QTest::mouseClick(t().physicsEnabled, Qt::LeftButton);
    ASSERT_EQ(enabled.count(), 1);
    EXPECT_FALSE(enabled.first().at(0).toBool());
    EXPECT_EQ(t().physicsEnabled->text(), QStringLiteral("Disabled"));
}

TEST_F(PhysicsTab, TheFirstExplosionStartsAtTheCentreAtTheTimelinesFrame)
{
    struct Row
    {
        int shownFrame;
        int trigger;
    };
    for (const Row& row : {Row{7, 7}, Row{-3, 0}}) {
        SCOPED_TRACE(row.shownFrame);
        SetUp();
        d.holdDisplayFrame = true;
        d.displayFrame = row.shownFrame;
        panel->updatePhysicsPanel(false, Figure());
        QSignalSpy spy(panel.get(), &Properties::physicsExplosionsChanged);
        QTest::mouseClick(t().addExplosion, Qt::LeftButton);
        ASSERT_EQ(spy.count(), 1);
        const auto list = spy.first().at(0).value<std::vector<PhysicsExplosion>>();
        ASSERT_EQ(list.size(), 1u);
        const PhysicsExplosion& e = list.front();
        EXPECT_EQ(e.id, 1);
        EXPECT_DOUBLE_EQ(e.x, 0.0);
        EXPECT_DOUBLE_EQ(e.y, 0.0);
        EXPECT_DOUBLE_EQ(e.power, 1.0);
        EXPECT_DOUBLE_EQ(e.radius, 0.35);
        EXPECT_DOUBLE_EQ(e.cutoff, 0.25);
        EXPECT_EQ(e.triggerFrame, row.trigger);
        EXPECT_TRUE(e.absoluteTrigger);
        ASSERT_EQ(physicsTabEditors(t().explosionList).size(), 1u);
        EXPECT_EQ(physicsTabEditors(t().explosionList).front()->title(),
                  QStringLiteral("Explosion 1"));
        TearDown();
    }
}

// A project file may hold the largest id there is: the counter read from it can go no higher, and
// each Add then takes the lowest id no explosion has rather than that one again.
TEST_F(PhysicsTab, AddingAfterAFileWithTheLargestIdGivesEveryExplosionItsOwnId)
{
    constexpr int kLargest = std::numeric_limits<int>::max();
    PhysicsExplosion saved;
    saved.id = kLargest;
    d.setPhysicsExplosions({saved});
    const QString path = QDir(vktest::testTempDir()).filePath("largest-explosion-id.vkproj");
    ASSERT_TRUE(d.saveProjectTo(path));
    d.clearProject(1920, 1080);
    ASSERT_TRUE(d.physicsExplosions.empty());
    ASSERT_TRUE(d.openProject(path));
    ASSERT_EQ(d.physicsExplosions.size(), 1u);
    ASSERT_EQ(d.physicsExplosions[0].id, kLargest);

    d.setProperties(panel.get());
    panel->updatePhysicsPanel(false, Figure());
    QTest::mouseClick(t().addExplosion, Qt::LeftButton);
    QTest::mouseClick(t().addExplosion, Qt::LeftButton);
    std::vector<int> ids;
    for (const PhysicsExplosion& e : d.physicsExplosions)
        ids.push_back(e.id);
    EXPECT_EQ(ids, (std::vector<int>{kLargest, 1, 2}));
    d.setProperties(nullptr);
}

TEST_F(PhysicsTab, RemovingTheSecondOfThreeKeepsTitlesUntilTheRefreshRenumbers)
{
    for (int id : {1, 2, 3}) {
        PhysicsExplosion e;
        e.id = id;
        e.power = id;
        d.physicsExplosions.push_back(e);
    }
    panel->updatePhysicsPanel(false, Figure());
    std::vector<PhysicsExplosionWidget*> editors = physicsTabEditors(t().explosionList);
    ASSERT_EQ(editors.size(), 3u);
    QSignalSpy spy(panel.get(), &Properties::physicsExplosionsChanged);
    QTest::mouseClick(editors[1]->removeButton(), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(spy.count(), 1);
    const auto list = spy.first().at(0).value<std::vector<PhysicsExplosion>>();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].id, 1);
    EXPECT_EQ(list[1].id, 3);
    editors = physicsTabEditors(t().explosionList);
    ASSERT_EQ(editors.size(), 2u);
    EXPECT_EQ(editors[0]->title(), QStringLiteral("Explosion 1"));
    EXPECT_EQ(editors[1]->title(), QStringLiteral("Explosion 3"));

    // The Director stores the list; its refresh renumbers in place and sends nothing.
    d.physicsExplosions = list;
    panel->updatePhysicsPanel(false, Figure());
    EXPECT_EQ(physicsTabEditors(t().explosionList), editors);
    EXPECT_EQ(editors[1]->title(), QStringLiteral("Explosion 2"));
    EXPECT_EQ(spy.count(), 1);

    // A different count rebuilds, again silently, and the stretch stays last.
    d.physicsExplosions.push_back(PhysicsExplosion());
    panel->updatePhysicsPanel(false, Figure());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(physicsTabEditors(t().explosionList).size(), 3u);
    QLayout* layout = t().explosionList->layout();
    EXPECT_EQ(layout->itemAt(layout->count() - 1)->widget(), nullptr);
    EXPECT_EQ(spy.count(), 1);
}

// The same removal with the panel joined to the Director, as in the window: the Director keeps
// the two that stay and its refresh renumbers the remaining editors in place.
TEST_F(PhysicsTab, ARemovedExplosionLeavesTheDirectorTheOthersAndTheEditorsRenumbered)
{
    std::vector<PhysicsExplosion> three;
    for (int id : {1, 2, 3}) {
        PhysicsExplosion e;
        e.id = id;
        e.power = id;
        three.push_back(e);
    }
    d.setProperties(panel.get());
    d.setPhysicsExplosions(three);
    std::vector<PhysicsExplosionWidget*> editors = physicsTabEditors(t().explosionList);
    ASSERT_EQ(editors.size(), 3u) << "the Director's change shows in the panel";
    PhysicsExplosionWidget* third = editors[2];

    QTest::mouseClick(editors[1]->removeButton(), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(d.physicsExplosions.size(), 2u);
    EXPECT_EQ(d.physicsExplosions[0].id, 1);
    EXPECT_EQ(d.physicsExplosions[1].id, 3);
    EXPECT_DOUBLE_EQ(d.physicsExplosions[1].power, 3.0);
    editors = physicsTabEditors(t().explosionList);
    ASSERT_EQ(editors.size(), 2u);
    EXPECT_EQ(editors[1], third) << "kept, not rebuilt";
    EXPECT_EQ(editors[0]->title(), QStringLiteral("Explosion 1"));
    EXPECT_EQ(editors[1]->title(), QStringLiteral("Explosion 2"));
    d.setProperties(nullptr);
}

// ---- the explosion editor ------------------------------------------------------------------

TEST_F(PhysicsTab, AnExplosionEditorShowsARecordSilentlyAndReadsItBack)
{
    PhysicsExplosionWidget editor(4);
    EXPECT_EQ(editor.title(), QStringLiteral("Explosion 4"));
    QSignalSpy changed(&editor, &PhysicsExplosionWidget::changed);
    PhysicsExplosion e;
    e.id = 9;
    e.x = 0.5;
    e.y = 0.25;
    e.power = 2.0;
    e.triggerFrame = 0;
    editor.setExplosion(e);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_DOUBLE_EQ(editor.positionPad()->y(), -0.25) << "the pad's vertical axis points up";
    EXPECT_EQ(editor.frameSlider()->getValue(), 1) << "an absolute trigger 0 shows frame 1";
    EXPECT_EQ(editor.explosion(), e);
    editor.frameSlider()->setValueAndNotify(12);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(editor.explosion().triggerFrame, 11);
    EXPECT_EQ(editor.explosion().id, 9);
}

// Mended: the editor always answered with an absolute trigger, so any edit on the page pinned a
// relative explosion to a timeline frame and it stopped following the simulation window.
TEST_F(PhysicsTab, AnEditKeepsARelativeTriggerRelativeToTheSimulationStart)
{
    d.physicsEntireScene = false;
    d.physicsStartFrameUi = 11;
    d.physicsEndFrameUi = 40;
    Frame frame;
    d.layers.resize(1);
    d.layers[0].frames[0] = frame;
    d.layers[0].frames[39] = frame;
    int start = 0, end = 0;
    d.resolvePhysicsSimulationWindow(start, end);
    ASSERT_EQ(start, 10);

    PhysicsExplosionWidget editor(1);
    PhysicsExplosion relative;
    relative.absoluteTrigger = false;
    relative.triggerFrame = 5;
    editor.setExplosion(relative);
    EXPECT_EQ(editor.frameSlider()->getValue(), 16) << "shown as the timeline frame it fires at";
    editor.powerSlider()->setValueAndNotify(3.0);
    PhysicsExplosion read = editor.explosion();
    EXPECT_FALSE(read.absoluteTrigger);
    EXPECT_EQ(read.triggerFrame, 5);
    editor.frameSlider()->setValueAndNotify(21);
    read = editor.explosion();
    EXPECT_FALSE(read.absoluteTrigger);
    EXPECT_EQ(read.triggerFrame, 10);
}

// Mended: the frame slider ends at 999999, so a trigger past it, from a file or a simulation that
// starts late, came back from the page clamped after an edit of anything else on it.
TEST_F(PhysicsTab, TriggersPastTheFrameSliderSurviveAnEditOfTheirPowerUnchanged)
{
    struct Row
    {
        const char* name;
        bool absolute;
        int trigger;
    };
    // Relative: shown at 100 + 999998 + 1, past the slider's end. Absolute: far past it.
    for (const Row& row : {Row{"relative", false, 999998}, Row{"absolute", true, 1234567}}) {
        SCOPED_TRACE(row.name);
        SetUp();
        d.layers.resize(1);
        d.layers[0].frames[0] = Frame();
        d.layers[0].frames[149] = Frame();
        PhysicsExplosion saved;
        saved.id = 1;
        saved.absoluteTrigger = row.absolute;
        saved.triggerFrame = row.trigger;
        d.setPhysicsExplosions({saved});
        const QString path = QDir(vktest::testTempDir()).filePath("late-trigger.vkproj");
        ASSERT_TRUE(d.saveProjectTo(path));
        d.clearProject(1920, 1080);
        ASSERT_TRUE(d.openProject(path));
        ASSERT_EQ(d.physicsExplosions.size(), 1u);
        ASSERT_EQ(d.physicsExplosions[0].triggerFrame, row.trigger);
        // The simulation runs from frame 100.
        d.physicsEntireScene = false;
        d.physicsStartFrameUi = 101;
        d.physicsEndFrameUi = 150;
        int start = 0, end = 0;
        d.resolvePhysicsSimulationWindow(start, end);
        ASSERT_EQ(start, 100);

        d.setProperties(panel.get());
        panel->updatePhysicsPanel(false, Figure());
        const std::vector<PhysicsExplosionWidget*> editors = physicsTabEditors(t().explosionList);
        ASSERT_EQ(editors.size(), 1u);
        EXPECT_EQ(editors[0]->frameSlider()->getValue(), 999999);
        editors[0]->powerSlider()->setValueAndNotify(3.0);
        ASSERT_EQ(d.physicsExplosions.size(), 1u);
        EXPECT_DOUBLE_EQ(d.physicsExplosions[0].power, 3.0);
        EXPECT_EQ(d.physicsExplosions[0].absoluteTrigger, row.absolute);
        EXPECT_EQ(d.physicsExplosions[0].triggerFrame, row.trigger);

        // Moved, the slider decides again: frame 500 is 399 past the start, or absolute 499.
        editors[0]->frameSlider()->setValueAndNotify(500);
        EXPECT_EQ(d.physicsExplosions[0].triggerFrame, row.absolute ? 499 : 399);
        d.setProperties(nullptr);
        TearDown();
    }
}

} // namespace
