// The effects tab as the shown window draws it: a selected figure with Glow then Blur shows the
// two cards in that order. The grab is kept for a person to look at.
#include "app/main_window.h"

#include "director/commands.h"
#include "director/director.h"
#include "director/undo.h"
#include "model/fx_types.h"
#include "panels/fx_panel_base.h"
#include "panels/properties.h"
#include "widgets/iconic_tab_bar.h"

#include "common/test_support.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QTest>

namespace {

const bool kFxWindowResets = [] {
    vktest::addSingletonReset([] {
        Director::resetInstance();
        Undo::resetInstance();
        Commands::instance().reset();
    });
    return true;
}();

Figure fxWindowFigure(int id)
{
    Figure figure;
    figure.id = id;
    figure.location = QPointF(200, 200);
    Segment segment;
    segment.id = 1;
    segment.parent = -1;
    segment.location = QPointF(40.0, 0.0);
    segment.setLengthAndAngle();
    figure.addSegment(segment);
    FigureFx glow;
    glow.type = FigureFxGlow;
    FigureFx blur;
    blur.type = FigureFxBlur;
    figure.fxStack = {glow, blur};
    return figure;
}

bool fxWindowCardShows(const FxWidget* card, const QString& title)
{
    for (const QLabel* label : card->findChildren<QLabel*>())
        if (label->text() == title && label->isVisible())
            return true;
    return false;
}

TEST(PropertiesFxWindow, AFigureWithGlowThenBlurShowsBothCardsInThatOrder)
{
    MainWindow window;
    window.resize(1400, 900);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    Director& d = Director::instance();
    Frame& key = d.layers[std::size_t(d.activeLayer)].frames[d.currentFrame];
    key.figures = {fxWindowFigure(1)};
    d.selectedFrames = {d.currentFrame};
    d.selectedFigures = {1};
    d.updateProperties();

    Properties* panel = window.propertiesPanel();
    ASSERT_NE(panel, nullptr);
    IconicTabBar* bar = panel->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(Properties::FxPage).center());
    QTest::qWait(50);
    ASSERT_EQ(panel->currentPage(), Properties::FxPage);

    QWidget* list = panel->tabControls().figureFxList;
    ASSERT_EQ(list->layout()->count(), 3);
    auto* first = qobject_cast<FxWidget*>(list->layout()->itemAt(0)->widget());
    auto* second = qobject_cast<FxWidget*>(list->layout()->itemAt(1)->widget());
    ASSERT_TRUE(first && second);
    EXPECT_TRUE(first->isVisible());
    EXPECT_TRUE(second->isVisible());
    EXPECT_TRUE(fxWindowCardShows(first, QStringLiteral("Glow")));
    EXPECT_TRUE(fxWindowCardShows(second, QStringLiteral("Blur")));
    EXPECT_LT(first->mapTo(&window, QPoint()).y(), second->mapTo(&window, QPoint()).y());

    const QImage grab = window.grab().toImage();
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/artefacts");
    QDir().mkpath(folder);
    EXPECT_TRUE(grab.save(folder + QStringLiteral("/properties_fx_glow_blur.png")));

    // The sound and physics pages of the same window, kept for a person to look at.
    for (const auto& [page, name] : {std::pair{int(Properties::SoundPage), "sound"},
                                     std::pair{int(Properties::PhysicsPage), "physics"}}) {
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(page).center());
        QTest::qWait(50);
        EXPECT_EQ(panel->currentPage(), page);
        EXPECT_TRUE(panel->grab().toImage().save(
            folder + QStringLiteral("/properties_%1_page.png").arg(QLatin1String(name))));
    }
}

} // namespace
