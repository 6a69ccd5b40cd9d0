// The tween type chosen in the settings window's scene page is the one new keys take: a key
// appended after the last, a duplicate of the last key and the origin key of a new layer.
#include "app/command_table_checks.h"
#include "app/main_window.h"
#include "app/settings_window.h"
#include "common/shown_window.h"
#include "director/core/director.h"
#include "model/layer.h"
#include "model/scene_defaults.h"
#include "timeline/advanced_timeline.h"
#include "timeline/timeline.h"

#include "common/test_support.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

namespace {

// Picks tween type `type` in the scene page of the settings window and closes it with OK.
void chooseDefaultTweenType(MainWindow& window, int type)
{
    QTimer::singleShot(0, &window, [&window, type] {
        SettingsWindow* dialog = window.settingsWindow();
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(dialog->isVisible());
        dialog->interpolationBox()->setCurrentIndex(type);
        auto* buttons = dialog->findChild<QDialogButtonBox*>();
        ASSERT_NE(buttons, nullptr);
        QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
    });
    window.showSettings();
}

TEST(DefaultTweenType, NewKeysTakeTheTypeChosenInTheSettingsWindow)
{
    MainWindow window;
    ASSERT_TRUE(vktest::showWindow(window));
    Director& d = Director::instance();
    ASSERT_FALSE(d.layers.empty());
    Layer& first = d.layers[0];
    ASSERT_EQ(first.frames.size(), 1u);
    // The origin key was made before any choice: the built-in Linear.
    ASSERT_EQ(first.frames.at(0).tweenType, 1);

    chooseDefaultTweenType(window, 3);
    ASSERT_EQ(window.getSettingValueInt(SceneDefaults::defaultInterpolationSettingKey()), 3);

    // The frame strip: Add Frame appends a copy of the last key, and Duplicate Frame on the last
    // key adds one after it; both take the chosen type, not the Linear of the key they copy.
    ASSERT_TRUE(window.applyAdvancedTimelineMode(false, false));
    d.activeLayer = 0;
    d.setPlayheadAt(0, true, false);
    cmdtest::command("new_frame")->trigger();
    QCoreApplication::processEvents();
    ASSERT_EQ(first.frames.size(), 2u);
    EXPECT_EQ(first.frames.at(1).tweenType, 3);
    first.frames.at(1).tweenType = 1;
    cmdtest::command("duplicate")->trigger();
    QCoreApplication::processEvents();
    ASSERT_EQ(first.frames.size(), 3u);
    EXPECT_EQ(first.frames.at(2).tweenType, 3);

    // A layer added with the advanced timeline's button starts with an origin key of that type.
    ASSERT_TRUE(window.applyAdvancedTimelineMode(true, false));
    QToolButton* add = nullptr;
    for (QToolButton* button :
         window.timelineWidget()->advancedTimelineWidget()->findChildren<QToolButton*>())
        if (button->toolTip() == QStringLiteral("Add Content Layer"))
            add = button;
    ASSERT_NE(add, nullptr);
    const std::size_t layers = d.layers.size();
    QTest::mouseClick(add, Qt::LeftButton);
    QCoreApplication::processEvents();
    ASSERT_EQ(d.layers.size(), layers + 1);
    EXPECT_EQ(d.layers.back().frames.at(0).tweenType, 3);
}

} // namespace
