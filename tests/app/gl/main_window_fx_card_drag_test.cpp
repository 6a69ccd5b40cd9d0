// Dragging an effect card by its grip in the shown window: the window's Cancel command owns
// Escape as a shortcut, and Escape pressed during the drag must still end the drag, so that the
// release moves nothing.
#include "app/main_window.h"

#include "common/shown_window.h"
#include "director/core/director.h"
#include "model/fx_types.h"
#include "panels/fx_panel_rows.h"
#include "panels/particle_scene_fx_widget.h"
#include "panels/properties.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QLayout>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

#include <memory>
#include <vector>

namespace {

struct FxCardDragWindow : ::testing::Test
{
    std::unique_ptr<MainWindow> window;
    Director& d = Director::instance();

    void SetUp() override
    {
        window = std::make_unique<MainWindow>();
        ASSERT_TRUE(vktest::showWindow(*window));
    }
    void TearDown() override { window.reset(); }

    std::vector<ParticleSceneFxWidget*> cards() const
    {
        std::vector<ParticleSceneFxWidget*> found;
        QWidget* list = window->propertiesPanel()->tabControls().sceneFxList;
        for (int i = 0; list && i < list->layout()->count(); ++i)
            if (auto* card =
                    qobject_cast<ParticleSceneFxWidget*>(list->layout()->itemAt(i)->widget()))
                found.push_back(card);
        return found;
    }
    std::vector<int> emitterOrder() const
    {
        std::vector<int> ids;
        const auto key = d.sceneKeys.fxKeys.find(0);
        if (key != d.sceneKeys.fxKeys.end())
            for (const SceneFx& fx : key->second)
                ids.push_back(fx.particleEmitterId);
        return ids;
    }
};

TEST_F(FxCardDragWindow, EscapeDuringACardDragEndsItInTheWindow)
{
    std::vector<SceneFx> stack(2);
    for (int id = 0; id < 2; ++id) {
        stack[id].type = SceneFxParticles;
        stack[id].particleEmitterId = id;
        stack[id].particleStartFrame = 0;
        stack[id].particleEndFrame = -1;
    }
    d.sceneKeys.fxAt(0) = stack;
    d.invalidateFinalFrameCache();
    window->propertiesPanel()->showFxFrameOnly();
    d.updateProperties();
    d.updateViews(false);
    QCoreApplication::processEvents();
    const std::vector<ParticleSceneFxWidget*> shown = cards();
    ASSERT_EQ(shown.size(), 2u);
    // The window's shortcuts answer only in the active window.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));

    // The grip has no meta-object of its own: findChild cannot tell it from other widgets.
    FxGripHandle* grip = nullptr;
    for (QWidget* child : shown[0]->findChildren<QWidget*>())
        if (!grip)
            grip = dynamic_cast<FxGripHandle*>(child);
    ASSERT_NE(grip, nullptr);
    ASSERT_TRUE(grip->isVisible());
    QSignalSpy drops(shown[0], &SceneFxWidget::dropMoveRequested);
    // Through the window, as the pointer delivers them: the press lands on the grip under it, the
    // moves and the release go to the grip while it holds the mouse.
    QWindow* handle = window->windowHandle();
    const auto inWindow = [this](QWidget* widget, const QPoint& at) {
        return widget->mapTo(window.get(), at);
    };
    const QPoint start = inWindow(grip, QPoint(7, 10));
    const QPoint over = inWindow(shown[1], QPoint(40, shown[1]->height() - 4));
    QTest::mousePress(handle, Qt::LeftButton, {}, start);
    QTest::mouseMove(handle, start + QPoint(0, 20));
    QTest::mouseMove(handle, over);
    ASSERT_TRUE(grip->dragging);
    ASSERT_EQ(grip->hoverTarget, shown[1]);

    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClick(focus, Qt::Key_Escape);
    EXPECT_FALSE(grip->dragging);
    QTest::mouseRelease(handle, Qt::LeftButton, {}, over);
    EXPECT_EQ(drops.count(), 0);
    EXPECT_EQ(emitterOrder(), (std::vector<int>{0, 1}));
}

} // namespace
